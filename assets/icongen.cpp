// Writes the console's icon, a stopwatch, as a Windows icon file with a 32 x 32 and a 16 x 16
// image. The entries are 32-bit bitmaps with their mask, the form every reader of the format
// takes.

#include "littleendian.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

using assets::put16;
using assets::put32;

// Drawn on a 32-unit grid and scaled, so both sizes show the same glyph.
QImage stopwatch(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);

    const QColor ink(0x20, 0x30, 0x48);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(13, 1, 6, 4), 1, 1); // crown
    painter.drawRect(QRectF(15, 4, 2, 3));

    painter.setPen(QPen(ink, 2.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16, 18.5), 12, 12);

    // The time run so far, as a wedge from twelve o'clock.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE0, 0x40, 0x30));
    painter.drawPie(QRectF(7, 9.5, 18, 18), 90 * 16, -120 * 16);

    painter.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16, 18.5), QPointF(16, 10));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A bitmap entry: the header gives twice the height, for the colour rows and the mask rows
// that follow them, both bottom row first.
QByteArray bitmapEntry(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(2 * h));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // no compression
    put32(out, quint32(w * h * 4 + maskStride * h));
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray maskRow(maskStride, '\0');
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) < 128)
                maskRow[x / 8] = char(maskRow[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(maskRow);
    }
    return out;
}

QByteArray iconFile(const QList<QImage> &images)
{
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, quint16(images.size()));
    QList<QByteArray> entries;
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const QImage &image : images) {
        const QByteArray entry = bitmapEntry(image);
        out.append(char(image.width()));
        out.append(char(image.height()));
        out.append('\0'); // no palette
        out.append('\0');
        put16(out, 1);
        put16(out, 32);
        put32(out, quint32(entry.size()));
        put32(out, offset);
        offset += quint32(entry.size());
        entries.append(entry);
    }
    for (const QByteArray &entry : entries)
        out.append(entry);
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: icongen <file.ico>\n", stderr);
        return 2;
    }
    const QByteArray bytes = iconFile({ stopwatch(32), stopwatch(16) });
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "icongen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
