// What typing and pasting into the window's boxes does: the digits-only rule of the two postal
// codes, characters the archive's code page cannot hold, and text pasted from several lines.

#include "MainUFixture.h"

#include <QToolTip>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>

namespace {

enum class PasteBy { Keys, Menu, Drop };

// Right-clicks the box and picks the paste entry of the menu it opens.
void pasteThroughMenu(QLineEdit *edit)
{
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            edit->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(edit, &click);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().endsWith(QLatin1Char('\t') + shortcut))
            paste = action;
    }
    QVERIFY(paste);
    paste->trigger();
    menu->close();
}

// Drops the text at the end of the box, as from another program.
void dropAtEnd(QLineEdit *edit, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPointF end(edit->width() - 3, edit->height() / 2);
    QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

Q_DECLARE_METATYPE(PasteBy)

class TestMainUTyping : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void postalCodeKeys_data();
    void postalCodeKeys();
    void postalCodeCopyKeys_data();
    void postalCodeCopyKeys();
    void postalCodeInputMethod_data();
    void postalCodeInputMethod();
    void unencodableTextRefused_data();
    void unencodableTextRefused();
    void pastedLinesJoined_data();
    void pastedLinesJoined();
    void pasteLimitCountsWhatTheBoxHolds_data();
    void pasteLimitCountsWhatTheBoxHolds();

private:
    std::unique_ptr<MainWindowFixture> m_fixture;
};

void TestMainUTyping::postalCodeKeys_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("messages");

    const auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        QTestEventList events;
        for (const auto &[key, modifiers] : list)
            events.addKeyClick(key, modifiers);
        return events;
    };
    QTestEventList typed2a1;
    typed2a1.addKeyClicks(QStringLiteral("2a1"));
    QTestEventList sixDigits;
    sixDigits.addKeyClicks(QStringLiteral("123456"));

    QTest::newRow("2a1 into CAP") << "CAP"
                                  << ""
                                  << "" << typed2a1 << "21" << 1;
    QTest::newRow("six digits into CAPDEST") << "CAPDEST"
                                             << ""
                                             << "" << sixDigits << "12345" << 0;
    QTest::newRow("Backspace in CAPDEST") << "CAPDEST"
                                          << "123"
                                          << "" << keys({{Qt::Key_Backspace, {}}}) << "123" << 1;
    QTest::newRow("Delete after Home in CAPDEST")
        << "CAPDEST"
        << "123"
        << "" << keys({{Qt::Key_Home, {}}, {Qt::Key_Delete, {}}}) << "23" << 0;
    QTest::newRow("Left then a digit in CAP")
        << "CAP"
        << "12"
        << "" << keys({{Qt::Key_Left, {}}, {Qt::Key_5, {}}}) << "152" << 0;
    QTest::newRow("Enter in CAP") << "CAP"
                                  << "1"
                                  << "" << keys({{Qt::Key_Return, {}}}) << "1" << 1;
    QTest::newRow("Esc in CAP") << "CAP"
                                << "1"
                                << "" << keys({{Qt::Key_Escape, {}}}) << "1" << 1;
    QTest::newRow("Ctrl+V in CAP") << "CAP"
                                   << ""
                                   << "99" << keys({{Qt::Key_V, Qt::ControlModifier}}) << "" << 1;
    QTest::newRow("Ctrl+X in CAPDEST")
        << "CAPDEST"
        << "12"
        << "" << keys({{Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_X, Qt::ControlModifier}}) << "12"
        << 1;
    QTest::newRow("Ctrl+Z in CAP")
        << "CAP"
        << ""
        << "" << keys({{Qt::Key_1, {}}, {Qt::Key_Z, Qt::ControlModifier}}) << "1" << 1;
    QTest::newRow("Shift+Insert pastes letters into CAP")
        << "CAP"
        << ""
        << "ab1" << keys({{Qt::Key_Insert, Qt::ShiftModifier}}) << "ab1" << 0;
    QTest::newRow("Shift+Delete cuts from CAPDEST")
        << "CAPDEST"
        << "12"
        << "" << keys({{Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_Delete, Qt::ShiftModifier}})
        << "" << 0;
    QTest::newRow("letters in another box pass") << "PROV"
                                                 << ""
                                                 << "" << typed2a1 << "2a1" << 0;
}

void TestMainUTyping::postalCodeKeys()
{
    QFETCH(QString, boxName);
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, after);
    QFETCH(int, messages);

    auto *edit = m_fixture->control<QLineEdit>(boxName);
    QVERIFY(edit);
    edit->setText(before);
    QApplication::clipboard()->setText(clipboard);
    edit->setFocus();
    keys.simulate(edit);
    QCOMPARE(edit->text(), after);
    QCOMPARE(m_fixture->prompts.messages.size(), messages);
    for (const QString &message : m_fixture->prompts.messages)
        QCOMPARE(message, QStringLiteral("Accetto solo valori numerici !!"));
    QCOMPARE(m_fixture->prompts.errors, QStringList());
}

