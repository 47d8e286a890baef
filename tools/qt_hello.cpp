// The reference the program's start-up, memory and idle cost are measured against: the
// smallest Qt Widgets program with a window, started the same way.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello, world"));
    label.setWindowTitle(QStringLiteral("Qt hello world"));
    label.show();
    return app.exec();
}
