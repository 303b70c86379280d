#include "app/widgets/QtTranslation.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// The words of the entry that pastes, in the menu a box opens on a right click: "words\tshortcut".
QString pasteActionText()
{
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (const QAction *action : menu->actions()) {
        const QStringList parts = action->text().split(QLatin1Char('\t'));
        if (parts.size() == 2 && parts.at(1) == shortcut)
            return parts.at(0);
    }
    return {};
}

} // namespace

class TestQtTranslation : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void boxMenuFollowsTheDesktopLanguage_data();
    void boxMenuFollowsTheDesktopLanguage();
};

void TestQtTranslation::cleanup()
{
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void TestQtTranslation::boxMenuFollowsTheDesktopLanguage_data()
{
    QTest::addColumn<QLocale>("desktop");
    QTest::addColumn<QString>("paste");
    QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy) << "&Incolla";
    QTest::newRow("Swiss Italian, from the Italian texts")
        << QLocale(QLocale::Italian, QLocale::Switzerland) << "&Incolla";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "&Paste";
    QTest::newRow("C locale: Qt's own words") << QLocale::c() << "&Paste";
    QTest::newRow("a language Qt has no texts for: Qt's own words")
        << QLocale(QLocale::Welsh, QLocale::UnitedKingdom) << "&Paste";
}

void TestQtTranslation::boxMenuFollowsTheDesktopLanguage()
{
    QFETCH(QLocale, desktop);
    QFETCH(QString, paste);
    installQtTranslation(*qApp, desktop);
    QCOMPARE(pasteActionText(), paste);
}

QTEST_MAIN(TestQtTranslation)
#include "tst_qttranslation.moc"