void TestMainUTyping::postalCodeCopyKeys_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("messages");

    // Ctrl+C makes a character like any Ctrl+letter: discarded, nothing copied. The Insert
    // combinations make none and copy as usual.
    QTest::newRow("Ctrl+C in CAP copies nothing")
        << "CAP" << int(Qt::Key_C) << int(Qt::ControlModifier) << "prima" << 1;
    QTest::newRow("Ctrl+Insert copies from CAPDEST")
        << "CAPDEST" << int(Qt::Key_Insert) << int(Qt::ControlModifier) << "123" << 0;
}

void TestMainUTyping::postalCodeCopyKeys()
{
    QFETCH(QString, boxName);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, clipboard);
    QFETCH(int, messages);

    auto *edit = m_fixture->control<QLineEdit>(boxName);
    QVERIFY(edit);
    edit->setText(QStringLiteral("123"));
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("prima"));
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit->text(), QStringLiteral("123")); // copying changes nothing in the box
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(m_fixture->prompts.messages,
             QStringList(messages, QStringLiteral("Accetto solo valori numerici !!")));
}

void TestMainUTyping::postalCodeInputMethod_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("messages");

    // What an input method commits is typed as well: a letter made with a dead key, say.
    QTest::newRow("accented letter into CAP") << "CAP"
                                              << "é"
                                              << "12" << 1;
    QTest::newRow("digit into CAPDEST") << "CAPDEST"
                                        << "7"
                                        << "127" << 0;
    QTest::newRow("digits and letters into CAP") << "CAP"
                                                 << "3x4"
                                                 << "1234" << 1;
    QTest::newRow("only composing, nothing committed") << "CAPDEST"
                                                       << ""
                                                       << "12" << 0;
    QTest::newRow("accented letter into PROV") << "PROV"
                                               << "é"
                                               << "12é" << 0;
}

void TestMainUTyping::postalCodeInputMethod()
{
    QFETCH(QString, boxName);
    QFETCH(QString, committed);
    QFETCH(QString, after);
    QFETCH(int, messages);

    auto *edit = m_fixture->control<QLineEdit>(boxName);
    QVERIFY(edit);
    edit->setText(QStringLiteral("12"));
    edit->setFocus();
    QInputMethodEvent composing(QStringLiteral("´"), {});
    QCoreApplication::sendEvent(edit, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QCoreApplication::sendEvent(edit, &commit);
    QCOMPARE(edit->text(), after);
    QCOMPARE(m_fixture->prompts.messages,
             QStringList(messages, QStringLiteral("Accetto solo valori numerici !!")));
}

void TestMainUTyping::unencodableTextRefused_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("refused"); // the character named, or empty when accepted

    QTest::newRow("typed into INTEST1") << "INTEST1"
                                        << "ł" << false << "Ab"
                                        << "ł";
    QTest::newRow("pasted into VIA") << "VIA"
                                     << "Via Łódź" << true << "Ab"
                                     << "Ł";
    QTest::newRow("pasted into CAPDEST") << "CAPDEST"
                                         << "1Ω" << true << "Ab"
                                         << "Ω";
    QTest::newRow("emoji typed into LOCAL") << "LOCAL"
                                            << "😀" << false << "Ab"
                                            << "😀";
    // Text copied from some programs carries "à" as "a" and a combining grave accent.
    QTest::newRow("decomposed accents pasted")
        << "CITTADEST" << QString::fromUtf8("Societa\u0300 Citte\u0301") << true
        << QString::fromUtf8("AbSocietà Citté") << "";
    QTest::newRow("code page letters pass") << "MITT1"
                                            << "à€" << false << "Abà€"
                                            << "";
}

void TestMainUTyping::unencodableTextRefused()
{
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    QFETCH(QString, after);
    QFETCH(QString, refused);

    auto *edit = m_fixture->control<QLineEdit>(boxName);
    edit->setText(QStringLiteral("Ab"));
    edit->setFocus();
    if (paste) {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        MainWindowFixture::type(edit, typed);
    }
    QCOMPARE(edit->text(), after);
    const QStringList expected = refused.isEmpty()
        ? QStringList()
        : QStringList {QStringLiteral("Il carattere \"%1\" non può essere salvato nell'archivio.")
                           .arg(refused)};
    QCOMPARE(m_fixture->prompts.errors + m_fixture->prompts.messages, expected);
}

