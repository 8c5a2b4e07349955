#include "AttSdTestSupport.h"

#include "core/clsMyAdoUtils.h"
#include "platform/Recordset.h"
#include "printing/PrintingTestSupport.h"
#include "shell/CertKeys.h"

#include <QAction>
#include <QPushButton>
#include <QTemporaryDir>

using attsd::settle;

namespace {

class AttSdSave : public attsd::ScreenTest {
protected:
    // Status rows of forms computed from form 21, holding an edit-check result.
    void addDependentStatus(int formNo, int districtId = 72630)
    {
        db.connection().execute(
            "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
            "NUM_RECORD, NUM_ERROR, NUM_WARNING, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE, LAST_EDIT_CHECK_DATE) "
            "VALUES (2003, 2, 57, ?, 0, ?, 3, 2, 1, 77, '2004-01-10T09:00:00', '2004-01-11T09:00:00')",
            {districtId, formNo});
    }

    void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Types the values of one run through the four pages, moving on with Enter and Tab as a
    // user does: on page 1, C-1 and C-2 on page 3, D-1 on page 4, B-1 on page 2.
    void typeSampleValues()
    {
        EXPECT_EQ(focusedName(), QStringLiteral("txtELEM_REGSCHL_KINDER"));
        typeAndMove(QStringLiteral("1,234.50"));
        EXPECT_EQ(focusedName(), QStringLiteral("txtELEM_REGSCHL_GRADE1TO3"));
        typeAndMove(QStringLiteral("-12.5"), Qt::Key_Tab);
        typeAndMove(QStringLiteral("100"));
        showPage(3);
        EXPECT_EQ(focusedName(), QStringLiteral("txtELEM_SUMMERSCHL_GRADEK12_CORE"));
        typeAndMove(QStringLiteral("1500"));
        typeAndMove(QStringLiteral("250"), Qt::Key_Tab);
        showPage(4);
        typeAndMove(QStringLiteral("3.25"));
        showPage(2);
        EXPECT_EQ(focusedName(), QStringLiteral("txtHIGH_REG_OCCU_ADA"));
        typeAndMove(QStringLiteral("7.75"));
    }
};

TEST_F(AttSdSave, SaveWritesTheTypedValuesTheTotalsAndACertificateNumber)
{
    addDependentStatus(110);
    addDependentStatus(95);
    addDependentStatus(110, 72610);  // another district's form stays as it is
    const QString smallSchoolRows = QStringLiteral(
        "SELECT COUNT(*) FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID = 72630 AND FORM_NO IN (111, 112)");
    const int smallSchoolStatus = db.connection().scalar(smallSchoolRows).toInt();
    frmATT_SD& f = open();
    EXPECT_FALSE(f.bChanged);
    typeSampleValues();
    EXPECT_TRUE(f.bChanged);
    click(f.cmdRecalculate);

    EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.first().text.toStdString();
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(rowCount("ATT_SD"), 1);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 1234.5);
    EXPECT_EQ(stored("ELEM_REGSCHL_GRADE1TO3").toDouble(), -12.5);
    EXPECT_EQ(stored("ELEM_REGSCHL_GRADE4TO6").toDouble(), 100.0);
    EXPECT_EQ(stored("ELEM_SUMMERSCHL_GRADEK12_CORE").toDouble(), 1500.0);
    EXPECT_EQ(stored("ELEM_SUMMERSCHL_GRADE7TO12").toDouble(), 250.0);
    EXPECT_EQ(stored("ELEM_ADA_IND_STUDY").toDouble(), 3.25);
    EXPECT_EQ(stored("HIGH_REG_OCCU_ADA").toDouble(), 7.75);
    EXPECT_EQ(stored("HIGH_REGSCHL_KINDER").toDouble(), 0.0);  // a closed box is written as it shows
    // The calculation's totals are stored and shown.
    EXPECT_EQ(stored("ELEM_ADA_TOT").toDouble(), 1322.0);
    EXPECT_EQ(stored("HIGH_ADA_TOT").toDouble(), 7.75);
    EXPECT_EQ(stored("ELEM_SUMMERSCHL_HR_TOT").toDouble(), 1750.0);
    EXPECT_EQ(box("ELEM_ADA_TOT")->formattedText(), QStringLiteral("1,322.00"));
    EXPECT_EQ(box("ELEM_SUMMERSCHL_HR_TOT")->formattedText(), QStringLiteral("1,750"));
    EXPECT_EQ(box("ELEM_REGSCHL_GRADE1TO3")->formattedText(), QStringLiteral("(12.50)"));

