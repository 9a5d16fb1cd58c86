/*
 * Carries out the web-panel controls: clicks on the pool tabs, on the newsletter and after-hours
 * panels' buttons, and on four main commands all arrive at use() as a component name. The
 * first-show step bound in bindSteps reaches use() too, as "firstShow". use() asks
 * info::webPanelAction what that name does right now, then shows or hides the two panels, swaps
 * the stock-pool and forum boxes, places the newsletter browser, and loads the action's address in
 * one embedded browser or the default browser. The constructor makes the connections; bindSteps
 * has to be called separately to add the first-show step.
 */
#include "ui/main/panels/panelcontrols.h"

#include "app/clock.h"
#include "app/maincommands.h"
#include "app/mainstate.h"
#include "app/maintables.h"
#include "info/webpanels.h"
#include "net/browseropener.h"
#include "net/guard.h"
#include "ui/main/panels/afterhourspanel.h"
#include "ui/main/panels/letterspanel.h"
#include "ui/main/mainactions.h"
#include "ui/main/panels/pooltabs.h"
#include "ui/main/panels/stockpoolbox.h"

namespace ui::main {

namespace {

using info::Visibility;

// Keep leaves the widget as it is; Show makes it visible and Hide hides it.
void apply(Visibility visibility, QWidget& widget)
{
    if (visibility != Visibility::Keep)
        widget.setVisible(visibility == Visibility::Show);
}

} // namespace

PanelControls::PanelControls(const WebPanelParts& parts, const app::Sites& sites,
                             const app::Clock& clock, const app::MainState& state,
                             net::BrowserOpener& opener, const MainActions& actions, QObject* parent)
    : QObject(parent), m_parts(parts), m_sites(sites), m_clock(clock), m_state(state), m_opener(opener)
{
    connectControls(actions);
}

void PanelControls::connectControls(const MainActions& actions)
{
    // Every signal path runs use() inside net::runGuarded; the connections use this object as
    // their context, so Qt drops them when it is destroyed.
    const auto guarded = [this](const QString& control) { net::runGuarded([&] { use(control); }); };
    connect(&m_parts.poolTabs, &PoolTabs::tabClicked, this, guarded);
    connect(&m_parts.lettersPanel, &LettersPanel::buttonClicked, this, guarded);
    connect(&m_parts.afterHoursPanel, &AfterHoursPanel::buttonClicked, this, guarded);
    // Each command is routed by its action's object name, so use() sees the same kind of name as
    // it gets from the tabs and buttons.
    for (app::MainCommand command : {app::MainCommand::PrivateFundLetter, app::MainCommand::AfterHoursPicks,
                                     app::MainCommand::ContactAuthor, app::MainCommand::YesterdayFinance}) {
        const QString control = QString::fromLatin1(app::commandEntry(command).objectName);
        // control is captured by value in each pass, so each action keeps its own name after the
        // loop ends.
        connect(&actions.action(command), &QAction::triggered, this, [guarded, control] { guarded(control); });
    }
}

void PanelControls::bindSteps(app::MainTables& tables)
{
    // This step calls use() directly, outside net::runGuarded.
    tables.firstShow.bind(app::firstshow::stockPool, [this] { use(QStringLiteral("firstShow")); });
}

void PanelControls::use(const QString& control)
{
    // Read at the moment of use: the code shown now, today's date.
    const auto action = info::webPanelAction(control, m_sites, m_state.currentCode, m_clock.now());
    // A name that webPanelAction does not know yields no action, and the control then does nothing
    // at all.
    if (!action)
        return;
    apply(action->newsletterPanel, m_parts.lettersPanel);
    apply(action->afterHoursPanel, m_parts.afterHoursPanel);
    if (action->stockPoolBox != Visibility::Keep) {
        // The two boxes take turns at one place.
        apply(action->stockPoolBox, m_parts.stockPoolBox);
        // The forum box always takes the opposite state: Show on the stock-pool box hides the
        // forum box, and Hide shows it.
        m_parts.forumBox.setVisible(action->stockPoolBox == Visibility::Hide);
    }
    // Without a frame, WebBrowser9 stays where it was last placed.
    if (action->frame)
        m_parts.lettersPanel.placeBrowser(action->frame->top, action->frame->height);
    // The address goes to at most one target; None loads nothing but still keeps the visibility
    // changes made above.
    switch (action->browser) {
    case info::PanelBrowser::StockPool:
        m_parts.stockPoolBox.load(action->address);
        break;
    case info::PanelBrowser::AfterHours:
        m_parts.afterHoursPanel.load(action->address);
        break;
    case info::PanelBrowser::Newsletter:
        m_parts.lettersPanel.load(action->address);
        break;
    case info::PanelBrowser::Desktop:
        net::openInBrowser(m_opener, action->address);
        break;
    case info::PanelBrowser::None:
        break;
    }
}

} // namespace ui::main
