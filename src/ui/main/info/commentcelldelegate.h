#pragma once

#include <QStyledItemDelegate>

namespace ui::main {

// Paints one cell of the forum grid: its ground (the row's read or unread colour from the model,
// sky blue with navy text on the selected row) and its text on one line, centred, cut with "…"
// where it does not fit. Text is drawn as it stands, never read as markup.
class CommentCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommentCellDelegate)

public:
    static QColor selectedGround() { return {166, 202, 240}; }
    static QColor selectedText() { return {0, 0, 128}; }

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace ui::main
