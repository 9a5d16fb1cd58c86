#include "service/phonealerts.h"

#include "app/clock.h"
#include "service/phoneleases.h"
#include "service/phonewatch.h"
#include "service/servicestore.h"

#include <algorithm>
#include <map>
#include <utility>

namespace service {

struct PhoneAlerts::Work {
    AlertBook::Plan plan;
    std::function<void(const Round&)> done;
    Round round;
    QSet<QString> changed;  // the copies written through this instance, as the round began
    bool loadFailed = false;
    // This server's leases as the round began; none: every phone is this server's.
    std::optional<std::vector<ServiceStore::Lease>> leases;
    QString instance;
};

PhoneAlerts::PhoneAlerts(StoreThread::Open openStore, const app::Clock& clock, std::unique_ptr<QuoteSource> source,
                         QObject* parent)
    : QObject(parent), m_clock(clock), m_source(std::move(source)), m_stores(std::move(openStore))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!runRound())
            scheduleNext();
    });
}

PhoneAlerts::~PhoneAlerts()
{
    // A round in flight never finishes: the source goes first, and with it its callbacks; the
    // store thread ends its job (a write stops between transactions) and a hand-back dies with
    // this object.
    m_source.reset();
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
}

void PhoneAlerts::setLeases(const QString& instance, std::vector<ServiceStore::Lease> held)
{
    m_leaseInstance = instance;
    m_leases = std::move(held);
}

void PhoneAlerts::handBack(std::function<void()> then)
{
    QMetaObject::invokeMethod(this, std::move(then), Qt::QueuedConnection);
}

bool PhoneAlerts::runRound(std::function<void(const Round&)> done)
{
    if (m_running)
        return false;
    const QDateTime now = m_clock.now();
    auto work = std::make_shared<Work>();
    work->done = std::move(done);
    work->round.at = now;
    work->changed = std::exchange(m_changed, {});
    work->leases = m_leases;
    work->instance = m_leaseInstance;
    m_running = work;
    // Loading, re-arming and planning touch every phone: the store thread does them while this
    // thread answers.
    m_stores.post([this, work, now](ServiceStore& store) {
        // A failed read keeps the phones known so far; the next round reads again.
        work->loadFailed = !reload(store, *work);
        m_book.rearm(now);
        work->plan = m_book.plan(now);
        handBack([this, work] { fetch(work); });
    });
    return true;
}

bool PhoneAlerts::reload(ServiceStore& store, Work& work)
{
    // The first time every remote-on phone with its saved state; later the phones whose copy or
    // switch was written since (here or through another instance), all of them in one query.
    if (work.leases && !takeLeases(store, *work.leases, work.round.at))
        return false;
    QStringList asked;
    qint64 mark = m_changeMark;
    if (!m_everLoaded) {
        // The mark before the copies: a write in between is read again next round, never missed.
        const auto newest = store.copyChangeMark();
        if (!newest)
            return false;
        mark = *newest;
    } else {
        const auto changes = store.copiesChangedSince(m_changeMark);
        if (!changes)
            return false;
        mark = changes->mark;
        QSet<QString> all(changes->phones.cbegin(), changes->phones.cend());
        all.unite(work.changed);
        if (work.leases)
            all.removeIf([this](const QString& sn) { return !m_heldRanges.contains(PhoneLeases::rangeOf(sn)); });
        if (all.isEmpty()) {
            m_changeMark = mark;
            return true;
        }
        asked = QStringList(all.cbegin(), all.cend());
    }
    const auto copies = !m_everLoaded && work.leases
        ? store.remoteCopiesInRanges(std::vector<int>(m_heldRanges.cbegin(), m_heldRanges.cend()))
        : store.remoteCopies(asked);
    if (!copies)
        return false;
    const bool everyPhone = !m_everLoaded && (!work.leases || m_heldRanges.size() == PhoneLeases::kRanges);
    const auto states = savedStatesOf(store, *copies, everyPhone);
    if (!states)
        return false;
    // The saved instants convert against this round's clock.
    m_book.rearm(work.round.at);
    merge(*copies, QSet<QString>(asked.cbegin(), asked.cend()), *states);
    m_changeMark = mark;
    m_everLoaded = true;
    return true;
}

