#include "video/playerstatus.h"

namespace video {

namespace {

const QString connecting = QStringLiteral("正在连接");
const QString buffering = QStringLiteral("缓冲");
const QString playing = QStringLiteral("正在播放");
const QString stopped = QStringLiteral("已停止");

} // namespace

QString playerStatusText(PlayerState state)
{
    switch (state) {
    case PlayerState::Loading:
        return connecting;
    case PlayerState::Buffering:
        return buffering;
    case PlayerState::Playing:
        return playing;
    case PlayerState::Stopped:
        return stopped;
    }
    return {};
}

StatusReaction statusReaction(const QString& statusText, bool noticeParked)
{
    StatusReaction reaction;
    if ((statusText.contains(connecting) || statusText.contains(buffering)) && noticeParked)
        reaction.showNotice = true;
    if (statusText.contains(playing))
        reaction.parkNotice = true;
    if (statusText == stopped) {
        reaction.parkNotice = true;
        reaction.channelScreen = true;
    }
    // The steps run in order, so a text that asks for both ends with the notice parked.
    if (reaction.parkNotice)
        reaction.showNotice = false;
    return reaction;
}

QString playerHelpMenuLine()
{
    return QStringLiteral("操作方法：播放开始后，右键单击控制版面，返回选单画面");
}

QString playerHelpPictureLine()
{
    // Ten blanks line it up under the first line's words after "操作方法：".
    return QStringLiteral("          播放开始后，右键单击播放画面，获得全屏画面");
}

QString playingCaption(const QString& channelName)
{
    return QStringLiteral("正在播放:") + channelName;
}

} // namespace video
