/*
 * Builds one alert popup from a PopupLayout: the window setup, a label with a drawn picture for
 * each badge, and the two line labels. showAlert fills both lines, colours the second by the
 * alert's direction, shows only the badges that match that direction, and then places the window
 * in the corner. The window is kept and refilled for each later alert.
 */
#include "ui/alerts/alertpopupwindow.h"

#include "ui/widgets/artwork.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/widgetparts.h"
#include "ui/windowshell.h"

#include <QLabel>

namespace ui {

namespace {

constexpr int linePixels = 12;

} // namespace

AlertPopupWindow::AlertPopupWindow(const PopupLayout& layout, QWidget* parent) : QWidget(parent)
{
    applyWindowEntry(*this, layout.className);
    makePopup(*this);
    setFont(songFont(linePixels));
    for (const PopupLayout::Badge& badge : layout.badges) {
        QLabel* label = plainLabel(*this, {.name = badge.name, .geometry = badge.place});
        label->setPixmap(badgePicture(badge.place.size(), QString::fromUtf8(badge.words), badge.ground));
        // A badge without a direction is shown from the start and never touched again; one with a
        // direction stays hidden until an alert of that direction arrives.
        label->setVisible(!badge.shownFor);
        m_badges.push_back({label, badge.shownFor});
    }
    m_firstLine = plainLabel(*this, {.name = "Label1", .geometry = layout.firstLine,
                                     .fontPixels = linePixels});
    setTextColour(*m_firstLine, Qt::blue);
    m_secondLine = plainLabel(*this, {.name = "Label2",
                                      .geometry = layout.secondLine,
                                      .fontPixels = linePixels,
                                      .alignment = Qt::AlignCenter});
}

void AlertPopupWindow::showAlert(const alerts::AlertPopup& popup)
{
    m_firstLine->setText(popup.firstLine);
    // The colour is set before the text on every alert, because the same label may have shown a
    // rise and now shows a fall.
    setTextColour(*m_secondLine, toQColor(quotes::colourOf(popup.direction)));
    m_secondLine->setText(popup.secondLine);
    // Badges without a direction are skipped, so they stay visible.
    for (const ShownBadge& badge : m_badges)
        if (badge.shownFor)
            badge.label->setVisible(*badge.shownFor == popup.direction);
    showInCorner(*this);
}

} // namespace ui
