/*
 * Converts YUV420P and NV12 frames to RGB32 with integer BT.601 arithmetic. It maps the frame once
 * and reads each plane by its stride. Other formats go to Qt's conversion. A frame whose plane
 * count does not fit its format comes back as a null image.
 */
#include "ui/widgets/videoframeimage.h"

#include <QVideoFrame>

#include <algorithm>

namespace ui {

namespace {

uchar clamped(int value)
{
    return uchar(std::clamp(value, 0, 255));
}

QRgb rgbOf(int y, int u, int v)
{
    // Fixed point with 8 fractional bits. The factor 298/256 ≈ 1.164 stretches luma 16–235 over
    // 0–255, and the +128 rounds before the shift. Luma 235 with neutral chroma gives
    // (298*219+128)>>8 = 255.
    const int c = 298 * (y - 16) + 128;
    const int d = u - 128;
    const int e = v - 128;
    // The chroma weights are the BT.601 factors times 256: 409 for red from V, 100 and 208 for
    // green, and 516 for blue from U.
    return qRgb(clamped((c + 409 * e) >> 8), clamped((c - 100 * d - 208 * e) >> 8),
                clamped((c + 516 * d) >> 8));
}

// Chroma rows and columns are half as many; uvStep is 1 for separate planes, 2 for NV12's
// interleaved pairs.
QImage fromPlanes(const QVideoFrame& frame, const uchar* uPlane, const uchar* vPlane, int uvStride,
                  int uvStep)
{
    const int width = frame.width();
    const int height = frame.height();
    QImage image(width, height, QImage::Format_RGB32);
    const uchar* yPlane = frame.bits(0);
    const int yStride = frame.bytesPerLine(0);
    for (int row = 0; row < height; ++row) {
        const uchar* yRow = yPlane + row * yStride;
        // Each chroma row serves two luma rows; for example, rows 4 and 5 both read chroma row 2.
        const uchar* uRow = uPlane + (row / 2) * uvStride;
        const uchar* vRow = vPlane + (row / 2) * uvStride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < width; ++column) {
            // Two neighbouring pixels share one chroma sample. For NV12, uvStep 2 steps over the
            // interleaved partner, so column 5 reads U from byte 4 and V from byte 5.
            const int chroma = (column / 2) * uvStep;
            out[column] = rgbOf(yRow[column], uRow[chroma], vRow[chroma]);
        }
    }
    return image;
}

} // namespace

QImage videoFrameImage(const QVideoFrame& frame)
{
    const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
    if (format != QVideoFrameFormat::Format_YUV420P && format != QVideoFrameFormat::Format_NV12)
        return frame.toImage();
    // map() needs a non-const frame, so a local QVideoFrame is mapped; if the map fails, a null
    // image is returned.
    QVideoFrame mapped(frame);
    if (!mapped.map(QVideoFrame::ReadOnly))
        return {};
    QImage image;
    if (format == QVideoFrameFormat::Format_YUV420P && mapped.planeCount() == 3)
        image = fromPlanes(mapped, mapped.bits(1), mapped.bits(2), mapped.bytesPerLine(1), 1);
    else if (format == QVideoFrameFormat::Format_NV12 && mapped.planeCount() == 2)
        image = fromPlanes(mapped, mapped.bits(1), mapped.bits(1) + 1, mapped.bytesPerLine(1), 2);
    // Unmapped only after the conversion, because fromPlanes reads through the mapped pointers.
    mapped.unmap();
    return image;
}

} // namespace ui
