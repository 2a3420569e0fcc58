#pragma once

namespace commands {

// The room picture behind the station buttons.
class RoomPicture
{
public:
    virtual ~RoomPicture() = default;
    // Shows the room picture, or the plain room when there is none.
    virtual void CargarImgFondo() = 0;
};

} // namespace commands
