/*
 * Runs the news flash strip with its line as a plain label: hover colouring and the click are
 * handled by an event filter installed on that label. Ticks, clicks and redraws go through the
 * same info functions and m_flash state, with one timer step bound in bindSteps. showLine sets the
 * text and a tooltip itself, leaving the tooltip empty when there is no hint, and swaps the read
 * and unread icons so that one of them shows.
 */
#include "ui/main/newsstrip.h"

#include "app/clock.h"
#include "app/mainstate.h"
#include "app/maintables.h"
#include "net/browseropener.h"
#include "net/guard.h"
#include "net/loader.h"
#include "net/pagetext.h"
#include "ui/widgets/artwork.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/plaintext.h"
#include "ui/widgets/widgetparts.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace ui::main {

namespace {

constexpr int stripWidth = 378;
constexpr QRect iconPlace(4, 3, 16, 16);
// Hovered, the line is white on red; at rest it is navy on white.
const QColor hoverGround(255, 0, 0);
const QColor hoverText(255, 255, 255);
const QColor restGround(255, 255, 255);
const QColor restText(0, 0, 128);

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
    place(*this, "Panel8", QRect(parent.width() - stripWidth - 2, statusBarTop + 4, stripWidth, 22));
    setStyleSheet(QStringLiteral("#Panel8 { background: white; }"));
    m_readIcon = plainLabel(*this, {.name = "Image1", .geometry = iconPlace});
    m_readIcon->setPixmap(newsIcon(iconPlace.size(), false));
    m_unreadIcon = plainLabel(*this, {.name = "Image19", .geometry = iconPlace});
    m_unreadIcon->setPixmap(newsIcon(iconPlace.size(), true));
    m_unreadIcon->hide();
    m_line = plainLabel(*this, {.name = "Label48",
                                .text = m_flash.line.caption,
                                .geometry = QRect(24, 0, 351, 22),
                                .fontPixels = 12});
    m_line->setAutoFillBackground(true);
    m_line->setCursor(Qt::PointingHandCursor);
    m_line->installEventFilter(this);
    // The line starts in its rest colours before any mouse event reaches it.
    setHover(false);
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
    // Without a stock the tick is neither counted nor read.
    if (!plan.runs)
        return;
    // Counted before the read: a failed read counts too, and then ends the tick.
    info::countNewsTick(m_flash);
    if (!plan.newsFlash)
        return;
    const std::optional<info::NewsHeadline> item = net::runLoader(m_client, [this] {
        return info::readNewsFlash(net::fetchText(m_client, info::newsFlashAddress(m_newsSite)));
    });
    if (info::applyNewsItem(m_flash, item, m_clock.timeOfDay()))
        showLine();
}

void NewsStrip::Label48Click()
{
    const info::NewsClick click = info::clickNewsFlash(m_flash);
    if (click.open)
        net::openInBrowser(m_browser, *click.open);
    if (click.markRead)
        showLine();
}

void NewsStrip::showLine()
{
    m_line->setText(m_flash.line.caption);
    // An empty hint clears the tooltip rather than setting an empty formatted one.
    m_line->setToolTip(m_flash.line.hint.isEmpty() ? QString() : plainToolTip(m_flash.line.hint));
    m_unreadIcon->setVisible(m_flash.line.unread);
    m_readIcon->setVisible(!m_flash.line.unread);
}

void NewsStrip::setHover(bool over)
{
    setCellGround(*m_line, over ? hoverGround : restGround);
    setTextColour(*m_line, over ? hoverText : restText);
}

bool NewsStrip::eventFilter(QObject* watched, QEvent* event)
{
    // Only the line's events are examined; those of any other watched object pass straight on.
    if (watched == m_line) {
        switch (event->type()) {
        case QEvent::Enter:
            setHover(true);
            break;
        case QEvent::Leave:
            setHover(false);
            break;
        // A click counts only for a left-button release that lands inside the label, so pressing
        // and dragging off the line opens nothing.
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && m_line->rect().contains(mouse->position().toPoint()))
                net::runGuarded([this] { Label48Click(); });
            break;
        }
        default:
            break;
        }
    }
    // The filter never consumes an event itself; it returns whatever QFrame's filter returns.
    return QFrame::eventFilter(watched, event);
}

} // namespace ui::main
