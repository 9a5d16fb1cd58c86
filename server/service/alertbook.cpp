/*
 * Tracks each registered phone's watched stocks and their alert state, and turns each round of
 * quotes into the popups, broadcasts and timed reports that phone is due. A round runs in three
 * steps. First, plan reads the clock, steps the report clocks and lists the jobs and the codes
 * whose quotes must be fetched. Next, evaluate parses each fetched row once into shared texts and
 * checks the jobs, spread over several threads when the round is large. Then commit writes the
 * fetched jobs' results back into the phones, while a phone's generation lets evaluation drop a
 * job whose phone was rebuilt in between. Cooldowns run on a counter of elapsed seconds advanced
 * by rearm, and savedState and restoreState carry a phone's state across restarts by turning that
 * counter back into wall-clock seconds.
 */
#include "service/alertbook.h"

#include "alerts/phonemessages.h"
#include "app/clock.h"
#include "app/tradinghours.h"
#include "quotes/direction.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

namespace service {

namespace {

using alerts::TickWork;
using quotes::Direction;

// After this many counted seconds every held-back alert is armed again.
constexpr qint64 kLongestHold = 301;
// An alert fired at counter value f is armed again once the counter passes f + 300; with
// kLongestHold at 301, one long gap always crosses this.
constexpr qint64 kRearmAfter = 300;
// Limit popups fire above +9.0 or below -9.0 percent; exactly 9.0 fires neither.
constexpr double kLimitPercent = 9.0;
// Change::what keeps one bit per cooldown alert below AlertCount; the limit alert, which has no
// cooldown, takes the next bit up.
constexpr quint8 kLimitFired = 1u << AlertBook::AlertCount;
// Report intervals in minutes: a stock's report minutes pick one slot through intervalSlot, and
// each Row holds one report message per slot.
constexpr std::array<int, 4> kIntervals{10, 20, 30, 60};
// Fewer jobs than this are not worth a thread of their own.
constexpr std::size_t kJobsPerPart = 2000;

// Maps report minutes to their slot, e.g. 30 gives 2; any other value, including the 0 that
// makePhone stores for an unreadable interval, gives -1, so that stock gets no reports.
int intervalSlot(int minutes)
{
    const auto found = std::find(kIntervals.begin(), kIntervals.end(), minutes);
    return found == kIntervals.end() ? -1 : int(found - kIntervals.begin());
}

// A popup of a stock, made once per round for every phone that watches the stock.
struct Popup {
    // alertPass matches this against the rows' prefixes to decide which stock the sent message
    // names.
    QString firstLine;
    alerts::PhoneMessage message;
};

// One code's quote row as every phone's tick reads it, parsed once per round.
struct Row {
    quotes::QuoteRow quote;
    // False when the quote lacks fields; such a row still carries its reports but none of the
    // popup or broadcast texts, and evaluateJob refuses it for alert passes and broadcasts.
    bool complete = false;
    QString code;   // field 2
    QString prefix; // "注意:name(code)", what the popups begin with
    // Empty when the change text is empty or does not parse; a phone's alert pass then stops at
    // the first stock whose check needs it.
    std::optional<double> percent;
    // These hold text lengths of fields 18, 8 and 10, not their values: checkStock compares these
    // digit counts with the stock's thresholds.
    int lastDigits = 0;
    int bidDigits = 0;
    int askDigits = 0;
    Popup limitUp, limitDown, riseUp, riseDown, bigTrade, bidOrder, askOrder;
    // Filled only in broadcast windows.
    alerts::PhoneMessage broadcast;
    std::array<alerts::PhoneMessage, kIntervals.size()> reports;
};

QString changeOf(const quotes::QuoteRow& quote)
{
    // A bare zero change is shown as 0.0 in every text built from it.
    const QString change = quote.field(5);
    return change == QLatin1String("0") ? QStringLiteral("0.0") : change;
}

std::optional<double> percentOf(const QString& change)
{
    bool ok = false;
    // The last character is dropped before parsing, so a text of 5.23 plus one trailing character
    // gives 5.23; an empty text leaves ok false and gives no value.
    const double value = change.isEmpty() ? 0.0 : change.chopped(1).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// Up and down lines differ only in the word before the amount and the arrow; tight only drops the
// space before the down arrow, for the big trade and order popups.
QString priceLine(const quotes::QuoteRow& q, const QString& change, Direction direction, bool tight)
{
    const bool up = direction == Direction::Up;
    return QStringLiteral("最新价:") + q.field(4) + (up ? QStringLiteral(" 涨:") : QStringLiteral(" 跌:")) + q.field(6)
           + QStringLiteral("元 幅度:") + change
           + (up ? QStringLiteral(" ↑") : tight ? QStringLiteral("↓") : QStringLiteral(" ↓"))
           + QStringLiteral(" 成交量:") + q.field(11) + QStringLiteral("手");
}

// Pairs the first line with the message built from both lines, so one message object serves every
// phone watching the code.
Popup popupOf(alerts::PopupKind kind, const QString& firstLine, const QString& secondLine, Direction direction,
              const QString& code)
{
    return {firstLine, alerts::popupMessage({kind, firstLine, secondLine, direction}, code)};
}

QString broadcastTitle(TickWork work, const QString& clock)
{
    return QStringLiteral("现在(") + clock
           + (work == TickWork::OpeningBroadcast ? QStringLiteral(")播报开盘价")
              : work == TickWork::MiddayBroadcast ? QStringLiteral(")播报午间收盘价")
                                                  : QStringLiteral(")播报收盘价"));
}

// Builds everything a round can send about one code, once for all phones, so per-phone checks only
// pick ready messages by pointer. Reports are built first and exist even for incomplete rows; the
// rest needs every field.
std::unique_ptr<Row> rowOf(const quotes::QuoteRow& quote, TickWork window, const QDateTime& madeAt,
                           const QString& clock)
{
    auto row = std::make_unique<Row>();
    row->quote = quote;
    row->complete = quote.complete();
    for (std::size_t i = 0; i < kIntervals.size(); ++i)
        row->reports[i] = alerts::reportMessage(quote, kIntervals[i], madeAt);
    if (!row->complete)
        return row;
    const QString change = changeOf(quote);
    row->code = quote.field(2);
    row->prefix = QStringLiteral("注意:") + quote.field(3) + u'(' + row->code + u')';
    row->percent = percentOf(change);
    row->lastDigits = int(quote.field(18).size());
    row->bidDigits = int(quote.field(8).size());
    row->askDigits = int(quote.field(10).size());

    using alerts::PopupKind;
    const QString& code = row->code;
    const QString up = priceLine(quote, change, Direction::Up, false);
    const QString down = priceLine(quote, change, Direction::Down, false);
    // Big trade and order popups point the way field 6 moved rather than a fixed direction.
    const Direction moved = quotes::directionOf(quote.field(6));
    const QString moveLine = priceLine(quote, change, moved, true);
    row->limitUp = popupOf(PopupKind::Limit, row->prefix + QStringLiteral(" 股价接近涨停或已涨停"), up, Direction::Up, code);
    row->limitDown =
        popupOf(PopupKind::Limit, row->prefix + QStringLiteral(" 股价接近跌停或已跌停"), down, Direction::Down, code);
    row->riseUp = popupOf(PopupKind::RiseFall, row->prefix + QStringLiteral(" 涨幅超过") + change, up, Direction::Up, code);
    row->riseDown =
        popupOf(PopupKind::RiseFall, row->prefix + QStringLiteral(" 跌幅超过") + change, down, Direction::Down, code);
    // A minus sign in field 17 marks the trade as a sell.
    const bool sell = quote.field(17).contains(u'-');
    row->bigTrade = popupOf(PopupKind::BigTrade,
                            row->prefix + QStringLiteral("在") + clock + QStringLiteral("有") + quote.field(18)
                                + (sell ? QStringLiteral("手大卖单成交") : QStringLiteral("手大买单成交")),
                            moveLine, moved, code);
    row->bidOrder = popupOf(PopupKind::BigOrder,
                            row->prefix + clock + QStringLiteral("在买①出现") + quote.field(8) + QStringLiteral("手买单"),
                            moveLine, moved, code);
    row->askOrder = popupOf(PopupKind::BigOrder,
                            row->prefix + clock + QStringLiteral("在卖①出现") + quote.field(10) + QStringLiteral("手卖单"),
                            moveLine, moved, code);
    // Broadcast texts are built only in broadcast windows, the only time evaluateJob reads them.
    if (window != TickWork::AlertPass) {
        const bool opening = window == TickWork::OpeningBroadcast;
        alerts::Broadcast broadcast;
        broadcast.title = broadcastTitle(window, clock);
        broadcast.priceCaption = opening ? QStringLiteral("开盘价") : QStringLiteral("收盘价");
        // Opening broadcasts show field 13 and the others field 4; the arrow follows whether the
        // change text has a minus sign.
        const alerts::BroadcastRow line{1, quote.field(3) + u'(' + code + u')', quote.field(opening ? 13 : 4),
                                        change + (change.contains(u'-') ? u'↓' : u'↑'), quote.field(11)};
        row->broadcast = alerts::broadcastMessage(broadcast, line, code);
    }
    return row;
}

// The day of a report clock: the service's clock is a calendar date of our era.
qint32 julianDayOf(const QDate& day)
{
    // An invalid date maps to kNoDay, which report clocks read as no clock yet.
    return day.isValid() ? qint32(day.toJulianDay()) : AlertBook::kNoDay;
}

// The broadcast whose minutes the round's time falls in, else the alert pass.
TickWork windowAt(app::DayTime time)
{
    if (app::inOpeningBroadcastMinutes(time))
        return TickWork::OpeningBroadcast;
    if (app::inMiddayBroadcastMinutes(time))
        return TickWork::MiddayBroadcast;
    if (app::inClosingBroadcastMinutes(time))
        return TickWork::ClosingBroadcast;
    return TickWork::AlertPass;
}

// Only called with a broadcast window; any other value falls through to closeDone.
bool broadcastDone(const AlertBook::Phone& phone, TickWork work)
{
    return work == TickWork::OpeningBroadcast ? phone.openDone
           : work == TickWork::MiddayBroadcast ? phone.middayDone
                                               : phone.closeDone;
}

// One stock of a phone's alert pass, as the client's engine checks it. False when a figure is no
// number: the tick ends there, keeping what it raised and changed before.
bool checkStock(const AlertBook::Stock& stock, const Row& row, bool trading, bool limitAlerted, bool armed[],
                AlertBook::Change& change, std::vector<const Popup*>& raised)
{
    // Flag n is bit n-1, set from the nth character of the watch flags: 1 guards the limit check,
    // 2 rise/fall, 3 big trade, 4 big order.
    const auto flag = [&](int n) { return (stock.flags >> (n - 1)) & 1u; };
    // Set only when that threshold text parsed as an integer.
    const auto figure = [&](AlertBook::Alert alert) { return (stock.figures >> alert) & 1u; };
    // Disarms the alert for the rest of this stock's check and records it so commit stamps its
    // fire time.
    const auto fire = [&](AlertBook::Alert alert) {
        armed[alert] = false;
        change.what |= quint8(1u << alert);
    };
    // limitAlerted is a local copy: raising it here also silences this call's order alerts, which
    // is why the limit check runs before them. The limit alert then stays quiet until startDay
    // clears Stock::limitAlerted.
    if (flag(1) && !limitAlerted && trading) {
        if (!row.percent)
            return false;
        if (*row.percent > kLimitPercent) {
            limitAlerted = true;
            change.what |= kLimitFired;
            raised.push_back(&row.limitUp);
        }
        if (*row.percent < -kLimitPercent) {
            limitAlerted = true;
            change.what |= kLimitFired;
            raised.push_back(&row.limitDown);
        }
    }
    // A missing big trade threshold ends the tick even before trading is tested, unlike the order
    // and rise checks below.
    if (flag(3)) {
        if (!figure(AlertBook::BigTrade))
            return false;
        // Example: field 18 reading 1500 has 4 digits and fires for a threshold of 4 or less.
        if (row.lastDigits >= stock.bigTrade && trading && armed[AlertBook::BigTrade]) {
            fire(AlertBook::BigTrade);
            raised.push_back(&row.bigTrade);
        }
    }
    // armed is tested once before both sides, so a bid and an ask over the threshold can both
    // raise in the same tick.
    if (flag(4) && trading && armed[AlertBook::BigOrder]) {
        if (!figure(AlertBook::BigOrder))
            return false;
        // A stock whose limit alert fired gets no more order alerts.
        if (row.bidDigits >= stock.bigOrder && !limitAlerted) {
            fire(AlertBook::BigOrder);
            raised.push_back(&row.bidOrder);
        }
        if (row.askDigits >= stock.bigOrder && !limitAlerted) {
            fire(AlertBook::BigOrder);
            raised.push_back(&row.askOrder);
        }
    }
    if (flag(2) && trading && armed[AlertBook::RiseFall]) {
        if (!figure(AlertBook::RiseFall) || !row.percent)
            return false;
        const double p = *row.percent;
        // riseFall is a whole percent: with 5, a change of 5.01 fires and 5.0 does not.
        if (p > stock.riseFall) {
            fire(AlertBook::RiseFall);
            raised.push_back(&row.riseUp);
        }
        if (p < -double(stock.riseFall)) {
            fire(AlertBook::RiseFall);
            raised.push_back(&row.riseDown);
        }
    }
    return true;
}

} // namespace

// Builds a phone's stocks afresh from the watch list, keeping from the phone it replaces only the
// day, the broadcast flags and the timer flag; stock cooldowns, limit and report states are not
// carried over.
AlertBook::Phone AlertBook::makePhone(const QString& sn, const store::WatchList& watch, const Phone* before,
                                      quint64 generation)
{
    Phone phone;
    phone.sn = sn;
    phone.generation = generation;
    if (before) {
        phone.day = before->day;
        phone.openDone = before->openDone;
        phone.middayDone = before->middayDone;
        phone.closeDone = before->closeDone;
        phone.quoteTimerStopped = before->quoteTimerStopped;
    }
    // Only the first completeCount entries are read, at the same index in every watch array.
    const int count = watch.completeCount();
    phone.stocks.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Stock& stock = phone.stocks[std::size_t(i)];
        stock.code = codeId(watch.watchCodes[i]);
        const QString& flags = watch.watchFlags[i];
        // Example: flags 1010 set bits 0 and 2, the limit and big trade checks; a shorter text
        // leaves the remaining bits off.
        for (int n = 1; n <= 4; ++n) {
            if (flags.size() >= n && flags[n - 1] == u'1')
                stock.flags |= quint8(1u << (n - 1));
        }
        // toInt stores 0 on failure, but the figures bit stays clear, so checkStock ends the tick
        // instead of using that 0.
        const auto parse = [&](const QString& text, Alert alert, qint32& value) {
            bool ok = false;
            value = text.toInt(&ok);
            if (ok)
                stock.figures |= quint8(1u << alert);
        };
        parse(watch.watchBigTrade[i], BigTrade, stock.bigTrade);
        parse(watch.watchBigOrder[i], BigOrder, stock.bigOrder);
        parse(watch.watchRiseFall[i], RiseFall, stock.riseFall);
        stock.broadcast = watch.watchBroadcast[i] == QLatin1String("1");
        stock.reported = watch.watchReport[i] == QLatin1String("1");
        // An unreadable interval becomes 0, which intervalSlot never matches.
        stock.minutes = quint8(alerts::reportIntervalOf(watch.watchReportMinutes[i]).value_or(0));
    }
    return phone;
}

// A new day: its broadcasts and limit alerts are still to come.
void AlertBook::startDay(Phone& phone, const QDate& day)
{
    // Only the day's flags reset; cooldowns and report clocks carry over.
    phone.day = day;
    phone.openDone = phone.middayDone = phone.closeDone = false;
    for (Stock& stock : phone.stocks)
        stock.limitAlerted = false;
}

// Interns codes: ids are dense indices into m_codes in first-seen order and are never removed, so
// plan and Shared size plain vectors by m_codes.size().
int AlertBook::codeId(const QString& code)
{
    const auto found = m_codeIds.constFind(code);
    if (found != m_codeIds.cend())
        return *found;
    const int id = int(m_codes.size());
    m_codeIds.insert(code, id);
    m_codes << code;
    return id;
}

void AlertBook::rearm(const QDateTime& now)
{
    // The first call, or a clock that went backwards, only resets the reference; a backward step
    // adds nothing to the counter.
    if (!m_rearmedAt.isValid() || now < m_rearmedAt) {
        m_rearmedAt = now;
        m_rearmedSecs = now.toSecsSinceEpoch();
        return;
    }
    // Whole seconds only: a sub-second gap adds nothing and leaves the reference in place, so
    // fractions add up over later calls.
    const qint64 seconds = m_rearmedAt.secsTo(now);
    if (seconds <= 0)
        return;
    // Counting more than the longest hold at once frees the same alerts.
    m_rearmCount += std::min(seconds, kLongestHold);
    // The reference moves by the full gap, not the capped amount, so seconds beyond 301 are never
    // counted later.
    m_rearmedAt = m_rearmedAt.addSecs(seconds);
    m_rearmedSecs = m_rearmedAt.toSecsSinceEpoch();
}

bool AlertBook::armed(const Stock& stock, Alert alert, qint64 count) const
{
    // Example: fired at count 1000, the alert is armed again from count 1301.
    const qint64 fired = stock.firedAt[alert];
    return fired == kArmed || count - fired > kRearmAfter;
}

// As alerts::stepReport for each reported stock, with the round's marks: a due report waits for
// the commit, any other clock moves at once.
void AlertBook::stepReports(Phone& phone, const ReportMarks& marks, qint32 reportDay, std::vector<DueReport>& due)
{
    for (std::size_t i = 0; i < phone.stocks.size(); ++i) {
        Stock& stock = phone.stocks[i];
        if (!stock.reported)
            continue;
        const int slot = intervalSlot(stock.minutes);
        if (slot < 0 || !marks[std::size_t(slot)])
            continue;
        const int mark = *marks[std::size_t(slot)];
        // A fresh clock records the current day and mark without sending, so the first report
        // waits for the next mark.
        if (stock.reportDay == kNoDay || stock.reportMark < 0) {
            // A fresh clock takes its bearings.
            stock.reportDay = reportDay;
            stock.reportMark = mark;
            continue;
        }
        // On a new report day the stored mark counts as 0, so the day's first mark of 1 or more is
        // due.
        const int before = stock.reportDay == reportDay ? stock.reportMark : 0;
        // Example: stored day D at mark 3; a round on D at mark 4 is due and its clock moves at
        // commit, while mark 3 is not due and the clock keeps 3.
        if (mark > before && mark >= 1) {
            due.push_back({int(i), mark});
        } else {
            // A clock that is not due moves now rather than at commit, so it moves even when the
            // job's fetch fails.
            stock.reportDay = reportDay;
            stock.reportMark = std::max(mark, before);
        }
    }
}

AlertBook::Plan AlertBook::plan(const QDateTime& now)
{
    Plan plan;
    plan.at = now;
    plan.rearmCount = m_rearmCount;
    // Two days are kept apart: plan.day, from the clock fields, drives weekends and new-day
    // resets, while plan.reportDay, from now's own date, drives report clocks.
    const app::ClockFields fields = app::clockFieldsOf(now);
    plan.day = fields.date();
    plan.reportDay = now.date();
    const bool weekend = app::isWeekend(plan.day);
    const app::DayTime time = fields.time();
    const bool trading = app::inAlertSession(time);
    const TickWork window = windowAt(time);
    ReportMarks marks;
    // On weekends every mark stays empty, so stepReports skips every stock.
    if (!weekend) {
        for (std::size_t i = 0; i < kIntervals.size(); ++i)
            marks[i] = alerts::reportMarkAt(time, kIntervals[i]);
    }
    const qint32 reportDay = julianDayOf(plan.reportDay);
    // One flag per known code, so each code enters plan.codes once however many phones watch it.
    std::vector<bool> asked(std::size_t(m_codes.size()), false);
    const auto need = [&](int code) {
        if (!asked[std::size_t(code)]) {
            asked[std::size_t(code)] = true;
            plan.codes << m_codes[code];
        }
    };
    if (!weekend && (trading || window != TickWork::AlertPass))
        plan.jobs.reserve(m_phones.size()); // every phone has work

    for (std::size_t p = 0; p < m_phones.size(); ++p) {
        Phone& phone = m_phones[p];
        Job job;
        job.phone = int(p);
        job.generation = phone.generation;
        // startDay runs only when the job commits or, for a phone with nothing to do, just below.
        job.newDay = phone.day != plan.day;
        if (!weekend) {
            // A broadcast window gives broadcast work unless this phone already sent that
            // broadcast today; on a new day the done flags are stale, so it is sent again.
            job.work = window != TickWork::AlertPass && !(broadcastDone(phone, window) && !job.newDay)
                           ? window
                           : TickWork::AlertPass;
            job.evaluate = job.work != TickWork::AlertPass || trading;
        }
        stepReports(phone, marks, reportDay, job.reports);
        // With no work the phone's day still advances and quoteTimerStopped records whether it is
        // the weekend; no job is listed, so commit never sees this phone.
        if (!job.evaluate && job.reports.empty()) {
            if (job.newDay)
                startDay(phone, plan.day);
            phone.quoteTimerStopped = weekend;
            continue;
        }
        if (job.evaluate) {
            // A broadcast needs only the stocks marked for broadcast, while an alert pass needs
            // every stock's quote.
            for (const Stock& stock : phone.stocks) {
                if (job.work == TickWork::AlertPass || stock.broadcast)
                    need(stock.code);
            }
        }
        for (const DueReport& due : job.reports)
            need(phone.stocks[std::size_t(due.stock)].code);
        plan.jobs.push_back(std::move(job));
    }
    return plan;
}

// Read-only once evaluate has filled it, so all parts' threads read it together; sent messages
// point into its rows, and Outcome::texts keeps it alive.
struct AlertBook::Shared {
    std::vector<std::unique_ptr<Row>> byCode; // by code id; null when the code's row did not come
    qint64 count = 0;                         // the round's re-arm count

