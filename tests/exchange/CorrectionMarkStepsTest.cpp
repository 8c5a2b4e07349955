// A correction mark no mode of the logon reads (a P-1 form marked "Yes", a SELPA logon's P-2
// form marked "Yes"), stored as another machine or an outside write stores it: the export leaves
// the form home with a step the logon can take instead of refusing the run or naming a mode the
// logon cannot enter, and that step, taken on the form's real screen, mends it; the export then
// ends complete and a fresh county office takes the file. A P-1 mark of a database of the
// previous order is brought to "No" by the start's upgrade, which names the row.
#include "core/CertificateOrderUpgrade.h"
#include "core/DatabaseBuilder.h"
#include "core/FormStatus.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "core/Utilities.h"
#include "core/modValidationCalculation.h"
#include "core/PeriodSettings.h"
#include "exchange/ExportCertified.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ImportCertified.h"
#include "exchange/frmExport.h"
#include "screens/district/frmATT_SD.h"
#include "shell/LogonService.h"
#include "support/CertifiedFiles.h"
#include "support/ExchangeSetUp.h"
#include "support/ExportScreenSteps.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("WQX");
const QString kRow = QStringLiteral(" FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND COUNTY_ID = 57 "
                                    "AND SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 0 AND FORM_NO = 21");

class CorrectionMarkSteps : public tvtest::ScreenFixture<tv::EntryScreen> {
protected:
    tvtest::BuiltComponentsScope components;

    void TearDown() override
    {
        ScreenFixture::TearDown();
        gPeriodSetting.clear();
    }

    // Tallyvane Union High's P-1 attendance, certified, and marked a correction with its reason
    // and note, as another machine's database holds it.
    void storeMarkedP1Attendance()
    {
        tv::Connection& c = db.connection();
        c.execute("DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72620");
        c.execute("CREATE TEMP TABLE p1 AS SELECT * FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                  "SCHOOL_DISTRICT_ID = 72620");
        c.execute("UPDATE temp.p1 SET PERIOD_ID = 1");
        c.execute("INSERT INTO ATT_SD SELECT * FROM temp.p1");
        c.execute("DROP TABLE temp.p1");
        tv::keyStoredRows(c, {"ATT_SD"});
        const int rows = c.scalar("SELECT count(*) FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
                                  "SCHOOL_DISTRICT_ID = 72620")
                             .toInt();
        ASSERT_GT(rows, 0);
        c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                  "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, "
                  "CERTIFICATE_NUMBER, PY_FORMS_CORRECTED, PY_REASON_CODE, PY_CORRECTION_NOTE) VALUES (2003, 1, 57, "
                  "72620, 0, 21, ?, 0, '2003-10-04T10:00:00', '2003-10-04T09:00:00', ?, 'Yes', 1, 'Recounted')",
                  {rows, tv::storedGroupCertKey(c, "ATT_SD",
                                                {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"},
                                                {2003, 1, 57, 72620, 0})
                             .key});
    }

    ExportRun::Result exportP1()
    {
        ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 1);
        ctx.logonUserGroup = ctx.userGroup = 3;
        ctx.districtId = ctx.logonDistrictId = 72620;
        ExportRun::Request request;
        request.leas = {{"72620", "0000000", "", "", "57", "NO", "3", "", "", "1"}};
        request.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
        request.partial = true;
        request.programExportType = 3;
        const QString folder = db.folder() + "/Export";
        QDir().mkpath(folder);
        ExportRun run(db.connection(), ctx, folder, kPassword);
        run.kdfLimits = {1, 8192};
        ExportRun::Result result = run.run(request);
        if (result.exported)
            m_file = QDir(folder).filePath(result.fileName);
        return result;
    }

    // A fresh county office takes the file whole, the form's status row as sent.
    void takenAtAFreshReceiver()
    {
        ASSERT_FALSE(m_file.isEmpty());
        tvtest::TestDatabase fresh;
        tv::Connection& to = fresh.connection();
        to.execute("DELETE" + kRow);
        ImportRun import(to, tvtest::countyOffice(2003, 1), kPassword);
        import.ask = [](const QString&, const QString&) { return 1; };
        ASSERT_TRUE(import.bDatabaseValid(m_file)) << import.refusal().toStdString();
        QString taken;
        ASSERT_TRUE(import.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(9, 0)))) << import.refusal().toStdString();
        EXPECT_FALSE(taken.contains("Not Imported")) << taken.toStdString();
        const QString status = "SELECT NUM_RECORD || ':' || CERTIFICATE_NUMBER || ':' || PY_FORMS_CORRECTED" + kRow;
        EXPECT_EQ(to.scalar(status).toString(), db.connection().scalar(status).toString());
    }

    QString m_file;
};

