// The ROC/P local print: the rows an entry-screen form prints for one LEA (BuildRocpPrintQuery),
// the property-tax rows check, the entry-screen report routine and the district ROC/P ADA report.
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

// Picks the row query for a form key and returns its text together with the values for its
// placeholders. Each ? takes the next value in order, so a condition and its value have to be
// added at the same position. tableKey and tableName are in-out: the ATTCSBGCOE branch can
// redirect both to another table, so a caller that needs its own names afterwards must pass
// copies.
std::pair<QString, QVariantList> BuildRocpPrintQuery(QString& tableKey, QString& tableName, long reportYear,
                                                     long countyId, long reportPeriod, long districtId,
                                                     long schoolId, bool bLongNames, int printSelector, int taxType)
{
    // The branches compare with upper-case literals, so a key matches in any case, and a new
    // branch must spell its key in upper case.
    const QString key = tableKey.toUpper();
    // Built only when a branch calls it. The capture is by reference, so it reads tableName as it
    // stands at the call.
    auto standard = [&] { return standardFilter(tableName, reportYear, countyId, reportPeriod, districtId, schoolId); };

    if (key == QLatin1String("BRL_SD_CSP_NEW")) {
        const QString t = checkedTable(tableName);
        // All five selected columns are fixed by the where clause, so distinct folds any number of
        // matching rows into one. The result tells that the LEA has data for the period; it
        // carries no amounts.
        return {QStringLiteral("select distinct SCHOOL_DISTRICT_ID, PERIOD_ID, FISCAL_YEAR, COUNTY_ID, SCHOOL_ID from %1 "
                               "where fiscal_year = ? and county_id = ? and period_id = ? and school_district_id = ? "
                               "and school_id = ?")
                    .arg(t),
                {qlonglong(reportYear), qlonglong(countyId), qlonglong(reportPeriod), qlonglong(districtId),
                 qlonglong(schoolId)}};
    }
    if (key == QLatin1String("ROCPSCHOOL")) {
        // Every school row of the district, beside the one LEA row of the school asked for.
        const QString t = checkedTable(tableName);
        // The school number limits qor_leas only, while the form's table is limited by district,
        // county, year and period. That is why district and county are bound twice, once for each
        // table. The text from leaOfRowYear is appended without a value of its own.
        return {QStringLiteral("select * from %1, qor_leas where qor_leas.school_district_id = ? and qor_leas.county_id = ? "
                               "and %1.fiscal_year = ? and %1.county_id = ? and %1.period_id = ? "
                               "and %1.school_district_id = ? and qor_leas.school_id = ?")
                        .arg(t) +
                    leaOfRowYear(t),
                {qlonglong(districtId), qlonglong(countyId), qlonglong(reportYear), qlonglong(countyId),
                 qlonglong(reportPeriod), qlonglong(districtId), qlonglong(schoolId)}};
    }
    // This key reads Rocpsummary whatever tableName holds, and schoolId plays no part.
    if (key == QLatin1String("ROCPSCHOOLREVLOCAL")) {
        // The LEA's small high school rows, each beside its school's LEA row: the school belongs
        // to the participating district, which need not be the LEA that entered the row. A small
        // high school is never a charter school.
        const QString t = checkedTable(QStringLiteral("Rocpsummary"));
        // The join matches school and county but not the district, so that a school of another
        // district still finds its LEA row. The coalesce keeps schools without a charter_id: a
        // Null compared with <> is not true and would drop the row.
        return {QStringLiteral("select * from %1, qor_leas where %1.school_district_id = ? and %1.county_id = ? "
                               "and %1.fiscal_year = ? and %1.period_id = ? and %1.school_id = qor_leas.school_id "
                               "and qor_leas.county_id = %1.county_id and qor_leas.lea_type = 4 "
                               "and coalesce(qor_leas.charter_id, 'N') <> 'Y'")
                        .arg(t) +
                    leaOfRowYear(t),
                {qlonglong(districtId), qlonglong(countyId), qlonglong(reportYear), qlonglong(reportPeriod)}};
    }
    if (key == QLatin1String("DISTSCHLLIMITK12")) {
        // The school rows of the district, each beside its own school's LEA row.
        const QString t = checkedTable(tableName);
        // Unlike ROCPSCHOOLREVLOCAL, this join also requires the LEA row to be in the row's own
        // district. schoolId is not used, so the form covers the whole district even when one
        // school was asked for.
        return {QStringLiteral("select * from %1, qor_leas where %1.school_district_id = ? and %1.county_id = ? "
                               "and %1.fiscal_year = ? and %1.period_id = ? and %1.school_id = qor_leas.school_id "
                               "and qor_leas.school_district_id = %1.school_district_id "
                               "and qor_leas.county_id = %1.county_id")
                        .arg(t) +
                    leaOfRowYear(t),
                {qlonglong(districtId), qlonglong(countyId), qlonglong(reportYear), qlonglong(reportPeriod)}};
    }
    if (key == QLatin1String("ROCPLOCAL")) {
        // Every pair prints; one whose ROC/P has no approved-ADA row prints A-1 empty.
        const QString l = checkedTable(QStringLiteral("RocpLocal"));
        // The left join to this table has no school condition: an approved-ADA row is matched by
        // year, period, county, district and ROP, so it serves each school row with that ROP.
        const QString a = checkedTable(QStringLiteral("RocpLocalAda"));
        // Columns of the two ROC/P tables are named one by one, with the keys taken from
        // RocpLocal, the side that is present without an approved row. The names are also the
        // field names makeRptRocpLocal binds to, so renaming one here empties or breaks its line
        // there. The inner join to qor_leas still drops a row whose school has no LEA row for that
        // year.
        return {QStringLiteral("select qor_leas.*, %1.FISCAL_YEAR, %1.PERIOD_ID, %1.COUNTY_ID, %1.SCHOOL_DISTRICT_ID, "
                               "%1.SCHOOL_ID, %1.ROP, %1.ROP_DISTRICT, %1.ROPNAME, %1.ROPDISTNAME, %1.EstAnnADA, "
                               "%1.ArvWorksADAActual, %2.ArvWORKSADA "
                               "from (%1 left join %2 on %1.FISCAL_YEAR = %2.FISCAL_YEAR and %1.PERIOD_ID = %2.PERIOD_ID "
                               "and %1.COUNTY_ID = %2.COUNTY_ID and %1.SCHOOL_DISTRICT_ID = %2.SCHOOL_DISTRICT_ID "
                               "and %1.ROP = %2.ROP) "
                               "inner join qor_leas on qor_leas.SCHOOL_ID = %1.SCHOOL_ID "
                               "and qor_leas.SCHOOL_DISTRICT_ID = %1.SCHOOL_DISTRICT_ID "
                               "and qor_leas.COUNTY_ID = %1.COUNTY_ID and qor_leas.FISCAL_YEAR = %1.FISCAL_YEAR "
                               "where %1.SCHOOL_DISTRICT_ID = ? and %1.COUNTY_ID = ? and %1.FISCAL_YEAR = ? "
                               "and %1.PERIOD_ID = ?")
                        .arg(l, a) +
                    leaOfRowYear(l),
                {qlonglong(districtId), qlonglong(countyId), qlonglong(reportYear), qlonglong(reportPeriod)}};
    }
    // One call returns one tax type: 0 reads "County", anything else "School District". With the
    // type fixed by the filter, the order that shows is residence county and then district. The
    // filter names the table because the select list gives its text column the name TaxType too.
    if (key == QLatin1String("TAX")) {
        const QString t = checkedTable(tableName);
        return withHead(standard(), QStringLiteral("select iif(TaxType=0,'County','School District') as TaxType, * from "),
                        QStringLiteral(" and %1.taxtype = ? order by TaxType, rescountyname, resschooldistname asc").arg(t),
                        {taxType});
    }
    // The flags are tested against -1, so another non-zero value does not add " (User Added)".
    // With long names, code 12 and name Elm give "12", a carriage return and "Elm", and the LCI
    // name is followed by its address lines. The computed columns stand ahead of the *, which
    // brings the stored ones under the same names.
    if (key == QLatin1String("SENPSLCI")) {
        const QString head =
            bLongNames
                ? QStringLiteral("select iif(NpsNpaTypeID=0,'NPS','NPA') as NpsNpaTypeID, "
                                 "iif(UserAddedNpsNpa=-1, code || char(13) || Name || ' (User Added)', "
                                 "code || char(13) || Name) as Name, "
                                 // An empty part prints empty; it never blanks the whole institution.
                                 "iif(UserAddedLCI=-1, coalesce(LCIName, '') || ' (User Added)', coalesce(LCIName, '')) "
                                 "|| char(13) || coalesce(LCIAddress, '') || char(13) || coalesce(LCICity, '') || "
                                 "char(13) || coalesce(LCIState, '') || '  ' || coalesce(LCIZip, '') as LCIName, * from ")
                : QStringLiteral("select iif(NpsNpaTypeID=0,'NPS','NPA') as NpsNpaTypeID, "
                                 "iif(UserAddedNpsNpa=-1, Name || ' (User Added)', Name) as Name, "
                                 "iif(UserAddedLCI=-1, LCIName || ' (User Added)', LCIName) as LCIName, * from ");
        return withHead(standard(), head);
    }
    if (key == QLatin1String("SECOSTPOOL"))
        return withHead(standard(), QStringLiteral("select iif(UserAdded=-1, Name || ' (User Added)', Name) as Name, * from "));
    if (key == QLatin1String("ATT_CS_BG_U")) {
        const QString t = checkedTable(tableName);
        return withHead(standard(), QStringLiteral("select * from "), QStringLiteral(" and %1.type = 1").arg(t));
    }
    // Both keys join the LEA through the residence district, not the district that entered the
    // line. districtId and schoolId are ignored, and the values are bound in the order county,
    // period, year, unlike the other branches.
    if (key == QLatin1String("SELPAADAALLOC") || key == QLatin1String("SPEDTAXALLOC")) {
        // The whole county, each line beside its residence district's LEA row.
        const bool ada = key == QLatin1String("SELPAADAALLOC");
        const QString t = checkedTable(tableName);
        QString select = QStringLiteral("select %1.COUNTY_ID, qor_leas.COUNTY_NAME, %1.SCHOOL_DISTRICT_ID, %1.SCHOOL_ID, "
                                        "qor_leas.SCHOOL_DISTRICT_NAME, %1.PERIOD_ID, %1.FISCAL_YEAR, "
                                        "%1.RES_SCHOOL_DISTRICT_ID, %1.ResSchoolDistName, ")
                             .arg(t);
        select += ada ? QStringLiteral("%1.AttCOE, %1.AttCOEOP, %1.DistADA, %1.ADAAdjust, %1.Total, * ").arg(t)
                      : QStringLiteral("%1.TaxPer, * ").arg(t);
        // The parentheses around the lea_type choices are needed: "and" binds tighter than "or",
        // so without them rows of types 3 and 2 would come from other counties, periods and years
        // as well.
        const QString leaKinds = ada ? QStringLiteral(" and qor_leas.selpa_au_region is not null "
                                                      "and (qor_leas.lea_type = 5 or qor_leas.lea_type = 3 or qor_leas.lea_type = 2)")
                                     : QStringLiteral(" and qor_leas.lea_type = 5");
        return {select +
                    QStringLiteral("from qor_leas inner join %1 on qor_leas.SCHOOL_ID = %1.SCHOOL_ID "
                                   "and qor_leas.SCHOOL_DISTRICT_ID = %1.RES_SCHOOL_DISTRICT_ID "
                                   "and qor_leas.COUNTY_ID = %1.COUNTY_ID and qor_leas.FISCAL_YEAR = %1.FISCAL_YEAR "
                                   "where %1.COUNTY_ID = ? and %1.PERIOD_ID = ? and %1.FISCAL_YEAR = ?")
                        .arg(t) +
                    leaKinds,
                {qlonglong(countyId), qlonglong(reportPeriod), qlonglong(reportYear)}};
    }
    // Only 1 prints as YES; 0, a Null or another value falls to No.
    if (key == QLatin1String("GATE"))
        return withHead(standard(), QStringLiteral("select iif(GateParticipation=1, 'YES', 'No') as GateParticipation, * from "));
    if (key == QLatin1String("ATTCSBGCOE")) {
        // Selector 2 switches to the ADA table and hands the new key and table back to the caller.
        // The names must be set before standardFilter is called, or the rows would come from the
        // old table. Selector 1 adds the CEASE text; any other value prints the plain rows.
        if (printSelector == 2) {
            tableKey = QStringLiteral("ATTCSBGCOEADA");
            tableName = QStringLiteral("ATTCSBGCOEADA");
            return standardFilter(tableName, reportYear, countyId, reportPeriod, districtId, schoolId);
        }
        if (printSelector == 1)
            return withHead(standard(), QStringLiteral("select iif(OptionDay=1, 'Yes', 'No') as CEASE, * from "));
        return standard();
    }
    if (key == QLatin1String("ATT_CS_RL"))
        return withHead(standard(), QStringLiteral("select iif(OptionDay=1, 'Yes', 'No') as CEASE, * from "));
    // A key without a branch of its own uses the standard filter on the table passed in.
    return standard();
}

