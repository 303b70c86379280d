#include "ImportFiles.h"
#include "MainUFixture.h"

#include "app/dialogs/BustaDialog.h"
#include "app/dialogs/CalibrationDialog.h"
#include "app/dialogs/ImportDialog.h"
#include "app/dialogs/PreviewWindow.h"
#include "app/dialogs/SenderDialog.h"
#include "app/widgets/ScreenPlacement.h"
#include "exchange/AddressImport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QtTest>

#include <functional>
#include <memory>

// Run on a 1280 x 1024 screen scaled by 2 (tests/CMakeLists.txt): 640 x 512 for the dialogs, less
// than several of them ask for. Each opens over the main window inside the screen's free area,
// with every button on the screen.
class TestDialogFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dialogOpensInsideTheScreen_data();
    void dialogOpensInsideTheScreen();
    void mainWindowDoesNotMaximise();

private:
    QWidget m_owner; // the main window the dialogs open over
};

using DialogMaker = std::function<std::unique_ptr<QDialog>(QWidget *owner)>;
Q_DECLARE_METATYPE(DialogMaker)

namespace {

ImportSource wideTable()
{
    return importFile(
        QByteArray("Nome;Cognome;Ditta;Indirizzo;CAP;Citta;Provincia;Paese;Telefono;Note\n"
                   "Maria Letizia;Bianchi Castelfranchi;Caffè Ristorò S.r.l.;"
                   "Via Giovanni Battista Pergolesi 12/B int. 4;20124;Milano;MI;Italia;"
                   "02 1234567;cliente dal 2003\n"),
        QStringLiteral("rubrica.csv"));
}

} // namespace

void TestDialogFit::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(640, 512));
    m_owner.resize(516, 505);
    m_owner.show();
}

void TestDialogFit::dialogOpensInsideTheScreen_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::newRow("Stampante e busta") << DialogMaker([](QWidget *owner) {
        CupsQueue::Printers printers;
        for (const char *name : {"Ufficio", "Ufficio-Laser-Secondo-Piano", "Etichette", "PDF"})
            printers.names.push_back(QString::fromLatin1(name));
        return std::make_unique<BustaDialog>(
            printers, QString(), [](const QString &) { return EnvelopeFormat(); },
            [](const QString &) { return std::optional<PrinterCapabilities>(); }, owner);
    });
    QTest::newRow("calibration") << DialogMaker([](QWidget *owner) {
        const std::vector<CalibrationSheet::Cross> crosses {
            {CalibrationSheet::Block::Addressee, {120, 60}},
            {CalibrationSheet::Block::Sender, {10, 10}}};
        return std::make_unique<CalibrationDialog>(crosses, Offsets(), owner);
    });
    QTest::newRow("preview") << DialogMaker([](QWidget *owner) {
        return std::make_unique<PreviewWindow>([] { return PreviewPage(); }, owner);
    });
    QTest::newRow("import") << DialogMaker([](QWidget *owner) {
        static ImportSource source = wideTable();
        return std::make_unique<ImportDialog>(source, AddressFields(), owner);
    });
    QTest::newRow("default sender") << DialogMaker([](QWidget *owner) {
        static RecordingPrompts prompts;
        SenderDialog::Setup setup;
        setup.windowBoxes = [] { return AddressFields(); };
        setup.save = [](const AddressFields &) {};
        setup.guarded = [](const std::function<void()> &command) { command(); };
        return std::make_unique<SenderDialog>(std::move(setup), prompts, owner);
    });
}

void TestDialogFit::dialogOpensInsideTheScreen()
{
    QFETCH(DialogMaker, make);
    const std::unique_ptr<QDialog> dialog = make(&m_owner);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QRect room = m_owner.screen()->availableGeometry();
    const QRect frame = dialog->frameGeometry();
    QVERIFY2(room.contains(frame),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())));
    const QList<QAbstractButton *> buttons = dialog->findChildren<QAbstractButton *>();
    QVERIFY(!buttons.isEmpty());
    for (const QAbstractButton *button : buttons) {
        if (!button->isVisibleTo(dialog.get()) || button->parentWidget()->inherits("QScrollBar"))
            continue;
        // A button inside a scrolled body may be scrolled away; the others are on the screen.
        bool scrolled = false;
        for (const QWidget *up = button->parentWidget(); up; up = up->parentWidget())
            scrolled = scrolled || up->inherits("QAbstractScrollArea");
        if (scrolled)
            continue;
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(room.contains(onScreen), qPrintable(button->text()));
    }
}

// The window's controls have fixed places: maximised, it would only gain an empty grey area.
void TestDialogFit::mainWindowDoesNotMaximise()
{
    MainWindowFixture f;
    const QSize normal = f.window->size();
    f.window->showMaximized();
    QTest::qWait(50);
    QVERIFY(!f.window->isMaximized());
    QCOMPARE(f.window->size(), normal);
}

QTEST_MAIN(TestDialogFit)
#include "tst_dialogfit.moc"
