#pragma once

#include <QGroupBox>

class QChartView;
class QCheckBox;
class QLabel;

namespace analytics {
struct BarChart;
}

namespace ui::main {

// The fund-flow box GroupBox3 with the five-day big-order chart Chart2, the "10日" box
// CheckBox1 that opens the ten-day chart, and under the chart the fund-flow line Label14, which
// every stock load hides and nothing shows.
class FiveDayChartBox final : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiveDayChartBox)

public:
    explicit FiveDayChartBox(QWidget& column);

    // The daily page's chart, and its caption on the box.
    void showChart(const analytics::BarChart& chart);
    // The ten-day window closed.
    void untickTenDays();
    // A stock load: the fund-flow line is hidden.
    void hideFlowLine();

    QChartView& chart() { return *m_chart; }

signals:
    // "10日" became ticked (unticking opens nothing).
    void tenDaysRequested();

private:
    QChartView* m_chart;
    QCheckBox* m_tenDays;
    QLabel* m_flowLine;
};

} // namespace ui::main
