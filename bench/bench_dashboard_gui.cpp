// The whole dashboard of a stock lookup against lantuo-server --market on loopback, through the
// client's own code path. The click runs the lookup and its dashboard load (state file, holdings,
// rumours and reports, stock comment, announcements, forum comments) before it returns; the three
// hidden big-order pages load after it and fill the charts when they complete. Measured per
// lookup:
//   click→load   time from the click to the end of the dashboard load;
//   click→last   time from the click to the last panel filled (the load and all three pages);
//   stall        the worst lateness of a 1 ms precise timer from the click to the last panel.
// The server's market and the client's clock are frozen on a weekday at 10:31, in trading hours.
#include "guibench.h"

#include "ui/main/toolbarstrip.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QToolButton>

#include <cstdio>

namespace {

using bench::median;
using bench::settle;

constexpr int lookups = 20;
const char* const marketTime = "2026-12-10 10:31:00";

void report(const char* what, const std::vector<double>& msecs)
{
    std::printf("%-22s median %8.2f ms  max %8.2f ms\n", what, median(msecs),
                *std::max_element(msecs.begin(), msecs.end()));
}

} // namespace

int main(int argc, char** argv)
{
    bench::BenchApplication application(argc, argv);

    bench::ClientAgainstServer client(marketTime);
    ui::TForm1& window = client.mainWindow();
    // Only the lookup's own work is measured: the timers' refreshes stay out of it.
    for (const app::MainTimerSetup& setup : app::mainTimerTable())
        window.timers().stop(setup.id);
    settle(500);
    if (!client.ready())
        return 1;

    // The forum grid is filled by the load's last loader: more than its blank row means the load
    // ran to its end.
    auto* forumGrid = window.findChild<QAbstractItemView*>(QStringLiteral("StringGrid1"));
    bench::StallMeter stalls;
    std::vector<double> loadMsecs;
    std::vector<double> lastMsecs;
    std::vector<double> stallMsecs;
    const QStringList codes = {QStringLiteral("600036"), QStringLiteral("000001")};
    for (int i = 0; i < lookups; ++i) {
        const QString code = codes[i % 2];
        window.toolBar().codeBox().setText(code);
        settle(20);
        bench::settleUntil([&window] { return !window.bigOrderPagesLoading(); });

        stalls.reset();
        QElapsedTimer elapsed;
        elapsed.start();
        window.toolBar().lookupButton().click();
        const double load = double(elapsed.nsecsElapsed()) / 1e6;
        if (!bench::settleUntil([&window] { return !window.bigOrderPagesLoading(); })
            || window.state().currentCode != code || !forumGrid || forumGrid->model()->rowCount() < 2) {
            std::fprintf(stderr, "lookup %d of %s did not complete\n", i, qPrintable(code));
            return 1;
        }
        const double last = double(elapsed.nsecsElapsed()) / 1e6;
        const double stall = stalls.worstMsecs();

        loadMsecs.push_back(load);
        lastMsecs.push_back(last);
        stallMsecs.push_back(stall);
        std::printf("lookup %2d %s  click→load %8.2f ms  click→last %8.2f ms  stall %6.2f ms\n",
                    i + 1, qPrintable(code), load, last, stall);
        settle(150);
    }

    std::printf("\n%d lookups against %s\n", lookups, qPrintable(client.serverBase()));
    report("click→dashboard load", loadMsecs);
    report("click→last panel", lastMsecs);
    report("GUI thread stall", stallMsecs);
    return 0;
}
