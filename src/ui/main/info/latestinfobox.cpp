/*
 * Builds and fills the stock information box: four captioned lines, each with a bullet, two hidden
 * "new" badges and a found-time label, all laid out at fixed coordinates in the constructor.
 * bindSteps registers three dashboard-load steps: the company page read (getyg) and the
 * announcement list read (getgg) go through the shared HTTP client, and a step between them
 * empties the announcement lists. Each line keeps its own link string, replaced whenever the line
 * is shown, so a click opens whatever was last read for it. The latest-comment line is not loaded
 * here; it is filled from outside by showLatestComment or showLatestCommentFailure.
 */
#include "ui/main/info/latestinfobox.h"

#include "app/clock.h"
#include "app/mainstate.h"
#include "app/maintables.h"
#include "app/sites.h"
#include "net/browseropener.h"
#include "net/httpclient.h"
#include "net/loader.h"
#include "net/pagetext.h"
#include "ui/widgets/artwork.h"
#include "ui/widgets/infolinelabel.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/widgetparts.h"

#include <QLabel>

#include <stdexcept>

namespace ui::main {

namespace {

const QColor green(0, 128, 0);
const QColor red(255, 0, 0);
const QSize bulletSize(9, 9);
const QSize badgeSize(26, 13);
// The caption while no stock's announcements were asked for.
const QString defaultCaption = QStringLiteral("个股最新信息");

// Adds an unnamed 12-pixel caption label at `at`, sized to its own text; the label is a child of
// the box.
QLabel* caption(QWidget& box, const QString& text, QPoint at)
{
    QLabel* label = plainLabel(box, {.text = text, .fontPixels = 12});
    label->move(at);
    label->adjustSize();
    return label;
}

// The mark in front of a line, level with its middle.
void bullet(QWidget& box, const QLabel& line)
{
    auto* mark = new QLabel(&box);
    mark->setTextFormat(Qt::PlainText);
    mark->setPixmap(bulletPicture(bulletSize));
    // The mark sits 3 px left of the line's left edge and is centred on its height: for a 16 px
    // line and the 9 px mark, (16 - 9) / 2 = 3 px below the line's top.
    mark->setGeometry(QRect(QPoint(line.x() - bulletSize.width() - 3,
                                   line.y() + (line.height() - bulletSize.height()) / 2),
                            bulletSize));
}

// Every badge starts hidden with the red "new" picture at 26 by 13 px; it is shown only when its
// line has something new.
QLabel* newBadge(QWidget& box, const char* name, QPoint at)
{
    auto* badge = new QLabel(&box);
    badge->setTextFormat(Qt::PlainText);
    badge->setObjectName(QString::fromLatin1(name));
    badge->setPixmap(badgePicture(badgeSize, QStringLiteral("new"), red));
    badge->setGeometry(QRect(at, badgeSize));
    badge->hide();
    return badge;
}

} // namespace

LatestInfoBox::LatestInfoBox(QWidget& column, const app::MainState& state, net::HttpClient& client,
                             const app::Sites& sites, const app::Clock& clock,
                             net::BrowserOpener& opener)
    : QGroupBox(defaultCaption, &column),
      m_state(state),
      m_client(client),
      m_sinaFinanceSite(sites.sinaFinanceSite),
      m_noticeSite(sites.noticeSite),
      m_clock(clock),
      m_opener(opener),
      m_rumour(new InfoLineLabel("Label36", *this, {18, 41})),
      m_report(new InfoLineLabel("Label39", *this, {18, 85})),
      m_notice(new InfoLineLabel("Label15", *this, {18, 129}, QSize(189, 16))),
      m_comment(new InfoLineLabel("Label45", *this, {19, 172})),
      m_noticeBadge(newBadge(*this, "Image3", {195, 130})),
      m_commentBadge(newBadge(*this, "Image13", {92, 157})),
      m_commentFound(plainLabel(*this, {.name = "Label19", .fontPixels = 12}))
{
    place(*this, "GroupBox6", QRect(300, 374, 227, 199));
    caption(*this, info::rumourCaption(), {5, 24});
    caption(*this, info::reportCaption(), {5, 68});
    caption(*this, info::noticeLineCaption(), {5, 112});
    caption(*this, QStringLiteral("最新股民评论："), {5, 156});
    // Bullets are added after all four lines exist, since each one reads its line's position and
    // height.
    for (const InfoLineLabel* line : {m_rumour, m_report, m_notice, m_comment})
        bullet(*this, *line);

    // The announcement line starts with its initial text in green; showNoticeLine later replaces
    // the colour with red or navy.
    m_notice->showLine(info::noticeLineInitialText());
    m_notice->setLineColour(green);
    // The badge lies over the end of the line's fixed width.
    m_noticeBadge->raise();
    // The found-time label starts hidden and is shown only by showLatestComment when the line
    // carries a discovery time.
    m_commentFound->move(117, 155);
    setTextColour(*m_commentFound, green);
    m_commentFound->hide();

    connect(m_rumour, &InfoLineLabel::clicked, this, [this] { openLink(m_rumourLink); });
    connect(m_report, &InfoLineLabel::clicked, this, [this] { openLink(m_reportLink); });
    connect(m_notice, &InfoLineLabel::clicked, this, &LatestInfoBox::noticeLineClicked);
    connect(m_comment, &InfoLineLabel::clicked, this, &LatestInfoBox::commentLineClicked);
}

void LatestInfoBox::bindSteps(app::MainTables& tables)
{
    // Both read steps take the HTTP client as their resource, while the clearing step takes none;
    // each step reads m_state.currentCode at the moment it runs, not when it is bound.
    const net::Resources client = {&m_client};
    tables.dashboardLoad.bind(app::dashboard::rumoursReports, client,
                              [this] { getyg(m_state.currentCode); });
    tables.dashboardLoad.bind(app::dashboard::clearNotices, [this] { clearNotices(); });
    tables.dashboardLoad.bind(app::dashboard::notices, client, [this] { getgg(m_state.currentCode); });
}

void LatestInfoBox::getyg(const QString& code)
{
    // A failure inside the loader ends the chain before either showNews call, so both lines keep
    // their earlier text and links.
    const info::CompanyNews news = net::runLoader(m_client, [&] {
        return info::readCompanyNews(
            net::fetchText(m_client, info::companyPageAddress(m_sinaFinanceSite, code)));
    });
    showNews(*m_rumour, m_rumourLink, info::rumourLineText(news.rumour.title), news.rumour);
    showNews(*m_report, m_reportLink, info::reportLineText(news.report.title), news.report);
}

void LatestInfoBox::getgg(const QString& code)
{
    // The caption is the stock's before the fetch, and stays when the fetch fails.
    setTitle(info::stockInfoBoxCaption(m_state.currentName, m_state.currentCode));
    // The lists are stored before the date is checked, so a date that cannot be read still leaves
    // m_notices holding the new lists while the line keeps its old text.
    const info::NoticeLine line = net::runLoader(m_client, [&] {
        const net::PageText page =
            net::fetchText(m_client, info::noticeListAddress(m_noticeSite, code));
        m_notices = info::readNoticeList(page, m_noticeSite);
        const std::optional<info::NoticeLine> read = info::noticeLine(m_notices.dates, m_clock.today());
        // An empty result means a date that could not be read; throwing sends it down the loader's
        // failure path, the same as a failed fetch.
        if (!read)
            throw std::runtime_error("an announcement date that is not a date");
        return *read;
    });
    showNoticeLine(line);
}

void LatestInfoBox::clearNotices()
{
    m_notices = {};
}

void LatestInfoBox::clearLines()
{
    // The caption goes back to the default first, then every line is blanked together with its
    // link, so a later click on an empty line opens nothing.
    setTitle(defaultCaption);
    showNews(*m_rumour, m_rumourLink, {}, {});
    showNews(*m_report, m_reportLink, {}, {});
    clearNotices();
    m_notice->showLine({});
    m_noticeBadge->hide();
    m_comment->showLine({});
    m_commentLink.clear();
    m_commentBadge->hide();
    m_commentFound->hide();
}

void LatestInfoBox::showLatestComment(const info::LatestCommentLine& line)
{
    m_comment->showLine(line.caption, line.hint);
    m_commentLink = line.link;
    m_commentFound->setText(line.discovered);
    m_commentFound->adjustSize();
    // The found-time label and the comment badge are shown together, only when the line carries a
    // discovery time; an empty one hides both.
    m_commentFound->setVisible(!line.discovered.isEmpty());
    m_commentBadge->setVisible(!line.discovered.isEmpty());
}

void LatestInfoBox::showLatestCommentFailure(const QString& caption)
{
    // Only the caption changes here: the previous link, badge and found time stay as they were.
    m_comment->showLine(caption);
}

void LatestInfoBox::showNews(InfoLineLabel& label, QString& link, const info::NewsLineText& text,
                             const info::NewsItem& item)
{
    label.showLine(text.caption, text.hint);
    link = item.link;
}

void LatestInfoBox::showNoticeLine(const info::NoticeLine& line)
{
    m_notice->showLine(line.text);
    // Any colour other than red is shown as navy.
    m_notice->setLineColour(line.colour == info::LineColour::Red ? red : InfoLineLabel::navy());
    m_noticeBadge->setVisible(line.badge);
}

void LatestInfoBox::openLink(const QString& link)
{
    // A link that is empty or only whitespace does nothing when clicked.
    const QString trimmed = link.trimmed();
    if (!trimmed.isEmpty())
        net::openInBrowser(m_opener, trimmed);
}

void LatestInfoBox::noticeLineClicked()
{
    // With no stock named, the click does nothing and the badge stays visible.
    if (m_state.currentName.isEmpty())
        return;
    m_noticeBadge->hide();
    emit noticesRequested();
}

void LatestInfoBox::commentLineClicked()
{
    // The badge and found time are hidden even when there is no link to open.
    m_commentBadge->hide();
    m_commentFound->hide();
    openLink(m_commentLink);
}

} // namespace ui::main
