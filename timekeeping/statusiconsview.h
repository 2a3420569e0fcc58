#pragma once

#include <QObject>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace timekeeping {

class ConsoleState;
class InformationPanel;

// The status icons on the main window (`ImgAlarma`, `ImgFactura`, `ImgImpresora`) and the
// indicators `ImgIndicador`: each shown by its switch, with the hover borders that the panel's
// steps set. Hands on the icons' clicks and pointer moves.
class StatusIconsView : public QObject
{
    Q_OBJECT

public:
    // The icons, in the order of the click and hover signals.
    enum StatusIcon { AlarmSoundOff, AlarmSoundOn, Invoice, Printer, StatusIconCount };
    Q_ENUM(StatusIcon)

    StatusIconsView(QWidget &form, const ConsoleState &estado, const InformationPanel &panel);

    // The switches, held outside the console's state, that show the invoice and printer icons.
    void setSwitches(std::function<bool()> invoiceOn, std::function<bool()> printerOn);

    // Shows the switches and borders that changed since the last time.
    void refresh();

    QLabel *icon(StatusIcon icon) const { return m_icons.at(icon); }
    QLabel *ImgIndicador(int index) const { return m_imgIndicador.at(std::size_t(index)); }

signals:
    void clicked(timekeeping::StatusIconsView::StatusIcon icon);
    void hovered(timekeeping::StatusIconsView::StatusIcon icon);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const ConsoleState &m_estado;
    const InformationPanel &m_panel;
    std::array<QLabel *, StatusIconCount> m_icons {};
    std::array<QLabel *, 3> m_imgIndicador {};
    std::function<bool()> m_invoiceOn;
    std::function<bool()> m_printerOn;
    // What the icons last showed, one bit each: the tick redraws them only on a change.
    std::optional<unsigned> m_shown;
};

} // namespace timekeeping
