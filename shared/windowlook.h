#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

// How the windows of the programs are drawn up: places and sizes in twips, colours written
// &H00BBGGRR, fonts by family with the stand-ins that Debian installs. A library of its own, so
// that the programs' models link no graphics library.
namespace shared {

// 15 twips to a pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, the fraction dropped.
constexpr int pixelsFromTwips(int twips)
{
    return twips / kTwipsPerPixel;
}

// Pixels (a pointer position, say) to the nearest whole twip.
int twipsFromPixels(qreal pixels);

QRect rectFromTwips(int left, int top, int width, int height);

// A colour written &H00BBGGRR.
QColor colorFromRef(quint32 bgr);

// The tabs of a window that draws its own: the one shown, and the others.
inline constexpr quint32 kActiveTab = 0x00C0C0FF;
inline constexpr quint32 kInactiveTab = 0x00C0FFC0;

// A font of the windows' design, with the metric-compatible families that Debian installs
// standing in where the design's family is missing.
QFont windowFont(const QString &family, qreal points, bool bold = false);

// Fills the widget's background, and the face of an edit box or a list, with a colour written
// &H00BBGGRR.
void fillBackground(QWidget *widget, quint32 bgr);

} // namespace shared
