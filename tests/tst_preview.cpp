// ANTEPRIMA: the page drawn by the print's renderer, fitted or at its real size, following the
// window's boxes; the printer's border and the labels it would cut.
#include "LabelNames.h"
#include "MainUFixture.h"
#include "TestPrinter.h"

#include "app/dialogs/PreviewWindow.h"
#include "envelope/EnvelopeRenderer.h"
#include "envelope/PrintableArea.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

Q_DECLARE_METATYPE(EnvelopeFormat)
Q_DECLARE_METATYPE(PageTurn)

namespace {

// The page as the renderer alone draws it at the resolution, on white paper.
QImage rendererImage(const PreviewPage &page, int dotsPerInch, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    EnvelopeRenderer::paint(painter, page.layout);
    return image;
}

// The page's pixels as the preview widget shows them on the screen.
QImage shownPage(PagePreview *preview)
{
    return preview->grab(preview->pageRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

// One step up of the offset's arrows.
void stepUp(MainWindowFixture &fixture, const char *spinner)
{
    for (QToolButton *arrow :
         fixture.control(QLatin1String(spinner))->findChildren<QToolButton *>()) {
        if (arrow->arrowType() == Qt::UpArrow)
            QTest::mouseClick(arrow, Qt::LeftButton);
    }
}

void typePair(MainWindowFixture &fixture)
{
    fixture.box(Field::INTEST1)->setText(QStringLiteral("Ditta Rossi"));
    fixture.box(Field::INTEST2)->setText(QStringLiteral("Ufficio acquisti"));
    fixture.box(Field::CITTADEST)->setText(QStringLiteral("Milano"));
    fixture.box(Field::MITT1)->setText(QStringLiteral("Mario Bianchi"));
    fixture.box(Field::VIA)->setText(QStringLiteral("Via Roma 1"));
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        writeAlignment(m_fixture->folder.path(), {"120", "20", "20", "20"});
        m_fixture->window->loadAlignment();
        typePair(*m_fixture);
    }
    void cleanup() { m_fixture.reset(); }

    void showsWhatTheRendererDraws_data();
    void showsWhatTheRendererDraws();
    void followsTheBoxes();
    void realSizeIsRealMillimetres();
    void tellsTheFormatAndOffsets();
    void escCloses();
    void printsAsStampaDoes();
    void printableAreaOnTheLandscapePage_data();
    void printableAreaOnTheLandscapePage();
    void labelsOutsideTheAreaAreCut_data();
    void labelsOutsideTheAreaAreCut();
    void cutLabelIsMarkedInRed();
    void envelopeZonesShowFaintly();
    void lineBreakingARuleIsMarked_data();
    void lineBreakingARuleIsMarked();

private:
    PreviewWindow *openPreview() const;

    std::unique_ptr<MainWindowFixture> m_fixture;
};

PreviewWindow *TestPreview::openPreview() const
{
    m_fixture->click(QStringLiteral("AnteprimaBtn"));
    PreviewWindow *preview = m_fixture->window->previewWindow();
    if (preview && !QTest::qWaitForWindowExposed(preview))
        return nullptr;
    return preview;
}

void TestPreview::showsWhatTheRendererDraws_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("A4, wide window") << EnvelopeFormat {} << QSize(900, 400);
    QTest::newRow("A4, high window") << EnvelopeFormat {} << QSize(500, 700);
    QTest::newRow("DL") << EnvelopeFormat {PaperFormat::DL} << QSize(720, 480);
    QTest::newRow("custom") << EnvelopeFormat {PaperFormat::Custom, 300, 120} << QSize(800, 500);
}

void TestPreview::showsWhatTheRendererDraws()
{
    if (!TestPrinter::defaultPrinterName().isEmpty())
        QSKIP("a default printer shades its border; tst_preview_noprinter runs this case");
    QFETCH(EnvelopeFormat, format);
    QFETCH(QSize, windowSize);
    m_fixture->window->setEnvelopeFormat(format);
    PreviewWindow *preview = openPreview();
    QVERIFY(preview);
    preview->resize(windowSize);
    QCoreApplication::processEvents();
    PagePreview *page = preview->pagePreview();
    const int dpi = page->dotsPerInch();
    // Fitted: the page at its true proportions, filling the widget one way.
    const QSizeF mm = format.sizeMm();
    const QRect shown = page->pageRect();
    QCOMPARE(shown.width(), int(std::lround(mm.width() / 25.4 * dpi)));
    QCOMPARE(shown.height(), int(std::lround(mm.height() / 25.4 * dpi)));
    QVERIFY(page->rect().contains(shown));
    QVERIFY(shown.width() > page->width() - 40 || shown.height() > page->height() - 40);
    // The marked page; under its marks (an envelope's zones, a line that breaks a post's rule),
    // the renderer's.
    const PreviewPage shownAs = m_fixture->window->previewPage();
    QCOMPARE(shownPage(page), PreviewImage::markedPage(shownAs, dpi));
    PreviewPage bare = shownAs;
    bare.zones.reset();
    bare.ruleBroken.clear();
    QCOMPARE(PreviewImage::markedPage(bare, dpi), rendererImage(bare, dpi, shown.size()));
}

void TestPreview::followsTheBoxes()
{
    PreviewWindow *preview = openPreview();
    QVERIFY(preview);
    PagePreview *page = preview->pagePreview();
    const QImage before = shownPage(page);
    MainWindowFixture::type(m_fixture->box(Field::INTEST1), QStringLiteral(" e figli"));
    QCoreApplication::processEvents();
    const QImage after = shownPage(page);
    QVERIFY(after != before);
    // The same as the page drawn afresh from the boxes, and the offsets too.
    PreviewPage expected = m_fixture->window->previewPage();
    QCOMPARE(expected.layout.band.labels.front().text, QStringLiteral("Ditta Rossi e figli"));
    stepUp(*m_fixture, "UpDown1");
    QCoreApplication::processEvents();
    QVERIFY(shownPage(page) != after);
}

void TestPreview::realSizeIsRealMillimetres()
{
    PreviewWindow *preview = openPreview();
    QVERIFY(preview);
    PagePreview *page = preview->pagePreview();
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0, Qt::ControlModifier);
    const int dpi = int(std::lround(page->screen()->physicalDotsPerInch()));
    QCOMPARE(page->dotsPerInch(), dpi);
    QCOMPARE(page->pageRect().width(), int(std::lround(297 / 25.4 * dpi)));
    QCOMPARE(page->pageRect().height(), int(std::lround(210 / 25.4 * dpi)));
    QTest::mouseClick(preview->findChild<QPushButton *>("AnteprimaRealeBtn"), Qt::LeftButton);
    QVERIFY(page->pageRect().width() <= page->width());
}

