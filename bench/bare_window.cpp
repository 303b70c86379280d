// The smallest Qt program with a window: the yardstick for the program's start-up and memory.
//   bare_window             shows an empty QWidget, prints "startup-ms N" at its first paint, exits
//   bare_window --stay S    keeps the window up S seconds instead (for reading its memory)

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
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

} // namespace

int main(int argc, char *argv[])
{
    sinceStart.start();
    int staySeconds = 0;
    if (argc == 3 && std::strcmp(argv[1], "--stay") == 0)
        staySeconds = std::atoi(argv[2]);
    QApplication app(argc, argv);
    FirstPaintWidget window(staySeconds == 0);
    window.resize(640, 480);
    window.show();
    if (staySeconds > 0)
        QTimer::singleShot(staySeconds * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
