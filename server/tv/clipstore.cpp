/*
 * Makes and keeps one MPEG transport stream clip per channel name. fetch answers from memory or a
 * kept file when it can; otherwise it queues the name and gathers every callback for it in
 * m_waiting, so one make serves all requests for that name. startNext starts makes up to
 * maxRunning. make runs the tool into a partial file under a time limit, then checks that file,
 * renames it into place and caches it. finish hands the result, or the error, to every waiting
 * callback and starts the next queued name.
 */
#include "tv/clipstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace tv {

namespace {

const QString kToolName = QStringLiteral("gst-launch-1.0");
// A file larger than 16 MiB reads as empty, which isClip then rejects.
constexpr qint64 kMaxClipBytes = 16 * 1024 * 1024;
// Bytes of the tool's merged output quoted at the end of a failure message.
constexpr qsizetype kOutputTail = 300;

// Patterns that really move from frame to frame and encode at a sensible size; a still pattern
// scrolls sideways.
const std::vector<QStringList>& movingPatterns()
{
    // Built once, on first use; each entry is the list of videotestsrc properties placed right
    // after the element.
    static const std::vector<QStringList> patterns = {
        {QStringLiteral("pattern=ball")},
        {QStringLiteral("pattern=smpte"), QStringLiteral("horizontal-speed=2")},
        {QStringLiteral("pattern=zone-plate"), QStringLiteral("kx2=20"), QStringLiteral("ky2=20"),
         QStringLiteral("kt=1")},
        {QStringLiteral("pattern=circular"), QStringLiteral("horizontal-speed=2")},
        {QStringLiteral("pattern=pinwheel"), QStringLiteral("horizontal-speed=2")},
        {QStringLiteral("pattern=spokes"), QStringLiteral("horizontal-speed=3")},
        {QStringLiteral("pattern=gamut"), QStringLiteral("horizontal-speed=3")},
    };
    return patterns;
}

// FNV-1a: qHash is seeded per process, a channel must look the same after a restart.
quint32 stableHash(const QByteArray& bytes)
{
    quint32 hash = 2166136261u;
    for (const char c : bytes) {
        // The byte is taken as unsigned, so characters above 0x7f do not sign-extend into the
        // hash.
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return hash;
}

QStringList pipeline(const QString& name, const QString& location)
{
    // 250 buffers at the 25/1 frame rate give the 10 s clip. gop-size=25 puts a key frame at each
    // second, and h264parse repeats the stream headers, so playback can begin at any key frame of
    // a looped stream.
    return QStringList{QStringLiteral("-q"), QStringLiteral("videotestsrc"),
                       QStringLiteral("num-buffers=%1").arg(ClipStore::kClipSeconds * 25)}
         + ClipStore::patternOf(name)
         + QStringList{QStringLiteral("!"), QStringLiteral("video/x-raw,width=320,height=240,framerate=25/1"),
                       QStringLiteral("!"), QStringLiteral("videoconvert"),
                       QStringLiteral("!"), QStringLiteral("openh264enc"), QStringLiteral("bitrate=256000"),
                       QStringLiteral("gop-size=25"),
                       QStringLiteral("!"), QStringLiteral("h264parse"), QStringLiteral("config-interval=-1"),
                       QStringLiteral("!"), QStringLiteral("mpegtsmux"),
                       QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + location};
}

QByteArray readClip(const QString& path)
{
    QFile file(path);
    // Both a failed open and an oversized file give empty bytes, which loadKept and make treat as
    // not a clip.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxClipBytes)
        return {};
    return file.readAll();
}

} // namespace

ClipStore::ClipStore(Options options, QObject* parent) : QObject(parent), m_options(std::move(options))
{
}

ClipStore::~ClipStore()
{
    // Each running make's QProcess is a child of this store. Disconnecting first keeps its
    // finished handler from reaching finish and the callbacks while the store is being destroyed.
    for (QProcess* process : findChildren<QProcess*>()) {
        disconnect(process, nullptr, this, nullptr);
        process->kill();
        process->waitForFinished(2000);
        QFile::remove(process->property("partial").toString());
    }
}

QString ClipStore::defaultTool()
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A variable that is set but empty still wins, which leaves the tool empty, so fetch refuses
    // every make.
    if (environment.contains(QStringLiteral("LANTUO_GST_LAUNCH")))
        return environment.value(QStringLiteral("LANTUO_GST_LAUNCH"));
    return QStandardPaths::findExecutable(kToolName);
}

