// The processor time of the one-second pause (tv::Time_Process) that follows every entry screen,
// Logout, the print routines and the batch, with a window open as the program has one, against
// the raw baseline of the same second spent asleep (std::this_thread::sleep_for), sides
// alternated. The pause lets events run while it waits, so it cannot sleep; the goal is that it
// rests as much: at most 1% of its second on the processor (the busy wait it replaced took all
// of it). Wall time is printed beside.
#include "Goals.h"
#include "core/Utilities.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr double kGoalShare = 0.01;

struct Timed {
    double wallMs;
    double processorMs;
};

double processorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

template <typename Work>
Timed timed(Work&& work)
{
    const auto wall = std::chrono::steady_clock::now();
    const double processor = processorMs();
    work();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
            processorMs() - processor};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Logging Out..."));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::printf("pause: the window was not shown\n");
        return 1;
    }
    std::vector<double> pauseWall, pauseProcessor, sleepProcessor;
    for (int round = 0; round < kRounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const bool pause = (side == 0) == (round % 2 == 0);
            if (pause) {
                const Timed t = timed([] { tv::Time_Process(); });
                pauseWall.push_back(t.wallMs);
                pauseProcessor.push_back(t.processorMs);
            } else {
                const Timed t = timed([] { std::this_thread::sleep_for(std::chrono::milliseconds(1001)); });
                sleepProcessor.push_back(t.processorMs);
            }
        }
    }
    bench::Goals goals;
    const double wall = median(pauseWall);
    const double processor = median(pauseProcessor);
    const double share = processor / wall;
    std::printf("pause: Time_Process median %.2f ms of processor in %.0f ms waited, %.2f%% (goal: <= %.0f%%; %s)\n",
                processor, wall, share * 100, kGoalShare * 100, goals.check(share <= kGoalShare));
    std::printf("  a second asleep: median %.2f ms of processor; the pause %.1f ms more\n", median(sleepProcessor),
                processor - median(sleepProcessor));
    return goals.exitCode();
}
