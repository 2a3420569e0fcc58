#pragma once

#include "sales/cardphotofile.h"
#include "sales/cardphotos.h"

#include <QImage>
#include <QSize>

#include <functional>
#include <optional>

namespace platform {
class Camera;
class ChoiceDialogs;
class PendingEvents;
} // namespace platform

namespace sales {

// The card window's photo work: the webcam, whose frames the window's preview area shows, with
// its format and source dialogs; a picture chosen from a file; the photo of a new card taken from
// either and written to the photo file of the card's number once the card is saved; and the
// photo of a card found on file.
class CardPhotoCapture : public CardPhotos
{
public:
    CardPhotoCapture(const QString &programFolder,
                     platform::Camera &camera,
                     platform::PendingEvents &pendingEvents,
                     platform::ChoiceDialogs &dialogs,
                     std::function<void(const QImage &)> showFrame);
    ~CardPhotoCapture() override;

    void connectCamera();
    // The window takes the frame it shows away first.
    void disconnectCamera();
    // Pending events first, then the driver's video format dialog and its video source dialog.
    void configureCamera();

    // The picture dialog. Nothing when no file was chosen; else the picture, null when the file
    // could not be read, which leaves the picture chosen before.
    std::optional<QImage> choosePicture();

    // The photo of a new card, the size of the card area: the webcam's frame at its top left
    // while the preview is shown, else the chosen picture stretched over it.
    const QImage &takePhoto(bool fromCamera, QSize area);
    // The photo taken holds a picture.
    bool hasPicture() const { return m_hasPicture; }

    // The photo of a card on file; null when it has none.
    QImage photo(qint32 NumeroTarjeta) const;

    void writePhoto(qint32 NumeroTarjeta) override;

private:
    platform::Camera &m_camera;
    platform::PendingEvents &m_pendingEvents;
    platform::ChoiceDialogs &m_dialogs;
    CardPhotoFile m_file;
    // The picture chosen from a file.
    QImage m_chosen;
    // The card area's drawn image.
    QImage m_photo;
    bool m_hasPicture = false;
};

} // namespace sales
