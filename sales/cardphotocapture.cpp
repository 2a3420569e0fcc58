/*
 * Wraps the camera, the choice dialogs and the photo file for the card window. The constructor
 * gives the preview callback to the camera, and the destructor takes it back and disconnects.
 * choosePicture keeps the last readable picture in m_chosen. takePhoto draws either the camera's
 * current frame or that picture onto a white image the size of the card area, and records whether
 * anything was drawn. writePhoto encodes that image under the card's number, but only when
 * takePhoto found a picture.
 */
#include "sales/cardphotocapture.h"

#include "platform/camera.h"
#include "platform/choicedialogs.h"
#include "platform/pendingevents.h"

#include "shared/picturefile.h"

#include <QPainter>

namespace sales {

CardPhotoCapture::CardPhotoCapture(const QString &programFolder,
                                   platform::Camera &camera,
                                   platform::PendingEvents &pendingEvents,
                                   platform::ChoiceDialogs &dialogs,
                                   std::function<void(const QImage &)> showFrame)
    : m_camera(camera)
    , m_pendingEvents(pendingEvents)
    , m_dialogs(dialogs)
    , m_file(programFolder)
{
    m_camera.setFrameHandler(std::move(showFrame));
}

CardPhotoCapture::~CardPhotoCapture()
{
    // The handler is cleared before the camera disconnects, so a frame that arrives during the
    // disconnect reaches no handler.
    m_camera.setFrameHandler({});
    m_camera.disconnect();
}

void CardPhotoCapture::connectCamera()
{
    m_pendingEvents.process();
    m_camera.connect();
}

void CardPhotoCapture::disconnectCamera()
{
    m_pendingEvents.process();
    m_camera.disconnect();
}

void CardPhotoCapture::configureCamera()
{
    m_pendingEvents.process();
    const int format = m_dialogs.chooseItem(QStringLiteral("Formato de Video"),
                                            QStringLiteral("Formato:"),
                                            m_camera.formats(),
                                            m_camera.format());
    // A negative answer from the dialog keeps the current format; the device choice below works
    // the same way.
    if (format >= 0)
        m_camera.setFormat(format);
    const int device = m_dialogs.chooseItem(QStringLiteral("Origen de Video"),
                                            QStringLiteral("Cámara:"),
                                            m_camera.devices(),
                                            m_camera.device());
    if (device >= 0)
        m_camera.setDevice(device);
}

std::optional<QImage> CardPhotoCapture::choosePicture()
{
    const QString path = m_dialogs.openFile(
        QStringLiteral("Abrir"),
        QStringLiteral("Todos los archivos de imagen (*.jpg *.jpeg *.gif *.bmp)"));
    if (path.isEmpty())
        return std::nullopt;
    const QImage picture = shared::readPicture(path);
    if (!picture.isNull())
        m_chosen = picture;
    return picture;
}

const QImage &CardPhotoCapture::takePhoto(bool fromCamera, QSize area)
{
    // The image starts white every time. Any part of the area the frame does not cover stays
    // white, and so does the whole area when there is no picture.
    m_photo = QImage(area, QImage::Format_RGB888);
    m_photo.fill(Qt::white);
    QPainter painter(&m_photo);
    if (fromCamera) {
        // The frame keeps its own size, at the area's top left.
        const QImage frame = m_camera.frame();
        m_hasPicture = !frame.isNull();
        if (m_hasPicture)
            painter.drawImage(QPoint(0, 0), frame);
    } else {
        m_hasPicture = !m_chosen.isNull();
        if (m_hasPicture)
            painter.drawImage(m_photo.rect(), m_chosen);
    }
    painter.end();
    return m_photo;
}

QImage CardPhotoCapture::photo(qint32 NumeroTarjeta) const
{
    return m_file.exists(NumeroTarjeta) ? shared::readPicture(m_file.path(NumeroTarjeta))
                                        : QImage();
}

void CardPhotoCapture::writePhoto(qint32 NumeroTarjeta)
{
    // Nothing is written when the last photo taken held no picture, so the card's existing photo
    // file is left as it is.
    if (!m_hasPicture)
        return;
    const QImage rgb = m_photo.convertToFormat(QImage::Format_RGB888);
    m_file.write(NumeroTarjeta, rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine());
}

} // namespace sales
