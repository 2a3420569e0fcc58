#pragma once

#include "commands/extraswindow.h"
#include "commands/functionmenuwindow.h"

#include "timekeeping/consolestate.h"

#include <QObject>

namespace platform {
class Clock;
} // namespace platform

namespace reports {
class InvoiceSettings;
} // namespace reports

namespace timekeeping {
class StationDetails;
} // namespace timekeeping

namespace commands {

// The main window's function bar `LblFuncion`: 0 "Menú", 1 "Sumar", 2 "Mover", 4 "Extras",
// 5 "Notas"; element 3 is the hint line, where the bar writes what a click would do.
class FunctionBar : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMenu = 0;
    static constexpr int kSumar = 1;
    static constexpr int kMover = 2;
    static constexpr int kHintLabel = 3;
    static constexpr int kExtras = 4;
    static constexpr int kNotas = 5;

    struct Services
    {
        const platform::Clock &clock;
        timekeeping::StationDetails &details;
        const reports::InvoiceSettings &invoices;
        FunctionMenuWindow &menu;
        ExtrasWindow &extras;
    };

    FunctionBar(timekeeping::ConsoleState &estado, Services services);

    void LblFuncion_Click(int index);
    void LblFuncion_MouseMove(int index);

    // The buyers that the extras window offers, and the one it shows: the selected station's.
    QStringList CboEquipo(int *chosen) const;

signals:
    // A key for the console's keyboard commands (see CommandBus): the extras that find no article
    // try once more through Ctrl+E.
    void commandKey(int KeyCode, int Shift);

private:
    void sumar();
    void mover();
    void extras();
    void notas();
    void showDateHint();

    timekeeping::ConsoleState &m_estado;
    Services m_services;
    bool m_retrying = false;
};

} // namespace commands
