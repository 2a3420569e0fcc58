/*
 * Resets the console's logs in the program folder once the user has said Yes to two questions in a
 * row. The extras reset blanks the extras log's first record. The stations reset deletes each
 * station history and the daily log. The full reset deletes those files and also the extras log
 * and the print log.
 */
#include "reports/counterresetter.h"

#include "timekeeping/consolestate.h"
#include "timekeeping/dailylogfile.h"
#include "timekeeping/stationhistories.h"

#include "shared/exchange.h"
#include "shared/extraslog.h"
#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"

#include "platform/messageboxes.h"

namespace reports {

using platform::MessageBoxes;

CounterResetter::CounterResetter(QString programFolder, MessageBoxes &messageBoxes)
    : m_programFolder(std::move(programFolder))
    , m_messageBoxes(messageBoxes)
{
}

bool CounterResetter::confirmar(const QString &pregunta,
                                const QString &title,
                                const QString &warning) const
{
    // The red warning is asked only after a Yes to the first question. Both default to No, so
    // closing either box or taking its default cancels the reset.
    return m_messageBoxes.ask(
               pregunta, title, MessageBoxes::Icon::Exclamation, MessageBoxes::Answer::No)
        == MessageBoxes::Answer::Yes
        && m_messageBoxes.ask(warning,
                              QStringLiteral("Kronel - ADVERTENCIA"),
                              MessageBoxes::Icon::Critical,
                              MessageBoxes::Answer::No)
        == MessageBoxes::Answer::Yes;
}

void CounterResetter::removeHistories() const
{
    // Every station number from 1 up to the maximum is tried, whether or not that station has a
    // history file.
    for (int n = 1; n <= timekeeping::ConsoleState::MaxCronometros; ++n)
        shared::deleteFile(timekeeping::StationHistories::historyPath(m_programFolder.path(), n));
    shared::deleteFile(m_programFolder.filePath(timekeeping::DailyLogFile::kFileName));
}

void CounterResetter::ReiniciarContadorITM()
{
    const QString path = m_programFolder.filePath(shared::extraslog::kFile);
    // With no extras log there is nothing to reset, and the questions are never asked.
    if (!shared::Existe(path))
        return;
    if (!confirmar(
            QStringLiteral("¿Desea realmente reiniciar el contador de extras?"),
            QStringLiteral("Kronel - Reiniciar Extras"),
            QStringLiteral("Está a punto de reiniciar el contador de extras. ¿Desea continuar?")))
        return;
    shared::setNormalAttributes(path);
    // Put first, the end record hides every older sale from the reports.
    shared::replaceRecord(path, 1, shared::extraslog::blank(), shared::extraslog::kFileLimit);
}

void CounterResetter::ReiniciarContadorACM()
{
    if (!confirmar(
            QStringLiteral("¿Desea realmente reiniciar el registro de TODOS los cronómetros?"),
            QStringLiteral("Kronel - Reiniciar Cronómetros"),
            QStringLiteral("Está a punto de reiniciar el registro de TODOS los cronómetros. "
                           "¿Desea continuar?")))
        return;
    removeHistories();
}

void CounterResetter::ReiniciarRegistros()
{
    if (!confirmar(QStringLiteral("¿Desea realmente reiniciar TODOS los registros del programa?"),
                   QStringLiteral("Kronel - Reiniciar Registros"),
                   QStringLiteral("Está a punto de reiniciar TODOS los registros del programa. "
                                  "¿Desea continuar?")))
        return;
    // Unlike the extras reset, this deletes the extras log outright rather than blanking its first
    // record. It also asks even when none of the files exist.
    removeHistories();
    shared::deleteFile(m_programFolder.filePath(shared::extraslog::kFile));
    shared::deleteFile(m_programFolder.filePath(shared::kPrintLogFile));
}

} // namespace reports
