// Time from the start of the process to the logon window painted: the real program with the
// sample database and with a county grown to 1,000 districts, 1,000 more contacts and about 60 MB,
// each against its floor started the same way in the same round, on a virtual X display managed
// by openbox (as a user's desktop) and, beside it, offscreen. The floor is a plain Qt program that
// paints what the logon paints: its labels and buttons in the program's fonts, and a box listing
// the same names. Prints the median and worst ratio of the rounds (the floor first in every other
// round) beside the goals, which are checked under openbox: a median within 1.5x of the floor, and
// flat in the size of the database (the grown start's median within 1.2x of the sample's). Beside
// them, the grown database as an earlier version left it (its header records no certificate
// order, and none of its certificates needs bringing along): that first start beside the plain one.
#include "Goals.h"
#include "GrownCounty.h"
#include "ProgramRuns.h"
#include "core/DatabaseBuilder.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "shell/LogonService.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

constexpr int kRounds = 15;
constexpr int kLeas = 1000;
constexpr qint64 kGrownBytes = 60LL * 1000 * 1000;
constexpr double kGoal = 1.5;
constexpr double kFlatGoal = 1.2;

// The sample grown to `kLeas` districts, each with a contact of its own, and with earlier years of
// their attendance until the file holds about kGrownBytes.
void growDatabase(const QString& path)
{
    tv::createDatabase(path);
    // Certificate keys are computed on the shared connection.
    clsMyAdoUtils::defaultDatabaseFile() = [path] { return path; };
    makeSharedAdoUtils();
    tv::Connection& db = tv::sharedConnection();
    bench::growCounty(db, kLeas);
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
    bool earlier = false;  // each start finds the file as an earlier version left it
};

// The header as an earlier version wrote it, so the next start looks at every certificate.
bool writtenByAnEarlierVersion(const QString& database)
{
    tv::Connection c(database);
    c.open();
    c.execute(QStringLiteral("PRAGMA user_version = 0"));
    return c.scalar(QStringLiteral("PRAGMA user_version")).toInt() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::ProgramFolder sample;
    bench::ProgramFolder grown;
    bench::ProgramFolder earlier;
    bench::ProgramFolder floor;
    const QString floorProgram = floor.add(bench::logonFloorFile());
    if (!sample.ok() || !grown.ok() || !earlier.ok() || !floor.ok() || floorProgram.isEmpty()) {
        std::printf("startup: the program folders could not be made\n");
        return 1;
    }
    growDatabase(grown.database());
    if (!QFile::copy(grown.database(), earlier.database())) {
        std::printf("startup: the grown database could not be copied\n");
        return 1;
    }
    std::printf("grown database: %d LEAs and %d contacts added, %.1f MB\n", kLeas, kLeas,
                QFileInfo(grown.database()).size() / 1e6);

    // The first start builds the sample database and tries the component once.
    Case cases[] = {{"sample", &sample, QDir(floor.path()).filePath(QStringLiteral("sample-names.txt"))},
                    {"1000 LEAs", &grown, QDir(floor.path()).filePath(QStringLiteral("grown-names.txt"))},
                    {"1000 LEAs of an earlier version", &earlier,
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
    constexpr size_t kCases = std::size(cases);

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
        std::printf("startup earlier version %s: first start / plain start of 1000 LEAs median %.2fx (not checked)\n",
                    mode.name, bench::median(programMs[2]) / bench::median(programMs[1]));
        const double flat = bench::median(programMs[1]) / bench::median(programMs[0]);
        if (mode.checked)
            std::printf("startup flat %s: 1000 LEAs / sample median %.2fx (goal: flat, <= %.1fx; %s)\n", mode.name,
                        flat, kFlatGoal, goals.check(flat <= kFlatGoal));
        else
            std::printf("startup flat %s: 1000 LEAs / sample median %.2fx (not checked)\n", mode.name, flat);
    }
    return goals.exitCode();
}
