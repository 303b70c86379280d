// The default sender: ALTRO's "Mittente predefinito...", Mittente.ini, and the clearing of the
// window's boxes that fills the sender in.
#include "MainUFixture.h"

#include "alignment/SenderStore.h"
#include "app/dialogs/SenderDialog.h"
#include "common/WholeFile.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace {

AddressFields office()
{
    AddressFields sender;
    sender[Field::MITT1] = QStringLiteral("Studio Ferrè");
    sender[Field::MITT2] = QStringLiteral("Amministrazione");
    sender[Field::VIA] = QStringLiteral("Via Po 3");
    sender[Field::CAP] = QStringLiteral("00198");
    sender[Field::LOCAL] = QStringLiteral("Roma");
    return sender;
}

AddressFields senderBoxesOf(const TMainFM &window)
{
    return SenderStore::senderOf(WindowControls::boxes(&window));
}

bool addresseeEmpty(const TMainFM &window)
{
    const AddressFields boxes = WindowControls::boxes(&window);
    for (const Field field : kAddressFields) {
        const bool isSender
            = std::find(kSenderFields.begin(), kSenderFields.end(), field) != kSenderFields.end();
        if (!isSender && !boxes[field].isEmpty())
            return false;
    }
    return true;
}

// The dialog's boxes by their names, under the fields they fill.
const std::pair<Field, const char *> kDialogBoxes[] = {{Field::MITT1, "MittenteMITT1"},
                                                       {Field::MITT2, "MittenteMITT2"},
                                                       {Field::VIA, "MittenteVIA"},
                                                       {Field::CAP, "MittenteCAP"},
                                                       {Field::LOCAL, "MittenteLOCAL"}};

// What the dialog's boxes show.
AddressFields shownIn(const QWidget *dialog)
{
    AddressFields shown;
    for (const auto &[field, name] : kDialogBoxes) {
        if (const auto *box = dialog->findChild<QLineEdit *>(QLatin1String(name)))
            shown[field] = box->text();
        else
            shown[field] = QStringLiteral("(no box %1)").arg(QLatin1String(name));
    }
    return shown;
}

} // namespace

