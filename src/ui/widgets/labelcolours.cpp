/*
 * Reads and writes a label's colours through its palette: WindowText for the font and Window for
 * the ground.
 */
#include "ui/widgets/labelcolours.h"

#include <QLabel>
#include <QPalette>

namespace ui {

QColor toQColor(quotes::Colour colour)
{
    // Only the three channels are copied, so the colour is always opaque.
    return QColor(colour.red, colour.green, colour.blue);
}

void setTextColour(QLabel& label, const QColor& colour)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, colour);
    label.setPalette(palette);
}

QColor textColour(const QLabel& label)
{
    return label.palette().color(QPalette::WindowText);
}

void setCellGround(QLabel& label, const QColor& ground)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, ground);
    label.setPalette(palette);
    // Without auto fill the label paints no background of its own, and the Window colour would
    // never show.
    label.setAutoFillBackground(true);
}

QColor cellGround(const QLabel& label)
{
    return label.palette().color(QPalette::Window);
}

} // namespace ui