    // The row's key is that of its stored values; the certificate number is the form's.
    tv::Recordset row = tv::Recordset::open(db.connection(), "SELECT * FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72630");
    const qint64 key = row.value("CERT_KEY").toLongLong();
    SetCertKeysInRs("ATT_SD", row, true);
    EXPECT_EQ(row.value("CERT_KEY").toLongLong(), key);
    EXPECT_NE(f.GParam.CertKey, 0);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), f.GParam.CertKey);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(status("PY_REASON_CODE").toInt(), 0);
    EXPECT_EQ(status("PY_FORMS_CORRECTED").toString(), QStringLiteral("No"));

    // The forms computed from this one lose their check results, and only those.
    for (int formNo : {110, 95}) {
        EXPECT_TRUE(status("NUM_ERROR", formNo).isNull()) << formNo;
        EXPECT_TRUE(status("NUM_WARNING", formNo).isNull()) << formNo;
        EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", formNo).isNull()) << formNo;
        EXPECT_EQ(status("NUM_RECORD", formNo).toInt(), 3) << formNo;
        EXPECT_EQ(status("CERTIFICATE_NUMBER", formNo).toInt(), 77) << formNo;
    }
    EXPECT_EQ(status("NUM_ERROR", 110, 72610).toInt(), 2);
    EXPECT_EQ(db.connection().scalar(smallSchoolRows).toInt(), smallSchoolStatus);  // none is added

    // A second save updates the one row.
    showPage(1);
    typeAndMove(QStringLiteral("5"));
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);  // File, Save
    settle();
    EXPECT_EQ(rowCount("ATT_SD"), 1);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 5.0);
    EXPECT_FALSE(f.bChanged);
}

TEST_F(AttSdSave, AnElementaryDistrictCannotEnterHighSchoolBoxes)
{
    frmATT_SD& f = open(attsd::kElementary);
    for (tv::EntryPage* page : f.pages()) {
        for (const QString& column : page->columns()) {
            if (column.startsWith(QStringLiteral("HIGH")) || column.endsWith(QStringLiteral("High"))) {
                EXPECT_FALSE(page->isFieldEnabled(column)) << column.toStdString();
            }
        }
    }
    // Typing at a closed box changes nothing.
    QTest::keyClicks(box("HIGH_REGSCHL_OPP"), QStringLiteral("55"));
    EXPECT_EQ(box("HIGH_REGSCHL_OPP")->value(), 0.0);

    // Tab walks the Elementary column of page 1, then passes page 2, which has no box to fill in,
    // to the first box of the page after it (it stopped on page 2's hidden start, where a screen
    // reader heard nothing).
    QStringList visited;
    for (int i = 0; i < 40 && f.tabStrip()->CurrentIndex() == 1; ++i) {
        visited << focusedName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
    }
    EXPECT_EQ(visited.size(), 15) << visited.join(' ').toStdString();
    for (const QString& name : visited)
        EXPECT_TRUE(name.startsWith(QStringLiteral("txtELEM")) || name.endsWith(QStringLiteral("Elem"))) << name.toStdString();
    EXPECT_EQ(f.tabStrip()->CurrentIndex(), 3);
    EXPECT_TRUE(f.ctlATT_SD_33->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.ctlATT_SD_33->tabOrder().value(0)) << focusedName().toStdString();

    showPage(1);
    typeAndMove(QStringLiteral("40"));
    click(f.cmdRecalculate);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER", 72610).toDouble(), 40.0);
    EXPECT_EQ(stored("HIGH_REGSCHL_OPP", 72610).toDouble(), 0.0);
}

