/*
 * Reads the installation's id from its file, or makes a random 16-digit one and saves it when the
 * file holds no valid id.
 */
#include "app/installationid.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

namespace app {

namespace {

constexpr qsizetype maxIdLength = 32;

bool isIdText(const QString& text)
{
    if (text.isEmpty() || text.size() > maxIdLength)
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString readId(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reading a few bytes past the longest id lets surrounding whitespace such as the written CRLF
    // be trimmed; anything longer fails the length check.
    const QString text = QString::fromLatin1(file.read(maxIdLength + 8)).trimmed();
    return isIdText(text) ? text : QString();
}

void writeId(const QString& path, const QString& id)
{
    QSaveFile file(path);
    // A failed open or commit is ignored; the caller still gets the new id.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(id.toLatin1() + "\r\n");
        file.commit();
    }
}

} // namespace

QString newInstallationId()
{
    QRandomGenerator* random = QRandomGenerator::system();
    // bounded excludes its upper limit: the first digit is 1 to 9, the rest 0 to 9.
    QString id = QString::number(random->bounded(1, 10));
    while (id.size() < 16)
        id += QString::number(random->bounded(0, 10));
    return id;
}

QString installationId(const QString& dir)
{
    const QString path = dir + QStringLiteral("/gpuserid.dat");
    QString id = readId(path);
    if (id.isEmpty()) {
        id = newInstallationId();
        writeId(path, id);
    }
    return id;
}

} // namespace app
