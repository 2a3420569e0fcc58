#pragma once

namespace caducor {

// The station's number, "01" to "15": the one thing that tells the station programs apart.
extern const char kStationNumber[];

} // namespace caducor