TEST_F(AttSdSave, ALockedDatabaseKeepsTheStoredRowTheStatusRowAndTheEntries)
{
    frmATT_SD& f = open();
    typeAndMove(QStringLiteral("10"));
    click(f.cmdRecalculate);
    ASSERT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 10.0);
    const QVariant modified = status("LAST_MODIFIED_DATE");
    const QVariant certificate = status("CERTIFICATE_NUMBER");
    const qint32 certKey = f.GParam.CertKey;

    showPage(1);
    typeAndMove(QStringLiteral("99"));
    tv::Connection locker(db.path());
    locker.open();
    locker.execute("BEGIN IMMEDIATE");
    click(f.cmdRecalculate);  // the failure message is answered with OK: no retry
    locker.execute("ROLLBACK");

    // SQLite's "database is locked" alone did not say that another program holds it.
    // Said once. The fault: the message said that nothing was changed twice in other words.
    EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 21 failed. The database is in use by another program. The database "
                                        "says: database is locked\n\nNothing was changed; the screen still shows your "
                                        "entries.")));
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 10.0);
    EXPECT_EQ(status("LAST_MODIFIED_DATE"), modified);
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), certificate);
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 99.0);
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(f.GParam.CertKey, certKey);
    EXPECT_TRUE(f.cmdRecalculate->isEnabled());

    // The entries are still pending: the next save writes them.
    click(f.cmdRecalculate);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 99.0);
    EXPECT_FALSE(f.bChanged);
}

TEST_F(AttSdSave, AnotherFigureChangedUnderneathIsRefusedAndNeverOverwritten)
{
    // The fault: the save wrote its own figure and then the row's total and key from its stale copy
    // beside the other program's figure, so the stored total no longer added up.
    frmATT_SD& f = open();
    typeAndMove(QStringLiteral("10"));
    click(f.cmdRecalculate);
    ASSERT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 10.0);
    const QVariant total = stored("ELEM_ADA_TOT");
    const QVariant key = stored("CERT_KEY");
    const QVariant certificate = status("CERTIFICATE_NUMBER");

    // Another program (the sqlite3 shell, say) changes grades 1-3 of the same row.
    {
        tv::Connection writer(db.path());
        writer.open(false, 200);
        writer.execute("UPDATE ATT_SD SET ELEM_REGSCHL_GRADE1TO3 = 300 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                       "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0");
    }
    showPage(1);
    typeAndMove(QStringLiteral("20"));
    click(f.cmdRecalculate);

    EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 21 failed. This record was changed by another user or program "
                                        "since it was opened.")));
    EXPECT_EQ(stored("ELEM_REGSCHL_GRADE1TO3").toDouble(), 300.0);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 10.0);
    EXPECT_EQ(stored("ELEM_ADA_TOT"), total);
    EXPECT_EQ(stored("CERT_KEY"), key);
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), certificate);
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 20.0);
}

TEST_F(AttSdSave, ARefusedStatusWriteUndoesTheWholeSave)
{
    // The fault: a write-back that had gone through stayed when a later step of the save failed,
    // and the screen took its row for saved.
    frmATT_SD& f = open();
    addDependentStatus(111);
    const int statusRows = rowCount("LEA_FORMS_STATUS");
    db.connection().execute("CREATE TRIGGER refuse_status BEFORE INSERT ON LEA_FORMS_STATUS WHEN NEW.FORM_NO = 21 "
                            "BEGIN SELECT RAISE(ABORT, 'status row refused'); END");
    typeAndMove(QStringLiteral("21.5"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("status row refused")));
    EXPECT_EQ(rowCount("ATT_SD"), 0);
    EXPECT_EQ(status("NUM_ERROR", 111).toInt(), 2);  // the dependent reset went back too
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 21.5);
    EXPECT_TRUE(f.rsATT_SD.eof());

    // Retry runs the whole save again; it is refused again and nothing stays.
    answers().asked.clear();
    answers().queue(tv::PromptButton::Retry);
    click(f.cmdRecalculate);
    EXPECT_EQ(answers().asked.size(), 2);
    EXPECT_EQ(rowCount("ATT_SD"), 0);

    db.connection().execute("DROP TRIGGER refuse_status");
    click(f.cmdRecalculate);
    EXPECT_EQ(rowCount("ATT_SD"), 1);
    EXPECT_EQ(rowCount("LEA_FORMS_STATUS"), statusRows + 1);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 21.5);
    EXPECT_FALSE(f.bChanged);
}

