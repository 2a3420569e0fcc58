#pragma once

#include <QtGlobal>

namespace sales {

// The photo of a new card, which the card window takes from the webcam or a picture file: written
// to the photo file of the card's number once the card is saved.
class CardPhotos
{
public:
    virtual ~CardPhotos() = default;
    virtual void writePhoto(qint32 NumeroTarjeta) = 0;
};

} // namespace sales
