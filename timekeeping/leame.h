#pragma once

#include <QStringList>

namespace timekeeping {

// The 164 lines of the read-me "Kronel Léame.txt", without their line ends.
QStringList readmeText();

} // namespace timekeeping
