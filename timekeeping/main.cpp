#include "timekeeping/consola.h"
#include "timekeeping/form1.h"

#include "platform/linux/desktoplauncher.h"
#include "platform/linux/eventlooppendingevents.h"
#include "platform/linux/procprocesslist.h"
#include "platform/linux/qtmessageboxes.h"
#include "platform/linux/qtsound.h"
#include "platform/linux/systemclock.h"
#include "shared/values.h"

#include <QApplication>
#include <QStandardPaths>

namespace {

// Stand-ins for the parts of the console that are not built yet: each does nothing.
class SinRegistroSesiones : public timekeeping::RegistroSesiones
{
public:
    void RegistrarSesion(int) override {}
};

class SinSesionesTarjeta : public timekeeping::SesionesTarjeta
{
public:
    std::optional<qint32> Puntos(int) const override { return std::nullopt; }
    void setPuntos(int, qint32) override {}
    void CopiarSesionTarjeta() override {}
};

class SinAcumulado : public timekeeping::Acumulado
{
public:
    void RegistrarAcumulado(const QDate &) override {}
    void ControlarAcumulado(int) override {}
};

class SinPanelInformacion : public timekeeping::PanelInformacion
{
public:
    void PasoCadaTick() override {}
    void PasoCadaSegundo() override {}
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLocale::setDefault(shared::programLocale());

    platform::SystemClock clock;
    platform::EventLoopPendingEvents pendingEvents;
    platform::QtMessageBoxes messageBoxes;
    platform::DesktopLauncher launcher;
    platform::QtSound sound;
    platform::ProcProcessList processList;
    SinRegistroSesiones registroSesiones;
    SinSesionesTarjeta sesionesTarjeta;
    SinAcumulado acumulado;
    SinPanelInformacion panel;

    timekeeping::Consola consola(
        QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
        {clock, pendingEvents, messageBoxes, launcher, sound, processList, registroSesiones,
         sesionesTarjeta, acumulado, panel});
    timekeeping::Form1 form1(consola, launcher);
    if (!consola.Form_Load())
        return 0;
    form1.mostrarInicio();
    form1.show();
    return QApplication::exec();
}
