/*
 * Cuts marker-delimited values out of UTF-16 text or raw bytes, with one template, scanPairs,
 * doing the work for both. scanPairs checks the gates, lays every start and end marker out in one
 * list for BasicMarkerWalk, and then switches markers on and off as pairs open and close and as
 * gate starts are first counted. Each public function only wraps scanPairs with a handler. The
 * vector forms and cutAll/cutFirst copy each value into an owned string. The handler forms pass
 * views over the scanned text straight through.
 */
#include "net/markerscan.h"

#include "net/markerwalk.h"

#include <stdexcept>

namespace net {

namespace {

// Both overloads give one unit's unsigned code, so trimming compares QChar and char alike; the
// char one goes through unsigned char, so a byte such as 0xE4 counts as 228 rather than as a
// negative char.
unsigned unitCode(QChar unit) { return unit.unicode(); }
unsigned unitCode(char unit) { return static_cast<unsigned char>(unit); }

// Moves begin forward and end back past units of code 0 to 32, then slices. For "  12.5\r\n",
// begin stops at 2 and end at 6, giving "12.5". An all-blank view ends with begin equal to end,
// which gives an empty slice.
template <typename View>
View trimLowCodes(View text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && unitCode(text[begin]) <= 32u)
        ++begin;
    while (end > begin && unitCode(text[end - 1]) <= 32u)
        --end;
    return text.sliced(begin, end - begin);
}

// Char selects the walk and view type (char16_t for text, char for bytes); onCut returns false to
// end the scan.
template <typename Char, typename Pair, typename Handler>
void scanPairs(typename BasicMarkerWalk<Char>::TextView text, std::span<const Pair> pairs,
               const ScanOptions& options, const Handler& onCut)
{
    using TextView = typename BasicMarkerWalk<Char>::TextView;
    const int count = int(pairs.size());
    for (int i = 0; i < count; ++i) {
        const int gate = pairs[std::size_t(i)].gate;
        // Any negative gate other than -1, any gate past the last pair, and any gate naming its
        // own pair all throw before a single value is cut; with 3 pairs, gates 3, -2 and i itself
        // are refused.
        if (gate != -1 && (gate < 0 || gate >= count || gate == i))
            throw std::invalid_argument("marker scan: a gate must name another pair");
    }

    // Markers 0..count-1 are the starts, count..2*count-1 the ends: the walk reports the starts
    // standing at a position before the ends standing there, each kind in pair order.
    std::vector<TextView> markers;
    markers.reserve(std::size_t(count) * 2);
    for (const Pair& pair : pairs)
        markers.emplace_back(pair.start);
    for (const Pair& pair : pairs)
        markers.emplace_back(pair.end);

    // seen marks a pair whose start has been counted at least once, which is what releases the
    // starts gated on it; sharedCutStart follows the last counted start of any pair.
    std::vector<bool> open(std::size_t(count), false);
    std::vector<bool> seen(std::size_t(count), false);
    std::vector<qsizetype> cutStart(std::size_t(count), 0);
    qsizetype sharedCutStart = 0;

    // Only markers that can matter are looked for: an end while its pair is open, a gated start
    // once its gate was seen.
    BasicMarkerWalk<Char> walk(text, markers);
    for (int i = 0; i < count; ++i) {
        walk.setEnabled(count + i, false);
        if (pairs[std::size_t(i)].gate >= 0)
            walk.setEnabled(i, false);
    }
    typename BasicMarkerWalk<Char>::Hit hit;
    while (walk.next(hit)) {
        if (hit.marker < count) {
            const auto i = std::size_t(hit.marker);
            const int gate = pairs[i].gate;
            // A gated start whose gate has not been counted yet is passed over: the pair stays
            // closed and its cut start keeps its old value.
            if (gate >= 0 && !seen[std::size_t(gate)])
                continue;
            open[i] = true;
            walk.setEnabled(count + hit.marker, true);
            // Only the first counted start releases the starts gated on this pair; later starts of
            // the same pair skip the search.
            if (!seen[i]) {
                seen[i] = true;
                for (int j = 0; j < count; ++j)
                    if (pairs[std::size_t(j)].gate == hit.marker)
                        walk.setEnabled(j, true);
            }
            // A start "<b>" at position 10 moves both the pair's own cut start and the shared one
            // to 13, so a later start of the pair replaces an earlier one.
            const qsizetype after = hit.position + markers[i].size();
            cutStart[i] = after;
            sharedCutStart = after;
            continue;
        }
        const auto i = std::size_t(hit.marker - count);
        // An end whose pair is not open is dropped without effect.
        if (!open[i])
            continue;
        open[i] = false;
        walk.setEnabled(hit.marker, false);
        const qsizetype from = options.sharedStart ? sharedCutStart : cutStart[i];
        // Overlapping markers give an empty value, not a negative slice: with start "ab" and end
        // "b" in "ab", the cut start is 2, the end stands at 1, and 1 > 2 fails.
        TextView value = hit.position > from ? text.sliced(from, hit.position - from) : TextView();
        if (options.trim == Trim::Yes)
            value = trimLowCodes(value);
        // Returning here also ends the walk, so no later end can cut.
        if (!onCut(int(i), value) || options.records == Records::First)
            return;
    }
}

} // namespace

