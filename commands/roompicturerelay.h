#pragma once

#include "commands/roompicture.h"
#include "timekeeping/roombackground.h"

namespace commands {

// The function menu's reload of the room picture, passed to the console's room.
class RoomPictureRelay : public RoomPicture
{
public:
    explicit RoomPictureRelay(timekeeping::RoomBackground &room)
        : m_room(room)
    {
    }
    void CargarImgFondo() override { m_room.CargarImgFondo(); }

private:
    timekeeping::RoomBackground &m_room;
};

} // namespace commands
