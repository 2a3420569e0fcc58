#pragma once

#include <QObject>
#include <QString>

namespace timekeeping {

// The room picture behind the station buttons, "Multimedia\Fondos\Servidor.jpg", which the
// operator supplies. The model knows only whether the file is there; the window loads it.
class RoomBackground : public QObject
{
    Q_OBJECT

public:
    explicit RoomBackground(QString programFolder, QObject *parent = nullptr);

    // Looks for the picture again; `changed` follows.
    void CargarImgFondo();

    // The picture's file when it was there at the last look; empty for the plain room.
    const QString &picture() const { return m_picture; }
    QString path() const;

signals:
    void changed();

private:
    QString m_programFolder;
    QString m_picture;
};

} // namespace timekeeping
