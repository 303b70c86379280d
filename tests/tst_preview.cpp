// ANTEPRIMA: the page drawn by the print's renderer, fitted or at its real size, following the
// window's boxes; the printer's border and the labels it would cut.
#include "LabelNames.h"
#include "MainUFixture.h"
#include "TestPrinter.h"

#include "app/dialogs/PreviewWindow.h"
#include "envelope/AddressZone.h"
#include "envelope/EnvelopePrintCommand.h"
#include "envelope/EnvelopeRenderer.h"
#include "envelope/PrintableArea.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

// Lets the format and the turn be stored in the test table's columns.
Q_DECLARE_METATYPE(EnvelopeFormat)
Q_DECLARE_METATYPE(PageTurn)

namespace {

// The page as the renderer alone draws it at the resolution, on white paper.
QImage rendererImage(const PreviewPage &page, int dotsPerInch, QSize size)
{
    // The same pixel format that shownPage() converts to, so the two images can be compared
    // directly.
    QImage image(size, QImage::Format_RGB32);
    // A painter takes its resolution from the image. 96 dpi gives 3780 dots per metre, which Qt
    // turns back into 96.
    const int dotsPerMetre = int(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage has undefined pixels, so without this the comparison would depend on leftover
    // memory.
    image.fill(Qt::white);
    QPainter painter(&image);
    EnvelopeRenderer::paint(painter, page.layout);
    return image;
}

// The page as the preview shows it on the screen: found in the picture of the page's widget by
// the black edge drawn round it on the grey, and the whole resolution its size in pixels is the
// format's at (none when it is no format's size at any: the page is drawn out of proportion).
struct ShownPage
{
    QImage image;
    QRect rect; // where it lies in the widget
    int dotsPerInch = 0;
    QRgb at(double xMm, double yMm) const
    {
        return image.pixel(int(xMm / 25.4 * dotsPerInch), int(yMm / 25.4 * dotsPerInch));
    }
};

QWidget *pageWidget(const PreviewWindow *preview)
{
    return preview->findChild<QWidget *>(QStringLiteral("AnteprimaPagina"));
}

ShownPage shownPage(const PreviewWindow *preview, const EnvelopeFormat &format)
{
    const QImage picture
        = pageWidget(preview)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb grey = qRgb(128, 128, 128);
    QRect edge;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != grey)
                edge |= QRect(x, y, 1, 1);
        }
    }
    ShownPage shown;
    shown.rect = edge.adjusted(1, 1, -1, -1);
    shown.image = picture.copy(shown.rect);
    for (int dpi = 1; dpi <= 1200 && !shown.dotsPerInch; ++dpi) {
        if (PreviewImage::pixelSize(format, dpi) == shown.rect.size())
            shown.dotsPerInch = dpi;
    }
    return shown;
}

// The page the envelope's code composes from what the window's boxes and offsets hold, on the
// format, marked as a user sees it: the envelope's zones and, with a default printer, its
// printable area and the labels it cuts; no line marked for the post's rules.
PreviewPage composedPage(const QWidget *window, const EnvelopeFormat &format)
{
    TQRFM form;
    ComposeEnvelope(form, WindowControls::boxes(window), WindowControls::offsets(window), format);
    PreviewPage page;
    page.layout = form.QREP();
    page.format = format;
    if (AddressZone::isEnvelope(format))
        page.zones = AddressZone::zonesOf(format);
    if (const auto area = PrintableArea::ofPrinter(QString(), format)) {
        page.printableMm = area->mm;
        page.cuts = PrintableArea::labelsCut(page.layout, area->mm);
    }
    return page;
}

int orangePixels(const QImage &image)
{
    int orange = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            orange += qRed(p) > 200 && qGreen(p) > 90 && qGreen(p) < 150 && qBlue(p) < 40 ? 1 : 0;
        }
    }
    return orange;
}

