// The county office's certified import of form 21 from a county grown to 200, 1,000 and 5,000
// districts, against the same rows moved with raw SQL (the file unsealed, attached and its rows
// inserted with INSERT ... SELECT, with the LEA answers and contacts it carries). Both sides
// unseal with the same (smallest) key derivation, and run in turn, seven times each, the side
// that runs first changing from one round to the next. After every run the rows it stored are
// counted, so that a run which stored nothing never passes for a fast one.
// Each side is measured in processor time (user and system; the median, the wall time printed
// beside) and, where valgrind is installed, in instructions: the benchmark runs itself again
// under callgrind, collecting only inside the import call and the raw call, three runs of each
// (the least), with one fixed hash seed of Qt's (QT_HASH_SEED=0). A run's cost is a fixed part,
// which every run pays once whatever the file holds and which grows with the county (its LEA
// list, the statements prepared), and a part a district. Printed: each run's whole figures, then
// the goals: a district's cost (the slope from 1,000 to 5,000 districts; the slope from each size
// to the next is printed beside the goal before, 5.8) at most 5.5 times what a district costs the
// raw side (the check of the file's private copy included), and the fixed part (the import's cost at 1,000 districts less
// 1,000 districts' share of that slope, in the county of 5,000) within 60 M instructions. A whole
// run's ratio falls as more districts share the fixed part, so it judges neither. The district's
// goal is judged in instructions, or in processor time where valgrind is missing (the goal's line
// says which); the fixed part's budget is one of instructions, and without valgrind its line says
// it was not judged. Beside the goal, the share of a district that SQLite's integrity check of the
// file's copy takes (counted alone on the file unsealed, as the import checks it), and by how much
// the goal is missed where it is.
#include "GrownCounty.h"

#include "core/WholeCheck.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ImportCertified.h"
#include "support/ExchangeSetUp.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sodium.h>
#include <sys/resource.h>
#include <vector>

#include "BackupCost.h"
#include "Goals.h"
#include "Instructions.h"

