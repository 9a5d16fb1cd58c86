#pragma once

#include "tv/clipstore.h"

#include <QObject>
#include <QString>

class QTcpSocket;

namespace app {
class Clock;
}
namespace web {
class HttpHost;
}

namespace tv {

// The TV channels of the channel list: "/tv/NAME" streams NAME's clip in an endless loop,
// "/tv/NAME/once" sends it once and closes (a programme that ends). NAME is [a-z0-9]{1,32};
// any other path under /tv/ is not found. When the clip cannot be made the answer is "503".
class TvService final : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The kept clips, DATA/tv.
        QString dir;
        // gst-launch-1.0; empty: ClipStore::defaultTool().
        QString tool;
        int makeTimeoutMsecs = 60 * 1000;
        // Multiplies the sending rate (tests run streams fast).
        double speed = 1.0;
        int tickMsecs = 100;
    };

    // The clock measures how long each stream has run; it is not the market's clock, which may
    // stand still.
    TvService(Options options, const app::Clock& clock, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(TvService)

    void registerOn(web::HttpHost& host);
    // Streams being sent now.
    int activeStreams() const { return m_active; }

private:
    void startStream(QTcpSocket* socket, const QString& name, bool loop);

    Options m_options;
    const app::Clock& m_clock;
    ClipStore m_clips;
    int m_active = 0;
};

} // namespace tv
