// What the export screen lets a user tick, its run carries or names. For each kind of logon the
// screen's real trees are ticked as a user ticks them, Export is pressed and the questions
// answered: every ticked form of every ticked LEA of its group is in the file and taken at a fresh
// receiver, or the LEA has its line under the form's group; the checked forms of an LEA the list
// has closed are named. Before, ticking a tree's root left it "Some" wherever a SELPA group is
// listed, so the closed LEA's line never came, and a district's SELPA forms were dropped unnamed.
#include "core/DatabaseBuilder.h"
#include "core/FormKinds.h"
#include "core/modCOE.h"
#include "core/Utilities.h"
#include "core/modMain.h"
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"
#include "exchange/frmExport.h"
#include "support/ExchangeSetUp.h"
#include "support/ExportScreenSteps.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("WQX");

struct LogonCase {
    const char* name;
    int logonGroup;
    qint64 district, school;
    const char* auRegion;          // of a SELPA logon
    QStringList leaTicks, programTicks;  // keys of the nodes ticked, in order
    QStringList before;            // statements run before the screen opens
    QStringList said;              // lines the log must hold
};

const QString kClosed = QStringLiteral("-- Not Exported: the LEA list (as Get Latest brought it) closes this LEA");
const QString kSelpaHome = QStringLiteral("-- Not applicable for Export: the SELPA forms travel only for the SELPA itself");

const LogonCase kCases[] = {
    {"county office, its whole list", 2, 10577, 0, "", {"root"}, {"root"},
     {"UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND "
      "SCHOOL_DISTRICT_ID = 72640 AND SCHOOL_ID = 0"},
     {"\t\tLEA: 72640\t\t" + kClosed}},
    {"district, its whole list", 3, 72630, 0, "", {"root"}, {"root"},
     {"UPDATE qor_leas SET CHARTER_ID = 'Y' WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND "
      "SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 5730045",
      "UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND "
      "SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 5730011"},
     {"\t\tLEA: 72630-5730011\t" + kClosed}},
    // Its only charter school closed: the group stays, empty, and ticking it names the school's forms.
    {"district, its only charter school closed", 3, 72630, 0, "", {"root"}, {"root"},
     {"UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND "
      "SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 5730011"},
     {"\t\tLEA: 72630-5730011\t" + kClosed}},
    {"charter school", 4, 72630, 5730011, "", {"root"}, {"root"}, {}, {}},
    {"county auditor", 7, 10577, 0, "", {"root"}, {"root"}, {}, {}},
    {"SELPA", 5, 57500, 0, "5701", {"SELPA(s)"}, {"SELPA"}, {}, {"\t\tLEA: 72620-570102\t" + kSelpaHome}},
    {"district, its SELPA forms", 3, 72620, 0, "", {"SELPA(s)"}, {"SELPA"}, {},
     {"\t\tLEA: 72620-570102\t" + kSelpaHome}},
    {"county office, the SELPA list", 2, 10577, 0, "", {"SELPA(s)"}, {"SELPA"}, {},
     {"\t\tLEA: 57500-5701\t-- Number of Records Exported = "}},
};

// The program-tree group that pairs with an LEA-tree group.
const QMap<QString, QString> kPartners{{"County Offices of Education", "County Offices of Education"},
                                       {"District(s)", "District"},
                                       {"Charter School(s)", "Charter"},
                                       {"SELPA(s)", "SELPA"}};

// The group under the root that holds a node.
QString groupOf(const ExportTree& tree, int index)
{
    while (tree.node(index).parent > 0)
        index = tree.node(index).parent;
    return tree.node(index).key;
}

// The log's lines under each "Export Group:" header, by the group's name.
QMap<QString, QString> sections(const QString& log)
{
    QMap<QString, QString> bodies;
    const QStringList parts = log.split(QStringLiteral("Export Group: "));
    for (int i = 1; i < parts.size(); ++i)
        bodies[parts[i].section(QStringLiteral("\r\n"), 0, 0)] += parts[i];
    return bodies;
}

struct Pair {
    int formNo;
    qint64 district, school;
};

QString statusOf(tv::Connection& c, const Pair& p)
{
    return c.scalar("SELECT NUM_RECORD || ':' || CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                    "PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                    {p.district, p.school, p.formNo})
        .toString();
}

class ExportScreenTrees : public ::testing::Test {
protected:
    void SetUp() override { previousLog = tv::setTransferStatusHandler([this](const QString& log) { logs << log; }); }
    void TearDown() override { tv::setTransferStatusHandler(previousLog); }

    void logOn(const LogonCase& k)
    {
        gGlobalParam.LogonUserGroup = gGlobalParam.UserGroup = k.logonGroup;
        gGlobalParam.CountyID = 57;
        gGlobalParam.DistrictID = gGlobalParam.LogonDistrictID = k.district;
        gGlobalParam.SchoolId = k.school;
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        gGlobalParam.PeriodText = "P-2";
        gGlobalParam.AURegion = QLatin1String(k.auRegion);
        gGlobalParam.AuCountyId = 0;
        gGlobalParam.bSelpaAu = false;
        gGlobalParam.bDifferentSelpaLocation = false;
        gGlobalParam.DistrictName = "Sample LEA";
        gGlobalParam.EditSchoolName = "Sample School";
        gGlobalParam.AuName = "Tallyvane Sample SELPA";
        gGlobalParam.Username = "Jordan Okafor";
        gGlobalParam.ReconciliationMode = gGlobalParam.ForecastingMode = false;
        gPeriodSetting = "P2";
    }

