#pragma once

#include "commands/roompicture.h"

namespace commands {

// Until the room picture is built: the room stays plain.
class RoomPictureStandIn : public RoomPicture
{
public:
    void CargarImgFondo() override { }
};

} // namespace commands
