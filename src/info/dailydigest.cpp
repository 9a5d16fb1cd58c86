/*
 * Provides the digest service addresses, the digest file's name and GBK bytes, the decision
 * whether a read record pops the window up, the transitions of the mute switch, and the window's
 * fixed texts. Every function is free and keeps no state; the caller holds the last record and the
 * DigestMute.
 */
#include "info/dailydigest.h"

#include <QStringEncoder>

namespace info {

QString digestAddress(const QString& serviceBase)
{
    return serviceBase + QStringLiteral("/gpgetnews.asp");
}

QString digestPageAddress(const QString& serviceBase)
{
    return serviceBase + QStringLiteral("/nwes.asp");
}

QString digestFileName()
{
    return QStringLiteral("gpnews.txt");
}

QByteArray digestFileContent(const QString& text)
{
    QStringEncoder gbk("GBK");
    // The line end is encoded together with the text, so the file is one GBK line.
    return gbk.encode(text + QStringLiteral("\r\n"));
}

std::optional<DigestPopup> digestPopup(const DigestRecord& last, const DigestRecord& read)
{
    // Checked before the comparison, so an empty record never replaces the last one.
    if (read.text.isEmpty() && read.title.isEmpty())
        return std::nullopt;
    if (read.text == last.text && read.title == last.title)
        return std::nullopt;
    return DigestPopup{read.title, digestFileContent(read.text), read};
}

void setDigestBox(DigestMute& mute, bool checked)
{
    // Checking the box mutes and unchecks the tray item; unchecking unmutes and checks it again.
    mute = {checked, checked, !checked};
}

void chooseDigestTrayItem(DigestMute& mute)
{
    mute = {false, false, true};
}

bool digestPollDue(const DigestMute& mute)
{
    return !mute.muted;
}

QString digestWindowCaption()
{
    return QStringLiteral("今日信息汇总");
}

QString digestAllText()
{
    return QStringLiteral("点这里查看全部信息");
}

QString digestMuteText()
{
    return QStringLiteral("有新信息不再提示我");
}

QString digestTrayText()
{
    return QStringLiteral("实时综合信息");
}

} // namespace info
