/*
 * Builds the television corner: white title and help lines, a hidden video picture fed by the
 * QMediaPlayer, the notice and advertisement browsers, the menu button panel, the player menu and
 * the channel column. The notice and the ad strip are shown or hidden by moving them to x = -1000
 * and back rather than by hiding them, and noticeParked reads that position. startChannel turns a
 * chosen caption into a stream, raises the picture with the notice over it and shows the menu
 * button. The player's signals reach statusChanged, whose reaction may show or park the notice or
 * return to the channel screen. bindSteps hooks setup work into the first-show sequence.
 */
#include "ui/main/video/playerarea.h"

#include "app/mainstate.h"
#include "app/maintables.h"
#include "app/shelltexts.h"
#include "net/browseropener.h"
#include "net/httpclient.h"
#include "ui/main/video/channelcolumn.h"
#include "ui/widgets/artwork.h"
#include "ui/widgets/videopicture.h"
#include "ui/widgets/widgetparts.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QWebEngineView>

namespace ui::main {

namespace {

// Places of the moving parts.
constexpr int parkedLeft = -1000;
constexpr int noticeLeft = 18;
constexpr int adStripIdleLeft = 20;
// Reapplied by the playerSetup step of the first show.
const QRect pictureGeometry(18, 19, 363, 328);

// Addresses net::isOpenableAddress refuses are dropped and the browser keeps its page.
void load(QWebEngineView& browser, const QString& address)
{
    if (net::isOpenableAddress(address))
        browser.load(QUrl(address));
}

} // namespace

PlayerArea::PlayerArea(QWidget& parent, const Parts& parts)
    : QFrame(&parent),
      m_clock(parts.clock),
      m_state(parts.state),
      m_channels(parts.channels),
      m_client(parts.client),
      m_prompter(parts.prompter)
{
    place(*this, "playerArea", QRect(1, 236, 400, 366));
    setStyleSheet(QStringLiteral(
        "#playerArea { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #0b2a5c, stop:1 #2e6bb0); }"));
    setMouseTracking(true);
    // The lists start with the flag false; favouritesFileRead replaces them with the flag true
    // once the favourites file was read.
    m_lists.emplace(m_channels, false);

    buildLabels();
    buildPlayer();
    buildPlayerMenu();
    // The column's labels are made later by addtv, so they stack in front of the picture until
    // startChannel raises it.
    m_column = new ChannelColumn(*this, m_channels);
    connect(m_column, &ChannelColumn::channelChosen, this, &PlayerArea::startChannel);
}

PlayerArea::~PlayerArea()
{
    // The picture goes before the player that feeds it.
    m_player.setVideoOutput(nullptr);
}

void PlayerArea::buildLabels()
{
    // Each line is a plain label with white text on a transparent ground over the gradient.
    const auto whiteLine = [this](const char* name, const QString& text, const QRect& geometry, bool bold) {
        QLabel* label = plainLabel(*this, {.name = name, .text = text, .geometry = geometry,
                                           .fontPixels = 12, .bold = bold});
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        return label;
    };
    whiteLine("playerTitle", app::playerAreaTitle(), QRect(18, 2, 80, 16), true);
    // Only the subtitle is kept, as showToday rewrites it later.
    m_subtitle = whiteLine("playerSubtitle", app::playerAreaSubtitle(), QRect(100, 2, 200, 16), false);
    whiteLine("playerHelp1", video::playerHelpMenuLine(), QRect(14, 330, 384, 16), false);
    whiteLine("playerHelp2", video::playerHelpPictureLine(), QRect(14, 347, 384, 16), false);
}

void PlayerArea::buildPlayer()
{
    auto* picture = new VideoPicture(*this);
    picture->setObjectName(QStringLiteral("WindowsMediaPlayer1"));
    picture->setGeometry(pictureGeometry);
    // Hidden until a channel starts; channelScreen hides it again.
    picture->hide();
    picture->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picture, &QWidget::customContextMenuRequested, this,
            [this, picture](const QPoint& at) { m_playerMenu.popup(picture->mapToGlobal(at)); });
    m_picture = picture;
    m_player.setVideoOutput(&picture->sink());

