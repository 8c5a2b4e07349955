// Time from the start of the process to the logon window painted: the real program with the
// sample database and with a county grown to 1,000 districts, 1,000 more contacts and about 60 MB,
// each against its floor started the same way in the same round, on a virtual X display managed
// by openbox (as a user's desktop) and, beside it, offscreen. The floor is a plain Qt program that
// paints what the logon paints: its labels and buttons in the program's fonts, and a box listing
// the same names. Prints the median and worst ratio of the rounds (the floor first in every other
// round) beside the goals, which are checked under openbox: a median within 1.5x of the floor, and
// flat in the size of the database (the grown start's median within 1.2x of the sample's). Beside
// them, the grown database as a version two orders back left it (its header records order 2, so
// the upgrade brings every later order's work, and nothing in it is due): that first start beside
// a plain start of the same database, with the goal that it costs at most 1.2 times as much, judged in
// instructions where valgrind is installed (each start run whole under callgrind, the least of
// three, the two taking turns) and in processor time where it is not (the goal's line says which).
// Beside it, in instructions alone, the first starts after an upgrade that names changed rows in
// its message (the sample with P-1 forms marked as corrections: the message is painted, then
// answered by Return), in the tests' fonts and in the system's (a user's machine): the one that
// names one row against a plain start of the same database (its checked backup and its message
// box, at most 1.4 times as much), and the one that names 1,000 rows against the one-row start
// (what the rows add, from their lines to the view that lists them: at most 1.3 times as much)
// and, with the first goal's 1.2, against a plain start.
#include "Goals.h"
#include "GrownCounty.h"
#include "Instructions.h"
#include "ProgramRuns.h"
#include "core/CertificateOrderUpgrade.h"
#include "core/DatabaseBuilder.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "shell/LogonService.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRounds = 15;
constexpr int kLeas = 1000;
constexpr qint64 kGrownBytes = 60LL * 1000 * 1000;
constexpr double kGoal = 1.5;
constexpr double kFlatGoal = 1.2;
constexpr double kUpgradeGoal = 1.2;
constexpr double kOneRowGoal = 1.4;
constexpr double kRowsGoal = 1.3;
constexpr int kCountedStarts = 3;

