#include "commands/rateeditorsession.h"

#include "shared/ansitext.h"

namespace commands {

RateEditorSession::RateEditorSession(timekeeping::RateTables &tarifas)
    : m_tarifas(tarifas)
{
    const std::array<QString, 3> textos = m_tarifas.ImprimirTarifas();
    for (int i = 0; i < 3; ++i)
        m_txtTarifas[i] = { shared::ansi::withLf(textos[i]), false };
    m_txtMoneda = { QString(m_tarifas.SimboloMoneda), false };
}

void RateEditorSession::LblFuncion_Click(int index)
{
    if (index >= 0 && index < 3)
        m_pestana = index;
}

void RateEditorSession::TxtTarifas_Change(int index, const QString &text)
{
    if (index < 0 || index >= 3)
        return;
    // A box changed and changed back still counts as edited.
    m_txtTarifas[index] = { text, true };
}

void RateEditorSession::TxtMoneda_Change(const QString &text)
{
    m_txtMoneda = { text, true };
}

void RateEditorSession::CmdGuardar_Click()
{
    // The tables split their lines at CR LF, as the files' text has them.
    std::array<timekeeping::EditorBox, 3> cajas = m_txtTarifas;
    for (timekeeping::EditorBox &caja : cajas)
        caja.text = shared::ansi::withCrLf(caja.text);
    m_tarifas.ActualizarTarifas(cajas);
    m_tarifas.CopiarTarifas(cajas);
    m_tarifas.CopiarMoneda(m_txtMoneda);
}

} // namespace commands
