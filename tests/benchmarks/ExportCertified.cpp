// The county office's certified export of form 21 (real form rows) of a county grown to 100, 1,000
// and 5,000 districts, against raw SQL moving the same rows. The raw baseline attaches a new file,
// creates the file's tables from their definitions, copies into them exactly the rows the export
// file holds (status rows that pass, their form rows, notes, contacts, county model,
// EXPORT_FILE_INFO) and writes the export dates and EXPORT_FILE_INFO rows of the working
// database, all in one transaction (ATTACH + INSERT); after the timing, every table of its file is
// compared row for row with the export's opened file. The key derivation is deliberately slow, so
// the runs that measure the rows take the smallest derivation limits, and the whole export of
// 1,000 districts is timed apart with the limits new files are written with. The two sides take
// turns at going first, after a first round that is not measured, so that both sides export rows
// exported before. Each figure is the least of its repeats, in processor time (the wall time
// printed beside) and, where valgrind is installed, in instructions: the benchmark runs itself
// again under callgrind, collecting only inside the export call and the ATTACH + INSERT call, and
// reads the totals of callgrind's dumps. Prints each size's ratio, the cost a district of each
// step of the export between sizes, and three goals: at county scale (1,000 -> 5,000) a district
// costs at most three times what it costs ATTACH + INSERT; the cost a district from 100 -> 1,000
// and from 1,000 -> 5,000 are within 10 % of each other; the whole export of 1,000 districts, key
// derivation included, takes at most 1.5 times the key derivation plus ATTACH + INSERT. The first
// two are judged in instructions, or in processor time where valgrind is missing; the third in
// processor time, since callgrind would make the Argon2id derivation slow. Each goal's line names
// its unit. Ends non-zero when a goal is missed, when a run writes no file or another file than
// raw SQL, or when the run under callgrind fails (a line says which).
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
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sodium.h>
#include <sys/resource.h>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TV_BENCH_CALLGRIND 1
#endif

