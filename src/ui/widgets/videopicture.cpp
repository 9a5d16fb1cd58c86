/*
 * A widget that paints the latest frame from its video sink, converting frames only while it is
 * visible. A double click or Escape switches it between its place in the parent and a frameless
 * full-screen window. toggleWholeScreen saves the in-parent geometry before going full screen and
 * restores it on the way back.
 */
#include "ui/widgets/videopicture.h"

#include "ui/widgets/videoframeimage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVideoFrame>

namespace ui {

VideoPicture::VideoPicture(QWidget& parent) : QWidget(&parent)
{
    // Every paint covers the whole rect, either in black or with the frame, so Qt does not need to
    // clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &VideoPicture::showFrame);
}

void VideoPicture::clear()
{
    m_frame = QImage();
    update();
}

void VideoPicture::showFrame(const QVideoFrame& frame)
{
    // A hidden picture converts nothing: the stream may go on under the notice page.
    if (!isVisible() || !frame.isValid())
        return;
    m_frame = videoFrameImage(frame);
    // Counts converted frames only; frames skipped while the widget is hidden are not counted.
    ++m_framesShown;
    update();
    emit framePainted();
}

void VideoPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_frame.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Stretched to fit: the whole picture fills the widget whatever its proportions.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_frame);
}

void VideoPicture::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        toggleWholeScreen();
}

void VideoPicture::keyPressEvent(QKeyEvent* event)
{
    // Escape only leaves full screen; while the widget is embedded, Escape goes to the base
    // handler like any other key.
    if (event->key() == Qt::Key_Escape && isWindow()) {
        toggleWholeScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void VideoPicture::toggleWholeScreen()
{
    if (isWindow()) {
        // Changing the window flags re-parents the widget as a child, which hides it; the show()
        // below makes it visible again.
        setWindowFlags(Qt::Widget);
        setGeometry(m_placeInParent);
        show();
        return;
    }
    // Saved before the flags change, while the geometry is still in parent coordinates.
    m_placeInParent = geometry();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    showFullScreen();
}

} // namespace ui
