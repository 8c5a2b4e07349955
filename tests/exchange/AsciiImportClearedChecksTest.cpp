// The ASCII import names each edit check it clears, its own form's and the forms computed from
// it, with the line and step the certified import gives, inside the import's one transaction.
#include "exchange/AsciiExport.h"
#include "exchange/AsciiImport.h"
#include "exchange/frmImportAscii.h"

#include "core/clsGlobalParam.h"
#include "core/frmMessageBox.h"
#include "core/Utilities.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "support/ExchangeSetUp.h"
#include "shell/LaunchTargets.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using tv::exchange::AsciiImport;
using tv::exchange::AsciiImportContext;

constexpr int kYesToAll = 1;

class AsciiImportClearedChecksTest : public ::testing::Test {
public:
    tv::Connection& c() { return m_db.connection(); }

    // The ASCII export of one form of one LEA, as the export screen writes it.
    QByteArray exported(const QString& form, int formNo, const QString& district, int period, const QString& school)
    {
        return tvtest::asciiExportOf(c(), m_dir.filePath(QStringLiteral("export.txt")), form, formNo, district, period,
                                     school);
    }

    // A status row of 2003 in county 57 with rows, errors and warnings, checked or not.
    void status(int period, qint64 district, qint64 school, int form, bool checked)
    {
        c().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                    "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE) VALUES (2003, ?, 57, ?, "
                    "?, ?, 1, 2, 1, ?)",
                    {period, district, school, form, checked ? QVariant("2003-12-01T00:00:00") : QVariant()});
    }

    QString checkOf(int period, qint64 district, qint64 school, int form)
    {
        return c().scalar("SELECT ifnull(LAST_EDIT_CHECK_DATE, 'none') FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                          "PERIOD_ID = ? AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                          {period, district, school, form})
            .toString();
    }

    int errorsOf(int period, qint64 district, qint64 school, int form)
    {
        return c().scalar("SELECT NUM_ERROR FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                          "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                          {period, district, school, form})
            .toInt();
    }

    tvtest::TestDatabase m_db;
    QTemporaryDir m_dir;
};

// The lines of the log that name a cleared check, in their order.
QStringList clearedLines(const QString& log)
{
    QStringList lines;
    for (const QString& line : log.split(QStringLiteral("\r\n")))
        if (line.startsWith(QLatin1String("Edit Check Cleared: ")))
            lines << line;
    return lines;
}

struct Row {
    int period;
    qint64 school;
    int form;
    bool checked;  // before the import
    bool reached;  // by the import: its check (a line where it had one) and its counts gone
};

struct Case {
    const char* name;
    const char* table;
    int formNo, period;
    qint64 district, school;
    QVector<Row> rows;
    QStringList lines;  // the log's lines naming a cleared check
};

