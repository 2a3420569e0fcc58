#pragma once

class QCoreApplication;

namespace shared {

// Puts Qt's own texts (the standard buttons, the file and print dialogs, its messages) in
// Spanish, the language of the programs' interface, whatever language the PC has; a few texts
// that Qt's Spanish catalogue lacks come from the programs themselves. False when Qt's
// translations are not installed: Qt then speaks English but for those few.
bool loadQtTranslations(QCoreApplication &app);

} // namespace shared
