#include "app/widgets/MessageBoxPrompts.h"
#include "app/widgets/QtTranslation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

enum class Kind { Error, StartUpError, Confirm, Message };
enum class Answer { Enter, Escape, CloseButton };

// What a box looked like while it was open.
struct SeenBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QStringList buttonTexts; // OK first
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool applicationModal = false;
    QPoint centreOffset; // from the screen's centre
};

// Waits for the modal box from inside its own event loop, looks at it, then answers it. A modal
// window that is no message box is closed after a few seconds, so the test fails instead of
// waiting on it for ever.
void answerNextBox(Answer answer, SeenBox &seen)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, &seen, ticks = 0]() mutable {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            if (modal && ++ticks == 500) {
                timer->deleteLater();
                modal->close();
            }
            return;
        }
        timer->deleteLater();
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        for (const QMessageBox::StandardButton button : {QMessageBox::Ok, QMessageBox::Cancel}) {
            if (const QAbstractButton *shown = box->button(button))
                seen.buttonTexts << shown->text();
        }
        seen.defaultButton = box->standardButton(box->defaultButton());
        seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
        seen.centreOffset = box->frameGeometry().center() - box->screen()->geometry().center();
        switch (answer) {
        case Answer::Enter:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case Answer::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Answer::CloseButton:
            box->close();
            break;
        }
    });
    timer->start();
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Answer)

class TestMessageBoxPrompts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boxes_data();
    void boxes();
};

void TestMessageBoxPrompts::initTestCase()
{
    QApplication::setApplicationDisplayName(QStringLiteral("Plinaro"));
    // Qt's own texts are Italian; the boxes' buttons keep their words.
    QVERIFY(installQtTranslation(*qApp));
}

void TestMessageBoxPrompts::boxes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("answeredOk");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("shown");

    const int ok = QMessageBox::Ok;
    const int okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    QTest::newRow("error box, carriage returns become line breaks")
        << Kind::Error << Answer::Enter << "..ERRORE.. !!\r  Impossibile" << true << "Error"
        << int(QMessageBox::Critical) << ok << "..ERRORE.. !!\n  Impossibile";
    QTest::newRow("error box closed by Esc") << Kind::Error << Answer::Escape << "x" << true
                                             << "Error" << int(QMessageBox::Critical) << ok << "x";
    QTest::newRow("start-up error has the program's title")
        << Kind::StartUpError << Answer::Enter << "Impossibile aprire" << true << "Plinaro"
        << int(QMessageBox::Critical) << ok << "Impossibile aprire";
    QTest::newRow("confirmation, Enter answers OK")
        << Kind::Confirm << Answer::Enter << "Vuoi?" << true << "Confirm"
        << int(QMessageBox::Question) << okCancel << "Vuoi?";
    QTest::newRow("confirmation, Esc answers Cancel")
        << Kind::Confirm << Answer::Escape << "Vuoi?" << false << "Confirm"
        << int(QMessageBox::Question) << okCancel << "Vuoi?";
    QTest::newRow("confirmation, close button answers Cancel")
        << Kind::Confirm << Answer::CloseButton << "Vuoi?" << false << "Confirm"
        << int(QMessageBox::Question) << okCancel << "Vuoi?";
    QTest::newRow("plain message has the program's title and no icon")
        << Kind::Message << Answer::Enter << "Accetto solo valori numerici !!" << true << "Plinaro"
        << int(QMessageBox::NoIcon) << ok << "Accetto solo valori numerici !!";
}

void TestMessageBoxPrompts::boxes()
{
    QFETCH(Kind, kind);
    QFETCH(Answer, answer);
    QFETCH(QString, text);
    QFETCH(bool, answeredOk);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(QString, shown);

    MessageBoxPrompts prompts;
    SeenBox seen;
    answerNextBox(answer, seen);
    bool result = true;
    switch (kind) {
    case Kind::Error:
        prompts.error(text);
        break;
    case Kind::StartUpError:
        prompts.startUpError(text);
        break;
    case Kind::Confirm:
        result = prompts.confirm(text);
        break;
    case Kind::Message:
        prompts.message(text);
        break;
    }
    QCOMPARE(result, answeredOk);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.text, shown);
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(int(seen.buttons), buttons);
    const QStringList buttonTexts = buttons & QMessageBox::Cancel
        ? QStringList {QStringLiteral("OK"), QStringLiteral("Cancel")}
        : QStringList {QStringLiteral("OK")};
    QCOMPARE(seen.buttonTexts, buttonTexts);
    QCOMPARE(seen.defaultButton, QMessageBox::Ok);
    QVERIFY(seen.applicationModal);
    QVERIFY2(seen.centreOffset.manhattanLength() <= 2, "the box is centred on the screen");
}

QTEST_MAIN(TestMessageBoxPrompts)
#include "tst_messageboxprompts.moc"
