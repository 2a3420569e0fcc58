#pragma once

#include "shared/recordcodec.h"

namespace timekeeping {

// A station's detail: free-time flag, notes and extras lines, and the extras charged to it.
struct RegistroDetalle
{
    static constexpr int kLength = 1010;
    static constexpr int kDetalle = 1000;

    qint16 Bonus = 0; // -1: the session is free time
    shared::FixedText Detalle;
    shared::Currency ValorExtras;

    // Bonus 0, Detalle all blanks, ValorExtras 0.
    static RegistroDetalle blank();

    std::optional<QByteArray> encode() const;
    bool decode(QByteArrayView bytes);

    friend bool operator==(const RegistroDetalle &, const RegistroDetalle &) = default;
};

} // namespace timekeeping
