#pragma once

#include "alerts/alertengine.h"
#include "alerts/alertstate.h"
#include "alerts/phonemessages.h"
#include "alerts/reportschedule.h"
#include "service/quotesource.h"
#include "service/servicestore.h"
#include "store/watchlist.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace service {

// The client's alert decisions (alerts::planTick, evaluateTick, messagesOfTick, rearmOneSecond
// and the third wave's reports) for many phones at once, in a form that costs little per phone:
// a phone's settings are parsed once when its copy arrives, its state is a few numbers per stock,
// each code's quote row is parsed once per round and shared by every phone that watches it, and a
// held-back alert keeps the re-arm count at which it fired instead of counting every second.
// Texts, kinds, order and state are those of the client's engine.
class AlertBook final {
public:
    static constexpr qint64 kArmed = std::numeric_limits<qint64>::min();
    static constexpr qint32 kNoDay = std::numeric_limits<qint32>::min(); // a fresh report clock
    enum Alert { BigTrade, BigOrder, RiseFall, AlertCount };

    // One watched stock: its settings and its state.
    struct Stock {
        // The re-arm count when the alert fired; kArmed while armed.
        qint64 firedAt[AlertCount] = {kArmed, kArmed, kArmed};
        qint32 reportDay = kNoDay; // the report clock's Julian day
        qint32 bigTrade = 0;
        qint32 bigOrder = 0;
        qint32 riseFall = 0;
        qint32 code = 0;      // in the book's code table
        qint32 reportMark = -1;
        quint8 flags = 0;     // bit n-1: alert switch n is on
        quint8 figures = 0;   // bit a: the figure of alert a is a number
        quint8 minutes = 0;   // the report interval; 0 when none the engine knows
        bool broadcast = false;
        bool reported = false;
        bool limitAlerted = false;
    };

    struct Phone {
        QString sn;
        quint64 generation = 0;
        qint64 copyChange = 0; // the change number of the copy the stocks come from
        std::vector<Stock> stocks;
        QDate day;
        bool openDone = false;
        bool middayDone = false;
        bool closeDone = false;
        bool quoteTimerStopped = false;
    };

    // A reported stock whose report is due this round, and the clock it keeps once made.
    struct DueReport {
        int stock = 0;
        int mark = 0;
    };
    // Which of a stock's state changed in a tick.
    struct Change {
        int stock = 0;
        quint8 what = 0; // bit a: alert a fired; bit AlertCount: the limit alert fired
    };
    // One phone's part of a round.
    struct Job {
        int phone = 0;
        quint64 generation = 0;
        alerts::TickWork work = alerts::TickWork::None;
        bool evaluate = false;
        bool newDay = false;
        std::vector<DueReport> reports;
        // Filled by evaluate().
        bool fetched = false;
        std::vector<Change> changes;
    };
    struct Plan {
        QDateTime at;
        QDate day;           // the date of the round's clock fields
        QDate reportDay;     // the date the report clocks keep
        qint64 rearmCount = 0;
        QStringList codes;   // to fetch, in the order the phones first need them
        std::vector<Job> jobs;
    };
    // A message of the round: its text is shared by every phone that gets the same one.
    struct Sent {
        const alerts::PhoneMessage* message = nullptr;
        const QString* stock = nullptr; // the stock it names when that is not message->stock
        qint32 phone = 0;               // in phones()
    };
    struct Outcome {
        std::vector<Sent> sent;
        int evaluated = 0; // jobs whose quotes all came
        int failed = 0;    // jobs a quote was missing for
        std::shared_ptr<const void> texts; // what `sent` points into
    };

    std::vector<Phone>& phones() { return m_phones; }
    const std::vector<Phone>& phones() const { return m_phones; }

    // A phone from its copy's watch list, every alert armed; the day and its broadcasts are kept
    // from `before` when there is one (the client after a save).
    Phone makePhone(const QString& sn, const store::WatchList& watch, const Phone* before, quint64 generation);

    // Re-arms by the round's clock: a held-back alert is free again 301 counted seconds after it
    // fired. A clock that went back starts counting from its new reading.
    void rearm(const QDateTime& now);
    qint64 rearmCount() const { return m_rearmCount; }

    // Plans every phone's tick at `now`. A phone with nothing to fetch takes its new state at
    // once, as does the clock of a report that is not due.
    Plan plan(const QDateTime& now);
    // The messages of every planned phone whose quotes all came, in the order of the phones; each
    // job learns what it changed. Reads the phones only (a large round is split over the cores),
    // so it may run on another thread while nothing else touches the book.
    Outcome evaluate(Plan& plan, const QuoteSource::Rows& rows, const QDateTime& madeAt) const;
    // The outbox rows of an outcome, in order (while the phones are those it was evaluated on).
    std::vector<OutboxMessage> messagesOf(const Outcome& outcome) const;
    // The outbox rows of the outcome's messages [first, last), in order.
    std::vector<OutboxMessage> messagesOf(const Outcome& outcome, std::size_t first, std::size_t last) const;
    // Keeps the new state of the evaluated jobs (after their messages were stored).
    void commit(const Plan& plan);
    // The same for the jobs [first, last) only.
    void commit(const Plan& plan, std::size_t first, std::size_t last);
    // The phone's state once the job is committed, in its saved form; nullopt when committing
    // the job changes nothing that is saved.
    std::optional<QString> savedStateAfter(const Plan& plan, const Job& job) const;

    // A phone's state as text that outlives the process: the day, its broadcasts, and per stock
    // the server instants at which the held-back alerts fired, the limit alert, the report
    // clock. Read between a round's rearm() and the next one (the instants are those of the
    // round's clock).
    QString savedState(const Phone& phone) const;
    // Takes a saved state over into a phone made from its copy, after this round's rearm(): a
    // held-back alert is free again at the same server second as where it fired. With
    // sameCopy false only the day and its broadcasts are taken (the copy changed since). False,
    // and the phone left as it was, when the text is not a saved state of this phone.
    bool restoreState(Phone& phone, const QString& saved, bool sameCopy) const;

    // The phone's state as the client's engine has it.
    alerts::AlertState stateOf(const Phone& phone) const;
    std::vector<alerts::ReportClock> reportsOf(const Phone& phone) const;

private:
    struct Shared;
    // The report mark of each interval (10, 20, 30, 60) at the round's time; none at the weekend
    // or outside the sessions.
    using ReportMarks = std::array<std::optional<int>, 4>;

    static void startDay(Phone& phone, const QDate& day);
    static void commitJob(Phone& phone, const Job& job, const Plan& plan);
    static void stepReports(Phone& phone, const ReportMarks& marks, qint32 reportDay, std::vector<DueReport>& due);

    int codeId(const QString& code);
    void evaluateJob(Job& job, const Shared& shared, Outcome& outcome) const;
    void alertPass(Job& job, const Phone& phone, const Shared& shared, Outcome& outcome) const;
    bool armed(const Stock& stock, Alert alert, qint64 count) const;

    std::vector<Phone> m_phones;
    QHash<QString, int> m_codeIds;
    QStringList m_codes;
    qint64 m_rearmCount = 0;
    QDateTime m_rearmedAt;
    qint64 m_rearmedSecs = 0; // m_rearmedAt in seconds since the epoch, for the saved states
};

} // namespace service
