// One table says which forms an LEA reaches, and every reader keeps to it: the forms grid, the
// export screen's program tree, the export the tree's ticks request and the export's lines for the
// forms kept at the office. Before, the grid's SQL and the tree's queries each said it their own
// way, and in P-2 corrections both left forms 27 and 28 out, so a mark on one of them had no way
// out through any screen.
#include "core/FormKinds.h"
#include "core/FormListing.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "exchange/ExportCertified.h"
#include "exchange/frmExport.h"
#include "support/ExchangeSetUp.h"
#include "support/ExportScreenSteps.h"
#include "support/TestSupport.h"

#include <QDir>
#include <algorithm>
#include <QMap>
#include <QPair>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// ---- The readings before the table -----------------------------------------------------------
// The grid's category listing and the tree's queries as they read the catalogue before, kept here
// to hold the table to them: they differ only where forms 27 and 28 in P-2 corrections are now
// reached.
namespace earlier {

bool countyOfficeCode(qlonglong district) { return QString::number(district).startsWith(QLatin1String("10")); }

QString gridColumn(int kind, int logon, qlonglong district)
{
    if (logon == 2 && kind == 4)
        return "COE";
    if (kind == 2 || kind == 7)
        return "COE";
    if (kind == 3)
        return "SCHD";
    if (kind == 4)
        return countyOfficeCode(district) ? "COE" : "CHARTER";
    return kind == 5 ? "SELPA" : "SCHD";
}

QString gridSql(int kind, int logon, qlonglong district, bool p2, const QString& category, QVariantList& params)
{
    QString sql = "SELECT f.FORM_NO FROM ZAV_VELK_FORMS f WHERE instr(upper(f.REPORTING_PERIOD), upper(?)) > 0 AND f.\""
                  + gridColumn(kind, logon, district) + "\" = 'Y'";
    if (kind == 2)
        sql += " AND (f.PROGRAM_TYPE IS NOT 3 OR f.FORM_NO IN (27, 28, 93, 94, 95, 96, 212))";
    const bool auditor = logon == 7;
    if (p2 && !auditor)
        sql += " AND f.FORM_NO NOT IN (27, 28)";
    else if (p2)
        sql += " AND f.FORM_NO NOT IN (89, 27, 28)";
    else if (auditor)
        sql += " AND f.FORM_NO NOT IN (89, 30)";
    sql += " AND f.CATEGORY = ?";
    params << category;
    return sql + " ORDER BY f.FORM_NAME COLLATE NOCASE";
}

// The tree's query of a branch ("COE-A", "COE-R", "COE-T", "SD-A", "SD-R", "CA", "S").
QString treeSql(const QString& branch, int logon, qlonglong district, bool p2)
{
    const QString p2Out = p2 ? " and form_no not in (27,28)" : "";
    const QString period = " and REPORTING_PERIOD like ?";
    if (branch == "COE-A")
        return "Select * from ZAV_VELK_FORMS where COE = 'Y' and CATEGORY ='A' " + period + p2Out + " order by form_name";
    if (branch == "COE-R")
        return "Select * from ZAV_VELK_FORMS where COE = 'Y' and CATEGORY ='R' " + period
               + " and form_no not in ( 80, 94, 96 ) order by form_name";
    if (branch == "COE-T" && logon == 7)
        return "Select * from ZAV_VELK_FORMS where COE = 'Y' and CATEGORY = 'T' AND form_no not in (89,30) " + period
               + " order by form_name";
    if (branch == "COE-T")
        return "Select * from ZAV_VELK_FORMS where COE = 'Y' and category ='T' " + period + " order by form_name";
    if (branch == "SD-A")
        return "Select * from ZAV_VELK_FORMS where SCHD = 'Y' and CATEGORY ='A' " + period + p2Out + " order by form_name";
    if (branch == "SD-R")
        return "Select * from ZAV_VELK_FORMS where SCHD = 'Y' and CATEGORY ='R' " + period
               + " and form_no not in ( 80, 94, 96 ) order by form_name";
    if (branch == "CA")
        return QStringLiteral("Select * from ZAV_VELK_FORMS where %1 = 'Y' and category = 'CA'")
                   .arg(logon == 4 && !countyOfficeCode(district) ? "CHARTER" : "COE")
               + period + " order by form_name";
    return "Select * from ZAV_VELK_FORMS where SELPA = 'Y' and category = 'S' " + period + " order by form_name";
}


// The parts of the forms each logon kept status rows for: a category and its column.
QStringList statusParts(int logon, qlonglong district, bool charterAttendanceListed)
{
    if (logon == 4)
        return charterAttendanceListed ? QStringList{countyOfficeCode(district) ? "CA/COE" : "CA/CHARTER"} : QStringList{};
    if (logon == 2)
        return {"A/COE", "A/SCHD", "CA/COE", "R/COE", "R/SCHD", "T/COE", "S/SELPA"};
    if (logon == 7)
        return {"T/COE"};
    if (logon == 3)
        return {"A/SCHD", "R/SCHD", "CA/CHARTER", "S/SELPA"};
    return logon == 5 ? QStringList{"S/SELPA"} : QStringList{};
}

} // namespace earlier