TEST_F(AttSdSave, CheckAndSaveShowsTheReportOrThePassedMessage)
{
    tvtest::CapturedReports captured;
    frmATT_SD& f = open();
    typeAndMove(QStringLiteral("10"));
    click(f.cmdEditCheck);
    EXPECT_TRUE(wasAsked(QStringLiteral("The data has passed the edit check process")));
    EXPECT_EQ(status("NUM_ERROR").toInt(), 0);
    EXPECT_EQ(status("NUM_WARNING").toInt(), 0);
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE"), status("LAST_MODIFIED_DATE"));

    // A negative value is an error: the report lists it with its line and caption.
    showPage(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeAndMove(QStringLiteral("-4"));
    answers().asked.clear();
    QTest::keyClick(&f, Qt::Key_K, Qt::ControlModifier);  // File, Check/Save
    settle();
    EXPECT_FALSE(wasAsked(QStringLiteral("passed")));
    EXPECT_TRUE(answers().dialogsShown.contains(tv::report::ReportOutput::previewObjectName()));
    ASSERT_FALSE(captured.runs.empty());
    const tv::report::PageModel& report = captured.runs.back().model;
    EXPECT_TRUE(report.hasText(1, QStringLiteral("A-2")));
    EXPECT_TRUE(report.hasText(1, QStringLiteral("Grades 1 - 3")));
    EXPECT_EQ(status("NUM_ERROR").toInt(), 1);
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM Error_Log").toInt(), 1);
    EXPECT_EQ(db.connection().scalar("SELECT LineName FROM Error_Log").toString(), QStringLiteral("A-2"));

    // A plain save afterwards keeps the check's result and moves the change date.
    const QVariant checked = status("LAST_EDIT_CHECK_DATE");
    QTest::qWait(1100);
    showPage(1);
    typeAndMove(QStringLiteral("11"));
    click(f.cmdRecalculate);
    EXPECT_EQ(status("NUM_ERROR").toInt(), 1);
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE"), checked);
    EXPECT_GT(status("LAST_MODIFIED_DATE").toString(), checked.toString());
}

// Notes, for every message and dialog, whether the shared connection was inside a transaction,
// and passes it on to the scripted answers.
class TransactionWatch : public tv::PromptService {
public:
    static TransactionWatch& install()
    {
        auto watch = std::make_unique<TransactionWatch>();
        TransactionWatch& self = *watch;
        self.m_inner = tv::PromptService::install(std::move(watch));
        return self;
    }
    // Puts the scripted answers back; the watch goes with this call.
    void uninstall() { tv::PromptService::install(std::move(m_inner)); }

    tv::PromptButton ask(const tv::PromptRequest& request) override
    {
        note(request.text);
        return m_inner->ask(request);
    }
    int execDialog(QDialog& dialog) override
    {
        note(dialog.objectName());
        return m_inner->execDialog(dialog);
    }

    QStringList insideTransaction;

private:
    void note(const QString& what)
    {
        if (tv::sharedConnection().transactionDepth() > 0)
            insideTransaction << what;
    }
    std::unique_ptr<tv::PromptService> m_inner;
};

TEST_F(AttSdSave, TheCheckSpeaksOnlyForACommittedSave)
{
    // The fault: the report or the "passed" message showed inside the save's transaction: a save
    // refused afterwards had already been called checked, and the report held the write lock.
    tvtest::CapturedReports captured;
    frmATT_SD& f = open();
    TransactionWatch& watch = TransactionWatch::install();
    db.connection().execute("CREATE TRIGGER refuse_status BEFORE INSERT ON LEA_FORMS_STATUS WHEN NEW.FORM_NO = 21 "
                            "BEGIN SELECT RAISE(ABORT, 'status row refused'); END");
    typeAndMove(QStringLiteral("10"));
    click(f.cmdEditCheck);
    EXPECT_TRUE(wasAsked(QStringLiteral("status row refused")));
    EXPECT_FALSE(wasAsked(QStringLiteral("passed")));
    EXPECT_EQ(rowCount("ATT_SD"), 0);
    EXPECT_TRUE(f.bChanged);

    db.connection().execute("DROP TRIGGER refuse_status");
    answers().asked.clear();
    click(f.cmdEditCheck);
    EXPECT_TRUE(wasAsked(QStringLiteral("The data has passed the edit check process")));
    EXPECT_EQ(rowCount("ATT_SD"), 1);

    // A finding: the report is shown after the commit too.
    showPage(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeAndMove(QStringLiteral("-4"));
    click(f.cmdEditCheck);
    EXPECT_TRUE(answers().dialogsShown.contains(tv::report::ReportOutput::previewObjectName()));
    EXPECT_EQ(status("NUM_ERROR").toInt(), 1);
    EXPECT_TRUE(watch.insideTransaction.isEmpty()) << watch.insideTransaction.join(QStringLiteral(" | ")).toStdString();
    watch.uninstall();
}

TEST_F(AttSdSave, ASaveAfterADeleteCarriesNothingOfTheDeletedForm)
{
    // The fault: the counts of the check made before the delete came back with the next save.
    frmATT_SD& f = open();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeAndMove(QStringLiteral("-4"));
    click(f.cmdEditCheck);
    ASSERT_GE(status("NUM_ERROR").toInt(), 1);
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    ASSERT_EQ(rowCount("ATT_SD"), 0);
    EXPECT_EQ(f.GParam.NumError, 0);
    EXPECT_EQ(f.GParam.CertKey, 0);

    showPage(1);
    typeAndMove(QStringLiteral("3"));
    click(f.cmdRecalculate);
    EXPECT_EQ(rowCount("ATT_SD"), 1);
    EXPECT_EQ(status("NUM_ERROR").toInt(), 0);
    EXPECT_EQ(status("NUM_WARNING").toInt(), 0);
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
}

TEST_F(AttSdSave, NoCalculationMeansNothingIsSaved)
{
    // The fault: the row was stored uncalculated with a status row saying it was saved; and
    // "Cannot create calculation object" was shown inside the save's write, where another
    // program's write waited on it and failed.
    frmATT_SD& f = open();
    gCalculateClassName = QStringLiteral("Missing.clsCalculate");
    QString otherWrite = QStringLiteral("not asked");
    answers().queue([&](const tv::PromptRequest&) {
        otherWrite = tvtest::writeFromAnotherProgram(db.path());
        return tv::PromptButton::Ok;
    });
    typeAndMove(QStringLiteral("10"));
    click(f.cmdRecalculate);
    ASSERT_FALSE(answers().asked.isEmpty());
    EXPECT_EQ(answers().asked.first().text, QStringLiteral("Cannot create calculation object"));
    EXPECT_EQ(otherWrite, QStringLiteral("written"));
    EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 21 failed. The calculation did not run")));
    EXPECT_EQ(rowCount("ATT_SD"), 0);
    EXPECT_FALSE(status("FORM_NO").isValid());
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 10.0);
}

TEST_F(AttSdSave, ACalculatedFigureThatIsNotFiniteOrTooLargeRefusesTheSave)
{
    // The fault: Infinity was stored as it came and NaN as an empty value, without a word.
    QTemporaryDir dir;
    qputenv("TV_RECORDING_FILE", dir.filePath("recorded.txt").toLocal8Bit());
    for (const tvtest::UnfitFigure& c : tvtest::kUnfitFigures) {
        SCOPED_TRACE(c.answer);
        frmATT_SD& f = open();
        gCalculateClassName = QStringLiteral("TvRecording.clsCalculate");
        qputenv("TV_RECORDING_ANSWER", QByteArray("ELEM_REGSCHL_KINDER=") + c.answer);
        answers().asked.clear();
        answers().setDefault(tv::PromptButton::Cancel);
        typeAndMove(QStringLiteral("10"));
        click(f.cmdRecalculate);
        EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 21 failed.")));
        EXPECT_TRUE(wasAsked(QStringLiteral("The calculation component TvRecording answered %1 for the field "
                                            "ELEM_REGSCHL_KINDER of ATT_SD")
                                 .arg(QLatin1String(c.shown))));
        EXPECT_EQ(rowCount("ATT_SD"), 0);
        EXPECT_FALSE(status("FORM_NO").isValid());
        EXPECT_TRUE(f.bChanged);
        EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 10.0);
    }
    // A figure inside the range is stored as the component answered it.
    frmATT_SD& f = open();
    gCalculateClassName = QStringLiteral("TvRecording.clsCalculate");
    qputenv("TV_RECORDING_ANSWER", "ELEM_REGSCHL_KINDER=12");
    typeAndMove(QStringLiteral("10"));
    click(f.cmdRecalculate);
    qunsetenv("TV_RECORDING_ANSWER");
    qunsetenv("TV_RECORDING_FILE");
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 12.0);
    EXPECT_TRUE(status("FORM_NO").isValid());
}

