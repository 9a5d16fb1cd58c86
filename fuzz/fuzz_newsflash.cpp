// News pages of any content through the news flash reader: a headline has a link ending in
// ".html" standing in the page after the list item marker, and a title standing in the page; a
// link read twice changes the line once; a click opens nothing but a web address.
#include "info/newsflash.h"
#include "net/browseropener.h"

#include "fuzzchecks.h"

#include <cstdint>

using fuzzcheck::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<info::NewsHeadline> item = info::readNewsFlash(page);
    if (!item)
        return 0;
    const qsizetype listItem = page.indexOf(QStringLiteral("<li><span>"));
    check(listItem >= 0);
    check(item->link.endsWith(QStringLiteral(".html")));
    check(page.indexOf(item->link, listItem + 10) >= 0);
    check(item->title.isEmpty() || page.indexOf(item->title, listItem + 10) >= 0);

    info::NewsFlash flash;
    check(info::applyNewsItem(flash, item, {9, 30, 0}));
    check(flash.latestLink == item->link && flash.line.unread && flash.line.hint == item->title);
    check(flash.line.caption == QStringLiteral("快讯(09:30:00)") + item->title);
    const info::NewsFlash shown = flash;
    check(!info::applyNewsItem(flash, item, {9, 40, 0}) && flash == shown);

    const info::NewsClick click = info::clickNewsFlash(flash);
    check(click.markRead && !flash.line.unread);
    check(click.open.has_value() == net::isOpenableAddress(item->link));
    return 0;
}
