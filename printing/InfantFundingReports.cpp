// The infant funding reports of a SELPA administrative unit and the infant entitlement report.
#include "printing/SingleFormPrints.h"
#include "core/WaitScope.h"
#include "printing/SingleFormPrintHelpers.h"

#include "core/AppInfo.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/frmWait.h"
#include "platform/Connection.h"
#include "platform/ShapedRecordset.h"
#include "platform/VbFormat.h"
#include "printing/EntryReportLayout.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "printing/RunTally.h"

#include <QCoreApplication>

namespace tv::printing {

using namespace singleform;

namespace {

struct InfantReport {
    const char* routine;
    const char* key;
    const char* title;
    const char* blankField;  // the column set to Null on the in-memory blank row
    // Adds a line end after the outcome that a batch run logs.
    bool lineBreakAfterCount;
    // Selects the query for the text column and turns on the check for a text of nothing but
    // spaces.
    bool justification;
};

// These three constants are recognised by address, as in &k == &kInfantTransfer, so they have to
// be passed by reference. A copy with the same contents would miss its own query or its extra
// captions.
const InfantReport kInfantTransfer{"PrintInfantFundingTransfer", "INFANTFUNDINGTRANSFER", "Infant Units Transferred",
                                   "TrSDC1", false, false};
const InfantReport kInfantAllocationData{"PrintInfantFundingAllocationData", "INFANTFUNDINGALLOCATIONDATA",
                                         "SELPA Infant Funding Ages 0-2 Program Allocation Report", "P2AllocDISOp",
                                         false, false};
const InfantReport kInfantJustification{"PrintInfantFundingJustification", "INFANTFUNDINGJUSTIFICATION",
                                        "SELPA District Infant Funding Ages 0-2 Programmatic Justification",
                                        "Justification", true, true};

// Returns the SQL with the values for its placeholders. One list of keys serves all three
// statements, so each where clause must ask for county, school, district, year and period in
// exactly that order.
std::pair<QString, QVariantList> infantRows(const InfantReport& k, const PrintRequest& r)
{
    const QVariantList keys{qlonglong(r.countyId), qlonglong(r.schoolId), qlonglong(r.districtId),
                            qlonglong(r.reportYear), qlonglong(r.reportPeriod)};
    if (&k == &kInfantAllocationData) {
        // Each member once, beside its parameters of the report year (one row of them), and only
        // in a year that has its state parameters.
        QStringList units;
        // Two periods, two suffixes and six settings give 24 columns, from IFA.P1AllocSDC1Se to
        // IFA.P2AllocDISOp. They are the fields that addUnitComparison binds, so a setting added
        // or renamed there has to change here as well.
        for (const char* p : {"P1", "P2"})
            for (const char* op : {"", "Op"})
                for (const char* c : {"AllocSDC1Se", "AllocSDC2Se", "AllocSDC1NSe", "AllocSDC2Nse", "AllocResSplt", "AllocDIS"})
                    units << QStringLiteral("IFA.") + QLatin1String(p) + QLatin1String(c) + QLatin1String(op);
        // The aliases county_id and school_district_id name the member's administrative county and
        // its district, which the detail line prints. The keys in the where clause are those of
        // the unit that the report is for, taken from IFA.
        return {QStringLiteral("select LSP.AU_COUNTY as county_id, IFA.SelpaAUDist as school_district_id, "
                               "LSP.SchoolDistrictName, IFA.SelpaAUDist, %1, LSP.AU_COUNTY, LSP.SDCrate "
                               "from InfantFundingAllocation IFA inner join LeaSelpaParams LSP "
                               "on LSP.school_district_id = IFA.SelpaAUDist and LSP.AU_COUNTY = IFA.COUNTY_ID "
                               "and LSP.FISCAL_YEAR = IFA.FISCAL_YEAR "
                               "and LSP.rowid = (select min(l.rowid) from LeaSelpaParams l where l.FISCAL_YEAR = "
                               "LSP.FISCAL_YEAR and l.AU_COUNTY = LSP.AU_COUNTY and l.school_district_id = "
                               "LSP.school_district_id) "
                               "where IFA.county_id = ? and IFA.school_id = ? and IFA.school_district_id = ? "
                               "and IFA.fiscal_year = ? and IFA.period_id = ? "
                               "and exists (select 1 from Param where Param.FISCAL_YEAR = IFA.FISCAL_YEAR)")
                    .arg(units.join(QStringLiteral(", "))),
                keys};
    }
    if (k.justification)
        return {QStringLiteral("select Justification from InfantFunding where county_id = ? and school_id = ? "
                               "and school_district_id = ? and fiscal_year = ? and period_id = ?"),
                keys};
    // A TrType of 1 gives the sending captions and any other value the receiving ones. The aliases
    // SELPACaption and DISTRICTCaption are bound by the transfer's detail section, so they must
    // keep these names.
    return {QStringLiteral("select SelpaAU, SelpaAUName, SelpaAuSchoolId, SelpaDist, SelpaDistrictName, "
                           "SelpaDistSchoolId, TrSDC1, TrSDC2, TrRs, TrDIS, "
                           "iif(TrType = 1, 'Sending SELPA AU', 'Receiving SELPA AU') as SELPACaption, "
                           "iif(TrType = 1, 'Transferring in SELPA District', 'Transferring out SELPA District') "
                           "as DISTRICTCaption from InfantFundingTransfer where county_id = ? and school_id = ? "
                           "and school_district_id = ? and fiscal_year = ? and period_id = ? order by TrType"),
            keys};
}

// The SELPA unit's heading lines from its LEA row of the report year, its own kind first.
void setSelpaHeader(Report& report, const PrintRequest& r)
{
    // The descending order makes the row with the highest lea_type the first one, and only that
    // row is read.
    Recordset lea = query(QStringLiteral("select * from qor_leas where school_district_id = ? and school_id = ? "
                                         "and county_id = ? and fiscal_year = ? order by lea_type desc"),
                          {qlonglong(r.districtId), qlonglong(r.schoolId), qlonglong(r.countyId), qlonglong(r.reportYear)});
    // Without an LEA row the captions stay as the designer built them, which leaves the SELPA
    // name, AU and LEA lines empty. The report still prints.
    if (lea.recordCount() <= 0)
        return;
    lea.moveFirst();
    // makeInfantReport hides lblDistrictName, lblCountyID and lblDistrictID, so the district's
    // name reaches the reader through lblLea below. The hidden captions are filled all the same.
    setCaption(report, kHeading, "lblDistrictName", "District: " + text(lea.value(QStringLiteral("school_district_name"))));
    setCaption(report, kHeading, "lblCountyID", vb::Format(lea.value(QStringLiteral("county_id")), "00"));
    setCaption(report, kHeading, "lblCountyName", "County: " + text(lea.value(QStringLiteral("county_name"))));
    setCaption(report, kHeading, "lblDistrictID", text(lea.value(QStringLiteral("school_district_id"))));
    setCaption(report, kHeading, "lblName", text(lea.value(QStringLiteral("SELPA_Name"))));
    setCaption(report, kHeading, "lblAu", text(lea.value(QStringLiteral("SELPA_AU_Name"))));
    setCaption(report, kHeading, "lblLea", text(lea.value(QStringLiteral("school_district_name"))));
}

// Runs one of the three table-driven reports: it builds the report, fetches the rows, stops early
// if there is nothing to print, fills the captions, and then prints or previews. Whatever has to
// be told to the user or the log is decided inside the action but reported after it, which is why
// the state variables are declared outside the lambda.
void printInfantReport(const InfantReport& k, const PrintRequest& r)
{
    const bool batch = r.printAtOnce;
    // An empty form is produced only in a batch run with mode 0 or 1. Any other blank request
    // falls into the NoRows case below and prints nothing.
    const bool blankForm = r.blank && batch && (r.mode == 0 || r.mode == 1);
    // Mode 0 gives a form for no particular unit, with room to write in the year, county and
    // district. A blank form in mode 1 still carries the heading of the requested unit.
    const bool genericHeader = r.blank && r.mode == 0;
    enum class Empty { No, NoRows, Blanks } empty = Empty::No;
    Recordset rows;
    QString failure;
    QString abandoned;
    const bool done = tv::runAction(QStringLiteral("modMain"), QLatin1String(k.routine), [&] {
        std::unique_ptr<Report> report = GetReport(QLatin1String(k.key));
        // Thrown inside the action, so that a missing report takes the same path as other failures
        // in the steps below.
        if (!report)
            throw ReportError(QStringLiteral("The report %1 is not built.").arg(QLatin1String(k.key)));
        const auto [sql, params] = infantRows(k, r);
        rows = query(sql, params);
        // The query has already run at this point; its result is handed over to make the blank
        // row. The empty form therefore does not depend on the unit having records.
        if (blankForm) {
            rows = blankRowOf(rows);
        } else if (r.blank || rows.recordCount() <= 0) {
            // Leaves only the lambda. The reason is kept in empty, which is tested before the
            // outcome of the action is looked at.
            empty = Empty::NoRows;
            return;
        }
        rows.moveFirst();
        if (k.justification && !blankForm) {
            const QVariant text = rows.value(QStringLiteral("Justification"));
            // Null and blank text are treated differently. A Justification of two spaces trims to
            // nothing and counts as Blanks, while a Null goes on and prints an empty box. Only the
            // first row is looked at.
            if (!text.isNull() && vb::CStr(text).trimmed().isEmpty()) {
                empty = Empty::Blanks;
                return;
            }
        }
        report->setDataSource(rows);
        // Only the transfer's empty form has captions standing in for its bound ones.
        if (&k == &kInfantTransfer && blankForm) {
            // Both labels are built hidden, because on a filled report the bound captions in the
            // same place show the text.
            report->control(QStringLiteral("Section3"), QStringLiteral("lblSELPACaption")).setVisible(true);
            report->control(QStringLiteral("Section3"), QStringLiteral("lblDistrictCaption")).setVisible(true);
        }
        setCaption(*report, kHeading, "lblFormName", QLatin1String(k.title));
        // A generic heading can only occur together with blankForm here, since every other blank
        // request has already returned.
        if (genericHeader) {
            setCaption(*report, kHeading, "LBLFISCALYEAR", tv::report::bareFiscalYearCaption());
            setCaption(*report, kHeading, "LBLPERIOD", QString());
        } else {
            setCaption(*report, kHeading, "LBLFISCALYEAR", r.fiscalYearText);
            setCaption(*report, kHeading, "LBLPERIOD", r.periodText);
        }
        setCaption(*report, kFooter, "lblVersion", QString::number(r.reportYear) + "-" + tv::versionText());
        if (otherMode())
            report->control(kHeading, "lblCertKey").setVisible(false);
        setCaption(*report, kFooter, "label4", tv::report::productLine(otherMode()));
        // Backslashes separate the parts, in the order report, year, period, county, district.
        report->setCaption(QStringLiteral("Infant Funding \\ ") + r.fiscalYearText + " \\ " + r.periodText + " \\ " +
                           r.countyName + " \\ " + r.districtName);
        report->setWindowSize(QSize(740, 520));
        if (genericHeader) {
            setCaption(*report, kHeading, "lblCountyName", QStringLiteral("County:"));
            setCaption(*report, kHeading, "lblDistrictName", QStringLiteral("District:"));
        } else {
            setSelpaHeader(*report, r);
        }
        // A blank form carries no data of the unit, so it gets no certificate caption.
        if (!r.blank)
            setCertificateCaption(*report, r);
        // A print problem comes back as text in failure, apart from an action that was abandoned.
        // Both are passed to the log routine below.
        printOrPreview(*report, batch, failure);
    }, &abandoned);
    // Has to come before the outcome is logged, otherwise a run without records would be reported
    // as a printed report. In a batch the message goes to the log, with a line end only for the
    // blank justification; otherwise the user is told.
    if (empty != Empty::No) {
        if (batch) {
            logNoRecords(QStringLiteral("\t - "), empty == Empty::Blanks ? kLineEnd : QString());
        } else {
            // Clears the wait text and lets the events run first, so that the screen is up to date
            // when the message box opens.
            ShowWaitMsg(QString());
            tv::pumpEvents();
            tv::showMessage(QStringLiteral("No records to print"));
        }
        return;
    }
    // A preview leaves no entry in the batch log.
    if (!batch)
        return;
    // For a blank form the count is that of the substituted rows, because rows was replaced above.
    logRoutineOutcome(QStringLiteral("\t - "), done, abandoned, failure, rows.recordCount(),
                      k.lineBreakAfterCount ? kLineEnd : QString());
}

} // namespace

void PrintInfantFundingTransfer(const PrintRequest& request)
{
    printInfantReport(kInfantTransfer, request);
}

void PrintInfantFundingAllocationData(const PrintRequest& request)
{
    printInfantReport(kInfantAllocationData, request);
}

void PrintInfantFundingJustification(const PrintRequest& request)
{
    printInfantReport(kInfantJustification, request);
}

// Prints the entitlement report, which needs more than the table-driven routine offers: its rows
// come from another table, it builds a summary of all member districts in code, and it hands its
// outcome back as text through resultText.
void PrintInfantFundingAllocation(const PrintRequest& r)
{
    const bool batch = r.printAtOnce;
    QString result;
    QString abandoned;
    const bool done = tv::runAction(QStringLiteral("modMain"), QStringLiteral("PrintInfantFundingAllocation"), [&] {
        // The form name is optional; the table key stands in for it when it is empty.
        const QString formName = r.formName.isEmpty() ? r.tableKey : r.formName;
        std::unique_ptr<Report> report = GetReport(formName);
        // The steps below address controls that only this report has, such as lblList1 in
        // Section6, so any other report is refused here. The comparison is case-sensitive and
        // relies on makeInfantReport giving the report its fixed spelling.
        if (!report || report->name() != QLatin1String("rptInfantFundingAllocation"))
            throw ReportError(QStringLiteral("%1 is not the infant entitlement report.").arg(formName));
        // A table name cannot be bound as a parameter, so it is put into the statement as text
        // after passing through checkedTable.
        const QString table = checkedTable(QStringLiteral("INFANTFUNDINGBP"));
        // EdpNumber is joined without a key to the members, only by the table's name. It has to
        // hold exactly one row for INFANTFUNDINGBP: with none the report finds no records, and
        // with two each member would be listed and summed twice.
        Recordset rows = query(QStringLiteral("select IFP.*, EdpNumber.* from %1 IFP, EdpNumber "
                                              "where upper(EdpNumber.TableName) = 'INFANTFUNDINGBP' and IFP.COUNTY_ID = ? "
                                              "and IFP.SCHOOL_ID = ? and IFP.SCHOOL_DISTRICT_ID = ? and IFP.FISCAL_YEAR = ? "
                                              "and IFP.PERIOD_ID = ?")
                                   .arg(table),
                               {qlonglong(r.countyId), qlonglong(r.schoolId), qlonglong(r.districtId),
                                qlonglong(r.reportYear), qlonglong(r.reportPeriod)});
        // The result text is set before leaving, and the return ends only the lambda; the text
        // still reaches the caller at the end of the function.
        if (rows.recordCount() <= 0) {
            result = QStringLiteral("No Records to Print");
            countNothingToPrint(result);
            return;
        }
        // The summary: one line per member district.
        QString list1, list2, list3;
        // A blank request leaves the three lists empty, so its summary page names no member.
        if (!r.blank) {
            // The three lists are printed side by side in separate labels. Each pass adds exactly
            // one line end to each of them, which keeps a member's name, amount and dollar sign on
            // the same line.
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                // Padding with zeros keeps the columns straight in the fixed-pitch label. County 7
                // and district 1234 give "07", five spaces, "01234", five spaces and the name.
                list1 += vb::Format(rows.value(QStringLiteral("Actual_County")), "00") + QString(5, QLatin1Char(' ')) +
                         vb::Format(rows.value(QStringLiteral("SelpaAuDist")), "00000") + QString(5, QLatin1Char(' ')) +
                         text(rows.value(QStringLiteral("SchoolDistrictName"))) + kLineEnd;
                list2 += vb::Format(rows.value(QStringLiteral("C17")), "#,##0") + kLineEnd;
                list3 += QStringLiteral("$") + kLineEnd;
            }
        }
        // The loop above leaves the cursor behind the last row, so it is set back before the
        // report takes the rows.
        rows.moveFirst();
        report->setDataSource(rows);
        setCaption(*report, kHeading, "lblFormName", QStringLiteral("SELPA Infant Funding Ages 0-2 Program Report"));
        setCaption(*report, kHeading, "LBLFISCALYEAR", r.fiscalYearText);
        setCaption(*report, kHeading, "LBLPERIOD", r.periodText);
        setCaption(*report, kFooter, "lblVersion", QString::number(r.reportYear) + "-" + tv::versionText());
        if (otherMode())
            report->control(kHeading, "lblCertKey").setVisible(false);
        setCaption(*report, kFooter, "label4", tv::report::productLine(otherMode()));
        report->setCaption(QStringLiteral("Infant Funding \\ ") + r.fiscalYearText + " \\ " + r.periodText + " \\ " +
                           r.countyName + " \\ " + r.districtName);
        report->setWindowSize(QSize(740, 520));
        setSelpaHeader(*report, r);
        // The footer's spare lines and their "$" are the designer's; no run prints them.
        for (tv::report::ReportControl& spare : report->section(QStringLiteral("Section6")).controls())
            if (spare.name.startsWith(QLatin1String("EXTRA"), Qt::CaseInsensitive))
                spare.setVisible(false);
        // These captions replace the ones from the designer, including the single "$" in lblList3,
        // which becomes one per member.
        setCaption(*report, QStringLiteral("Section6"), "lblList1", list1);
        setCaption(*report, QStringLiteral("Section6"), "lblList2", list2);
        setCaption(*report, QStringLiteral("Section6"), "lblList3", list3);
        QString failure;
        printOrPreview(*report, batch, failure);
        // An empty failure text is the sign of success. The texts set here are provisional until
        // the action is known to have completed.
        if (failure.isEmpty()) {
            result = QStringLiteral("Report Printed");
        } else {
            result = QStringLiteral("Print Failed: ") + failure;
            countFailed(result);
        }
    }, &abandoned);
    // A step abandoned in the error box never counts as printed.
    if (!done) {
        // Overwrites whatever the lambda had set, since it may have stopped halfway.
        result = QStringLiteral("Print Failed: ") + unknownCause(abandoned);
        countFailed(result);
    }
    // The caller may leave the pointer null when it does not want the text.
    if (r.resultText)
        *r.resultText = result;
}

