#pragma once

#include <QAbstractTableModel>
#include <QColor>

namespace info {
class ForumComments;
struct CommentGridAppend;
} // namespace info

namespace ui::main {

// The rows of the forum grid as the grid append step has shown them, read straight from the
// kept comments, and one blank row at the end. Row r of the model is grid row r + 1 (the header
// is the grid's own). Rows are only ever appended, so an append tells the view about the new
// rows alone, however long the day's list has grown.
class CommentGridModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommentGridModel)

public:
    static QColor readGround() { return {255, 255, 153}; }
    static QColor unreadGround() { return {245, 240, 255}; }

    CommentGridModel(const info::ForumComments& comments, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The cell text (display), its ground by the row's read flag (background), centred.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The kept comments were emptied: only the blank row is left.
    void reset();
    // The rows of the append step, inserted in front of the blank row.
    void append(const info::CommentGridAppend& append);
    // A row turned read: its cells are painted again.
    void rowChanged(int row);
    // The blank row at the end.
    int blankRow() const { return m_shown; }

private:
    const info::ForumComments& m_comments;
    int m_shown = 0;
};

} // namespace ui::main
