// The server's log lines: a priority prefix only when standard error really is the journal.
#include "service/journallog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

using service::JournalLog;

TEST(JournalLogTest, EachLevelHasItsPriorityOrWord)
{
    const struct {
        QtMsgType type;
        const char* journal;
        const char* plain;
    } cases[] = {
        {QtDebugMsg, "<7>x", "debug: x"},
        {QtInfoMsg, "<6>x", "info: x"},
        {QtWarningMsg, "<4>x", "warning: x"},
        {QtCriticalMsg, "<3>x", "error: x"},
        {QtFatalMsg, "<2>x", "fatal: x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JournalLog::line(c.type, QStringLiteral("x"), true), QLatin1String(c.journal));
        EXPECT_EQ(JournalLog::line(c.type, QStringLiteral("x"), false), QLatin1String(c.plain));
    }
}

// A child started from a unit inherits $JOURNAL_STREAM even when its standard error was
// redirected; only the stream the variable names gets prefixes.
TEST(JournalLogTest, OnlyTheNamedStreamCountsAsTheJournal)
{
    struct stat status = {};
    ASSERT_EQ(::fstat(fileno(stderr), &status), 0);
    const QByteArray own = QByteArray::number(qulonglong(status.st_dev)) + ':'
                           + QByteArray::number(qulonglong(status.st_ino));
    const QByteArray other = QByteArray::number(qulonglong(status.st_dev)) + ':'
                             + QByteArray::number(qulonglong(status.st_ino) + 1);
    const struct {
        QByteArray value;
        bool journal;
    } cases[] = {{own, true}, {other, false}, {"", false}, {"12", false}, {"a:b", false}};
    for (const auto& c : cases) {
        qputenv("JOURNAL_STREAM", c.value);
        EXPECT_EQ(JournalLog::stderrIsJournal(), c.journal) << c.value.constData();
    }
    qunsetenv("JOURNAL_STREAM");
}

} // namespace
