#pragma once

#include "reports/counterresets.h"
#include "shared/paths.h"

#include <QString>

namespace platform {
class MessageBoxes;
}

namespace reports {

// The resets of the console's logs in a program folder. A step that fails is passed over and the
// next one runs; nothing in memory changes.
class CounterResetter : public CounterResets
{
public:
    CounterResetter(QString programFolder, platform::MessageBoxes &messageBoxes);

    void ReiniciarContadorITM() override;
    void ReiniciarContadorACM() override;
    void ReiniciarRegistros() override;

private:
    bool confirmar(const QString &pregunta, const QString &title, const QString &warning) const;
    void removeHistories() const;

    shared::ProgramFolder m_programFolder;
    platform::MessageBoxes &m_messageBoxes;
};

} // namespace reports
