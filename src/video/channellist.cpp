/*
 * Reads and writes the service's channel list. Reading splits the page into records, splits each
 * record at the four marks into caption, address, category, group and level, and descrambles the
 * address. Only complete records are appended to the five parallel lists. Writing joins the fields
 * with the same marks and scrambles the address, and it keeps a record only when reading it back
 * gives the same record.
 */
#include "video/channellist.h"

#include "net/markerscan.h"
#include "net/markerwalk.h"
#include "net/serviceenvelope.h"

#include <optional>

namespace video {

namespace {

constexpr QStringView captionEnd = u"&1";
constexpr QStringView addressEnd = u"&2";
constexpr QStringView categoryEnd = u"&3";
constexpr QStringView groupEnd = u"&4";
constexpr QStringView recordEnd = u"***";
// Length of each of the four field marks, skipped to reach the next field's start.
constexpr qsizetype kMarkLength = 2;

// Moves the first 18 code units by `step`; shorter fields are left alone.
QString shifted(QStringView field, int step)
{
    QString result = field.toString();
    // Example: a 17-character field comes back as it is, while an 18-character one has every
    // character moved by step.
    if (result.size() < kScrambledLength)
        return result;
    for (qsizetype i = 0; i < kScrambledLength; ++i)
        result[i] = QChar(char16_t(result[i].unicode() + step));
    return result;
}

std::optional<ChannelRecord> splitRecord(QStringView record)
{
    ChannelRecord split;
    // The code uses hit.marker as the index here, so mark 0 ends the caption, 1 the address, 2 the
    // category and 3 the group.
    QString* const fields[] = {&split.caption, &split.address, &split.category, &split.group};
    bool seen[] = {false, false, false, false};
    qsizetype from = 0;
    net::MarkerWalk walk(record, {captionEnd, addressEnd, categoryEnd, groupEnd});
    net::MarkerWalk::Hit hit;
    while (walk.next(hit)) {
        // A field runs from the end of the previous mark up to this one. The clamp turns a hit
        // before that start into an empty field instead of a negative length.
        const QStringView field = record.sliced(from, std::max<qsizetype>(0, hit.position - from));
        *fields[hit.marker] = hit.marker == 1 ? jiemi(field) : field.toString();
        seen[hit.marker] = true;
        from = hit.position + kMarkLength;
        // After the group mark, the whole rest of the record becomes the level.
        if (hit.marker == 3)
            split.level = record.sliced(from).toString();
    }
    // A record missing any of the four marks yields nothing, so it is never appended.
    for (bool found : seen) {
        if (!found)
            return std::nullopt;
    }
    return split;
}

QString recordOf(const ChannelRecord& record)
{
    return record.caption + captionEnd.toString() + scramble(record.address)
         + addressEnd.toString() + record.category + categoryEnd.toString() + record.group
         + groupEnd.toString() + record.level + recordEnd.toString();
}

} // namespace

ChannelRecord ChannelRecords::at(int index) const
{
    // The index must be valid for all five lists.
    return {captions.at(index), addresses.at(index), categories.at(index), groups.at(index),
            levels.at(index)};
}

void ChannelRecords::append(const ChannelRecord& record)
{
    captions.append(record.caption);
    addresses.append(record.address);
    categories.append(record.category);
    groups.append(record.group);
    levels.append(record.level);
}

ChannelRecords parseChannelList(QStringView page)
{
    const QString ends[] = {recordEnd.toString()};
    ChannelRecords records;
    for (const net::MarkedPiece& piece : net::envelopePieces(page, ends)) {
        // Each piece is trimmed of control characters before splitting, and records that fail to
        // split are dropped.
        if (const auto record = splitRecord(net::trimControls(piece.text)))
            records.append(*record);
    }
    return records;
}

std::optional<ChannelRecords> readChannelList(QStringView page)
{
    // A page without the envelope payload is a failure, not an empty list.
    if (!net::envelopePayload(page))
        return std::nullopt;
    return parseChannelList(page);
}

QString jiemi(QStringView field)
{
    return shifted(field, +1);
}

QString scramble(QStringView address)
{
    return shifted(address, -1);
}

bool fitsChannelList(const ChannelRecord& record)
{
    // The record is written as a one-record page behind the envelope marker and read back. It fits
    // only if exactly one equal record returns, so a field holding a mark or "***" makes it fail.
    const ChannelRecords read = parseChannelList(net::envelopeMarker.toString() + recordOf(record));
    return read.size() == 1 && read.at(0) == record;
}

QString channelListPayload(const std::vector<ChannelRecord>& records)
{
    // recordOf formats each record and fitsChannelList decides whether it is kept.
    return net::recordLines(records, recordOf, fitsChannelList);
}

} // namespace video
