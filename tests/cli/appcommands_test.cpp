// lantuo-cli status, lookup and gates: the service status, the stock lookup and the clock's gates.
#include "clifixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <map>

namespace {

TEST_F(CliTest, StatusAndLookup)
{
    const CliRun status = run(withConfig({u"status"_qs}));
    ASSERT_EQ(status.exitCode, 0) << status.standardError.toStdString();
    EXPECT_EQ(status.json[u"runStatus"_qs].toString(), u"8"_qs);
    EXPECT_EQ(status.json[u"noticeUrl"_qs].toString(), u"http://s/notice"_qs);
    EXPECT_FALSE(status.json[u"programEnds"_qs].toBool());

    const CliRun lookup = run(withConfig({u"lookup"_qs, u"600036"_qs}));
    ASSERT_EQ(lookup.exitCode, 0);
    EXPECT_EQ(lookup.json[u"code"_qs].toString(), u"600036"_qs);
    EXPECT_EQ(lookup.json[u"currentName"_qs].toString(), u"招商银行"_qs);
}

// The same command at two moments: --at is the clock of every command.
TEST_F(CliTest, GatesFollowTheMomentGivenWithAt)
{
    const auto runs = [this](const char* at) {
        const CliRun r = run(withConfig({u"--at"_qs, QString::fromLatin1(at), u"gates"_qs}));
        EXPECT_EQ(r.exitCode, 0) << r.standardError.toStdString();
        QList<bool> open;
        for (const QJsonValue& gate : r.json[u"gates"_qs].toArray())
            open << gate[u"runs"_qs].toBool();
        return std::pair{r.json, open};
    };
    const auto [thursday, thursdayGates] = runs("2026-12-10 10:00:00");
    EXPECT_EQ(thursday[u"now"_qs].toString(), u"2026-12-10 10:00:00"_qs);
    EXPECT_EQ(thursday[u"weekday"_qs].toString(), u"星期四"_qs);
    // Weekend quote panel, off-hours quotes, quote panel refresh, index refresh; the big-order
    // reload (strictly after 10:00:00); the engine on a weekday, its morning and afternoon
    // sessions, the opening, midday and closing broadcast minutes; the flow monitor (from
    // 10:00:00); the service's phone reports; the forum, news flash, selected-stocks and digest
    // refreshes, at any time of day.
    EXPECT_EQ(thursdayGates, (QList<bool>{false, false, true, true, false, true, true, false, false,
                                          false, false, true, true, true, true, true, true}));

    const auto [saturday, saturdayGates] = runs("2026-12-12 20:00:00");
    EXPECT_EQ(saturday[u"weekday"_qs].toString(), u"星期六"_qs);
    EXPECT_EQ(saturdayGates, (QList<bool>{true, true, false, true, false, false, false, false,
                                          false, false, false, false, false, true, true, true, true}));

    // The closed second 13:00:00 stays closed while the clock runs on into it.
    const auto [one, oneGates] = runs("2026-12-09 13:00:00");
    EXPECT_FALSE(oneGates.value(6) || oneGates.value(7));
}

// The files of a folder with their bytes.
std::map<QString, QByteArray> folderFiles(const QString& path)
{
    std::map<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(path).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(info.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[info.fileName()] = file.readAll();
    }
    return files;
}

TEST_F(CliTest, AutostartOnWritesTheEntryAndOffLeavesTheFolderAsItWas)
{
    const QString folder = configFolder() + QStringLiteral("/autostart");
    const QString entry = folder + QStringLiteral("/lantuo.desktop");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile other(folder + QStringLiteral("/other.desktop"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
    }
    const auto before = folderFiles(folder);

    const CliRun off = run({u"autostart"_qs, u"status"_qs});
    ASSERT_EQ(off.exitCode, 0) << off.standardError.toStdString();
    EXPECT_FALSE(off.json[u"autostart"_qs].toBool());
    EXPECT_EQ(off.json[u"entry"_qs].toString(), entry);
    EXPECT_TRUE(off.json[u"exec"_qs].isNull());

    // The client beside lantuo-cli when it is there, else the one on PATH.
    const QFileInfo beside(QFileInfo(QStringLiteral(LANTUO_CLI_BIN)).dir().filePath(u"lantuo"_qs));
    const QString exec = (beside.isExecutable() ? beside.absoluteFilePath() : u"lantuo"_qs)
                         + u" --tray"_qs;
    const CliRun on = run({u"autostart"_qs, u"on"_qs});
    ASSERT_EQ(on.exitCode, 0) << on.standardError.toStdString();
    EXPECT_TRUE(on.json[u"autostart"_qs].toBool());
    EXPECT_EQ(on.json[u"exec"_qs].toString(), exec);
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split(u'\n'),
              (QStringList{u"[Desktop Entry]"_qs, u"Type=Application"_qs, u"Name=岚拓股票情报系统"_qs,
                           u"Exec="_qs + exec, u"Icon=lantuo"_qs, u"Terminal=false"_qs,
                           u"X-GNOME-Autostart-enabled=true"_qs, QString()}));
    EXPECT_EQ(run({u"autostart"_qs, u"status"_qs}).json, on.json);

    const CliRun removed = run({u"autostart"_qs, u"off"_qs});
    ASSERT_EQ(removed.exitCode, 0) << removed.standardError.toStdString();
    EXPECT_EQ(removed.json, off.json);
    EXPECT_EQ(folderFiles(folder), before);
    // Nothing there to remove is no failure.
    EXPECT_EQ(run({u"autostart"_qs, u"off"_qs}).exitCode, 0);
    EXPECT_EQ(run({u"autostart"_qs, u"status"_qs}).json, off.json);
}

TEST_F(CliTest, AutostartMakesAMissingFolderAndRefusesOtherWords)
{
    const CliRun on = run({u"autostart"_qs, u"on"_qs});
    ASSERT_EQ(on.exitCode, 0) << on.standardError.toStdString();
    EXPECT_TRUE(QFileInfo(configFolder() + u"/autostart/lantuo.desktop"_qs).isFile());
    for (const QStringList& words : {QStringList{u"autostart"_qs}, QStringList{u"autostart"_qs, u"yes"_qs},
                                     QStringList{u"autostart"_qs, u"on"_qs, u"off"_qs}})
        EXPECT_EQ(run(words).exitCode, 64) << words.join(u' ').toStdString();
    // A config folder that is a file: the entry cannot be written.
    QFile::remove(configFolder() + u"/autostart/lantuo.desktop"_qs);
    ASSERT_TRUE(QDir(configFolder()).removeRecursively());
    QFile blocker(configFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const CliRun refused = run({u"autostart"_qs, u"on"_qs});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_FALSE(refused.standardError.isEmpty());
}

} // namespace
