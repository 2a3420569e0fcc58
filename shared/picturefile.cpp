#include "picturefile.h"

#include "wholefile.h"

#include <QFile>

namespace shared {

QImage readPicture(const QString &path, const std::function<void(QImageReader &)> &setUp)
{
    QFile file(path);
    if (!openFile(file, QIODevice::ReadOnly))
        return {};
    // The opened file tells no name: the reader knows the picture by its content alone, as a
    // reader of the path does whenever the name's ending says nothing true.
    QImageReader reader(&file);
    if (setUp)
        setUp(reader);
    return reader.read();
}

} // namespace shared
