// A seeded walk of random steps over every entry screen, opened through the main window for each
// user group, LEA and period (the corrected ones included) the sample gives it. Each walk runs in
// a child process of this program; after every step the screen must hold:
//  - the program is running and the step has come back within its limit, whatever it printed
//    (a crash or a hang is told with its seed and steps);
//  - every cell of every table (each row told by its exact primary key) that changed in a step is
//    explained by the step: only a save stores the page's figures, each what the page showed for
//    its row and track before the step or what the walk typed in the step into a box that took
//    it; a delete removes the screen's own rows; anything else is declared per screen
//    (ScreenWalkWrites.cpp); a figure whose box refused the one typed does not change;
//  - after a save by any command (each bar's, the menu's, the closing question's Yes) every figure
//    typed is stored as the page showed it, and the stored row equals what the page showed (each
//    box that took input) and what it shows now; after Cancel the page shows the stored row;
//  - after a Save or Cancel that left it clean, a fresh opening of the screen turned to the same
//    row, page and track shows every box, option, check box and list as the walked page does;
//  - while a save is refused, an enabled control on the page shown leads on.
// The CI entries walk a fixed set of seeds; scripts/walk runs longer walks by hand and prints the
// shortest list of steps that comes to what it found.
#include "../../printing/PrintingTestSupport.h"
#include "../GridsTestSupport.h"
#include "ScreenWalk.h"
#include "ScreenWalkModes.h"
#include "ScreenWalkWire.h"

#include "core/SettingsStore.h"
#include "core/modMain.h"
#include "shell/EntryScreens.h"
#include "support/UserSteps.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace shelltest;

// The periods and the corrected periods of the prior year (corrections mode).
constexpr const char* kPeriods[] = {"mnuPeriod_P1", "mnuPeriod_P2", "mnuPeriod_Annual", "mnu_PY_P2", "mnu_PY_Annual"};
constexpr const char* kLists[] = {"mnuLEA_COE_Attendance",     "mnuLEA_COE_Revenue", "mnuLEA_COE_Auditor", "mnuLEA_SD_Attendance",
                                  "mnuLEA_SD_Revenue",         "mnuLEA_Charter_Attendance", "mnuTAX_SD", "mnuSELPA"};