// The fault: the ASCII import cleared its own form's check and those of the forms computed from
// it without a word: the next export left them home, "Export Failed: no edit check …".
TEST_F(AsciiImportClearedChecksTest, EachCheckTheImportClearsIsNamedWithItsStep)
{
    // The line of a check cleared: its LEA, period and form, why, and the step that checks it again.
    const auto line = [](const char* lea, const char* period, const char* form, const QString& why) {
        return QStringLiteral("Edit Check Cleared: LEA %1, FY 2003-04 %2, %3: %4 Open the form and Check/Save it, then "
                              "export it.")
            .arg(QLatin1String(lea), QLatin1String(period), QLatin1String(form), why);
    };
    const QString own = QStringLiteral("this import wrote its rows, so its edit check was cleared: no check has read them.");
    const auto from = [](const char* form) {
        return QStringLiteral("it is computed from the %1 this import brought, so its edit check was cleared, as a save "
                              "of that form clears it.")
            .arg(QLatin1String(form));
    };
    const char* district = "Attendance School District";
    const char* charter = "Attendance Charter School - Block Grant";
    const char* county = "Attendance COE";
    const char* smallHigh = "Small High School ROC/P ADA/Service Allocation";
    const Case cases[] = {
        {"a district's form 21 (the district's forms computed from it, whatever their school)",
         "ATT_SD", 21, 2, 72630, 0,
         {{2, 0, 21, true, true}, {2, 0, 110, true, true}, {2, 0, 111, false, true}, {2, 5730060, 95, true, true},
          {3, 0, 110, true, false}},
         {line("72630 0000000", "P-2", district, own),
          line("72630 0000000", "P-2", "New Necessary Small Continuation High School -ADA", from(district)),
          line("72630 5730060", "P-2", smallHigh, from(district))}},
        {"nothing checked: no line, the counts of a form computed from it gone as a save clears them", "ATT_SD", 21, 2,
         72630, 0,
         {{2, 0, 21, false, true}, {2, 0, 110, false, true}, {3, 0, 110, true, false}}, {}},
        {"a charter school's form 45 in P-2 (its own school's later period and form 50)",
         "ATT_CS_BG_U", 45, 2, 72630, 5730011,
         {{2, 5730011, 45, true, true}, {3, 5730011, 45, true, true}, {2, 5730011, 50, true, true},
          {2, 5730045, 50, true, false}},
         {line("72630 5730011", "P-2", charter, own), line("72630 5730011", "Annual", charter, from(charter)),
          line("72630 5730011", "P-2", "Basic Aid Supplement Charter School", from(charter))}},
        {"the county office's form 26, unchecked itself", "AttCoe", 26, 2, 10577, 0,
         {{2, 0, 26, false, true}, {2, 0, 95, true, true}, {2, 0, 88, true, true}},
         {line("10577 0000000", "P-2", "SELPA ADA Allocation", from(county)),
          line("10577 0000000", "P-2", smallHigh, from(county))}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tvtest::TestDatabase fresh;  // each case on a sample database of its own (c() follows it)
        // A district's attendance row to export, where the sample holds none.
        c().execute("INSERT OR IGNORE INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                    "ELEM_REGSCHL_KINDER) VALUES (2003, 2, 57, 72630, 0, 7.25)");
        const QByteArray file = exported(QLatin1String(k.table), k.formNo, QString::number(k.district), k.period,
                                         QStringLiteral("%1").arg(k.school, 7, 10, QLatin1Char('0')));
        for (const Row& r : k.rows)
            status(r.period, k.district, r.school, r.form, r.checked);
        AsciiImport run(c(), tvtest::asciiCountyOffice(c(), 2003, k.period));
        run.ask = [](const QString&, const QString&) { return kYesToAll; };
        ASSERT_TRUE(run.check(file)) << run.refusalText().toStdString();
        const QString log = run.importRows();
        EXPECT_EQ(clearedLines(log).join(QLatin1Char('\n')).toStdString(), k.lines.join(QLatin1Char('\n')).toStdString())
            << log.toStdString();
        for (const Row& r : k.rows) {
            EXPECT_EQ(checkOf(r.period, k.district, r.school, r.form),
                      r.checked && !r.reached ? QStringLiteral("2003-12-01T00:00:00") : QStringLiteral("none"))
                << r.form << " P" << r.period << " school " << r.school;
            EXPECT_EQ(errorsOf(r.period, k.district, r.school, r.form), r.reached ? 0 : 2)
                << r.form << " P" << r.period << " school " << r.school;
        }
    }
}

// The checks are cleared, and named, inside the import's one transaction: a failure before its
// commit leaves every check and count as it was, and no line claims a clearing.
TEST_F(AsciiImportClearedChecksTest, AFailedImportLeavesEveryCheck)
{
    const QByteArray file = exported(QStringLiteral("AttCoe"), 26, QStringLiteral("10577"), 2, QStringLiteral("0000000"));
    for (int form : {26, 95, 88})
        status(2, 10577, 0, form, true);
    const QString before = tvtest::dump(c());
    AsciiImport run(c(), tvtest::asciiCountyOffice(c()));
    run.ask = [](const QString&, const QString&) { return kYesToAll; };
    ASSERT_TRUE(run.check(file)) << run.refusalText().toStdString();
    run.faultHook = [](const QString& stage) {
        if (stage == QLatin1String("commit"))
            throw tv::DbError(QStringLiteral("disk full"));
    };
    EXPECT_THROW(run.importRows(), tv::DbError);
    EXPECT_EQ(tvtest::dump(c()).toStdString(), before.toStdString());
    EXPECT_EQ(c().transactionDepth(), 0);
}

// Through the import screen, as the county office takes a file: the operation log it shows names
// each check the import cleared.
TEST_F(AsciiImportClearedChecksTest, TheScreensLogNamesTheClearedChecks)
{
    tvtest::GlobalContextGuard keep;
    gGlobalParam.LogonUserGroup = 2;
    gGlobalParam.LogonCountyID = 57;
    gGlobalParam.LogonDistrictID = 10577;
    gGlobalParam.ReportYear = 2003;
    gGlobalParam.ReportPeriod = 2;
    QFile f(m_dir.filePath(QStringLiteral("form 26.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(exported(QStringLiteral("AttCoe"), 26, QStringLiteral("10577"), 2, QStringLiteral("0000000")));
    f.close();
    status(2, 10577, 0, 26, true);

    QStringList logs;
    const auto previous = tv::setTransferStatusHandler([&](const QString& text) { logs << text; });
    frmImportAscii::registerScreen();
    tvtest::PromptScope prompts;
    prompts->queueDialog([&](QDialog& d) {
        auto& screen = dynamic_cast<frmImportAscii&>(d);
        prompts->queueDialog([&](QDialog& files) {
            dynamic_cast<QFileDialog&>(files).selectFile(f.fileName());
            return int(QDialog::Accepted);
        });
        prompts->queueDialog([](QDialog& q) {
            dynamic_cast<frmMessageBox&>(q).cmdAction(2)->click();  // Yes to All
            return int(QDialog::Accepted);
        });
        screen.cmdAction->click();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(tv::openLaunchTarget("frmImportAscii", {nullptr, QString(), nullptr}));
    tv::setTransferStatusHandler(previous);

    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains("Edit Check Cleared: LEA 10577 0000000, FY 2003-04 P-2, Attendance COE: this import wrote "
                                 "its rows, so its edit check was cleared: no check has read them. Open the form and "
                                 "Check/Save it, then export it.\r\n"))
        << logs[0].toStdString();
    EXPECT_TRUE(logs[0].endsWith("Import Operation Completed.")) << logs[0].toStdString();
    EXPECT_EQ(checkOf(2, 10577, 0, 26), QStringLiteral("none"));
}

} // namespace
