#pragma once

#include <QString>

#include <optional>

namespace caducor {

// The lock picture of station number in the shared folder: "Fondos\Monitor-" + the number without
// leading zero + ".jpg" when it exists, else "Fondos\Equipos.jpg" when that exists; the path on
// this machine, or nothing.
std::optional<QString> lockPicturePath(const QString &rutaServidor, int number);

} // namespace caducor
