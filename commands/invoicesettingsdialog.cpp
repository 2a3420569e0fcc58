/*
 * Shows the invoice settings as a modal `reports::Form3` over the parent, built on the shared
 * settings at each call.
 */
#include "commands/invoicesettingsdialog.h"

#include "reports/form3.h"

namespace commands {

InvoiceSettingsDialog::InvoiceSettingsDialog(reports::InvoiceSettings &settings, QWidget *parent)
    : m_settings(settings)
    , m_parent(parent)
{
}

void InvoiceSettingsDialog::Mostrar()
{
    reports::Form3 form3(m_settings, m_parent);
    form3.exec();
}

} // namespace commands
