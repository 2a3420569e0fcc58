#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace shared {

bool loadQtTranslations(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    // "qt_es" gathers the catalogues of every Qt module in Spanish.
    if (!translator->load(QLocale(QLocale::Spanish, QLocale::Spain),
                          QStringLiteral("qt"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace shared
