/*
 * Turns the design's twips and &H00BBGGRR colour numbers into Qt pixels, rectangles, colours and
 * fonts, and paints widget backgrounds with those colours.
 */
#include "windowlook.h"

#include "fontfamilies.h"

#include <QPalette>
#include <QWidget>

#include <cmath>

namespace shared {

int twipsFromPixels(qreal pixels)
{
    // std::lround rounds halves away from zero, so 2.5 pixels is 37.5 twips and gives 38.
    return int(std::lround(pixels * kTwipsPerPixel));
}

// Each value is truncated on its own, so a width of 1000 twips gives 66 pixels.
QRect rectFromTwips(int left, int top, int width, int height)
{
    return QRect(pixelsFromTwips(left),
                 pixelsFromTwips(top),
                 pixelsFromTwips(width),
                 pixelsFromTwips(height));
}

QColor colorFromRef(quint32 bgr)
{
    // The low byte is red and the third byte is blue; the top byte is ignored. For example,
    // 0x00123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QFont windowFont(const QString &family, qreal points, bool bold)
{
    QFont font;
    font.setFamilies(fontFamilies(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void fillBackground(QWidget *widget, quint32 bgr)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colorFromRef(bgr));
    palette.setColor(QPalette::Base, colorFromRef(bgr));
    widget->setPalette(palette);
}

} // namespace shared
