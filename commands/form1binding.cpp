#include "commands/form1binding.h"

#include "commands/functionbar.h"
#include "commands/keyboarddispatcher.h"
#include "commands/keystroke.h"
#include "commands/statusicons.h"

#include "timekeeping/form1.h"

namespace commands {

// Every connection uses form1 as its context, so it ends when form1 is destroyed. The lambdas hold
// dispatcher and bar by reference, so both must outlive form1.
void bindForm1(timekeeping::Form1 &form1, KeyboardDispatcher &dispatcher, FunctionBar &bar)
{
    QObject::connect(&form1,
                     &timekeeping::Form1::keyPressed,
                     &form1,
                     [&dispatcher](int key, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
                         // Keys that keyStroke cannot turn into a KeyCode/Shift pair are dropped.
                         if (const std::optional<KeyStroke> k = keyStroke(key, modifiers, scanCode))
                             dispatcher.Form_KeyDown(k->KeyCode, k->Shift);
                     });
    QObject::connect(&form1, &timekeeping::Form1::functionClicked, &form1, [&bar](int index) {
        bar.LblFuncion_Click(index);
    });
    QObject::connect(&form1, &timekeeping::Form1::functionHovered, &form1, [&bar](int index) {
        bar.LblFuncion_MouseMove(index);
    });
}

void bindStatusIcons(timekeeping::Form1 &form1, StatusIcons &icons)
{
    using Icon = timekeeping::Form1::StatusIcon;
    // Form1 calls these two functions to decide whether the invoice and printer icons are visible,
    // so it always reads the current state from icons.
    form1.setIconSwitches([&icons] { return icons.ImgFacturaVisible(); },
                          [&icons] { return icons.ImgImpresoraVisible(); });
    QObject::connect(&form1, &timekeeping::Form1::statusIconClicked, &form1, [&icons](Icon icon) {
        switch (icon) {
        case Icon::AlarmSoundOff:
            // The sound-off icon is index 0 and the sound-on icon is index 1, the same numbering
            // ImgAlarma uses.
            icons.ImgAlarma_Click(0);
            break;
        case Icon::AlarmSoundOn:
            icons.ImgAlarma_Click(1);
            break;
        case Icon::Invoice:
            icons.ImgFactura_Click();
            break;
        case Icon::Printer:
            icons.ImgImpresora_Click();
            break;
        // This value only counts the icons and never comes from a click.
        case Icon::StatusIconCount:
            break;
        }
    });
    QObject::connect(
        &form1, &timekeeping::Form1::statusIconHovered, &form1, [&form1, &icons](Icon icon) {
            switch (icon) {
            case Icon::AlarmSoundOff:
            case Icon::AlarmSoundOn:
                icons.ImgAlarma_MouseMove(icon == Icon::AlarmSoundOn ? 1 : 0);
                // The tooltip is the same text on both alarm images, whichever one the pointer is
                // over.
                form1.ImgAlarma(0)->setToolTip(StatusIcons::kImgAlarmaToolTip);
                form1.ImgAlarma(1)->setToolTip(StatusIcons::kImgAlarmaToolTip);
                break;
            case Icon::Invoice:
                // The invoice tooltip is whatever ImgFactura_MouseMove returns, so it can change
                // from one move to the next.
                form1.ImgFactura()->setToolTip(icons.ImgFactura_MouseMove());
                break;
            case Icon::Printer:
                icons.ImgImpresora_MouseMove();
                form1.ImgImpresora()->setToolTip(StatusIcons::kImgImpresoraToolTip);
                break;
            case Icon::StatusIconCount:
                break;
            }
        });
}

} // namespace commands