    // Playing means pictures: a live stream may report buffering all along while it plays.
    connect(picture, &VideoPicture::framePainted, this, [this] {
        // Frames count as playing only while the notice still covers the picture; once parked,
        // further frames do not rerun the reaction.
        if (!noticeParked())
            statusChanged(video::PlayerState::Playing);
    });
    connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, &PlayerArea::onMediaStatus);
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        // Only the stopped state is passed on; playing is reported by painted frames.
        if (state == QMediaPlayer::StoppedState)
            statusChanged(video::PlayerState::Stopped);
    });
    connect(&m_player, &QMediaPlayer::errorOccurred, this,
            [this] { statusChanged(video::PlayerState::Stopped); });

    // The notice shares the picture's left edge, x = 18, and covers the top 263 of its 328 pixels.
    m_notice = namedBrowser("WebBrowser5", *this, QRect(noticeLeft, 19, 361, 263));
    m_adStrip = namedBrowser("WebBrowser66", *this, QRect(22, 21, 296, 32));

    m_menuButtonPanel = namedFrame("Panel6", *this, QRect(285, 319, 84, 22));
    auto* menuButton = new QLabel(m_menuButtonPanel);
    m_menuButton = menuButton;
    menuButton->setObjectName(QStringLiteral("Image14"));
    menuButton->setTextFormat(Qt::PlainText);
    menuButton->setGeometry(0, 0, 84, 22);
    menuButton->setPixmap(badgePicture(QSize(84, 22), QStringLiteral("节目菜单"), QColor(0x1c, 0x4f, 0x9c)));
    menuButton->setCursor(Qt::PointingHandCursor);
    // Presses on the picture label are caught in eventFilter.
    menuButton->installEventFilter(this);
    // The menu button shows only while a channel plays.
    m_menuButtonPanel->hide();
}

void PlayerArea::buildPlayerMenu()
{
    m_playerMenu.setObjectName(QStringLiteral("PopupMenu2"));
    m_favouritesDeleteMenu.setObjectName(QStringLiteral("N9"));
    m_favouritesDeleteMenu.setTitle(video::playertexts::deleteFavouritesMenu);

    connect(m_playerMenu.addAction(video::playertexts::addFavourite), &QAction::triggered, this,
            &PlayerArea::N8Click);
    // The deletion submenu is a member added by pointer, so rebuildDeleteMenu refills it in place
    // and PopupMenu2 keeps its entry.
    m_playerMenu.addMenu(&m_favouritesDeleteMenu);
    m_playerMenu.addSeparator();
    connect(m_playerMenu.addAction(video::playertexts::deleteRecent), &QAction::triggered, this,
            &PlayerArea::N11Click);
    m_playerMenu.addSeparator();
    connect(m_playerMenu.addAction(video::playertexts::backToChannels), &QAction::triggered, this,
            &PlayerArea::stopPlaying);
}

void PlayerArea::bindSteps(app::MainTables& tables)
{
    tables.firstShow.bind(app::firstshow::playerSetup, [this] { m_picture->setGeometry(pictureGeometry); });
    tables.firstShow.bind(app::firstshow::addtv, {&m_client}, [this] { addtv(); });
    tables.firstShow.bind(app::firstshow::todayCaption,
                          [this] { showToday(app::todayCaption(m_clock)); });
    tables.firstShow.bind(app::firstshow::parkNotice, [this] { parkNotice(); });
    tables.firstShow.bind(app::firstshow::adStrip, [this] {
        // The ad strip page is the service base followed by "/gpcgad.html".
        showAdStrip(m_state.serviceBase + QStringLiteral("/gpcgad.html"));
    });
}

void PlayerArea::addtv()
{
    // m_tables is assigned in place, so the pointer the column keeps stays valid; a second call
    // changes the records but not the labels, which build makes only once.
    m_tables = video::addtv(m_client, m_state.serviceBase);
    m_column->build(m_tables);
}

void PlayerArea::showToday(const QString& caption)
{
    m_subtitle->setText(caption);
}

void PlayerArea::showNotice(const QString& address)
{
    load(*m_notice, address);
}

void PlayerArea::parkNotice()
{
    // Only x moves; y stays so the notice returns to the same height.
    m_notice->move(parkedLeft, m_notice->y());
}

bool PlayerArea::noticeParked() const
{
    // Parked exactly when x is -1000; any other x counts as shown.
    return m_notice->x() == parkedLeft;
}

void PlayerArea::showNoticeOverPicture()
{
    m_notice->move(noticeLeft, m_notice->y());
    // The notice goes above the picture, then the menu button panel above the notice so the button
    // stays clickable.
    m_notice->raise();
    m_menuButtonPanel->raise();
}

void PlayerArea::showAdStrip(const QString& address)
{
    load(*m_adStrip, address);
}

