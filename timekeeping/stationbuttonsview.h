#pragma once

#include "timekeeping/consolestate.h"

#include <QList>
#include <QObject>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

namespace timekeeping {

class ProgrammedTime;
class RoomBackground;
class StationCommands;

// The room on the main window: its picture, the station buttons `CmdPC` with the red frame
// `LblSelPC` of the selected one, the command buttons and the programmed-time list with its
// fraction box. It shows the stations' state and hands the station commands and the programmed
// time the operator's clicks, drags and keys.
class StationButtonsView : public QObject
{
    Q_OBJECT

public:
    StationButtonsView(QWidget &form,
                       const ConsoleState &estado,
                       StationCommands &stationCommands,
                       ProgrammedTime &programmedTime,
                       const RoomBackground &background,
                       QString programFolder);

    QToolButton *CmdPC(int station) const { return m_cmdPC.value(station - 1); }
    QPushButton *CmdNew() const { return m_cmdNew; }
    QPushButton *CmdDel() const { return m_cmdDel; }
    QPushButton *CmdPause() const { return m_cmdPause; }
    QPushButton *CmdReset() const { return m_cmdReset; }
    QPushButton *CmdSleep() const { return m_cmdSleep; }
    QPushButton *CmdNull() const { return m_cmdNull; }
    QListWidget *LstMinSleep() const { return m_lstMinSleep; }
    QLineEdit *TxtFraccion() const { return m_txtFraccion; }
    QLabel *ImgSala() const { return m_imgSala; }
    QLabel *LblSala() const { return m_lblSala; }
    QLabel *LblSelPC() const { return m_lblSelPC; }

    // The programmed times, once the console has started.
    void fillProgrammedTimes();
    // The fraction box takes the focus, its text selected for typing over.
    void focusFraction();

    // What the stations' state changed: the station buttons, and the command buttons that the
    // icon lock disables.
    void refresh();
    void refreshButtons();
    // The list's choice and the fraction box's text.
    void refreshProgrammedTime();
    // The selection frame and the programmed-time list, as the panel's steps set them.
    void refreshSelection(const WindowControls &ventana);
    void refreshRoomPicture();

signals:
    // A click or a key changed the stations or the programmed time.
    void modelChanged();
    // A pointer move changed what the panel and the hint line show.
    void hintChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createCommands(QWidget &form);
    QPushButton *
    commandButton(QWidget &form, const QString &name, quint32 backColor, const QRect &place);
    QToolButton *addStationButton();
    void showAvatar(QToolButton *button, int number);
    void command(void (StationCommands::*click)());
    void CmdSleep_Click();
    bool stationEvent(int station, QToolButton *button, QEvent *event);
    bool commandEvent(QObject *watched, QEvent *event);
    bool fractionKey(QKeyEvent *event);

    QWidget &m_form;
    const ConsoleState &m_estado;
    StationCommands &m_commands;
    ProgrammedTime &m_programmedTime;
    const RoomBackground &m_background;
    QString m_programFolder;
    QLabel *m_lblSala = nullptr;
    QLabel *m_imgSala = nullptr;
    QLabel *m_lblSelPC = nullptr;
    QPushButton *m_cmdNew = nullptr;
    QPushButton *m_cmdDel = nullptr;
    QPushButton *m_cmdPause = nullptr;
    QPushButton *m_cmdReset = nullptr;
    QPushButton *m_cmdSleep = nullptr;
    QPushButton *m_cmdNull = nullptr;
    QListWidget *m_lstMinSleep = nullptr;
    QLineEdit *m_txtFraccion = nullptr;
    QList<QToolButton *> m_cmdPC;
    QList<StationButton> m_shown; // what each button shows, to set only what changed
};

} // namespace timekeeping