namespace {

constexpr int kRepeats = 31;
// Instruction counts repeat to within a few instructions: three runs under callgrind, both sides
// going first at least once.
constexpr int kCountedRepeats = 3;
// The argument that makes this program the run under callgrind.
const QString kCountingArgument = "--count-instructions";
const QDateTime kBase(QDate(2003, 11, 20), QTime(9, 0, 0));

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The least of a figure's repeats: the run the machine's other work disturbed least.
double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Runs `call`; under callgrind, collects its instructions alone into a dump of their own named
// `label` (none when the label is empty). Outside valgrind the requests do nothing.
void counted(const QByteArray& label, const std::function<void()>& call)
{
#ifdef TV_BENCH_CALLGRIND
    if (label.isEmpty()) {
        call();
        return;
    }
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    call();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(label.constData());
    CALLGRIND_STOP_INSTRUMENTATION;
#else
    Q_UNUSED(label);
    call();
#endif
}

// The least instruction count of each side and size ("ours 1000", "raw 1000") from the run of this
// program under callgrind; when nothing was counted, `why` says so, and `failed` when the run was
// tried and went wrong.
struct Counts {
    QMap<QString, double> least;
    QString why;
    bool failed = false;
};

Counts countInstructions(const QString& folder)
{
#ifndef TV_BENCH_CALLGRIND
    Q_UNUSED(folder);
    return {{}, "this build has no valgrind/callgrind.h", false};
#else
    const QString valgrind = QStandardPaths::findExecutable("valgrind");
    if (valgrind.isEmpty())
        return {{}, "valgrind is not installed", false};
    const QString out = folder;
    std::printf("counting instructions: %s under callgrind, collecting only inside the export call and the ATTACH + "
                "INSERT call, %d runs of each side and size\n",
                qPrintable(QCoreApplication::applicationFilePath()), kCountedRepeats);
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(valgrind, {"--tool=callgrind", "-q", "--instr-atstart=no", "--collect-atstart=no",
                           "--callgrind-out-file=" + out + "/run.out", QCoreApplication::applicationFilePath(),
                           kCountingArgument});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {{},
                QString("the run under callgrind failed (%1)")
                    .arg(child.exitStatus() == QProcess::NormalExit ? QString("exit code %1").arg(child.exitCode())
                                                                    : child.errorString()),
                true};
    // Each dump names its call in its description and ends with the call's total of instructions.
    Counts counts;
    const QString request = "desc: Trigger: Client Request: ";
    for (const QString& name : QDir(out).entryList({"run.out.*"}, QDir::Files)) {
        QFile dump(QDir(out).filePath(name));
        dump.open(QIODevice::ReadOnly | QIODevice::Text);
        QString label;
        double total = -1;
        for (const QString& line : QString::fromUtf8(dump.readAll()).split('\n')) {
            if (line.startsWith(request))
                label = line.mid(request.size()).section(' ', 0, 1);
            else if (line.startsWith("totals: "))
                total = line.section(' ', 1, 1).toDouble();
        }
        if (label.isEmpty() || total <= 0)
            continue;
        counts.least[label] = counts.least.contains(label) ? std::min(counts.least[label], total) : total;
    }
    return counts;
#endif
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
    // Under callgrind only the calls are run and counted; the figures are printed by the run that
    // started it.
    const bool counting = app.arguments().contains(kCountingArgument);
    const int repeats = counting ? kCountedRepeats : kRepeats;
    QTemporaryDir dumps;
    const Counts counts = counting ? Counts{} : countInstructions(dumps.path());
    if (!counts.why.isEmpty())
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
                counted(label("raw", raw.leas.size()), [&] { rawExport(db, ctx, raw, rawPath, start); });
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
                counted(label("ours", req.leas.size()), [&] { r = run.run(req); });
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
    const auto rawOf = [](int leas) {
        RawExport raw{21, {"ATT_SD"}, {}};
        for (int i = 0; i < leas; ++i)
            raw.leas.push_back({57, bench::kFirstDistrict + i, 0});
        return raw;
    };
    bench::Goals goals;
    if (counts.failed)
        std::printf("%s (goal: instructions counted where valgrind is installed; %s)\n", qPrintable(counts.why),
                    goals.check(false));
    bench::growCounty(db, 5000);
    const QList<int> sizes{100, 1000, 5000};
    QMap<int, Figures> at;
    for (const int leas : sizes) {
        Figures f;
        if (!measure(bench::grownRequest(leas), rawOf(leas), f)) {
            goals.check(false);
            continue;
        }
        at[leas] = f;
        if (!counting)
            std::printf("county office export of form 21 of %d districts: processor %.1f ms (wall %.1f ms); ATTACH + "
                        "INSERT of the same rows: processor %.1f ms (wall %.1f ms); processor ratio %.2f (wall "
                        "%.2f)\n",
                        leas, f.oursCpu, f.oursWall, f.rawCpu, f.rawWall, f.oursCpu / f.rawCpu,
                        f.oursWall / f.rawWall);
    }
    if (counting)
        return goals.exitCode();
    bool allCounted = true;
    for (const int leas : sizes) {
        const double ours = counts.least.value(QString("ours %1").arg(leas)),
                     raw = counts.least.value(QString("raw %1").arg(leas));
        allCounted = allCounted && ours > 0 && raw > 0;
        if (ours > 0 && raw > 0)
            std::printf("county office export of form 21 of %d districts: %.1f M instructions; ATTACH + INSERT of the "
                        "same rows: %.1f M instructions; instruction ratio %.2f\n",
                        leas, ours / 1e6, raw / 1e6, ours / raw);
    }
    if (counts.why.isEmpty() && !allCounted)
        std::printf("callgrind's dumps lack a side or size (goal: instructions counted where valgrind is installed; "
                    "%s)\n",
                    goals.check(false));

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
    Slopes processor, instructions;
    if (at.size() == sizes.size()) {
        processor = slopes([&](int n) { return at[n].oursCpu * 1e3; }, [&](int n) { return at[n].rawCpu * 1e3; });
        std::printf("cost a district (processor microseconds), 100 -> 1,000 and 1,000 -> 5,000:\n");
        for (int s = 0; s < stages.size(); ++s) {
            const auto step = [&](int n) { return at[n].steps[s] * 1e3; };
            std::printf("  step to %-8s %8.1f %8.1f\n", qPrintable(stages[s]), perDistrict(100, 1000, step),
                        perDistrict(1000, 5000, step));
        }
        std::printf("  the export  %8.1f %8.1f\n  ATTACH + INSERT %4.1f %8.1f\n", processor.oursLow,
                    processor.oursHigh, processor.rawLow, processor.rawHigh);
    }
    if (allCounted) {
        instructions = slopes([&](int n) { return counts.least.value(QString("ours %1").arg(n)); },
                              [&](int n) { return counts.least.value(QString("raw %1").arg(n)); });
        std::printf("cost a district (thousand instructions), 100 -> 1,000 and 1,000 -> 5,000:\n  the export  %8.1f "
                    "%8.1f\n  ATTACH + INSERT %4.1f %8.1f\n",
                    instructions.oursLow / 1e3, instructions.oursHigh / 1e3, instructions.rawLow / 1e3,
                    instructions.rawHigh / 1e3);
    }
    if (allCounted || at.size() == sizes.size()) {
        // Judged in instructions where they were counted, the processor time printed beside.
        const Slopes& judged = allCounted ? instructions : processor;
        const bool beside = allCounted && at.size() == sizes.size();
        const auto besideIt = [&](double figure, int decimals) {
            return beside ? QString(" in instructions, %1 in processor time").arg(figure, 0, 'f', decimals) : QString();
        };
        const QString unit = allCounted ? QString("instructions")
                                        : "processor time: "
                                              + (counts.why.isEmpty() ? "no instructions were counted" : counts.why);
        std::printf("a district at county scale: %.2f times ATTACH + INSERT%s (goal: at most 3.0, judged in %s; %s)\n",
                    judged.ratio(), qPrintable(besideIt(processor.ratio(), 2)), qPrintable(unit),
                    goals.check(judged.ratio() <= 3.0));
        std::printf("a district from 100 -> 1,000 against 1,000 -> 5,000: %.3f times%s (goal: within 10 %% of each "
                    "other, judged in %s; %s)\n",
                    judged.growth(), qPrintable(besideIt(processor.growth(), 3)), qPrintable(unit),
                    goals.check(judged.grows() && judged.growth() <= 1.1));
    }

    // The key derivation with the limits new files are written with, and the whole export of
    // 1,000 districts that includes it, taking turns.
    std::vector<double> kdf, whole;
    QFile plain(database.folder() + "/one.bin");
    plain.open(QIODevice::WriteOnly);
    plain.write("x");
    plain.close();
    for (int i = 0; i < 7; ++i) {
        double cpu = cpuMs();
        ExchangeFile::seal(plain.fileName(), database.folder() + "/one.sealed", "WQX");
        kdf.push_back(cpuMs() - cpu);
        ExportRun run(db, ctx, folder, "WQX");
        const QDateTime start = kBase.addSecs(1000 + i * 10);
        int tick = 0;
        run.clock = [&] { return start.addSecs(tick++); };
        cpu = cpuMs();
        const ExportRun::Result r = run.run(bench::grownRequest(1000));
        whole.push_back(cpuMs() - cpu);
        if (r.exported)
            QFile::remove(QDir(folder).filePath(r.fileName));
    }
    std::printf("key derivation (Argon2id, the limits new files are written with): processor %.1f ms\n", least(kdf));
    if (at.contains(1000)) {
        const double floor = least(kdf) + at[1000].rawCpu;
        std::printf("whole export of 1,000 districts, key derivation included: processor %.1f ms against %.1f ms for the "
                    "key derivation plus ATTACH + INSERT: %.2f times (goal: at most 1.5, judged in processor time: "
                    "callgrind would make the Argon2id derivation slow; %s)\n",
                    least(whole), floor, least(whole) / floor, goals.check(least(whole) <= 1.5 * floor));
    }
    return goals.exitCode();
}
