// The county office's certified import of form 21 from a county grown to 200, 1,000 and 5,000
// districts, against the same rows moved with raw SQL (the file unsealed, attached and its rows
// inserted with INSERT ... SELECT, with the LEA answers and contacts it carries). Both sides
// unseal with the same (smallest) key derivation, and run in turn, seven times each, the side
// that runs first changing from one round to the next. After every run the rows it stored are
// counted, so that a run which stored nothing never passes for a fast one.
// Each side is measured in processor time (user and system; the median, the wall time printed
// beside) and, where valgrind is installed, in instructions: the benchmark runs itself again
// under callgrind, collecting only inside the import call and the raw call, three runs of each
// (the least). Prints the import's cost a district and the ratio of the sides, against the goals
// of at most six times raw at 1,000 and at 5,000 districts, and at 5,000 no more than 1.1 times
// the ratio at 1,000: judged in instructions, or in processor time where valgrind is missing (the
// goal's line says which).
#include "GrownCounty.h"

#include "exchange/ExchangeFile.h"
#include "exchange/ImportCertified.h"
#include "support/ExchangeSetUp.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

constexpr double kGoal = 6.0;
constexpr double kGrowth = 1.1;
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
    QMap<int, double> ratios, oursMs;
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
        for (round = 0; round < (counting ? kCountedRepeats : kRepeats); ++round) {
            const bool rawFirst = round % 2 == 0;
            if (!(rawFirst ? runRaw() && runOurs() : runOurs() && runRaw()))
                return 1;
        }
        if (counting)
            continue;
        const double ratio = median(oursCpu) / median(rawCpu);
        ratios[leas] = ratio;
        oursMs[leas] = median(oursCpu);
        std::printf("county office import of form 21 of %d districts: processor %.1f ms (wall %.1f ms), %.1f us a "
                    "district; raw unseal + INSERT ... SELECT: processor %.1f ms (wall %.1f ms); processor ratio %.2f "
                    "(wall %.2f)\n",
                    leas, median(oursCpu), median(oursWall), 1e3 * median(oursCpu) / leas, median(rawCpu),
                    median(rawWall), ratio, median(oursWall) / median(rawWall));
    }
    if (counting)
        return 0;

    // Judged in instructions where they were counted, the processor time printed beside.
    bool allCounted = counts.why.isEmpty();
    QMap<int, double> counted;
    for (int leas : kSizes) {
        const double ours = counts.of(QString("ours %1").arg(leas)), raw = counts.of(QString("raw %1").arg(leas));
        allCounted = allCounted && ours > 0 && raw > 0;
        if (ours > 0 && raw > 0) {
            counted[leas] = ours / raw;
            std::printf("county office import of form 21 of %d districts: %.1f M instructions, %.1f K a district; raw "
                        "unseal + INSERT ... SELECT: %.1f M instructions; instruction ratio %.2f\n",
                        leas, ours / 1e6, ours / 1e3 / leas, raw / 1e6, ours / raw);
        }
    }
    if (counts.why.isEmpty() && !allCounted)
        std::printf("callgrind's dumps lack a side or size (goal: instructions counted where valgrind is installed; "
                    "%s)\n",
                    goals.check(false));
    else if (counts.failed)
        std::printf("%s (goal: instructions counted where valgrind is installed; %s)\n", qPrintable(counts.why),
                    goals.check(false));
    else if (!counts.why.isEmpty())
        std::printf("%s: the goals are judged in processor time\n", qPrintable(counts.why));
    const QMap<int, double>& judged = allCounted ? counted : ratios;
    const QString unit = allCounted ? QString("instructions, %1 in processor time")
                                    : "processor time: " + (counts.why.isEmpty() ? "no instructions were counted" : counts.why);
    const auto inUnit = [&](double processor) { return allCounted ? unit.arg(processor, 0, 'f', 2) : unit; };
    for (int leas : kSizes)
        if (leas >= 1000)
            std::printf("the import of %d districts: %.2f times raw (goal: at most %.1f, judged in %s; %s)\n", leas,
                        judged[leas], kGoal, qPrintable(inUnit(ratios[leas])), goals.check(judged[leas] <= kGoal));
    // What each district beyond the first 1,000 costs, free of what every run pays once.
    std::printf("processor time of the import a district from 1,000 to 5,000 districts: %.1f us\n",
                1e3 * (oursMs[5000] - oursMs[1000]) / 4000);
    if (allCounted)
        std::printf("instructions of the import a district from 1,000 to 5,000 districts: %.1f K\n",
                    (counts.of("ours 5000") - counts.of("ours 1000")) / 4000 / 1e3);
    const double growth = judged[5000] / judged[1000];
    std::printf("ratio at 5,000 districts %.2f, at 1,000 %.2f: %.2f times (goal: at most %.1f, judged in %s; %s)\n",
                judged[5000], judged[1000], growth, kGrowth, qPrintable(inUnit(ratios[5000] / ratios[1000])),
                goals.check(growth <= kGrowth));
    // The screen backs up the database before the write; the runs above time the import alone.
    bench::printBackupCost("county office import into the county of 5,000 grown districts", database.path());
    return goals.exitCode();
}
