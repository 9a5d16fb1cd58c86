#pragma once

#include <QString>

#include <optional>

namespace app {

// The desktop's start-at-login entry of the client ("lantuo.desktop" in the user's autostart
// folder), which starts it straight into the tray.
class AutostartEntry final {
public:
    // folder: the autostart folder; binaryDir: where the client's programs are installed.
    AutostartEntry(QString folder, QString binaryDir);

    // The user's autostart folder (XDG_CONFIG_HOME/autostart).
    static QString defaultFolder();

    QString path() const;
    // Whether the entry is there and not switched off by the desktop.
    bool enabled() const;
    // The Exec line of the entry on disk; nothing without one.
    std::optional<QString> execOnDisk() const;
    // The Exec line a new entry gets: the client beside these programs, else "lantuo" from PATH.
    QString execLine() const;
    QString text() const;

    // Both throw std::runtime_error with the reason when the disk refuses.
    void write() const;
    void remove() const;

private:
    QString m_folder;
    QString m_binaryDir;
};

} // namespace app
