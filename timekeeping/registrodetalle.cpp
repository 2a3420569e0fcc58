#include "registrodetalle.h"

namespace timekeeping {

RegistroDetalle RegistroDetalle::blank()
{
    RegistroDetalle r;
    r.Detalle = shared::FixedText(QString(kDetalle, u' '));
    return r;
}

std::optional<QByteArray> RegistroDetalle::encode() const
{
    shared::RecordEncoder e;
    e.integer(Bonus);
    e.fixedText(Detalle, kDetalle);
    e.currency(ValorExtras);
    return e.ok() ? std::optional(e.bytes()) : std::nullopt;
}

bool RegistroDetalle::decode(QByteArrayView bytes)
{
    return shared::decodeAllOrNothing(
        *this, bytes, [](RegistroDetalle &r, shared::RecordDecoder &d) {
            d.integer(r.Bonus);
            d.fixedText(r.Detalle, kDetalle);
            d.currency(r.ValorExtras);
        });
}

} // namespace timekeeping
