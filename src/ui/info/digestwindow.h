#pragma once

#include "info/dailydigest.h"
#include "net/httpclient.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;

namespace net {
class BrowserOpener;
}

namespace ui {

struct Services;

// "今日信息汇总": the own service's newest digest record, popped up at the bottom right of the
// work area whenever a new one arrives; its title opens the full text (kept in the digest file),
// the link below opens all of them in the browser, and the box mutes the pop-ups.
class TForm21 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm21)

public:
    // The digest file is written to systemDir.
    TForm21(const Services& services, const QString& systemDir, QWidget* parent = nullptr);

    // getnews: reads the record and pops the window up when it is new. A failure ends the chain
    // silently, the window as it was.
    void getnews();
    // The step of Timer9: getnews unless muted.
    void pollDigest();
    // ToolButton17Click ("独家信息"): unless showing, getnews, then shows the window even when the
    // record was unchanged. A failed read leaves it hidden.
    void ToolButton17Click();
    void Label1Click();
    void Label2Click();

    // The tray's "实时综合信息" (N18): its tick and CheckBox1 always agree; choosing it unmutes.
    void serve(QAction& newsNotice);

    net::HttpClient& client() { return m_client; }
    const info::DigestMute& mute() const { return m_mute; }
    const info::DigestRecord& lastDigest() const { return m_last; }
    QString digestFilePath() const;
    QLabel& titleLabel() { return *m_title; }
    QCheckBox& muteBox() { return *m_muteBox; }

private:
    void placeAndShow();
    void writeDigestFile(const QByteArray& content);
    void applyMute();

    QString m_serviceBase;
    QString m_systemDir;
    net::BrowserOpener& m_browser;
    net::HttpClient m_client{QStringLiteral("TForm21.IdHTTP1")};
    info::DigestRecord m_last;
    info::DigestMute m_mute;
    QAction* m_trayItem = nullptr;
    QLabel* m_title;      // Label1
    QCheckBox* m_muteBox; // CheckBox1
};

} // namespace ui
