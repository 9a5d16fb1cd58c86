/*
 * Runs the news flash strip: a Timer5 step reads the news page's first headline into the NewsFlash
 * state, and a click on the line opens it. Planning the tick, counting it, applying the item and
 * deciding what a click does all come from info functions working on m_flash; this class only
 * fetches, opens the browser and mirrors m_flash.line into the label and the two icons through
 * showLine. The read and unread icons share one place, and after each showLine exactly one of them
 * is visible.
 */
#include "ui/main/info/newsstrip.h"

#include "app/clock.h"
#include "app/mainstate.h"
#include "app/maintables.h"
#include "net/browseropener.h"
#include "net/guard.h"
#include "net/loader.h"
#include "net/pagetext.h"
#include "ui/widgets/artwork.h"
#include "ui/widgets/widgetparts.h"

#include <QLabel>

namespace ui::main {

namespace {

constexpr int stripWidth = 378;
constexpr QRect iconPlace(4, 3, 16, 16);

} // namespace

NewsStrip::NewsStrip(QWidget& parent, int statusBarTop, net::HttpClient& client,
                     const QString& newsSite, const app::MainState& state, const app::Clock& clock,
                     net::BrowserOpener& browser)
    : QFrame(&parent),
      m_client(client),
      m_newsSite(newsSite),
      m_state(state),
      m_clock(clock),
      m_browser(browser)
{
    // Right-aligned in the parent with a 2 px margin and 4 px below the status bar's top: in a
    // 1000 px wide parent the strip starts at x = 1000 - 378 - 2 = 620.
    place(*this, "Panel8", QRect(parent.width() - stripWidth - 2, statusBarTop + 4, stripWidth, 22));
    setStyleSheet(QStringLiteral("#Panel8 { background: white; }"));
    m_readIcon = plainLabel(*this, {.name = "Image1", .geometry = iconPlace});
    m_readIcon->setPixmap(newsIcon(iconPlace.size(), false));
    m_unreadIcon = plainLabel(*this, {.name = "Image19", .geometry = iconPlace});
    m_unreadIcon->setPixmap(newsIcon(iconPlace.size(), true));
    m_unreadIcon->hide();
    m_line = new InfoLineLabel("Label48", *this, QPoint(24, 0), QSize(351, 22), false);
    m_line->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_line->showLine(m_flash.line.caption);
    connect(m_line, &InfoLineLabel::clicked, this, [this] { net::runGuarded([this] { Label48Click(); }); });
}

void NewsStrip::bindSteps(app::MainTables& tables)
{
    tables.timers.steps(app::MainTimer::Timer5).bind(app::ticks::newsFlash, {&m_client},
                                                     [this] { newsFlashTick(); });
}

void NewsStrip::newsFlashTick()
{
    const info::NewsTickPlan plan =
        info::planNewsTick(m_state.currentName, m_state.currentCode, m_flash.tickCount, false);
    // When the plan does not run, the tick is neither counted nor read.
    if (!plan.runs)
        return;
    // Counted before the read: a failed read counts too, and then ends the tick.
    info::countNewsTick(m_flash);
    // A counted tick that is not a read tick ends here.
    if (!plan.newsFlash)
        return;
    const std::optional<info::NewsHeadline> item = net::runLoader(m_client, [this] {
        return info::readNewsFlash(net::fetchText(m_client, info::newsFlashAddress(m_newsSite)));
    });
    // The line is redrawn only when applyNewsItem reports that m_flash changed.
    if (info::applyNewsItem(m_flash, item, m_clock.timeOfDay()))
        showLine();
}

void NewsStrip::Label48Click()
{
    const info::NewsClick click = info::clickNewsFlash(m_flash);
    // Opening and marking read are decided separately, so a click may do either, both or neither.
    if (click.open)
        net::openInBrowser(m_browser, *click.open);
    if (click.markRead)
        showLine();
}

void NewsStrip::showLine()
{
    m_line->showLine(m_flash.line.caption, m_flash.line.hint);
    m_unreadIcon->setVisible(m_flash.line.unread);
    m_readIcon->setVisible(!m_flash.line.unread);
}

} // namespace ui::main