void TestPreview::tellsTheFormatAndOffsets()
{
    m_fixture->window->setEnvelopeFormat({PaperFormat::DL, 0, 0, PageTurn::Left});
    PreviewWindow *preview = openPreview();
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Anteprima - PLINARO"));
    auto *words = preview->findChild<QLabel *>("AnteprimaParole");
    QVERIFY(words->text().startsWith(
        QStringLiteral("Busta DL (220 × 110 mm), girata da Plinaro a sinistra. Indirizzo: "
                       "correzione verticale 120, orizzontale 20. Mittente: correzione verticale "
                       "20, orizzontale 20.")));
    QVERIFY(!words->text().contains(QStringLiteral("non sono salvate")));
    stepUp(*m_fixture, "UpDown3");
    QVERIFY(words->text().contains(QStringLiteral("Mittente: correzione verticale 25")));
    QVERIFY(words->text().contains(QStringLiteral("non sono salvate")));
}

void TestPreview::escCloses()
{
    QPointer<PreviewWindow> preview = openPreview();
    QVERIFY(preview);
    QTest::keyClick(preview, Qt::Key_Escape);
    QTRY_VERIFY(!preview);
    // Opened again, it shows anew.
    QVERIFY(openPreview());
}

void TestPreview::printsAsStampaDoes()
{
    if (!TestPrinter::defaultPrinterName().isEmpty())
        QSKIP("a default printer is installed; tst_preview_noprinter runs this case");
    PreviewWindow *preview = openPreview();
    QVERIFY(preview);
    QTest::mouseClick(preview->printButton(), Qt::LeftButton);
    const QStringList fromPreview = m_fixture->prompts.errors;
    m_fixture->prompts.errors.clear();
    m_fixture->click(QStringLiteral("StampaBtn"));
    QCOMPARE(fromPreview, m_fixture->prompts.errors);
    QCOMPARE(fromPreview.size(), 1);
}

