#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

#include <functional>

namespace shared {

// The picture in the file at `path`, read as `setUp` sets the reader up; a null picture when the
// file holds none or is no file. Opened as every file of the programs is, so that a pipe in a
// picture's place holds up no window.
QImage readPicture(const QString &path, const std::function<void(QImageReader &)> &setUp = {});

} // namespace shared
