#pragma once

#include <QImage>

class QVideoFrame;

namespace ui {

// The picture of a decoded video frame, made on the processor. The streams the player gets
// decode to planar YUV 4:2:0 (I420) or NV12, which are converted here directly (BT.601, video
// range); any other format goes through Qt's own conversion. Qt's conversion renders through the
// graphics stack and took from 4 to over 60 ms a frame on the GUI thread; this takes well under
// one millisecond for a television picture.
QImage videoFrameImage(const QVideoFrame& frame);

} // namespace ui
