#pragma once

#include "commands/messageslots.h"

#include <QString>

namespace commands {

// The message file "Multimedia\Kronel.MSG" in the folder the stations read: record 1 is the
// message that command 5 shows on the stations, records 2 to 4 the stored messages M1 to M3.
class MessageFile
{
public:
    MessageFile(QString programFolder, MessageSlots &messageSlots);

    // Loads the file into the slots and edits the slot that holds the stations' message. A file
    // without a whole record gets the default messages.
    void CargarMensaje();
    // Stores the edit box into its slot and writes the four records; the edit box becomes the
    // stations' message. False when the file could not be written.
    bool CopiarMensaje();

    QString path() const;
    // Slot k's message as a new file has it.
    static QString defaultText(int k);

private:
    MessageSlots &m_slots;
    QString m_programFolder;
};

} // namespace commands
