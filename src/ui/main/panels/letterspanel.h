#pragma once

#include <QFrame>

namespace ui {
class PageFrame;
}

namespace ui::main {

// The newsletter panel Panel16: hidden at start; when its tool button opens it, it covers the
// whole dashboard. A row of buttons, the red title, and a frame holding WebBrowser9, made when
// the first page is loaded.
class LettersPanel final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LettersPanel)

public:
    explicit LettersPanel(QWidget& parent);

    // WebBrowser9's top and height in its frame; it always spans the frame's width.
    void placeBrowser(int top, int height);
    // Loads an http or https address in WebBrowser9; anything else is ignored.
    void load(const QString& address);

signals:
    // `control` is the button's component name.
    void buttonClicked(const QString& control);

private:
    void addButtons();

    PageFrame* m_frame = nullptr;
};

} // namespace ui::main
