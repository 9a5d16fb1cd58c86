/*
 * Shows the number of users online in one row: a green caption, a red count and an underlined
 * refresh link. The count is read through three HTTP clients: startup at the first show, tick on a
 * Timer2 step, and refresh on a click, which runs through the resource gates. Every read goes
 * through readCount, which fetches under net::runLoader, parses with info::readOnlineCount, and
 * writes Label20 only when a count comes back. Only the click path passes a failure handler; the
 * other paths fail without a message.
 */
#include "ui/main/quotes/onlinecountbox.h"

#include "app/mainstate.h"
#include "app/maintables.h"
#include "app/prompter.h"
#include "app/resourcegates.h"
#include "info/onlinecount.h"
#include "net/loader.h"
#include "net/pagetext.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/linklabel.h"
#include "ui/widgets/widgetparts.h"

#include <QLabel>

namespace ui::main {

namespace {

const QColor countRed(255, 0, 0);
const QColor captionGreen(0, 128, 0);

} // namespace

// The count label is made in the initializer list because it is a member; the caption and the link
// are made in the body.
OnlineCountBox::OnlineCountBox(QWidget& panel, const QRect& geometry, Clients clients,
                               const app::MainState& state, app::ResourceGates& gates,
                               app::Prompter& prompter)
    : QWidget(&panel),
      m_clients(clients),
      m_state(state),
      m_gates(gates),
      m_prompter(prompter),
      m_count(plainLabel(*this, {.name = "Label20",
                                 .text = info::onlineCountInitialText(),
                                 .geometry = QRect(52, 0, 46, geometry.height()),
                                 .fontPixels = 20,
                                 .bold = true,
                                 .alignment = Qt::AlignCenter}))
{
    // The child labels are placed relative to this row and take their height from geometry: the
    // caption fills 0–52, the count 52–98, and the link runs from 100 to the row's end.
    place(*this, "onlineCount", geometry);
    QLabel* caption = plainLabel(*this, {.name = "Label16",
                                         .text = info::onlineCountCaption(),
                                         .geometry = QRect(0, 0, 52, geometry.height()),
                                         .fontPixels = 12,
                                         .bold = true});
    setTextColour(*caption, captionGreen);
    setTextColour(*m_count, countRed);
    auto* refresh = new LinkLabel("Label11", info::onlineRefreshText(), *this);
    QFont underlined = songFont(12);
    underlined.setUnderline(true);
    refresh->setFont(underlined);
    // The link gets whatever width is left after 100 px; a 130-px row, for example, leaves it 30
    // px.
    refresh->setGeometry(100, 0, geometry.width() - 100, geometry.height());
    refresh->setAlignment(Qt::AlignCenter);
    connect(refresh, &LinkLabel::clicked, this, &OnlineCountBox::Label11Click);
}

void OnlineCountBox::bindSteps(app::MainTables& tables)
{
    tables.firstShow.bind(app::firstshow::readtoday, {&m_clients.startup}, [this] { readtoday(); });
    tables.timers.steps(app::MainTimer::Timer2).bind(app::ticks::onlineCount, {&m_clients.tick},
                                                     [this] { onlineCountTick(); });
}

void OnlineCountBox::readtoday()
{
    const QStringList addresses = info::startupCountAddresses(m_state.serviceBase);
    // addresses must not be empty, because front() is called without a check.
    net::runLoader(m_clients.startup, [&] { m_clients.startup.get(addresses.front()); });
    readCount(m_clients.startup);
}

void OnlineCountBox::onlineCountTick()
{
    // A failed read ends the tick here: the count of ticks grows only after it.
    if (info::onlineCountDue(m_minuteTicks))
        readCount(m_clients.tick);
    ++m_minuteTicks;
}

void OnlineCountBox::Label11Click()
{
    // The click's read runs under the gate named "Label11Click" with the refresh client as its
    // resource.
    m_gates.run(QStringLiteral("Label11Click"), {&m_clients.refresh}, [this] {
        readCount(m_clients.refresh, [this] { m_prompter.error(info::onlineRefreshFailedText()); });
    });
}

void OnlineCountBox::readCount(net::HttpClient& client, const std::function<void()>& onFailure)
{
    // count is empty either when the fetch fails or when the page holds no count; in both cases
    // Label20 keeps its text.
    const std::optional<QString> count = net::runLoader(
        client,
        [&] { return info::readOnlineCount(net::fetchText(client, info::onlineCountAddress(m_state.serviceBase))); },
        onFailure);
    if (count)
        m_count->setText(*count);
}

} // namespace ui::main
