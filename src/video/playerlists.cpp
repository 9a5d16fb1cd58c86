/*
 * Keeps the player's recent ring and favourites on the application's ChannelLists, held by
 * reference, so every change lands in that shared object. start looks a caption up in the chosen
 * source and drops unplayable addresses. It then makes the match current, and only category starts
 * are written into the ring at the slot recentSlot picks. addFavourite appends the current channel
 * to the parallel name and url lists and puts it at the top of the deletion submenu. The delete
 * methods ask the prompter first and keep the submenu in step with the lists.
 */
#include "video/playerlists.h"

#include "app/prompter.h"
#include "video/streamaddress.h"

#include <algorithm>

namespace video {

namespace {

// The ring holds this many recent channels before slots are overwritten.
constexpr int kRingSize = 10;

const QString quote = QStringLiteral("\"");

// Separator and "删除全部" close the submenu, and after deleteAll they are the whole submenu.
std::vector<DeleteMenuItem> closingItems()
{
    return {{DeleteMenuItem::Kind::Separator, playertexts::separator},
            {DeleteMenuItem::Kind::DeleteAll, playertexts::deleteAll}};
}

std::optional<Channel> firstNamed(const QStringList& names, const QStringList& urls, const QString& name)
{
    const qsizetype index = names.indexOf(name);
    // The size check covers a name list longer than its url list: a name without a url gives
    // nothing.
    if (index < 0 || index >= urls.size())
        return std::nullopt;
    return Channel{names.at(index), urls.at(index)};
}

} // namespace

// Example: a count of 5 gives listSize, so the entry is appended; a count of 12 with 10 entries
// gives slot 2; a count of 12 with 1 entry gives min(2, 1) = 1, which equals listSize, so the
// entry is appended.
int recentSlot(int recentCount, int listSize)
{
    if (recentCount < kRingSize)
        return listSize;
    return std::min(recentCount % kRingSize, listSize);
}

PlayerLists::PlayerLists(app::ChannelLists& lists, bool favouritesRead) : m_lists(lists)
{
    // Without the favourites file the submenu starts empty, with no closing items, until deleteAll
    // resets it.
    if (!favouritesRead)
        return;
    for (const QString& name : m_lists.favouriteNames)
        m_deleteMenu.push_back({DeleteMenuItem::Kind::Favourite, name});
    for (DeleteMenuItem& item : closingItems())
        m_deleteMenu.push_back(std::move(item));
}

std::optional<Channel> PlayerLists::find(ChannelSource source, const QString& caption,
                                         const ChannelRecords& records) const
{
    switch (source) {
    case ChannelSource::Category:
        for (int i = 0; i < records.size(); ++i) {
            // Address-less records are headings and are skipped, so a heading and a channel with
            // the same caption resolve to the channel.
            if (!records.addresses.at(i).isEmpty() && records.captions.at(i) == caption)
                return Channel{caption, records.addresses.at(i)};
        }
        return std::nullopt;
    case ChannelSource::Recent:
        return firstNamed(m_lists.recentNames, m_lists.recentUrls, caption);
    case ChannelSource::Favourites:
        return firstNamed(m_lists.favouriteNames, m_lists.favouriteUrls, caption);
    }
    return std::nullopt;
}

std::optional<Channel> PlayerLists::start(ChannelSource source, const QString& caption,
                                          const ChannelRecords& records)
{
    const std::optional<Channel> channel = find(source, caption, records);
    // A failed lookup or an unplayable address leaves m_current and the ring untouched.
    if (!channel || !isPlayableAddress(channel->url))
        return std::nullopt;
    m_current = channel;
    if (source == ChannelSource::Category)
        remember(*channel);
    return channel;
}

void PlayerLists::remember(const Channel& channel)
{
    const int slot = recentSlot(m_lists.recentCount, int(m_lists.recentNames.size()));
    // A slot equal to the size means there is no entry yet to overwrite.
    if (slot == m_lists.recentNames.size()) {
        m_lists.recentNames.append(channel.name);
        m_lists.recentUrls.append(channel.url);
    } else {
        m_lists.recentNames[slot] = channel.name;
        m_lists.recentUrls[slot] = channel.url;
    }
    // The count keeps growing past 10; recentSlot's modulo turns it into a slot.
    ++m_lists.recentCount;
}

bool PlayerLists::addFavourite(app::Prompter& prompter)
{
    if (!m_current)
        return false;
    // Duplicates are checked by name only, so the same url under another name is accepted.
    if (m_lists.favouriteNames.contains(m_current->name)) {
        prompter.inform(m_current->name + QStringLiteral("已存在,无须再收藏!"));
        return false;
    }
    m_lists.favouriteNames.append(m_current->name);
    m_lists.favouriteUrls.append(m_current->url);
    // The submenu shows new favourites first, while the lists keep append order.
    m_deleteMenu.insert(m_deleteMenu.begin(), {DeleteMenuItem::Kind::Favourite, m_current->name});
    return true;
}

bool PlayerLists::deleteFavourite(const DeleteMenuItem& item, app::Prompter& prompter)
{
    switch (item.kind) {
    case DeleteMenuItem::Kind::Separator:
        return false;
    case DeleteMenuItem::Kind::DeleteAll:
        return deleteAll(prompter);
    case DeleteMenuItem::Kind::Favourite:
        break;
    }
    const QString& name = item.caption;
    for (qsizetype i = 0; i < m_lists.favouriteNames.size(); ++i) {
        if (m_lists.favouriteNames.at(i) != name)
            continue;
        // A declined question moves on to the next favourite with the same name, if there is one.
        if (!prompter.ask(QStringLiteral("确定要删除") + quote + name + quote + QStringLiteral("吗？")))
            continue;
        m_lists.favouriteNames.removeAt(i);
        // Guards a url list shorter than the name list.
        if (i < m_lists.favouriteUrls.size())
            m_lists.favouriteUrls.removeAt(i);
        // Removes the first submenu item of that name, which need not be the one at the same
        // position.
        removeDeleteItem(name);
        prompter.inform(QStringLiteral("注意:") + quote + name + quote + QStringLiteral("删除成功!"));
        return true;
    }
    return false;
}

bool PlayerLists::deleteAll(app::Prompter& prompter)
{
    if (!prompter.ask(QStringLiteral("注意:确定要删除全部收藏的电视台地址吗？")))
        return false;
    m_lists.favouriteNames.clear();
    m_lists.favouriteUrls.clear();
    // This also gives the closing items to a submenu built without them.
    m_deleteMenu = closingItems();
    prompter.inform(QStringLiteral("注意:收藏的电视台地址已被全部删除!"));
    return true;
}

void PlayerLists::removeDeleteItem(const QString& name)
{
    const auto item = std::find_if(m_deleteMenu.begin(), m_deleteMenu.end(), [&name](const DeleteMenuItem& i) {
        return i.kind == DeleteMenuItem::Kind::Favourite && i.caption == name;
    });
    if (item != m_deleteMenu.end())
        m_deleteMenu.erase(item);
}

bool PlayerLists::deleteRecent(app::Prompter& prompter)
{
    if (!prompter.ask(QStringLiteral("确定要删除最近访问过的电视台吗？")))
        return false;
    m_lists.recentNames.clear();
    m_lists.recentUrls.clear();
    // Resetting the count makes the ring append again from empty.
    m_lists.recentCount = 0;
    prompter.inform(QStringLiteral("最近访问过的电视台删除成功!"));
    return true;
}

} // namespace video
