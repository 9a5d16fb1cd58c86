#pragma once

// What addtv keeps of the channel list: the records as read, the categories, the first-level
// entries and the group entries, and the column of labels on the player area that opens the
// channel menu. The tables never change after the list was read.

#include "video/channellist.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace net {
class HttpClient;
}

namespace video {

namespace channeltexts {
inline const QString recentLabel = QStringLiteral("最近观看");
inline const QString favouritesLabel = QStringLiteral("收 藏 夹");
} // namespace channeltexts

// The category field of a category record, and the level field of a first-level entry.
inline constexpr QStringView kCategoryMark = u"0";
inline constexpr QStringView kFirstLevel = u"0";

// A record on the first level of its category: a playable channel, or, without an address, the
// heading of a group.
struct TopEntry {
    QString caption;
    QString address;
    QString category;
    QString group;
    bool isGroupHeading() const { return address.isEmpty(); }
    friend bool operator==(const TopEntry&, const TopEntry&) = default;
};

// A playable item inside a group.
struct GroupEntry {
    QString caption;
    QString category;
    QString address;
    QString group;
    QString level;
    friend bool operator==(const GroupEntry&, const GroupEntry&) = default;
};

// One label of the column: its caption and its place on the player area.
struct ChannelLabel {
    QString caption;
    QRect geometry;
    friend bool operator==(const ChannelLabel&, const ChannelLabel&) = default;
};

class ChannelTables final {
public:
    ChannelTables() = default;
    explicit ChannelTables(ChannelRecords records);

    const ChannelRecords& records() const { return m_records; }
    const QStringList& categoryNames() const { return m_categoryNames; }
    const QStringList& categoryKeys() const { return m_categoryKeys; }
    const std::vector<TopEntry>& topEntries() const { return m_topEntries; }
    const std::vector<GroupEntry>& groupEntries() const { return m_groupEntries; }

    // The key of the first category of that caption; nothing when there is none.
    std::optional<QString> categoryKeyOf(const QString& caption) const;
    // The group entries of one category and group, in list order.
    std::vector<const GroupEntry*> groupItems(const QString& category, const QString& group) const;

    // One label per category, then "最近观看" and "收 藏 夹", stacked 20 pixels apart near the
    // right edge of the player area.
    std::vector<ChannelLabel> labels(int panelWidth = kPlayerAreaWidth) const;

    static constexpr int kPlayerAreaWidth = 400;

private:
    ChannelRecords m_records;
    QStringList m_categoryNames;
    QStringList m_categoryKeys;
    std::vector<TopEntry> m_topEntries;
    std::vector<GroupEntry> m_groupEntries;
    // Category and group key to the indices of their entries: a menu with many groups is built
    // in one pass.
    QHash<std::pair<QString, QString>, QList<int>> m_groupIndex;
};

// addtv's request: serviceBase + "/gp1gettvdata.asp".
QString channelListAddress(const QString& serviceBase);

// addtv: fetches the list with the main window's client and builds the tables. A failed
// request, a reply that is no service page or bytes that are not GBK end in a silent abort.
ChannelTables addtv(net::HttpClient& client, const QString& serviceBase);

} // namespace video
