// Form 25's own rules: its pages, grade spans, help, print refusals and the edit check that
// cannot be created. What it shares with form 22 runs in ResidenceRowsTest.cpp.
#include "AttSdBsTestSupport.h"

#include "core/modWinHelp.h"
#include "screens/district/ctlATT_SD_SUPP_1.h"
#include "screens/district/ctlATT_SD_SUPP_2.h"
#include "shell/EntryScreens.h"
#include "support/ScreenFixture.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QMenuBar>
#include <QDir>

using attsdbs::settle;

namespace {

// Points the shared screen fixture at form 25 and adds two read-outs, the open columns of a page
// and the text of a caption. The tests take open(), click(), type(), stored() and status() from
// the base class.
class AttSdSupp : public attsdbs::ScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the choice of form 25 follows it, so nothing the base
        // leaves in screen can replace it.
        attsdbs::ScreenTest::SetUp();
        screen = &attsdbs::kForm25;
    }

    // The columns whose boxes take input after SetLEAType, page by page.
    static QStringList enabledColumns(const tv::EntryPage& page)
    {
        // The result keeps the order of page.columns(), so a caller that compares it with a list
        // in another order has to sort both sides first.
        QStringList out;
        for (const QString& column : page.columns())
            if (page.isFieldEnabled(column))
                out << column;
        return out;
    }

    QString labelText(int pageIndex, const QString& name)
    {
        auto* l = qobject_cast<QLabel*>(form().page(pageIndex)->control(name));
        return l ? l->text() : QStringLiteral("<none>");
    }
};

TEST_F(AttSdSupp, IsRegisteredForTheGridUnderItsCatalogueName)
{
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("ATT_SD_SUPP")));
}

