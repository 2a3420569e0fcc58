#pragma once

#include "shared/windowlook.h"

namespace caducor {

// The lock window and the clock window let the desktop show through a little: 212 of 255.
inline constexpr double kTranslucentOpacity = 212.0 / 255.0;

} // namespace caducor
