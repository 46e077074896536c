#include <QApplication>

#include <gtest/gtest.h>

// The test main of folders whose tests need widgets: one QApplication for
// the whole run. Tests are headless: without a platform chosen (as when the
// build lists the tests) the offscreen platform is taken.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
