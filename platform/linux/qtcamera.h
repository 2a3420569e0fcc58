#pragma once

#include "platform/camera.h"

#include <QMediaCaptureSession>
#include <QVideoSink>

#include <memory>

class QCamera;
class QCameraDevice;

namespace platform {

// The webcam through Qt Multimedia: a camera in a capture session that feeds a video sink.
class QtCamera : public Camera
{
public:
    QtCamera();
    ~QtCamera() override;

    bool connect() override;
    void disconnect() override;
    QImage frame() const override { return m_frame; }

    QStringList devices() const override;
    int device() const override { return m_device; }
    void setDevice(int index) override;
    QStringList formats() const override;
    int format() const override { return m_format; }
    void setFormat(int index) override;

private:
    QCameraDevice chosenDevice() const;
    void applyFormat();

    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    std::unique_ptr<QCamera> m_camera;
    QImage m_frame;
    int m_device = 0;
    int m_format = -1; // the device's own default
};

} // namespace platform
