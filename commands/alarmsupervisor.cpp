/*
 * Runs the console's end of the network alarm: it writes the device-list template once, checks
 * that the alarm program exists before switching the alarm on, and on each check either starts the
 * program or paints station buttons from the first line of the status file. The status file is
 * what links the two sides: the program writes it, and this class creates and deletes it.
 */
#include "commands/alarmsupervisor.h"

#include "commands/logging.h"

#include "timekeeping/consolestate.h"

#include "shared/ansitext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/logging.h"
#include "shared/paths.h"
#include "shared/values.h"
#include "shared/wholefile.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <utility>

namespace commands {

namespace {

// The alarm program's file name, checked for and launched in the program folder's Objetos
// subfolder.
const QString kProgram = QStringLiteral("Sentrel");

} // namespace

AlarmSupervisor::AlarmSupervisor(QString programFolder,
                                 timekeeping::ConsoleState &estado,
                                 Services services)
    : m_programFolder(std::move(programFolder))
    , m_estado(estado)
    , m_services(services)
{
}

QStringList AlarmSupervisor::alarmTemplate()
{
    // Eight header lines, then one sample entry for each possible station, numbered with two
    // digits (EQ #01, EQ #02 and so on up to ConsoleState::MaxCronometros).
    QStringList lines { QString(),
                        u' ' + shared::kVersionText,
                        QStringLiteral(" ALARMA DE SEGURIDAD PARA DISPOSITIVOS CONECTADOS EN RED"),
                        QString(),
                        QString(),
                        QStringLiteral(" Escriba el nombre del equipo y del recurso compartido en "
                                       "el formato \"\\\\NombreEquipo\\NombreRecursoCompartido\""),
                        QStringLiteral(" (La alarma de seguridad es activada cuando no es posible "
                                       "conectarse al recurso compartido del equipo)"),
                        QString() };
    for (int i = 1; i <= timekeeping::ConsoleState::MaxCronometros; ++i)
        lines.append(QStringLiteral(" EQ #") + shared::zeroPadded(i, 2)
                     + QStringLiteral(" = \\\\NombreEquipo\\Documentos c"));
    return lines;
}

void AlarmSupervisor::CrearAlarma()
{
    const QString path = m_programFolder.filePath(shared::kAlarmListFile);
    // The template is written only when the list file is absent, so a list the user has already
    // filled in is never overwritten.
    if (shared::Existe(path))
        return;
    shared::saveWholeFile(path, shared::ansi::encodeLines(alarmTemplate()));
}

void AlarmSupervisor::ActivarAlarma()
{
    // Only when the program file exists is ImgAlarma set to {false, true}, the second image being
    // the one applyStatusLine reads as sound on; otherwise the alarm state is left as it was.
    if (shared::Existe(m_programFolder.filePath(QStringLiteral("Objetos\\") + kProgram))) {
        m_estado.ImgAlarma = { false, true };
        return;
    }
    m_services.messageBoxes.show(
        QStringLiteral("No se puede encontrar la aplicación \"") + kProgram
            + QStringLiteral("\". La carpeta '")
            + QDir::toNativeSeparators(
                QDir(m_programFolder.path()).filePath(QStringLiteral("Objetos")))
            + QStringLiteral("' o el archivo ya no existen."),
        QStringLiteral("Kronel - Imposible Activar"),
        platform::MessageBoxes::Icon::Exclamation);
}

void AlarmSupervisor::RevisarAlarma()
{
    // Every five seconds while the alarm is on.
    const shared::FileStepArea area(lcCommands);
    const QString path = m_programFolder.filePath(shared::kAlarmStatusFile);
    // No status file means the program is not running, so this check creates the file, launches
    // the program and paints nothing. A failed create is logged, but the launch still happens.
    if (!shared::Existe(path)) {
        // The program runs only while this file exists, so it is made before the start.
        QFile status(path);
        if (const shared::Status made = shared::openFile(status, QIODevice::WriteOnly); made) {
            status.close();
            shared::noteFileStepDone("create", path);
        } else {
            shared::noteFileFailure("create", path, made.reason(), lcCommands);
        }
        m_services.launcher.start(m_programFolder.filePath(QStringLiteral("Objetos\\") + kProgram),
                                  {});
        return;
    }
    const std::optional<QByteArray> bytes = shared::readWholeFile(path, shared::kOneLineLimit);
    const QStringList lines = bytes ? shared::ansi::decodeLines(*bytes) : QStringList();
    // Only the first line counts; a file that cannot be read or is empty gives an empty line,
    // which paints nothing.
    applyStatusLine(lines.isEmpty() ? QString() : lines.first());
}

// Groups of three characters: a two-digit station number, then a sign. A number that is not whole,
// falls outside 1..CronometrosCreados or names a station that is not live is skipped. Example
// "03-05+03+": station 3 is raised, 5 is restored if it was raised, and 3 stays raised.
void AlarmSupervisor::applyStatusLine(QStringView line)
{
    timekeeping::ConsoleState &estado = m_estado;
    int raisedLast = 0;
    bool soundPlayed = false;
    for (; !line.isEmpty(); line = line.mid(3)) {
        // The program may be rewriting the file: a group cut short says nothing.
        if (line.size() < 3)
            break;
        const double number = shared::readNumber(line.left(2));
        if (number != std::floor(number) || number < 1 || number > estado.CronometrosCreados())
            continue;
        const int n = int(number);
        if (!estado.isLive(n))
            continue;
        timekeeping::StationButton &boton = estado.boton(n);
        if (line.at(2) == u'+') {
            // A device listed twice, unreachable under its last entry but one, stays raised.
            if (boton.BackColor == timekeeping::colores::Alarma && n != raisedLast)
                boton.BackColor = timekeeping::stateColor(estado.cronometro(n), boton);
            continue;
        }
        boton.BackColor = timekeeping::colores::Alarma;
        // The focus request and the cue run at most once per line, however many stations are
        // raised.
        if (estado.ImgAlarma[1] && !soundPlayed) {
            emit focusWanted();
            shared::playConsoleCue(7, m_programFolder.path(), m_services.sound);
            soundPlayed = true;
        }
        raisedLast = n;
    }
}

void AlarmSupervisor::stopAlarmProgram()
{
    // Deleting the file ends the program, by the rule in RevisarAlarma that it runs only while the
    // file exists.
    const QString path = m_programFolder.filePath(shared::kAlarmStatusFile);
    shared::deleteFile(path);
}

} // namespace commands
