#pragma once

#include "market/indexedcanvas.h"

#include <QByteArray>

#include <vector>

namespace market {

// Writes a canvas as a GIF89a picture: header, logical screen with a global colour table (the
// palette, 0xRRGGBB, padded to a power of two of at least 4 entries), one image without a local
// table or interlacing, its pixels LZW-coded (variable code sizes up to 12 bits, a clear code
// whenever the table is full) in data sub-blocks of at most 255 bytes, and the trailer.
class GifWriter final {
public:
    static QByteArray write(const IndexedCanvas& canvas, const std::vector<quint32>& palette);
};

} // namespace market
