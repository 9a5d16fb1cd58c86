#pragma once

#include <QImage>
#include <QVideoSink>
#include <QWidget>

class QVideoFrame;

namespace ui {

// The picture of the media player: the frames of its video sink painted stretched over the whole
// widget. An ordinary widget (no native window of its own), so the pages and buttons of the
// player area can lie over it and a grab shows the picture. A double click shows it on the
// whole screen and back; Escape leaves the whole screen too.
class VideoPicture final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VideoPicture)

public:
    explicit VideoPicture(QWidget& parent);

    QVideoSink& sink() { return m_sink; }
    // Frames painted since the widget was made.
    qint64 framesShown() const { return m_framesShown; }
    // Back to black, as when nothing plays.
    void clear();

signals:
    // A frame of the stream was taken to be painted: the stream is really playing.
    void framePainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFrame(const QVideoFrame& frame);
    void toggleWholeScreen();

    QVideoSink m_sink;
    QImage m_frame;
    qint64 m_framesShown = 0;
    QRect m_placeInParent;
};

} // namespace ui
