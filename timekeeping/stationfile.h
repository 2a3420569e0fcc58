#pragma once

#include "timekeeping/avatars.h"
#include "timekeeping/consolestate.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace timekeeping {

// The shared station file "Multimedia\Kronel.DAT": the console writes the station table there and
// every station client reads its own record of it.
class StationFile
{
public:
    StationFile(ConsoleState &estado, Avatars &avatars, QString programFolder);

    // Builds the table and the buttons' state, avatars included, from the file, up to
    // MaxCronometros stations. A record that cannot be read (a last one cut inside its members
    // too), or holds a span no count can take, is noted and its station set aside as deleted;
    // the file as it was is kept beside it (see damagedCopy).
    void CargarCronometros();
    // Sets aside a loaded station whose record was read but whose session cannot be known (its
    // card session could not be read), as a damaged record's station is set aside. Its record is
    // sound, so the file is not copied: the session it held stays in setAsideSession.
    void setAside(int station);
    // The record that setAside took off `station`; nothing for any other station.
    std::optional<shared::RegistroCronometro> setAsideSession(int station) const
    {
        if (!m_setAsideSessions.contains(station))
            return std::nullopt;
        return m_setAsideSessions.value(station);
    }
    // When the file was last written before the load: the moment at which the loaded sessions
    // had run their times. Invalid when the file was not there.
    const QDateTime &loadedSave() const { return m_loadedSave; }
    // The stations that the load set aside, in order.
    const QList<int> &setAsideStations() const { return m_setAside; }
    // Those of them whose own record could not be read: whether their last session was charged
    // is not known.
    const QList<int> &unreadStations() const { return m_unread; }
    // Where the file as the load found it is kept, when the load set a station aside; empty
    // otherwise, or when no copy could be kept.
    const QString &damagedCopy() const { return m_damagedCopy; }

    // Writes the whole table. The command bytes are kept only while `tmrModeOn`; otherwise
    // they are cleared in the table for good. Records beyond the table keep their bytes.
    bool CopiarCronometros(bool tmrModeOn);
    // What the file holds since the last save that CopiarCronometros made or found done.
    const QByteArray &savedTable() const { return m_savedTable; }
    // The file's bytes as CopiarCronometros writes them, with the table's places and command
    // bytes set as it sets them.
    QByteArray tableData(bool tmrModeOn);

    QString path() const;

private:
    QByteArray tableData(bool tmrModeOn, bool *unchanged);
    // The file as it stands, kept once per load before the first save writes over it.
    const QString &keepCopy();

    ConsoleState &m_estado;
    Avatars &m_avatars;
    QString m_programFolder;
    QList<int> m_setAside;
    QList<int> m_unread;
    QString m_damagedCopy;
    bool m_copyTried = false;
    QMap<int, shared::RegistroCronometro> m_setAsideSessions;
    QDateTime m_loadedSave;
    QByteArray m_savedTable;
};

// A button's colour for a station as the file holds it.
quint32 loadedColor(const shared::RegistroCronometro &registro);

} // namespace timekeeping
