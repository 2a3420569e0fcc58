#pragma once

#include "extrassale.h"

#include "commands/extraswindow.h"

#include <memory>

class QWidget;

namespace timekeeping {
class RateTables;
} // namespace timekeeping

namespace sales {

// The console's extras window: each opening loads the articles afresh and shows `Form2` modal.
class ExtrasSaleWindow : public commands::ExtrasWindow
{
public:
    ExtrasSaleWindow(ExtrasSale::Services services,
                     const timekeeping::RateTables &tarifas,
                     QWidget *parent = nullptr);
    ~ExtrasSaleWindow() override;

    bool CargarValorExtra() override;
    void showSale(const QStringList &CboEquipo, int chosenStation) override;
    void showNotes(int station, const Notas &notas) override;

private:
    ExtrasSale::Services m_services;
    const timekeeping::RateTables &m_tarifas;
    QWidget *m_parent;
    std::unique_ptr<ExtrasSale> m_sale;
};

} // namespace sales
