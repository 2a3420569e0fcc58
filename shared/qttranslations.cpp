#include "qttranslations.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>

namespace shared {

namespace {

struct Text
{
    const char *context;
    const char *source;
    const char *disambiguation; // nullptr when Qt gives none
    const char16_t *spanish;
};

// What Qt 6.4's Spanish catalogue lacks of the texts the programs' dialogs show, and one line
// that it has wrong. The file dialog's type column reads these for folders and drives; the print
// dialog shows the rest in its options, in its printer's properties and when the pages typed
// cannot be read.
constexpr std::array kMissing {
    Text { "QAbstractFileIconProvider", "Drive", nullptr, u"Unidad" },
    Text { "QAbstractFileIconProvider", "Folder", "All other platforms", u"Carpeta" },
    Text { "QAbstractFileIconProvider", "Shortcut", "All other platforms", u"Acceso directo" },
    Text { "QAbstractFileIconProvider", "Unknown", nullptr, u"Desconocido" },
    Text { "QFileDialog", "Create new folder", nullptr, u"Crear nueva carpeta" },
    Text { "QFileDialog", "Go to the parent directory", nullptr, u"Ir al directorio superior" },
    Text { "QFileSystemModel",
           "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer "
           "characters or no punctuation marks.",
           nullptr,
           u"<b>No se puede usar el nombre \"%1\".</b><p>Pruebe con otro nombre, con menos "
           u"caracteres o sin signos de puntuación." },
    Text { "QPrintDialog", "Invalid Pages Definition", nullptr, u"Páginas no válidas" },
    Text { "QPrintDialog",
           "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, "
           "'-' to define ranges and make sure ranges do not intersect with each other.",
           nullptr,
           u"%1 no tiene la forma correcta. Use ',' para separar intervalos y páginas y '-' para "
           u"definir intervalos, y compruebe que los intervalos no se solapen." },
    Text { "QPrintPropertiesWidget", "Advanced", nullptr, u"Avanzado" },
    Text { "QPrintPropertiesWidget",
           "There are conflicts in some options. Please fix them.",
           nullptr,
           u"Algunas opciones están en conflicto. Corríjalas." },
    Text { "QPrintSettingsOutput", "Pages", nullptr, u"Páginas" },
    Text { "QPrintSettingsOutput",
           "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
           "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
           nullptr,
           u"Indique páginas o intervalos separados por comas. Un intervalo son dos números "
           u"separados por un guion. Por ejemplo: 3,5-7,9 imprime las páginas 3, 5, 6, 7 y 9." },
    Text { "QPrintSettingsOutput", "Double Sided Printing", nullptr, u"Impresión a doble cara" },
    Text { "QPrintSettingsOutput", "Off", nullptr, u"Desactivada" },
    Text {
        "QPrintSettingsOutput", "Long side binding", nullptr, u"Encuadernación por el lado largo" },
    Text { "QPrintSettingsOutput",
           "Short side binding",
           nullptr,
           u"Encuadernación por el lado corto" },
};

// Installed after Qt's catalogue, so asked first.
class MissingQtTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context,
                      const char *sourceText,
                      const char *disambiguation,
                      int /*n*/) const override
    {
        for (const Text &text : kMissing) {
            // A null text reads as an empty one.
            if (QByteArrayView(context) == QByteArrayView(text.context)
                && QByteArrayView(sourceText) == QByteArrayView(text.source)
                && QByteArrayView(disambiguation) == QByteArrayView(text.disambiguation))
                return QString::fromUtf16(text.spanish);
        }
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

bool loadQtTranslations(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    // "qt_es" gathers the catalogues of every Qt module in Spanish.
    const bool loaded = translator->load(QLocale(QLocale::Spanish, QLocale::Spain),
                                         QStringLiteral("qt"),
                                         QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    // The application owns it, as it owns Qt's catalogue.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    auto *missing = new MissingQtTexts(&app);
    return QCoreApplication::installTranslator(missing) && loaded;
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
}

} // namespace shared
