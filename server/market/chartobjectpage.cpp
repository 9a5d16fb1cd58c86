/*
 * Renders the big-order site's chart-object pages. page wraps a title and a body in the
 * GBK-declared HTML shell, and render builds the movie URL from the chart title and the
 * parameters. list and scaleTop help callers build parameter values.
 */
#include "market/chartobjectpage.h"

#include <QStringList>

#include <algorithm>

namespace market {

namespace {

QString page(const QString& title, const QString& body)
{
    return QStringLiteral("<html>\r\n<head>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                          "<title>%1</title>\r\n</head>\r\n<body>\r\n%2</body>\r\n</html>\r\n")
        .arg(title, body);
}

} // namespace

QString ChartObjectPage::render(const QString& title, const QString& chartTitle,
                                const Parameters& parameters)
{
    QString movie = QStringLiteral("/chart/chart.swf?title=") + chartTitle
                  + QStringLiteral(",{font-size:12px}&");
    // Parameters go in vector order, each followed by '&', so the URL always ends in '&' and a
    // repeated name such as a second values= stays in its place.
    for (const auto& [name, value] : parameters)
        movie += name + QLatin1Char('=') + value + QLatin1Char('&');
    return page(title,
                QStringLiteral("<object classid=\"clsid:chart\" width=\"300\" height=\"150\" "
                               "id=\"chart\">\r\n<param name=\"movie\" value=\"%1\">\r\n"
                               "</object>\r\n")
                    .arg(movie));
}

QString ChartObjectPage::unknownStock(const QString& title, const QString& code)
{
    return page(title, QStringLiteral("<p>没有代码为 %1 的股票</p>\r\n").arg(code));
}

QString ChartObjectPage::list(const std::vector<qint64>& items)
{
    QStringList texts;
    for (qint64 item : items)
        texts << QString::number(item);
    return texts.join(QLatin1Char(','));
}

qint64 ChartObjectPage::scaleTop(const std::vector<qint64>& items)
{
    // Empty input counts as 0 and so gets 10; a negative largest also gets 10.
    const qint64 largest = items.empty() ? 0 : *std::max_element(items.begin(), items.end());
    for (qint64 power = 10;; power *= 10) {
        for (qint64 step : {1, 2, 5}) {
            // The comparison is strict: largest 37 gives 50, largest 50 gives 100, and 500 steps
            // past 100, 200 and 500 to 1000.
            if (step * power > largest)
                return step * power;
        }
    }
}

} // namespace market
