/*
 * Builds the "channels" command, which reports the channel list as JSON. It fetches the channel
 * tables once through addtv from the service base. It reads the remembered recent and favourite
 * channel names from the state files in the system directory. It then pairs every label of the
 * tables with the menu that label opens. The helper functions above the command each turn one
 * table type into a JSON object, and videoCommands registers the command with its description.
 */
#include "cli/videocommands.h"

#include "cli/commandcontext.h"
#include "cli/jsonout.h"
#include "cli/options.h"

#include "app/mainstate.h"
#include "app/rememberedstate.h"
#include "app/sites.h"
#include "app/systemdir.h"
#include "net/httpclient.h"
#include "store/statefiles.h"
#include "video/channelmenu.h"
#include "video/channeltables.h"

namespace cli {

namespace {

// Each of the five string lists is written as an array under its own key, in the order the records
// hold it.
QJsonObject recordsJson(const video::ChannelRecords& records)
{
    return {{QStringLiteral("captions"), QJsonArray::fromStringList(records.captions)},
            {QStringLiteral("addresses"), QJsonArray::fromStringList(records.addresses)},
            {QStringLiteral("categories"), QJsonArray::fromStringList(records.categories)},
            {QStringLiteral("groups"), QJsonArray::fromStringList(records.groups)},
            {QStringLiteral("levels"), QJsonArray::fromStringList(records.levels)}};
}

QJsonObject topEntryJson(const video::TopEntry& entry)
{
    return {{QStringLiteral("caption"), entry.caption},
            {QStringLiteral("address"), entry.address},
            {QStringLiteral("category"), entry.category},
            {QStringLiteral("group"), entry.group}};
}

QJsonObject groupEntryJson(const video::GroupEntry& entry)
{
    return {{QStringLiteral("caption"), entry.caption},
            {QStringLiteral("category"), entry.category},
            {QStringLiteral("address"), entry.address},
            {QStringLiteral("group"), entry.group},
            {QStringLiteral("level"), entry.level}};
}

// The label's rectangle is flattened into four numbers, so a reader can place the label without
// knowing the rectangle type.
QJsonObject labelJson(const video::ChannelLabel& label)
{
    return {{QStringLiteral("caption"), label.caption},
            {QStringLiteral("left"), label.geometry.left()},
            {QStringLiteral("top"), label.geometry.top()},
            {QStringLiteral("width"), label.geometry.width()},
            {QStringLiteral("height"), label.geometry.height()}};
}

QString sourceName(video::ChannelSource source)
{
    switch (source) {
    case video::ChannelSource::Category:
        return QStringLiteral("category");
    case video::ChannelSource::Recent:
        return QStringLiteral("recent");
    case video::ChannelSource::Favourites:
        return QStringLiteral("favourites");
    }
    // This line is reached only for a value outside the three enumerators, and gives an empty
    // source name.
    return {};
}

// The function is recursive through arrayOf. An item gets a "submenu" key only when it has
// children, so leaf items carry just a caption and a source.
QJsonObject menuItemJson(const video::ChannelMenuItem& item)
{
    QJsonObject json{{QStringLiteral("caption"), item.caption},
                     {QStringLiteral("source"), sourceName(item.source)}};
    if (!item.submenu.empty())
        json.insert(QStringLiteral("submenu"), arrayOf(item.submenu, menuItemJson));
    return json;
}

// addtv as the first show runs it, then the menu each label opens, with the recent and
// favourite channels the client would start with.
QJsonObject channels(const Options& options, CommandContext& context)
{
    options.noPositional("channels");
    net::HttpClient client(QStringLiteral("IdHTTP1"));
    // All of the tables, labels and menus below come from this one fetch, so they describe the
    // same channel list.
    const video::ChannelTables tables = video::addtv(client, context.sites.serviceBase);

    app::MainState state;
    app::ChannelLists lists;
    // Only the lists are read afterwards: their recent and favourite names feed every label's
    // menu.
    app::getbase(store::StateFiles(app::systemDir()), state, lists);
    // The labels are taken once and used for both "labels" and "menus", so the two arrays list the
    // labels in the same order.
    const std::vector<video::ChannelLabel> labels = tables.labels();
    const QJsonArray menus = arrayOf(labels, [&](const video::ChannelLabel& label) {
        // Each menu is keyed by its label's caption, the same caption channelMenu receives to pick
        // the items.
        return QJsonObject{{QStringLiteral("label"), label.caption},
                           {QStringLiteral("items"),
                            arrayOf(video::channelMenu(label.caption, tables, lists.recentNames,
                                                       lists.favouriteNames),
                                    menuItemJson)}};
    });
    return {{QStringLiteral("channelRecords"), recordsJson(tables.records())},
            {QStringLiteral("categoryNames"), QJsonArray::fromStringList(tables.categoryNames())},
            {QStringLiteral("categoryKeys"), QJsonArray::fromStringList(tables.categoryKeys())},
            {QStringLiteral("topEntries"), arrayOf(tables.topEntries(), topEntryJson)},
            {QStringLiteral("groupEntries"), arrayOf(tables.groupEntries(), groupEntryJson)},
            {QStringLiteral("labels"), arrayOf(labels, labelJson)},
            {QStringLiteral("menus"), menus}};
}

} // namespace

std::vector<Command> videoCommands()
{
    // The list holds this single command, and the registry calls its run with the parsed options
    // and the context.
    return {
        {.name = "channels",
         .arguments = "",
         .description = "The channel list's tables as the start-up builds them (the records, categories, first-level and "
                        "group entries), the label column and the menu each label opens with the remembered recent and "
                        "favourite channels.",
         .run = &channels},
    };
}

} // namespace cli
