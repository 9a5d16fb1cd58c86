/*
 * Replaces the styled painting of a forum-grid cell. It fills the whole cell rect itself and draws
 * elided single-line text, without calling the base paint, so the style draws no focus frame or
 * highlight.
 */
#include "ui/main/info/commentcelldelegate.h"

#include "ui/widgets/plaintext.h"

#include <QPainter>

namespace ui::main {

namespace {

// Room left of and right of the text inside its cell.
constexpr int textMargin = 1;

} // namespace

void CommentCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // Selection overrides the model's read or unread ground, so a selected cell looks the same
    // whichever flag its row has.
    const QColor ground = selected ? selectedGround() : index.data(Qt::BackgroundRole).value<QColor>();
    painter->save();
    painter->fillRect(option.rect, ground);
    painter->setPen(selected ? selectedText() : option.palette.color(QPalette::WindowText));
    painter->setFont(option.font);
    const QRect room = option.rect.adjusted(textMargin, 0, -textMargin, 0);
    // singleLine flattens the text before elision, so the width measured is that of the text
    // actually drawn; the 1-pixel margin on each side narrows the room by 2.
    const QString text = option.fontMetrics.elidedText(singleLine(index.data().toString()),
                                                       Qt::ElideRight, room.width());
    painter->drawText(room, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace ui::main