    // Returns null when the stock's row was not fetched; callers either check or rely on
    // evaluateJob having checked.
    const Row* rowOf(const Phone& phone, int stock) const
    {
        return byCode[std::size_t(phone.stocks[std::size_t(stock)].code)].get();
    }
};

AlertBook::Outcome AlertBook::evaluate(Plan& plan, const QuoteSource::Rows& rows, const QDateTime& madeAt) const
{
    // Every code's row once, with the texts every phone that watches it may get.
    auto kept = std::make_shared<Shared>();
    Shared& shared = *kept;
    shared.count = plan.rearmCount;
    const QString clock = app::dayTimeOf(madeAt).text();
    // The window is worked out again from the plan's time, so it matches the work plan gave each
    // job.
    const TickWork window = windowAt(app::clockFieldsOf(plan.at).time());
    shared.byCode.resize(std::size_t(m_codes.size()));
    // A code the source did not return leaves a null slot, which fails every job that needs it.
    for (const QString& code : std::as_const(plan.codes)) {
        const auto found = rows.constFind(code);
        if (found != rows.cend())
            shared.byCode[std::size_t(m_codeIds.value(code))] = rowOf(*found, window, madeAt, clock);
    }
    // Each part writes only its own range of jobs and its own Outcome.
    const auto evaluatePart = [&](std::size_t first, std::size_t last, Outcome& outcome) {
        // Room for the broadcasts and reports at once; popups are few.
        std::size_t room = 0;
        for (std::size_t j = first; j < last; ++j) {
            const Job& job = plan.jobs[j];
            room += job.reports.size();
            // A broadcast job can send one message per stock, so room is kept for that many.
            if (job.work != TickWork::AlertPass && std::size_t(job.phone) < m_phones.size())
                room += m_phones[std::size_t(job.phone)].stocks.size();
        }
        outcome.sent.reserve(room);
        for (std::size_t j = first; j < last; ++j)
            evaluateJob(plan.jobs[j], shared, outcome);
    };
    // Large rounds on every core: the parts' messages are joined in the order of the phones.
    const std::size_t jobs = plan.jobs.size();
    // Example: 9000 jobs on 8 hardware threads give 4 parts of 2250 jobs each; fewer than 4000
    // jobs stay in one part. hardware_concurrency may report 0, hence the max with 1.
    const std::size_t parts =
        std::clamp<std::size_t>(jobs / kJobsPerPart, 1, std::max(1u, std::thread::hardware_concurrency()));
    std::vector<Outcome> outcomes(parts);
    std::vector<std::thread> threads;
    for (std::size_t part = 1; part < parts; ++part)
        threads.emplace_back(evaluatePart, jobs * part / parts, jobs * (part + 1) / parts, std::ref(outcomes[part]));
    // Part 0 runs on the calling thread while the others run.
    evaluatePart(0, jobs / parts, outcomes[0]);
    for (std::thread& thread : threads)
        thread.join();
    Outcome outcome;
    // Parts are appended in part order, so messages keep the order of the jobs, as with one part.
    if (parts == 1) {
        outcome = std::move(outcomes[0]);
    } else {
        std::size_t total = 0;
        for (const Outcome& part : outcomes)
            total += part.sent.size();
        outcome.sent.reserve(total);
        for (Outcome& part : outcomes) {
            outcome.evaluated += part.evaluated;
            outcome.failed += part.failed;
            outcome.sent.insert(outcome.sent.end(), part.sent.begin(), part.sent.end());
            // Frees each part's buffer as soon as it is copied.
            part.sent = {};
        }
    }
    // Sent entries hold pointers into the shared rows; the outcome owns those rows, so the
    // pointers stay valid after this returns.
    outcome.texts = std::move(kept);
    return outcome;
}

void AlertBook::evaluateJob(Job& job, const Shared& shared, Outcome& outcome) const
{
    // Cleared first, so a job evaluated again, or dropped below, commits nothing stale.
    job.fetched = false;
    job.changes.clear();
    // The generation check drops jobs whose phone was rebuilt after plan.
    if (job.phone < 0 || std::size_t(job.phone) >= m_phones.size()
        || m_phones[std::size_t(job.phone)].generation != job.generation)
        return; // the copy changed while the quotes were fetched: it starts afresh
    const Phone& phone = m_phones[std::size_t(job.phone)];
    bool fetched = true;
    if (job.evaluate) {
        // Every stock the work reads must have a complete row; a single gap fails the whole job
        // and nothing is sent to the phone. Reports below need only a row, since reports exist for
        // incomplete rows too.
        for (std::size_t i = 0; i < phone.stocks.size() && fetched; ++i) {
            if (job.work != TickWork::AlertPass && !phone.stocks[i].broadcast)
                continue;
            const Row* row = shared.rowOf(phone, int(i));
            fetched = row && row->complete;
        }
    }
    for (const DueReport& due : job.reports)
        fetched = fetched && shared.rowOf(phone, due.stock);
    // A failed job stays unfetched, so commit leaves its phone's fire times and due report clocks
    // as they were, and those reports stay due.
    if (!fetched) {
        ++outcome.failed;
        return;
    }
    job.fetched = true;
    ++outcome.evaluated;
    // With no stock override, the message's own stock is used.
    const auto add = [&](const alerts::PhoneMessage& message) { outcome.sent.push_back({&message, nullptr, job.phone}); };
    if (job.evaluate && job.work != TickWork::AlertPass) {
        for (std::size_t i = 0; i < phone.stocks.size(); ++i) {
            if (phone.stocks[i].broadcast)
                add(shared.rowOf(phone, int(i))->broadcast);
        }
    } else if (job.evaluate) {
        alertPass(job, phone, shared, outcome);
    }
    // Reports follow the popups or broadcasts; stepReports lists only stocks with a valid slot, so
    // the index is in range.
    for (const DueReport& due : job.reports) {
        const Stock& stock = phone.stocks[std::size_t(due.stock)];
        add(shared.rowOf(phone, due.stock)->reports[std::size_t(intervalSlot(stock.minutes))]);
    }
}

void AlertBook::alertPass(Job& job, const Phone& phone, const Shared& shared, Outcome& outcome) const
{
    // Popups in the order raised, as pointers into the shared rows.
    std::vector<const Popup*> raised;
    std::vector<int> from; // the stock of each popup
    for (std::size_t i = 0; i < phone.stocks.size(); ++i) {
        const Stock& stock = phone.stocks[i];
        // Tested against the plan's counter, the same one commit stamps fire times with, so
        // evaluation and commit agree.
        bool armedNow[AlertCount];
        for (int a = 0; a < AlertCount; ++a)
            armedNow[a] = armed(stock, Alert(a), shared.count);
        Change change{int(i), 0};
        const std::size_t before = raised.size();
        // trading is passed as true because plan sets up an alert pass only in session. A limit
        // state from an earlier day counts as clear on a new day, since startDay only runs at
        // commit.
        const bool completed = checkStock(stock, *shared.rowOf(phone, int(i)), true,
                                          stock.limitAlerted && !job.newDay, armedNow, change, raised);
        from.insert(from.end(), raised.size() - before, int(i));
        if (change.what)
            job.changes.push_back(change);
        // An unparsable figure ends the pass; the popups and changes found so far are still sent
        // and committed.
        if (!completed)
            break;
    }
    // Each popup names the stock of the first row, from the last one found on (then from the
    // start), whose popups begin like it, as the client's messages do.
    const int stocks = int(phone.stocks.size());
    int last = 0;
    for (std::size_t e = 0; e < raised.size(); ++e) {
        const QString& line = raised[e]->firstLine;
        int found = -1;
        for (int pass = 0; pass < 2 && found < 0; ++pass) {
            // The search starts at the stock last matched, then wraps to the start.
            for (int k = pass == 0 ? last : 0; k < stocks; ++k) {
                if (line.startsWith(shared.rowOf(phone, k)->prefix)) {
                    found = k;
                    break;
                }
            }
        }
        if (found >= 0)
            last = found;
        static const QString none;
        // The override is null when the match is the popup's own stock, the matched row's code
        // when it is another stock, and an empty string when nothing matches.
        const QString* stock = found == from[e] ? nullptr : found >= 0 ? &shared.rowOf(phone, found)->code : &none;
        outcome.sent.push_back({&raised[e]->message, stock, job.phone});
    }
}

// Copies serial, stock, kind and text out of the shared rows, so the result outlives the outcome.
std::vector<OutboxMessage> AlertBook::messagesOf(const Outcome& outcome) const
{
    std::vector<OutboxMessage> messages;
    messages.reserve(outcome.sent.size());
    for (const Sent& sent : outcome.sent) {
        messages.push_back({m_phones[std::size_t(sent.phone)].sn, sent.stock ? *sent.stock : sent.message->stock,
                            sent.message->kind, sent.message->text});
    }
    return messages;
}

// Does the same for sent[first, last); last must not exceed outcome.sent.size().
std::vector<OutboxMessage> AlertBook::messagesOf(const Outcome& outcome, std::size_t first, std::size_t last) const
{
    std::vector<OutboxMessage> messages;
    messages.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) {
        const Sent& sent = outcome.sent[i];
        messages.push_back({m_phones[std::size_t(sent.phone)].sn, sent.stock ? *sent.stock : sent.message->stock,
                            sent.message->kind, sent.message->text});
    }
    return messages;
}

