#pragma once

#include "Caducor/stationclient.h"

#include <QWidget>

class QLabel;

namespace caducor {

// The elapsed-time clock: a small window above all others that cannot be closed.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(StationClient &client, QWidget *parent = nullptr);

    // Follows the client's clock window state and carries out its requests.
    void refresh();

    QLabel *LblTiempo() const { return m_lblTiempo; }
    QLabel *LblEtiqueta() const { return m_lblEtiqueta; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bringForward();

    StationClient &m_client;
    QLabel *m_lblTiempo = nullptr;
    QLabel *m_lblEtiqueta = nullptr;
    bool m_red = false;
    bool m_loaded = false;
};

} // namespace caducor
