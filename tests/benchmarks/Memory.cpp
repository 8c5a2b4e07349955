// Peak resident memory of the real program with the sample database, at the logon and with form
// 101 (the nonpublic school placements) opened through the logon and the grids by a SELPA user,
// against a bare Qt window program started the same way in the same round, on a virtual X display
// managed by openbox (as a user's desktop) and, beside it, offscreen. Prints the median and worst
// ratio of the rounds beside the goal (a median within 2x), which is checked under openbox.
#include "Goals.h"
#include "ProgramRuns.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

constexpr int kRounds = 5;
constexpr double kGoal = 2.0;

struct Case {
    const char* name;
    QString exitAfter;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::ProgramFolder folder;
    bench::ProgramFolder bare;
    if (!folder.ok() || !bare.ok()) {
        std::printf("memory: the program folders could not be made\n");
        return 1;
    }
    const Case cases[] = {
        {"logon", QStringLiteral("logon")},
        {"form 101", QStringLiteral("screen:Casey Whitfield|Millrace Valley Unified|SeNpsLci")},
    };
    // The first start builds the sample database and tries the component once.
    const bench::Painted first = bench::runUntilPainted(folder.program(), folder.environment({}));
    if (!first.ok) {
        std::printf("memory: the program did not paint its logon:\n%s\n", qPrintable(first.output));
        return 1;
    }

    bench::VirtualDisplay xvfb;
    if (xvfb.display().isEmpty()) {
        std::printf("memory: Xvfb with openbox could not be started, so the goal cannot be checked\n");
        return 1;
    }
    struct Mode {
        const char* name;
        QString display;
        bool checked;  // the goal is the user's: a desktop with a window manager
    };
    const Mode modes[] = {{"openbox", xvfb.display(), true}, {"offscreen", {}, false}};
    bench::Goals goals;

    for (const Mode& mode : modes) {
        std::vector<double> bareKb;
        std::vector<std::vector<double>> ratios(std::size(cases));
        std::vector<std::vector<double>> programKb(std::size(cases));
        for (int round = 0; round < kRounds; ++round) {
            const bench::Painted base = bench::runUntilPainted(bench::bareWindowFile(), bare.environment(mode.display));
            if (!base.ok) {
                std::printf("memory %s: the bare window did not paint: %s\n", mode.name, qPrintable(base.output));
                return 1;
            }
            bareKb.push_back(double(base.peakKb));
            for (size_t i = 0; i < std::size(cases); ++i) {
                const bench::Painted run =
                    bench::runUntilPainted(folder.program(), folder.environment(mode.display, cases[i].exitAfter));
                if (!run.ok) {
                    std::printf("memory %s %s: the program did not paint:\n%s\n", cases[i].name, mode.name,
                                qPrintable(run.output));
                    return 1;
                }
                programKb[i].push_back(double(run.peakKb));
                ratios[i].push_back(double(run.peakKb) / double(base.peakKb));
            }
        }
        for (size_t i = 0; i < std::size(cases); ++i) {
            const double ratio = bench::median(ratios[i]);
            if (mode.checked)
                std::printf("memory %s %s: median %.2fx worst %.2fx (goal: median <= %.1fx; %s)\n", cases[i].name,
                            mode.name, ratio, bench::worst(ratios[i]), kGoal, goals.check(ratio <= kGoal));
            else
                std::printf("memory %s %s: median %.2fx worst %.2fx (beside the goal, not checked)\n", cases[i].name,
                            mode.name, ratio, bench::worst(ratios[i]));
            std::printf("  program median %.1f MB worst %.1f MB; bare window median %.1f MB worst %.1f MB\n",
                        bench::median(programKb[i]) / 1024, bench::worst(programKb[i]) / 1024,
                        bench::median(bareKb) / 1024, bench::worst(bareKb) / 1024);
        }
    }
    return goals.exitCode();
}
