/*
 * A dialog listing announcements in a three-column grid (number, title, date) inside a group box.
 * showNotices rebuilds the grid from the lists through ggggdraw, captions the window and the box
 * for the stock, then brings the window forward. A selected cell is mapped back through the kept
 * lists to a link, which opens in the browser.
 */
#include "ui/info/announcementswindow.h"

#include "net/browseropener.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/plaintext.h"
#include "ui/widgets/selectiongrid.h"
#include "ui/widgets/widgetparts.h"
#include "ui/windowshell.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QStandardItemModel>

namespace ui {

namespace {

constexpr int rowHeight = 16;

QStandardItem* cell(const QString& text)
{
    auto* item = new QStandardItem(singleLine(text));
    item->setTextAlignment(Qt::AlignCenter);
    // Cells can be selected but not edited.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

TForm2::TForm2(net::BrowserOpener& opener, QWidget* parent)
    : QWidget(parent),
      m_opener(opener),
      m_box(new QGroupBox(this)),
      m_model(new QStandardItemModel(0, 3, this)),
      m_grid(new SelectionGrid("StringGrid1", *m_box, QRect(1, 16, 704, 286)))
{
    applyWindowEntry(*this, "TForm2");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(songFont(14));
    place(*m_box, "GroupBox1", QRect(2, 8, 711, 305));
    m_box->setFont(songFont(14));
    m_grid->setModel(m_model);
    m_grid->setShape(rowHeight, {34, 546, 100});
    connect(m_grid, &SelectionGrid::cellSelected, this, &TForm2::selectCell);
    // An empty rebuild at construction gives the grid its header and blank row before any lists
    // arrive.
    ggggdraw({});
}

void TForm2::showNotices(const info::NoticeLists& lists, const QString& name, const QString& code)
{
    ggggdraw(lists);
    centreOnScreen(*this);
    setWindowTitle(info::noticeWindowCaption(name, code));
    m_box->setTitle(info::noticeGroupCaption(name, code));
    show();
    raise();
    activateWindow();
}

void TForm2::ggggdraw(const info::NoticeLists& lists)
{
    // The lists are kept so that selectCell can map a selected row back to its link.
    m_lists = lists;
    m_model->clear();
    m_model->setColumnCount(3);
    m_model->setHorizontalHeaderLabels(
        {QString(), info::noticeHeaderTitle(), info::noticeHeaderDate()});
    for (const info::NoticeRow& row : info::noticeRows(lists))
        m_model->appendRow({cell(QString::number(row.number)), cell(row.title), cell(row.date)});
    m_model->appendRow({cell({}), cell({}), cell({})});
    m_grid->setShape(rowHeight, {34, 546, 100});
    m_grid->selectRowQuietly(0);
}

void TForm2::selectCell(const QModelIndex& index)
{
    if (const std::optional<QString> link =
            info::noticeLinkAt(m_lists, index.row() + 1, index.data().toString()))
        net::openInBrowser(m_opener, *link);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}

} // namespace ui