bool ClipStore::isChannelName(const QString& name)
{
    // Compiled once; the same 1 to 32 lowercase letters or digits that the /tv route accepts.
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9]{1,32}$"));
    return valid.match(name).hasMatch();
}

QStringList ClipStore::patternOf(const QString& name)
{
    const auto& patterns = movingPatterns();
    // Hash modulo the seven patterns, so a given name always gets the same pattern.
    return patterns[stableHash(name.toUtf8()) % patterns.size()];
}

bool ClipStore::isClip(const QByteArray& bytes)
{
    // Example: 376 bytes are two packets, and bytes 0 and 188 must both be the sync byte.
    if (bytes.isEmpty() || bytes.size() % kPacketBytes != 0)
        return false;
    for (qsizetype at = 0; at < bytes.size(); at += kPacketBytes) {
        if (bytes[at] != char(0x47))
            return false;
    }
    return true;
}

QString ClipStore::pathOf(const QString& name) const
{
    // The name was checked by isChannelName, so it cannot hold a path separator.
    return QDir(m_options.dir).filePath(name + QStringLiteral(".ts"));
}

void ClipStore::fetch(const QString& name, Done done)
{
    if (!isChannelName(name)) {
        // Callbacks may run before fetch returns, here and whenever the clip is already known.
        done({}, QStringLiteral("\"%1\" is not a channel name").arg(name));
        return;
    }
    if (m_clips.contains(name) || loadKept(name)) {
        done(m_clips.value(name), {});
        return;
    }
    const auto waiting = m_waiting.find(name);
    // The name is already queued or being made: the caller waits for that make and counts against
    // no limit again.
    if (waiting != m_waiting.end()) {
        waiting->push_back(std::move(done));
        return;
    }
    QString refusal;
    if (m_options.tool.isEmpty())
        refusal = QStringLiteral("%1 was not found in PATH (Debian package gstreamer1.0-tools)").arg(kToolName);
    else if (keptCount() + m_waiting.size() >= m_options.maxClips)
        refusal = QStringLiteral("%1 clips are kept in %2 already").arg(m_options.maxClips).arg(m_options.dir);
    else if (qsizetype(m_queue.size()) >= m_options.maxWaiting)
        refusal = QStringLiteral("too many clips are waiting to be made");
    if (!refusal.isEmpty()) {
        qWarning("lantuo-server: the clip of channel %s: %s", qPrintable(name), qPrintable(refusal));
        done({}, refusal);
        return;
    }
    m_waiting[name].push_back(std::move(done));
    m_queue.push_back(name);
    startNext();
}

// A kept file that is not a whole clip (damaged outside the server) is made again.
bool ClipStore::loadKept(const QString& name)
{
    const QString path = pathOf(name);
    if (!QFile::exists(path))
        return false;
    const QByteArray clip = readClip(path);
    if (!isClip(clip)) {
        qWarning("lantuo-server: %s is not a whole clip, making it again", qPrintable(path));
        return false;
    }
    m_clips.insert(name, clip);
    return true;
}

int ClipStore::keptCount() const
{
    // A missing directory counts 0. Partial files end in .part, so they are not counted.
    return int(QDir(m_options.dir).entryList({QStringLiteral("*.ts")}, QDir::Files).size());
}