namespace {

// Units allocated and operated in the six settings, P-1 and P-2 side by side (lines A-1 to
// A-12), from `top` down; answers the top of what follows.
int addUnitComparison(Section& d, int top, int w)
{
    // The part after the semicolon is for negative numbers: -1.5 prints as (1.50).
    const QString units = QStringLiteral("#,##0.00;(#,##0.00)");
    d.addLabel(QStringLiteral("lblComparison"), {0, top, w, 220},
               QStringLiteral("Comparison of Units Allocated to Units Operated for all settings"))
        .fixedPitch()
        .bold()
        .center();
    // The offsets are fixed and do not follow w. A block is 520 + 2 * 1320 = 3160 wide, so the
    // blocks start at 4000 and 7260, and the last value box ends at 10360. The page has to be at
    // least that wide.
    const int caption = 4000;
    const int code = 520;
    const int value = 1320;
    const int block = code + 2 * value;
    const char* const periods[] = {"P-1", "P-2"};
    for (int b = 0; b < 2; ++b) {
        const int left = caption + b * (block + 100);
        d.addLabel(QStringLiteral("lblPeriod%1").arg(b + 1), {left, top + 300, block, 220}, QLatin1String(periods[b]))
            .fixedPitch()
            .bold()
            .center();
        // Boxes are 60 narrower than their column, which keeps right-aligned numbers apart from
        // the next column.
        d.addLabel(QStringLiteral("lblAllocated%1").arg(b + 1), {left + code, top + 560, value - 60, 220},
                   QStringLiteral("Allocated"))
            .fixedPitch()
            .bold()
            .right();
        d.addLabel(QStringLiteral("lblOperated%1").arg(b + 1), {left + code + value, top + 560, value - 60, 220},
                   QStringLiteral("Operated"))
            .fixedPitch()
            .bold()
            .right();
    }
    // The second entry is the middle part of the column name; the period goes before it and "Op"
    // after it. The spelling, for example AllocSDC2Nse, matches the column list in infantRows.
    const char* const lines[][2] = {{"Special Day Class (1 Aide) Severe", "AllocSDC1Se"},
                                    {"Special Day Class (2 Aides) Severe", "AllocSDC2Se"},
                                    {"Special Day Class (1 Aide) Non-Severe", "AllocSDC1NSe"},
                                    {"Special Day Class (2 Aides) Non-Severe", "AllocSDC2Nse"},
                                    {"Resource Specialist Programs (1 Aide)", "AllocResSplt"},
                                    {"Designated Instruction & Services", "AllocDIS"}};
    int y = top + 860;
    for (int i = 0; i < 6; ++i) {
        d.addLabel(QStringLiteral("lblLine%1").arg(i + 1), {0, y, caption - 100, 220}, QLatin1String(lines[i][0]))
            .fixedPitch()
            .size(8);
        for (int b = 0; b < 2; ++b) {
            const int left = caption + b * (block + 100);
            const QString period = b == 0 ? QStringLiteral("P1") : QStringLiteral("P2");
            // P-1 takes the codes A-1 to A-6 and P-2 the next six. For the last setting, i = 5 and
            // b = 1 give 5 + 1 + 6 = A-12.
            d.addLabel(QStringLiteral("lblCode%1_%2").arg(i + 1).arg(b + 1), {left, y, code - 60, 220},
                       QStringLiteral("A-%1").arg(i + 1 + 6 * b))
                .fixedPitch()
                .size(8)
                .center();
            // The first pass is the allocated column, the second the operated one. In the P-2
            // block the last line of the second pass binds P2AllocDISOp at 7260 + 520 + 1320 =
            // 9100.
            for (int o = 0; o < 2; ++o) {
                const QString field = period + QLatin1String(lines[i][1]) + (o ? QStringLiteral("Op") : QString());
                const int x = left + code + o * value;
                d.addField(QStringLiteral("txt") + field, {x, y, value - 60, 220}, field, units)
                    .fixedPitch()
                    .size(8)
                    .right();
                d.addLine(QStringLiteral("line") + field, {x, y + 230, value - 60, 0});
            }
        }
        y += 300;
    }
    // Equals top + 860 + 6 * 300. Both callers pass 380 and go on from 3040.
    return y;
}

// One line of the entitlement report's lower blocks: a heading when it has no code.
struct EntitlementLine {
    // An empty string marks a heading. The four texts are tested or used through their pointers,
    // so an unused one must be "" and not null.
    const char* code;
    const char* caption;
    const char* allocated;  // "": no box in the allocated column
    // Empty in the same way as allocated when the line has no operated box.
    const char* operated;
};

// The entitlement of one member district: the units compared as on the allocation report,
// their averages, the rates and ratios, and the entitlement lines; the summary of every member
// and the SELPA total in the report footer.
void addEntitlementBody(Report& r, int w)
{
    // Starts with height 0, because the length follows from the lines added below; it is set once
    // y has passed the last of them.
    Section& d = r.addSection(SectionKind::Detail, QStringLiteral("Section3"), 0);
    // Keeps one member's calculation from starting on the page of another.
    d.setPageBreak(PageBreak::Before);
    d.addField(QStringLiteral("txtActual_County"), {0, 60, 500, 220}, QStringLiteral("Actual_County"), QStringLiteral("00"))
        .fixedPitch()
        .bold();
    d.addField(QStringLiteral("txtSelpaAuDist"), {600, 60, 900, 220}, QStringLiteral("SelpaAuDist"), QStringLiteral("00000"))
        .fixedPitch()
        .bold();
    d.addField(QStringLiteral("txtSchoolDistrictName"), {1600, 60, 5400, 220}, QStringLiteral("SchoolDistrictName"))
        .fixedPitch()
        .bold();
    d.addLabel(QStringLiteral("lblReference"), {w - 2000, 60, 2000, 220}, QStringLiteral("[E.C. 56432]")).fixedPitch().right();
    int y = addUnitComparison(d, 380, w);

    // Right-hand columns of the lower blocks.
    const int value = 1500;
    // The columns are measured from the right edge: operated starts at w - 1500, allocated at w -
    // 3100, the code at w - 3740. The caption gets the rest, w - 3840, so a wider page only
    // lengthens the captions.
    const int operatedLeft = w - value;
    const int allocatedLeft = operatedLeft - value - 100;
    const int codeLeft = allocatedLeft - 640;
    const int captionWidth = codeLeft - 100;
    // Shared by heading and columnHeadings, so that the lblHeading names stay unique across both.
    int n = 0;
    // Places a heading at the current y and moves y below it. A centred one spans the page; the
    // others stop before the code column, which lets column headings stand on the same row.
    auto heading = [&](const QString& caption, bool centred) {
        auto& l = d.addLabel(QStringLiteral("lblHeading%1").arg(++n), {0, y, centred ? w : captionWidth, 220}, caption);
        l.fixedPitch().bold().grow();
        if (centred)
            l.center();
        y += 280;
    };
    auto columnHeadings = [&] {
        d.addLabel(QStringLiteral("lblHeading%1").arg(++n), {allocatedLeft, y, value - 60, 220}, QStringLiteral("Allocated"))
            .fixedPitch()
            .bold()
            .right();
        d.addLabel(QStringLiteral("lblHeading%1").arg(++n), {operatedLeft, y, value - 60, 220}, QStringLiteral("Operated"))
            .fixedPitch()
            .bold()
            .right();
        y += 280;
    };
    // Adds a group of lines that share one number format. Each line moves y by 300 whatever its
    // caption needs; the captions are set to grow, so long ones take their extra lines when the
    // report is laid out.
    auto lines = [&](std::initializer_list<EntitlementLine> list, const QString& format, bool dollar) {
        for (const EntitlementLine& l : list) {
            if (!*l.code) {
                heading(QLatin1String(l.caption), false);
                continue;
            }
            const QString code = QLatin1String(l.code);
            d.addLabel(QStringLiteral("lblCaption") + code, {0, y, captionWidth, 220}, QLatin1String(l.caption))
                .size(8)
                .grow();
            d.addLabel(QStringLiteral("lblCode") + code, {codeLeft, y, 540, 220}, code).fixedPitch().size(8).center();
            // Walks the two columns with their left edges. A column without a field gets neither
            // box, dollar sign nor rule.
            for (const auto& [field, left] : {std::pair{l.allocated, allocatedLeft}, std::pair{l.operated, operatedLeft}}) {
                if (!*field)
                    continue;
                if (dollar)
                    d.addLabel(QStringLiteral("lblDollar") + QLatin1String(field), {left, y, 200, 220}, QStringLiteral("$"))
                        .fixedPitch()
                        .size(8);
                // The first 200 of the column are kept for the dollar sign even when there is
                // none, so amounts and plain numbers line up. The box is 1500 - 260 = 1240 wide
                // and ends 60 before the column does.
                d.addField(QStringLiteral("txt") + QLatin1String(field), {left + 200, y, value - 260, 220},
                           QLatin1String(field), format)
                    .fixedPitch()
                    .size(8)
                    .right();
                d.addLine(QStringLiteral("line") + QLatin1String(field), {left + 200, y + 230, value - 260, 0});
            }
            y += 300;
        }
    };

    y += 160;
    heading(QStringLiteral("Average Units"), true);
    heading(QStringLiteral("(P-1 + P-2 Allocated) / 2 vs. (P-1 + P-2 Operated) / 2"), true);
    d.addLabel(QStringLiteral("lblNote"), {0, y, w, 220},
               QStringLiteral("(For funding, take the lesser units of each column, in each setting. To calculate,compare the "
                              "sum of P1 and P2 Allocated divided by 2, and the sum of P1 and P2 Operated, divided by 2. "
                              "Except for DIS FTE, compare the sum of P1 and P2 Allocated, divided by 2, to DIS FTE Operated "
                              "an estimation through June of current fiscal year)"))
        .size(7)
        .grow();
    // Moves further than after a heading, to leave room for the note, which runs over several
    // lines.
    y += 680;
    columnHeadings();
    // The values are read from the row and not calculated here; the formulas in the captions only
    // explain them. A-18 has just an allocated box and A-19 just an operated one, because the
    // operated side of this setting is counted in full-time equivalents.
    lines({{"A-13", "Special Day Class (1 Aide) Severe", "P1P2AllocSDC1Se", "P1P2AllocSDC1SeOp"},
           {"A-14", "Special Day Class (2 Aides) Severe", "P1P2AllocSDC2Se", "P1P2AllocSDC2SeOp"},
           {"A-15", "Special Day Class (1 Aide) Non-Severe", "P1P2AllocSDC1NSe", "P1P2AllocSDC1NseOp"},
           {"A-16", "Special Day Class (2 Aides) Non-Severe", "P1P2AllocSDC2Nse", "P1P2AllocSDC2NseOp"},
           {"A-17", "Resource Specialist Programs (1 Aide)", "P1P2AllocResSplt", "P1P2AllocResSpltOp"},
           {"A-18", "Designated Instruction & Services", "P1P2AllocDIS", ""},
           {"A-19", "Designated Instruction & Services Full - Time Equivalents (Certified Units + (Classified Units * B-12/B-10))",
            "", "P1P2AllocDISOp"},
           {"A-20", "TOTAL", "P1P2TotalAlloc", "P1P2TotalOp"}},
          QStringLiteral("#,##0.00;(#,##0.00)"), false);
    y += 100;
    d.addLine(QStringLiteral("lineRates"), {0, y, w, 0});
    y += 80;
    heading(QStringLiteral("Rates & Ratios"), false);
    // Takes back the step that the heading made, so that the column headings land on its row
    // instead of below it.
    y -= 280;
    columnHeadings();
    const QString amounts = QStringLiteral("#,##0;(#,##0)");
    // A line without a code becomes a subheading for the rates that follow. The rates stand in the
    // operated column, and each current rate adds the increase to the prior year's, as B-6 does
    // with B-1 and B-5.
    lines({{"B-1", "Base COLA Amount Increase - Special Day Class", "", "COLASDC"},
           {"B-2", "Base COLA Amount Increase - Resource Specialist Program", "", "COLARSP"},
           {"B-3", "Base COLA Amount Increase - Designated Instruction & Services", "", "COLADIS"},
           {"B-4", "Base COLA Amount -  Aides", "", "COLAAides"},
           {"", "Special Day Class Base Rate -", "", ""},
           {"B-5", "Prior Year SDC Base Rate", "", "SDCrate"},
           {"B-6", "SDC Base Rate (B-1 + B-5)", "", "CYSDCrate"},
           {"", "Resource Specialist Program Base Rate -", "", ""},
           {"B-7", "Prior Year RSP Base Rate", "", "RSPrate"},
           {"B-8", "RSP Base Rate (B-2 + B-7)", "", "CYRSPrate"},
           {"", "Designated Instruction & Services Base Rate -", "", ""},
           {"B-9", "Prior Year DIS Base Rate", "", "DISrate"},
           {"B-10", "DIS Base Rate (B-3 + B-9)", "", "CYDISrate"},
           {"", "Aide Base Rate -", "", ""},
           {"B-11", "Prior Year Aide Base Rate", "", "AideRate"},
           {"B-12", "Aide Base Rate 1 (B-4 + B-11)", "", "CY1AideRate"},
           {"B-13", "Aide Base Rate 2 (B-12 * 2)", "", "CY2AideRate"}},
          amounts, true);
    // Ratios are a group of their own because they need four decimals and no dollar sign: 0.45678
    // prints as 0.4568.
    lines({{"B-14", "Support Services Ratio (SSR)", "", "SSR"},
           {"B-15", "Non-Severe Support Services Ratio (NSSSR)", "", "NSSSR"},
           {"B-16", "Severe Support Services Ratio (SSSR)", "", "SSSR"}},
          QStringLiteral("#,##0.0000;(#,##0.0000)"), false);
    y += 100;
    d.addLine(QStringLiteral("lineEntitlement"), {0, y, w, 0});
    y += 80;
    heading(QStringLiteral("Calculation of Funding for Instructional Personnel Service Units"), false);
    // Each setting ends in a total: C-5, C-10, C-13 and C-16, which C-17 adds up. The column C17
    // is also what the summary list shows for each member and what the report footer sums, so all
    // three have to stay on the same field.
    lines({{"", "Special Day Class Severe Units", "", ""},
           {"C-1",
            "Special Day Class (1 Aide) - Severe Infant Units (Use lesser of the average units of P1 and P2 Allocated vs "
            "Operated) Lesser of A-13 * (B-6 + B-12)",
            "", "C1"},
           {"C-2",
            "Special Day Class (2 Aides) - Severe Infant Units (Use Lesser of the average units of P1 and P2 Allocated Vs "
            "Operated) Lesser of A-14 * (B-6 + B-13)",
            "", "C2"},
           {"C-3", "Sub-Total SDC Severe Infant Entitlement      (C-1 + C-2)", "", "C3"},
           {"C-4", "Severe Support Services Entitlement (C-3 * B-16)", "", "C4"},
           {"C-5", "TOTAL SDC Severe Entitlement (C-3 + C-4)", "", "C5"},
           {"", "Special Day Class Non-Severe Units", "", ""},
           {"C-6",
            "Special Day Class (1 Aide) - Non - Severe Infant Units (Use lesser of the average units of P1 and P2 Allocated "
            "vs Operated) Lesser of A-15 * (B-6 + B-12)",
            "", "C6"},
           {"C-7",
            "Special Day Class (2 Aides) - Non - Severe Infant Units (Use Lesser of the average units of P1 and P2 Allocated "
            "Vs Operated) Lesser of A-16 * (B-6 + B-13)",
            "", "C7"},
           {"C-8", "Sub-Total SDC Non - Severe Infant Entitlement          (C-6 + C-7)", "", "C8"},
           {"C-9", "Non Severe Support Services Entitlement (C-8 * B-15)", "", "C9"},
           {"C-10", "TOTAL SDC Non-Severe Entitlement (C-8 + C-9)", "", "C10"},
           {"", "Resource Specialist Program Units", "", ""},
           {"C-11",
            "Resource Specialist Program (1 Aide) - Unit Calculation (Use lesser of the average units of P1 and P2 "
            "Allocated vs Operated) Lesser of A-17 * (B-8 + B-12)",
            "", "C11"},
           {"C-12", "Non Severe Support Services Entitlement (C-11 * B-15)", "", "C12"},
           {"C-13", "TOTAL RSP Entitlement (C-11 + C-12)", "", "C13"},
           {"", "Designated Instruction & Services Units", "", ""},
           {"C-14",
            "Designated Instruction & Services Units Calculation (DIS FTE for Classified Employees converted when averaging "
            "P1/P2 DIS Operated Units) Lesser of A-18 or A-19 * B-10",
            "", "C14"},
           {"C-15", "Non Severe Support Services Entitlement (C-14 * B-15)", "", "C15"},
           {"C-16", "TOTAL DIS Entitlement (C-14 + C-15)", "", "C16"},
           {"C-17", "Total State Infant Program Entitlement (C-5 + C-10 + C-13 + C-16)", "", "C17"}},
          amounts, true);
    d.height = y + 60;

    // Added here, between the detail and the report footer, so makeInfantReport must not add it
    // again for this report.
    tv::report::addEntryReportFooter(r);
    // PrintInfantFundingAllocation looks this section up by its name and fills the three lists in
    // it.
    Section& f = r.addSection(SectionKind::ReportFooter, QStringLiteral("Section6"), 0);
    f.setPageBreak(PageBreak::Before);
    f.addLabel(QStringLiteral("lblSummary"), {0, 60, w, 240}, QStringLiteral("SUMMARY")).fixedPitch().bold().center();
    // The lists start at the same top and use the same font and size, which keeps their lines
    // level. They grow by one line per member.
    f.addLabel(QStringLiteral("lblList1"), {0, 420, allocatedLeft - 100, 220}, QString()).fixedPitch().size(8).grow();
    f.addLabel(QStringLiteral("lblList3"), {operatedLeft, 420, 200, 220}, QStringLiteral("$")).fixedPitch().size(8).grow();
    f.addLabel(QStringLiteral("lblList2"), {operatedLeft + 200, 420, value - 260, 220}, QString())
        .fixedPitch()
        .size(8)
        .right()
        .grow();
    // Twenty ruled lines with their "$" under the list, for members written in by hand.
    int rule = 900;
    // Each pass takes three numbers, so the names run from Extra1 to Extra60. The print routine
    // hides these controls by the prefix "Extra", so no control that must print may have a name
    // starting with it.
    for (int i = 0; i < 20; ++i, rule += 260) {
        f.addLine(QStringLiteral("Extra%1").arg(3 * i + 1), {0, rule, allocatedLeft - 100, 0});
        f.addLabel(QStringLiteral("Extra%1").arg(3 * i + 2), {operatedLeft, rule - 220, 200, 220}, QStringLiteral("$"))
            .fixedPitch()
            .size(8);
        f.addLine(QStringLiteral("Extra%1").arg(3 * i + 3), {operatedLeft + 200, rule, value - 260, 0});
    }
    // After twenty steps of 260 the rule stands at 900 + 5200 = 6100, so the total line is placed
    // at 6160.
    const int total = rule + 60;
    f.addLine(QStringLiteral("lineTotal"), {operatedLeft, total - 60, value - 60, 0});
    f.addLabel(QStringLiteral("lblTotal"), {0, total, allocatedLeft - 100, 220}, QStringLiteral("Total SELPA Infant Program Entitlement"))
        .fixedPitch()
        .bold();
    f.addLabel(QStringLiteral("lblTotalDollar"), {operatedLeft, total, 200, 220}, QStringLiteral("$")).fixedPitch().bold();
    // Adds up C17 over the rows of the report. The format has no part for negative numbers, unlike
    // the amounts in the detail.
    f.addField(QStringLiteral("Function1"), {operatedLeft + 200, total, value - 260, 220}, QStringLiteral("C17"),
               QStringLiteral("#,##0"))
        .fixedPitch()
        .bold()
        .right()
        .sum();
    f.height = total + 320;
}

} // namespace

