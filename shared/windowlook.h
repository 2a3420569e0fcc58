#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

// How the windows of the programs are drawn up: places and sizes in twips, colours written
// &H00BBGGRR, fonts by family with the stand-ins that Debian installs. Headers only, so that the
// programs' logic links no graphics library.
namespace shared {

// 15 twips to a pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, the fraction dropped.
constexpr int pixelsFromTwips(int twips)
{
    return twips / kTwipsPerPixel;
}

inline QRect rectFromTwips(int left, int top, int width, int height)
{
    return QRect(pixelsFromTwips(left),
                 pixelsFromTwips(top),
                 pixelsFromTwips(width),
                 pixelsFromTwips(height));
}

// A colour written &H00BBGGRR.
inline QColor colorFromRef(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// A font of the windows' design, with the metric-compatible families that Debian installs
// standing in where the design's family is missing.
inline QFont windowFont(const QString &family, qreal points, bool bold = false)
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