// The grade span decides which boxes take input; a Tag of "disabled" never opens.
TEST_F(AttSdSupp, GradeSpansOpenTheBoxesOfTheirGrades)
{
    // The lists are split by what opens the boxes. Those in elemAll follow their own grades, while
    // elemCommon opens as a block with an elementary grade in the span: 2-2 gives
    // ELEM_REGSCHL_GRADE1TO3 plus the block, 7-8 gives ELEM_REGSCHL_GRADE7TO8 plus the block.
    const QStringList elemAll{"ELEM_REGSCHL_KINDER", "ELEM_REGSCHL_GRADE1TO3", "ELEM_REGSCHL_GRADE4TO6",
                              "ELEM_REGSCHL_GRADE7TO8"};
    const QStringList elemCommon{"ELEM_REGSCHL_OPP", "ELEM_REGSCHL_HOME", "ELEM_SP_EDU_SP_DAY_CLASS",
                                 "SpEdSNF56836Elem", "ELEM_SP_EDU_NONPUB_56366", "ELEM_SP_EDU_NONPUB_56836",
                                 "ELEM_SP_EDU_COMM", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", "ExtSpEdSNF56836Elem",
                                 "ELEM_EXT_YEAR_NONPUB_56366", "ELEM_EXT_YEAR_NONPUB_56836"};
    const QStringList highRegular{"HIGH_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_CONT", "HIGH_REGSCHL_OPP",
                                  "HIGH_REGSCHL_HOME", "HIGH_SP_EDU_SP_DAY_CLASS", "SpEdSNF56836High",
                                  "HIGH_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56836", "HIGH_SP_EDU_COMM",
                                  "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", "ExtSpEdSNF56836High",
                                  "HIGH_EXT_YEAR_NONPUB_56366", "HIGH_EXT_YEAR_NONPUB_56836"};
    const QStringList highOther{"HIGH_REG_OCCU_ADA", "HIGH_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR",
                                "HIGH_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_EDU_CORRECTIONAL",
                                "HIGH_GRADE1TO12_CUM_ADA"};
    // The one elementary box of page 2 that opens; the other elementary boxes there are in
    // neverOpen.
    const QStringList elemCount{"ELEM_GRADE1TO12_CUM_ADA"};
    struct Case {
        int low;
        int high;
        QStringList page1;
        QStringList page2;
    };
    // The last case, 5 to 3, has its low grade above its high one. No grade lies in it, so both
    // pages must end with no open box.
    const Case cases[] = {
        {0, 8, elemAll + elemCommon, elemCount},
        {9, 12, highRegular, highOther},
        {0, 12, elemAll + elemCommon + highRegular, elemCount + highOther},
        {2, 2, QStringList{"ELEM_REGSCHL_GRADE1TO3"} + elemCommon, elemCount},
        {7, 8, QStringList{"ELEM_REGSCHL_GRADE7TO8"} + elemCommon, elemCount},
        {5, 3, {}, {}},
    };
    const QStringList neverOpen{"ELEM_REG_OCCU_ADA", "ELEM_ADULT_EDU_CONCURR", "ELEM_ADULT_EDU_NOT_CONCURR",
                                "ELEM_ADULT_STU_18TH_FULL_STUDY", "ELEM_ADULT_EDU_CORRECTIONAL", "ELEM_ADA_TOT",
                                "HIGH_ADA_TOT"};
    // Both pages are built once and live through the loop, so SetLEAType has to replace the state
    // of the span before. When 9-12 follows 0-8, an elementary box left open fails the comparison.
    ctlATT_SD_SUPP_1 page1;
    ctlATT_SD_SUPP_2 page2;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("span %1-%2").arg(c.low).arg(c.high).toStdString());
        clsGlobalParam context = attsdbs::context(attsdbs::kCedarbrook, attsdbs::kForm25);
        // The span is written straight into the context, so the result rests on SetLEAType and the
        // boxes' own settings, with no row of residence in between.
        context.GradeEditLow = qint16(c.low);
        context.GradeEditHigh = qint16(c.high);
        page1.SetLEAType(context);
        page2.SetLEAType(context);
        QStringList expected1 = c.page1;
        QStringList expected2 = c.page2;
        QStringList actual1 = enabledColumns(page1);
        QStringList actual2 = enabledColumns(page2);
        // The loop goes over pointers because a braced list of the lists themselves would hold
        // copies, and the sort would be lost. Sorting is needed since QStringList compares
        // position by position and the expected lists are joined group by group.
        for (QStringList* l : {&expected1, &expected2, &actual1, &actual2})
            l->sort();
        EXPECT_EQ(actual1, expected1);
        EXPECT_EQ(actual2, expected2);
        // The comparison of page 2 already rules these columns out; asking for them one by one
        // makes a failure name the column.
        for (const QString& column : neverOpen)
            EXPECT_FALSE(page2.isFieldEnabled(column)) << column.toStdString();
        EXPECT_EQ(page1.numberBox(QStringLiteral("HIGH_REGSCHL_HOME"))->toolTip(), QStringLiteral("Home and Hospital"));
    }
}

