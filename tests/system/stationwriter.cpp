// Saves the shared station file again and again with the console's own save, generation after
// generation, as fast as it can: stationwriter <program folder> <first> <last>.

#include "tests/system/stationgeneration.h"
#include "timekeeping/avatars.h"
#include "timekeeping/consolestate.h"
#include "timekeeping/stationfile.h"

#include <QDir>
#include <QString>

#include <cstdio>

namespace {

class NoAvatars : public timekeeping::Avatars
{
public:
    void CargarAvatares() override { }
    void CopiarAvatares() override { }
    void MostrarAvatar(int /*station*/) override { }
    void CambiarAvatar() override { }
};

// The save takes the positions from the buttons.
void setGeneration(timekeeping::ConsoleState &estado, int station, qint64 n)
{
    estado.cronometro(station) = stationgeneration::record(n);
    estado.boton(station).Left = estado.cronometro(station).PosX;
    estado.boton(station).Top = estado.cronometro(station).PosY;
}

} // namespace

int main(int argc, char *argv[])
{
    bool firstOk = false;
    bool lastOk = false;
    const qint64 first = argc == 4 ? QString::fromLocal8Bit(argv[2]).toLongLong(&firstOk) : 0;
    const qint64 last = argc == 4 ? QString::fromLocal8Bit(argv[3]).toLongLong(&lastOk) : 0;
    if (!firstOk || !lastOk || first < 1 || last < first) {
        std::fputs("usage: stationwriter <program folder> <first> <last>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(QDir(folder).filePath(QStringLiteral("Multimedia"))))
        return 1;

    timekeeping::ConsoleState estado;
    for (int station = 1; station <= timekeeping::ConsoleState::MaxCronometros; ++station)
        estado.addStation(stationgeneration::record(first), {});
    NoAvatars avatars;
    timekeeping::StationFile file(estado, avatars, folder);
    for (qint64 n = first; n <= last; ++n) {
        for (int station = 1; station <= estado.CronometrosCreados(); ++station)
            setGeneration(estado, station, n);
        // The command bytes are kept, as while a remote command is pending.
        if (!file.CopiarCronometros(true)) {
            std::fprintf(stderr, "stationwriter: save %lld failed\n", static_cast<long long>(n));
            return 1;
        }
    }
    return 0;
}
