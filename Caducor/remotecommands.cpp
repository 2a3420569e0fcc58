/*
 * Turns the command byte of this station's record into actions on the client. The client emits
 * recordRead, announceRequired and executeRequired, which reach commandStep, announce and execute.
 * commandStep clears or shows the operator's message while the station runs. While the station is
 * stopped, it sets the client's lock state to 7 or 8. The tick adds one before acting, so that
 * state picks whether the station announces first and executes on the next tick, or executes at
 * once.
 */
#include "Caducor/remotecommands.h"

#include "Caducor/identity.h"
#include "shared/exchange.h"
#include "shared/paths.h"
#include "shared/registromensaje.h"
#include "shared/wholefile.h"

#include <algorithm>

namespace caducor {

namespace {

// A full record length of blanks. m_mensajeActual keeps exactly this length, so a message counts
// as not yet shown exactly when it is all blanks.
const QString kBlank(shared::RegistroMensaje::kLength, QLatin1Char(' '));

// An empty string also counts as blank, since all_of over no characters is true.
bool isBlank(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

// Only trailing blanks go, for display; leading blanks stay, and an all-blank text becomes empty.
QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

} // namespace

RemoteCommands::RemoteCommands(StationClient &client, platform::Power &power)
    : m_client(client)
    , m_power(power)
    , m_exitWindows(power)
    , m_mensajeActual(kBlank)
{
    connect(&client, &StationClient::recordRead, this, &RemoteCommands::commandStep);
    connect(&client, &StationClient::announceRequired, this, &RemoteCommands::announce);
    connect(&client, &StationClient::executeRequired, this, &RemoteCommands::execute);
}

void RemoteCommands::commandStep()
{
    const shared::RegistroCronometro &record = m_client.RegistroEquipo();
    // readRecord has already turned any nonzero flag into -1, so only 0 means running.
    const bool running = record.Detenido == 0;
    switch (record.Comando) {
    case 0:
        // Clearing here lets the next message command show its window again.
        m_mensajeActual = kBlank;
        break;
    case 5:
        // The console holds the byte for 15 s: the window and its cue come at the first read.
        if (running && isBlank(m_mensajeActual)) {
            LeerMensaje();
            MessageWindowState &window = m_client.messageWindow();
            window.visible = true;
            window.bringForward = true;
            m_client.playSound(11);
        }
        break;
    case 6:
        // The same tick's increment turns 8 into 9, so command 6 reaches execute at once, with no
        // announce.
        if (!running)
            m_client.setEstadoBloqueo(8);
        break;
    default:
        // Any other byte, unknown ones included, locks. State 7 becomes 8 in this tick, so
        // announce names the command, and the next tick, 5 s later, reaches 9 and execute.
        if (!running) {
            m_client.playSound(3);
            m_client.lockWindow().enabled = true;
            m_client.pictureWindow() = PictureWindowState {};
            m_client.messageWindow() = MessageWindowState {};
            m_client.setEstadoBloqueo(7);
        }
        break;
    }
}

void RemoteCommands::announce()
{
    QString word;
    QString info;
    switch (m_client.RegistroEquipo().Comando) {
    case 1:
        word = QStringLiteral("SHUT DOWN");
        info = QStringLiteral("Apagando equipo...");
        break;
    case 2:
        word = QStringLiteral("RESTART");
        info = QStringLiteral("Reiniciando equipo...");
        break;
    case 3:
        word = QStringLiteral("SLEEP");
        info = QStringLiteral("Suspendiendo equipo...");
        break;
    case 4:
        word = QStringLiteral("LOG OFF");
        info = QStringLiteral("Cerrando sesión...");
        break;
    default:
        // An unknown command leaves the lock texts as they were; execute does nothing for it
        // either.
        return;
    }
    LockWindowState &lock = m_client.lockWindow();
    lock.bigText = m_client.label() + QStringLiteral("\r\n") + word;
    lock.infoText = info;
}

void RemoteCommands::execute()
{
    // Runs after the client has already set state 2; only command 6 replaces that state here.
    switch (m_client.RegistroEquipo().Comando) {
    case 1:
        m_exitWindows.ExitWindows(1);
        break;
    case 2:
        m_exitWindows.ExitWindows(2);
        break;
    case 3:
        m_power.suspend();
        break;
    case 4:
        m_exitWindows.ExitWindows(0);
        break;
    case 6:
        // State 3 restarts the information cycle; the picture window is enabled only when a
        // picture was found.
        m_client.setEstadoBloqueo(3);
        if (m_client.reloadPicture())
            m_client.pictureWindow().enabled = true;
        break;
    default:
        break;
    }
}

void RemoteCommands::LeerMensaje()
{
    // Read only: the console owns the file, and a station must not create it in the shared
    // folder. A record that cannot be read leaves the message as it was.
    if (!m_client.RutaServidor().isEmpty()) {
        const shared::Result<QByteArray> bytes = shared::readWholeFile(
            shared::nativePath(joinPath(m_client.RutaServidor(), shared::kMessageFile)),
            shared::RegistroMensaje::kLength);
        shared::RegistroMensaje record;
        // leftJustified with truncation keeps exactly kLength characters, so isBlank and kBlank
        // compare like for like.
        if (bytes && record.decode(*bytes))
            m_mensajeActual = record.Mensaje.value().leftJustified(
                shared::RegistroMensaje::kLength, QLatin1Char(' '), true);
    }
    // Runs even when nothing was read, so the window shows the message already held.
    m_client.messageWindow().TxtMensaje = withoutTrailingBlanks(m_mensajeActual);
}

} // namespace caducor
