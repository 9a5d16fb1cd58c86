#pragma once

#include <QtGlobal>

#include <vector>

namespace market {

// A picture of palette indices, one byte a pixel, row by row from the top left. Drawing outside
// it is clipped.
class IndexedCanvas final {
public:
    IndexedCanvas(int width, int height, quint8 background);

    int width() const { return m_width; }
    int height() const { return m_height; }
    quint8 at(int x, int y) const;
    const std::vector<quint8>& pixels() const { return m_pixels; }

    void set(int x, int y, quint8 colour);
    // A straight line, both ends included (Bresenham).
    void line(int x0, int y0, int x1, int y1, quint8 colour);
    // A horizontal line drawn `on` pixels, left out `off`, and so on.
    void dashedLine(int x0, int x1, int y, quint8 colour, int on, int off);
    // The rectangle's outline.
    void frame(int left, int top, int right, int bottom, quint8 colour);

private:
    int m_width;
    int m_height;
    std::vector<quint8> m_pixels;
};

} // namespace market
