#pragma once

#include <QString>

namespace video {

// True for an http, https, rtsp, rtmp or mms address with a host and no surrounding blanks:
// nothing else is ever handed to the player.
bool isPlayableAddress(const QString& address);

} // namespace video
