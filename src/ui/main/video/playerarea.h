#pragma once

#include "video/channelmenu.h"
#include "video/channeltables.h"
#include "video/playerlists.h"
#include "video/playerstatus.h"

#include <QFrame>
#include <QMediaPlayer>
#include <QMenu>

#include <optional>

class QLabel;
class QWebEngineView;

namespace app {
class Clock;
class Prompter;
struct ChannelLists;
struct MainState;
struct MainTables;
} // namespace app

namespace net {
class HttpClient;
}

namespace ui {
class VideoPicture;
}

namespace ui::main {

class ChannelColumn;

// The television corner at the lower left: the titles, the column of channel labels with the
// channel menu, the media player with the notice browser WebBrowser5 over it while a stream
// connects, the advertisement strip WebBrowser66, and the player's menu PopupMenu2 behind the
// menu button panel Panel6 (its picture Image14) and the picture itself.
class PlayerArea final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlayerArea)

public:
    struct Parts {
        const app::Clock& clock;
        const app::MainState& state;
        app::ChannelLists& channels;
        net::HttpClient& client; // IdHTTP1, for the channel list
        app::Prompter& prompter;
    };

    PlayerArea(QWidget& parent, const Parts& parts);
    ~PlayerArea() override;

    void bindSteps(app::MainTables& tables);

    // The second title: "(今天是…)" from the first show on.
    void showToday(const QString& caption);
    // The notice page; only http and https addresses are loaded.
    void showNotice(const QString& address);
    // The notice browser out of sight to the left.
    void parkNotice();
    bool noticeParked() const;
    void showAdStrip(const QString& address);

    // The favourites file was there at start: the deletion submenu gets its closing items.
    void favouritesFileRead();

    // nclick, nclick1, nclick2: the channel of that caption starts.
    void startChannel(video::ChannelSource source, const QString& caption);
    // The player stopped and the channel screen back: "返回到选台画面", the tray and the close box.
    void stopPlaying();
    // What the player's status means for the area, from its own signals.
    void statusChanged(video::PlayerState state);

    // The player menu's commands.
    void N8Click();
    void N11Click();
    void nclick3(const video::DeleteMenuItem& item);

    const video::ChannelTables& channelTables() const { return m_tables; }
    ChannelColumn& channelColumn() { return *m_column; }
    QMediaPlayer& player() { return m_player; }
    VideoPicture& picture() { return *m_picture; }
    QWidget& menuButtonPanel() { return *m_menuButtonPanel; }
    QWebEngineView& notice() { return *m_notice; }
    QWebEngineView& adStrip() { return *m_adStrip; }
    QMenu& playerMenu() { return m_playerMenu; }
    // N9 "删除收藏夹节目".
    QMenu& favouritesDeleteMenu() { return m_favouritesDeleteMenu; }

signals:
    // The third status bar panel: "正在播放:" + name, or empty.
    void playingCaptionChanged(const QString& caption);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLabels();
    void buildPlayer();
    void buildPlayerMenu();
    void rebuildDeleteMenu();
    void addtv();
    void showNoticeOverPicture();
    void channelScreen();
    void onMediaStatus(QMediaPlayer::MediaStatus status);

    const app::Clock& m_clock;
    const app::MainState& m_state;
    app::ChannelLists& m_channels;
    net::HttpClient& m_client;
    app::Prompter& m_prompter;
    video::ChannelTables m_tables;
    std::optional<video::PlayerLists> m_lists;
    QLabel* m_subtitle = nullptr;
    ChannelColumn* m_column = nullptr;
    QMediaPlayer m_player;
    VideoPicture* m_picture = nullptr;
    QWebEngineView* m_notice = nullptr;
    QWebEngineView* m_adStrip = nullptr;
    QWidget* m_menuButtonPanel = nullptr;
    QLabel* m_menuButton = nullptr; // Image14
    QMenu m_playerMenu;
    QMenu m_favouritesDeleteMenu;
};

} // namespace ui::main
