// The television corner against lantuo-server's own streams, in the client's windows:
//   play      a looping channel played for PLAY_SECONDS (default 600): the frames painted and
//             the memory of the process tree (PSS of the client and its browser helpers) once
//             the picture runs and then every minute, with the growth over the whole play;
//   ends      a programme that ends: the worst stall of the GUI thread from its last minute of
//             pictures until the channel screen is back;
//   refused   a stream whose address refuses the connection: the worst stall from the start
//             until the channel screen is back.
// A stall is the lateness of a 1 ms precise timer: the longest time the GUI thread kept away
// from its event loop. Under Xvfb (QT_QPA_PLATFORM=xcb) the pictures are really painted.
#include "guibench.h"

#include "ui/main/mainstatusbar.h"
#include "ui/main/video/playerarea.h"
#include "ui/widgets/videoframeimage.h"
#include "ui/widgets/videopicture.h"

#include <QVideoFrame>

#include <cstdio>

namespace {

using bench::settleUntil;
using video::ChannelSource;

double mib(qint64 kib)
{
    return double(kib) / 1024.0;
}

bool channelScreenShown(ui::main::PlayerArea& area)
{
    return area.picture().isHidden() && area.menuButtonPanel().isHidden() && area.noticeParked();
}

bool play(ui::main::PlayerArea& area, ChannelSource source, const QString& caption)
{
    area.startChannel(source, caption);
    if (!settleUntil([&area] { return area.picture().framesShown() > 25; }, 60000)) {
        std::fprintf(stderr, "%s did not play\n", qPrintable(caption));
        return false;
    }
    return true;
}

// The GUI thread's share of each picture: the frame made an image, as the picture does.
void conversionCost(ui::main::PlayerArea& area)
{
    const QVideoFrame frame = area.picture().sink().videoFrame();
    std::vector<double> costs;
    for (int i = 0; i < 250; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QImage image = ui::videoFrameImage(frame);
        costs.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (image.isNull())
            return;
    }
    std::printf("picture    %dx%d frame to image: median %.2f ms, worst %.2f ms\n", frame.width(),
                frame.height(), bench::median(costs), *std::max_element(costs.begin(), costs.end()));
}

// The rest of the client alone, for comparison: its timers and pages with no stream.
void idleStall(int seconds)
{
    bench::StallMeter meter;
    bench::settle(seconds * 1000);
    std::printf("idle       %d s without a stream: worst stall %.1f ms\n", seconds, meter.worstMsecs());
}

int playLooping(ui::main::PlayerArea& area, int seconds)
{
    idleStall(30);
    if (!play(area, ChannelSource::Category, QStringLiteral("财经直播")))
        return 1;
    conversionCost(area);
    bench::settle(5000);
    const bench::Memory first = bench::memoryOfThisProcessTree();
    const qint64 framesBefore = area.picture().framesShown();
    std::printf("play       start   PSS %.1f MiB over %d processes\n", mib(first.pssKib), first.processes);
    bench::Memory last = first;
    bench::StallMeter meter;
    for (int elapsed = 0; elapsed < seconds;) {
        const int step = std::min(60, seconds - elapsed);
        bench::settle(step * 1000);
        elapsed += step;
        last = bench::memoryOfThisProcessTree();
        std::printf("play       %4d s  PSS %.1f MiB  frames %lld  worst stall %.1f ms\n", elapsed,
                    mib(last.pssKib), static_cast<long long>(area.picture().framesShown() - framesBefore),
                    meter.worstMsecs());
        meter.reset();
        std::fflush(stdout);
        if (channelScreenShown(area)) {
            std::fprintf(stderr, "the looping channel stopped after %d s\n", elapsed);
            return 1;
        }
    }
    std::printf("play       growth  %.1f MiB in %d s, %.1f pictures a second\n",
                mib(last.pssKib - first.pssKib), seconds,
                double(area.picture().framesShown() - framesBefore) / seconds);
    area.stopPlaying();
    return 0;
}

// The worst stall while the pictures still come, and from the last picture until the channel
// screen is back and 200 ms after.
int stallUntilChannelScreen(ui::main::PlayerArea& area, const char* what)
{
    bench::StallMeter meter;
    meter.reset();
    double whilePlaying = 0;
    qint64 frames = area.picture().framesShown();
    const bool back = settleUntil([&] {
        if (area.picture().framesShown() != frames) {
            frames = area.picture().framesShown();
            whilePlaying = std::max(whilePlaying, meter.worstMsecs());
            meter.reset();
        }
        return channelScreenShown(area);
    }, 60000);
    if (!back) {
        std::fprintf(stderr, "%s: the channel screen did not come back\n", what);
        return 1;
    }
    bench::settle(200);
    std::printf("%-10s worst stall while pictures came %.1f ms, after the last picture %.1f ms\n", what,
                whilePlaying, meter.worstMsecs());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    bench::BenchApplication app(argc, argv);
    const int seconds = qEnvironmentVariableIsSet("PLAY_SECONDS") ? qEnvironmentVariableIntValue("PLAY_SECONDS") : 600;
    bench::ClientAgainstServer client("2026-12-10 10:00:00");
    if (!client.ready())
        return 1;
    ui::main::PlayerArea& area = client.mainWindow().playerArea();
    client.mainWindow().show();

    if (const int failed = playLooping(area, seconds))
        return failed;

    // The programme that ends plays its ten seconds once.
    if (!play(area, ChannelSource::Category, QStringLiteral("收盘回顾")))
        return 1;
    if (const int failed = stallUntilChannelScreen(area, "ends"))
        return failed;

    // Nothing listens on port 9 here: the connection is refused.
    app::ChannelLists& lists = client.mainWindow().channels();
    lists.favouriteNames << QStringLiteral("无信号");
    lists.favouriteUrls << QStringLiteral("http://127.0.0.1:9/tv/none");
    area.startChannel(ChannelSource::Favourites, QStringLiteral("无信号"));
    return stallUntilChannelScreen(area, "refused");
}
