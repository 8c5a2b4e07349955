/*
 * Prints an entry form without figures for one LEA, or for no LEA when the turn is for programs
 * only. printBlankForm drives the run: it checks that the form has a table, chooses a report,
 * builds the rows, fills in the header and prints. The rows join three groups of columns (computed
 * labels, the form's table, qor_leas), and the header later finds its names among them by table
 * and column. The BlankTurn is handed through all these steps and its copy of the parameters is
 * dereferenced unchecked, so it must be set. Three of the reports are drawn here in code; the
 * others come from CreateReport or GetReport.
 */
#include "printing/BlankReports.h"

#include "core/AppInfo.h"
#include "core/WaitScope.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/clsTableCols.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "platform/VbFormat.h"
#include "printing/EntryReportLayout.h"
#include "printing/ReportEngine.h"
#include "printing/modReports.h"

#include <QCoreApplication>

namespace tv::printing {

using tv::report::Report;
using tv::report::ReportControl;
using tv::report::Section;
using tv::report::SectionKind;

namespace {

// The sections in which fillHeader looks up its labels, so a report printed through here needs
// both under these names.
const QString kHeading = QStringLiteral("Section1");
const QString kFooter = QStringLiteral("Sec45");

// A missing value becomes an empty string, so captions can be joined without a test for null at
// each place.
QString text(const QVariant& v)
{
    return !v.isValid() || v.isNull() ? QString() : v.toString();
}

// Tells a missing value from a zero, which toInt alone cannot do, as it gives 0 for both.
bool isNullish(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// The forms whose reports are chosen here rather than by the table's report, compared as the
// run compares them (exact, or upper-cased).
enum class Special { None, Nschs, Nses, Nshs, ClassSize, RocpSchool, RocpSchoolRevLocal };

// The BRL names must match exactly, the two ROCP names in any case: "RocpSchool" and "ROCPSCHOOL"
// give the same result, while "brl_sd_nses_ada" gives None and goes on to the table's own report.
Special specialOf(const QString& form)
{
    if (form == QLatin1String("BRL_SD_NSCHS_ADA"))
        return Special::Nschs;
    if (form == QLatin1String("BRL_SD_NSES_ADA"))
        return Special::Nses;
    if (form == QLatin1String("BRL_SD_NSHS_ADA"))
        return Special::Nshs;
    if (form == QLatin1String("BRL_SD_CSP_NEW"))
        return Special::ClassSize;
    const QString upper = form.toUpper();
    if (upper == QLatin1String("ROCPSCHOOL"))
        return Special::RocpSchool;
    if (upper == QLatin1String("ROCPSCHOOLREVLOCAL"))
        return Special::RocpSchoolRevLocal;
    return Special::None;
}

// The forms whose detail boxes are hidden, so that their real rows print without figures.
bool hidesDetailBoxes(const QString& form)
{
    // SECOSTPOOL, SENPSLCI and ATT_CS_BG_EHS stand here but not in readsRealRows: they get the
    // single blank row and still have their boxes hidden. The last three names are compared as
    // they are spelt, not upper-cased.
    const QString upper = form.toUpper();
    return upper == QLatin1String("SCICS") || upper == QLatin1String("ATTCSBGCOE") ||
           upper == QLatin1String("SECOSTPOOL") || upper == QLatin1String("SENPSLCI") ||
           form == QLatin1String("ATT_CS_BG_U") || form == QLatin1String("ATT_CS_BG_EHS") ||
           form == QLatin1String("ATT_CS_RL");
}

// An exact match: any other district type, an empty one included, counts as not unified. For
// ATT_CS_BG_U that means FORM_NO 43 instead of 45 in the blank row and, unless the turn is for
// programs only, the report rptATT_CS_BG_E.
bool unified(const BlankTurn& turn)
{
    return turn.lea.districtType == QLatin1String("UNIFIED");
}

// The LEA's open row of the report year; the header reads its names.
Recordset leaRow(const BlankTurn& turn)
{
    // Year and county come from the turn's copy of the parameters, district and school from its
    // LEA. The values are bound by position, so their order must follow the question marks. When
    // nothing matches, blankRecord returns no rows.
    const clsGlobalParam& c = *turn.copy;
    return tv::sharedConnection().query(
        QStringLiteral("SELECT * FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ? AND COUNTY_ID = ? "
                       "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
        {c.ReportYear, c.CountyID, turn.lea.districtId, turn.lea.schoolId});
}

// The form's columns of its rows with the computed labels of the real-row forms in front.
struct RowShape {
    QVector<FieldInfo> fields;
    QStringList computed;
};

// The table name is kept because the same column name can occur twice in a row: SCHOOL_ID may come
// from the form's table and from qor_leas, and column() tells them apart by it. Computed labels
// carry an empty table name.
FieldInfo fieldOf(const QString& name, const QString& table)
{
    FieldInfo f;
    f.name = name;
    f.baseTable = table;
    f.baseColumn = name;
    return f;
}

const QString kTypoResident = QStringLiteral("Elementary and High School - NPS/LCI ADA - Resident");
const QString kTypoNonResident = QStringLiteral("Elementary and High School - NPS/LCI ADA - Non Resident");
const QString kTypoOther = QStringLiteral("Supplemental Instructional Hours and Days of Operation");

// blankRecord walks this list once for the fields and again for the values of each row, so its
// order sets where the labels stand in both.
QStringList computedColumnsOf(const QString& form)
{
    if (form == QLatin1String("ATT_CS_BG_U"))
        return {QStringLiteral("CEASE"), QStringLiteral("TYPO"), QStringLiteral("TYPO1")};
    if (form == QLatin1String("ATT_CS_RL") || form.toUpper() == QLatin1String("ATTCSBGCOE"))
        return {QStringLiteral("CEASE")};
    return {};
}

// Works out one label from other columns of the same row, which it reads through the callback; so
// the same rules serve a stored row and the blank one. A column the callback does not know comes
// back null and leads to the fallback text.
QVariant computedValue(const QString& column, const std::function<QVariant(const QString&)>& value)
{
    // Only an OptionDay of 1 gives Yes. The blank row has no value there, so it gives No.
    if (column == QLatin1String("CEASE"))
        return value(QStringLiteral("OptionDay")).toInt() == 1 && !isNullish(value(QStringLiteral("OptionDay")))
                   ? QStringLiteral("Yes")
                   : QStringLiteral("No");
    // TYPE 1 is the resident caption and 11 the non-resident one. Everything else, a null in the
    // blank row included, takes the third caption.
    if (column == QLatin1String("TYPO")) {
        const QVariant type = value(QStringLiteral("TYPE"));
        if (!isNullish(type) && type.toInt() == 1)
            return kTypoResident;
        if (!isNullish(type) && type.toInt() == 11)
            return kTypoNonResident;
        return kTypoOther;
    }
    // Reached for TYPO1, and for any name not handled above. FORM_NO 43 gives the elementary and
    // high school caption; 45, null or another number gives the unified one.
    const QVariant formNo = value(QStringLiteral("FORM_NO"));
    return !isNullish(formNo) && formNo.toInt() == 43 ? QStringLiteral("Block Grant - Elementary/High School")
                                                        : QStringLiteral("Block Grant - Unified");
}

// For labels the report is expected to have. Those it may lack are looked up with findControl and
// tested for null instead.
void setCaption(Report& r, const QString& section, const char* control, const QString& caption)
{
    r.control(section, QLatin1String(control)).setCaption(caption);
}

// A column of the bound rows under its table's name ("qor_leas.county_id") or its own.
QVariant column(const Recordset& rows, const QString& table, const QString& name)
{
    // Reads the current row, so the caller must have placed the recordset on one. The first match
    // wins, in any case of letters, and a column that is not there gives an invalid value, which
    // text() turns into an empty string.
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const FieldInfo& f = rows.field(i);
        if (f.baseTable.compare(table, Qt::CaseInsensitive) == 0 && f.name.compare(name, Qt::CaseInsensitive) == 0)
            return rows.value(i);
    }
    return {};
}

// Needs rows placed on a row, since the LEA's names are read from it. The captions set before the
// programsOnly test are common to all turns; what follows it belongs to one LEA.
void fillHeader(Report& r, const Recordset& rows, const BlankTurn& turn, bool special)
{
    const clsGlobalParam& c = *turn.copy;
    setCaption(r, kHeading, "lblFormName", turn.formTitle);
    setCaption(r, kFooter, "lblVersion", QString::number(c.ReportYear) + QStringLiteral("-") + tv::versionText());
    // These two modes are taken from the program's global parameters, while the rest of the header
    // uses the turn's copy.
    const bool otherMode = gGlobalParam.ReconciliationMode || gGlobalParam.ForecastingMode;
    setCaption(r, kFooter, "label4", tv::report::productLine(otherMode));
    // A blank form has no certificate number.
    if (ReportControl* cert = r.section(kHeading).findControl(QStringLiteral("lblCertKey")))
        cert->setVisible(false);
    r.setCaption(c.FormDisplayName + QStringLiteral(" \\ ") + c.FiscalYearText + QStringLiteral(" \\ ") + c.PeriodText +
                 QStringLiteral(" \\ ") + c.CountyName + QStringLiteral(" \\ ") + c.DistrictName);
    // No LEA is named here: county and district keep only their prefixes, to be filled in by hand,
    // and the period is hidden. The return keeps the names in the bound qor_leas row from reaching
    // the header.
    if (turn.programsOnly) {
        setCaption(r, kHeading, "lblCountyName", QStringLiteral("County: "));
        setCaption(r, kHeading, "lblDistrictName", QStringLiteral("District: "));
        setCaption(r, kHeading, "LBLFISCALYEAR", tv::report::bareFiscalYearCaption());
        r.control(kHeading, QStringLiteral("LBLPERIOD")).setVisible(false);
        return;
    }
    const QString lea = QStringLiteral("qor_leas");
    // The first two characters are dropped, so a text like 2011-12 would show as 11-12.
    setCaption(r, kHeading, "LBLFISCALYEAR", QStringLiteral("Fiscal Year: ") + c.FiscalYearText.mid(2));
    setCaption(r, kHeading, "LBLPERIOD", c.PeriodText);
    setCaption(r, kHeading, "lblCountyName", QStringLiteral("County: ") + text(column(rows, lea, "county_name")));
    const QVariant districtName = column(rows, lea, QStringLiteral("school_district_name"));
    const QVariant school = column(rows, lea, QStringLiteral("school_id"));
    // A school id that is null or 0 means the row stands for the district itself; the school
    // labels are then left empty.
    const bool isSchool = !isNullish(school) && school.toLongLong() > 0;
    // The special reports drop the whole caption when the district name is null. The others keep
    // the "District: " prefix, add the school's name, and put the charter number after the school
    // id.
    if (special) {
        setCaption(r, kHeading, "lblDistrictName",
                   isNullish(districtName) ? QString() : QStringLiteral("District: ") + text(districtName));
        setCaption(r, kHeading, "lblSchoolID", isSchool ? vb::Format(school, QStringLiteral("0000000")) : QString());
    } else {
        QString district = QStringLiteral("District: ") + text(districtName);
        if (isSchool)
            district += QStringLiteral(" : ") + text(column(rows, lea, QStringLiteral("school_name")));
        setCaption(r, kHeading, "lblDistrictName", district);
        // School 123456 with charter number 12 shows as "0123456  0012".
        setCaption(r, kHeading, "lblSchoolID",
                   isSchool ? vb::Format(school, QStringLiteral("0000000")) + QStringLiteral("  ") +
                                  vb::Format(column(rows, lea, QStringLiteral("charter_no")), QStringLiteral("0000"))
                            : QString());
    }
    setCaption(r, kHeading, "lblCountyID", vb::Format(column(rows, lea, QStringLiteral("county_id")), QStringLiteral("00")));
    setCaption(r, kHeading, "lblDistrictID", text(column(rows, lea, QStringLiteral("school_district_id"))));
    // Only these two forms have the SELPA labels set. lblLea takes the district name alone,
    // without the prefix that lblDistrictName has.
    const QString upper = turn.formName.toUpper();
    if (!special && (upper == QLatin1String("SECOSTPOOL") || upper == QLatin1String("SENPSLCI"))) {
        setCaption(r, kHeading, "lblName", text(column(rows, lea, QStringLiteral("SELPA_Name"))));
        setCaption(r, kHeading, "lblAu", text(column(rows, lea, QStringLiteral("SELPA_AU_Name"))));
        setCaption(r, kHeading, "lblLea", text(districtName));
    }
}

// ---- The three blank designs ----

ReportControl& addText(Section& s, const QString& name, const QRect& at, const QString& caption)
{
    // Returns the new control so that callers can chain on it; a later size(9) replaces the size
    // set here.
    return s.addLabel(name, at, caption).fixedPitch().size(8);
}

// Drawn from top to bottom with a running y: each block is placed at y and then moves it on by its
// own height, so a changed block shifts all that follows it.
std::unique_ptr<Report> classSizeWorksheet()
{
    auto r = std::make_unique<Report>(QStringLiteral("rptJ7_1TO3_BLANK"));
    r->setOrientation(2);
    r->addSection(SectionKind::ReportHeader, QStringLiteral("Section4"), 0);
    tv::report::addEntryReportHeading(*r);
    const int w = tv::report::entryReportWidth(*r);
    // The height 9000 is provisional; the real one is set from y once everything is placed.
    Section& body = r->addSection(SectionKind::Detail, QStringLiteral("Section14"), 9000);
    int y = 0;
    int n = 0;
    // One counter serves labels and lines alike, so no two controls of the body share a name.
    auto name = [&n] { return QStringLiteral("Label%1").arg(++n); };
    // Eleven numbered columns after the class caption column.
    const int captionWidth = 2400;
    // Whole division: with a width of 14400 a column is 12000 / 11 = 1090 wide, and the 10 left
    // over stay empty at the right edge.
    const int col = (w - captionWidth) / 11;
    const char* const headings[] = {"(1) Average Class Enrollment Size",
                                    "(2) Number of Classes of This Size",
                                    "(3) Total Pupils per Class Size (1) x (2)",
                                    "(4) Approved Limit of Enrollment (2) x 33",
                                    "(5) Excess Enrollment (3) - (4)",
                                    "(6) Average Class Enrollment Size",
                                    "(7) Number of Classes of This Size",
                                    "(8) Approved Limit of Enrollment",
                                    "(9) Excess Enrollment [(6) - (8)] x (7)",
                                    "(10) Fraction of Period in Session",
                                    "(11) Modified Excess Enrollment (9) x (10)"};
    const char* const groups[] = {"Kindergarten", "Grades 1-3"};
    for (const char* group : groups) {
        addText(body, name(), {0, y, w, 240}, QLatin1String(group)).bold().size(9);
        y += 260;
        addText(body, name(), {captionWidth, y, col * 5, 240}, QStringLiteral("Classes Maintained for the Full Second Period")).center().bold();
        addText(body, name(), {captionWidth + col * 5, y, col * 6, 240},
                QStringLiteral("Classes Maintained for Less than the Full Second Period")).center().bold();
        y += 260;
        // Grades 1-3 classes are limited to 30 pupils, kindergarten classes to 33.
        const bool primary = QLatin1String(group) != QLatin1String("Kindergarten");
        // Index 3 is heading (4), the one that states the limit. For Grades 1-3 its text becomes
        // "(2) x 30"; the array itself stays unchanged for the other group.
        for (int i = 0; i < 11; ++i) {
            QString heading = QLatin1String(headings[i]);
            if (i == 3 && primary)
                heading.replace(QStringLiteral("x 33"), QStringLiteral("x 30"));
            addText(body, name(), {captionWidth + col * i, y, col - 40, 720}, heading).center().grow();
        }
        y += 760;
        // Lines to write on.
        for (int row = 0; row < 4; ++row) {
            // Each line starts 40 inside its column and ends 80 before the next, so that
            // neighbouring lines do not run together.
            for (int i = 0; i < 11; ++i)
                body.addLine(name(), {captionWidth + col * i + 40, y + 220, col - 120, 0});
            y += 250;
        }
        // The totals of both lists, in the columns the filled form totals.
        addText(body, name(), {0, y, captionWidth - 60, 240}, QStringLiteral("Total")).bold();
        // These indexes count from 0: columns (1), (6) and (8), the average sizes and the limit
        // per class, get no total line.
        for (int i : {1, 2, 3, 4, 6, 8, 9, 10})
            body.addLine(name(), {captionWidth + col * i + 40, y + 220, col - 120, 0});
        y += 250;
        y += 40;
        const char* const totals[] = {"12. Total Classes (2) + (7)", "13. Total Pupils Enrolled (3) + [(6) x (7)]",
                                      "14. Overall Average Class Enrollment Size (13) / (12)",
                                      "15. Total Excess Enrollment (5) + (11)"};
        // The text may span eight columns; the line to write on starts after the ninth and takes
        // the last two, so the two never meet.
        for (const char* total : totals) {
            addText(body, name(), {0, y, captionWidth + col * 8, 220}, QLatin1String(total));
            body.addLine(name(), {captionWidth + col * 9, y + 200, col * 2 - 80, 0});
            y += 240;
        }
        y += 60;
    }
    addText(body, name(), {0, y, w, 240}, QStringLiteral("Grades 4-8 Average Enrollment Calculation")).bold().size(9);
    y += 280;
    const char* const grades48[] = {"1. Total Number of Pupils Enrolled",
                                    "2. Total Number of Full-Time Equivalent Classroom Teachers",
                                    "3. Average Number of Pupils Enrolled per Full-Time Equivalent Classroom Teacher"};
    for (const char* line : grades48) {
        addText(body, name(), {0, y, captionWidth + col * 8, 220}, QLatin1String(line));
        body.addLine(name(), {captionWidth + col * 9, y + 200, col * 2 - 80, 0});
        y += 260;
    }
    // Each of the two groups takes 3590 and the Grades 4-8 block 280 + 3 x 260 = 1060, so y ends
    // at 8240 and the height is 8360. Blocks added above are counted in without a change here.
    body.height = y + 120;
    tv::report::addEntryReportFooter(*r);
    r->addSection(SectionKind::ReportFooter, QStringLiteral("Section5"), 0);
    return r;
}

// Same method as the class size worksheet: y runs down the body and gives its height at the end.
std::unique_ptr<Report> rocpSchoolBlank()
{
    auto r = std::make_unique<Report>(QStringLiteral("rptRocpSchoolBlank"));
    r->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    tv::report::addEntryReportHeading(*r);
    const int w = tv::report::entryReportWidth(*r);
    Section& body = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 4000);
    // What three columns of 1900 leave of the report's width goes to the line captions.
    const int captionWidth = w - 3 * 1900;
    int n = 0;
    auto name = [&n] { return QStringLiteral("Label%1").arg(++n); };
    const char* const columns[] = {"ROC/P", "ROC/P District", "Small High School"};
    for (int i = 0; i < 3; ++i)
        addText(body, name(), {captionWidth + 1900 * i, 0, 1800, 440}, QLatin1String(columns[i])).center().bold().grow();
    int y = 520;
    const char* const lines[][2] = {
        {"A-1", "Estimated Total Annual ROC/P ADA"},
        {"A-2", "Prior-Year Concurrently Enrolled Annual ROC/P ADA in the Small High School (First-Year Applicant Only)"},
        {"A-3", "Total Grades 9-12 ADA in the Small High School"},
        {"A-4", "Concurrently Enrolled Annual ROC/P ADA in the Small High School"},
        {"A-5", "Number of ROC/P Full-Time Equivalent Certificated Employees at the Small High School"},
        {"A-6", "School District ROC/P ADA"}};
    // Each line takes 500, more than the 440 of its caption box. The line to write on stands only
    // under the third heading and ends at 1800 within the column, where the heading ends too.
    for (const auto& line : lines) {
        addText(body, name(), {0, y, 500, 220}, QLatin1String(line[0])).bold();
        addText(body, name(), {540, y, captionWidth - 640, 440}, QLatin1String(line[1])).grow();
        body.addLine(name(), {captionWidth + 1900 * 2 + 60, y + 200, 1740, 0});
        y += 500;
    }
    // Six lines from 520 on bring y to 3520, so the height becomes 3620 instead of the provisional
    // 4000.
    body.height = y + 100;
    tv::report::addEntryReportFooter(*r);
    r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    return r;
}

// The one design here with bound fields: its detail prints once for each row of the recordset, and
// the captions are placed in the heading and again in the footer.
std::unique_ptr<Report> charterBasicAidBlank()
{
    auto r = std::make_unique<Report>(QStringLiteral("rptCS_BA_Blank"));
    r->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    Section& head = tv::report::addEntryReportHeading(*r);
    const int w = tv::report::entryReportWidth(*r);
    // Column captions under the identification labels.
    const int top = head.height;
    // The heading is made taller before the captions go in: they start 20 below its old bottom
    // edge and are 440 high, which fits into the 480 added.
    head.height = top + 480;
    const int col = w / 8;
    const char* const captions[] = {"County of Residence", "District of Residence", "A-1", "A-2", "A-3", "A-4", "A-5", "A-6"};
    for (int i = 0; i < 8; ++i)
        addText(head, QStringLiteral("lblCol%1").arg(i + 1), {col * i, top + 20, col - 40, 440}, QLatin1String(captions[i]))
            .center()
            .bold()
            .grow();
    Section& detail = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 300);
    // The fields stand in columns A-1 and A-2 and need ADA_TOT and classADA among the bound
    // columns. blankColumns gives neither a value, so in the blank row they stay empty. A negative
    // figure would show in parentheses, -1234.5 as (1,234.50).
    detail.addField(QStringLiteral("txtADA_TOT"), {col * 2, 40, col - 60, 220}, QStringLiteral("ADA_TOT"),
                    QStringLiteral("#,##0.00;(#,##0.00)"))
        .fixedPitch()
        .size(8)
        .right();
    detail.addField(QStringLiteral("txtclassADA"), {col * 3, 40, col - 60, 220}, QStringLiteral("classADA"),
                    QStringLiteral("#,##0.00;(#,##0.00)"))
        .fixedPitch()
        .size(8)
        .right();
    for (int i = 0; i < 8; ++i)
        detail.addLine(QStringLiteral("Line%1").arg(i + 1), {col * i + 40, 280, col - 120, 0});
    tv::report::addEntryReportFooter(*r);
    Section& foot = r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 300);
    // Starts at 2 to pass over the two residence columns; the captions A-1 to A-6 are repeated as
    // lblFoot3 to lblFoot8.
    for (int i = 2; i < 8; ++i)
        addText(foot, QStringLiteral("lblFoot%1").arg(i + 1), {col * i, 20, col - 40, 240}, QLatin1String(captions[i]))
            .center()
            .bold();
    return r;
}

} // namespace

