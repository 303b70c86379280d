#include "PdfText.h"
#include "PrintSamples.h"
#include "common/WholeFile.h"
#include "envelope/EnvelopePrinter.h"
#include "envelope/PrintError.h"
#include "envelope/QREPU/QREPU.h"

#include "envelope/EnvelopeRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

// The envelope page written as a PDF and read back: where every text lands, in millimetres from
// the paper's edges.
class TestEnvelopePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageIsOneA4LandscapeSheet();
    void templateLabelsLandInPlace_data();
    void templateLabelsLandInPlace();
    void labelAtBandCornerLandsAtMargins();
    void longTextGrowsToTheRight();
    void lineBreaksPrintAsBlanks();
    void emptyLabelPrintsNothing();
    void unwritableFileIsFileWriteError_data();
    void unwritableFileIsFileWriteError();
    void bandAndLabelsAreOpaqueOnAnyDevice_data();
    void bandAndLabelsAreOpaqueOnAnyDevice();

private:
    // Writes the form to pagePath() and reads it back.
    PdfText::Page render(const TQRFM &form);
    QString pagePath() const;

    QTemporaryDir m_dir;
};

void TestEnvelopePage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The page is laid out in Arial; a font with other metrics would move every right edge.
    for (const char *pattern : {"Arial", "Arial:bold"}) {
        QProcess fcMatch;
        fcMatch.start(QStringLiteral("fc-match"), {QString::fromLatin1(pattern)});
        QVERIFY2(fcMatch.waitForFinished(10000), "fc-match did not run: install fontconfig");
        const QString match = QString::fromUtf8(fcMatch.readAllStandardOutput());
        QVERIFY2(match.contains(QStringLiteral("Liberation Sans")),
                 qPrintable(QStringLiteral("\"%1\" resolves to %2, not to the metric-compatible "
                                           "Liberation Sans: install fonts-liberation")
                                .arg(QString::fromLatin1(pattern), match.trimmed())));
    }
}

QString TestEnvelopePage::pagePath() const
{
    return m_dir.filePath(QStringLiteral("page.pdf"));
}

PdfText::Page TestEnvelopePage::render(const TQRFM &form)
{
    const QString path = pagePath();
    QFile::remove(path);
    writeWholeFile(path, EnvelopePrinter::pdfDocument({form.QREP()}));
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(path, &error);
    if (pages.size() != 1)
        qWarning() << "expected one page, got" << pages.size() << error;
    return pages.value(0);
}

void TestEnvelopePage::pageIsOneA4LandscapeSheet()
{
    const QString path = m_dir.filePath(QStringLiteral("sheet.pdf"));
    writeWholeFile(path, EnvelopePrinter::pdfDocument({TQRFM().QREP()}));
    QString error;
    const QList<PdfText::Page> pages = PdfText::read(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    QVERIFY(qAbs(pages[0].width - 297.0) < PdfText::kToleranceMm);
    QVERIFY(qAbs(pages[0].height - 210.0) < PdfText::kToleranceMm);
}

void TestEnvelopePage::templateLabelsLandInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // The addressee block in Arial 12 pt bold, the sender block in Arial 10 pt regular.
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("QRINTEST1") << "QRINTEST1" << 424 << 315 << 12 << true;
    QTest::newRow("QRINTEST2") << "QRINTEST2" << 424 << 335 << 12 << true;
    QTest::newRow("QRVIADEST") << "QRVIADEST" << 424 << 363 << 12 << true;
    QTest::newRow("QRCAPDEST") << "QRCAPDEST" << 424 << 387 << 12 << true;
    QTest::newRow("QRCITTADEST") << "QRCITTADEST" << 512 << 384 << 12 << true;
    QTest::newRow("QRPROV") << "QRPROV" << 608 << 384 << 12 << true;
    QTest::newRow("QRMITT1") << "QRMITT1" << 28 << 29 << 10 << false;
    QTest::newRow("QRMITT2") << "QRMITT2" << 28 << 46 << 10 << false;
    QTest::newRow("QRVIA") << "QRVIA" << 48 << 80 << 10 << false;
    QTest::newRow("QRCAP1") << "QRCAP1" << 48 << 93 << 10 << false;
    QTest::newRow("QRLOCAL") << "QRLOCAL" << 112 << 91 << 10 << false;
}