// A unified LEA enters the grades of each row's district of residence; any other LEA its own.
TEST_F(AttSdSupp, AUnifiedLeaTakesTheResidenceDistrictsSpan)
{
    tv::EntryScreen& f = open();
    EXPECT_EQ(f.GParam.GradeEditLow, 9);  // Tallyvane Union High
    EXPECT_EQ(f.GParam.GradeEditHigh, 12);
    // One box of each group on page 2 is watched: HIGH_REG_OCCU_ADA opens with the high school
    // grades and ELEM_GRADE1TO12_CUM_ADA with the elementary ones. Moving from a 9-12 row to a 0-8
    // row must turn both round.
    EXPECT_TRUE(f.page(1)->isFieldEnabled(QStringLiteral("HIGH_REG_OCCU_ADA")));
    EXPECT_FALSE(f.page(1)->isFieldEnabled(QStringLiteral("ELEM_GRADE1TO12_CUM_ADA")));
    click(f.cmdMoveNext);  // Wrenfield Elementary
    EXPECT_EQ(f.GParam.GradeEditLow, 0);
    EXPECT_EQ(f.GParam.GradeEditHigh, 8);
    EXPECT_FALSE(f.page(1)->isFieldEnabled(QStringLiteral("HIGH_REG_OCCU_ADA")));
    EXPECT_TRUE(f.page(1)->isFieldEnabled(QStringLiteral("ELEM_GRADE1TO12_CUM_ADA")));

    // The new row belongs to 72660 and names 72650, the 0-8 district, as residence. The expected 9
    // to 12 is therefore neither the residence's span nor the 3 to 5 passed to open(), but the
    // LEA's own.
    db.connection().execute("INSERT INTO ATT_SD_SUPP (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID) VALUES (2003, 2, 57, 72660, 0, 57, 72650)");
    tv::EntryScreen& high = open(attsdbs::kRidgeline, 3, 5);
    EXPECT_EQ(high.GParam.GradeEditLow, 9);
    EXPECT_EQ(high.GParam.GradeEditHigh, 12);
}

// Takes captions, menu and word wrap from a live screen, and canvas sizes and field positions from
// the static layout() of the page classes, which needs no window.
TEST_F(AttSdSupp, PagesAreLaidOutAsDrawn)
{
    tv::EntryScreen& f = open();
    // Eleven characters is the length of ATT_SD_SUPP, so what follows the name in the title is
    // left open.
    EXPECT_EQ(f.windowTitle().left(11), QStringLiteral("ATT_SD_SUPP"));
    // The object name is the class name with the page number added, hence the doubled digit.
    EXPECT_EQ(f.page(0)->objectName(), QStringLiteral("ctlATT_SD_SUPP_11"));
    EXPECT_EQ(f.page(1)->objectName(), QStringLiteral("ctlATT_SD_SUPP_22"));
    QStringList file;
    // Reads the first menu of the bar as the user sees it: hidden actions are left out, a
    // separator becomes "-", and an entry becomes its text, ampersand included, a space and its
    // shortcut.
    for (QAction* a : f.menuBar->actions().first()->menu()->actions()) {
        if (a->isVisible())
            file << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char(' ') + a->shortcut().toString());
    }
    EXPECT_EQ(file, (QStringList{"&Save Ctrl+S", "Chec&k/Save Ctrl+K", "-", "&Print Ctrl+P", "Printer Set&up Ctrl+U", "-",
                                 "Clos&e Ctrl+E"}));
    EXPECT_EQ(f.mnuNote_Add->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    const tv::PageLayout one = ctlATT_SD_SUPP_1::layout();
    const tv::PageLayout two = ctlATT_SD_SUPP_2::layout();
    EXPECT_EQ(one.canvas, QSize(10800, 9720));
    EXPECT_EQ(one.frameTop, 120);
    EXPECT_EQ(two.canvas, QSize(10440, 4470));
    EXPECT_EQ(two.frameTop, 0);
    EXPECT_EQ(labelText(0, QStringLiteral("lblFieldsH(1501)")), QStringLiteral("Regular Elementary and High School (ADA)"));
    EXPECT_EQ(labelText(0, QStringLiteral("lblFieldsH(1502)")), QStringLiteral("Extended Year (ADA)  (Divisor 175)"));
    // The ampersand of B-1 is a character, shown once.
    EXPECT_EQ(labelText(1, QStringLiteral("lblFields(1001)")),
              QStringLiteral("Regional Occupational Centers & Programs (Divisor 85/135/175)"));
    auto* b4 = qobject_cast<QLabel*>(f.page(1)->control(QStringLiteral("lblFields(1004)")));
    ASSERT_NE(b4, nullptr);
    EXPECT_TRUE(b4->wordWrap());
    // An unknown name gives a default PageField with an empty rectangle rather than a failure, so
    // the names passed here must match those in the layout.
    const auto captionOf = [&two](const QString& name) {
        for (const tv::PageField& field : two.fields)
            if (field.name == name)
                return field;
        return tv::PageField();
    };
    // B-4's caption has room for the lines it wraps on before B-5 begins.
    const QRect b4Caption = captionOf(QStringLiteral("lblFields(1004)")).rect;
    EXPECT_LE(b4Caption.bottom(), captionOf(QStringLiteral("lblFields(1005)")).rect.top());
    // heightForWidth() returns -1 when a widget's height does not depend on its width. That would
    // slip through the next comparison, so it is ruled out first.
    EXPECT_GE(b4->heightForWidth(b4->width()), 0);
    EXPECT_LE(b4->heightForWidth(b4->width()), b4->height());
    // Box and caption carry separate tips: the box's ends in a colon, the caption's does not.
    EXPECT_EQ(f.page(1)->numberBox(QStringLiteral("ELEM_ADA_TOT"))->toolTip(), QStringLiteral("ADA Totals:"));
    EXPECT_EQ(captionOf(QStringLiteral("lblFields(1006)")).toolTip, QStringLiteral("ADA Totals"));
    // A-15's caption stands a little below its boxes.
    for (const tv::PageField& field : one.fields)
        if (field.name == QLatin1String("lblFields(1017)") || field.name == QLatin1String("lblFields1(1515)")) {
            EXPECT_EQ(field.rect.top(), 8220) << field.name.toStdString();
        }
    // Tab runs down the Elementary column, then down the High School column.
    ctlATT_SD_SUPP_1 page;
    clsGlobalParam all = attsdbs::context(attsdbs::kCedarbrook, attsdbs::kForm25);
    page.SetLEAType(all);
    const QList<QWidget*> order = page.tabOrder();
    // first() and last() need a list with entries, so an empty tab order ends the test here.
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.first()->objectName(), QStringLiteral("txtELEM_REGSCHL_KINDER"));
    EXPECT_EQ(order.last()->objectName(), QStringLiteral("txtHIGH_EXT_YEAR_NONPUB_56836"));
}

