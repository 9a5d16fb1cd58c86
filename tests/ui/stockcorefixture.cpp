/*
 * Shared helpers for the stock window's UI tests. They cover GBK file reading and writing, listing
 * menu texts, capturing Qt warnings through a swapped message handler, and the StockCoreTest
 * fixture, which builds the splash and main window, starts them and checks the quote panel and
 * index box against fixed expectations. start() runs build(), shows the window, then waits for the
 * splash to hide and the big-order pages to finish loading. The label, lookup and panel checks all
 * assume a built window.
 */
#include "stockcorefixture.h"

#include "ui/widgets/labelcolours.h"
#include "ui/main/toolbarstrip.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QToolButton>
#include <QWebEngineView>

#include <map>
#include <optional>
#include <stdexcept>

namespace uitest {

namespace {

// The expected text of one label; its colour is compared only when one is given.
struct Shown {
    const char* text;
    std::optional<QColor> colour = std::nullopt;
};

// The quote panel as the fixture's rows fill it.
const std::map<QString, std::map<QString, Shown>>& panelOf()
{
    // Built once per process and keyed by stock code, then by label object name; at() in
    // expectPanel throws std::out_of_range for a code not listed here.
    static const std::map<QString, std::map<QString, Shown>> panels = {
        {QStringLiteral("000001"),
         {{"Label2", {"10.09元", green}},
          {"Label29", {"卖盘↓ 126手", green}},
          {"Label44", {"-0.39%", green}},
          {"Label8", {"384241手"}},
          {"Label7", {"38904.28万元"}},
          {"Label4", {"-0.04元", green}},
          {"Label23", {"最高价：10.19元"}},
          {"Label24", {"最低价：10.06元"}},
          {"Label25", {"开盘价：10.09元"}},
          {"Label37", {"10.10元(2144手)", green}},
          {"Label38", {"10.09元(713手)", red}}}},
        {QStringLiteral("600036"),
         {{"Label2", {"30.47元", red}},
          {"Label29", {"买盘↑ 84手", red}},
          {"Label44", {"0.85%", red}},
          {"Label8", {"325795手"}},
          {"Label7", {"98956.18万元"}},
          {"Label4", {"0.26元", red}},
          {"Label23", {"最高价：30.55元"}},
          {"Label24", {"最低价：30.14元"}},
          {"Label25", {"开盘价：30.39元"}},
          {"Label37", {"30.47元(2586手)", green}},
          {"Label38", {"30.46元(179手)", red}}}},
    };
    return panels;
}

// Points at WarningLog's list while a log is alive; while it is null, recordWarning drops every
// message.
QStringList* loggedWarnings = nullptr;

// Only warnings are kept; messages of any other type are swallowed rather than handed to the
// previous handler.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg && loggedWarnings)
        loggedWarnings->append(message);
}

} // namespace

QString readGbk(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    QStringDecoder fromGbk("GBK");
    return fromGbk.decode(file.readAll());
}

void writeGbk(const QString& path, const QString& text)
{
    QFile file(path);
    // A failed open ends this helper with a fatal failure before anything is written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringEncoder toGbk("GBK");
    file.write(toGbk.encode(text));
}

QStringList menuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

WarningLog::WarningLog()
{
    // One list serves every log; clearing it here makes each new log start empty.
    static QStringList warnings;
    warnings.clear();
    loggedWarnings = &warnings;
    // The previous handler is restored in the destructor, so nested logs must end in reverse
    // order.
    m_previous = qInstallMessageHandler(recordWarning);
}

WarningLog::~WarningLog()
{
    qInstallMessageHandler(m_previous);
    loggedWarnings = nullptr;
}

QStringList WarningLog::refusals() const
{
    // Keeps only the captured warnings whose text contains this phrase; with no live log the
    // result is empty.
    return loggedWarnings ? loggedWarnings->filter(QStringLiteral("refused a request"))
                          : QStringList();
}

void StockCoreTest::build()
{
    splash = std::make_unique<ui::TForm12>(false);
    window = std::make_unique<ui::TForm1>(objects.services(), *splash, false);
}

void StockCoreTest::start()
{
    build();
    window->show();
    ASSERT_TRUE(processEventsUntil([this] { return splash->isHidden(); }));
    // Stopping Timer1 keeps its ticks from changing the window while a test runs.
    window->timers().stop(app::MainTimer::Timer1);
    // The hidden big-order pages loaded at the first show: a lookup waits for them.
    ASSERT_TRUE(processEventsUntil([this] { return !window->bigOrderPagesLoading(); }));
}

QLabel& StockCoreTest::label(const char* name) const
{
    auto* found = window->findChild<QLabel*>(QString::fromLatin1(name));
    // Throws and names the missing label instead of returning a dangling reference.
    if (!found)
        throw std::runtime_error(std::string("no label ") + name);
    return *found;
}

QString StockCoreTest::file(const char* name) const
{
    return objects.dataDir.filePath(QString::fromLatin1(name));
}

void StockCoreTest::lookUp(const QString& code)
{
    // The wait's result is ignored: the lookup goes ahead even if loading never ends.
    processEventsUntil([this] { return !window->bigOrderPagesLoading(); });
    window->toolBar().codeBox().setText(code);
    window->toolBar().lookupButton().click();
}

QUrl StockCoreTest::stockPageUrl() const
{
    const auto* browser = window->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
    // If the URL stays empty through the wait, an empty URL is returned.
    processEventsUntil([browser] { return !browser->url().isEmpty(); }, 3000);
    return browser->url();
}

QString StockCoreTest::boxTitle(const char* name) const
{
    return window->findChild<QGroupBox*>(QString::fromLatin1(name))->title();
}

void StockCoreTest::expectPanel(const QString& code) const
{
    for (const auto& [name, shown] : panelOf().at(code)) {
        const QLabel& l = label(name.toLatin1().constData());
        EXPECT_EQ(l.text(), QString::fromUtf8(shown.text)) << name.toStdString();
        if (shown.colour) {
            EXPECT_EQ(ui::textColour(l), *shown.colour) << name.toStdString();
        }
    }
}

void StockCoreTest::expectIndexBox() const
{
    EXPECT_EQ(label("Label31").text(), shanghaiLine);
    EXPECT_EQ(ui::textColour(label("Label31")), green);
    EXPECT_EQ(label("Label32").text(), shenzhenLine);
    EXPECT_EQ(ui::textColour(label("Label32")), red);
}

} // namespace uitest
