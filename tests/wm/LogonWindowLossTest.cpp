// Run under a real X server with a window manager (run-under-wm.sh): the program as built, in a
// process of its own, whose logon window another client destroys (as `xdotool windowclose` or a
// desktop that crashed does).
#include "core/DatabaseLock.h"
#include "support/ShippedProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// What xdotool answers, trimmed; empty when it failed or found nothing.
QString xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), arguments);
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// The fault: the program ran on with no window, holding the database: the next start was refused
// "Close that program", and there was none to close.
TEST(LogonWindowLoss, ALogonWindowDestroyedFromOutsideEndsTheProgramAndFreesTheClaim)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        << "xdotool is missing: scripts/test installs it";
    tvtest::ShippedProgram program;
    program.showOnTheDisplay();
    ASSERT_TRUE(program.startToLogon()) << program.output().toStdString();
    const QString lockFile =
        tv::DatabaseLock::lockFileOf(QDir(program.programFolder()).filePath(QStringLiteral("Data/REZARA.db")));
    ASSERT_TRUE(QFileInfo::exists(lockFile)) << "the program holds no claim to free";

    const QString logon = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"),
                                   QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                   QString::number(program.processId()), QStringLiteral("--name"),
                                   QStringLiteral("^Logon$")});
    ASSERT_FALSE(logon.isEmpty()) << "no logon window of the program on the display";
    ASSERT_FALSE(logon.contains(QLatin1Char('\n'))) << logon.toStdString();
    xdotool({QStringLiteral("windowclose"), logon});

    ASSERT_TRUE(program.waitForEnd(30000)) << "the program runs on without its window";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFileInfo::exists(lockFile)) << "the claim outlived the program";
}

} // namespace
