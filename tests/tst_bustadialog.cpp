// BUSTA: the envelope's format chosen in its dialog, kept in Allinea.ini's [BUSTA] and taken by
// the window.
#include "MainUFixture.h"

#include "app/dialogs/BustaDialog.h"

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

private:
    BustaDialog *openDialog() const;
    static void press(BustaDialog *dialog, QDialogButtonBox::StandardButton which);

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
    QCOMPARE(m_fixture->window->envelopeFormat(), expected);
    QCOMPARE(settingsBytes(m_fixture->folder.path()), offsets + section);
    QVERIFY(m_fixture->prompts.errors.isEmpty());
    delete dialog;
}

void TestBustaDialog::cancelChangesNothing()
{
    BustaDialog *dialog = openDialog();
    QVERIFY(dialog);
    choose(dialog, "FormatoC4");
    press(dialog, QDialogButtonBox::Cancel);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_fixture->window->envelopeFormat(), EnvelopeFormat {});
    QVERIFY(!QFile::exists(m_fixture->folder.filePath("Allinea.ini")));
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
    m_fixture->window = std::make_unique<TMainFM>(m_fixture->prompts, m_fixture->report,
                                                  m_fixture->folder.path());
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
    QTest::addColumn<QString>("turnButton");
    QTest::addColumn<QString>("corner");
    QTest::newRow("printer") << "RotazioneStampante"
                             << "con la maggior parte dei driver il mittente esce nell'angolo in "
                                "basso a sinistra";
    QTest::newRow("left") << "RotazioneSinistra"
                          << "il mittente esce nell'angolo in basso a sinistra";
    QTest::newRow("right") << "RotazioneDestra"
                           << "il mittente esce nell'angolo in alto a destra";
}

void TestBustaDialog::sentenceFollowsTheTurn()
{
    QFETCH(QString, turnButton);
    QFETCH(QString, corner);
    BustaDialog *dialog = openDialog();
    QVERIFY(dialog);
    choose(dialog, turnButton);
    const QString sentence = dialog->findChild<QLabel *>("RotazioneFrase")->text();
    QVERIFY2(sentence.contains(corner), qPrintable(sentence));
    // The picture beside it is drawn anew for the turn.
    QWidget *picture = dialog->findChild<QWidget *>("RotazioneFigura");
    QVERIFY(picture);
    const QImage drawn = picture->grab().toImage();
    choose(dialog, turnButton == "RotazioneDestra" ? "RotazioneSinistra" : "RotazioneDestra");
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
    QCOMPARE(m_fixture->window->envelopeFormat(), EnvelopeFormat {PaperFormat::DL});
    delete dialog;
}

QTEST_MAIN(TestBustaDialog)
#include "tst_bustadialog.moc"
