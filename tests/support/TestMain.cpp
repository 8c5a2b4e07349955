#include "core/ProgramBehaviour.h"
#include "platform/ProgramFonts.h"
#include "screens/ScreenRegistry.h"
#include "support/LeftFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Everything a test program leaves on disk goes into a folder of its own, whoever starts it:
// temporary files, home, settings, caches and the runtime folder. Test programs that run at once
// then never meet there: one's removal of stale import copies never takes another's folder, and
// no two share a settings file or a single-instance socket. The folder goes when the program ends;
// those of test programs ended by force (and the folders their tests made beside the test
// programs) go at the next test program's start.
class PrivateFolders {
public:
    explicit PrivateFolders(const char* program) : m_dir(sweptFirst(program))
    {
        if (!m_dir.isValid()) {
            std::fprintf(stderr, "no private temporary folder: %s\n", qPrintable(m_dir.errorString()));
            return;
        }
        const QDir dir(m_dir.path());
        const struct {
            const char* variable;
            const char* folder;
        } folders[] = {{"TMPDIR", "tmp"},          {"HOME", "home"},          {"XDG_CONFIG_HOME", "config"},
                       {"XDG_CACHE_HOME", "cache"}, {"XDG_DATA_HOME", "data"}, {"XDG_STATE_HOME", "state"},
                       {"XDG_RUNTIME_DIR", "runtime"}};
        for (const auto& f : folders) {
            const QString path = dir.filePath(QLatin1String(f.folder));
            dir.mkpath(path);
            qputenv(f.variable, QFile::encodeName(path));
        }
        QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The session bus is the user's, and with it the keyring: a test that keeps a secret keeps
        // it in its own settings. The tests read through the accessibility bus keep the private
        // session bus their runner started for them.
        if (qEnvironmentVariableIsEmpty("TV_OWN_SESSION_BUS"))
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    static QString sweptFirst(const char* program)
    {
        tvtest::removeFoldersOfGoneTests({QDir::tempPath(), QFileInfo(QFile::decodeName(program)).absolutePath()});
        return QDir::tempPath();
    }

    tvtest::OwnFolder m_dir;
};

} // namespace

// Every test executable runs with a QApplication, offscreen unless told otherwise, with the
// program's fonts (and, as under ctest, no others), with every built screen registered and with
// the program's handling of Alt keys, as the program has them, and in folders of its own.
int main(int argc, char** argv)
{
    const PrivateFolders folders(argv[0]);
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
    tv::installProgramBehaviour();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