// A box holds one line: text pasted from several lines shows the breaks as blanks, and the
// archive and the envelope must get what the box shows, not hidden line breaks or tabs.
void TestMainUTyping::pastedLinesJoined_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");

    QTest::newRow("LF") << "CITTADEST"
                        << "Riga uno\nRiga due"
                        << "AbRiga uno Riga due" << 19;
    QTest::newRow("CRLF is one blank") << "INTEST1"
                                       << "Via Po 3\r\n10100"
                                       << "AbVia Po 3 10100" << 16;
    QTest::newRow("tab and trailing break") << "LOCAL"
                                            << "a\tb\n"
                                            << "Aba b " << 6;
    QTest::newRow("into CAP unfiltered") << "CAP"
                                         << "1\n2"
                                         << "Ab1 2" << 5;
}

void TestMainUTyping::pastedLinesJoined()
{
    QFETCH(QString, boxName);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(int, cursor);

    auto *edit = m_fixture->control<QLineEdit>(boxName);
    edit->setText(QStringLiteral("Ab"));
    edit->setFocus();
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->cursorPosition(), cursor);
    QCOMPARE(m_fixture->prompts.total(), 0);
}

// The box's length limit counts what the box will hold of a paste: a line break that becomes one
// blank, or an accent that joins its letter, takes no place of its own and never cuts the accent
// off its letter.
void TestMainUTyping::pasteLimitCountsWhatTheBoxHolds_data()
{
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<int>("room"); // places left free in the box before the paste
    QTest::addColumn<int>("selected"); // places at the box's end selected, which the paste replaces
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<PasteBy>("by");
    QTest::addColumn<QString>("pastedPart"); // what the box then holds after the first letters
    QTest::addColumn<QString>("said"); // the tooltip at the box; empty: none

    QTest::newRow("an accent pasted apart, at the limit")
        << "INTEST1" << 2 << 0 << QString::fromUtf8("Se\u0301") << PasteBy::Keys << "Sé"
        << "";
    QTest::newRow("a line break, at the limit")
        << "CITTADEST" << 4 << 0 << "ab\r\ncd" << PasteBy::Keys << "ab c"
        << "Al massimo 34 caratteri: «d» non è entrato";
    QTest::newRow("through the box's menu")
        << "VIADEST" << 2 << 0 << QString::fromUtf8("Se\u0301") << PasteBy::Menu << "Sé"
        << "";
    QTest::newRow("through the menu into CAP, unfiltered")
        << "CAP" << 3 << 0 << "1\r\n23" << PasteBy::Menu << "1 2"
        << "";
    QTest::newRow("over a selection in a full box")
        << "LOCAL" << 0 << 2 << QString::fromUtf8("Sa\u0300o") << PasteBy::Keys << "Sà"
        << "Al massimo 34 caratteri: «o» non è entrato";
    QTest::newRow("dropped from another program")
        << "MITT2" << 5 << 0 << QString::fromUtf8("ab\nce\u0301") << PasteBy::Drop << "ab cé"
        << "";
    QTest::newRow("a full box takes nothing, and says so")
        << "MITT1" << 0 << 0 << "x" << PasteBy::Keys << ""
        << "Al massimo 34 caratteri: «x» non è entrato";
    QTest::newRow("a street longer than its box")
        << "VIADEST" << 34 << 0 << "Via Giovanni Battista Pergolesi 12/B int. 4" << PasteBy::Keys
        << "Via Giovanni Battista Pergolesi 12"
        << "Al massimo 34 caratteri: «/B int. 4» non è entrato";
}

void TestMainUTyping::pasteLimitCountsWhatTheBoxHolds()
{
    QFETCH(QString, boxName);
    QFETCH(int, room);
    QFETCH(int, selected);
    QFETCH(QString, pasted);
    QFETCH(PasteBy, by);
    QFETCH(QString, pastedPart);
    QFETCH(QString, said);

    QToolTip::hideText();
    auto *edit = m_fixture->control<QLineEdit>(boxName);
    const QString first(edit->maxLength() - room - selected, QLatin1Char('1'));
    edit->setText(first + QString(selected, QLatin1Char('2')));
    edit->setFocus();
    edit->setSelection(first.size(), selected);
    QApplication::clipboard()->setText(pasted);
    switch (by) {
    case PasteBy::Keys:
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case PasteBy::Menu:
        pasteThroughMenu(edit);
        break;
    case PasteBy::Drop:
        dropAtEnd(edit, QApplication::clipboard()->text());
        break;
    }
    QCOMPARE(edit->text(), first + pastedPart);
    QCOMPARE(edit->cursorPosition(), edit->text().size());
    QCOMPARE(m_fixture->prompts.total(), 0);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), said);
}

QTEST_MAIN(TestMainUTyping)
#include "tst_mainutyping.moc"