void PlayerArea::favouritesFileRead()
{
    m_lists.emplace(m_channels, true);
    rebuildDeleteMenu();
}

void PlayerArea::rebuildDeleteMenu()
{
    // QMenu::clear deletes the actions the menu owns, taking their connections with them.
    m_favouritesDeleteMenu.clear();
    for (const video::DeleteMenuItem& item : m_lists->deleteMenu()) {
        if (item.kind == video::DeleteMenuItem::Kind::Separator) {
            m_favouritesDeleteMenu.addSeparator();
            continue;
        }
        QAction* action = m_favouritesDeleteMenu.addAction(video::menuActionText(item.caption));
        // The item is copied into the lambda, since the list that held it may be rebuilt.
        connect(action, &QAction::triggered, this, [this, item] { nclick3(item); });
    }
}

void PlayerArea::startChannel(video::ChannelSource source, const QString& caption)
{
    const std::optional<video::Channel> channel = m_lists->start(source, caption, m_tables.records());
    // When start finds no channel for the caption, the area stays as it was.
    if (!channel)
        return;
    // The stream before goes first, so its end cannot fall on the new one's layout.
    m_player.stop();
    // The last stream's frame is cleared, then the picture is shown and raised above the channel
    // labels.
    m_picture->clear();
    m_picture->show();
    m_picture->raise();
    showNoticeOverPicture();
    m_menuButtonPanel->show();
    m_player.setSource(QUrl(channel->url));
    m_player.play();
    // The ad strip is parked while playing; channelScreen puts it back at x = 20.
    m_adStrip->move(parkedLeft, m_adStrip->y());
    emit playingCaptionChanged(video::playingCaption(channel->name));
}

void PlayerArea::onMediaStatus(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadingMedia:
        statusChanged(video::PlayerState::Loading);
        break;
    case QMediaPlayer::StalledMedia:
        // The pictures stopped for want of data; "buffering" alone still plays.
        statusChanged(video::PlayerState::Buffering);
        break;
    case QMediaPlayer::EndOfMedia:
    case QMediaPlayer::InvalidMedia:
        statusChanged(video::PlayerState::Stopped);
        break;
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::LoadedMedia:
    // These statuses change nothing; a working stream is reported by its painted frames instead.
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        break;
    }
}

void PlayerArea::statusChanged(video::PlayerState state)
{
    // The reaction depends on the status text and on whether the notice is parked at this moment.
    const video::StatusReaction reaction =
        video::statusReaction(video::playerStatusText(state), noticeParked());
    if (reaction.showNotice)
        showNoticeOverPicture();
    if (reaction.parkNotice)
        parkNotice();
    if (reaction.channelScreen)
        channelScreen();
}

void PlayerArea::channelScreen()
{
    // Back to the channel screen: notice parked, ad strip back in view, picture hidden and
    // blanked, menu button gone.
    parkNotice();
    m_adStrip->move(adStripIdleLeft, m_adStrip->y());
    m_picture->hide();
    m_picture->clear();
    m_menuButtonPanel->hide();
    // An empty caption clears the status bar panel.
    emit playingCaptionChanged(QString());
}

void PlayerArea::stopPlaying()
{
    m_player.stop();
    channelScreen();
}

void PlayerArea::N8Click()
{
    // The deletion menu is rebuilt only when addFavourite reports that something was added.
    if (m_lists->addFavourite(m_prompter))
        rebuildDeleteMenu();
}

void PlayerArea::N11Click()
{
    // Deleting recent channels leaves the favourites deletion menu untouched.
    m_lists->deleteRecent(m_prompter);
}

void PlayerArea::nclick3(const video::DeleteMenuItem& item)
{
    if (m_lists->deleteFavourite(item, m_prompter))
        rebuildDeleteMenu();
}

void PlayerArea::mouseMoveEvent(QMouseEvent* event)
{
    // With mouse tracking on, every move over the area's own ground reaches here and turns all
    // labels white.
    m_column->whitenAll();
    QFrame::mouseMoveEvent(event);
}

bool PlayerArea::eventFilter(QObject* watched, QEvent* event)
{
    // Image14: a left click opens the player menu at the pointer, a right click too.
    if (event->type() == QEvent::MouseButtonPress && watched == m_menuButton) {
        // Any button press on the menu button opens the menu at the pointer, and the press is
        // consumed.
        m_playerMenu.popup(QCursor::pos());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace ui::main
