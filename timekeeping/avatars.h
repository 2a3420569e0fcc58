#pragma once

namespace timekeeping {

// The stations' avatar pictures.
class Avatars
{
public:
    virtual ~Avatars() = default;
    // Gives the button of a newly created station its picture.
    virtual void MostrarAvatar(int station) = 0;
    // Gives the selected station's button its next picture.
    virtual void CambiarAvatar() = 0;
};

} // namespace timekeeping
