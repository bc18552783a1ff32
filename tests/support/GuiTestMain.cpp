// Test main for tests that draw or show windows: one application object for the whole run,
// headless by default. Built twice: with widgets for the window tests, and without them
// (FBS_TEST_WITHOUT_WIDGETS) for the layers below the windows, whose tests so show that they
// need none.
#ifdef FBS_TEST_WITHOUT_WIDGETS
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TestApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
