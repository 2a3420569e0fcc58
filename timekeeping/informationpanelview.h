#pragma once

#include "timekeeping/informationpanel.h"

#include <QObject>

class QLabel;
class QWidget;

namespace timekeeping {

// The information panel on the main window: `PctInfo` with its large line and its marks, the
// amount `LblInfoDer` that slides out from behind the credit `LblAutor`. It shows what the
// panel's steps set and hands the panel the pointer's moves and double clicks.
class InformationPanelView : public QObject
{
    Q_OBJECT

public:
    InformationPanelView(QWidget &form, InformationPanel &panel);

    QLabel *PctInfo() const { return m_pctInfo; }
    QLabel *LblInfoIzq() const { return m_lblInfoIzq; }
    QLabel *LblInfoCR() const { return m_lblInfoCR; }
    QLabel *LblInfoDer() const { return m_lblInfoDer; }
    QLabel *LblAutor() const { return m_lblAutor; }

    void refresh(const PanelControls &controls);
    // The credit, once the console has started.
    void showCredit();

signals:
    // A double click or a pointer move changed what the panel holds.
    void modelChanged();
    // The pointer over the credit changed the hint line.
    void hintChanged();
    void creditClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InformationPanel &m_panel;
    QLabel *m_pctInfo = nullptr;
    QLabel *m_lblInfoIzq = nullptr;
    QLabel *m_lblInfoCR = nullptr;
    QLabel *m_lblInfoDer = nullptr;
    QLabel *m_lblAutor = nullptr;
};

} // namespace timekeeping
