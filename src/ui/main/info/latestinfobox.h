#pragma once

#include "info/companynews.h"
#include "info/forumcomments.h"
#include "info/notices.h"

#include <QGroupBox>

class QLabel;

namespace app {
class Clock;
struct MainState;
struct MainTables;
struct Sites;
} // namespace app

namespace net {
class BrowserOpener;
class HttpClient;
} // namespace net

namespace ui {
class InfoLineLabel;
}

namespace ui::main {

// The stock information box GroupBox6: the latest rumour (Label36) and research report (Label39)
// of the company page (getyg), the announcement line (Label15, getgg) with its "new" badge
// Image3, and the latest forum post (Label45) with its badge Image13 and the time it was found
// (Label19). The rumour, report and announcement pages are read through IdHTTP2 by the dashboard
// load; a click on a line opens its item, a click on the announcement line asks for the
// announcement window. Every line belongs to the stock it was read for.
class LatestInfoBox final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LatestInfoBox)

public:
    LatestInfoBox(QWidget& column, const app::MainState& state, net::HttpClient& client,
                  const app::Sites& sites, const app::Clock& clock, net::BrowserOpener& opener);

    void bindSteps(app::MainTables& tables);

    // getyg: the company page's newest rumour and report; an item the page lacks leaves its line
    // empty. A failure ends the chain silently.
    void getyg(const QString& code);
    // getgg: the box caption for the stock, then the announcement lists and the line. A failure,
    // a date that is not one included, ends the chain silently.
    void getgg(const QString& code);
    // The announcement lists emptied.
    void clearNotices();
    // Every line of the stock emptied, with its link, badge and announcement lists, and the
    // caption naming the stock put back: a new stock never shows the last one's items,
    // whichever of its loaders fail.
    void clearLines();

    // The latest-comment line after a read of the forum page, or its caption after a failure.
    void showLatestComment(const info::LatestCommentLine& line);
    void showLatestCommentFailure(const QString& caption);

    const info::NoticeLists& notices() const { return m_notices; }

signals:
    // The announcement line was clicked with a stock on the window: the window of every
    // announcement is wanted.
    void noticesRequested();

private:
    void showNews(InfoLineLabel& label, QString& link, const info::NewsLineText& text,
                  const info::NewsItem& item);
    void showNoticeLine(const info::NoticeLine& line);
    void openLink(const QString& link);
    void noticeLineClicked();
    void commentLineClicked();

    const app::MainState& m_state;
    net::HttpClient& m_client;
    QString m_sinaFinanceSite;
    QString m_noticeSite;
    const app::Clock& m_clock;
    net::BrowserOpener& m_opener;

    QString m_rumourLink;
    QString m_reportLink;
    QString m_commentLink;
    info::NoticeLists m_notices;

    InfoLineLabel* m_rumour;
    InfoLineLabel* m_report;
    InfoLineLabel* m_notice;
    InfoLineLabel* m_comment;
    QLabel* m_noticeBadge;
    QLabel* m_commentBadge;
    QLabel* m_commentFound;
};

} // namespace ui::main
