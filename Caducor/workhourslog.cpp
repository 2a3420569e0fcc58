/*
 * Keeps this station's day log, a file of fixed-length records with the newest day first.
 * IniciarRegistro either continues record 1 or pushes a new day in front of it. ActualizarRegistro
 * rewrites record 1 from m_tiempoConectado and works out the end time. perMinuteStep adds a minute
 * and starts a new day at 00:00. ImprimirRegistro turns the records into display lines. Every path
 * is built from the folder given to setFolder, so that must be set before any of these calls.
 */
#include "Caducor/workhourslog.h"

#include "Caducor/identity.h"
#include "Caducor/logging.h"
#include "shared/datetext.h"
#include "shared/exchange.h"
#include "shared/helpers.h"
#include "shared/logging.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/values.h"
#include "shared/wholefile.h"

#include <QFile>

namespace caducor {

using shared::RecordVariant;
using shared::RegistroCronometro;

namespace {

// Printed in the TIEMPO column in place of the span of a record that belongs to another station
// (see ImprimirRegistro).
const QString kBlankLimite = QStringLiteral("     ");
// Framing line of the listing: under the title, under the column header, and twice at the end.
const QString kRule = QStringLiteral("  ======================================");

} // namespace

// The station number is worked out from the label once here; it marks, in Valor, every record this
// object writes, the blank record included.
WorkHoursLog::WorkHoursLog(const QString &label,
                           const platform::Clock &clock,
                           platform::MessageBoxes &boxes)
    : m_label(label)
    , m_number(stationNumber(label))
    , m_clock(clock)
    , m_boxes(boxes)
{
}

QString WorkHoursLog::path() const
{
    return shared::nativePath(joinPath(m_folder, m_label + QStringLiteral(".RGT")));
}

RegistroCronometro WorkHoursLog::blankRecord() const
{
    // Blank records carry this station's number, so the listing stops at their kBlankStamp instead
    // of treating them as another station's rows.
    RegistroCronometro blank;
    blank.Tiempo = RecordVariant::fromText(shared::kBlankStamp);
    blank.Limite = RecordVariant::fromText(kBlankLimite);
    blank.Valor = shared::Currency::fromUnits(m_number);
    return blank;
}

void WorkHoursLog::IniciarRegistro()
{
    // The clock is read once, so the date and the start time written below agree.
    const QDateTime now = m_clock.now();
    const QString today = shared::dateText(now.date());
    m_tiempoConectado = 0.0;
    // A read-only log would refuse the new day and every connected minute without a word.
    shared::setNormalAttributes(path());

    // Stays true when the log cannot be opened or holds no record, so a missing log gets its first
    // day.
    bool newDay = true;
    {
        shared::RecordFile file(RegistroCronometro::kLength);
        if (file.open(path())) {
            if (file.recordCount() > 0) {
                m_registroTrabajo.clearVariants();
                file.read(1, m_registroTrabajo);
                // Record 1 is continued only when its first nine characters match today's date
                // text and it carries this station's number.
                newDay = m_registroTrabajo.Tiempo.text().left(9) != today
                    || m_registroTrabajo.Valor != shared::Currency::fromUnits(m_number);
            }
        }
    }

    if (newDay) {
        // Tiempo becomes "<date> -- HH:MM"; with a nine-character date plus " -- ", the start time
        // begins at index 13, where ActualizarRegistro reads it.
        m_registroTrabajo.Tiempo = RecordVariant::fromText(today + QStringLiteral(" -- ")
                                                           + shared::shortClockText(now.time()));
        m_registroTrabajo.Valor = shared::Currency::fromUnits(m_number);
        // The days move down in one rewrite of the whole file, so a crash never loses or
        // repeats one.
        shared::insertNewestFirst(path(), kDays, m_registroTrabajo, blankRecord());
    } else if (const std::optional<int> seconds
               = shared::readClockText(m_registroTrabajo.Limite.text())) {
        // A resumed day takes its connected time back from Limite in whole minutes, e.g. 9000
        // seconds become 150; an unreadable Limite leaves it at 0.
        m_tiempoConectado = shared::spanFromMinutes(*seconds / 60);
    }
    // Record 1 is written at once, so the file holds today's start before the first minute is
    // counted.
    ActualizarRegistro();
}

void WorkHoursLog::ActualizarRegistro()
{
    const QString limite = shared::shortSpanText(m_tiempoConectado);
    m_registroTrabajo.Limite = RecordVariant::fromText(limite);
    // The start time follows "<date> -- " in Tiempo, from index 13.
    const std::optional<int> start
        = shared::readClockText(QStringView(m_registroTrabajo.Tiempo.text()).mid(13));
    const std::optional<int> connected = shared::readClockText(limite);
    // When either time cannot be read, PosX and PosY keep their previous values.
    if (start && connected) {
        // The modulo wraps past midnight: start 23:30 (84600) plus 01:00 (3600) gives 88200 %
        // 86400 = 1800, so PosX 0 and PosY 30.
        const int end = (*start + *connected) % 86400;
        m_registroTrabajo.PosX = qint16(end / 3600);
        m_registroTrabajo.PosY = qint16(end % 3600 / 60);
    }
    shared::setNormalAttributes(path());
    shared::RecordFile file(RegistroCronometro::kLength);
    // If the log cannot be opened, this minute's write is skipped without a message.
    if (file.open(path()))
        file.write(1, m_registroTrabajo);
}

void WorkHoursLog::perMinuteStep()
{
    const QDateTime now = m_clock.now();
    // An unreadable span counts as zero, so the count starts again from 60 seconds.
    m_tiempoConectado
        = shared::spanFromSeconds(shared::spanSeconds(m_tiempoConectado).value_or(0) + 60);
    // At 00:00 IniciarRegistro then finds a date that no longer matches record 1 and pushes a
    // fresh day with zero minutes.
    ActualizarRegistro();
    // The minute just counted belongs to the day that ended.
    if (shared::shortClockText(now.time()) == QStringLiteral("00:00"))
        IniciarRegistro();
    // Set after any rollover; the owner reads it back through UltimoMinuto.
    m_ultimoMinuto = now.time().minute();
}

std::optional<QStringList> WorkHoursLog::ImprimirRegistro()
{
    // The folder is tested by creating and then deleting a file in it; only a failure to create it
    // counts.
    const QString probePath = shared::nativePath(joinPath(m_folder, QStringLiteral("Kronel.RGT")));
    // A read-only probe left behind says nothing about the folder.
    shared::setNormalAttributes(probePath);
    QFile probe(probePath);
    if (const shared::Status opened = shared::openFile(probe, QIODevice::WriteOnly); !opened) {
        shared::noteFileFailure("write", probePath, opened.reason(), lcCaducor);
        m_boxes.show(QStringLiteral("La carpeta '") + m_folder
                         + QStringLiteral("' está protegida contra escritura."),
                     QStringLiteral("Kronel - Imposible Abrir Registro"),
                     platform::MessageBoxes::Icon::Exclamation);
        // The caller then lists nothing; the message has already been shown.
        return std::nullopt;
    }
    probe.close();
    QFile::remove(probePath);

    QStringList lines;
    // Without a log file, only the two closing rules are returned.
    if (shared::Existe(path())) {
        // Valor is scaled back to whole units, so station 7 prints as "EQ #07"; if the conversion
        // fails, it prints 00.
        const qint64 valor
            = shared::toInt64(double(m_registroTrabajo.Valor.raw()) / shared::Currency::kScale)
                  .value_or(0);
        lines << QString() << QStringLiteral("  ") + shared::kVersionText
              << QStringLiteral("  REGISTRO HORARIO DE TRABAJO EQ #") + shared::zeroPadded(valor, 2)
              << QString() << kRule << QStringLiteral("  FECHA      HORAINI  HORAFIN     TIEMPO")
              << kRule;

        shared::RecordFile file(RegistroCronometro::kLength);
        if (file.open(path())) {
            const RegistroCronometro blank = blankRecord();
            for (int k = 1; k <= kDays; ++k) {
                // A record of its own: the current day's record must not take a listed one.
                RegistroCronometro day;
                // A log shorter than its 1000 days ends at its last record.
                if (file.read(k, day) == shared::ReadResult::End
                    || day.Tiempo.isText(shared::kBlankStamp))
                    break;
                // A day recorded by another station keeps only its row: blank date and span, end
                // 00:00.
                if (day.Valor != blank.Valor) {
                    day.Tiempo = blank.Tiempo;
                    day.Limite = blank.Limite;
                    day.PosX = 0;
                    day.PosY = 0;
                }
                // Row layout: "  <Tiempo> -- HH:MM --- <Limite>", with the end time from PosX and
                // PosY.
                lines << QStringLiteral("  ") + day.Tiempo.text() + QStringLiteral(" -- ")
                        + shared::zeroPadded(day.PosX, 2) + u':' + shared::zeroPadded(day.PosY, 2)
                        + QStringLiteral(" --- ") + day.Limite.text();
            }
        }
    }
    // The closing rules are added in every case, even when no row was read.
    lines << kRule << kRule;
    return lines;
}

} // namespace caducor
