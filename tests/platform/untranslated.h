#pragma once

// The texts of Qt's dialogs that no catalogue answers, in a program whose language is Spanish on
// a machine without one (the tests run under C.UTF-8).

#include "shared/qttranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTranslator>

// Installed before every other catalogue, so asked last: what reaches it, no catalogue answered,
// and Qt shows in English.
class Untranslated : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char *context,
                      const char *sourceText,
                      const char * /*disambiguation*/,
                      int /*n*/) const override
    {
        asked << QString::fromUtf8(context) + QStringLiteral(": ") + QString::fromUtf8(sourceText);
        return {};
    }

    bool isEmpty() const override { return false; }

    mutable QStringList asked;

    // The programs' language and catalogues over a new catcher, which the application owns;
    // nothing when Qt's catalogue is missing.
    static Untranslated *underSpanish()
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
        auto *catcher = new Untranslated(QCoreApplication::instance());
        QCoreApplication::installTranslator(catcher);
        return shared::loadQtTranslations(*QCoreApplication::instance()) ? catcher : nullptr;
        // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    }

    // The offscreen platform notes what it cannot do for a dialog (raise it, grab the keyboard
    // for a completer): any other warning fails the test.
    static void failOnWarnings()
    {
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^(?!This plugin does not support )")));
    }
};