void AlertBook::commitJob(Phone& phone, const Job& job, const Plan& plan)
{
    // startDay runs before the changes are applied, so a limit fired today is not cleared by the
    // day reset.
    if (job.newDay)
        startDay(phone, plan.day);
    // A committed job means its quotes were fetched, so the timer counts as running.
    phone.quoteTimerStopped = false;
    phone.openDone |= job.work == TickWork::OpeningBroadcast;
    phone.middayDone |= job.work == TickWork::MiddayBroadcast;
    phone.closeDone |= job.work == TickWork::ClosingBroadcast;
    for (const Change& change : job.changes) {
        Stock& stock = phone.stocks[std::size_t(change.stock)];
        stock.limitAlerted |= bool(change.what & kLimitFired);
        for (int a = 0; a < AlertCount; ++a) {
            if (change.what & (1u << a))
                stock.firedAt[a] = plan.rearmCount;
        }
    }
    const qint32 reportDay = julianDayOf(plan.reportDay);
    // Due report clocks move only here, once the job's reports were built.
    for (const DueReport& due : job.reports) {
        Stock& stock = phone.stocks[std::size_t(due.stock)];
        stock.reportDay = reportDay;
        stock.reportMark = due.mark;
    }
}

void AlertBook::commit(const Plan& plan)
{
    commit(plan, 0, plan.jobs.size());
}

