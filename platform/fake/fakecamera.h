/*
 * A test camera whose connect hands its fixed frame to the frame handler at once, so the preview
 * path runs inside the call. The connect and disconnect counters and the device and format name
 * lists are public, for a test to read or replace.
 */
#pragma once

#include "platform/camera.h"

namespace platform {

// A camera that hands one fixed frame on every connect; a null frame stands for no camera.
class FakeCamera : public Camera
{
public:
    explicit FakeCamera(QImage fixedFrame = {})
        : m_fixedFrame(std::move(fixedFrame))
    {
    }

    bool connect() override
    {
        ++connects;
        // With a null frame, connect fails and leaves the camera unconnected, but the attempt is
        // still counted.
        if (m_fixedFrame.isNull())
            return false;
        m_connected = true;
        frameArrived(m_fixedFrame);
        return true;
    }
    void disconnect() override
    {
        ++disconnects;
        m_connected = false;
    }
    // After a disconnect this is null again, even though the fixed frame is kept for the next
    // connect.
    QImage frame() const override { return m_connected ? m_fixedFrame : QImage(); }

    QStringList devices() const override { return deviceNames; }
    int device() const override { return m_device; }
    // Any index is stored as given, with no check against deviceNames.
    void setDevice(int index) override { m_device = index; }
    QStringList formats() const override { return formatNames; }
    int format() const override { return m_format; }
    void setFormat(int index) override { m_format = index; }

    bool connected() const { return m_connected; }

    int connects = 0;
    int disconnects = 0;
    QStringList deviceNames { QStringLiteral("Cámara A"), QStringLiteral("Cámara B") };
    QStringList formatNames { QStringLiteral("640x480"), QStringLiteral("320x240") };

private:
    QImage m_fixedFrame;
    bool m_connected = false;
    int m_device = 0;
    int m_format = 0;
};

} // namespace platform
