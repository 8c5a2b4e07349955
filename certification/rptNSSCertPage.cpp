/*
 * Builds a one-form certification layout whose wording is fixed in the code. No box is bound to a
 * data field: what varies goes into empty labels that the opener finds by name and must fill
 * before the report is shown. The detail runs from the school list through three numbered
 * statements and the signature lines to the contact block, and the list is the one part that
 * grows.
 */
#include "certification/rptNSSCertPage.h"

#include "printing/modReports.h"

using namespace tv::report;

rptNSSCertPage::rptNSSCertPage() : Report(QStringLiteral("rptNSSCertPage"))
{
    setOrientation(1);
    // One twip high, so that its label does not show.
    addSection(SectionKind::ReportHeader, QStringLiteral("Section4"), 1)
        .addLabel("lblformname", {144, 0, 4000, 1}, QString());

    Section& head = addSection(SectionKind::PageHeader, QStringLiteral("Section2"), 1500);
    head.addLabel("Label1", {144, 0, 9936, 288}, QStringLiteral("Certification")).bold().size(12).center();
    // The first colour is left unset and the second is black, so the box is an outline and does
    // not cover the labels within it. It runs from 330 to 1410, and the last label line inside
    // ends at 1236.
    head.addRect("Frame1", {144, 330, 9936, 1080}, QColor(), Qt::black, 15);
    head.addLabel("lblCountyName", {288, 420, 6000, 240}, QString()).bold();
    head.addLabel("lblFiscalYear", {6400, 420, 3536, 240}, QString()).bold().right();
    head.addLabel("lblDistrictName", {288, 708, 6000, 240}, QString()).bold();
    head.addLabel("lblPeriod", {6400, 708, 3536, 240}, QString()).bold().right();
    head.addLabel("Label9", {288, 996, 1300, 240}, QStringLiteral("CDS CODE")).bold();
    head.addLabel("lblCountyID", {1600, 996, 570, 240}, QString()).bold();
    head.addLabel("lblDistrictID", {2200, 996, 870, 240}, QString()).bold();
    head.addLabel("lblCertNumber", {6400, 996, 3536, 240}, QString()).bold().right();

    Section& d = addSection(SectionKind::Detail, QStringLiteral("Section1"), 7400);
    d.addLabel("Label2", {144, 144, 9936, 288}, QStringLiteral("Necessary Small School Funding")).bold().size(11).center();
    d.addLabel("Label3", {144, 480, 9936, 288},
               QStringLiteral("Certification of Schools meeting the criteria to be Funded as NSS"))
        .bold()
        .center();
    // The list is one text with a line per school. The fixed-pitch font keeps columns that are
    // padded with spaces in line, and without wrapping a long entry cannot break that pattern. The
    // box starts one line high (900 to 1140) and grows with the number of schools, so the
    // statements below depend on being pushed down by it.
    d.addLabel("lblSchoolList", {288, 900, 9648, 240}, QString()).fixedPitch().noWrap().grow();
    d.addLabel("Label4", {144, 1400, 9936, 240},
               QStringLiteral("To the best of my knowledge and belief, I hereby certify the following:"))
        .bold();
    // The statement boxes do not grow. Their tops are 520 apart, which leaves 40 twips after a
    // height of 480, and the third is 720 high. Longer wording needs a higher box here and new
    // tops for what follows.
    d.addLabel("Label5", {288, 1700, 9648, 480},
               QStringLiteral("1. All districts and all schools have met the conditions set forth in Education Code "
                              "Section 42280"));
    d.addLabel("Label6", {288, 2220, 9648, 480},
               QStringLiteral("2. All districts and schools that have received funding incentives for longer "
                              "instructional day and year have met the conditions of Education Code sections 46200 "
                              "and 46201."));
    d.addLabel("Label7", {288, 2740, 9648, 720},
               QStringLiteral("3. All districts have met the conditions set forth in Education Code Section 46202 "
                              "which require districts to offer at least the same amount of instructional time as "
                              "was offered in 1982-83."));
    d.addLabel("Label8", {144, 3700, 3400, 240}, QStringLiteral("County Superintendent of Schools:")).bold();
    // Left empty for the signature. The rule lies at the foot of its caption (3700 + 240 = 3940),
    // and the date's rule follows the same sum (4100 + 240 = 4340).
    d.addLine("Line1", {3600, 3940, 6336, 0});
    d.addLabel("Label10", {144, 4100, 3400, 240}, QStringLiteral("Date:")).bold();
    d.addLine("Line2", {3600, 4340, 3000, 0});
    d.addLabel("Label11", {144, 4700, 9936, 240},
               QStringLiteral("All inquiries concerning this report should be directed to :"))
        .bold();
    // The value names are the handles by which the opener sets the contact, so they must match its
    // spelling. The rows are 350 twips apart.
    const struct {
        const char* caption;
        const char* text;
        const char* value;
        int top;
    } contact[] = {{"Label12", "CONTACT NAME", "lblcontact", 5100},
                   {"Label13", "PHONE", "lblphone", 5450},
                   {"Label14", "FAX", "lblfax", 5800},
                   {"Label15", "E-Mail", "lblemail", 6150}};
    for (const auto& c : contact) {
        d.addLabel(QLatin1String(c.caption), {144, c.top, 1584, 240}, QLatin1String(c.text)).bold().right();
        d.addLabel(QLatin1String(c.value), {1872, c.top, 4176, 240}, QString());
        // The rule takes its name from the value label, as in Line_lblcontact, which keeps it
        // distinct from Line1 and Line2 above and Line3 in the footer.
        d.addLine(QStringLiteral("Line_%1").arg(QLatin1String(c.value)), {1872, c.top + 255, 4176, 0});
    }

    Section& foot = addSection(SectionKind::PageFooter, QStringLiteral("Section3"), 1215);
    foot.addLine("Line3", {144, 144, 9936, 0}, 30);
    foot.addLabel("Label16", {144, 288, 9792, 240}, agencyCaption()).bold();
    foot.addLabel("lblSOftwareName", {144, 576, 6000, 240}, QStringLiteral("Corvenna")).bold();
    foot.addLabel("lblVersion", {144, 864, 1440, 240}, QString()).bold();
    foot.addLabel("Label17", {144, 864, 9936, 240}, QStringLiteral("Page %p of %P")).bold().center();
    foot.addLabel("Label18", {7056, 864, 3024, 240}, QStringLiteral("%d  %T")).bold().right();

    addSection(SectionKind::ReportFooter, QStringLiteral("Section5"), 0);
}