// The sample grown to `kLeas` districts, each with a contact of its own and the forms of the
// sample's district it was grown from, and with earlier years of their attendance until the file
// holds about kGrownBytes.
void growDatabase(const QString& path)
{
    tv::createDatabase(path);
    // Certificate keys are computed on the shared connection.
    clsMyAdoUtils::defaultDatabaseFile() = [path] { return path; };
    makeSharedAdoUtils();
    tv::Connection& db = tv::sharedConnection();
    bench::growCounty(db, kLeas);
    // Each district holds what the sample's district of the grown ones holds in every table of
    // districts' rows: its forms of every year and period, each with its status row.
    QStringList tables;
    tv::Recordset named = db.query(QStringLiteral(
        "SELECT m.name FROM sqlite_master m WHERE m.type = 'table' AND upper(m.name) NOT IN ('QOR_LEAS', 'CONTACTS') "
        "AND EXISTS (SELECT 1 FROM pragma_table_info(m.name) c WHERE upper(c.name) = 'SCHOOL_DISTRICT_ID')"));
    for (named.moveFirst(); !named.eof(); named.moveNext())
        tables << named.value(0).toString();
    for (const QString& table : tables) {
        tv::Transaction tx(db);
        const QString t = tv::quoteIdentifier(table);
        db.execute(QStringLiteral("CREATE TEMP TABLE grown_rows AS SELECT * FROM %1 WHERE SCHOOL_DISTRICT_ID = 72640").arg(t));
        if (db.scalar(QStringLiteral("SELECT count(*) FROM temp.grown_rows")).toInt() > 0)
            for (int i = 0; i < kLeas; ++i) {
                db.execute(QStringLiteral("UPDATE temp.grown_rows SET SCHOOL_DISTRICT_ID = ?"), {bench::kFirstDistrict + i});
                db.execute(QStringLiteral("INSERT OR IGNORE INTO %1 SELECT * FROM temp.grown_rows").arg(t));
            }
        db.execute(QStringLiteral("DROP TABLE temp.grown_rows"));
        tx.commit();
    }
    // Names of many lengths, as a county's users have.
    const QStringList first{"Avery", "Bartholomew", "Casey", "Dana", "Eleanor", "Francisco", "Gwen", "Hiroshi",
                            "Ines", "Jordan", "Kwame", "Lu", "Magdalena", "Noor", "Oskar", "Priyanka", "Quinn",
                            "Rosalind", "Sam", "Theodora", "Uma", "Valentina", "Wen", "Ximena", "Yusuf"};
    const QStringList last{"Abernathy", "Bose", "Castellanos", "Dunmore", "Eriksen", "Fairweather", "Gao",
                           "Hollingsworth", "Ibarra", "Jovanovic", "Kim", "Lindqvist", "Montgomery-Wadsworth",
                           "Nakamura", "Okafor", "Pereira", "Quist", "Rowanbeck", "Szymanski", "Tresslar", "Ueda",
                           "Villanueva", "Whitfield", "Xu", "Yilmaz", "Zielinski", "Ashworth", "Brennan", "Chu",
                           "Delacroix", "Esposito", "Fitzgerald", "Grünewald", "Haddad", "Iwu", "Jansen", "Kowalczyk",
                           "Le", "Mbeki", "Ng"};
    {
        tv::Transaction tx(db);
        for (int i = 0; i < kLeas; ++i)
            db.execute(QStringLiteral("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                      "SCHOOL_ID, PHONE, FAX, EMAIL, FISCAL_YEAR) VALUES (?, 3, 57, ?, 0, "
                                      "'5305550100', '', '', 2003)"),
                       {first[i % first.size()] + QLatin1Char(' ') + last[i / first.size() % last.size()],
                        bench::kFirstDistrict + i});
        tx.commit();
    }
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

// The names the logon lists from the database, written one a line for the floor.
bool writeListedNames(const QString& database, const QString& file)
{
    clsMyAdoUtils::defaultDatabaseFile() = [database] { return database; };
    makeSharedAdoUtils();
    tv::Recordset contacts = tv::getContactList();
    QByteArray names;
    for (contacts.moveFirst(); !contacts.eof(); contacts.moveNext())
        names += contacts.value(QStringLiteral("CONTACT")).toString().toUtf8() + '\n';
    closeSharedConnection();
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(names) == names.size();
}

struct Case {
    const char* name;
    bench::ProgramFolder* folder;
    QString names;    // the floor's list
    bool earlier = false;  // each start finds the file as a version two orders back left it
};

// The header as a version two orders back wrote it, so the next start is the first after the
// upgrade and brings the work of both later orders.
bool writtenByAnEarlierVersion(const QString& database)
{
    constexpr int kEarlier = 2;
    static_assert(kEarlier < tv::kCertificateOrder - 1);
    tv::Connection c(database);
    c.open();
    c.execute(QStringLiteral("PRAGMA user_version = %1").arg(kEarlier));
    return c.scalar(QStringLiteral("PRAGMA user_version")).toInt() == kEarlier;
}

constexpr int kMarkedRows = 1000;

// P-1 status rows of one district's form, one a year, for the upgrade to name a line each.
bool addP1Rows(const QString& database)
{
    tv::Connection c(database);
    c.open();
    tv::Transaction tx(c);
    for (int i = 0; i < kMarkedRows; ++i)
        c.execute(QStringLiteral("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                 "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, PY_FORMS_CORRECTED, PY_REASON_CODE) "
                                 "VALUES (?, 1, 57, 72620, 0, 21, 1, 'No', 0)"),
                  {2003 - i});
    tx.commit();
    return true;
}

