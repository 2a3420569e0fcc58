#include "registrotarjeta.h"

namespace timekeeping {

namespace {
constexpr int kFecha = 9;
constexpr int kTexto = 30;
} // namespace

std::optional<QByteArray> RegistroTarjeta::encode() const
{
    shared::RecordEncoder e;
    e.longInteger(NumeroTarjeta);
    e.fixedText(Fecha, kFecha);
    e.longInteger(MinutosCarga);
    e.fixedText(Documento, kTexto);
    e.fixedText(Nombre, kTexto);
    e.fixedText(Correo, kTexto);
    e.fixedText(Celular, kTexto);
    e.fixedText(Observacion, kTexto);
    e.longInteger(MinutosDisponibles);
    e.currency(Valor);
    e.longInteger(Puntos);
    return e.ok() ? std::optional(e.bytes()) : std::nullopt;
}

bool RegistroTarjeta::decode(QByteArrayView bytes)
{
    return shared::decodeAllOrNothing(
        *this, bytes, [](RegistroTarjeta &r, shared::RecordDecoder &d) {
            d.longInteger(r.NumeroTarjeta);
            d.fixedText(r.Fecha, kFecha);
            d.longInteger(r.MinutosCarga);
            d.fixedText(r.Documento, kTexto);
            d.fixedText(r.Nombre, kTexto);
            d.fixedText(r.Correo, kTexto);
            d.fixedText(r.Celular, kTexto);
            d.fixedText(r.Observacion, kTexto);
            d.longInteger(r.MinutosDisponibles);
            d.currency(r.Valor);
            d.longInteger(r.Puntos);
        });
}

} // namespace timekeeping
