// Frames as the decoder hands them over, in both layouts the streams decode to, and the picture
// painted from them.
#include "support/namedcase.h"
#include "ui/widgets/videoframeimage.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using testsupport::PrintTo;

// Luma and chroma values on the video scale; each is cast to uchar when it is written, so only 0
// to 255 make sense here.
struct Yuv {
    int y, u, v;
};

struct ColourCase {
    const char* name;
    Yuv yuv;
    QRgb rgb;
};

// A 4×2 frame whose left half holds the colour and right half video black; in NV12 when asked.
QVideoFrame frameOf(Yuv colour, QVideoFrameFormat::PixelFormat format)
{
    // At 4×2 with 4:2:0 subsampling, each chroma plane has one sample per 2×2 block, so the left
    // half and the right half each get exactly one chroma pair.
    QVideoFrame frame(QVideoFrameFormat(QSize(4, 2), format));
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int row = 0; row < 2; ++row) {
        // Rows are found by bytesPerLine, which may be wider than the 4 pixels when the plane is
        // padded.
        uchar* luma = frame.bits(0) + row * frame.bytesPerLine(0);
        std::memset(luma, colour.y, 2);
        // 16 is the luma of video black, and with chroma 128 on that side the right half must
        // paint as black.
        std::memset(luma + 2, 16, 2);
    }
    // NV12 interleaves U and V in plane 1, so the bytes run U, V for the left block and then 128,
    // 128 (neutral chroma) for the right block.
    if (format == QVideoFrameFormat::Format_NV12) {
        uchar* pairs = frame.bits(1);
        const uchar chroma[] = {uchar(colour.u), uchar(colour.v), 128, 128};
        std::memcpy(pairs, chroma, sizeof chroma);
    } else {
        // YUV420P keeps U in plane 1 and V in plane 2, with one byte per block in each.
        frame.bits(1)[0] = uchar(colour.u);
        frame.bits(1)[1] = 128;
        frame.bits(2)[0] = uchar(colour.v);
        frame.bits(2)[1] = 128;
    }
    frame.unmap();
    return frame;
}

class VideoFrameImageTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(VideoFrameImageTest, BothLayoutsGiveTheColourOfEachPixel)
{
    const ColourCase& c = GetParam();
    for (const auto format : {QVideoFrameFormat::Format_YUV420P, QVideoFrameFormat::Format_NV12}) {
        const QImage image = ui::videoFrameImage(frameOf(c.yuv, format));
        ASSERT_EQ(image.size(), QSize(4, 2)) << int(format);
        // These two points are opposite corners of the left block, so both luma rows are checked
        // against the same chroma sample.
        for (const QPoint at : {QPoint(0, 0), QPoint(1, 1)}) {
            const QRgb got = image.pixel(at);
            // A tolerance of 2 per channel leaves room for rounding in the conversion; the black
            // corner below must match exactly.
            EXPECT_NEAR(qRed(got), qRed(c.rgb), 2) << int(format);
            EXPECT_NEAR(qGreen(got), qGreen(c.rgb), 2) << int(format);
            EXPECT_NEAR(qBlue(got), qBlue(c.rgb), 2) << int(format);
        }
        EXPECT_EQ(image.pixel(3, 1), qRgb(0, 0, 0)) << int(format);
    }
}

// White and black sit at the ends of video range, luma 235 and 16 with neutral chroma, so they
// must reach full 255 and 0.
INSTANTIATE_TEST_SUITE_P(Colours, VideoFrameImageTest,
                         ::testing::Values(ColourCase{"white", {235, 128, 128}, qRgb(255, 255, 255)},
                                           ColourCase{"black", {16, 128, 128}, qRgb(0, 0, 0)},
                                           ColourCase{"red", {81, 90, 240}, qRgb(255, 0, 0)},
                                           ColourCase{"green", {145, 54, 34}, qRgb(0, 255, 0)},
                                           ColourCase{"blue", {41, 240, 110}, qRgb(0, 0, 255)},
                                           // Beyond video range the channels stop at their ends.
                                           ColourCase{"overbright", {255, 255, 255}, qRgb(255, 125, 255)}),
                         testsupport::CaseName());

// A default-built frame has no format and no data, and the expected result is a null image.
TEST(VideoFrameImage, AFrameWithoutPicturesGivesNoImage)
{
    EXPECT_TRUE(ui::videoFrameImage(QVideoFrame()).isNull());
}

} // namespace
