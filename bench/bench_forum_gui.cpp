// A whole trading day of forum refreshes in the real forum box, shown on screen: one tick of
// Timer2 a minute, 250 minutes, each page holding the 80 newest posts of the stock's forum with
// 20 new ones a minute, so the grid grows to 5 000 rows. The page comes from an HTTP server in
// this process, through the client's own loader (IdHTTP5, the blocking wait included). Measured:
//   refresh    the whole tick (fetch, reading, merge, append), per tick;
//   append     the grid append step alone (new rows to the grid, the blank row selected);
//   stall      the worst lateness of a 1 ms precise timer while the ticks run and the grid
//              repaints, i.e. the longest time the GUI thread kept away from its event loop,
//              and beside it the GUI thread's own CPU time in its busiest gap between two
//              timer ticks: on a loaded machine the wall-clock lateness includes time the
//              thread sat descheduled, the CPU time is what the program itself spent;
//   memory     resident and proportional set size of the process at the start and the end.
#include "guibench.h"

#include "app/mainstate.h"
#include "app/maintables.h"
#include "net/httpclient.h"
#include "ui/main/info/forumbox.h"
#include "ui/widgets/selectiongrid.h"

#include <QApplication>
#include <QEventLoop>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QStringEncoder>
#include <QTableView>
#include <QTcpServer>

#include <cstdio>
#include <ctime>

namespace {

using bench::median;

constexpr int minutes = 250;
constexpr int newPerMinute = 20;
constexpr int postsOnPage = 80;
const QString code = QStringLiteral("600036");
const QDateTime opening(QDate(2026, 12, 10), QTime(9, 30));

// Only the forum's steps in the minute tick: the bench measures them alone.
QStringList forumTick(app::MainTimer id)
{
    if (id == app::MainTimer::Timer2)
        return {app::ticks::forumRefresh, app::ticks::forumGridAppend};
    return {};
}

// The topic page after `minute` minutes of the day: the newest posts first, as the forum lists
// them.
QByteArray topicPage(int minute)
{
    const int posted = minute * newPerMinute;
    QString page = QStringLiteral(
        "<html><head><title>招商银行吧_股吧</title></head><body>\n<div class=\"articleh\"><ul "
        "class=\"head\"><li class=l1h>点击</li><li class=l2h>回复</li><li class=l3h>标题</li>"
        "<li class=l4h>作者</li><li class=l5h>发表日期</li><li class=l6h>最后更新</li></ul></div>\n");
    for (int post = posted - 1; post >= std::max(0, posted - postsOnPage); --post) {
        const QTime at = opening.time().addSecs(60 * (post / newPerMinute));
        const QString date = QStringLiteral("12-10 ") + at.toString(u"HH:mm");
        page += QStringLiteral("<div class=\"articleh\"><ul><li class=l1>%1</li><li class=l2>%2</li>"
                               "<li class=l3><a href=\"news,600036,%3.html\" >第%3帖：招行今天走势如何，"
                               "大家怎么看后市</a></li><li class=l4><a href=\"http://i.example/%4\">"
                               "股友%4</a></li><li class=l5>%5</li><li class=l6>%5</li></ul></div>\n")
                    .arg(QString::number(100 + post % 900), QString::number(post % 37),
                         QString::number(post), QString::number(post % 613), date);
    }
    QStringEncoder toGbk("GBK");
    return toGbk.encode(page + QStringLiteral("</body></html>"));
}

double threadCpuMsecs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Between two ticks of a 1 ms precise timer: the CPU time the GUI thread spent, at its worst.
class BusyMeter final {
public:
    BusyMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double now = threadCpuMsecs();
            m_worst = std::max(m_worst, now - m_last);
            m_last = now;
        });
        m_last = threadCpuMsecs();
        m_timer.start();
    }

    void reset()
    {
        m_last = threadCpuMsecs();
        m_worst = 0;
    }
    double worstMsecs() const { return std::max(m_worst, threadCpuMsecs() - m_last); }

private:
    QTimer m_timer;
    double m_last = 0;
    double m_worst = 0;
};

// The event loop runs for the time given, sleeping while there is nothing to do (a spinning wait
// would count as the GUI thread's own work).
void idle(int msecs)
{
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}

