// The yardstick for the program's start-up: an empty Qt main window, built with the same
// compiler and flags and launched the same way by bench/startup.sh, that ends right after it
// has been shown and the event loop has run once, as the program does with
// FBS_QUIT_AFTER_STARTUP=1. Start-up figures are given as a ratio to this one, measured in the
// same run, so that the machine's speed and load cancel out.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(640, 480);
    window.show();
    QTimer::singleShot(0, [] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
    return QApplication::exec();
}
