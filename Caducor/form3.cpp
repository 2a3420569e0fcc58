/*
 * Shows the lock picture across the screen or, without one, a cover, and keeps its visibility and
 * enabled state in step with the client's picture window state. Clicks on the picture are passed
 * out as ImgFondo_Click.
 */
#include "Caducor/form3.h"

#include "shared/picturefile.h"

#include <QCloseEvent>
#include <QLabel>
#include <QScreen>

namespace caducor {

Form3::Form3(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Caducor"));
    m_imgFondo = new QLabel(this);
    // The picture is stretched to the label, which coverScreen sizes to the whole screen.
    m_imgFondo->setScaledContents(true);
    m_imgFondo->installEventFilter(this);
    // Starts as it is after clear: disabled, opaque and with no picture.
    clear();
}

void Form3::clear()
{
    setEnabled(false);
    setWindowOpacity(1.0);
    m_imgFondo->clear();
    m_imgFondo->hide();
}

void Form3::coverScreen()
{
    const QRect screenArea = screen()->geometry();
    setGeometry(screenArea);
    m_imgFondo->setGeometry(QRect(QPoint(0, 0), screenArea.size()));
}

bool Form3::showPicture(const QString &path)
{
    const QSize screenSize = screen()->geometry().size();
    const QImage picture = shared::readPicture(path, [&](QImageReader &reader) {
        reader.setAutoTransform(true);
        // Decoded no larger than the screen it is stretched to.
        const QSize size = reader.size();
        if (size.isValid()
            && (size.width() > screenSize.width() || size.height() > screenSize.height()))
            reader.setScaledSize(screenSize);
    });
    // Full screen and opaque with nothing to click, it would hold the lock window disabled.
    if (picture.isNull())
        return false;
    // The window and label take the screen's size only once a picture has decoded.
    coverScreen();
    m_imgFondo->setPixmap(QPixmap::fromImage(picture));
    m_imgFondo->show();
    setWindowOpacity(1.0);
    setEnabled(true);
    return true;
}

void Form3::makeCover(bool translucent)
{
    setEnabled(false);
    if (!translucent) {
        // Drawn opaque it would hide the lock window.
        resize(0, 0);
        return;
    }
    // An opacity of 3/255, about 1.2%, keeps the cover all but invisible.
    setWindowOpacity(3.0 / 255.0);
    coverScreen();
}

void Form3::refresh(const PictureWindowState &state, bool focused)
{
    // Hidden while the state is not loaded or not visible; when shown, enabled follows the state.
    if (!state.loaded || !state.visible) {
        hide();
        return;
    }
    setEnabled(state.enabled);
    show();
    if (focused) {
        raise();
        activateWindow();
    }
}

void Form3::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

bool Form3::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_imgFondo && event->type() == QEvent::MouseButtonRelease)
        emit ImgFondo_Click();
    return QWidget::eventFilter(watched, event);
}

} // namespace caducor
