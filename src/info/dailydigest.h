#pragma once

// The digest window's logic: which record pops the window up, the digest file, and the mute
// switch shared by the window's check box and the tray item.
//
// The digest file, "gpnews.txt" in the data folder, holds the text of the record last shown as
// its one line, ended by carriage return and line feed, in GBK:
//
//   TEXT\r\n

#include "info/digestrecord.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace info {

QString digestAddress(const QString& serviceBase);     // the record, "/gpgetnews.asp"
QString digestPageAddress(const QString& serviceBase); // all of it in the browser, "/nwes.asp"

QString digestFileName();

// The file's bytes for a record's text.
QByteArray digestFileContent(const QString& text);

// What the window does after a record was read.
struct DigestPopup {
    QString title;       // Label1
    QByteArray file;     // the digest file's new content
    DigestRecord record; // the new last record shown
    friend bool operator==(const DigestPopup&, const DigestPopup&) = default;
};

// A record pops the window up when its text or its title differs from the last one shown. A
// reply without a record, or a record with empty text and title, never does, nor does it become
// the last record, so the next real record is compared with the one on screen.
std::optional<DigestPopup> digestPopup(const DigestRecord& last, const DigestRecord& read);

// "有新信息不再提示我" (CheckBox1) and the tray item "实时综合信息" (N18): while muted, Timer9
// does not read the digest; the tool button still shows the window on demand. Not saved: every
// start begins unmuted, with the tray item checked.
struct DigestMute {
    bool muted = false;
    bool boxChecked = false;
    bool trayChecked = true;
    friend bool operator==(const DigestMute&, const DigestMute&) = default;
};

// The check box was clicked into the given state.
void setDigestBox(DigestMute& mute, bool checked);
// The tray item was chosen: always unmutes.
void chooseDigestTrayItem(DigestMute& mute);

// Whether a Timer9 tick reads the digest.
bool digestPollDue(const DigestMute& mute);

// The window's texts.
QString digestWindowCaption(); // "今日信息汇总"
QString digestAllText();       // Label2, "点这里查看全部信息"
QString digestMuteText();      // CheckBox1, "有新信息不再提示我"
QString digestTrayText();      // N18, "实时综合信息"

} // namespace info