// For these forms blankRecord first looks for the LEA's own rows. ATT_CS_RL and ATT_CS_BG_U must
// be spelt exactly so; the other two match in any case.
bool readsRealRows(const QString& formName)
{
    const QString upper = formName.toUpper();
    return formName == QLatin1String("ATT_CS_RL") || upper == QLatin1String("ATTCSBGCOE") ||
           upper == QLatin1String("SCICS") || formName == QLatin1String("ATT_CS_BG_U");
}

// Gives one entry per column in the table's order, with values for the keys and a few codes and
// null for the rest. A table without columns gives an empty list.
QVector<BlankColumn> blankColumns(const QString& table, const BlankTurn& turn)
{
    QVector<BlankColumn> out;
    const clsMyCollection cols = clsTableCols().getCols(table);
    const clsGlobalParam& g = *turn.copy;
    // The collection counts from 1, so the last item is at Count() itself.
    for (int i = 1; i <= cols.Count(); ++i) {
        const QString name = cols.Item(i).toString();
        QVariant value;
        // Exact names, as the table spells them: a county column spelt otherwise stays empty.
        if (name == QLatin1String("COUNTY_ID"))
            value = g.CountyID;
        else if (name == QLatin1String("SCHOOL_DISTRICT_ID"))
            value = turn.lea.districtId;
        else if (name == QLatin1String("PERIOD_ID"))
            value = g.ReportPeriod;
        else if (name == QLatin1String("FISCAL_YEAR"))
            value = g.ReportYear;
        else if (name == QLatin1String("SCHOOL_ID"))
            value = turn.lea.schoolId;
        else if (name == QLatin1String("SelpaLocation"))
            value = turn.lea.selpaCounty;
        else if (name == QLatin1String("LicenseNumber") || name == QLatin1String("NpsNpaTypeId") ||
                 name == QLatin1String("Code") || name == QLatin1String("LCILicenseNumber"))
            value = 213;
        out.append({name, value});
    }
    return out;
}

