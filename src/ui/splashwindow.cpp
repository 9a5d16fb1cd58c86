/*
 * Builds the splash window: a frameless window on top of the others, with a sunken panel holding a
 * painted background, a painted title and two centred white lines for the update note and the
 * version. Everything is laid out from the window's size at construction, so the size that
 * applyWindowEntry sets must be in place before the children are made. The window is then centred
 * and, unless the caller defers it, shown at once.
 */
#include "ui/splashwindow.h"

#include "app/shelltexts.h"
#include "ui/widgets/artwork.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/widgetparts.h"
#include "ui/windowshell.h"

#include <QFrame>
#include <QLabel>

namespace ui {

namespace {

constexpr int updatedTop = 60;
constexpr int versionTop = 112;
constexpr int lineHeight = 20;

QLabel* centredLine(QWidget& parent, const QString& text, int top, int pixelSize)
{
    // Spans the parent's full width so that AlignHCenter centres the text; the parent must be
    // sized before this is called.
    QLabel* label = plainLabel(parent, {.text = text,
                                        .geometry = QRect(0, top, parent.width(), lineHeight),
                                        .fontPixels = pixelSize,
                                        .bold = true,
                                        .alignment = Qt::AlignHCenter | Qt::AlignTop});
    // The transparent background lets the painted background show through behind the white text.
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

} // namespace

TForm12::TForm12(bool showAtCreation, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    applyWindowEntry(*this, "TForm12");
    // The splash stands for the application on the task bar.
    setWindowTitle(app::applicationTitle());
    setWindowIcon(applicationIcon());
    setFont(songFont(14));

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Panel1"));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(2);
    // The bevel fills the window as sized so far; it does not follow later resizes.
    bevel->setGeometry(rect());

    auto* background = new QLabel(bevel);
    background->setObjectName(QStringLiteral("Image1"));
    // Fills the panel inside its sunken border, and the pixmap is painted for exactly that size.
    background->setGeometry(bevel->contentsRect());
    background->setPixmap(splashBackground(background->size()));

    auto* title = new QLabel(bevel);
    title->setObjectName(QStringLiteral("Image2"));
    title->setGeometry(8, 14, width() - 16, 40);
    title->setPixmap(splashTitle(title->size(), QStringLiteral("岚拓股票情报系统")));

    m_updated = centredLine(*bevel, app::splashUpdated(), updatedTop, 14);
    m_version = centredLine(*bevel, app::splashVersion(), versionTop, 16);

    // Centred before showing, so the window never appears first at its default place.
    centreOnScreen(*this);
    if (showAtCreation)
        show();
}

} // namespace ui
