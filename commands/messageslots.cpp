/*
 * Keeps the message slots and the edit box in step: a click first saves the edit box into its
 * slot, then moves editing to another slot.
 */
#include "commands/messageslots.h"

#include "shared/ansitext.h"
#include "shared/values.h"

namespace commands {

void MessageSlots::LblMensaje_Click(int Index)
{
    // The save happens even when Index is out of range, so an edit is not lost.
    if (isSlot(TxtMensajeTag))
        LblMensajeTag[TxtMensajeTag] = TxtMensaje;
    if (!isSlot(Index))
        return;
    highlighted = Index;
    TxtMensaje = shared::trimRightSpaces(LblMensajeTag[Index]);
    TxtMensajeTag = Index;
}

void MessageSlots::clear()
{
    *this = MessageSlots();
}

bool MessageSlots::fits(const QString &text)
{
    return shared::ansi::encode(text).size() <= kMaxLength;
}

} // namespace commands
