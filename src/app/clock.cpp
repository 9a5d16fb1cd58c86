/*
 * Implements the program's adjustable clock in three modes: frozen at an instant, running at
 * system speed with an offset, or running faster from a recorded pair of real and simulated start
 * times. Each setter puts one mode in force by resetting the others' fields, and the free
 * functions turn a reading into the hour, minute and second fields the gates compare.
 */
#include "app/clock.h"

#include <array>

namespace app {

QDateTime Clock::now() const
{
    if (m_frozen)
        return *m_frozen;
    if (m_speed != 1.0) {
        // Simulated time is the start instant plus the scaled real time since realStart: at speed
        // 60, ten real seconds move the clock ten minutes; the advance() offset is added unscaled.
        const qint64 real = m_realStart.msecsTo(QDateTime::currentDateTime());
        return m_speedStart.addMSecs(qint64(double(real) * m_speed) + m_offsetMsecs);
    }
    return QDateTime::currentDateTime().addMSecs(m_offsetMsecs);
}

void Clock::freezeAt(const QDateTime& instant)
{
    m_frozen = instant;
    m_offsetMsecs = 0;
    m_speed = 1.0;
}

void Clock::startAt(const QDateTime& instant)
{
    m_frozen.reset();
    m_speed = 1.0;
    m_offsetMsecs = QDateTime::currentDateTime().msecsTo(instant);
}

void Clock::startAt(const QDateTime& instant, double speed)
{
    startAt(instant, speed, QDateTime::currentDateTime());
}

void Clock::startAt(const QDateTime& instant, double speed, const QDateTime& realStart)
{
    m_frozen.reset();
    // A speed that is zero, negative or NaN falls back to normal speed, still reaching the instant
    // through an offset.
    if (!(speed > 0) || speed == 1.0) {
        m_speed = 1.0;
        m_offsetMsecs = realStart.msecsTo(instant);
        return;
    }
    m_speed = speed;
    m_offsetMsecs = 0;
    m_realStart = realStart;
    m_speedStart = instant;
}

double Clock::speed() const
{
    return m_frozen ? 0.0 : m_speed;
}

void Clock::advance(qint64 msecs)
{
    // A frozen clock moves by stepping its instant; a running one, at any speed, by its offset.
    if (m_frozen)
        m_frozen = m_frozen->addMSecs(msecs);
    else
        m_offsetMsecs += msecs;
}

void Clock::reset()
{
    m_frozen.reset();
    m_offsetMsecs = 0;
    m_speed = 1.0;
}

QString weekdayName(const Clock& clock)
{
    static const std::array<const char*, 7> names = {
        "星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // Qt counts Monday as 1 and Sunday as 7; the names count Sunday as 0.
    return QString::fromUtf8(names[clock.today().dayOfWeek() % 7]);
}

bool isWeekend(const Clock& clock)
{
    return isWeekend(clock.today());
}

bool isWeekend(const QDate& day)
{
    // Qt numbers Saturday 6 and Sunday 7, so >= Saturday covers both.
    return day.dayOfWeek() >= Qt::Saturday;
}

DayTime Clock::timeOfDay() const
{
    return dayTimeOf(now());
}

QString DayTime::text() const
{
    return QString::asprintf("%02d:%02d:%02d", hour, minute, second);
}

ClockFields decodeNow(const Clock& clock)
{
    return clockFieldsOf(clock.now());
}

DayTime dayTimeOf(const QDateTime& instant)
{
    return clockFieldsOf(instant).time();
}

ClockFields clockFieldsOf(const QDateTime& instant)
{
    const QDate date = instant.date();
    const QTime time = instant.time();
    // The milliseconds kept here are dropped by ClockFields::time().
    return {quint16(date.year()), quint16(date.month()), quint16(date.day()),
            quint16(time.hour()), quint16(time.minute()), quint16(time.second()),
            quint16(time.msec())};
}

} // namespace app
