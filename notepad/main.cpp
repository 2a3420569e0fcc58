#include "notepad/notepadwindow.h"
#include "notepad/prompts.h"
#include "shared/qttranslations.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("Uso: Notepad <archivo>\n", stderr);
        return 2;
    }
    // Qt sees no arguments of ours, so no file name is ever taken for one of its options.
    const QString path = QFile::decodeName(argv[1]);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    shared::loadQtTranslations(app);

    notepad::MessageBoxPrompts prompts;
    notepad::NotepadWindow window { notepad::Document(path), prompts };
    if (!window.open())
        return 1;
    window.show();
    return app.exec();
}