TEST_F(AttSdSave, AMissingEditCheckRecordsASaveOnly)
{
    frmATT_SD& f = open();
    gValidateClassName = QStringLiteral("Missing.clsValidate");
    typeAndMove(QStringLiteral("10"));
    click(f.cmdEditCheck);
    EXPECT_TRUE(wasAsked(QStringLiteral("Cannot create validation object")));
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 10.0);
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_FALSE(f.bChanged);
}

TEST_F(AttSdSave, DeleteRemovesTheRowItsNotesAndTheDependentChecks)
{
    frmATT_SD& f = open();
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("No record(s) to delete")));

    typeAndMove(QStringLiteral("10"));
    click(f.cmdEditCheck);
    addDependentStatus(112);
    const char* note = "INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, SCHOOL_ID, "
                       "FOrm_Name, FORM_NOTE) VALUES (2003, ?, 57, 72630, 0, ?, 'checked by phone')";
    db.connection().execute(note, {2, "ATT_SD"});
    db.connection().execute(note, {1, "ATT_SD"});  // another period's note stays
    ASSERT_EQ(rowCount("ATT_SD"), 1);

    // Answered No: nothing changes.
    answers().asked.clear();
    answers().queue(tv::PromptButton::No);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you really want to delete?")));
    EXPECT_EQ(rowCount("ATT_SD"), 1);
    EXPECT_EQ(status("NUM_ERROR", 112).toInt(), 2);

    showPage(1);
    typeAndMove(QStringLiteral("77"));  // an unsaved edit is dropped with the row
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(rowCount("ATT_SD"), 0);
    // The form's own notes: the sample holds notes of other LEAs and forms.
    const auto notes = [this](int period) {
        return db.connection()
            .scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE Period_ID = ? AND School_District_ID = 72630 AND "
                    "FOrm_Name = 'ATT_SD'",
                    {period})
            .toInt();
    };
    EXPECT_EQ(notes(2), 0);
    EXPECT_EQ(notes(1), 1);
    for (const char* column : {"CERTIFICATE_NUMBER", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE",
                               "LAST_MODIFIED_DATE"})
        EXPECT_TRUE(status(QLatin1String(column)).isNull()) << column;
    EXPECT_EQ(status("PY_REASON_CODE").toInt(), 0);
    EXPECT_EQ(status("PY_FORMS_CORRECTED").toString(), QStringLiteral("No"));
    EXPECT_TRUE(status("NUM_ERROR", 112).isNull());
    EXPECT_EQ(status("NUM_RECORD", 112).toInt(), 3);
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 0.0);
    EXPECT_EQ(box("ELEM_ADA_TOT")->value(), 0.0);
    EXPECT_FALSE(f.bChanged);

    answers().asked.clear();
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("No record(s) to delete")));

    // A save afterwards adds the row again.
    showPage(1);
    typeAndMove(QStringLiteral("3"));
    click(f.cmdRecalculate);
    EXPECT_EQ(rowCount("ATT_SD"), 1);
}

