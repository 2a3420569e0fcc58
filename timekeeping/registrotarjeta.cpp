#include "registrotarjeta.h"

namespace timekeeping {

namespace {

constexpr int kFecha = 9;
constexpr int kTexto = 30;

// The members in file order, for writing and reading alike.
constexpr auto kMembers = [](auto &r, auto &coder) {
    coder.longInteger(r.NumeroTarjeta);
    coder.fixedText(r.Fecha, kFecha);
    coder.longInteger(r.MinutosCarga);
    coder.fixedText(r.Documento, kTexto);
    coder.fixedText(r.Nombre, kTexto);
    coder.fixedText(r.Correo, kTexto);
    coder.fixedText(r.Celular, kTexto);
    coder.fixedText(r.Observacion, kTexto);
    coder.longInteger(r.MinutosDisponibles);
    coder.currency(r.Valor);
    coder.longInteger(r.Puntos);
};

} // namespace

std::optional<QByteArray> RegistroTarjeta::encode() const
{
    return shared::encodeMembers(*this, kMembers);
}

bool RegistroTarjeta::decode(QByteArrayView bytes)
{
    return shared::decodeMembers(*this, bytes, kMembers);
}

} // namespace timekeeping