// Stored at this order (an outside write): the line names the form's Check/Save, which here
// records the form as no correction; taken on the real screen, the form travels.
TEST_F(CorrectionMarkSteps, AP1MarkIsClearedByTheCheckSaveItsLineNames)
{
    storeMarkedP1Attendance();
    ASSERT_FALSE(HasFatalFailure());
    const ExportRun::Result before = exportP1();
    EXPECT_FALSE(before.refused) << before.message.toStdString();
    EXPECT_TRUE(before.log.contains("\t\tLEA: 72620\t\t-- Not Exported: ")) << before.log.toStdString();
    EXPECT_TRUE(before.log.contains("Open the form and Check/Save it, which here records it as no correction"))
        << before.log.toStdString();
    EXPECT_FALSE(before.log.contains("Corrected >")) << before.log.toStdString();
    EXPECT_TRUE(before.log.endsWith("Export Operation Not Completed: 1 group(s) not exported.")) << before.log.toStdString();

    // The step, as the district takes it: P-1, the form's screen, Check/Save.
    clsGlobalParam context = tvtest::sampleFormContext(
        {72620, "Tallyvane Union High", 1, 21, "ATT_SD", "Attendance School District"});
    context.UserGroup = context.LogonUserGroup = 3;
    context.GradeEditLow = 9;
    context.GradeEditHigh = 12;
    context.RocpType = 2;
    gPeriodSetting = QStringLiteral("1");
    ASSERT_TRUE(ComponentStatus(2003, 1));
    tv::EntryScreen& screen = openScreen(context, [](const clsGlobalParam& g) -> tv::EntryScreen* { return new frmATT_SD(g); });
    click(screen.cmdEditCheck);
    EXPECT_EQ(db.connection()
                  .scalar("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE || ':' || quote(PY_CORRECTION_NOTE)" + kRow)
                  .toString(),
              "No:0:NULL");
    m_form.reset();

    const ExportRun::Result after = exportP1();
    ASSERT_TRUE(after.exported) << after.log.toStdString();
    EXPECT_TRUE(after.log.endsWith("\r\n\r\nExport Operation Completed.")) << after.log.toStdString();
    takenAtAFreshReceiver();
}

