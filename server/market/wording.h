#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace market {

class NoiseStream;

// The small pieces of Chinese the simulated sites write their texts from.
class Wording final {
public:
    // One of the choices, drawn from the stream; "%1" … in it are left for the caller.
    static QString pick(std::initializer_list<const char*> choices, NoiseStream& noise);
    // The pattern with "%1" … "%9" replaced by the values in one pass; a pattern may leave some
    // values out.
    static QString fill(const QString& pattern, const QStringList& values);
    // A move in percent as words: "上涨1.23%", "下跌0.40%", "平盘".
    static QString move(double percent);
    // A move in percent with its sign: "+1.23%", "-0.40%", "0.00%".
    static QString signedPercent(double percent);
    // 元 to 亿元 or 万元 with two decimals, whichever reads better: "12.34亿", "-567.89万".
    static QString money(double yuan);
};

} // namespace market
