#include "shared/values.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Dates and amounts follow the PC's locale, or es_ES on a machine without one.
    QLocale::setDefault(shared::programLocale());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kronel"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
