// The least a Qt window program costs on a station's screen: one bare window, full screen and
// idle. The stations benchmark measures it beside the station client as the floor the client's
// figures are read against.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.showFullScreen();
    return QApplication::exec();
}
