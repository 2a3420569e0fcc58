#include "commands/rateeditorsession.h"

#include "shared/ansitext.h"

namespace commands {

RateEditorSession::RateEditorSession(timekeeping::RateTables &tarifas)
    : m_tarifas(tarifas)
{
    const std::array<QString, 3> texts = m_tarifas.ImprimirTarifas();
    for (int i = 0; i < 3; ++i)
        m_txtTarifas[i] = { shared::ansi::withLf(texts[i]), false };
    m_txtMoneda = { QString(m_tarifas.SimboloMoneda), false };
}

void RateEditorSession::LblFuncion_Click(int index)
{
    if (index >= 0 && index < 3)
        m_tab = index;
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
    std::array<timekeeping::EditorBox, 3> boxes = m_txtTarifas;
    for (timekeeping::EditorBox &box : boxes)
        box.text = shared::ansi::withCrLf(box.text);
    m_tarifas.ActualizarTarifas(boxes);
    m_tarifas.CopiarTarifas(boxes);
    m_tarifas.CopiarMoneda(m_txtMoneda);
}

} // namespace commands
