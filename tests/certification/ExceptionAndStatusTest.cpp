/*
 * Checks the certification exception reports and the LEA status reports at three depths: the
 * shaped recordsets that feed them, the built reports with their laid-out pages, and the command
 * that ends in a preview or a message. What a report covers depends on the context passed to the
 * call and also on the logon group in gGlobalParam, so tests set either or both before building.
 * Changes to the sample rows likewise come before the call that is to see them. Previews and
 * messages are recorded by the base fixture's m_reports and m_prompts, which add up within a test
 * unless it clears them.
 */
#include "CertificationTestSupport.h"

#include "certification/CertificationException.h"
#include "certification/LeaStatusReports.h"
#include "printing/ReportEngine.h"
#include "printing/modReports.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace tv::certification;
using certtest::CertificationTest;

namespace {

// Turns the answers into plain lines, so that a test compares the whole list at once and a
// missing, extra or misplaced row fails.
class ExceptionReportTest : public CertificationTest {
protected:
    // "district|school|district name" of each answer row the report prints, in order.
    QStringList printedLeas(ExceptionKind kind, const clsGlobalParam& copy)
    {
        // An absent recordset becomes "(none)", while one without rows gives an empty list. The
        // case table needs the difference: a SELPA logon gets no district report at all, but a
        // district that is no unit gets a SELPA report with no rows.
        const std::optional<tv::ShapedRecordset> shape = exceptionAnswers(kind, copy);
        QStringList out;
        if (!shape)
            return {QStringLiteral("(none)")};
        // The answers sit at the deepest level of the shape, below the levels that group them.
        const int child = shape->depth() - 1;
        for (int r = 0; r < shape->rowCount(child); ++r)
            out << QStringLiteral("%1|%2|%3")
                       .arg(shape->value(child, r, "SCHOOL_DISTRICT_ID").toString(),
                            shape->value(child, r, "SCHOOL_ID").toString(),
                            shape->value(child, r, "SCHOOL_DISTRICT_NAME").toString());
        return out;
    }
};

// The copy keeps logon group 2 from the county office context whatever district is given, so a
// test chooses the group through gGlobalParam. School 0 stands for the district level.
clsGlobalParam contextOf(int district, int school = 0)
{
    clsGlobalParam g = certtest::countyOfficeContext();
    g.DistrictID = district;
    g.SchoolId = school;
    return g;
}

TEST_F(ExceptionReportTest, EachKindShowsOnlyItsScopeOfTheSampleAnswers)
{
    // One logon and one report kind with the exact rows expected. For example, the District kind
    // gives group 2 at 10577 the rows of both 72610 and 72630, but group 3 at 72630 only its own.
    // The middle field is empty unless the row is a charter school's.
    struct Case {
        const char* name;
        ExceptionKind kind;
        int logon;
        int district;
        int school;
        QStringList rows;
    };
    // Answers of other counties, years, periods and kinds never show.
    const Case cases[] = {
        {"county office", ExceptionKind::County, 2, 10577, 0, {"57  10577||Tallyvane Sample County Office of Education"}},
        {"districts for the county office", ExceptionKind::District, 2, 10577, 0,
         {"57  72610||Larkspur Hollow Elementary", "57  72630||Cedarbrook Joint Unified"}},
        {"district's own", ExceptionKind::District, 3, 72630, 0, {"57  72630||Cedarbrook Joint Unified"}},
        {"charters for the county office", ExceptionKind::Charter, 2, 10577, 0,
         {"57  72610|5730029|Larkspur Hollow Elementary", "57  72630|5730011|Cedarbrook Joint Unified"}},
        {"charters of a district", ExceptionKind::Charter, 3, 72630, 0, {"57  72630|5730011|Cedarbrook Joint Unified"}},
        // The charter school's own report prints the plain district code.
        {"charter's own", ExceptionKind::Charter, 4, 72630, 5730011, {"72630|5730011|Cedarbrook Joint Unified"}},
        {"auditor", ExceptionKind::Tax, 7, 10577, 0, {"57  10577||Tallyvane Sample County Office of Education"}},
        {"SELPA for the county office", ExceptionKind::Selpa, 2, 10577, 0, {"57  57500||Tallyvane Sample SELPA"}},
        {"SELPA of a district that is no unit", ExceptionKind::Selpa, 3, 72630, 0, {}},
        {"district report reached by a SELPA", ExceptionKind::District, 5, 57500, 0, {"(none)"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Only the global carries the case's group; the context built in the next call still says
        // 2.
        gGlobalParam.LogonUserGroup = k.logon;
        EXPECT_EQ(printedLeas(k.kind, contextOf(k.district, k.school)), k.rows);
    }
}

// The steps build on each other: the region renamed at the start and the rows added next stay in
// place for the later calls.
TEST_F(ExceptionReportTest, SelpaMembersComeFromTheRegionAsBoundValues)
{
    // A region code holding a quote is a value like any other.
    c().execute("UPDATE qor_leas SET SELPA_AU_REGION = 'O''Neil' WHERE SELPA_AU_REGION = '5701'");
    // Two answers for the same member district, one at school 0 and one at school 5730099. Only
    // the first may be printed, which shows that school-level rows are left out.
    c().execute("INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, "
                "SCHOOL_DISTRICT_NAME, Qn1) VALUES (2003, 2, 57, 72640, 0, 'SELPA', 'Millrace Valley Unified', 0), "
                "(2003, 2, 57, 72640, 5730099, 'SELPA', 'Millrace school level', 1)");
    // The doubled quote in the SQL above is one quote in the stored value, so the region to match
    // is O'Neil.
    gGlobalParam.LogonUserGroup = 5;
    gGlobalParam.AURegion = QStringLiteral("O'Neil");
    // The SELPA's own row and its members' district-level rows; every school code empty.
    EXPECT_EQ(printedLeas(ExceptionKind::Selpa, contextOf(57500)),
              (QStringList{"57  57500||Tallyvane Sample SELPA", "57  72640||Millrace Valley Unified"}));

    // A district that administers the unit sees its members across counties at district level.
    gGlobalParam.LogonUserGroup = 3;
    gGlobalParam.bSelpaAu = true;
    // Gives district 72630 an open row in region O'Neil. The expected lines are the same two that
    // the SELPA logon got; 72630 itself adds none.
    c().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, STAT_TYPE, "
                "SELPA_AU_REGION, SELPA_DISTRICTREGION) VALUES (2003, 57, 72630, 0, 5, 'OPEN', 'O''Neil', 'x')");
    EXPECT_EQ(printedLeas(ExceptionKind::Selpa, contextOf(72630)),
              (QStringList{"57  57500||Tallyvane Sample SELPA", "57  72640||Millrace Valley Unified"}));

    // A SELPA whose region names no other open LEA gets no report and no message.
    gGlobalParam.LogonUserGroup = 5;
    gGlobalParam.AURegion = QStringLiteral("nowhere");
    // Emptied so that the check below speaks for this call only. The earlier steps read answers
    // without opening a report, so m_reports.runs needs no clearing.
    m_prompts->asked.clear();
    ShowCertificationException(ExceptionKind::Selpa, contextOf(57500));
    EXPECT_TRUE(m_prompts->asked.isEmpty());
    EXPECT_TRUE(m_reports.runs.empty());
}

// Names a few items one by one besides the golden comparison, so that a wrong answer word, title
// or orientation is reported in plain terms. One YES and one NO are checked, so printing the same
// word for both answers would fail.
TEST_F(ExceptionReportTest, CountyReportGoldenAndAnswersAsYesOrNo)
{
    std::unique_ptr<rptVelkLeaNotes> r = buildExceptionReport(ExceptionKind::County, certtest::countyOfficeContext());
    ASSERT_TRUE(r);
    const tv::report::PageModel m = r->layout();
    EXPECT_EQ(m.page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(m.item(1, "txtVelkLeaNotesType")->text, "YES");
    EXPECT_EQ(m.item(1, "txtUnsecured")->text, "NO");
    EXPECT_EQ(m.item(1, "lblformname")->text, "Certification Exception Report - COUNTY");
    EXPECT_EQ(m.item(1, "Text1"), nullptr);  // the group header with the key fields is hidden
    certtest::expectCertificationGolden(m, "rptVelkLeaNotes");
}

// A charter school's own report: its code and charter number on one line above the rule, and a
// long district and school name on the lines it needs. The fault: "0601" wrapped under the rule.
TEST_F(ExceptionReportTest, TheCharterSchoolsHeadingShowsItsCodesAndNamesWhole)
{
    // The name must be made long before the report is built, or it would fit on one line and the
    // height check further down would prove nothing.
    c().execute("UPDATE qor_leas SET SCHOOL_NAME = 'Bright Meadow Charter Academy of the Northern Foothills and "
                "River Valley Communities' WHERE SCHOOL_ID = 5730011");
    // The charter school's own view needs both halves: group 4 in the global and the school code
    // in the context.
    gGlobalParam.LogonUserGroup = 4;
    std::unique_ptr<rptVelkLeaNotes> r = buildExceptionReport(ExceptionKind::Charter, contextOf(72630, 5730011));
    ASSERT_TRUE(r);
    const tv::report::PageModel m = r->layout();
    ASSERT_GE(m.pageCount(), 1);
    const tv::report::DrawnItem* codes = m.item(1, "lblSchoolID");
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(codes->text, "5730011  0601");
    const tv::report::DrawnItem* name = m.item(1, "lblDistrictName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text.endsWith("River Valley Communities")) << name->text.toStdString();
    // Heights are in twips, 1/20 of a point, so 240 is 12 points.
    EXPECT_GT(name->rect.height(), 240) << "the name takes a second line";
    const QStringList faults = tvtest::textsNotWhole(m);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// Goes through the command itself, so the outcome is read from the recorded runs and prompts. The
// run count adds up over the calls.
TEST_F(ExceptionReportTest, CommandPreviewsOrSaysThereIsNothingToPrint)
{
    ShowCertificationException(ExceptionKind::County, certtest::countyOfficeContext());
    ASSERT_EQ(m_reports.runs.size(), 1u);
    EXPECT_EQ(m_reports.runs[0].kind, tv::report::ReportOutput::Kind::Preview);

    // Only the COUNTY answers go, so the District report at the end of the test still has rows to
    // show.
    c().execute("DELETE FROM VelkLeaNotes WHERE TYPE = 'COUNTY'");
    ShowCertificationException(ExceptionKind::County, certtest::countyOfficeContext());
    // Still one run: the second call opened no preview and left only the message.
    EXPECT_EQ(m_reports.runs.size(), 1u);
    ASSERT_FALSE(m_prompts->asked.isEmpty());
    EXPECT_EQ(m_prompts->asked.last().text, "No records to print");

    // Without a printer the preview still comes: it saves the pages as PDF.
    tvtest::NoPrinterScope noPrinter;
    // The "No records to print" message is still recorded at this point and would make the next
    // check fail.
    m_prompts->asked.clear();
    const size_t before = m_reports.runs.size();
    ShowCertificationException(ExceptionKind::District, certtest::countyOfficeContext());
    EXPECT_TRUE(m_prompts->asked.isEmpty());
    ASSERT_EQ(m_reports.runs.size(), before + 1);
    EXPECT_EQ(m_reports.runs.back().kind, tv::report::ReportOutput::Kind::Preview);
}

// Shared by the tests of the status reports, whose rows carry one count per form for each LEA.
class StatusReportTest : public CertificationTest {
protected:
    // "name|school|21|24|45|212" cells of the report's rows (empty text for Null).
    QStringList cells(const tv::ShapedRecordset& s, const QStringList& forms)
    {
        // The count fields follow the order of forms given by the caller. Null becomes empty text
        // while a count of zero stays "0", so the two can be told apart. With forms 27, 45, 212
        // and 24, "Larkspur Hollow Elementary|0|||0|" has a zero for 212 and Null for the rest.
        QStringList out;
        const int leaf = s.depth() - 1;
        for (int r = 0; r < s.rowCount(leaf); ++r) {
            QStringList row{s.value(leaf, r, "SCHOOL_DISTRICT_NAME").toString(), s.value(leaf, r, "SCHOOL_ID").toString()};
            for (const QString& f : forms)
                row << s.value(leaf, r, f).toString();
            out << row.join('|');
        }
        return out;
    }
};

TEST_F(StatusReportTest, ACountCountsForItsOwnLeaOnly)
{
    const std::optional<tv::ShapedRecordset> s = statusCrosstab(StatusKind::Attendance, certtest::countyOfficeContext());
    ASSERT_TRUE(s);
    // The status rows of county 56 and of 2002 carry district 72620 too. The fault: they were added to its count.
    const QStringList rows = cells(*s, {"27", "45", "212", "24"});
    // Looks for each line rather than comparing the full list, so LEAs added to the sample don't
    // disturb it. In the first line the four forms read empty, empty, empty and 13, so the 13
    // belongs to form 24.
    for (const char* line : {"Cedarbrook Joint Unified|0||||13", "Cedarbrook Joint Unified|5730011||3||",
                             "Larkspur Hollow Elementary|0|||0|", "Larkspur Hollow Elementary|5730029||0||",
                             "Millrace Valley Unified|0|1||0|", "Tallyvane Sample County Office of Education|5730037||0||",
                             "Tallyvane Union High|0|1||1|"})
        EXPECT_TRUE(rows.contains(QLatin1String(line))) << line << "\n" << rows.join('\n').toStdString();
    // One line per LEA, in district name order (the schools of one district in their own order).
    QStringList sorted = rows;
    // The comparison uses only the district name, and a stable sort keeps rows of equal name in
    // their present order. The list therefore comes out unchanged only if it was already in name
    // order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QString& a, const QString& b) { return a.section('|', 0, 0) < b.section('|', 0, 0); });
    EXPECT_EQ(rows, sorted);
}

TEST_F(StatusReportTest, LeasOfEqualNamesKeepTheirOwnLines)
{
    // Gives 72640 the name that 72610 already has, so the two districts can be told apart only by
    // something other than the name.
    c().execute("UPDATE qor_leas SET SCHOOL_DISTRICT_NAME = 'Larkspur Hollow Elementary' WHERE SCHOOL_DISTRICT_ID = 72640");
    const std::optional<tv::ShapedRecordset> s = statusCrosstab(StatusKind::RevenueLimit, certtest::countyOfficeContext());
    ASSERT_TRUE(s);
    // Two districts of one name stay two groups of one line each.
    int larkspur = 0;
    // Level 0 holds the groups. Grouping by name alone would give one group with two children, so
    // the test asks for two groups with one child each.
    for (int p = 0; p < s->rowCount(0); ++p)
        if (s->value(0, p, "SCHOOL_DISTRICT_NAME").toString() == "Larkspur Hollow Elementary") {
            ++larkspur;
            EXPECT_EQ(s->children(0, p).size(), 1);
        }
    EXPECT_EQ(larkspur, 2);
}

TEST_F(StatusReportTest, ColumnsByPeriodCorrectionsAndSchoolCount)
{
    // One setting of the report with the full list of count boxes it hides. The period alone
    // doesn't decide: "P-2" and "P-2 corrections" both use period 2, yet only the corrections
    // setting hides txt28 and txtROCP.
    struct Case {
        const char* name;
        int period;
        const char* setting;
        int logon;
        bool schoolsOnly;  // drop every school's status row: one school number left
        QStringList hidden;
    };
    // The boxes hidden when no school other than 0 has a status row. A district logon hides just
    // the last three of them.
    const QStringList charterColumns{"txt45", "txt48", "txt49", "txt50", "txtCOOPCHart", "txtBGCOE", "txtCOERL"};
    const Case cases[] = {
        {"P-1", 1, "1", 2, false, {"txt24"}},
        {"P-2", 2, "2", 2, false, {}},
        {"Annual", 3, "3", 2, false, {"txt24", "txt48"}},
        {"P-2 corrections", 2, "PY_P2", 2, false, {"txt28", "txtROCP"}},
        {"Annual corrections", 3, "PY_ANNUAL", 2, false, {"txt24", "txt48"}},
        {"district logon", 2, "2", 3, false, {"txtCOOPCHart", "txtBGCOE", "txtCOERL"}},
        {"one school number", 2, "2", 2, true, charterColumns},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new database for each case, because the UPDATE and DELETE below change rows that the
        // next case needs in their first state.
        tvtest::TestDatabase fresh;
        // Starts over from the county office on each pass; otherwise district 72610, set for the
        // district logon, would carry over into the last case.
        gGlobalParam = certtest::countyOfficeContext();
        gGlobalParam.ReportPeriod = k.period;
        gGlobalParam.LogonUserGroup = k.logon;
        gPeriodSetting = QLatin1String(k.setting);
        if (k.logon == 3)
            gGlobalParam.DistrictID = 72610;
        if (k.period != 2)
            // A row the period already holds gives way (the sample has status rows of several periods).
            fresh.connection().execute("UPDATE OR REPLACE LEA_FORMS_STATUS SET PERIOD_ID = ?", {k.period});
        if (k.schoolsOnly)
            fresh.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE SCHOOL_ID <> 0");
        std::unique_ptr<rptStatus> r = buildStatusReport(StatusKind::Attendance, gGlobalParam);
        ASSERT_TRUE(r);
        QStringList hidden;
        for (const QString& box : r->countBoxes())
            if (!r->control("Section1", box).visible)
                hidden << box;
        // Copied because the case is const. Both lists are sorted, so the order of the boxes on
        // the report doesn't matter, but a box too many or too few does.
        QStringList expected = k.hidden;
        std::sort(expected.begin(), expected.end());
        std::sort(hidden.begin(), hidden.end());
        EXPECT_EQ(hidden, expected);
    }
}

TEST_F(StatusReportTest, AttendanceReportGolden)
{
    // The LEAs of four districts, so that LEAs added to the sample later leave the page as it is.
    c().execute("DELETE FROM qor_leas WHERE SCHOOL_DISTRICT_ID NOT IN (10577, 72610, 72620, 72640)");
    std::unique_ptr<rptStatus> r = buildStatusReport(StatusKind::Attendance, certtest::countyOfficeContext());
    ASSERT_TRUE(r);
    const tv::report::PageModel m = r->layout();
    EXPECT_EQ(m.page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(m.item(1, "Label15")->text, "LEA Programs Status - Attendance");
    certtest::expectCertificationGolden(m, "rptStatus");
}

// The fault: the names were cut at their column's edge: "Tallyvane Sample County Office of E",
// "Tallyvane County Community Char".
TEST_F(StatusReportTest, TheLongestNamesAreDrawnWholeWithinTheirColumns)
{
    // Takes the longest names from the sample itself; length counts characters, not drawn width.
    // The assertions below pin the names found, so a change in the sample shows up there and not
    // as a puzzling layout failure.
    const QString district = stored("SELECT SCHOOL_DISTRICT_NAME FROM qor_leas WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 "
                                    "ORDER BY length(SCHOOL_DISTRICT_NAME) DESC LIMIT 1");
    const QString school = stored("SELECT SCHOOL_NAME FROM qor_leas WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 "
                                  "ORDER BY length(SCHOOL_NAME) DESC LIMIT 1");
    ASSERT_EQ(district, "Tallyvane Sample County Office of Education");
    ASSERT_TRUE(school.startsWith("Tallyvane County Community Char")) << school.toStdString();
    struct Case {
        StatusKind kind;
        int columnLeft;  // the first count column, where a name must end (twips from the margin)
        QStringList names;
    };
    // The school name is looked for only in the attendance report. Its limit is 3442 - 40 = 3402
    // twips, which keeps names 40 twips clear of 3442.
    const Case cases[] = {{StatusKind::Attendance, 3442 - 40, {district, school}},
                          {StatusKind::RevenueLimit, 7880, {district}},
                          {StatusKind::Selpa, 6728, {district}}};
    QTemporaryDir dir;
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.kind));
        std::unique_ptr<rptStatus> r = buildStatusReport(k.kind, certtest::countyOfficeContext());
        ASSERT_TRUE(r);
        const tv::report::PageModel m = r->layout();
        // The limits count from the margin but drawn boxes count from the page edge, so the margin
        // is added. A margin of 720 twips, say, would put the attendance limit at 720 + 3402 =
        // 4122.
        const int edge = m.page.leftMargin + k.columnLeft;
        // The drawn boxes: each name's box ends before the column and is tall enough for its lines.
        for (const QString& name : k.names) {
            // Counted because a name that is never drawn would otherwise pass: the checks inside
            // the loop would simply not run.
            int boxes = 0;
            for (const tv::report::Page& page : m.pages)
                for (const tv::report::DrawnItem& it : page.items)
                    if (it.text == name) {
                        ++boxes;
                        EXPECT_LE(it.rect.right(), edge) << it.control.toStdString();
                        // Measures the text with the item's own font, width and wrapping. If it
                        // needs more height than the box has, its last line would be cut off.
                        EXPECT_LE(tv::report::ReportEngine::textHeight(it.text, it.font, it.rect.width(), it.wordWrap),
                                  it.rect.height())
                            << name.toStdString();
                    }
            EXPECT_GE(boxes, 1) << name.toStdString();
        }
        // The text layer: every word of each name, in order, left of the column.
        const QString pdf = dir.filePath(QStringLiteral("status%1.pdf").arg(int(k.kind)));
        ASSERT_TRUE(tv::report::ReportOutput::writePdf(m, pdf).ok);
        // Needs pdftotext on the search path. If it can't be started, waitForFinished returns
        // false and the test stops there. With -bbox it writes each word with its coordinates, and
        // "-" sends that to standard output.
        QProcess text;
        text.start("pdftotext", {"-bbox", pdf, "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString html = QString::fromUtf8(text.readAllStandardOutput());
        // Capture 2 is the word's right edge in points and capture 3 its text.
        const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        QStringList words;
        QList<double> rights;
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            // Compatibility normalization splits ligatures into plain letters, so "Office" still
            // matches if the PDF holds its "ffi" as one character. words and rights grow together,
            // so one index serves both.
            words << w.captured(3).normalized(QString::NormalizationForm_KC);
            rights << w.captured(2).toDouble();
        }
        for (const QString& name : k.names) {
            const QStringList parts = name.split(' ');
            qsizetype found = -1;
            // Slides a window as long as the name over the words and stops at the first full
            // match. The bound keeps the window inside the list; "Tallyvane Sample County Office
            // of Education" needs six words in a row.
            for (qsizetype i = 0; found < 0 && i + parts.size() <= words.size(); ++i)
                if (words.mid(i, parts.size()) == parts)
                    found = i;
            ASSERT_GE(found, 0) << name.toStdString() << " not in the text layer";
            // A twip is 1/20 of a point, so dividing by 20 brings the limit to the PDF's unit:
            // 4122 twips would be 206.1 points.
            for (qsizetype i = found; i < found + parts.size(); ++i)
                EXPECT_LE(rights[i], edge / 20.0) << words[i].toStdString();
        }
    }
}

TEST_F(StatusReportTest, SelpaReportWithoutSelpasRefuses)
{
    QString refusal;
    // Succeeds on the untouched sample, so the refusal after the UPDATE is owed to the cleared
    // regions.
    EXPECT_TRUE(buildStatusReport(StatusKind::Selpa, certtest::countyOfficeContext(), &refusal));
    c().execute("UPDATE qor_leas SET SELPA_DISTRICTREGION = NULL");
    EXPECT_FALSE(buildStatusReport(StatusKind::Selpa, certtest::countyOfficeContext(), &refusal));
    EXPECT_EQ(refusal, "No SELPA Found to print. ");
    gGlobalParam.LogonUserGroup = 3;
    EXPECT_FALSE(buildStatusReport(StatusKind::RevenueLimit, certtest::countyOfficeContext(), &refusal));
    // refusal went into this call still holding the SELPA message. Finding it empty shows that the
    // call clears it, so a null report without text means there is nothing to tell the user.
    EXPECT_TRUE(refusal.isEmpty());
}

} // namespace

namespace {

// Creates each report by name alone, without giving it any answers, so the printer fault has to be
// noticed and told even for a report with no data.
TEST_F(ExceptionReportTest, EveryDesignerIsKnownByNameAndTellsOfAPrinterFaultOnce)
{
    tvtest::UnreachablePrinterScope unreachable;
    for (const char* name : {"rptVelkLeaNotes", "rptVelkLeaNotesDistrict", "rptVelkLeaNotesCharter", "rptVelkLeaNotesSELPA",
                             "rptVelkLeaNotesTax", "rptCert", "rptCertPage", "rptStatus", "rptStatusRevLt",
                             "rptStatusSelpa", "rptNSSCertPage"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<tv::report::Report> r = tv::report::CreateReport(QLatin1String(name));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->name(), QLatin1String(name));
        // Cleared for each report, so the count of one below means one message per report and not
        // one in all. That count is asserted because the next line reads the first entry.
        m_prompts->asked.clear();
        EXPECT_FALSE(r->PrintReport());
        ASSERT_EQ(m_prompts->asked.size(), 1);
        EXPECT_TRUE(m_prompts->asked[0].text.startsWith("Cannot print due to a problem with the current printer setup."));
    }
    // GetReport is more lenient than an exact match: it finds a report whatever the case of the
    // name, and also without the "rpt" in front.
    EXPECT_EQ(GetReport("RPTCERTPAGE")->name(), "rptCertPage");
    EXPECT_EQ(GetReport("VelkLeaNotes")->name(), "rptVelkLeaNotes");
    // The status designers start in landscape.
    EXPECT_EQ(tv::report::CreateReport("rptStatusSelpa")->orientation(), 2);
}

} // namespace
