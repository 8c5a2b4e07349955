#include "AttSdBsTestSupport.h"

// Form 22's own rules; what it shares with form 25 runs in ResidenceRowsTest.cpp.

namespace {

class AttSdBs : public attsdbs::ScreenTest {};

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
        tv::EntryScreen& f = open(*c.lea, 3, 5);
        EXPECT_EQ(f.GParam.GradeEditLow, c.low);
        EXPECT_EQ(f.GParam.GradeEditHigh, c.high);
        if (c.undo)
            db.connection().execute(QLatin1String(c.undo));
    }
    // Over the 9-12 row exactly High School, B-1 to B-5 and B-7 take input.
    tv::EntryScreen& f = open();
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

} // namespace
