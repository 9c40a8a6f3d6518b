#include <QApplication>

#include <gtest/gtest.h>

// Every test binary owns one QApplication (offscreen under CTest) so services can use
// timers, queued calls and widgets exactly as the program does.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