namespace {

constexpr double kGoal = 5.5;
// The goal before the import's own costs were cut, with SQLite's integrity check of the copy.
constexpr double kPreviousGoal = 5.8;
// What every run pays once, at most, in a county of 5,000 districts.
constexpr double kFixedBudget = 60e6;
constexpr int kRepeats = 7;
// Instruction counts repeat to within a few instructions: three runs, both sides going first.
constexpr int kCountedRepeats = 3;
const int kSizes[] = {200, 1000, 5000};

// Processor time (user and system) of this process so far, in ms.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The wall and processor time of one run, in ms.
struct Took {
    double wall = 0, cpu = 0;
};

class Clock {
public:
    Clock() : m_cpu(cpuMs()) { m_wall.start(); }
    Took took() const { return {m_wall.nsecsElapsed() / 1e6, cpuMs() - m_cpu}; }

private:
    QElapsedTimer m_wall;
    double m_cpu;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void forget(tv::Connection& db)
{
    db.execute("DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID >= ?",
               {bench::kFirstDistrict});
    db.execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID >= ?",
               {bench::kFirstDistrict});
}

// The grown districts' form 21 rows and status rows the run stored.
bool stored(tv::Connection& db, int leas, const char* side)
{
    const QString where = "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID >= ?";
    const int rows = db.scalar("SELECT count(*) FROM ATT_SD " + where, {bench::kFirstDistrict}).toInt();
    const int status = db.scalar("SELECT count(*) FROM LEA_FORMS_STATUS " + where + " AND FORM_NO = 21",
                                 {bench::kFirstDistrict}).toInt();
    if (rows == leas && status == leas)
        return true;
    std::printf("the %s side stored %d rows and %d status rows of %d districts\n", side, rows, status, leas);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    bench::fixHashSeed();
    QApplication app(argc, argv);
    // Under callgrind only the runs are made and counted; the figures are printed by the run that
    // started it.
    const bool counting = app.arguments().contains(bench::kCountingArgument);
    QTemporaryDir dumps;
    bench::Counts counts;
    if (!counting) {
        if (bench::whyNotCounted().isEmpty()) {
            std::printf("counting instructions: this benchmark under callgrind, collecting only inside the import call "
                        "and the raw call, %d runs of each side and size\n",
                        kCountedRepeats);
            std::fflush(stdout);
        }
        bench::countCalls(counts, dumps.filePath("run.out"));
    }
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    const QString folder = database.folder() + "/Export";
    QDir().mkpath(folder);
    bench::growCounty(db, kSizes[std::size(kSizes) - 1]);

    // Both files are written first: every import run below clears the grown districts' rows and
    // brings back only those of its file.
    QMap<int, QString> files;
    for (int leas : kSizes) {
        ExportRun exporter(db, bench::countyOffice(), folder, "WQX");
        exporter.clock = [leas] { return QDateTime(QDate(2003, 11, 20), QTime(9, 0, 0)).addSecs(leas); };
        exporter.kdfLimits = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
        const ExportRun::Result exported = exporter.run(bench::grownRequest(leas));
        if (!exported.exported) {
            std::printf("the export wrote no file\n");
            return 1;
        }
        files[leas] = QDir(folder).filePath(exported.fileName);
    }

    bench::Goals goals;
    QMap<int, double> ratios, oursMs, rawMs, checkMs;
    for (int leas : kSizes) {
        const QString file = files[leas];

        std::vector<double> oursCpu, rawCpu, oursWall, rawWall;
        int round = 0;
        const auto label = [&](const char* side) { return QString("%1 %2 #%3").arg(side).arg(leas).arg(round).toUtf8(); };
        const auto runRaw = [&] {
            forget(db);
            const Clock clock;
            const QString plain = database.folder() + "/raw-import.db";
            bench::counted(label("raw"), [&] {
                QFile::remove(plain);
                ExchangeFile::open(file, plain, "WQX");
                db.execute("ATTACH DATABASE ? AS raw_file", {plain});
                {
                    tv::Transaction tx(db);
                    db.execute("INSERT INTO ATT_SD SELECT * FROM raw_file.ATT_SD");
                    db.execute("INSERT INTO LEA_FORMS_STATUS SELECT * FROM raw_file.LEA_FORMS_STATUS");
                    // The LEA answers and contacts the import takes along.
                    db.execute("INSERT OR REPLACE INTO VelkLeaNotes SELECT * FROM raw_file.VelkLeaNotes");
                    db.execute("INSERT OR REPLACE INTO ImportContactInfo SELECT * FROM raw_file.ImportContactInfo");
                    tx.commit();
                }
                db.execute("DETACH DATABASE raw_file");
            });
            const Took took = clock.took();
            rawWall.push_back(took.wall);
            rawCpu.push_back(took.cpu);
            return stored(db, leas, "raw");
        };
        const auto runOurs = [&] {
            forget(db);
            ImportRun run(db, tvtest::countyOffice(), "WQX");
            run.ask = [](const QString&, const QString&) { return 1; };
            const Clock clock;
            bool valid = false, imported = false;
            QString log;
            bench::counted(label("ours"), [&] {
                valid = run.bDatabaseValid(file);
                imported = valid && run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30, 0)));
            });
            if (!valid) {
                std::printf("the file was refused: %s\n", qPrintable(run.refusal()));
                return false;
            }
            if (!imported) {
                std::printf("the file was refused at the write: %s\n", qPrintable(run.refusal()));
                return false;
            }
            const Took took = clock.took();
            oursWall.push_back(took.wall);
            oursCpu.push_back(took.cpu);
            return stored(db, leas, "import");
        };
        // The import's check of its copy alone, on the file unsealed as the import unseals it.
        std::vector<double> checkCpu;
        const auto runCheckAlone = [&] {
            const QString plain = database.folder() + "/checked-copy.db";
            QFile::remove(plain);
            ExchangeFile::open(file, plain, "WQX");
            const Clock clock;
            bool sound = false;
            bench::counted(label("check"), [&] { sound = tv::checkFileWhole(plain).verdict == tv::WholeCheck::Verdict::Sound; });
            checkCpu.push_back(clock.took().cpu);
            QFile::remove(plain);
            if (!sound)
                std::printf("the whole check did not find the file's copy sound\n");
            return sound;
        };
        for (round = 0; round < (counting ? kCountedRepeats : kRepeats); ++round) {
            const bool rawFirst = round % 2 == 0;
            if (!(rawFirst ? runRaw() && runOurs() : runOurs() && runRaw()) || !runCheckAlone())
                return 1;
        }
        if (counting)
            continue;
        const double ratio = median(oursCpu) / median(rawCpu);
        ratios[leas] = ratio;
        oursMs[leas] = median(oursCpu);
        rawMs[leas] = median(rawCpu);
        checkMs[leas] = median(checkCpu);
        std::printf("county office import of form 21 of %d districts: processor %.1f ms (wall %.1f ms), %.1f us a "
                    "district; raw unseal + INSERT ... SELECT: processor %.1f ms (wall %.1f ms); processor ratio %.2f "
                    "(wall %.2f)\n",
                    leas, median(oursCpu), median(oursWall), 1e3 * median(oursCpu) / leas, median(rawCpu),
                    median(rawWall), ratio, median(oursWall) / median(rawWall));
    }
    if (counting)
        return 0;

    // Judged in instructions where they were counted, the processor time printed beside; the whole
    // runs' figures first, for what they are.
    bool allCounted = counts.why.isEmpty();
    for (int leas : kSizes) {
        const double ours = counts.of(QString("ours %1").arg(leas)), raw = counts.of(QString("raw %1").arg(leas));
        allCounted = allCounted && ours > 0 && raw > 0;
        if (ours > 0 && raw > 0)
            std::printf("county office import of form 21 of %d districts: %.1f M instructions, %.1f K a district; raw "
                        "unseal + INSERT ... SELECT: %.1f M instructions; whole ratio %.2f\n",
                        leas, ours / 1e6, ours / 1e3 / leas, raw / 1e6, ours / raw);
    }
    if (counts.why.isEmpty() && !allCounted)
        std::printf("callgrind's dumps lack a side or size (goal: instructions counted where valgrind is installed; "
                    "%s)\n",
                    goals.check(false));
    else if (counts.failed)
        std::printf("%s (goal: instructions counted where valgrind is installed; %s)\n", qPrintable(counts.why),
                    goals.check(false));
    else if (!counts.why.isEmpty())
        std::printf("%s: a district's goal is judged in processor time\n", qPrintable(counts.why));
    const QString unit = allCounted ? QString("instructions, %1 in processor time")
                                    : "processor time: " + (counts.why.isEmpty() ? "no instructions were counted" : counts.why);
    const auto inUnit = [&](double processor) { return allCounted ? unit.arg(processor, 0, 'f', 2) : unit; };

    // A district's cost: what the run adds from 1,000 to 5,000 districts, a district.
    const auto slope = [](double at1000, double at5000) { return (at5000 - at1000) / 4000; };
    const double processorSlope = slope(oursMs[1000], oursMs[5000]) / slope(rawMs[1000], rawMs[5000]);
    std::printf("processor time a district from 1,000 to 5,000 districts: the import %.1f us, raw %.1f us\n",
                1e3 * slope(oursMs[1000], oursMs[5000]), 1e3 * slope(rawMs[1000], rawMs[5000]));
    double districtRatio = processorSlope;
    if (allCounted) {
        // A district's cost at each size: what the run adds from the size before, a district.
        for (size_t i = 1; i < std::size(kSizes); ++i) {
            const int from = kSizes[i - 1], to = kSizes[i];
            const auto at = [&](const char* side, int n) { return counts.of(QString("%1 %2").arg(side).arg(n)); };
            const double ours = (at("ours", to) - at("ours", from)) / (to - from);
            const double raw = (at("raw", to) - at("raw", from)) / (to - from);
            std::printf("instructions a district from %s to %s districts: the import %.1f K, raw %.1f K: %.2f times "
                        "(the goal before %.1f, now %.1f)\n",
                        qPrintable(QLocale(QLocale::English).toString(from)),
                        qPrintable(QLocale(QLocale::English).toString(to)), ours / 1e3, raw / 1e3, ours / raw,
                        kPreviousGoal, kGoal);
        }
        districtRatio = slope(counts.of("ours 1000"), counts.of("ours 5000")) / slope(counts.of("raw 1000"), counts.of("raw 5000"));
    }
    std::printf("a district of the import: %.2f times raw unseal + ATTACH + INSERT (goal: at most %.1f, the goal before "
                "%.1f; judged in %s; %s)\n",
                districtRatio, kGoal, kPreviousGoal, qPrintable(inUnit(processorSlope)),
                goals.check(districtRatio <= kGoal));
    // Where the goal is missed, by how much, and the share of the copy's whole check in it, which
    // is never given up for the figure.
    const double checkSlope = allCounted ? slope(counts.of("check 1000"), counts.of("check 5000"))
                                         : slope(checkMs[1000], checkMs[5000]);
    const double rawSlope = allCounted ? slope(counts.of("raw 1000"), counts.of("raw 5000")) : slope(rawMs[1000], rawMs[5000]);
    std::printf("  of a district of the import, SQLite's integrity check of the file's copy: %.2f times raw (%s); the "
                "import less that check %.2f times raw%s\n",
                checkSlope / rawSlope, allCounted ? "in instructions" : "in processor time", districtRatio - checkSlope / rawSlope,
                districtRatio <= kGoal ? QByteArray().constData()
                                       : QStringLiteral("; the goal missed by %1 (%2 %)")
                                             .arg(districtRatio - kGoal, 0, 'f', 2)
                                             .arg(100 * (districtRatio / kGoal - 1), 0, 'f', 1)
                                             .toUtf8()
                                             .constData());

    // The fixed part: the run at 1,000 districts less what its districts cost.
    const double fixedMs = oursMs[1000] - 1000 * slope(oursMs[1000], oursMs[5000]);
    if (allCounted) {
        const double fixed = counts.of("ours 1000") - 1000 * slope(counts.of("ours 1000"), counts.of("ours 5000"));
        std::printf("the import's fixed part in a county of 5,000 districts: %.1f M instructions, %.1f ms processor "
                    "(goal: at most %.0f M instructions; %s)\n",
                    fixed / 1e6, fixedMs, kFixedBudget / 1e6, goals.check(fixed <= kFixedBudget));
    } else {
        std::printf("the import's fixed part in a county of 5,000 districts: %.1f ms processor (goal: at most %.0f M "
                    "instructions, not judged: %s)\n",
                    fixedMs, kFixedBudget / 1e6, qPrintable(counts.why.isEmpty() ? "none were counted" : counts.why));
    }
    // The screen backs up the database before the write; the runs above time the import alone.
    bench::printBackupCost("county office import into the county of 5,000 grown districts", database.path());
    return goals.exitCode();
}
