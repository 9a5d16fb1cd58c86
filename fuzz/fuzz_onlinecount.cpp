// Service pages of any content through the online count reader: a count stands in the page,
// trimmed, holding no "</body>"; a count the service wraps in its page reads back as it was sent.
#include "info/onlinecount.h"
#include "net/markerscan.h"
#include "net/serviceenvelope.h"

#include "fuzzchecks.h"

#include <cstdint>

using fuzzcheck::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<QString> count = info::readOnlineCount(page)) {
        check(page.contains(net::envelopeMarker) && page.contains(net::envelopeEnd));
        check(page.contains(*count));
        check(net::trimControls(*count) == *count);
        check(!count->contains(net::envelopeEnd));
    }
    // The same bytes as the payload the service sends.
    if (!page.contains(net::envelopeMarker) && !page.contains(net::envelopeEnd))
        check(info::readOnlineCount(net::envelopePage(page)) == net::trimControls(page).toString());
    return 0;
}
