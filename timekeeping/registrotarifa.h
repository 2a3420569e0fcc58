#pragma once

#include "shared/recordcodec.h"

namespace timekeeping {

// One line of the rate, extras or card-load table: a fixed text of 100 characters.
struct RegistroTarifa
{
    static constexpr int kLength = 100;

    shared::FixedText Text;

    // The line as a fixed text holds it: cut to 100 characters and padded with blanks.
    static RegistroTarifa fromText(const QString &text);

    std::optional<QByteArray> encode() const;
    bool decode(QByteArrayView bytes);

    friend bool operator==(const RegistroTarifa &, const RegistroTarifa &) = default;
};

} // namespace timekeeping
