/*
 * Turns an 8-bit palette QImage into a GIF89a file. gifFile first rejects any pixel index past the
 * colour table. It then writes the header, the padded global table and one full-size image
 * descriptor. lzw compresses the index stream, and CodeWriter packs its codes of growing width.
 * The packed bytes are cut into sub-blocks of at most 255 bytes.
 */
#include "gifencoder.h"

#include "littleendian.h"

#include <unordered_map>

namespace assets {

namespace {

constexpr int kMaxCodes = 4096; // codes are at most 12 bits wide

// Packs variable-width codes least significant bit first, as the format reads them.
class CodeWriter
{
public:
    void put(int code, int width)
    {
        // New bits go above the pending ones; at most 7 pending plus a 12-bit code fit easily in
        // 32 bits.
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray finish()
    {
        // A last partial byte is sent with its high bits at zero.
        if (m_count > 0)
            m_bytes.append(char(m_bits & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_count = 0;
};

QByteArray lzw(const QImage &picture, int minCodeSize)
{
    // The clear and end codes follow the colour codes; with minCodeSize 3, clear is 8, end is 9,
    // new strings start at 10 and codes start 4 bits wide.
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    // Key is the prefix code shifted past an 8-bit index, so every prefix-plus-index pair maps to
    // one key.
    std::unordered_map<quint32, int> table;
    int next = end + 1;
    int width = minCodeSize + 1;
    CodeWriter out;
    out.put(clear, width);
    // -1 means no string has started yet; the first pixel only starts one.
    int prefix = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *row = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const int index = row[x];
            if (prefix < 0) {
                prefix = index;
                continue;
            }
            const quint32 key = (quint32(prefix) << 8) | quint32(index);
            if (const auto found = table.find(key); found != table.end()) {
                // A known pair extends the current string without output.
                prefix = found->second;
                continue;
            }
            out.put(prefix, width);
            if (next < kMaxCodes) {
                table.emplace(key, next++);
                // The reader adds its entry one code later, so it widens one code later too.
                if (next > (1 << width) && width < 12)
                    ++width;
            } else {
                // Once all 4096 codes are used, a clear code resets the table and the width for
                // both sides.
                out.put(clear, width);
                table.clear();
                next = end + 1;
                width = minCodeSize + 1;
            }
            prefix = index;
        }
    }
    // Flushes the string still pending; an empty picture has none.
    if (prefix >= 0)
        out.put(prefix, width);
    out.put(end, width);
    return out.finish();
}

} // namespace

QByteArray gifFile(const QImage &picture)
{
    const QList<QRgb> colours = picture.colorTable();
    if (picture.format() != QImage::Format_Indexed8 || colours.isEmpty() || picture.isNull())
        return {};
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *row = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            if (row[x] >= colours.size())
                return {};
        }
    }
    // The table holds 2^bits colours; the codes start one bit wider, and never below 2 bits.
    int bits = 1;
    // The smallest power of two that holds the table: 8 colours give bits 3, and 2 colours give
    // bits 1 but minCodeSize 2.
    while ((1 << bits) < colours.size())
        ++bits;
    const int minCodeSize = bits < 2 ? 2 : bits;

    QByteArray out("GIF89a");
    put16(out, quint16(picture.width()));
    put16(out, quint16(picture.height()));
    // For bits 3 this is 0x80 | 0x20 | 0x02 = 0xA2.
    out.append(char(0x80 | ((bits - 1) << 4) | (bits - 1))); // global table, its size
    out.append('\0'); // background colour
    out.append('\0'); // square pixels
    // The table is padded with black up to 2^bits entries, e.g. 5 colours fill 8 slots.
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < colours.size() ? colours.at(i) : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(char(0x2C)); // the image, over the whole screen, not interlaced
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(picture.width()));
    put16(out, quint16(picture.height()));
    out.append('\0');
    out.append(char(minCodeSize));
    const QByteArray data = lzw(picture, minCodeSize);
    // Each block is prefixed with its length: 600 bytes go out as 255, 255 and 90.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    // A zero-length block ends the image data, and 0x3B ends the file.
    out.append('\0');
    out.append(char(0x3B));
    return out;
}

} // namespace assets
