/*
 * Builds each file-backed table from the program folder, then hands the charge writes to the
 * station details.
 */
#include "timekeeping/consoletables.h"

namespace timekeeping {

ConsoleTables::ConsoleTables(const QString &programFolder)
    : rates(programFolder)
    , details(programFolder)
    , roomBackground(programFolder)
    , charges(programFolder)
{
    // Done in the body because `charges` is declared last, so it is only fully built here.
    details.writeWith(charges);
}

} // namespace timekeeping
