#include "AttSdBsTestSupport.h"

#include "core/modCOE.h"
#include "platform/Recordset.h"
#include "core/clsDataAccess.h"

using attsdbs::settle;

namespace {

class AttSdBs : public attsdbs::ScreenTest {
protected:
    void addNote()
    {
        db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 2, 57, 72630, 0, 'ATT_SD_BS', 'Two transfers')");
    }
    int notes()
    {
        return db.connection()
            .scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE SCHOOL_DISTRICT_ID = 72630 AND FORM_NAME = 'ATT_SD_BS'")
            .toInt();
    }
    QString position() { return form().rowPosition()->text(); }
};

TEST_F(AttSdBs, OpensOnTheFirstResidenceRowWithItsLinesAndValues)
{
    frmATT_SD_BS& f = open();
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_EQ(attsdbs::ScreenTest::residenceLine("LBLRESCOUNTYID"), QStringLiteral("57"));
    EXPECT_EQ(residenceLine("LBLRESCOUNTYNAME"), QStringLiteral("Tallyvane Sample"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QStringLiteral("72620"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QStringLiteral("Tallyvane Union High"));
    EXPECT_EQ(box("HIGH_REGSCHL_GRADE9TO12")->value(), 1234.5);  // focused: shown for editing
    EXPECT_EQ(box("HIGH_REGSCHL_CONT")->text(), QStringLiteral("(12.00)"));
    EXPECT_EQ(box("HIGH_REGSCHL_OPP")->value(), 0.0);  // Null
    EXPECT_EQ(box("HIGH_GRADE1TO12_CUM_ADA")->text(), QStringLiteral("1,310"));
    EXPECT_FALSE(f.cmdMoveFirst->isEnabled());
    EXPECT_FALSE(f.cmdMovePrevious->isEnabled());
    EXPECT_TRUE(f.cmdMoveNext->isEnabled());
    EXPECT_TRUE(f.cmdMoveLast->isEnabled());
    EXPECT_EQ(f.GParam.RescountyId, 57);
    EXPECT_EQ(f.GParam.ReschdistId, 72620);
    EXPECT_EQ(f.GParam.ResDistName, QStringLiteral("Tallyvane Union High"));
    EXPECT_FALSE(f.bChanged);
    // Typing locks moving, adding and deleting until Save or Cancel.
    type("HIGH_REGSCHL_HOME", "5");
    EXPECT_TRUE(f.bChanged);
    for (QPushButton* b : {f.cmdMoveNext, f.cmdMoveLast, f.cmdAddNew, f.cmdDelete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    click(f.cmdCancel);
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    EXPECT_TRUE(f.cmdMoveNext->isEnabled());
    click(f.cmdMoveNext);
    EXPECT_EQ(position(), QStringLiteral("2 of 2"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QStringLiteral("Millrace Valley Unified"));
    EXPECT_EQ(box("ELEM_REGSCHL_GRADE1TO3")->value(), 120.0);
}

TEST_F(AttSdBs, AddNewThenSaveAppendsOneKeyedNamedRow)
{
    frmATT_SD_BS& f = open();
    addRow(QStringLiteral("Wrenfield Elementary"));
    EXPECT_EQ(position(), QStringLiteral("3 of 3"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QStringLiteral("72650"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QStringLiteral("Wrenfield Elementary"));
    EXPECT_TRUE(f.bChanged);
    EXPECT_TRUE(f.page(0)->isEnabled());
    EXPECT_TRUE(f.page(1)->isEnabled());
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 0.0);
    for (QPushButton* b : {f.cmdMoveFirst, f.cmdMovePrevious, f.cmdAddNew, f.cmdDelete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton* b : {f.cmdRecalculate, f.cmdEditCheck, f.cmdCancel})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // The grade span is the residence district's at once, with no event loop turn in between.
    EXPECT_EQ(f.GParam.GradeEditLow, 0);
    EXPECT_EQ(f.GParam.GradeEditHigh, 8);
    type("ELEM_REGSCHL_KINDER", "1,234.50");
    type("ELEM_REGSCHL_GRADE1TO3", "(12.00)");
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(rowCount("ATT_SD_BS"), 3);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER", 72650).toDouble(), 1234.5);
    EXPECT_EQ(stored("ELEM_REGSCHL_GRADE1TO3", 72650).toDouble(), -12.0);
    EXPECT_EQ(stored("ELEM_ADA_TOT", 72650).toDouble(), 1222.5);
    EXPECT_EQ(stored("RES_COUNTY_NAME", 72650).toString(), QStringLiteral("Tallyvane Sample"));
    EXPECT_EQ(stored("RES_SCHOOL_DISTRICT_NAME", 72650).toString(), QStringLiteral("Wrenfield Elementary"));
    EXPECT_EQ(stored("SCHOOL_ID", 72650).toInt(), 0);
    EXPECT_FALSE(stored("CERT_KEY", 72650).isNull());
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3);
    EXPECT_FALSE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(box("ELEM_ADA_TOT")->text(), QStringLiteral("1,222.50"));
    EXPECT_EQ(position(), QStringLiteral("3 of 3"));
}

TEST_F(AttSdBs, AddNewCancelledOnAnEmptyScreenShowsTheHint)
{
    frmATT_SD_BS& f = open(attsdbs::kWrenfield);
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    EXPECT_TRUE(wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_FALSE(f.page(0)->isEnabled());
    EXPECT_FALSE(f.cmdRecalculate->isEnabled());
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    answers().asked.clear();
    addRow(QString());
    EXPECT_TRUE(wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
}

// The grade span each row opens: the unified LEA takes its residence district's row of the
// report year, another LEA its own; Null bounds are 0 and 12; without an open row the span
// stays as it was.
TEST_F(AttSdBs, GradeSpanFollowsTheRow)
{
    struct Case {
        const char* name;
        const attsdbs::District* lea;
        const char* prepare;  // SQL run before opening, or nullptr
        const char* undo;
        int low;
        int high;
    };
    const Case cases[] = {
        {"unified over a 9-12 residence", &attsdbs::kCedarbrook, nullptr, nullptr, 9, 12},
        {"K-8 LEA keeps its own span", &attsdbs::kWrenfield,
         "INSERT INTO ATT_SD_BS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID) VALUES (2003, 2, 57, 72650, 0, 57, 72620)",
         "DELETE FROM ATT_SD_BS WHERE SCHOOL_DISTRICT_ID = 72650", 0, 8},
        {"Null bounds", &attsdbs::kCedarbrook,
         "UPDATE qor_leas SET LOWEST_GRADE = NULL, HIGHEST_GRADE = NULL WHERE SCHOOL_DISTRICT_ID = 72620",
         "UPDATE qor_leas SET LOWEST_GRADE = 9, HIGHEST_GRADE = 12 WHERE SCHOOL_DISTRICT_ID = 72620", 0, 12},
        {"no open row", &attsdbs::kCedarbrook,
         "UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE SCHOOL_DISTRICT_ID = 72620",
         "UPDATE qor_leas SET STAT_TYPE = 'OPEN' WHERE SCHOOL_DISTRICT_ID = 72620", 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare)
            db.connection().execute(QLatin1String(c.prepare));
        frmATT_SD_BS& f = open(*c.lea, 3, 5);
        EXPECT_EQ(f.GParam.GradeEditLow, c.low);
        EXPECT_EQ(f.GParam.GradeEditHigh, c.high);
        if (c.undo)
            db.connection().execute(QLatin1String(c.undo));
    }
    // Over the 9-12 row exactly High School, B-1 to B-5 and B-7 take input.
    frmATT_SD_BS& f = open();
    QStringList open_;
    for (tv::EntryPage* page : f.pages())
        for (const QString& column : page->columns())
            if (page->isFieldEnabled(column))
                open_ << column;
    const QStringList expected{"HIGH_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_CONT", "HIGH_REGSCHL_OPP",
                               "HIGH_REGSCHL_HOME", "HIGH_SP_EDU_SP_DAY_CLASS", "SpEdSNF56836High",
                               "HIGH_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56836", "HIGH_SP_EDU_COMM",
                               "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", "ExtSpEdSNF56836High", "HIGH_EXT_YEAR_NONPUB_56366",
                               "HIGH_EXT_YEAR_NONPUB_56836", "HIGH_REG_OCCU_ADA", "HIGH_ADULT_EDU_CONCURR",
                               "HIGH_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_STU_18TH_FULL_STUDY",
                               "HIGH_ADULT_EDU_CORRECTIONAL", "HIGH_GRADE1TO12_CUM_ADA"};
    QStringList sortedOpen = open_;
    QStringList sortedExpected = expected;
    sortedOpen.sort();
    sortedExpected.sort();
    EXPECT_EQ(sortedOpen, sortedExpected);
    // The next row, a unified residence, opens both columns.
    click(f.cmdMoveNext);
    EXPECT_EQ(f.GParam.GradeEditLow, 0);
    EXPECT_EQ(f.GParam.GradeEditHigh, 12);
    EXPECT_TRUE(f.page(0)->isFieldEnabled(QStringLiteral("ELEM_REGSCHL_KINDER")));
    EXPECT_FALSE(f.page(1)->isFieldEnabled(QStringLiteral("HIGH_ADA_TOT")));
}

TEST_F(AttSdBs, ARefusedWriteOrAMissingComponentKeepsEverything)
{
    for (const bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "refused write" : "no calculation component");
        db.connection().execute("DELETE FROM VELK_FORM_NOTES");
        addNote();
        if (trigger)
            db.connection().execute("CREATE TRIGGER refuse_bs BEFORE UPDATE ON ATT_SD_BS "
                                    "BEGIN SELECT RAISE(ABORT, 'transfers are locked'); END");
        frmATT_SD_BS& f = open();
        if (!trigger)
            gCalculateClassName = QStringLiteral("Missing.clsCalculate");
        answers().asked.clear();
        type("HIGH_REGSCHL_HOME", "5");
        click(f.cmdRecalculate);
        gCalculateClassName.clear();
        EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 22 failed.")));
        EXPECT_TRUE(wasAsked(trigger ? QStringLiteral("transfers are locked")
                                     : QStringLiteral("The calculation did not run")));
        EXPECT_TRUE(stored("HIGH_REGSCHL_HOME", 72620).isNull());
        EXPECT_EQ(stored("CERT_KEY", 72620).toInt(), 0);
        EXPECT_EQ(rowCount("LEA_FORMS_STATUS"), 0);
        EXPECT_EQ(notes(), 1);
        EXPECT_TRUE(f.bChanged);
        EXPECT_EQ(box("HIGH_REGSCHL_HOME")->value(), 5.0);
        answers().queue(tv::PromptButton::No);
        click(f.cmdClose);
        if (trigger)
            db.connection().execute("DROP TRIGGER refuse_bs");
    }
}

TEST_F(AttSdBs, DeleteRewritesTheStatusThenEmptiesIt)
{
    frmATT_SD_BS& f = open();
    click(f.cmdRecalculate);  // a status row to rewrite
    const QVariant before = status("CERTIFICATE_NUMBER");
    addNote();
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(rowCount("ATT_SD_BS"), 1);
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QStringLiteral("72640"));
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_NE(status("CERTIFICATE_NUMBER"), before);
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(notes(), 1);

    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(rowCount("ATT_SD_BS"), 0);
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    EXPECT_TRUE(status("NUM_RECORD").isNull());
    EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(notes(), 0);
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QString());
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QString());
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    for (QPushButton* b : {f.cmdMoveFirst, f.cmdMovePrevious, f.cmdMoveNext, f.cmdMoveLast, f.cmdDelete,
                           f.cmdRecalculate, f.cmdEditCheck, f.cmdCancel})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f.page(0)->isEnabled());
}

TEST_F(AttSdBs, ResidenceNamesAreThoseOfTheReportYear)
{
    // Before, the residence line looked the district up by its code alone, in any year, and
    // showed whichever open row came first: here the 2002 name.
    db.connection().execute("DELETE FROM ATT_SD_BS WHERE RES_SCHOOL_DISTRICT_ID = 72620");
    db.connection().execute("CREATE TEMP TABLE later AS SELECT * FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                            "SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 0");
    db.connection().execute("DELETE FROM qor_leas WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 72620 AND "
                            "SCHOOL_ID = 0");
    db.connection().execute("INSERT INTO qor_leas SELECT * FROM later");
    frmATT_SD_BS& f = open();
    addRow(QStringLiteral("Tallyvane Union High"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QStringLiteral("Tallyvane Union High"));
    click(f.cmdRecalculate);
    EXPECT_EQ(stored("RES_SCHOOL_DISTRICT_NAME", 72620).toString(), QStringLiteral("Tallyvane Union High"));
}

TEST_F(AttSdBs, AFailedSaveAtCloseKeepsTheScreenOpen)
{
    // Before, the close went ahead after "Yes" although the save had failed, losing the entries.
    db.connection().execute("CREATE TRIGGER refuse_bs BEFORE UPDATE ON ATT_SD_BS "
                            "BEGIN SELECT RAISE(ABORT, 'transfers are locked'); END");
    frmATT_SD_BS& f = open();
    type("HIGH_REGSCHL_HOME", "5");
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdClose);
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you want to save the data?")));
    EXPECT_TRUE(wasAsked(QStringLiteral("transfers are locked")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(box("HIGH_REGSCHL_HOME")->value(), 5.0);
    db.connection().execute("DROP TRIGGER refuse_bs");
    answers().queue(tv::PromptButton::No);
    click(f.cmdClose);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(AttSdBs, EveryRowTheCalculationChangedIsKeyedFromItsNewValues)
{
    // Before, only the row shown got a new key, so a row whose total the calculation changed
    // kept a key of its old values.
    db.connection().execute("UPDATE ATT_SD_BS SET HIGH_ADA_TOT = 0 WHERE RES_SCHOOL_DISTRICT_ID = 72640");
    frmATT_SD_BS& f = open();
    click(f.cmdRecalculate);
    EXPECT_EQ(stored("HIGH_ADA_TOT", 72640).toDouble(), 88.5);
    tv::Recordset rows = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM ATT_SD_BS WHERE SCHOOL_DISTRICT_ID = 72630 ORDER BY RES_SCHOOL_DISTRICT_ID"));
    QList<qint64> keys;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        keys << rows.value(QStringLiteral("CERT_KEY")).toLongLong();
    SetCertKeysInRs(QStringLiteral("ATT_SD_BS"), rows, false);
    QList<qint64> recomputed;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        recomputed << rows.value(QStringLiteral("CERT_KEY")).toLongLong();
    EXPECT_EQ(keys, recomputed);
    EXPECT_NE(keys.value(1), 0);
}

TEST_F(AttSdBs, CheckSaveRecordsTheCheckAndPrintNeedsAStatusRow)
{
    frmATT_SD_BS& f = open();
    f.mnuFile_Print_Click();
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
    click(f.cmdEditCheck);
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE"), status("LAST_MODIFIED_DATE"));
    EXPECT_GE(status("NUM_ERROR").toInt(), 1);  // the negative continuation ADA
}

} // namespace
