#pragma once

#include "recordcodec.h"

namespace shared {

// One message of the message file in the shared folder: record 1 is the message the stations
// show, records 2 to 4 the operator's stored messages. Line breaks are stored as CR LF.
struct RegistroMensaje
{
    static constexpr int kLength = 240;

    FixedText Mensaje; // 240

    std::optional<QByteArray> encode() const;
    bool decode(QByteArrayView bytes);

    friend bool operator==(const RegistroMensaje &, const RegistroMensaje &) = default;
};

} // namespace shared