QList<int> formNumbers(tv::Connection& c, const QString& sql, const QVariantList& params)
{
    QList<int> forms;
    for (tv::Recordset rs = c.query(sql, params); !rs.eof(); rs.moveNext())
        forms << rs.value(QStringLiteral("FORM_NO")).toInt();
    return forms;
}

// What the table says a reader reaches, in the reader's order.
QList<int> reached(tv::Connection& c, const tv::FormReach& reach, const QString& category, const QString& order)
{
    QVariantList params;
    const QString where = tv::formsReachedSql(reach, category, QStringLiteral("f"), params);
    return formNumbers(c, "SELECT f.FORM_NO FROM ZAV_VELK_FORMS f WHERE " + where + " ORDER BY " + order, params);
}

const char* const kPeriods[] = {"P-1", "P-2", "Annual"};

// The district codes a charter school may stand under: a district's and a county office's.
const qlonglong kDistricts[] = {72630, 10577};

// The branches of the export tree: the kind of LEA and category each one reads.
struct Branch {
    const char* name;
    QList<int> logons;
    int leaKind;
    const char* category;
};
const Branch kBranches[] = {
    {"COE-A", {2}, 2, "A"},     {"COE-R", {2}, 2, "R"},        {"COE-T", {2, 7}, 7, "T"}, {"SD-A", {2, 3}, 3, "A"},
    {"SD-R", {2, 3}, 3, "R"},   {"CA", {2, 3, 4}, 4, "CA"},    {"S", {2, 3, 5}, 5, "S"},
};

