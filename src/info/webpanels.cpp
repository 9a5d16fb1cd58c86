/*
 * Describes each panel control as a PanelAction, built by small helpers that fill the shared
 * fields and then set the frame or the visibilities. webPanelActions rebuilds the whole list on
 * every call from the sites, the current code and the moment. webPanelAction searches that list by
 * component name, so each lookup rebuilds every action. Every address passes through openable, so
 * a configured site that is not http or https leaves the address empty while the panel changes
 * still apply.
 */
#include "info/webpanels.h"

#include "app/clock.h"
#include "net/browseropener.h"

#include <QUrl>

#include <algorithm>

namespace info {

namespace {

using V = Visibility;

// 658 − 158 = 500, so the page still fills the whole 500 px frame after its head is scrolled away.
constexpr BrowserFrame privateFundFrame{-158, 658}; // the page from 158 px below its top
// Starts 2 px down, and 2 + 498 = 500 fills the frame.
constexpr BrowserFrame wholePageFrame{2, 498};

QString twoDigits(int n)
{
    // Pads to two digits, for example 3 becomes "03".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// An address is only ever opened when it is http or https.
QString openable(const QString& address)
{
    return net::isOpenableAddress(address) ? address.trimmed() : QString();
}

QString page(const QString& site, const QString& path)
{
    // An empty path, as for an invalid date, gives no address at all rather than the bare site.
    if (path.isEmpty())
        return {};
    return openable(site + path);
}

PanelAction opening(QString control, QString caption, PanelBrowser browser, QString address)
{
    PanelAction a;
    a.control = std::move(control);
    a.caption = std::move(caption);
    a.browser = browser;
    a.address = std::move(address);
    return a;
}

PanelAction newsletter(QString control, QString caption, QString address, BrowserFrame frame)
{
    PanelAction a = opening(std::move(control), std::move(caption), PanelBrowser::Newsletter, std::move(address));
    a.frame = frame;
    return a;
}

PanelAction afterHours(QString control, QString caption, QString address)
{
    return opening(std::move(control), std::move(caption), PanelBrowser::AfterHours, std::move(address));
}

PanelAction poolTab(QString control, QString caption, QString address)
{
    PanelAction a = opening(std::move(control), std::move(caption), PanelBrowser::StockPool, std::move(address));
    a.stockPoolBox = V::Show;
    return a;
}

PanelAction desktop(QString control, QString caption, QString address)
{
    return opening(std::move(control), std::move(caption), PanelBrowser::Desktop, std::move(address));
}

PanelAction panelsOnly(QString control, QString caption, V newsletterPanel, V afterHoursPanel, V stockPoolBox)
{
    PanelAction a = opening(std::move(control), std::move(caption), PanelBrowser::None, QString());
    a.newsletterPanel = newsletterPanel;
    a.afterHoursPanel = afterHoursPanel;
    a.stockPoolBox = stockPoolBox;
    return a;
}

std::vector<PanelAction> newsletterControls(const app::Sites& s, const QString& yesterday)
{
    const QString privateFund = page(s.privateFundLetterSite, QStringLiteral("/nc/"));
    PanelAction toolButton = newsletter(QStringLiteral("ToolButton13"), QStringLiteral("私募密函"),
                                        privateFund, privateFundFrame);
    // Only the tool button switches panels. Buttons 1, 2, 3 and 5 load into the newsletter browser
    // and leave the panels as they are.
    toolButton.newsletterPanel = V::Show;
    toolButton.afterHoursPanel = V::Hide;
    return {
        toolButton,
        newsletter(QStringLiteral("Button1"), QStringLiteral("私募密函"), privateFund, privateFundFrame),
        newsletter(QStringLiteral("Button2"), QStringLiteral("昨日财经"), page(s.qqFinanceSite, yesterday),
                   wholePageFrame),
        newsletter(QStringLiteral("Button3"), QStringLiteral("恒富内参"),
                   page(s.insiderLetterSite, QStringLiteral("/sfqy/default.html")), wholePageFrame),
        newsletter(QStringLiteral("Button5"), QStringLiteral("机构内参"),
                   page(s.institutionLetterSite, QStringLiteral("/djm/jgnc/view.asp")), wholePageFrame),
        panelsOnly(QStringLiteral("Button4"), QStringLiteral("返回"), V::Hide, V::Keep, V::Keep),
    };
}

std::vector<PanelAction> afterHoursControls(const app::Sites& s, const QString& currentCode)
{
    const QString marketFlow = page(s.marketDataSite, QStringLiteral("/dpzj"));
    // The code goes into a query value: percent-encoded, so no stored text can add keys.
    const QString fundQuery = QStringLiteral("/ggcx/index.asp?dm=")
                            + QString::fromLatin1(QUrl::toPercentEncoding(currentCode));
    PanelAction toolButton = afterHours(QStringLiteral("ToolButton14"), QStringLiteral("盘后选股"), marketFlow);
    // As on the newsletter side, only the tool button switches panels, and it hides the other
    // panel.
    toolButton.afterHoursPanel = V::Show;
    toolButton.newsletterPanel = V::Hide;
    return {
        toolButton,
        afterHours(QStringLiteral("BitBtn1"), QStringLiteral("大盘资金流向"), marketFlow),
        afterHours(QStringLiteral("BitBtn2"), QStringLiteral("板块资金流向"), page(s.marketDataSite, QStringLiteral("/bkzj"))),
        afterHours(QStringLiteral("BitBtn3"), QStringLiteral("沪深排行榜"),
                   page(s.marketDataSite, QStringLiteral("/sjps/sz.html"))),
        afterHours(QStringLiteral("BitBtn5"), QStringLiteral("资金查询"), page(s.marketDataSite, fundQuery)),
        afterHours(QStringLiteral("BitBtn6"), QStringLiteral("创业板"), page(s.marketDataSite, QStringLiteral("/cyb"))),
        panelsOnly(QStringLiteral("BitBtn4"), QStringLiteral("返回"), V::Keep, V::Hide, V::Keep),
    };
}

std::vector<PanelAction> stockPoolControls(const app::Sites& s)
{
    const QString poolOne = page(s.stockPoolSite, QStringLiteral("/dxdf/admin/gb2312/StockList_1.asp"));
    // The first show loads pool 1 into the stock-pool browser without changing any panel.
    const PanelAction firstShow = opening(QStringLiteral("firstShow"), QString(), PanelBrowser::StockPool, poolOne);
    return {
        poolTab(QStringLiteral("Label51"), QStringLiteral("股票池1"), poolOne),
        poolTab(QStringLiteral("Label46"), QStringLiteral("股票池2"),
                page(s.stockPoolSite, QStringLiteral("/dxdf/admin/gb2312/StockList_2.asp"))),
        panelsOnly(QStringLiteral("Label47"), QStringLiteral("股民论坛"), V::Keep, V::Keep, V::Hide),
        firstShow,
    };
}

} // namespace

QString yesterdayPath(const QDate& today)
{
    if (!today.isValid())
        return {};
    // addDays crosses month and year ends. For example, 2024-03-01 gives "/a/20240229/".
    const QDate day = today.addDays(-1);
    return QStringLiteral("/a/") + QString::number(day.year()) + twoDigits(day.month())
         + twoDigits(day.day()) + QLatin1Char('/');
}

std::vector<PanelAction> webPanelActions(const app::Sites& sites, const QString& currentCode,
                                         const QDateTime& at)
{
    const QString yesterday = yesterdayPath(app::clockFieldsOf(at).date());
    // This order is the order that webPanelActions returns.
    std::vector<PanelAction> actions = newsletterControls(sites, yesterday);
    for (auto& a : afterHoursControls(sites, currentCode))
        actions.push_back(std::move(a));
    for (auto& a : stockPoolControls(sites))
        actions.push_back(std::move(a));
    // The contact is a complete address, so it is only checked by openable and not joined to a
    // site.
    actions.push_back(desktop(QStringLiteral("ToolButton16"), QStringLiteral("联系作者"), openable(sites.authorContact)));
    // The same page as Button2's, but opened in the default browser.
    actions.push_back(desktop(QStringLiteral("N16"), QStringLiteral("昨日财经大全"), page(sites.qqFinanceSite, yesterday)));
    return actions;
}

std::optional<PanelAction> webPanelAction(QStringView control, const app::Sites& sites,
                                          const QString& currentCode, const QDateTime& at)
{
    std::vector<PanelAction> actions = webPanelActions(sites, currentCode, at);
    // Each component name appears once in the list, so the first match is the only one.
    const auto it = std::find_if(actions.begin(), actions.end(),
                                 [&](const PanelAction& a) { return a.control == control; });
    if (it == actions.end())
        return std::nullopt;
    return std::move(*it);
}

} // namespace info
