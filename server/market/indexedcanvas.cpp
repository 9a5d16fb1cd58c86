/*
 * Keeps a palette-index picture in one row-major byte vector and draws on it. Every drawing call
 * goes through `set`, which drops pixels outside the picture, so lines and frames may run off the
 * edges. `at` does not check its coordinates.
 */
#include "market/indexedcanvas.h"

#include <cstdlib>

namespace market {

IndexedCanvas::IndexedCanvas(int width, int height, quint8 background)
    : m_width(width), m_height(height), m_pixels(std::size_t(width) * std::size_t(height), background)
{
}

quint8 IndexedCanvas::at(int x, int y) const
{
    return m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
}

void IndexedCanvas::set(int x, int y, quint8 colour)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] = colour;
}

void IndexedCanvas::line(int x0, int y0, int x1, int y1, quint8 colour)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    // In this integer Bresenham form, dx is positive, dy is negative, and `error` decides whether
    // a step moves x, y or both. From (0,0) to (3,1), error starts at 2 and the pixels set are
    // (0,0), (1,0), (2,1), (3,1).
    int error = dx + dy;
    for (;;) {
        set(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

void IndexedCanvas::dashedLine(int x0, int x1, int y, quint8 colour, int on, int off)
{
    for (int x = x0; x <= x1; ++x) {
        // The pattern is counted from x0, so each line begins with a drawn dash. With on 3 and off
        // 2, x0..x0+2 are drawn and x0+3..x0+4 are skipped.
        if ((x - x0) % (on + off) < on)
            set(x, y, colour);
    }
}

void IndexedCanvas::frame(int left, int top, int right, int bottom, quint8 colour)
{
    // Each corner is shared by two sides and is set twice with the same colour.
    line(left, top, right, top, colour);
    line(right, top, right, bottom, colour);
    line(right, bottom, left, bottom, colour);
    line(left, bottom, left, top, colour);
}

} // namespace market
