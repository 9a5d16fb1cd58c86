// A stock change with every loader of the big-order analytics, and the memory the hidden chart
// pages cost, in the main window against lantuo-server --market on loopback at a frozen trading
// moment (the client's clock frozen too):
//   click→charts   the click on the picture button to the last chart drawn: the holdings lines
//                  (in the dashboard load), the half-hour and five-day charts and the pie's lists
//                  (from the three hidden pages), 20 lookups;
//   stall          the worst lateness of a 1 ms precise timer meanwhile: the longest time the GUI
//                  thread did not get back to its event loop;
//   memory         the proportional set size summed over this process and every browser helper
//                  process: once the windows are up, after the lookups (every page and chart
//                  has been through its first loads) and after 300 more reloads of the two
//                  intraday pages (Timer2's minute step, run back to back). The reloads' growth
//                  is counted from the second reading: the first loads' warm-up is not a leak.
//                  Each reading is the median of five, as the browser's heaps breathe.
#include "guibench.h"

#include "ui/main/toolbarstrip.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <cstdio>

namespace {

constexpr int lookups = 20;
constexpr int reloads = 300;
const char* const marketTime = "2026-12-10 10:30:00";

double mib(qint64 kib)
{
    return double(kib) / 1024.0;
}

// The median of five readings half a second apart, after two seconds of rest.
bench::Memory settledMemory()
{
    bench::settle(2000);
    std::vector<bench::Memory> readings;
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            bench::settle(500);
        // The server is the market the client talks to, not part of the client.
        readings.push_back(bench::memoryOfThisProcessTree({QStringLiteral("lantuo-server")}));
    }
    std::sort(readings.begin(), readings.end(),
              [](const bench::Memory& a, const bench::Memory& b) { return a.pssKib < b.pssKib; });
    return readings[2];
}

} // namespace

int main(int argc, char** argv)
{
    bench::BenchApplication application(argc, argv);

    bench::ClientAgainstServer client(marketTime);
    if (!client.ready())
        return 1;
    ui::TForm1& window = client.mainWindow();
    for (app::MainTimer id : {app::MainTimer::Timer1, app::MainTimer::Timer2, app::MainTimer::Timer4,
                              app::MainTimer::Timer5, app::MainTimer::Timer7, app::MainTimer::Timer9})
        window.timers().stop(id);
    if (!bench::settleUntil([&window] { return !window.bigOrderPagesLoading(); })) {
        std::fprintf(stderr, "the first show's chart pages did not load\n");
        return 1;
    }
    const bench::Memory atStart = settledMemory();

    bench::StallMeter stalls;
    std::vector<double> chartMsecs;
    std::vector<double> stallMsecs;
    const QStringList codes = {QStringLiteral("600036"), QStringLiteral("000001")};
    for (int i = 0; i < lookups; ++i) {
        const QString code = codes[i % 2];
        window.toolBar().codeBox().setText(code);
        bench::settle(20);
        stalls.reset();
        QElapsedTimer elapsed;
        elapsed.start();
        window.toolBar().lookupButton().click();
        const bool loaded = window.state().currentCode == code
                            && bench::settleUntil([&window] { return !window.bigOrderPagesLoading(); });
        const double charts = double(elapsed.nsecsElapsed()) / 1e6;
        const double stall = stalls.worstMsecs();
        if (!loaded || window.bigOrders().dailyBuy.isEmpty()) {
            std::fprintf(stderr, "lookup %d of %s did not draw its charts\n", i, qPrintable(code));
            return 1;
        }
        chartMsecs.push_back(charts);
        stallMsecs.push_back(stall);
        std::printf("lookup %2d %s  click→charts %7.2f ms  stall %6.2f ms\n", i + 1, qPrintable(code),
                    charts, stall);
    }

    const bench::Memory afterLookups = settledMemory();
    for (int i = 0; i < reloads; ++i) {
        window.timers().fire(app::MainTimer::Timer2);
        if (!bench::settleUntil([&window] { return !window.bigOrderPagesLoading(); })) {
            std::fprintf(stderr, "reload %d did not complete\n", i);
            return 1;
        }
    }
    const bench::Memory afterReloads = settledMemory();

    std::printf("\n%d lookups against %s\n", lookups, qPrintable(client.serverBase()));
    std::printf("click→last chart   median %7.2f ms  max %7.2f ms\n", bench::median(chartMsecs),
                *std::max_element(chartMsecs.begin(), chartMsecs.end()));
    std::printf("GUI thread stall   median %7.2f ms  max %7.2f ms\n", bench::median(stallMsecs),
                *std::max_element(stallMsecs.begin(), stallMsecs.end()));
    std::printf("PSS, %d processes  windows up %7.1f MiB  after the lookups %7.1f MiB  "
                "after %d reloads %7.1f MiB  reloads' growth %+6.1f MiB\n",
                afterReloads.processes, mib(atStart.pssKib), mib(afterLookups.pssKib), reloads,
                mib(afterReloads.pssKib), mib(afterReloads.pssKib - afterLookups.pssKib));
    return 0;
}
