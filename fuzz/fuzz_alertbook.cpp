// The service's shared per-stock rounds and the client's engine run phone by phone, side by side
// on watch lists, quote rows and round times the input chooses; any difference in the codes asked
// for, the messages (text, kind, stock, order) or the state is a crash.
#include "service/alertbook.h"
#include "service/phonewatch.h"
#include "support/enginerounds.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Aborts instead of throwing, so the fuzzer records any disagreement between the two sides as a
// crash, together with the input that caused it.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The input read byte by byte; past its end every byte is 0.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    int next() { return m_at < m_size ? m_data[m_at++] : 0; }
    // Maps one byte into 0..n-1 by modulo; for example, byte 200 with n = 9 gives 2. n must be
    // positive, and since a byte is at most 255, only small n give every value.
    int below(int n) { return next() % n; }
    bool done() const { return m_at >= m_size; }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[below(int(N))];
    }
    // Digits come only from '1' to '9', so a number never starts with 0; byte 10 gives '1' + 1 =
    // '2'.
    QString digits(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(u'1' + below(9));
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// codes and names are paired by index in watchOf, while rowOf picks a name independently, so a
// row's name may not belong to its code.
const char* const codes[] = {"600036", "000001", "600519", "900002"};
const char* const names[] = {"招商银行", "平安", "平安(000001)", ""};

store::WatchList watchOf(Bytes& in)
{
    static const char* const flags[] = {"1111", "1000", "0100", "0010", "0001", "0111", "1", "", "x1"};
    static const char* const figures[] = {"1", "3", "4", "5", "6", "9", "0", "", "x", "-2"};
    static const char* const minutes[] = {"10", "20", "30", "60", "15"};
    service::WatchCopy copy;
    // A phone has 1 to 12 stocks drawn from only four codes, so the same code often appears more
    // than once in one list.
    const int count = 1 + in.below(12);
    for (int i = 0; i < count; ++i) {
        const int c = in.below(4);
        service::WatchStock stock{QString::fromLatin1(codes[c]), QString::fromUtf8(names[c]),
                                  QString::fromLatin1(in.pick(flags)), QString::fromLatin1(in.pick(figures)),
                                  QString::fromLatin1(in.pick(figures)), QString::fromLatin1(in.pick(figures)),
                                  QString::fromLatin1(in.pick(minutes))};
        // Bit 0 adds the stock to wave 1 and bit 2 adds it to wave 3, but bit 1 *clear* adds it to
        // wave 2. So 0 (also what is read past the end) gives wave 2 only, and 7 gives waves 1 and
        // 3.
        const int waves = in.next();
        if (waves & 1)
            copy.wave1.push_back(stock);
        if (!(waves & 2))
            copy.wave2.push_back(stock);
        if (waves & 4)
            copy.wave3.push_back(stock);
    }
    return service::watchListOf(copy);
}

quotes::QuoteRow rowOf(Bytes& in, const QString& code)
{
    static const char* const percents[] = {"9.5%", "-9.5%", "9.0%", "0", "3.2%", "-5.0%", "10%", "", "x", "5%"};
    static const char* const changes[] = {"0.31", "-0.40", "0", "-"};
    const int c = in.below(4);
    // Seven times in eight the row carries the asked code. Otherwise it carries a code from the
    // table, which may be a different stock.
    QStringList fields{QStringLiteral("v"), in.below(8) ? code : QString::fromLatin1(codes[c]),
                       QString::fromUtf8(names[in.below(4)])};
    fields << QStringLiteral("12.34") << QString::fromLatin1(in.pick(percents)) << QString::fromLatin1(in.pick(changes))
           << QStringLiteral("12.33") << in.digits(1 + in.below(7)) << QStringLiteral("12.35")
           << in.digits(1 + in.below(7)) << in.digits(1 + in.below(7)) << QStringLiteral("1.5")
           << QStringLiteral("12.00") << QString() << QStringLiteral("12.50") << QStringLiteral("11.90")
           << (in.below(2) ? QStringLiteral("-") : QString()) << in.digits(1 + in.below(7));
    // The full row has 18 fields. One row in 16 is cut to 0..17 fields, so both sides also see
    // short rows.
    if (in.below(16) == 0)
        fields.resize(in.below(18));
    return quotes::QuoteRow(fields);
}

// Several instants come in pairs a millisecond apart, such as 9:29:59.999 and 9:30, so rounds land
// on either side of an edge.
const QTime boundaries[] = {QTime(9, 28), QTime(9, 29, 59, 999), QTime(9, 30), QTime(9, 30, 0, 999), QTime(10, 0),
                            QTime(11, 30), QTime(11, 33), QTime(13, 0), QTime(13, 0, 0, 999), QTime(15, 0),
                            QTime(15, 3), QTime(15, 9, 59, 999)};

QDateTime nextInstant(Bytes& in, const QDateTime& now)
{
    // Cases 0-6 each have one chance in nine; 7 and 8 share the default. The default jumps 0..5
    // whole hours, where 0 repeats the same instant. Case 5 goes back by up to 255 × 997 ms, and
    // case 6 goes 1-3 days ahead.
    switch (in.below(9)) {
    case 0:
        return now.addSecs(5);
    case 1:
        return now.addSecs(299 + in.below(3)); // around the end of a hold
    case 2:
        return now.addMSecs(in.next() * 25);
    case 3:
        return QDateTime(now.date(), in.pick(boundaries));
    case 4:
        return now.addSecs(in.next() * 17);
    case 5:
        return now.addMSecs(-in.next() * 997);
    case 6:
        return QDateTime(now.date().addDays(1 + in.below(3)), in.pick(boundaries));
    default:
        return now.addSecs(3600 * in.below(6));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    testsupport::EngineRounds engine;
    service::AlertBook book;
    quint64 generation = 0;
    const int phones = 1 + in.below(3);
    // Each save reads a fresh watch list from the input and hands it to both sides. Phone p's
    // number is 13800000000 + p. An existing book phone is replaced in place, with the old one
    // passed in and a new generation. The first saves run in index order, so push_back puts phone
    // p at index p.
    const auto save = [&](int p) {
        const QString sn = QString::number(13800000000LL + p);
        const store::WatchList watch = watchOf(in);
        engine.setPhone(sn, watch);
        auto& list = book.phones();
        if (std::size_t(p) < list.size())
            list[std::size_t(p)] = book.makePhone(sn, watch, &list[std::size_t(p)], ++generation);
        else
            list.push_back(book.makePhone(sn, watch, nullptr, ++generation));
    };
    for (int p = 0; p < phones; ++p)
        save(p);
    // The run starts on a day from 7 to 13 December 2026, at one of the boundary times.
    QDateTime now(QDate(2026, 12, 7 + in.below(7)), in.pick(boundaries));
    // At most 64 rounds; the run also ends once the input is used up.
    for (int round = 0; round < 64 && !in.done(); ++round) {
        // One round in 16 re-saves a random phone between rounds.
        if (in.below(16) == 0)
            save(in.below(phones));
        engine.rearm(now);
        book.rearm(now);
        const QStringList asked = engine.plan(now);
        service::AlertBook::Plan plan = book.plan(now);
        // QStringList equality is ordered, so the book must ask for the same codes in the same
        // order as the engine.
        check(plan.codes == asked);
        testsupport::EngineRounds::Rows rows;
        for (const QString& code : asked) {
            // One asked code in 12 gets no row, which exercises failed evaluations on both sides.
            if (in.below(12))
                rows.insert(code, rowOf(in, code));
        }
        // The quotes are stamped 0, 700, 1400 or 2100 ms after the round time.
        const QDateTime madeAt = now.addMSecs(in.below(4) * 700);
        const testsupport::EngineRounds::Result expected = engine.finish(rows, madeAt);
        const service::AlertBook::Outcome outcome = book.evaluate(plan, rows, madeAt);
        check(outcome.evaluated == expected.evaluated && outcome.failed == expected.failed);
        const std::vector<service::OutboxMessage> messages = book.messagesOf(outcome);
        check(messages.size() == expected.messages.size());
        for (std::size_t i = 0; i < expected.messages.size(); ++i) {
            const auto& e = expected.messages[i];
            const auto& m = messages[i];
            check(m.phone == e.phone && m.stock == e.message.stock && m.kind == e.message.kind
                  && m.text == e.message.text);
        }
        // Nine rounds in ten are committed on both sides. In the rest, neither side commits, and
        // the state comparison below still has to hold.
        if (in.below(10)) {
            engine.commit();
            book.commit(plan);
        }
        // Phones are matched by index, which holds because save keeps both lists in the same
        // order.
        for (std::size_t p = 0; p < engine.phones().size(); ++p) {
            const auto& expectedPhone = engine.phones()[p];
            const alerts::AlertState state = book.stateOf(book.phones()[p]);
            const alerts::AlertState& e = expectedPhone.state;
            check(state.limitAlerted == e.limitAlerted && state.bigTradeCooldown == e.bigTradeCooldown
                  && state.bigOrderCooldown == e.bigOrderCooldown && state.riseFallCooldown == e.riseFallCooldown
                  && state.openBroadcastDone == e.openBroadcastDone
                  && state.middayBroadcastDone == e.middayBroadcastDone
                  && state.closeBroadcastDone == e.closeBroadcastDone && state.day == e.day
                  && state.quoteTimerStopped == e.quoteTimerStopped);
            check(book.reportsOf(book.phones()[p]) == expectedPhone.reports);
        }
        now = nextInstant(in, now);
    }
    return 0;
}
