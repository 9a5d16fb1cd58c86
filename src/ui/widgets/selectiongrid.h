#pragma once

#include <QTableView>

namespace ui {

// A grid of whole rows, one selected at a time, whose cellSelected() follows the user only: a
// left press on a cell (the selected one too) and a keyboard move each say it once. Selections
// the program makes (after an append, on focus) say nothing, and dragging does not sweep the
// selection over other rows.
class SelectionGrid final : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectionGrid)

public:
    SelectionGrid(const char* name, QWidget& parent, const QRect& geometry);

    // Header and rows of one fixed height, columns of fixed widths.
    void setShape(int rowHeight, std::initializer_list<int> columnWidths);
    // Selects the row without telling anyone, and shows it.
    void selectRowQuietly(int row);

signals:
    void cellSelected(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool m_userMove = false;
};

} // namespace ui
