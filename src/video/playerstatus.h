#pragma once

// The player's states as the player area reads them. The layout follows the status text: while
// connecting or buffering the notice page covers the picture, once playing it is parked, and
// when the player stops by itself the channel screen comes back.

#include <QString>

namespace video {

enum class PlayerState { Loading, Buffering, Playing, Stopped };

// "正在连接", "缓冲", "正在播放", "已停止".
QString playerStatusText(PlayerState state);

// What a status text does to the player area.
struct StatusReaction {
    bool showNotice = false;    // the notice browser over the picture
    bool parkNotice = false;    // the notice browser out of sight
    bool channelScreen = false; // player and menu button hidden, strip back, status panel cleared
    friend bool operator==(const StatusReaction&, const StatusReaction&) = default;
};

// The notice is shown again only when it is parked.
StatusReaction statusReaction(const QString& statusText, bool noticeParked);

// The two white lines under the player: how to reach the menu and the full picture.
QString playerHelpMenuLine();
QString playerHelpPictureLine();

// The third status bar panel while a channel plays: "正在播放:" + name.
QString playingCaption(const QString& channelName);

} // namespace video
