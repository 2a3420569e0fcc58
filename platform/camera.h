#pragma once

#include <QImage>
#include <QStringList>

#include <functional>

namespace platform {

// A webcam: a preview whose frames a window shows, the current frame for a photo, and the choice
// of device and video format. Without a camera every call does nothing and there is no frame.
class Camera
{
public:
    virtual ~Camera() = default;

    // Starts the chosen device; false when there is none to start.
    virtual bool connect() = 0;
    virtual void disconnect() = 0;
    // The last frame since the connect; null when none has come.
    virtual QImage frame() const = 0;

    virtual QStringList devices() const = 0;
    virtual int device() const = 0;
    virtual void setDevice(int index) = 0;
    // The chosen device's video formats.
    virtual QStringList formats() const = 0;
    virtual int format() const = 0;
    virtual void setFormat(int index) = 0;

    // Called with each frame while connected.
    void setFrameHandler(std::function<void(const QImage &)> handler)
    {
        m_frameHandler = std::move(handler);
    }

protected:
    void frameArrived(const QImage &frame)
    {
        if (m_frameHandler)
            m_frameHandler(frame);
    }

private:
    std::function<void(const QImage &)> m_frameHandler;
};

} // namespace platform
