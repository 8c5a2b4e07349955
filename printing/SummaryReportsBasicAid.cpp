/*
 * Gathers the rows of the charter basic aid supplement and builds the layout that prints them, in
 * a county, a district and a charter version. The logon group decides both: charterBasicAidRows
 * shapes query results into levels and basicAidReportFor names the layout, so the two must read
 * the group number alike or the groups will not fit the rows. Layout groups are added from the
 * outermost to the innermost, in the order of the levels. The six ADA fields keep one order
 * throughout, because a figure meets its heading, A-1 to A-6, by position alone.
 */
#include "printing/SummaryReports.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "platform/ShapedRecordset.h"
#include "printing/EntryReportLayout.h"
#include "printing/SummaryReportsInternal.h"
#include "printing/modReports.h"

namespace tv::printing {

using tv::report::Report;
using tv::report::ReportControl;
using tv::report::Section;
using tv::report::SectionKind;

// The charter basic aid supplement: its rows and its three layouts.
namespace summary {

QString basicAidReportFor(int logonGroup)
{
    // Group 4 gets the charter layout and group 3 the district one; any other number falls through
    // to the county, just as in charterBasicAidRows.
    return QLatin1String(logonGroup == 4 ? kBasicAidCharter : logonGroup == 3 ? kBasicAidDistrict : kBasicAidCounty);
}

// Its levels: the county, the chartering districts, the counties of residence and the districts
// of residence of the logon's scope. A county office leaves out the districts of its county that
// fill the form for their charters themselves in the report year; a charter school gets its own
// rows of the report year and period.
ShapedRecordset charterBasicAidRows(const clsGlobalParam& g)
{
    tv::Connection& c = tv::sharedConnection();
    // The placeholders are filled by position, so a condition added after this text needs its
    // values added after scope, in the same order.
    const QString where = QStringLiteral(" WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?");
    const QVariantList scope{g.CountyID, g.ReportYear, g.ReportPeriod};
    const QStringList byPeriod{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID")};
    if (g.LogonUserGroup == 4) {
        const Recordset rows = c.query(QStringLiteral("SELECT * FROM csresDist") + where +
                                           QStringLiteral(" AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
                                       scope + QVariantList{g.DistrictID, g.SchoolId});
        // The charter's rows come from one query and need a single level, the county of residence.
        // The other keys are the same on every row because the query fixes them; listing them
        // keeps them among the group's fields.
        return ShapedRecordset(rows).groupBy(byPeriod + QStringList{"SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
                                                                    "RES_COUNTY_NAME"},
                                             {}, QStringLiteral("Charter"));
    }
    const bool district = g.LogonUserGroup == 3;
    QString filter;
    QVariantList params = scope;
    if (district) {
        filter = QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
        params << g.DistrictID;
    } else {
        // The subquery has two placeholders of its own, so the county's parameters become county,
        // year, period, county, year. The filter is shared by the three queries below the county
        // level, which keeps the levels to the same set of districts.
        filter = QStringLiteral(" AND SCHOOL_DISTRICT_ID NOT IN (SELECT SCHOOL_DISTRICT_ID FROM qor_leas WHERE "
                                "CS_BA_CHARTER_FILL_BY_DIST <> 0 AND COUNTY_ID = ? AND FISCAL_YEAR = ?)");
        params << g.CountyID << g.ReportYear;
    }
    // Each key list extends the one before by a level, so a child is related by its parent's keys
    // and a residence county listed under two districts stays apart.
    const QStringList byDistrict = byPeriod + QStringList{QStringLiteral("SCHOOL_DISTRICT_ID")};
    const QStringList byResCounty = byDistrict + QStringList{QStringLiteral("RES_COUNTY_ID")};
    // The county level takes the bare scope without the district filter; passing params here would
    // give more values than the statement has placeholders.
    const ShapedRecordset county(c.query(QStringLiteral("SELECT * FROM CS_County") + where, scope));
    const ShapedRecordset districts(c.query(QStringLiteral("SELECT * FROM Cs_District") + where + filter, params));
    // A district without rows has nothing to print, not an empty page under a hidden county.
    if (district && districts.isEmpty())
        return {};
    const ShapedRecordset resCounties(c.query(QStringLiteral("SELECT * FROM cs_ResCounty") + where + filter, params));
    const ShapedRecordset resRows(
        c.query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(district ? "csresDist" : "csresDist1")) + where + filter,
                params));
    ShapedRecordset resDistricts;
    // The district's groups carry no sums, since its layout adds up the detail rows in the group
    // footers. The county's groups carry theirs as Aggregate1 to Aggregate6, which its layout
    // prints as plain fields.
    if (district) {
        resDistricts = resRows.groupBy({"RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_NAME"}, {},
                                       QStringLiteral("ResDistrict"));
    } else {
        QVector<ShapedRecordset::Sum> sums;
        // The position sets the name: "ADA_TOT" is summed into Aggregate1 and "SpEdRegADA" into
        // Aggregate3. The order has to match kAdaFields, or the lines would disagree with the
        // district totals printed under the same headings.
        const char* const ada[] = {"ADA_TOT", "classada", "SpEdRegADA", "ClassADASpEd", "ExtyrADA", "ClassADAExtYr"};
        for (int i = 0; i < 6; ++i)
            sums.append({QLatin1String(ada[i]), QStringLiteral("Aggregate%1").arg(i + 1)});
        resDistricts = resRows.groupBy(byResCounty + QStringList{"RES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_NAME"},
                                       sums, QStringLiteral("ResDist"));
    }
    // A district's groups of residence districts relate to their county of residence alone.
    const QStringList groupKeys = district ? QStringList{QStringLiteral("RES_COUNTY_ID")} : byResCounty;
    // Builds the tree from the top down: county, district, county of residence, then the groups of
    // residence districts with their rows.
    return county.relate(districts, byPeriod, byPeriod, QStringLiteral("District"))
        .relate(resCounties, byDistrict, byDistrict, QStringLiteral("ResCounty"))
        .relate(resDistricts, groupKeys, groupKeys, QString::fromLatin1(district ? "ResDistrict_Grouping" : "ResDist_Grouping"));
}

namespace {

// Column order of the report: the first entry prints under A-1 and the last under A-6.
const char* const kAdaFields[] = {"ADA_TOT", "classada", "SpEdRegADA", "ClassADASpEd", "ExtyrADA", "ClassADAExtYr"};

} // namespace

// The three charter basic aid layouts: the six ADA columns A-1..A-6 beside the residence names.
std::unique_ptr<Report> buildCharterBasicAidReport(const QString& name)
{
    auto r = std::make_unique<Report>(name);
    r->setOrientation(2);
    Section& head = tv::report::addEntryReportHeading(*r);
    const int w = tv::report::entryReportWidth(*r);
    // Room for an id column of 1000 and a name column of 4000, as idAndName places them; the six
    // figures share the rest of the width evenly.
    const int labelWidth = 5000;
    const int col = (w - labelWidth) / 6;
    const int top = head.height;
    head.height = top + 300;
    for (int i = 0; i < 6; ++i)
        head.addLabel(QStringLiteral("lblLine%1").arg(i + 1), {labelWidth + col * i, top + 20, col - 40, 240},
                      QStringLiteral("A-%1").arg(i + 1))
            .fixedPitch()
            .bold()
            .size(8)
            .right();
    const QString format = QStringLiteral("#,##0.00;(#,##0.00)");
    // A county of residence prints with two digits ("07").
    auto idAndName = [](Section& s, const char* id, const char* nameField, bool bold) {
        // QLatin1String compares the text; comparing the two char pointers would test addresses
        // instead. Ids other than the county of residence get an empty format.
        const QString idFormat = QLatin1String(id) == QLatin1String("RES_COUNTY_ID") ? QStringLiteral("00") : QString();
        s.addField(QStringLiteral("txt%1").arg(QLatin1String(id)), {0, 30, 940, 220}, QLatin1String(id), idFormat)
            .fixedPitch()
            .bold(bold)
            .size(8);
        s.addField(QStringLiteral("txt%1").arg(QLatin1String(nameField)), {1000, 30, 3940, 220}, QLatin1String(nameField))
            .fixedPitch()
            .bold(bold)
            .size(8);
    };
    auto caption = [](Section& s, const QString& text) {
        // The control is named after its section, which keeps captions distinct across footers. It
        // starts at the same spot as the id field of idAndName, so a section should get one or the
        // other.
        s.addLabel(QStringLiteral("lbl%1").arg(s.name), {0, 30, 4940, 220}, text).fixedPitch().bold().size(8);
    };
    // The six values of a line, each a field or a sum of the rows below.
    auto values = [&](Section& s, const QStringList& fields, bool sum) {
        // The flag sets three things together: the sum or txt prefix, the bold type and the
        // summing itself. The list must hold at least six names, since it is read by index.
        for (int i = 0; i < 6; ++i) {
            ReportControl& f = s.addField(QStringLiteral("%1%2").arg(sum ? QStringLiteral("sum") : QStringLiteral("txt"), fields[i]),
                                          {labelWidth + col * i, 30, col - 40, 220}, fields[i], format)
                                   .fixedPitch()
                                   .size(8)
                                   .right()
                                   .bold(sum);
            if (sum)
                f.sum();
        }
    };
    QStringList ada;
    for (const char* f : kAdaFields)
        ada << QLatin1String(f);
    const QString total = QStringLiteral("Total ADA and Classroom based ADA");
    if (name.compare(QLatin1String(kBasicAidCounty), Qt::CaseInsensitive) == 0) {
        // Groups go in from the outside: county, district, county of residence, residence
        // district. Footers with height 0 take no space, so the district's is the only one that
        // prints a total.
        r->addGroup({}, QStringLiteral("COE_Header"), 300, QStringLiteral("COE_Footer"), 0);
        r->addGroup({}, QStringLiteral("District_Header"), 300, QStringLiteral("District_Footer"), 300);
        r->addGroup({}, QStringLiteral("ResCounty_Header"), 300, QStringLiteral("ResCounty_Footer"), 0);
        r->addGroup({}, QStringLiteral("ResDist_Grouping_Header"), 280, QStringLiteral("ResDist_Grouping_Footer"), 0);
        r->section(QStringLiteral("COE_Header"))
            .addField(QStringLiteral("txtCOUNTY_ID"), {0, 30, 940, 220}, QStringLiteral("COUNTY_ID"))
            .fixedPitch()
            .bold()
            .size(8);
        idAndName(r->section(QStringLiteral("District_Header")), "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", true);
        idAndName(r->section(QStringLiteral("ResCounty_Header")), "RES_COUNTY_ID", "RES_COUNTY_NAME", true);
        Section& grouping = r->section(QStringLiteral("ResDist_Grouping_Header"));
        idAndName(grouping, "RES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_NAME", false);
        // The line for a residence district stands in the group's header and shows the sums made
        // in charterBasicAidRows, so the names here must match the Aggregate names given there.
        values(grouping, {"Aggregate1", "Aggregate2", "Aggregate3", "Aggregate4", "Aggregate5", "Aggregate6"}, false);
        Section& districtTotal = r->section(QStringLiteral("District_Footer"));
        caption(districtTotal, total);
        values(districtTotal, ada, true);
        // The detail has no height and no fields, because the grouping header already prints one
        // line per residence district.
        r->addSection(SectionKind::Detail, QStringLiteral("ResDist_Detail"), 0);
    } else if (name.compare(QLatin1String(kBasicAidDistrict), Qt::CaseInsensitive) == 0) {
        r->addGroup({}, QStringLiteral("Section4"), 300, QStringLiteral("Section5"), 300);
        r->addGroup({}, QStringLiteral("Section6"), 300, QStringLiteral("Section7"), 300);
        r->addGroup({}, QStringLiteral("Section8"), 300, QStringLiteral("Section9"), 300);
        // The innermost group has no header; its line prints in the footer, Section11, where the
        // names stand beside the sums of the rows above.
        r->addGroup({}, QStringLiteral("Section10"), 0, QStringLiteral("Section11"), 280);
        idAndName(r->section(QStringLiteral("Section4")), "COUNTY_ID", "COUNTY_NAME", true);
        idAndName(r->section(QStringLiteral("Section6")), "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", true);
        idAndName(r->section(QStringLiteral("Section8")), "RES_COUNTY_ID", "RES_COUNTY_NAME", true);
        caption(r->section(QStringLiteral("Section5")), QStringLiteral("Grand Total"));
        caption(r->section(QStringLiteral("Section7")), total);
        idAndName(r->section(QStringLiteral("Section11")), "RES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_NAME", false);
        // The same six fields are summed at four levels: residence district, county of residence,
        // district and grand total. Section9 shows its sums without a caption.
        for (const char* footer : {"Section5", "Section7", "Section9", "Section11"})
            values(r->section(QLatin1String(footer)), ada, true);
        // The detail holds the figures at height 0, so the single rows take no space and the
        // footers show their sums.
        values(r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 0), ada, false);
    } else {
        // Any name other than the county's or the district's ends up here. One group per county of
        // residence is enough, and each record prints as a line of its own with a total below the
        // group.
        r->addGroup({}, QStringLiteral("Section4"), 300, QStringLiteral("Section5"), 300);
        idAndName(r->section(QStringLiteral("Section4")), "RES_COUNTY_ID", "RES_COUNTY_name", true);
        caption(r->section(QStringLiteral("Section5")), total);
        values(r->section(QStringLiteral("Section5")), ada, true);
        Section& detail = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), 280);
        idAndName(detail, "RES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_name", false);
        values(detail, ada, false);
    }
    // A default spec borrows the shared footer. Setting oneLine leaves out the E/H/T legend, which
    // frees the right half of the first line for the agency label added below.
    SummaryReportSpec page;
    page.oneLine = true;
    addSummaryPageFooter(*r, page, w);
    // Replaces the caption with "Section 1" that the default spec produced, so it has to come
    // after addSummaryPageFooter, which creates the control.
    r->control(kFooter, QStringLiteral("lblPage")).setCaption(QStringLiteral("Page %p of %P"));
    // The issuing department, where the other summaries show their legend.
    r->section(kFooter)
        .addLabel(QStringLiteral("lblAgency"), {w / 2, 90, w / 2, 220}, tv::report::agencyCaption())
        .fixedPitch()
        .bold()
        .right();
    // Only the district's summary keeps two blanks between the date and the time.
    if (name.compare(QLatin1String(kBasicAidDistrict), Qt::CaseInsensitive) != 0)
        r->control(kFooter, QStringLiteral("lblDate")).setCaption(QStringLiteral("%d %T"));
    return r;
}

} // namespace summary

} // namespace tv::printing
