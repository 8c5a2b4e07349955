// The county office's certified export of form 21 (real form rows) of a county grown to 5,000
// districts, 100, 1,000 and 5,000 of them at a time, against raw SQL moving the same rows. The raw
// baseline attaches a new file, creates the file's tables from their definitions, copies into them
// exactly the rows the export file holds (status rows that pass, their form rows, notes, contacts,
// county model, EXPORT_FILE_INFO) and writes the export dates and EXPORT_FILE_INFO rows of the
// working database, all in one transaction (ATTACH + INSERT); after the timing, every table of its
// file is compared row for row with the export's opened file. The key derivation is deliberately
// slow, so the runs that measure the rows take the smallest derivation limits, and the whole
// export of 1,000 districts is timed apart with the limits new files are written with.
// Two runs are measured, each size's figures printed side by side: the first run, the export a
// user nearly always makes, of rows never exported (each side alone in a fresh process that grew
// the county, the least of a few such processes), and a later run, of rows exported before (the
// sides taking turns at going first after a first round that is not measured, the least of its
// repeats). Each figure is in processor time (the wall time printed beside) and, where valgrind is
// installed, in instructions: the benchmark runs itself again under callgrind, collecting only
// inside the export call and the ATTACH + INSERT call, and reads the totals of callgrind's dumps.
// Every process it measures takes one fixed hash seed of Qt's (QT_HASH_SEED=0), so a count is the
// same from one run of the benchmark to the next.
// Prints, for each run, the cost a district and three goals: at county scale (1,000 -> 5,000) a
// district costs at most 2.9 times what it costs ATTACH + INSERT in a first run (clear of the line
// a count's noise could cross) and three times in a later one; the cost a district from 100 ->
// 1,000 and from 1,000 -> 5,000 are within 10 % of each other; the whole export of 1,000
// districts, key derivation included, takes at most 1.5 times the key derivation plus ATTACH +
// INSERT, the derivation measured as the export meets it (in a first run, the first of a fresh
// process; in a later run, one after others). The first two are judged in instructions, or in
// processor time where valgrind is missing; the third in processor time, since callgrind would
// make the Argon2id derivation slow.
// Each goal's line names its unit. Ends non-zero when a goal is missed, when a run writes no file
// or another file than raw SQL, or when a run under callgrind fails (a line says which).
#include "Goals.h"
#include "GrownCounty.h"
#include "Instructions.h"

#include "exchange/ExchangeFile.h"
#include "core/modCOE.h"
#include "exchange/ExportCertified.h"
#include "exchange/ExportFileName.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <sodium.h>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kRepeats = 31;
// Instruction counts repeat to within a few instructions: three runs under callgrind, both sides
// going first at least once.
constexpr int kCountedRepeats = 3;
// A first run is one a process: the least of these fresh processes of each side and size.
constexpr int kFirstRepeats = 3;
// The argument that makes this program one first run: the side, then the number of districts.
const QString kFirstArgument = "--first";
constexpr int kGrown = 5000;
const QDateTime kBase(QDate(2003, 11, 20), QTime(9, 0, 0));

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The least of a figure's repeats: the run the machine's other work disturbed least.
double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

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

RawExport rawOf(int leas)
{
    RawExport raw{21, {"ATT_SD"}, {}};
    for (int i = 0; i < leas; ++i)
        raw.leas.push_back({57, bench::kFirstDistrict + i, 0});
    return raw;
}