// Returns rows laid out as computed labels, the form's columns, then the LEA's columns. The form's
// name is also the name of its table.
Recordset blankRecord(const BlankTurn& turn)
{
    const QString table = turn.formName;
    const QVector<BlankColumn> columns = blankColumns(table, turn);
    // printBlankForm ends with NoTable before it gets here, so this reaches only those who call
    // blankRecord directly.
    if (columns.isEmpty())
        throw tv::report::ReportError(QStringLiteral("The table %1 is not in the database.").arg(table));
    const Recordset lea = leaRow(turn);

    // The three groups are added in the order in which addRow fills them. Values are matched to
    // fields by position, so a change here needs the same change there.
    QVector<FieldInfo> fields;
    const QStringList computed = computedColumnsOf(table);
    for (const QString& c : computed)
        fields.append(fieldOf(c, QString()));
    for (const BlankColumn& c : columns)
        fields.append(fieldOf(c.name, table));
    for (const FieldInfo& f : lea.fields())
        fields.append(fieldOf(f.name, QStringLiteral("qor_leas")));
    Recordset out(fields);
    // Without an open LEA row the result has its columns but no rows, and printBlankForm reports
    // NoRows.
    if (lea.recordCount() <= 0)
        return out;
    // Read once and repeated in each row, so the header finds the same LEA whichever row is
    // current.
    QVector<QVariant> leaValues;
    for (int i = 0; i < lea.fieldCount(); ++i)
        leaValues.append(lea.value(i));

    // The callback gives a column's value by name. The computed labels read through it as well, so
    // they always describe the row they are put in.
    auto addRow = [&](const std::function<QVariant(const QString&)>& value) {
        QVector<QVariant> row;
        for (const QString& c : computed)
            row.append(computedValue(c, value));
        for (const BlankColumn& c : columns)
            row.append(value(c.name));
        row += leaValues;
        out.appendStoredRow(row);
    };

    if (readsRealRows(table)) {
        const clsGlobalParam& g = *turn.copy;
        const Recordset real = tv::sharedConnection().query(
            QStringLiteral("SELECT * FROM %1 WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND PERIOD_ID = ? "
                           "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?")
                .arg(tv::quoteIdentifier(table)),
            {g.ReportYear, g.CountyID, g.ReportPeriod, turn.lea.districtId, turn.lea.schoolId});
        // ATT_CS_BG_U takes one row at most: three stored rows give 1, none gives 0. The query
        // sets no order, so which one comes first is up to the database.
        const int rowCount = table == QLatin1String("ATT_CS_BG_U") ? std::min(1, real.storedRowCount())
                                                                    : real.storedRowCount();
        for (int r = 0; r < rowCount; ++r)
            addRow([&](const QString& name) {
                // A column listed for the table but absent from the query's result becomes null
                // rather than an error.
                const int at = real.fieldIndex(name);
                return at < 0 ? QVariant() : real.storedValue(r, at);
            });
        // With no rows of its own the LEA falls through to the blank row, so the form still
        // prints.
        if (rowCount > 0)
            return out;
    }
    // The blank row: keys and codes as listed, and the values the labels of the real-row forms
    // read when the LEA has no row of its own.
    addRow([&](const QString& name) -> QVariant {
        // Tested before the listed columns, where FORM_NO has no value. The number decides the
        // TYPO1 label: 45 gives the unified caption, 43 the elementary and high school one.
        if (name == QLatin1String("FORM_NO") && table == QLatin1String("ATT_CS_BG_U"))
            return unified(turn) ? 45 : 43;
        for (const BlankColumn& c : columns)
            if (c.name == name)
                return c.value;
        return {};
    });
    return out;
}

