/*
 * Runs alert rounds for a set of phones in three steps. plan() decides for each phone whether its
 * watch list needs an alert pass or has reports due, and returns the stock codes to fetch.
 * finish() turns the fetched rows into messages and staged commits without touching any phone.
 * commit() then stores the staged states and report clocks. Jobs and commits are kept between
 * these calls, so finish() and commit() belong to the plan() just before them. A phone whose rows
 * were missing keeps its earlier state, and the next round starts again from that state. rearm()
 * separately counts held-back alerts down by the whole seconds that have passed.
 */
#include "support/enginerounds.h"

#include "app/clock.h"
#include "app/tradinghours.h"
#include "quotes/alertquotetable.h"

#include <algorithm>

namespace testsupport {

namespace {

// After this many seconds every held-back alert is armed again.
constexpr qint64 kLongestHold = 301;

// Any cooldown entry other than "-1" counts as holding back; all "-1", or empty lists, leave
// nothing to rearm.
bool holdsBack(const alerts::AlertState& state)
{
    for (const QStringList* list : {&state.bigTradeCooldown, &state.bigOrderCooldown, &state.riseFallCooldown}) {
        for (const QString& entry : *list) {
            if (entry != QLatin1String("-1"))
                return true;
        }
    }
    return false;
}

} // namespace

// Adding or replacing a phone resets its alert state and its report clocks to the size of the new
// watch list; an existing sn keeps its place, so job indices stay valid.
void EngineRounds::setPhone(const QString& sn, const store::WatchList& watch)
{
    auto found = std::find_if(m_phones.begin(), m_phones.end(), [&](const Phone& p) { return p.sn == sn; });
    if (found == m_phones.end())
        found = m_phones.insert(m_phones.end(), Phone{sn, {}, {}, {}});
    found->watch = watch;
    found->state.resetStocks(watch.size());
    found->reports.assign(std::size_t(watch.size()), {});
}

void EngineRounds::rearm(const QDateTime& now)
{
    // The first call, or a clock that went backwards, only sets the reference time.
    if (!m_rearmedAt.isValid() || now < m_rearmedAt) {
        m_rearmedAt = now;
        return;
    }
    const qint64 seconds = m_rearmedAt.secsTo(now);
    if (seconds <= 0)
        return;
    // At most kLongestHold steps: 900 s elapsed gives 301 rearms, and a phone stops early once
    // nothing is held.
    const int steps = int(std::min(seconds, kLongestHold));
    for (Phone& phone : m_phones) {
        for (int step = 0; step < steps && holdsBack(phone.state); ++step)
            alerts::rearmOneSecond(phone.state);
    }
    // Adding whole seconds instead of setting now carries the sub-second rest: 2.7 s later gives 2
    // steps, and 0.7 s waits for the next call.
    m_rearmedAt = m_rearmedAt.addSecs(seconds);
}

QStringList EngineRounds::plan(const QDateTime& now)
{
    m_jobs.clear();
    m_commits.clear();
    QStringList codes;
    // Codes are collected without duplicates, in the order first needed.
    const auto need = [&](const QString& code) {
        if (!codes.contains(code))
            codes << code;
    };
    // An alert pass is evaluated only inside the alert session; other kinds of work are evaluated
    // at any time.
    const bool trading = app::inAlertSession(app::dayTimeOf(now));
    for (std::size_t p = 0; p < m_phones.size(); ++p) {
        Phone& phone = m_phones[p];
        Job job{int(p), alerts::planTick(phone.watch, true, phone.state, now), false, {}};
        const alerts::TickWork kind = job.planned.plan.work;
        job.evaluate = kind != alerts::TickWork::None && (kind != alerts::TickWork::AlertPass || trading);
        for (int i = 0; i < phone.watch.size(); ++i) {
            if (phone.watch.watchReport[i] != QLatin1String("1"))
                continue;
            const int minutes = alerts::reportIntervalOf(phone.watch.watchReportMinutes[i]).value_or(0);
            // A report that is not due stores its clock at once; a due one keeps its clock in the
            // job until commit().
            const alerts::ReportStep step = alerts::stepReport(phone.reports[std::size_t(i)], now, minutes);
            if (step.due)
                job.reports.push_back({i, minutes, step.clock});
            else
                phone.reports[std::size_t(i)] = step.clock;
        }
        // With nothing to fetch, the planned state applies at once and no job is kept.
        if (!job.evaluate && job.reports.empty()) {
            phone.state = std::move(job.planned.state);
            continue;
        }
        if (job.evaluate) {
            for (const QString& code : std::as_const(job.planned.plan.codes))
                need(code);
        }
        for (const Due& due : job.reports)
            need(phone.watch.watchCodes[due.stock]);
        m_jobs.push_back(std::move(job));
    }
    return codes;
}

EngineRounds::Result EngineRounds::finish(const Rows& rows, const QDateTime& madeAt)
{
    Result result;
    m_commits.clear();
    for (Job& job : m_jobs) {
        const Phone& phone = m_phones[std::size_t(job.phone)];
        quotes::AlertQuoteTable table;
        bool fetched = true;
        if (job.evaluate) {
            for (const QString& code : std::as_const(job.planned.plan.codes)) {
                const auto row = rows.constFind(code);
                // A missing row, or one the table refuses, fails the whole job.
                if (row == rows.cend() || !table.append(*row)) {
                    fetched = false;
                    break;
                }
            }
        }
        for (const Due& due : job.reports)
            fetched = fetched && rows.contains(phone.watch.watchCodes[due.stock]);
        // A failed job is counted and staged nothing, so the phone keeps its earlier state and
        // report clocks.
        if (!fetched) {
            ++result.failed;
            continue;
        }
        Commit commit{job.phone, {}, job.reports};
        if (job.evaluate) {
            alerts::EvaluatedTick evaluated =
                alerts::evaluateTick(job.planned.plan, table, phone.watch, job.planned.state, madeAt);
            for (const alerts::PhoneMessage& message : alerts::messagesOfTick(evaluated.events, table))
                result.messages.push_back({phone.sn, message});
            commit.state = std::move(evaluated.state);
        } else {
            commit.state = job.planned.state;
        }
        for (const Due& due : commit.reports)
            result.messages.push_back(
                {phone.sn, alerts::reportMessage(rows.value(phone.watch.watchCodes[due.stock]), due.minutes, madeAt)});
        m_commits.push_back(std::move(commit));
    }
    // Counts every job that succeeded, report-only ones included.
    result.evaluated = int(m_commits.size());
    return result;
}

void EngineRounds::commit()
{
    for (Commit& commit : m_commits) {
        Phone& phone = m_phones[std::size_t(commit.phone)];
        phone.state = std::move(commit.state);
        for (const Due& due : commit.reports)
            phone.reports[std::size_t(due.stock)] = due.clock;
    }
    m_commits.clear();
}

} // namespace testsupport
