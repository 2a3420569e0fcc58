#pragma once

#include <QString>

namespace shared {

// The version as the programs and their text files show it.
inline const QString kVersionText = QStringLiteral("Kronel 9.24");

} // namespace shared
