#pragma once

// The channel menu a click on a label of the column opens: the recent channels under
// "最近观看", the favourites under "收 藏 夹", otherwise the first-level entries of the label's
// category with each group heading carrying its group's items. Rebuilt at every click.

#include "video/channeltables.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace video {

// Which list a chosen item starts its channel from.
enum class ChannelSource {
    Category,  // the records of the channel list; the start is remembered in the recent ring
    Recent,    // the recent ring
    Favourites,
};

struct ChannelMenuItem {
    QString caption;
    ChannelSource source = ChannelSource::Category;
    std::vector<ChannelMenuItem> submenu; // a group heading's items
    friend bool operator==(const ChannelMenuItem&, const ChannelMenuItem&) = default;
};

// The menu of the label with that caption. "最近观看" and "收 藏 夹" list their names; when their
// list is empty they fall through to the categories like any other caption (which gives an empty
// menu unless a category bears that caption).
std::vector<ChannelMenuItem> channelMenu(const QString& labelCaption, const ChannelTables& tables,
                                         const QStringList& recentNames,
                                         const QStringList& favouriteNames);

// A caption as the text of a menu action: "&" doubled so that no accelerator is made of it.
QString menuActionText(const QString& caption);

} // namespace video
