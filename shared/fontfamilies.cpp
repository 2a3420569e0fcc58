#include "fontfamilies.h"

namespace shared {

QStringList fontFamilies(const QString &family)
{
    QStringList families { family };
    if (family == QLatin1String("Courier New"))
        families << QStringLiteral("Liberation Mono");
    // Narrower than the design's font, DejaVu Sans would run the panel's line under the
    // buttons on either side; its condensed face fits every line the windows give it.
    else if (family == QLatin1String("Lucida Sans Unicode"))
        families << QStringLiteral("DejaVu Sans Condensed") << QStringLiteral("Liberation Sans");
    else if (family == QLatin1String("Verdana"))
        families << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans");
    else
        families << QStringLiteral("Liberation Sans"); // Arial, Tahoma
    return families;
}

} // namespace shared
