#include "registromensaje.h"

namespace shared {

namespace {

constexpr auto kMembers
    = [](auto &r, auto &coder) { coder.fixedText(r.Mensaje, RegistroMensaje::kLength); };

} // namespace

std::optional<QByteArray> RegistroMensaje::encode() const
{
    return encodeMembers(*this, kMembers);
}

bool RegistroMensaje::decode(QByteArrayView bytes)
{
    return decodeMembers(*this, bytes, kMembers);
}

} // namespace shared
