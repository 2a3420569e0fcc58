/*
 * Encodes and decodes one message record through a shared member list.
 */
#include "registromensaje.h"

namespace shared {

namespace {

// The width is kLength, so the text fills the whole record.
constexpr auto kRegistroMensajeMembers
    = [](auto &r, auto &coder) { coder.fixedText(r.Mensaje, RegistroMensaje::kLength); };

} // namespace

std::optional<QByteArray> RegistroMensaje::encode() const
{
    return encodeMembers(*this, kRegistroMensajeMembers);
}

bool RegistroMensaje::decode(QByteArrayView bytes)
{
    return decodeMembers(*this, bytes, kRegistroMensajeMembers);
}

} // namespace shared
