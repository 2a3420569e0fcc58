#pragma once

#include "Caducor/stationclient.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QListWidget;

namespace caducor {

class Form2;
class Form3;
class Form4;

// The lock window: it carries the client's timer, shows the lock state's texts, owns the clock
// window, the lock-picture window and the message window, and forwards the operator's keys and
// clicks to the client.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(StationClient &client, QWidget *parent = nullptr);
    ~Form1() override;

    // The Load event: the client's start-up, then the first tick after 10 ms.
    void start();
    // One tick of TmrReloj, then the windows follow the client's state.
    void TmrReloj_Timer();
    // The lock picture into the lock-picture window; false, with nothing changed, when there is
    // none or it cannot be decoded.
    bool CargarImgFondo();

    QLabel *LblInfo(int index) const { return m_lblInfo.at(size_t(index)); }
    // The work-hours list, made the first time it is needed: a station that never shows it
    // does not carry a list view and its model all day.
    QListWidget *LstRegistro();
    QTimer &TmrReloj() { return m_tmrReloj; }
    Form2 &clockWindow() const { return *m_form2; }
    Form3 &pictureWindow() const { return *m_form3; }
    Form4 &messageWindow() const { return *m_form4; }

signals:
    // The settings file could not be written: the program ends without starting again.
    void ended();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The Load event of the lock-picture window.
    bool loadPictureWindow();
    void refresh();

    StationClient &m_client;
    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<Form3> m_form3;
    std::unique_ptr<Form4> m_form4;
    std::array<QLabel *, 4> m_lblInfo {};
    QListWidget *m_lstRegistro = nullptr;
    QTimer m_tmrReloj;
};

} // namespace caducor