// One step up of the offset's arrows.
void stepUp(MainWindowFixture &fixture, const char *spinner)
{
    // The arrows are tool buttons inside the named control; the one pointing up is found by its
    // arrow type.
    for (QToolButton *arrow :
         fixture.control(QLatin1String(spinner))->findChildren<QToolButton *>()) {
        if (arrow->arrowType() == Qt::UpArrow)
            QTest::mouseClick(arrow, Qt::LeftButton);
    }
}

// Fills three of the addressee's lines and two of the sender's. The lists of cut labels further
// down name these five and no others, so another filled box could change their results.
void typePair(MainWindowFixture &fixture)
{
    fixture.box(Field::INTEST1)->setText(QStringLiteral("Ditta Rossi"));
    fixture.box(Field::INTEST2)->setText(QStringLiteral("Ufficio acquisti"));
    fixture.box(Field::CITTADEST)->setText(QStringLiteral("Milano"));
    fixture.box(Field::MITT1)->setText(QStringLiteral("Mario Bianchi"));
    fixture.box(Field::VIA)->setText(QStringLiteral("Via Roma 1"));
}

// The typed pair with all the post asks for, its lines well above an envelope's bottom strip.
void typePostablePair(MainWindowFixture &fixture)
{
    typePair(fixture);
    fixture.box(Field::VIADEST)->setText(QStringLiteral("Via Dante 3"));
    fixture.box(Field::CAPDEST)->setText(QStringLiteral("20121"));
    fixture.box(Field::PROV)->setText(QStringLiteral("MI"));
    WindowControls::setOffsets(fixture.window.get(), {{"15", "20", "20", "20"}});
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        // The offsets typed and saved.
        WindowControls::setOffsets(m_fixture->window.get(), {{"120", "20", "20", "20"}});
        m_fixture->click(QStringLiteral("Salvaallbtn"));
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
    bool chooseEnvelope(const EnvelopeFormat &format) const
    {
        return WindowControls::chooseEnvelope(m_fixture->window.get(), format);
    }

    std::unique_ptr<MainWindowFixture> m_fixture;
};

PreviewWindow *TestPreview::openPreview() const
{
    PreviewWindow *preview = WindowControls::openPreview(m_fixture->window.get());
    if (preview && !QTest::qWaitForWindowExposed(preview))
        return nullptr;
    return preview;
}

void TestPreview::showsWhatTheRendererDraws_data()
{
    QTest::addColumn<EnvelopeFormat>("format");
    QTest::addColumn<QSize>("windowSize");
    // A4 on its side is 1.41 times as wide as high: a 900 by 400 window runs out of height first,
    // a 500 by 700 one out of width. The two rows so cover both ways of fitting.
    QTest::newRow("A4, wide window") << EnvelopeFormat {} << QSize(900, 400);
    QTest::newRow("A4, high window") << EnvelopeFormat {} << QSize(500, 700);
    QTest::newRow("DL") << EnvelopeFormat {PaperFormat::DL} << QSize(720, 480);
    QTest::newRow("custom") << EnvelopeFormat {PaperFormat::Custom, 300, 120} << QSize(800, 500);
}

void TestPreview::showsWhatTheRendererDraws()
{
    QFETCH(EnvelopeFormat, format);
    QFETCH(QSize, windowSize);
    QVERIFY(chooseEnvelope(format));
    typePostablePair(*m_fixture);
    PreviewWindow *preview = openPreview();
    QVERIFY(preview);
    preview->resize(windowSize);
    QCoreApplication::processEvents();
    const QWidget *widget = pageWidget(preview);
    const ShownPage shown = shownPage(preview, format);
    // Fitted: the page at its true proportions, in the middle, filling the widget one way.
    QVERIFY2(
        shown.dotsPerInch > 0,
        qPrintable(QStringLiteral("%1 x %2").arg(shown.rect.width()).arg(shown.rect.height())));
    QVERIFY(qAbs(shown.rect.left() - (widget->width() - 1 - shown.rect.right())) <= 1);
    QVERIFY(qAbs(shown.rect.top() - (widget->height() - 1 - shown.rect.bottom())) <= 1);
    QVERIFY(shown.rect.width() > widget->width() - 40
            || shown.rect.height() > widget->height() - 40);
    // The marked page of the boxes, the offsets and the format; under its marks (an envelope's
    // zones, the printer's border), the renderer's.
    const PreviewPage composed = composedPage(m_fixture->window.get(), format);
    QCOMPARE(shown.image, PreviewImage::markedPage(composed, shown.dotsPerInch));
    PreviewPage bare = composed;
    bare.zones.reset();
    bare.printableMm.reset();
    bare.cuts.clear();
    QCOMPARE(PreviewImage::markedPage(bare, shown.dotsPerInch),
             rendererImage(bare, shown.dotsPerInch, shown.rect.size()));
}

