/*
 * Checks the four attendance entry pages on their own, without opening the screen that hosts them.
 * The first test runs a table of districts through SetLEAType and compares the boxes left open
 * with an expected set, built by adding and subtracting the column sets defined at the top. The
 * others check that closing a box keeps its value and tooltip, and that the tab order runs through
 * one column before the other. The shared fixture is used for its database and global setup; its
 * open() is not called here.
 */
#include "AttSdTestSupport.h"

#include "screens/district/ctlATT_SD_1.h"
#include "screens/district/ctlATT_SD_2.h"
#include "screens/district/ctlATT_SD_3.h"
#include "screens/district/ctlATT_SD_4.h"

#include <QLabel>
#include <QSet>

using attsd::District;

namespace {

// Returns the base type so that tests can loop over page numbers; the caller owns the page. Any
// number other than 1 to 3 gives page 4.
std::unique_ptr<tv::EntryPage> makePage(int number)
{
    switch (number) {
    case 1: return std::make_unique<ctlATT_SD_1>();
    case 2: return std::make_unique<ctlATT_SD_2>();
    case 3: return std::make_unique<ctlATT_SD_3>();
    default: return std::make_unique<ctlATT_SD_4>();
    }
}

// The result is a set, so a comparison ignores column order but fails on a box that is wrongly
// open as well as on one wrongly closed.
QSet<QString> openColumns(const tv::EntryPage& page)
{
    QSet<QString> open;
    for (const QString& column : page.columns()) {
        if (page.isFieldEnabled(column))
            open.insert(column);
    }
    return open;
}

QSet<QString> set(std::initializer_list<const char*> columns)
{
    QSet<QString> out;
    for (const char* c : columns)
        out.insert(QLatin1String(c));
    return out;
}

// Holds 15 of the 17 Elementary boxes on page 1. ELEM_REGSCHL_CONT, for one, is left out because
// it stays closed even for a K-12 district.
const QSet<QString> kPage1ElemAll = set({"ELEM_REGSCHL_KINDER", "ELEM_REGSCHL_GRADE1TO3", "ELEM_REGSCHL_GRADE4TO6",
                                         "ELEM_REGSCHL_GRADE7TO8", "ELEM_REGSCHL_OPP", "ELEM_REGSCHL_HOME",
                                         "ELEM_SP_EDU_SP_DAY_CLASS", "SpEdSNF56836Elem", "ELEM_SP_EDU_NONPUB_56366",
                                         "ELEM_SP_EDU_NONPUB_56836", "ELEM_COMM_DAYSCHL", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS",
                                         "ExtSpEdSNF56836Elem", "ELEM_EXT_YEAR_NONPUB_56366", "ELEM_EXT_YEAR_NONPUB_56836"});
// Holds 13 of the 17 High School boxes. With the 15 above that makes 28 of 34, which leaves the
// six that no district opens.
const QSet<QString> kPage1HighAll = set({"HIGH_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_CONT", "HIGH_REGSCHL_OPP",
                                         "HIGH_REGSCHL_HOME", "HIGH_SP_EDU_SP_DAY_CLASS", "SpEdSNF56836High",
                                         "HIGH_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56836", "HIGH_COMM_DAYSCHL",
                                         "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", "ExtSpEdSNF56836High",
                                         "HIGH_EXT_YEAR_NONPUB_56366", "HIGH_EXT_YEAR_NONPUB_56836"});
const QSet<QString> kPage4Elem = set({"ELEM_ADA_IND_STUDY", "ELEM_CUM_ADA_TOT", "ELEM_COMM_MAND_5TH_HR_ADA",
                                      "ELEM_COMM_MAND_6TH_HR_ADA", "ELEM_COMM_ALL_OTHR_5TH_HR_ADA",
                                      "ELEM_COMM_ALL_OTHR_6TH_HR_ADA", "ELEM_COMM_AFTER_7TH_HR", "ELEM_COMM_AFTER_8TH_HR"});
// The widest High School set of page 4. Cases for districts without D-2 or D-4 subtract
// HIGH_ADA_ARVWORK1 or HIGH_APPRENTICE_HR from it.
const QSet<QString> kPage4High = set({"HIGH_ADA_IND_STUDY", "HIGH_ADA_ARVWORK1", "HIGH_ADA_ARVWORK2", "HIGH_APPRENTICE_HR",
                                      "HIGH_CUM_ADA_TOT", "HIGH_COMM_MAND_5TH_HR_ADA", "HIGH_COMM_MAND_6TH_HR_ADA",
                                      "HIGH_COMM_ALL_OTHR_5TH_HR_ADA", "HIGH_COMM_ALL_OTHR_6TH_HR_ADA",
                                      "HIGH_COMM_AFTER_7TH_HR", "HIGH_COMM_AFTER_8TH_HR"});

struct EnablingCase {
    // Printed when a comparison fails; as all cases share one test, it is what identifies the
    // failing one.
    const char* what;
    int page;
    District district;
    // The complete set of open columns; an empty set means that every box on the page must be
    // closed.
    QSet<QString> open;
};

class AttendancePages : public attsd::ScreenTest {};

TEST_F(AttendancePages, OpenTheBoxesTheDistrictMayFillIn)
{
    // Union High takes part in the county office's adult education, the two unified districts do not.
    db.connection().execute("UPDATE qor_leas SET AdultEdCOEParticipation = CASE SCHOOL_DISTRICT_ID WHEN 72620 THEN -1 "
                            "ELSE 0 END WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND LEA_TYPE = 3 "
                            "AND SCHOOL_DISTRICT_ID IN (72620, 72630, 72640)");
    // This and the next three reuse Cedarbrook's id with other spans, so database lookups by id
    // find the same district while only the grades vary.
    const District kinderOnly{72630, "", 0, 0, 2};
    const District kToSix{72630, "", 0, 6, 2};
    const District sevenEight{72630, "", 7, 8, 2};
    // Low 5 above high 4 is a span that contains no grade, so not even the boxes that are
    // independent of a single grade may open.
    const District noSpan{72630, "", 5, 4, 2};
    // Keeps Union High's id, and with it the adult education flag set above, but changes the ROC/P
    // type to 5.
    const District highRocpFive{72620, "", 9, 12, 5};
    // The page 2 cases show two rules that combine. Adult education through the county office
    // leaves only B-1 and B-5 open, and ROC/P type 1 or 5 closes B-1, so Union High with type 5
    // keeps B-5 alone. On page 3 the column names do not give the grades:
    // ELEM_SUMMERSCHL_RISK_7TO9 is expected open for K-6 as well as for 7-8.
    const EnablingCase cases[] = {
        {"page 1, K-12: all but the six boxes tagged disabled", 1, attsd::kUnified, kPage1ElemAll + kPage1HighAll},
        {"page 1, K-8: no High School box", 1, attsd::kElementary, kPage1ElemAll},
        {"page 1, 9-12: no Elementary box", 1, attsd::kHigh, kPage1HighAll},
        {"page 1, kindergarten only", 1, kinderOnly, kPage1ElemAll - set({"ELEM_REGSCHL_GRADE1TO3", "ELEM_REGSCHL_GRADE4TO6",
                                                                       "ELEM_REGSCHL_GRADE7TO8"})},
        {"page 1, low above high closes everything", 1, noSpan, {}},
        {"page 2, K-12 of ROC/P type 2: High School B-1 to B-5", 2, attsd::kUnified,
         set({"HIGH_REG_OCCU_ADA", "HIGH_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR",
              "HIGH_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_EDU_CORRECTIONAL"})},
        {"page 2, K-8: nothing", 2, attsd::kElementary, {}},
        {"page 2, 9-12 in the county office's adult education: B-1 and B-5", 2, attsd::kHigh,
         set({"HIGH_REG_OCCU_ADA", "HIGH_ADULT_EDU_CORRECTIONAL"})},
        {"page 2, ROC/P type 1: no B-1", 2, attsd::kRocpOne,
         set({"HIGH_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_STU_18TH_FULL_STUDY",
              "HIGH_ADULT_EDU_CORRECTIONAL"})},
        {"page 2, ROC/P type 5 and adult education: B-5 only", 2, highRocpFive, set({"HIGH_ADULT_EDU_CORRECTIONAL"})},
        {"page 3, K-12", 3, attsd::kUnified,
         set({"ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUMMERSCHL_GRADE7TO12", "ELEM_SUMMERSCHL_RISK_7TO9",
              "ELEM_SUMMERSCHL_RISK_2TO6", "ELEM_SUMMERSCHL_VESK_2TO6", "HIGH_SUMMERSCHL_GRADEK12_CORE",
              "HIGH_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_RISK_7TO9"})},
        {"page 3, K-6", 3, kToSix,
         set({"ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUMMERSCHL_RISK_7TO9", "ELEM_SUMMERSCHL_RISK_2TO6",
              "ELEM_SUMMERSCHL_VESK_2TO6"})},
        {"page 3, 7-8", 3, sevenEight,
         set({"ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUMMERSCHL_GRADE7TO12", "ELEM_SUMMERSCHL_RISK_7TO9"})},
        {"page 4, K-8", 4, attsd::kElementary, kPage4Elem},
        {"page 4, 9-12 with the apprentice programme", 4, attsd::kHigh, kPage4High},
        {"page 4, ROC/P type 5: no D-2", 4, highRocpFive, kPage4High - set({"HIGH_ADA_ARVWORK1"})},
        {"page 4, K-12 of ROC/P type 1 without apprentices: no D-2, no D-4", 4, attsd::kRocpOne,
         kPage4Elem + kPage4High - set({"HIGH_ADA_ARVWORK1", "HIGH_APPRENTICE_HR"})},
    };
    for (const EnablingCase& c : cases) {
        // A new page for each case, so no enabled state carries over from the district before.
        std::unique_ptr<tv::EntryPage> page = makePage(c.page);
        const clsGlobalParam context = attsd::districtContext(c.district);
        page->SetLEAType(context);
        EXPECT_EQ(openColumns(*page), c.open) << c.what;
        // A second call settles on the same boxes.
        page->SetLEAType(context);
        EXPECT_EQ(openColumns(*page), c.open) << c.what << " (again)";
    }
}

TEST_F(AttendancePages, EnablingKeepsValuesAndToolTips)
{
    ctlATT_SD_2 page;
    auto* b4 = page.numberBox(QStringLiteral("HIGH_ADULT_STU_18TH_FULL_STUDY"));
    auto* b6 = page.numberBox(QStringLiteral("ELEM_ADA_TOT"));
    // Both boxes are filled before SetLEAType runs, so the checks below see whether enabling or
    // closing disturbs what they hold.
    b4->setValue(12.5);
    b6->setValue(1234.5);
    page.SetLEAType(attsd::districtContext(attsd::kHigh));  // closes B-4 for the adult education district
    EXPECT_FALSE(b4->isEnabled());
    EXPECT_EQ(b4->value(), 12.5);
    EXPECT_EQ(b6->formattedText(), QStringLiteral("1,234.50"));
    EXPECT_EQ(b6->toolTip(), QStringLiteral("ADA Totals :"));
    EXPECT_TRUE(b4->toolTip().contains(QStringLiteral("Not continuously Enrolled")));

    ctlATT_SD_1 first;
    EXPECT_EQ(first.field(QStringLiteral("HIGH_SP_EDU_NONPUB_56836"))->toolTip(),
              QStringLiteral("Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]"));
    EXPECT_EQ(first.field(QStringLiteral("ELEM_REGSCHL_HOME"))->toolTip(), QStringLiteral("Home and Hospital:"));
    // The label's tooltip has no trailing colon, while the box's tooltip above has one; the two
    // are separate texts.
    EXPECT_EQ(first.control(QStringLiteral("lblFields(1008)"))->toolTip(), QStringLiteral("Home and Hospital"));
    // Boxes that never take input hold up to ten digits before the point.
    EXPECT_EQ(first.numberBox(QStringLiteral("ELEM_REGSCHL_CONT"))->integerDigits(), 10);
    EXPECT_EQ(first.numberBox(QStringLiteral("HIGH_REGSCHL_CONT"))->integerDigits(), 7);

    ctlATT_SD_4 fourth;
    EXPECT_EQ(fourth.field(QStringLiteral("ELEM_COMM_MAND_5TH_HR_ADA"))->toolTip(), QStringLiteral("5th Hour ADA:"));
    EXPECT_EQ(fourth.field(QStringLiteral("HIGH_ADA_ARVWORK1"))->toolTip(),
              QStringLiteral("ADA for Students Participating  in the ARVWORKS Program Pursuant to E.C. 33117.5 Included in B-1"));
    // The part after the semicolon formats negatives. Apprentice hours are whole numbers, so minus
    // twelve shows as (12), while the ADA box below shows (12.00).
    EXPECT_EQ(fourth.numberBox(QStringLiteral("HIGH_APPRENTICE_HR"))->displayFormat(), QStringLiteral("#,##0;(#,##0)"));
    EXPECT_EQ(fourth.numberBox(QStringLiteral("HIGH_ADA_ARVWORK2"))->displayFormat(),
              QStringLiteral("#,##0.00;(#,##0.00)"));
}

TEST_F(AttendancePages, TabVisitsTheElementaryColumnThenTheHighSchoolColumn)
{
    // Page 1 holds 34 boxes, page 2 12, page 3 16 and page 4 22: the 84 input columns of the row.
    const int expected[] = {34, 12, 16, 22};
    // Page numbers start at 1, hence the n - 1 when indexing the expected counts.
    for (int n = 1; n <= 4; ++n) {
        std::unique_ptr<tv::EntryPage> page = makePage(n);
        EXPECT_EQ(page->columns().size(), expected[n - 1]) << n;
        QStringList order;
        // Drops the three-letter "txt" prefix of the widget name, so txtELEM_REGSCHL_KINDER
        // becomes its column name.
        for (QWidget* w : page->tabOrder())
            order << w->objectName().mid(3);
        const int half = int(order.size()) / 2;
        for (int i = 0; i < order.size(); ++i) {
            // Most columns carry the side as a prefix, but names such as SpEdSNF56836High carry it
            // at the end. Testing the prefix alone would count those as Elementary.
            const bool high = order.at(i).startsWith(QStringLiteral("HIGH")) || order.at(i).endsWith(QStringLiteral("High"));
            // Checks both directions: no High School box in the first half and no Elementary box
            // in the second. On page 1, with 34 boxes, positions 0 to 16 are Elementary and 17 to
            // 33 High School.
            EXPECT_EQ(high, i >= half) << n << " " << order.at(i).toStdString();
        }
    }
    ctlATT_SD_1 page;
    EXPECT_EQ(page.tabOrder().first()->objectName(), QStringLiteral("txtELEM_REGSCHL_KINDER"));
    EXPECT_EQ(page.tabOrder().at(16)->objectName(), QStringLiteral("txtELEM_EXT_YEAR_NONPUB_56836"));
    // HIGH_REGSCHL_KINDER is missing from kPage1HighAll yet has a place here, so the tab order
    // lists boxes that stay closed too. Removing them from it would shift these positions.
    EXPECT_EQ(page.tabOrder().at(17)->objectName(), QStringLiteral("txtHIGH_REGSCHL_KINDER"));
}

} // namespace
