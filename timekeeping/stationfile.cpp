#include "timekeeping/stationfile.h"

#include "shared/exchange.h"
#include "shared/paths.h"
#include "shared/recordfile.h"
#include "shared/wholefile.h"

#include <algorithm>
#include <utility>

namespace timekeeping {

namespace {

const QString kFile = shared::underMultimedia(shared::kStationFile);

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

void StationFile::CargarCronometros()
{
    shared::RecordFile file(shared::RegistroCronometro::kLength);
    if (!file.open(path()))
        return;
    const qint64 records = file.recordCount();
    for (qint64 k = 1; k <= records && m_estado.CronometrosCreados() < ConsoleState::MaxCronometros;
         ++k) {
        // A last record cut inside its members (a save cut short) fails here and is left out;
        // so does a damaged span, which no count of the clock could take.
        shared::RegistroCronometro registro;
        if (file.read(k, registro) != shared::ReadResult::Read || !registro.holdsStationSpans())
            break;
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

bool StationFile::CopiarCronometros(bool tmrModeOn)
{
    bool unchanged = false;
    const QByteArray data = tableData(tmrModeOn, &unchanged);
    // The file holds this table already (no station runs): a console left on with nothing
    // running does not sync the disk every 5 s.
    if (unchanged)
        return true;
    return shared::saveWholeFile(path(), data).done();
}

QByteArray StationFile::tableData(bool tmrModeOn)
{
    return tableData(tmrModeOn, nullptr);
}

QByteArray StationFile::tableData(bool tmrModeOn, bool *unchanged)
{
    const QString file = path();
    constexpr int L = shared::RegistroCronometro::kLength;
    constexpr qint64 kHeld = qint64(ConsoleState::MaxCronometros) * L;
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
