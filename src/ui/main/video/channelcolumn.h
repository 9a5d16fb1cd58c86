#pragma once

#include "video/channelmenu.h"

#include <QMenu>
#include <QObject>

#include <vector>

class QLabel;

namespace app {
struct ChannelLists;
}

namespace video {
class ChannelTables;
}

namespace ui::main {

// The column of channel labels on the player area, one per category, then "最近观看" and
// "收 藏 夹", and the channel menu PopupMenu3 a click on a label opens. The labels turn lime under
// the pointer and white when it leaves.
class ChannelColumn final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChannelColumn)

public:
    ChannelColumn(QWidget& area, const app::ChannelLists& lists);

    // The labels of the tables; made once, a second call changes nothing.
    void build(const video::ChannelTables& tables);
    const std::vector<QLabel*>& labels() const { return m_labels; }

    // mset: the label's menu, opened beside it at the pointer's height.
    void mset(QLabel& label);
    QMenu& menu() { return m_menu; }
    // Every label white: the pointer is over the picture behind them.
    void whitenAll();

signals:
    // A channel item of the menu: nclick, nclick1 or nclick2 by its source.
    void channelChosen(video::ChannelSource source, const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(QMenu& menu, const std::vector<video::ChannelMenuItem>& items);

    QWidget& m_area;
    const app::ChannelLists& m_lists;
    const video::ChannelTables* m_tables = nullptr;
    std::vector<QLabel*> m_labels;
    QMenu m_menu;
};

} // namespace ui::main
