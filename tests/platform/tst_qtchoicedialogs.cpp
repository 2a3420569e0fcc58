#include "platform/linux/qtchoicedialogs.h"

#include "tests/keyboard.h"
#include "tests/platform/untranslated.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace {

// The file dialog while it is open: its texts, its rows and its columns as they are shown.
struct Seen
{
    QStringList texts;
    QStringList heads;
    QMap<QString, QStringList> rows; // by name: size, type, date
    QStringList cut; // the columns whose head or cells do not fit
};

void look(QFileDialog *dialog, Seen &seen)
{
    for (const QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->isVisible())
            seen.texts << label->text();
    }
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->isVisible())
            seen.texts << button->text() << button->toolTip();
    }
    for (const QComboBox *box : dialog->findChildren<QComboBox *>()) {
        for (int k = 0; k < box->count(); ++k)
            seen.texts << box->itemText(k);
    }
    for (const QListView *places : dialog->findChildren<QListView *>()) {
        if (!places->isVisible())
            continue;
        for (int row = 0; row < places->model()->rowCount(places->rootIndex()); ++row)
            seen.texts << places->model()->index(row, 0, places->rootIndex()).data().toString();
    }
    auto *details = dialog->findChild<QTreeView *>();
    QVERIFY(details != nullptr && details->isVisible());
    const QAbstractItemModel *model = details->model();
    const QHeaderView *header = details->header();
    for (int column = 0; column < model->columnCount(details->rootIndex()); ++column) {
        seen.heads << model->headerData(column, Qt::Horizontal).toString();
        const int needed
            = std::max(header->sectionSizeHint(column),
                       static_cast<QAbstractItemView *>(details)->sizeHintForColumn(column));
        if (header->sectionSize(column) < needed)
            seen.cut << seen.heads.last();
    }
    for (int row = 0; row < model->rowCount(details->rootIndex()); ++row) {
        QStringList cells;
        for (int column = 1; column < model->columnCount(details->rootIndex()); ++column)
            cells << model->index(row, column, details->rootIndex()).data().toString();
        seen.rows[model->index(row, 0, details->rootIndex()).data().toString()] = cells;
    }
}

// Looks at the dialog once its folder is read, then types the picture's name and Enter into it.
void lookThenChoose(Seen &seen)
{
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    const auto *details = dialog != nullptr ? dialog->findChild<QTreeView *>() : nullptr;
    const QAbstractItemModel *files = details != nullptr ? details->model() : nullptr;
    auto *name = dialog != nullptr ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
                                   : nullptr;
    if (files == nullptr || name == nullptr)
        QFAIL("no file dialog with its detail view and name box");
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QVERIFY(QTest::qWaitFor([=] { return files->rowCount(details->rootIndex()) == 2; }));
    look(dialog, seen);
    QVERIFY(name->hasFocus());
    keyboard::type(name, QStringLiteral("cara.jpg\r"));
}

} // namespace

// The picture dialog of the card window, in a program whose language is Spanish on a machine
// without one (the tests run under C.UTF-8).
class TestQtChoiceDialogs : public QObject
{
    Q_OBJECT

private:
    Untranslated *m_untranslated = nullptr;
    // Where the dialog keeps its settings (last folder, column widths) between showings.
    QTemporaryDir m_settings;

private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_settings.path()));
        m_untranslated = Untranslated::underSpanish();
        QVERIFY(m_untranslated != nullptr);
    }

    void init() { Untranslated::failOnWarnings(); }

    // Every word in Spanish, sizes and dates as the program writes them, every column whole; the
    // name typed and Enter open the picture.
    // Each check is one QtTest macro, which the complexity count takes for a branch.
    // NOLINTNEXTLINE(readability-function-cognitive-complexity)
    void pictureDialogSpeaksTheProgramsLanguage()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Fotos")));
        QFile picture(dir.filePath(QStringLiteral("cara.jpg")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        QVERIFY(picture.write(QByteArray(1536, 'x')) == 1536);
        picture.close();
        QVERIFY(picture.open(QIODevice::Append));
        QVERIFY(picture.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(10, 5)),
                                    QFileDevice::FileModificationTime));
        picture.close();
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));

        Seen seen;
        QTimer::singleShot(0, [&seen] { lookThenChoose(seen); });
        m_untranslated->asked.clear();
        const QString chosen = platform::QtChoiceDialogs().openFile(
            QStringLiteral("Abrir"),
            QStringLiteral("Todos los archivos de imagen (*.jpg *.jpeg *.gif *.bmp)"));
        QDir::setCurrent(before);

        QCOMPARE(chosen, QFileInfo(picture).absoluteFilePath());
        QCOMPARE(m_untranslated->asked, QStringList());
        QCOMPARE(seen.heads,
                 QStringList({ QStringLiteral("Nombre"),
                               QStringLiteral("Tamaño"),
                               QStringLiteral("Tipo"),
                               QStringLiteral("Última modificación") }));
        QCOMPARE(seen.cut, QStringList());
        const QStringList folder = seen.rows.value(QStringLiteral("Fotos"));
        QCOMPARE(folder.size(), 3);
        QCOMPARE(folder.at(0), QString());
        QCOMPARE(folder.at(1), QStringLiteral("Carpeta"));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d?\\d:\\d\\d$"))
                     .match(folder.at(2))
                     .hasMatch(),
                 qPrintable(folder.at(2)));
        const QStringList file = seen.rows.value(QStringLiteral("cara.jpg"));
        QCOMPARE(file.size(), 3);
        QCOMPARE(file.at(0), QStringLiteral("1,50 KiB"));
        QCOMPARE(file.at(2), QStringLiteral("15/12/26 10:05"));
        QVERIFY(seen.texts.contains(QStringLiteral("Ver en:")));
        QVERIFY(seen.texts.contains(QStringLiteral("Cancelar")));
    }
};

QTEST_MAIN(TestQtChoiceDialogs)
#include "tst_qtchoicedialogs.moc"
