#pragma once

// What the service's benchmarks share: the phones they register (10 stocks each, three reported
// every 10 minutes), the rounds of the simulated trading day they time, and the wall and CPU
// time of a piece of work.

#include <QElapsedTimer>
#include <QString>
#include <QTime>

#include <ctime>

namespace servicebench {

constexpr int kStocksPerPhone = 10;
constexpr int kReportedPerPhone = 3;

// The rounds of 2026-12-10 that matter: the first, both broadcasts, the busy spell, a held-back
// pass, a report mark and two jumps ahead (where the held-back alerts re-arm at once).
struct DayRound {
    const char* name;
    QTime time;
};
inline const DayRound kDayRounds[] = {
    {"09:25:00 first", QTime(9, 25)},
    {"09:30:00 opening broadcast", QTime(9, 30)},
    {"10:30:00 alert pass, busy spell", QTime(10, 30)},
    {"10:30:05 alert pass, held back", QTime(10, 30, 5)},
    {"10:39:55 after a 590 s jump", QTime(10, 39, 55)},
    {"10:40:00 alert pass + reports", QTime(10, 40)},
    {"11:29:55 after a 2995 s jump", QTime(11, 29, 55)},
    {"11:33:00 midday broadcast", QTime(11, 33)},
    {"12:00:00 lunch", QTime(12, 0)},
};

// The number of the benchmark's phone n.
inline QString phoneNumber(int n)
{
    return QString::number(13000000000LL + n);
}

inline double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Timed {
    double wallMs = 0;
    double cpuMs = 0;
};

template <typename Work>
Timed timed(Work work)
{
    QElapsedTimer wall;
    const double cpu = cpuSeconds();
    wall.start();
    work();
    return {double(wall.nsecsElapsed()) / 1e6, (cpuSeconds() - cpu) * 1000.0};
}

} // namespace servicebench
