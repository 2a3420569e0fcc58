/*
 * Reads and writes the invoice settings record and gives its texts as the receipts use them. One
 * member list drives both encode and decode, so the file layout is defined in one place. Changing
 * the order or a width there changes how both sides see the record.
 */
#include "registrofactura.h"

#include "shared/values.h"

namespace reports {

namespace {

// The members in file order, for writing and reading alike.
constexpr auto kRegistroFacturaMembers = [](auto &r, auto &coder) {
    coder.fixedText(r.Impresora, RegistroFactura::kImpresora);
    coder.byte(r.DimFuente);
    coder.fixedText(r.Encabezado, RegistroFactura::kTextLength);
    coder.fixedText(r.Prefijo, RegistroFactura::kPrefijo);
    coder.longInteger(r.NumeroFactura);
    coder.single(r.Impuesto);
    coder.fixedText(r.PiePagina, RegistroFactura::kTextLength);
};

} // namespace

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
    const qsizetype end = field.indexOf(kPrefixEnd);
    // Example: "FV", the end mark, then blanks gives "FV". A mark in the first place gives an
    // empty prefix.
    return end >= 0 ? field.left(end) : shared::trimRightSpaces(field);
}

std::optional<QByteArray> RegistroFactura::encode() const
{
    return shared::encodeMembers(*this, kRegistroFacturaMembers);
}

bool RegistroFactura::decode(QByteArrayView bytes)
{
    return shared::decodeMembers(*this, bytes, kRegistroFacturaMembers);
}

} // namespace reports
