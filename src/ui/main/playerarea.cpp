/*
 * Builds the player area: a gradient frame with a bold title, a subtitle for today's caption, the
 * notice browser, the ad-strip browser, a hidden menu-button panel, and a menu for deleting
 * favourites. bindSteps ties three first-show steps to it: writing today's caption, parking the
 * notice browser to the left, and loading the ad strip from the service base. The other public
 * methods load, move or append on demand and depend on no order between them.
 */
#include "ui/main/playerarea.h"

#include "app/mainstate.h"
#include "app/maintables.h"
#include "app/shelltexts.h"
#include "net/browseropener.h"
#include "ui/widgets/widgetparts.h"

#include <QLabel>
#include <QUrl>
#include <QWebEngineView>

namespace ui::main {

namespace {

// Places of the moving parts.
constexpr int parkedLeft = -1000;
// At construction the ad strip's left is 22; idleLayout moves it to 20 and keeps its y.
constexpr int adStripIdleLeft = 20;

// Any address that net::isOpenableAddress rejects is ignored, and the browser keeps its page.
void load(QWebEngineView& browser, const QString& address)
{
    if (net::isOpenableAddress(address))
        browser.load(QUrl(address));
}

} // namespace

PlayerArea::PlayerArea(QWidget& parent, const app::Clock& clock, const app::MainState& state)
    : QFrame(&parent), m_clock(clock), m_state(state)
{
    place(*this, "playerArea", QRect(1, 236, 400, 366));
    setStyleSheet(QStringLiteral(
        "#playerArea { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #0b2a5c, stop:1 #2e6bb0); }"
        "#playerArea QLabel { color: white; background: transparent; }"));

    plainLabel(*this, {.name = "playerTitle",
                       .text = app::playerAreaTitle(),
                       .geometry = QRect(18, 2, 80, 16),
                       .fontPixels = 12,
                       .bold = true});
    m_subtitle = plainLabel(*this, {.name = "playerSubtitle",
                                    .text = app::playerAreaSubtitle(),
                                    .geometry = QRect(100, 2, 200, 16),
                                    .fontPixels = 12});
    m_notice = namedBrowser("WebBrowser5", *this, QRect(18, 19, 361, 263));
    // The ad strip lies over the top of the notice browser: it is created after it, so it stacks
    // above it.
    m_adStrip = namedBrowser("WebBrowser66", *this, QRect(22, 21, 296, 32));
    m_menuButtonPanel = namedFrame("Panel6", *this, QRect(285, 319, 84, 22));
    m_menuButtonPanel->hide();

    m_favouritesDeleteMenu.setObjectName(QStringLiteral("N9"));
    m_favouritesDeleteMenu.setTitle(QStringLiteral("删除收藏夹节目"));
}

void PlayerArea::bindSteps(app::MainTables& tables)
{
    tables.firstShow.bind(app::firstshow::todayCaption,
                          [this] { showToday(app::todayCaption(m_clock)); });
    tables.firstShow.bind(app::firstshow::parkNotice, [this] { parkNotice(); });
    tables.firstShow.bind(app::firstshow::adStrip, [this] {
        // The address is read from serviceBase when the step runs, not when it is bound.
        showAdStrip(m_state.serviceBase + QStringLiteral("/gpcgad.html"));
    });
}

void PlayerArea::showToday(const QString& caption)
{
    m_subtitle->setText(caption);
}

void PlayerArea::showNotice(const QString& address)
{
    load(*m_notice, address);
}

void PlayerArea::parkNotice()
{
    // At x −1000 the notice browser lies entirely outside the 400-px frame, yet it keeps its size
    // and y and is never hidden.
    m_notice->move(parkedLeft, m_notice->y());
}

void PlayerArea::showAdStrip(const QString& address)
{
    load(*m_adStrip, address);
}

void PlayerArea::idleLayout()
{
    m_adStrip->move(adStripIdleLeft, m_adStrip->y());
    m_menuButtonPanel->hide();
}

void PlayerArea::listFavouritesToDelete(const QStringList& names)
{
    // The items do their deleting once the player is there.
    for (const QString& name : names)
        m_favouritesDeleteMenu.addAction(name);
    // Each call appends to the menu, so calling it twice repeats the names, the separator and the
    // final item.
    m_favouritesDeleteMenu.addSeparator();
    m_favouritesDeleteMenu.addAction(QStringLiteral("删除全部"));
}

} // namespace ui::main
