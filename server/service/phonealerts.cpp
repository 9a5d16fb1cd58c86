#include "service/phonealerts.h"

#include "app/clock.h"
#include "service/phonewatch.h"
#include "service/servicestore.h"

#include <algorithm>
#include <map>

namespace service {

struct PhoneAlerts::Work {
    AlertBook::Plan plan;
    std::function<void(const Round&)> done;
    Round round;
};

struct PhoneAlerts::Evaluated {
    AlertBook::Outcome outcome;
    std::vector<OutboxMessage> messages; // the outbox rows of the outcome
};

PhoneAlerts::PhoneAlerts(ServiceStore& store, const app::Clock& clock, std::unique_ptr<QuoteSource> source,
                         QObject* parent)
    : QObject(parent), m_store(store), m_clock(clock), m_source(std::move(source))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!runRound())
            scheduleNext();
    });
}

PhoneAlerts::~PhoneAlerts()
{
    // A round in flight never finishes: the source goes first, and with it its callbacks; a
    // worker's hand-back dies with this object.
    m_source.reset();
    if (m_worker.joinable())
        m_worker.join();
}

void PhoneAlerts::start()
{
    m_ticking = true;
    scheduleNext();
}

void PhoneAlerts::stop()
{
    m_ticking = false;
    m_timer.stop();
}

void PhoneAlerts::scheduleNext()
{
    if (!m_ticking)
        return;
    // 5 s of server time: shorter on a clock that runs faster, 5 s on a frozen one.
    const double speed = m_clock.speed();
    const double msecs = speed > 0 ? kTickMsecs / speed : kTickMsecs;
    m_timer.start(std::max(1, int(msecs)));
}

void PhoneAlerts::copyChanged(const QString& sn)
{
    m_changed.insert(sn);
    m_loaded = false;
}

AlertBook::Phone PhoneAlerts::freshPhone(const PhoneCopy& copy, const AlertBook::Phone* before)
{
    // The day and its broadcasts stay; the stocks start afresh.
    return m_book.makePhone(copy.sn, watchListOf(copy.copy), before, ++m_generation);
}

bool PhoneAlerts::reload()
{
    // The first time every remote-on phone; later only the phones whose copy or switch changed,
    // all of them in one query.
    const QStringList changed(m_changed.cbegin(), m_changed.cend());
    if (m_everLoaded && changed.isEmpty()) {
        m_loaded = true;
        return true;
    }
    const auto copies = m_store.remoteCopies(m_everLoaded ? changed : QStringList());
    if (!copies)
        return false;
    std::vector<AlertBook::Phone>& current = m_book.phones();
    std::map<QString, AlertBook::Phone> updated;
    for (const PhoneCopy& copy : *copies) {
        const auto old = m_index.constFind(copy.sn);
        updated.emplace(copy.sn, freshPhone(copy, old != m_index.cend() ? &current[std::size_t(*old)] : nullptr));
    }
    std::vector<AlertBook::Phone> phones;
    phones.reserve(current.size() + updated.size());
    auto next = updated.begin();
    // Both lists are ordered by number: merge them, dropping the changed phones no longer on.
    for (AlertBook::Phone& phone : current) {
        for (; next != updated.end() && next->first < phone.sn; ++next)
            phones.push_back(std::move(next->second));
        if (next != updated.end() && next->first == phone.sn) {
            phones.push_back(std::move(next->second));
            ++next;
        } else if (m_everLoaded && !m_changed.contains(phone.sn)) {
            phones.push_back(std::move(phone));
        }
    }
    for (; next != updated.end(); ++next)
        phones.push_back(std::move(next->second));
    current = std::move(phones);
    m_index.clear();
    m_index.reserve(qsizetype(current.size()));
    for (std::size_t i = 0; i < current.size(); ++i)
        m_index.insert(current[i].sn, int(i));
    m_changed.clear();
    m_loaded = m_everLoaded = true;
    return true;
}

void PhoneAlerts::offThread(std::function<void()> job, std::function<void()> then)
{
    if (m_worker.joinable())
        m_worker.join(); // the last worker's only step left was to hand back
    m_worker = std::thread([this, job = std::move(job), then = std::move(then)] {
        job();
        QMetaObject::invokeMethod(this, then, Qt::QueuedConnection);
    });
}

bool PhoneAlerts::runRound(std::function<void(const Round&)> done)
{
    if (m_running)
        return false;
    const QDateTime now = m_clock.now();
    if (!m_loaded)
        reload(); // a failed read keeps the phones known so far; the next round reads again

    auto work = std::make_shared<Work>();
    work->done = std::move(done);
    work->round.at = now;
    work->round.phones = phoneCount();
    m_running = work;
    // Re-arming and planning touch every phone: a worker does them while this thread answers.
    offThread(
        [this, work, now] {
            m_book.rearm(now);
            work->plan = m_book.plan(now);
        },
        [this, work] { fetch(work); });
    return true;
}

void PhoneAlerts::fetch(const std::shared_ptr<Work>& work)
{
    work->round.planned = int(work->plan.jobs.size());
    work->round.codes = int(work->plan.codes.size());
    // Outside the sessions the alert pass raises nothing and changes nothing: no quotes needed.
    if (work->plan.codes.isEmpty()) {
        finish(work, {});
        return;
    }
    m_source->fetch(work->plan.codes, work->round.at,
                    [this, work](QuoteSource::Rows rows) { finish(work, std::move(rows)); });
}

void PhoneAlerts::finish(const std::shared_ptr<Work>& work, QuoteSource::Rows rows)
{
    // The texts carry the time they are made at, now that the quotes are in; whether the round
    // was inside a session was decided when it began.
    const QDateTime madeAt = m_clock.now();
    auto evaluated = std::make_shared<Evaluated>();
    offThread(
        [this, work, evaluated, rows = std::move(rows), madeAt] {
            evaluated->outcome = m_book.evaluate(work->plan, rows, madeAt);
            evaluated->messages = m_book.messagesOf(evaluated->outcome);
        },
        [this, work, evaluated, madeAt] { store(work, *evaluated, madeAt); });
}

void PhoneAlerts::store(const std::shared_ptr<Work>& work, const Evaluated& evaluated, const QDateTime& madeAt)
{
    Round& round = work->round;
    const std::vector<OutboxMessage>& messages = evaluated.messages;
    round.failed = evaluated.outcome.failed;
    round.messages = int(messages.size());
    round.stored = m_store.addOutbox(messages, madeAt);
    if (round.stored) {
        // Only what reached the outbox counts as done; after a failed write the next tick tries again.
        m_book.commit(work->plan);
        round.evaluated = evaluated.outcome.evaluated;
    }
    m_lastRound = round;
    m_running.reset();
    if (round.stored && !messages.empty() && m_messagesListener)
        m_messagesListener();
    if (work->done)
        work->done(m_lastRound);
    scheduleNext();
}

} // namespace service
