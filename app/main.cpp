#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plinaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Plinaro"));
    QWidget window;
    window.show();
    return app.exec();
}
