#pragma once

#include "timekeeping/ratetables.h"

#include <QString>

#include <array>

namespace commands {

// One opening of the rate editor `Form6`: the three table boxes and the currency box with their
// edited marks. Nothing reaches the tables or their files until `CmdGuardar_Click`.
class RateEditorSession
{
public:
    // The window's load: the boxes filled from the tables in memory, every mark cleared.
    explicit RateEditorSession(timekeeping::RateTables &tarifas);

    // The boxes as the text boxes hold them: lines end with LF.
    const std::array<timekeeping::EditorBox, 3> &TxtTarifas() const { return m_txtTarifas; }
    const timekeeping::EditorBox &TxtMoneda() const { return m_txtMoneda; }
    // The tab shown, 0 "Tiempos", 1 "Extras", 2 "Tarjetas Prepago".
    int tab() const { return m_tab; }

    // A click on tab `LblFuncion` index; the currency caption (3) does nothing.
    void LblFuncion_Click(int index);
    void TxtTarifas_Change(int index, const QString &text);
    void TxtMoneda_Change(const QString &text);
    // Takes the edited boxes into the tables, then saves the edited tables and symbol.
    void CmdGuardar_Click();

private:
    timekeeping::RateTables &m_tarifas;
    std::array<timekeeping::EditorBox, 3> m_txtTarifas;
    timekeeping::EditorBox m_txtMoneda;
    int m_tab = 0;
};

} // namespace commands
