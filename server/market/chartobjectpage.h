#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace market {

// The big-order site's chart pages (GBK once encoded, lines ended by CR LF): the chart is an
// embedded object whose data travel as URL-style parameters, each "name=value&", items of a
// list separated by commas:
//
//   <html><head>…<title>TITLE</title></head><body>
//   <object classid="clsid:chart" width="300" height="150" id="chart">
//   <param name="movie" value="/chart/chart.swf?title=CHART,{font-size:12px}&values=…&…&">
//   </object></body></html>
//
// A code the site does not know gets a page that names it and carries no parameter at all.
class ChartObjectPage final {
public:
    using Parameters = std::vector<std::pair<QString, QString>>;

    static QString render(const QString& title, const QString& chartTitle,
                          const Parameters& parameters);
    static QString unknownStock(const QString& title, const QString& code);
    // The parameter's value for a list of items.
    static QString list(const std::vector<qint64>& items);
    // A scale top a little above the largest item: 1, 2 or 5 times a power of ten, at least 10.
    static qint64 scaleTop(const std::vector<qint64>& items);
};

} // namespace market