void AlertBook::commit(const Plan& plan, std::size_t first, std::size_t last)
{
    // Only fetched jobs commit; a range lets callers commit in batches, and an end past the job
    // list is cut.
    for (std::size_t j = first; j < last && j < plan.jobs.size(); ++j) {
        const Job& job = plan.jobs[j];
        if (job.fetched)
            commitJob(m_phones[std::size_t(job.phone)], job, plan);
    }
}

std::optional<QString> AlertBook::savedStateAfter(const Plan& plan, const Job& job) const
{
    if (!job.fetched)
        return std::nullopt;
    const Phone& phone = m_phones[std::size_t(job.phone)];
    // Of an alert pass, only what fired and the due reports change what is saved.
    const bool changes = job.newDay || job.work != TickWork::AlertPass || phone.quoteTimerStopped
                         || !job.changes.empty() || !job.reports.empty();
    if (!changes)
        return std::nullopt;
    // Commits onto a copy, so the result is what commit will leave without changing the book.
    Phone after = phone;
    commitJob(after, job, plan);
    return savedState(after);
}

// "1;day;flags;stocks" and then, for each stock not in its fresh state,
// ";index:fired,fired,fired,limit,reportDay,reportMark" (a fired instant in seconds since the
// epoch, empty while armed; an empty day when there is none).
QString AlertBook::savedState(const Phone& phone) const
{
    // Made for every phone a round changes: plain characters, no temporaries.
    std::string text = "1;";
    text.reserve(16 + phone.stocks.size() * 8);
    // 24 characters hold any qint64 in decimal.
    char buffer[24];
    const auto number = [&](qint64 value) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        text.append(buffer, std::size_t(end - buffer));
    };
    if (phone.day.isValid())
        number(phone.day.toJulianDay());
    text += ';';
    // Bits: open 1, midday 2, close 4, timer stopped 8; e.g. open and close done gives 5.
    number(int(phone.openDone) | int(phone.middayDone) << 1 | int(phone.closeDone) << 2
           | int(phone.quoteTimerStopped) << 3);
    text += ';';
    number(qint64(phone.stocks.size()));
    for (std::size_t i = 0; i < phone.stocks.size(); ++i) {
        const Stock& stock = phone.stocks[i];
        bool held[AlertCount];
        // A fresh stock has no limit alert, no report clock and every alert armed; it is skipped
        // in the text.
        bool fresh = !stock.limitAlerted && stock.reportDay == kNoDay && stock.reportMark < 0;
        for (int a = 0; a < AlertCount; ++a) {
            held[a] = !armed(stock, Alert(a), m_rearmCount);
            fresh = fresh && !held[a];
        }
        if (fresh)
            continue;
        text += ';';
        number(qint64(i));
        text += ':';
        for (int a = 0; a < AlertCount; ++a) {
            if (held[a])
                number(m_rearmedSecs - (m_rearmCount - stock.firedAt[a]));
            text += ',';
        }
        number(int(stock.limitAlerted));
        text += ',';
        if (stock.reportDay != kNoDay)
            number(stock.reportDay);
        text += ',';
        number(stock.reportMark);
    }
    // The text holds only digits and separators, so Latin-1 is enough.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

