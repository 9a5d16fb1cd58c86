// The simulated news page read with the client's news flash reader: its first headline is the
// news desk's latest, a new one comes every 7 to 15 minutes of market time, and each opens.
#include "info/newsflash.h"
#include "market/newswire.h"
#include "net/browseropener.h"
#include "server/sitefixture.h"

#include <gtest/gtest.h>

namespace {

// The fixed market day for both tests; every instant below falls on it.
const QDate kThursday(2026, 12, 10);

class NewsFlashPageTest : public servertest::SiteFixture {
protected:
    // Fetches the news page as it is served at `now` and parses it with the client's news flash
    // reader; an empty optional means the reader found no headline on the page.
    std::optional<info::NewsHeadline> headlineAt(const QDateTime& now)
    {
        return info::readNewsFlash(page(QStringLiteral("/news/cgszb.html"), now));
    }
};

TEST_F(NewsFlashPageTest, FirstHeadlineIsTheDesksLatestAndChangesEveryFewMinutes)
{
    QString lastLink;
    QDateTime lastChange;
    int changes = 0;
    // Loads the page once per simulated minute from 9:00 through 12:00 inclusive, 181 loads in
    // all. Each time, the first link must lead to /news/a/<id>.html of the wire's latest listed
    // item, carry its title, and that item must not be dated after `now`.
    for (QDateTime now(kThursday, QTime(9, 0)); now <= QDateTime(kThursday, QTime(12, 0)); now = now.addSecs(60)) {
        const auto item = headlineAt(now);
        ASSERT_TRUE(item.has_value()) << qPrintable(now.toString());
        const market::Headline latest = market::NewsWire::listedAt(model, now).front();
        EXPECT_EQ(item->link, base() + QStringLiteral("/news/a/") + latest.id + QStringLiteral(".html"));
        EXPECT_EQ(item->title, latest.title);
        EXPECT_LE(latest.at, now);
        if (item->link == lastLink)
            continue;
        // The first page seen shows a headline of before 9:00: only later changes are timed.
        if (!lastLink.isEmpty()) {
            // lastChange stays invalid until the first counted change, so timing starts at the
            // second change; minutes are truncated, e.g. changes seen at 9:04 and 9:12 give 8.
            if (lastChange.isValid()) {
                const qint64 minutes = lastChange.secsTo(now) / 60;
                EXPECT_GE(minutes, 7) << qPrintable(now.toString());
                EXPECT_LE(minutes, 15) << qPrintable(now.toString());
            }
            lastChange = now;
            ++changes;
        }
        lastLink = item->link;
    }
    // At least 12 changes in the 180 minutes, which matches a headline at least every 15 minutes.
    EXPECT_GE(changes, 12);
}

TEST_F(NewsFlashPageTest, HeadlinesOpenOnceOut)
{
    const QDateTime now(kThursday, QTime(10, 31));
    const auto item = headlineAt(now);
    ASSERT_TRUE(item.has_value());
    // The link must pass the client's openable-address check; cutting base() off it leaves the
    // path on this server, such as /news/a/<id>.html.
    ASSERT_TRUE(net::isOpenableAddress(item->link));
    const QString path = item->link.mid(base().size());
    // The article page carries the title as markup, so it is compared HTML-escaped.
    EXPECT_TRUE(page(path, now).contains(item->title.toHtmlEscaped()));

    // An id is the headline's time as yyyyMMddHHmm; the day's last time is expected to give 404 at
    // 10:31, so an article not yet out is not served.
    const std::vector<QDateTime> times = market::NewsWire::timesOf(model, kThursday);
    const QString future = times.back().toString(QStringLiteral("yyyyMMddHHmm"));
    EXPECT_EQ(fetch(QStringLiteral("/news/a/%1.html").arg(future), now).status, 404);
    // An id for exactly 10:31 is served only if a headline falls on that minute, so the expected
    // status follows from whether `now` is among the day's times.
    EXPECT_EQ(fetch(QStringLiteral("/news/a/202612101031.html"), now).status,
              std::count(times.begin(), times.end(), now) ? 200 : 404);
    // Month 13 is no date, so this id is never served.
    EXPECT_EQ(fetch(QStringLiteral("/news/a/202613011200.html"), now).status, 404);
}

} // namespace
