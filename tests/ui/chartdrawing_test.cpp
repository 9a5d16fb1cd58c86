/*
 * Checks that the chart drawing helpers delete the axes of the previous draw when they redraw a
 * chart, rather than only detaching them. It also checks that label and title text reaches the
 * screen literally instead of being read as rich text. The redraw test is parameterised over
 * RedrawCase values, each wrapping one drawing call with fixed data, and draws twice into the same
 * chart. The text test shows each chart in a view and gathers the plain text of every text item in
 * its scene.
 */
#include "ui/widgets/chartdrawing.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using Redraw = void (*)(QChart&);

// Pairs a printable name with a function that draws one kind of chart into the chart it is given;
// the name also becomes the gtest parameter name.
struct RedrawCase {
    const char* name;
    Redraw draw;
};

// Lets gtest print a case by its name in failure messages instead of dumping the struct's bytes.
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
    // A QPointer becomes null when the QObject it watches is destroyed, so after the second draw
    // each entry shows whether that axis was deleted, not merely removed from the chart.
    QList<QPointer<QAbstractAxis>> first;
    for (QAbstractAxis* axis : chart.axes())
        first << axis;
    // Without axes from the first draw the loop below would check nothing and pass.
    ASSERT_FALSE(first.isEmpty());

    GetParam().draw(chart);
    for (const QPointer<QAbstractAxis>& axis : first)
        EXPECT_TRUE(axis.isNull());
    // The second draw must leave as many axes as the first, so a redraw that adds no axes or
    // stacks extra ones also fails.
    EXPECT_EQ(chart.axes().size(), first.size());
}

INSTANTIATE_TEST_SUITE_P(
    Charts, ChartRedrawTest,
    ::testing::Values(
        RedrawCase{"Bars",
                   [](QChart& chart) {
                       // Three buckets with three labels; the values only have to produce
                       // non-empty axes.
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

// Sizing, showing and processing events lets the chart lay itself out and create its text items,
// which the scene may not hold before that. Returns the plain text of every QGraphicsTextItem in
// the scene.
QStringList textsShown(QChartView& view)
{
    view.resize(600, 300);
    view.show();
    QApplication::processEvents();
    QStringList shown;
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            shown << text->toPlainText();
    return shown;
}

// The charts read labels and titles as markup; a page's day label or a stock's name must show as
// it stands, never as the markup would draw it.
TEST(ChartTextTest, PageTextShowsAsItStands)
{
    // Rich-text tags, plus an entity between doubled spaces: drawn as markup, the tags would
    // disappear, the entity would become a single character and the spaces could collapse, so the
    // exact string would not be found.
    const QString markup = QStringLiteral("<b>12月3日</b>");
    const QString blanks = QStringLiteral("a  &amp; b");
    QChartView bars;
    ui::drawBars(*bars.chart(), {.buy = {1, 2}, .sell = {3, 4}, .labels = {markup, blanks}});
    const QStringList barTexts = textsShown(bars);
    // The streamed join lists every text actually drawn, separated by bars, so a failure shows
    // what appeared instead.
    EXPECT_TRUE(barTexts.contains(markup)) << barTexts.join(u'|').toStdString();
    EXPECT_TRUE(barTexts.contains(blanks)) << barTexts.join(u'|').toStdString();

    QChartView pie;
    const QString title = QStringLiteral("<font color=red>平安银行</font>(000001)");
    // One slice whose label carries markup too; its third field is left default-constructed.
    ui::drawPie(*pie.chart(), {.title = title, .slices = {{5, QStringLiteral("<i>x</i>(5%)"), {}}}});
    const QStringList pieTexts = textsShown(pie);
    EXPECT_TRUE(pieTexts.contains(title)) << pieTexts.join(u'|').toStdString();
    EXPECT_TRUE(pieTexts.contains(QStringLiteral("<i>x</i>(5%)"))) << pieTexts.join(u'|').toStdString();
}

} // namespace
