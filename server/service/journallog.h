#pragma once

#include <QString>
#include <QtGlobal>

namespace service {

// The server's log lines on standard error. Under systemd (stderr is the journal stream named by
// $JOURNAL_STREAM) each line starts with its sd-daemon priority, "<4>…", so the journal keeps the
// level; on a terminal the level is spelled out, "warning: …".
class JournalLog final {
public:
    // Installs the handler for every Qt message of the process.
    static void install();

    // The line written for one message, without the newline.
    static QString line(QtMsgType type, const QString& message, bool toJournal);

    // True when standard error is the stream $JOURNAL_STREAM ("device:inode") names.
    static bool stderrIsJournal();
};

} // namespace service
