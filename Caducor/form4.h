#pragma once

#include "Caducor/stationclient.h"

#include <QWidget>

class QPlainTextEdit;

namespace caducor {

// The message window: the operator's message, as plain text, above the other windows until the
// user closes it or the station locks.
class Form4 : public QWidget
{
    Q_OBJECT

public:
    explicit Form4(StationClient &client, QWidget *parent = nullptr);

    // Follows the client's message window state and carries out its request.
    void refresh();

    // The message's text box, made with the first message: most stations never get one.
    QPlainTextEdit *TxtMensaje();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void bringForward();

    StationClient &m_client;
    QPlainTextEdit *m_txtMensaje = nullptr;
};

} // namespace caducor
