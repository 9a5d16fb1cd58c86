#pragma once

// A clip is an MPEG transport stream (188-byte packets, each starting with the sync byte 0x47):
// 10 s of a moving test picture, 320×240 at 25 frames a second, H.264. Clips are made with
// gst-launch-1.0 on the first request for a channel and kept as DIR/NAME.ts.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace tv {

class ClipStore final : public QObject {
    Q_OBJECT
public:
    static constexpr int kClipSeconds = 10;
    static constexpr int kPacketBytes = 188;

    struct Options {
        QString dir;
        // The gst-launch-1.0 program; empty: not available.
        QString tool;
        int makeTimeoutMsecs = 60 * 1000;
        // Kept clips at most, so requests for ever new names cannot fill the disk.
        int maxClips = 64;
        // Makes running at once; more wait their turn.
        int maxRunning = 1;
        // Names waiting for their clip at most, beyond the running ones.
        int maxWaiting = 16;
    };

    // The clip's bytes, or an empty clip and why not.
    using Done = std::function<void(const QByteArray& clip, const QString& error)>;

    explicit ClipStore(Options options, QObject* parent = nullptr);
    ~ClipStore() override;
    Q_DISABLE_COPY_MOVE(ClipStore)

    // Calls done with the clip of this channel: at once when it is kept, else once it is made.
    void fetch(const QString& name, Done done);

    // gst-launch-1.0 from the environment variable LANTUO_GST_LAUNCH when set (a test points it
    // at a missing file), else from PATH; empty when there is none.
    static QString defaultTool();
    static bool isChannelName(const QString& name);
    // The videotestsrc settings of a channel: a moving pattern chosen by a stable hash.
    static QStringList patternOf(const QString& name);
    // A whole number of transport packets, starting with the sync byte.
    static bool isClip(const QByteArray& bytes);

private:
    QString pathOf(const QString& name) const;
    bool loadKept(const QString& name);
    int keptCount() const;
    void startNext();
    void make(const QString& name);
    void finish(const QString& name, const QString& error);

    Options m_options;
    QHash<QString, QByteArray> m_clips;
    QHash<QString, std::vector<Done>> m_waiting;
    std::deque<QString> m_queue;
    int m_running = 0;
};

} // namespace tv
