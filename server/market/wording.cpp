/*
 * Formats the small text pieces the pages share: a random choice from a list, one-pass %N filling,
 * and percent and money figures rounded to two decimals.
 */
#include "market/wording.h"

#include "market/noisestream.h"

#include <cmath>
#include <iterator>

namespace market {

QString Wording::pick(std::initializer_list<const char*> choices, NoiseStream& noise)
{
    const int index = noise.inRange(0, int(choices.size()) - 1);
    return QString::fromUtf8(*std::next(choices.begin(), index));
}

QString Wording::fill(const QString& pattern, const QStringList& values)
{
    QString text;
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        // Only one digit is read after %, so %10 is %1 followed by 0. %0, or a number beyond the
        // values, is copied as written, and filled values are never scanned again.
        const int index = at + 1 < pattern.size() && pattern[at] == u'%' ? pattern[at + 1].digitValue() : -1;
        if (index >= 1 && index <= values.size()) {
            text += values[index - 1];
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

QString Wording::move(double percent)
{
    // Rounding before the sign test makes -0.004 read 平盘 rather than 下跌0.00%.
    const double rounded = std::round(percent * 100.0) / 100.0;
    if (rounded == 0.0)
        return QStringLiteral("平盘");
    return (rounded > 0 ? QStringLiteral("上涨") : QStringLiteral("下跌"))
         + QString::number(std::abs(rounded), 'f', 2) + QLatin1Char('%');
}

QString Wording::signedPercent(double percent)
{
    const double rounded = std::round(percent * 100.0) / 100.0;
    const QString text = QString::number(std::abs(rounded), 'f', 2) + QLatin1Char('%');
    return rounded > 0 ? QLatin1Char('+') + text : rounded < 0 ? QLatin1Char('-') + text : text;
}

QString Wording::money(double yuan)
{
    // The test is on the absolute value, so -150000000 gives -1.50亿, while 99990000 stays
    // 9999.00万.
    if (std::abs(yuan) >= 1e8)
        return QString::number(yuan / 1e8, 'f', 2) + QStringLiteral("亿");
    return QString::number(yuan / 1e4, 'f', 2) + QStringLiteral("万");
}

} // namespace market
