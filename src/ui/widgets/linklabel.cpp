/*
 * Makes a green, underlined plain-text label sized to its text, which emits clicked() on a left
 * release inside it.
 */
#include "ui/widgets/linklabel.h"

#include "ui/widgets/labelcolours.h"

#include <QMouseEvent>

namespace ui {

LinkLabel::LinkLabel(const char* name, const QString& text, QWidget& parent) : QLabel(&parent)
{
    setObjectName(QString::fromLatin1(name));
    setTextFormat(Qt::PlainText);
    setText(text);
    // Starts from the label's inherited font, so only the underline changes.
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setTextColour(*this, QColor(0, 128, 0));
    setCursor(Qt::PointingHandCursor);
    // Sized to the text given here; nothing in this class resizes it again.
    adjustSize();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace ui
