// A P-2 form 27/28 row marked "Yes", as an earlier version stored it, has its way out through the
// county office's own screens: its export is refused with corrections mode named; in that mode the
// forms grid lists GATE, so the Correction Reason window clears the mark (and the export screen
// offers the form for the corrections run); the export of P-2 then completes and a fresh receiver
// takes the form. Before, the corrections grid and the export tree of P-2 corrections both left
// forms 27 and 28 out, so nothing a user could do ended the refusal.
#include "GridsTestSupport.h"

#include "core/DatabaseBuilder.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "exchange/ImportCertified.h"
#include "exchange/frmExport.h"
#include "shell/frmCORRECTION_REASON.h"
#include "support/ExchangeSetUp.h"
#include "support/ExportScreenSteps.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

const QString kGateRow = QStringLiteral(" FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 "
                                        "AND SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0 AND FORM_NO = 28");

class CorrectedGateTest : public shelltest::RunLogTest {
protected:
    // Every stored row of P-2 certified and checked; Cedarbrook's GATE marked "Yes" with a reason
    // and a note, as an earlier version stored a correction.
    void storeMarkedGate()
    {
        tv::Connection& c = m_db->connection();
        tv::keyStoredRows(c);
        c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-01T09:00:00', "
                  "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                  "COUNTY_ID = 57 AND NUM_RECORD > 0");
        c.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 2, "
                  "PY_CORRECTION_NOTE = 'Pupils recounted'" + kGateRow.mid(kGateRow.indexOf(" WHERE")));
        ASSERT_EQ(stored("SELECT NUM_RECORD" + kGateRow), QStringLiteral("1"));
    }

    // Opens File > Export > Certified Data, lets `within` look at the screen, then (unless told to
    // stop) ticks both roots, answers the questions and presses Export.
    void exportFromTheScreen(const std::function<bool(frmExport&)>& within = {})
    {
        prompts().queueDialog([&](QDialog& dialog) {
            auto& screen = static_cast<frmExport&>(dialog);
            screen.exportFolder = m_db->folder() + "/Export/";
            QDir().mkpath(screen.exportFolder);
            m_exportFolder = screen.exportFolder;
            if (within && !within(screen))
                return int(QDialog::Rejected);
            tvtest::tickExportNode(screen, screen.tvwLEA, QStringLiteral("root"));
            tvtest::tickExportNode(screen, screen.tvwProgram, QStringLiteral("root"));
            tvtest::answerCertificationQuestions(prompts());
            QTest::mouseClick(screen.cmdStart, Qt::LeftButton);
            m_lastFile = screen.lastFileName;
            return int(QDialog::Rejected);
        });
        choose("mnuNew_ExportCertified");
    }

    // The numbers of the form nodes under a node of the program tree.
    static QList<int> formsUnder(const ExportTree& tree, const QString& key)
    {
        QList<int> forms;
        for (int i = 0; i < tree.count(); ++i)
            if (tree.node(i).key.at(0).isDigit() && tree.node(i).parent >= 0 && tree.node(tree.node(i).parent).key == key)
                forms << tree.node(i).key.left(3).toInt();
        return forms;
    }

    // The file last written, taken at a fresh receiver (corrections mode or not) that holds no GATE
    // status row of Cedarbrook: that row as it then holds it.
    QString takenAtFreshReceiver(bool corrections)
    {
        QTemporaryDir receiverFolder;
        const QString receiverPath = QDir(receiverFolder.path()).filePath(QStringLiteral("receiver.db"));
        tv::createDatabase(receiverPath, true);
        tv::Connection to(receiverPath);
        to.open();
        to.execute("DELETE" + kGateRow);
        ImportRun::Context receiver = tvtest::countyOffice(2003, 2);
        receiver.corrections = corrections;
        ImportRun import(to, receiver, QStringLiteral("WQX"));
        import.ask = [](const QString&, const QString&) { return 1; };
        if (!import.bDatabaseValid(QDir(m_exportFolder).filePath(m_lastFile)))
            return import.refusal();
        QString taken;
        if (!import.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(9, 0))))
            return import.refusal();
        return to.scalar(kStatus + kGateRow).toString();
    }

    static inline const QString kStatus =
        QStringLiteral("SELECT NUM_RECORD || ':' || CERTIFICATE_NUMBER || ':' || PY_FORMS_CORRECTED || ':' || PY_REASON_CODE");
    QString m_exportFolder, m_lastFile;
};

