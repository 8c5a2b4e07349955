#include "support/ShippedProgram.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <array>

namespace {

constexpr int kAtOnce = 4;  // starts side by side, so the machine is as busy as a loaded one
// How many starts; TV_STARTS asks for more (scripts/bench runs 1,000).
int startsAsked()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("TV_STARTS", &ok);
    return ok && asked > 0 ? asked : 160;
}

// What one start said when it did not end normally after painting its logon; empty when it did.
QString failureOf(QProcess& process)
{
    const bool ended = process.waitForFinished(60000);
    const QString output = QString::fromLocal8Bit(process.readAll());
    if (!ended) {
        process.kill();
        process.waitForFinished(10000);
        return QStringLiteral("did not end within a minute:\n") + output;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("died (%1):\n%2").arg(process.error() == QProcess::Crashed ? "crashed" : "killed", output);
    if (process.exitCode() != 0 || !output.contains(QLatin1String("painted\n")))
        return QStringLiteral("ended with code %1:\n%2").arg(process.exitCode()).arg(output);
    return {};
}

} // namespace

// Starts of the program with its database present, each ending once its logon is painted.
// The fault: about one start in a hundred died (SIGSEGV, now and then SIGABRT), as a thread opening
// the database ahead loaded Qt's database driver while the main thread was still
// making the application object.
TEST(StartupRaceTest, EveryStartWithTheDatabasePresentPaintsItsLogonAndEnds)
{
    std::array<tvtest::ShippedProgram, kAtOnce> programs;  // each copy alone on its own database
    // Starts one round, a start in each program folder, and answers what went wrong.
    const auto round = [&programs](int first) {
        std::array<QProcess, kAtOnce> runs;
        for (int i = 0; i < kAtOnce; ++i) {
            QProcessEnvironment env = programs[i].environment();
            env.insert(QStringLiteral("TV_EXIT_AFTER_PAINT"), QStringLiteral("logon"));
            runs[i].setProcessEnvironment(env);
            runs[i].setProcessChannelMode(QProcess::MergedChannels);
            runs[i].start(programs[i].programFile(), {});
        }
        QStringList failures;
        for (int i = 0; i < kAtOnce; ++i) {
            const QString failure = failureOf(runs[i]);
            if (!failure.isEmpty())
                failures << QStringLiteral("start %1 %2").arg(first + i + 1).arg(failure);
        }
        return failures;
    };
    // The first starts build the sample databases.
    const QStringList built = round(-kAtOnce);
    ASSERT_TRUE(built.isEmpty()) << built.join(QLatin1Char('\n')).toStdString();

    const int starts = startsAsked();
    QStringList failures;
    for (int done = 0; done < starts; done += kAtOnce)
        failures << round(done);
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << starts << " starts failed:\n"
                                    << failures.join(QLatin1Char('\n')).toStdString();
}