void TestPreview::followsTheBoxes()
{
    typePostablePair(*m_fixture);
    PreviewWindow *preview = openPreview();
    QVERIFY(preview);
    const EnvelopeFormat a4;
    const ShownPage before = shownPage(preview, a4);
    MainWindowFixture::type(m_fixture->box(Field::INTEST1), QStringLiteral(" e figli"));
    QCoreApplication::processEvents();
    // The page drawn afresh from the boxes, and from the offsets too.
    const ShownPage typed = shownPage(preview, a4);
    QVERIFY(typed.image != before.image);
    QCOMPARE(
        typed.image,
        PreviewImage::markedPage(composedPage(m_fixture->window.get(), a4), typed.dotsPerInch));
    stepUp(*m_fixture, "UpDown1");
    QCoreApplication::processEvents();
    const ShownPage stepped = shownPage(preview, a4);
    QVERIFY(stepped.image != typed.image);
    QCOMPARE(
        stepped.image,
        PreviewImage::markedPage(composedPage(m_fixture->window.get(), a4), stepped.dotsPerInch));
}

void TestPreview::realSizeIsRealMillimetres()
{
    PreviewWindow *preview = openPreview();
    QVERIFY(preview);
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0, Qt::ControlModifier);
    const int dpi = int(std::lround(pageWidget(preview)->screen()->physicalDotsPerInch()));
    const QSize real(int(std::lround(297 / 25.4 * dpi)), int(std::lround(210 / 25.4 * dpi)));
    QCOMPARE(shownPage(preview, {}).rect.size(), real);
    // Pressed again, the page is fitted into the window once more.
    QTest::mouseClick(preview->findChild<QPushButton *>("AnteprimaRealeBtn"), Qt::LeftButton);
    QCoreApplication::processEvents();
    const ShownPage fitted = shownPage(preview, {});
    QVERIFY(fitted.dotsPerInch > 0);
    QVERIFY2(fitted.rect.width() < real.width(), qPrintable(QString::number(fitted.rect.width())));
    QVERIFY(fitted.rect.width() > pageWidget(preview)->width() - 40
            || fitted.rect.height() > pageWidget(preview)->height() - 40);
}

void TestPreview::tellsTheFormatAndOffsets()
{
    QVERIFY(chooseEnvelope({PaperFormat::DL, 0, 0, PageTurn::Left}));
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
    // The QPointer turns null when the window is destroyed, so the wait below asks for its
    // deletion and not just for its hiding.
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
    QTest::mouseClick(preview->findChild<QPushButton *>("AnteprimaStampaBtn"), Qt::LeftButton);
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
    // The sheet's bottom margin of 4 comes to the left edge, its left margin of 1 to the top, its
    // top margin of 2 to the right and its right margin of 3 to the bottom.
    QTest::newRow("left") << PageTurn::Left << QRectF(4, 1, 297 - 4 - 2, 210 - 1 - 3);
    // The other way round: the top margin of 2 lies at the left and the right margin of 3 at the
    // top. The area is 291 by 206 mm as before, only moved.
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
    // The area starts at 17 mm, 0.4 mm past the start of the sender's lines, and that is enough to
    // cut both.
    QTest::newRow("left strip over the sender")
        << QRectF(17, 0, 280, 210) << QStringList {"QRMITT1", "QRVIA"};
    // The area ends at 70 mm: the first line, from 63.2 mm, still fits, while the last starts
    // below the edge at 73.8 mm.
    QTest::newRow("bottom strip over the addressee's last lines")
        << QRectF(0, 0, 297, 70) << QStringList {"QRINTEST2", "QRCITTADEST"};
    // At 60 mm the area ends above the first line, so all three are cut.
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
         PrintableArea::labelsCut(composedPage(m_fixture->window.get(), {}).layout, area)) {
        QVERIFY(c.outsideMm > 0);
        names << nameOf(c.label);
    }
    QCOMPARE(names, cut);
}