// Stored by the previous order: the start's upgrade brings the mark to "No" once, naming the
// row and what it dropped, and the export then takes the form.
TEST_F(CorrectionMarkSteps, AP1MarkOfThePreviousOrderIsBroughtToNoByTheUpgradeWhichNamesIt)
{
    storeMarkedP1Attendance();
    ASSERT_FALSE(HasFatalFailure());
    tv::Connection& c = db.connection();
    // Both LEAs marked corrected: 72620 by its P-1 form alone, 72630 by a P-1 form (a reason and
    // no note) and a P-2 correction, which stays.
    c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "FORM_NO, NUM_RECORD, PY_FORMS_CORRECTED, PY_REASON_CODE, PY_CORRECTION_NOTE) VALUES (2003, 1, 57, 72630, 0, "
              "21, 1, 'Yes', 2, NULL), (2003, 2, 57, 72630, 0, 21, 1, 'Yes', 2, 'Recounted')");
    c.execute("UPDATE qor_leas SET PY_LEA_CORRECTED = 'Yes' WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID IN (72620, "
              "72630) AND SCHOOL_ID = 0");
    c.execute(QStringLiteral("PRAGMA user_version = %1").arg(tv::kCertificateOrder - 1));
    const tv::CertificateUpgrade upgrade = tv::bringCertificatesToOrder(c, db.path());
    ASSERT_TRUE(upgrade.recorded);
    ASSERT_EQ(upgrade.marks.size(), 2);
    EXPECT_EQ(upgrade.p1Marks, 2);
    EXPECT_EQ(upgrade.leasUnmarked, 1);
    const auto leaMark = [&](int district) {
        return c.scalar(QStringLiteral("SELECT PY_LEA_CORRECTED FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                                       "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0"),
                        {district})
            .toString();
    };
    EXPECT_EQ(leaMark(72620), "No");
    EXPECT_EQ(leaMark(72630), "Yes");
    // Said as what it is: P-1 forms marked as corrections, not marks that were neither "Yes" nor
    // "No"; the lines below are said to be of P-1, and one reason alone "was" dropped.
    const QString text = tv::upgradeText(upgrade);
    EXPECT_TRUE(text.contains("its P-1 forms marked as corrections, which P-1 has no mode for, now read \"No\", and the "
                              "LEAs left with no correction are no longer marked as corrected"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("neither")) << text.toStdString();
    EXPECT_TRUE(text.contains("The 2 lines below name each change, by LEA; a P-1 line names a form that was marked as a "
                              "correction, with the reason and note it held: P-1 has no corrections mode (Period > "
                              "Corrected offers P-2 and Annual), so no screen, export or import takes a P-1 form as a "
                              "correction."))
        << text.toStdString();
    EXPECT_TRUE(upgrade.marks[1].startsWith("LEA 72630-0, FY 2003-04 P-1, ")) << upgrade.marks[1].toStdString();
    EXPECT_TRUE(upgrade.marks[1].contains("(code 2) was dropped with it (the backup keeps it).")) << upgrade.marks[1].toStdString();
    EXPECT_TRUE(upgrade.marks[0].startsWith("LEA 72620-0, FY 2003-04 P-1, ")) << upgrade.marks[0].toStdString();
    // Each line names its own change; why is said once, above them.
    EXPECT_TRUE(upgrade.marks[0].contains("its correction mark \"Yes\" now reads \"No\". Its reason "))
        << upgrade.marks[0].toStdString();
    EXPECT_FALSE(upgrade.marks[0].contains("corrections mode")) << upgrade.marks[0].toStdString();
    EXPECT_TRUE(upgrade.marks[0].contains("and note \"Recounted\" were dropped")) << upgrade.marks[0].toStdString();
    EXPECT_TRUE(tv::upgradeRows(upgrade).contains(upgrade.marks[0]));
    EXPECT_EQ(c.scalar("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE || ':' || quote(PY_CORRECTION_NOTE)" + kRow)
                  .toString(),
              "No:0:NULL");

    const ExportRun::Result after = exportP1();
    ASSERT_TRUE(after.exported) << after.log.toStdString();
    EXPECT_TRUE(after.log.endsWith("\r\n\r\nExport Operation Completed.")) << after.log.toStdString();
    takenAtAFreshReceiver();
}

// The SELPA's own forms of P-2 marked "Yes": its logon has no P-2 corrections mode (the logon
// moves it to Annual), so the export screen's run is not refused with a mode it cannot enter;
// each form stays home with the save that mends it, and the rest of the file travels.
TEST_F(CorrectionMarkSteps, ASelpaLogonsP2MarkIsLeftHomeWithAStepItsLogonCanTake)
{
    tv::Connection& c = db.connection();
    tv::keyStoredRows(c);
    c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-01T09:00:00', "
              "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
              "COUNTY_ID = 57 AND NUM_RECORD > 0");
    const QVariant form = c.scalar("SELECT min(s.FORM_NO) FROM LEA_FORMS_STATUS s JOIN ZAV_VELK_FORMS f ON f.FORM_NO = "
                                   "s.FORM_NO WHERE s.FISCAL_YEAR = 2003 AND s.PERIOD_ID = 2 AND s.SCHOOL_DISTRICT_ID = "
                                   "57500 AND s.NUM_RECORD > 0 AND f.CATEGORY = 'S'");
    ASSERT_FALSE(form.isNull());
    c.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 1, PY_CORRECTION_NOTE = 'Late' "
              "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 57500 AND FORM_NO = ?",
              {form});

    // The SELPA's logon in P-2, which offers it no corrections mode.
    gGlobalParam.ReportPeriod = 2;
    gGlobalParam.LogonUserGroup = gGlobalParam.UserGroup = 5;
    gGlobalParam.CountyID = 57;
    gGlobalParam.DistrictID = gGlobalParam.LogonDistrictID = 57500;
    gGlobalParam.SchoolId = 0;
    gGlobalParam.ReportYear = 2003;
    gGlobalParam.PeriodText = "P-2";
    gPeriodSetting = QStringLiteral("P2");
    gGlobalParam.AURegion = QStringLiteral("5701");
    gGlobalParam.AuCountyId = 0;
    gGlobalParam.bSelpaAu = gGlobalParam.bDifferentSelpaLocation = false;
    gGlobalParam.AuName = "Tallyvane Sample SELPA";
    gGlobalParam.Username = "Jordan Okafor";
    gGlobalParam.ReconciliationMode = gGlobalParam.ForecastingMode = false;

    QStringList logs;
    const tv::TransferStatusHandler previous = tv::setTransferStatusHandler([&](const QString& log) { logs << log; });
    {
        frmExport f(gGlobalParam);
        f.exportFolder = db.folder() + "/Export/";
        tvtest::tickExportNode(f, f.tvwLEA, "SELPA(s)");
        tvtest::tickExportNode(f, f.tvwProgram, "SELPA");
        tvtest::answerCertificationQuestions(answers());
        QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    }
    tv::setTransferStatusHandler(previous);
    ASSERT_EQ(logs.size(), 1) << (answers().asked.isEmpty() ? std::string() : answers().asked.last().text.toStdString());
    EXPECT_FALSE(answers().wasAsked("Cannot export in this mode"));
    EXPECT_TRUE(logs[0].contains("A SELPA's and a county auditor's logon have no P-2 corrections mode"))
        << logs[0].toStdString();
    EXPECT_TRUE(logs[0].contains("Open the form and Check/Save it, which here records it as no correction") ||
                logs[0].contains("Open the form and Save it, which here records it as no correction"))
        << logs[0].toStdString();
    EXPECT_FALSE(logs[0].contains("Corrected > P-2")) << logs[0].toStdString();
    EXPECT_TRUE(logs[0].contains("-- Number of Records Exported = ")) << logs[0].toStdString();
}

