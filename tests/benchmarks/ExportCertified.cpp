// The sample county office's certified export against raw SQL moving the same rows: the sample's
// two charter schools (form 45), and the county grown to 200 and to 1,000 districts each exporting
// its certified form 21 (real form rows). The raw baseline attaches a new file, creates the file's
// tables from their definitions, copies into them exactly the rows the export file holds (status
// rows that pass, their form rows, notes, contacts, county model, EXPORT_FILE_INFO) and writes the
// export dates and EXPORT_FILE_INFO rows of the working database, all in one transaction; after
// the timing, every table of its file is compared row for row with the export's opened file. The
// key derivation is deliberately slow, so it is timed apart and left out of the export figure (the
// export is run with the smallest derivation limits). The two sides take turns at going first.
// Prints each ratio beside the goal: at most twice the raw time, and no higher at 1,000 districts
// than at 200; ends non-zero when a goal is missed.
#include "Goals.h"
#include "GrownCounty.h"

#include "exchange/ExchangeFile.h"
#include "core/modCOE.h"
#include "exchange/ExportCertified.h"
#include "exchange/ExportFileName.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <sodium.h>
#include <tuple>
#include <vector>

namespace {

constexpr int kRepeats = 9;
const QDateTime kBase(QDate(2003, 11, 20), QTime(9, 0, 0));

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The export of one form (its group's tables, the form's own first) for a list of LEAs, as raw SQL.
struct RawExport {
    int formNo;
    QStringList formTables;
    QVector<QVariantList> leas;  // county, district, school
};

// The tables an export file holds besides its form tables.
const QStringList kFileTables{"VELK_FORM_NOTES", "COUNTYMODEL", "IMPORTCONTACTINFO", "VELKLEANOTES",
                              "EXPORT_FILE_INFO", "LEA_FORMS_STATUS"};

void rawExport(tv::Connection& db, const ExportRun::Context& ctx, const RawExport& what, const QString& path,
               const QDateTime& start)
{
    QFile::remove(path);
    db.execute("ATTACH DATABASE ? AS raw", {path});
    db.query("PRAGMA raw.journal_mode = OFF");
    db.execute("PRAGMA raw.synchronous = OFF");
    {
        tv::Transaction tx(db);
        db.execute("CREATE TEMP TABLE raw_leas (county INTEGER, district INTEGER, school INTEGER, PRIMARY KEY (county, "
                   "district, school))");
        for (const QVariantList& lea : what.leas)
            db.execute("INSERT INTO temp.raw_leas VALUES (?, ?, ?)", lea);
        QStringList tables = kFileTables;
        for (const QString& t : what.formTables)
            tables << t.toUpper();
        tv::Recordset schema = db.query("SELECT name, sql FROM main.sqlite_master WHERE type = 'table' ORDER BY rowid");
        for (schema.moveFirst(); !schema.eof(); schema.moveNext())
            if (tables.contains(schema.value(0).toString().toUpper()))
                db.execute("CREATE TABLE raw." + schema.value(1).toString().mid(13));
        const QVariantList period{ctx.reportYear, ctx.reportPeriod};
        db.execute("INSERT INTO raw.LEA_FORMS_STATUS SELECT * FROM main.LEA_FORMS_STATUS s WHERE FISCAL_YEAR = ? AND "
                   "PERIOD_ID = ? AND FORM_NO = ? AND CERTIFICATE_NUMBER IS NOT NULL AND NUM_RECORD > 0 AND "
                   "NUM_ERROR = 0 AND LAST_EDIT_CHECK_DATE >= LAST_MODIFIED_DATE AND EXISTS (SELECT 1 FROM "
                   "temp.raw_leas l WHERE l.county = s.COUNTY_ID AND l.district = s.SCHOOL_DISTRICT_ID AND "
                   "l.school = s.SCHOOL_ID)",
                   period + QVariantList{what.formNo});
        const QString ofExported = " t WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND EXISTS (SELECT 1 FROM "
                                   "raw.LEA_FORMS_STATUS s WHERE s.FISCAL_YEAR = t.FISCAL_YEAR AND s.PERIOD_ID = "
                                   "t.PERIOD_ID AND s.COUNTY_ID = t.COUNTY_ID AND s.SCHOOL_DISTRICT_ID = "
                                   "t.SCHOOL_DISTRICT_ID AND s.SCHOOL_ID = t.SCHOOL_ID";
        for (const QString& t : what.formTables)
            db.execute("INSERT INTO raw." + t + " SELECT * FROM main." + t + ofExported + ")", period);
        db.execute("INSERT INTO raw.VELK_FORM_NOTES SELECT * FROM main.VELK_FORM_NOTES" + ofExported
                       + ") AND upper(t.FOrm_Name) = ?",
                   period + QVariantList{what.formTables.first().toUpper()});
        const QString orOwn = ") OR (t.COUNTY_ID = ? AND t.SCHOOL_DISTRICT_ID = ? AND t.SCHOOL_ID = 0))";
        const QVariantList own{ctx.countyId, ctx.districtId};
        for (const char* t : {"VelkLeaNotes", "ImportContactInfo"})
            db.execute(QString("INSERT INTO raw.%1 SELECT * FROM main.%1").arg(t)
                           + QString(ofExported).replace("AND EXISTS", "AND (EXISTS") + orOwn,
                       period + own);
        db.execute("INSERT INTO raw.CountyModel SELECT * FROM main.CountyModel WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? "
                   "AND COUNTY_ID = ?",
                   period + QVariantList{ctx.countyId});
        const QString stamp = start.toString("yyyy-MM-ddTHH:mm:ss");
        const QString phone = ExportFileName::phone(ctx.userPhone), fax = ExportFileName::fax(ctx.userFax);
        db.execute("INSERT INTO raw.EXPORT_FILE_INFO SELECT z.FORM_NAME, s.FISCAL_YEAR, s.PERIOD_ID, s.COUNTY_ID, "
                   "s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID, q.SCHOOL_NAME, q.SCHOOL_DISTRICT_NAME, s.CERTIFICATE_NUMBER, ?, ?, "
                   "?, ?, '', '' FROM raw.LEA_FORMS_STATUS s JOIN main.ZAV_VELK_FORMS z ON z.FORM_NO = s.FORM_NO JOIN "
                   "main.qor_leas q ON q.FISCAL_YEAR = s.FISCAL_YEAR AND q.COUNTY_ID = s.COUNTY_ID AND "
                   "q.SCHOOL_DISTRICT_ID = s.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = s.SCHOOL_ID",
                   {stamp, ctx.username, phone, fax});
        db.execute("INSERT OR IGNORE INTO raw.ImportContactInfo (county_id, school_district_id, school_id, FISCAL_YEAR, "
                   "PERIOD_ID, SCHOOL_DISTRICT_NAME, SCHOOL_NAME) VALUES (?, ?, 0, ?, ?, '', '')",
                   own + period);
        db.execute("UPDATE raw.ImportContactInfo SET CERTIFIED_DATE = ?, CONTACT = ?, PHONE = ?, FAX = ?, EMAIL = '' "
                   "WHERE county_id = ? AND school_district_id = ? AND school_id = 0 AND FISCAL_YEAR = ? AND "
                   "PERIOD_ID = ?",
                   QVariantList{stamp, ctx.username, phone, fax} + own + period);
        // The working database's side: the export dates and the file's EXPORT_FILE_INFO rows.
        db.execute("UPDATE main.LEA_FORMS_STATUS SET LAST_EXPORT_DATE = ? WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND "
                   "FORM_NO = ? AND EXISTS (SELECT 1 FROM raw.LEA_FORMS_STATUS s WHERE s.FISCAL_YEAR = "
                   "LEA_FORMS_STATUS.FISCAL_YEAR AND s.PERIOD_ID = LEA_FORMS_STATUS.PERIOD_ID AND s.COUNTY_ID = "
                   "LEA_FORMS_STATUS.COUNTY_ID AND s.SCHOOL_DISTRICT_ID = LEA_FORMS_STATUS.SCHOOL_DISTRICT_ID AND "
                   "s.SCHOOL_ID = LEA_FORMS_STATUS.SCHOOL_ID)",
                   QVariantList{stamp} + period + QVariantList{what.formNo});
        db.execute("INSERT OR REPLACE INTO main.EXPORT_FILE_INFO SELECT * FROM raw.EXPORT_FILE_INFO");
        db.execute("DROP TABLE temp.raw_leas");
        tx.commit();
    }
    db.execute("DETACH DATABASE raw");
}

// The tables whose rows differ between two database files (or that only one of them holds).
QStringList differingTables(const QString& a, const QString& b)
{
    tv::Connection c(a);
    c.open();
    c.execute("ATTACH DATABASE ? AS other", {b});
    // A status row carries the date of the export before it, which the two runs take in turn.
    for (const char* file : {"main", "other"})
        c.execute(QString("UPDATE %1.LEA_FORMS_STATUS SET LAST_EXPORT_DATE = NULL").arg(file));
    QStringList differ;
    QStringList mine = c.tables(), theirs;
    tv::Recordset other = c.query("SELECT name FROM other.sqlite_master WHERE type = 'table'");
    for (other.moveFirst(); !other.eof(); other.moveNext())
        theirs << other.value(0).toString();
    for (const QString& t : mine) {
        if (!theirs.contains(t)) {
            differ << t;
            continue;
        }
        const QVariant n = c.scalar(QString("SELECT count(*) FROM (SELECT * FROM main.\"%1\" EXCEPT SELECT * FROM "
                                            "other.\"%1\" UNION ALL SELECT * FROM (SELECT * FROM other.\"%1\" EXCEPT "
                                            "SELECT * FROM main.\"%1\"))")
                                        .arg(t));
        const QVariant rows = c.scalar(QString("SELECT (SELECT count(*) FROM main.\"%1\") - (SELECT count(*) FROM "
                                               "other.\"%1\")")
                                           .arg(t));
        if (n.toInt() != 0 || rows.toInt() != 0)
            differ << t;
    }
    for (const QString& t : theirs)
        if (!mine.contains(t))
            differ << t;
    return differ;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    const QString folder = database.folder() + "/Export";
    QDir().mkpath(folder);
    const QString rawPath = database.folder() + "/raw.db";

    // Status rows of form 45 for two charter schools, and the rows they count, stored and keyed as
    // their saves would: a group without its rows stays home.
    tvtest::addCertificationRowsNoScreenMakes(db);
    for (const auto& [district, school, types] : {std::tuple{72610, 5730029, 3}, std::tuple{10577, 5730037, 2}})
        for (int type = 1; type <= types; ++type)
            db.execute("INSERT INTO ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                       "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO) VALUES (2003, 2, 57, ?, ?, 57, 72610, ?, 45)",
                       {district, school, type});
    db.execute("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 3 WHERE FORM_NO = 45 AND SCHOOL_ID = 5730029");
    db.execute("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 2 WHERE FORM_NO = 45 AND SCHOOL_ID = 5730037");
    tv::keyStoredRows(db, {"ATT_CS_BG_U"});
    const ExportRun::Context ctx = bench::countyOffice();
    ExportRun::Request request;
    request.leas = {{"72610", "5730029", "", "", "57", "NO", "4", "", "", "1"},
                    {"10577", "5730037", "", "", "57", "NO", "4", "", "", "1"}};
    request.programs = {{"Attendance Charter School - Block Grant", "45", "ATT_CS_BG_U", "4"}};
    request.programExportType = 3;
    const RawExport rawSample{45, {"ATT_CS_BG_U"}, {{57, 72610, 5730029}, {57, 10577, 5730037}}};

