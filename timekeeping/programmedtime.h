#pragma once

#include "timekeeping/cardwindow.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/functionlocks.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Beep;
class Clock;
class MessageBoxes;
} // namespace platform

namespace timekeeping {

class CardSessionClosing;
class StationDetails;
class StationHistories;

// The programmed-time list `LstMinSleep` and the fraction box `TxtFraccion`: a choice starts a
// countdown on the selected station or, in its add-time mode, adds minutes to its session.
class ProgrammedTime
{
public:
    static constexpr int kFraccion = 12;
    static constexpr int kSeparador = 13;
    static constexpr int kTarjeta = 14;
    static constexpr int kMaxFraction = 3; // characters of the box

    struct Services
    {
        const platform::Clock &clock;
        platform::Beep &beep;
        platform::MessageBoxes &messageBoxes;
        StationDetails &details;
        StationHistories &histories;
        CardSessionClosing &cards;
        FunctionLocks &functionLocks;
        CardWindow &cardWindow;
    };

    ProgrammedTime(ConsoleState &estado, Services services);

    // Fills the list, once, at start-up.
    void CargarListaTiempo();
    const QStringList &LstMinSleep() const { return m_items; }
    // The list's current index, -1 while none is selected.
    int ListIndex() const { return m_listIndex; }
    // A change of the selection made in code raises the Click, as the list does.
    void setListIndex(int index);
    // A click on an item selects it and applies it, once.
    void LstMinSleep_ItemClick(int index);
    // Applies the item at the current index to the selected station.
    void LstMinSleep_Click();

    const QString &TxtFraccion() const { return m_txtFraccion; }
    // Text put into the box (typed or pasted); false, leaving the box as it was, unless it is at
    // most three digits.
    bool setTxtFraccion(const QString &text);
    static bool fractionValid(const QString &text);
    // The box's KeyPress: returns the character code to let through, 0 to swallow it.
    int TxtFraccion_KeyPress(int KeyAscii);

    // The minutes of items 0 to 11.
    static int itemMinutes(int index) { return 15 * (index + 1); }

private:
    std::optional<qint32> chosenMinutes(int station, int index);
    void addTime(int station, qint32 minutos);
    void program(int station, int index, qint32 minutos);

    ConsoleState &m_estado;
    Services m_services;
    QStringList m_items;
    int m_listIndex = -1;
    QString m_txtFraccion = QStringLiteral("5");
};

} // namespace timekeeping
