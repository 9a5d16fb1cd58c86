#include "ui/community/recommendwindow.h"

#include "app/sites.h"
#include "app/codeentry.h"
#include "community/recommendationboard.h"
#include "community/recommendationpost.h"
#include "net/guard.h"
#include "ui/analytics/holdingspopup.h"
#include "ui/services.h"
#include "ui/widgets/artwork.h"
#include "ui/widgets/codekeyfilter.h"
#include "ui/widgets/codevalidator.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/linklabel.h"
#include "ui/widgets/pageframe.h"
#include "ui/widgets/plaintext.h"
#include "ui/widgets/widgetparts.h"
#include "ui/windowshell.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace ui {

namespace {

const QColor red(255, 0, 0);
const QColor navy(0, 0, 128);

// The small mark in front of each column title of the header bar.
QPixmap columnMark()
{
    QPixmap mark(QSize(12, 12));
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 204, 0));
    painter.drawPolygon(QPolygonF({QPointF(3, 2), QPointF(10, 6), QPointF(3, 10)}));
    return mark;
}

void columnTitle(QWidget& bar, const QString& title, int left)
{
    QLabel* mark = plainLabel(bar, {.geometry = QRect(left, 5, 12, 12)});
    mark->setPixmap(columnMark());
    QLabel* text = plainLabel(bar, {.text = title, .geometry = QRect(left + 14, 0, 110, 22)});
    setTextColour(*text, Qt::white);
}

QFont rowFont()
{
    QFont font = songFont(13);
    font.setPointSize(10);
    return font;
}

} // namespace

TForm16::TForm16(const Services& services, QWidget* parent)
    : QWidget(parent), m_sites(services.sites), m_prompter(services.prompter),
      m_browserOpener(services.browserOpener)
{
    applyWindowEntry(*this, "TForm16");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(songFont(12));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    // Moving over the background hides the holdings popup; moves over the reason field and the
    // button reach the window too, as those do not track the pointer themselves.
    setMouseTracking(true);
    buildEntryRows();
    buildHeader();
    m_adStrip = new PageFrame("adStrip", "WebBrowser1", *this, QRect(85, 336, 296, 32), QRect(0, 0, 296, 32));
}