TEST_F(CorrectedGateTest, TheCountyOfficeClearsTheMarkInTheCorrectionsGridAndItsExportCompletes)
{
    storeMarkedGate();
    gPeriodSetting = QStringLiteral("P2");
    gGlobalParam.ReportPeriod = 2;
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);

    // The export of P-2 is refused, naming the mode that exports or mends the correction.
    prompts().asked.clear();
    exportFromTheScreen();
    EXPECT_TRUE(askedTexts().contains("LEA(s) have corrected programs. Cannot export in this mode.\r\nExport them in "
                                      "corrections mode (Period > Corrected > P-2)."))
        << askedTexts().join('|').toStdString();
    EXPECT_TRUE(m_logs.isEmpty());

    // Period > Corrected > P-2: the export screen offers GATE for the districts' corrections run.
    choose("mnu_PY_P2");
    ASSERT_TRUE(frmMain::instance()->menus().isChecked(QStringLiteral("mnu_PY_P2")));
    exportFromTheScreen([&](frmExport& screen) {
        EXPECT_TRUE(formsUnder(screen.programTree(), "District-Attendance").contains(28));
        EXPECT_TRUE(formsUnder(screen.programTree(), "County Offices of Education-Attendance").contains(28));
        return false;
    });

    // The district list's grid lists GATE; its Corrected column opens the Correction Reason
    // window on the stored reason and note, whose Delete clears the mark.
    choose("mnuLEA_SD_Attendance");
    press(grids().leaGrid(), leaRowOf(72630, 0), -1);
    const int gate = formRow("GATE");
    ASSERT_GE(gate, 0) << listedForms().join(' ').toStdString();
    EXPECT_EQ(grids().formsModel().cellText(gate, FormsGridModel::CORRECTED), QStringLiteral("Yes"));
    bool opened = false;
    prompts().queueDialog([&](QDialog& dialog) {
        auto* reason = qobject_cast<frmCORRECTION_REASON*>(&dialog);
        if (!reason)
            return int(QDialog::Rejected);
        opened = true;
        EXPECT_EQ(reason->txtnotes->toPlainText(), QStringLiteral("Pupils recounted"));
        EXPECT_TRUE(reason->cmdDelete->isEnabled());
        prompts().queue(tv::PromptButton::Yes);
        reason->cmdDelete->click();
        reason->cmdClose->click();
        return dialog.result();
    });
    press(grids().formsGrid(), gate, FormsGridModel::CORRECTED);
    ASSERT_TRUE(opened);
    EXPECT_EQ(stored("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE || ':' || ifnull(PY_CORRECTION_NOTE, '')"
                     + kGateRow),
              QStringLiteral("No:0:"));
    EXPECT_EQ(grids().formsModel().cellText(formRow("GATE"), FormsGridModel::CORRECTED), QStringLiteral("No"));

    // Back in P-2, the county office's export goes whole, GATE of Cedarbrook with it.
    choose("mnuPeriod_P2");
    prompts().asked.clear();
    exportFromTheScreen();
    ASSERT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
    const QString& log = m_logs[0];
    EXPECT_TRUE(log.endsWith("\r\n\r\nExport Operation Completed.")) << log.toStdString();
    const QString gateGroup = log.section(QStringLiteral("Export Group: Gifted and Talented Education\r\n"), 1, 1);
    EXPECT_TRUE(gateGroup.contains("\t\tLEA: 72630\t\t-- Number of Records Exported = 1")) << log.toStdString();
    ASSERT_FALSE(m_lastFile.isEmpty());

    // A fresh receiver takes it as sent.
    EXPECT_EQ(takenAtFreshReceiver(false), stored(kStatus + kGateRow));
}

// The other way out: in corrections mode the county office's export screen offers GATE, and its
// run sends the marked row as a correction, which a fresh receiver in corrections mode takes.
TEST_F(CorrectedGateTest, TheCountyOfficesCorrectionsRunSendsTheMarkedForm)
{
    storeMarkedGate();
    gPeriodSetting = QStringLiteral("PY_P2");
    gGlobalParam.ReportPeriod = 2;
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    ASSERT_TRUE(frmMain::instance()->menus().isChecked(QStringLiteral("mnu_PY_P2")));
    exportFromTheScreen([&](frmExport& screen) {
        const ExportTree& leas = screen.leaTree();
        for (int i = 0; i < leas.count(); ++i)
            if (leas.node(i).key.at(0).isDigit() && leas.node(i).key.contains(":District(s):")
                && screen.LeaTreeRows()[i].value(0) == QLatin1String("72630"))
                screen.itemOf(screen.tvwLEA, i)->setCheckState(0, Qt::Checked);
        tvtest::tickExportNode(screen, screen.tvwProgram, QStringLiteral("028:District:"));
        tvtest::answerCertificationQuestions(prompts());
        QTest::mouseClick(screen.cmdStart, Qt::LeftButton);
        m_lastFile = screen.lastFileName;
        return false;
    });
    ASSERT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
    const QString& log = m_logs[0];
    EXPECT_TRUE(log.contains("Export Group: Gifted and Talented Education\r\n\t\tLEA: 72630\t\t-- Number of Records "
                             "Exported = 1"))
        << log.toStdString();
    EXPECT_TRUE(log.endsWith("\r\n\r\nExport Operation Completed.")) << log.toStdString();
    ASSERT_FALSE(m_lastFile.isEmpty());
    EXPECT_EQ(takenAtFreshReceiver(true), QStringLiteral("1:") + stored("SELECT CERTIFICATE_NUMBER" + kGateRow) + ":Yes:2");
}

} // namespace
