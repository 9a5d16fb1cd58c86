#include "market/gifwriter.h"

#include <algorithm>

namespace market {

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;

void putShort(QByteArray& out, int value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

// Packs codes of varying width least significant bit first and cuts the bytes into sub-blocks.
class CodeStream final {
public:
    explicit CodeStream(QByteArray& out) : m_out(out) {}

    void put(int code, int bits)
    {
        m_bits |= quint32(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            putByte(quint8(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    void finish()
    {
        if (m_count > 0)
            putByte(quint8(m_bits & 0xFF));
        flushBlock();
        m_out += char(0); // block terminator
    }

private:
    void putByte(quint8 byte)
    {
        m_block += char(byte);
        if (m_block.size() == 255)
            flushBlock();
    }

    void flushBlock()
    {
        if (m_block.isEmpty())
            return;
        m_out += char(m_block.size());
        m_out += m_block;
        m_block.clear();
    }

    QByteArray& m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_count = 0;
};

// The LZW coding of the pixels. A string is known by the code of its prefix and its last
// pixel, so the table is a flat array of (prefix, pixel) → code. A pixel beyond the colour
// table is written as its last entry.
class LzwCoder final {
public:
    LzwCoder(int minCodeBits, CodeStream& stream)
        : m_minCodeBits(minCodeBits),
          m_clear(1 << minCodeBits),
          m_stream(stream),
          m_next(kTableSize * (1 << minCodeBits), -1),
          m_codeBits(minCodeBits + 1)
    {
    }

    void code(const std::vector<quint8>& pixels)
    {
        restart();
        if (pixels.empty()) {
            m_stream.put(m_clear + 1, m_codeBits);
            return;
        }
        int prefix = std::min<int>(pixels.front(), m_clear - 1);
        for (std::size_t i = 1; i < pixels.size(); ++i) {
            const int pixel = std::min<int>(pixels[i], m_clear - 1);
            qint16& known = m_next[std::size_t(prefix) * std::size_t(m_clear) + std::size_t(pixel)];
            if (known >= 0) {
                prefix = known;
                continue;
            }
            m_stream.put(prefix, m_codeBits);
            if (m_free < kTableSize) {
                known = qint16(m_free++);
                if (m_free > (1 << m_codeBits) && m_codeBits < kMaxCodeBits)
                    ++m_codeBits;
            } else {
                restart();
            }
            prefix = pixel;
        }
        m_stream.put(prefix, m_codeBits);
        m_stream.put(m_clear + 1, m_codeBits); // end of information
    }

private:
    // A clear code at the present width, then an empty table.
    void restart()
    {
        m_stream.put(m_clear, m_codeBits);
        std::fill(m_next.begin(), m_next.end(), -1);
        m_free = m_clear + 2;
        m_codeBits = m_minCodeBits + 1;
    }

    int m_minCodeBits;
    int m_clear;
    CodeStream& m_stream;
    std::vector<qint16> m_next;
    int m_codeBits;
    int m_free = 0;
};

} // namespace

QByteArray GifWriter::write(const IndexedCanvas& canvas, const std::vector<quint32>& palette)
{
    int tableBits = 2;
    while ((1u << tableBits) < palette.size() && tableBits < 8)
        ++tableBits;
    QByteArray out("GIF89a");
    putShort(out, canvas.width());
    putShort(out, canvas.height());
    out += char(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)); // global table, its size
    out += char(0);                                                // background colour index
    out += char(0);                                                // square pixels
    for (int i = 0; i < (1 << tableBits); ++i) {
        const quint32 rgb = std::size_t(i) < palette.size() ? palette[std::size_t(i)] : 0;
        out += char((rgb >> 16) & 0xFF);
        out += char((rgb >> 8) & 0xFF);
        out += char(rgb & 0xFF);
    }
    out += char(0x2C); // image descriptor
    putShort(out, 0);
    putShort(out, 0);
    putShort(out, canvas.width());
    putShort(out, canvas.height());
    out += char(0);
    out += char(tableBits); // LZW minimum code size
    CodeStream stream(out);
    LzwCoder(tableBits, stream).code(canvas.pixels());
    stream.finish();
    out += char(0x3B); // trailer
    return out;
}

} // namespace market
