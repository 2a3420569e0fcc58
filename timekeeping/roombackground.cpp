/*
 * Resolves the room picture under the program folder; CargarImgFondo stores that path only when
 * the file exists, else an empty string, and emits changed either way.
 */
#include "timekeeping/roombackground.h"

#include "shared/helpers.h"
#include "shared/paths.h"

#include <utility>

namespace timekeeping {

RoomBackground::RoomBackground(QString programFolder, QObject *parent)
    : QObject(parent)
    , m_programFolder(std::move(programFolder))
{
}

QString RoomBackground::path() const
{
    return shared::nativePath(QStringLiteral("Multimedia\\Fondos\\Servidor.jpg"), m_programFolder);
}

void RoomBackground::CargarImgFondo()
{
    const QString file = path();
    m_picture = shared::Existe(file) ? file : QString();
    emit changed();
}

} // namespace timekeeping