// Takes the designer's name in any case of letters and gives null for a name that is not drawn
// here. The caller owns the new report.
std::unique_ptr<Report> createBlankDesign(const QString& designerName)
{
    const QString upper = designerName.toUpper();
    if (upper == QLatin1String("RPTJ7_1TO3_BLANK"))
        return classSizeWorksheet();
    if (upper == QLatin1String("RPTROCPSCHOOLBLANK"))
        return rocpSchoolBlank();
    if (upper == QLatin1String("RPTCS_BA_BLANK"))
        return charterBasicAidBlank();
    return nullptr;
}

// The special forms are settled first; what remains is looked up by its upper-cased name and last
// by the table's own report. A null result makes printBlankForm answer NotBuilt.
std::unique_ptr<Report> chooseBlankReport(const BlankTurn& turn)
{
    switch (specialOf(turn.formName)) {
    case Special::Nschs: return tv::report::CreateReport(QStringLiteral("rptBRL_SD_NSCHS_ADA"));
    case Special::Nses: return tv::report::CreateReport(QStringLiteral("rptBRL_SD_NSES_ADA"));
    case Special::Nshs: return tv::report::CreateReport(QStringLiteral("rptBRL_SD_NSHS_ADA"));
    case Special::ClassSize: return createBlankDesign(QStringLiteral("rptJ7_1TO3_BLANK"));
    case Special::RocpSchool: return tv::report::CreateReport(QStringLiteral("rptRocpSchool"));
    case Special::RocpSchoolRevLocal: return createBlankDesign(QStringLiteral("rptRocpSchoolBlank"));
    case Special::None: break;
    }
    const QString upper = turn.formName.toUpper();
    // A turn for programs only names no LEA whose district type could decide, so it takes the
    // unified report.
    if (upper == QLatin1String("ATT_CS_BG_U"))
        return tv::report::CreateReport(turn.programsOnly || unified(turn) ? QStringLiteral("rptATT_CS_BG_U")
                                                                             : QStringLiteral("rptATT_CS_BG_E"));
    if (upper == QLatin1String("CS_BA"))
        return createBlankDesign(QStringLiteral("rptCS_BA_Blank"));
    return GetReport(turn.formName);
}

