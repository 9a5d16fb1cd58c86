#pragma once

// The service's phone rounds as they were first built: each phone's watch list and state in the
// client's own form, re-armed one second at a time, planned, evaluated and given its messages one
// phone at a time with the client's engine (planTick, evaluateTick, messagesOfTick, the third
// wave's reports). The yardstick the service's faster rounds are held to, in tests, fuzzing and
// benchmarks.

#include "alerts/alertengine.h"
#include "alerts/alertstate.h"
#include "alerts/phonemessages.h"
#include "alerts/reportschedule.h"
#include "quotes/quoterow.h"
#include "store/watchlist.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <vector>

namespace testsupport {

class EngineRounds final {
public:
    using Rows = QHash<QString, quotes::QuoteRow>;

    struct Phone {
        QString sn;
        store::WatchList watch;
        alerts::AlertState state;
        std::vector<alerts::ReportClock> reports; // parallel to the watch list
    };
    struct Message {
        QString phone;
        alerts::PhoneMessage message;
    };
    struct Result {
        std::vector<Message> messages;
        int evaluated = 0; // phones whose quotes all came
        int failed = 0;    // phones a quote was missing for
    };

    std::vector<Phone>& phones() { return m_phones; }
    const std::vector<Phone>& phones() const { return m_phones; }

    // A phone's copy arrived: its stocks start afresh, the day and its broadcasts stay. A new
    // number comes last.
    void setPhone(const QString& sn, const store::WatchList& watch);

    // Every held-back alert counts on once per whole second elapsed since the last re-arm.
    void rearm(const QDateTime& now);
    // Plans the round at `now`; the codes to fetch, in the order the phones first need them.
    QStringList plan(const QDateTime& now);
    // The messages of the planned round from its quote rows.
    Result finish(const Rows& rows, const QDateTime& madeAt);
    // The messages were stored: the evaluated phones keep their new state.
    void commit();

private:
    struct Due {
        int stock;
        int minutes;
        alerts::ReportClock clock;
    };
    struct Job {
        int phone;
        alerts::PlannedTick planned;
        bool evaluate = false;
        std::vector<Due> reports;
    };
    struct Commit {
        int phone;
        alerts::AlertState state;
        std::vector<Due> reports;
    };

    std::vector<Phone> m_phones;
    QDateTime m_rearmedAt;
    std::vector<Job> m_jobs;
    std::vector<Commit> m_commits;
};

} // namespace testsupport
