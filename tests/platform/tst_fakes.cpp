/*
 * Checks three fakes. The message-box fake records every call and hands out queued answers in
 * order, falling back to the default button when none are left. The clock fake moves its wall time
 * and its tick count together. The pending-events fake runs a callback on every process call,
 * counts those calls and keeps the flags of the last one.
 */
#include "platform/fake/fakeclock.h"
#include "platform/fake/fakemessageboxes.h"
#include "platform/fake/fakependingevents.h"

#include <QRegularExpression>
#include <QTest>

using namespace platform;

class TestFakes : public QObject
{
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }

    void messageBoxesRecordAndAnswer()
    {
        FakeMessageBoxes boxes;
        boxes.setNextAnswer(MessageBoxes::Answer::Yes);
        // Answers queue in order: the first ask gets Yes, the second No.
        boxes.setNextAnswer(MessageBoxes::Answer::No);

        // show consumes no queued answer, so the next ask still gets Yes.
        boxes.show("Aviso", "Kronel - A", MessageBoxes::Icon::Information);
        // The queued Yes wins over the default No.
        QCOMPARE(
            boxes.ask(
                "¿Uno?", "Kronel - B", MessageBoxes::Icon::Exclamation, MessageBoxes::Answer::No),
            MessageBoxes::Answer::Yes);
        QCOMPARE(boxes.ask("¿Dos?",
                           "Kronel - ADVERTENCIA",
                           MessageBoxes::Icon::Critical,
                           MessageBoxes::Answer::No),
                 MessageBoxes::Answer::No);
        // With no answer left, the default button answers.
        QCOMPARE(
            boxes.ask(
                "¿Tres?", "Kronel - C", MessageBoxes::Icon::Question, MessageBoxes::Answer::Yes),
            MessageBoxes::Answer::Yes);

        const QList<FakeMessageBoxes::Call> &calls = boxes.calls();
        // Four calls: show is recorded alongside the three asks.
        QCOMPARE(calls.size(), 4);
        QCOMPARE(calls[0].text, QStringLiteral("Aviso"));
        // show is recorded with a single Ok button.
        QCOMPARE(calls[0].buttons, MessageBoxes::Buttons::Ok);
        QCOMPARE(calls[0].icon, MessageBoxes::Icon::Information);
        QCOMPARE(calls[2].title, QStringLiteral("Kronel - ADVERTENCIA"));
        QCOMPARE(calls[2].icon, MessageBoxes::Icon::Critical);
        // ask is recorded with Yes/No buttons and its default.
        QCOMPARE(calls[2].buttons, MessageBoxes::Buttons::YesNo);
        QCOMPARE(calls[2].defaultButton, MessageBoxes::Answer::No);
        QCOMPARE(calls[3].answer, MessageBoxes::Answer::Yes);
        // Both queued answers were used up.
        QCOMPARE(boxes.pendingAnswers(), 0);
    }

    void clockAdvancesBothClocks()
    {
        // 23:59:58 plus 3 s crosses midnight to 00:00:01 on the next day, and the ticks go from
        // 5000 to 8000.
        FakeClock clock(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 58)), 5000);
        clock.advanceSeconds(3);
        QCOMPARE(clock.now(), QDateTime(QDate(2026, 12, 15), QTime(0, 0, 1)));
        QCOMPARE(clock.tickCount(), 8000);
        // Milliseconds add straight to the ticks: 8000 + 10 = 8010.
        clock.advanceMs(10);
        QCOMPARE(clock.tickCount(), 8010);
    }

    void pendingEventsRunTheCallback()
    {
        FakePendingEvents events;
        int ticks = 0;
        // The callback runs on each process call, whatever the flags.
        events.setCallback([&ticks] { ++ticks; });
        events.process();
        events.process(QEventLoop::ExcludeUserInputEvents);
        QCOMPARE(ticks, 2);
        QCOMPARE(events.calls(), 2);
        // Only the second call's flags are kept.
        QCOMPARE(events.lastFlags(), QEventLoop::ExcludeUserInputEvents);
    }
};

QTEST_GUILESS_MAIN(TestFakes)
#include "tst_fakes.moc"
