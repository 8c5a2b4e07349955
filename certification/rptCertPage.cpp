/*
 * Lays out certificates from nested data: two group levels, the outer one without height, enclose
 * the statement lines. For an LEA the inner header comes first, then its detail rows, then the
 * footer, whose page break sends the next LEA to a new page. Names, codes and contact are bound
 * fields and change with the row, while year, period and county are labels holding one text at a
 * time. Init stands apart from this and touches the report window alone.
 */
#include "certification/rptCertPage.h"

#include "printing/modReports.h"

using namespace tv::report;

rptCertPage::rptCertPage() : Report(QStringLiteral("rptCertPage"))
{
    setOrientation(1);
    addSection(SectionKind::ReportHeader, QStringLiteral("Section4"), 0)
        .addLabel("lblformname", {144, 0, 4000, 240}, QString())
        .setVisible(false);

    Section& head = addSection(SectionKind::PageHeader, QStringLiteral("Section2"), 705);
    head.addLabel("Label1", {144, 0, 9936, 288}, QStringLiteral("Certification")).bold().size(12).center();
    head.addLine("Shape1", {144, 288, 9936, 0}, 30);
    // The designer's caption is the report's title token; the print sets the county.
    head.addLabel("lblCountyDist", {144, 432, 6912, 240}, QStringLiteral("%i")).bold();
    head.addLabel("lblFiscalYear", {7344, 432, 2724, 240}, QString()).bold().right();

    // The outer level is added first, so that the next one nests inside it. With header and footer
    // at height 0 it takes no room on the paper.
    addGroup({}, QStringLiteral("Section6"), 0, QStringLiteral("Section7"), 0);
    GroupLevel& lea = addGroup({}, QStringLiteral("Section8"), 675, QStringLiteral("Section9"), 1552);
    Section& h = *lea.header;
    h.addLabel("Label8", {144, 0, 1000, 240}, QStringLiteral("District:")).bold();
    h.addField("Text12", {1152, 0, 3456, 240}, "school_district_name").bold();
    h.addField("Text9", {4752, 0, 4320, 240}, "SCHOOL_NAME").bold();
    h.addLabel("lblperiod", {8208, 0, 1860, 240}, QString()).bold().right();
    h.addLabel("Label11", {144, 288, 1000, 240}, QStringLiteral("CDS CODE")).bold().noWrap();
    h.addLabel("lblCountyCode", {1152, 288, 570, 240}, QString()).bold();
    h.addField("Text10", {1728, 288, 1000, 240}, "school_district_id").bold();
    // The format has seven digit places, so that a short school code keeps its leading zeros:
    // 12345 reads 0012345.
    h.addField("Text8", {2736, 288, 1200, 240}, "school_id", "0000000").bold();
    h.addLabel("lblSchoolDistrict", {5472, 288, 400, 240}, QString()).setVisible(false);
    h.addLabel("lblDistrictCode", {5904, 288, 400, 240}, QString()).setVisible(false);
    h.addField("Text1", {7632, 288, 2445, 240}, "CERTIFICATE").bold().right();
    h.addLine("Shape2", {144, 576, 9936, 0}, 15);

    Section& f = *lea.footer;
    // The break belongs to the footer, not the header: there it falls after the statements and the
    // contact block, while on the header it would part the LEA's names from its own statements.
    f.setPageBreak(PageBreak::After);
    // One top serves the whole row. The rule is put 255 below it: 432 gives 687, which is 15 twips
    // under a box ending at 672. The last row gives 1296 + 255 = 1551, just inside the footer's
    // 1552, so a further row needs a taller Section9.
    const struct {
        const char* caption;
        const char* text;
        const char* box;
        const char* field;
        const char* line;
        int top;
    } contact[] = {{"Label2", "CONTACT NAME", "Text6", "CONTACT", "Line1", 432},
                   {"Label3", "PHONE", "Text3", "PHONE", "Line2", 720},
                   {"Label5", "FAX", "Text5", "Fax", "Line3", 1008},
                   {"Label6", "E-Mail", "Text4", "Email", "Line4", 1296}};
    for (const auto& c : contact) {
        f.addLabel(QLatin1String(c.caption), {144, c.top, 1584, 240}, QLatin1String(c.text)).bold().right();
        f.addField(QLatin1String(c.box), {1872, c.top, 4035, 240}, QLatin1String(c.field));
        f.addLine(QLatin1String(c.line), {1872, c.top + 255, 4035, 0});
    }
    f.addLabel("Label12", {6200, 432, 3000, 240}, QString()).setVisible(false);

    Section& d = addSection(SectionKind::Detail, QStringLiteral("Section1"), 1230);
    // A statement row that would run over the page end moves to the next page whole instead of
    // being split between its title and its text.
    d.setKeepTogether();
    d.addField("Text7", {144, 288, 9924, 288}, "form_TITLE1").bold().size(11).center().grow();
    d.addField("Text2", {144, 864, 9927, 288}, "CERT_CONTENT").grow();

    Section& foot = addSection(SectionKind::PageFooter, QStringLiteral("Section3"), 1215);
    foot.addLine("Line5", {144, 144, 9936, 0}, 30);
    foot.addLabel("Label13", {144, 288, 9792, 240}, agencyCaption()).bold();
    foot.addLabel("Label4", {144, 576, 6000, 240}, QStringLiteral("Corvenna")).bold();
    foot.addLabel("lblVersion", {144, 864, 1440, 240}, QString()).bold();
    // The box spans the full width so that the page number is centred on the page; the version and
    // the date share its line at either end.
    foot.addLabel("Label14", {144, 864, 9936, 240}, QStringLiteral("Page %p of %P")).bold().center();
    foot.addLabel("Label15", {7056, 864, 3024, 240}, QStringLiteral("%d  %T")).bold().right();

    addSection(SectionKind::ReportFooter, QStringLiteral("Section5"), 0);
}

void rptCertPage::Init()
{
    setWindowSize(QSize(740, 520));
}