TEST_F(AttSdSupp, CheckSaveWithoutAnEditCheckKeepsTheCheckAndSaysSo)
{
    // The fault: a Check/Save whose edit check could not be created stamped the form as checked
    // with no errors.
    tv::EntryScreen& f = open();
    // A complete check comes first and must leave at least one error, so that a count kept later
    // can be told from one reset to 0.
    click(f.cmdEditCheck);
    const int errors = status("NUM_ERROR").toInt();
    const QVariant warnings = status("NUM_WARNING");
    ASSERT_GE(errors, 1);
    // A fixed date in the past makes the later comparisons firm: a kept check date equals it
    // exactly, and the new modified date must lie after it, however quickly the clicks follow each
    // other.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = '2004-01-15T10:00:00' "
                            "WHERE FORM_NO = 25");
    answers().asked.clear();
    type("HIGH_REGSCHL_HOME", "5");
    // A class name that cannot be resolved makes the creation of the edit check fail. The variable
    // is global, so it is cleared right after the click to keep later checks unaffected.
    gValidateClassName = QStringLiteral("Missing.clsValidate");
    click(f.cmdEditCheck);
    gValidateClassName.clear();
    EXPECT_TRUE(wasAsked(QStringLiteral("Cannot create validation object")));
    // The save half of Check/Save still goes through: the typed 5 is stored, while the error and
    // warning counts and the check date stay as the first check left them.
    EXPECT_EQ(stored("HIGH_REGSCHL_HOME", 72620).toDouble(), 5.0);
    EXPECT_EQ(status("NUM_ERROR").toInt(), errors);
    EXPECT_EQ(status("NUM_WARNING"), warnings);
    const QDateTime before(QDate(2004, 1, 15), QTime(10, 0));
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toDateTime(), before);
    EXPECT_GT(status("LAST_MODIFIED_DATE").toDateTime(), before);
    EXPECT_FALSE(f.bChanged);
}

