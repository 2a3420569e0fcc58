#pragma once

#include "currency.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <concepts>
#include <optional>

namespace shared {

// A variant member: empty, a date (or a span, in days) or a text. The tags are the ones written
// in the files.
class RecordVariant
{
public:
    enum class Kind : quint16 { Empty = 0, Date = 7, Text = 8 };

    RecordVariant() = default;
    static RecordVariant fromDate(double days);
    static RecordVariant fromText(const QString &text);

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isDate() const { return m_kind == Kind::Date; }
    bool isText() const { return m_kind == Kind::Text; }

    // 0 when the member holds no date.
    double date() const { return m_kind == Kind::Date ? m_date : 0.0; }
    // Empty when the member holds no text.
    QString text() const { return m_kind == Kind::Text ? m_text : QString(); }

    // True for an empty member and for the empty text, which compare equal where the files are
    // read: both mean "no data".
    bool isNoData() const { return isEmpty() || (isText() && m_text.isEmpty()); }
    // True when the member is the text t.
    bool isText(QStringView t) const { return isText() && m_text == t; }

    void clear() { *this = RecordVariant(); }

    friend bool operator==(const RecordVariant &, const RecordVariant &) = default;

private:
    Kind m_kind = Kind::Empty;
    double m_date = 0.0;
    QString m_text;
};

// A fixed-length text member. One that was never assigned is written as zero bytes and reads
// back unassigned, so a record loaded and saved again keeps its bytes.
class FixedText
{
public:
    FixedText() = default;
    explicit FixedText(const QString &value)
        : m_value(value)
    {
    }

    bool isAssigned() const { return m_value.has_value(); }
    // The text as stored, padding included; empty when never assigned.
    QString value() const { return m_value.value_or(QString()); }
    void clear() { m_value.reset(); }

    friend bool operator==(const FixedText &, const FixedText &) = default;

private:
    std::optional<QString> m_value;
};

// Writes members back to back, little-endian, in the files' encodings. A value that cannot be
// encoded (a text too long for its length field) fails the whole record.
class RecordEncoder
{
public:
    void byte(quint8 value);
    void integer(qint16 value);
    void longInteger(qint32 value);
    void single(float value);
    void currency(Currency value);
    // The text padded with spaces or cut to n characters; n zero bytes when never assigned.
    void fixedText(const FixedText &text, int n);
    void variant(const RecordVariant &value);

    bool ok() const { return m_ok; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    bool m_ok = true;
};

// Reads members back to back from a bounded buffer. Every read checks the bytes left; after a
// failure every later read fails too, so a record decodes completely or not at all.
class RecordDecoder
{
public:
    explicit RecordDecoder(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    bool byte(quint8 &value);
    bool integer(qint16 &value);
    bool longInteger(qint32 &value);
    bool single(float &value);
    bool currency(Currency &value);
    bool fixedText(FixedText &text, int n);
    bool variant(RecordVariant &value);

    bool ok() const { return m_ok; }
    qsizetype position() const { return m_pos; }

private:
    bool take(qsizetype n, QByteArrayView &out);

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// A record type of the files: its length L, the encoding of its members (at most L bytes; the
// file layer fills the tail) and an all-or-nothing decoding that leaves the record as it was on
// failure.
// Version 14 of the formatter breaks a requires-expression over many lines.
// clang-format off
template<class R>
concept Record = requires(R r, const R cr, QByteArrayView bytes) {
    { R::kLength } -> std::convertible_to<int>;
    { cr.encode() } -> std::same_as<std::optional<QByteArray>>;
    { r.decode(bytes) } -> std::same_as<bool>;
};
// clang-format on

// Decodes with a record's own reader into a copy and keeps it only when every member was read.
template<class R, class ReadMembers>
bool decodeAllOrNothing(R &record, QByteArrayView bytes, ReadMembers readMembers)
{
    R copy = record;
    RecordDecoder decoder(bytes);
    readMembers(copy, decoder);
    if (!decoder.ok())
        return false;
    record = std::move(copy);
    return true;
}

// A record type lists its members once, in file order, as a callable members(record, coder) that
// names the same calls on a RecordEncoder and on a RecordDecoder: one list writes and reads them,
// so the two directions cannot disagree. Encoding fails when the members run past kLength.
template<class R, class Members>
std::optional<QByteArray> encodeMembers(const R &record, Members members)
{
    RecordEncoder encoder;
    members(record, encoder);
    if (!encoder.ok() || encoder.bytes().size() > R::kLength)
        return std::nullopt;
    return encoder.bytes();
}

template<class R, class Members>
bool decodeMembers(R &record, QByteArrayView bytes, Members members)
{
    return decodeAllOrNothing(record, bytes, members);
}

} // namespace shared
