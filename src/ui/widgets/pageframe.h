#pragma once

#include <QByteArray>
#include <QFrame>
#include <QRect>

class QWebEngineView;

namespace ui {

// A frame that shows one outside page in a browser of the default profile. The browser is made
// on the first load: every page holds a renderer's worth of memory, and a panel the user never
// opens should cost none.
class PageFrame final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageFrame)

public:
    // `browserName` is the object name the browser gets once it is made.
    PageFrame(const char* name, const char* browserName, QWidget& parent, const QRect& geometry,
              const QRect& browserGeometry);

    // The browser's place in the frame; a top above the frame keeps the head of the page out of
    // sight. Kept for a browser not made yet.
    void setBrowserGeometry(const QRect& geometry);
    // Loads an http or https address; anything else is ignored.
    void load(const QString& address);

    // Null until the first load.
    QWebEngineView* browser() const { return m_browser; }

private:
    QByteArray m_browserName;
    QRect m_browserGeometry;
    QWebEngineView* m_browser = nullptr;
};

} // namespace ui
