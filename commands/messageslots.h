#pragma once

#include <QString>

#include <array>

namespace commands {

// The function menu's stored messages M1 to M3 (`LblMensaje` 0 to 2) and the edit box
// `TxtMensaje`. The texts keep their line breaks as CR LF, as the message file stores them.
class MessageSlots
{
public:
    static constexpr int kSlots = 3;
    // A message on disk: its CR LF, Windows-1252 form, one byte a character.
    static constexpr int kMaxLength = 240;
    static constexpr quint32 kHighlighted = 0x80C0FF; // the slot being edited
    static constexpr quint32 kPlain = 0x80FFFF;

    // Each slot's message, the tag of its label.
    std::array<QString, kSlots> LblMensajeTag;
    QString TxtMensaje;
    // The slot being edited, the edit box's tag; -1 none.
    int TxtMensajeTag = -1;
    // The highlighted slot; -1 none.
    int highlighted = -1;

    // Stores the edit box into the slot being edited; then, for a slot 0 to 2, highlights it and
    // edits its message, trailing blanks removed.
    void LblMensaje_Click(int Index);
    // The colour of slot k's label.
    quint32 backColor(int k) const { return k == highlighted ? kHighlighted : kPlain; }

    // Empty slots and an empty edit box, as a freshly opened menu has them.
    void clear();

    // True when `text` (CR LF breaks) fits in a message as the file stores it.
    static bool fits(const QString &text);

private:
    static bool isSlot(int k) { return k >= 0 && k < kSlots; }
};

} // namespace commands
