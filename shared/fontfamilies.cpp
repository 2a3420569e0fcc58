#include "fontfamilies.h"

namespace shared {

QStringList fontFamilies(const QString &family)
{
    QStringList families { family };
    if (family == QLatin1String("Courier New"))
        families << QStringLiteral("Liberation Mono");
    else if (family == QLatin1String("Lucida Sans Unicode") || family == QLatin1String("Verdana"))
        families << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans");
    else
        families << QStringLiteral("Liberation Sans"); // Arial, Tahoma
    return families;
}

} // namespace shared
