/*
 * Runs the desktop ticker window: fixed captions, two index rows and one row of labels per watched
 * stock, all of which let mouse presses through so a left press anywhere drags the frameless
 * window. The index cells are written only from outside, through showIndices. The stock rows are
 * filled by Timer1: each tick stops the timer, fetches at most one stock chosen by m_cursor
 * through m_client, and restarts the timer only while m_ticking holds. toggle, rebuildRows,
 * pauseTicking and resumeTicking set m_ticking and the timer together. makeRows deletes and
 * rebuilds every stock label, so a reply checks that its row and code still match before it
 * writes.
 */
#include "ui/quotes/tickerwindow.h"

#include "app/clock.h"
#include "app/sites.h"
#include "net/guard.h"
#include "quotes/quoterow.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/labelcolours.h"
#include "ui/services.h"
#include "ui/widgets/widgetparts.h"
#include "ui/windowshell.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <optional>

namespace ui {

namespace {

constexpr int tickerFontPixels = 11;
// Window opacity as a fraction of 255, about 0.31.
constexpr double tickerOpacity = 80 / 255.0;
constexpr int topFromScreenEdge = 30;
constexpr int cellHeight = 18;
constexpr int captionHeight = 16;
// Timer1 period; each tick loads at most one stock.
constexpr int tickIntervalMsecs = 1000;

struct CellPlace {
    int left;
    int width;
};
// Left edge and width of the four cells of an index row (value, change, percent, turnover);
// makeIndexRow indexes it by cell position, so its order must match IndexCells.
constexpr std::array<CellPlace, 4> cellPlaces = {{{68, 52}, {128, 45}, {184, 52}, {251, 69}}};

// Name, price, change, high, low, volume; the name keeps its width, the others fit their text.
constexpr std::array<int, TForm15::stockColumns> stockLefts = {8, 75, 129, 185, 238, 286};
// Fixed width of the name cell; the other stock cells are created zero wide and get their width
// from fitWidth when showStockCell first shows them.
constexpr int nameWidth = 58;

struct Caption {
    const char* text;
    int left;
    int top;
    int height;
};
// Each caption is sized to its text by fitWidth at its own height; the two index names use
// cellHeight so they line up with their rows at tops 21 and 42.
const std::array<Caption, 11> captions = {{
    {"涨跌", 137, 3, captionHeight},
    {"幅度", 196, 3, captionHeight},
    {"成交量", 261, 3, captionHeight},
    {"上证指数", 8, 21, cellHeight},
    {"深圳成指", 8, 42, cellHeight},
    {"股票名称", 8, 73, captionHeight},
    {"最新价", 75, 73, captionHeight},
    {"涨跌幅", 129, 73, captionHeight},
    {"最高价", 185, 73, captionHeight},
    {"最低价", 238, 73, captionHeight},
    {"成交量", 289, 73, captionHeight},
}};

// Until the first index page arrives the cells stand on a dark ground.
const QColor idleGround(64, 64, 64);

// Every part of the ticker lets presses through, so a press anywhere drags the window.
QLabel* passiveLabel(QWidget& parent, const LabelShape& shape)
{
    QLabel* label = plainLabel(parent, shape);
    // Presses then reach the window's mousePressEvent instead of stopping at the label.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void fitWidth(QLabel& label, int height)
{
    // Keeps the given height and takes the text's preferred width, so a label placed by its left
    // edge grows to the right.
    label.resize(label.sizeHint().width(), height);
}

void showCell(QLabel& label, const std::optional<quotes::TickerCell>& cell)
{
    // An absent cell leaves the label's previous text and ground; a present cell without a
    // background keeps the previous ground.
    if (!cell)
        return;
    label.setText(cell->text);
    if (cell->background)
        setCellGround(label, toQColor(*cell->background));
}

void showStockCell(QLabel& label, const std::optional<quotes::TickerCell>& cell)
{
    // An absent cell leaves the label as it was, hidden if it was never filled; only a present
    // cell is fitted and shown.
    if (!cell)
        return;
    showCell(label, cell);
    fitWidth(label, cellHeight);
    label.show();
}

} // namespace

TForm15::TForm15(const Services& services, WatchedCodes watchedCodes, QWidget* parent)
    : QWidget(parent), m_sites(services.sites), m_clock(services.clock),
      m_watchedCodes(std::move(watchedCodes))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Together with the flags, the ticker stays on top and never takes the focus when it appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    applyWindowEntry(*this, "TForm15");
    setWindowOpacity(tickerOpacity);
    setFont(songFont(tickerFontPixels));

