#include "Caducor/clockstep.h"

#include "Caducor/stationclient.h"
#include "shared/datetext.h"

namespace caducor {

namespace {

// The remaining time shows 53 to 59 seconds within its minute.
constexpr int kWarningSecond = 52;

} // namespace

void clockStep(StationClient &client)
{
    const shared::RegistroCronometro &record = client.RegistroEquipo();
    ClockWindowState &clock = client.clockWindow();
    // A text other than a date has been made zero time by the read.
    const double tiempo = record.Tiempo.date();

    const QString shown = shared::shortSpanText(tiempo);
    if (!clock.loaded) {
        clock.loaded = true;
        clock.visible = true;
    }
    clock.caption = shown + QStringLiteral(" Kronel");
    clock.tiempo = shown;

    if (record.Detenido != 0)
        return;

    const QString elapsed = shared::spanText(tiempo);
    if (elapsed < QStringLiteral("00:00:15") && elapsed.right(2).toInt() > 7) {
        clock.restore = true;
        clock.moveToCorner = true;
        client.services().beep.beep();
    }

    if (record.Limite.isText(QStringLiteral("OFF"))) {
        clock.red = false;
        return;
    }
    // A limit that is no time has no remaining time to show.
    if (!record.Limite.isDate())
        return;

    const double remaining = record.Limite.date() - tiempo;
    if (shared::shortSpanText(remaining) >= QStringLiteral("00:05")) {
        clock.red = false;
        return;
    }
    clock.red = true;
    const int seconds = shared::secondsOfDay(remaining);
    if (seconds % 60 <= kWarningSecond)
        return;
    switch (seconds / 60 % 60) {
    case 0:
        clock.restore = true;
        client.playSound(6);
        break;
    case 4:
        clock.restore = true;
        client.playSound(5);
        break;
    default:
        clock.focus = true;
        client.services().beep.beep();
        break;
    }
}

} // namespace caducor
