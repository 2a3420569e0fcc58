/*
 * Checks QtMessageBoxes against real QMessageBox dialogs. Before each blocking call, whenShown
 * queues a zero-delay timer that fires inside the box's modal loop. The timer records what the box
 * shows into Seen, then closes the box with a key press or a click. The tests compare the title,
 * text, icon, Spanish button labels and default button, and for ask also the answer that the key
 * or click maps to.
 */
#include "platform/linux/qtmessageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

using platform::MessageBoxes;
using platform::QtMessageBoxes;

namespace {

// Holds what the open box showed; buttons holds the button labels, sorted so the comparison does
// not depend on layout order.
struct Seen
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Looks at the box once it is open, then closes it with the given action.
void whenShown(Seen &seen, std::function<void(QMessageBox *)> close)
{
    // The timer is queued before show or ask starts its modal loop, so it runs while the box is
    // the active modal widget. close is moved into the lambda because whenShown returns first, and
    // seen must outlive the blocking call.
    QTimer::singleShot(0, [&seen, close = std::move(close)] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            seen.buttons.append(button->text());
        seen.buttons.sort();
        // This gives an empty string when the box has no default button.
        seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        close(box);
    });
}

// Returns null when no button has exactly this text; ask's data rows name only labels the box
// shows.
QAbstractButton *buttonWithText(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

class TestQtMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The negative lookahead makes every warning fail the test, except those that start with
        // "This plugin does not support propagateSizeHints".
        QTest::failOnWarning(QRegularExpression(
            QStringLiteral("^(?!This plugin does not support propagateSizeHints)")));
    }

    void show()
    {
        QtMessageBoxes boxes;
        Seen seen;
        // show returns nothing, so only what the box showed is checked; Escape closes its single
        // button box.
        whenShown(seen, [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
        boxes.show("Texto", "Kronel - Aviso", MessageBoxes::Icon::Critical);
        QCOMPARE(seen.title, QStringLiteral("Kronel - Aviso"));
        QCOMPARE(seen.text, QStringLiteral("Texto"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QStringList { "Aceptar" });
    }

    void ask_data()
    {
        // Each row gives the default passed to ask, the key to press (0 means click instead), the
        // label to click, and the expected answer.
        QTest::addColumn<MessageBoxes::Answer>("defaultButton");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("click");
        QTest::addColumn<MessageBoxes::Answer>("answer");
        QTest::newRow("Enter takes the default No")
            << MessageBoxes::Answer::No << int(Qt::Key_Return) << "" << MessageBoxes::Answer::No;
        QTest::newRow("Enter takes the default Yes")
            << MessageBoxes::Answer::Yes << int(Qt::Key_Return) << "" << MessageBoxes::Answer::Yes;
        // Escape gives No even when Yes is the default.
        QTest::newRow("Esc is No")
            << MessageBoxes::Answer::Yes << int(Qt::Key_Escape) << "" << MessageBoxes::Answer::No;
        QTest::newRow("click Sí") << MessageBoxes::Answer::No << 0 << "Sí"
                                  << MessageBoxes::Answer::Yes;
    }
    void ask()
    {
        QFETCH(MessageBoxes::Answer, defaultButton);
        QFETCH(int, key);
        QFETCH(QString, click);
        QFETCH(MessageBoxes::Answer, answer);

        QtMessageBoxes boxes;
        Seen seen;
        // key and click are captured by value because the lambda runs later, inside ask's modal
        // loop.
        whenShown(seen, [key, click](QMessageBox *box) {
            if (key != 0)
                QTest::keyClick(box, Qt::Key(key));
            else
                buttonWithText(box, click)->click();
        });
        QCOMPARE(boxes.ask("¿Desea realmente salir del programa?",
                           "Kronel - Cerrar Aplicación",
                           MessageBoxes::Icon::Exclamation,
                           defaultButton),
                 answer);
        QCOMPARE(seen.text, QStringLiteral("¿Desea realmente salir del programa?"));
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons, (QStringList { "No", "Sí" }));
        // The default button must follow the defaultButton argument of ask.
        QCOMPARE(seen.defaultButton,
                 defaultButton == MessageBoxes::Answer::Yes ? QStringLiteral("Sí")
                                                            : QStringLiteral("No"));
    }
};

QTEST_MAIN(TestQtMessageBoxes)
#include "tst_qtmessageboxes.moc"