void TestPreview::printableAreaOnTheLandscapePage_data()
{
    QTest::addColumn<PageTurn>("turn");
    QTest::addColumn<QRectF>("area");
    // A4 portrait margins: left 1, top 2, right 3, bottom 4 mm.
    QTest::newRow("by the printer, as most drivers turn")
        << PageTurn::Printer << QRectF(4, 1, 297 - 4 - 2, 210 - 1 - 3);
    QTest::newRow("left") << PageTurn::Left << QRectF(4, 1, 297 - 4 - 2, 210 - 1 - 3);
    QTest::newRow("right") << PageTurn::Right << QRectF(2, 3, 297 - 2 - 4, 210 - 3 - 1);
}

void TestPreview::printableAreaOnTheLandscapePage()
{
    QFETCH(PageTurn, turn);
    QTEST(PrintableArea::onLandscapePage(QMarginsF(1, 2, 3, 4), {PaperFormat::A4, 0, 0, turn}),
          "area");
}

void TestPreview::labelsOutsideTheAreaAreCut_data()
{
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QStringList>("cut");
    QTest::newRow("the whole page") << QRectF(0, 0, 297, 210) << QStringList {};
    // The sender's lines start 5 mm + 44/96 inch = 16.6 mm from the left edge, the addressee's
    // first line 5 mm + 220/96 inch = 63.2 mm from the top, its last 73.8 mm.
    QTest::newRow("left strip short of the sender") << QRectF(16, 0, 281, 210) << QStringList {};
    QTest::newRow("left strip over the sender")
        << QRectF(17, 0, 280, 210) << QStringList {"QRMITT1", "QRVIA"};
    QTest::newRow("bottom strip over the addressee's last lines")
        << QRectF(0, 0, 297, 70) << QStringList {"QRINTEST2", "QRCITTADEST"};
    QTest::newRow("bottom strip over the whole addressee")
        << QRectF(0, 0, 297, 60) << QStringList {"QRINTEST1", "QRINTEST2", "QRCITTADEST"};
    QTest::newRow("top strip over the sender's first line")
        << QRectF(0, 12, 297, 198) << QStringList {"QRMITT1"};
}

void TestPreview::labelsOutsideTheAreaAreCut()
{
    QFETCH(QRectF, area);
    QFETCH(QStringList, cut);
    QStringList names;
    for (const LabelCut &c :
         PrintableArea::labelsCut(m_fixture->window->previewPage().layout, area)) {
        QVERIFY(c.outsideMm > 0);
        names << nameOf(c.label);
    }
    QCOMPARE(names, cut);
}

void TestPreview::cutLabelIsMarkedInRed()
{
    PreviewPage page = m_fixture->window->previewPage();
    page.printableMm = QRectF(18, 10, 270, 190);
    page.cuts = PrintableArea::labelsCut(page.layout, *page.printableMm);
    QCOMPARE(page.cuts.size(), size_t(2));
    const QImage marked = PreviewImage::markedPage(page, 96);
    const QImage plain = PreviewImage::plainPage(page, 96);
    const auto isRed = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; };
    int red = 0;
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x)
            red += isRed(marked.pixel(x, y)) ? 1 : 0;
    }
    QVERIFY(red > 100);
    // The border is shaded, the middle of the page untouched.
    QVERIFY(qGray(marked.pixel(2, 2)) < qGray(plain.pixel(2, 2)));
    QCOMPARE(marked.pixel(marked.width() / 2, 60), plain.pixel(plain.width() / 2, 60));
}