void TForm16::buildEntryRows()
{
    plainLabel(*this, {.text = QStringLiteral("请输入您要推荐的股票代码"), .geometry = QRect(8, 10, 148, 22)});
    m_codeBox = new QLineEdit(this);
    m_codeBox->setObjectName(QStringLiteral("Edit1"));
    m_codeBox->setMaxLength(app::stockCodeLength);
    m_codeBox->setValidator(new CodeValidator(m_codeBox));
    m_codeBox->installEventFilter(new CodeKeyFilter(m_codeBox));
    m_codeBox->setGeometry(158, 10, 64, 22);
    connect(m_codeBox, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    m_nameLabel = plainLabel(*this, {.name = "Label9", .geometry = QRect(228, 10, 120, 22), .fontPixels = 12, .bold = true});
    setTextColour(*m_nameLabel, red);
    auto* all = new LinkLabel("Label10", QStringLiteral("查看全部荐股内容"), *this);
    all->move(356, 15);
    connect(all, &LinkLabel::clicked, this,
            [this] { community::openAllRecommendations(m_browserOpener, m_sites.serviceBase); });

    plainLabel(*this, {.text = QStringLiteral("推荐理由（最多30个字）"), .geometry = QRect(8, 40, 136, 20)});
    QLabel* rule = plainLabel(*this, {.text = QStringLiteral("为防止庄托和灌水，每日每个IP只允许荐股2次"),
                                      .geometry = QRect(146, 40, 316, 20),
                                      .fontPixels = 12,
                                      .bold = true});
    setTextColour(*rule, red);

    m_reasonBox = new QLineEdit(this);
    m_reasonBox->setObjectName(QStringLiteral("Edit2"));
    m_reasonBox->setGeometry(8, 64, 372, 24);
    connect(m_reasonBox, &QLineEdit::textEdited, this, &TForm16::Edit2Change);
    connect(m_reasonBox, &QLineEdit::textChanged, this, [this](const QString& text) { m_entry.setReason(text); });
    m_confirm = new QPushButton(QStringLiteral("确定"), this);
    m_confirm->setObjectName(QStringLiteral("BitBtn1"));
    m_confirm->setGeometry(388, 62, 70, 28);
    connect(m_confirm, &QPushButton::clicked, this, [this] { net::runGuarded([this] { BitBtn1Click(); }); });
}

void TForm16::buildHeader()
{
    QFrame* bar = namedFrame("headerBar", *this, QRect(1, 96, 464, 22));
    bar->setAutoFillBackground(true);
    bar->setPalette(QPalette(navy));
    columnTitle(*bar, QStringLiteral("推荐人IP地址"), 6);
    columnTitle(*bar, QStringLiteral("推荐的股票"), 124);
    columnTitle(*bar, QStringLiteral("推荐理由"), 262);
}

void TForm16::serve(QAction& openCommand, TForm17& holdingsPopup)
{
    m_holdingsPopup = &holdingsPopup;
    // An opening asked for while a hover fetch of the last opening is still out waits for it.
    connect(&openCommand, &QAction::triggered, this, [this] {
        m_gates.run(QStringLiteral("ToolButton11Click"), {&m_client}, [this] { openExchange(); });
    });
}

void TForm16::openExchange()
{
    if (isVisible())
        return;
    community::loadRecommendations(m_client, m_sites.serviceBase, m_list);
    m_adStrip->load(community::adStripAddress(m_sites.serviceBase));
    centreOnScreen(*this);
    m_codeBox->clear();
    m_reasonBox->clear();
    m_entry.clear();
    m_nameLabel->clear();
    buildRows();
    show();
    emit opened();
}

void TForm16::buildRows()
{
    removeRows();
    const QFont font = rowFont();
    for (const community::RecommendationRow& record : community::recommendationRows(m_list, width())) {
        QLabel* row = plainLabel(*this, {.text = record.text, .geometry = record.geometry});
        row->setFont(font);
        setTextColour(*row, Qt::black);
        setCellGround(*row, Qt::white);
        row->setCursor(Qt::PointingHandCursor);
        row->setToolTip(plainToolTip(record.toolTip));
        // A move over a row is the row's: it must not reach the window, which would hide the
        // popup the row has just opened.
        row->setAttribute(Qt::WA_NoMousePropagation);
        row->installEventFilter(this);
        row->show();
        m_rows.append(row);
    }
}

// The rows go from the event loop: one may be the receiver of the event being handled.
void TForm16::removeRows()
{
    m_hovered = nullptr;
    for (QLabel* row : std::as_const(m_rows)) {
        row->removeEventFilter(this);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
}

void TForm16::Edit1Change()
{
    if (!m_entry.setCode(m_codeBox->text()))
        return;
    m_gates.run(QStringLiteral("Edit1Change"), {&m_client}, [this] { lookUpCode(); });
}

void TForm16::lookUpCode()
{
    // The field may have changed, or the window closed, while the lookup waited for the client.
    if (!isVisible() || !m_entry.setCode(m_codeBox->text()))
        return;
    const bool found = community::lookUpCode(m_entry, m_client, m_sites.quoteSite, m_prompter);
    m_nameLabel->setText(m_entry.name());
    if (!found)
        m_codeBox->setFocus();
}

void TForm16::Edit2Change(const QString& typed)
{
    const QString kept = community::keptReason(typed);
    if (kept == typed)
        return;
    const int cursor = m_reasonBox->cursorPosition();
    m_reasonBox->setText(kept);
    m_reasonBox->setCursorPosition(std::min(cursor, int(kept.size())));
}

void TForm16::BitBtn1Click()
{
    // A click while the client waits (the post of an earlier click among others) sends nothing.
    if (m_client.busy())
        return;
    m_entry.setCode(m_codeBox->text());
    m_entry.setReason(m_reasonBox->text());
    const community::Confirmation confirmation =
        community::confirmRecommendation(m_entry, m_client, m_sites.serviceBase, m_prompter);
    if (confirmation.refusal) {
        if (confirmation.refusal->focus == community::EntryField::Reason)
            m_reasonBox->setFocus();
        else
            m_codeBox->setFocus();
        return;
    }
    if (confirmation.closesWindow() && isVisible())
        close();
}

bool TForm16::eventFilter(QObject* watched, QEvent* event)
{
    auto* row = qobject_cast<QLabel*>(watched);
    if (row && m_rows.contains(row)) {
        if (event->type() == QEvent::Enter)
            msin1(*row);
        else if (event->type() == QEvent::Leave)
            msout1(*row);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm16::msin1(QLabel& row)
{
    setCellGround(row, pointerGround);
    m_hovered = &row;
    // The fetch runs from the event loop, and one at a time on the client: a row entered while
    // another row's fetch runs is served when that fetch is back.
    QMetaObject::invokeMethod(
        this,
        [this] { m_gates.run(QStringLiteral("msin1"), {&m_client}, [this] { showHoveredStock(); }); },
        Qt::QueuedConnection);
}

void TForm16::msout1(QLabel& row)
{
    setCellGround(row, Qt::white);
    if (m_hovered == &row)
        m_hovered = nullptr;
    hideHoldingsPopup();
}

// A popup whose fetch comes back after the pointer left its row stays hidden.
void TForm16::showHoveredStock()
{
    const QPointer<QLabel> row = m_hovered;
    if (!row || !m_holdingsPopup || !isVisible())
        return;
    m_holdingsPopup->showFor(row->text(), m_client, m_sites.holdingsSite, m_sites.serviceBase,
                             frameGeometry(), QCursor::pos().y(),
                             [this, row] { return row && m_hovered == row && isVisible(); });
}

void TForm16::hideHoldingsPopup()
{
    if (m_holdingsPopup)
        m_holdingsPopup->hide();
}

void TForm16::mouseMoveEvent(QMouseEvent* event)
{
    hideHoldingsPopup();
    QWidget::mouseMoveEvent(event);
}

void TForm16::closeEvent(QCloseEvent* event)
{
    event->accept();
    removeRows();
    hideHoldingsPopup();
    emit closed();
}

} // namespace ui