// Values are copied, so the returned cuts stay valid after the text is gone.
std::vector<Cut> scan(QStringView text, std::span<const MarkerPair> pairs,
                      const ScanOptions& options)
{
    std::vector<Cut> cuts;
    scanPairs<char16_t>(text, pairs, options, [&](int pair, QStringView value) {
        cuts.push_back(Cut{pair, value.toString()});
        return true;
    });
    return cuts;
}

// The handler gets views into the text itself, or empty views, so it must copy any value it keeps
// beyond the text's lifetime.
void scan(QStringView text, std::span<const MarkerPair> pairs, const ScanOptions& options,
          const CutHandler& onCut)
{
    scanPairs<char16_t>(text, pairs, options, onCut);
}

std::vector<ByteCut> scan(QByteArrayView bytes, std::span<const ByteMarkerPair> pairs,
                          const ScanOptions& options)
{
    std::vector<ByteCut> cuts;
    scanPairs<char>(bytes, pairs, options, [&](int pair, QByteArrayView value) {
        cuts.push_back(ByteCut{pair, value.toByteArray()});
        return true;
    });
    return cuts;
}

void scan(QByteArrayView bytes, std::span<const ByteMarkerPair> pairs, const ScanOptions& options,
          const ByteCutHandler& onCut)
{
    scanPairs<char>(bytes, pairs, options, onCut);
}

// One ungated pair with the default options: every value, each cut from its own pair's latest
// start.
QStringList cutAll(QStringView text, QStringView start, QStringView end, Trim trim)
{
    const MarkerPair pair{start.toString(), end.toString()};
    QStringList values;
    scanPairs<char16_t>(text, std::span(&pair, 1), ScanOptions{.trim = trim},
                        [&](int, QStringView value) {
                            values.append(value.toString());
                            return true;
                        });
    return values;
}

// The handler's false and Records::First both stop after one value. The optional stays empty only
// when nothing was cut; an empty value still gives an engaged empty string.
std::optional<QString> cutFirst(QStringView text, QStringView start, QStringView end, Trim trim)
{
    const MarkerPair pair{start.toString(), end.toString()};
    std::optional<QString> first;
    scanPairs<char16_t>(text, std::span(&pair, 1),
                        ScanOptions{.trim = trim, .records = Records::First},
                        [&](int, QStringView value) {
                            first = value.toString();
                            return false;
                        });
    return first;
}

// The byte form of cutAll, with the same rules applied to undecoded bytes.
QList<QByteArray> cutAll(QByteArrayView bytes, QByteArrayView start, QByteArrayView end, Trim trim)
{
    const ByteMarkerPair pair{start.toByteArray(), end.toByteArray()};
    QList<QByteArray> values;
    scanPairs<char>(bytes, std::span(&pair, 1), ScanOptions{.trim = trim},
                    [&](int, QByteArrayView value) {
                        values.append(value.toByteArray());
                        return true;
                    });
    return values;
}

// The byte form of cutFirst: empty when no value was cut.
std::optional<QByteArray> cutFirst(QByteArrayView bytes, QByteArrayView start, QByteArrayView end,
                                   Trim trim)
{
    const ByteMarkerPair pair{start.toByteArray(), end.toByteArray()};
    std::optional<QByteArray> first;
    scanPairs<char>(bytes, std::span(&pair, 1), ScanOptions{.trim = trim, .records = Records::First},
                    [&](int, QByteArrayView value) {
                        first = value.toByteArray();
                        return false;
                    });
    return first;
}

QStringView trimControls(QStringView text) { return trimLowCodes(text); }
QByteArrayView trimControls(QByteArrayView bytes) { return trimLowCodes(bytes); }

// With from 20 and to 15, this returns an empty view instead of slicing a negative length.
QStringView cutSpan(QStringView text, qsizetype from, qsizetype to)
{
    return to > from ? text.sliced(from, to - from) : QStringView();
}

} // namespace net
