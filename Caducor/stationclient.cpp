/*
 * Runs the station's lock loop on a timer, reading this station's record from the shared station
 * file on every other tick. While locked, each tick raises a lock state through connecting (1, 2),
 * repeating information cycles (3 to 7) and command steps (8, 9). The PC unlocks only once
 * connected and while the record says the station runs. Window contents are plain state structs
 * that the windows follow, and the lock screen and RemoteCommands answer the signals emitted here.
 * load must run before the first tick, which its interval of 10 brings almost at once.
 */
#include "Caducor/stationclient.h"

#include "Caducor/clockstep.h"
#include "Caducor/folders.h"
#include "Caducor/identity.h"
#include "Caducor/logging.h"
#include "Caducor/settingsfile.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/logging.h"
#include "shared/paths.h"
#include "shared/wholefile.h"

#include <QScopeGuard>

#include <utility>

namespace caducor {

using shared::RecordVariant;

namespace {

const QString kCreditLine = QStringLiteral("Desarrollado por el equipo de Kronel");

// Tick intervals in milliseconds: 5 s while connecting or announcing, 3 s while connected, 15 s
// between failed connection attempts.
constexpr int kConnecting = 5000;
constexpr int kConnected = 3000;
constexpr int kRetry = 15000;

const QString kLineBreak = QStringLiteral("\r\n");

QString readOnlyFolderText(const QString &rutaSistema, const QString &label)
{
    return QStringLiteral("La carpeta '") + rutaSistema
        + QStringLiteral("' está protegida contra escritura.") + kLineBreak + kLineBreak
        + QStringLiteral("Para ejecutar por primera vez el programa \"") + label
        + QStringLiteral("\" deberá iniciar la sesión como \"Administrador\" de este equipo y "
                         "volver a intentarlo.");
}

QString unstorablePathText(const QString &currentFolder, const QString &label)
{
    return QStringLiteral("La ruta '") + currentFolder
        + QStringLiteral("' tiene caracteres que no se pueden guardar en el archivo de "
                         "configuración \"")
        + label + QStringLiteral(".INI\".") + kLineBreak + kLineBreak
        + QStringLiteral("Cambie el nombre de la carpeta por uno sin esos caracteres y vuelva a "
                         "intentarlo.");
}

// Record n of the shared station file. The console replaces the file whole, so the open file
// is one version of it; a short or damaged record (a span that no session reaches among them)
// leaves the variants empty and no command, so that the station locks and the last good
// record's command is not carried out again.
void readStationRecord(const QString &path, int n, shared::RegistroCronometro &record)
{
    // Cleared first so that every failure below leaves no command and empty variants, which
    // readRecord then treats as a stopped station.
    record.clearVariants();
    record.Comando = 0;
    constexpr int L = shared::RegistroCronometro::kLength;
    // A number below 1 names no record.
    if (n < 1)
        return;
    // Reads only up to record n: for n = 3, at most 3 × L bytes, with the third record starting at
    // offset 2 × L.
    const shared::Result<QByteArray> bytes = shared::readWholeFile(path, qint64(n) * L);
    if (!bytes)
        return;
    // Decoded into a copy, so a record that fails to decode or lacks the station spans leaves the
    // cleared one in place.
    shared::RegistroCronometro read = record;
    if (read.decode(bytes->mid(qsizetype(n - 1) * L)) && read.holdsStationSpans())
        record = read;
}

} // namespace

StationClient::StationClient(ClientSetup setup, ClientServices services, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
    , m_services(services)
    , m_windows(services.windows)
    , m_number(stationNumber(m_setup.label))
    , m_log(m_setup.label, services.clock, services.boxes)
{
}

void StationClient::load()
{
    m_rutaSistema = accountFolder(m_services.folders, m_setup.label);
    m_sharedFolder = SisDir(m_services.folders);
    m_log.setFolder(m_rutaSistema);
    m_log.IniciarRegistro();
    m_log.setUltimoMinuto(m_services.clock.now().time().minute());
    m_interval = 10;
}

QString StationClient::stationFilePath() const
{
    if (m_rutaServidor.isEmpty())
        return {};
    return shared::nativePath(joinPath(m_rutaServidor, shared::kStationFile));
}

bool StationClient::stationFileExists() const
{
    const QString path = stationFilePath();
    // Something else in the file's place is no station file, as for the console; which it is
    // is told once, not at every read.
    return !path.isEmpty() && shared::existsNotingWhatIsThere(path, "read");
}

void StationClient::playSound(int k)
{
    if (stationFilePath().isEmpty())
        return;
    shared::MidiWav(joinPath(m_rutaServidor, shared::soundCue(k)), m_services.sound);
}

bool StationClient::reloadPicture()
{
    bool loaded = false;
    emit pictureReloadRequired(&loaded);
    return loaded;
}

void StationClient::readRecord()
{
    // No file: the station counts as stopped, and recordRead is not emitted, so no remote command
    // runs.
    if (!stationFileExists()) {
        m_registroEquipo.Tiempo = RecordVariant::fromDate(0.0);
        m_registroEquipo.Detenido = -1;
    } else {
        readStationRecord(stationFilePath(), m_number, m_registroEquipo);
        // A time that reads as "DEL", or no time at all, is treated the same as a missing file.
        if (m_registroEquipo.Tiempo.isNoData()
            || m_registroEquipo.Tiempo.isText(QStringLiteral("DEL"))) {
            m_registroEquipo.Tiempo = RecordVariant::fromDate(0.0);
            m_registroEquipo.Detenido = -1;
        }
        // The console writes only 0 and -1: any other flag is damage and must not unlock.
        if (m_registroEquipo.Detenido != 0)
            m_registroEquipo.Detenido = -1;
        emit recordRead();
    }
    clockStep(*this);
    // With tick's decrement, 2 becomes 1 now and 0 on the next tick, so the tick after that reads
    // again.
    m_contadorLectura = 2;
}

void StationClient::loadPictureWindow()
{
    // Loaded once until unloadPictureWindow resets it; loaded is set before the signal, so a
    // handler already sees the window as loaded.
    if (m_pictureWindow.loaded)
        return;
    m_pictureWindow = PictureWindowState {};
    m_pictureWindow.loaded = true;
    bool loaded = false;
    // If nobody answers, loaded stays false and the window holds no picture.
    emit pictureLoadRequired(&loaded);
    m_pictureWindow.enabled = loaded;
}

void StationClient::unloadPictureWindow()
{
    m_pictureWindow = PictureWindowState {};
}

void StationClient::tick()
{
    // The timer goes on while a message box of this tick waits for its OK: those ticks wait.
    if (m_ended || m_inTick)
        return;
    m_inTick = true;
    // Cleared on every return, including the early one after the program has ended.
    const auto done = qScopeGuard([this] { m_inTick = false; });
    // Every file step of a tick is the client's: its failures go where its maintainer looks.
    const shared::FileStepArea area(lcCaducor);
    // The counter starts at 0, so the very first tick reads the record.
    if (m_contadorLectura == 0)
        readRecord();
    --m_contadorLectura;

    // States below 3 are the connecting steps, so the PC stays locked until connected, whatever
    // the record says.
    const bool locked = m_estadoBloqueo < 3 || m_registroEquipo.Detenido == -1;
    if (locked) {
        QList<platform::WindowId> spared;
        emit sparedWindowsRequired(&spared);
        m_windows.MinimizeAll(spared);
        // A hidden lock window at state 3 or above means the station has just stopped. The
        // unlocked windows are reset and the state goes to 3, which the increment below makes 4.
        if (!m_lockWindow.visible && m_estadoBloqueo >= 3) {
            playSound(2);
            m_clockWindow.red = false;
            unloadPictureWindow();
            m_messageWindow = MessageWindowState {};
            m_estadoBloqueo = 3;
        }
        loadPictureWindow();
        // Once tag reaches 5, the picture window covers the screen in place of the lock window.
        if (m_pictureWindow.tag == 5) {
            m_pictureWindow.visible = true;
            m_lockWindow.focused = false;
        } else {
            m_lockWindow.visible = true;
            m_lockWindow.focused = true;
        }
        // Incremented before runHandler, so a state of 7 or 8 set by commandStep during this
        // tick's read is acted on as 8 or 9.
        ++m_estadoBloqueo;
        runHandler();
        // Settings that could not be stored end the program: the clock and the log step are
        // skipped.
        if (m_ended)
            return;
    } else {
        // A still-visible lock window means the station has just started running: sound, product
        // page, and the lock window re-enabled for the next lock.
        if (m_lockWindow.visible) {
            playSound(1);
            AbrirPublicidad();
            m_lockWindow.enabled = true;
        }
        m_lockWindow.visible = false;
        m_lockWindow.focused = false;
        loadPictureWindow();
        // Loaded even while unlocked so that it is ready, but kept hidden.
        m_pictureWindow.visible = false;
    }

    if (!m_clockWindow.visible && m_estadoBloqueo >= 3)
        m_clockWindow.visible = true;

    // The log's per-minute step runs only while connected, and only when the clock's minute
    // differs from the log's last minute.
    if (m_interval == kConnected && m_services.clock.now().time().minute() != m_log.UltimoMinuto())
        m_log.perMinuteStep();
}

void StationClient::runHandler()
{
    switch (m_estadoBloqueo) {
    case 1:
        m_lockWindow.bigText = m_setup.label + kLineBreak + QStringLiteral("OUT!");
        m_lockWindow.infoText = QStringLiteral("Conectando equipo...");
        m_interval = kConnecting;
        break;
    case 2: {
        // Looked up at every connection attempt, so an edited settings file counts at the next
        // try.
        const SettingsResult settings = CargarServidor(m_setup.label,
                                                       { m_rutaSistema, m_sharedFolder },
                                                       m_setup.currentFolder,
                                                       m_services.files,
                                                       m_rutaServidor);
        if (settings != SettingsResult::Done) {
            m_services.boxes.show(settings == SettingsResult::FolderNotWritable
                                      ? readOnlyFolderText(m_rutaSistema, m_setup.label)
                                      : unstorablePathText(m_setup.currentFolder, m_setup.label),
                                  QStringLiteral("Kronel - Imposible Conectar Equipo"),
                                  platform::MessageBoxes::Icon::Critical);
            m_ended = true;
            m_lockWindow.visible = false;
            return;
        }
        if (stationFileExists()) {
            m_lockWindow.serverLabelVisible = false;
            m_lockWindow.bigText = m_setup.label + kLineBreak + QStringLiteral("Ok!");
            m_lockWindow.infoText = QStringLiteral("El equipo se encuentra conectado a Kronel");
            m_clockWindow.visible = true;
            m_interval = kConnected;
        } else {
            // The first failure only lengthens the interval from 5 s to 15 s; the server label and
            // the beep come from the second failure on.
            if (m_interval == kRetry) {
                m_lockWindow.serverLabelVisible = true;
                m_services.beep.beep();
            }
            // The next tick's increment turns 1 straight into 2, so case 1's texts are not set
            // again while retrying.
            m_estadoBloqueo = 1;
            m_interval = kRetry;
        }
        break;
    }
    case 3:
        // Reached from 2 once connected: the lock window hides. If the station is stopped, the
        // next locked tick finds it hidden and starts the cycle with the lock sound.
        m_lockWindow.visible = false;
        m_lockWindow.focused = false;
        m_lockWindow.bigText = QStringLiteral("C A D U") + kLineBreak + QStringLiteral("C O R");
        m_interval = kConnected;
        break;
    case 4:
        m_lockWindow.infoText = shared::kVersionText;
        // Checked once per information cycle. A lost station file sends the state to 0, and the
        // next tick's increment starts connecting again at 1.
        if (!stationFileExists()) {
            playSound(3);
            m_lockWindow.enabled = true;
            m_clockWindow.visible = false;
            unloadPictureWindow();
            m_messageWindow = MessageWindowState {};
            m_estadoBloqueo = 0;
        }
        break;
    case 5:
        m_lockWindow.infoText = kCreditLine;
        break;
    case 6:
        m_lockWindow.infoText = shared::kWebSite;
        break;
    case 7:
        // Each pass through 7 counts one cycle. At 5, the lock window is disabled only when the
        // picture window holds a picture.
        if (m_pictureWindow.tag < 5)
            ++m_pictureWindow.tag;
        else if (m_pictureWindow.enabled)
            m_lockWindow.enabled = false;
        m_estadoBloqueo = 3;
        break;
    case 8:
        emit announceRequired();
        m_interval = kConnecting;
        break;
    case 9:
        // Set before the signal so that execute can choose its own state, as command 6 does with
        // 3. After a power command, the next locked tick moves from 2 to 3.
        m_estadoBloqueo = 2;
        emit executeRequired();
        break;
    default:
        break;
    }
}

void StationClient::clockRequestsDone()
{
    m_clockWindow.restore = false;
    m_clockWindow.moveToCorner = false;
    m_clockWindow.focus = false;
}

void StationClient::openSettingsFile()
{
    // Only while connecting, in states 1 and 2.
    if (m_estadoBloqueo != 1 && m_estadoBloqueo != 2)
        return;
    m_services.launcher.start(
        m_setup.notepadProgram,
        { shared::nativePath(joinPath(m_rutaSistema, m_setup.label + QStringLiteral(".INI"))) });
}

void StationClient::showWorkHours()
{
    if (m_lockWindow.LstRegistroVisible)
        return;
    std::optional<QStringList> lines = m_log.ImprimirRegistro();
    // When the log gives no listing, nothing is shown.
    if (!lines)
        return;
    m_lockWindow.registro = std::move(*lines);
    m_lockWindow.LstRegistroVisible = true;
}

void StationClient::hideWorkHours()
{
    m_lockWindow.LstRegistroVisible = false;
    m_lockWindow.registro.clear();
}

void StationClient::pictureClicked()
{
    m_lockWindow.enabled = true;
    // From tag 3, two more passes through state 7 bring it back to 5, and the picture shows again.
    m_pictureWindow.tag = 3;
}

void StationClient::Terminate()
{
    // The message box appears only when the new copy could not be started.
    if (!m_services.launcher.start(m_setup.executablePath, {})) {
        m_services.boxes.show(QStringLiteral("El equipo \"") + m_setup.label
                                  + QStringLiteral("\" ha sido desconectado."),
                              QStringLiteral("Kronel - Cerrar Aplicación"),
                              platform::MessageBoxes::Icon::Exclamation);
    }
}

void StationClient::AbrirPublicidad()
{
    m_services.launcher.open(shared::kProductPage);
}

} // namespace caducor
