// A SELPA form's P-2 row marked "Yes", as an older version or another machine stores it, has its
// way out through the SELPA logon's own screens: the export leaves the form home with the
// Check/Save that records it as no correction (a SELPA's logon has no P-2 corrections mode); the
// SELPA opens the form from the main window's grid and takes that step; the export then completes
// with the form in it, and a fresh county office takes the file.
#include "GridsTestSupport.h"

#include "core/DatabaseBuilder.h"
#include "core/PeriodSettings.h"
#include "core/modCOE.h"
#include "exchange/ImportCertified.h"
#include "exchange/frmExport.h"
#include "screens/selpa/frmSeNpsLci.h"
#include "support/ExchangeSetUp.h"
#include "support/ExportScreenSteps.h"
#include "support/UserSteps.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QString kPlacementsRow = QStringLiteral(" FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                              "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 57500 AND SCHOOL_ID = 0 AND "
                                              "FORM_NO = 101");

class SelpaCorrectionMarkTest : public shelltest::RunLogTest {
protected:
    // Every stored row of P-2 certified and checked; the SELPA's own placements (form 101) marked
    // a correction with its reason and note.
    void storeMarkedPlacements()
    {
        tv::Connection& c = m_db->connection();
        tv::keyStoredRows(c);
        c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-01T09:00:00', "
                  "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                  "COUNTY_ID = 57 AND NUM_RECORD > 0");
        c.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 1, PY_CORRECTION_NOTE = "
                  "'Late placements'" + kPlacementsRow.mid(kPlacementsRow.indexOf(" WHERE")));
        ASSERT_EQ(stored("SELECT PY_FORMS_CORRECTED" + kPlacementsRow), QStringLiteral("Yes"));
    }

    // File > Export > Certified Data: the SELPA's own LEA and its programs ticked, the questions
    // answered, Export pressed.
    void exportFromTheScreen()
    {
        prompts().queueDialog([&](QDialog& dialog) {
            auto& screen = static_cast<frmExport&>(dialog);
            screen.exportFolder = m_db->folder() + "/Export/";
            QDir().mkpath(screen.exportFolder);
            m_exportFolder = screen.exportFolder;
            tvtest::tickExportNode(screen, screen.tvwLEA, QStringLiteral("SELPA(s)"));
            tvtest::tickExportNode(screen, screen.tvwProgram, QStringLiteral("SELPA"));
            tvtest::answerCertificationQuestions(prompts());
            QTest::mouseClick(screen.cmdStart, Qt::LeftButton);
            m_lastFile = screen.lastFileName;
            return int(QDialog::Rejected);
        });
        choose("mnuNew_ExportCertified");
    }

    static inline const QString kStatus =
        QStringLiteral("SELECT NUM_RECORD || ':' || CERTIFICATE_NUMBER || ':' || PY_FORMS_CORRECTED");
    QString m_exportFolder, m_lastFile;
};

TEST_F(SelpaCorrectionMarkTest, TheCheckSaveTheLineNamesOnTheFormsScreenClearsTheMarkAndTheExportCompletes)
{
    storeMarkedPlacements();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(logOn("Casey Whitfield"), nullptr);
    choose("mnuPeriod_P2");
    ASSERT_EQ(gGlobalParam.ReportPeriod, 2);

    // The export leaves the form home with the step the logon can take, and names no mode it lacks.
    exportFromTheScreen();
    ASSERT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
    const QString before = m_logs.takeFirst();
    EXPECT_FALSE(askedTexts().join('|').contains("Cannot export in this mode")) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(before.contains("Open the form and Check/Save it, which here records it as no correction"))
        << before.toStdString();
    EXPECT_FALSE(before.contains("Corrected >")) << before.toStdString();
    EXPECT_TRUE(before.contains("Export Operation Not Completed: 1 group(s) not exported.")) << before.toStdString();

    // The step: the SELPA's own LEA in the LEA grid, the form in the entry-screen grid, a type
    // chosen, Check/Save.
    const int lea = leaRowOf(57500, 0);
    ASSERT_GE(lea, 0);
    press(grids().leaGrid(), lea, -1);
    const int form = formRow(QStringLiteral("SeNpsLci"));
    ASSERT_GE(form, 0) << listedForms().join(' ').toStdString();
    bool opened = false;
    tvtest::answerNext<frmSeNpsLci>(prompts(), [&](frmSeNpsLci& screen) {
        opened = true;
        EXPECT_EQ(screen.GParam.DistrictID, 57500);
        EXPECT_EQ(screen.GParam.ReportPeriod, 2);
        // The screen shows a placement type's rows once one is chosen in Select Type, as its help says.
        QComboBox* kinds = screen.kindList();
        kinds->setCurrentIndex(kinds->findText(QStringLiteral("NPS")));
        emit kinds->activated(kinds->currentIndex());
        tvtest::settle();
        QTest::mouseClick(screen.cmdEditCheck, Qt::LeftButton);
        tvtest::settle();
        if (screen.isVisible()) {
            QTest::mouseClick(screen.cmdClose, Qt::LeftButton);
            tvtest::settle();
        }
        return screen.result();
    });
    press(grids().formsGrid(), form, -1);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(prompts().wasAsked("The data has passed the edit check process")) << askedTexts().join('|').toStdString();
    EXPECT_EQ(stored("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE || ':' || quote(PY_CORRECTION_NOTE)"
                     + kPlacementsRow),
              QStringLiteral("No:0:NULL"));
    EXPECT_EQ(stored("SELECT NUM_ERROR" + kPlacementsRow), QStringLiteral("0"));

    // The export again: whole, the form with it.
    prompts().asked.clear();
    exportFromTheScreen();
    ASSERT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
    const QString after = m_logs[0];
    EXPECT_FALSE(after.contains("Not Exported")) << after.toStdString();
    EXPECT_TRUE(after.endsWith("\r\n\r\nExport Operation Completed.")) << after.toStdString();
    EXPECT_TRUE(after.contains("Nonpublic School and Licensed Children's Institution Placements")) << after.toStdString();
    ASSERT_FALSE(m_lastFile.isEmpty());

    // A fresh county office takes the file, the form's status row as sent.
    QTemporaryDir receiverFolder;
    const QString receiverPath = QDir(receiverFolder.path()).filePath(QStringLiteral("receiver.db"));
    tv::createDatabase(receiverPath, true);
    tv::Connection to(receiverPath);
    to.open();
    to.execute("DELETE" + kPlacementsRow);
    ImportRun import(to, tvtest::countyOffice(2003, 2), QStringLiteral("WQX"));
    import.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(import.bDatabaseValid(QDir(m_exportFolder).filePath(m_lastFile))) << import.refusal().toStdString();
    QString taken;
    ASSERT_TRUE(import.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(9, 0)))) << import.refusal().toStdString();
    EXPECT_FALSE(taken.contains("Not Imported")) << taken.toStdString();
    EXPECT_EQ(to.scalar(kStatus + kPlacementsRow).toString(), stored(kStatus + kPlacementsRow));
}

} // namespace
