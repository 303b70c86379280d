// Nothing typed is lost without a question: a pick by mouse or key, CHIUDI and the window's close
// button ask before they drop what the boxes hold beyond their last pick, clear or save; Cancel
// leaves the boxes, the list and its selection as they were, and the file is never touched.
#include "MainUFixture.h"

#include "app/texts/MainTexts.h"
#include "app/window/ArchiveListView.h"

#include <QItemSelectionModel>

namespace {

enum class Before {
    TypedOverAPick, // the first line picked, then its name changed
    PickedUnchanged, // the first line picked, nothing typed
    TypedAndTakenBack, // the first line picked, a letter typed then rubbed out
    TypedIntoCleared, // nothing picked, a name typed into the empty boxes
    Cleared, // nothing picked, nothing typed
    SavedThenTyped, // a pair saved (the boxes cleared), then a name typed
};

enum class Action { PickByMouse, PickByDown, Chiudi, CloseButton };

AddressFields pair(const QString &name)
{
    AddressFields fields;
    fields[Field::INTEST1] = name;
    fields[Field::INTEST2] = QStringLiteral("Ufficio");
    fields[Field::MITT1] = QStringLiteral("Studio Neri");
    return fields;
}

class UnsavedWindow : public MainWindowFixture
{
public:
    UnsavedWindow()
    {
        AddressArchive archive(folder.filePath(QStringLiteral("indir.salvi")));
        archive.open();
        ArchiveCommands commands(archive);
        commands.save(pair(QStringLiteral("Anna")));
        commands.save(pair(QStringLiteral("Bruno")));
        click(QStringLiteral("MostraBtn"));
    }
    int selectedRow() const
    {
        const QModelIndexList rows = list()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }
};

} // namespace

class TestUnsavedChanges : public QObject
{
    Q_OBJECT

private slots:
    void askedBeforeTypedTextIsDropped_data();
    void askedBeforeTypedTextIsDropped();
};

void TestUnsavedChanges::askedBeforeTypedTextIsDropped_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("answer"); // OK
    QTest::addColumn<QString>("question"); // empty: none asked
    QTest::addColumn<QString>("nameAfter"); // INTEST1 afterwards
    QTest::addColumn<int>("rowAfter"); // the line selected afterwards, -1 none
    QTest::addColumn<bool>("openAfter");

    const QString typed = MainTexts::kUnsavedAddress.arg(QStringLiteral("Anna Maria"));
    const QString typedNew = MainTexts::kUnsavedAddress.arg(QStringLiteral("Carla"));
    const struct
    {
        const char *name;
        Action action;
    } actions[] = {{"pick by mouse", Action::PickByMouse},
                   {"pick by Down", Action::PickByDown},
                   {"CHIUDI", Action::Chiudi},
                   {"close button", Action::CloseButton}};
    for (const auto &a : actions) {
        const bool picks = a.action == Action::PickByMouse || a.action == Action::PickByDown;
        const bool closes = a.action == Action::CloseButton;
        QTest::addRow("typed over a pick, %s, OK", a.name)
            << Before::TypedOverAPick << a.action << true << typed
            << (picks ? "Bruno" : "Anna Maria") << (picks ? 1 : 0) << !closes;
        QTest::addRow("typed over a pick, %s, Cancel", a.name)
            << Before::TypedOverAPick << a.action << false << typed << "Anna Maria" << 0 << true;
        QTest::addRow("the picked pair unchanged, %s", a.name)
            << Before::PickedUnchanged << a.action << false << QString()
            << (picks ? "Bruno" : "Anna") << (picks ? 1 : 0) << !closes;
        QTest::addRow("typed and taken back, %s", a.name)
            << Before::TypedAndTakenBack << a.action << false << QString()
            << (picks ? "Bruno" : "Anna") << (picks ? 1 : 0) << !closes;
    }
    QTest::newRow("typed into the empty boxes, pick by mouse, Cancel")
        << Before::TypedIntoCleared << Action::PickByMouse << false << typedNew << "Carla" << -1
        << true;
    QTest::newRow("typed into the empty boxes, close button, OK")
        << Before::TypedIntoCleared << Action::CloseButton << true << typedNew << "Carla" << -1
        << false;
    QTest::newRow("the empty boxes, pick by mouse")
        << Before::Cleared << Action::PickByMouse << false << QString() << "Bruno" << 1 << true;
    QTest::newRow("the empty boxes, close button")
        << Before::Cleared << Action::CloseButton << false << QString() << "" << -1 << false;
    QTest::newRow("typed after SALVA, pick by Down, Cancel")
        << Before::SavedThenTyped << Action::PickByDown << false << typedNew << "Carla" << -1
        << true;
}

void TestUnsavedChanges::askedBeforeTypedTextIsDropped()
{
    QFETCH(Before, before);
    QFETCH(Action, action);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QFETCH(QString, nameAfter);
    QFETCH(int, rowAfter);
    QFETCH(bool, openAfter);

    UnsavedWindow f;
    QLineEdit *name = f.box(Field::INTEST1);
    switch (before) {
    case Before::TypedOverAPick:
    case Before::PickedUnchanged:
    case Before::TypedAndTakenBack:
        f.clickListRow(0);
        QCOMPARE(name->text(), u"Anna");
        if (before == Before::TypedOverAPick)
            MainWindowFixture::type(name, QStringLiteral(" Maria"));
        if (before == Before::TypedAndTakenBack) {
            MainWindowFixture::type(name, QStringLiteral("x"));
            QTest::keyClick(name, Qt::Key_Backspace);
        }
        break;
    case Before::SavedThenTyped:
        MainWindowFixture::type(name, QStringLiteral("Dario"));
        MainWindowFixture::type(f.box(Field::INTEST2), QStringLiteral("Casa"));
        f.click(QStringLiteral("SalvaBtn"));
        QCOMPARE(name->text(), QString());
        Q_FALLTHROUGH();
    case Before::TypedIntoCleared:
        MainWindowFixture::type(name, QStringLiteral("Carla"));
        break;
    case Before::Cleared:
        break;
    }
    QCOMPARE(f.prompts.total(), 0);
    const QByteArray file = f.archiveBytes();
    const int rowBefore = f.selectedRow();
    f.prompts.confirmAnswer = answer;

    ArchiveListView *list = f.list();
    switch (action) {
    case Action::PickByMouse:
        f.clickListRow(1);
        break;
    case Action::PickByDown:
        list->setFocus();
        if (rowBefore < 0) // the list frames its first line, as after Tab, without picking it
            list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                                    QItemSelectionModel::NoUpdate);
        QTest::keyClick(list, Qt::Key_Down);
        break;
    case Action::Chiudi:
        f.click(QStringLiteral("ChiudiBtn"));
        break;
    case Action::CloseButton:
        f.window->close();
        break;
    }
    QCOMPARE(f.prompts.confirmations, question.isEmpty() ? QStringList() : QStringList {question});
    QCOMPARE(f.prompts.total(), f.prompts.confirmations.size());
    QCOMPARE(name->text(), nameAfter);
    if (openAfter) {
        QCOMPARE(f.selectedRow(), rowAfter);
        if (!answer && !question.isEmpty() && rowBefore >= 0)
            QCOMPARE(list->currentIndex().row(), rowBefore); // the current line stayed too
    }
    QCOMPARE(f.window->isVisible(), openAfter);
    QCOMPARE(f.archiveBytes(), file);
}

QTEST_MAIN(TestUnsavedChanges)
#include "tst_unsavedchanges.moc"
