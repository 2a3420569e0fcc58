#include "registrotarifa.h"

namespace timekeeping {

namespace {

constexpr auto kMembers
    = [](auto &r, auto &coder) { coder.fixedText(r.Text, RegistroTarifa::kLength); };

} // namespace

RegistroTarifa RegistroTarifa::fromText(const QString &text)
{
    RegistroTarifa r;
    r.Text = shared::FixedText(text.left(kLength).leftJustified(kLength, u' '));
    return r;
}

std::optional<QByteArray> RegistroTarifa::encode() const
{
    return shared::encodeMembers(*this, kMembers);
}

bool RegistroTarifa::decode(QByteArrayView bytes)
{
    return shared::decodeMembers(*this, bytes, kMembers);
}

} // namespace timekeeping
