#pragma once

namespace timekeeping {

// The stations' avatar pictures.
class Avatars
{
public:
    virtual ~Avatars() = default;
    // Start-up: the stations' avatar numbers from their file, before any button exists.
    virtual void CargarAvatares() = 0;
    // Exit: the avatar numbers back to their file.
    virtual void CopiarAvatares() = 0;
    // Gives a station's button the picture of its avatar number.
    virtual void MostrarAvatar(int station) = 0;
    // Gives the selected station's button its next picture.
    virtual void CambiarAvatar() = 0;
};

} // namespace timekeeping
