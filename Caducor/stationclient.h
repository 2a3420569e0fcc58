#pragma once

#include "Caducor/cwindows.h"
#include "Caducor/workhourslog.h"
#include "platform/beep.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/messageboxes.h"
#include "platform/sound.h"
#include "platform/specialfolders.h"
#include "platform/topwindows.h"
#include "platform/trustedfiles.h"
#include "shared/registrocronometro.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace caducor {

// What the client is, where it was started from and what it starts.
struct ClientSetup
{
    QString label; // "EQ #01"
    QString currentFolder; // the folder the client was started from, this machine's form
    QString executablePath; // absolute: the copy started again when the client is closed
    QString notepadProgram; // the editor that opens the settings file
};

struct ClientServices
{
    const platform::Clock &clock;
    platform::Sound &sound;
    platform::Beep &beep;
    platform::Launcher &launcher;
    platform::MessageBoxes &boxes;
    const platform::SpecialFolders &folders;
    const platform::TrustedFiles &files;
    platform::TopWindows &windows;
};

// What the lock window shows; the window follows it after each call.
struct LockWindowState
{
    bool visible = false;
    bool enabled = true;
    bool focused = false; // given the focus by the last locked tick
    QString bigText;
    QString infoText;
    bool serverLabelVisible = true;
    // The work-hours listing LstRegistro; emptied when it is hidden.
    bool LstRegistroVisible = false;
    QStringList registro;
};

// The elapsed-time clock window. The three requests are kept until the window reports them
// carried out.
struct ClockWindowState
{
    bool loaded = false; // at the first read; shown minimised then
    bool visible = false;
    bool red = false; // both labels' background; black otherwise
    QString caption; // "hh:mm Kronel"
    QString tiempo; // "hh:mm"
    bool restore = false; // back to its normal state, above the others
    bool moveToCorner = false; // to the screen's top left corner
    bool focus = false;
};

// The lock-picture window; tag counts the information cycles, 5 shows it.
struct PictureWindowState
{
    bool loaded = false;
    bool visible = false;
    bool enabled = false; // holds a picture
    int tag = 0;
};

// The message window Form4. The request to come forward is kept until the window reports it
// carried out.
struct MessageWindowState
{
    bool visible = false;
    QString TxtMensaje;
    bool bringForward = false; // visible, in its normal state, above the others
};

// The station client's state and its loop: it follows the station's own record in the shared
// station file and keeps the PC locked while the station is stopped or the file cannot be read.
class StationClient : public QObject
{
    Q_OBJECT

public:
    StationClient(ClientSetup setup, ClientServices services, QObject *parent = nullptr);

    // Start-up: the settings folder, today's work-hours record, the clock's minute.
    void load();
    // One tick of TmrReloj; interval() is the time to the next one.
    void tick();
    int interval() const { return m_interval; }

    // F1 and the "Servidor" label: the settings file in the editor, only while connecting.
    void openSettingsFile();
    // The "Horario" label: the work-hours listing, when it is not already shown.
    void showWorkHours();
    // The mouse has left the listing.
    void hideWorkHours();
    // A click on the lock picture: the lock window again, the picture two cycles later.
    void pictureClicked();
    // The client is being closed from outside: a new copy starts.
    void Terminate();
    void AbrirPublicidad();

    // True once the settings file could not be written: the program ends and does not start
    // again.
    bool hasEnded() const { return m_ended; }

    int EstadoBloqueo() const { return m_estadoBloqueo; }
    void setEstadoBloqueo(int estado) { m_estadoBloqueo = estado; }
    const shared::RegistroCronometro &RegistroEquipo() const { return m_registroEquipo; }
    const QString &RutaServidor() const { return m_rutaServidor; }
    const QString &RutaSistema() const { return m_rutaSistema; }
    const QString &label() const { return m_setup.label; }
    int number() const { return m_number; }
    const ClientServices &services() const { return m_services; }
    WorkHoursLog &workHoursLog() { return m_log; }

    const LockWindowState &lockWindow() const { return m_lockWindow; }
    LockWindowState &lockWindow() { return m_lockWindow; }
    const ClockWindowState &clockWindow() const { return m_clockWindow; }
    ClockWindowState &clockWindow() { return m_clockWindow; }
    // The clock window has carried out its requests.
    void clockRequestsDone();
    const PictureWindowState &pictureWindow() const { return m_pictureWindow; }
    PictureWindowState &pictureWindow() { return m_pictureWindow; }
    const MessageWindowState &messageWindow() const { return m_messageWindow; }
    MessageWindowState &messageWindow() { return m_messageWindow; }

    // The path of the shared station file on this machine; empty while no usable shared folder
    // is known, so that the file counts as missing.
    QString stationFilePath() const;
    void playSound(int k);
    // The picture files read again into the loaded lock-picture window; false, with nothing
    // changed, when there is none.
    bool reloadPicture();

signals:
    // Each step below is the lock screen's or the remote commands'; one that nobody answers does
    // nothing (a picture that nobody loads is not found, and no window is spared).

    // After a read of the shared station file.
    void recordRead();
    // Lock state 8.
    void announceRequired();
    // Lock state 9, after the state went to 2.
    void executeRequired();
    // A locked tick is about to minimise every other window: the lock window and the
    // lock-picture window add themselves to `spared`.
    void sparedWindowsRequired(QList<platform::WindowId> *spared);
    // The lock-picture window is loaded: `loaded` is set when a lock picture was put in it.
    void pictureLoadRequired(bool *loaded);
    // See reloadPicture().
    void pictureReloadRequired(bool *loaded);

private:
    void readRecord();
    void runHandler();
    bool stationFileExists() const;
    void loadPictureWindow();
    void unloadPictureWindow();

    ClientSetup m_setup;
    ClientServices m_services;
    cWindows m_windows;
    int m_number;

    int m_estadoBloqueo = 0;
    int m_contadorLectura = 0;
    int m_interval = 10;
    bool m_ended = false;
    bool m_inTick = false;
    shared::RegistroCronometro m_registroEquipo;
    QString m_rutaServidor;
    QString m_rutaSistema;
    QString m_sharedFolder; // where an administrator may keep the settings for every account
    WorkHoursLog m_log;

    LockWindowState m_lockWindow;
    ClockWindowState m_clockWindow;
    PictureWindowState m_pictureWindow;
    MessageWindowState m_messageWindow;
};

} // namespace caducor
