#pragma once

#include "timekeeping/avatars.h"
#include "timekeeping/consolestate.h"

#include <QString>

namespace timekeeping {

// The shared station file "Multimedia\Kronel.DAT": the console writes the station table there and
// every station client reads its own record of it.
class StationFile
{
public:
    StationFile(ConsoleState &estado, Avatars &avatars, QString programFolder);

    // Builds the table and the buttons' state, avatars included, from the file, up to
    // MaxCronometros stations. A record that cannot be read, or holds a span no count can take,
    // is noted and its station set aside as deleted; the file as it was is kept beside it (see
    // damagedCopyPath). A last record that the file holds only in part is left out.
    void CargarCronometros();

    // Writes the whole table. The command bytes are kept only while `tmrModeOn`; otherwise
    // they are cleared in the table for good. Records beyond the table keep their bytes.
    bool CopiarCronometros(bool tmrModeOn);
    // The file's bytes as CopiarCronometros writes them, with the table's places and command
    // bytes set as it sets them.
    QByteArray tableData(bool tmrModeOn);

    QString path() const;
    // "Kronel.DAT.damaged" beside the file: the file as the load that met a damaged record
    // found it, replaced by the next such load.
    QString damagedCopyPath() const;

private:
    QByteArray tableData(bool tmrModeOn, bool *unchanged);

    ConsoleState &m_estado;
    Avatars &m_avatars;
    QString m_programFolder;
};

// A button's colour for a station as the file holds it.
quint32 loadedColor(const shared::RegistroCronometro &registro);

} // namespace timekeeping
