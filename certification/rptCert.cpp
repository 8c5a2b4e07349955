/*
 * Builds the layout of a certification page in the constructor, without reading any data. Sections
 * are added from the top of the page down, and positions are in twips from the top left of the
 * section that holds them. Two detail boxes are bound to data fields; the header, contact and list
 * labels start empty and are filled by name from outside, so renaming one cuts it off from its
 * text.
 */
#include "certification/rptCert.h"

#include "printing/modReports.h"

using namespace tv::report;

rptCert::rptCert() : Report(QStringLiteral("rptCert"))
{
    setOrientation(1);
    addSection(SectionKind::ReportHeader, QStringLiteral("Section4"), 0);

    Section& head = addSection(SectionKind::PageHeader, QStringLiteral("Section1"), 1620);
    head.addLabel("lblformname", {144, 0, 9792, 384}, QStringLiteral("Certification")).bold().size(14).center();
    head.addRect("Shape2", {144, 432, 9930, 45}, Qt::black, QColor());
    head.addLabel("lblCountyName", {144, 576, 7200, 240}, QString()).bold();
    head.addLabel("lblFiscalYear", {6336, 576, 3588, 240}, QString()).bold().right();
    head.addLabel("lblDistrictName", {144, 864, 7200, 240}, QString()).bold().grow();
    head.addLabel("lblperiod", {6336, 864, 3588, 240}, QString()).bold().right();
    head.addLabel("Label9", {144, 1152, 1440, 240}, QStringLiteral("CDS CODE")).bold();
    // Three boxes in a row read as one code: the county part ends at 2154, the district part
    // starts at 2160 and the school part at 3024.
    head.addLabel("lblCountyID", {1584, 1152, 570, 240}, QString()).bold();
    head.addLabel("lblDistrictID", {2160, 1152, 870, 240}, QString()).bold();
    head.addLabel("lblSchoolID", {3024, 1152, 1440, 240}, QString()).bold();
    head.addRect("Shape1", {144, 1440, 9930, 45}, Qt::black, QColor());

    Section& d = addSection(SectionKind::Detail, QStringLiteral("Section12"), 4560);
    d.addField("Text1", {144, 144, 9792, 288}, "VELK_FORM_GROUP_CERT.FORM_TITLE1").bold().size(11).center().grow();
    d.addField("Text2", {144, 720, 9792, 288}, "CERT_CONTENT").grow();
    d.addLabel("Label1", {1872, 1152, 4176, 384}, QString());
    // The rule's position is listed per row instead of derived, because the gap varies: 266 twips
    // for CONTACT NAME (1728 to 1994) but 261 for FAX (2364 to 2625). The value labels are not
    // numbered in reading order either: FAX goes into Label24 and E-mail into Label23.
    const struct {
        const char* caption;
        const char* captionText;
        const char* value;
        const char* line;
        int top;
        int lineTop;
    } contact[] = {{"Label6", "CONTACT NAME", "Label21", "Line1", 1728, 1994},
                   {"Label10", "PHONE", "Label22", "Line2", 2016, 2282},
                   {"Label14", "FAX", "Label24", "Line3", 2364, 2625},
                   {"Label13", "E-mail", "Label23", "Line4", 2736, 3002}};
    for (const auto& c : contact) {
        // The captions take the width up to their values: "CONTACT NAME" is wider than an inch.
        d.addLabel(QLatin1String(c.caption), {144, c.top, 1680, 240}, QLatin1String(c.captionText)).bold().right().noWrap();
        d.addLabel(QLatin1String(c.value), {1872, c.top, 4176, 240}, QString());
        d.addLine(QLatin1String(c.line), {1872, c.lineTop, 4176, 0});
    }
    d.addRect("Shape4", {144, 3168, 9792, 30}, Qt::black, QColor());
    d.addLabel("Label2", {144, 3312, 9792, 240}, QString());
    // The four headings and Shape3 start hidden, so that a form without a list shows no empty
    // table. Code that fills the lists has to make all five visible.
    d.addLabel("Label20", {144, 3600, 9792, 240}, QStringLiteral("CERTIFIED LEA LIST")).bold().center().setVisible(false);
    d.addLabel("Label7", {144, 3888, 1584, 240}, QStringLiteral("CDS CODE")).bold().setVisible(false);
    d.addLabel("Label15", {1872, 3888, 6336, 240}, QStringLiteral("LEA NAME")).bold().setVisible(false);
    d.addLabel("Label16", {8352, 3888, 1584, 240}, QStringLiteral("CERTIFICATE NO")).bold().right().noWrap().setVisible(false);
    d.addRect("Shape3", {144, 4176, 9792, 30}, Qt::black, QColor()).setVisible(false);
    // The three lists share their top, so that line n of each belongs to the same LEA.
    d.addLabel("Label17", {144, 4320, 1584, 240}, QString()).noWrap().grow();
    // Wrapping must stay off in all three lists: one name folded onto two lines would put the
    // names after it a line below their codes and numbers.
    d.addLabel("Label18", {1872, 4320, 6912, 240}, QString()).noWrap().grow();
    // Ends at 9936 (8928 + 1008), as the CERTIFICATE NO heading does (8352 + 1584), so the numbers
    // stand flush right under it.
    d.addLabel("Label19", {8928, 4320, 1008, 240}, QString()).noWrap().right().grow();

    Section& foot = addSection(SectionKind::PageFooter, QStringLiteral("Sec45"), 1290);
    foot.addRect("Shape6", {144, 144, 9936, 45}, Qt::black, QColor());
    foot.addLabel("Label12", {144, 288, 9792, 240}, agencyCaption()).bold();
    foot.addLabel("Label4", {144, 576, 5184, 240}, QStringLiteral("Corvenna")).bold();
    foot.addLabel("lblVersion", {144, 864, 1440, 240}, QString()).bold();
    foot.addLabel("Label8", {144, 864, 9924, 240}, QStringLiteral("Page %p of %P")).bold().center();
    foot.addLabel("Label11", {6912, 864, 3000, 240}, QStringLiteral("%d  %T")).bold().right();

    addSection(SectionKind::ReportFooter, QStringLiteral("Section5"), 0);
}