bool AlertBook::restoreState(Phone& phone, const QString& saved, bool sameCopy) const
{
    const QStringList parts = saved.split(u';');
    // Only version 1 is read; an empty day field leaves julian at 0, restored as no day.
    bool ok = parts.size() >= 4 && parts[0] == QLatin1String("1");
    const qint64 julian = ok && !parts[1].isEmpty() ? parts[1].toLongLong(&ok) : 0;
    const int flags = ok ? parts[2].toInt(&ok) : 0;
    const qsizetype count = ok ? parts[3].toLongLong(&ok) : 0;
    if (!ok || flags < 0 || flags > 15)
        return false;
    const qint64 now = m_rearmedSecs;
    // Works on a copy and touches the phone only after everything parsed, so a rejected text
    // changes nothing.
    std::vector<Stock> stocks = phone.stocks;
    // The stocks' states only for the copy they were made on.
    const bool withStocks = sameCopy && count == qsizetype(stocks.size());
    for (qsizetype p = 4; p < parts.size() && withStocks; ++p) {
        const qsizetype colon = parts[p].indexOf(u':');
        // A missing or leading colon gives index -1, which rejects the text.
        const int index = colon > 0 ? parts[p].left(colon).toInt(&ok) : -1;
        const QStringList fields = parts[p].mid(colon + 1).split(u',');
        if (!ok || index < 0 || index >= int(stocks.size()) || fields.size() != 6)
            return false;
        Stock& stock = stocks[std::size_t(index)];
        for (int a = 0; a < AlertCount && ok; ++a) {
            if (fields[a].isEmpty())
                continue;
            const qint64 fired = fields[a].toLongLong(&ok);
            // Free again where the firing process would have freed it. Compared before the
            // subtraction, so no stored figure overflows it.
            stock.firedAt[a] = fired < now - kRearmAfter ? kArmed : m_rearmCount - std::max<qint64>(now - fired, 0);
        }
        const int limit = ok ? fields[3].toInt(&ok) : 0;
        stock.limitAlerted = limit != 0;
        // An empty report day restores no clock.
        stock.reportDay = ok && !fields[4].isEmpty() ? fields[4].toInt(&ok) : kNoDay;
        stock.reportMark = ok ? fields[5].toInt(&ok) : -1;
        if (!ok)
            return false;
    }
    phone.day = julian != 0 ? QDate::fromJulianDay(julian) : QDate();
    phone.openDone = flags & 1;
    phone.middayDone = flags & 2;
    phone.closeDone = flags & 4;
    phone.quoteTimerStopped = flags & 8;
    if (withStocks)
        phone.stocks = std::move(stocks);
    return true;
}

