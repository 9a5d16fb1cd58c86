/*
 * Builds the fund-flow box with its chart, the ten-day check box and the hidden flow line.
 * showChart sets the caption and redraws the bars from one chart value. The check box reports only
 * ticking, so untickTenDays must run before a new tick can request the ten-day chart again.
 */
#include "ui/main/analytics/fivedaychartbox.h"

#include "analytics/barcharts.h"
#include "ui/widgets/chartdrawing.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/widgetparts.h"

#include <QChartView>
#include <QCheckBox>
#include <QLabel>

namespace ui::main {

FiveDayChartBox::FiveDayChartBox(QWidget& column)
    : QGroupBox(QStringLiteral("资金流向（数据来自千股千评,仅供参考）"), &column),
      m_chart(namedChart("Chart2", *this, QRect(4, 15, 284, 94))),
      m_tenDays(new QCheckBox(QStringLiteral("10日"), this)),
      m_flowLine(plainLabel(*this, {.name = "Label14", .geometry = QRect(4, 106, 230, 14),
                                    .fontPixels = 12}))
{
    m_flowLine->hide();
    place(*this, "GroupBox3", QRect(6, 260, 291, 122));
    m_tenDays->setObjectName(QStringLiteral("CheckBox1"));
    m_tenDays->setFont(songFont(12));
    m_tenDays->setGeometry(240, 104, 48, 16);
    // Unticking through untickTenDays fires toggled(false), which this handler ignores, so closing
    // the ten-day window does not reopen it.
    connect(m_tenDays, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked)
            emit tenDaysRequested();
    });
}

void FiveDayChartBox::showChart(const analytics::BarChart& chart)
{
    setTitle(chart.caption);
    drawBars(*m_chart->chart(), chart);
}

void FiveDayChartBox::untickTenDays()
{
    m_tenDays->setChecked(false);
}

void FiveDayChartBox::hideFlowLine()
{
    m_flowLine->hide();
}

} // namespace ui::main
