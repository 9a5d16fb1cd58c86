/*
 * Reads, builds and writes the desktop autostart entry of the client in a given folder. enabled
 * and execOnDisk scan the file on disk for key=value lines; text builds a fresh entry whose Exec
 * points at the client installed beside these programs when that is a usable file, otherwise at
 * the name on PATH; write replaces the file whole through QSaveFile.
 */
#include "app/autostartentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <stdexcept>

namespace app {

namespace {

// An argument of the Exec key: quoted where it holds a reserved character, with the quoting's
// own escapes, then the backslashes doubled for the string value of the file.
QString execArgument(const QString& argument)
{
    // Characters that force an Exec argument into double quotes.
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    const bool quote = std::any_of(argument.begin(), argument.end(),
                                   [](QChar c) { return reserved.contains(c); });
    QString text = argument;
    // A percent sign starts a field code in Exec, so a literal one is doubled in both the quoted
    // and the unquoted form.
    text.replace(u'%', QStringLiteral("%%"));
    if (!quote)
        return text;
    QString quoted;
    for (const QChar c : text) {
        // Inside quotes these four take a backslash; then every backslash, the added ones
        // included, is doubled for the escaped string value, so /x/a$b becomes "/x/a\\$b".
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + quoted + u'"';
}

bool hasControlCharacter(const QString& text)
{
    // Tab and newline count, since both are below 0x20.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 64 KiB, so a longer file is cut; an unreadable file reads as no lines.
    return QString::fromUtf8(file.read(64 * 1024)).split(u'\n');
}

std::optional<QString> keyValue(const QStringList& lines, const QString& key)
{
    const QString prefix = key + u'=';
    // The first line starting with the key wins; a space before the key or a section header is not
    // recognised.
    for (const QString& line : lines) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed();
    }
    return std::nullopt;
}

} // namespace

AutostartEntry::AutostartEntry(QString folder, QString binaryDir)
    : m_folder(std::move(folder)), m_binaryDir(std::move(binaryDir))
{
}

QString AutostartEntry::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::ConfigLocation))
        .filePath(QStringLiteral("autostart"));
}

QString AutostartEntry::path() const
{
    return QDir(m_folder).filePath(QStringLiteral("lantuo.desktop"));
}

bool AutostartEntry::enabled() const
{
    if (!QFileInfo(path()).isFile())
        return false;
    const QStringList lines = fileLines(path());
    // A missing key compares unequal to both texts, so an entry without Hidden or
    // X-GNOME-Autostart-enabled counts as enabled.
    return keyValue(lines, QStringLiteral("Hidden")) != QStringLiteral("true")
           && keyValue(lines, QStringLiteral("X-GNOME-Autostart-enabled")) != QStringLiteral("false");
}

std::optional<QString> AutostartEntry::execOnDisk() const
{
    if (!QFileInfo(path()).isFile())
        return std::nullopt;
    return keyValue(fileLines(path()), QStringLiteral("Exec"));
}

QString AutostartEntry::execLine() const
{
    const QString beside = QDir(m_binaryDir).filePath(QStringLiteral("lantuo"));
    const QFileInfo client(beside);
    // A path the entry cannot carry on one line falls back to the one on PATH.
    const bool useBeside = client.isFile() && client.isExecutable() && !hasControlCharacter(beside);
    // absoluteFilePath gives an absolute path even when binaryDir was relative.
    return execArgument(useBeside ? client.absoluteFilePath() : QStringLiteral("lantuo"))
           + QStringLiteral(" --tray");
}

QString AutostartEntry::text() const
{
    // arg inserts the escaped Exec text without rescanning it, so the %% from execArgument stay as
    // written.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=岚拓股票情报系统\n"
                          "Exec=%1\n"
                          "Icon=lantuo\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(execLine());
}

void AutostartEntry::write() const
{
    // mkpath also succeeds when the folder already exists, so only a real failure throws.
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error("cannot make the folder " + m_folder.toStdString());
    QSaveFile file(path());
    // QSaveFile writes a temporary file and renames it only on commit, so a failed write leaves
    // any earlier entry untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(text().toUtf8()) < 0 || !file.commit())
        throw std::runtime_error("cannot write " + path().toStdString() + ": "
                                 + file.errorString().toStdString());
}

void AutostartEntry::remove() const
{
    QFile file(path());
    // Removing an entry that is not there is not an error.
    if (file.exists() && !file.remove())
        throw std::runtime_error("cannot remove " + path().toStdString() + ": "
                                 + file.errorString().toStdString());
}

} // namespace app
