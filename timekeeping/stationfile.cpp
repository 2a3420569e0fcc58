#include "timekeeping/stationfile.h"

#include "timekeeping/damagedcopy.h"
#include "timekeeping/logging.h"

#include "shared/exchange.h"
#include "shared/logging.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/wholefile.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace timekeeping {

namespace {

const QString kFile = shared::underMultimedia(shared::kStationFile);
// All that the file holds: one record per station, and no station past the last.
constexpr qint64 kHeld = qint64(ConsoleState::MaxCronometros) * shared::RegistroCronometro::kLength;

// The slot of a station whose record could not be read: deleted, so that its client locks and
// nothing counts, charges, continues or moves a session that nobody can know; "Crear" gives the
// slot a new session. Its button stands where a new one of that number would.
shared::RegistroCronometro setAsideRecord(qint64 station)
{
    shared::RegistroCronometro registro;
    registro.Tiempo = shared::RecordVariant::fromText(QStringLiteral("DEL"));
    registro.Limite = shared::RecordVariant::fromText(QStringLiteral("OFF"));
    registro.Detenido = -1;
    registro.PosX = qint16(room::kTemplateLeft + station * room::kButtonWidth);
    registro.PosY = qint16(room::kTemplateTop);
    return registro;
}

} // namespace

quint32 loadedColor(const shared::RegistroCronometro &registro)
{
    if (registro.Detenido == -1)
        return colores::Detenido;
    return runningColor(registro.Limite);
}

StationFile::StationFile(ConsoleState &estado, Avatars &avatars, QString programFolder)
    : m_estado(estado)
    , m_avatars(avatars)
    , m_programFolder(std::move(programFolder))
{
}

QString StationFile::path() const
{
    return shared::nativePath(kFile, m_programFolder);
}

const QString &StationFile::keepCopy()
{
    if (!std::exchange(m_copyTried, true))
        m_damagedCopy = keepDamagedCopy(path(), kHeld);
    return m_damagedCopy;
}

void StationFile::CargarCronometros()
{
    constexpr int L = shared::RegistroCronometro::kLength;
    m_loadedSave = QFileInfo(path()).lastModified();
    shared::RecordFile file(L);
    if (!file.open(path()))
        return;
    const qint64 records = file.recordCount();
    for (qint64 k = 1; k <= records && m_estado.CronometrosCreados() < ConsoleState::MaxCronometros;
         ++k) {
        QByteArray bytes;
        if (file.readRaw(k, bytes) != shared::ReadResult::Read)
            break;
        shared::RegistroCronometro registro;
        const bool decoded = registro.decode(bytes);
        // A record that cannot be read, or holds a span that no count of the clock could take,
        // is one station's damage: the stations after it still load at their own numbers. Only
        // damage from outside cuts the last record inside its members, since every save lands
        // whole; a station that was running there is set aside too, never dropped unseen.
        if (!decoded || !registro.holdsStationSpans()) {
            const QString damage = decoded ? QStringLiteral("A span no count can take")
                : bytes.size() < L         ? QStringLiteral("The file ends inside its members")
                                           : QStringLiteral("Not a record of this file");
            shared::noteFileFailure(
                qPrintable(QStringLiteral("read record %1 of").arg(k)),
                path(),
                QStringLiteral("%1; its station is set aside as deleted, and %2")
                    .arg(damage, damagedCopyNote(keepCopy())),
                lcTimekeeping);
            m_setAside.append(int(k));
            m_unread.append(int(k));
            registro = setAsideRecord(k);
        }
        StationButton boton;
        boton.BackColor = loadedColor(registro);
        boton.Left = registro.PosX;
        boton.Top = registro.PosY;
        boton.keepInRoom();
        boton.Tag = false;
        boton.Visible = !registro.Tiempo.isText(u"DEL");
        m_avatars.MostrarAvatar(m_estado.addStation(registro, boton));
    }
    file.close();
}

void StationFile::setAside(int station)
{
    if (!m_estado.isLive(station))
        return;
    shared::RegistroCronometro &registro = m_estado.cronometro(station);
    const shared::RegistroCronometro place = registro;
    m_setAsideSessions.insert(station, place);
    registro = setAsideRecord(station);
    registro.PosX = place.PosX;
    registro.PosY = place.PosY;
    StationButton &boton = m_estado.boton(station);
    boton.BackColor = loadedColor(registro);
    boton.Visible = false;
    ++m_estado.CronometrosEliminados;
    m_setAside.append(station);
    std::sort(m_setAside.begin(), m_setAside.end());
}

bool StationFile::CopiarCronometros(bool tmrModeOn)
{
    // The save of every five seconds: a file that fails here fails again at each save.
    const shared::FileStepArea area(lcTimekeeping);
    bool unchanged = false;
    const QByteArray data = tableData(tmrModeOn, &unchanged);
    // The file holds this table already (no station runs): a console left on with nothing
    // running does not sync the disk every 5 s.
    if (!unchanged && !shared::saveWholeFile(path(), data))
        return false;
    m_savedTable = data;
    return true;
}

QByteArray StationFile::tableData(bool tmrModeOn)
{
    return tableData(tmrModeOn, nullptr);
}

QByteArray StationFile::tableData(bool tmrModeOn, bool *unchanged)
{
    const shared::FileStepArea area(lcTimekeeping);
    const QString file = path();
    constexpr int L = shared::RegistroCronometro::kLength;
    // Records past the last station the file can hold are no part of it; the byte after them
    // tells a longer file from a full one.
    const shared::Result<QByteArray> held = shared::readWholeFile(file, kHeld + 1);
    const bool longer = held && held->size() > kHeld;
    const QByteArray previous = held.value_or(QByteArray()).left(kHeld);

    QByteArray data;
    const int count = m_estado.CronometrosCreados();
    data.reserve(qMax(qsizetype(count) * L, previous.size()));
    for (int i = 1; i <= count; ++i) {
        shared::RegistroCronometro &registro = m_estado.cronometro(i);
        const StationButton &boton = m_estado.boton(i);
        registro.PosX = qint16(std::clamp(boton.Left, -32768, 32767));
        registro.PosY = qint16(std::clamp(boton.Top, -32768, 32767));
        if (!tmrModeOn)
            registro.Comando = 0;
        // A record that cannot be written leaves the one the file held.
        std::optional<QByteArray> bytes = shared::encodeWholeRecord(registro);
        if (!bytes) {
            bytes = previous.mid(qsizetype(i - 1) * L, L);
            bytes->append(QByteArray(L - bytes->size(), '\0'));
        }
        data.append(*bytes);
    }
    // Records beyond the table, up to the last station, stay as they were.
    if (previous.size() > data.size())
        data.append(previous.mid(data.size()));
    if (unchanged != nullptr)
        *unchanged = held && !longer && data == previous;
    return data;
}

} // namespace timekeeping