// One first run, this program started afresh for it: the export of `leas` districts of rows never
// exported, by `side` ("ours" with the smallest key derivation, "raw" ATTACH + INSERT, "whole" the
// export with the limits new files are written with, "kdf" that key derivation alone); prints its
// processor and wall time in the line firstRunMs reads (not under callgrind, where its
// instructions are counted instead).
int firstRun(const QString& side, int leas, bool counting)
{
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    const QString folder = database.folder() + "/Export";
    QDir().mkpath(folder);
    const ExportRun::Context ctx = bench::countyOffice();
    bench::growCounty(db, kGrown);
    const QByteArray label = QString("first %1 %2").arg(side).arg(leas).toUtf8();
    const ExportRun::Request request = bench::grownRequest(leas);
    const RawExport raw = rawOf(leas);
    bool exported = true;
    const double cpu = cpuMs();
    QElapsedTimer wall;
    wall.start();
    if (side == "raw") {
        bench::counted(label, [&] { rawExport(db, ctx, raw, database.folder() + "/raw.db", kBase); });
    } else if (side == "kdf") {
        // The key derivation alone, as the whole export's first run meets it: the first in its process.
        QFile plain(database.folder() + "/one.bin");
        plain.open(QIODevice::WriteOnly);
        plain.write("x");
        plain.close();
        ExchangeFile::seal(plain.fileName(), database.folder() + "/one.sealed", "WQX");
    } else {
        ExportRun run(db, ctx, folder, "WQX");
        int tick = 0;
        run.clock = [&] { return kBase.addSecs(tick++); };
        if (side == "ours")
            run.kdfLimits = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
        ExportRun::Result r;
        bench::counted(label, [&] { r = run.run(request); });
        exported = r.exported;
        if (!exported)
            std::printf("the first export of %d districts wrote no file; its log ends: %s\n", leas,
                        qPrintable(r.log.right(400)));
    }
    if (!counting)
        std::printf("%s: processor %.3f ms wall %.3f ms\n", label.constData(), cpuMs() - cpu, wall.nsecsElapsed() / 1e6);
    return exported ? 0 : 1;
}

// The processor and wall ms of one first run in a fresh process; none, with a line that says why,
// when it failed.
std::optional<std::pair<double, double>> firstRunMs(const QString& side, int leas)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {kFirstArgument, side, QString::number(leas)});
    child.waitForFinished(-1);
    const QString out = QString::fromUtf8(child.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression(QString("first %1 %2: processor ([0-9.]+) ms wall ([0-9.]+) ms").arg(side).arg(leas)).match(out);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !m.hasMatch()) {
        std::printf("the first run of %s of %d districts failed: %s\n", qPrintable(side), leas, qPrintable(out.right(400)));
        return std::nullopt;
    }
    return std::pair{m.captured(1).toDouble(), m.captured(2).toDouble()};
}

}  // namespace