// The fault: a plain Save kept the last check's error count (1) on the status row.
TEST_F(AttSdSupp, PlainSaveRecordsNoErrorsAndKeepsTheCheckDate)
{
    tv::EntryScreen& f = open();
    click(f.cmdEditCheck);
    ASSERT_GE(status("NUM_ERROR").toInt(), 1);
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = '2004-01-15T10:00:00' "
                            "WHERE FORM_NO = 25");
    answers().asked.clear();
    type("HIGH_REGSCHL_HOME", "6");
    // cmdRecalculate is the plain Save here: the click stores the typed 6 without running the edit
    // check.
    click(f.cmdRecalculate);
    EXPECT_EQ(stored("HIGH_REGSCHL_HOME", 72620).toDouble(), 6.0);
    EXPECT_EQ(status("NUM_ERROR").toInt(), 0);
    // toInt() turns Null into 0 as well, so this line is what shows that a real zero was written.
    EXPECT_FALSE(status("NUM_ERROR").isNull());
    EXPECT_EQ(status("NUM_WARNING").toInt(), 0);
    const QDateTime before(QDate(2004, 1, 15), QTime(10, 0));
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toDateTime(), before) << "the form still counts as changed since its check";
    EXPECT_GT(status("LAST_MODIFIED_DATE").toDateTime(), before);
}

TEST_F(AttSdSupp, PrintRefusesUnsavedChangesAndAFormNeverSaved)
{
    tv::EntryScreen& f = open();
    // Saving first gives the form a stored state, so the refusal below can come only from the 5
    // typed afterwards.
    click(f.cmdRecalculate);
    type("HIGH_REGSCHL_HOME", "5");
    // The handler is called directly, so the refusal is tested whether or not the menu entry is
    // enabled.
    f.mnuFile_Print_Click();
    EXPECT_TRUE(wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    EXPECT_FALSE(wasAsked(QStringLiteral("No records to print")));
    // Cancel drops the typed figure; otherwise the unsaved change would be refused again before
    // the missing date came into play.
    click(f.cmdCancel);
    // A status row without a last-modified date: the form's data were deleted.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = NULL WHERE FORM_NO = 25");
    answers().asked.clear();
    f.mnuFile_Print_Click();
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
}

TEST_F(AttSdSupp, HelpOpensTopic34OnPage1And50OnPage2)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    tv::EntryScreen& f = open();
    for (int page = 1; page <= 2; ++page) {
        f.tabStrip()->ShowPage(page);
        settle();
        // F1 goes to the widget with the focus, as a pressed key would, or to the screen itself
        // when nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f),
                        Qt::Key_F1);
        settle();
    }
    // Exactly one topic per page must have opened before at(0) and at(1) may be read.
    ASSERT_EQ(help.opened.size(), 2);
    EXPECT_EQ(help.opened.at(0).toString(), tv::helpContextUrl(tv::kHelpFileMain, 34).toString());
    EXPECT_EQ(help.opened.at(1).toString(), tv::helpContextUrl(tv::kHelpFileMain, 50).toString());
}

} // namespace

namespace {

// Pictures of both pages for a reviewer to compare with the form's layout; written only when
// TV_SCREENSHOT_DIR names a folder.
TEST_F(AttSdSupp, PicturesOfBothPages)
{
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "TV_SCREENSHOT_DIR is not set";
    tv::EntryScreen& f = open();
    for (int page = 1; page <= 2; ++page) {
        f.tabStrip()->ShowPage(page);
        settle();
        // save() returns false when the file cannot be written, so a folder that does not exist
        // fails the test instead of quietly leaving no pictures.
        EXPECT_TRUE(f.grab().save(QDir(folder).filePath(QStringLiteral("att_sd_supp_page%1.png").arg(page))));
    }
}

} // namespace