    makeCaptions();
    m_shanghai = makeIndexRow({"Label8", "Label9", "Label11", "Label12"}, 21);
    m_shenzhen = makeIndexRow({"Label16", "Label17", "Label18", "Label19"}, 42);
    // Uses the width set by then, so it must follow anything that sizes the window.
    moveToRightEdge();

    m_client.setReadTimeout(net::HttpClient::pageReadTimeoutMsecs);
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(tickIntervalMsecs);
    connect(&m_timer1, &QTimer::timeout, this, &TForm15::tick);
    // Set from creation on, so showIndices writes the index cells even while the ticker is hidden;
    // the timer itself starts only through startTicking.
    m_tickerActive = true;
}

void TForm15::makeCaptions()
{
    // The clock line at the top left, refitted to its text on every tick.
    m_clockLine = passiveLabel(*this, {.name = "Label20"});
    m_clockLine->move(12, 3);
    for (const Caption& caption : captions) {
        QLabel* label = passiveLabel(*this, {.text = QString::fromUtf8(caption.text)});
        label->move(caption.left, caption.top);
        fitWidth(*label, caption.height);
    }
    // The separator between the index block and the stock block, transparent to presses like the
    // labels.
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setGeometry(8, 65, 328, 1);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
}

TForm15::IndexCells TForm15::makeIndexRow(const std::array<const char*, 4>& names, int top)
{
    // The cells start as white text on idleGround until showIndices gives them text and perhaps a
    // ground.
    IndexCells cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        QLabel* label = passiveLabel(
            *this, {.name = names[i],
                    .geometry = QRect(cellPlaces[i].left, top, cellPlaces[i].width, cellHeight),
                    .fontPixels = tickerFontPixels,
                    .bold = true,
                    .alignment = Qt::AlignCenter});
        setTextColour(*label, Qt::white);
        setCellGround(*label, idleGround);
        cells[i] = label;
    }
    return cells;
}

void TForm15::moveToRightEdge()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window stays where it is.
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Right edge flush with the screen's right edge, topFromScreenEdge below its top; e.g. a
    // 1920-wide screen at x 0 and a 340-wide window give x 1580.
    move(area.x() + area.width() - width(), area.y() + topFromScreenEdge);
}

void TForm15::showIndices(const quotes::IndexBox& box)
{
    if (!m_tickerActive)
        return;
    showIndexCells(m_shanghai, box.shanghai);
    showIndexCells(m_shenzhen, box.shenzhen);
}

void TForm15::showIndexCells(const IndexCells& cells, const quotes::IndexDisplay& display)
{
    showCell(*cells[0], display.value);
    showCell(*cells[1], display.change);
    showCell(*cells[2], display.percent);
    showCell(*cells[3], display.turnover);
}

void TForm15::toggle()
{
    if (isVisible()) {
        // Pausing first clears m_ticking, so a tick still waiting for its reply does not start the
        // timer again after the hide.
        pauseTicking();
        hide();
        emit shownChanged(false);
        return;
    }
    // Rows are made once, at the first show, for as many codes as are watched then; later changes
    // to the list need rebuildRows.
    if (!m_rowsMade)
        makeRows(int(m_watchedCodes().size()), quotes::RowsMadeBy::Toggle);
    show();
    startTicking();
    emit shownChanged(true);
}

void TForm15::serve(QAction& tickerCommand)
{
    connect(&tickerCommand, &QAction::triggered, this, [this, &tickerCommand] {
        net::runGuarded([this] { toggle(); });
        // A checkable action flips its tick on a trigger by itself; the ticker decides it, also
        // when the toggle failed half way.
        tickerCommand.setChecked(isVisible());
    });
}

void TForm15::rebuildRows(int count)
{
    makeRows(count, quotes::RowsMadeBy::SettingsSave);
    // Starts the ticks even for a hidden ticker, so its rows keep filling out of sight.
    startTicking();
}

void TForm15::resumeTicking()
{
    if (isVisible())
        startTicking();
}

void TForm15::startTicking()
{
    m_ticking = true;
    m_timer1.start();
}

void TForm15::pauseTicking()
{
    m_ticking = false;
    m_timer1.stop();
}

