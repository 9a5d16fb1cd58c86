#pragma once

#include "service/alertbook.h"
#include "service/quotesource.h"
#include "service/servicestore.h"
#include "service/storethread.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {
class Clock;
}

namespace service {

class ServiceStore;
struct PhoneCopy;

// The service's side of phone delivery: every registered phone whose delivery is on (ycf=1) is
// evaluated from its stored copy with the client's decisions (AlertBook: the engine's texts and
// state in a form that scales to many phones; localAlerts on), plus the third wave's periodic
// reports, which only the service sends.
//
// A round: re-arm the held-back alerts by the seconds elapsed on the server clock; plan each
// phone's tick; fetch each code the plans need once, however many phones watch it; evaluate each phone whose quotes all arrived and commit its state. A phone whose fetch failed
// (a code its quote source does not know included) keeps the state it had, so a broadcast it
// could not make is made by a later tick; the other phones of the round go on. The session and
// the work of each tick are decided at the round's start; the texts and the outbox carry the
// server time at which the quotes were in and the messages were made. Outside the
// sessions the alert pass cannot raise anything, so it fetches nothing. Rounds never overlap;
// the next one starts 5 s of server time after the previous one ended.
//
// The copies of all remote-on phones are loaded with one query and kept. Each round asks for the
// phones whose copy or switch was written since the last round, through this instance
// (copyChanged) or any other, and reads them again, all of them in one query. A phone whose copy
// changed starts afresh like the client after a save (sendbase: every alert re-armed, the limit
// alerts included; the day's broadcasts stay done); one whose delivery was switched off is
// dropped with its state.
//
// The database work (loading, the outbox) runs on a connection of its own on a thread of its
// own, so the service's thread never waits for it. A round's messages are written in
// transactions of about kMessagesPerWrite messages, each with the new saved state of its phones
// (a phone's messages never split); a phone's state counts as committed only once its write is.
// A failed write leaves its phones and those after it as they were, to be tried at the next
// tick. The saved states are read with the copies, so a restarted server (or another instance
// taking a phone over) goes on where the last one stopped.
class PhoneAlerts final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhoneAlerts)

public:
    static constexpr int kTickMsecs = 5000; // of server time

    struct Round {
        QDateTime at;
        int phones = 0;     // remote-on phones
        int planned = 0;    // phones whose tick needed quotes
        int evaluated = 0;  // of those, evaluated and committed
        int failed = 0;     // a quote they needed did not arrive
        int codes = 0;      // quote rows asked for
        int messages = 0;
        int storedMessages = 0; // of them, written to the outbox
        bool stored = true; // false: a write failed; its phones and the later ones kept their state
    };

    static constexpr int kMessagesPerWrite = 4000;

    // openStore opens the rounds' own connection to the service's database (on their thread).
    PhoneAlerts(StoreThread::Open openStore, const app::Clock& clock, std::unique_ptr<QuoteSource> source,
                QObject* parent = nullptr);
    ~PhoneAlerts() override;

    // Rounds every 5 s of server time from now on.
    void start();
    void stop();

    // The phone's copy or switch changed: the cache is read again before the next round.
    void copyChanged(const QString& sn);
    // The phone ranges this server holds (PhoneLeases) from now on: the rounds evaluate only
    // their phones, and a round's write stores nothing once a range went to another server.
    // Until the first call every phone is this server's.
    void setLeases(const QString& instance, std::vector<ServiceStore::Lease> held);
    // Called after a round stored messages in the outbox.
    void setMessagesListener(std::function<void()> listener) { m_messagesListener = std::move(listener); }

    // Starts a round at the clock's instant; `done` runs on this thread when it ended (the
    // phones are planned and evaluated on worker threads while this thread's events go on).
    // False, and nothing done, while a round is running.
    bool runRound(std::function<void(const Round&)> done = {});
    bool roundRunning() const { return m_running != nullptr; }
    const Round& lastRound() const { return m_lastRound; }
    int phoneCount() const { return m_phoneCount.load(); }
    // Messages (and saved states) per transaction of a round's write.
    void setMessagesPerWrite(int messages) { m_messagesPerWrite = std::max(1, messages); }
    const QuoteSource& source() const { return *m_source; }

private:
    struct Work;

    // On the store thread: the changed copies and the saved states, merged into the book.
    bool reload(ServiceStore& store, Work& work);
    void merge(const std::vector<PhoneCopy>& copies, const QSet<QString>& asked,
               const std::vector<SavedAlertState>& states);
    void reindex();
    // The saved states of the copies' phones new to the book; with everyPhone, read whole (all
    // phones are wanted).
    std::optional<std::vector<SavedAlertState>> savedStatesOf(ServiceStore& store, const std::vector<PhoneCopy>& copies,
                                                              bool everyPhone) const;
    bool takeLeases(ServiceStore& store, const std::vector<ServiceStore::Lease>& held, const QDateTime& at);
    void write(ServiceStore& store, Work& work, const AlertBook::Outcome& outcome, const QDateTime& madeAt);
    // Runs `then` on this object's thread.
    void handBack(std::function<void()> then);
    void fetch(const std::shared_ptr<Work>& work);
    void finish(const std::shared_ptr<Work>& work, QuoteSource::Rows rows);
    void end(const std::shared_ptr<Work>& work);
    void scheduleNext();

    const app::Clock& m_clock;
    std::unique_ptr<QuoteSource> m_source;
    // Touched by the rounds only (on the store thread while one runs).
    AlertBook m_book;
    QHash<QString, int> m_index;
    bool m_everLoaded = false;
    qint64 m_changeMark = 0; // the newest copy change taken in
    std::vector<ServiceStore::Lease> m_loadedLeases; // whose phones are in the book
    QSet<int> m_heldRanges;
    quint64 m_generation = 0;
    std::atomic<int> m_phoneCount{0};
    std::atomic<int> m_messagesPerWrite{kMessagesPerWrite};
    // This thread's.
    QSet<QString> m_changed;
    QString m_leaseInstance;
    std::optional<std::vector<ServiceStore::Lease>> m_leases;
    std::shared_ptr<Work> m_running;
    Round m_lastRound;
    QTimer m_timer;
    bool m_ticking = false;
    std::function<void()> m_messagesListener;
    // Last, so it ends first: a job in hand still finds the book.
    StoreThread m_stores;
};

} // namespace service