// Tells whether a tax print has anything to show, counting only rows with school_id 0. Selector
// 999 answers true without reading the table. The message appears only for a print from the
// screen; otherwise the caller has to report the empty result.
bool HasTaxRows(long countyId, long districtId, long reportYear, long reportPeriod, int taxType, int printSelector)
{
    if (printSelector == 999)
        return true;
    const Recordset rows = query(QStringLiteral("select * from tax where county_id = ? and school_district_id = ? "
                                                "and fiscal_year = ? and period_id = ? and school_id = 0 and taxtype = ?"),
                                 {qlonglong(countyId), qlonglong(districtId), qlonglong(reportYear),
                                  qlonglong(reportPeriod), taxType});
    if (rows.recordCount() > 0)
        return true;
    if (bPrintFromScreen)
        tv::showMessage(QStringLiteral("No records to print"));
    return false;
}

// Loads the report design, fetches the rows, fills the header and footer captions, then prints or
// previews. The outcome is reported after the action has ended: a run gets a log line, a preview
// at most a message. When no design is found it returns with neither.
void PrintEntryScreenReport(const PrintRequest& r)
{
    const bool batch = r.printAtOnce;
    const QString procedure = QStringLiteral("PrintEntryScreenReport");
    std::unique_ptr<Report> report = GetReport(r.formName);
    // Blank forms come in two kinds: mode 0 has a generic header with empty county and district,
    // mode 1 the LEA's own names. A blank request outside a run, or with another mode, ends as "no
    // records" below.
    if (!report)
        return;
    // A blank form prints in a run only, and only with one of the two headers.
    const bool blankForm = r.blank && batch && (r.mode == 0 || r.mode == 1);
    const bool genericHeader = r.blank && r.mode == 0;
    // Declared outside the action because the log line at the end needs the row count, and because
    // a return inside the lambda leaves only the lambda; noRows carries that exit to the code
    // after it.
    Recordset rows;
    QString failure;
    QString abandoned;
    bool noRows = false;
    const bool done = tv::runAction(QStringLiteral("modMain"), procedure, [&] {
        QString key = r.formName;
        QString table = r.formName;
        // key and table are local copies, since the builder may rewrite them. The fixed arguments
        // mean short names, no print selector and tax type 0, so a TAX form printed here would
        // list the County rows only.
        const auto [sql, params] = BuildRocpPrintQuery(key, table, r.reportYear, r.countyId, r.reportPeriod,
                                                       r.districtId, r.schoolId, false, 0, 0);
        rows = query(sql, params);
        // Tested before the row count, so a blank form prints even when the LEA has no rows.
        if (blankForm) {
            rows = blankRowOf(rows);
        } else if (r.blank || rows.recordCount() <= 0) {
            noRows = true;
            return;
        }
        rows.moveFirst();
        report->setDataSource(rows);
        setCaption(*report, kHeading, "lblFormName", r.formDisplayTitle);
        // Drops the first two characters, so a text such as "2007-08" becomes "07-08"; a text of
        // two characters or fewer becomes empty.
        const QString yearText = r.fiscalYearText.mid(2);
        if (genericHeader) {
            setCaption(*report, kHeading, "LBLFISCALYEAR", tv::report::bareFiscalYearCaption());
            setCaption(*report, kHeading, "LBLPERIOD", QString());
        } else {
            setCaption(*report, kHeading, "LBLFISCALYEAR", QStringLiteral("Fiscal Year: ") + yearText);
            setCaption(*report, kHeading, "LBLPERIOD", r.periodText);
        }
        setCaption(*report, kFooter, "lblVersion", QString::number(r.reportYear) + "-" + tv::versionText());
        if (otherMode())
            report->control(kHeading, "lblCertKey").setVisible(false);
        setCaption(*report, kFooter, "label4", tv::report::productLine(otherMode()));
        // The report's own caption takes year, period, county and district from the request, even
        // when the page header is the generic one.
        report->setCaption(r.formDisplayName + " \\ " + yearText + " \\ " + r.periodText + " \\ " + r.countyName +
                           " \\ " + r.districtName);
        report->setWindowSize(QSize(740, 520));
        if (genericHeader) {
            setCaption(*report, kHeading, "lblCountyName", QStringLiteral("County:"));
            setCaption(*report, kHeading, "lblDistrictName", QStringLiteral("District:"));
        } else {
            // The LEA's names of the report year, its own kind first.
            Recordset lea = query(QStringLiteral("select * from qor_leas where school_district_id = ? and school_id = ? "
                                                 "and county_id = ? and fiscal_year = ? order by lea_type"),
                                  {qlonglong(r.districtId), qlonglong(r.schoolId), qlonglong(r.countyId),
                                   qlonglong(r.reportYear)});
            // With several LEA rows the lowest lea_type supplies the names. With none, the
            // captions set in this block keep the layout's text and the report still prints.
            if (lea.recordCount() > 0) {
                lea.moveFirst();
                setCaption(*report, kHeading, "lblDistrictName",
                           "District: " + text(lea.value(QStringLiteral("school_district_name"))));
                // The county number is padded to two digits, so 7 shows as 07; the district number
                // is shown as stored.
                setCaption(*report, kHeading, "lblCountyID", vb::Format(lea.value(QStringLiteral("county_id")), "00"));
                setCaption(*report, kHeading, "lblCountyName", "County: " + text(lea.value(QStringLiteral("county_name"))));
                setCaption(*report, kHeading, "lblDistrictID", text(lea.value(QStringLiteral("school_district_id"))));
            }
        }
        // A blank form, with either header, gets no certificate caption.
        if (!r.blank)
            setCertificateCaption(*report, r);
        printOrPreview(*report, batch, failure);
    }, &abandoned);
    // Has to come before logRoutineOutcome, so that an LEA without rows gets one log line and is
    // not also logged as printed.
    if (noRows) {
        if (batch) {
            logNoRecords(QStringLiteral("\t - "));
        } else {
            ShowWaitMsg(QString());
            tv::pumpEvents();
            tv::showMessage(QStringLiteral("No records to print"));
        }
        return;
    }
    if (!batch)
        return;
    logRoutineOutcome(QStringLiteral("\t - "), done, abandoned, failure, rows.recordCount());
}

