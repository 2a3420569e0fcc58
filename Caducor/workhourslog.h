#pragma once

#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "shared/registrocronometro.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace caducor {

// The station's log of the days it ran, label + ".RGT" in the account's folder (accountFolder):
// 1000 records, newest day first. Record 1 is the current day: the date and time of the first
// start, the time connected in whole minutes, and the end time that follows from the two.
class WorkHoursLog
{
public:
    static constexpr int kDays = 1000;

    WorkHoursLog(const QString &label, const platform::Clock &clock, platform::MessageBoxes &boxes);

    // The folder of the log, set once at load before the day is opened.
    void setFolder(const QString &folder) { m_folder = folder; }

    // Opens today: a new log, today's record going on, or a new day pushed in front.
    void IniciarRegistro();
    // Writes the current day as record 1 with the time connected so far.
    void ActualizarRegistro();
    // Counts one connected minute and writes it; at 00:00 the new day starts.
    void perMinuteStep();
    // The lines the lock window lists; nothing, after a message, when the log's folder cannot be
    // written.
    std::optional<QStringList> ImprimirRegistro();

    const shared::RegistroCronometro &RegistroTrabajo() const { return m_registroTrabajo; }
    double TiempoConectado() const { return m_tiempoConectado; }
    int UltimoMinuto() const { return m_ultimoMinuto; }
    void setUltimoMinuto(int minute) { m_ultimoMinuto = minute; }

    // The path of the log on this machine.
    QString path() const;
    // A record that holds no day.
    shared::RegistroCronometro blankRecord() const;

private:
    QString m_label;
    int m_number;
    const platform::Clock &m_clock;
    platform::MessageBoxes &m_boxes;
    QString m_folder;
    shared::RegistroCronometro m_registroTrabajo;
    double m_tiempoConectado = 0.0;
    int m_ultimoMinuto = 0;
};

} // namespace caducor
