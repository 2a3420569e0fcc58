#pragma once

#include "sales/form5.h"

#include "timekeeping/cardwindow.h"

#include <functional>

namespace sales {

// The console's card window: a fresh `Form5` at each opening, over the console's tables, which
// exist only once the console is built (hence `bind`).
class CardWindowOpener : public timekeeping::CardWindow
{
public:
    CardWindowOpener(QString programFolder, Form5Services services);

    // `facturaVisible`: the invoice generator is on, so the window offers `factura`.
    void bind(timekeeping::ConsoleState &estado,
              timekeeping::StationDetails &details,
              const timekeeping::RateTables &tarifas,
              std::function<bool()> facturaVisible,
              CardReceipt &factura,
              QWidget *parent);

    qint32 Mostrar() override;

private:
    QString m_programFolder;
    Form5Services m_services;
    timekeeping::ConsoleState *m_estado = nullptr;
    timekeeping::StationDetails *m_details = nullptr;
    const timekeeping::RateTables *m_tarifas = nullptr;
    std::function<bool()> m_facturaVisible;
    CardReceipt *m_factura = nullptr;
    QWidget *m_parent = nullptr;
};

} // namespace sales
