#include "fontfamilies.h"

namespace shared {

QStringList fontFamilies(const QString &family)
{
    QStringList families { family };
    if (family == QLatin1String("Courier New"))
        families << QStringLiteral("Liberation Mono");
    // DejaVu Sans is as wide as Verdana, wider than Lucida Sans Unicode and Tahoma: it would run
    // the panel's line under the buttons on either side and cut the captions of narrow buttons.
    // Its condensed face keeps the design's widths.
    else if (family == QLatin1String("Lucida Sans Unicode") || family == QLatin1String("Tahoma"))
        families << QStringLiteral("DejaVu Sans Condensed") << QStringLiteral("Liberation Sans");
    else if (family == QLatin1String("Verdana"))
        families << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans");
    else
        families << QStringLiteral("Liberation Sans"); // Arial
    return families;
}

} // namespace shared
