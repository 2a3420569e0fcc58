// The least a Qt window program costs: one label, shown and idle. The stations benchmark measures
// it beside the station client as the floor the client's figures are read against.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("EQ #03"));
    label.resize(300, 100);
    label.show();
    return QApplication::exec();
}
