#include "cardphotofile.h"

#include "sales/jpegencoder.h"

#include "shared/paths.h"
#include "shared/wholefile.h"

#include "platform/plainfile.h"

#include <QFile>
#include <QFileInfo>

namespace sales {

CardPhotoFile::CardPhotoFile(QString programFolder)
    : m_programFolder(std::move(programFolder))
{
}

QString CardPhotoFile::path(qint32 NumeroTarjeta) const
{
    return shared::nativePath(
        QStringLiteral("Recursos\\Prepago\\%1.bdp").arg(NumeroTarjeta, 6, 10, QLatin1Char('0')),
        m_programFolder);
}

bool CardPhotoFile::exists(qint32 NumeroTarjeta) const
{
    return QFileInfo(path(NumeroTarjeta)).isFile();
}

void CardPhotoFile::remove(qint32 NumeroTarjeta) const
{
    platform::removeFile(path(NumeroTarjeta));
}

bool CardPhotoFile::write(
    qint32 NumeroTarjeta, const uchar *rgb, int width, int height, qsizetype bytesPerLine) const
{
    // A number taken over from a deleted card loses the old holder's photo even when the new
    // one cannot be written.
    remove(NumeroTarjeta);
    const QString destino = path(NumeroTarjeta);
    const QByteArray jpeg = JpegEncoder::encode(rgb, width, height, bytesPerLine);
    return !jpeg.isEmpty() && shared::saveWholeFile(destino, jpeg);
}

} // namespace sales
