// Company pages of any content through the rumour and report reader and the line texts: every
// title and link stands in the page, a link is openable exactly when it is an http or https
// address, and a rumour caption is the title or its start with "...".
#include "info/companynews.h"
#include "net/browseropener.h"
#include "net/markerscan.h"

#include "fuzzchecks.h"

#include <cstdint>

using fuzzcheck::check;

namespace {

void checkItem(const QString& page, const info::NewsItem& item)
{
    check(page.contains(item.title));
    check(page.contains(item.link));
    check(item.openable == net::isOpenableAddress(item.link));
    if (item.title.isEmpty() && item.link.isEmpty())
        check(!item.openable);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const info::CompanyNews news = info::readCompanyNews(page);
    checkItem(page, news.rumour);
    checkItem(page, news.report);
    // A cut start inside ".shtml" leaves only its tail.
    check(news.rumour.link.endsWith(u".shtml") || QStringView(u".shtml").endsWith(news.rumour.link));
    check(net::trimControls(news.rumour.link) == news.rumour.link);
    if (!news.rumour.title.isEmpty() || !news.rumour.link.isEmpty())
        check(page.contains(u"资讯</a>]"));
    if (!news.report.title.isEmpty() || !news.report.link.isEmpty())
        check(page.contains(u"<span>研究报告</span>"));

    const info::NewsLineText rumour = info::rumourLineText(news.rumour.title);
    check(rumour.hint == net::trimControls(news.rumour.title));
    if (rumour.caption != news.rumour.title) {
        check(rumour.caption.endsWith(u"..."));
        const QString start = rumour.caption.chopped(3);
        check(news.rumour.title.startsWith(start) && start.size() < news.rumour.title.size());
        check(start.toUcs4().size() == 16);
    }
    check(info::reportLineText(news.report.title).caption == news.report.title);
    return 0;
}
