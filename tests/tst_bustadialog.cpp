// BUSTA: the envelope's format chosen in its dialog, kept in Allinea.ini's [BUSTA] and taken by
// the window.
#include "MainUFixture.h"

#include "PdfText.h"
#include "TestPrinter.h"

#include "alignment/AlignmentStore.h"
#include "app/dialogs/BustaDialog.h"

#include <QComboBox>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

Q_DECLARE_METATYPE(EnvelopeFormat)

namespace {

// What Allinea.ini in the folder holds.
QByteArray settingsBytes(const QString &folder)
{
    return fileBytes(QDir(folder).filePath(QStringLiteral("Allinea.ini")));
}

using TestPrinter::NamedQueue;

// A test driver that turns a landscape page clockwise, with trays and sizes of its own.
constexpr const char *kClockwise = "plinaro-clockwise";

// The printer's line in the dialog's list made the current one.
void choosePrinter(BustaDialog *dialog, const QString &printer)
{
    QVERIFY(WindowControls::choosePrinter(dialog, printer));
    QCOMPARE(dialog->printer(), printer);
}

// A click on the round box of a choice in the dialog.
void choose(QWidget *dialog, const QString &name)
{
    auto *button = dialog->findChild<QRadioButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QVERIFY2(button->isChecked(), qPrintable(name));
}

} // namespace

class TestBustaDialog : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void opensOnTheDefault();
    void choiceIsSavedAndTaken_data();
    void choiceIsSavedAndTaken();
    void cancelChangesNothing();
    void opensOnTheStoredFormat();
    void sentenceFollowsTheTurn_data();
    void sentenceFollowsTheTurn();
    void failedSaveIsToldAndTheChoiceHolds();
    void marksThePapersThePrinterLacks();
    void trayIsListedChosenAndKept();

private:
    BustaDialog *openDialog() const;
    static void press(BustaDialog *dialog, QDialogButtonBox::StandardButton which);
    // The window prints on the format: seen on the page Salva PDF writes for a pair.
    void verifyPrintsOn(const EnvelopeFormat &format) const;

    std::unique_ptr<MainWindowFixture> m_fixture;
};

BustaDialog *TestBustaDialog::openDialog() const
{
    m_fixture->click(QStringLiteral("BustaBtn"));
    auto *dialog = m_fixture->window->findChild<BustaDialog *>();
    if (dialog)
        dialog->setAttribute(Qt::WA_DeleteOnClose, false); // the test reads it once it is closed
    return dialog;
}

