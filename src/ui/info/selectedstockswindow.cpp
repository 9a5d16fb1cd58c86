/*
 * A stay-on-top dialog showing stock picks in a fixed five-column grid, fetched over a shared HTTP
 * client. The button and the timer fetch only when stockPicksFetchDue allows it for the current
 * visibility. takeStockPicksAnswer takes the fetched page, updates the kept picks and says whether
 * to show them. placeAndShow rebuilds the grid from the picks, then centres and shows the window.
 */
#include "ui/info/selectedstockswindow.h"

#include "app/prompter.h"
#include "app/sites.h"
#include "info/stockpickpoll.h"
#include "net/loader.h"
#include "net/pagetext.h"
#include "net/silentabort.h"
#include "ui/services.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/widgetparts.h"
#include "ui/windowshell.h"

#include <QHeaderView>
#include <QTableWidget>

#include <exception>

namespace ui {

namespace {

constexpr int rowHeight = 16;
// The five widths sum to 346 pixels, and the grid's column count is taken from this array.
constexpr int columnWidths[] = {34, 78, 77, 79, 78};

} // namespace

TForm20::TForm20(const Services& services, net::HttpClient& client, const QString& installationId,
                 QWidget* parent)
    : QWidget(parent),
      m_serviceBase(services.sites.serviceBase),
      m_prompter(services.prompter),
      m_client(client),
      m_installationId(installationId),
      m_grid(new QTableWidget(this))
{
    applyWindowEntry(*this, "TForm20");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFont(songFont(12));

    place(*m_grid, "StringGrid1", QRect(8, 8, 369, 177));
    m_grid->setColumnCount(int(std::size(columnWidths)));
    // A minimum of 1 lets each column keep its listed width, the narrow ones included.
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    m_grid->horizontalHeader()->setFixedHeight(rowHeight);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < int(std::size(columnWidths)); ++c)
        m_grid->setColumnWidth(c, columnWidths[c]);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setShowGrid(true);
    rebuildGrid();
}

void TForm20::ToolButton15Click()
{
    if (!info::stockPicksFetchDue(isVisible()))
        return;
    // Not the loaders' silent failure: the button shows what went wrong in the error's words.
    try {
        fetchPicks(info::PicksTrigger::Button);
    } catch (const net::ClientBusy&) {
        net::abortSilently();
    } catch (const std::exception& error) {
        // Any other failure drops the connection before the error's text is shown to the user.
        m_client.disconnectFromHost();
        m_prompter.error(QString::fromUtf8(error.what()));
        net::abortSilently();
    }
    placeAndShow();
}

void TForm20::pollPicks()
{
    if (!info::stockPicksFetchDue(isVisible()))
        return;
    // The loader returns the fetch's showWindow flag, and the window appears only when that flag
    // is true.
    if (net::runLoader(m_client, [this] { return fetchPicks(info::PicksTrigger::Tick); }))
        placeAndShow();
}

bool TForm20::fetchPicks(info::PicksTrigger trigger)
{
    const net::PageText page =
        net::fetchText(m_client, info::stockPicksAddress(m_serviceBase, m_installationId));
    // takeStockPicksAnswer is given m_picks, which rebuildGrid reads later; only the answer's
    // showWindow flag goes back to the caller.
    return info::takeStockPicksAnswer(m_picks, page, trigger).showWindow;
}

void TForm20::rebuildGrid()
{
    // The first list is the header row and the rest are data rows, so a result of three lists
    // gives two grid rows.
    const std::vector<QStringList> rows = info::stockPicksGrid(m_picks);
    m_grid->clearContents();
    m_grid->setHorizontalHeaderLabels(rows.front());
    m_grid->setRowCount(int(rows.size()) - 1);
    // Data row r lands in grid row r - 1, and each row fills only as many columns as it holds.
    for (int r = 1; r < int(rows.size()); ++r)
        for (int c = 0; c < rows[std::size_t(r)].size(); ++c)
            m_grid->setItem(r - 1, c, centredItem(rows[std::size_t(r)][c]));
}

void TForm20::placeAndShow()
{
    rebuildGrid();
    centreOnScreen(*this);
    show();
}

} // namespace ui
