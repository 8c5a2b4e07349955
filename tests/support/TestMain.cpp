#include "screens/ScreenRegistry.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test executable runs with a QApplication, offscreen unless told otherwise, and with
// every built screen registered, as the program has them.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZAV-QOR-tests"));
    registerAllScreens();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