void PhoneAlerts::merge(const std::vector<PhoneCopy>& copies, const QSet<QString>& asked,
                        const std::vector<SavedAlertState>& states)
{
    QHash<QString, const SavedAlertState*> saved;
    saved.reserve(qsizetype(states.size()));
    for (const SavedAlertState& state : states)
        saved.insert(state.sn, &state);
    std::vector<AlertBook::Phone>& current = m_book.phones();
    std::map<QString, AlertBook::Phone> updated;
    QSet<QString> kept; // asked again, but their copy is the one already in use
    for (const PhoneCopy& copy : copies) {
        const auto old = m_index.constFind(copy.sn);
        const AlertBook::Phone* before = old != m_index.cend() ? &current[std::size_t(*old)] : nullptr;
        if (before && before->copyChange == copy.change) {
            kept.insert(copy.sn);
            continue;
        }
        // The day and its broadcasts stay; the stocks start afresh unless saved for this copy.
        AlertBook::Phone phone = m_book.makePhone(copy.sn, watchListOf(copy.copy), before, ++m_generation);
        phone.copyChange = copy.change;
        const SavedAlertState* state = before ? nullptr : saved.value(copy.sn);
        if (state && !m_book.restoreState(phone, state->state, state->copyChange == copy.change))
            qWarning("lantuo-server: phone alerts: the saved state of %s is unreadable; it starts afresh",
                     qPrintable(copy.sn));
        updated.emplace(copy.sn, std::move(phone));
    }
    std::vector<AlertBook::Phone> phones;
    phones.reserve(current.size() + updated.size());
    auto next = updated.begin();
    // Both lists are ordered by number: merge them, dropping the asked phones no longer on.
    for (AlertBook::Phone& phone : current) {
        for (; next != updated.end() && next->first < phone.sn; ++next)
            phones.push_back(std::move(next->second));
        if (next != updated.end() && next->first == phone.sn) {
            phones.push_back(std::move(next->second));
            ++next;
        } else if (!asked.contains(phone.sn) || kept.contains(phone.sn)) {
            phones.push_back(std::move(phone));
        }
    }
    for (; next != updated.end(); ++next)
        phones.push_back(std::move(next->second));
    current = std::move(phones);
    reindex();
}

void PhoneAlerts::reindex()
{
    const std::vector<AlertBook::Phone>& current = m_book.phones();
    m_index.clear();
    m_index.reserve(qsizetype(current.size()));
    for (std::size_t i = 0; i < current.size(); ++i)
        m_index.insert(current[i].sn, int(i));
    m_phoneCount = int(current.size());
}

void PhoneAlerts::fetch(const std::shared_ptr<Work>& work)
{
    if (work->loadFailed)
        m_changed.unite(work->changed);
    work->round.phones = phoneCount();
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
    m_stores.post([this, work, rows = std::move(rows), madeAt](ServiceStore& store) {
        const AlertBook::Outcome outcome = m_book.evaluate(work->plan, rows, madeAt);
        work->round.failed = outcome.failed;
        work->round.messages = int(outcome.sent.size());
        write(store, *work, outcome, madeAt);
        handBack([this, work] { end(work); });
    });
}

std::optional<std::vector<SavedAlertState>> PhoneAlerts::savedStatesOf(ServiceStore& store,
                                                                       const std::vector<PhoneCopy>& copies,
                                                                       bool everyPhone) const
{
    // Only the phones new to the book; the others' states are in memory.
    QStringList unknown;
    for (const PhoneCopy& copy : copies) {
        if (!m_index.contains(copy.sn))
            unknown << copy.sn;
    }
    if (unknown.isEmpty())
        return std::vector<SavedAlertState>{};
    return everyPhone ? store.alertStates() : store.alertStates(unknown);
}

