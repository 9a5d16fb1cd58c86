/*
 * Presents m_shown kept comments plus one trailing blank row as a four-column table. data reads
 * each cell straight from the comments, and each row's background comes from the read flag keyed
 * by grid row. append grows m_shown by inserting only the new rows, and rowChanged repaints one
 * row's background.
 */
#include "ui/main/info/commentgridmodel.h"

#include "info/forumcomments.h"

namespace ui::main {

namespace {

constexpr int columns = 4;

} // namespace

CommentGridModel::CommentGridModel(const info::ForumComments& comments, QObject* parent)
    : QAbstractTableModel(parent), m_comments(comments)
{
}

int CommentGridModel::rowCount(const QModelIndex& parent) const
{
    // The extra row is the blank one; with nothing shown, the model has exactly one row, at index
    // 0.
    return parent.isValid() ? 0 : m_shown + 1;
}

int CommentGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant CommentGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole: {
        // The blank row (row == m_shown) and any row past the kept list give empty text; the
        // second test keeps the vector index in range.
        if (row >= m_shown || std::size_t(row) >= m_comments.commentRows().size())
            return QString();
        const info::CommentRow& comment = m_comments.commentRows()[std::size_t(row)];
        switch (index.column()) {
        case 0:
            // Column 0 numbers the rows from 1.
            return QString::number(row + 1);
        case 1:
            return comment.title;
        case 2:
            return comment.counts;
        case 3:
            return comment.author;
        }
        return QString();
    }
    case Qt::BackgroundRole:
        // isRead takes the grid row, one more than the model row, and the blank row gets a ground
        // like any other.
        return m_comments.isRead(row + 1) ? readGround() : unreadGround();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant CommentGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns)
        return {};
    return info::commentGridHeader().value(section);
}

Qt::ItemFlags CommentGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void CommentGridModel::reset()
{
    beginResetModel();
    m_shown = 0;
    endResetModel();
}

void CommentGridModel::append(const info::CommentGridAppend& append)
{
    // Two rows of the append's count are not comment rows: a rowCount of 5 gives 3 shown rows.
    const int shown = append.rowCount - 2;
    // A count that does not grow leaves the model unchanged; rows are removed only by reset.
    if (shown <= m_shown)
        return;
    // Inserting at m_shown puts the new rows in front of the blank row, which moves down: going
    // from 3 to 5 inserts rows 3 and 4, and the blank row becomes 5.
    beginInsertRows({}, m_shown, shown - 1);
    m_shown = shown;
    endInsertRows();
}

void CommentGridModel::rowChanged(int row)
{
    // Only BackgroundRole is announced, since only the row's read flag changed.
    emit dataChanged(index(row, 0), index(row, columns - 1), {Qt::BackgroundRole});
}

} // namespace ui::main