// A file of the SELPA's own P-2 forms whose placements row is marked "Yes", as an older version's
// export carried it: a SELPA's receiver has no P-2 corrections mode to take it in, so its refusal
// names none and gives the reason, with the step at the sender; that step (this version's export
// at the sender) leaves the form home and sends the rest, which the SELPA then takes.
TEST(SelpaCorrectionImport, TheRefusalNamesNoModeTheLogonLacksAndTheSendersStepIsTaken)
{
    QTemporaryDir files;
    tvtest::TestDatabase sender;
    tv::Connection& from = sender.connection();
    const QString ofSelpa = QStringLiteral(" FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                           "SCHOOL_DISTRICT_ID = 57500 AND FORM_NO = ?");
    for (const auto& [form, table] : {std::pair{101, "SeNpsLci"}, std::pair{102, "InfantFunding"}}) {
        from.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-04T09:00:00', "
                     "LAST_EDIT_CHECK_DATE = '2003-11-04T10:00:00'" + ofSelpa.mid(ofSelpa.indexOf(" WHERE")),
                     {form});
        tvtest::certifyForm(from, table, form, 57, 57500, 0);
    }
    ExportRun::Request request = tvtest::selpaExportOf(
        {"Nonpublic School and Licensed Children's Institution Placements", "101", "SeNpsLci", "5"});
    request.programs << ExportSelection::SelectedProgram{"Infant Funding", "102", "InfantFunding", "5"};
    const auto exported = [&](const QString& name) {
        const QString folder = sender.folder() + "/Export";
        QDir().mkpath(folder);
        ExportRun run(from, tvtest::selpaLogon(), folder, kPassword);
        run.kdfLimits = {1, 8192};
        const ExportRun::Result result = run.run(request);
        EXPECT_TRUE(result.exported) << result.log.toStdString();
        const QString kept = files.filePath(name);
        EXPECT_TRUE(QFile::copy(QDir(folder).filePath(result.fileName), kept));
        QFile::remove(QDir(folder).filePath(result.fileName));
        return std::pair{kept, result.log};
    };

    // The older version's file: the placements' status row travels marked.
    const QString older = exported("older").first;
    {
        const QString plain = files.filePath("older.plain");
        ExchangeFile::open(older, plain, kPassword);
        {
            tv::Connection f(plain);
            f.open();
            f.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 1 WHERE FORM_NO = 101");
        }
        QFile::remove(older);
        ExchangeFile::seal(plain, older, kPassword, {1, 8192});
        QFile::remove(plain);
    }

    // A receiver of its own beside the sender, which stays open.
    const QString receiverPath = files.filePath("receiver.db");
    tv::createDatabase(receiverPath, true);
    tv::Connection to(receiverPath);
    to.open();
    ImportRun::Context selpa;
    selpa.logonUserGroup = 5;
    selpa.auRegion = QStringLiteral("5701");
    selpa.countyId = 57;
    selpa.districtId = 57500;
    selpa.reportYear = 2003;
    selpa.reportPeriod = 2;
    {
        ImportRun import(to, selpa, kPassword);
        import.ask = [](const QString&, const QString&) { return 1; };
        ASSERT_FALSE(import.bDatabaseValid(older));
        const QString refusal = import.refusal();
        EXPECT_TRUE(refusal.contains("A status row is marked as a correction (\"Yes\"), and a SELPA's and a county "
                                     "auditor's logon have no P-2 corrections mode"))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains("Nothing of the file was imported: at its sender, export it again with this version"))
            << refusal.toStdString();
        EXPECT_FALSE(refusal.contains("Corrected >")) << refusal.toStdString();
    }

    // The sender's database holds the mark as the older version stored it; this version's export
    // leaves the placements home with the save that clears the mark and sends the infant funding.
    from.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 1, PY_CORRECTION_NOTE = "
                 "'Late'" + ofSelpa.mid(ofSelpa.indexOf(" WHERE")),
                 {101});
    const auto [again, log] = exported("again");
    EXPECT_TRUE(log.contains("Open the form and Check/Save it, which here records it as no correction")) << log.toStdString();
    EXPECT_TRUE(log.contains("Export Group: Infant Funding\r\n\t\tLEA: 57500-5701\t-- Number of Records Exported = 7"))
        << log.toStdString();
    ImportRun import(to, selpa, kPassword);
    import.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(import.bDatabaseValid(again)) << import.refusal().toStdString();
    QString taken;
    ASSERT_TRUE(import.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(9, 0)))) << import.refusal().toStdString();
    EXPECT_TRUE(taken.contains("Import Group: Infant Funding")) << taken.toStdString();
    EXPECT_FALSE(taken.contains("Not Imported")) << taken.toStdString();
}