class TestDefaultSender : public QObject
{
    Q_OBJECT

private:
    static SenderDialog *openDialog(MainWindowFixture &f)
    {
        f.trigger(QStringLiteral("MittentePredefinitoAction"));
        return f.window->findChild<SenderDialog *>(QStringLiteral("MittenteDialog"));
    }
    static void clickIn(QWidget *dialog, const char *name)
    {
        auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The dialog's boxes emptied with Svuota and typed into, key by key.
    static void typeSender(QWidget *dialog, const AddressFields &sender)
    {
        clickIn(dialog, "SvuotaMittenteBtn");
        for (const auto &[field, name] : kDialogBoxes) {
            auto *box = dialog->findChild<QLineEdit *>(QLatin1String(name));
            QVERIFY2(box, name);
            QVERIFY(box->text().isEmpty());
            box->setFocus();
            MainWindowFixture::type(box, sender[field]);
        }
    }
    // Sets the default sender as the user does: the dialog's boxes typed over, then Salva.
    static void setThroughDialog(MainWindowFixture &f, const AddressFields &sender)
    {
        SenderDialog *dialog = openDialog(f);
        QVERIFY(dialog);
        typeSender(dialog, sender);
        clickIn(dialog, "SalvaMittenteBtn");
        QTRY_VERIFY(!f.window->findChild<SenderDialog *>(QStringLiteral("MittenteDialog")));
    }
    static void typeAddressee(MainWindowFixture &f, const QString &name)
    {
        f.box(Field::INTEST1)->setFocus();
        MainWindowFixture::type(f.box(Field::INTEST1), name);
        MainWindowFixture::type(f.box(Field::VIADEST), QStringLiteral("Via Roma 1"));
    }

private slots:
    // The file keeps what the boxes would hold; a missing or emptied one sets no sender.
    void store_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected"); // MITT1, MITT2, VIA, CAP, LOCAL

        QTest::newRow("all five, Windows-1252")
            << QByteArray("[MITTENTE]\r\nMITT1=Caff\xE8 Ristor\xF2\r\nMITT2=\r\nVIA=Via Po 3\r\n"
                          "CAP=00198\r\nLOCAL=Roma\r\n")
            << QStringList {"Caffè Ristorò", "", "Via Po 3", "00198", "Roma"};
        QTest::newRow("keys in any case, some missing")
            << QByteArray("[mittente]\nlocal=Bari\nmitt1=Rossi\n")
            << QStringList {"Rossi", "", "", "", "Bari"};
        QTest::newRow("longer than the boxes, CAP with letters")
            << QByteArray("[MITTENTE]\r\nMITT1=") + QByteArray(60, 'A')
                + QByteArray("\r\nCAP=I-00198x7\r\n")
            << QStringList {QString(34, u'A'), "", "", "00198", ""};
        QTest::newRow("another section only")
            << QByteArray("[ALLINEA]\r\nMITT1=Rossi\r\n") << QStringList {"", "", "", "", ""};
    }
    void store()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        QTemporaryDir folder;
        QFile out(folder.filePath(QStringLiteral("Mittente.ini")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        const AddressFields loaded = SenderStore(folder.path()).load();
        for (std::size_t i = 0; i < kSenderFields.size(); ++i)
            QCOMPARE(loaded[kSenderFields[i]], expected[qsizetype(i)]);
    }

    void storeRoundTrip()
    {
        QTemporaryDir folder;
        const SenderStore store(folder.path());
        QVERIFY(SenderStore::isEmpty(store.load())); // no file yet
        store.save(office());
        QCOMPARE(store.load(), office());
        QVERIFY(fileBytes(store.path()).contains("MITT1=Studio Ferr\xE8\r\n"));
        store.save(AddressFields());
        QVERIFY(SenderStore::isEmpty(store.load()));
        // A character the code page lacks leaves the kept sender as it was.
        AddressFields greek = office();
        greek[Field::MITT1] = QStringLiteral("Ωmega");
        store.save(office());
        QVERIFY_THROWS_EXCEPTION(EncodingError, store.save(greek));
        QCOMPARE(store.load(), office());
    }

    // After each command that clears the boxes, the sender boxes hold the default sender and the
    // addressee's are empty; picking a line then asks nothing.
    void fillsEveryClearing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("SALVA") << QStringLiteral("SalvaBtn");
        QTest::newRow("MODIFICA") << QStringLiteral("ModificaBtn");
        QTest::newRow("CANCELLA") << QStringLiteral("Cancellabtn");
    }
    void fillsEveryClearing()
    {
        QFETCH(QString, command);
        MainWindowFixture f;
        setThroughDialog(f, office());
        // Boxes waiting for a new pair take the new sender at once.
        QCOMPARE(senderBoxesOf(*f.window), office());

        typeAddressee(f, QStringLiteral("Mario Rossi"));
        f.box(Field::MITT1)->setText(QStringLiteral("Un altro mittente"));
        f.click(QStringLiteral("SalvaBtn"));
        QCOMPARE(senderBoxesOf(*f.window), office());
        QVERIFY(addresseeEmpty(*f.window));
        if (command != QLatin1String("SalvaBtn")) {
            f.click(QStringLiteral("MostraBtn"));
            QCOMPARE(f.listRows(), 1);
            f.clickListRow(0);
            QCOMPARE(f.box(Field::MITT1)->text(), QStringLiteral("Un altro mittente"));
            f.click(command);
            QCOMPARE(senderBoxesOf(*f.window), office());
            QVERIFY(addresseeEmpty(*f.window));
        }
        f.click(QStringLiteral("MostraBtn"));
        if (command == QLatin1String("Cancellabtn")) {
            QCOMPARE(f.listRows(), 0);
        } else {
            QCOMPARE(f.listRows(), 1);
            f.clickListRow(0); // the filled boxes are the cleared state: no question
            QCOMPARE(f.box(Field::INTEST1)->text(), QStringLiteral("Mario Rossi"));
            // The record keeps the sender it was saved with: the fill never reaches a stored line.
            QCOMPARE(f.box(Field::MITT1)->text(), QStringLiteral("Un altro mittente"));
        }
        QCOMPARE(f.prompts.confirmations.size(), command == QLatin1String("Cancellabtn") ? 1 : 0);
        QVERIFY(f.prompts.errors.isEmpty());
    }

    // Kept in the settings folder, the sender is in the boxes when the program starts again, and
    // closing the window then asks nothing.
    void startUp()
    {
        MainWindowFixture f;
        setThroughDialog(f, office());
        f.window.reset();
        f.window
            = std::make_unique<TMainFM>(f.prompts, f.choosers.all(), f.report, f.folder.path());
        f.window->show();
        QCOMPARE(senderBoxesOf(*f.window), office());
        QVERIFY(addresseeEmpty(*f.window));
        QVERIFY(f.window->close());
        QVERIFY(f.prompts.confirmations.isEmpty());
    }