    tvtest::GlobalContextGuard context;
    tvtest::PromptScope scope;
    tvtest::ScriptedPrompts& prompts = scope.prompts();
    QStringList logs;
    tv::TransferStatusHandler previousLog;
};

TEST_F(ExportScreenTrees, EveryTickedFormOfEveryTickedLeaTravelsOrHasItsLine)
{
    for (const LogonCase& k : kCases) {
        SCOPED_TRACE(k.name);
        logs.clear();
        tvtest::TestDatabase db;
        tv::Connection& c = db.connection();
        tv::keyStoredRows(c);
        c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-01T09:00:00', "
                  "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                  "COUNTY_ID = 57 AND NUM_RECORD > 0");
        for (const QString& sql : k.before)
            c.execute(sql);
        logOn(k);

        frmExport f(gGlobalParam);
        f.exportFolder = db.folder() + "/Export/";
        for (const QString& key : k.leaTicks)
            tvtest::tickExportNode(f, f.tvwLEA, key);
        for (const QString& key : k.programTicks)
            tvtest::tickExportNode(f, f.tvwProgram, key);
        tvtest::answerCertificationQuestions(prompts);
        QTest::mouseClick(f.cmdStart, Qt::LeftButton);
        ASSERT_EQ(logs.size(), 1) << (prompts.asked.isEmpty() ? std::string() : prompts.asked.last().text.toStdString());
        const QString& log = logs[0];
        const QMap<QString, QString> groups = sections(log);

        const ExportTree& leas = f.leaTree();
        const ExportTree& programs = f.programTree();
        QVector<Pair> travelled;
        int pairs = 0;
        for (int p = 0; p < programs.count(); ++p) {
            const ExportTree::Node& form = programs.node(p);
            if (!form.key.at(0).isDigit())
                continue;
            const int formNo = form.key.left(3).toInt();
            // The forms that stay with the office are never offered.
            EXPECT_FALSE(tv::formsKeptAtOffice().contains(formNo)) << formNo;
            if (form.image != QLatin1String("All"))
                continue;
            for (int l = 0; l < leas.count(); ++l) {
                const ExportTree::Node& lea = leas.node(l);
                if (!lea.key.at(0).isDigit() || lea.image != QLatin1String("All")
                    || kPartners.value(groupOf(leas, l)) != groupOf(programs, p))
                    continue;
                ++pairs;
                const ExportSelection::LeaRow& row = f.LeaTreeRows()[l];
                const qint64 district = row.value(0).toLongLong(), school = row.value(1).toLongLong();
                const QString code = school > 0 ? QRegularExpression::escape(row.value(0) + "-" + row.value(1))
                                                : QRegularExpression::escape(row.value(0))
                                                      + (row.value(7).isEmpty()
                                                             ? QString()
                                                             : "(?:-" + QRegularExpression::escape(row.value(7)) + ")?");
                const QRegularExpression line("\t\tLEA: " + code + "\t+(-- [^\r\n]*)");
                const QRegularExpressionMatch said = line.match(groups.value(form.text));
                // The SELPA list's forms are told of, for an LEA they do not travel for, only where
                // it holds rows of them.
                const bool holds = c.scalar("SELECT NUM_RECORD > 0 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                            "PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? "
                                            "AND FORM_NO = ?",
                                            {district, school, formNo})
                                       .toInt()
                                   == 1;
                if (said.captured(1).startsWith(kSelpaHome)) {
                    EXPECT_TRUE(holds) << "form " << formNo << " of " << district << "-" << school << " holds no rows";
                }
                if (!said.hasMatch() && groupOf(programs, p) == QLatin1String("SELPA") && !holds)
                    continue;
                EXPECT_TRUE(said.hasMatch()) << "form " << formNo << " of LEA " << row.value(0).toStdString() << "-"
                                             << row.value(1).toStdString() << " has no line:\n"
                                             << log.toStdString();
                if (said.captured(1).startsWith(QLatin1String("-- Number of Records Exported = ")))
                    travelled.append({formNo, district, school});
            }
        }
        EXPECT_GT(pairs, 0);
        for (const QString& part : k.said)
            EXPECT_TRUE(log.contains(part)) << part.toStdString() << "\n" << log.toStdString();
        if (!log.contains(kClosed)) {
            EXPECT_FALSE(log.contains("Not Completed")) << log.toStdString();
        }

        if (travelled.isEmpty()) {
            EXPECT_TRUE(f.lastFileName.isEmpty()) << log.toStdString();
            continue;
        }
        // A fresh receiver, the county office of the county, which holds none of those status rows.
        ASSERT_FALSE(f.lastFileName.isEmpty()) << log.toStdString();
        QTemporaryDir receiverFolder;
        const QString receiverPath = QDir(receiverFolder.path()).filePath(QStringLiteral("receiver.db"));
        tv::createDatabase(receiverPath, true);
        tv::Connection to(receiverPath);
        to.open();
        for (const Pair& p : travelled)
            to.execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
                       "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                       {p.district, p.school, p.formNo});
        ImportRun import(to, tvtest::countyOffice(2003, 2), kPassword);
        import.ask = [](const QString&, const QString&) { return 1; };
        ASSERT_TRUE(import.bDatabaseValid(QDir(f.exportFolder).filePath(f.lastFileName))) << import.refusal().toStdString();
        QString taken;
        ASSERT_TRUE(import.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(9, 0)))) << import.refusal().toStdString();
        for (const Pair& p : travelled)
            EXPECT_EQ(statusOf(to, p), statusOf(c, p)) << "form " << p.formNo << " of " << p.district << "-" << p.school;
    }
}

}  // namespace
