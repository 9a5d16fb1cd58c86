#pragma once

#include "net/pagetext.h"

#include <QFile>
#include <QString>

namespace testsupport {

// A file of tests/fixtures as the site sends it: its bytes, empty when it is missing.
inline QByteArray fixtureBytes(const QString& name)
{
    QFile file(QStringLiteral(LANTUO_FIXTURES_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A page of tests/fixtures as the site sends it: its GBK bytes, decoded as the client does.
inline QString fixturePage(const QString& name)
{
    return net::decodePage(fixtureBytes(name), net::Encoding::Gbk);
}

} // namespace testsupport
