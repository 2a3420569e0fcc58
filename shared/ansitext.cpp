/*
 * Converts between QString and a single-byte code page whose bytes 0x00 to 0x7F and 0xA0 to 0xFF
 * map to the same code points, while 0x80 to 0x9F go through a 32-entry table. Text that the page
 * cannot hold is written as "?", and canEncode tells beforehand whether that would happen. The
 * line helpers split bytes on CR, LF or CRLF and write each line back ending in CRLF. withCrLf and
 * withLf turn every break in a text into one chosen form.
 */
#include "ansitext.h"

#include <array>

namespace shared::ansi {

namespace {

// Characters of the bytes 0x80 to 0x9F. The undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Searches the table linearly, so U+20AC, at index 0, becomes byte 0x80.
char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    // One QChar per byte, so the string's length is exactly the byte count.
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *out++ = (u >= 0x80 && u < 0xA0) ? QChar(kHighControls[u - 0x80]) : QChar(u);
    }
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // One character outside the basic plane: one "?", not two.
            bytes.append('?');
            ++i;
            continue;
        }
        bytes.append(encodeOne(c.unicode()));
    }
    return bytes;
}

bool canEncode(QStringView text)
{
    for (const QChar c : text) {
        // A literal "?" encodes to itself, so only a "?" produced by substitution counts as a
        // failure.
        if (c != u'?' && encodeOne(c.unicode()) == '?')
            return false;
    }
    return true;
}

QStringList decodeLines(QByteArrayView bytes)
{
    QStringList lines;
    decodeLines(bytes, [&lines](const QString &line) {
        lines.append(line);
        return true;
    });
    return lines;
}

// Each line reaches take without its break, and a false return stops the scan. "a\n" yields only
// "a", while "\n\n" yields two empty lines.
void decodeLines(QByteArrayView bytes, const std::function<bool(const QString &)> &take)
{
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char b = bytes[i];
        if (b != '\r' && b != '\n')
            continue;
        if (!take(decode(bytes.sliced(start, i - start))))
            return;
        // A CR followed by LF is one break, so "a\r\nb" gives two lines, not three.
        if (b == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line with no break after it is still passed on.
    if (start < n)
        take(decode(bytes.sliced(start)));
}

QByteArray encodeLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes.append(encode(line));
        bytes.append("\r\n", 2);
    }
    return bytes;
}

namespace {

// Each CR, LF and CRLF becomes one lineBreak, so "a\rb\r\nc" with LF gives "a\nb\nc". The extra
// eighth reserved makes room for breaks that grow.
QString withBreaks(QStringView text, QStringView lineBreak)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out.append(lineBreak);
        } else if (c == u'\n') {
            out.append(lineBreak);
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace

QString withCrLf(QStringView text)
{
    return withBreaks(text, u"\r\n");
}

QString withLf(QStringView text)
{
    return withBreaks(text, u"\n");
}

} // namespace shared::ansi
