#pragma once

#include "Caducor/stationclient.h"

#include <QWidget>

class QLabel;

namespace caducor {

// The lock-picture window: the lock picture over the whole screen, or, without one, an almost
// transparent disabled cover through which the lock window stays visible.
class Form3 : public QWidget
{
    Q_OBJECT

public:
    explicit Form3(QWidget *parent = nullptr);

    // Over the whole screen with the picture of this file. False, with nothing changed, when the
    // file holds no picture that can be shown.
    bool showPicture(const QString &path);
    // No picture: the cover, over the whole screen when it can be translucent, else of no size.
    void makeCover(bool translucent);
    // Back to its state at load: disabled, no picture.
    void clear();
    void refresh(const PictureWindowState &state, bool focused);

    QLabel *ImgFondo() const { return m_imgFondo; }

signals:
    void ImgFondo_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void coverScreen();

    QLabel *m_imgFondo = nullptr;
};

} // namespace caducor
