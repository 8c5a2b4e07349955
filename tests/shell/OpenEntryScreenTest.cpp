#include "GridsTestSupport.h"

#include "core/CertificateOrderUpgrade.h"
#include "core/DatabaseBuilder.h"
#include "core/ErrorReport.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"
#include "screens/district/frmATT_SD.h"
#include "screens/rocp/frmRocpDistrict.h"
#include "screens/rocp/ctlRocpLocal_1.h"
#include "screens/rocp/frmRocpLocal.h"
#include "shell/EntryScreens.h"
#include "shell/LeaGridModel.h"
#include "shell/OpenEntryScreen.h"
#include "shell/PriorYear.h"
#include "shell/frmCORRECTION_REASON.h"
#include "core/modCOE.h"
#include "support/EarlierOrder.h"
#include "support/ExchangeSetUp.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using shelltest::HostScope;

class OpenEntryScreenTest : public shelltest::GridsTest {
protected:
    // Logs on, chooses the first listed LEA by its row selector and presses the form's selector.
    void openAs(const char* contact, const QString& form)
    {
        frmMain* main = logOn(contact);
        ASSERT_NE(main, nullptr);
        press(grids().leaGrid(), 0, -1);
        ASSERT_TRUE(grids().formsGrid().isEnabled());
        const int row = formRow(form);
        ASSERT_GE(row, 0) << form.toStdString() << " is not listed";
        press(grids().formsGrid(), row, -1);
    }

    // The Correction Reason window the next click opens: "Audit finding", a note, Save, Close.
    void saveReasonInTheNextWindow()
    {
        prompts().queueDialog([](QDialog& dialog) {
            auto& reason = static_cast<frmCORRECTION_REASON&>(dialog);
            reason.cboRCode->setCurrentIndex(reason.cboRCode->findText(QStringLiteral("Audit finding")));
            reason.txtnotes->setPlainText(QStringLiteral("Attendance recounted"));
            reason.cmdSave->click();
            reason.cmdClose->click();
            return dialog.result();
        });
    }

    // Cedarbrook's attendance of P-2, certified and checked, corrected with the reason code given
    // and a note.
    void storeCorrectedAttendance(int reasonCode)
    {
        tv::Connection& c = m_db->connection();
        const QVariantList lea{2003, 2, 57, 72630, 0};
        c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                  "ELEM_REGSCHL_KINDER) VALUES (2003, 2, 57, 72630, 0, 412.5)");
        tvtest::earlier::keyRows(c, "ATT_SD", lea);
        const tv::StoredGroupKey saved = tv::storedGroupCertKey(c, "ATT_SD", tvtest::earlier::kLea, lea);
        insertStatus(21, saved.key, 0, saved.rows, 72630, 2);
        c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2004-02-01T09:00:00', "
                  "LAST_EDIT_CHECK_DATE = '2004-02-02T09:00:00', PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = ?, "
                  "PY_CORRECTION_NOTE = 'Attendance recounted' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                  "SCHOOL_DISTRICT_ID = 72630 AND FORM_NO = 21",
                  {reasonCode});
        c.execute("UPDATE qor_leas SET PY_LEA_CORRECTED = 'Yes' WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 72630 "
                  "AND SCHOOL_ID = 0");
    }

    // Jordan Okafor's step in corrections mode of P-2: the attendance form's Corrected column opens
    // the Correction Reason window, which shows the reason and note stored; choosing a reason and
    // Save stores it.
    void chooseReasonInCorrectionsMode(const QString& shown, const QString& chosen)
    {
        gPeriodSetting = QStringLiteral("PY_P2");
        gGlobalParam.ReportPeriod = 2;
        frmMain* main = logOn("Jordan Okafor");
        ASSERT_NE(main, nullptr);
        press(grids().leaGrid(), 0, -1);
        bool opened = false;
        prompts().queueDialog([&](QDialog& dialog) {
            auto* reason = qobject_cast<frmCORRECTION_REASON*>(&dialog);
            if (!reason)
                return int(QDialog::Rejected);
            opened = true;
            EXPECT_EQ(reason->cboRCode->currentText(), shown);
            EXPECT_EQ(reason->txtnotes->toPlainText(), QStringLiteral("Attendance recounted"));
            reason->cboRCode->setCurrentIndex(reason->cboRCode->findText(chosen));
            reason->cmdSave->click();
            reason->cmdClose->click();
            return dialog.result();
        });
        press(grids().formsGrid(), formRow("ATT_SD"), FormsGridModel::CORRECTED);
        EXPECT_TRUE(opened);
    }
};