alerts::AlertState AlertBook::stateOf(const Phone& phone) const
{
    alerts::AlertState state;
    state.openBroadcastDone = phone.openDone;
    state.middayBroadcastDone = phone.middayDone;
    state.closeBroadcastDone = phone.closeDone;
    state.day = phone.day;
    state.quoteTimerStopped = phone.quoteTimerStopped;
    // One list per alert, each filled in stock order.
    QStringList* cooldowns[AlertCount] = {&state.bigTradeCooldown, &state.bigOrderCooldown, &state.riseFallCooldown};
    for (const Stock& stock : phone.stocks) {
        state.limitAlerted << (stock.limitAlerted ? QStringLiteral("1") : QStringLiteral("0"));
        for (int a = 0; a < AlertCount; ++a) {
            *cooldowns[a] << (armed(stock, Alert(a), m_rearmCount)
                                  ? QStringLiteral("-1")
                                  : QString::number(m_rearmCount - stock.firedAt[a]));
        }
    }
    return state;
}

std::vector<alerts::ReportClock> AlertBook::reportsOf(const Phone& phone) const
{
    std::vector<alerts::ReportClock> clocks;
    for (const Stock& stock : phone.stocks) {
        alerts::ReportClock clock;
        // A clock at kNoDay leaves its day unset.
        if (stock.reportDay != kNoDay)
            clock.day = QDate::fromJulianDay(stock.reportDay);
        clock.mark = stock.reportMark;
        clocks.push_back(clock);
    }
    return clocks;
}

} // namespace service