// `count` of the rows marked "Yes" and the header as the order before this one wrote it, so the
// next start brings them to "No" and names each.
bool markP1Rows(const QString& database, int count)
{
    tv::Connection c(database);
    c.open();
    const int marked = c.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes' WHERE PERIOD_ID = 1 "
                                                "AND SCHOOL_DISTRICT_ID = 72620 AND FORM_NO = 21 AND FISCAL_YEAR > ?"),
                                 {2003 - count});
    c.execute(QStringLiteral("PRAGMA user_version = %1").arg(tv::kCertificateOrder - 1));
    return marked == count;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::ProgramFolder sample;
    bench::ProgramFolder grown;
    bench::ProgramFolder earlier;
    bench::ProgramFolder floor;
    bench::ProgramFolder marked;
    const QString floorProgram = floor.add(bench::logonFloorFile());
    if (!sample.ok() || !grown.ok() || !earlier.ok() || !floor.ok() || !marked.ok() || floorProgram.isEmpty()) {
        std::printf("startup: the program folders could not be made\n");
        return 1;
    }
    growDatabase(grown.database());
    if (!QFile::copy(grown.database(), earlier.database())) {
        std::printf("startup: the grown database could not be copied\n");
        return 1;
    }
    const int statusRows = [&] {
        tv::Connection c(grown.database());
        c.open();
        return c.scalar(QStringLiteral("SELECT count(*) FROM LEA_FORMS_STATUS")).toInt();
    }();
    std::printf("grown database: %d LEAs and %d contacts added, %d status rows, %.1f MB\n", kLeas, kLeas, statusRows,
                QFileInfo(grown.database()).size() / 1e6);

    // The first start builds the sample database and tries the component once.
    Case cases[] = {{"sample", &sample, QDir(floor.path()).filePath(QStringLiteral("sample-names.txt"))},
                    {"1000 LEAs", &grown, QDir(floor.path()).filePath(QStringLiteral("grown-names.txt"))},
                    {"1000 LEAs of order 2", &earlier,
                     QDir(floor.path()).filePath(QStringLiteral("grown-names.txt")), true}};
    for (const Case& c : cases) {
        if (c.earlier && !writtenByAnEarlierVersion(c.folder->database())) {
            std::printf("startup %s: the header could not be written\n", c.name);
            return 1;
        }
        const bench::Painted first = bench::runUntilPainted(c.folder->program(), c.folder->environment({}));
        if (!first.ok) {
            std::printf("startup %s: the program did not paint its logon:\n%s\n", c.name, qPrintable(first.output));
            return 1;
        }
        if (!writeListedNames(c.folder->database(), c.names)) {
            std::printf("startup %s: the floor's names could not be written\n", c.name);
            return 1;
        }
    }

    // The sample with its P-1 rows, built by a first start.
    if (!bench::runUntilPainted(marked.program(), marked.environment({})).ok || !addP1Rows(marked.database())) {
        std::printf("startup: the sample with P-1 rows could not be made\n");
        return 1;
    }

    // The first start after the upgrade beside a plain start of the same database, offscreen and
    // whole under callgrind, taking turns.
    bench::Goals goals;
    bench::Counts counts;
    const QTemporaryDir dumps;
    struct Fonts {
        const char* name;
        QStringList set;  // what the environment of the tests changes for it
    };
    // The system's: the machine's own font configuration, not the tests' (FONTCONFIG_FILE).
    const Fonts fontSets[] = {{"the tests' fonts", {}}, {"the system's fonts", {QStringLiteral("FONTCONFIG_FILE")}}};
    const auto markedLabel = [](int rows, const Fonts& fonts) {
        return (rows == 0 ? QStringLiteral("sample, a plain start") : QStringLiteral("sample with %1 P-1 row%2 marked").arg(rows).arg(rows == 1 ? "" : "s"))
               + QStringLiteral(", ") + QLatin1String(fonts.name);
    };
    for (int i = 0; i < kCountedStarts && counts.why.isEmpty(); ++i)
        for (const Fonts& fonts : fontSets)
            for (const int rows : i % 2 ? std::vector{kMarkedRows, 1, 0} : std::vector{0, 1, kMarkedRows}) {
                if (rows > 0 && !markP1Rows(marked.database(), rows)) {
                    std::printf("startup: the P-1 rows could not be marked\n");
                    return 1;
                }
                bench::countUnderCallgrind(counts, dumps.filePath(QStringLiteral("start.out")), marked.program(), {},
                                           false, markedLabel(rows, fonts), marked.environment({}) + fonts.set);
            }
    const Case& plain = cases[1];
    const Case& upgraded = cases[2];
    for (int i = 0; i < kCountedStarts && counts.why.isEmpty(); ++i)
        for (const Case* c : i % 2 ? std::vector{&upgraded, &plain} : std::vector{&plain, &upgraded}) {
            if (c->earlier && !writtenByAnEarlierVersion(c->folder->database())) {
                std::printf("startup %s: the header could not be written\n", c->name);
                return 1;
            }
            bench::countUnderCallgrind(counts, dumps.filePath(QStringLiteral("start.out")), c->folder->program(), {},
                                       false, QLatin1String(c->name), c->folder->environment({}));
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
    constexpr size_t kCases = std::size(cases);

    std::vector<std::vector<double>> programCpu(kCases);
    for (const Mode& mode : modes) {
        std::vector<std::vector<double>> ratios(kCases), programMs(kCases), floorMs(kCases);
        for (int round = 0; round < kRounds; ++round) {
            // Each case's floor and program side by side: the floor goes first in one round and
            // last in the next, and so do the cases.
            for (size_t k = 0; k < 2 * kCases; ++k) {
                const size_t step = round % 2 == 0 ? k : 2 * kCases - 1 - k;
                const Case& c = cases[step / 2];
                const bool isFloor = step % 2 == 0;
                QStringList env = isFloor ? floor.environment(mode.display) : c.folder->environment(mode.display);
                if (isFloor)
                    env << QStringLiteral("TV_FLOOR_NAMES=") + c.names;
                else if (c.earlier && !writtenByAnEarlierVersion(c.folder->database())) {
                    std::printf("startup %s: the header could not be written\n", c.name);
                    return 1;
                }
                const bench::Painted run = bench::runUntilPainted(isFloor ? floorProgram : c.folder->program(), env);
                if (!run.ok) {
                    std::printf("startup %s %s %s: it did not paint:\n%s\n", c.name, isFloor ? "floor" : "program",
                                mode.name, qPrintable(run.output));
                    return 1;
                }
                (isFloor ? floorMs : programMs)[step / 2].push_back(run.ms);
                if (!isFloor && mode.checked)
                    programCpu[step / 2].push_back(run.cpuMs);
            }
            for (size_t i = 0; i < kCases; ++i)
                ratios[i].push_back(programMs[i].back() / floorMs[i].back());
        }
        for (size_t i = 0; i < kCases; ++i) {
            const double ratio = bench::median(ratios[i]);
            if (mode.checked && !cases[i].earlier)
                std::printf("startup %s %s: median %.2fx worst %.2fx of its floor (goal: median <= %.1fx; %s)\n",
                            cases[i].name, mode.name, ratio, bench::worst(ratios[i]), kGoal,
                            goals.check(ratio <= kGoal));
            else
                std::printf("startup %s %s: median %.2fx worst %.2fx of its floor (beside the goal, not checked)\n",
                            cases[i].name, mode.name, ratio, bench::worst(ratios[i]));
            std::printf("  program median %.0f ms worst %.0f ms; floor median %.0f ms worst %.0f ms\n",
                        bench::median(programMs[i]), bench::worst(programMs[i]), bench::median(floorMs[i]),
                        bench::worst(floorMs[i]));
        }
        std::printf("startup order 2 %s: first start / plain start of 1000 LEAs median %.2fx (not checked)\n",
                    mode.name, bench::median(programMs[2]) / bench::median(programMs[1]));
        const double flat = bench::median(programMs[1]) / bench::median(programMs[0]);
        if (mode.checked)
            std::printf("startup flat %s: 1000 LEAs / sample median %.2fx (goal: flat, <= %.1fx; %s)\n", mode.name,
                        flat, kFlatGoal, goals.check(flat <= kFlatGoal));
        else
            std::printf("startup flat %s: 1000 LEAs / sample median %.2fx (not checked)\n", mode.name, flat);
    }
    // Judged in instructions where they were counted, else in the processor time of the starts
    // under openbox.
    const double plainCount = counts.of(QLatin1String(plain.name)), upgradedCount = counts.of(QLatin1String(upgraded.name));
    const double cpuRatio = bench::median(programCpu[2]) / bench::median(programCpu[1]);
    if (counts.failed)
        std::printf("%s (goal: instructions counted where valgrind is installed; %s)\n", qPrintable(counts.why),
                    goals.check(false));
    if (plainCount > 0 && upgradedCount > 0)
        std::printf("startup of 1000 LEAs of order 2, the first start: %.1f M instructions against %.1f M "
                    "for a plain start: %.2fx, %.2fx in processor time (goal: at most %.1fx, judged in instructions; "
                    "%s)\n",
                    upgradedCount / 1e6, plainCount / 1e6, upgradedCount / plainCount, cpuRatio, kUpgradeGoal,
                    goals.check(upgradedCount / plainCount <= kUpgradeGoal));
    else
        std::printf("startup of 1000 LEAs of order 2, the first start: median %.2fx the processor time of "
                    "a plain start (goal: at most %.1fx, judged in processor time: %s; %s)\n",
                    cpuRatio, kUpgradeGoal, qPrintable(counts.why.isEmpty() ? QStringLiteral("no instructions were counted") : counts.why),
                    goals.check(cpuRatio <= kUpgradeGoal));
    for (const Fonts& fonts : fontSets) {
        const double plainMarked = counts.of(markedLabel(0, fonts)), upgradedMarked = counts.of(markedLabel(kMarkedRows, fonts)),
                     upgradedOne = counts.of(markedLabel(1, fonts));
        if (plainMarked <= 0 || upgradedMarked <= 0 || upgradedOne <= 0) {
            std::printf("startup of the sample whose upgrade names rows, in %s: no instructions were counted (%s; "
                        "goals not checked)\n",
                        fonts.name, qPrintable(counts.why));
            continue;
        }
        // Each goal missed says by how much: the ratio beside the goal, and the instructions over it.
        const auto over = [](double count, double base, double goal) {
            return count <= goal * base ? QString()
                                        : QStringLiteral(", %1 M instructions over it").arg((count - goal * base) / 1e6, 0, 'f', 1);
        };
        std::printf("startup of the sample in %s, the first start whose upgrade names one row (its checked backup and "
                    "its message box painted and answered): %.1f M instructions against %.1f M for a plain start: %.2fx "
                    "(goal: at most %.1fx; %s%s)\n",
                    fonts.name, upgradedOne / 1e6, plainMarked / 1e6, upgradedOne / plainMarked, kOneRowGoal,
                    goals.check(upgradedOne <= kOneRowGoal * plainMarked),
                    qPrintable(over(upgradedOne, plainMarked, kOneRowGoal)));
        std::printf("  the first start whose upgrade names %d rows: %.1f M instructions, %.2fx the one-row start (goal: "
                    "at most %.1fx; %s%s)\n",
                    kMarkedRows, upgradedMarked / 1e6, upgradedMarked / upgradedOne, kRowsGoal,
                    goals.check(upgradedMarked <= kRowsGoal * upgradedOne),
                    qPrintable(over(upgradedMarked, upgradedOne, kRowsGoal)));
        std::printf("  and %.2fx a plain start (goal: at most %.1fx; %s%s)\n", upgradedMarked / plainMarked,
                    kUpgradeGoal, goals.check(upgradedMarked <= kUpgradeGoal * plainMarked),
                    qPrintable(over(upgradedMarked, plainMarked, kUpgradeGoal)));
    }
    return goals.exitCode();
}
