#pragma once

// The controls of the main window that only show an outside page: the stock-pool box and its
// tabs, the newsletter panel, the after-hours panel, "联系作者" and the tray item
// "昨日财经大全". For each control, what it does at a given moment: the browser it loads, the
// address, the newsletter browser's frame and which panels it shows or hides. Nothing here
// fetches or draws; the window applies an action, lantuo-cli prints them.

#include "app/sites.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace info {

// Texts of the panels as the user reads them.
namespace paneltexts {
inline const QString stockPoolCaption = QStringLiteral("今日股票池（据此操作风险自负）");
inline const QString newsletterTitle = QStringLiteral("私募密函");
inline const QString newsletterHint = QStringLiteral("查看昨日重要财经信息");
inline const QString ruleHeading = QStringLiteral("个股一周涨5-10%的规律：");
inline const QString ruleOne = QStringLiteral("一、特大资金流入靠前，且流入量在千万资金以上");
inline const QString ruleTwo = QStringLiteral("二、该股当日涨跌幅不超过2%，最好是跌幅在1%内");
inline const QString ruleException = QStringLiteral("（大盘股除外）");
} // namespace paneltexts

// Where a control's page goes.
enum class PanelBrowser {
    None,       // the control opens no page
    StockPool,  // WebBrowser7 in the stock-pool box
    AfterHours, // WebBrowser8 in the after-hours panel
    Newsletter, // WebBrowser9 in the newsletter panel
    Desktop,    // the user's default browser
};

// What a control does to a panel or box.
enum class Visibility { Keep, Show, Hide };

// The newsletter browser's place inside its 500 px frame: a negative top scrolls the head of
// the page out of sight.
struct BrowserFrame {
    int top = 0;
    int height = 0;
    friend bool operator==(const BrowserFrame&, const BrowserFrame&) = default;
};

struct PanelAction {
    QString control; // the component's name; "firstShow" for the main window's first show
    QString caption; // empty for the first show
    PanelBrowser browser = PanelBrowser::None;
    // The page to open. Empty when the control opens none, and when the configured site or
    // link is not an http or https address: then the control changes the panels but loads
    // nothing.
    QString address;
    std::optional<BrowserFrame> frame;          // set for the newsletter browser only
    Visibility newsletterPanel = Visibility::Keep; // Panel16
    Visibility afterHoursPanel = Visibility::Keep; // GroupBox8
    // GroupBox7; the comment box GroupBox1 takes the opposite turn.
    Visibility stockPoolBox = Visibility::Keep;

    friend bool operator==(const PanelAction&, const PanelAction&) = default;
};

// "/a/" + year + month + day + "/" of the calendar day before `today` (the year and month of
// that day too, so the 1st of a month names the last day of the month before). Empty for an
// invalid date.
QString yesterdayPath(const QDate& today);

// Every control of the panels, in the order of the tool bar, the newsletter panel, the
// after-hours panel, the stock-pool tabs, the first show, then the two links to the default
// browser. `at` is the moment of the click (its date gives the yesterday's-finance path);
// `currentCode` is the stock shown at that moment.
std::vector<PanelAction> webPanelActions(const app::Sites& sites, const QString& currentCode,
                                         const QDateTime& at);

// The action of one control by its component name; none for a name that is not a panel control.
std::optional<PanelAction> webPanelAction(QStringView control, const app::Sites& sites,
                                          const QString& currentCode, const QDateTime& at);

} // namespace info
