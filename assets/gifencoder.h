#pragma once

#include <QByteArray>
#include <QImage>

namespace assets {

// A GIF file of one palette picture: the picture's colour table becomes the file's global one.
// Empty when the picture is not an 8-bit palette picture or uses an index past its table.
QByteArray gifFile(const QImage &picture);

} // namespace assets
