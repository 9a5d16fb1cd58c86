// A phone's saved alert state as the database hands it back: any text. A text that is refused
// leaves the phone as it was; a text taken over saves as itself again (a state read back is the
// state that was read), and nothing overflows.
#include "service/alertbook.h"
#include "service/phonewatch.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

service::WatchCopy copyOf(int stocks)
{
    static const char* const codes[] = {"600036", "000001", "600519"};
    service::WatchCopy copy;
    for (int i = 0; i < stocks; ++i) {
        copy.wave1.push_back({QString::fromLatin1(codes[i % 3]), QStringLiteral("招商银行"), QStringLiteral("1111"),
                              QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("10")});
        copy.wave3.push_back(copy.wave1.back());
    }
    return copy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool sameCopy = data[0] & 1;
    const int stocks = data[0] >> 1 & 3;
    const QString saved = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    service::AlertBook book;
    book.rearm(QDateTime(QDate(2026, 12, 10), QTime(10, 30)));
    const store::WatchList watch = service::watchListOf(copyOf(stocks));
    service::AlertBook::Phone phone = book.makePhone(QStringLiteral("13800000001"), watch, nullptr, 1);
    const QString before = book.savedState(phone);
    if (!book.restoreState(phone, saved, sameCopy)) {
        check(book.savedState(phone) == before);
        return 0;
    }
    const QString taken = book.savedState(phone);
    service::AlertBook::Phone again = book.makePhone(QStringLiteral("13800000001"), watch, nullptr, 2);
    check(book.restoreState(again, taken, true));
    check(book.savedState(again) == taken);
    return 0;
}
