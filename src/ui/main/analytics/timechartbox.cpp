/*
 * Builds the big-trade time chart box. The chart has its legend on top and margins that leave room
 * for two bold labels drawn over the chart view: the unit note at the top and the big-order rule
 * at the bottom. A new stock clears the series, and showChart redraws the bars and caption. The
 * details box reports only ticking, so untickDetails must run before it can request the pie again.
 */
#include "ui/main/analytics/timechartbox.h"

#include "analytics/barcharts.h"
#include "app/maintables.h"
#include "ui/widgets/chartdrawing.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/widgetparts.h"

#include <QChartView>
#include <QCheckBox>
#include <QLabel>
#include <QLegend>

namespace ui::main {

TimeChartBox::TimeChartBox(QWidget& column)
    : QGroupBox(QStringLiteral("大单成交分时图"), &column),
      m_chart(namedChart("Chart1", *this, QRect(2, 15, 288, 177))),
      m_details(new QCheckBox(QStringLiteral("详情"), this))
{
    place(*this, "GroupBox4", QRect(6, 384, 291, 193));
    QLegend* legend = m_chart->chart()->legend();
    legend->setAlignment(Qt::AlignTop);
    legend->setFont(songFont(11));
    legend->show();
    // The top margin of 18 leaves room for the 14-pixel unit label at y 2, and the bottom margin
    // of 14 leaves room for the rule label at y 161 of the 177-high view (161 + 14 = 175).
    m_chart->chart()->setMargins(QMargins(2, 18, 2, 14));

    // This label is parented to the chart view, not the box, so its geometry is in view
    // coordinates and it sits over the plot.
    plainLabel(*m_chart, {.text = QStringLiteral("(单位:万股)"),
                          .geometry = QRect(2, 2, 80, 14),
                          .fontPixels = 11,
                          .bold = true});
    QLabel* rule = plainLabel(*m_chart, {.text = QStringLiteral("单笔成交在50万元以上的称为大单"),
                                         .geometry = QRect(0, 161, 288, 14),
                                         .fontPixels = 11,
                                         .bold = true,
                                         .alignment = Qt::AlignCenter});
    setTextColour(*rule, Qt::blue);
    m_details->setObjectName(QStringLiteral("CheckBox2"));
    m_details->setFont(songFont(12));
    m_details->setGeometry(4, 174, 52, 17);
    // Unticking through untickDetails fires toggled(false), which is ignored, so closing the pie
    // window does not reopen it.
    connect(m_details, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked)
            emit detailsRequested();
    });
}

void TimeChartBox::bindSteps(app::MainTables& tables)
{
    // Clearing the chart on a new stock keeps the old stock's bars from showing while the new
    // single-bar page is pending; a page without data leaves it empty.
    tables.newStock.bind(app::newstock::clearTimeChart, [this] { removeAllSeries(); });
}

void TimeChartBox::removeAllSeries()
{
    m_chart->chart()->removeAllSeries();
}

void TimeChartBox::showChart(const analytics::BarChart& chart)
{
    setTitle(chart.caption);
    drawBars(*m_chart->chart(), chart);
}

void TimeChartBox::untickDetails()
{
    m_details->setChecked(false);
}

} // namespace ui::main
