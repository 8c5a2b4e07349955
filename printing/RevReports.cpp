/*
 * Turns one print request into a filled report that is either shown on screen or sent to the
 * printer. mPrintRevReport drives the work: it picks a layout from the title, or failing that from
 * the table key, has revReportQuery build a parameterised select for the key and layout, and binds
 * the rows to the report. Caption stages then write into named controls, section by section. The
 * stages share a RevLea that starts from the request and is overwritten for charter prints, so
 * takeCharterIdentity has to run before the stages that read it. Outcomes go back as a short text,
 * and the failure and nothing-to-print branches also feed the run tally.
 */
#include "printing/RevReports.h"

#include "core/AppInfo.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/WaitScope.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "platform/VbFormat.h"
#include "printing/EntryReportLayout.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "printing/RunTally.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <vector>

namespace tv::printing {

using tv::report::Report;
using tv::report::ReportError;
using tv::report::Section;
using tv::report::SectionKind;

namespace {

// A control is reached by section name and then control name, so these must match the names inside
// the layouts. The grouped layouts keep some controls in Section4 or Section5 instead; those names
// are written out where they are used.
const QString kHeading = QStringLiteral("Section1");
const QString kDetail = QStringLiteral("Section3");
const QString kFooter = QStringLiteral("Sec45");
const QString kReportFooter = QStringLiteral("Sect65");

Recordset query(const QString& sql, const QVariantList& params = {})
{
    return tv::sharedConnection().query(sql, params);
}

QString text(const QVariant& v)
{
    return vb::CStr(v);
}

double number(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? 0.0 : v.toDouble();
}

// The comparison is case-sensitive and the lists are in capitals, so the caller has to upper-case
// its text first. A mixed-case argument matches nothing and silently takes the other branch.
bool oneOf(const QString& upper, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (upper == QLatin1String(n))
            return true;
    return false;
}

// ---- layout choice ------------------------------------------------------------------------

struct TitleRow {
    // Titles are in capitals because the lookup upper-cases the request's title before comparing.
    // The list does not own its strings' array: it stays valid here because kTitles is a static
    // aggregate, but a TitleRow filled by assigning a temporary list would dangle.
    std::initializer_list<const char*> titles;
    const char* layout;
    const char* districtSetting;  // district-only layouts: the setting holding the district code
};

// Each title is compared whole, so a title that differs by one space or hyphen falls through to
// the layout chosen by table key. Several titles may share a row when they print on the same
// layout.
const TitleRow kTitles[] = {
    {{"SCHOOL DISTRICT PERS"}, "rptPers", nullptr},
    {{"CHARTER SCHOOL BLOCK GRANT FUNDING EHS - SINGLE TRACK ADJUSTMENT",
      "CHARTER SCHOOL BLOCK GRANT FUNDING UNIFIED - SINGLE TRACK ADJUSTMENT",
      "CHARTER SCHOOL BLOCK GRANT FUNDING COE - SINGLE TRACK ADJUSTMENT"},
     "rptSingleTrackAdj", nullptr},
    {{"BASIC AID SUPPLEMENTAL CHARTER SCHOOL CALCULATION"}, "rptBasicAidSupplementCalculation", nullptr},
    {{"BASIC AID SUPPLEMENTAL FUNDING"}, "rptBasicAidSupplementFunding", nullptr},
    {{"CLASS SIZE PENALTY"}, "rptClassSizePenalty", nullptr},
    {{"SCHOOL DISTRICT INTENSIVE ALGEBRA PROGRAM FUNDING"}, "rptSuppIns1", nullptr},
    {{"(DIRECT-FUNDED) CHARTER SCHOOL CORE ACADEMIC PROGRAM FUNDING"}, "rptChartSuppIns", nullptr},
    {{"(DIRECT-FUNDED) CHARTER SCHOOL INTENSIVE ALGEBRA INSTRUCTION ACADEMIES PROGRAM FUNDING"}, "rptChartSuppIns1", nullptr},
    {{"SCHOOL DISTRICT PUPIL PROMOTION RETENTION FOR GRADES 2-9",
      "(DIRECT-FUNDED) CHARTER SCHOOL PUPIL PROMOTION AND RETENTION FOR GRADES 2-9"},
     "rptSuppIns3", nullptr},
    {{"SCHOOL DISTRICT ELEMENTARY INTENSIVE READING PROGRAM FUNDING"}, "rptSuppIns2", nullptr},
    {{"SCHOOL DISTRICT REMEDIAL PROGRAM FUNDING", "(DIRECT-FUNDED) CHARTER SCHOOL REMEDIAL PROGRAM FUNDING"}, "rptSuppIns4", nullptr},
    {{"COUNTY CORE ACADEMIC PROGRAM FUNDING - HIGH SCHOOL FOR THE ARTS"}, "rptCtySuppInsMbCourt", nullptr},
    {{"COUNTY ELEMENTARY INTENSIVE READING PROGRAM FUNDING"}, "rptCtySuppIns1", nullptr},
    {{"COUNTY REMEDIAL PROGRAM FUNDING"}, "rptCtySuppIns2", nullptr},
    {{"GATE CALCULATION"}, "rptGateProcess", nullptr},
    {{"SCHOOL DISTRICT REVENUE LIMIT ADJUSTMENTS"}, "rptRevLtAdj", nullptr},
    {{"REVENUE LIMIT ADJUSTMENTS - SPECIAL ADJUSTMENT CALCULATION - BRIMSOL ONLY"}, "rptRevLtAdjBrimsol", "BrimsolDistrictId"},
    {{"REVENUE LIMIT ADJUSTMENTS - SPECIAL ADJUSTMENT CALCULATION - FERNHOLLOW ONLY"}, "rptRevLtAdjFernhollow", "FernhollowDistrictId"},
    {{"REVENUE LIMIT ADJUSTMENTS - FEDERAL IMPACT AID CALCULATION - VELLORAN ONLY"}, "rptRevLtAdjVelloran", "VelloranDistrictId"},
    {{"HANDICAPPED ROCP CALCULATION"}, "rptHandicappedRocpProcess", nullptr},
    {{"CHARTER SCHOOL DAYS OF OPERATION ADJUSTMENT FACTOR - BLOCK GRANT EHS",
      "CHARTER SCHOOL DAYS OF OPERATION ADJUSTMENT FACTOR - BLOCK GRANT UNIFIED",
      "CHARTER SCHOOL DAYS OF OPERATION ADJUSTMENT FACTOR - REVENUE LIMIT",
      "CHARTER SCHOOL DAYS OF OPERATION ADJUSTMENT FACTOR - BLOCK GRANT COE"},
     "rptTrackPenalty", nullptr},
    {{"ADA ADJUSTMENT WORKSHEET - TRACK - BLOCK GRANT - EHS", "ADA ADJUSTMENT WORKSHEET - TRACK - BLOCK GRANT UNIFED",
      "ADA ADJUSTMENT WORKSHEET - TRACK - REVENUE LIMIT", "ADA ADJUSTMENT WORKSHEET - TRACK - BLOCK GRANT COE"},
     "rptADATrack", nullptr},
    {{"ADA ADJUSTMENT WORKSHEET - BASIC AID SUPPLEMENTAL"}, "rptADACsBa", nullptr},
    {{"CHARTER SCHOOL BLOCK GRANT FUNDING EHS - TRACK ADJUSTMENT", "CHARTER SCHOOL BLOCK GRANT FUNDING UNIFIED - TRACK ADJUSTMENT",
      "CHARTER SCHOOL BLOCK GRANT FUNDING COE - TRACK ADJUSTMENT", "CHARTER SCHOOL FUNDING - REVENUE LIMIT - TRACK"},
     "rptBlkFundTrack", nullptr},
    {{"CHARTER SCHOOL CATEGORICAL BLOCK GRANT FUNDING COE - TRACK ADJUSTMENT", "CHARTER SCHOOL CATEGORICAL FUNDING - REVENUE LIMIT - TRACK",
      "CHARTER SCHOOL CATEGORICAL BLOCK GRANT FUNDING UNIFIED - TRACK ADJUSTMENT",
      "CHARTER SCHOOL CATEGORICAL BLOCK GRANT FUNDING EHS - TRACK ADJUSTMENT"},
     "rptCatBlkFundTrack", nullptr},
};

// The same three titles as the rptSingleTrackAdj row of kTitles. Keep the two in step:
// mPrintRevReport uses this list to decide whether to test the penalty factor and rebind two
// fields that the layout needs.
const std::initializer_list<const char*> kSingleTrackTitles = {
    "CHARTER SCHOOL BLOCK GRANT FUNDING EHS - SINGLE TRACK ADJUSTMENT",
    "CHARTER SCHOOL BLOCK GRANT FUNDING UNIFIED - SINGLE TRACK ADJUSTMENT",
    "CHARTER SCHOOL BLOCK GRANT FUNDING COE - SINGLE TRACK ADJUSTMENT"};

// ---- result tables ------------------------------------------------------------------------

// Keys that name calculation or estimate result tables. A key outside this list is refused
// even when a table of that name exists: the catalogue that supplies keys can be replaced by
// an import.
const QSet<QString>& resultTables()
{
    // Entries are in capitals and callers look up key.toUpper(). Not every entry is itself a
    // table: ADASCICSN and SENPSLCIESTIMATEREPORTSUMMARY2 are further views of another key's
    // table, resolved by tableOfKey. A new key needs an entry here before revReportQuery will
    // accept it.
    static const QSet<QString> set = {
        "SUPPINS", "CTYSUPPINS", "REVLTADJ", "PERSSFTY", "G48CLSPENALTY", "G13PENALTY", "GKPENALTY", "GKCLSPENALTYO31",
        "BRLSDNSHS", "BRLSDNSCHS", "BRLSDNSES", "BRLSDRLADA", "DISTREVLT", "GATEPROCESS", "HANDICAPPEDROCPPROCESS",
        "BASICAIDSUPPLEMENTFUNDING", "BASICAIDSUPPLEMENTCALCULATION", "BASICAIDCHOICECALCULATION", "SCHA", "INLIEUPROPTAX",
        "ADASCICS", "ADASCICSN", "CATBLKFUNDEHS", "BLKFUND", "CATBLKFUNDCOE", "BLKFUNDEHS", "CATBLKFUND", "WSCSBG",
        "BLOCKGRANTRLTRACK", "BLOCKGRANTBGCOETRACK", "BLOCKGRANTBGUTRACK", "BLOCKGRANTEHSTRACK", "CATBLKFUNDEHSTRACK",
        "CATBLKFUNDBGUTRACK", "CATBLKFUNDRLTRACK", "CATBLKFUNDBGCOETRACK", "ADAPENALTYFACTOREHS", "ADAPENALTYFACTORBGU",
        "ADAPENALTYFACTORRL", "ADAPENALTYFACTORBGCOE", "ADACOE", "ADABGCOEALLOCATION", "ADAATTCOECHCSSE", "ADAEHS",
        "ADABGUR", "ADABGUNR", "ADATRACKEHS", "ADACSBA", "ADATRACKBGU", "ADATRACKRL", "ADATRACKBGCOE", "ADARLR",
        "ADARLNR", "ROCPALLSMALLSCHL", "ROCPALL", "ROCPALLSMALL", "SECOSTPOOL", "SENPSLCI", "SENPSLCIREPORT",
        "SENPSLCIESTIMATEREPORT", "SESNFESTIMATEREPORT", "SENPSLCIESTIMATEREPORTSUMMARY2", "HIGHRISKYOUTHBP",
        "APPSUMMARY", "CHARTERREVENUEADJ", "DISTMEALS", "FUNDSTR", "CDSSD", "DISTBTS", "BAIDGADJ", "DISTLOREV", "REVCALC",
        "CTYCDS", "CTYBTS", "CTYLOCREV", "CTYPERSSFTY", "CTYSPCLASS", "CTYREVLMT", "COUNTYADULTED", "AESD", "APPRENTICEPGM",
        "AB602"};
    return set;
}

// The table a key reads. Both county-program ADA keys read the table its writer names.
QString tableOfKey(const QString& upperKey)
{
    // The two keys differ only in their row filter, which revReportQuery and adaScicsRatio add for
    // ADASCICSN.
    if (upperKey == QLatin1String("ADASCICS") || upperKey == QLatin1String("ADASCICSN"))
        return QStringLiteral("ADAScics");
    if (upperKey == QLatin1String("SENPSLCIESTIMATEREPORTSUMMARY2"))
        return QStringLiteral("SeNpsLciEstimateReport");
    // Capitals are good enough here, since checkedResultTable asks the connection for the table's
    // own spelling afterwards.
    return upperKey;
}

// A table name cannot be bound as a parameter, so it has to be pasted into the SQL text. That is
// why it passes three steps first: the fixed key list, the lookup in the database, and quoting.
// The returned name is already quoted, so callers insert it as it is and must not quote it again.
QString checkedResultTable(const QString& key)
{
    const QString upper = key.toUpper();
    if (!resultTables().contains(upper))
        throw ReportError(QStringLiteral("The report key %1 is not a result table.").arg(key));
    const QString table = tv::sharedConnection().canonicalTable(tableOfKey(upper));
    if (table.isEmpty())
        throw ReportError(QStringLiteral("The table %1 is not in the database.").arg(tableOfKey(upper)));
    return tv::quoteIdentifier(table);
}

// ---- filters ------------------------------------------------------------------------------

struct Filter {
    // Starts with a space so that it can follow "where" directly. The number and order of its
    // question marks must equal those of params, because binding is by position.
    QString sql;
    QVariantList params;
};

Filter schoolFilter(const PrintRequest& r)
{
    // Leaves the district out: charter prints are found by county and school alone, and
    // takeCharterIdentity later learns the district from the charter's own row.
    return {QStringLiteral(" fiscal_year = ? and county_id = ? and school_id = ? and period_id = ?"),
            {qlonglong(r.reportYear), qlonglong(r.countyId), qlonglong(r.schoolId), qlonglong(r.reportPeriod)}};
}

Filter districtFilter(const PrintRequest& r)
{
    // No school condition, so the select can return several rows of one district, as it does for
    // the allowance rows of BRLSDNSHS that are printed by type.
    return {QStringLiteral(" fiscal_year = ? and county_id = ? and school_district_id = ? and period_id = ?"),
            {qlonglong(r.reportYear), qlonglong(r.countyId), qlonglong(r.leaCode), qlonglong(r.reportPeriod)}};
}

Filter districtSchoolFilter(const PrintRequest& r)
{
    return {QStringLiteral(" fiscal_year = ? and county_id = ? and school_district_id = ? and school_id = ? and period_id = ?"),
            {qlonglong(r.reportYear), qlonglong(r.countyId), qlonglong(r.leaCode), qlonglong(r.schoolId),
             qlonglong(r.reportPeriod)}};
}

// The result rows with the one line-item row of `lineItems` beside each.
RevReportQuery lineItems(const QString& table, const Filter& f, const QString& lineItemName, const QString& order = {})
{
    RevReportQuery q;
    // The comma join puts the EdpNumber row beside each result row. If no EdpNumber row carries
    // the name, the whole select is empty and the user is told there are no records; two such rows
    // would double the lines. The filter's columns are unqualified, so a column called fiscal_year
    // or county_id in EdpNumber would make the statement ambiguous.
    q.sql = QStringLiteral("select %1.*, EdpNumber.* from %1, EdpNumber where").arg(table) + f.sql +
            QStringLiteral(" and upper(EdpNumber.TableName) = ?") + order;
    q.params = f.params;
    // Appended last because its question mark comes after those of the filter. For ROCPALL the
    // values are year, county, district, period, then the name ROCPALL. The name must be in
    // capitals, as the SQL upper-cases only the column side.
    q.params << lineItemName;
    return q;
}

// Builds one bracketed sum of column names: prefix B, spans KinderADA and G1to3ADA and suffix 1
// give (BKinderADA1+BG1to3ADA1). In SQL one Null column makes the whole sum Null, unlike the sums
// made here with number(). An empty span list would give an empty pair of brackets, which is not
// valid SQL.
QString adaSum(QChar prefix, const QStringList& spans, const QString& suffix)
{
    QStringList parts;
    for (const QString& s : spans)
        parts << prefix + s + suffix;
    return QLatin1Char('(') + parts.join(QLatin1Char('+')) + QLatin1Char(')');
}

} // namespace

// ---- public pieces --------------------------------------------------------------------------

QString revReportLayoutForTitle(const QString& title, long leaCode, bool* districtOnly)
{
    const QString upper = title.toUpper();
    // Reset first, so the caller's flag is defined on each way out, also when no title matches.
    if (districtOnly)
        *districtOnly = false;
    for (const TitleRow& row : kTitles) {
        for (const char* t : row.titles) {
            if (upper != QLatin1String(t))
                continue;
            if (!row.districtSetting)
                return QLatin1String(row.layout);
            // Set before the district is compared. An empty result with the flag set means the
            // title belongs to another district; an empty result without it means the title is not
            // in the table. mPrintRevReport stays silent in the first case and tries the table key
            // in the second.
            if (districtOnly)
                *districtOnly = true;
            const QString id = tv::SettingsStore::get(QLatin1String(row.districtSetting), QString());
            return !id.isEmpty() && id.toDouble() == double(leaCode) ? QLatin1String(row.layout) : QString();
        }
    }
    return {};
}

// Produces two select-list fragments for a nested select: totals for the inner one, ratios for the
// outer. The split is needed because a ratio refers to ATOT and BTOT, aliases that do not yet
// exist in the select list that defines them. Each fragment is either empty or ends in a comma and
// a space, so the caller can always put a star right after it.
AdaSummaryQuery BuildAdaSummaryQuery(const QString& tableName)
{
    static const QStringList grades = {"KinderADA", "G1to3ADA", "G4to6ADA", "G7to8ADA", "G9to12ADA"};
    // The 1 at the end of the last four names is part of the column name and not a track suffix,
    // so these columns are added into the same total as the others.
    static const QStringList halves = {"KinderADAE", "KinderADAH", "G1to3ADAE", "G1to3ADAH", "G4to6ADAE",
                                       "G4to6ADAH", "G7to8ADAE", "G7to8ADAH", "G9to12ADAE", "G9to12ADAH",
                                       "G7to8ADAE1", "G7to8ADAH1", "G9to12ADAE1", "G9to12ADAH1"};
    // Built from grades, so grades has to be declared above it: function-level statics are
    // initialised in the order control reaches them.
    static const QStringList spEd = grades + QStringList{"SpEdSDClassE", "SpEdSDClassH", "SpEdNpNs56366E",
                                                         "SpEdNpNs56366H", "SpEdNpNs56836E", "SpEdNpNs56836H",
                                                         "ExtSpEdSDClassE", "ExtSpEdSDClassH", "ExtSpEdNpNs56366E",
                                                         "ExtSpEdNpNs56366H", "ExtSpEdNpNs56836E", "ExtSpEdNpNs56836H"};
    const QString upper = tableName.toUpper();
    AdaSummaryQuery q;
    // One call adds five totals, for the prefixes A, B, C, F and G, and one ratio. With grades and
    // suffix 2 the first total is (AKinderADA2+...+AG9to12ADA2) as ATOT2.
    auto block = [&](const QStringList& spans, const QString& suffix) {
        for (QChar p : QStringLiteral("ABCFG"))
            q.totals += adaSum(p, spans, suffix) + QStringLiteral(" as ") + p + QStringLiteral("TOT") + suffix + QStringLiteral(", ");
        // B over A to three places: ATOT 90 and BTOT 60 give 0.667. The factor 1.0 prevents
        // integer division, which would give 0 here. The case guards against dividing by zero, and
        // a Null ATOT also ends in the else branch, since Null > 0 is not true.
        q.ratios += QStringLiteral("(case when ATOT%1>0 then round(1.0*BTOT%1/ATOT%1,3) else 0 end) as DTOT%1, ").arg(suffix);
    };
    if (oneOf(upper, {"ADACOE", "ADABGCOEALLOCATION", "ADAEHS", "ADABGUR", "ADABGUNR"})) {
        block(grades, {});
    } else if (upper == QLatin1String("ADAATTCOECHCSSE")) {
        block(halves, {});
    } else if (upper == QLatin1String("ADACSBA")) {
        // no totals: the stored columns only
    } else if (oneOf(upper, {"ADARLR", "ADARLNR"})) {
        block(spEd, {});
    } else if (oneOf(upper, {"ADATRACKEHS", "ADATRACKBGU", "ADATRACKRL", "ADATRACKBGCOE"})) {
        // The empty suffix comes first and stands for the columns without a number. The five
        // rounds yield 25 totals and the ratios DTOT, DTOT1, DTOT2, DTOT3 and DTOT4.
        for (const char* suffix : {"", "1", "2", "3", "4"})
            block(grades, QLatin1String(suffix));
    } else {
        // Leaves before known is set, with both fragments empty. ADACSBA has empty fragments too
        // but is marked as known, so the flag and not the text tells the two apart.
        return q;
    }
    q.known = true;
    return q;
}

bool isRevResultTable(const QString& key)
{
    return resultTables().contains(key.toUpper());
}

// The branches run from special to general and the first match wins, so their order matters. Each
// one sets the SQL, its values in question-mark order, and whether a charter row must be fetched.
// That last flag has to be true for each key in kCharterKeys and for variant 4, because
// takeCharterIdentity throws when the charter row is absent.
RevReportQuery revReportQuery(const PrintRequest& r, const QString& layoutName)
{
    const QString key = r.tableKey;
    const QString KEY = key.toUpper();
    const QString layout = layoutName.toUpper();
    // Runs before any branch, so a key outside the list or without a table throws here and no SQL
    // is assembled for it.
    const QString table = checkedResultTable(key);
    // Drops the leading RPT of the layout name. RPTSUPPINS1 becomes SUPPINS1, the name under which
    // some branches look up their line items.
    const QString fromFourth = layout.mid(3);

    // Has to stand before the next test, which takes every other variant 4 request and would look
    // up the line items under SUPPINS for these four layouts.
    if (r.reportVariant == 4 && KEY == QLatin1String("SUPPINS") &&
        oneOf(layout, {"RPTCHARTSUPPINS", "RPTCHARTSUPPINS1", "RPTSUPPINS3", "RPTSUPPINS4"})) {
        // The charter prints use other line-item names than the layout suggests: rptChartSuppIns1
        // becomes CHARTSUPPINS1 and then CHARTERINTENSIVE. A layout added to the condition above
        // but not here would look up an empty name and find no rows.
        static const QHash<QString, QString> names = {{"CHARTSUPPINS", "CHARTERCORE"},
                                                      {"CHARTSUPPINS1", "CHARTERINTENSIVE"},
                                                      {"SUPPINS3", "CHARTERPUPIL"},
                                                      {"SUPPINS4", "CHARTERREMEDIAL"}};
        RevReportQuery q = lineItems(table, schoolFilter(r), names.value(fromFourth));
        q.charterRow = true;
        return q;
    }
    // Variant 4 is enough by itself, whatever the key. The listed keys come here under any
    // variant, since they hold charter results only by school.
    if (r.reportVariant == 4 ||
        oneOf(KEY, {"CATBLKFUNDEHS", "BLKFUND", "CATBLKFUNDCOE", "BLKFUNDEHS", "CATBLKFUND", "WSCSBG", "BLOCKGRANTRLTRACK",
                    "BLOCKGRANTBGCOETRACK", "BLOCKGRANTBGUTRACK", "BLOCKGRANTEHSTRACK", "CATBLKFUNDEHSTRACK",
                    "CATBLKFUNDBGUTRACK", "CATBLKFUNDRLTRACK", "CATBLKFUNDBGCOETRACK"})) {
        RevReportQuery q = lineItems(table, schoolFilter(r), KEY);
        q.charterRow = true;
        return q;
    }
    if (oneOf(KEY, {"ADAPENALTYFACTOREHS", "ADAPENALTYFACTORBGU", "ADAPENALTYFACTORRL", "ADAPENALTYFACTORBGCOE"})) {
        const Filter f = schoolFilter(r);
        // The penalty factors are read without EdpNumber, so no line-item columns are available to
        // this layout. The trailing true asks for the charter row.
        return {QStringLiteral("select * from ") + table + QStringLiteral(" where") + f.sql, f.params, true};
    }
    if (oneOf(KEY, {"ADACOE", "ADABGCOEALLOCATION", "ADAATTCOECHCSSE", "ADAEHS", "ADABGUR", "ADABGUNR", "ADATRACKEHS",
                    "ADACSBA", "ADATRACKBGU", "ADATRACKRL", "ADATRACKBGCOE", "ADARLR", "ADARLNR"})) {
        // The known flag is not looked at, because each key of the list above is one that
        // BuildAdaSummaryQuery handles. A key added only to this list would still run, but without
        // its total and ratio columns.
        const AdaSummaryQuery ada = BuildAdaSummaryQuery(KEY);
        const Filter f = schoolFilter(r);
        // Reads as select ratios, * from (select totals, * from table where ...), so the layout
        // gets the ratios, the totals and the stored columns in one row. For ADACSBA both
        // fragments are empty and two plain stars remain.
        return {QStringLiteral("select ") + ada.ratios + QStringLiteral("* from (select ") + ada.totals +
                    QStringLiteral("* from ") + table + QStringLiteral(" where") + f.sql + QStringLiteral(")"),
                f.params, true};
    }
    if (KEY == QLatin1String("G48CLSPENALTY")) {
        // The four penalty tables of the district joined on their keys; no school filter.
        RevReportQuery q;
        // Inner joins mean that a district needs a row in each of the four tables; one missing row
        // empties the report. The total column is likewise Null if one of the four penalties is
        // Null. The line items come from the EdpNumber row for GKPENALTY, not from one named after
        // the key.
        q.sql = QStringLiteral(
            "select EdpNumber.*, G13Penalty.*, G48ClsPenalty.*, GKClsPenaltyO31.*, GKPenalty.*, "
            "(G13Penalty.PENALTY + G48ClsPenalty.PENALTY + GKClsPenaltyO31.PENALTY + GKPenalty.PENALTY) as CLASSSIZEPENALTY "
            "from EdpNumber, G13Penalty "
            "inner join G48ClsPenalty on G13Penalty.FISCAL_YEAR = G48ClsPenalty.FISCAL_YEAR and G13Penalty.PERIOD_ID = G48ClsPenalty.PERIOD_ID "
            "and G13Penalty.COUNTY_ID = G48ClsPenalty.COUNTY_ID and G13Penalty.SCHOOL_DISTRICT_ID = G48ClsPenalty.SCHOOL_DISTRICT_ID "
            "and G13Penalty.SCHOOL_ID = G48ClsPenalty.SCHOOL_ID "
            "inner join GKClsPenaltyO31 on G48ClsPenalty.FISCAL_YEAR = GKClsPenaltyO31.FISCAL_YEAR and G48ClsPenalty.PERIOD_ID = GKClsPenaltyO31.PERIOD_ID "
            "and G48ClsPenalty.COUNTY_ID = GKClsPenaltyO31.COUNTY_ID and G48ClsPenalty.SCHOOL_DISTRICT_ID = GKClsPenaltyO31.SCHOOL_DISTRICT_ID "
            "and G48ClsPenalty.SCHOOL_ID = GKClsPenaltyO31.SCHOOL_ID "
            "inner join GKPenalty on GKClsPenaltyO31.FISCAL_YEAR = GKPenalty.FISCAL_YEAR and GKClsPenaltyO31.PERIOD_ID = GKPenalty.PERIOD_ID "
            "and GKClsPenaltyO31.COUNTY_ID = GKPenalty.COUNTY_ID and GKClsPenaltyO31.SCHOOL_DISTRICT_ID = GKPenalty.SCHOOL_DISTRICT_ID "
            "and GKClsPenaltyO31.SCHOOL_ID = GKPenalty.SCHOOL_ID "
            "where upper(EdpNumber.TableName) = 'GKPENALTY'");
        // Each pass adds four conditions and four values in the order year, period, county,
        // district, so 16 values are bound in total. Changing the order in the SQL text means
        // changing it in the list of values as well.
        for (const char* t : {"G13Penalty", "GKPenalty", "G48ClsPenalty", "GKClsPenaltyO31"}) {
            q.sql += QStringLiteral(" and %1.FISCAL_YEAR = ? and %1.PERIOD_ID = ? and %1.COUNTY_ID = ? and %1.SCHOOL_DISTRICT_ID = ?")
                         .arg(QLatin1String(t));
            q.params << qlonglong(r.reportYear) << qlonglong(r.reportPeriod) << qlonglong(r.countyId) << qlonglong(r.leaCode);
        }
        return q;
    }
    if (KEY == QLatin1String("BRLSDNSCHS"))
        return lineItems(table, districtFilter(r), KEY);
    // Descending order puts the type 2 rows ahead of type 1. SetNshsAllowanceTotals treats these
    // as elementary and high.
    if (KEY == QLatin1String("BRLSDNSHS"))
        return lineItems(table, districtFilter(r), KEY, QStringLiteral(" order by type desc"));
    if (KEY == QLatin1String("SECOSTPOOL")) {
        const Filter f = districtSchoolFilter(r);
        return {QStringLiteral("select * from ") + table + QStringLiteral(" where") + f.sql, f.params, false};
    }
    // Covers the whole county, so neither district nor school is filtered. Type 0 reads as NPS;
    // any other value, and Null as well, falls to the else and reads as NPA.
    if (KEY == QLatin1String("SENPSLCIREPORT")) {
        return {QStringLiteral("select (case when NpsNpaTypeID=0 then 'NPS' else 'NPA' end) as NpsNpaTypeID1, * from ") + table +
                    QStringLiteral(" where fiscal_year = ? and county_id = ? and period_id = ?"),
                {qlonglong(r.reportYear), qlonglong(r.countyId), qlonglong(r.reportPeriod)}, false};
    }
    if (KEY == QLatin1String("SENPSLCIESTIMATEREPORT") || KEY == QLatin1String("SESNFESTIMATEREPORT")) {
        const bool snf = KEY == QLatin1String("SESNFESTIMATEREPORT");
        // Both estimates rename their own columns to the same series A1 to a12. cert_key is picked
        // for the SNF estimate only; mPrintRevReport tests for that field before it reads it.
        const QString cols = snf ? QStringLiteral("NPS.SpEdCosts as a2, NPS.ELEM1 as a3, NPS.HIGH1 as A4, NPS.ELEM2 as a5, "
                                                  "NPS.HIGH2 as a6, NPS.TotsnfAda as a7, NPS.RevenueLimit as A8, NPS.Deduction as A9, "
                                                  "NPS.SNFTuitionCostSubTot as A10, NPS.RelatedCosts as a11, NPS.Total as a12, "
                                                  "NPS.COUNTY_ID, NPS.cert_key as cert_key")
                                 : QStringLiteral("NPS.TuitionCosts as a2, NPS.ELEM1 as a3, NPS.HIGH1 as A4, NPS.ELEM2 as a5, "
                                                  "NPS.HIGH2 as a6, NPS.TotNPSLCIAda as a7, NPS.RevenueLimit as A8, "
                                                  "NPS.Deduction as A9, NPS.NPSTuitionCostSubTot as A10, NPS.RelatedCosts as a11, "
                                                  "NPS.Total as a12, NPS.COUNTY_ID");
        // There is no county condition: the row's COUNTY_ID may differ from the requested county,
        // and writeNpsLciEstimateCaptions compares the two to decide on the notes. The join
        // supplies LEA_TYPE, which that method also needs, and drops an LEA that has no qor_leas
        // row for the year.
        return {QStringLiteral("select QOR.LEA_TYPE, NPS.ADA as A1, ") + cols + QStringLiteral(" from ") + table +
                    QStringLiteral(" NPS inner join qor_leas QOR on NPS.SCHOOL_ID = QOR.SCHOOL_ID and NPS.SCHOOL_DISTRICT_ID = "
                                   "QOR.SCHOOL_DISTRICT_ID and NPS.COUNTY_ID = QOR.COUNTY_ID and NPS.FISCAL_YEAR = QOR.FISCAL_YEAR "
                                   "where NPS.FISCAL_YEAR = ? and NPS.SCHOOL_DISTRICT_ID = ? and NPS.SCHOOL_ID = ? and NPS.PERIOD_ID = ?"),
                {qlonglong(r.reportYear), qlonglong(r.leaCode), qlonglong(r.schoolId), qlonglong(r.reportPeriod)}, false};
    }
    if (KEY == QLatin1String("SENPSLCIESTIMATEREPORTSUMMARY2")) {
        // Selected by AU_County, so LEAs of other counties can be included. SQL's substr counts
        // from 1: a district region of 1207 gives the code 07, and the rows are sorted by that
        // code as text.
        return {QStringLiteral("select SCHOOL_DISTRICT_ID, DistrictName, Total as a12, substr(selpa_districtregion,3,2) as coder from ") +
                    table + QStringLiteral(" where fiscal_year = ? and AU_County = ? and period_id = ? order by coder asc"),
                {qlonglong(r.reportYear), qlonglong(r.countyId), qlonglong(r.reportPeriod)}, false};
    }
    // The grouped families read flat rows in group order; the layout groups them.
    if (KEY == QLatin1String("ADASCICS") || KEY == QLatin1String("ADASCICSN")) {
        QString sql = QStringLiteral("select * from ") + table +
                      QStringLiteral(" where county_id = ? and school_id = ? and fiscal_year = ? and period_id = ?");
        // The same list of adjustment keys stands in adaScicsRatio. The two must stay equal, or
        // the printed ratio would be worked out over other rows than those listed above it.
        if (KEY == QLatin1String("ADASCICSN"))
            sql += QStringLiteral(" and adaadjustmentkey in ('A-19','A-20','A-33','A-34','A-41','A-42','A-43','A-44')");
        return {sql + QStringLiteral(" order by SCHOOL_ID, SCHOOL_NAME"),
                {qlonglong(r.countyId), qlonglong(r.schoolId), qlonglong(r.reportYear), qlonglong(r.reportPeriod)}, true};
    }
    if (KEY == QLatin1String("SCHA")) {
        return {QStringLiteral("select * from ") + table +
                    QStringLiteral(" where county_id = ? and school_district_id = ? and fiscal_year = ? and period_id = ? order by rop, ROPNAME"),
                {qlonglong(r.countyId), qlonglong(r.leaCode), qlonglong(r.reportYear), qlonglong(r.reportPeriod)}, false};
    }
    if (KEY == QLatin1String("INLIEUPROPTAX")) {
        // For this key the LEA code is bound to school_id, and writeCharterNumber does the same in
        // its own lookup. ADA is the sum of the five grade spans of a row and is Null when one of
        // them is.
        return {QStringLiteral("select (KinderADA+G1to3ADA+G4to6ADA+G7to8ADA+G9to12ADA) as ADA, * from ") + table +
                    QStringLiteral(" where county_id = ? and school_id = ? and fiscal_year = ? and period_id = ? "
                                   "order by SCHOOL_ID, SCHOOL_NAME, res_school_district_name"),
                {qlonglong(r.countyId), qlonglong(r.leaCode), qlonglong(r.reportYear), qlonglong(r.reportPeriod)}, false};
    }
    if (KEY == QLatin1String("BASICAIDCHOICECALCULATION") || KEY == QLatin1String("BASICAIDSUPPLEMENTCALCULATION")) {
        // Takes only the district's own rows, stored under school 0, and ignores the school of the
        // request. The sort columns follow the grouping, so equal factors stay together.
        return {QStringLiteral("select * from ") + table +
                    QStringLiteral(" where school_district_id = ? and county_id = ? and school_id = 0 and fiscal_year = ? and "
                                   "period_id = ? order by county_id, ConstantFactor, deficitfactor1, deficitfactor2, "
                                   "res_school_district_name"),
                {qlonglong(r.leaCode), qlonglong(r.countyId), qlonglong(r.reportYear), qlonglong(r.reportPeriod)}, false};
    }
    if (oneOf(KEY, {"ROCPALLSMALLSCHL", "ROCPALL", "ROCPALLSMALL"}))
        return lineItems(table, districtFilter(r), KEY);
    // One table serves several layouts here, so the key alone cannot name the line items and the
    // layout does: rptCtySuppIns2 gives CTYSUPPINS2. Another layout on the same table drops to the
    // last line and uses CTYSUPPINS.
    if (KEY == QLatin1String("CTYSUPPINS") && oneOf(layout, {"RPTCTYSUPPINS1", "RPTCTYSUPPINS2"}))
        return lineItems(table, districtSchoolFilter(r), fromFourth);
    if (KEY == QLatin1String("SUPPINS") && oneOf(layout, {"RPTSUPPINS1", "RPTSUPPINS2", "RPTSUPPINS3", "RPTSUPPINS4"}))
        return lineItems(table, districtSchoolFilter(r), fromFourth);
    // For rptRevLtAdjVelloran the line items are those named REVLTADJVELLORAN, while the figures
    // still come from the REVLTADJ table.
    if (KEY == QLatin1String("REVLTADJ") && oneOf(layout, {"RPTREVLTADJVELLORAN", "RPTREVLTADJFERNHOLLOW", "RPTREVLTADJBRIMSOL"}))
        return lineItems(table, districtSchoolFilter(r), fromFourth);
    if (KEY == QLatin1String("PERSSFTY") && layout == QLatin1String("RPTPERS"))
        return lineItems(table, districtSchoolFilter(r), QStringLiteral("PERS"));
    // The fallback for the remaining keys: filtered by district and school, with line items stored
    // under the key itself. A new key that reaches this point prints only if EdpNumber has a row
    // of that name.
    return lineItems(table, districtSchoolFilter(r), KEY);
}

// Reads the current row of rows, so the caller must have moved to the first one. With b11 = 10,
// RegChartADA = 200 and d3 = 40 the labels show 10.00, 210.00, 40.00 and 250.00; block grant
// figures adding up to 50 bring LABEL45 to 300.00. Sums are taken on the unrounded values, so a
// printed total can differ by 0.01 from the sum of the printed parts.
void SetRlAdaTotals(Report& report, const Recordset& rows)
{
    auto v = [&](const char* c) { return number(rows.value(QLatin1String(c))); };
    // A Null column counts as 0: the batch leaves columns of lines that do not apply empty.
    const double b11 = v("AnnNonPubADA") + v("ExtAnnNonPubADA") + v("AnnCommADA") + v("P2CtySpEdADA") +
                       v("CountyOfficeSplClass") + v("P2CtyCommADA") + v("AnnCtyNpsLci") + v("AnnCtyNpsLciExt") +
                       v("SpEdNpNs56366") + v("ExtSpEdNpNs56366");
    const double d3 = v("ElemAda1") + v("HIGHada1");
    const QString f = QStringLiteral("#,##0.00");
    report.control(kDetail, "LABEL21").setCaption(vb::Format(b11, f));
    report.control(kDetail, "LABEL42").setCaption(vb::Format(v("RegChartADA") + b11, f));
    report.control(kDetail, "LABEL22").setCaption(vb::Format(d3, f));
    report.control(kDetail, "LABEL23").setCaption(vb::Format(b11 + v("RegChartADA") + d3, f));
    report.control(kDetail, "LABEL45")
        .setCaption(vb::Format((v("ADABgEhs") + v("ADABgUNRes") + v("ADABgCounty") + v("P2CharterADAfundedthruBGnotSubmitted")) +
                                   (b11 + v("RegChartADA") + d3),
                               f));
}

void SetNshsAllowanceTotals(Report& report, long leaCode, long fiscalYear, long periodId)
{
    auto sums = [&](int type) {
        // A select of sums without group by returns exactly one row, even if nothing matches, so
        // moveFirst has a row to go to. The sums are then Null, which number() turns into 0. The
        // casts are there because a plain long is ambiguous among QVariant's constructors.
        Recordset s = query(QStringLiteral("select sum(PYAnnSsHADA) as PyADA, sum(SsHighAllow1) as PyVal, sum(SsADA) as CYADA, "
                                           "sum(SsHighAllow) as CyVal from brlsdnshs where type = ? and school_district_id = ? "
                                           "and fiscal_year = ? and period_id = ?"),
                            {type, qlonglong(leaCode), qlonglong(fiscalYear), qlonglong(periodId)});
        s.moveFirst();
        // The places are fixed and used by index below: 0 prior-year allowance, 1 current-year
        // allowance, 2 prior-year ADA, 3 current-year ADA.
        return std::array<double, 4>{number(s.value("PyVal")), number(s.value("CyVal")), number(s.value("PyADA")),
                                     number(s.value("CYADA"))};
    };
    const auto high = sums(1);
    const auto elem = sums(2);
    const QString whole = QStringLiteral("#,##0");
    const QString ada = QStringLiteral("#,##0.00");
    auto set = [&](const char* name, double value, const QString& f) {
        report.control(kReportFooter, QLatin1String(name)).setCaption(vb::Format(value, f));
    };
    set("FHT", high[0], whole);
    set("FHTC", high[1], whole);
    set("lblPyElemADA", elem[2], ada);
    set("lblCyElemADA", elem[3], ada);
    set("lblPyHighADA", high[2], ada);
    set("lblCyHighADA", high[3], ada);
    set("FET", elem[0], whole);
    set("FETC", elem[1], whole);
    // The larger of the two grand totals wins, not the larger figure of each type. With high 100
    // and 120 and elementary 50 and 20, the totals are 150 and 140, so TRTotal shows 150, not 170.
    const double py = high[0] + elem[0];
    const double cy = high[1] + elem[1];
    set("GT", py, whole);
    set("GTC", cy, whole);
    set("TRTotal", py > cy ? py : cy, whole);
    Recordset ids = query(QStringLiteral("select lineItem7, lineItem8, lineItem9, lineItem10, lineItem11, lineItem12 "
                                         "from EdpNumber where upper(TableName) = 'BRLSDNSHS'"));
    if (ids.recordCount() > 0) {
        ids.moveFirst();
        // Columns are read by position, so the order in the select matters: lineItem7 goes to
        // lblDataID1 and lineItem12 to lblDataID6. Without an EdpNumber row the labels keep the
        // text of the layout.
        for (int i = 0; i < 6; ++i)
            report.control(kReportFooter, QStringLiteral("lblDataID%1").arg(i + 1)).setCaption(text(ids.value(i)));
    }
}

namespace {

// ---- caption stages of the routine ---------------------------------------------------------

bool otherMode()
{
    return gGlobalParam.ReconciliationMode || gGlobalParam.ForecastingMode;
}

// Keys whose header shows the charter school's identity under any variant. Each one needs
// charterRow set in revReportQuery; otherwise the charter lookup is skipped and
// takeCharterIdentity refuses the print.
const std::initializer_list<const char*> kCharterKeys = {
    "CATBLKFUNDEHS", "BLKFUND", "CATBLKFUNDCOE", "ADARLR", "ADARLNR", "BLKFUNDEHS", "CATBLKFUND", "WSCSBG", "ADASCICSN",
    "ADASCICS", "ADACOE", "ADAEHS", "ADABGUR", "ADABGUNR", "ADABGCOEALLOCATION", "ADAPENALTYFACTOREHS",
    "ADAPENALTYFACTORBGU", "ADAPENALTYFACTORRL", "ADAPENALTYFACTORBGCOE", "ADATRACKEHS", "ADATRACKBGU", "ADATRACKRL",
    "ADATRACKBGCOE", "BLOCKGRANTRLTRACK", "BLOCKGRANTBGCOETRACK", "BLOCKGRANTBGUTRACK", "BLOCKGRANTEHSTRACK",
    "ADAATTCOECHCSSE", "CATBLKFUNDEHSTRACK", "CATBLKFUNDBGUTRACK", "CATBLKFUNDRLTRACK", "CATBLKFUNDBGCOETRACK", "ADACSBA"};

// Keys for which mPrintRevReport does not look for a certification key. Four of them print a data
// ID in the report footer instead.
const std::initializer_list<const char*> kNoCertificate = {
    "BASICAIDSUPPLEMENTFUNDING", "BASICAIDSUPPLEMENTCALCULATION", "BASICAIDCHOICECALCULATION", "G48CLSPENALTY", "SCHA",
    "ADASCICSN", "ADASCICS", "INLIEUPROPTAX", "AB602", "SENPSLCIESTIMATEREPORT", "SENPSLCIESTIMATEREPORTSUMMARY2"};

void writeHeaderAndFooter(Report& report, const PrintRequest& r, const QString& KEY)
{
    if (KEY != QLatin1String("AB602"))
        report.control(kHeading, "lblformname").setCaption(r.reportHeading);
    // Cuts the first two characters of the year text: 2003-04 would print as 03-04. Text of two
    // characters or fewer leaves only the prefix.
    report.control(kHeading, "LBLFISCALYEAR").setCaption(QStringLiteral("Fiscal Year: ") + r.fiscalYearText.mid(2));
    // Periods 1 and 2 print as P-1 and P-2 and period 3 as Annual. Any other number leaves the
    // caption that the layout came with.
    if (r.reportPeriod == 1 || r.reportPeriod == 2)
        report.control(kHeading, "LBLPERIOD").setCaption(QStringLiteral("P-") + QString::number(r.reportPeriod));
    else if (r.reportPeriod == 3)
        report.control(kHeading, "LBLPERIOD").setCaption(QStringLiteral("Annual"));
    report.control(kFooter, "lblVersion").setCaption(QString::number(r.reportYear) + QStringLiteral("-") + tv::versionText());
    if (otherMode())
        report.control(kHeading, "lblCertKey").setVisible(false);
    report.control(kFooter, "label4").setCaption(tv::report::productLine(otherMode()));
}

// Replaces name, code and school in lea with those of the charter's row, so that the window
// caption, the district header and the later lookups speak of the charter school. Requests that
// are neither variant 4 nor under a charter key leave lea as the caller filled it.
void takeCharterIdentity(Report& report, const PrintRequest& r, const QString& KEY, const Recordset& charter, RevLea& lea)
{
    const bool charterKey = oneOf(KEY, kCharterKeys);
    if (!charterKey && r.reportVariant != 4)
        return;
    // A charter print without a charter row is stopped by the exception, since the header would
    // otherwise show the identity taken from the request.
    if (charter.recordCount() < 1)
        throw ReportError(QStringLiteral("The school %1 is no open charter school.").arg(r.schoolId));
    Recordset row = charter;
    row.moveFirst();
    lea.name = text(row.value("school_district_name"));
    lea.code = row.value("school_district_id").toLongLong();
    lea.school = row.value("school_id").toLongLong();
    // The layouts of the charter keys need nothing more. What follows is for variant 4 on other
    // tables, whose layouts are shared with district prints and keep the school's controls hidden.
    if (charterKey)
        return;
    for (const char* name : {"lblSName", "txtSid", "txtSName"})
        report.control(kDetail, QLatin1String(name)).setVisible(true);
    // rptSuppIns3 serves both the district and the charter title, so the label is switched off for
    // the charter one here and not in the layout.
    if (r.reportTitle.toUpper() == QLatin1String("(DIRECT-FUNDED) CHARTER SCHOOL PUPIL PROMOTION AND RETENTION FOR GRADES 2-9"))
        report.control(kDetail, "Label10").setVisible(false);
}

} // namespace

// Expects lea as takeCharterIdentity left it; called earlier, a charter print would carry the
// requesting LEA's name and code.
void writeDistrictHeader(Report& report, const PrintRequest& r, const QString& KEY, const RevLea& lea)
{
    if (KEY == QLatin1String("AB602")) {
        Recordset q = query(QStringLiteral("select * from qor_leas where county_id = ? and school_district_id = ? and school_id = ? "
                                           "and fiscal_year = ?"),
                            {qlonglong(r.countyId), qlonglong(lea.code), qlonglong(lea.school), qlonglong(r.reportYear)});
        if (q.recordCount() > 0) {
            q.moveFirst();
            report.control(kHeading, "lblDistrictName").setCaption(QStringLiteral("District : ") + text(q.value("selpa_au_name")));
            report.control(kHeading, "lblSelpaName").setCaption(QStringLiteral("SELPA Name : ") + text(q.value("SELPA_Name")));
            // The first two characters of the district region are the SELPA code: 1207 prints as
            // 12. The summary query in revReportQuery sorts by the two characters that follow.
            report.control(kHeading, "lblSelpaCode")
                .setCaption(QStringLiteral("SELPA Code : ") + text(q.value("SELPA_districtregion")).left(2));
        }
    } else if (KEY == QLatin1String("SENPSLCIESTIMATEREPORTSUMMARY2")) {
        // The summary covers a whole county unit, so the county's name stands where other reports
        // name a district.
        report.control(kHeading, "lblDistrictName").setCaption(QStringLiteral("District: ") + r.countyName);
    } else {
        report.control(kHeading, "lblDistrictName").setCaption(QStringLiteral("District: ") + lea.name);
    }
    // At least two digits: county 7 prints as 07.
    report.control(kHeading, "lblCountyID").setCaption(vb::Format(qlonglong(r.countyId), QStringLiteral("00")));
    report.control(kHeading, "lblCountyName").setCaption(QStringLiteral("County: ") + r.countyName);
    // The exemption keeps case: only the key as the catalogue spells it.
    if (r.tableKey != QLatin1String("CS_BA"))
        report.control(kHeading, "lblDistrictID").setCaption(QString::number(lea.code));
}

void writeHighRiskYouth(Report& report, const PrintRequest& r)
{
    // The report year's parameters, not whichever row comes first.
    Recordset p = query(QStringLiteral("select * from Param where fiscal_year = ?"), {qlonglong(r.reportYear)});
    // The rates are part of the captions, so a year without parameters ends the print with an
    // error and no caption is written with a gap in it.
    if (p.recordCount() < 1)
        throw ReportError(QStringLiteral("There are no state parameters for %1.").arg(r.reportYear));
    p.moveFirst();
    // Hourly rates go in as stored, while caps get thousands separators and no decimals: 25000
    // becomes 25,000. The A lines read the columns ending in FT, the B lines those ending in TY.
    auto rate = [&](const char* c) { return text(p.value(QLatin1String(c))); };
    auto cap = [&](const char* c) { return vb::Format(p.value(QLatin1String(c)), QStringLiteral("#,##0")); };
    report.control(kDetail, "LabelA3").setCaption("Funding for Supplemental Academic Hours (A-2 * $" + rate("HRiskAcaPerHrFT") + ")");
    report.control(kDetail, "LabelA7").setCaption("Funding for Non-academic Supervised Activity Hours (A-6 * $" + rate("HRiskNonAcaPerHrFT") + ")");
    report.control(kDetail, "LabelA11").setCaption("Program Cap (A-11 * $" + cap("HRiskEnrCapFT") + ")");
    report.control(kDetail, "LabelB3").setCaption("Funding for Supplemental Academic Hours (B-2 * $" + rate("HRiskAcaPerHrTY") + ")");
    report.control(kDetail, "LabelB7").setCaption("Funding for Non-academic Supervised Activity Hours (B-6 * $" + rate("HRiskNonAcaPerHrTY") + ")");
    report.control(kDetail, "LabelB11").setCaption("Program Cap (B-11 * $" + cap("HRiskEnrCapTY") + ")");
}

static void writeSelpaNames(Report& report, const PrintRequest& r, const RevLea& lea)
{
    Recordset q = query(QStringLiteral("select * from qor_leas where county_id = ? and school_district_id = ? and school_id = ? "
                                       "and fiscal_year = ?"),
                        {qlonglong(r.countyId), qlonglong(lea.code), qlonglong(lea.school), qlonglong(r.reportYear)});
    // A missing LEA row is no error here: the three captions keep their layout text and the print
    // goes on.
    if (q.recordCount() < 1)
        return;
    q.moveFirst();
    report.control(kHeading, "lblName").setCaption(text(q.value("SELPA_Name")));
    report.control(kHeading, "lblAu").setCaption(text(q.value("SELPA_AU_Name")));
    report.control(kHeading, "lblLea").setCaption(text(q.value("school_district_name")));
}

// The placement estimate's line captions for a county office's row or print, and the notes on
// the revenue limit deduction, shown only where an LEA lies outside the SELPA unit's county.
static void writeNpsLciEstimateCaptions(Report& report, const PrintRequest& r, const QString& KEY, const Recordset& rows)
{
    if (KEY == QLatin1String("SENPSLCIESTIMATEREPORT")) {
        Recordset row = rows;
        row.moveFirst();
        // Either the LEA of the row is of type 2, or a user of group 2 is printing the LEA it is
        // logged on as. LEA_TYPE is only in the rows because the estimate's query joins qor_leas.
        const bool office = row.value("LEA_TYPE").toInt() == 2 ||
                            (gGlobalParam.LogonUserGroup == 2 && qlonglong(gGlobalParam.DistrictID) == qlonglong(r.leaCode));
        if (office) {
            const char* const captions[][2] = {
                {"Item76", "Non-Public Schools / Licensed Children's Institution - Elementary"},
                {"Item84", "Non-Public Schools / Licensed Children's Institution - High"},
                {"Item109", "Non-Public Schools / Licensed Children's Institution Extended Year - Elementary"},
                {"Item117", "Non-Public Schools / Licensed Children's Institution Extended Year - High"},
            };
            for (const auto& c : captions)
                report.control(kDetail, QLatin1String(c[0])).setCaption(QLatin1String(c[1]));
        }
        // COUNTY_ID is the county of the LEA's own row. If it equals the requested county, the
        // notes have nothing to explain and are hidden; otherwise they stay as the layout shows
        // them.
        if (row.value("COUNTY_ID").toLongLong() == qlonglong(r.countyId)) {
            report.control(kDetail, "lblNote1").setVisible(false);
            report.control(kDetail, "lblNote2").setVisible(false);
        }
    } else if (KEY == QLatin1String("SENPSLCIESTIMATEREPORTSUMMARY2")) {
        // One row from another county is enough to keep both notes. They sit in Section4 of the
        // summary layout, not in the detail section as on the single estimate.
        const Recordset outside = query(QStringLiteral("select COUNTY_ID from SeNpsLciEstimateReport where AU_County = ? "
                                                       "and COUNTY_ID <> ?"),
                                        {qlonglong(r.countyId), qlonglong(r.countyId)});
        if (outside.recordCount() < 1) {
            report.control(QStringLiteral("Section4"), "lblNote1").setVisible(false);
            report.control(QStringLiteral("Section4"), "lblNote2").setVisible(false);
        }
    }
}

// Called for each print, whatever its key. An LEA that is not an open charter school finds no row
// and returns quietly, so the control is only touched when there is a number to write.
void writeCharterNumber(Report& report, const PrintRequest& r, const QString& KEY, const RevLea& lea)
{
    // The in-lieu tax request carries the school's ID in its LEA code, so lea.code is matched with
    // school_id and the district is left out. The other keys use district and school as they stand
    // in lea.
    Recordset q = KEY == QLatin1String("INLIEUPROPTAX")
                      ? query(QStringLiteral("select * from qor_leas where county_id = ? and school_id = ? and fiscal_year = ? "
                                             "and charter_id = 'Y' and stat_type = 'OPEN' and lea_type = 4"),
                              {qlonglong(r.countyId), qlonglong(lea.code), qlonglong(r.reportYear)})
                      : query(QStringLiteral("select * from qor_leas where county_id = ? and school_district_id = ? and "
                                             "school_id = ? and fiscal_year = ? and charter_id = 'Y' and stat_type = 'OPEN' "
                                             "and lea_type = 4"),
                              {qlonglong(r.countyId), qlonglong(lea.code), qlonglong(lea.school), qlonglong(r.reportYear)});
    if (q.recordCount() < 1)
        return;
    q.moveFirst();
    const QString section = oneOf(KEY, {"ADASCICS", "ADASCICSN", "INLIEUPROPTAX"}) ? QStringLiteral("Section4") : kDetail;
    // Padded to four digits, so charter 57 prints as 0057.
    report.control(section, "lblCharterNumber").setCaption(vb::Format(q.value("charter_No"), QStringLiteral("0000")));
}

QString adaScicsRatio(const PrintRequest& r)
{
    const QString KEY = r.tableKey.toUpper();
    if (KEY != QLatin1String("ADASCICS") && KEY != QLatin1String("ADASCICSN"))
        return {};
    // A ratio of sums, not an average of row ratios: class ADA of 450 over a total of 600 gives
    // 0.750. Without matching rows both sums are Null, the condition is not met and the result is
    // 0.
    QString sql = QStringLiteral("select case when sum(TotalReportedADA)>0 then round(1.0*sum(ClassTotalReportedADA)/"
                                 "sum(TotalReportedADA),3) else 0 end as dTOT from ADAScics where county_id = ? "
                                 "and school_id = ? and fiscal_year = ? and period_id = ?");
    if (KEY == QLatin1String("ADASCICSN"))
        sql += QStringLiteral(" and adaadjustmentkey in ('A-19','A-20','A-33','A-34','A-41','A-42','A-43','A-44')");
    Recordset d = query(sql, {qlonglong(r.countyId), qlonglong(r.schoolId), qlonglong(r.reportYear), qlonglong(r.reportPeriod)});
    if (d.recordCount() < 1)
        return {};
    d.moveFirst();
    // Still possible when the total is positive but each class figure is Null; the caption then
    // stays blank.
    if (d.value("dTOT").isNull())
        return {};
    return vb::Format(vb::RoundHalfUp(d.value("dTOT").toDouble(), 3), QStringLiteral("###,#0.000"));
}

QString mPrintRevReport(const PrintRequest& r)
{
    const QString KEY = r.tableKey.toUpper();
    const QString TITLE = r.reportTitle.toUpper();
    QString result;
    QString abandoned;
    const bool done = tv::runAction(QStringLiteral("modCOE"), QStringLiteral("mPrintRevReport"), [&] {
        // Cleared inside the body, so that if runAction runs it again no text from an earlier try
        // is left. Report, rows and lea are local to the body for the same effect: a new try
        // starts from a new layout.
        result.clear();
        bool districtOnly = false;
        QString designer = revReportLayoutForTitle(r.reportTitle, r.leaCode, &districtOnly);
        std::unique_ptr<Report> report;
        // The title takes precedence over the key, because one table can print on several layouts.
        // The key is not tried for a district-only title, or another district would get the
        // general layout in place of no print.
        if (!designer.isEmpty())
            report = tv::report::CreateReport(designer);
        else if (!districtOnly)
            report = GetReport(r.tableKey);
        if (!report) {
            // A district-only title for another district prints nothing and says nothing.
            if (!districtOnly) {
                result = noPrintedLayout(r.reportTitle);
                countFailed(result);
            }
            return;
        }
        // A key outside the result tables is refused before anything is read.
        if (!isRevResultTable(r.tableKey)) {
            tv::showMessage(QStringLiteral("The report key %1 is not a result table; nothing is printed.").arg(r.tableKey));
            return;
        }
        // Uses the name of the layout actually created, whichever way it was chosen, since that
        // name decides the line items for several keys.
        const RevReportQuery q = revReportQuery(r, report->name());
        const QString ratio = adaScicsRatio(r);
        Recordset charter;
        if (q.charterRow)
            charter = query(QStringLiteral("select * from qor_leas where school_id = ? and charter_id = 'Y' and stat_type = 'OPEN' "
                                           "and fiscal_year = ?"),
                            {qlonglong(r.schoolId), qlonglong(r.reportYear)});
        Recordset rows = query(q.sql, q.params);
        // An empty result is an outcome of its own, counted apart from failures, and nothing has
        // been shown or printed by then.
        if (rows.recordCount() < 1) {
            result = QStringLiteral("No Records to Print");
            countNothingToPrint(result);
            return;
        }
        rows.moveFirst();
        if (oneOf(TITLE, kSingleTrackTitles)) {
            const QVariant factor = rows.value("SinglePenaltyFactor");
            // A factor of exactly 0 means there is no single-track adjustment to print, so it is
            // reported like an empty result. A Null factor does not stop the print.
            if (!factor.isNull() && factor.toDouble() == 0) {
                result = QStringLiteral("No Records to Print");
                countNothingToPrint(result);
                return;
            }
            if (KEY == QLatin1String("WSCSBG")) {
                // The layout serves more than one table; for this key the two boxes are pointed at
                // the column names that its rows use.
                report->control(kDetail, "txtActinLieuPropTax").setDataField(QStringLiteral("TotTax"));
                report->control(kDetail, "txtTotStAidBG").setDataField(QStringLiteral("TotStAid"));
            }
        }
        report->setDataSource(rows);
        // rows still stands on its first row from the moveFirst above, and that is the row the
        // totals are taken from.
        if (KEY == QLatin1String("BRLSDRLADA"))
            SetRlAdaTotals(*report, rows);
        if (KEY == QLatin1String("BRLSDNSHS"))
            SetNshsAllowanceTotals(*report, r.leaCode, r.reportYear, r.reportPeriod);
        writeHeaderAndFooter(*report, r, KEY);

        // Starts as the LEA of the request. The caption below uses lea.name and must therefore
        // come after takeCharterIdentity.
        RevLea lea{r.districtName, r.leaCode, r.schoolId};
        takeCharterIdentity(*report, r, KEY, charter, lea);
        report->setCaption(r.reportTitle + " \\ " + QString::number(r.reportYear) + " \\ " + QString::number(r.reportPeriod) +
                           " \\ " + r.countyName + " \\ " + lea.name);
        // Worked out earlier over the whole selection, because the rows are one per adjustment and
        // none of them holds the overall ratio.
        if (KEY == QLatin1String("ADASCICS") || KEY == QLatin1String("ADASCICSN"))
            report->control(QStringLiteral("Section5"), "lblDtot").setCaption(ratio);
        // The placements print with their SELPA district column; the screen's own layout also
        // draws the line under it.
        if (KEY == QLatin1String("SENPSLCI") || KEY == QLatin1String("SENPSLCIREPORT")) {
            report->control(kDetail, "Text8").setDataField(QStringLiteral("SCHOOL_DISTRICT_ID")).setVisible(true);
            report->control(kHeading, "lbldistrictName").setVisible(false);
            if (KEY == QLatin1String("SENPSLCI"))
                report->control(kDetail, "Line3").setVisible(true);
            report->control(kDetail, "label21").setVisible(true);
        }
        // The claims with the cost pool batch's results: the threshold and excess-cost lines and
        // the SELPA district column that the claim form's own print leaves hidden.
        if (KEY == QLatin1String("SECOSTPOOL")) {
            for (const char* name : {"label7", "label8", "label10", "label11", "label12", "label13", "label14", "label15",
                                     "label16", "lbl1", "lbl2", "lbl3", "Text2", "Text3", "Text4", "Text5", "Text6"})
                report->control(kDetail, QLatin1String(name)).setVisible(true);
            report->control(kDetail, "Text6").setDataField(QStringLiteral("SCHOOL_DISTRICT_ID"));
            for (const char* name : {"Line2", "Line3", "Line4", "Line5"})
                report->control(kDetail, QLatin1String(name)).setVisible(true);
            report->control(kHeading, "lbldistrictName").setVisible(false);
        }
        report->setWindowSize(QSize(740, 520));
        if (oneOf(KEY, kNoCertificate)) {
            // These four show an ID from EdpNumber, which their queries do not join, so it is read
            // separately. Without a row or with a Null value the label keeps its layout text.
            if (oneOf(KEY, {"SCHA", "INLIEUPROPTAX", "BASICAIDCHOICECALCULATION", "BASICAIDSUPPLEMENTCALCULATION"})) {
                Recordset id = query(QStringLiteral("select lineItem1 as MyDataID from EdpNumber where upper(TableName) = ?"), {KEY});
                if (id.recordCount() > 0) {
                    id.moveFirst();
                    if (!id.value("MyDataID").isNull())
                        report->control(kReportFooter, "lblDataID").setCaption(text(id.value("MyDataID")));
                }
            }
        } else {
            // A result table without certification keys (the county's placements) has no number to print.
            const QVariant cert = rows.hasField(QStringLiteral("cert_key")) ? rows.value("cert_key") : QVariant();
            // The cast keeps the low 32 bits, so a stored 4294967295 reaches the label as -1. A
            // Null key leaves the caption alone.
            if (!cert.isNull() && cert.isValid())
                report->control(kHeading, "lblCertKey").setCaption(certificateLabelText(qint32(cert.toLongLong())));
        }
        writeDistrictHeader(*report, r, KEY, lea);
        if (KEY == QLatin1String("HIGHRISKYOUTHBP"))
            writeHighRiskYouth(*report, r);
        if (oneOf(KEY, {"SESNFESTIMATEREPORT", "SENPSLCIESTIMATEREPORT", "SENPSLCIESTIMATEREPORTSUMMARY2", "SECOSTPOOL"}))
            writeSelpaNames(*report, r, lea);
        writeNpsLciEstimateCaptions(*report, r, KEY, rows);
        writeCharterNumber(*report, r, KEY, lea);

        tv::pumpEvents();
        report->setOrientation(KEY == QLatin1String("BASICAIDSUPPLEMENTCALCULATION") ? 2 : 1);
        // A preview sets bPreviewShown; a direct print does not. Both end with the text Report
        // Printed.
        if (!r.printAtOnce) {
            report->Show();
            bPreviewShown = true;
        } else if (!report->PrintReport()) {
            // Raising an error turns a false return into the same failure path as any other step,
            // with the report's own message if it has one.
            throw ReportError(report->lastError().isEmpty() ? QStringLiteral("The report was not printed.") : report->lastError());
        }
        result = QStringLiteral("Report Printed");
    }, &abandoned);
    // A step abandoned in the error box never counts as printed.
    if (!done) {
        // Overwrites whatever the body had set before it stopped, so the caller gets the failure
        // and its cause, and the tally counts it once.
        result = QStringLiteral("Print Failed: ") + unknownCause(abandoned);
        countFailed(result);
    }
    // The pointer is optional. The caller gets the same text both ways; it is empty for a refused
    // key and for a district-only title of another district.
    if (r.resultText)
        *r.resultText = result;
    return result;
}

} // namespace tv::printing
