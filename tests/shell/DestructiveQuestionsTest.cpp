// Every question whose Yes deletes or overwrites stored figures, reached on its real window by the
// user's steps: its default button (what Return answers) and what Esc and the close box answer
// are No (or the box's Cancel), so a Return pressed in haste loses nothing.
#include "../screens/charter/SciCsTestSupport.h"
#include "../screens/selpa/InfantFundingTestSupport.h"
#include "../screens/tax/TaxTestSupport.h"
#include "LogonTestSupport.h"

#include "batch/frmBatch.h"
#include "core/AppInfo.h"
#include "core/Utilities.h"
#include "core/frmMessageBox.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "core/Forecasting.h"
#include "core/DatabaseFiles.h"
#include "core/SettingsStore.h"
#include "exchange/frmUpdateCDS.h"
#include "core/modValidationCalculation.h"
#include "platform/Connection.h"
#include "parameters/frmLeaSelpaParams.h"
#include "parameters/frmParam.h"
#include "parameters/frmPreload.h"
#include "platform/MaskNumBox.h"
#include "screens/district/frmATT_SD.h"
#include "screens/district/frmBRL_SD_CSP_NEW.h"
#include "screens/selpa/frmInfantFunding.h"
#include "screens/shared/frmTaxCopy.h"
#include "shell/MainMenus.h"
#include "shell/PriorYear.h"
#include "shell/frmLogon.h"
#include "shell/frmMain.h"
#include "shell/frmReconciliation.h"
#include "shell/modShell.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmCORRECTION_REASON.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>

namespace {

using tv::PromptButton;

// Eight passes over the event queue instead of one, because handling an event can post others,
// such as a repaint or a focus change, that must also be delivered before the test goes on.
void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

// The roads' fixture. Members are destroyed in reverse order of declaration, so the window goes
// first and the database last. The prompts outlive each road, which is why the test clears their
// log before the next one.
class DestructiveQuestions : public ::testing::Test {
public:
    // A fresh sample for each road.
    std::optional<tvtest::TestDatabase> db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;

    // Called by hand after each road and once more by the framework at the end, so it must also
    // work when no window is left. The window goes first, before the globals are put back.
    void TearDown() override
    {
        m_window.reset();
        gPeriodSetting.clear();
        gGlobalParam.ForecastingMode = false;
    }

    // Shows the window, active, as the main window opens it.
    template <class Window>
    Window& show(std::unique_ptr<Window> window)
    {
        // The reference is taken before the move, because m_window keeps the window as a plain
        // QWidget while the caller needs its own type. It stays valid until the next show() or
        // TearDown().
        Window& w = *window;
        m_window = std::move(window);
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        settle();
        return w;
    }

