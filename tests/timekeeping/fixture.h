#pragma once

#include "timekeeping/alarmcheck.h"
#include "timekeeping/avatars.h"
#include "timekeeping/cardsessionclosing.h"
#include "timekeeping/cardwindow.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/dailylog.h"
#include "timekeeping/functionlocks.h"
#include "timekeeping/informationpanel.h"
#include "timekeeping/invoicegenerator.h"
#include "timekeeping/panelreports.h"
#include "timekeeping/printercheck.h"
#include "timekeeping/stationdetails.h"
#include "timekeeping/stationhistories.h"

#include "shared/datetext.h"
#include "shared/recordfile.h"
#include "shared/registrocronometro.h"

#include <QDir>
#include <QMap>
#include <QStringList>

#include <functional>

// Test doubles for the parts of the console the clock and the exit steps call, and station
// records as the shared station file holds them.
namespace fixture {

using shared::RecordVariant;
using shared::RegistroCronometro;

class FakeSessionRecorder : public timekeeping::SessionRecorder
{
public:
    void RegistrarSesion(int station) override { recorded.append(station); }
    void commitCharges() override
    {
        if (onCommit)
            onCommit();
    }
    QList<int> recorded;
    // Lets a test look at the stations when the charges reach their files.
    std::function<void()> onCommit;
};

class FakeCardSessions : public timekeeping::CardSessions
{
public:
    std::optional<qint32> Puntos(int station) const override
    {
        if (!puntos.contains(station))
            return std::nullopt;
        return puntos.value(station);
    }
    void setPuntos(int station, qint32 value) override { puntos[station] = value; }
    void CopiarSesionTarjeta() override { ++copies; }

    QMap<int, qint32> puntos; // stations holding a card
    int copies = 0;
};

class FakeCardSessionClosing : public timekeeping::CardSessionClosing
{
public:
    void RegistrarConsumoTarjeta(int station) override
    {
        closedStations.append(station);
        if (onClose)
            onClose(station);
    }
    bool cardHoldsSession(int station) const override { return !disowned.contains(station); }
    QList<int> closedStations;
    // Stations whose card sessions the card file does not hold.
    QList<int> disowned;
    // Lets a test act where the card would be given back its minutes.
    std::function<void(int)> onClose;
};

class FakeDailyLog : public timekeeping::DailyLog
{
public:
    void RegistrarAcumulado(const QDate &closedDay) override
    {
        calls.append(QStringLiteral("Registrar ") + closedDay.toString(Qt::ISODate));
        if (onRecord)
            onRecord();
    }
    void ControlarAcumulado(int flag) override
    {
        calls.append(QStringLiteral("Controlar %1").arg(flag));
    }
    QStringList calls;
    // Lets a test look at the console when a day is closed.
    std::function<void()> onRecord;
};

class FakePanel : public timekeeping::PanelSteps
{
public:
    void everyTick() override { ++ticks; }
    void everySecond() override { ++seconds; }
    bool moving() const override { return sliding; }
    int ticks = 0;
    int seconds = 0;
    bool sliding = false;
};

// The lock gate: answers from `permitir` and records the flags it was asked with.
class FakeFunctionLocks : public timekeeping::FunctionLocks
{
public:
    bool ExisteFuncion(quint8 Estado, qint16 Turno) override
    {
        asked.append({ Estado, Turno });
        return permitir;
    }
    void CargarContraseña() override { ++loads; }
    bool permitir = true;
    int loads = 0;
    QList<QPair<quint8, qint16>> asked;
};

// The card window: each showing answers the next queued minutes (-1 once the queue is empty).
class FakeCardWindow : public timekeeping::CardWindow
{
public:
    qint32 Mostrar() override
    {
        ++shown;
        return answers.isEmpty() ? -1 : answers.takeFirst();
    }
    QList<qint32> answers;
    int shown = 0;
};

class FakePanelReports : public timekeeping::PanelReports
{
public:
    void ImprimirValorTotal() override { calls.append(QStringLiteral("ValorTotal")); }
    void ImprimirRegistroPC(int station) override
    {
        calls.append(QStringLiteral("RegistroPC %1").arg(station));
    }
    QStringList calls;
};

class FakeAvatars : public timekeeping::Avatars
{
public:
    void CargarAvatares() override { calls.append(QStringLiteral("CargarAvatares")); }
    void CopiarAvatares() override { calls.append(QStringLiteral("CopiarAvatares")); }
    void MostrarAvatar(int station) override { shownAvatars.append(station); }
    void CambiarAvatar() override { ++changes; }
    QList<int> shownAvatars;
    int changes = 0;
    QStringList calls;
};

// Counts the loads of the invoice settings; `onLoad` lets a test look at the console then.
class FakeInvoiceGenerator : public timekeeping::InvoiceGenerator
{
public:
    void CargarFactura() override
    {
        ++loads;
        if (onLoad)
            onLoad();
    }
    int loads = 0;
    std::function<void()> onLoad;
};

// Records what the console asks of the network alarm.
class FakeAlarmCheck : public timekeeping::AlarmCheck
{
public:
    void CrearAlarma() override
    {
        ++created;
        if (onCreate)
            onCreate();
    }
    void RevisarAlarma() override { ++checks; }
    void stopAlarmProgram() override { ++stops; }
    int created = 0;
    int checks = 0;
    int stops = 0;
    std::function<void()> onCreate;
};

// A printer counter switched by the test; records what the console asks of it.
class FakePrinterCheck : public timekeeping::PrinterCheck
{
public:
    bool ImgImpresoraVisible() const override { return on; }
    void EjecutarImpresora() override { ++runs; }
    void removeMarker() override { ++markersRemoved; }
    bool on = false;
    int runs = 0;
    int markersRemoved = 0;
};

inline RecordVariant span(qint64 seconds)
{
    return RecordVariant::fromDate(shared::spanFromSeconds(seconds));
}

inline RecordVariant text(const char *t)
{
    return RecordVariant::fromText(QString::fromLatin1(t));
}

// A station as the file holds it: elapsed seconds, a limit in seconds (or none: "OFF").
inline RegistroCronometro estacion(qint64 tiempo,
                                   std::optional<qint64> limite = std::nullopt,
                                   qint16 detenido = 0,
                                   qint16 posX = 0,
                                   qint16 posY = 0)
{
    RegistroCronometro r;
    r.Tiempo = span(tiempo);
    r.Limite = limite ? span(*limite) : text("OFF");
    r.Detenido = detenido;
    r.PosX = posX;
    r.PosY = posY;
    return r;
}

inline RegistroCronometro deletedStation(qint16 detenido = -1)
{
    RegistroCronometro r = estacion(100, std::nullopt, detenido);
    r.Tiempo = text("DEL");
    return r;
}

inline QByteArray bytesOf(const QList<RegistroCronometro> &records)
{
    QByteArray data;
    for (const RegistroCronometro &r : records)
        data += *shared::encodeWholeRecord(r);
    return data;
}

inline QString stationFile(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Multimedia/Kronel.DAT"));
}

inline bool writeStations(const QString &programFolder, const QList<RegistroCronometro> &records)
{
    QDir().mkpath(QDir(programFolder).filePath(QStringLiteral("Multimedia")));
    return shared::saveWholeFile(stationFile(programFolder), bytesOf(records)).done();
}

// The table and buttons as a load would leave them, without a file.
inline void addStation(timekeeping::ConsoleState &estado, const RegistroCronometro &r)
{
    timekeeping::StationButton boton;
    boton.Visible = !r.Tiempo.isText(u"DEL");
    estado.addStation(r, boton);
}

} // namespace fixture
