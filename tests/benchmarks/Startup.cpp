// Time from the start of the process to the logon window painted: the real program with the
// sample database and with a county grown to 1,000 districts and about 60 MB, each against a
// bare Qt window program started the same way in the same round, on a virtual X display managed
// by openbox (as a user's desktop) and, beside it, offscreen. Prints the median and worst ratio of
// the rounds (the bare window first in every other round) beside the goals, which are checked
// under openbox: a median within 1.5x, and flat in the size of the database (the grown start's
// median within 1.2x of the sample's).
#include "Goals.h"
#include "GrownCounty.h"
#include "ProgramRuns.h"
#include "core/DatabaseBuilder.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

constexpr int kRounds = 15;
constexpr int kLeas = 1000;
constexpr qint64 kGrownBytes = 60LL * 1000 * 1000;
constexpr double kGoal = 1.5;
constexpr double kFlatGoal = 1.2;

// The sample grown to `kLeas` districts, with earlier years of their attendance until the file
// holds about kGrownBytes.
void growDatabase(const QString& path)
{
    tv::createDatabase(path);
    // Certificate keys are computed on the shared connection.
    clsMyAdoUtils::defaultDatabaseFile() = [path] { return path; };
    makeSharedAdoUtils();
    tv::Connection& db = tv::sharedConnection();
    bench::growCounty(db, kLeas);
    db.execute(QStringLiteral("CREATE TEMP TABLE earlier AS SELECT * FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND "
                              "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID >= ?"),
               {bench::kFirstDistrict});
    for (int year = 2002; year > 1900 && QFileInfo(path).size() < kGrownBytes; --year) {
        tv::Transaction tx(db);
        for (int period = 1; period <= 3; ++period) {
            db.execute(QStringLiteral("UPDATE temp.earlier SET FISCAL_YEAR = ?, PERIOD_ID = ?"), {year, period});
            db.execute(QStringLiteral("INSERT INTO ATT_SD SELECT * FROM temp.earlier"));
        }
        tx.commit();
    }
    db.execute(QStringLiteral("DROP TABLE temp.earlier"));
    closeSharedConnection();
}

struct Case {
    const char* name;
    bench::ProgramFolder* folder;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::ProgramFolder sample;
    bench::ProgramFolder grown;
    bench::ProgramFolder bare;
    if (!sample.ok() || !grown.ok() || !bare.ok()) {
        std::printf("startup: the program folders could not be made\n");
        return 1;
    }
    growDatabase(grown.database());
    std::printf("grown database: %d LEAs added, %.1f MB\n", kLeas, QFileInfo(grown.database()).size() / 1e6);

    // The first start builds the sample database and tries the component once.
    const Case cases[] = {{"sample", &sample}, {"1000 LEAs", &grown}};
    for (const Case& c : cases) {
        const bench::Painted first = bench::runUntilPainted(c.folder->program(), c.folder->environment({}));
        if (!first.ok) {
            std::printf("startup %s: the program did not paint its logon:\n%s\n", c.name, qPrintable(first.output));
            return 1;
        }
    }

    bench::VirtualDisplay xvfb;
    if (xvfb.display().isEmpty()) {
        std::printf("startup: Xvfb with openbox could not be started, so the goals cannot be checked\n");
        return 1;
    }
    struct Mode {
        const char* name;
        QString display;
        bool checked;  // the goals are the user's: a desktop with a window manager
    };
    const Mode modes[] = {{"openbox", xvfb.display(), true}, {"offscreen", {}, false}};
    bench::Goals goals;

    for (const Mode& mode : modes) {
        std::vector<double> bareMs;
        std::vector<std::vector<double>> ratios(std::size(cases));
        std::vector<std::vector<double>> programMs(std::size(cases));
        for (int round = 0; round < kRounds; ++round) {
            // The bare window goes first in one round and last in the next.
            std::vector<double> ms(std::size(cases) + 1);
            for (size_t k = 0; k <= std::size(cases); ++k) {
                const size_t which = round % 2 == 0 ? k : std::size(cases) - k;  // 0 the bare window
                const bench::Painted run =
                    which == 0 ? bench::runUntilPainted(bench::bareWindowFile(), bare.environment(mode.display))
                               : bench::runUntilPainted(cases[which - 1].folder->program(),
                                                        cases[which - 1].folder->environment(mode.display));
                if (!run.ok) {
                    std::printf("startup %s %s: it did not paint:\n%s\n",
                                which == 0 ? "bare window" : cases[which - 1].name, mode.name, qPrintable(run.output));
                    return 1;
                }
                ms[which] = run.ms;
            }
            bareMs.push_back(ms[0]);
            for (size_t i = 0; i < std::size(cases); ++i) {
                programMs[i].push_back(ms[i + 1]);
                ratios[i].push_back(ms[i + 1] / ms[0]);
            }
        }
        for (size_t i = 0; i < std::size(cases); ++i) {
            const double ratio = bench::median(ratios[i]);
            if (mode.checked)
                std::printf("startup %s %s: median %.2fx worst %.2fx (goal: median <= %.1fx; %s)\n", cases[i].name,
                            mode.name, ratio, bench::worst(ratios[i]), kGoal, goals.check(ratio <= kGoal));
            else
                std::printf("startup %s %s: median %.2fx worst %.2fx (beside the goal, not checked)\n",
                            cases[i].name, mode.name, ratio, bench::worst(ratios[i]));
            std::printf("  program median %.0f ms worst %.0f ms; bare window median %.0f ms worst %.0f ms\n",
                        bench::median(programMs[i]), bench::worst(programMs[i]), bench::median(bareMs),
                        bench::worst(bareMs));
        }
        const double flat = bench::median(programMs[1]) / bench::median(programMs[0]);
        if (mode.checked)
            std::printf("startup flat %s: 1000 LEAs / sample median %.2fx (goal: flat, <= %.1fx; %s)\n", mode.name,
                        flat, kFlatGoal, goals.check(flat <= kFlatGoal));
        else
            std::printf("startup flat %s: 1000 LEAs / sample median %.2fx (not checked)\n", mode.name, flat);
    }
    return goals.exitCode();
}
