/*
 * Each Mostrar builds a new Form6 on the stored tables and parent, and blocks in exec until it
 * closes.
 */
#include "commands/rateeditordialog.h"

#include "commands/form6.h"

namespace commands {

RateEditorDialog::RateEditorDialog(timekeeping::RateTables &tarifas, QWidget *parent)
    : m_tarifas(tarifas)
    , m_parent(parent)
{
}

void RateEditorDialog::Mostrar()
{
    Form6 form6(m_tarifas, m_parent);
    form6.exec();
}

} // namespace commands
