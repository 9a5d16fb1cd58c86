/*
 * Draws a stock's minute chart as a GIF on an indexed canvas with a fixed palette. It draws a grid
 * and frames, a dashed previous-close line, the volume bars and finally the price line. PriceScale
 * centres the price panel on the previous close. Both panels place one point per minute of the
 * model's intraday line across the session's width.
 */
#include "market/minutechartpicture.h"

#include "market/gifwriter.h"
#include "market/indexedcanvas.h"

#include <algorithm>
#include <cmath>

namespace market {

namespace {

enum Colour : quint8 { White, Grid, Frame, PrevClose, PriceLine, Up, Down, Flat };
const std::vector<quint32> kPalette = {0xFFFFFF, 0xE0E0E0, 0xA0A0A0, 0x606060,
                                       0x0000FF, 0xE00000, 0x008000, 0x808080};

constexpr int kLeft = 4;
constexpr int kRight = MinuteChartPicture::kWidth - 5;
constexpr int kPriceTop = 4;
constexpr int kPriceBottom = 219;
constexpr int kVolumeTop = 225;
constexpr int kVolumeBottom = MinuteChartPicture::kHeight - 5;
constexpr int kMinuteSeconds = 60;
// Even a quiet day is drawn against at least ±1 % of the previous close.
constexpr double kLeastSpan = 0.01;

// Maps a session second linearly onto kLeft to kRight, so second 0 lands on the left frame and
// kSessionSeconds on the right one.
int xOfSecond(int second)
{
    return kLeft + int(std::lround(double(second) * (kRight - kLeft) / kSessionSeconds));
}

void drawGrid(IndexedCanvas& canvas)
{
    for (int hour = 1; hour < 4; ++hour) {
        // Draws vertical lines at each quarter of the session, through both panels.
        const int x = xOfSecond(hour * kSessionSeconds / 4);
        canvas.line(x, kPriceTop, x, kPriceBottom, Grid);
        canvas.line(x, kVolumeTop, x, kVolumeBottom, Grid);
    }
    for (int row = 1; row < 4; ++row) {
        if (row != 2) // the middle row is the previous close
            canvas.line(kLeft, kPriceTop + row * (kPriceBottom - kPriceTop) / 4, kRight,
                        kPriceTop + row * (kPriceBottom - kPriceTop) / 4, Grid);
    }
    const int volumeMiddle = (kVolumeTop + kVolumeBottom) / 2;
    canvas.line(kLeft, volumeMiddle, kRight, volumeMiddle, Grid);
    canvas.frame(kLeft, kPriceTop, kRight, kPriceBottom, Frame);
    canvas.frame(kLeft, kVolumeTop, kRight, kVolumeBottom, Frame);
}

// Where prices go: the previous close in the middle, the day's largest distance from it (at
// least kLeastSpan) just inside the frame.
class PriceScale final {
public:
    PriceScale(double prevClose, const std::vector<IntradayPoint>& points) : m_prevClose(prevClose)
    {
        // Example: a previous close of 10.00 with prices between 9.80 and 10.30 gives a span of
        // 0.315, the largest distance times 1.05. A day staying within 0.10 of the close keeps the
        // 0.10 floor.
        m_span = prevClose * kLeastSpan;
        for (const IntradayPoint& point : points)
            m_span = std::max(m_span, std::abs(point.price - prevClose) * 1.05);
    }

    int yOf(double price) const
    {
        const double middle = (kPriceTop + kPriceBottom) / 2.0;
        const double half = (kPriceBottom - kPriceTop) / 2.0 - 1.0;
        // With these constants the middle is 111.5 and half is 106.5. So 10.315 from the example
        // above maps to row 5, one pixel inside the top frame at row 4.
        return int(std::lround(middle - (price - m_prevClose) / m_span * half));
    }

private:
    double m_prevClose;
    double m_span;
};

void drawPrices(IndexedCanvas& canvas, const std::vector<IntradayPoint>& points,
                const PriceScale& scale, int lastSecond)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The last point sits at the current second rather than on a full minute, so its x is
        // capped at lastSecond.
        const int from = std::min(int(i - 1) * kMinuteSeconds, lastSecond);
        const int to = std::min(int(i) * kMinuteSeconds, lastSecond);
        canvas.line(xOfSecond(from), scale.yOf(points[i - 1].price), xOfSecond(to),
                    scale.yOf(points[i].price), PriceLine);
    }
    // A lone point, the opening second, has no segment to draw and becomes one pixel. An empty
    // line draws nothing.
    if (points.size() == 1)
        canvas.set(xOfSecond(0), scale.yOf(points.front().price), PriceLine);
}

void drawVolumes(IndexedCanvas& canvas, const std::vector<IntradayPoint>& points, int lastSecond)
{
    // Starting at 1 keeps the division below defined when no lots traded at all.
    qint64 largest = 1;
    for (std::size_t i = 1; i < points.size(); ++i)
        largest = std::max(largest, points[i].volumeLots - points[i - 1].volumeLots);
    const double height = kVolumeBottom - kVolumeTop - 2;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // A minute's volume is the difference of cumulative lots, and its bar is coloured by the
        // price move over that same minute.
        const qint64 lots = points[i].volumeLots - points[i - 1].volumeLots;
        const int x = xOfSecond(std::min(int(i) * kMinuteSeconds, lastSecond));
        const int top = kVolumeBottom - 1 - int(std::lround(double(lots) / double(largest) * height));
        const double move = points[i].price - points[i - 1].price;
        canvas.line(x, kVolumeBottom - 1, x, top, move > 0 ? Up : move < 0 ? Down : Flat);
    }
}

} // namespace

QByteArray MinuteChartPicture::render(const MarketModel& model, const StockInfo& stock,
                                      const QDateTime& now)
{
    IndexedCanvas canvas(kWidth, kHeight, White);
    drawGrid(canvas);
    const SessionPoint point = TradingCalendar::pointAt(now);
    // The previous close comes from the day's path, so the scale and dashed line exist even before
    // the opening, when the intraday line is empty.
    const double prevClose = model.dayPath(stock, point.day).prevCloseFen() / 100.0;
    const std::vector<IntradayPoint> points = model.intradayAt(stock.code, now, kMinuteSeconds);
    const PriceScale scale(prevClose, points);
    canvas.dashedLine(kLeft + 1, kRight - 1, scale.yOf(prevClose), PrevClose, 4, 3);
    // The price line is drawn last, so it lies over the dashed previous-close line and the grid
    // where they cross.
    drawVolumes(canvas, points, point.second);
    drawPrices(canvas, points, scale, point.second);
    return GifWriter::write(canvas, kPalette);
}

} // namespace market