// A fixed computation of about a millisecond, timed by the same thread CPU clock: what the
// machine itself (other programs, a hypervisor) adds to a measurement of the GUI thread.
double fixedWorkCpuMsecs()
{
    const double before = threadCpuMsecs();
    volatile double sum = 0;
    for (int i = 0; i < 400000; ++i)
        sum = sum + i * 0.5;
    return threadCpuMsecs() - before;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

struct ProcessMemory {
    qint64 rssKib = 0;
    qint64 pssKib = 0;
};

ProcessMemory memoryNow()
{
    ProcessMemory memory;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                memory.rssKib = line.mid(6).trimmed().split(' ').first().toLongLong();
    memory.pssKib = bench::memoryOfThisProcessTree().pssKib;
    return memory;
}

} // namespace

int main(int argc, char** argv)
{
    bench::BenchApplication application(argc, argv);

    int minute = 0;
    // The site's side of a tick runs on this thread too; its CPU time is kept apart.
    std::vector<double> serverCpu;
    QHttpServer server;
    server.route(QStringLiteral("/topic,%1.html").arg(code),
                 [&minute, &serverCpu](const QHttpServerRequest&, QHttpServerResponder&& responder) {
                     const double before = threadCpuMsecs();
                     responder.write(topicPage(minute), "text/html; charset=GBK");
                     serverCpu.push_back(threadCpuMsecs() - before);
                 });
    auto* listener = new QTcpServer(&server);
    if (!listener->listen(QHostAddress::LocalHost)) {
        std::fprintf(stderr, "no port to serve the forum page on\n");
        return 1;
    }
    server.bind(listener);
    const QString site = QStringLiteral("http://127.0.0.1:%1").arg(listener->serverPort());

    app::MainState state;
    state.currentCode = code;
    state.currentName = QStringLiteral("招商银行");
    app::Clock clock;
    clock.freezeAt(opening);
    bench::NoBrowser browser;
    net::HttpClient idHttp5(QStringLiteral("IdHTTP5"));
    idHttp5.setReadTimeout(net::HttpClient::pageReadTimeoutMsecs);
    app::MainTimers timers(forumTick);
    timers.stop(app::MainTimer::Timer2);
    app::MainTables tables(timers);

    // The right column of the main window, the forum box at its place in it.
    QWidget column;
    column.resize(531, 577);
    auto* box = new ui::main::ForumBox(column, state, idHttp5, site, clock, browser);
    box->bindSteps(tables);
    box->reset();
    column.show();
    idle(300);
    const ProcessMemory atStart = memoryNow();

    QElapsedTimer appendClock;
    double appendMsecs = 0;
    tables.timers.steps(app::MainTimer::Timer2).setBeforeStep([&appendClock](const QString& name) {
        if (name == app::ticks::forumGridAppend)
            appendClock.start();
    });

    bench::StallMeter stalls;
    BusyMeter busy;
    std::vector<double> refreshMsecs;
    std::vector<double> appendTimes;
    std::vector<double> stallTimes;
    std::vector<double> tickCpu;
    std::vector<double> paintCpu;
    std::vector<double> controlCpu;
    double worstStall = 0;
    double worstBusy = 0;
    for (minute = 1; minute <= minutes; ++minute) {
        clock.advance(60000);
        stalls.reset();
        busy.reset();
        QElapsedTimer tick;
        tick.start();
        const double cpuBefore = threadCpuMsecs();
        if (!timers.fire(app::MainTimer::Timer2)) {
            std::fprintf(stderr, "the tick of minute %d failed\n", minute);
            return 1;
        }
        appendMsecs = double(appendClock.nsecsElapsed()) / 1e6;
        const double refresh = double(tick.nsecsElapsed()) / 1e6;
        tickCpu.push_back(threadCpuMsecs() - cpuBefore);
        if (qEnvironmentVariableIsSet("LANTUO_BENCH_TRACE") && tickCpu.back() > 10) {
            timespec mono{};
            clock_gettime(CLOCK_MONOTONIC, &mono);
            std::printf("slow tick %d: %.1f ms CPU, ended at %ld.%09ld\n", minute, tickCpu.back(),
                        long(mono.tv_sec), long(mono.tv_nsec));
        }
        // The grid as the next frame shows it: scrolled to the new blank row.
        const double paintBefore = threadCpuMsecs();
        box->grid().viewport()->repaint();
        paintCpu.push_back(threadCpuMsecs() - paintBefore);
        // The grid repaints from the event loop, as it does between two ticks.
        idle(20);
        controlCpu.push_back(fixedWorkCpuMsecs());
        const double stall = stalls.worstMsecs();
        const double cpu = busy.worstMsecs();
        worstStall = std::max(worstStall, stall);
        worstBusy = std::max(worstBusy, cpu);
        stallTimes.push_back(stall);
        refreshMsecs.push_back(refresh);
        appendTimes.push_back(appendMsecs);
        if (minute % 25 == 0 || stall > 16)
            std::printf("minute %3d  rows %5zu  refresh %6.2f ms  append %6.3f ms  stall %6.2f ms"
                        "  busiest gap %5.2f ms CPU\n",
                        minute, box->comments().commentRows().size(), refresh, appendMsecs, stall, cpu);
    }

    const qsizetype rows = box->grid().model()->rowCount() - 1;
    if (rows != minutes * newPerMinute) {
        std::fprintf(stderr, "the grid shows %lld rows, not %d\n", qlonglong(rows), minutes * newPerMinute);
        return 1;
    }
    // One full repaint of the grid at its full length, scrolled to the end.
    QElapsedTimer paint;
    paint.start();
    box->grid().viewport()->repaint();
    const double paintMsecs = double(paint.nsecsElapsed()) / 1e6;
    const ProcessMemory atEnd = memoryNow();

    std::printf("\n%d refreshes, %lld posts in the grid, page of %d posts from %s\n", minutes,
                qlonglong(rows), postsOnPage, qPrintable(site));
    std::printf("refresh (whole tick)    median %7.3f ms  last %7.3f ms  max %7.3f ms\n",
                median(refreshMsecs), refreshMsecs.back(),
                *std::max_element(refreshMsecs.begin(), refreshMsecs.end()));
    std::printf("grid append step        median %7.3f ms  last %7.3f ms  max %7.3f ms\n",
                median(appendTimes), appendTimes.back(),
                *std::max_element(appendTimes.begin(), appendTimes.end()));
    std::printf("repaint of the grid     %7.3f ms\n", paintMsecs);
    std::printf("GUI thread stall        median %7.2f ms  p99 %7.2f ms  worst %7.2f ms wall clock;"
                " %lld of %d ticks over a 16 ms frame\n",
                median(stallTimes), percentile(stallTimes, 0.99), worstStall,
                qlonglong(std::count_if(stallTimes.begin(), stallTimes.end(), [](double t) { return t > 16; })),
                minutes);
    std::printf("GUI thread busiest gap  worst %7.2f ms of its own CPU time\n", worstBusy);
    std::printf("CPU of a whole tick     median %7.3f ms  p99 %7.3f ms  max %7.3f ms\n", median(tickCpu),
                percentile(tickCpu, 0.99), *std::max_element(tickCpu.begin(), tickCpu.end()));
    std::printf("CPU of a grid repaint   median %7.3f ms  p99 %7.3f ms  max %7.3f ms\n", median(paintCpu),
                percentile(paintCpu, 0.99), *std::max_element(paintCpu.begin(), paintCpu.end()));
    const auto firstAndLast = [](const std::vector<double>& values) {
        const std::size_t part = values.size() / 5;
        return std::pair{median({values.begin(), values.begin() + std::ptrdiff_t(part)}),
                         median({values.end() - std::ptrdiff_t(part), values.end()})};
    };
    const auto [tickEarly, tickLate] = firstAndLast(tickCpu);
    const auto [paintEarly, paintLate] = firstAndLast(paintCpu);
    std::printf("the first and last fifth of the day, medians: tick %.3f / %.3f ms CPU, repaint "
                "%.3f / %.3f ms CPU\n", tickEarly, tickLate, paintEarly, paintLate);
    std::printf("the site's page (in the tick) median %7.3f ms  p99 %7.3f ms  max %7.3f ms CPU\n",
                median(serverCpu), percentile(serverCpu, 0.99),
                *std::max_element(serverCpu.begin(), serverCpu.end()));
    std::printf("fixed ~1 ms computation    median %7.3f ms  p99 %7.3f ms  max %7.3f ms CPU"
                " (the machine's own noise)\n",
                median(controlCpu), percentile(controlCpu, 0.99),
                *std::max_element(controlCpu.begin(), controlCpu.end()));
    std::printf("memory  start  RSS %7lld KiB  PSS %7lld KiB\n", atStart.rssKib, atStart.pssKib);
    std::printf("memory  end    RSS %7lld KiB  PSS %7lld KiB  (+%lld KiB RSS)\n", atEnd.rssKib,
                atEnd.pssKib, atEnd.rssKib - atStart.rssKib);
    return 0;
}
