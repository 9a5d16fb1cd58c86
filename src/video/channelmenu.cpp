/*
 * channelMenu chooses the item source from the label's caption and delegates. itemsOf turns a name
 * list into flat items, and categoryMenu walks the tables' top entries in order. Each item carries
 * the list its chosen channel starts from.
 */
#include "video/channelmenu.h"

namespace video {

namespace {

std::vector<ChannelMenuItem> itemsOf(const QStringList& names, ChannelSource source)
{
    std::vector<ChannelMenuItem> items;
    items.reserve(size_t(names.size()));
    for (const QString& name : names)
        items.push_back({name, source, {}});
    return items;
}

std::vector<ChannelMenuItem> categoryMenu(const QString& category, const ChannelTables& tables)
{
    std::vector<ChannelMenuItem> menu;
    // Entries keep the tables' order, and only those with the given category key are taken. Each
    // group heading gets its group's items as a submenu one level deep.
    for (const TopEntry& entry : tables.topEntries()) {
        if (entry.category != category)
            continue;
        ChannelMenuItem item{entry.caption, ChannelSource::Category, {}};
        if (entry.isGroupHeading()) {
            for (const GroupEntry* inGroup : tables.groupItems(entry.category, entry.group))
                item.submenu.push_back({inGroup->caption, ChannelSource::Category, {}});
        }
        menu.push_back(std::move(item));
    }
    return menu;
}

} // namespace

std::vector<ChannelMenuItem> channelMenu(const QString& labelCaption, const ChannelTables& tables,
                                         const QStringList& recentNames,
                                         const QStringList& favouriteNames)
{
    if (labelCaption == channeltexts::recentLabel && !recentNames.isEmpty())
        return itemsOf(recentNames, ChannelSource::Recent);
    if (labelCaption == channeltexts::favouritesLabel && !favouriteNames.isEmpty())
        return itemsOf(favouriteNames, ChannelSource::Favourites);
    // A label without a category of its caption opens an empty menu.
    const std::optional<QString> category = tables.categoryKeyOf(labelCaption);
    // categoryKeyOf finds no category for the caption: no items at all.
    return category ? categoryMenu(*category, tables) : std::vector<ChannelMenuItem>{};
}

QString menuActionText(const QString& caption)
{
    QString text = caption;
    // Example: "A&B" becomes "A&&B", which the menu shows as A&B. The copy leaves the caller's
    // caption unchanged.
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace video