    // The assertion checks the button first, because a disabled one would ignore the click and no
    // question would appear. A failed ASSERT leaves only this function; the road itself carries
    // on.
    static void click(QAbstractButton* b)
    {
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    // Opens the form for period 2 on the page with the given index. The globals are set before the
    // form is built, since its constructor is handed gGlobalParam.
    frmInfantFunding& openInfantFunding(int tab)
    {
        gPeriodSetting = QStringLiteral("2");
        ComponentStatus(2003, 2);
        gGlobalParam = infanttest::selpaContext(2);
        auto& f = show(std::make_unique<frmInfantFunding>(gGlobalParam));
        f.ctlTabCombo1->ShowPage(tab);
        settle();
        return f;
    }

    // The database made a forecasting file (its originals frozen), and the county office's
    // context in it.
    clsGlobalParam forecasting()
    {
        // The snapshot is committed here, before the caller builds a window on the same
        // connection.
        tv::Transaction transaction(db->connection());
        tv::takeForecastSnapshot(db->connection());
        transaction.commit();
        // The mode is set in the global as well as in the returned copy, which the caller passes
        // to its window, so that the two agree. TearDown() clears the global one.
        gGlobalParam.ForecastingMode = true;
        gGlobalParam.LogonUserGroup = 2;
        clsGlobalParam c = tvtest::sampleDistrictContext();
        c.DistrictID = 10577;
        c.LogonUserGroup = 2;
        c.UserGroup = 2;
        c.ForecastingMode = true;
        return c;
    }

private:
    // Declared last, so it is destroyed before the database and the scopes above it.
    std::unique_ptr<QWidget> m_window;
};

// One way to a question. `take` performs the user's steps and returns nothing: the outcome is read
// afterwards from the prompts' log, where `question` is matched as a prefix, so any names or
// counts later in the text need not be given.
struct Road {
    const char* question;  // the question's text begins so
    std::function<void(DestructiveQuestions&)> take;
};

// Each road starts on its own database, so the order is free and a road may change rows without
// restoring them. The same text may occur more than once: "Do you really want to delete?" is asked
// by three different buttons.
const Road kRoads[] = {
    {"Do you really want to delete?",
     [](DestructiveQuestions& t) {
         gPeriodSetting = QStringLiteral("2");
         // Tallyvane Union High's stored P-2 row.
         gGlobalParam = tvtest::sampleDistrictContext();
         // Replaces the sample context's district before the form is built from it.
         gGlobalParam.DistrictID = 72620;
         gGlobalParam.DistrictName = QStringLiteral("Tallyvane Union High");
         auto& f = t.show(std::make_unique<frmATT_SD>(gGlobalParam));
         DestructiveQuestions::click(f.cmdDelete);
     }},
    {"The answer No to \"Did the charter school cease operation",
     [](DestructiveQuestions& t) {
         gPeriodSetting = QStringLiteral("2");
         ComponentStatus(2003, 2);
         gGlobalParam = sciCsTest::charter(2);
         auto& f = t.show(std::make_unique<frmSciCs>(gGlobalParam));
         // The question quotes the answer No, so that answer is given on the page before
         // Recalculate is clicked.
         DestructiveQuestions::click(static_cast<ctlSciCs_1*>(f.ctlSciCs_11)->OpDayNo);
         DestructiveQuestions::click(f.cmdRecalculate);
     }},
    {"This will delete the excluded necessary schools.",
     [](DestructiveQuestions& t) {
         // Tidewater's only class row of P-2, with an excluded school.
         t.db->connection().execute(
             "INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
             "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) VALUES "
             "(2003, 2, 57, 72780, 0, 'K', 0, 24, 2, 1), (2003, 2, 57, 72780, 5730999, 'S', 0, 0, 0, 0)");
         gPeriodSetting = QStringLiteral("2");
         // The district 72780 and period 2 must match the rows inserted above, or the form would
         // open on another district's data.
         clsGlobalParam c = tvtest::sampleFormContext(
             {72780, QString(), 2, 24, QStringLiteral("BRL_SD_CSP_NEW"), QStringLiteral("BRL_SD_CSP_NEW")});
         c.GradeEditLow = 0;
         c.GradeEditHigh = 8;
         gGlobalParam = c;
         auto& f = t.show(std::make_unique<frmBRL_SD_CSP_NEW>(c));
         // setCurrentIndex() alone does not emit activated(), which Qt reserves for a user's
         // choice, so the signal is sent by hand. Events are settled after each list, so the
         // grade's handling is finished before the next list is set.
         for (QComboBox* list : {f.cboGrade, f.cboFullPeriod}) {
             list->setCurrentIndex(0);
             emit list->activated(0);
             settle();
         }
         DestructiveQuestions::click(f.cmdDelete);
     }},
    {"Tallyvane County Community Charter also has a row of county program attendance",
     [](DestructiveQuestions& t) {
         // A row under another district code, which no screen shows: the opening offers to delete it.
         t.db->connection().execute("INSERT INTO SciCs (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                    "SCHOOL_ID, CountySchoolTuitionFundElementary) VALUES (2003, 2, 57, 72610, "
                                    "5730037, 4)");
         gPeriodSetting = QStringLiteral("2");
         ComponentStatus(2003, 2);
         gGlobalParam = sciCsTest::charter(2);
         // No click follows, as opening the form is the whole road. The stray row must therefore
         // be stored before this line.
         t.show(std::make_unique<frmSciCs>(gGlobalParam));
     }},
    {"This will delete all other infant funding data",
     [](DestructiveQuestions& t) { DestructiveQuestions::click(t.openInfantFunding(1).cmdDelete); }},
    {"Do you really want to delete?",
     [](DestructiveQuestions& t) { DestructiveQuestions::click(t.openInfantFunding(2).cmdDelete2); }},
    {"Do you really want to delete?",
     [](DestructiveQuestions& t) {
         // The justification page's Delete, over a stored justification.
         t.db->connection().execute("UPDATE InfantFunding SET Justification = 'Units moved north' WHERE PERIOD_ID = 2 "
                                    "AND SCHOOL_DISTRICT_ID = 57500");
         // The same cmdDelete that asks about "all other infant funding data" on page 1 asks the
         // plain question on page 4, so the page index decides which question this road meets.
         DestructiveQuestions::click(t.openInfantFunding(4).cmdDelete);
     }},
    {"Are you sure you want to delete all calculated district revenue limits",
     [](DestructiveQuestions& t) {
         clsGlobalParam c = tvtest::sampleDistrictContext();
         c.ReportPeriod = 3;
         c.LogonUserGroup = 3;
         c.UserGroup = 3;
         c.lnglogonCounty = c.CountyID;
         c.lnglogonDistrict = c.DistrictID;
         auto& w = t.show(std::make_unique<frmBatch>(c));
         w.txtLocRev->setValue(1200);
         DestructiveQuestions::click(w.cmdDelete);
     }},
    {"This would delete the Correction Reason and Correction Notes",
     [](DestructiveQuestions& t) {
         gGlobalParam = tvtest::sampleDistrictContext();
         // OR REPLACE lets the insert succeed whether or not the sample already has a row under
         // this key. The form number 21 is the one passed to showFor() below.
         t.db->connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                   "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, PY_FORMS_CORRECTED, "
                                   "PY_REASON_CODE, PY_CORRECTION_NOTE) VALUES (2003, 2, 57, 72630, 0, 21, 1, 'Yes', 3, "
                                   "'typo in B-2')");
         // The globals repeat the note and reason code 3 of the row just stored, so that both
         // sources tell the dialog the same.
         gPyCorrectionNote = QStringLiteral("typo in B-2");
         gPyReasonCode = 3;
         // Queued before showFor(), which opens the dialog and returns only when the callback has
         // dealt with it. Delete raises the question, and Close then ends the dialog.
         t.prompts->queueDialog([](QDialog& dialog) {
             auto& d = static_cast<frmCORRECTION_REASON&>(dialog);
             d.cmdDelete->click();
             d.cmdClose->click();
             return d.result();
         });
         frmCORRECTION_REASON::showFor(21, false);
         // TearDown() does not reset these two, so the road clears them itself to keep them from
         // the following roads.
         gPyCorrectionNote.clear();
         gPyReasonCode = 0;
     }},
    {"Do you want to copy the data?",
     [](DestructiveQuestions& t) {
         gGlobalParam = taxtest::context(2);
         auto& d = t.show(std::make_unique<frmTaxCopy>(gGlobalParam));
         // Selected in code before cmdRight is clicked. The log is read after both clicks, so the
         // question is found whichever of them raises it.
         d.lstSchools->item(0)->setSelected(true);
         DestructiveQuestions::click(d.cmdRight);
         DestructiveQuestions::click(d.cmdCancel);
     }},
    // Restore Backup's "Replace the database" is asked from the File menu once the backup passed its
    // check, with a main window: RestoreBackupTest holds its answers.
    {"Do you want to restore the original parameters?",
     [](DestructiveQuestions& t) {
         // Must come before the window is built, because it freezes the originals and supplies the
         // context the window receives.
         clsGlobalParam c = t.forecasting();
         DestructiveQuestions::click(t.show(std::make_unique<frmParam>(c)).cmdRestore);
     }},
    {"Do you want to restore the original preload values?",
     [](DestructiveQuestions& t) {
         clsGlobalParam c = t.forecasting();
         DestructiveQuestions::click(t.show(std::make_unique<frmPreload>(c)).cmdRestore);
     }},
    {"Do you want to restore the original parameters?",
     [](DestructiveQuestions& t) {
         clsGlobalParam c = t.forecasting();
         DestructiveQuestions::click(t.show(std::make_unique<frmLeaSelpaParams>(c)).cmdRestore);
     }},
};

// The last question the road asked that begins with `question` defaults to `no` (No, or a box's
// Cancel) and its close box answers so.
void expectAnsweredNo(const tvtest::ScriptedPrompts& prompts, const char* question,
                      PromptButton no = PromptButton::No)
{
    // Each match overwrites the pointer, so the last one asked is judged. It points into
    // prompts.asked, which must not change meanwhile.
    const tvtest::ScriptedPrompts::Asked* asked = nullptr;
    QStringList said;
    for (const auto& a : prompts.asked) {
        if (a.text.startsWith(QLatin1String(question)))
            asked = &a;
        said << a.text;
    }
    // Stops before the null pointer is used, and lists every text that was asked, so a reworded
    // question is easy to spot.
    ASSERT_NE(asked, nullptr) << said.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(asked->onReturn, no);
    EXPECT_EQ(asked->onClose, no);
}

// A failed check does not end the loop: the ASSERT in expectAnsweredNo() leaves only that helper,
// so the clean-up runs and the remaining roads are still tried.
TEST_F(DestructiveQuestions, ReturnEscAndTheCloseBoxAnswerNo)
{
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.question);
        db.emplace();
        prompts->asked.clear();
        // Every question of the road is answered as Esc answers it.
        prompts->setDefault(PromptButton::No);
        road.take(*this);
        expectAnsweredNo(prompts.prompts(), road.question);
        // The window must be gone before db.reset(), as it may still use the connection.
        TearDown();
        db.reset();
    }
}

