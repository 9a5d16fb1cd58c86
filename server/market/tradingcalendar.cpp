/*
 * Maps wall-clock instants onto the model's trading seconds and trading-day numbers. pointAt and
 * lastClosedDay decide which day the market stands on and how far into it. periodOf, periodEnd and
 * periodsCompleteAt slice the 14400-second session into equal clock periods. Only weekends count
 * as closed days.
 */
#include "market/tradingcalendar.h"

#include "app/clock.h"

#include <algorithm>

namespace market {

namespace {

// The session bounds as the clock gates compare them: whole seconds of the clock fields.
constexpr app::DayTime kMorningOpen{9, 30, 0};
constexpr app::DayTime kMorningClose{11, 30, 0};
constexpr app::DayTime kAfternoonOpen{13, 0, 0};
constexpr app::DayTime kAfternoonClose{15, 0, 0};
// This Monday is day number 0, so every later Monday gets a multiple of 5.
const QDate kFirstMonday(2000, 1, 3);

int secondsFrom(const app::DayTime& from, const app::DayTime& to)
{
    return to.secondOfDay() - from.secondOfDay();
}

// The lunch break and 13:00:00 both give 7200, the morning close; 13:00:01 gives 7201.
int tradingSecond(const app::DayTime& time)
{
    if (time < kMorningOpen)
        return kBeforeOpen;
    if (time < kMorningClose)
        return secondsFrom(kMorningOpen, time);
    if (time < kAfternoonOpen)
        return kMorningSeconds;
    if (time < kAfternoonClose)
        return kMorningSeconds + secondsFrom(kAfternoonOpen, time);
    return kSessionSeconds;
}

QTime clockTimeOf(const app::DayTime& time)
{
    return QTime(time.hour, time.minute, time.second);
}

} // namespace

bool TradingCalendar::isTradingDay(const QDate& day)
{
    return day.dayOfWeek() <= 5;
}

QDate TradingCalendar::previousTradingDay(const QDate& day)
{
    QDate previous = day.addDays(-1);
    while (!isTradingDay(previous))
        previous = previous.addDays(-1);
    return previous;
}

qint64 TradingCalendar::dayNumber(const QDate& day)
{
    const qint64 days = kFirstMonday.daysTo(day);
    // This is floor division, so dates before the anchor still get a rest of 0..6. For example,
    // 1999-12-31, a Friday, has days -3, weeks -1 and rest 4, which gives number -1.
    const qint64 weeks = days >= 0 ? days / 7 : -((-days + 6) / 7);
    const qint64 rest = days - weeks * 7;
    // Saturday and Sunday are capped at 5 and share the next Monday's number: 2000-01-08 and
    // 2000-01-10 both give 5.
    return weeks * 5 + std::min<qint64>(rest, 5);
}

SessionPoint TradingCalendar::pointAt(const QDateTime& local)
{
    const QDate day = local.date();
    if (!isTradingDay(day))
        return {previousTradingDay(day), kSessionSeconds};
    return {day, tradingSecond(app::dayTimeOf(local))};
}

bool TradingCalendar::isTrading(const QDateTime& local)
{
    if (!isTradingDay(local.date()))
        return false;
    const app::DayTime time = app::dayTimeOf(local);
    return (time >= kMorningOpen && time < kMorningClose)
        || (time >= kAfternoonOpen && time < kAfternoonClose);
}

QDate TradingCalendar::lastClosedDay(const QDateTime& local)
{
    const SessionPoint point = pointAt(local);
    // Before 15:00 on a trading day the last closed day is the previous trading day, so Monday at
    // 10:00 gives the Friday before.
    return point.second == kSessionSeconds ? point.day : previousTradingDay(point.day);
}

QTime TradingCalendar::timeOfSecond(int second)
{
    second = std::clamp(second, 0, kSessionSeconds);
    // Second 7200 stays in the morning branch and gives 11:30:00; second 7201 gives 13:00:01.
    if (second <= kMorningSeconds)
        return clockTimeOf(kMorningOpen).addSecs(second);
    return clockTimeOf(kAfternoonOpen).addSecs(second - kMorningSeconds);
}

int TradingCalendar::periodOf(int second, int periodSeconds)
{
    second = std::clamp(second, 0, kSessionSeconds);
    // With 60-second periods, seconds 0 to 60 fall in period 0, second 61 in period 1 and second
    // 7200 in period 119; second 7201 starts period 120.
    if (second <= kMorningSeconds)
        return std::max(second - 1, 0) / periodSeconds;
    return kMorningSeconds / periodSeconds + (second - kMorningSeconds - 1) / periodSeconds;
}

int TradingCalendar::periodEnd(int period, int periodSeconds)
{
    const int perSession = kMorningSeconds / periodSeconds;
    if (period < perSession)
        return (period + 1) * periodSeconds;
    return kMorningSeconds + (period - perSession + 1) * periodSeconds;
}

int TradingCalendar::periodsCompleteAt(int second, int periodSeconds)
{
    const int periods = 2 * (kMorningSeconds / periodSeconds);
    int complete = 0;
    // A linear scan over at most the periods of both sessions; a negative second completes none.
    while (complete < periods && periodEnd(complete, periodSeconds) <= second)
        ++complete;
    return complete;
}

} // namespace market
