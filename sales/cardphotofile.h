#pragma once

#include <QByteArray>
#include <QString>

namespace sales {

// The photo file of a card: "Recursos\Prepago\" + the card number in six digits + ".bdp", a JPEG.
class CardPhotoFile
{
public:
    explicit CardPhotoFile(QString programFolder);

    QString path(qint32 NumeroTarjeta) const;
    bool exists(qint32 NumeroTarjeta) const;

    // Takes the number's photo away, if it has one.
    void remove(qint32 NumeroTarjeta) const;

    // Encodes the picture (rows of RGB bytes) and puts it in place of the number's old photo, if
    // any. A photo that cannot be encoded or written leaves the card without one, never with half
    // a file.
    bool write(qint32 NumeroTarjeta,
               const uchar *rgb,
               int width,
               int height,
               qsizetype bytesPerLine) const;

private:
    QString m_programFolder;
};

} // namespace sales