// Builds the ROC/P local form in code. The detail section breaks to a new page before each row, so
// each ROC/P and school pair has its own page. Its fields bind by name to the columns of the
// ROCPLOCAL query.
std::unique_ptr<Report> makeRptRocpLocal()
{
    auto r = std::make_unique<Report>(QStringLiteral("rptRocpLocal"));
    r->addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);
    tv::report::addEntryReportHeading(*r);
    // The school number does not belong on a district's ROC/P form.
    r->control(kHeading, QStringLiteral("lblSchoolID")).setVisible(false);
    auto& d = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 2616);
    d.setKeepTogether().setPageBreak(PageBreak::Before);
    // The second part is for negative values: -12.5 prints as (12.50).
    const QString ada = QStringLiteral("#,##0.00;(#,##0.00)");
    d.addLabel(QStringLiteral("Label5"), {36, 111, 2840, 300}, QStringLiteral("ROC/P NAME")).fixedPitch().bold().grow();
    d.addField(QStringLiteral("txtROP"), {3136, 111, 1904, 300}, QStringLiteral("ROP")).fixedPitch().bold().right().grow();
    d.addField(QStringLiteral("txtROPNAME"), {5296, 111, 4640, 300}, QStringLiteral("ROPNAME")).fixedPitch().bold().grow();
    d.addLabel(QStringLiteral("Label6"), {36, 471, 2840, 300}, QStringLiteral("ROC/P DISTRICT")).fixedPitch().bold().grow();
    d.addField(QStringLiteral("txtROP_DISTRICT"), {3136, 471, 1900, 300}, QStringLiteral("ROP_DISTRICT"), QStringLiteral("0;(0)"))
        .fixedPitch()
        .bold()
        .right()
        .grow();
    d.addField(QStringLiteral("txtROPDISTNAME"), {5296, 471, 4636, 300}, QStringLiteral("ROPDISTNAME")).fixedPitch().bold().grow();
    // One entry per amount line: caption, line mark, bound column and top position. A-1 is the
    // approved figure from RocpLocalAda; A-2 and A-3 come from RocpLocal. The last line ends at
    // 2055 + 300 = 2355, inside the section height of 2616; a further line needs a taller section.
    const struct {
        const char* caption;
        const char* line;
        const char* field;
        int top;
    } lines[] = {{"Approved ROC/P ArvWORKS ADA", "A-1", "ArvWORKSADA", 1119},
                 {"School District ROC/P ADA", "A-2", "EstAnnADA", 1551},
                 {"School District ROC/P ArvWORKS ADA", "A-3", "ArvWorksADAActual", 2055}};
    // Numbering goes on from Label5 and Label6 above. Each pass uses two numbers: the first gives
    // Label7 and Label8, then Line8, because the rule under the amount reuses n without raising
    // it. The names stay unique as long as each pass adds both labels.
    int n = 6;
    for (const auto& line : lines) {
        d.addLabel(QStringLiteral("Label%1").arg(++n), {36, line.top, 5000, 300}, QLatin1String(line.caption)).fixedPitch().grow();
        d.addLabel(QStringLiteral("Label%1").arg(++n), {5300, line.top, 500, 300}, QLatin1String(line.line))
            .fixedPitch()
            .center()
            .grow();
        d.addField(QStringLiteral("txt") + QLatin1String(line.field), {6160, line.top, 1900, 300}, QLatin1String(line.field), ada)
            .fixedPitch()
            .right()
            .grow();
        d.addLine(QStringLiteral("Line%1").arg(n), {6160, line.top + 300, 1900, 0});
    }
    tv::report::addEntryReportFooter(*r);
    r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 3);
    return r;
}