class ScreenWalkTest : public GridsTest {
protected:
    QStringList contacts()
    {
        QStringList names;
        tv::Recordset rs = m_db->connection().query(QStringLiteral("SELECT CONTACT FROM CONTACTS ORDER BY USER_GROUP, id"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            names << rs.value(QStringLiteral("CONTACT")).toString();
        return names;
    }

    // Every entry screen each sample contact finds listed: in each period, in every LEA list its
    // menus offer, for every LEA of the list; one context per group, LEA, period and form.
    QList<walk::Context> sampleContexts()
    {
        QList<walk::Context> found;
        QSet<QString> seen;
        for (const QString& contact : contacts()) {
            frmMain* main = logOn(contact.toUtf8().constData());
            if (!main)
                continue;
            const int group = main->GParam.LogonUserGroup;
            for (const char* period : kPeriods) {
                if (!offeredInMenus(QLatin1String(period)))
                    continue;
                // The period is chosen from the logon's first list, as the child chooses it: the
                // list the last period ended on may refuse it (P-2 corrections under SELPA).
                for (const char* list : kLists) {
                    if (main->menus().item(QLatin1String(list)) && offeredInMenus(QLatin1String(list))) {
                        choose(list);
                        tvtest::settle();
                        break;
                    }
                }
                choose(period);
                tvtest::settle();
                // A period the program refuses for this logon or list is no context of it: the
                // walk would walk another under its name.
                if (!main->menus().isChecked(QLatin1String(period)))
                    continue;
                for (const char* list : kLists) {
                    if (!main->menus().item(QLatin1String(list)) || !offeredInMenus(QLatin1String(list)))
                        continue;
                    choose(list);
                    tvtest::settle();
                    if (!main->menus().isChecked(QLatin1String(list)) || !main->menus().isChecked(QLatin1String(period)))
                        continue;
                    for (int row = 0; row < grids().leaCount(); ++row) {
                        pressRow(grids().leaGrid(), row);
                        tvtest::settle();
                        const tv::Recordset& leas = grids().rsDist();
                        const int district = leas.storedValue(row, leas.fieldIndex("DISTRICT_ID")).toInt();
                        const int school = leas.storedValue(row, leas.fieldIndex("SCHOOL_ID")).toInt();
                        for (const QString& form : listedForms()) {
                            if (!tv::hasEntryScreen(form))
                                continue;
                            const QString key = QStringLiteral("%1 %2 %3 %4 %5").arg(group).arg(district).arg(school).arg(QLatin1String(period), form.toUpper());
                            if (seen.contains(key))
                                continue;
                            seen.insert(key);
                            found.append({contact, QLatin1String(period), QLatin1String(list), row, district, school, form, QString()});
                        }
                    }
                }
            }
            logOut();
            gGlobalParam.ReportPeriod = 1;
            gPeriodSetting = QStringLiteral("1");
            tv::SettingsStore::remove(QStringLiteral("Period"));
        }
        return found;
    }

    // Presses a row's narrow button at its left edge, the row scrolled into view first.
    static void pressRow(GridView& grid, int row)
    {
        pressRowSelector(grid, row);
        tvtest::settle();
    }

    // Opens the context's screen as its user does, through the main window (its mode entered
    // first from the Tools menu, and logged on again after it).
    bool openScreen(const walk::Context& c, bool fresh)
    {
        if (!frmMain::instance() && !logOn(c.contact.toUtf8().constData()))
            return false;
        if (fresh && !c.mode.isEmpty() && !walk::inOtherMode()) {
            const auto part = [&c](const QString& done) {
                std::printf("TVWALK MODE %s %s\n", c.mode.toUtf8().constData(), done.toUtf8().constData());
                std::fflush(stdout);
            };
            if (const QString failed = walk::enterMode(c.mode, m_db->folder(), m_db->path(), part); !failed.isEmpty()) {
                std::printf("TVWALK FAULT -1 %s\n", walk::escaped(failed).toUtf8().constData());
                std::fflush(stdout);
                std::_Exit(3);
            }
            // Each part of the mode's opening (the reconciled copy made and changed, the mode's own
            // copy of the working file or the year's file built, the logon after it) is progress:
            // each is given its own time, and the first step's runs from the last one's end.
            part(QStringLiteral("entered"));
            if (!logOn(c.contact.toUtf8().constData()))
                return false;
            part(QStringLiteral("logged on"));
        }
        if (fresh) {
            choose(c.period.toUtf8().constData());
            tvtest::settle();
            choose(c.list.toUtf8().constData());
            tvtest::settle();
            // Walked in the period and list its line names, or not at all.
            const MainMenus& menus = frmMain::instance()->menus();
            if (!menus.isChecked(c.period) || !menus.isChecked(c.list))
                return false;
        }
        if (c.leaRow >= grids().leaCount())
            return false;
        pressRow(grids().leaGrid(), c.leaRow);
        tvtest::settle();
        const int row = formRow(c.form);
        if (row < 0)
            return false;
        pressRow(grids().formsGrid(), row);
        tvtest::settle();
        return true;
    }
};

// The child of a walk: started by the walks below with the job it takes, never on its own.
class ScreenWalkChild : public ScreenWalkTest {};

TEST_F(ScreenWalkChild, Walk)
{
    if (!walk::isChild())
        GTEST_SKIP() << "run by the walks as their child";
    // A machine with a printer: Print opens the preview.
    tvtest::PdfPrinterScope printer;
    walk::runChild([this](const walk::Context& c, bool first) { return openScreen(c, first); });
}

// The shard "k/n" (TV_WALK_SHARD) a screen is walked in: every walk of a screen in one shard, so
// that its refusals are counted together; the screens dealt out by their number of walks.
int shardCount()
{
    const int n = qEnvironmentVariable("TV_WALK_SHARD").section(QLatin1Char('/'), 1, 1).toInt();
    return n > 0 ? n : 1;
}

int thisShard()
{
    const int k = qEnvironmentVariable("TV_WALK_SHARD").section(QLatin1Char('/'), 0, 0).toInt();
    return k >= 1 && k <= shardCount() ? k - 1 : -1;
}

QMap<QString, int> shardsOfScreens(const QList<QList<walk::Context>>& lists)
{
    QMap<QString, int> walks;
    for (const QList<walk::Context>& list : lists)
        ++walks[list.first().form.toUpper()];
    QList<QPair<int, QString>> bySize;
    for (auto it = walks.begin(); it != walks.end(); ++it)
        bySize.append({-it.value(), it.key()});
    std::sort(bySize.begin(), bySize.end());
    QList<int> load(shardCount(), 0);
    QMap<QString, int> shardOf;
    for (const auto& [size, screen] : bySize) {
        const int least = int(std::min_element(load.begin(), load.end()) - load.begin());
        shardOf.insert(screen, least);
        load[least] -= size;
    }
    return shardOf;
}

// Screens whose walk still ends in a fault another branch is mending; their seeds stay out of the
// fixed set until it lands (none now).
const QSet<QString> kLeftOut{};

constexpr int kCiSteps = 30;

// The contexts of one user group, period and screen (the LEAs its first contact there finds),
// each list a walk of the fixed set.
QList<QList<walk::Context>> byGroupPeriodAndScreen(const QList<walk::Context>& contexts, const QMap<QString, int>& groupOf)
{
    QList<QList<walk::Context>> lists;
    QMap<QString, int> at;
    for (const walk::Context& c : contexts) {
        // A corrected period is walked once per screen, whatever the group: corrections are one mode more.
        const QString group = c.period.startsWith(QLatin1String("mnu_PY_")) ? QStringLiteral("any") : QString::number(groupOf.value(c.contact));
        const QString key = QStringLiteral("%1|%2|%3").arg(group, c.period, c.form.toUpper());
        if (!at.contains(key)) {
            at.insert(key, int(lists.size()));
            lists.append(QList<walk::Context>());
        }
        QList<walk::Context>& list = lists[at[key]];
        if (list.isEmpty() || list.first().contact == c.contact)
            list << c;
    }
    return lists;
}

// Each screen once in each other work mode, on the LEAs of its lists of the current year: first
// those of an Annual list in reconciliation, of a P-2 list in forecasting, in the list's order,
// then its other lists of that contact. The seed from the first list's place.
QList<walk::Walk> inOtherMode(const QList<QList<walk::Context>>& lists, const QString& mode, quint32 seeds)
{
    const QLatin1String liked(mode == QLatin1String("mnuReconciliation") ? "mnuPeriod_Annual" : "mnuPeriod_P2");
    QMap<QString, int> chosen;
    for (int place = 0; place < lists.size(); ++place) {
        const walk::Context& c = lists[place].first();
        if (c.period.startsWith(QLatin1String("mnu_PY_")))
            continue;
        const QString screen = c.form.toUpper();
        if (!chosen.contains(screen) || (c.period == liked && lists[chosen[screen]].first().period != liked))
            chosen[screen] = place;
    }
    QList<walk::Walk> walks;
    for (const int place : chosen) {
        const QList<walk::Context>& list = lists[place];
        const quint32 seed = seeds + quint32(place);
        QList<walk::Context> candidates = list;
        for (int other = 0; other < lists.size(); ++other) {
            const walk::Context& c = lists[other].first();
            if (other != place && c.contact == list.first().contact && c.form == list.first().form && !c.period.startsWith(QLatin1String("mnu_PY_")))
                candidates += lists[other];
        }
        for (walk::Context& c : candidates)
            c.mode = mode;
        walks.append({candidates, seed, kCiSteps});
    }
    return walks;
}

TEST_F(ScreenWalkTest, FixedSeedsOverEveryScreen)
{
    const QList<walk::Context> contexts = sampleContexts();
    ASSERT_GE(contexts.size(), 30) << "the sample's logons should reach every entry screen";
    QMap<QString, int> groupOf;
    tv::Recordset rs = m_db->connection().query(QStringLiteral("SELECT CONTACT, USER_GROUP FROM CONTACTS"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        groupOf.insert(rs.value(QStringLiteral("CONTACT")).toString(), rs.value(QStringLiteral("USER_GROUP")).toInt());
    const QList<QList<walk::Context>> groups = byGroupPeriodAndScreen(contexts, groupOf);
    QSet<QString> screens, opened;
    for (const walk::Context& c : contexts)
        screens.insert(c.form.toUpper());
    const QMap<QString, int> shards = shardsOfScreens(groups);
    QList<walk::Walk> walks;
    for (int place = 0; place < groups.size(); ++place) {
        QList<walk::Context> candidates = groups[place];
        if (thisShard() >= 0 && shards.value(candidates.first().form.toUpper()) != thisShard())
            continue;
        if (kLeftOut.contains(candidates.first().form.toUpper()))
            continue;
        // One fixed seed per group, period and screen; the seed also says which of its LEAs is tried first.
        const quint32 seed = 1000 + quint32(place);
        const int first = int(seed % candidates.size());
        walks.append({candidates.mid(first) + candidates.mid(0, first), seed, kCiSteps});
    }
    // The same screens in reconciliation and in forecasting mode.
    const QStringList modes = walk::modeItems();
    for (int m = 0; m < modes.size(); ++m) {
        for (const walk::Walk& w : inOtherMode(groups, modes[m], 1000 * quint32(m + 2))) {
            const QString screen = w.contexts.first().form.toUpper();
            if ((thisShard() < 0 || shards.value(screen) == thisShard()) && !kLeftOut.contains(screen))
                walks.append(w);
        }
    }
    const QList<walk::Outcome> outcomes = walk::runSeeds(walks, 5);
    int walked = 0;
    QMap<QString, QPair<int, int>> byScreen;  // screen -> (walks, walks that opened it)
    QSet<QString> saved;                      // screens (walk::screenInMode) where a save stored a typed figure
    QSet<QString> notBuilt;
    for (int i = 0; i < walks.size(); ++i) {
        const walk::Outcome& o = outcomes[i];
        const QString& mode = walks[i].contexts.first().mode;
        QPair<int, int>& count = byScreen[walk::screenInMode(walks[i].contexts.first())];
        ++count.first;
        if (o.kind == walk::Outcome::NotOpened) {
            // Every LEA of the list is told the screen does not apply to it, or that the program has no such screen.
            if (o.message.contains(QLatin1String("is not available")) || o.message.contains(QLatin1String("is not part of this program")))
                notBuilt.insert(walks[i].contexts.first().form.toUpper());
            if (!mode.isEmpty())
                std::printf("not opened in %s: %s: %s\n", mode.toUtf8().constData(), walks[i].contexts.first().text().toUtf8().constData(),
                            o.message.simplified().toUtf8().constData());
            continue;
        }
        ++walked;
        ++count.second;
        if (o.log.contains(QLatin1String("\nWROTE ")) || o.log.startsWith(QLatin1String("WROTE ")))
            saved.insert(walk::screenInMode(walks[i].contexts.first()));
        opened.insert(walks[i].contexts.first().form.toUpper());
        // A walk that failed before its screen opened names the context it was opening.
        const walk::Context& context = o.opened ? o.context : walks[i].contexts.first();
        EXPECT_FALSE(o.failed()) << o.describe(context, walks[i].seed).toStdString() << "\nreplay: scripts/walk "
                                 << walks[i].seed << " " << kCiSteps << " '" << context.text().toStdString() << "'";
    }
    // Screen by screen (all its walks are in this shard): a screen the program has is walked at
    // least once; a walk that opens nothing walks nothing. Every screen walked, in every mode,
    // stores a typed figure by a walk here or by a kept road or seed of the comparisons.
    const QSet<QString> kept = walk::keptSaves();
    for (auto it = byScreen.begin(); it != byScreen.end(); ++it) {
        const bool unsaved = it.value().second > 0 && !saved.contains(it.key());
        std::printf("%s: %d of %d walks opened it%s\n", it.key().toUtf8().constData(), it.value().second, it.value().first,
                    !unsaved ? "" : kept.contains(it.key()) ? ", a kept road stores a typed figure" : ", no save stored a typed figure");
        if (!notBuilt.contains(it.key().section(QStringLiteral(" in "), 0, 0))) {
            EXPECT_GE(it.value().second, 1) << it.key().toStdString() << " refused the LEAs of all its " << it.value().first << " walks";
        }
        EXPECT_TRUE(!unsaved || kept.contains(it.key()))
            << it.key().toStdString() << ": no walk, kept road or seed stored a typed figure (keep a road in ScreenWalkCompares.cpp)";
    }
    QStringList names(opened.begin(), opened.end());
    names.sort();
    std::printf("walked %d of %d walks here, of %d group, period and screen lists and the screens in two modes more (%d screens here, %d in all): %s\n",
                walked, int(walks.size()), int(groups.size()), int(opened.size()), int(screens.size()), names.join(QStringLiteral(", ")).toUtf8().constData());
}

// The contexts the walks open, one a line (scripts/walk --list).
TEST_F(ScreenWalkTest, ListContexts)
{
    if (qEnvironmentVariableIsEmpty("TV_WALK_LIST"))
        GTEST_SKIP() << "scripts/walk --list runs this";
    // Each context, then those of the current year in the other work modes (the corrected
    // periods are certification's own).
    const QList<walk::Context> contexts = sampleContexts();
    for (const walk::Context& c : contexts)
        std::printf("context %s\n", c.text().toUtf8().constData());
    for (const QString& mode : walk::modeItems()) {
        for (walk::Context c : contexts) {
            if (c.period.startsWith(QLatin1String("mnu_PY_")))
                continue;
            c.mode = mode;
            std::printf("context %s\n", c.text().toUtf8().constData());
        }
    }
}

// By hand (scripts/walk): TV_WALK_SEED, TV_WALK_STEPS and TV_WALK_SCREEN (a catalogue name, a
// form number, a whole context as the walk prints it, or "all"); TV_WALK_RUNS seeds from the one
// given. Each fault found is shrunk to the shortest step list that still comes to it.
TEST_F(ScreenWalkTest, ByHand)
{
    if (qEnvironmentVariableIsEmpty("TV_WALK_SEED"))
        GTEST_SKIP() << "scripts/walk runs this";
    const quint32 seed = qEnvironmentVariable("TV_WALK_SEED").toUInt();
    const int steps = qEnvironmentVariableIsEmpty("TV_WALK_STEPS") ? 200 : qEnvironmentVariable("TV_WALK_STEPS").toInt();
    const int runs = qEnvironmentVariableIsEmpty("TV_WALK_RUNS") ? 1 : qEnvironmentVariable("TV_WALK_RUNS").toInt();
    const QString screen = qEnvironmentVariable("TV_WALK_SCREEN", QStringLiteral("all"));
    QList<walk::Context> contexts;
    if (screen.count(QLatin1Char('|')) >= 6) {
        contexts << walk::Context::fromText(screen);
    } else {
        const QString formNo = screen.toInt() > 0 ? screen : QString();
        for (const walk::Context& c : sampleContexts()) {
            const bool byNumber = !formNo.isEmpty() &&
                                  stored(QStringLiteral("SELECT FORM_NO FROM ZAV_VELK_FORMS WHERE upper(FORM_NAME) = upper(?)"), {c.form}) == formNo;
            if (screen == QLatin1String("all") || byNumber || c.form.compare(screen, Qt::CaseInsensitive) == 0)
                contexts << c;
        }
    }
    ASSERT_FALSE(contexts.isEmpty()) << "no context of " << screen.toStdString();
    for (const walk::Context& c : contexts) {
        for (int r = 0; r < runs; ++r) {
            const quint32 s = seed + quint32(r);
            std::printf("walk %s seed %u, %d steps\n", c.text().toUtf8().constData(), s, steps);
            std::fflush(stdout);
            const walk::Outcome o = walk::runSeed({c}, s, steps);
            if (o.kind == walk::Outcome::NotOpened) {
                std::printf("  the screen does not apply to this LEA\n");
                break;
            }
            if (!qEnvironmentVariableIsEmpty("TV_WALK_LOG"))
                std::printf("%s\n", o.log.toUtf8().constData());
            if (!o.failed())
                continue;
            std::printf("FOUND %s\n", o.describe(c, s).toUtf8().constData());
            std::fflush(stdout);
            const QList<walk::Step> shortest = walk::shrink(c, o, [](const QString& line) {
                std::printf("  shrinking: %s\n", line.toUtf8().constData());
                std::fflush(stdout);
            });
            std::printf("SHORTEST (%d steps) for %s seed %u: %s\n", int(shortest.size()), c.text().toUtf8().constData(), s,
                        o.signature().toUtf8().constData());
            for (const walk::Step& step : shortest)
                std::printf("  step %s\n", step.text().toUtf8().constData());
            std::fflush(stdout);
            ADD_FAILURE() << o.describe(c, s).toStdString();
        }
    }
}

// Every fault the walk has found, kept as a case: the context and seed that found it, and the
// shortest step list that came to it. Each must now walk through.
struct KeptCase {
    const char* context;   // as the walk prints it
    quint32 seed;
    int steps;
    const char* found;     // what went wrong before
    const char* shortest;  // the shrunk steps, one a line, as the walk prints them
};
const std::vector<KeptCase> kKeptCases = {
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|1|72610|5730029|ATT_CS_RL", 180, 120,
     "form 41: after a save, Single Track, Multi Track and a pick nested the pick handler until the stack overflowed",
     "click\tcmdRecalculate#0\t\t3368922534\n"
     "click\tOption1#0\t\t940488049\n"
     "click\tOption2#0\t\t2663667084\n"
     "pick\tcboTrack#0\tTrack C\t3199726623\n"},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|1|72610|5730029|ATT_CS_RL", 89714, 200,
     "form 41: the same crash by a refused save, Single Track, Multi Track and Track D",
     "click\tcmdRecalculate#0\t\t763204541\n"
     "click\tOption1#0\t\t2447314044\n"
     "click\tOption2#0\t\t515549848\n"
     "pick\tcboTrack#0\tTrack D\t3370155972\n"},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|3|10577|5730045|AttCsBgCoe", 48917, 300,
     "form 49: a negative single-track day count saved over a stored one was dropped without a word",
     "click\tcmdCancel#0\t\t2796775850\n"
     "click\tOpt2#0\t\t1919112505\n"
     "menu\tmnuFile_Save\t\t155747512\n"
     "click\tOption1#0\t\t3689746199\n"
     "type\ttxtNumberOfSchDayST#0\t2973.97\t56726323\n"
     "click\tcmdEditCheck#0\t\t1227769750\n"
     "type\ttxtNumberOfSchDayST#0\t-172\t3615738636\n"
     "click\tcmdEditCheck#0\t\t2945997517\n"},
    {"Jordan Okafor|mnuPeriod_P2|mnuLEA_Charter_Attendance|0|72630|5730011|ATT_CS_BG_U", 127633, 200,
     "form 45: a negative single-track day count was dropped without a word, the stored count kept under the "
     "typed one",
     "click\tcmdMoveLast#0\t\t3172369365\n"
     "click\tcmdDelete#0\t\t3842592623\n"
     "click\tcmdMoveLast#0\t\t214085194\n"
     "tab\t\tDays of Operation\t3775104024\n"
     "type\ttxtNumberOfSchDayST#0\t-13\t1897133967\n"
     "menu\tmnuFile_SaveAndCheck\t\t3247085819\n"},
    {"Casey Whitfield|mnuPeriod_Annual|mnuSELPA|0|57500|0|InfantFunding", 2689, 200,
     "form 102: the justification page picked from the strip's list, File > Save ran the Allocation tab's save and "
     "stored none of the typed justification",
     "tab\t\tAllocation\t2192652074\n"
     "click\tcmdCombo#0\t\t1150890096\n"
     "pick\tcboCtl#0\tProgrammatic Justification\t454497937\n"
     "type\ttxtJustification#0\tLarch 12\t685381601\n"
     "menu\tmnuFile_Save\t\t2639190024\n"},
    {"Avery Lindqvist|mnuPeriod_P2|mnuLEA_Charter_Attendance|4|10577|5730037|SciCs", 1059, 30,
     "form 55: Cancel kept the first-year answer No that was clicked, its date box empty, over a stored start date",
     "click\tOpt2#0\t\t1598041086\n"
     "click\tcmdCancel#0\t\t79145681\n"},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|4|10577|5730037|SciCs", 218199, 200,
     "form 55: a track picked before the school's first save read the waiver of a row there was not; the error "
     "report ended the screen",
     "click\tcmdRecalculate#0\t\t246711889\n"
     "click\tOption2#0\t\t142244825\n"
     "pick\tcboTrack#0\tTrack A\t2819633539\n"},
    {"Avery Lindqvist|mnu_PY_Annual|mnuLEA_Charter_Attendance|3|10577|5730045|AttCsBgCoe", 1155, 30,
     "form 49 (and 41): Cancel on a screen without a row answered the first-year question No, which the "
     "opening leaves unanswered",
     "click\tcmdCancel#0\t\t3455943960\n"},
    // The seeds' longer walks above come to these too.
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|1|72610|5730029|ATT_CS_RL", 89714, 13,
     "form 41 (and 49): Delete, then Cancel without a row, kept the stored row's track mode, which the opening "
     "leaves unchosen",
     "click\tcmdDelete#0\t\t1710508706\n"
     "click\tcmdCancel#0\t\t3962248115\n"},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|4|10577|5730037|SciCs", 218199, 3,
     "form 55: a refused save of a clean screen (Multi Track clicked, no days) was taken for a save, and the "
     "mode the user clicked compared with a fresh opening",
     "menu\tmnuFile_Save\t\t1947455648\n"
     "click\tOption2#0\t\t496881349\n"
     "click\tcmdEditCheck#0\t\t1332036691\n"},
    {"Avery Lindqvist|mnuPeriod_Annual|mnuLEA_Charter_Attendance|1|72610|5730029|ATT_CS_RL", 180, 2,
     "form 41: a refused save after Delete was taken for a save, and the page compared with a fresh opening",
     "click\tcmdDelete#0\t\t890295162\n"
     "click\tcmdEditCheck#0\t\t3911585660\n"},
    // Found by the walk that holds each figure to what the page showed.
    {"Avery Lindqvist|mnuPeriod_P1|mnuSELPA|0|57500|0|InfantFunding", 1, 4,
     "form 102: the allocation bar's Check/Save stored a figure its box refused as 0, without a word",
     "tab\t\tAllocation\t1\n"
     "type\ttxtP1AllocDIS#0\t123456789012345678\t2\n"
     "key\t\tTab\t3\n"
     "click\tcmdEditCheck2#0\t\t4\n"},
    {"Avery Lindqvist|mnuPeriod_P1|mnuSELPA|0|57500|0|InfantFunding", 1, 4,
     "form 102: the allocation bar's Save stored a figure its box refused as 0, without a word",
     "tab\t\tAllocation\t1\n"
     "type\ttxtP1AllocDIS#0\tabc\t2\n"
     "key\t\tTab\t3\n"
     "click\tcmdRecalculate2#0\t\t4\n"},
    // The README's walk (7 400 41 4) came to it in the prior year's Annual.
    {"Avery Lindqvist|mnu_PY_Annual|mnuLEA_Charter_Attendance|2|72640|5730177|ATT_CS_RL", 8, 400,
     "form 41: the closing question's Yes stored the row without the figure typed last",
     "click\tcmdEditCheck#0\t\t2890719508\n"
     "click\tcmdCombo#0\t\t765667813\n"
     "click\tOption1#0\t\t2576432831\n"
     "type\ttxtNumberOfSchDayST#0\t2100.27\t2885544048\n"
     "click\tcmdRecalculate#0\t\t1201881405\n"
     "click\tOpt2#0\t\t2398408177\n"
     "click\tcmdRecalculate#0\t\t689127754\n"
     "pick\tcboCtl#0\tSupplemental Instructional Hours\t1798848624\n"
     "menu\tmnuFile_Save\t\t1211955348\n"
     "type\ttxtHIGH_SUMMERSCHL_GRADE7TO12#0\t3181.40\t3471601461\n"
     "click\tcmdClose#0\t\t2535514617\n"},
    // The README's walk (7 400 41 4) comes to it on every P-1, P-2 and corrected P-2 context.
    {"Sam Rowanbeck|mnuPeriod_P1|mnuLEA_Charter_Attendance|0|72640|5730177|ATT_CS_RL", 7, 40,
     "form 41 without a row: Cancel kept the cease answer Yes that was clicked, where a fresh opening answers No",
     "click\tOpDayYes#0\t\t1\n"
     "click\tcmdCancel#0\t\t2\n"},
    // scripts/walk 7 300 45 comes to it at step 128 on form 45's P-1 contexts.
    {"Avery Lindqvist|mnuPeriod_P1|mnuLEA_Charter_Attendance|0|72630|5730011|ATT_CS_BG_U", 7, 128,
     "form 45: Cancel kept a figure its box refused on the days page, where a fresh opening shows the stored one",
     "click\tcmdAddNew#0\t\t3747905200\n"
     "click\tOpDayYes#0\t\t1795723871\n"
     "click\tcmdEditCheck#0\t\t1361693099\n"
     "click\tCHECKSBEAppWa#0\t\t3330007015\n"
     "click\tcmdCancel#0\t\t1304905955\n"},
    // Form 24's body of its own: a class row's figures held to its boxes. A save storing a class
    // count one more than typed (planted in a scratch copy) is found at step 45 of seed 2.
    {"Avery Lindqvist|mnuPeriod_P2|mnuLEA_SD_Attendance|0|72630|0|BRL_SD_CSP_NEW", 2, 45,
     "form 24: a K-3 save's class count is the one its box shows",
     "pick\tcboGrade#0\tGrades 1-3\t3798776593\n"
     "pick\tcboFullPeriod#0\tFull Second Period\t3979487983\n"
     "type\ttxt_NO_CLASSES_SIZE#0\t1860.97\t2161257252\n"
     "click\tcmdSave#0\t\t3927642674\n"},
    // Form 21's Delete answered Yes where the LEA has another form's row of the same period
    // (Tallyvane Union High's form-212 row, Annual): only the screen's own rows may go. A Delete
    // that also removed the form-212 row (planted in a scratch copy) is found at its last step.
    {"Dana Whitcombe|mnuPeriod_Annual|mnuLEA_SD_Attendance|0|72620|0|ATT_SD", 1, 3,
     "form 21: a Delete of a row saved in the Annual removes the screen's own row only",
     "type\ttxtHIGH_REGSCHL_GRADE9TO12#0\t326\t1\n"
     "click\tcmdRecalculate#0\t\t1\n"
     "click\tcmdDelete#0\t\t1\n"},
    {"Jordan Okafor|mnu_PY_P2|mnuLEA_SD_Attendance|0|72630|0|BRL_SD_CSP_NEW", 15, 19,
     "the walk: form 24's second bar's Delete was taken for a step that saves nothing",
     "tab\t\tGrades 4-8\t3082814503\n"
     "click\tcmdDelete2#0\t\t3550533459\n"},
};

class ScreenWalkCases : public ScreenWalkTest {};

TEST_F(ScreenWalkCases, EveryFaultFoundWalksThroughNow)
{
    // The seeds' walks side by side, then each shortest list replayed strictly.
    QList<walk::Walk> walks;
    for (const KeptCase& k : kKeptCases)
        walks.append({{walk::Context::fromText(QLatin1String(k.context))}, k.seed, k.steps});
    const QList<walk::Outcome> bySeed = walk::runSeeds(walks, 4);
    walk::Options strict;
    strict.strict = true;
    for (int i = 0; i < int(kKeptCases.size()); ++i) {
        const KeptCase& k = kKeptCases[i];
        const walk::Context& c = walks[i].contexts.first();
        SCOPED_TRACE(k.found);
        const QList<walk::Step> steps = walk::Step::listFromText(QString::fromUtf8(k.shortest));
        const walk::Outcome shortest = walk::replay(c, steps, strict);
        for (const walk::Outcome* o : {&bySeed[i], &shortest}) {
            EXPECT_FALSE(o->failed()) << o->describe(c, k.seed).toStdString();
        }
    }
}

} // namespace
