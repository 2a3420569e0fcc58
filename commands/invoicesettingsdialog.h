#pragma once

#include "commands/invoicesettingswindow.h"

class QWidget;

namespace reports {
class InvoiceSettings;
} // namespace reports

namespace commands {

// Opens `Form3` over the main window.
class InvoiceSettingsDialog : public InvoiceSettingsWindow
{
public:
    InvoiceSettingsDialog(reports::InvoiceSettings &settings, QWidget *parent);

    void Mostrar() override;

private:
    reports::InvoiceSettings &m_settings;
    QWidget *m_parent;
};

} // namespace commands
