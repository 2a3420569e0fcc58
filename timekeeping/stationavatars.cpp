#include "timekeeping/stationavatars.h"

#include "shared/helpers.h"
#include "shared/paths.h"
#include "shared/wholefile.h"

#include <utility>

namespace timekeeping {

QString avatarPicturePath(const QString &programFolder, int number)
{
    return shared::nativePath(QStringLiteral("Iconos\\Avatar-%1.gif").arg(number), programFolder);
}

StationAvatars::StationAvatars(QString programFolder, ConsoleState &estado)
    : m_programFolder(std::move(programFolder))
    , m_estado(estado)
{
}

QString StationAvatars::path() const
{
    return shared::nativePath(QStringLiteral("Recursos\\Kronel.AVR"), m_programFolder);
}

bool StationAvatars::existePicture(int number) const
{
    return shared::Existe(avatarPicturePath(m_programFolder, number));
}

void StationAvatars::CargarAvatares()
{
    const QString file = path();
    if (!shared::Existe(file)) {
        // A file in the way of the folder, or a folder in the way of the file, keeps number 0.
        m_loaded
            = shared::saveWholeFile(file, QByteArray(ConsoleState::MaxCronometros, '\x01')).done();
        if (m_loaded)
            TablaAvatares.fill(1);
        return;
    }
    const std::optional<QByteArray> bytes
        = shared::readWholeFile(file, ConsoleState::MaxCronometros);
    if (!bytes)
        return;
    m_loaded = true;
    if (bytes->isEmpty()) {
        TablaAvatares.fill(1);
        shared::saveWholeFile(file, QByteArray(ConsoleState::MaxCronometros, '\x01'));
        return;
    }
    // Stations past the end of a short file start from the first avatar, as a new file has it.
    for (int i = 0; i < ConsoleState::MaxCronometros; ++i)
        TablaAvatares[i] = i < bytes->size() ? quint8(bytes->at(i)) : quint8(1);
}

void StationAvatars::CopiarAvatares()
{
    const QString file = path();
    // Numbers never read are all 0: written, they would lose every station's choice.
    if (!m_loaded)
        return;
    shared::setNormalAttributes(file);
    QByteArray bytes;
    for (const quint8 number : TablaAvatares)
        bytes.append(char(number));
    shared::saveWholeFile(file, bytes);
}

void StationAvatars::MostrarAvatar(int station)
{
    if (station < 1 || station > m_estado.CronometrosCreados()
        || station > ConsoleState::MaxCronometros)
        return;
    const int number = TablaAvatares[station - 1];
    m_estado.boton(station).Avatar = number != 0 && existePicture(number) ? number : 0;
}

void StationAvatars::CambiarAvatar()
{
    const int s = m_estado.CronometroSeleccionado;
    if (s < 1 || s > ConsoleState::MaxCronometros)
        return;
    quint8 &number = TablaAvatares[s - 1];
    number = number < 255 && existePicture(number + 1) ? quint8(number + 1) : quint8(1);
    MostrarAvatar(s);
}

} // namespace timekeeping
