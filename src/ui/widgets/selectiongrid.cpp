/*
 * A table view that reports only the current-row changes the user makes. Mouse and key presses set
 * m_userMove around the base handler. currentChanged emits cellSelected only while that flag is
 * set, and clears it. Moves the program makes, such as selectRowQuietly, therefore stay silent. A
 * press on the cell that is already current moves nothing, so mousePressEvent emits that case
 * itself.
 */
#include "ui/widgets/selectiongrid.h"

#include <QHeaderView>
#include <QMouseEvent>

#include <utility>

namespace ui {

SelectionGrid::SelectionGrid(const char* name, QWidget& parent, const QRect& geometry)
    : QTableView(&parent)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(geometry);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Read-only: neither a double click nor typing opens an editor.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setCursor(Qt::PointingHandCursor);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // The header sections ignore clicks, so a press on the header selects nothing.
    horizontalHeader()->setSectionsClickable(false);
}

void SelectionGrid::setShape(int rowHeight, std::initializer_list<int> columnWidths)
{
    // Fixed sizes: nothing is measured per row, however many rows the grid grows to.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 1 lets rowHeight go below the style's default minimum section size.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int column = 0;
    // Widths go to columns 0, 1, 2 and so on, in the order listed; columns past the end of the
    // list keep their width.
    for (const int width : columnWidths)
        setColumnWidth(column++, width);
}

void SelectionGrid::selectRowQuietly(int row)
{
    // Column 0 stands for the row; the Rows flag widens the selection to the whole row.
    const QModelIndex cell = model()->index(row, 0);
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect
                                                | QItemSelectionModel::Rows);
    scrollTo(cell);
}

void SelectionGrid::mousePressEvent(QMouseEvent* event)
{
    // Right and middle presses are swallowed, so they neither select a row nor move the current
    // one.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QModelIndex before = currentIndex();
    // The flag is set only around the base handler, so any currentChanged that handler triggers is
    // taken as the user's.
    m_userMove = true;
    QTableView::mousePressEvent(event);
    m_userMove = false;
    // A press on the cell that is already current moves nothing, and still counts.
    const QModelIndex pressed = indexAt(event->position().toPoint());
    // This emits only when the press hit a cell and that cell was current both before and after.
    // Pressing row 3 while row 3 is current emits once here. Pressing row 4 emits from
    // currentChanged instead.
    if (pressed.isValid() && pressed == before && pressed == currentIndex())
        emit cellSelected(pressed);
}

void SelectionGrid::mouseMoveEvent(QMouseEvent* event)
{
    // While any button is held the move is swallowed, so a drag neither extends nor moves the
    // selection.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void SelectionGrid::keyPressEvent(QKeyEvent* event)
{
    m_userMove = true;
    QTableView::keyPressEvent(event);
    m_userMove = false;
}

void SelectionGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Reading the flag also clears it, so one press or key emits at most once.
    if (std::exchange(m_userMove, false) && current.isValid())
        emit cellSelected(current);
}

} // namespace ui