bool PhoneAlerts::takeLeases(ServiceStore& store, const std::vector<ServiceStore::Lease>& held, const QDateTime& at)
{
    // The phones follow the leases: those of a range no longer held (or held again under a new
    // token, after another server had it) go; once the phones are loaded, those of a range taken
    // come with their saved state.
    const auto holds = [](const std::vector<ServiceStore::Lease>& leases, const ServiceStore::Lease& lease) {
        return std::find(leases.begin(), leases.end(), lease) != leases.end();
    };
    QSet<int> gone;
    std::vector<ServiceStore::Lease> kept;
    for (const ServiceStore::Lease& lease : m_loadedLeases)
        holds(held, lease) ? kept.push_back(lease) : void(gone.insert(lease.range));
    std::vector<int> taken;
    for (const ServiceStore::Lease& lease : held) {
        if (!holds(m_loadedLeases, lease))
            taken.push_back(lease.range);
    }
    if (!gone.isEmpty()) {
        std::erase_if(m_book.phones(),
                      [&gone](const AlertBook::Phone& phone) { return gone.contains(PhoneLeases::rangeOf(phone.sn)); });
        reindex();
    }
    m_loadedLeases = std::move(kept);
    if (m_everLoaded && !taken.empty()) {
        const auto copies = store.remoteCopiesInRanges(taken);
        if (!copies)
            return false;
        const auto states = savedStatesOf(store, *copies, false);
        if (!states)
            return false;
        m_book.rearm(at);
        merge(*copies, {}, *states);
    }
    m_loadedLeases = held;
    m_heldRanges.clear();
    for (const ServiceStore::Lease& lease : held)
        m_heldRanges.insert(lease.range);
    return true;
}

void PhoneAlerts::write(ServiceStore& store, Work& work, const AlertBook::Outcome& outcome, const QDateTime& madeAt)
{
    // Transactions of bounded size, so the service's own writes wait little for the lock; each
    // commits its phones' messages with their new state, and only then does the book.
    const std::vector<AlertBook::Job>& jobs = work.plan.jobs;
    const std::size_t limit = std::size_t(m_messagesPerWrite.load());
    std::size_t firstJob = 0;
    std::size_t firstMessage = 0;
    std::size_t message = 0;
    std::vector<SavedAlertState> states;
    const ServiceStore::LeaseFence fence{work.instance, work.leases.value_or(std::vector<ServiceStore::Lease>{})};
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        const AlertBook::Job& job = jobs[j];
        while (message < outcome.sent.size() && outcome.sent[message].phone == job.phone)
            ++message;
        if (const auto state = m_book.savedStateAfter(work.plan, job)) {
            const AlertBook::Phone& phone = m_book.phones()[std::size_t(job.phone)];
            states.push_back({phone.sn, phone.copyChange, *state});
        }
        const bool last = j + 1 == jobs.size();
        if (!last && message - firstMessage + states.size() < limit)
            continue;
        if (m_stores.stopping()
            || !store.addOutboxWithStates(m_book.messagesOf(outcome, firstMessage, message), states, madeAt,
                                          work.leases ? &fence : nullptr)) {
            work.round.stored = false;
            return;
        }
        m_book.commit(work.plan, firstJob, j + 1);
        for (std::size_t k = firstJob; k <= j; ++k)
            work.round.evaluated += jobs[k].fetched;
        work.round.storedMessages += int(message - firstMessage);
        firstJob = j + 1;
        firstMessage = message;
        states.clear();
    }
}

void PhoneAlerts::end(const std::shared_ptr<Work>& work)
{
    m_lastRound = work->round;
    m_running.reset();
    if (m_lastRound.storedMessages > 0 && m_messagesListener)
        m_messagesListener();
    if (work->done)
        work->done(m_lastRound);
    scheduleNext();
}

} // namespace service
