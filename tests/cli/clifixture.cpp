/*
 * Sets up each command-line test with an in-process HTTP fixture that answers the quote feed, the
 * index page and the status reply, plus a temporary folder holding the program's config file. The
 * constructor registers the routes first and then writes the config, so every site in it points at
 * this server's base address. run starts the program binary with XDG data and config folders
 * inside the temporary folder, so no run touches the user's own settings. It waits on a local
 * event loop so the server, which lives on this thread, keeps answering while the child runs, then
 * parses standard output as JSON.
 */
#include "clifixture.h"

#include <QEventLoop>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QProcess>
#include <QTimer>

CliTest::CliTest()
{
    // The record starts at the code itself, and the handler prefixes "1," to it. Subclasses insert
    // more codes in their constructors; the handler reads the hash at request time, so those later
    // inserts still take effect.
    feedRows.insert(QStringLiteral("600036"), "600036,招商银行,12.34,-1.25%,-0.16,12.33,120,12.34,88,"
                                              "456789,56789.5,12.50,x,12.60,12.20,-120,35,");
    server.serve(QStringLiteral("/EM_Quote2007/optional.aspx"),
                 [this](const QHttpServerRequest& request, QHttpServerResponder& responder) {
                     // A code missing from feedRows gets an empty quote string rather than an
                     // error status, so the program sees a reply with no record for that code.
                     const QString code = request.query().queryItemValue(QStringLiteral("fav"));
                     const QByteArray body = feedRows.contains(code)
                                                 ? "var quote=\"1," + feedRows.value(code) + "\""
                                                 : QByteArray("var quote=\"\";");
                     responder.write(body, "text/html; charset=utf-8");
                 });
    // Two records separated by a semicolon, served as fixed UTF-8 bytes.
    server.serveBytes(QStringLiteral("/EM_Quote2007/default.aspx"),
                      QByteArray("上证指数,3051.23,-12.34,-0.40%,1235000,1,2;"
                                 "深证成指,10234.50,56.70,0.56%,1225000,9"),
                      "text/html; charset=utf-8");
    server.serveGbk(QStringLiteral("/gplogin.asp"),
                    QStringLiteral("<body text=\"#000000\">1||http://s/start&2 8||http://s/notice&2</body>"));
    // This must follow the route setup and use server.base(), so each run reaches only this
    // fixture.
    writeConfig(server.base());
}

void CliTest::writeConfig(const QString& base)
{
    QFile ini(config());
    // ASSERT_TRUE needs a void function; on failure it returns only from this helper, and the
    // calling test goes on.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A single all key under [sites] carries the base address that every site resolves against.
    ini.write("[sites]\nall=" + base.toUtf8() + "\n");
}

CliRun CliTest::run(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With XDG_DATA_HOME here, the program's state lands under dataFolder(), inside the temporary
    // folder removed with the test.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    // Waiting on a QEventLoop rather than blocking keeps the fixture server on this thread able to
    // answer the child. The loop ends when the process finishes or after 30000 ms, whichever comes
    // first.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    // The binary's path comes from a compile-time definition.
    process.start(QStringLiteral(LANTUO_CLI_BIN), arguments);
    loop.exec();
    CliRun result;
    result.exitCode = process.exitCode();
    result.standardError = QString::fromUtf8(process.readAllStandardError());
    const QByteArray output = process.readAllStandardOutput();
    result.standardOutput = QString::fromUtf8(output);
    // Output that is empty or not a JSON object yields an empty object, so tests that expect no
    // output can still index json.
    result.json = QJsonDocument::fromJson(output).object();
    return result;
}