TEST_F(OpenEntryScreenTest, ADistrictUserOpensAFormAndItsHostGetsTheFormAndLea)
{
    insertStatus(21, 16, 0, 3);
    clsGlobalParam seen;
    bool windowEnabledMeanwhile = true;
    int opened = 0;
    QWidget* owner = reinterpret_cast<QWidget*>(1);
    HostScope host("ATT_SD", [&](clsGlobalParam& context, QWidget* parent) {
        ++opened;
        seen = context;
        owner = parent;
        windowEnabledMeanwhile = frmMain::instance()->isEnabled();
        // What the screen saved shows in the grid once it has closed.
        m_db->connection().execute("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 4 WHERE FORM_NO = 21 AND PERIOD_ID = 1");
    });
    openAs("Jordan Okafor", QStringLiteral("ATT_SD"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_EQ(owner, nullptr);
    EXPECT_FALSE(windowEnabledMeanwhile);
    EXPECT_EQ(seen.formname, QStringLiteral("ATT_SD"));
    EXPECT_EQ(seen.FormNo, 21);
    EXPECT_EQ(seen.FormDisplayName, QStringLiteral("Attendance School District"));
    EXPECT_EQ(seen.NumRecord, 3);
    EXPECT_EQ(seen.LastModifiedDate.date(), QDate(2003, 10, 2));
    EXPECT_EQ(seen.CountyID, 57);
    EXPECT_EQ(seen.DistrictID, 72630);
    EXPECT_EQ(seen.SchoolId, 0);
    EXPECT_EQ(seen.DistrictType, QStringLiteral("UNIF"));
    EXPECT_EQ(seen.GradeEditLow, 0);
    EXPECT_EQ(seen.GradeEditHigh, 12);
    EXPECT_EQ(seen.RocpId, 57902);
    EXPECT_EQ(seen.RocpType, 2);
    EXPECT_FALSE(seen.SmallRocp);
    EXPECT_FALSE(seen.AllCharterDistrict);

    // Afterwards both grids are reloaded, the screen's row is current and the window is usable.
    frmMain* main = frmMain::instance();
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(grids().formsGrid().currentRow(), formRow("ATT_SD"));
    EXPECT_EQ(grids().formsModel().cellText(formRow("ATT_SD"), grids().formsModel().column("NUM_RECORD")),
              QStringLiteral("4"));
    EXPECT_EQ(grids().leaGrid().currentRow(), 0);

    // A form never saved gives the next screen no counts or dates of the previous one.
    HostScope gate("GATE", [&](clsGlobalParam& context, QWidget*) { seen = context; });
    press(grids().formsGrid(), formRow("GATE"), -1);
    EXPECT_EQ(seen.formname, QStringLiteral("GATE"));
    EXPECT_EQ(seen.NumRecord, 0);
    EXPECT_TRUE(tv::isZeroDate(seen.LastModifiedDate));
}

TEST_F(OpenEntryScreenTest, TheDistrictAttendanceScreenOpensFromTheGridForTheChosenDistrict)
{
    QString shown;
    clsGlobalParam screenContext;
    prompts().queueDialog([&](QDialog& dialog) {
        if (auto* screen = qobject_cast<frmATT_SD*>(&dialog)) {
            shown = QStringLiteral("frmATT_SD");
            screenContext = screen->GParam;
            const QString path = qEnvironmentVariable("TV_OPEN_SNAPSHOT");
            if (!path.isEmpty()) {
                dialog.show();
                QCoreApplication::processEvents();
                dialog.grab().save(path);
            }
        }
        return int(QDialog::Rejected);
    });
    openAs("Jordan Okafor", QStringLiteral("ATT_SD"));
    EXPECT_EQ(shown, QStringLiteral("frmATT_SD"));
    EXPECT_EQ(screenContext.FormNo, 21);
    EXPECT_EQ(screenContext.DistrictID, 72630);
    EXPECT_EQ(screenContext.ReportPeriod, 1);
    EXPECT_TRUE(frmMain::instance()->isEnabled());
}

// The fault: the SELPA user read "not applicable" on every row of form 88 with no word of who enters it.
TEST_F(OpenEntryScreenTest, ARefusalByWhoEntersTheFormSaysWhoDoes)
{
    openAs("Casey Whitfield", QStringLiteral("SelpaADAAlloc"));
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts().first().startsWith(QStringLiteral("This entry screen is not applicable for ")));
    EXPECT_TRUE(askedTexts().first().endsWith(QStringLiteral("\r\nOnly the county office enters this screen.")))
        << askedTexts().first().toStdString();
}

TEST_F(OpenEntryScreenTest, AScreenWithoutItsHostSaysItIsNotPartOfThisProgram)
{
    HostScope none("GATE", {});
    openAs("Jordan Okafor", QStringLiteral("GATE"));
    EXPECT_EQ(askedTexts(), QStringList{"Gifted and Talented Education is not part of this program."});
    EXPECT_TRUE(frmMain::instance()->isEnabled());
}

TEST_F(OpenEntryScreenTest, RefusedAndUnknownScreensSaySoAndOpenNothing)
{
    int opened = 0;
    HostScope youth("HIGHRISKYOUTH", [&](clsGlobalParam&, QWidget*) { ++opened; });
    HostScope gate("GATE2", [&](clsGlobalParam&, QWidget*) { ++opened; });
    m_db->connection().execute("UPDATE ZAV_VELK_FORMS SET FORM_NAME = 'GATE2' WHERE FORM_NO = 28");
    openAs("Jordan Okafor", QStringLiteral("HighRiskYouth"));
    EXPECT_EQ(askedTexts(), QStringList{"This entry screen is not applicable for Cedarbrook Joint Unified"});
    EXPECT_TRUE(frmMain::instance()->isEnabled());

    prompts().asked.clear();
    press(grids().formsGrid(), formRow("GATE2"), -1);
    EXPECT_EQ(askedTexts(), QStringList{"Gifted and Talented Education currently under process!"});
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(frmMain::instance()->isEnabled());
}

TEST_F(OpenEntryScreenTest, AGateThatCannotBeDecidedIsReportedAndRefused)
{
    // The fault: an ignored failure of the applicability test opened the screen.
    m_db->connection().execute("ALTER TABLE qor_leas RENAME COLUMN MigrantPopulation TO MigrantPop");
    gGlobalParam.ReportPeriod = 3;
    gPeriodSetting = QStringLiteral("3");
    int opened = 0;
    HostScope host("BRL_SD_NSES_ADA", [&](clsGlobalParam&, QWidget*) { ++opened; });
    prompts().queue(tv::PromptButton::Ignore);
    openAs("Jordan Okafor", QStringLiteral("BRL_SD_NSES_ADA"));
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(prompts().asked.size(), 1);
    EXPECT_EQ(prompts().asked[0].title, QStringLiteral("Exception"));
    EXPECT_TRUE(frmMain::instance()->isEnabled());
}

TEST_F(OpenEntryScreenTest, ACharterSchoolWithoutNameAsksToChooseTheLeaAgain)
{
    m_db->connection().execute("UPDATE qor_leas SET SCHOOL_NAME = NULL WHERE SCHOOL_ID = 5730011");
    int opened = 0;
    HostScope host("ATT_CS_BG_U", [&](clsGlobalParam&, QWidget*) { ++opened; });
    openAs("Morgan Tresslar", QStringLiteral("ATT_CS_BG_U"));
    EXPECT_EQ(askedTexts(), QStringList{"Please re-select the LEA."});
    EXPECT_EQ(opened, 0);
}

TEST_F(OpenEntryScreenTest, ACharterSchoolOpensTheScreensItsCharterRowAllows)
{
    // Bright Meadow Charter: type 2, funding "D": the funded charter screens apply, the
    // revenue-limit one does not.
    int opened = 0;
    HostScope blockGrant("ATT_CS_BG_U", [&](clsGlobalParam&, QWidget*) { ++opened; });
    HostScope revenueLimit("ATT_CS_RL", [&](clsGlobalParam&, QWidget*) { ++opened; });
    openAs("Morgan Tresslar", QStringLiteral("ATT_CS_BG_U"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(askedTexts().isEmpty());
    press(grids().formsGrid(), formRow("ATT_CS_RL"), -1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(askedTexts(), QStringList{"This entry screen is not applicable for Bright Meadow Charter"});
}

TEST_F(OpenEntryScreenTest, TheCorrectedColumnRecordsAReasonAndMarksTheLea)
{
    gPeriodSetting = QStringLiteral("PY_P2");
    gGlobalParam.ReportPeriod = 2;
    insertStatus(21, 16, 0, 2, 72630, 2);
    insertStatus(22, QVariant(), 0, 0, 72630, 2);
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    press(grids().leaGrid(), 0, -1);

    // A form without records opens no dialog.
    press(grids().formsGrid(), formRow("ATT_SD_BS"), FormsGridModel::CORRECTED);
    EXPECT_TRUE(prompts().dialogsShown.isEmpty());

    saveReasonInTheNextWindow();
    press(grids().formsGrid(), formRow("ATT_SD"), FormsGridModel::CORRECTED);
    EXPECT_EQ(prompts().dialogsShown.size(), 1);
    EXPECT_EQ(stored("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE FROM LEA_FORMS_STATUS "
                     "WHERE FORM_NO = 21 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630"),
              QStringLiteral("Yes:2"));
    EXPECT_EQ(stored("SELECT PY_LEA_CORRECTED FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 72630 AND LEA_TYPE = 3"),
              QStringLiteral("Yes"));
    const int row = formRow("ATT_SD");
    EXPECT_EQ(grids().formsModel().cellText(row, FormsGridModel::CORRECTED), QStringLiteral("Yes"));
    EXPECT_EQ(grids().formsModel().cellText(row, FormsGridModel::REASON_CODE), QStringLiteral("Audit finding"));
    EXPECT_EQ(grids().formsGrid().currentRow(), row);
}

// A partial export of P-2 on the day the corrections are sent, in corrections mode or not.
ExportRun::Result exportOnCorrectionsDay(tv::Connection& c, const ExportRun::Context& ctx, ExportRun::Request request,
                                         const QString& folder, bool corrections)
{
    request.partial = true;
    request.corrections = corrections;
    request.programExportType = 3;
    QDir().mkpath(folder);
    ExportRun run(c, ctx, folder, QStringLiteral("WQX"));
    run.kdfLimits = {1, 8192};
    run.clock = [] { return QDateTime(QDate(2004, 2, 20), QTime(9, 0)); };
    return run.run(request);
}

// A correction an earlier version marked "yes" reads "No" after the upgrade, which keeps its reason
// and note and names them with the step that keeps them as a correction; following that step in
// the real Correction Reason window records the form as a correction again. The fault: the line
// named neither, and the window opened on such a row shows neither.
TEST_F(OpenEntryScreenTest, TheUpgradesStepForAnOddMarkKeepsItsReasonAndNoteAsACorrection)
{
    storeCorrectedAttendance(2);
    tv::Connection& c = m_db->connection();
    const QString row = QStringLiteral(" FROM LEA_FORMS_STATUS WHERE FORM_NO = 21 AND PERIOD_ID = 2 AND "
                                       "SCHOOL_DISTRICT_ID = 72630");
    c.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'yes'" + row.mid(row.indexOf(" WHERE")));
    c.execute("PRAGMA user_version = 3");
    const tv::CertificateUpgrade upgrade = tv::bringCertificatesToOrder(c, m_db->path());
    ASSERT_EQ(upgrade.marks.size(), 1);
    const QString line = upgrade.marks[0];
    EXPECT_EQ(stored("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE || ':' || PY_CORRECTION_NOTE" + row),
              QStringLiteral("No:2:Attendance recounted"));
    const QRegularExpressionMatch step = QRegularExpression(
        QStringLiteral("in corrections mode \\(Period > Corrected > P-2\\) click the form's Corrected column in the "
                       "forms grid, choose the Correction Reason \"([^\"]+)\" \\(code 2\\), write \"([^\"]+)\" in "
                       "Correction Notes and Save\\.$"))
                                                   .match(line);
    ASSERT_TRUE(step.hasMatch()) << line.toStdString();

    gPeriodSetting = QStringLiteral("PY_P2");
    gGlobalParam.ReportPeriod = 2;
    frmMain* main = logOn("Jordan Okafor");
    ASSERT_NE(main, nullptr);
    press(grids().leaGrid(), 0, -1);
    EXPECT_EQ(grids().formsModel().cellText(formRow("ATT_SD"), FormsGridModel::CORRECTED), QStringLiteral("No"));
    prompts().queueDialog([&](QDialog& dialog) {
        auto& reason = static_cast<frmCORRECTION_REASON&>(dialog);
        reason.cboRCode->setCurrentIndex(reason.cboRCode->findText(step.captured(1)));
        reason.txtnotes->setPlainText(step.captured(2));
        reason.cmdSave->click();
        reason.cmdClose->click();
        return dialog.result();
    });
    press(grids().formsGrid(), formRow("ATT_SD"), FormsGridModel::CORRECTED);
    EXPECT_EQ(stored("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE || ':' || PY_CORRECTION_NOTE" + row),
              QStringLiteral("Yes:2:Attendance recounted"));
    EXPECT_EQ(grids().formsModel().cellText(formRow("ATT_SD"), FormsGridModel::CORRECTED), QStringLiteral("Yes"));
}

// Cedarbrook's corrected attendance of P-2, exported in corrections mode (or another) by the district.
ExportRun::Result exportCorrection(tv::Connection& c, const QString& folder, bool corrections = true)
{
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
    ctx.logonUserGroup = ctx.userGroup = 3;
    ctx.districtId = ctx.logonDistrictId = 72630;
    ExportRun::Request request;
    request.leas = {{"72630", "0000000", "", "", "57", "YES", "3", "", "", "1"}};
    request.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
    return exportOnCorrectionsDay(c, ctx, request, folder, corrections);
}

// Outside corrections mode a corrected LEA is refused with the mode that exports it named; in that
// mode (Period > Corrected > P-2) the export goes and a fresh installation in that mode takes it.
TEST_F(OpenEntryScreenTest, TheRefusalOfACorrectedLeaNamesTheModeThatExportsIt)
{
    tv::Connection& c = m_db->connection();
    storeCorrectedAttendance(2);
    const QString folder = m_db->folder() + "/Export";
    const ExportRun::Result refused = exportCorrection(c, folder, false);
    ASSERT_TRUE(refused.refused);
    EXPECT_EQ(refused.message, "LEA(s) have corrected programs. Cannot export in this mode.\r\nExport them in "
                               "corrections mode (Period > Corrected > P-2).");
    // The step: corrections mode, as Period > Corrected > P-2 sets it for the export screen.
    const ExportRun::Result sent = exportCorrection(c, folder);
    ASSERT_TRUE(sent.exported) << sent.log.toStdString();
    EXPECT_TRUE(sent.log.endsWith("\r\n\r\nExport Operation Completed.")) << sent.log.toStdString();
    QTemporaryDir receiverFolder;
    const QString receiverPath = QDir(receiverFolder.path()).filePath(QStringLiteral("receiver.db"));
    tv::createDatabase(receiverPath, true);
    tv::Connection to(receiverPath);
    to.open();
    ImportRun::Context receiver = tvtest::countyOffice(2003, 2);
    receiver.corrections = true;
    ImportRun import(to, receiver, QStringLiteral("WQX"));
    import.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(import.bDatabaseValid(QDir(folder).filePath(sent.fileName))) << import.refusal().toStdString();
    QString taken;
    ASSERT_TRUE(import.ImportCertified(taken, QDateTime(QDate(2004, 2, 21), QTime(9, 0)))) << import.refusal().toStdString();
    EXPECT_EQ(to.scalar("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = "
                        "2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630 AND FORM_NO = 21")
                  .toString(),
              QStringLiteral("Yes:2"));
}

// A correction whose reason code an earlier import stored and no list holds: its export's line
// leads to the Correction Reason window in corrections mode, which opens on it with its note and
// no reason chosen; choosing one mends it, and a fresh installation takes the file.
TEST_F(OpenEntryScreenTest, ACorrectionsReasonNoListHoldsIsChosenAgainInTheWindowTheExportNames)
{
    tv::Connection& c = m_db->connection();
    storeCorrectedAttendance(-1);
    const QString folder = m_db->folder() + "/Export";
    const ExportRun::Result refused = exportCorrection(c, folder);
    EXPECT_FALSE(refused.exported);
    EXPECT_TRUE(refused.log.contains("\t\tLEA: 72630\t\t-- Not Exported: the import would refuse Attendance School "
                                     "District of this LEA (LEA_FORMS_STATUS, row "))
        << refused.log.toStdString();
    EXPECT_TRUE(refused.log.contains("Choose its reason again in the Correction Reason window: in corrections mode "
                                     "(Period > Corrected > P-2), click the form's Corrected column in the forms grid, "
                                     "choose a Correction Reason, write its Correction Notes if they are blank (the "
                                     "window saves no reason without them) and Save, then export it in corrections "
                                     "mode."))
        << refused.log.toStdString();

    // No reason of the list is shown for the stored one.
    chooseReasonInCorrectionsMode(QString(), QStringLiteral("Audit finding"));
    EXPECT_FALSE(askedTexts().join('|').contains("reason list")) << askedTexts().join('|').toStdString();
    EXPECT_EQ(stored("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE FROM LEA_FORMS_STATUS WHERE FORM_NO = 21 AND "
                     "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630"),
              QStringLiteral("Yes:2"));

    const ExportRun::Result again = exportCorrection(c, folder);
    ASSERT_TRUE(again.exported) << again.log.toStdString();
    EXPECT_TRUE(again.log.endsWith("\r\n\r\nExport Operation Completed.")) << again.log.toStdString();
    tvtest::TestDatabase fresh;
    tv::Connection& to = fresh.connection();
    to.execute("DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630");
    ImportRun::Context receiver = tvtest::countyOffice(2003, 2);
    receiver.corrections = true;
    ImportRun import(to, receiver, QStringLiteral("WQX"));
    import.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(import.bDatabaseValid(QDir(folder).filePath(again.fileName))) << import.refusal().toStdString();
    QString taken;
    ASSERT_TRUE(import.ImportCertified(taken, QDateTime(QDate(2004, 2, 21), QTime(9, 0)))) << import.refusal().toStdString();
    EXPECT_EQ(to.scalar("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE || ':' || NUM_RECORD FROM LEA_FORMS_STATUS "
                        "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630 AND FORM_NO = 21")
                  .toString(),
              QStringLiteral("Yes:2:") + stored("SELECT NUM_RECORD FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                                "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630 AND FORM_NO = 21"))
        << taken.toStdString();
}

// A correction whose reason the receiver's list lacks: the receiver refuses the whole file, naming
// its own reasons and the sender's step; the sender chooses one of them in the Correction Reason
// window, Saves, exports again, and the receiver takes the file with that reason.
TEST_F(OpenEntryScreenTest, AReasonTheReceiversListLacksIsChosenAgainFromTheReceiversReasonsAndTheFileIsTaken)
{
    tv::Connection& c = m_db->connection();
    storeCorrectedAttendance(4);

    // The receiver, another installation, holds none of the rows and offers no reason 4.
    QTemporaryDir receiverFolder;
    const QString receiverPath = QDir(receiverFolder.path()).filePath(QStringLiteral("receiver.db"));
    tv::createDatabase(receiverPath, true);
    tv::Connection to(receiverPath);
    to.open();
    to.execute("DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630");
    to.execute("DELETE FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE = 4");
    ImportRun::Context receiver = tvtest::countyOffice(2003, 2);
    receiver.corrections = true;

    const QString first = m_db->folder() + "/First";
    const ExportRun::Result sent = exportCorrection(c, first);
    ASSERT_TRUE(sent.exported) << sent.log.toStdString();
    const QString before = tvtest::dump(to);
    {
        ImportRun import(to, receiver, QStringLiteral("WQX"));
        import.ask = [](const QString&, const QString&) { return 1; };
        EXPECT_FALSE(import.bDatabaseValid(QDir(first).filePath(sent.fileName)));
        const QString refusal = import.refusal();
        for (const char* part :
             {"LEA_FORMS_STATUS, row ", "column PY_REASON_CODE: \"4\" is no correction reason the program offers. Nothing of "
              "the file was imported: this program offers the reasons 1 (Data entry error), 2 (Audit finding), 3 (Revised "
              "attendance records), 5 (Calculation correction), 6 (Other). At the file's sender, choose one of them again "
              "for that form in the Correction Reason window (in corrections mode, the Corrected column of the forms grid), "
              "write its Correction Notes if they are blank and Save it, then export it again"})
            EXPECT_TRUE(refusal.contains(QLatin1String(part))) << refusal.toStdString() << "\n  lacks " << part;
        EXPECT_EQ(tvtest::dump(to), before);
    }

    // The sender's step, in corrections mode: the form's Corrected column, one of the receiver's reasons, Save.
    chooseReasonInCorrectionsMode(QStringLiteral("Late or corrected source data"),
                                  QStringLiteral("Revised attendance records"));
    EXPECT_EQ(stored("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE FROM LEA_FORMS_STATUS WHERE FORM_NO = 21 AND "
                     "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630"),
              QStringLiteral("Yes:3"));

    const QString second = m_db->folder() + "/Again";
    const ExportRun::Result again = exportCorrection(c, second);
    ASSERT_TRUE(again.exported) << again.log.toStdString();
    ImportRun import(to, receiver, QStringLiteral("WQX"));
    import.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(import.bDatabaseValid(QDir(second).filePath(again.fileName))) << import.refusal().toStdString();
    QString taken;
    ASSERT_TRUE(import.ImportCertified(taken, QDateTime(QDate(2004, 2, 21), QTime(9, 0)))) << import.refusal().toStdString();
    EXPECT_EQ(to.scalar("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE || ':' || PY_CORRECTION_NOTE FROM "
                        "LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630 AND "
                        "FORM_NO = 21")
                  .toString(),
              QStringLiteral("Yes:3:Attendance recounted"))
        << taken.toStdString();
    EXPECT_EQ(to.scalar("SELECT group_concat(ELEM_REGSCHL_KINDER) FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                        "AND SCHOOL_DISTRICT_ID = 72630")
                  .toString(),
              QStringLiteral("412.5"));
}

// The charter school 5730037 of the county office, its block-grant attendance of P-2 exported by
// the county office, in corrections mode or not.
ExportRun::Result exportCountyCharter(tv::Connection& c, const QString& folder, bool corrections)
{
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
    ctx.userGroup = 4;
    ExportRun::Request request;
    // The LEA row as the export screen reads it, the LEA list's mark included.
    const QString mark = c.scalar("SELECT PY_LEA_CORRECTED FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                                  "SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 5730037")
                             .toString();
    request.leas = {{"10577", "5730037", "", "", "57", mark, "4", "", "", "1"}};
    request.programs = {{"Attendance Charter School Block Grant COE", "49", "AttCsBgCoe", "4"},
                        {"Attendance COE Charter School - Revenue Limit", "55", "SciCs", "4"}};
    return exportOnCorrectionsDay(c, ctx, request, folder, corrections);
}

// Avery Lindqvist, county office, Period > Corrected > P-2: the charter school 5730037 chosen in
// the charter list (which makes its status rows, form 26's among them), then the CORRECTED cell of
// Attendance COE (form 26) of the county office itself: reason, note, Save, Close; later Delete.
// The fault: the save marked form 26 on the charter's row too, which no screen of the school lists
// and Delete never cleared, so the school was listed corrected and its exports were refused with a
// step that exported nothing.
TEST_F(OpenEntryScreenTest, ACountyOfficesCorrectionMarksAndClearsOnlyItsOwnRows)
{
    tv::Connection& c = m_db->connection();
    tv::keyStoredRows(c);
    c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-01T09:00:00', "
              "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
              "COUNTY_ID = 57 AND NUM_RECORD > 0");
    gPeriodSetting = QStringLiteral("PY_P2");
    gGlobalParam.ReportPeriod = 2;
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    choose("mnuLEA_Charter_Attendance");
    const int charter = leaRowOf(10577, 5730037);
    ASSERT_GE(charter, 0);
    press(grids().leaGrid(), charter, -1);
    const QString marks = "SELECT group_concat(SCHOOL_ID || ':' || PY_FORMS_CORRECTED, ' ') FROM (SELECT * FROM "
                          "LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 "
                          "AND FORM_NO = 26 ORDER BY SCHOOL_ID)";
    ASSERT_EQ(stored(marks), QStringLiteral("0:No 5730037:No"));
    const QString leaMarks = "SELECT group_concat(SCHOOL_ID || ':' || PY_LEA_CORRECTED, ' ') FROM (SELECT * FROM "
                             "qor_leas WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID IN (0, "
                             "5730037) ORDER BY SCHOOL_ID)";

    choose("mnuLEA_COE_Attendance");
    press(grids().leaGrid(), 0, -1);
    const int form = formRow(QStringLiteral("AttCoe"));
    ASSERT_GE(form, 0) << listedForms().join(", ").toStdString();
    saveReasonInTheNextWindow();
    press(grids().formsGrid(), form, FormsGridModel::CORRECTED);
    EXPECT_EQ(stored(marks), QStringLiteral("0:Yes 5730037:No"));
    EXPECT_EQ(stored(leaMarks), QStringLiteral("0:Yes 5730037:No"));

    // The county office's correction is none of the school's: its export goes in P-2, and in
    // corrections mode it has none to send.
    const QString folder = m_db->folder() + "/Export";
    const ExportRun::Result plain = exportCountyCharter(c, folder, false);
    EXPECT_FALSE(plain.refused) << plain.message.toStdString();
    EXPECT_TRUE(plain.exported) << plain.log.toStdString();
    EXPECT_TRUE(plain.log.contains("\t\tLEA: 10577-5730037\t-- Number of Records Exported = ")) << plain.log.toStdString();
    const ExportRun::Result corrected = exportCountyCharter(c, folder, true);
    EXPECT_FALSE(corrected.exported);
    EXPECT_EQ(corrected.log.count("\t\tLEA: 10577-5730037\t-- No Corrections Reported."), 2) << corrected.log.toStdString();

    // Delete reaches the rows the save reached.
    prompts().queue(tv::PromptButton::Yes);
    prompts().queueDialog([](QDialog& dialog) {
        auto& reason = static_cast<frmCORRECTION_REASON&>(dialog);
        EXPECT_TRUE(reason.cmdDelete->isEnabled());
        reason.cmdDelete->click();
        reason.cmdClose->click();
        return dialog.result();
    });
    press(grids().formsGrid(), formRow(QStringLiteral("AttCoe")), FormsGridModel::CORRECTED);
    EXPECT_EQ(stored(marks), QStringLiteral("0:No 5730037:No"));
    EXPECT_EQ(stored(leaMarks), QStringLiteral("0:No 5730037:No"));

    // A mark an earlier save left on the school's row of form 26: no screen of the school lists the
    // form, so the list does not show the school corrected and its export is not refused for it.
    c.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 2, PY_CORRECTION_NOTE = "
              "'Attendance recounted' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 AND "
              "SCHOOL_ID = 5730037 AND FORM_NO = 26");
    c.execute("UPDATE qor_leas SET PY_LEA_CORRECTED = 'Yes' WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 10577 AND "
              "SCHOOL_ID = 5730037");
    frmMain::instance()->RefreshTopandBottomGrid(true);
    EXPECT_EQ(stored(leaMarks), QStringLiteral("0:No 5730037:No"));
    const ExportRun::Result again = exportCountyCharter(c, folder, false);
    EXPECT_FALSE(again.refused) << again.message.toStdString();
    EXPECT_TRUE(again.exported) << again.log.toStdString();
}

} // namespace

TEST_F(OpenEntryScreenTest, EachSampleCharterContactReachesTheRevenueLimitAttendanceItsCharterEnters)
{
    struct Case {
        const char* contact;
        bool opens;  // form 41 is a type 6 charter's whose funding letter is not N, X, L or D
    };
    for (const Case c : {Case{"Sam Rowanbeck", true}, Case{"Morgan Tresslar", false}}) {
        SCOPED_TRACE(c.contact);
        int opened = 0;
        HostScope host("ATT_CS_RL", [&](clsGlobalParam&, QWidget*) { ++opened; });
        prompts().asked.clear();
        openAs(c.contact, QStringLiteral("ATT_CS_RL"));
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        EXPECT_EQ(askedTexts().isEmpty(), c.opens) << askedTexts().join('|').toStdString();
        logOut();
    }
}

TEST_F(OpenEntryScreenTest, AnLeaIsChosenFromAnyCellButItsMarkOrByEnter)
{
    enum How { MarkCell, NameCell, Enter };
    struct Case {
        How how;
        bool chosen;
    };
    for (const Case c : {Case{MarkCell, false}, Case{NameCell, true}, Case{Enter, true}}) {
        SCOPED_TRACE(int(c.how));
        ASSERT_NE(logOn("Jordan Okafor"), nullptr);
        GridView& leas = grids().leaGrid();
        ASSERT_FALSE(grids().formsGrid().isEnabled());
        const QString mark = grids().leaModel().cellText(0, 0);
        if (c.how == Enter) {
            leas.setCurrentRow(0);
            QTest::keyClick(&leas, Qt::Key_Return);
        } else {
            press(leas, 0, c.how == MarkCell ? 0 : grids().leaModel().column("DISTRICT_NAME"));
        }
        EXPECT_EQ(grids().formsGrid().isEnabled(), c.chosen);
        // Only the mark column toggles the mark.
        EXPECT_EQ(grids().leaModel().cellText(0, 0) != mark, c.how == MarkCell);
        logOut();
    }
}

TEST_F(OpenEntryScreenTest, AScreenOpensByDoubleClickOnItsNameOrByEnter)
{
    int opened = 0;
    HostScope gate("GATE", [&](clsGlobalParam&, QWidget*) { ++opened; });
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    press(grids().leaGrid(), 0, -1);
    GridView& forms = grids().formsGrid();
    auto doubleClick = [&](int column) {
        const int row = formRow(QStringLiteral("GATE"));
        forms.scrollTo(forms.model()->index(row, column));
        const QPoint at = forms.visualRect(forms.model()->index(row, column)).center();
        // A double-click is a click and then the second press.
        QTest::mouseClick(forms.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(forms.viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    };
    // A single click on the name, and a double-click on the mark, open nothing.
    press(forms, formRow(QStringLiteral("GATE")), FormsGridModel::FORM_DISPLAY_NAME);
    EXPECT_EQ(opened, 0);
    doubleClick(FormsGridModel::SELECTED);
    EXPECT_EQ(opened, 0);
    doubleClick(FormsGridModel::FORM_DISPLAY_NAME);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(gGlobalParam.formname, QStringLiteral("GATE"));
    // Back from the screen, its row is still the current one, so Enter opens it again.
    EXPECT_EQ(forms.currentIndex().row(), formRow(QStringLiteral("GATE")));
    QTest::keyClick(&forms, Qt::Key_Return);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(gGlobalParam.formname, QStringLiteral("GATE"));
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(frmMain::instance()->isEnabled());
}

TEST_F(OpenEntryScreenTest, TheRocpDistrictAdaRowOpensItsScreenForTheLeasThatEnterForm94)
{
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    struct Case {
        int rocpType;
        bool opens;
    };
    // Cedarbrook takes part in a ROC/P as type 2; without a ROC/P neither form applies.
    const Case cases[] = {{2, true}, {3, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ROC/P type " << c.rocpType);
        m_db->connection().execute("UPDATE qor_leas SET ROCP_TYPE = ? WHERE SCHOOL_DISTRICT_ID = 72630 AND LEA_TYPE = 3",
                                   {c.rocpType});
        for (const QString& form : {QStringLiteral("RocpDistrict"), QStringLiteral("ROCPLOCAL")}) {
            SCOPED_TRACE(form.toStdString());
            prompts().asked.clear();
            int screenForm = 0;
            QString position;
            prompts().queueDialog([&](QDialog& dialog) {
                if (auto* screen = qobject_cast<tv::EntryScreen*>(&dialog)) {
                    screenForm = screen->GParam.FormNo;
                    position = screen->rowPosition()->text().trimmed();
                }
                return int(QDialog::Rejected);
            });
            // Form 93 is listed with the attendance screens, form 94 with the revenue limit ones.
            choose(form == QLatin1String("RocpDistrict") ? "mnuLEA_SD_Attendance" : "mnuLEA_SD_Revenue");
            press(grids().leaGrid(), 0, -1);
            const int row = formRow(form);
            ASSERT_GE(row, 0) << "the catalogue row is not listed";
            grids().formsGrid().scrollTo(grids().formsGrid().model()->index(row, 0));
            press(grids().formsGrid(), row, -1);
            if (c.opens) {
                const bool district = form == QLatin1String("RocpDistrict");
                EXPECT_EQ(screenForm, district ? 93 : 94);
                if (district) {
                    const int rows = stored("SELECT count(*) FROM RocpDistrict WHERE FISCAL_YEAR = 2003 AND "
                                            "PERIOD_ID = ? AND SCHOOL_DISTRICT_ID = 72630",
                                            {gGlobalParam.ReportPeriod})
                                         .toInt();
                    EXPECT_EQ(position, rows ? QStringLiteral("1 of %1").arg(rows) : QStringLiteral("0 of 0"));
                }
                // A screen that asks for Add New on an empty form is answered by the queue.
                for (const QString& text : askedTexts())
                    EXPECT_EQ(text, QStringLiteral("Click Add New to add a new record"));
            } else {
                EXPECT_EQ(screenForm, 0);
                EXPECT_EQ(askedTexts(), QStringList{"This entry screen is not applicable for Cedarbrook Joint Unified"});
            }
            EXPECT_TRUE(frmMain::instance()->isEnabled());
        }
    }
}

TEST_F(OpenEntryScreenTest, TheHighSchoolDistrictOpensItsRocpAdaByParticipatingDistrict)
{
    QString district;
    QString position;
    clsGlobalParam screenContext;
    prompts().queueDialog([&](QDialog& dialog) {
        if (auto* screen = qobject_cast<frmRocpLocal*>(&dialog)) {
            screenContext = screen->GParam;
            district = screen->ctlRocpLocal_11->lblSDName->text();
            position = screen->rowPosition()->text().trimmed();
        }
        return int(QDialog::Rejected);
    });
    ASSERT_NE(logOn("Dana Whitcombe"), nullptr);
    choose("mnuLEA_SD_Revenue");
    press(grids().leaGrid(), 0, -1);
    const int row = formRow(QStringLiteral("ROCPLOCAL"));
    ASSERT_GE(row, 0) << listedForms().join(", ").toStdString();
    press(grids().formsGrid(), row, -1);
    EXPECT_EQ(screenContext.FormNo, 94);
    EXPECT_EQ(screenContext.DistrictID, 72620);
    // The first of its P-1 pairs is shown.
    EXPECT_FALSE(district.isEmpty());
    EXPECT_EQ(position, QStringLiteral("1 of ") + stored("SELECT count(*) FROM RocpLocal WHERE FISCAL_YEAR = 2003 AND "
                                                         "PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72620"));
    EXPECT_TRUE(frmMain::instance()->isEnabled());
}
