#include "app/widgets/DoubleClickGuard.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QtTest>

#include <vector>

namespace {

// One thing the user does to the button: a mouse event at a time of its own, or a key.
struct Step
{
    enum Kind { Press, DoublePress, Release, SpaceKey, EnterKey } kind;
    int atMs = 0; // mouse events only, from the first press
};
using Steps = std::vector<Step>;

int interval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void send(QPushButton &button, const Step &step, ulong start)
{
    switch (step.kind) {
    case Step::SpaceKey:
        QTest::keyClick(&button, Qt::Key_Space);
        return;
    case Step::EnterKey:
        QTest::keyClick(&button, Qt::Key_Return);
        return;
    default:
        break;
    }
    const QEvent::Type type = step.kind == Step::Press ? QEvent::MouseButtonPress
        : step.kind == Step::DoublePress               ? QEvent::MouseButtonDblClick
                                                       : QEvent::MouseButtonRelease;
    const QPointF at = QRectF(button.rect()).center();
    const Qt::MouseButtons held = step.kind == Step::Release ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, button.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    event.setTimestamp(start + ulong(step.atMs));
    QApplication::sendEvent(&button, &event);
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class TestDoubleClickGuard : public QObject
{
    Q_OBJECT

private slots:
    void pressesThatAct_data();
    void pressesThatAct();
};

void TestDoubleClickGuard::pressesThatAct_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("clicks");
    const int soon = interval() / 2;
    const int late = interval() + 1;
    const Step press {Step::Press};
    const Step release {Step::Release, 1};
    QTest::newRow("one click") << Steps {press, release} << 1;
    // The desktop makes the second press of a double click a double-click event.
    QTest::newRow("double click")
        << Steps {press, release, {Step::DoublePress, soon}, {Step::Release, soon + 1}} << 1;
    QTest::newRow("second press soon after, not made a double click (the pointer moved)")
        << Steps {press, release, {Step::Press, soon}, {Step::Release, soon + 1}} << 1;
    QTest::newRow("triple click") << Steps {press,
                                            release,
                                            {Step::DoublePress, soon},
                                            {Step::Release, soon + 1},
                                            {Step::Press, 2 * soon},
                                            {Step::Release, 2 * soon + 1}}
                                  << 1;
    QTest::newRow("second click after the interval")
        << Steps {press, release, {Step::Press, late}, {Step::Release, late + 1}} << 2;
    QTest::newRow("Space twice") << Steps {{Step::SpaceKey}, {Step::SpaceKey}} << 2;
    QTest::newRow("a click, then Enter at once") << Steps {press, release, {Step::EnterKey}} << 2;
}

void TestDoubleClickGuard::pressesThatAct()
{
    QFETCH(Steps, steps);
    QFETCH(int, clicks);
    QPushButton button(QStringLiteral("SALVA"));
    button.setAutoDefault(true); // as the window's buttons: Enter presses the focused one
    new DoubleClickGuard(&button);
    button.show();
    button.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&button));
    QSignalSpy clicked(&button, &QPushButton::clicked);
    const ulong start = 1000000;
    for (const Step &step : steps)
        send(button, step, start);
    QCOMPARE(clicked.count(), clicks);
    QVERIFY(!button.isDown());
}

QTEST_MAIN(TestDoubleClickGuard)
#include "tst_doubleclickguard.moc"