// On an envelope the address zone, the bottom strip and the stamp's corner are tinted, lightly
// enough to leave the page white to the eye; the A4 sheet has none of them.
void TestPreview::envelopeZonesShowFaintly()
{
    m_fixture->window->setEnvelopeFormat({PaperFormat::DL});
    PreviewPage page = m_fixture->window->previewPage();
    QVERIFY(page.zones);
    page.printableMm.reset();
    const QImage marked = PreviewImage::markedPage(page, 96);
    const QImage plain = PreviewImage::plainPage(page, 96);
    const auto at = [](const QImage &image, double xMm, double yMm) {
        return image.pixel(int(xMm / 25.4 * 96), int(yMm / 25.4 * 96));
    };
    const auto faint = [](QRgb p) { return qGray(p) > 200 && qGray(p) < 255; };
    const QRgb zone = at(marked, 205, 85); // the address zone, right of the text
    QVERIFY2(faint(zone) && qBlue(zone) > qRed(zone), qPrintable(QString::number(zone, 16)));
    const QRgb strip = at(marked, 110, 105);
    QVERIFY2(faint(strip) && qAbs(qRed(strip) - qBlue(strip)) < 8,
             qPrintable(QString::number(strip, 16)));
    const QRgb stamp = at(marked, 200, 15);
    QVERIFY2(faint(stamp), qPrintable(QString::number(stamp, 16)));
    QCOMPARE(at(marked, 60, 70), at(plain, 60, 70)); // the sender's half, below its lines
    QCOMPARE(at(plain, 205, 85), qRgb(255, 255, 255));

    m_fixture->window->setEnvelopeFormat({});
    QVERIFY(!m_fixture->window->previewPage().zones);
}

void TestPreview::lineBreakingARuleIsMarked_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QString>("edit1");
    QTest::addColumn<QString>("town");
    QTest::addColumn<QString>("postalCode");
    const QString fine = QStringLiteral("Ditta Rossi");
    QTest::newRow("DL, nothing wrong")
        << EnvelopeFormat {PaperFormat::DL} << fine << "MI" << QStringList {} << "15"
        << "Milano"
        << "20121";
    // The locality's line is one label on an envelope, the postal code and the town on the sheet.
    QTest::newRow("DL, no sigla") << EnvelopeFormat {PaperFormat::DL} << fine << "Milano"
                                  << QStringList {"QRCAPDEST"} << "15"
                                  << "Milano"
                                  << "20121";
    QTest::newRow("A4, no sigla") << EnvelopeFormat {} << fine << "Milano"
                                  << QStringList {"QRCAPDEST", "QRCITTADEST"} << "15"
                                  << "Milano"
                                  << "20121";
    // 34 letters of town and a province that is no sigla: 47 characters, two rules, one line.
    QTest::newRow("DL, a locality over 44 characters")
        << EnvelopeFormat {PaperFormat::DL} << fine << "Milano" << QStringList {"QRCAPDEST"} << "15"
        << "Castelnuovo di Sotto e Casalgrande"
        << "20121";
    QTest::newRow("DL, pushed into the bottom strip")
        << EnvelopeFormat {PaperFormat::DL} << fine << "MI" << QStringList {"QRCAPDEST"} << "95"
        << "Milano"
        << "20121";
    // A CAP a spreadsheet cut to four digits marks the locality's line.
    QTest::newRow("DL, a CAP of four digits")
        << EnvelopeFormat {PaperFormat::DL} << fine << "MI" << QStringList {"QRCAPDEST"} << "15"
        << "Milano"
        << "2012";
}

void TestPreview::lineBreakingARuleIsMarked()
{
    QFETCH(EnvelopeFormat, format);
    QFETCH(QString, name);
    QFETCH(QString, province);
    QFETCH(QStringList, marked);
    QFETCH(QString, edit1);
    QFETCH(QString, town);
    QFETCH(QString, postalCode);
    m_fixture->box(Field::CITTADEST)->setText(town);
    // 80 units down (95) take an envelope's last line into the bottom strip.
    m_fixture->window->setAlignment({{edit1, "20", "20", "20"}});
    m_fixture->window->setEnvelopeFormat(format);
    m_fixture->box(Field::INTEST1)->setText(name);
    m_fixture->box(Field::VIADEST)->setText(QStringLiteral("Via Roma 1"));
    m_fixture->box(Field::CAPDEST)->setText(postalCode);
    m_fixture->box(Field::PROV)->setText(province);
    PreviewPage page = m_fixture->window->previewPage();
    QStringList names;
    for (const Label label : page.ruleBroken)
        names << nameOf(label);
    QCOMPARE(names, marked);

    page.printableMm.reset();
    page.cuts.clear();
    const QImage image = PreviewImage::markedPage(page, 96);
    int orange = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            orange += qRed(p) > 200 && qGreen(p) > 90 && qGreen(p) < 150 && qBlue(p) < 40 ? 1 : 0;
        }
    }
    QCOMPARE(orange > 50, !marked.isEmpty());
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