    // Medians of ours and raw; false when the export wrote no file or its rows are not the raw ones.
    const auto measure = [&](const ExportRun::Request& req, const RawExport& raw, double& oursMs, double& rawMs) {
        std::vector<double> ours, raws;
        QString lastFile;
        QDateTime lastStart;
        for (int i = 0; i < kRepeats; ++i) {
            const QDateTime start = kBase.addSecs(i * 10);
            const auto timeRaw = [&] {
                QElapsedTimer t;
                t.start();
                rawExport(db, ctx, raw, rawPath, start);
                raws.push_back(t.nsecsElapsed() / 1e6);
            };
            const auto timeOurs = [&] {
                ExportRun run(db, ctx, folder, "WQX");
                int tick = 0;
                run.clock = [&] { return start.addSecs(tick++); };
                run.kdfLimits = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
                QElapsedTimer t;
                t.start();
                const ExportRun::Result r = run.run(req);
                ours.push_back(t.nsecsElapsed() / 1e6);
                if (!r.exported)
                    return false;
                if (!lastFile.isEmpty())
                    QFile::remove(lastFile);
                lastFile = QDir(folder).filePath(r.fileName);
                return true;
            };
            // The last round (kRepeats is odd) runs raw first, so the export's file is compared with
            // the raw rows of its own start.
            if (i % 2 == 0) {
                timeRaw();
                if (!timeOurs())
                    return false;
            } else {
                if (!timeOurs())
                    return false;
                timeRaw();
            }
        }
        const QString opened = database.folder() + "/opened.db";
        QFile::remove(opened);
        ExchangeFile::open(lastFile, opened, "WQX");
        QFile::remove(lastFile);
        const QStringList differ = differingTables(opened, rawPath);
        if (!differ.isEmpty()) {
            std::printf("the raw baseline's rows differ from the export file's in %s\n", qPrintable(differ.join(", ")));
            return false;
        }
        oursMs = median(ours);
        rawMs = median(raws);
        return true;
    };
    double oursMs = 0, rawMs = 0;
    if (!measure(request, rawSample, oursMs, rawMs))
        return 1;
    bench::Goals goals;
    const double ratio = oursMs / rawMs;
    std::printf("county office export of the sample county: %.1f ms; raw SQL moving the same rows: %.1f ms; ratio %.2f "
                "(goal: at most 2.0; %s)\n",
                oursMs, rawMs, ratio, goals.check(ratio <= 2.0));
    bench::growCounty(db, 1000);
    double grownRatio[2] = {0, 0};
    int at = 0;
    for (int leas : {200, 1000}) {
        RawExport raw{21, {"ATT_SD"}, {}};
        for (int i = 0; i < leas; ++i)
            raw.leas.push_back({57, bench::kFirstDistrict + i, 0});
        if (!measure(bench::grownRequest(leas), raw, oursMs, rawMs))
            return 1;
        grownRatio[at++] = oursMs / rawMs;
        std::printf("county office export of form 21 of %d districts: %.1f ms; raw SQL moving the same rows: %.1f ms; "
                    "ratio %.2f (goal: at most 2.0; %s)\n",
                    leas, oursMs, rawMs, oursMs / rawMs, goals.check(oursMs / rawMs <= 2.0));
    }
    std::printf("ratio at 1,000 districts %.2f, at 200 %.2f (goal: no higher at 1,000; %s)\n", grownRatio[1],
                grownRatio[0], goals.check(grownRatio[1] <= grownRatio[0]));
    std::vector<double> kdf;
    QFile plain(database.folder() + "/one.bin");
    plain.open(QIODevice::WriteOnly);
    plain.write("x");
    plain.close();
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        ExchangeFile::seal(plain.fileName(), database.folder() + "/one.sealed", "WQX");
        kdf.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("key derivation (Argon2id, the limits new files are written with): %.1f ms\n", median(kdf));
    return goals.exitCode();
}
