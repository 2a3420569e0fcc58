/*
 * Runs a webcam through Qt Multimedia and keeps its latest frame as an image. The constructor
 * attaches the sink to the session once, and connect builds a QCamera for the chosen device,
 * applies the stored format, attaches it to the session and starts it. Each frame the sink reports
 * is converted to a QImage, stored for frame() and passed to frameArrived. The device and format
 * indexes persist across disconnects: setDevice reopens a live camera, and setFormat takes effect
 * at once or at the next connect.
 */
#include "qtcamera.h"

#include "platform/linux/logging.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QVideoFrame>

namespace platform {

QtCamera::QtCamera()
{
    m_session.setVideoSink(&m_sink);
    QObject::connect(
        &m_sink, &QVideoSink::videoFrameChanged, &m_sink, [this](const QVideoFrame &f) {
            // Frames still arriving after disconnect has reset the camera are dropped, so the
            // image stays empty as disconnect leaves it.
            if (!m_camera)
                return;
            m_frame = f.toImage();
            frameArrived(m_frame);
        });
}

QtCamera::~QtCamera()
{
    // Stops the camera and detaches it from the session while the session and sink still exist.
    disconnect();
}

QCameraDevice QtCamera::chosenDevice() const
{
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty())
        return {};
    // An index outside the list falls back to the system default, e.g. m_device 3 with two cameras
    // attached gives the default input.
    return m_device >= 0 && m_device < inputs.size() ? inputs.at(m_device)
                                                     : QMediaDevices::defaultVideoInput();
}

bool QtCamera::connect()
{
    // Dropping any earlier camera first means a repeated connect, as setDevice makes, replaces the
    // camera rather than running two.
    disconnect();
    const QCameraDevice device = chosenDevice();
    if (device.isNull()) {
        noteRefusal(QStringLiteral("connect the camera"), QStringLiteral("No camera is attached"));
        return false;
    }
    m_camera = std::make_unique<QCamera>(device);
    // The format is set before start so the camera opens in it.
    applyFormat();
    m_session.setCamera(m_camera.get());
    m_camera->start();
    if (m_camera->error() == QCamera::NoError)
        return true;
    noteRefusal(QStringLiteral("connect the camera \"%1\"").arg(device.description()),
                m_camera->errorString());
    return false;
}

void QtCamera::disconnect()
{
    if (m_camera) {
        m_camera->stop();
        m_session.setCamera(nullptr);
        m_camera.reset();
    }
    m_frame = QImage();
}

QStringList QtCamera::devices() const
{
    QStringList names;
    for (const QCameraDevice &d : QMediaDevices::videoInputs())
        names.append(d.description());
    return names;
}

void QtCamera::setDevice(int index)
{
    if (index == m_device)
        return;
    m_device = index;
    m_format = -1;
    // Only a live camera is reopened; otherwise the next connect picks up the new device.
    if (m_camera)
        connect();
}

QStringList QtCamera::formats() const
{
    QStringList names;
    // Listed from the device connect would choose and in its own order, so an index here is one
    // applyFormat can use.
    for (const QCameraFormat &f : chosenDevice().videoFormats()) {
        names.append(QStringLiteral("%1 x %2, %3 fps, %4")
                         .arg(f.resolution().width())
                         .arg(f.resolution().height())
                         .arg(f.maxFrameRate())
                         .arg(QVideoFrameFormat::pixelFormatToString(f.pixelFormat())));
    }
    return names;
}

void QtCamera::setFormat(int index)
{
    m_format = index;
    // With no camera the index is only stored and is applied at the next connect.
    applyFormat();
}

void QtCamera::applyFormat()
{
    if (!m_camera)
        return;
    const QList<QCameraFormat> formats = m_camera->cameraDevice().videoFormats();
    // The device default (-1) or an index past the list leaves the camera in the device's own
    // format.
    if (m_format >= 0 && m_format < formats.size())
        m_camera->setCameraFormat(formats.at(m_format));
}

} // namespace platform