void ClipStore::startNext()
{
    while (m_running < m_options.maxRunning && !m_queue.empty()) {
        const QString name = m_queue.front();
        m_queue.pop_front();
        make(name);
    }
}

// The clip is written under a temporary name and renamed when complete, so a crash or a failed
// make never leaves a half clip that a later request would take for a whole one.
void ClipStore::make(const QString& name)
{
    // Counted before any failure, so the finish call on the mkpath error path brings the count
    // back.
    ++m_running;
    const QString path = pathOf(name);
    // The process id in the name keeps the partial files of different server processes apart.
    const QString partial = QStringLiteral("%1.%2.part").arg(path).arg(QCoreApplication::applicationPid());
    if (!QDir().mkpath(m_options.dir)) {
        finish(name, QStringLiteral("cannot create %1").arg(m_options.dir));
        return;
    }
    auto* process = new QProcess(this);
    // Read by the destructor to remove what a killed make left behind.
    process->setProperty("partial", partial);
    // Merged so that readAll in a failure message also shows the tool's error output.
    process->setProcessChannelMode(QProcess::MergedChannels);
    auto* limit = new QTimer(process);
    limit->setSingleShot(true);
    // The flag lets the done handler report the time limit instead of the exit status caused by
    // the kill.
    connect(limit, &QTimer::timeout, process, [process] {
        process->setProperty("timedOut", true);
        process->kill();
    });
    const QString tool = m_options.tool;
    const double seconds = m_options.makeTimeoutMsecs / 1000.0;
    const auto done = [this, process, name, path, partial, tool, seconds](const QString& failure) {
        process->deleteLater();
        QString error = failure;
        // Checks in order: time limit, exit status, content, rename. The first failure becomes the
        // error.
        if (error.isEmpty() && process->property("timedOut").toBool())
            error = QStringLiteral("%1 took longer than %2 s").arg(tool).arg(seconds);
        if (error.isEmpty() && (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0))
            error = QStringLiteral("%1 failed (exit code %2): %3")
                        .arg(tool)
                        .arg(process->exitCode())
                        .arg(QString::fromLocal8Bit(process->readAll().right(kOutputTail)).trimmed());
        QByteArray clip;
        if (error.isEmpty()) {
            clip = readClip(partial);
            if (!isClip(clip))
                error = QStringLiteral("%1 made no transport stream").arg(tool);
        }
        // std::rename replaces a file already at path, such as a damaged clip that loadKept
        // rejected.
        if (error.isEmpty() && std::rename(QFile::encodeName(partial).constData(),
                                           QFile::encodeName(path).constData()) != 0)
            error = QStringLiteral("cannot keep %1").arg(path);
        if (error.isEmpty())
            m_clips.insert(name, clip);
        else
            QFile::remove(partial);
        finish(name, error);
    };
    connect(process, &QProcess::finished, this, [done] { done({}); });
    // A process that fails to start emits no finished signal, so only this case is handled here.
    // Other errors are followed by finished, which reports them.
    connect(process, &QProcess::errorOccurred, this, [done, process, tool](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            done(QStringLiteral("cannot start %1: %2").arg(tool, process->errorString()));
    });
    // Started before the process, so a make that hangs while starting is also cut off.
    limit->start(m_options.makeTimeoutMsecs);
    process->start(tool, pipeline(name, partial));
}

void ClipStore::finish(const QString& name, const QString& error)
{
    --m_running;
    if (!error.isEmpty())
        qWarning("lantuo-server: the clip of channel %s: %s", qPrintable(name), qPrintable(error));
    // Taken out before the callbacks run, so a later fetch for a failed name starts a new make.
    const std::vector<Done> waiting = m_waiting.take(name);
    // On failure no clip was stored, so callbacks get empty bytes with the error.
    const QByteArray clip = m_clips.value(name);
    for (const Done& done : waiting)
        done(clip, error);
    startNext();
}

} // namespace tv
