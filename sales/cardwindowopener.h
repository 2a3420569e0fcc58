#pragma once

#include "sales/form5.h"

#include "timekeeping/cardwindow.h"

#include <QObject>

#include <functional>

namespace sales {

// The console's card window: a fresh `Form5` at each opening, over the console's tables.
class CardWindowOpener : public QObject, public timekeeping::CardWindow
{
    Q_OBJECT

public:
    // The tables the window works on.
    struct Tables
    {
        timekeeping::ConsoleState &estado;
        timekeeping::StationDetails &details;
        const timekeeping::ChargeWrites &charges;
        const timekeeping::RateTables &tarifas;
    };

    // `invoiceOn`: the invoice generator is on, so the window offers `factura`.
    CardWindowOpener(QString programFolder,
                     Form5Services services,
                     Tables tables,
                     std::function<bool()> invoiceOn,
                     CardReceipt &factura);

    qint32 Mostrar() override;

signals:
    // The card window is built and about to show: the main window, built on the console and so
    // after this opener, takes it over itself. A window that nobody takes opens on its own.
    void windowOpening(QWidget *window);

private:
    QString m_programFolder;
    Form5Services m_services;
    Tables m_tables;
    std::function<bool()> m_invoiceOn;
    CardReceipt &m_factura;
};

} // namespace sales
