/*
 * Checks shared::windowsToMinimise, which takes the open top windows and the ids of our own
 * windows and returns the windows to minimise. Each data row puts one window through it. The rows
 * show that the titles "Start Menu", "Menú Inicio", "Caducor" and the empty title are spared only
 * as exact, case-sensitive matches. They also show that desktop and dock kinds are spared, and so
 * is any window whose id is among our own.
 */
#include "shared/windowexclusions.h"

#include <QRegularExpression>
#include <QTest>

using platform::TopWindow;
using platform::WindowId;
using platform::WindowKind;

class TestWindowExclusions : public QObject
{
    Q_OBJECT

private slots:
    // The pattern "." matches every message, so any warning logged during a test fails it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void oneWindow_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<WindowKind>("kind");
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("minimised");

        const WindowKind normal = WindowKind::Normal;
        QTest::newRow("program") << "Documento - Editor" << normal << false << true;
        QTest::newRow("no title") << "" << normal << false << false;
        QTest::newRow("Start Menu") << "Start Menu" << normal << false << false;
        QTest::newRow("Menú Inicio") << "Menú Inicio" << normal << false << false;
        QTest::newRow("lock picture") << "Caducor" << normal << false << false;
        QTest::newRow("longer title") << "Start Menu - Programs" << normal << false << true;
        QTest::newRow("part of a spared title") << "Menú" << normal << false << true;
        QTest::newRow("one letter") << "a" << normal << false << true;
        QTest::newRow("other case") << "caducor" << normal << false << true;
        QTest::newRow("trailing space") << "Caducor " << normal << false << true;
        QTest::newRow("clock window") << "12:05 Kronel" << normal << false << true;
        QTest::newRow("own window") << "EQ #01" << normal << true << false;
        QTest::newRow("desktop") << "Escritorio" << WindowKind::Desktop << false << false;
        QTest::newRow("dock") << "Panel" << WindowKind::Dock << false << false;
    }

    void oneWindow()
    {
        QFETCH(QString, title);
        QFETCH(WindowKind, kind);
        QFETCH(bool, own);
        QFETCH(bool, minimised);

        // The window's id differs from 0x1400001, so only rows with `own` set put this id among
        // ours.
        const TopWindow window { title, 0x1400007, kind };
        // Another id of ours that must not spare this window by accident.
        QList<WindowId> ownIds { 0x1400001 };
        if (own)
            ownIds.append(window.id);
        const QList<TopWindow> chosen = shared::windowsToMinimise({ window }, ownIds);
        QCOMPARE(chosen, minimised ? QList<TopWindow> { window } : QList<TopWindow> {});
    }

    // Both "Ventana" windows stay, which shows that a repeated title is not dropped as a
    // duplicate. The empty title and our own id 0x300003 are left out.
    void sameTitleBothGoDownInOrder()
    {
        const QList<TopWindow> windows {
            { "Ventana", 0x200001 }, { "", 0x300002 },     { "EQ #01", 0x300003 },
            { "Ventana", 0x200004 }, { "Otra", 0x200005 },
        };
        const QList<TopWindow> chosen = shared::windowsToMinimise(windows, { 0x300003 });
        // The result keeps input order, giving indices 0, 3 and 4.
        QCOMPARE(chosen, (QList<TopWindow> { windows[0], windows[3], windows[4] }));
    }
};

QTEST_GUILESS_MAIN(TestWindowExclusions)
#include "tst_windowexclusions.moc"
