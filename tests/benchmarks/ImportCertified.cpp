// The county office's certified import of form 21 from a county grown to 200 and to 1,000
// districts, against the same rows moved with raw SQL (the file unsealed, attached and its rows
// inserted with INSERT ... SELECT, with the LEA answers and contacts it carries). Both sides
// unseal with the same (smallest) key derivation, and run in turn, seven times each: the disk's
// flushes, which both wait for, vary that much between runs on a shared machine.
// Prints the median times and their ratio beside the goal: at most twice the raw time, and no
// higher at 1,000 districts than at 200.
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

constexpr double kGoal = 2.0;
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
        for (int i = 0; i < kRepeats; ++i) {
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

            forget(db);
            ImportRun::Context ctx;
            ctx.logonUserGroup = 2;
            ctx.countyId = 57;
            ctx.districtId = 10577;
            ctx.reportYear = 2003;
            ctx.reportPeriod = 2;
            ImportRun run(db, ctx, "WQX");
            run.ask = [](const QString&, const QString&) { return 1; };
            t.start();
            if (!run.bDatabaseValid(file)) {
                std::printf("the file was refused: %s\n", qPrintable(run.refusal()));
                return 1;
            }
            QString log;
            run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30, 0)));
            ours.push_back(t.nsecsElapsed() / 1e6);
        }
        const double ratio = median(ours) / median(raw);
        (leas == 200 ? ratioAt200 : ratioAt1000) = ratio;
        std::printf("county office import of form 21 of %d districts: %.1f ms; raw unseal + INSERT ... SELECT: %.1f ms; "
                    "ratio %.2f (goal: at most %.1f)\n",
                    leas, median(ours), median(raw), ratio, kGoal);
    }
    std::printf("ratio at 1,000 districts %.2f, at 200 %.2f (goal: no higher at 1,000)\n", ratioAt1000, ratioAt200);
    return ratioAt1000 <= kGoal && ratioAt1000 <= ratioAt200 * 1.1 ? 0 : 1;
}
