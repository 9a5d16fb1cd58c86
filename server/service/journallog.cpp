/*
 * Sends every Qt log message to standard error, one line per line of its text. Each line starts
 * with a journal priority when stderr is the systemd journal stream, and with a level word
 * otherwise. install() decides the format once, before the handler is installed.
 */
#include "service/journallog.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <sys/stat.h>

namespace service {

namespace {

// Written only by install(); every handler call reads it.
bool g_toJournal = false;

int priority(QtMsgType type)
{
    // Syslog priorities: critical maps to 3 (error) and fatal to 2. A type outside the enum falls
    // back to warning, 4.
    switch (type) {
    case QtDebugMsg: return 7;
    case QtInfoMsg: return 6;
    case QtWarningMsg: return 4;
    case QtCriticalMsg: return 3;
    case QtFatalMsg: return 2;
    }
    return 4;
}

QString levelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("debug");
    case QtInfoMsg: return QStringLiteral("info");
    case QtWarningMsg: return QStringLiteral("warning");
    case QtCriticalMsg: return QStringLiteral("error");
    case QtFatalMsg: return QStringLiteral("fatal");
    }
    return QStringLiteral("warning");
}

void writeMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // A message of several lines becomes several log lines, each with its level.
    for (const QString& part : message.split(u'\n')) {
        const QByteArray bytes = (JournalLog::line(type, part, g_toJournal) + u'\n').toUtf8();
        std::fwrite(bytes.constData(), 1, bytes.size(), stderr);
    }
    // Flushed once after all the parts, so a message's lines leave together.
    std::fflush(stderr);
}

} // namespace

void JournalLog::install()
{
    g_toJournal = stderrIsJournal();
    qInstallMessageHandler(writeMessage);
}

QString JournalLog::line(QtMsgType type, const QString& message, bool toJournal)
{
    if (toJournal)
        return u'<' + QString::number(priority(type)) + u'>' + message;
    return levelWord(type) + QStringLiteral(": ") + message;
}

bool JournalLog::stderrIsJournal()
{
    const QList<QByteArray> ids = qgetenv("JOURNAL_STREAM").split(':');
    // An unset variable splits into a single empty part, so it fails here.
    if (ids.size() != 2)
        return false;
    bool deviceOk = false;
    bool inodeOk = false;
    const qulonglong device = ids.at(0).toULongLong(&deviceOk);
    const qulonglong inode = ids.at(1).toULongLong(&inodeOk);
    struct stat status = {};
    if (!deviceOk || !inodeOk || ::fstat(fileno(stderr), &status) != 0)
        return false;
    // Both numbers must parse and equal stderr's device and inode; a stream redirected elsewhere
    // no longer matches.
    return status.st_dev == device && status.st_ino == inode;
}

} // namespace service
