/*
 * Encodes and decodes the 87-byte print-log record through one member list, and builds the record
 * of an empty slot.
 */
#include "registroimpresion.h"

#include "exchange.h"

namespace shared {

namespace {

// The text widths, 18 + 20 + 30 + 15, add to 83 of the record's 87 bytes.
constexpr auto kRegistroImpresionMembers = [](auto &r, auto &coder) {
    coder.fixedText(r.FechaHora, 18);
    coder.fixedText(r.Equipo, 20);
    coder.fixedText(r.Impresora, 30);
    coder.fixedText(r.Usuario, 15);
    coder.longInteger(r.Paginas);
};

} // namespace

RegistroImpresion RegistroImpresion::blank()
{
    RegistroImpresion r;
    r.FechaHora = FixedText(kBlankStamp);
    r.Equipo = FixedText(QString(20, u' '));
    r.Impresora = FixedText(QString(30, u' '));
    // A Paginas of -1 is what ends the log; Usuario keeps its default.
    r.Paginas = -1;
    return r;
}

std::optional<QByteArray> RegistroImpresion::encode() const
{
    return encodeMembers(*this, kRegistroImpresionMembers);
}

bool RegistroImpresion::decode(QByteArrayView bytes)
{
    return decodeMembers(*this, bytes, kRegistroImpresionMembers);
}

} // namespace shared