// Over every logon, kind of LEA, period, mode and district code, the table reaches what the grid's
// and the tree's queries reached before, save forms 27 and 28 in P-2 corrections, which both now
// reach wherever they reach them outside it.
TEST(FormReach, TheTableReachesWhatTheGridAndTheTreeReachedBeforeSaveTheCorrectionsOfFormsTwentySevenAndEight)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    int newlyReached = 0;
    for (const int logon : {2, 3, 4, 5, 7}) {
        for (const char* period : kPeriods) {
            for (const bool p2 : {false, true}) {
                if (p2 && QLatin1String(period) != QLatin1String("P-2"))
                    continue;
                for (const qlonglong district : kDistricts) {
                    tv::FormReach reach;
                    reach.logonUserGroup = logon;
                    reach.districtId = district;
                    reach.periodText = QLatin1String(period);
                    reach.correctionP2 = p2;
                    // The grid, each kind the logon lists and each category of its lists.
                    for (const int kind : tv::kindsListedBy(logon)) {
                        for (const QString& category : tv::categoriesOf(kind)) {
                            SCOPED_TRACE(testing::Message() << "grid: logon " << logon << ", kind " << kind << ", "
                                                            << period << (p2 ? " corrections" : "") << ", district "
                                                            << district << ", " << category.toStdString());
                            reach.reader = tv::FormReader::Grid;
                            reach.leaKind = kind;
                            QVariantList params{QLatin1String(period)};
                            const QList<int> before =
                                formNumbers(c, earlier::gridSql(kind, logon, district, p2, category, params), params);
                            const QList<int> now = reached(c, reach, category, "f.FORM_NAME COLLATE NOCASE");
                            QList<int> added = now;
                            for (int form : before)
                                added.removeOne(form);
                            QList<int> kept = now;
                            for (int form : added)
                                kept.removeOne(form);
                            EXPECT_EQ(kept, before);
                            for (int form : added)
                                EXPECT_TRUE(p2 && (form == 27 || form == 28)) << form;
                            newlyReached += int(added.size());
                        }
                    }
                    // The tree, each branch the logon's screen fills.
                    for (const Branch& b : kBranches) {
                        if (!b.logons.contains(logon))
                            continue;
                        SCOPED_TRACE(testing::Message() << "tree: logon " << logon << ", " << b.name << ", " << period
                                                        << (p2 ? " corrections" : "") << ", district " << district);
                        reach.reader = tv::FormReader::ExportTree;
                        reach.leaKind = b.leaKind;
                        const QString pattern = QStringLiteral("%") + QLatin1String(period) + QStringLiteral("%");
                        QList<int> before = formNumbers(c, earlier::treeSql(b.name, logon, district, p2), {pattern});
                        const QList<int> now = reached(c, reach, QLatin1String(b.category), "f.form_name");
                        if (p2 && QLatin1String(b.category) == QLatin1String("A")) {
                            QList<int> without = now;
                            without.removeOne(27);
                            without.removeOne(28);
                            EXPECT_EQ(without, before);
                            EXPECT_TRUE(now.contains(27) && now.contains(28));
                            newlyReached += int(now.size() - without.size());
                        } else {
                            EXPECT_EQ(now, before);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(newlyReached, 0);
}

// The status rows a logon keeps are of the parts it kept them for before, for every logon, charter
// district code and state of the charter attendance list.
TEST(FormReach, TheStatusRowsALogonKeepsAreOfThePartsItKeptBefore)
{
    for (const int logon : {2, 3, 4, 5, 6, 7}) {
        for (const qlonglong district : kDistricts) {
            // A district's LEAs stand under its own code, never a county office's.
            if (logon == 3 && tv::isCountyOfficeCode(district))
                continue;
            for (const bool listed : {false, true}) {
                QStringList now;
                for (const tv::FormPart& p : tv::formPartsSavedBy(logon, district, listed))
                    now << p.category + "/" + p.column;
                QStringList before = earlier::statusParts(logon, district, listed);
                now.sort();
                before.sort();
                EXPECT_EQ(now, before) << "logon " << logon << ", district " << district << (listed ? ", listed" : "");
            }
        }
    }
}

// ---- Every reader keeps to the table --------------------------------------------------------

// The sample logons, each with an LEA of every kind it lists (district, school) and what the
// table must say of it whatever the period.
struct Logon {
    const char* name;
    int group;
    qint64 district, school;
    const char* auRegion;
    QList<QPair<int, QPair<qint64, qint64>>> leas;  // kind of list, the LEA it shows
};
const Logon kLogons[] = {
    {"county office", 2, 10577, 0, "",
     {{2, {10577, 0}}, {3, {72630, 0}}, {4, {10577, 5730037}}, {5, {57500, 0}}, {7, {10577, 0}}}},
    {"district", 3, 72630, 0, "", {{3, {72630, 0}}, {4, {72630, 5730011}}, {5, {72630, 0}}}},
    {"charter school", 4, 72630, 5730011, "", {{4, {72630, 5730011}}}},
    {"SELPA", 5, 57500, 0, "5701", {{5, {57500, 0}}}},
    {"county auditor", 7, 10577, 0, "", {{7, {10577, 0}}}},
};

// The program tree's node of a branch of the table.
QString branchKey(const Branch& b)
{
    static const QMap<QString, QString> keys{{"COE-A", "County Offices of Education-Attendance"},
                                             {"COE-R", "County Offices of Education-Revenue Limits"},
                                             {"COE-T", "County Offices of Education-Tax"},
                                             {"SD-A", "District-Attendance"},
                                             {"SD-R", "District-Revenue Limits"},
                                             {"CA", "Charter"},
                                             {"S", "SELPA"}};
    return keys.value(QLatin1String(b.name));
}

QList<int> formsUnder(const ExportTree& tree, const QString& key)
{
    QList<int> forms;
    for (int i = 0; i < tree.count(); ++i)
        if (tree.node(i).key.at(0).isDigit() && tree.node(tree.node(i).parent).key == key)
            forms << tree.node(i).key.left(3).toInt();
    return forms;
}

class FormReaders : public ::testing::Test {
protected:
    void logOn(const Logon& l, const char* period, bool corrections)
    {
        gGlobalParam.LogonUserGroup = gGlobalParam.UserGroup = l.group;
        gGlobalParam.CountyID = 57;
        gGlobalParam.DistrictID = gGlobalParam.LogonDistrictID = l.district;
        gGlobalParam.SchoolId = l.school;
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.PeriodText = QLatin1String(period);
        gGlobalParam.ReportPeriod = gGlobalParam.PeriodText == "P-1" ? 1 : gGlobalParam.PeriodText == "P-2" ? 2 : 3;
        gGlobalParam.AURegion = QLatin1String(l.auRegion);
        gGlobalParam.AuCountyId = 0;
        gGlobalParam.bSelpaAu = false;
        gGlobalParam.ReconciliationMode = gGlobalParam.ForecastingMode = false;
        gPeriodSetting = corrections ? "PY_P2" : QString::number(gGlobalParam.ReportPeriod);
    }

    tvtest::GlobalContextGuard context;
    tvtest::PromptScope scope;
};

// For every sample logon, period and mode: the export tree offers under each branch what the
// table says the logon's export reaches for that kind of LEA; ticking both roots requests exactly
// the forms ticked; the grid lists for each kind and category what the table says the grid
// reaches; and what the grid lists but the tree does not offer is kept at the office (or, for the
// auditor, the county office's to export), each such form named by the export's line.
TEST_F(FormReaders, EveryReaderOfTheFormsAnLeaReachesKeepsToTheTable)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    for (const Logon& l : kLogons) {
        for (const char* period : kPeriods) {
            for (const bool corrections : {false, true}) {
                if (corrections && QLatin1String(period) != QLatin1String("P-2"))
                    continue;
                SCOPED_TRACE(testing::Message() << l.name << ", " << period << (corrections ? " corrections" : ""));
                logOn(l, period, corrections);
                tv::FormReach reach;
                reach.logonUserGroup = l.group;
                reach.districtId = l.district;
                reach.periodText = QLatin1String(period);
                reach.correctionP2 = corrections;

                frmExport screen(gGlobalParam);
                const ExportTree& tree = screen.programTree();
                QList<int> offered;
                for (const Branch& b : kBranches) {
                    if (!b.logons.contains(l.group))
                        continue;
                    reach.reader = tv::FormReader::ExportTree;
                    reach.leaKind = b.leaKind;
                    const QList<int> table = reached(c, reach, QLatin1String(b.category), "f.form_name");
                    const bool listed = tree.find(branchKey(b)) >= 0;
                    // A group of LEAs the screen does not list has no branch of forms.
                    if (listed || b.leaKind < 4) {
                        EXPECT_EQ(formsUnder(tree, branchKey(b)), table) << b.name;
                    }
                    if (listed)
                        offered << table;
                    for (int kept : tv::formsKeptAtOffice())
                        EXPECT_FALSE(formsUnder(tree, branchKey(b)).contains(kept)) << b.name << " " << kept;
                    if (corrections && QLatin1String(b.category) == QLatin1String("A")) {
                        EXPECT_TRUE(table.contains(27) && table.contains(28)) << b.name;
                    }
                    if (l.group == 7) {
                        EXPECT_FALSE(table.contains(89) || table.contains(30)) << b.name;
                    }
                }

                // Both roots ticked: the request carries every form ticked (once, though ticked under two groups).
                screen.itemOf(screen.tvwLEA, 0)->setCheckState(0, Qt::Checked);
                screen.itemOf(screen.tvwProgram, 0)->setCheckState(0, Qt::Checked);
                QList<int> ticked;
                for (int i = 0; i < tree.count(); ++i)
                    if (tree.node(i).key.at(0).isDigit() && tree.node(i).image == QLatin1String("All"))
                        ticked << tree.node(i).key.left(3).toInt();
                QList<int> requested;
                for (const ExportSelection::SelectedProgram& p : screen.chosenExport().programs)
                    requested << p.formNo.toInt();
                std::sort(ticked.begin(), ticked.end());
                ticked.erase(std::unique(ticked.begin(), ticked.end()), ticked.end());
                std::sort(requested.begin(), requested.end());
                EXPECT_EQ(requested, ticked);
                for (int form : ticked)
                    EXPECT_TRUE(offered.contains(form)) << form;

                // The grid of each kind the logon lists.
                for (const auto& [kind, lea] : l.leas) {
                    tv::FormListingScope grid;
                    grid.userGroup = kind;
                    grid.logonUserGroup = l.group;
                    grid.countyId = 57;
                    grid.districtId = int(lea.first);
                    grid.schoolId = int(lea.second);
                    grid.reportYear = 2003;
                    grid.reportPeriod = gGlobalParam.ReportPeriod;
                    grid.periodText = QLatin1String(period);
                    grid.correctionP2 = corrections;
                    grid.charterAttendanceListed = kind == 4;
                    tv::Initialize_Forms_status(c, grid);
                    reach.reader = tv::FormReader::Grid;
                    reach.leaKind = kind;
                    reach.districtId = lea.first;
                    for (const QString& category : tv::categoriesOf(kind)) {
                        SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << category.toStdString());
                        QList<int> listed;
                        for (tv::Recordset rs = tv::openFormListing(c, grid, std::nullopt, category); !rs.eof();
                             rs.moveNext())
                            listed << rs.value("FORM_NO").toInt();
                        EXPECT_EQ(listed, reached(c, reach, category, "f.FORM_NAME COLLATE NOCASE"));
                        if (corrections && category == QLatin1String("A")) {
                            EXPECT_TRUE(listed.contains(27) && listed.contains(28));
                        }

                        // What the grid lists and the export tree never offers for the kind stays with the office.
                        tv::FormReach exported = reach;
                        exported.reader = tv::FormReader::ExportTree;
                        const QList<int> offeredForKind = reached(c, exported, category, "f.form_name");
                        for (int form : listed) {
                            if (offeredForKind.contains(form))
                                continue;
                            EXPECT_TRUE(tv::formsKeptAtOffice().contains(form) || (l.group == 7 && (form == 89 || form == 30)))
                                << form;
                        }
                    }
                    reach.districtId = l.district;
                }
            }
        }
    }
}

// The forms kept at the office, handed to an export for an LEA that saves them, each get the
// line that says they stay home.
TEST_F(FormReaders, AnExportHandedAFormKeptAtTheOfficeNamesIt)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    for (const int formNo : tv::formsKeptAtOffice()) {
        for (const auto& [leaType, district] : {QPair<int, qint64>{2, 10577}, QPair<int, qint64>{3, 72630}}) {
            const QString name = c.scalar("SELECT FORM_NAME FROM ZAV_VELK_FORMS WHERE FORM_NO = ?", {formNo}).toString();
            const int programType = c.scalar("SELECT PROGRAM_TYPE FROM ZAV_VELK_FORMS WHERE FORM_NO = ?", {formNo}).toInt();
            if (!tv::formOfLeaKind(formNo, programType, leaType))
                continue;
            SCOPED_TRACE(testing::Message() << "form " << formNo << ", LEA " << district);
            ExportRun::Request request;
            request.leas = {{QString::number(district), "0000000", "", "", "57", "NO", QString::number(leaType), "", "", "1"}};
            request.programs = {{name, QString::number(formNo), name, QString::number(programType)}};
            request.partial = true;
            request.programExportType = 3;
            const QString folder = db.folder() + "/Export";
            QDir().mkpath(folder);
            ExportRun run(c, tvtest::countyOfficeLogon(2003, 2), folder, QStringLiteral("WQX"));
            run.kdfLimits = {1, 8192};
            const ExportRun::Result result = run.run(request);
            EXPECT_FALSE(result.exported);
            EXPECT_TRUE(result.log.contains("\t\tLEA: " + QString::number(district) + "\t\t-- Not applicable for Export."))
                << result.log.toStdString();
        }
    }
}

} // namespace