// Builds one of the four reports from its designer name, in any letter case, and returns null for
// a name it does not know. The heading is common to all four; the sections after it depend on the
// kind. Each call makes a new report, so captions and visibility set for one run do not carry over
// to the next.
std::unique_ptr<Report> makeInfantReport(const QString& designerName)
{
    const bool transfer = designerName.compare(QLatin1String("rptInfantFundingTransfer"), Qt::CaseInsensitive) == 0;
    const bool justification =
        designerName.compare(QLatin1String("rptInfantFundingJustification"), Qt::CaseInsensitive) == 0;
    const bool allocation =
        designerName.compare(QLatin1String("rptInfantFundingAllocationData"), Qt::CaseInsensitive) == 0;
    const bool entitlement = designerName.compare(QLatin1String("rptInfantFundingAllocation"), Qt::CaseInsensitive) == 0;
    if (!transfer && !justification && !allocation && !entitlement)
        return nullptr;
    // Uses the fixed spelling and not the caller's, because the entitlement routine compares the
    // name exactly.
    auto r = std::make_unique<Report>(transfer        ? QStringLiteral("rptInfantFundingTransfer")
                                      : justification ? QStringLiteral("rptInfantFundingJustification")
                                      : allocation    ? QStringLiteral("rptInfantFundingAllocationData")
                                                      : QStringLiteral("rptInfantFundingAllocation"));
    // The empty report header differs in name between these two reports, and the other two have
    // none.
    if (transfer)
        r->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    else if (entitlement)
        r->addSection(SectionKind::ReportHeader, QStringLiteral("Section5"), 0);
    Section& head = tv::report::addEntryReportHeading(*r);
    // A SELPA unit's report names the SELPA, not the district and its codes.
    for (const char* hidden : {"lblDistrictName", "Label9", "lblCountyID", "lblDistrictID", "lblSchoolID"})
        head.control(QLatin1String(hidden)).setVisible(false);
    const int w = tv::report::entryReportWidth(*r);
    // The shared heading is 1260 high. The three lines start at 1320, 1580 and 1840, the closing
    // bar is at 1260 + 60 + 780 + 40 = 2140, and the section ends at 2200.
    int top = head.height;
    const char* const lines[][2] = {{"Label232", "lblName"}, {"Label233", "lblAu"}, {"Label234", "lblLea"}};
    const char* const captions[] = {"SELPA Name", "SELPA AU", "LEA"};
    for (int i = 0; i < 3; ++i) {
        head.addLabel(QLatin1String(lines[i][0]), {0, top + 60 + 260 * i, 1800, 220}, QLatin1String(captions[i]))
            .fixedPitch()
            .bold();
        head.addLabel(QLatin1String(lines[i][1]), {1900, top + 60 + 260 * i, w - 1900, 220}, QString()).fixedPitch().bold();
    }
    top += 60 + 3 * 260 + 40;
    head.addRect(QStringLiteral("Shape5"), {0, top, w, 30}, Qt::black, QColor());
    head.height = top + 60;
    // Returns early because addEntitlementBody adds its own footers; going on would add the page
    // footer a second time.
    if (entitlement) {
        addEntitlementBody(*r, w);
        return r;
    }

    const QString units = QStringLiteral("#,##0.00;(#,##0.00)");
    if (transfer) {
        Section& d = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 2300);
        // Asks for the whole transfer block to stay on one page.
        d.setKeepTogether();
        d.addLine(QStringLiteral("Shape4"), {0, 40, w, 0});
        // One entry for the SELPA and one for the district. The first caption is bound to the text
        // that the query derives from TrType; the fixed one is the neutral wording for an empty
        // form.
        const struct {
            const char* caption;
            const char* codeField;
            const char* codeFormat;
            const char* nameField;
            const char* fixed;
            const char* fixedCaption;
            int top;
        } parties[] = {{"SELPACaption", "SelpaAU", "00", "SelpaAuName", "lblSelpaCaption", "Sending / Receiving SELPA AU", 120},
                       {"DISTRICTCaption", "SelpaDist", "0;(0)", "SelpaDistrictName", "lblDistrictCaption",
                        "Transfering in / Transfering out SELPA District", 420}};
        for (const auto& p : parties) {
            d.addField(QStringLiteral("txt") + QLatin1String(p.caption), {0, p.top, 4200, 220}, QLatin1String(p.caption))
                .fixedPitch()
                .bold();
            // Shown only on the empty form, where the code box beside it is empty too: it may
            // reach over that box so that its longer caption is read whole.
            d.addLabel(QLatin1String(p.fixed), {0, p.top, 5380, 220}, QLatin1String(p.fixedCaption))
                .fixedPitch()
                .bold()
                .setVisible(false);
            d.addField(QStringLiteral("txt") + QLatin1String(p.codeField), {4300, p.top, 900, 220},
                       QLatin1String(p.codeField), QLatin1String(p.codeFormat))
                .fixedPitch()
                .right();
            // Starts at 5400, just past the fixed caption's end at 5380, so the two do not
            // overlap.
            d.addField(QStringLiteral("txt") + QLatin1String(p.nameField), {5400, p.top, w - 5400, 220},
                       QLatin1String(p.nameField))
                .fixedPitch();
        }
        d.addLine(QStringLiteral("Shape3"), {0, 720, w, 0});
        // Each row holds the label's name, its text, its code, the box's name and the bound
        // column.
        const char* const items[][5] = {{"Item3", "Special Day Class (1 Aide) Severe", "C-1", "txtTrSDC1", "TrSDC1"},
                                        {"Label6", "Special Day Class (2 Aides) Severe", "C-2", "txtTrSDC2", "TrSDC2"},
                                        {"Label5", "Resource Specialist Programs (1 Aide)", "C-3", "txtTrRS", "TrRs"},
                                        {"Label12", "Designated Instruction & Services", "C-4", "txtTrDIS", "TrDIS"}};
        // Names of the code label and the rule for the same row of items. The two tables are
        // matched by index, so they need the same order and length.
        const char* const lineNames[][2] = {{"Item4", "Line7"}, {"Label7", "Line1"}, {"Label10", "Line2"}, {"Label13", "Line3"}};
        int y = 820;
        for (int i = 0; i < 4; ++i) {
            d.addLabel(QLatin1String(items[i][0]), {0, y, 6000, 220}, QLatin1String(items[i][1])).fixedPitch();
            d.addLabel(QLatin1String(lineNames[i][0]), {6100, y, 600, 220}, QLatin1String(items[i][2])).fixedPitch().center();
            d.addField(QLatin1String(items[i][3]), {w - 2000, y, 1900, 220}, QLatin1String(items[i][4]), units)
                .fixedPitch()
                .right();
            d.addLine(QLatin1String(lineNames[i][1]), {w - 2000, y + 240, 1900, 0});
            y += 340;
        }
        // Four lines of 340 from 820 end at 2180, which gives 2260 in place of the 2300 the
        // section was created with.
        d.height = y + 80;
    } else if (allocation) {
        Section& d = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 3200);
        d.setKeepTogether();
        d.addField(QStringLiteral("txtCounty_id"), {0, 60, 500, 220}, QStringLiteral("County_id"), QStringLiteral("00"))
            .fixedPitch()
            .bold();
        d.addField(QStringLiteral("txtSchoolDistrictName"), {600, 60, 5400, 220}, QStringLiteral("SchoolDistrictName"))
            .fixedPitch()
            .bold();
        d.addField(QStringLiteral("txtschool_district_id"), {6100, 60, 1200, 220}, QStringLiteral("school_district_id"))
            .fixedPitch()
            .bold();
        d.addLabel(QStringLiteral("lblReference"), {w - 2000, 60, 2000, 220}, QStringLiteral("[E.C. 56432]")).fixedPitch().right();
        // Returns 3040, so the closing line stands at 3080 and the section ends at 3140.
        int y = addUnitComparison(d, 380, w);
        d.addLine(QStringLiteral("lineEnd"), {0, y + 40, w, 0});
        d.height = y + 100;
    } else {
        Section& d = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 800);
        d.addLabel(QStringLiteral("Label5"), {0, 60, 5000, 240}, QStringLiteral("Programmatic Justification")).fixedPitch().bold();
        // The text can be of any length, so the box grows beyond its one-line height.
        d.addField(QStringLiteral("txtJustification"), {0, 360, w, 240}, QStringLiteral("Justification")).fixedPitch().grow();
    }
    tv::report::addEntryReportFooter(*r);
    if (transfer)
        r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    return r;
}

namespace singleform {

// Makes the reports and their print routines available by name. The designer names and routine
// names are looked up as text, so renaming one means changing it wherever it is asked for.
void registerInfantFundingReports()
{
    // The designer name is captured by value, because the function is called after the loop
    // variable is gone.
    for (const QString& designer : {QStringLiteral("rptInfantFundingTransfer"), QStringLiteral("rptInfantFundingJustification"),
                                    QStringLiteral("rptInfantFundingAllocationData"), QStringLiteral("rptInfantFundingAllocation")})
        tv::report::registerReportDesigner(designer, [designer] { return makeInfantReport(designer); });
    registerPrintRoutine(QStringLiteral("PrintInfantFundingAllocationData"), PrintInfantFundingAllocationData);
    registerPrintRoutine(QStringLiteral("PrintInfantFundingTransfer"), PrintInfantFundingTransfer);
    registerPrintRoutine(QStringLiteral("PrintInfantFundingJustification"), PrintInfantFundingJustification);
    registerPrintRoutine(QStringLiteral("PrintInfantFundingAllocation"), PrintInfantFundingAllocation);
}

} // namespace singleform

} // namespace tv::printing
