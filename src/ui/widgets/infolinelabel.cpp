/*
 * Builds the clickable information line and changes its palette colours as the pointer enters and
 * leaves. A left release inside it emits clicked(). The constructor records whether a fixed size
 * was given, and showLine checks that record to decide whether to resize the label to new text.
 */
#include "ui/widgets/infolinelabel.h"

#include "ui/widgets/fonts.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/plaintext.h"

#include <QMouseEvent>

namespace ui {

InfoLineLabel::InfoLineLabel(const char* name, QWidget& parent, QPoint topLeft,
                             std::optional<QSize> fixedSize, bool underlined)
    : QLabel(&parent), m_fixedSize(fixedSize.has_value())
{
    setObjectName(QString::fromLatin1(name));
    // Plain text format, so a caption that looks like markup is shown exactly as typed.
    setTextFormat(Qt::PlainText);
    QFont font = songFont(12);
    font.setUnderline(underlined);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    setCellGround(*this, Qt::white);
    setTextColour(*this, navy());
    move(topLeft);
    if (fixedSize)
        setFixedSize(*fixedSize);
    else
        adjustSize();
}

void InfoLineLabel::showLine(const QString& caption, const QString& hint)
{
    setText(caption);
    setToolTip(plainToolTip(hint));
    // Only a label made without a fixed size resizes to its new caption; a fixed one keeps the
    // size it was given.
    if (!m_fixedSize)
        adjustSize();
}

void InfoLineLabel::setLineColour(const QColor& colour)
{
    setTextColour(*this, colour);
}

void InfoLineLabel::enterEvent(QEnterEvent* event)
{
    // The hover colours are written straight into the palette, replacing any colour setLineColour
    // set.
    setCellGround(*this, QColor(255, 0, 0));
    setTextColour(*this, Qt::white);
    QLabel::enterEvent(event);
}

void InfoLineLabel::leaveEvent(QEvent* event)
{
    setCellGround(*this, Qt::white);
    setTextColour(*this, navy());
    QLabel::leaveEvent(event);
}

void InfoLineLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must fall inside the label, so pressing on it and releasing outside emits
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace ui
