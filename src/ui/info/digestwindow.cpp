/*
 * A corner popup announcing the service's newest digest record. getnews fetches and parses the
 * record through the loader. Only when digestPopup finds it differs from the last one shown does
 * getnews set the title link, save the record's file into the system directory, remember the
 * record and show the window. One mute state is shared by the check box and an optional tray
 * action, and applyMute copies it into both. Each change, whether a box click or a tray choice,
 * therefore passes through info's functions before it reaches either widget.
 */
#include "ui/info/digestwindow.h"

#include "app/sites.h"
#include "info/digestrecord.h"
#include "net/browseropener.h"
#include "net/guard.h"
#include "net/loader.h"
#include "net/pagetext.h"
#include "ui/services.h"
#include "ui/widgets/artwork.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/linklabel.h"
#include "ui/widgets/widgetparts.h"
#include "ui/windowshell.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSaveFile>

namespace ui {

namespace {

const QColor digestGreen(0, 128, 0);
const QColor boxNavy(0, 0, 128);

LinkLabel* linkAt(const char* name, const QString& text, QWidget& window, const QRect& geometry)
{
    auto* link = new LinkLabel(name, text, window);
    QFont underlined = songFont(12);
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setGeometry(geometry);
    return link;
}

} // namespace

TForm21::TForm21(const Services& services, const QString& systemDir, QWidget* parent)
    : QWidget(parent),
      m_serviceBase(services.sites.serviceBase),
      m_systemDir(systemDir),
      m_browser(services.browserOpener)
{
    applyWindowEntry(*this, "TForm21");
    makePopup(*this);
    setFont(songFont(12));
    QPalette green = palette();
    green.setColor(QPalette::WindowText, digestGreen);
    setPalette(green);

    plainLabel(*this, {.name = "Image1", .geometry = QRect(7, 5, 28, 28)})
        ->setPixmap(newsIcon(QSize(28, 28), true));
    // Starting at x 40 and width() - 44 wide, the title ends 4 pixels short of the window's right
    // edge.
    LinkLabel* title = linkAt("Label1", QString(), *this, QRect(40, 24, width() - 44, 16));
    m_title = title;
    connect(title, &LinkLabel::clicked, this, [this] { net::runGuarded([this] { Label1Click(); }); });
    LinkLabel* all = linkAt("Label2", info::digestAllText(), *this, QRect(136, 58, 121, 16));
    all->setAlignment(Qt::AlignCenter);
    connect(all, &LinkLabel::clicked, this, [this] { net::runGuarded([this] { Label2Click(); }); });

    m_muteBox = new QCheckBox(info::digestMuteText(), this);
    place(*m_muteBox, "CheckBox1", QRect(9, 56, 126, 18));
    QPalette navy = m_muteBox->palette();
    navy.setColor(QPalette::WindowText, boxNavy);
    m_muteBox->setPalette(navy);
    // CheckBox1Click: only the user's click; the tray item unticks the box without a click.
    connect(m_muteBox, &QCheckBox::clicked, this, [this](bool checked) {
        info::setDigestBox(m_mute, checked);
        applyMute();
    });
}

void TForm21::serve(QAction& newsNotice)
{
    m_trayItem = &newsNotice;
    connect(&newsNotice, &QAction::triggered, this, [this] {
        info::chooseDigestTrayItem(m_mute);
        applyMute();
    });
    // Applied at once, so the tray tick matches the mute state before any click.
    applyMute();
}

void TForm21::applyMute()
{
    // A programmatic setChecked emits no clicked, so mirroring the state here does not re-enter
    // setDigestBox.
    m_muteBox->setChecked(m_mute.boxChecked);
    if (m_trayItem)
        m_trayItem->setChecked(m_mute.trayChecked);
}

QString TForm21::digestFilePath() const
{
    return m_systemDir + QLatin1Char('/') + info::digestFileName();
}

void TForm21::getnews()
{
    const info::DigestRecord record = net::runLoader(m_client, [this] {
        return info::parseDigestRecord(net::fetchText(m_client, info::digestAddress(m_serviceBase)));
    });
    const std::optional<info::DigestPopup> popup = info::digestPopup(m_last, record);
    if (!popup)
        return;
    m_title->setText(popup->title);
    writeDigestFile(popup->file);
    // Remembering the record makes a later getnews with the same record show nothing.
    m_last = popup->record;
    placeAndShow();
}

void TForm21::pollDigest()
{
    if (info::digestPollDue(m_mute))
        getnews();
}

void TForm21::ToolButton17Click()
{
    if (isVisible())
        return;
    getnews();
    placeAndShow();
}

void TForm21::Label1Click()
{
    m_browser.openLocalFile(digestFilePath());
    close();
}

void TForm21::Label2Click()
{
    net::openInBrowser(m_browser, info::digestPageAddress(m_serviceBase));
}

void TForm21::placeAndShow()
{
    showInCorner(*this);
}

// A file that cannot be written keeps its last content; the window still shows the new title.
void TForm21::writeDigestFile(const QByteArray& content)
{
    // QSaveFile replaces the target only on commit; when the open fails or fewer than
    // content.size() bytes are written, the partial temporary file is discarded.
    QSaveFile file(digestFilePath());
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size())
        file.commit();
}

} // namespace ui
