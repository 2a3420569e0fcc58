#include "windowlook.h"

#include <QStringList>

#include <cmath>

namespace shared {

int twipsFromPixels(qreal pixels)
{
    return int(std::lround(pixels * kTwipsPerPixel));
}

QRect rectFromTwips(int left, int top, int width, int height)
{
    return QRect(pixelsFromTwips(left),
                 pixelsFromTwips(top),
                 pixelsFromTwips(width),
                 pixelsFromTwips(height));
}

QColor colorFromRef(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QFont windowFont(const QString &family, qreal points, bool bold)
{
    QStringList families { family };
    if (family == QLatin1String("Courier New"))
        families << QStringLiteral("Liberation Mono");
    else if (family == QLatin1String("Lucida Sans Unicode") || family == QLatin1String("Verdana"))
        families << QStringLiteral("DejaVu Sans") << QStringLiteral("Liberation Sans");
    else
        families << QStringLiteral("Liberation Sans"); // Arial, Tahoma
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace shared