void TestEnvelopePage::templateLabelsLandInPlace()
{
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    const PdfText::Page page = render(TQRFM());
    const PdfText::Word *word = PdfText::find(page, name);
    if (!word)
        QFAIL(qPrintable(name + QStringLiteral(" is not on the page")));
    QVERIFY2(qAbs(word->xMin - expectedMm(left)) < PdfText::kToleranceMm,
             qPrintable(QString::number(word->xMin)));
    QVERIFY2(qAbs(word->yMin - expectedMm(top)) < PdfText::kToleranceMm,
             qPrintable(QString::number(word->yMin)));

    QString error;
    const QList<PdfText::FontRun> runs = PdfText::readFontRuns(pagePath(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const PdfText::FontRun *run = PdfText::findRun(runs, name);
    QVERIFY2(run, qPrintable(name + QStringLiteral(" has no font run")));
    QCOMPARE(run->pointSize, double(pointSize));
    QCOMPARE(run->bold, bold);
}

void TestEnvelopePage::labelAtBandCornerLandsAtMargins()
{
    TQRFM form;
    form.setLeft(Label::QRCITTADEST, 0);
    form.setTop(Label::QRCITTADEST, 0);
    const PdfText::Page page = render(form);
    const PdfText::Word *word = PdfText::find(page, QStringLiteral("QRCITTADEST"));
    QVERIFY(word);
    QVERIFY2(qAbs(word->xMin - 5.0) < PdfText::kToleranceMm,
             qPrintable(QString::number(word->xMin)));
    QVERIFY2(qAbs(word->yMin - 5.0) < PdfText::kToleranceMm,
             qPrintable(QString::number(word->yMin)));
}

void TestEnvelopePage::longTextGrowsToTheRight()
{
    const QStringList words
        = {QStringLiteral("Piazza"),  QStringLiteral("Vittorio"),  QStringLiteral("Emanuele"),
           QStringLiteral("Secondo"), QStringLiteral("Re"),        QStringLiteral("d'Italia"),
           QStringLiteral("numero"),  QStringLiteral("1234567890")};
    TQRFM form;
    form.setCaption(Label::QRVIADEST, words.join(u' '));
    const PdfText::Page page = render(form);

    const PdfText::Word *first = PdfText::find(page, words.first());
    const PdfText::Word *last = PdfText::find(page, words.last());
    QVERIFY(first && last);
    // One line, starting at the label's left, far wider than the template's 95 units.
    QVERIFY(qAbs(first->xMin - expectedMm(424)) < PdfText::kToleranceMm);
    QVERIFY(qAbs(last->yMin - first->yMin) < PdfText::kToleranceMm);
    QVERIFY2(last->xMax > expectedMm(424 + 95) + 50, qPrintable(QString::number(last->xMax)));
    for (const QString &word : words)
        QVERIFY2(PdfText::find(page, word), qPrintable(word + QStringLiteral(" was cut")));
}

// A record written by another program can hold a line break or a tab in a field: the box and the
// list show a blank there, and so does the envelope, on the label's one line.
void TestEnvelopePage::lineBreaksPrintAsBlanks()
{
    TQRFM form;
    form.setCaption(Label::QRVIADEST, QStringLiteral("Via\nRoma\r\nscala\tB"));
    const PdfText::Page page = render(form);

    const QStringList words = {QStringLiteral("Via"), QStringLiteral("Roma"),
                               QStringLiteral("scala"), QStringLiteral("B")};
    const PdfText::Word *first = PdfText::find(page, words.first());
    for (const QString &word : words) {
        const PdfText::Word *found = PdfText::find(page, word);
        if (!found || !first)
            QFAIL(qPrintable(word + QStringLiteral(" is not a word of its own")));
        QVERIFY(qAbs(found->yMin - first->yMin) < PdfText::kToleranceMm);
    }
}

void TestEnvelopePage::emptyLabelPrintsNothing()
{
    TQRFM form;
    form.setCaption(Label::QRPROV, QString());
    const PdfText::Page page = render(form);
    QVERIFY(!PdfText::find(page, QStringLiteral("QRPROV")));
    QCOMPARE(page.words.size(), 10);
}

void TestEnvelopePage::unwritableFileIsFileWriteError_data()
{
    QTest::addColumn<QString>("path"); // in the test folder
    QTest::addColumn<int>("osError");
    // A path below a plain file cannot be created, not even by root.
    QTest::newRow("folder is a plain file") << "blocker/page.pdf" << ENOTDIR;
    QTest::newRow("missing folder") << "missing/page.pdf" << ENOENT;
}

void TestEnvelopePage::unwritableFileIsFileWriteError()
{
    QFETCH(QString, path);
    QFETCH(int, osError);
    QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString target = QDir(m_dir.path()).filePath(path);
    try {
        writeWholeFile(target, EnvelopePrinter::pdfDocument({TQRFM().QREP()}));
        QFAIL("no FileWriteError");
    } catch (const FileWriteError &error) {
        QCOMPARE(error.path(), target);
        QCOMPARE(error.failure(), FileFailure::system(osError));
    }
}

void TestEnvelopePage::bandAndLabelsAreOpaqueOnAnyDevice_data()
{
    QTest::addColumn<bool>("darkDesktop");
    QTest::newRow("desktop's own colours") << false;
    // Light text on dark windows: the envelope's text stays black on its white band.
    QTest::newRow("dark desktop theme") << true;
}

void TestEnvelopePage::bandAndLabelsAreOpaqueOnAnyDevice()
{
    QFETCH(bool, darkDesktop);
    const QPalette desktop = QGuiApplication::palette();
    const auto restorePalette = qScopeGuard([&desktop] { QGuiApplication::setPalette(desktop); });
    if (darkDesktop) {
        QPalette dark(Qt::white, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, Qt::white);
        QGuiApplication::setPalette(dark);
    }
    // The same renderer on an image at 150 dpi laid on grey paper: the band is white from the
    // margins on, the text is black, and nothing is drawn outside the band.
    constexpr int dpi = 150;
    const auto px = [](double mm) { return int(mm / 25.4 * dpi); };
    QImage sheet(px(297), px(210), QImage::Format_RGB32);
    sheet.setDotsPerMeterX(qRound(dpi / 0.0254));
    sheet.setDotsPerMeterY(qRound(dpi / 0.0254));
    sheet.fill(Qt::gray);
    TQRFM form;
    form.setCaption(Label::QRMITT1, QStringLiteral("IIIIIIIIII"));
    {
        QPainter painter(&sheet);
        EnvelopeRenderer::paint(painter, form.QREP());
    }
    QCOMPARE(sheet.pixelColor(px(4.5), px(4.5)), QColor(Qt::gray));
    QCOMPARE(sheet.pixelColor(px(5.5), px(5.5)), QColor(Qt::white));
    QCOMPARE(sheet.pixelColor(px(291.5), px(209.5)), QColor(Qt::white));
    QCOMPARE(sheet.pixelColor(px(292.5), px(100)), QColor(Qt::gray));
    int darkest = 255;
    for (int x = px(expectedMm(28)); x < px(expectedMm(40)); ++x)
        darkest = qMin(darkest, qGray(sheet.pixel(x, px(expectedMm(29) + 2))));
    QVERIFY2(darkest < 64, qPrintable(QString::number(darkest)));
}

QTEST_MAIN(TestEnvelopePage)
#include "tst_envelopepage.moc"
