// One client per user: a later start finds the first and asks for its window; what a killed
// client leaves behind does not keep the next one from starting.
#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool processEventsUntil(const std::function<bool()>& done, int patienceMsecs = 10000)
{
    const QDeadlineTimer patience(patienceMsecs);
    while (!done() && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// A socket file bound and closed: it stays on disk with nothing listening, as after a crash.
void leaveDeadSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    ASSERT_LT(bytes.size(), qsizetype(sizeof(address.sun_path)));
    std::memcpy(address.sun_path, bytes.constData(), bytes.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

class SingleInstanceTest : public ::testing::Test {
protected:
    QString socketPath() const { return dir.path() + QStringLiteral("/lantuo.socket"); }
    QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, ASecondStartFindsTheFirstWhichIsAskedForItsWindow)
{
    app::SingleInstance first(socketPath());
    int raises = 0;
    first.setRaiseHandler([&raises] { ++raises; });
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(first.listening());

    app::SingleInstance second(socketPath());
    EXPECT_FALSE(second.claim());
    EXPECT_FALSE(second.listening());
    EXPECT_TRUE(processEventsUntil([&raises] { return raises == 1; }));

    // Each later start asks once.
    app::SingleInstance third(socketPath());
    EXPECT_FALSE(third.claim());
    EXPECT_TRUE(processEventsUntil([&raises] { return raises == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(raises, 2);
}

// A start at login (into the tray) that finds the client running leaves it as it is.
TEST_F(SingleInstanceTest, AStartThatAsksNothingFindsTheFirstAndLeavesItAlone)
{
    app::SingleInstance first(socketPath());
    int raises = 0;
    first.setRaiseHandler([&raises] { ++raises; });
    ASSERT_TRUE(first.claim());

    app::SingleInstance atLogin(socketPath());
    EXPECT_FALSE(atLogin.claim(app::SingleInstance::Request::Nothing));
    EXPECT_FALSE(atLogin.listening());
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(raises, 0);
}

// A start that arrives while the first is still making its windows is kept until the handler
// is there.
TEST_F(SingleInstanceTest, ARequestBeforeTheHandlerIsHandedOverLater)
{
    app::SingleInstance first(socketPath());
    ASSERT_TRUE(first.claim());
    app::SingleInstance second(socketPath());
    ASSERT_FALSE(second.claim());
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    int raises = 0;
    first.setRaiseHandler([&raises] { ++raises; });
    EXPECT_EQ(raises, 1);
}

TEST_F(SingleInstanceTest, ADeadSocketFileIsTakenOver)
{
    leaveDeadSocket(socketPath());
    ASSERT_TRUE(QFile::exists(socketPath()));

    app::SingleInstance instance(socketPath());
    ASSERT_TRUE(instance.claim());
    EXPECT_TRUE(instance.listening());

    int raises = 0;
    instance.setRaiseHandler([&raises] { ++raises; });
    app::SingleInstance later(socketPath());
    EXPECT_FALSE(later.claim());
    EXPECT_TRUE(processEventsUntil([&raises] { return raises == 1; }));
}

// Once the client ends, the next start becomes the client.
TEST_F(SingleInstanceTest, AfterTheClientEndsTheNextStartListens)
{
    {
        app::SingleInstance first(socketPath());
        ASSERT_TRUE(first.claim());
    }
    app::SingleInstance next(socketPath());
    EXPECT_TRUE(next.claim());
}

} // namespace
