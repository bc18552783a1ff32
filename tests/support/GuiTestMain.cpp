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
#include <QTest>
#include <gtest/gtest.h>

namespace {

// QTest keeps one record, for the whole run, of the mouse buttons its presses hold down. A test
// that presses a button and never lets it go leaves it held for every test after it: their
// clicks then come as a second button joining the held one, the platform names no widget as
// pressed, the release goes nowhere, and a click that works alone fails after that test. So
// the test that leaves a button held fails itself, and the next one starts with none held.
class MouseLetGoCheck final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        Qt::MouseButtons& held = QTestPrivate::qtestMouseButtons;
        if (held == Qt::NoButton)
            return;
        ADD_FAILURE() << "the test ends with mouse buttons held (" << int(held)
                      << "): release what it pressed (a double click ends with a release too)";
        held = Qt::NoButton;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TestApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Appended after the result printer, so told of a test's end before it prints the result.
    ::testing::UnitTest::GetInstance()->listeners().Append(new MouseLetGoCheck);
    return RUN_ALL_TESTS();
}
