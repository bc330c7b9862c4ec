#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Offscreen windows without frames, so a window stands exactly where the program puts it.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORT_OFFSCREEN_CONFIG);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
