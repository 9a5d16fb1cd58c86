#include "ui/chartdrawing.h"

#include <QAbstractAxis>
#include <QChart>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using Redraw = void (*)(QChart&);

struct RedrawCase {
    const char* name;
    Redraw draw;
};

void PrintTo(const RedrawCase& c, std::ostream* out)
{
    *out << c.name;
}

class ChartRedrawTest : public ::testing::TestWithParam<RedrawCase> {};

// Chart1 is redrawn every minute of the trading day: each redraw must free the axes it replaces,
// not only take them off the chart.
TEST_P(ChartRedrawTest, FreesTheAxesItReplaces)
{
    QChart chart;
    GetParam().draw(chart);
    QList<QPointer<QAbstractAxis>> first;
    for (QAbstractAxis* axis : chart.axes())
        first << axis;
    ASSERT_FALSE(first.isEmpty());

    GetParam().draw(chart);
    for (const QPointer<QAbstractAxis>& axis : first)
        EXPECT_TRUE(axis.isNull());
    EXPECT_EQ(chart.axes().size(), first.size());
}

INSTANTIATE_TEST_SUITE_P(
    Charts, ChartRedrawTest,
    ::testing::Values(
        RedrawCase{"Bars",
                   [](QChart& chart) {
                       ui::drawBars(chart, {.buy = {12, 30, 7}, .sell = {3, 4, 5},
                                            .labels = {QStringLiteral("10:00"), QStringLiteral("10:30"),
                                                       QStringLiteral("11:00")}});
                   }},
        RedrawCase{"HoldingsLine",
                   [](QChart& chart) {
                       ui::drawLine(chart, {{45.2, QStringLiteral("5")}, {45.3, QStringLiteral("6")}},
                                    Qt::red);
                   }},
        RedrawCase{"ClassBars", [](QChart& chart) {
                       ui::drawClassBars(chart, {{1, 2}, {3, 4}, {5, 6}, {7, 8}},
                                         {QStringLiteral("散户"), QStringLiteral("中户"),
                                          QStringLiteral("大户"), QStringLiteral("主力")},
                                         {Qt::blue, Qt::green, Qt::yellow, Qt::red});
                   }}),
    [](const ::testing::TestParamInfo<RedrawCase>& info) { return std::string(info.param.name); });

} // namespace
