// Writes the stations' avatar pictures "Avatar-1.gif" to "Avatar-3.gif": three small faces in
// eight colours, drawn without smoothing so that every pixel keeps a colour of the palette.

#include "gifencoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <cstdio>
#include <functional>

namespace {

constexpr int kSize = 32; // the station buttons show their avatars at this size

const QList<QRgb> kPalette {
    qRgb(0xF4, 0xF0, 0xE8), // background
    qRgb(0x20, 0x30, 0x48), // ink
    qRgb(0xF0, 0xC8, 0xA0), // skin
    qRgb(0x30, 0x70, 0xC0), // blue
    qRgb(0x40, 0xA0, 0x50), // green
    qRgb(0xE0, 0x80, 0x30), // orange
    qRgb(0xA0, 0xA8, 0xB0), // grey
    qRgb(0xFF, 0xFF, 0xFF), // white
};

QColor colour(int index)
{
    return QColor(kPalette.at(index));
}

// A player in a blue shirt.
void player(QPainter &p)
{
    p.setBrush(colour(3));
    p.drawChord(QRect(4, 20, 24, 22), 0, 180 * 16);
    p.setBrush(colour(2));
    p.drawEllipse(QRect(10, 5, 12, 14));
    p.setBrush(colour(1));
    p.drawRect(13, 10, 2, 2);
    p.drawRect(18, 10, 2, 2);
    p.drawRect(14, 15, 5, 1);
}

// A robot with a green lamp.
void robot(QPainter &p)
{
    p.setBrush(colour(6));
    p.drawRect(7, 9, 18, 16);
    p.drawRect(11, 26, 10, 4);
    p.setBrush(colour(4));
    p.drawEllipse(QRect(14, 2, 4, 4));
    p.drawRect(15, 6, 1, 3);
    p.setBrush(colour(7));
    p.drawRect(10, 13, 4, 4);
    p.drawRect(18, 13, 4, 4);
    p.setBrush(colour(1));
    p.drawRect(11, 20, 10, 2);
}

// An orange cat.
void cat(QPainter &p)
{
    p.setBrush(colour(5));
    p.drawPolygon(QPolygon({ QPoint(6, 4), QPoint(13, 10), QPoint(6, 14) }));
    p.drawPolygon(QPolygon({ QPoint(25, 4), QPoint(18, 10), QPoint(25, 14) }));
    p.drawEllipse(QRect(5, 8, 22, 20));
    p.setBrush(colour(1));
    p.drawRect(11, 15, 3, 3);
    p.drawRect(18, 15, 3, 3);
    p.drawRect(15, 21, 2, 2);
}

QImage avatar(const std::function<void(QPainter &)> &draw)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(colour(0));
    QPainter painter(&image);
    painter.setPen(colour(1));
    draw(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_Indexed8, kPalette, Qt::AvoidDither);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: avatargen <folder>\n", stderr);
        return 2;
    }
    const QDir folder(QFile::decodeName(argv[1]));
    const QList<std::function<void(QPainter &)>> faces { player, robot, cat };
    for (int n = 1; n <= faces.size(); ++n) {
        const QByteArray bytes = assets::gifFile(avatar(faces.at(n - 1)));
        QFile file(folder.filePath(QStringLiteral("Avatar-%1.gif").arg(n)));
        if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
            || !file.flush()) {
            std::fprintf(stderr, "avatargen: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
