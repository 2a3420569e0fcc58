#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QtGlobal>

namespace caducor {

// The lock window and the clock window let the desktop show through a little: 212 of 255.
inline constexpr double kTranslucentOpacity = 212.0 / 255.0;

// Sizes are drawn up in twips, 15 to a pixel at 96 dots per inch.
constexpr int fromTwips(int twips)
{
    return (twips + 7) / 15;
}

// A colour written &H00BBGGRR.
inline QColor fromColorRef(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline QFont windowFont(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace caducor