// Every reader takes the logon's corrections modes from one place: the logon moves a SELPA and a
// county auditor with the corrected P-2 period saved to Annual, and the status writer clears a
// mark where no mode is offered; each is held to the one rule, case by case.
TEST(CorrectionModes, TheLogonAndTheWritersReadOneRule)
{
    struct Case {
        int period, logon;
        bool offered;
    };
    const Case cases[] = {{1, 2, false}, {1, 3, false}, {1, 5, false}, {2, 2, true}, {2, 3, true}, {2, 4, true},
                          {2, 5, false}, {2, 7, false}, {3, 2, true},  {3, 5, true}, {3, 7, true}};
    tvtest::TestDatabase db;
    tvtest::GlobalContextGuard global;
    tvtest::PromptScope prompts;
    const QString periodSetting = gPeriodSetting;
    tv::Connection& c = db.connection();
    const QString row = QStringLiteral(" FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 "
                                       "AND SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 0 AND FORM_NO = 21");
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "period " << k.period << ", logon " << k.logon);
        EXPECT_EQ(tv::correctionsModeOffered(k.period, k.logon), k.offered);

        // The status writer keeps a correction only where the logon has a mode that reads it.
        c.execute("INSERT OR IGNORE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                  "FORM_NO) VALUES (2003, ?, 57, 72620, 0, 21)",
                  {k.period});
        c.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 2, PY_CORRECTION_NOTE = "
                  "'Recounted'" + row.mid(row.indexOf(" WHERE")),
                  {k.period});
        gGlobalParam.LogonUserGroup = k.logon;
        clsGlobalParam context;
        context.ReportYear = 2003;
        context.ReportPeriod = k.period;
        context.CountyID = 57;
        context.DistrictID = 72620;
        context.SchoolId = 0;
        context.FormNo = 21;
        tv::OnFormOpen(context);
        tv::UpdateCOEFormsStatus(context, false);
        EXPECT_EQ(c.scalar("SELECT PY_FORMS_CORRECTED" + row, {k.period}).toString(), k.offered ? "Yes" : "No");

        // The logon of a contact of the group with the corrected P-2 period saved stays in it only
        // where the group has that mode.
        if (k.period != 2)
            continue;
        int logons = 0;
        tv::Recordset contacts = tv::getContactList();
        for (contacts.moveFirst(); !contacts.eof(); contacts.moveNext()) {
            if (contacts.value(QStringLiteral("USER_GROUP")).toInt() != k.logon)
                continue;
            gGlobalParam.ReportYear = 2003;
            gGlobalParam.ReportPeriod = 2;
            gPeriodSetting = QStringLiteral("PY_P2");
            tv::LogOnContact(contacts);
            EXPECT_EQ(gGlobalParam.LogonUserGroup, k.logon);
            EXPECT_EQ(gGlobalParam.ReportPeriod, k.offered ? 2 : 3);
            EXPECT_EQ(gPeriodSetting, k.offered ? QStringLiteral("PY_P2") : QStringLiteral("3"));
            ++logons;
            break;
        }
        EXPECT_EQ(logons, 1) << "the sample has a contact of the group";
    }
    gPeriodSetting = periodSetting;
}

}  // namespace
