/*
 * Encodes record members back to back as little-endian bytes and decodes the same layout.
 * RecordEncoder only appends to a growing array; RecordDecoder reads a view through take(), which
 * checks the bytes left and turns m_ok false for good on the first shortfall or bad value, so
 * every later read fails too. Floats, doubles and currency travel as their raw bit patterns, texts
 * through the ansi encoding, and a variant as a 16-bit tag followed by a payload that depends on
 * the tag.
 */
#include "recordcodec.h"

#include "ansitext.h"

#include <QtEndian>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <limits>

namespace shared {

RecordVariant RecordVariant::fromDate(double days)
{
    RecordVariant v;
    v.m_kind = Kind::Date;
    v.m_date = days;
    return v;
}

RecordVariant RecordVariant::fromText(const QString &text)
{
    RecordVariant v;
    v.m_kind = Kind::Text;
    v.m_text = text;
    return v;
}

namespace {

template<class T> void appendLittleEndian(QByteArray &bytes, T value)
{
    // The buffer holds exactly sizeof(T) bytes, so a qint16 adds 2 bytes and a qint64 adds 8.
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

template<class T> T fromLittleEndian(QByteArrayView raw)
{
    // Reads sizeof(T) bytes from the start of raw; each caller passes a view that take() has just
    // checked to be that long.
    return qFromLittleEndian<T>(raw.data());
}

} // namespace

void RecordEncoder::byte(quint8 value)
{
    m_bytes.append(char(value));
}

void RecordEncoder::integer(qint16 value)
{
    appendLittleEndian(m_bytes, value);
}

void RecordEncoder::longInteger(qint32 value)
{
    appendLittleEndian(m_bytes, value);
}

void RecordEncoder::single(float value)
{
    quint32 bits = 0;
    // The bits are copied, not converted, so the 4 bytes written are the float's own layout and
    // single() on decoding gets the same value back.
    std::memcpy(&bits, &value, sizeof bits);
    appendLittleEndian(m_bytes, bits);
}

void RecordEncoder::currency(Currency value)
{
    // Eight bytes, the same count that RecordDecoder::currency takes.
    appendLittleEndian(m_bytes, value.raw());
}

void RecordEncoder::fixedText(const FixedText &text, int n)
{
    // All zero bytes mark a text that was never assigned, which is how RecordDecoder::fixedText
    // tells it apart from any assigned text.
    if (!text.isAssigned()) {
        m_bytes.append(QByteArray(n, '\0'));
        return;
    }
    // Cut to n bytes, then padded with spaces up to n: "AB" with n 4 becomes "AB  ".
    QByteArray bytes = ansi::encode(text.value()).left(n);
    bytes.append(QByteArray(n - bytes.size(), ' '));
    m_bytes.append(bytes);
}

void RecordEncoder::variant(const RecordVariant &value)
{
    // The 2-byte tag comes first in every case, so an empty variant writes only 00 00.
    appendLittleEndian(m_bytes, quint16(value.kind()));
    switch (value.kind()) {
    case RecordVariant::Kind::Empty:
        break;
    case RecordVariant::Kind::Date: {
        quint64 bits = 0;
        const double days = value.date();
        std::memcpy(&bits, &days, sizeof bits);
        appendLittleEndian(m_bytes, bits);
        break;
    }
    case RecordVariant::Kind::Text: {
        const QByteArray bytes = ansi::encode(value.text());
        // The length field is 16 bits, so at most 65535 encoded bytes. The tag already appended
        // stays, but m_ok is false and encodeMembers then discards the whole record.
        if (bytes.size() > std::numeric_limits<quint16>::max()) {
            m_ok = false;
            break;
        }
        // "hi" is written as 08 00 02 00 followed by the two bytes.
        appendLittleEndian(m_bytes, quint16(bytes.size()));
        m_bytes.append(bytes);
        break;
    }
    }
}

bool RecordDecoder::take(qsizetype n, QByteArrayView &out)
{
    // The count is compared with the bytes left rather than added to m_pos, so no sum can
    // overflow. Once m_ok is false, this fails even when enough bytes remain.
    if (!m_ok || n > m_bytes.size() - m_pos) {
        m_ok = false;
        return false;
    }
    // The view points into the caller's buffer and is valid only while that buffer lives.
    out = m_bytes.sliced(m_pos, n);
    m_pos += n;
    return true;
}

bool RecordDecoder::byte(quint8 &value)
{
    QByteArrayView raw;
    if (!take(1, raw))
        return false;
    value = quint8(raw[0]);
    return true;
}

bool RecordDecoder::integer(qint16 &value)
{
    QByteArrayView raw;
    if (!take(2, raw))
        return false;
    value = fromLittleEndian<qint16>(raw);
    return true;
}

bool RecordDecoder::longInteger(qint32 &value)
{
    QByteArrayView raw;
    if (!take(4, raw))
        return false;
    value = fromLittleEndian<qint32>(raw);
    return true;
}

bool RecordDecoder::single(float &value)
{
    QByteArrayView raw;
    if (!take(4, raw))
        return false;
    const quint32 bits = fromLittleEndian<quint32>(raw);
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    // The system never writes an infinity or a NaN; one found in a file is garbage.
    if (!std::isfinite(f))
        return m_ok = false;
    value = f;
    return true;
}

bool RecordDecoder::currency(Currency &value)
{
    QByteArrayView raw;
    if (!take(8, raw))
        return false;
    value = Currency::fromRaw(fromLittleEndian<qint64>(raw));
    return true;
}

bool RecordDecoder::fixedText(FixedText &text, int n)
{
    QByteArrayView raw;
    if (!take(n, raw))
        return false;
    // Only n zero bytes read back as unassigned; "A" followed by zeros, or n spaces, is an
    // assigned text.
    const bool neverAssigned = std::all_of(raw.begin(), raw.end(), [](char c) { return c == 0; });
    text = neverAssigned ? FixedText() : FixedText(ansi::decode(raw));
    return true;
}

bool RecordDecoder::variant(RecordVariant &value)
{
    QByteArrayView raw;
    if (!take(2, raw))
        return false;
    // Any tag other than 0, 7 or 8 falls to the default case and fails the record.
    switch (fromLittleEndian<quint16>(raw)) {
    case quint16(RecordVariant::Kind::Empty):
        value = RecordVariant();
        return true;
    case quint16(RecordVariant::Kind::Date): {
        if (!take(8, raw))
            return false;
        const quint64 bits = fromLittleEndian<quint64>(raw);
        double days = 0;
        std::memcpy(&days, &bits, sizeof days);
        if (!std::isfinite(days))
            return m_ok = false;
        value = RecordVariant::fromDate(days);
        return true;
    }
    case quint16(RecordVariant::Kind::Text): {
        if (!take(2, raw))
            return false;
        // A length of 0 yields an empty Text variant, which differs from Empty under == although
        // isNoData() treats both alike.
        const quint16 length = fromLittleEndian<quint16>(raw);
        if (!take(length, raw))
            return false;
        value = RecordVariant::fromText(ansi::decode(raw));
        return true;
    }
    default:
        return m_ok = false;
    }
}

} // namespace shared