// Binds the rows, fills the header and hides what must not print. The rows must not be empty,
// because the header reads the first one.
void prepareBlankReport(Report& report, const Recordset& rows, const BlankTurn& turn)
{
    // The cursor is moved in a copy, as the caller's recordset is const. It must stand on the
    // first row before fillHeader reads the LEA's columns.
    Recordset bound = rows;
    bound.moveFirst();
    report.setDataSource(bound);
    const Special special = specialOf(turn.formName);
    fillHeader(report, bound, turn, special != Special::None);
    if (special != Special::None) {
        report.setOrientation(special == Special::ClassSize ? 2 : 1);
        if (turn.formName == QLatin1String("RocpSchool"))
            if (ReportControl* code = report.section(QStringLiteral("Section3")).findControl(QStringLiteral("Text3")))
                code->setVisible(false);
        return;
    }
    if (hidesDetailBoxes(turn.formName)) {
        // The third section is taken as the detail, after the report header and the heading, the
        // order the designs above also follow. Only controls whose names begin with T in either
        // case, such as txtADA_TOT, are hidden; labels and lines stay. A report with fewer
        // sections is left as it is.
        const std::vector<Section*> sections = report.sections();
        if (sections.size() >= 3)
            for (ReportControl& c : sections[2]->controls())
                if (c.name.toUpper().startsWith(QLatin1Char('T')))
                    c.setVisible(false);
    }
    report.setOrientation(1);
}

