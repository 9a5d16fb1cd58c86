#pragma once

// The online count of the own service, "/gpreadall.asp": the number of users online as the
// payload of the service's envelope,
//
//   <html><body bgcolor="#FFFFFF" text="#000000">123</body></html>
//
// cut from just after the last `text="#000000">` before the first "</body>" that follows one,
// trimmed of characters of code 0 to 32.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace info {

// What the start-up reads, in order: "/gpall.asp" (its answer is ignored), then "/gpreadall.asp".
QStringList startupCountAddresses(const QString& serviceBase);
QString onlineCountAddress(const QString& serviceBase);

// Nothing when the page has no count between the markers: Label20 then keeps what it shows.
std::optional<QString> readOnlineCount(QStringView page);

// Timer2 counts its ticks from 1; every tenth tick (10, 20, …) reads the count first.
bool onlineCountDue(int timer2Ticks);

QString onlineCountCaption();     // Label16, "在线人数"
QString onlineCountInitialText(); // Label20 before the first read, "0"
QString onlineRefreshText();      // Label11, "刷 新"
QString onlineRefreshFailedText(); // the refresh click's error box, "刷新失败，请稍后再试!"

} // namespace info
