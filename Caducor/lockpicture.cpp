/*
 * Finds the lock picture in the Fondos folder under the shared path, preferring the station's own
 * file to the common one.
 */
#include "Caducor/lockpicture.h"

#include "Caducor/identity.h"
#include "shared/helpers.h"
#include "shared/paths.h"

namespace caducor {

std::optional<QString> lockPicturePath(const QString &rutaServidor, int number)
{
    // No shared folder yet: nothing to look in.
    if (rutaServidor.isEmpty())
        return std::nullopt;
    const QString names[]
        = { QStringLiteral("Fondos\\Monitor-") + QString::number(number) + QStringLiteral(".jpg"),
            QStringLiteral("Fondos\\Equipos.jpg") };
    // Tried in order; the first that exists is returned, whether or not it decodes.
    for (const QString &name : names) {
        const QString path = shared::nativePath(joinPath(rutaServidor, name));
        if (shared::Existe(path))
            return path;
    }
    return std::nullopt;
}

} // namespace caducor