// Both pointers may be null. The report is handed over whether or not printing succeeded, but not
// when an earlier step ends the run, and the failure text is set only with PrintFailed. A
// ReportError thrown on the way is not caught here.
BlankOutcome printBlankForm(const BlankTurn& turn, std::unique_ptr<Report>* kept, QString* failure)
{
    if (clsTableCols().getCols(turn.formName).Count() == 0)
        return BlankOutcome::NoTable;
    std::unique_ptr<Report> report = chooseBlankReport(turn);
    if (!report)
        return BlankOutcome::NotBuilt;
    const Recordset rows = blankRecord(turn);
    if (rows.recordCount() <= 0)
        return BlankOutcome::NoRows;
    prepareBlankReport(*report, rows, turn);
    // A report drawn from computed rows (a revenue result) binds columns no form's table holds:
    // it has no empty form to print.
    if (!report->unboundField().isEmpty())
        return BlankOutcome::NoBlankForm;
    tv::pumpEvents();
    const bool printed = report->PrintReport();
    if (!printed && failure)
        *failure = report->lastError();
    // Done after lastError is read, because the move leaves the local pointer empty.
    if (kept)
        *kept = std::move(report);
    return printed ? BlankOutcome::Printed : BlankOutcome::PrintFailed;
}

} // namespace tv::printing
