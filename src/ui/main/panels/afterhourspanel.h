#pragma once

#include <QGroupBox>

namespace ui {
class PageFrame;
}

namespace ui::main {

// The after-hours panel GroupBox8: hidden at start; when its tool button opens it, it covers
// the whole dashboard. A row of buttons, the fixed note on a rising week, and a frame filled by
// WebBrowser8, made when the first page is loaded.
class AfterHoursPanel final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AfterHoursPanel)

public:
    explicit AfterHoursPanel(QWidget& parent);

    // Loads an http or https address in WebBrowser8; anything else is ignored.
    void load(const QString& address);

signals:
    // `control` is the button's component name.
    void buttonClicked(const QString& control);

private:
    // Returns the right edge of the last button.
    int addButtons();
    void addNote(int left);

    PageFrame* m_frame = nullptr;
};

} // namespace ui::main
