#pragma once

// The player's lists over the run: the channel last started, the ring of the ten most recently
// started channels, the favourites and the favourites-deletion submenu "删除收藏夹节目" with the
// questions and messages of its deletions. The lists themselves are the ones the state files fill
// at start and the exits write back.

#include "app/mainstate.h"
#include "video/channelmenu.h"

#include <QString>

#include <optional>
#include <vector>

namespace app {
class Prompter;
}

namespace video {

struct Channel {
    QString name;
    QString url;
    friend bool operator==(const Channel&, const Channel&) = default;
};

// An item of the favourites-deletion submenu.
struct DeleteMenuItem {
    enum class Kind { Favourite, Separator, DeleteAll };
    Kind kind = Kind::Favourite;
    QString caption;
    friend bool operator==(const DeleteMenuItem&, const DeleteMenuItem&) = default;
};

// The player menu's items, top to bottom, and the favourites-deletion submenu's closing items.
namespace playertexts {
inline const QString addFavourite = QStringLiteral("当前节目添加到收藏夹");
inline const QString deleteFavouritesMenu = QStringLiteral("删除收藏夹节目");
inline const QString deleteRecent = QStringLiteral("删除最近观看内容");
inline const QString backToChannels = QStringLiteral("返回到选台画面");
inline const QString deleteAll = QStringLiteral("删除全部");
inline const QString separator = QStringLiteral("-");
} // namespace playertexts

// The slot of the ring a start from a category menu writes: the end of the list while fewer than
// ten starts were counted, then entry count mod 10. A slot the list does not reach (the recent
// file had lines without a channel) is appended instead of written past the end.
int recentSlot(int recentCount, int listSize);

class PlayerLists final {
public:
    // favouritesRead: the favourites file was there at start, which gives the submenu its
    // separator and "删除全部".
    PlayerLists(app::ChannelLists& lists, bool favouritesRead);
    Q_DISABLE_COPY_MOVE(PlayerLists)

    // A chosen menu item: the first entry of that caption in its list (for the channel list, the
    // first record with an address). A category start is remembered in the recent ring. Nothing
    // happens, and nothing is returned, when no entry matches or its address is not playable.
    std::optional<Channel> start(ChannelSource source, const QString& caption, const ChannelRecords& records);
    // The channel last started; it stays after playback stops.
    const std::optional<Channel>& current() const { return m_current; }

    // "当前节目添加到收藏夹". Nothing before a channel was started; a name already kept is
    // refused with its message. True when the favourite was added.
    bool addFavourite(app::Prompter& prompter);
    // An item of the deletion submenu: one favourite of that name, asked for in list order
    // until one is confirmed, or all of them. True when something was deleted.
    bool deleteFavourite(const DeleteMenuItem& item, app::Prompter& prompter);
    // "删除最近观看内容". True when confirmed.
    bool deleteRecent(app::Prompter& prompter);

    const std::vector<DeleteMenuItem>& deleteMenu() const { return m_deleteMenu; }
    const app::ChannelLists& lists() const { return m_lists; }

private:
    std::optional<Channel> find(ChannelSource source, const QString& caption, const ChannelRecords& records) const;
    void remember(const Channel& channel);
    bool deleteAll(app::Prompter& prompter);
    void removeDeleteItem(const QString& name);

    app::ChannelLists& m_lists;
    std::optional<Channel> m_current;
    std::vector<DeleteMenuItem> m_deleteMenu;
};

} // namespace video
