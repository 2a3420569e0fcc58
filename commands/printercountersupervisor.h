#pragma once

#include "commands/printercounter.h"

#include "timekeeping/printercheck.h"

#include "platform/launcher.h"
#include "platform/messageboxes.h"
#include "platform/pendingevents.h"
#include "platform/processlist.h"
#include "shared/paths.h"

#include <QString>

namespace commands {

// Keeps the outside printer-counter program running while the counter is on, and gives it the
// blank print log to fill.
class PrinterCounterSupervisor : public PrinterCounter, public timekeeping::PrinterCheck
{
public:
    struct Services
    {
        platform::MessageBoxes &messageBoxes;
        platform::Launcher &launcher;
        const platform::ProcessList &processList;
        platform::PendingEvents &pendingEvents;
    };

    PrinterCounterSupervisor(QString programFolder, Services services);

    // The counter goes on when its program is installed; otherwise the operator is told.
    void ActivarImpresora();
    // Writes the blank print log when there is none.
    void CrearContadorMPR();

    bool ImgImpresoraVisible() const override { return m_visible; }
    void EjecutarImpresora() override;
    void removeMarker() override;

private:
    QString missingProgramText() const;

    shared::ProgramFolder m_programFolder;
    Services m_services;
    bool m_visible = false;
    // The 5-second save goes on while the message is open; it must not stack another one.
    bool m_messageOpen = false;
};

} // namespace commands
