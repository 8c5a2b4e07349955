// The county office's certified import of form 21 from a county grown to 200 and to 1,000
// districts, against the same rows moved with raw SQL (the file unsealed, attached and its rows
// inserted with INSERT ... SELECT, with the LEA answers and contacts it carries). Both sides
// unseal with the same (smallest) key derivation, and run in turn, seven times each, the side
// that runs first changing from one round to the next: the disk's flushes, which both wait for,
// vary that much between runs on a shared machine. After every run the rows it stored are
// counted, so that a run which stored nothing never passes for a fast one.
// Prints the median times and their ratio beside the goal: at most five times the raw time, and
// at 1,000 districts no more than 1.2 times the ratio at 200.
#include "GrownCounty.h"

#include "exchange/ExchangeFile.h"
#include "exchange/ImportCertified.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <cstdio>
#include <sodium.h>
#include <vector>

namespace {

constexpr double kGoal = 5.0;
constexpr double kGrowth = 1.2;
constexpr int kRepeats = 7;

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
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    const QString folder = database.folder() + "/Export";
    QDir().mkpath(folder);
    bench::growCounty(db, 1000);

    // Both files are written first: every import run below clears the grown districts' rows and
    // brings back only those of its file.
    QMap<int, QString> files;
    for (int leas : {200, 1000}) {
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

    double ratioAt200 = 0, ratioAt1000 = 0;
    for (int leas : {200, 1000}) {
        const QString file = files[leas];

        std::vector<double> ours, raw;
        const auto runRaw = [&] {
            forget(db);
            QElapsedTimer t;
            t.start();
            const QString plain = database.folder() + "/raw-import.db";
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
            raw.push_back(t.nsecsElapsed() / 1e6);
            return stored(db, leas, "raw");
        };
        const auto runOurs = [&] {
            forget(db);
            ImportRun::Context ctx;
            ctx.logonUserGroup = 2;
            ctx.countyId = 57;
            ctx.districtId = 10577;
            ctx.reportYear = 2003;
            ctx.reportPeriod = 2;
            ImportRun run(db, ctx, "WQX");
            run.ask = [](const QString&, const QString&) { return 1; };
            QElapsedTimer t;
            t.start();
            if (!run.bDatabaseValid(file)) {
                std::printf("the file was refused: %s\n", qPrintable(run.refusal()));
                return false;
            }
            QString log;
            run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30, 0)));
            ours.push_back(t.nsecsElapsed() / 1e6);
            return stored(db, leas, "import");
        };
        for (int i = 0; i < kRepeats; ++i) {
            const bool rawFirst = i % 2 == 0;
            if (!(rawFirst ? runRaw() && runOurs() : runOurs() && runRaw()))
                return 1;
        }
        const double ratio = median(ours) / median(raw);
        (leas == 200 ? ratioAt200 : ratioAt1000) = ratio;
        std::printf("county office import of form 21 of %d districts: %.1f ms; raw unseal + INSERT ... SELECT: %.1f ms; "
                    "ratio %.2f (goal: at most %.1f)\n",
                    leas, median(ours), median(raw), ratio, kGoal);
    }
    std::printf("ratio at 1,000 districts %.2f, at 200 %.2f (goal: at 1,000 at most %.1f times the ratio at 200)\n",
                ratioAt1000, ratioAt200, kGrowth);
    return ratioAt200 <= kGoal && ratioAt1000 <= kGoal && ratioAt1000 <= ratioAt200 * kGrowth ? 0 : 1;
}