// The questions of the mode switches and of Get Latest, which replace a whole file or a table's
// rows, reached from the logged-on main window or the logon as the user reaches them.
class DestructiveModeQuestions : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        tv::SettingsStore::save(QStringLiteral("Database"), m_db->path());
        gGlobalParam.BasePath = m_db->folder();
        // Any question a test has not scripted is declined, so none of them goes through with its
        // overwrite.
        prompts().setDefault(PromptButton::No);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ModeText.clear();
        ForecastYearIndex = 0;
    }

    frmMain* logOn() { return logOnAs(QStringLiteral("Avery Lindqvist")); }
    static void choose(const char* item)
    {
        ASSERT_NE(frmMain::instance(), nullptr);
        frmMain::instance()->menus().item(QLatin1String(item))->trigger();
        // Objects given to deleteLater() are not removed by a plain processEvents() call here.
        // Delivering their events at once lets the next logon start without the old windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(DestructiveModeQuestions, TheForecastingRebuildsOverwriteQuestionDefaultsToNo)
{
    // The year's file made, then certification again: choosing the year once more asks whether
    // to overwrite it.
    ASSERT_NE(logOn(), nullptr);
    choose("mnuFY1");
    ASSERT_NE(logOn(), nullptr);
    choose("mnuFY1");
    ASSERT_NE(logOn(), nullptr);
    // Drops what the logons and the first two choices asked, so that only the third choice can
    // supply the question.
    prompts().asked.clear();
    choose("mnuFY1");
    expectAnsweredNo(prompts(), "Do you want to copy the 2003-2004 year's latest data to the forecasting database?");
}

TEST_F(DestructiveModeQuestions, MakePermanentsQuestionDefaultsToCancel)
{
    const QString recon = QDir(m_db->folder()).filePath(QStringLiteral("Reconciled/REZARA_RECON.db"));
    ASSERT_TRUE(tv::copyDatabaseFile(m_db->path(), recon, [](tv::Connection&) {}));
    ASSERT_NE(logOn(), nullptr);
    // The file dialog's callback is queued from inside this one, just before cmdfile opens it. The
    // casts are to references, so a dialog of another type throws instead of being misread.
    prompts().queueDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmReconciliation&>(d);
        dialog.chkPerm->setChecked(true);
        prompts().queueDialog([&](QDialog& files) {
            dynamic_cast<QFileDialog&>(files).selectFile(recon);
            return int(QDialog::Accepted);
        });
        dialog.cmdfile->click();
        // A declined question leaves the dialog open, and Cancel must then close it. If it was
        // accepted, it is already closed.
        if (dialog.result() != QDialog::Accepted)
            dialog.cmdCancel->click();
        return dialog.result();
    });
    choose("mnuReconciliation");
    // Cancel is passed because it stands in for No in this box.
    expectAnsweredNo(prompts(), "You have selected the Reconciled file to be made permanent.", PromptButton::Cancel);
}

