#include "commands/form1binding.h"

#include "commands/keyboarddispatcher.h"
#include "commands/keystroke.h"

#include "timekeeping/form1.h"

namespace commands {

void bindForm1(timekeeping::Form1 &form1, KeyboardDispatcher &dispatcher)
{
    QObject::connect(&form1,
                     &timekeeping::Form1::teclaPulsada,
                     &form1,
                     [&dispatcher](int key, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
                         if (const std::optional<KeyStroke> k = keyStroke(key, modifiers, scanCode))
                             dispatcher.Form_KeyDown(k->KeyCode, k->Shift);
                     });
    QObject::connect(&form1, &timekeeping::Form1::funcionPulsada, &form1, [&dispatcher](int index) {
        dispatcher.funciones().LblFuncion_Click(index);
    });
    QObject::connect(
        &form1, &timekeeping::Form1::funcionSenalada, &form1, [&dispatcher](int index) {
            dispatcher.funciones().LblFuncion_MouseMove(index);
        });
}

} // namespace commands
