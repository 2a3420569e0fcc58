/*
 * Encodes and decodes a station's detail record through one member list that serves both
 * directions, so writing and reading cannot disagree on field order.
 */
#include "registrodetalle.h"

namespace timekeeping {

namespace {

// The members in file order, for writing and reading alike.
constexpr auto kRegistroDetalleMembers = [](auto &r, auto &coder) {
    coder.integer(r.Bonus);
    coder.fixedText(r.Detalle, RegistroDetalle::kDetalle);
    coder.currency(r.ValorExtras);
};

} // namespace

RegistroDetalle RegistroDetalle::blank()
{
    RegistroDetalle r;
    // The notes get 1000 blanks, while Bonus and ValorExtras keep their zero defaults.
    r.Detalle = shared::FixedText(QString(kDetalle, u' '));
    return r;
}

std::optional<QByteArray> RegistroDetalle::encode() const
{
    return shared::encodeMembers(*this, kRegistroDetalleMembers);
}

bool RegistroDetalle::decode(QByteArrayView bytes)
{
    return shared::decodeMembers(*this, bytes, kRegistroDetalleMembers);
}

} // namespace timekeeping
