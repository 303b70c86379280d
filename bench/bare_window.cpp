// The smallest Qt program with a window: the yardstick for the program's start-up and memory.
//   bare_window             shows an empty QWidget, prints "startup-ms N" at its first paint, exits
//   bare_window --stay S    keeps the window up S seconds instead (for reading its memory)
//   bare_window --controls  the same window holding one control of each kind the program's window
//                           holds (label, line edit, push button, group box, frame, list view,
//                           arrow button) in the program's window font: the least that loads the
//                           fonts and the style's pictures a window of such controls needs

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QElapsedTimer sinceStart;

class FirstPaintWidget : public QWidget
{
public:
    explicit FirstPaintWidget(bool exitAtFirstPaint) : m_exitAtFirstPaint(exitAtFirstPaint) { }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        if (!m_exitAtFirstPaint || m_painted)
            return;
        m_painted = true;
        std::printf("startup-ms %lld\n", static_cast<long long>(sinceStart.elapsed()));
        std::fflush(stdout);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }

private:
    bool m_exitAtFirstPaint = true;
    bool m_painted = false;
};

void addOneOfEachControl(QWidget &window)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::PreferNoShaping);
    window.setFont(font);
    (new QLabel(QStringLiteral("VIA"), &window))->move(16, 80);
    (new QLineEdit(&window))->setGeometry(56, 72, 281, 21);
    (new QPushButton(QStringLiteral("STAMPA"), &window))->setGeometry(262, 200, 243, 25);
    (new QGroupBox(QStringLiteral("MITTENTE"), &window))->setGeometry(0, 192, 249, 129);
    auto *bar = new QFrame(&window);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setGeometry(360, 100, 145, 5);
    (new QListView(&window))->setGeometry(0, 328, 505, 139);
    auto *arrow = new QToolButton(&window);
    arrow->setArrowType(Qt::UpArrow);
    arrow->setGeometry(390, 33, 16, 10);
}

} // namespace

int main(int argc, char *argv[])
{
    sinceStart.start();
    int staySeconds = 0;
    if (argc == 3 && std::strcmp(argv[1], "--stay") == 0)
        staySeconds = std::atoi(argv[2]);
    const bool controls = argc == 2 && std::strcmp(argv[1], "--controls") == 0;
    QApplication app(argc, argv);
    FirstPaintWidget window(staySeconds == 0);
    if (controls)
        addOneOfEachControl(window);
    window.resize(640, 480);
    window.show();
    if (staySeconds > 0)
        QTimer::singleShot(staySeconds * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
