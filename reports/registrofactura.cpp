#include "registrofactura.h"

#include "shared/values.h"

namespace reports {

QString RegistroFactura::impresora() const
{
    return shared::trimSpaces(Impresora.value());
}

QString RegistroFactura::encabezado() const
{
    return shared::trimRightSpaces(Encabezado.value());
}

QString RegistroFactura::piePagina() const
{
    return shared::trimRightSpaces(PiePagina.value());
}

QString RegistroFactura::prefijo() const
{
    const QString field = Prefijo.value();
    const qsizetype end = field.indexOf(kFinPrefijo);
    return end >= 0 ? field.left(end) : shared::trimRightSpaces(field);
}

std::optional<QByteArray> RegistroFactura::encode() const
{
    shared::RecordEncoder e;
    e.fixedText(Impresora, kImpresora);
    e.byte(DimFuente);
    e.fixedText(Encabezado, kTexto);
    e.fixedText(Prefijo, kPrefijo);
    e.longInteger(NumeroFactura);
    e.single(Impuesto);
    e.fixedText(PiePagina, kTexto);
    return e.ok() ? std::optional(e.bytes()) : std::nullopt;
}

bool RegistroFactura::decode(QByteArrayView bytes)
{
    return shared::decodeAllOrNothing(
        *this, bytes, [](RegistroFactura &r, shared::RecordDecoder &d) {
            d.fixedText(r.Impresora, kImpresora);
            d.byte(r.DimFuente);
            d.fixedText(r.Encabezado, kTexto);
            d.fixedText(r.Prefijo, kPrefijo);
            d.longInteger(r.NumeroFactura);
            d.single(r.Impuesto);
            d.fixedText(r.PiePagina, kTexto);
        });
}

} // namespace reports
