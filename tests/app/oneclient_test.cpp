// The real client started twice by one user: the second start ends at once and the first runs
// on; after the first is killed, the next start runs again.
#include "support/httpfixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#ifdef LANTUO_BIN

namespace {

// Generous: two clients with their browsers start on a loaded machine.
constexpr int patienceMsecs = 120000;

bool processEventsUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer patience(patienceMsecs);
    while (!done() && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

class OneClientTest : public ::testing::Test {
protected:
    OneClientTest()
    {
        // The service's start reply lets this version run.
        server.serveGbk(QStringLiteral("/gplogin.asp"),
                        QStringLiteral("<body text=\"#000000\">1||http://s/start&2 8||http://s/notice&2</body>"));
        QDir(dir.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(dir.path()).mkpath(QStringLiteral("config/lantuo"));
        QFile ini(dir.path() + QStringLiteral("/config/lantuo/sites.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[sites]\nall=" + server.base().toUtf8() + "\n");
    }

    QString runtimeFolder() const { return dir.path() + QStringLiteral("/run"); }
    QString socketPath() const { return runtimeFolder() + QStringLiteral("/lantuo.socket"); }

    std::unique_ptr<QProcess> start()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.path() + QStringLiteral("/data"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(QStringLiteral(LANTUO_BIN), {});
        EXPECT_TRUE(process->waitForStarted(patienceMsecs));
        return process;
    }

    // Starts the client and waits until it listens for later starts: a socket that answers, not
    // merely a socket file, which a killed client leaves behind.
    std::unique_ptr<QProcess> startClient()
    {
        auto client = start();
        EXPECT_TRUE(processEventsUntil([this] {
            QLocalSocket probe;
            probe.connectToServer(socketPath());
            return probe.waitForConnected(200);
        }));
        return client;
    }

    // A later start ends by itself with 0 and leaves the running client alone.
    void expectSecondStartEnds(QProcess& client)
    {
        auto second = start();
        ASSERT_TRUE(processEventsUntil([&second] { return second->state() == QProcess::NotRunning; }));
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 0) << second->readAllStandardError().toStdString();
        EXPECT_TRUE(second->readAllStandardError().contains("already running"));
        EXPECT_EQ(client.state(), QProcess::Running);
    }

    static void kill(QProcess& client)
    {
        client.kill(); // SIGKILL: nothing is cleaned up
        processEventsUntil([&client] { return client.state() == QProcess::NotRunning; });
    }

    testsupport::HttpFixture server;
    QTemporaryDir dir;
};

TEST_F(OneClientTest, ASecondStartRaisesTheFirstAndAKilledClientDoesNotBlockTheNext)
{
    auto first = startClient();
    expectSecondStartEnds(*first);

    kill(*first);
    // What the killed client left behind is still there.
    ASSERT_TRUE(QFile::exists(socketPath()));

    auto next = startClient();
    ASSERT_EQ(next->state(), QProcess::Running);
    expectSecondStartEnds(*next);
    kill(*next);
}

} // namespace

#endif
