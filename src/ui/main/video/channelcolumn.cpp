/*
 * Makes one clickable label per channel shape the tables give for the area's width, and the
 * channel menu PopupMenu3 that a left press on a label opens. The object filters its own labels'
 * events: hovering paints the pointer ground, leaving restores white, and a left press runs mset.
 * mset rebuilds the menu each time from the tables and the recent and favourite names, so the menu
 * always reflects the lists at the moment of the click. Choosing a channel item emits
 * channelChosen with that item's source and caption.
 */
#include "ui/main/video/channelcolumn.h"

#include "app/mainstate.h"
#include "ui/widgets/labelcolours.h"
#include "ui/widgets/widgetparts.h"
#include "video/channeltables.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace ui::main {

namespace {

const QColor plain(Qt::white);

} // namespace

ChannelColumn::ChannelColumn(QWidget& area, const app::ChannelLists& lists)
    : QObject(&area), m_area(area), m_lists(lists)
{
    m_menu.setObjectName(QStringLiteral("PopupMenu3"));
}

void ChannelColumn::build(const video::ChannelTables& tables)
{
    // Labels already made means build ran before; the tables pointer is kept only from the first
    // call.
    if (!m_labels.empty())
        return;
    m_tables = &tables;
    for (const video::ChannelLabel& shape : tables.labels(m_area.width())) {
        QLabel* label = plainLabel(m_area, {.text = shape.caption,
                                            .geometry = shape.geometry,
                                            .fontPixels = 13,
                                            .alignment = Qt::AlignCenter});
        // Names count up from channelLabel0 by the label's index in m_labels.
        label->setObjectName(QStringLiteral("channelLabel%1").arg(m_labels.size()));
        setTextColour(*label, Qt::black);
        setCellGround(*label, plain);
        label->setCursor(Qt::PointingHandCursor);
        label->setMouseTracking(true);
        label->installEventFilter(this);
        label->show();
        m_labels.push_back(label);
    }
}

void ChannelColumn::whitenAll()
{
    for (QLabel* label : m_labels)
        setCellGround(*label, plain);
}

bool ChannelColumn::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        setCellGround(*label, pointerGround);
        break;
    case QEvent::Leave:
        setCellGround(*label, plain);
        break;
    case QEvent::MouseButtonPress:
        // Only a left press is consumed; other buttons fall through and the label handles them as
        // usual.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            mset(*label);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void ChannelColumn::mset(QLabel& label)
{
    // The clicked label stays highlighted while its menu is open.
    setCellGround(label, pointerGround);
    // The group submenus of the last build belong to the menu; clear() would keep them.
    for (QMenu* group : m_menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        group->deleteLater();
    m_menu.clear();
    if (m_tables)
        fill(m_menu, video::channelMenu(label.text(), *m_tables, m_lists.recentNames,
                                        m_lists.favouriteNames));
    // The menu's x is the label's right edge on screen and its y the pointer's current height.
    const QPoint besideLabel = label.mapToGlobal(QPoint(label.width(), 0));
    m_menu.popup(QPoint(besideLabel.x(), QCursor::pos().y()));
}

void ChannelColumn::fill(QMenu& menu, const std::vector<video::ChannelMenuItem>& items)
{
    for (const video::ChannelMenuItem& item : items) {
        const QString text = video::menuActionText(item.caption);
        // An item with a submenu becomes a nested menu filled recursively and gets no action of
        // its own.
        if (!item.submenu.empty()) {
            QMenu* group = menu.addMenu(text);
            fill(*group, item.submenu);
            continue;
        }
        QAction* action = menu.addAction(text);
        // Source and caption are copied into the lambda, so the signal still carries them after
        // the item vector is gone.
        connect(action, &QAction::triggered, this, [this, source = item.source, caption = item.caption] {
            emit channelChosen(source, caption);
        });
    }
}

} // namespace ui::main
