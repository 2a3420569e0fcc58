#pragma once

#include "Caducor/stationclient.h"

#include <QTimer>
#include <QWidget>

#include <array>

class QLabel;
class QListWidget;

namespace caducor {

// The lock window: it carries the client's timer, shows the lock state's texts and forwards the
// operator's keys and clicks to the client.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(StationClient &client, QWidget *parent = nullptr);

    // The Load event: the client's start-up, then the first tick after 10 ms.
    void start();
    // One tick of TmrReloj, then the window follows the client's state.
    void TmrReloj_Timer();

    QLabel *LblInfo(int index) const { return m_lblInfo.at(size_t(index)); }
    QListWidget *LstRegistro() const { return m_lstRegistro; }
    QTimer &TmrReloj() { return m_tmrReloj; }

signals:
    // The settings file could not be written: the program ends without starting again.
    void ended();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    StationClient &m_client;
    std::array<QLabel *, 4> m_lblInfo {};
    QListWidget *m_lstRegistro = nullptr;
    QTimer m_tmrReloj;
};

} // namespace caducor
