#include <gtest/gtest.h>
#include <QApplication>

// The tests drive real widgets, so the application exists before any of them.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
