#pragma once

#include <QByteArray>

namespace sales {

// Card photos as the card file keeps them: baseline JPEG, quality 95, every component sampled
// 1 x 1 (no chroma subsampling, the holder's face keeps its colour edges).
class JpegEncoder
{
public:
    // `rgb` holds `height` rows of `width` pixels, three bytes each (red, green, blue), each row
    // `bytesPerLine` apart. Empty when the image is empty or the encoder fails.
    static QByteArray encode(const uchar *rgb, int width, int height, qsizetype bytesPerLine);
};

} // namespace sales
