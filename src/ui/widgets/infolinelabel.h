#pragma once

#include <QLabel>

#include <optional>

namespace ui {

// A clickable information line: navy 12 px 宋体 (underlined unless asked otherwise) with a pointing
// hand, white text on red while the pointer is over it, navy on white again when it leaves. Its
// caption and hint are page texts and always shown as plain text. Sized to its text unless made
// with a fixed size.
class InfoLineLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InfoLineLabel)

public:
    InfoLineLabel(const char* name, QWidget& parent, QPoint topLeft,
                  std::optional<QSize> fixedSize = std::nullopt, bool underlined = true);

    // The caption on the label and the whole text as its tool tip (none when empty).
    void showLine(const QString& caption, const QString& hint = {});
    // The text colour until the pointer next passes over the line.
    void setLineColour(const QColor& colour);

    static QColor navy() { return {0, 0, 128}; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_fixedSize;
};

} // namespace ui
