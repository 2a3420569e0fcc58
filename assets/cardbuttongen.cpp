// Writes the pictures of the card window's four buttons into the given folder, 32 x 32 on a
// transparent ground: "camera.png" (connect the webcam), "camera-settings.png" (configure it),
// "card-reset.png" (reset the points or delete the card) and "picture-file.png" (choose a
// picture). The window shows them on its resting images and on the buttons beneath, which lie on
// its red mark.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

constexpr int kSize = 32;

const QColor kInk(0x20, 0x30, 0x48);
const QColor kBody(0xE8, 0xEC, 0xF0);
const QColor kLens(0x30, 0x70, 0xC0);

// A webcam: the round head with its lens, on a foot.
void webcam(QPainter &p, const QPointF &centre, qreal radius)
{
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(kBody);
    p.drawRect(QRectF(centre.x() - radius * 0.7, centre.y() + radius + 1, radius * 1.4, 2.5));
    p.drawLine(QPointF(centre.x(), centre.y() + radius),
               QPointF(centre.x(), centre.y() + radius + 1));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(kInk);
    p.drawEllipse(centre, radius * 0.55, radius * 0.55);
    p.setPen(Qt::NoPen);
    p.setBrush(kLens);
    p.drawEllipse(centre, radius * 0.35, radius * 0.35);
    p.setBrush(Qt::white);
    p.drawEllipse(centre + QPointF(-radius * 0.15, -radius * 0.15), radius * 0.12, radius * 0.12);
}

void camera(QPainter &p)
{
    webcam(p, QPointF(16, 13), 11);
}

// The webcam beside a cog wheel.
void cameraSettings(QPainter &p)
{
    webcam(p, QPointF(12, 11), 9);
    const QPointF centre(23, 22);
    QPainterPath cog;
    for (int k = 0; k < 16; ++k) {
        const qreal angle = k * std::numbers::pi / 8;
        const qreal radius = (k % 2 == 0) ? 8.0 : 5.8;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (k == 0)
            cog.moveTo(point);
        else
            cog.lineTo(point);
    }
    cog.closeSubpath();
    cog.addEllipse(centre, 2.4, 2.4);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(0xA0, 0xA8, 0xB0));
    p.drawPath(cog);
}

// A prepaid card struck out in red.
void cardReset(QPainter &p)
{
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(0xF0, 0xC0, 0x40));
    p.drawRoundedRect(QRectF(2, 7, 26, 17), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(3, 11, 24, 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 17, 11, 3));
    p.setPen(QPen(QColor(0xD0, 0x10, 0x10), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 17), QPointF(29, 28));
    p.drawLine(QPointF(29, 17), QPointF(18, 28));
}

// A framed landscape: sky, sun and a green hill.
void pictureFile(QPainter &p)
{
    const QRectF frame(3, 5, 26, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x90, 0xC8, 0xF0));
    p.drawRect(frame);
    p.setBrush(QColor(0xF8, 0xD0, 0x30));
    p.drawEllipse(QPointF(22, 11), 3, 3);
    p.setBrush(QColor(0x40, 0xA0, 0x50));
    p.drawPolygon(QPolygonF({ QPointF(3, 27),
                              QPointF(3, 20),
                              QPointF(11, 13),
                              QPointF(18, 21),
                              QPointF(22, 18),
                              QPointF(29, 24),
                              QPointF(29, 27) }));
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
}

bool write(const QString &path, const std::function<void(QPainter &)> &draw)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: cardbuttongen <folder>\n", stderr);
        return 2;
    }
    const QDir folder(QFile::decodeName(argv[1]));
    const std::initializer_list<std::pair<const char *, std::function<void(QPainter &)>>> pictures {
        { "camera.png", camera },
        { "camera-settings.png", cameraSettings },
        { "card-reset.png", cardReset },
        { "picture-file.png", pictureFile },
    };
    for (const auto &picture : pictures) {
        const QString path = folder.filePath(QString::fromLatin1(picture.first));
        if (!write(path, picture.second)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
