/*
 * Builds a plain-table forum box: a four-column, read-only, row-selecting grid. resetGrid restores
 * its header labels and single blank row at construction and again at first show. The dashboard
 * load sets the box caption from the current stock's name.
 */
#include "ui/main/forumbox.h"

#include "app/dashboardcaptions.h"
#include "app/mainstate.h"
#include "app/maintables.h"
#include "app/shelltexts.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/widgetparts.h"

#include <QHeaderView>
#include <QTableWidget>

namespace ui::main {

ForumBox::ForumBox(QWidget& column, const app::MainState& state)
    : QGroupBox(app::forumBoxCaptionBeforeFirstStock(), &column),
      m_state(state),
      m_grid(new QTableWidget(this))
{
    place(*this, "GroupBox1", QRect(6, 43, 520, 165));
    place(*m_grid, "StringGrid1", QRect(4, 14, 515, 150));
    m_grid->setColumnCount(4);
    m_grid->setFont(songFont(12));
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->horizontalHeader()->setFixedHeight(20);
    m_grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(255, 251, 240); }"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setCursor(Qt::PointingHandCursor);
    // The init-statement counter pairs each width with the next column index, from 0 to 3.
    for (int c = 0; const int width : {21, 330, 61, 82})
        m_grid->setColumnWidth(c++, width);
    resetGrid();
}

void ForumBox::bindSteps(app::MainTables& tables)
{
    tables.firstShow.bind(app::firstshow::forumGrid, [this] { resetGrid(); });
    tables.dashboardLoad.bind(app::dashboard::commentCaption,
                              [this] { setTitle(app::commentBoxCaption(m_state.currentName)); });
}

void ForumBox::resetGrid()
{
    // clearContents drops the cell items but leaves the header items, and setRowCount(1) then
    // removes every row beyond the first.
    m_grid->clearContents();
    // The header row is the grid's horizontal header; one blank row under it.
    m_grid->setRowCount(1);
    m_grid->setHorizontalHeaderLabels(app::forumGridHeaders());
}

} // namespace ui::main
