/*
 * Builds the three boxed tab labels in a row and makes this widget the event filter of each one,
 * so that a left-button release over a tab becomes tabClicked with that label's object name.
 */
#include "ui/main/panels/pooltabs.h"

#include "ui/widgets/widgetparts.h"

#include <QLabel>
#include <QMouseEvent>

#include <utility>

namespace ui::main {

namespace {

constexpr int tabWidth = 62;
constexpr int tabStep = 64;
constexpr int tabHeight = 18;

} // namespace

PoolTabs::PoolTabs(QWidget& column) : QWidget(&column)
{
    // The width is 2 × 64 + 62 = 190: the tabs start at 0, 64 and 128 and are 62 px wide each, so
    // there are 2 px gaps and the third tab ends at the right edge.
    place(*this, "poolTabs", QRect(330, 34, 2 * tabStep + tabWidth, tabHeight));
    int left = 0;
    for (const auto& [name, text] : {std::pair{"Label51", "股票池1"}, std::pair{"Label46", "股票池2"},
                                     std::pair{"Label47", "股民论坛"}}) {
        QLabel* tab = plainLabel(*this, {.name = name,
                                         .text = QString::fromUtf8(text),
                                         .geometry = QRect(left, 0, tabWidth, tabHeight),
                                         .fontPixels = 12,
                                         .alignment = Qt::AlignCenter});
        tab->setFrameStyle(QFrame::Box | QFrame::Plain);
        tab->setStyleSheet(QStringLiteral("color: green; background: white;"));
        tab->setCursor(Qt::PointingHandCursor);
        tab->installEventFilter(this);
        left += tabStep;
    }
}

bool PoolTabs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        const auto* tab = qobject_cast<QWidget*>(watched);
        // A release after the pointer has been dragged off the tab is not a click.
        if (tab && release->button() == Qt::LeftButton
            && tab->rect().contains(release->position().toPoint()))
            emit tabClicked(tab->objectName());
    }
    // The event is always passed on; the filter never consumes it.
    return QWidget::eventFilter(watched, event);
}

} // namespace ui::main
