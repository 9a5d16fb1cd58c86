// The start-at-login entry: which client it starts, and that a path the desktop would split or
// expand is quoted so the entry still names that program.
#include "app/autostartentry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ExecCase {
    const char* folder;   // where the client is installed, under the test folder
    const char* expected; // the Exec value after the test folder's path
};

class AutostartExecTest : public ::testing::TestWithParam<ExecCase> {};

TEST_P(AutostartExecTest, TheClientBesideIsStartedIntoTheTray)
{
    QTemporaryDir dir;
    const QString binaryDir = dir.path() + u'/' + QString::fromUtf8(GetParam().folder);
    ASSERT_TRUE(QDir().mkpath(binaryDir));
    QFile client(binaryDir + QStringLiteral("/lantuo"));
    ASSERT_TRUE(client.open(QIODevice::WriteOnly));
    client.close();
    const app::AutostartEntry entry(dir.path() + QStringLiteral("/autostart"), binaryDir);
    // Not executable: the one on PATH.
    EXPECT_EQ(entry.execLine(), QStringLiteral("lantuo --tray"));

    ASSERT_TRUE(client.setPermissions(client.permissions() | QFile::ExeOwner));
    EXPECT_EQ(entry.execLine(), QString::fromUtf8(GetParam().expected).arg(dir.path()));

    entry.write();
    EXPECT_TRUE(entry.enabled());
    EXPECT_EQ(entry.execOnDisk(), entry.execLine());
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess check;
        check.start(validator, {entry.path()});
        ASSERT_TRUE(check.waitForFinished(30000));
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AutostartExecTest,
    ::testing::Values(ExecCase{"bin", "%1/bin/lantuo --tray"},
                      ExecCase{"my apps", "\"%1/my apps/lantuo\" --tray"},
                      ExecCase{"a$b", "\"%1/a\\\\$b/lantuo\" --tray"},
                      ExecCase{"50%", "%1/50%%/lantuo --tray"}));

// An entry the desktop switched off counts as off.
TEST(AutostartEntryTest, AnEntrySwitchedOffByTheDesktopIsOff)
{
    QTemporaryDir dir;
    const app::AutostartEntry entry(dir.path(), dir.path());
    EXPECT_FALSE(entry.enabled());
    EXPECT_FALSE(entry.execOnDisk());
    entry.write();
    for (const char* line : {"Hidden=true\n", "X-GNOME-Autostart-enabled=false\n"}) {
        QFile file(entry.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[Desktop Entry]\nType=Application\nName=x\nExec=lantuo\n") + line);
        file.close();
        EXPECT_FALSE(entry.enabled()) << line;
    }
    entry.remove();
    EXPECT_FALSE(QFile::exists(entry.path()));
    entry.remove();
}

} // namespace
