/*
 * Splits the channel records into lookup tables in one pass and lays out the label column that
 * opens the channel menu. Category records go to two parallel lists of captions and keys.
 * First-level records, and any record without an address, become top entries. Every other record
 * becomes a group entry and is indexed by its category and group. addtv fetches the list inside
 * the loader, reads it, and builds the tables, throwing when the reply cannot be read as a channel
 * list.
 */
#include "video/channeltables.h"

#include "net/loader.h"
#include "net/pagetext.h"

#include <stdexcept>

namespace video {

namespace {

// Label geometry: with the default width of 400, each label sits at x 320 and is 60 by 20, and the
// third label's top is 20 + 2 × 20 = 60.
constexpr int kLabelTop = 20;
constexpr int kLabelStep = 20;
constexpr int kLabelRightMargin = 80;
constexpr int kLabelWidth = 60;
constexpr int kLabelHeight = 20;

// The key of m_groupIndex, so entries with the same category and group share one index list.
std::pair<QString, QString> groupKey(const QString& category, const QString& group)
{
    return {category, group};
}

} // namespace

ChannelTables::ChannelTables(ChannelRecords records) : m_records(std::move(records))
{
    for (int i = 0; i < m_records.size(); ++i) {
        const ChannelRecord r = m_records.at(i);
        // Category records never become entries, and each appends to both lists, so a caption and
        // its key keep the same index.
        if (r.category == kCategoryMark) {
            m_categoryNames.append(r.caption);
            m_categoryKeys.append(r.group);
            continue;
        }
        // A record without an address lands here even when its level is not the first, so it reads
        // as a group heading.
        if (r.level == kFirstLevel || r.address.isEmpty())
            m_topEntries.push_back({r.caption, r.address, r.category, r.group});
        else {
            // The index is taken before push_back, so it equals the position the entry is about to
            // take. Storing indices rather than pointers keeps them valid while the vector grows.
            m_groupIndex[groupKey(r.category, r.group)].append(int(m_groupEntries.size()));
            m_groupEntries.push_back({r.caption, r.category, r.address, r.group, r.level});
        }
    }
}

std::optional<QString> ChannelTables::categoryKeyOf(const QString& caption) const
{
    // With duplicate captions, the first category of that caption wins.
    const qsizetype index = m_categoryNames.indexOf(caption);
    if (index < 0)
        return std::nullopt;
    return m_categoryKeys.at(index);
}

std::vector<const GroupEntry*> ChannelTables::groupItems(const QString& category,
                                                         const QString& group) const
{
    std::vector<const GroupEntry*> items;
    // value() gives an empty list for an unknown pair, so the result is then empty. The pointers
    // point into this object's m_groupEntries and are only good while it lives.
    for (int index : m_groupIndex.value(groupKey(category, group)))
        items.push_back(&m_groupEntries[size_t(index)]);
    return items;
}

std::vector<ChannelLabel> ChannelTables::labels(int panelWidth) const
{
    QStringList captions = m_categoryNames;
    // The two fixed labels always follow the categories, so three categories give five labels, the
    // last with its top at 100.
    captions << channeltexts::recentLabel << channeltexts::favouritesLabel;
    std::vector<ChannelLabel> column;
    int top = kLabelTop;
    for (const QString& caption : captions) {
        column.push_back({caption, QRect(panelWidth - kLabelRightMargin, top, kLabelWidth, kLabelHeight)});
        top += kLabelStep;
    }
    return column;
}

QString channelListAddress(const QString& serviceBase)
{
    return serviceBase + QStringLiteral("/gp1gettvdata.asp");
}

ChannelTables addtv(net::HttpClient& client, const QString& serviceBase)
{
    return net::runLoader(client, [&] {
        const net::PageText page = net::fetchText(client, channelListAddress(serviceBase));
        std::optional<ChannelRecords> records = readChannelList(page);
        if (!records) // the loader's failure path, which disconnects first
            throw std::runtime_error("the channel list is no service page");
        return ChannelTables(std::move(*records));
    });
}

} // namespace video