void TestPreview::cutLabelIsMarkedInRed()
{
    PreviewPage page = composedPage(m_fixture->window.get(), {});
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
    const EnvelopeFormat dl {PaperFormat::DL};
    QVERIFY(chooseEnvelope(dl));
    PreviewWindow *preview = openPreview();
    QVERIFY(preview);
    const ShownPage shown = shownPage(preview, dl);
    QVERIFY(shown.dotsPerInch > 0);
    const QImage plain
        = PreviewImage::plainPage(composedPage(m_fixture->window.get(), dl), shown.dotsPerInch);
    const auto plainAt = [&](double xMm, double yMm) {
        return plain.pixel(int(xMm / 25.4 * shown.dotsPerInch),
                           int(yMm / 25.4 * shown.dotsPerInch));
    };
    const auto faint = [](QRgb p) { return qGray(p) > 200 && qGray(p) < 255; };
    const QRgb zone = shown.at(205, 85); // the address zone, right of the text
    QVERIFY2(faint(zone) && qBlue(zone) > qRed(zone), qPrintable(QString::number(zone, 16)));
    // The strip just under its edge: a printer's unprintable border starts 12.7 mm up from the
    // bottom edge on the test printer, and shades the rest.
    const QRgb strip = shown.at(40, 96.5);
    QVERIFY2(faint(strip) && qAbs(qRed(strip) - qBlue(strip)) < 8,
             qPrintable(QString::number(strip, 16)));
    const QRgb stamp = shown.at(200, 15);
    QVERIFY2(faint(stamp), qPrintable(QString::number(stamp, 16)));
    QCOMPARE(shown.at(60, 70), plainAt(60, 70)); // the sender's half, below its lines
    QCOMPARE(plainAt(205, 85), qRgb(255, 255, 255));

    // The A4 sheet, chosen with the preview open: the same places show the bare page.
    QVERIFY(chooseEnvelope({}));
    const ShownPage sheet = shownPage(preview, {});
    QVERIFY(sheet.dotsPerInch > 0);
    const QImage plainSheet
        = PreviewImage::plainPage(composedPage(m_fixture->window.get(), {}), sheet.dotsPerInch);
    for (const QPointF &mm : {QPointF(205, 85), QPointF(40, 96.5), QPointF(200, 15)}) {
        const QPoint px((mm / 25.4 * sheet.dotsPerInch).toPoint());
        QCOMPARE(sheet.at(mm.x(), mm.y()), plainSheet.pixel(px));
    }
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
    WindowControls::setOffsets(m_fixture->window.get(), {{edit1, "20", "20", "20"}});
    QVERIFY(chooseEnvelope(format));
    m_fixture->box(Field::INTEST1)->setText(name);
    m_fixture->box(Field::VIADEST)->setText(QStringLiteral("Via Roma 1"));
    m_fixture->box(Field::CAPDEST)->setText(postalCode);
    m_fixture->box(Field::PROV)->setText(province);
    PreviewWindow *preview = openPreview();
    QVERIFY(preview);
    const ShownPage shown = shownPage(preview, format);
    QVERIFY(shown.dotsPerInch > 0);
    // The page with those labels framed, and no other.
    PreviewPage expected = composedPage(m_fixture->window.get(), format);
    for (const QString &label : marked)
        expected.ruleBroken.push_back(labelNamed(label));
    QCOMPARE(shown.image, PreviewImage::markedPage(expected, shown.dotsPerInch));
    QCOMPARE(orangePixels(shown.image) > 20, !marked.isEmpty());
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
