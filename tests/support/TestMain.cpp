#include "platform/AltKeyGuard.h"
#include "platform/ProgramFonts.h"
#include "screens/ScreenRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

// Every test executable runs with a QApplication, offscreen unless told otherwise, with the
// program's fonts (and, as under ctest, no others), with every built screen registered and with
// the program's handling of Alt keys, as the program has them.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString binaryDir = qEnvironmentVariable("TV_BINARY_DIR");
    const QString fontsConf = QDir(binaryDir).filePath(QStringLiteral("tests/fonts.conf"));
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") && !binaryDir.isEmpty() && QFileInfo::exists(fontsConf))
        qputenv("FONTCONFIG_FILE", fontsConf.toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZAV-QOR-tests"));
    tv::registerProgramFonts(QDir(binaryDir.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/..")
                                                      : binaryDir)
                                 .filePath(QStringLiteral("fonts")));
    registerAllScreens();
    tv::installAltKeyGuard();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
