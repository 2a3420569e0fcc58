/*
 * Converts a table line to and from its 100-character record through one member list shared by
 * encoding and decoding.
 */
#include "registrotarifa.h"

namespace timekeeping {

namespace {

constexpr auto kRegistroTarifaMembers
    = [](auto &r, auto &coder) { coder.fixedText(r.Text, RegistroTarifa::kLength); };

} // namespace

RegistroTarifa RegistroTarifa::fromText(const QString &text)
{
    RegistroTarifa r;
    // The text is cut first and then padded, so "" becomes 100 blanks and a 120-character text
    // keeps its first 100.
    r.Text = shared::FixedText(text.left(kLength).leftJustified(kLength, u' '));
    return r;
}

std::optional<QByteArray> RegistroTarifa::encode() const
{
    return shared::encodeMembers(*this, kRegistroTarifaMembers);
}

bool RegistroTarifa::decode(QByteArrayView bytes)
{
    return shared::decodeMembers(*this, bytes, kRegistroTarifaMembers);
}

} // namespace timekeeping