QLabel* TForm15::stockCell(int row, StockColumn column) const
{
    // An out-of-range row gives null instead of indexing m_rows; the column is not checked, since
    // the six enum values match stockColumns.
    if (row < 0 || row >= rowCount())
        return nullptr;
    return m_rows[std::size_t(row)][std::size_t(column)];
}

void TForm15::makeRows(int count, quotes::RowsMadeBy madeBy)
{
    // Old labels are deleted first, so pointers to earlier rows must not be used after this; getgj
    // checks its row again after its wait.
    discardRows();
    // The height follows from the row count and what made the rows, and is fixed so the rows never
    // reflow.
    setFixedHeight(quotes::tickerHeight(count, madeBy));
    for (int row = 0; row < count; ++row) {
        StockRow labels{};
        for (std::size_t column = 0; column < labels.size(); ++column) {
            QLabel* label = passiveLabel(*this, {});
            const bool isName = column == std::size_t(StockColumn::Name);
            // Cells other than the name start zero wide and take their width from fitWidth when
            // first shown.
            label->setGeometry(stockLefts[column], quotes::tickerRowTop(row),
                               isName ? nameWidth : 0, cellHeight);
            if (!isName) {
                // Two pixels on each side keep neighbouring fitted cells from touching.
                label->setContentsMargins(2, 0, 2, 0);
                setTextColour(*label, Qt::white);
            }
            // Hidden until their first reply, so a fresh row shows nothing rather than empty
            // grounds.
            label->hide();
            labels[column] = label;
        }
        m_rows.push_back(labels);
    }
    m_rowsMade = true;
}

void TForm15::discardRows()
{
    // Deleting a label also removes it from this widget's children, so Qt does not delete it again
    // later.
    for (const StockRow& labels : m_rows)
        for (QLabel* label : labels)
            delete label;
    m_rows.clear();
}

void TForm15::tick()
{
    // Stopped before the fetch so the timer cannot fire again during the wait; the next tick then
    // comes one interval after this one's work ends.
    m_timer1.stop();
    // A tick that comes while the previous one still waits for its reply (the wait lets timers
    // through) leaves the fetch to that one, which starts the timer again.
    if (m_client.busy())
        return;
    net::runGuarded([this] { Timer1Timer(); });
    // m_ticking may have turned false during the wait, through a hide or a pause, and then the
    // timer stays stopped.
    if (m_ticking)
        m_timer1.start();
}

void TForm15::Timer1Timer()
{
    // The clock line changes on every tick, even when no stock is loaded.
    m_clockLine->setText(quotes::tickerClockLine(m_clock.now()));
    fitWidth(*m_clockLine, captionHeight);
    const QStringList codes = m_watchedCodes();
    // The cursor picks the next row to load from the current number of codes, or none, in which
    // case only the clock changes.
    if (const std::optional<int> row = m_cursor.next(int(codes.size())))
        getgj(codes[*row], *row);
}

void TForm15::getgj(const QString& code, int row)
{
    const quotes::QuoteRow quote = quotes::loadQuoteRow(m_client, m_sites.quoteSite, code);
    // The rows may have been made anew for other stocks while the reply was awaited.
    if (row >= rowCount() || m_watchedCodes().value(row) != code)
        return;
    showStockRow(m_rows[std::size_t(row)], quotes::tickerStockRow(quote));
}

void TForm15::showStockRow(const StockRow& labels, const quotes::TickerStockRow& cells)
{
    // A row without a name keeps its previous name text and visibility.
    if (cells.name) {
        QLabel& name = *labels[std::size_t(StockColumn::Name)];
        name.setText(*cells.name);
        name.show();
    }
    showStockCell(*labels[std::size_t(StockColumn::Price)], cells.price);
    showStockCell(*labels[std::size_t(StockColumn::Change)], cells.change);
    showStockCell(*labels[std::size_t(StockColumn::High)], cells.high);
    showStockCell(*labels[std::size_t(StockColumn::Low)], cells.low);
    showStockCell(*labels[std::size_t(StockColumn::Volume)], cells.volume);
}

void TForm15::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Raised on every show, on top of what the stays-on-top flag already gives.
    raise();
}

void TForm15::mousePressEvent(QMouseEvent* event)
{
    // startSystemMove hands the drag of the frameless window to the window system; without a
    // native window handle the press is simply consumed.
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    // Accepted in every case, so no press goes on to a parent.
    event->accept();
}

// The thin frame around the borderless window.
void TForm15::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // Drawn after the base paint so it lies over the background; the rectangle is shrunk by one so
    // its right and bottom lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace ui
