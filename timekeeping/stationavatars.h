#pragma once

#include "timekeeping/avatars.h"
#include "timekeeping/consolestate.h"

#include <QString>

#include <array>

namespace timekeeping {

// "Iconos\Avatar-n.gif" under the program folder.
QString avatarPicturePath(const QString &programFolder, int number);

// The avatar numbers of the stations, kept in "Recursos\Kronel.AVR" (one byte per station), and
// the button pictures they choose. A button shows avatar number 0 as the built-in picture.
class StationAvatars : public Avatars
{
public:
    // `estado` holds the buttons that show the pictures.
    StationAvatars(QString programFolder, ConsoleState &estado);

    void CargarAvatares() override;
    void CopiarAvatares() override;
    void MostrarAvatar(int station) override;
    void CambiarAvatar() override;

    QString path() const;

    // Number 0 until the file is read: no picture of that number is expected.
    std::array<quint8, ConsoleState::MaxCronometros> TablaAvatares {};

private:
    bool existePicture(int number) const;

    QString m_programFolder;
    ConsoleState &m_estado;
    bool m_loaded = false;
};

} // namespace timekeeping
