#include "app/dialogs/BustaDialog.h"
#include "app/dialogs/CalibrationDialog.h"
#include "app/widgets/QtTranslation.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

// The desktop speaks English here (the process starts under LC_ALL=C, LANGUAGE=en): what Qt writes
// itself must still read Italian.
class TestQtTranslation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void standardButtonsReadItalian_data();
    void standardButtonsReadItalian();
    void programDialogsReadItalian_data();
    void programDialogsReadItalian();
    void boxMenuReadsItalian();
};

void TestQtTranslation::initTestCase()
{
    QVERIFY(QLocale::system().language() != QLocale::Italian);
    QVERIFY(installQtTranslation(*qApp));
}

void TestQtTranslation::standardButtonsReadItalian_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("words");
    QTest::newRow("OK") << int(QDialogButtonBox::Ok) << "OK";
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << "Annulla";
    QTest::newRow("Close") << int(QDialogButtonBox::Close) << "Chiudi";
    QTest::newRow("Save") << int(QDialogButtonBox::Save) << "Salva";
}

void TestQtTranslation::standardButtonsReadItalian()
{
    QFETCH(int, button);
    QFETCH(QString, words);
    const auto standard = QDialogButtonBox::StandardButton(button);
    const QDialogButtonBox box(standard);
    QCOMPARE(box.button(standard)->text().remove(QLatin1Char('&')), words);
}

using DialogMaker = std::function<std::unique_ptr<QDialog>()>;
Q_DECLARE_METATYPE(DialogMaker)

void TestQtTranslation::programDialogsReadItalian_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::newRow("Stampante e busta") << DialogMaker([] {
        return std::make_unique<BustaDialog>(
            CupsQueue::Printers {}, QString(), [](const QString &) { return EnvelopeFormat(); },
            [](const QString &) { return std::optional<PrinterCapabilities>(); });
    });
    QTest::newRow("calibration") << DialogMaker([] {
        return std::make_unique<CalibrationDialog>(std::vector<CalibrationSheet::Cross> {},
                                                   Offsets());
    });
}

// Every button of the dialog reads as the Italian texts say: none is left in Qt's English.
void TestQtTranslation::programDialogsReadItalian()
{
    QFETCH(DialogMaker, make);
    const std::unique_ptr<QDialog> dialog = make();
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    const QStringList english {QStringLiteral("Cancel"), QStringLiteral("Close"),
                               QStringLiteral("Save"), QStringLiteral("Apply")};
    QString cancel;
    for (QAbstractButton *button : buttons->buttons()) {
        const QString words = button->text().remove(QLatin1Char('&'));
        QVERIFY2(!english.contains(words), qPrintable(words));
        if (buttons->buttonRole(button) == QDialogButtonBox::RejectRole)
            cancel = words;
    }
    QCOMPARE(cancel, QStringLiteral("Annulla"));
}

// The entry that pastes, in the menu a box opens on a right click.
void TestQtTranslation::boxMenuReadsItalian()
{
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QString paste;
    for (const QAction *action : menu->actions()) {
        const QStringList parts = action->text().split(QLatin1Char('\t'));
        if (parts.size() == 2 && parts.at(1) == shortcut)
            paste = parts.at(0);
    }
    QCOMPARE(paste, QStringLiteral("&Incolla"));
}

int main(int argc, char *argv[])
{
    qputenv("LC_ALL", "C");
    qputenv("LANGUAGE", "en");
    QApplication app(argc, argv);
    TestQtTranslation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qttranslation.moc"
