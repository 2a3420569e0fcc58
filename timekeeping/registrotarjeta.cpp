/*
 * Encodes and decodes a prepaid-card record; the member list below serves both directions, so its
 * order is the record's layout in the file.
 */
#include "registrotarjeta.h"

namespace timekeeping {

namespace {

constexpr int kFecha = 9;
constexpr int kTextLength = 30;

// The members in file order, for writing and reading alike.
constexpr auto kRegistroTarjetaMembers = [](auto &r, auto &coder) {
    coder.longInteger(r.NumeroTarjeta);
    // The fixed texts take 9 + 5 × 30 = 159 of kLength's 183 bytes; the four long integers and the
    // currency take the rest.
    coder.fixedText(r.Fecha, kFecha);
    coder.longInteger(r.MinutosCarga);
    coder.fixedText(r.Documento, kTextLength);
    coder.fixedText(r.Nombre, kTextLength);
    coder.fixedText(r.Correo, kTextLength);
    coder.fixedText(r.Celular, kTextLength);
    coder.fixedText(r.Observacion, kTextLength);
    coder.longInteger(r.MinutosDisponibles);
    coder.currency(r.Valor);
    coder.longInteger(r.Puntos);
};

} // namespace

std::optional<QByteArray> RegistroTarjeta::encode() const
{
    return shared::encodeMembers(*this, kRegistroTarjetaMembers);
}

bool RegistroTarjeta::decode(QByteArrayView bytes)
{
    return shared::decodeMembers(*this, bytes, kRegistroTarjetaMembers);
}

} // namespace timekeeping
