/*
 * Writes the holdings reply. For each of the kDays last closed days, newest first, it computes
 * main-force and retail holdings and prints them with the close and its change. A holding is the
 * sum of three parts: a per-stock level drawn from a NoiseStream keyed by seed and code, a share
 * that follows the log distance of the close from the base price, and two slow sine drifts. Every
 * draw is keyed by seed, code and purpose, so the same model, stock and day always give the same
 * line.
 */
#include "market/holdingsreply.h"

#include "market/noisestream.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace market {

namespace {

// The purpose goes into each noise key, so the level stream and the two drift streams of one stock
// differ.
enum Purpose : quint64 { Level = 31, Drift = 32 };

// Percentage points per unit of the log price's distance from its usual level: a 5 % up day
// adds about 3 points to the main force and takes 2 from the retail side.
constexpr double kMainForceFollow = 60.0;
constexpr double kRetailFollow = -40.0;

struct Wave {
    double amplitude;
    double period; // trading days
};

double drift(quint64 key, qint64 dayNumber)
{
    // There are two waves, one of 23 and one of 57 trading days. Each wave takes its phase from
    // its own key (the base key plus the wave's index), so every stock and side has its own
    // phases. Together the waves add at most 6.5 points either way.
    static constexpr Wave waves[] = {{2.5, 23.0}, {4.0, 57.0}};
    double value = 0;
    quint64 k = 0;
    for (const Wave& wave : waves) {
        NoiseStream phase(NoiseStream::key({key, k++}));
        value += wave.amplitude * std::sin(2.0 * std::numbers::pi
                                           * (double(dayNumber) / wave.period + phase.uniform()));
    }
    return value;
}

double roundedToTenth(double value)
{
    return std::round(value * 10.0) / 10.0;
}

// The printed close is held inside the limit band of the previous close. holdingsOn works from the
// unclamped closeFen.
qint32 clampedClose(const MarketModel& model, const StockInfo& stock, qint64 dayNumber)
{
    const qint32 prevClose = model.closeFen(stock, dayNumber - 1);
    return std::clamp(model.closeFen(stock, dayNumber), DayPath::limitDown(prevClose),
                      DayPath::limitUp(prevClose));
}

struct Holdings {
    double mainForce = 0;
    double retail = 0;
};

// The holdings at a day's close, in percent.
Holdings holdingsOn(const MarketModel& model, const StockInfo& stock, qint64 dayNumber)
{
    const quint64 code = NoiseStream::textKey(stock.code);
    NoiseStream level(NoiseStream::key({model.seed(), code, Level}));
    // Both levels come from one stream in this order, so swapping the two draws would change every
    // stock's levels.
    const double mainLevel = 30.0 + 15.0 * level.uniform();
    const double retailLevel = 20.0 + 12.0 * level.uniform();
    // Both logs are of prices in fen, since basePrice times 100 converts to fen. A close 10 %
    // below base gives away ≈ ln 0.9 ≈ −0.105, which moves main down about 6.3 points and retail
    // up about 4.2.
    const double away = std::log(double(model.closeFen(stock, dayNumber)))
                      - std::log(stock.basePrice * 100.0);
    const double mainForce = mainLevel + kMainForceFollow * away
                           + drift(NoiseStream::key({model.seed(), code, Drift, 0}), dayNumber);
    const double retail = retailLevel + kRetailFollow * away
                        + drift(NoiseStream::key({model.seed(), code, Drift, 1}), dayNumber);
    Holdings holdings;
    // Main is clamped to 1..90 and rounded first. Retail is then capped at 98 minus that rounded
    // value, so OTHER (100 − main − retail) is never below 2. For example, main 90 leaves retail
    // at most 8.
    holdings.mainForce = roundedToTenth(std::clamp(mainForce, 1.0, 90.0));
    holdings.retail = roundedToTenth(std::clamp(retail, 1.0, 98.0 - holdings.mainForce));
    return holdings;
}

} // namespace

QByteArray HoldingsReply::render(const MarketModel& model, const StockInfo& stock,
                                 const QDateTime& now)
{
    QByteArray reply;
    QDate day = TradingCalendar::lastClosedDay(now);
    for (int line = 0; line < kDays; ++line, day = TradingCalendar::previousTradingDay(day)) {
        const qint64 number = TradingCalendar::dayNumber(day);
        const Holdings holdings = holdingsOn(model, stock, number);
        // CHANGE uses the clamped close against the raw previous close. A previous close of 10.00
        // and a close of 11.00 print 11.00 and 10.00.
        const double close = clampedClose(model, stock, number) / 100.0;
        const double prevClose = model.closeFen(stock, number - 1) / 100.0;
        const QString text = QStringLiteral("%1 15:00:00,%2,%3,%4,%5,%6\n")
                                 .arg(day.toString(QStringLiteral("yyyy-M-d")))
                                 .arg(holdings.mainForce, 0, 'f', 1)
                                 .arg(close, 0, 'f', 2)
                                 .arg((close / prevClose - 1.0) * 100.0, 0, 'f', 2)
                                 .arg(100.0 - holdings.mainForce - holdings.retail, 0, 'f', 1)
                                 .arg(holdings.retail, 0, 'f', 1);
        // The line holds only digits, '-', ':', ',', '.', spaces and a line feed, so Latin-1 gives
        // plain ASCII bytes.
        reply += text.toLatin1();
    }
    return reply;
}

} // namespace market