TEST_F(AttSdSave, ARefusedDeleteKeepsEverything)
{
    frmATT_SD& f = open();
    typeAndMove(QStringLiteral("10"));
    click(f.cmdRecalculate);
    db.connection().execute("CREATE TRIGGER refuse_notes BEFORE DELETE ON VELK_FORM_NOTES "
                            "BEGIN SELECT RAISE(ABORT, 'notes are kept'); END");
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, "
                            "SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (2003, 2, 57, 72630, 0, 'ATT_SD', 'x')");
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Deleting form 21 failed.")));
    EXPECT_EQ(rowCount("ATT_SD"), 1);
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 10.0);
    EXPECT_FALSE(f.rsATT_SD.eof());

    // The screen still holds its row: a later save updates it rather than adding one.
    showPage(1);
    typeAndMove(QStringLiteral("12"));
    click(f.cmdRecalculate);
    EXPECT_EQ(rowCount("ATT_SD"), 1);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 12.0);
}

TEST_F(AttSdSave, CancelShowsTheLastSavedValues)
{
    frmATT_SD& f = open();
    click(f.cmdCancel);
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 0.0);
    showPage(1);
    typeAndMove(QStringLiteral("10"));
    click(f.cmdRecalculate);
    showPage(1);
    typeAndMove(QStringLiteral("20"));
    EXPECT_TRUE(f.bChanged);
    click(f.cmdCancel);
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 10.0);
    EXPECT_EQ(box("ELEM_ADA_TOT")->value(), 10.0);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 10.0);
}

} // namespace

