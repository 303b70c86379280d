#include "MainUFixture.h"

#include "app/widgets/EtchedGroupBox.h"

#include <QGroupBox>
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace {

// How far apart two pixels read in grey levels.
int levelsApart(QRgb a, QRgb b)
{
    return std::abs(qGray(a) - qGray(b));
}

// The pixels of a group box as the window shows it.
struct GroupPicture
{
    QImage image; // the group's rectangle, cut from a grab of the whole window
    QRgb background = 0; // the window's grey

    int firstFramePixelDown(int x) const
    {
        for (int y = 0; y < image.height(); ++y) {
            if (levelsApart(image.pixel(x, y), background) >= 40)
                return y;
        }
        return -1;
    }
};

} // namespace

Q_DECLARE_METATYPE(QColor)

class TestEtchedGroupBox : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<MainWindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void frameAndCaption_data();
    void frameAndCaption();

private:
    GroupPicture picture(const QString &name) const;
    std::unique_ptr<MainWindowFixture> m_fixture;
};

GroupPicture TestEtchedGroupBox::picture(const QString &name) const
{
    auto *group = m_fixture->control<QGroupBox>(name);
    GroupPicture shown;
    shown.image = m_fixture->window->grab(group->geometry()).toImage();
    shown.background = m_fixture->window->palette().color(QPalette::Window).rgb();
    return shown;
}

void TestEtchedGroupBox::frameAndCaption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("captionColour");
    QTest::newRow("DESTINATARIO") << "GroupBox2" << QColor(Qt::red);
    QTest::newRow("MITTENTE") << "GroupBox1" << QColor(Qt::white);
}

// The style's frame was grey 125 on the window's 128, and its caption stood above the frame,
// one pixel in: the groups could hardly be told.
void TestEtchedGroupBox::frameAndCaption()
{
    QFETCH(QString, name);
    QFETCH(QColor, captionColour);
    const GroupPicture group = picture(name);
    const QImage &image = group.image;
    QCOMPARE(qGray(group.background), 128);

    // Each side: a dark line with a light line beside it, both far from the grey.
    const int middleY = image.height() / 2;
    const int middleX = image.width() / 2;
    const QList<QList<QRgb>> sides {
        {image.pixel(0, middleY), image.pixel(1, middleY)},
        {image.pixel(image.width() - 2, middleY), image.pixel(image.width() - 1, middleY)},
        {image.pixel(middleX, image.height() - 2), image.pixel(middleX, image.height() - 1)},
    };
    for (const QList<QRgb> &side : sides) {
        const int dark = std::min(qGray(side[0]), qGray(side[1]));
        const int light = std::max(qGray(side[0]), qGray(side[1]));
        QVERIFY2(qGray(group.background) - dark >= 40, qPrintable(QString::number(dark)));
        QVERIFY2(light - qGray(group.background) >= 40, qPrintable(QString::number(light)));
    }

    // The top line, read right of the caption, runs through the caption's height, and the
    // caption starts about eight pixels in, on the window's grey: no line under its letters.
    const int topLine = group.firstFramePixelDown(image.width() - 8);
    QVERIFY(topLine >= 0);
    const QRgb lineColour = image.pixel(image.width() - 8, topLine);
    QRect caption;
    for (int y = 0; y <= topLine + 8; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == captionColour.rgb())
                caption |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(!caption.isEmpty(), "no caption pixel near the top line");
    QVERIFY2(caption.top() < topLine && caption.bottom() > topLine,
             qPrintable(QStringLiteral("caption %1..%2, top line %3")
                            .arg(caption.top())
                            .arg(caption.bottom())
                            .arg(topLine)));
    QVERIFY2(caption.left() >= EtchedGroupBox::kCaptionIndent - 2
                 && caption.left() <= EtchedGroupBox::kCaptionIndent + 4,
             qPrintable(QString::number(caption.left())));
    const QRgb lightLineColour = image.pixel(image.width() - 8, topLine + 1);
    for (int x = caption.left(); x <= caption.right(); ++x) {
        QVERIFY(image.pixel(x, topLine) != lineColour);
        QVERIFY(image.pixel(x, topLine + 1) != lightLineColour);
    }
}

QTEST_MAIN(TestEtchedGroupBox)
#include "tst_etchedgroupbox.moc"