    // The button takes the sender now in the window's boxes; Svuota then Salva sets none, and a
    // clearing is again the plain one.
    void takeAndClear()
    {
        MainWindowFixture f;
        WindowControls::setBoxes(f.window.get(), office());
        SenderDialog *dialog = openDialog(f);
        QVERIFY(dialog);
        QVERIFY(SenderStore::isEmpty(shownIn(dialog)));
        clickIn(dialog, "PrendiMittenteBtn");
        QCOMPARE(shownIn(dialog), office());
        clickIn(dialog, "SalvaMittenteBtn");
        QCOMPARE(SenderStore(f.folder.path()).load(), office());

        WindowControls::setBoxes(f.window.get(), AddressFields());
        typeAddressee(f, QStringLiteral("Anna Bianchi"));
        f.click(QStringLiteral("SalvaBtn"));
        QCOMPARE(senderBoxesOf(*f.window), office());

        dialog = openDialog(f);
        QVERIFY(dialog);
        QCOMPARE(shownIn(dialog), office());
        clickIn(dialog, "SvuotaMittenteBtn");
        clickIn(dialog, "SalvaMittenteBtn");
        QVERIFY(SenderStore::isEmpty(SenderStore(f.folder.path()).load()));
        QCOMPARE(f.boxes(), AddressFields()); // the waiting boxes follow at once
        typeAddressee(f, QStringLiteral("Carlo Verdi"));
        f.click(QStringLiteral("SalvaBtn"));
        QCOMPARE(f.boxes(), AddressFields());
    }

    // A new sender does not overwrite a pair being typed; Annulla keeps nothing.
    void typedBoxesStay()
    {
        MainWindowFixture f;
        typeAddressee(f, QStringLiteral("Mario Rossi"));
        const AddressFields typed = f.boxes();
        setThroughDialog(f, office());
        QCOMPARE(f.boxes(), typed);

        SenderDialog *dialog = openDialog(f);
        QVERIFY(dialog);
        clickIn(dialog, "SvuotaMittenteBtn");
        QVERIFY(SenderStore::isEmpty(shownIn(dialog)));
        clickIn(dialog, "AnnullaMittenteBtn");
        QCOMPARE(SenderStore(f.folder.path()).load(), office());
    }

    // The dialog's boxes keep the window's rules: each box's length, the code page, CAP digits.
    void dialogBoxRules()
    {
        MainWindowFixture f;
        SenderDialog *dialog = openDialog(f);
        QVERIFY(dialog);
        auto *cap = dialog->findChild<QLineEdit *>(QStringLiteral("MittenteCAP"));
        auto *first = dialog->findChild<QLineEdit *>(QStringLiteral("MittenteMITT1"));
        QVERIFY(cap && first);
        QCOMPARE(first->maxLength(), f.box(Field::MITT1)->maxLength());
        QCOMPARE(cap->maxLength(), f.box(Field::CAP)->maxLength());
        MainWindowFixture::type(cap, QStringLiteral("0a1"));
        QCOMPARE(cap->text(), QStringLiteral("01"));
        QCOMPARE(f.prompts.messages.size(), 1);
        MainWindowFixture::type(first, QStringLiteral("Ωx"));
        QCOMPARE(first->text(), QStringLiteral("x"));
        QCOMPARE(f.prompts.errors.size(), 1);
    }

    // A sender that cannot be written is said in Italian and the dialog stays open to retry; the
    // sender kept before stays in use.
    void failedWrite()
    {
        MainWindowFixture f;
        // A folder where the file should be: the rename over it fails.
        QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("Mittente.ini")));
        SenderDialog *dialog = openDialog(f);
        QVERIFY(dialog);
        typeSender(dialog, office());
        clickIn(dialog, "SalvaMittenteBtn");
        QCOMPARE(f.prompts.errors.size(), 1);
        QVERIFY2(f.prompts.errors[0].contains(QStringLiteral("Mittente.ini")),
                 qPrintable(f.prompts.errors[0]));
        QVERIFY(dialog->isVisible());
        QVERIFY(SenderStore::isEmpty(senderBoxesOf(*f.window)));
    }
};

QTEST_MAIN(TestDefaultSender)
#include "tst_defaultsender.moc"