namespace {

// The fault: a figure too large for its box was refused at Save, and once the box showed the
// value it kept again, its red frame and reason stayed: every later Save refused the figure once
// more, although the page no longer showed it, and only retyping the box led on. Now a Save tells
// the refusal once (saved from the menu while the figure stands in the box, or after the box was
// left), and the next Save stores what the page shows.
TEST_F(AttSdSave, ARefusalIsToldOnceAndNotAgainOnceTheBoxShowsItsKeptValue)
{
    for (const bool leftFirst : {false, true}) {
        SCOPED_TRACE(leftFirst ? "the box left before the save" : "saved from the menu in the box");
        db.connection().execute("DELETE FROM ATT_SD");
        frmATT_SD& f = open();
        answers().asked.clear();
        ASSERT_EQ(focusedName(), QStringLiteral("txtELEM_REGSCHL_KINDER"));
        tv::MaskNumBox* kinder = box(QStringLiteral("ELEM_REGSCHL_KINDER"));
        ASSERT_NE(kinder, nullptr);
        typeAndMove(QStringLiteral("12.5"), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), kinder);
        QTest::keyClicks(kinder, QStringLiteral("12345678"));
        settle();
        ASSERT_FALSE(kinder->refusal().isEmpty());
        if (leftFirst) {
            QTest::keyClick(kinder, Qt::Key_Tab);
            settle();
            // The box shows the figure it kept, with no frame and its own tip.
            EXPECT_EQ(kinder->text(), QStringLiteral("12.50"));
            EXPECT_FALSE(kinder->toolTip().contains(QStringLiteral("too large"))) << kinder->toolTip().toStdString();
        }

        QAction* save = f.menuItem(QStringLiteral("mnuFile_Save"));
        ASSERT_NE(save, nullptr);
        save->trigger();
        settle();
        EXPECT_TRUE(wasAsked(QStringLiteral("is too large")));
        EXPECT_TRUE(wasAsked(QStringLiteral("Nothing was saved.")));
        EXPECT_EQ(rowCount("ATT_SD"), 0);
        EXPECT_EQ(QApplication::focusWidget(), kinder);

        if (!leftFirst) {
            QTest::keyClick(kinder, Qt::Key_Tab);
            settle();
            EXPECT_EQ(kinder->text(), QStringLiteral("12.50"));
            EXPECT_FALSE(kinder->toolTip().contains(QStringLiteral("too large"))) << kinder->toolTip().toStdString();
        }
        // Save again: what the page shows is saved, and nothing is refused a second time.
        answers().asked.clear();
        save->trigger();
        settle();
        EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.first().text.toStdString();
        EXPECT_EQ(rowCount("ATT_SD"), 1);
        EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 12.5);
    }
}

} // namespace
