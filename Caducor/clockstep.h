#pragma once

namespace caducor {

class StationClient;

// At each read of the station's record: the clock window's caption and time, the start of a
// session, its colour in the last five minutes of a programmed session and the warnings near the
// end of each of those minutes.
void clockStep(StationClient &client);

} // namespace caducor