TEST_F(DestructiveModeQuestions, GetLatestsApplyQuestionDefaultsToNo)
{
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("latest.txt"));
    {
        // The inner scope closes the file, and so flushes it, before the program reads it. Without
        // the Text flag the \r\n endings are written as they stand.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Latest reference lists of 12/01/2003\r\n"
                "QorNps,NpsCode,NpsName,NpsAddress,NpsCity,NpsState,NpsZip,UserAdded\r\n"
                "QorNps,NPS-9931,Quillfeather School,12 Quill Lane,,CA,95501,\r\n"
                "\r\n"
                "End,\r\n");
    }
    frmLogon* logon = tv::showLogon();
    prompts().queueDialog([&](QDialog& d) {
        prompts().queueDialog([&](QDialog& files) {
            dynamic_cast<QFileDialog&>(files).selectFile(file);
            return int(QDialog::Accepted);
        });
        dynamic_cast<frmUpdateCDS&>(d).cmdSelectFile->click();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(logon->cmdGetLatest(), Qt::LeftButton);
    expectAnsweredNo(prompts(), "The file makes these changes:");
    // The file's only data row carries this code, so a count of 0 shows that the answer No left
    // the table alone.
    EXPECT_EQ(m_db->connection().scalar("SELECT count(*) FROM QorNps WHERE NpsCode = 'NPS-9931'").toInt(), 0);
}

// The imports' four-answer question whether to overwrite a stored group: Return, like Esc and
// the close box, passes it over.
TEST_F(DestructiveQuestions, TheImportsOverwriteQuestionDefaultsToNo)
{
    // Tells whether the box really opened, since a kNo returned without showing it would satisfy
    // the comparison below.
    bool asked = false;
    prompts->queueDialog([&](QDialog& d) {
        auto& box = dynamic_cast<frmMessageBox&>(d);
        asked = true;
        // The buttons are addressed by index: 1 is No, and the loop shows that none of the other
        // three is a default too.
        EXPECT_TRUE(box.cmdAction(1)->isDefault()) << "the default button is No";
        for (int i : {0, 2, 3})
            EXPECT_FALSE(box.cmdAction(i)->isDefault()) << i;
        // reject() is what Esc and the close box call in a QDialog, so the kNo expected below
        // covers both.
        box.reject();
        return box.result();
    });
    EXPECT_EQ(tv::MessageBox(QStringLiteral("Record for 57 already exists. Do you want to Overwrite?"),
                             QStringLiteral("Importing ASCII File - Form 21")),
              frmMessageBox::kNo);
    EXPECT_TRUE(asked);
}

} // namespace
