#include "notepad/prompts.h"

#include "tests/keyboard.h"
#include "tests/platform/untranslated.h"
#include "tests/realpart.h"
#include "tests/system/cupsserver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Every text that a dialog holds, on every tab, shown or not.
struct Seen
{
    QStringList texts;
};

void look(const QWidget *dialog, Seen &seen)
{
    seen.texts << dialog->windowTitle();
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        seen.texts << label->text() << label->toolTip();
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        seen.texts << button->text() << button->toolTip();
    for (const QGroupBox *group : dialog->findChildren<QGroupBox *>())
        seen.texts << group->title();
    for (const QComboBox *box : dialog->findChildren<QComboBox *>()) {
        for (int k = 0; k < box->count(); ++k)
            seen.texts << box->itemText(k);
    }
    for (const QTabWidget *tabs : dialog->findChildren<QTabWidget *>()) {
        for (int k = 0; k < tabs->count(); ++k)
            seen.texts << tabs->tabText(k);
    }
    seen.texts.removeAll(QString());
}

QAbstractButton *buttonOf(const QWidget *dialog, const QString &text)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The modal window on top once it is up (the printer's properties, a message): looked at and
// closed.
void lookAtTopAndClose(Seen &seen)
{
    auto *top = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (top == nullptr)
        QFAIL("no dialog on top");
    QVERIFY(QTest::qWaitForWindowActive(top));
    look(top, seen);
    top->reject();
}

// The print dialog once it is up: its options shown, its printer's properties opened, pages
// typed that cannot be read, then cancelled.
void lookAtPrintDialog(Seen &seen)
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (dialog == nullptr)
        QFAIL("no print dialog");
    const auto cancel = qScopeGuard([dialog] { dialog->reject(); });
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QAbstractButton *options = buttonOf(dialog, QStringLiteral("&Opciones >>"));
    QAbstractButton *properties = buttonOf(dialog, QStringLiteral("P&ropiedades"));
    QAbstractButton *pages = buttonOf(dialog, QStringLiteral("Páginas"));
    auto *range = dialog->findChild<QLineEdit *>(QStringLiteral("pagesLineEdit"));
    if (options == nullptr || properties == nullptr || pages == nullptr || range == nullptr)
        QFAIL("no button for the options, the properties or the pages");
    // Each window on top holds the event loop until it closes: it is looked at from there.
    QTimer onTop;
    onTop.setSingleShot(true);
    QObject::connect(&onTop, &QTimer::timeout, [&seen] { lookAtTopAndClose(seen); });
    QTest::mouseClick(options, Qt::LeftButton);
    onTop.start(0);
    QTest::mouseClick(properties, Qt::LeftButton);
    look(dialog, seen);
    QTest::mouseClick(pages, Qt::LeftButton);
    keyboard::typeInto(range, QStringLiteral("1-3,2-4"));
    onTop.start(0);
    keyboard::press(range, Qt::Key_Return);
}

} // namespace

// The editor's print dialog in the programs' language, with a printer of a print system of the
// test's own.
class TestPrompts : public QObject
{
    Q_OBJECT

private:
    Untranslated *m_untranslated = nullptr;
    QTemporaryDir m_dir;
    std::unique_ptr<cupsserver::CupsServer> m_cups;

private slots:
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void initTestCase()
    {
        REQUIRE_PROGRAM("cupsd");
        QVERIFY(m_dir.isValid());
        m_cups = std::make_unique<cupsserver::CupsServer>(m_dir.filePath(QStringLiteral("cups")));
        const QString started = m_cups->start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString added = m_cups->addPdfPrinter(QStringLiteral("Recibos"),
                                                    m_dir.filePath(QStringLiteral("recibos.pdf")));
        QVERIFY2(added.isEmpty(), qPrintable(added));
        // Read by the print system's library when Qt first asks it for a printer.
        qputenv("CUPS_SERVER", QFile::encodeName(m_cups->socket()));
        m_untranslated = Untranslated::underSpanish();
        QVERIFY(m_untranslated != nullptr);
    }

    void init() { Untranslated::failOnWarnings(); }

    // Every word of the dialog in Spanish: its printer, its options, its printer's properties
    // and its message on pages that cannot be read.
    void printDialogSpeaksTheProgramsLanguage()
    {
        QPrinter printer;
        Seen seen;
        m_untranslated->asked.clear();
        QTimer up;
        up.setSingleShot(true);
        connect(&up, &QTimer::timeout, [&seen] { lookAtPrintDialog(seen); });
        up.start(0);
        QVERIFY(!notepad::MessageBoxPrompts().choosePrinter(nullptr, printer));
        QCOMPARE(m_untranslated->asked, QStringList());
        for (const char *text : { "Páginas",
                                  "Impresión a doble cara",
                                  "Desactivada",
                                  "Encuadernación por el lado largo",
                                  "Encuadernación por el lado corto",
                                  "Avanzado",
                                  "Páginas no válidas" })
            QVERIFY2(seen.texts.contains(QString::fromUtf8(text)), text);
    }
};

QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
