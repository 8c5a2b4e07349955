#include "exchange/frmExport.h"

#include "certification/frmQuestions.h"
#include "core/Utilities.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "exchange/ExchangeFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class FrmExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gGlobalParam.LogonUserGroup = 3;
        gGlobalParam.CountyID = 57;
        gGlobalParam.DistrictID = 72610;
        gGlobalParam.LogonDistrictID = 72610;
        gGlobalParam.SchoolId = 0;
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        gGlobalParam.PeriodText = "P-2";
        gGlobalParam.DistrictName = "Larkspur Hollow Elementary";
        gGlobalParam.Username = "Jordan Okafor";
        gGlobalParam.ReconciliationMode = false;
        gGlobalParam.ForecastingMode = false;
        gPeriodSetting = "P2";
        db.connection().execute(
            "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
            "NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) VALUES "
            "(2003, 2, 57, 72610, 0, 21, 1, 0, '2003-11-04T10:00:00', '2003-11-04T09:00:00', 4660)");
        // Its row, keyed and certified as its save leaves them.
        db.connection().execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                "ELEM_REGSCHL_KINDER) VALUES (2003, 2, 57, 72610, 0, 120)");
        tv::keyStoredRows(db.connection(), {"ATT_SD"});
        previousLog = tv::setTransferStatusHandler([this](const QString& log) { logs << log; });
    }
    void TearDown() override { tv::setTransferStatusHandler(previousLog); }

    static void check(QTreeWidget* tree, const QString& keyStart, frmExport& f)
    {
        for (int i = 0; i < f.leaTree().count() || i < f.programTree().count(); ++i) {
            const ExportTree& t = tree == f.tvwLEA ? f.leaTree() : f.programTree();
            if (i < t.count() && t.node(i).key.startsWith(keyStart)) {
                f.itemOf(tree, i)->setCheckState(0, Qt::Checked);  // as the box's own click does
                return;
            }
        }
        ADD_FAILURE() << "no node " << keyStart.toStdString();
    }

    tvtest::GlobalContextGuard context;
    tvtest::TestDatabase db;
    tvtest::PromptScope scope;
    tvtest::ScriptedPrompts& prompts = scope.prompts();
    QStringList logs;
    tv::TransferStatusHandler previousLog;
};

TEST_F(FrmExportTest, DistrictChecksItsLeaAndForm21AnswersTheQuestionsAndGetsTheFile)
{
    frmExport f(gGlobalParam);
    f.exportFolder = db.folder() + "/Export/";
    EXPECT_EQ(f.windowTitle(), "Export Certified");
    ASSERT_NE(f.leaTree().find("District(s)"), -1);
    EXPECT_EQ(f.leaTree().find("Charter School(s)") != -1, true) << "the district's charter schools";
    for (const auto& n : f.leaTree().nodes())
        EXPECT_EQ(n.image, "None");

    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked.last().text, "Select one or more LEA(s) and try again");

    check(f.tvwLEA, "002:District(s):", f);
    EXPECT_EQ(f.leaTree().image("District(s)"), "All");
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    EXPECT_EQ(prompts.asked.last().text, "Select one or more program(s) and try again");
    check(f.tvwProgram, "021:District:", f);

    // Cancel in the questions ends the export before anything is marked.
    prompts.queueDialog([](QDialog& d) { d.reject(); return int(QDialog::Rejected); });
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    EXPECT_TRUE(QDir(f.exportFolder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(logs.isEmpty());

    prompts.queueDialog([](QDialog& dialog) {
        auto& q = static_cast<frmQuestions&>(dialog);
        q.show();
        QCoreApplication::processEvents();
        frmQuestions::Kind* kind = q.logonKind();
        QTest::mouseClick(kind->verifyYes, Qt::LeftButton);
        for (auto& question : kind->questions)
            QTest::mouseClick(question.no, Qt::LeftButton);
        QTest::mouseClick(q.cmdOK, Qt::LeftButton);
        return q.result();
    });
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    ASSERT_EQ(logs.size(), 1) << prompts.asked.last().text.toStdString();
    ASSERT_FALSE(f.lastFileName.isEmpty());
    EXPECT_TRUE(logs[0].contains("Certified Data FileName: " + QDir(f.exportFolder).filePath(f.lastFileName)));
    EXPECT_TRUE(logs[0].contains("\t\tLEA: 72610\t\t-- Number of Records Exported = 1\r\n"));
    EXPECT_EQ(QDir(f.exportFolder).entryList(QDir::Files | QDir::Hidden), QStringList{f.lastFileName});
    ExchangeFile::open(QDir(f.exportFolder).filePath(f.lastFileName), db.folder() + "/opened.db", "WQX");
}

TEST_F(FrmExportTest, RefusalsInOrder)
{
    frmExport f(gGlobalParam);
    f.exportFolder = db.folder() + "/Export/";
    // Districts with only a charter form: unbalanced.
    check(f.tvwLEA, "002:District(s):", f);
    check(f.tvwProgram, "021:District:", f);
    const int charter = f.leaTree().find("Charter School(s)");
    ASSERT_NE(charter, -1);
    f.itemOf(f.tvwLEA, charter)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    EXPECT_EQ(prompts.asked.last().text, "Make proper selections and try again");

    // Outside the regular database nothing is exported.
    f.itemOf(f.tvwLEA, charter)->setCheckState(0, Qt::Unchecked);
    gGlobalParam.ReconciliationMode = true;
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    EXPECT_TRUE(prompts.asked.last().text.startsWith("Certified data can be exported only from the regular database"));
    EXPECT_TRUE(prompts.dialogsShown.isEmpty()) << "no questions before the refusal";
}

}  // namespace