void TestBustaDialog::press(BustaDialog *dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

void TestBustaDialog::verifyPrintsOn(const EnvelopeFormat &format) const
{
    m_fixture->box(Field::INTEST1)->setText(QStringLiteral("Ditta Rossi"));
    m_fixture->box(Field::INTEST2)->setText(QStringLiteral("Ufficio acquisti"));
    m_fixture->box(Field::MITT1)->setText(QStringLiteral("Mittente"));
    m_fixture->click(QStringLiteral("ResetBtn")); // offsets that are numbers, whatever the file
    QString error;
    const QList<PdfText::Page> pages
        = PdfText::read(m_fixture->savePdf(QStringLiteral("busta.pdf")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    const PdfText::Page &page = pages[0];
    // The format's size; a page the program turns goes out upright.
    const QSizeF size
        = format.turn == PageTurn::Printer ? format.sizeMm() : format.sizeMm().transposed();
    QVERIFY2(qAbs(page.width - size.width()) < 0.5 && qAbs(page.height - size.height()) < 0.5,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(page.width).arg(page.height)));
    // The sender in the corner the turn takes it to: the page's top left when the printer turns
    // it, the bottom left turned left, the top right turned right.
    const PdfText::Word *sender = PdfText::find(page, QStringLiteral("Mittente"));
    QVERIFY(sender);
    const bool onTheLeft = sender->xMin < page.width / 2;
    const bool atTheTop = sender->yMin < page.height / 2;
    QCOMPARE(onTheLeft, format.turn != PageTurn::Right);
    QCOMPARE(atTheTop, format.turn != PageTurn::Left);
    QVERIFY(
        PdfText::find(page, format.capitals ? QStringLiteral("DITTA") : QStringLiteral("Ditta")));
}

void TestBustaDialog::opensOnTheDefault()
{
    BustaDialog *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Stampante e busta - PLINARO"));
    QVERIFY(dialog->findChild<QRadioButton *>("FormatoA4")->isChecked());
    QCOMPARE(dialog->findChild<QRadioButton *>("FormatoA4")->text(),
             QStringLiteral("Foglio A4 orizzontale"));
    QVERIFY(dialog->findChild<QRadioButton *>("RotazioneStampante")->isChecked());
    QVERIFY(!dialog->findChild<QSpinBox *>("Larghezza")->isEnabled());
    QVERIFY(!dialog->findChild<QSpinBox *>("Altezza")->isEnabled());
    QCOMPARE(dialog->format(), EnvelopeFormat {});
}

void TestBustaDialog::choiceIsSavedAndTaken_data()
{
    QTest::addColumn<QString>("paperButton");
    QTest::addColumn<QString>("turnButton");
    QTest::addColumn<EnvelopeFormat>("expected");
    QTest::addColumn<QByteArray>("section");
    QTest::newRow("DL by the printer")
        << "FormatoDL"
        << "RotazioneStampante" << EnvelopeFormat {PaperFormat::DL}
        << QByteArray("[BUSTA]\r\nFORMATO=DL\r\nROTAZIONE=STAMPANTE\r\n");
    QTest::newRow("C6/C5 turned left")
        << "FormatoC65"
        << "RotazioneSinistra" << EnvelopeFormat {PaperFormat::C65, 0, 0, PageTurn::Left}
        << QByteArray("[BUSTA]\r\nFORMATO=C65\r\nROTAZIONE=SINISTRA\r\n");
    QTest::newRow("Italian 11 x 23 by the printer")
        << "FormatoIT"
        << "RotazioneStampante" << EnvelopeFormat {PaperFormat::IT}
        << QByteArray("[BUSTA]\r\nFORMATO=IT\r\nROTAZIONE=STAMPANTE\r\n");
    QTest::newRow("custom turned right")
        << "FormatoAltro"
        << "RotazioneDestra" << EnvelopeFormat {PaperFormat::Custom, 241, 119, PageTurn::Right}
        << QByteArray("[BUSTA]\r\nFORMATO=ALTRO\r\nLARGHEZZA=241\r\nALTEZZA=119\r\n"
                      "ROTAZIONE=DESTRA\r\n");
    EnvelopeFormat capitals {PaperFormat::C5};
    capitals.capitals = true;
    QTest::newRow("C5 with the address in capitals")
        << "FormatoC5"
        << "RotazioneStampante" << capitals
        << QByteArray("[BUSTA]\r\nFORMATO=C5\r\nROTAZIONE=STAMPANTE\r\nMAIUSCOLO=SI\r\n");
}

void TestBustaDialog::choiceIsSavedAndTaken()
{
    QFETCH(QString, paperButton);
    QFETCH(QString, turnButton);
    QFETCH(EnvelopeFormat, expected);
    QFETCH(QByteArray, section);
    writeAlignment(m_fixture->folder.path(), {"15", "20", "0", "5"});
    const QByteArray offsets = settingsBytes(m_fixture->folder.path());

    BustaDialog *dialog = openDialog();
    QVERIFY(dialog);
    choose(dialog, paperButton);
    choose(dialog, turnButton);
    auto *capitals = dialog->findChild<QCheckBox *>("MaiuscoloBox");
    QVERIFY(capitals && !capitals->isChecked());
    if (expected.capitals)
        QTest::mouseClick(capitals, Qt::LeftButton, {}, QPoint(6, capitals->height() / 2));
    auto *width = dialog->findChild<QSpinBox *>("Larghezza");
    auto *height = dialog->findChild<QSpinBox *>("Altezza");
    QCOMPARE(width->isEnabled(), expected.paper == PaperFormat::Custom);
    if (width->isEnabled()) {
        width->setValue(241);
        height->setValue(119);
    }
    press(dialog, QDialogButtonBox::Ok);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(settingsBytes(m_fixture->folder.path()), offsets + section);
    QCOMPARE(AlignmentStore(m_fixture->folder.path()).loadFormat(), expected);
    verifyPrintsOn(expected);
    QVERIFY(m_fixture->prompts.errors.isEmpty());
    delete dialog;
}

void TestBustaDialog::cancelChangesNothing()
{
    BustaDialog *dialog = openDialog();
    QVERIFY(dialog);
    choose(dialog, "FormatoC4");
    // Italian whatever the desktop's language (this test runs with Qt's own English texts).
    QCOMPARE(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text(),
             u"Annulla");
    press(dialog, QDialogButtonBox::Cancel);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!QFile::exists(m_fixture->folder.filePath("Allinea.ini")));
    verifyPrintsOn(EnvelopeFormat {});
    delete dialog;
}

void TestBustaDialog::opensOnTheStoredFormat()
{
    QFile file(m_fixture->folder.filePath("Allinea.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[BUSTA]\r\nFORMATO=ALTRO\r\nLARGHEZZA=200\r\nALTEZZA=100\r\nROTAZIONE=DESTRA\r\n"
               "MAIUSCOLO=SI\r\n");
    file.close();
    m_fixture->window.reset();
    m_fixture->window = std::make_unique<TMainFM>(m_fixture->prompts, m_fixture->choosers.all(),
                                                  m_fixture->report, m_fixture->folder.path());
    m_fixture->window->show();

    BustaDialog *dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->findChild<QRadioButton *>("FormatoAltro")->isChecked());
    QVERIFY(dialog->findChild<QRadioButton *>("RotazioneDestra")->isChecked());
    QCOMPARE(dialog->findChild<QSpinBox *>("Larghezza")->value(), 200);
    QCOMPARE(dialog->findChild<QSpinBox *>("Altezza")->value(), 100);
    QVERIFY(dialog->findChild<QSpinBox *>("Larghezza")->isEnabled());
    QVERIFY(dialog->findChild<QCheckBox *>("MaiuscoloBox")->isChecked());
    QCOMPARE(dialog->format(),
             (EnvelopeFormat {PaperFormat::Custom, 200, 100, PageTurn::Right, {}, true}));
    delete dialog;
}

void TestBustaDialog::sentenceFollowsTheTurn_data()
{
    QTest::addColumn<QString>("printer"); // "pdf": the test queue; empty: none asked
    QTest::addColumn<QString>("turnButton");
    QTest::addColumn<QString>("corner");
    QTest::newRow("printer's turn, an anticlockwise driver")
        << "pdf"
        << "RotazioneStampante"
        << "su questa stampante il mittente esce nell'angolo in basso a sinistra";
    QTest::newRow("printer's turn, a clockwise driver")
        << kClockwise << "RotazioneStampante"
        << "su questa stampante il mittente esce nell'angolo in alto a destra";
    QTest::newRow("left") << ""
                          << "RotazioneSinistra"
                          << "il mittente esce nell'angolo in basso a sinistra";
    QTest::newRow("right") << ""
                           << "RotazioneDestra"
                           << "il mittente esce nell'angolo in alto a destra";
}

void TestBustaDialog::sentenceFollowsTheTurn()
{
    QFETCH(QString, printer);
    QFETCH(QString, turnButton);
    QFETCH(QString, corner);
    if (!printer.isEmpty())
        REQUIRE_TEST_PRINTER();
    std::unique_ptr<NamedQueue> clockwise;
    if (printer == kClockwise)
        clockwise = std::make_unique<NamedQueue>(kClockwise, QFINDTESTDATA("turning-printer.ppd"));
    BustaDialog *dialog = openDialog();
    QVERIFY(dialog);
    if (clockwise)
        choosePrinter(dialog, kClockwise);
    choose(dialog, turnButton);
    const QString sentence = dialog->findChild<QLabel *>("RotazioneFrase")->text();
    QVERIFY2(sentence.contains(corner), qPrintable(sentence));
    // The picture beside it is drawn anew for the turn.
    QWidget *picture = dialog->findChild<QWidget *>("RotazioneFigura");
    QVERIFY(picture);
    const QImage drawn = picture->grab().toImage();
    // On a printer whose driver says its turn, the printer's turn is drawn as the quarter turn it
    // comes to there, and the other quarter turn differs.
    const bool rightOnThisPrinter = turnButton == "RotazioneDestra" || printer == kClockwise;
    if (turnButton == "RotazioneStampante") {
        choose(dialog, rightOnThisPrinter ? "RotazioneDestra" : "RotazioneSinistra");
        QCOMPARE(picture->grab().toImage(), drawn);
    }
    choose(dialog, rightOnThisPrinter ? "RotazioneSinistra" : "RotazioneDestra");
    QVERIFY(picture->grab().toImage() != drawn);
    delete dialog;
}

void TestBustaDialog::failedSaveIsToldAndTheChoiceHolds()
{
    QVERIFY(QDir().mkpath(m_fixture->folder.filePath("Allinea.ini/keep")));
    BustaDialog *dialog = openDialog();
    QVERIFY(dialog);
    choose(dialog, "FormatoDL");
    press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(m_fixture->prompts.errors.size(), 1);
    QVERIFY(m_fixture->prompts.errors.first().contains("Allinea.ini"));
    verifyPrintsOn(EnvelopeFormat {PaperFormat::DL});
    QCOMPARE(m_fixture->prompts.errors.size(), 1);
    delete dialog;
}

// The test queue's Generic PDF driver lists DL, C6 and C5, no C4 and no size of one's own.
void TestBustaDialog::marksThePapersThePrinterLacks()
{
    REQUIRE_TEST_PRINTER();
    BustaDialog *dialog = openDialog();
    QVERIFY(dialog);
    const auto text = [&dialog](const char *name) {
        return dialog->findChild<QRadioButton *>(QLatin1String(name))->text();
    };
    QCOMPARE(text("FormatoDL"), QStringLiteral("DL (220 × 110 mm)"));
    QCOMPARE(text("FormatoC4"),
             QStringLiteral("C4 (324 × 229 mm) (non disponibile su questa stampante)"));
    QCOMPARE(text("FormatoIT"),
             QStringLiteral("Busta americana 11 × 23 (230 × 110 mm) (non "
                            "disponibile su questa stampante)"));
    QVERIFY(text("FormatoAltro").endsWith(QStringLiteral("(non disponibile su questa stampante)")));

    // A driver with sizes of its own from 100 x 140 to 216 x 356 mm: a custom size within them is
    // marked only once the sizes leave them.
    NamedQueue sizes(kClockwise, QFINDTESTDATA("turning-printer.ppd"));
    QVERIFY(sizes.isReady());
    press(dialog, QDialogButtonBox::Cancel);
    delete dialog;
    dialog = openDialog();
    QVERIFY(dialog);
    choosePrinter(dialog, kClockwise);
    choose(dialog, "FormatoAltro");
    dialog->findChild<QSpinBox *>("Larghezza")->setValue(200);
    dialog->findChild<QSpinBox *>("Altezza")->setValue(100);
    QCOMPARE(text("FormatoAltro"), QStringLiteral("Personalizzato"));
    QVERIFY(text("FormatoIT").indexOf(QStringLiteral("non disponibile")) < 0);
    dialog->findChild<QSpinBox *>("Larghezza")->setValue(330);
    dialog->findChild<QSpinBox *>("Altezza")->setValue(250);
    QCOMPARE(text("FormatoAltro"),
             QStringLiteral("Personalizzato (non disponibile su questa stampante)"));
    press(dialog, QDialogButtonBox::Cancel);
    delete dialog;
}

// The trays in the driver's (Italian) words after Automatico; the one chosen is kept in the
// printer's profile and comes back with it.
void TestBustaDialog::trayIsListedChosenAndKept()
{
    REQUIRE_TEST_PRINTER();
    NamedQueue trays(kClockwise, QFINDTESTDATA("turning-printer.ppd"));
    QVERIFY(trays.isReady());
    BustaDialog *dialog = openDialog();
    QVERIFY(dialog);
    auto *box = dialog->findChild<QComboBox *>(QStringLiteral("Alimentazione"));
    QVERIFY(box);
    QCOMPARE(box->count(), 1); // the PDF driver has none
    QCOMPARE(box->itemText(0), QStringLiteral("Automatico"));
    choosePrinter(dialog, kClockwise);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    QCOMPARE(items, (QStringList {"Automatico", "Cassetto 1", "Alimentazione manuale"}));
    QCOMPARE(box->currentIndex(), 0);
    box->setCurrentIndex(2);
    press(dialog, QDialogButtonBox::Ok);
    QCOMPARE(AlignmentStore(m_fixture->folder.path()).loadFormat().tray, QStringLiteral("manual"));
    QVERIFY2(settingsBytes(m_fixture->folder.path())
                 .contains("ROTAZIONE=STAMPANTE\r\nALIMENTAZIONE=manual\r\n"),
             settingsBytes(m_fixture->folder.path()).constData());
    delete dialog;

    dialog = openDialog();
    QVERIFY(dialog);
    box = dialog->findChild<QComboBox *>(QStringLiteral("Alimentazione"));
    QCOMPARE(box->currentText(), QStringLiteral("Alimentazione manuale"));
    press(dialog, QDialogButtonBox::Cancel);
    delete dialog;
}

QTEST_MAIN(TestBustaDialog)
#include "tst_bustadialog.moc"
