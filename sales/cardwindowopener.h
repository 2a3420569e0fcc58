#pragma once

#include "sales/form5.h"

#include "timekeeping/cardwindow.h"

#include <functional>

namespace sales {

// The console's card window: a fresh `Form5` at each opening, over the console's tables.
class CardWindowOpener : public timekeeping::CardWindow
{
public:
    // The tables the window works on.
    struct Tables
    {
        timekeeping::ConsoleState &estado;
        timekeeping::StationDetails &details;
        const timekeeping::RateTables &tarifas;
    };

    // `facturaVisible`: the invoice generator is on, so the window offers `factura`.
    CardWindowOpener(QString programFolder,
                     Form5Services services,
                     Tables tables,
                     std::function<bool()> facturaVisible,
                     CardReceipt &factura);

    // The window the card window opens over. The main window is built on the console, which is
    // built with this opener, so it can only be given once it exists; until then the card
    // window opens on its own.
    void setParentWindow(QWidget *parent) { m_parent = parent; }

    qint32 Mostrar() override;

private:
    QString m_programFolder;
    Form5Services m_services;
    Tables m_tables;
    std::function<bool()> m_facturaVisible;
    CardReceipt &m_factura;
    QWidget *m_parent = nullptr;
};

} // namespace sales