namespace singleform {

// Makes the layout and the print routine known by name and fills the TAX and row-query hooks.
// Hooks already set are left alone, so the order in which the parts register decides whose reader
// is used.
void registerRocpLocalPrint()
{
    tv::report::registerReportDesigner(QStringLiteral("rptRocpLocal"), [] { return makeRptRocpLocal(); });
    registerPrintRoutine(QStringLiteral("PrintEntryScreenReport"), PrintEntryScreenReport);

    // mPrintForm's rows of the forms with a query of their own; a form whose rows another
    // part already reads keeps that reader.
    static const char* const keys[] = {"ROCPSCHOOL", "ROCPSCHOOLREVLOCAL", "ROCPLOCAL", "DISTSCHLLIMITK12", "TAX",
                                       "SENPSLCI", "SECOSTPOOL", "SELPAADAALLOC", "SPEDTAXALLOC", "GATE",
                                       "ATTCSBGCOE", "ATT_CS_RL", "ATT_CS_BG_U", "BRL_SD_CSP_NEW"};
    for (const char* key : keys) {
        FormPrintHooks& hooks = formPrintHooks(QLatin1String(key));
        if (hooks.mainRowsQuery)
            continue;
        // The key is copied, so a switch to ATTCSBGCOEADA does not change job.formKey, but
        // job.tableName is passed itself and does change. The summary flag selects the long names
        // of SENPSLCI. The two print choices are read when the form prints, not at registration.
        hooks.mainRowsQuery = [](PrintJob& job) {
            const clsGlobalParam& g = job.gParam;
            QString tableKey = job.formKey;
            return BuildRocpPrintQuery(tableKey, job.tableName, g.ReportYear, g.CountyID, g.ReportPeriod, g.DistrictID,
                                       g.SchoolId, job.bSummary, intCharterPrintChoice, intTaxPrintChoice);
        };
    }
    // TAX also gets a check before the report, with the same tax type and selector as its row
    // query, so both look for the same kind of row.
    FormPrintHooks& tax = formPrintHooks(QStringLiteral("TAX"));
    if (!tax.beforeReport)
        tax.beforeReport = [](PrintJob& job) {
            const clsGlobalParam& g = job.gParam;
            if (HasTaxRows(g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod, intTaxPrintChoice,
                           intCharterPrintChoice))
                return true;
            // A run completes the LEA's log line rather than leaving it without an outcome.
            if (bBatchPrint)
                logNoRecords(QStringLiteral("\t- "));
            return false;
        };
}

} // namespace singleform

} // namespace tv::printing