int main(int argc, char** argv)
{
    bench::fixHashSeed();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Under callgrind only the calls are run and counted; the figures are printed by the run that
    // started it.
    const bool counting = args.contains(bench::kCountingArgument);
    if (const qsizetype first = args.indexOf(kFirstArgument); first > 0 && first + 2 < args.size())
        return firstRun(args[first + 1], args[first + 2].toInt(), counting);
    const int repeats = counting ? kCountedRepeats : kRepeats;
    const QList<int> sizes{100, 1000, 5000};
    QTemporaryDir dumps;
    bench::Counts counts;
    if (!counting && bench::whyNotCounted().isEmpty()) {
        std::printf("counting instructions: this benchmark under callgrind, collecting only inside the export call and "
                    "the ATTACH + INSERT call: %d later runs of each side and size, then each size's first run of each "
                    "side in a fresh process\n",
                    kCountedRepeats);
        std::fflush(stdout);
    }
    if (!counting) {
        bench::countCalls(counts, dumps.filePath("later.out"));
        // Each size's first run of each side alone in a fresh process, the sides taking turns at going
        // first.
        for (const int leas : sizes)
            for (const char* side : leas == 1000 ? QList<const char*>{"raw", "ours"} : QList<const char*>{"ours", "raw"})
                bench::countCalls(counts, dumps.filePath("first.out"), {kFirstArgument, side, QString::number(leas)});
    }
    if (!counts.why.isEmpty() && !counts.failed)
        std::printf("%s: the per-district goals are judged in processor time\n", qPrintable(counts.why));
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    const QString folder = database.folder() + "/Export";
    QDir().mkpath(folder);
    const QString rawPath = database.folder() + "/raw.db";

    const ExportRun::Context ctx = bench::countyOffice();

    // The least of ours and raw (processor and wall ms), and of each step of ours (processor ms,
    // between the stages the run names); false, with a line that says why, when the export wrote
    // no file or its rows are not the raw ones.
    const QStringList stages{"snapshot", "chosen", "built", "checked", "cut", "seal", "rename", "commit", "end"};
    struct Figures {
        double oursCpu = 0, rawCpu = 0, oursWall = 0, rawWall = 0;
        QVector<double> steps;  // from the start to each stage, then from one stage to the next
    };
    const auto measure = [&](const ExportRun::Request& req, const RawExport& raw, Figures& figures) {
        std::vector<double> oursCpu, rawCpu, oursWall, rawWall;
        QVector<std::vector<double>> steps(stages.size());
        QString lastFile;
        // The first round is not measured: after it, every run of either side exports rows that were
        // exported before (the raw side's first run would otherwise write its export rows afresh).
        for (int i = 0; i <= repeats; ++i) {
            const QDateTime start = kBase.addSecs(i * 10);
            const bool measured = i > 0;
            const auto label = [&](const char* side, qsizetype leas) {
                return measured ? QString("%1 %2 #%3").arg(side).arg(leas).arg(i).toUtf8() : QByteArray();
            };
            const auto timeRaw = [&] {
                QElapsedTimer t;
                const double cpu = cpuMs();
                t.start();
                bench::counted(label("raw", raw.leas.size()), [&] { rawExport(db, ctx, raw, rawPath, start); });
                if (measured) {
                    rawWall.push_back(t.nsecsElapsed() / 1e6);
                    rawCpu.push_back(cpuMs() - cpu);
                }
            };
            const auto timeOurs = [&] {
                ExportRun run(db, ctx, folder, "WQX");
                int tick = 0;
                run.clock = [&] { return start.addSecs(tick++); };
                run.kdfLimits = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
                QVector<double> at(stages.size(), 0);
                double last = 0;
                const double cpu = cpuMs();
                run.faultHook = [&](const QString& stage) {
                    const double now = cpuMs() - cpu;
                    at[stages.indexOf(stage)] += now - last;
                    last = now;
                };
                QElapsedTimer t;
                t.start();
                ExportRun::Result r;
                bench::counted(label("ours", req.leas.size()), [&] { r = run.run(req); });
                if (measured) {
                    oursWall.push_back(t.nsecsElapsed() / 1e6);
                    oursCpu.push_back(cpuMs() - cpu);
                    at[stages.size() - 1] += oursCpu.back() - last;
                    for (int s = 0; s < stages.size(); ++s)
                        steps[s].push_back(at[s]);
                }
                if (!r.exported) {
                    std::printf("the export of %d districts wrote no file; its log ends: %s\n", int(req.leas.size()),
                                qPrintable(r.log.right(400)));
                    return false;
                }
                if (!lastFile.isEmpty())
                    QFile::remove(lastFile);
                lastFile = QDir(folder).filePath(r.fileName);
                return true;
            };
            // The last round (the repeats are odd) runs raw first, so the export's file is compared with
            // the raw rows of its own start.
            if (i % 2 == 1) {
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
        figures = {least(oursCpu), least(rawCpu), least(oursWall), least(rawWall), {}};
        for (const std::vector<double>& step : steps)
            figures.steps << least(step);
        return true;
    };
    bench::Goals goals;
    if (counts.failed)
        std::printf("%s (goal: instructions counted where valgrind is installed; %s)\n", qPrintable(counts.why),
                    goals.check(false));
    bench::growCounty(db, kGrown);
    QMap<int, Figures> at;
    for (const int leas : sizes) {
        Figures f;
        if (!measure(bench::grownRequest(leas), rawOf(leas), f)) {
            goals.check(false);
            continue;
        }
        at[leas] = f;
        if (!counting)
            std::printf("county office export of form 21 of %d districts, a later run: processor %.1f ms (wall %.1f "
                        "ms); ATTACH + INSERT of the same rows: processor %.1f ms (wall %.1f ms); processor ratio "
                        "%.2f (wall %.2f)\n",
                        leas, f.oursCpu, f.oursWall, f.rawCpu, f.rawWall, f.oursCpu / f.rawCpu,
                        f.oursWall / f.rawWall);
    }
    if (counting)
        return goals.exitCode();

    // The first runs in processor time: the least of fresh processes, the sides taking turns.
    QMap<QString, double> firstCpu;
    bool firstRan = true;
    for (int i = 0; i < kFirstRepeats; ++i)
        for (const int leas : sizes)
            for (const char* side : (i + leas) % 2 ? QList<const char*>{"raw", "ours"} : QList<const char*>{"ours", "raw"})
                if (const auto ms = firstRunMs(side, leas)) {
                    const QString key = QString("first %1 %2").arg(side).arg(leas);
                    firstCpu[key] = firstCpu.contains(key) ? std::min(firstCpu[key], ms->first) : ms->first;
                } else {
                    firstRan = false;
                }
    if (!firstRan)
        goals.check(false);

    // Each run's figure of a side and size in one unit: instructions, or processor microseconds.
    const auto countOf = [&](const char* run, const char* side) {
        return std::function<double(int)>([&counts, run, side](int n) {
            return counts.of(QString("%1%2 %3").arg(run, side).arg(n));
        });
    };
    const auto laterCpu = [&](bool ours) {
        return std::function<double(int)>([&at, ours](int n) { return (ours ? at[n].oursCpu : at[n].rawCpu) * 1e3; });
    };
    const auto firstMicros = [&](const char* side) {
        return std::function<double(int)>(
            [&firstCpu, side](int n) { return firstCpu.value(QString("first %1 %2").arg(side).arg(n)) * 1e3; });
    };
    bool allCounted = counts.why.isEmpty();
    for (const int leas : sizes)
        allCounted = allCounted && counts.has({QString("ours %1").arg(leas), QString("raw %1").arg(leas),
                                               QString("first ours %1").arg(leas), QString("first raw %1").arg(leas)});
    if (counts.why.isEmpty() && !allCounted)
        std::printf("callgrind's dumps lack a run, side or size (goal: instructions counted where valgrind is "
                    "installed; %s)\n",
                    goals.check(false));
    const bool allTimed = at.size() == sizes.size() && firstRan;

    // Side by side: each size's first run (rows never exported, each side alone in a fresh process)
    // and a later run (rows exported before).
    const auto table = [&](const char* unit, double scale, const std::function<double(int)>& firstOurs,
                           const std::function<double(int)>& firstRaw, const std::function<double(int)>& laterOurs,
                           const std::function<double(int)>& laterRaw) {
        std::printf("county office export of form 21 against ATTACH + INSERT of the same rows, %s:\n"
                    "  districts     first run: export   raw   ratio    later run: export   raw   ratio\n",
                    unit);
        for (const int n : sizes)
            std::printf("  %9d  %18.1f %7.1f %6.2f  %18.1f %7.1f %6.2f\n", n, firstOurs(n) / scale,
                        firstRaw(n) / scale, firstOurs(n) / firstRaw(n), laterOurs(n) / scale, laterRaw(n) / scale,
                        laterOurs(n) / laterRaw(n));
    };
    if (allCounted)
        table("M instructions", 1e6, countOf("first ", "ours"), countOf("first ", "raw"), countOf("", "ours"),
              countOf("", "raw"));
    if (allTimed)
        table("processor ms", 1e3, firstMicros("ours"), firstMicros("raw"), laterCpu(true), laterCpu(false));

    // The cost a district between two sizes: the difference over the districts added.
    const auto perDistrict = [](int from, int to, const std::function<double(int)>& figure) {
        return (figure(to) - figure(from)) / (to - from);
    };
    // The cost a district of ours and raw, 100 -> 1,000 and 1,000 -> 5,000, in one unit.
    struct Slopes {
        double oursLow = 0, oursHigh = 0, rawLow = 0, rawHigh = 0;
        double ratio() const { return oursHigh / rawHigh; }
        double growth() const { return std::max(oursLow, oursHigh) / std::min(oursLow, oursHigh); }
        bool grows() const { return std::min(oursLow, oursHigh) > 0; }
    };
    const auto slopes = [&](const std::function<double(int)>& ours, const std::function<double(int)>& raw) {
        return Slopes{perDistrict(100, 1000, ours), perDistrict(1000, 5000, ours), perDistrict(100, 1000, raw),
                      perDistrict(1000, 5000, raw)};
    };
    if (at.size() == sizes.size()) {
        std::printf("cost a district of a later run (processor microseconds), 100 -> 1,000 and 1,000 -> 5,000:\n");
        for (int s = 0; s < stages.size(); ++s) {
            const auto step = [&](int n) { return at[n].steps[s] * 1e3; };
            std::printf("  step to %-8s %8.1f %8.1f\n", qPrintable(stages[s]), perDistrict(100, 1000, step),
                        perDistrict(1000, 5000, step));
        }
    }

    // The two per-district goals of each run, judged in instructions where they were counted, the
    // processor time printed beside.
    const QString unit = allCounted ? QString("instructions")
                                    : "processor time: " + (counts.why.isEmpty() ? "no instructions were counted" : counts.why);
    for (const bool firstRuns : {true, false}) {
        const char* which = firstRuns ? "first run" : "later run";
        const Slopes processor = firstRuns ? slopes(firstMicros("ours"), firstMicros("raw"))
                                           : slopes(laterCpu(true), laterCpu(false));
        const Slopes instructions = firstRuns ? slopes(countOf("first ", "ours"), countOf("first ", "raw"))
                                              : slopes(countOf("", "ours"), countOf("", "raw"));
        if (!allCounted && !allTimed)
            continue;
        std::printf("cost a district of a %s, 100 -> 1,000 and 1,000 -> 5,000:\n", which);
        if (allCounted)
            std::printf("  the export  %8.1f %8.1f thousand instructions\n  ATTACH + INSERT %4.1f %8.1f thousand "
                        "instructions\n",
                        instructions.oursLow / 1e3, instructions.oursHigh / 1e3, instructions.rawLow / 1e3,
                        instructions.rawHigh / 1e3);
        if (allTimed)
            std::printf("  the export  %8.1f %8.1f processor microseconds\n  ATTACH + INSERT %4.1f %8.1f processor "
                        "microseconds\n",
                        processor.oursLow, processor.oursHigh, processor.rawLow, processor.rawHigh);
        const Slopes& judged = allCounted ? instructions : processor;
        const auto besideIt = [&](double figure, int decimals) {
            return allCounted && allTimed ? QString(" in instructions, %1 in processor time").arg(figure, 0, 'f', decimals)
                                          : QString();
        };
        const double most = firstRuns ? 2.9 : 3.0;
        std::printf("a district at county scale, %s: %.2f times ATTACH + INSERT%s (goal: at most %.1f, judged in %s; "
                    "%s)\n",
                    which, judged.ratio(), qPrintable(besideIt(processor.ratio(), 2)), most, qPrintable(unit),
                    goals.check(judged.ratio() <= most));
        std::printf("a district from 100 -> 1,000 against 1,000 -> 5,000, %s: %.3f times%s (goal: within 10 %% of "
                    "each other, judged in %s; %s)\n",
                    which, judged.growth(), qPrintable(besideIt(processor.growth(), 3)), qPrintable(unit),
                    goals.check(judged.grows() && judged.growth() <= 1.1));
    }

    // The key derivation with the limits new files are written with, and the whole export of
    // 1,000 districts that includes it, taking turns; the first such export in fresh processes,
    // beside the derivation alone in fresh processes: each side's derivation is the first of its
    // process there, and a later one here.
    std::vector<double> kdf, whole, firstWhole, firstKdf;
    QFile plain(database.folder() + "/one.bin");
    plain.open(QIODevice::WriteOnly);
    plain.write("x");
    plain.close();
    bool wholeRan = true;
    const ExportRun::Request thousand = bench::grownRequest(1000);
    for (int i = 0; i < 7; ++i) {
        double cpu = cpuMs();
        ExchangeFile::seal(plain.fileName(), database.folder() + "/one.sealed", "WQX");
        kdf.push_back(cpuMs() - cpu);
        ExportRun run(db, ctx, folder, "WQX");
        const QDateTime start = kBase.addSecs(1000 + i * 10);
        int tick = 0;
        run.clock = [&] { return start.addSecs(tick++); };
        cpu = cpuMs();
        const ExportRun::Result r = run.run(thousand);
        whole.push_back(cpuMs() - cpu);
        if (r.exported)
            QFile::remove(QDir(folder).filePath(r.fileName));
        // The derivation's time swings with what else the machine's memory serves: as many fresh
        // processes of each side as runs here, taking turns.
        if (const auto ms = firstRunMs("whole", 1000))
            firstWhole.push_back(ms->first);
        else
            wholeRan = false;
        if (const auto ms = firstRunMs("kdf", 1000))
            firstKdf.push_back(ms->first);
        else
            wholeRan = false;
    }
    std::printf("key derivation (Argon2id, the limits new files are written with): processor %.1f ms, the first of a "
                "process %.1f ms\n",
                least(kdf), firstKdf.empty() ? 0.0 : least(firstKdf));
    const auto judgeWhole = [&](const char* which, double ms, double raw, double derivation) {
        const double floor = derivation + raw;
        std::printf("whole export of 1,000 districts, key derivation included, %s: processor %.1f ms against %.1f ms "
                    "for the key derivation plus ATTACH + INSERT: %.2f times (goal: at most 1.5, judged in processor "
                    "time: callgrind would make the Argon2id derivation slow; %s)\n",
                    which, ms, floor, ms / floor, goals.check(ms <= 1.5 * floor));
    };
    if (wholeRan && firstCpu.contains("first raw 1000"))
        judgeWhole("first run", least(firstWhole), firstCpu.value("first raw 1000"), least(firstKdf));
    else
        goals.check(false);
    if (at.contains(1000))
        judgeWhole("later run", least(whole), at[1000].rawCpu, least(kdf));
    return goals.exitCode();
}
