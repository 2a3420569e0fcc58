/*
 * Encodes and decodes the 47-byte RegistroCronometro through one member list that writing and
 * reading share; holdsStationSpans lets a variant that holds no date pass, and a date only when
 * spanSeconds gives it a value.
 */
#include "registrocronometro.h"

#include "datetext.h"

namespace shared {

namespace {

// The members in file order, for writing and reading alike.
constexpr auto kRegistroCronometroMembers = [](auto &r, auto &coder) {
    // This order is the file's byte order, so moving a member shifts every later one.
    coder.variant(r.Tiempo);
    coder.variant(r.Limite);
    coder.integer(r.Detenido);
    coder.currency(r.Valor);
    coder.integer(r.PosX);
    coder.integer(r.PosY);
    coder.byte(r.Comando);
};

} // namespace

bool RegistroCronometro::holdsStationSpans() const
{
    const auto span = [](const RecordVariant &member) {
        return !member.isDate() || spanSeconds(member.date()).has_value();
    };
    return span(Tiempo) && span(Limite);
}

std::optional<QByteArray> RegistroCronometro::encode() const
{
    return encodeMembers(*this, kRegistroCronometroMembers);
}

bool RegistroCronometro::decode(QByteArrayView bytes)
{
    return decodeMembers(*this, bytes, kRegistroCronometroMembers);
}

} // namespace shared
