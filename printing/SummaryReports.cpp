/*
 * Turns a SummaryReportSpec into a printable Report, so that a summary's layout follows from data.
 * createSummaryReport picks the builder by name; buildSummaryReport lays out the heading, the
 * group and the column grid, then either hands the body to addOneLineBody or stacks three rows per
 * record. Both paths share the label width, column width and formats worked out at the start, and
 * both end with addSummaryPageFooter, which the basic aid layouts call too. Sections are looked up
 * by name, so a group has to be added before its header or footer is asked for.
 */
#include "printing/SummaryReports.h"

#include "printing/EntryReportLayout.h"
#include "printing/SummaryReportsInternal.h"
#include "printing/modReports.h"

namespace tv::printing {

using tv::report::Report;
using tv::report::ReportControl;
using tv::report::Section;
using tv::report::SectionKind;

using summary::addSummaryPageFooter;
using summary::buildCharterBasicAidReport;
using summary::kBasicAidCharter;
using summary::kBasicAidCounty;
using summary::kBasicAidDistrict;
using summary::specs;

namespace summary {

// The page footer of every summary report: the product line, the version, "Section n Page %p of
// %P" and the print date; the E/H/T legend where the report has those rows.
void addSummaryPageFooter(Report& r, const SummaryReportSpec& spec, int w)
{
    // An agency line pushes the left half down: the section grows from 760 to 1000, the product
    // line moves from 90 to 330 and the version line from 330 to 570. The legend stays at 90,
    // since it stands in the right half.
    const int agency = spec.agencyLine ? 240 : 0;
    Section& page = r.addSection(SectionKind::PageFooter, kFooter, 760 + agency);
    page.addRect(QStringLiteral("Shape6"), {0, 0, w, 30}, Qt::black, QColor());
    if (spec.agencyLine)
        page.addLabel(QStringLiteral("Label12"), {0, 90, w / 2, 220}, tv::report::agencyCaption()).fixedPitch().bold();
    page.addLabel(QStringLiteral("label13"), {0, 90 + agency, w / 2, 220}, QStringLiteral("Tallyvane")).fixedPitch().bold();
    if (!spec.oneLine)
        page.addLabel(QStringLiteral("lblLegend"), {w / 2, 90, w / 2, 220},
                      QStringLiteral("E - Elementary   H - High  T - Total"))
            .fixedPitch()
            .bold()
            .right();
    page.addLabel(QStringLiteral("lblVersion"), {0, 330 + agency, 3000, 220}, QStringLiteral("lblVersion"))
        .fixedPitch()
        .bold();
    // Qt's arg() fills only %1 and leaves %p and %P in the caption as page markers. The label
    // spans the full width so that its text centres on the page, between the version and the date.
    page.addLabel(QStringLiteral("lblPage"), {0, 330 + agency, w, 220},
                  QStringLiteral("Section %1 Page %p of %P").arg(spec.section))
        .fixedPitch()
        .bold()
        .center();
    page.addLabel(QStringLiteral("lblDate"), {w - 3600, 330 + agency, 3600, 220}, QStringLiteral("%d  %T"))
        .fixedPitch()
        .bold()
        .right();
}

} // namespace summary

namespace {

// The body of a one-line-per-record report: group header, detail line, captioned group and grand
// sums, and the legend below the grand total.
template <typename FormatOf>
void addOneLineBody(Report& r, const SummaryReportSpec& spec, int labelWidth, int col, int w, FormatOf formatOf)
{
    // The group footer exists already, because buildSummaryReport adds the group before it calls
    // this. References to it and to the detail section are still used after another section is
    // added, so the code relies on Report keeping its sections in place as it grows.
    Section& detail = r.addSection(SectionKind::Detail, QStringLiteral("Section3"), 280);
    Section& groupFoot = r.section(spec.groupFooter);
    // Each legend line adds 240: two lines give a height of 820, and the second ends at 340 + 240
    // + 220 = 800.
    Section& foot = r.addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 340 + 240 * int(spec.legend.size()));
    int left = 0;
    for (const SummaryText& t : spec.detailHead) {
        detail.addField(QLatin1String(t.control), {left, 20, t.width - 60, 220}, QLatin1String(t.field),
                        QLatin1String(t.format))
            .fixedPitch()
            .size(8);
        // The step is the full width while the field is 60 narrower, which leaves the gap between
        // texts. These widths add up to labelWidth, so the first figure column starts right after
        // the last text.
        left += t.width;
    }
    if (!spec.subTotal.isEmpty())
        groupFoot.addLabel(QStringLiteral("lblSubTotal"), {0, 40, labelWidth - 60, 220}, spec.subTotal).fixedPitch().bold().size(8);
    foot.addRect(QStringLiteral("ShapeSum"), {0, 20, w, 20}, Qt::black, QColor());
    if (spec.ruledTotals) {
        const QColor rule(64, 64, 64);
        // This rule fits between the sums, which end at 80 + 220 = 300, and the first legend line
        // at 340.
        foot.addRect(QStringLiteral("ShapeSumBelow"), {0, 320, w, 15}, rule, rule);
        if (!spec.subTotal.isEmpty()) {
            groupFoot.addRect(QStringLiteral("ShapeSub"), {0, 0, w, 15}, rule, rule);
            groupFoot.addRect(QStringLiteral("ShapeSubBelow"), {0, 288, w, 15}, rule, rule);
            // The lower rule ends at 288 + 15 = 303, past the 300 that a group footer with a
            // subtotal starts with, so the section is raised to hold it.
            groupFoot.height = std::max(groupFoot.height, 360);
        }
    }
    foot.addLabel(QStringLiteral("lblGrandTotal"), {0, 80, labelWidth - 60, 220}, spec.grandTotal).fixedPitch().bold().size(8);
    for (int i = 0; i < spec.columns.size(); ++i) {
        const SummaryColumn& c = spec.columns[i];
        const QString field = QLatin1String(c.total);
        // One rectangle serves three sections: the figure stands at 20 in the detail, 40 in the
        // group footer and 80 in the report footer, level with the captions there. The prefixes
        // txt, sub and sum keep the three controls of a field apart.
        const QRect at{labelWidth + col * i, 20, col - 40, 220};
        detail.addField(QStringLiteral("txt%1").arg(field), at, field, formatOf(c)).fixedPitch().size(8).right();
        if (!spec.subTotal.isEmpty())
            groupFoot.addField(QStringLiteral("sub%1").arg(field), at.translated(0, 20), field, formatOf(c))
                .fixedPitch()
                .bold()
                .size(8)
                .right()
                .sum();
        foot.addField(QStringLiteral("sum%1").arg(field), at.translated(0, 60), field, formatOf(c))
            .fixedPitch()
            .bold()
            .size(8)
            .right()
            .sum();
    }
    for (int i = 0; i < spec.legend.size(); ++i)
        foot.addLabel(QStringLiteral("lblLegend%1").arg(i + 1), {0, 340 + 240 * i, w, 220}, spec.legend[i])
            .fixedPitch()
            .size(8)
            .noWrap();
}

} // namespace

QStringList summaryFields(const SummaryColumn& column)
{
    // The order is elementary, high school, total in every case, and buildSummaryReport pairs it
    // by position with the rows E, H and T. Outright names count only when both are given; a
    // single one is ignored and the form decides.
    const QString total = QLatin1String(column.total);
    if (column.elem && column.high)
        return {QLatin1String(column.elem), QLatin1String(column.high), total};
    switch (column.form) {
    case 's': return {total + "Elem", total + "High", total};
    case 'S': return {total + "Elem", total + "HIGH", total};
    case 'e': return {total + "E", total + "H", total};
    case 'c': {
        // "ClassADA" gives "ClassEADA" and "ClassHADA"; the 5 is the length of "Class". The search
        // minds case, and without a match the letter goes in front of the whole name.
        const int at = total.indexOf(QLatin1String("Class"));
        const int after = at < 0 ? 0 : at + 5;
        return {total.left(after) + "E" + total.mid(after), total.left(after) + "H" + total.mid(after), total};
    }
    // Letters without a case of their own land here with 'p'. "RES_ADA" gives "RES_ELEM_ADA", and
    // plain "ADA" gives "ELEM_ADA". A name in "NRES_" does not start with "RES_", so at most one
    // prefix is split off.
    default: {
        QString prefix;
        QString rest = total;
        for (const char* p : {"RES_", "NRES_"})
            if (total.startsWith(QLatin1String(p))) {
                prefix = QLatin1String(p);
                rest = total.mid(prefix.size());
            }
        return {prefix + "ELEM_" + rest, prefix + "HIGH_" + rest, total};
    }
    }
}

std::unique_ptr<Report> buildSummaryReport(const SummaryReportSpec& spec)
{
    auto r = std::make_unique<Report>(spec.name);
    r->setOrientation(2);
    Section& head = tv::report::addEntryReportHeading(*r);
    const int w = tv::report::entryReportWidth(*r);
    // The space left of the figures: narrow for a single letter, wider for named sums, and for
    // one-line reports exactly the total width of the head texts.
    int labelWidth = spec.footerCaptions.isEmpty() ? 400 : 1600;
    if (spec.oneLine) {
        labelWidth = 0;
        for (const SummaryText& t : spec.detailHead)
            labelWidth += t.width;
    }
    const int n = std::max(1, int(spec.columns.size()));
    // The divisor has a floor of 10, or 6 for one-line reports, so that few columns do not stretch
    // over the page. With 14000 to share, four columns in a stacked report get 1400 each and
    // fourteen get 1000.
    const int col = (w - labelWidth) / std::max(n, spec.oneLine ? 6 : 10);
    const QString wholeFormat = QStringLiteral("#,##0;(#,##0)");
    const QString valueFormat = spec.valueFormat.isEmpty() ? QStringLiteral("#,##0.00;(#,##0.00)") : spec.valueFormat;
    // Captures both format strings by reference, so it must not outlive this call; addOneLineBody
    // uses it only while it runs.
    auto formatOf = [&wholeFormat, &valueFormat](const SummaryColumn& c) { return c.whole ? wholeFormat : valueFormat; };
    // The old height is kept because the column headings go just below what the heading already
    // holds, in the 300 added here.
    const int top = head.height;
    head.height = top + 300;
    for (int i = 0; i < spec.columns.size(); ++i)
        head.addLabel(QStringLiteral("lblLine%1").arg(i + 1), {labelWidth + col * i, top + 20, col - 40, 240},
                      QLatin1String(spec.columns[i].line))
            .fixedPitch()
            .bold()
            .size(8)
            .right();

    r->addGroup({}, spec.groupHeader, 300, spec.groupFooter, spec.subTotal.isEmpty() ? 60 : 300);
    Section& group = r->section(spec.groupHeader);
    int x = 0;
    for (int i = 0; i < spec.groupFields.size(); ++i) {
        // Fields alternate between a narrow id and a wide name, so three of them start at 0, 1000
        // and 5000.
        const int width = i % 2 == 0 ? 1000 : 4000;
        group.addField(QStringLiteral("Text%1").arg(17 + i), {x, 40, width - 60, 220}, spec.groupFields[i])
            .fixedPitch()
            .bold()
            .size(8);
        x += width;
    }

    if (spec.oneLine) {
        addOneLineBody(*r, spec, labelWidth, col, w, formatOf);
        addSummaryPageFooter(*r, spec, w);
        return r;
    }
    const int headLines = spec.detailHead.isEmpty() ? 0 : 1;
    const int tailLines = spec.detailTail.isEmpty() ? 0 : 1;
    // A head line and three rows make 4 * 240 + 60 = 1020. The optional lines are counted here and
    // in the offsets below, and the two have to agree.
    Section& detail = r->addSection(SectionKind::Detail, QStringLiteral("Section3"), (3 + headLines + tailLines) * 240 + 60);
    // An empty list adds no control, so both calls below can be made without a test.
    auto textLine = [&detail](const QVector<SummaryText>& texts, int top) {
        int left = 0;
        for (const SummaryText& t : texts) {
            detail.addField(QLatin1String(t.control), {left, top, t.width - 60, 220}, QLatin1String(t.field),
                            QLatin1String(t.format))
                .fixedPitch()
                .size(8);
            left += t.width;
        }
    };
    textLine(spec.detailHead, 20);
    // The tail line follows the third row: at 740 without a head line, at 980 with one.
    textLine(spec.detailTail, 20 + 240 * (3 + headLines));
    const int rowTop = 20 + 240 * headLines;
    Section& foot = r->addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 3 * 240 + 120);
    const char* const rows[] = {"E", "H", "T"};
    for (int k = 0; k < 3; ++k) {
        detail.addLabel(QStringLiteral("lbl%1").arg(QLatin1String(rows[k])), {0, rowTop + 240 * k, labelWidth - 40, 220},
                        QLatin1String(rows[k]))
            .fixedPitch()
            .bold()
            .size(8);
        // A caption list shorter than three falls back to the row's letter for the entries it
        // lacks.
        if (spec.footerLabels)
            foot.addLabel(QStringLiteral("lblSum%1").arg(QLatin1String(rows[k])),
                          {0, 80 + 240 * k, spec.footerCaptions.isEmpty() ? labelWidth - 40 : 1600, 220},
                          spec.footerCaptions.value(k, QLatin1String(rows[k])))
                .fixedPitch()
                .bold()
                .size(8);
    }
    foot.addRect(QStringLiteral("ShapeSum"), {0, 20, w, 20}, Qt::black, QColor());
    for (int i = 0; i < spec.columns.size(); ++i) {
        const SummaryColumn& c = spec.columns[i];
        const QString format = formatOf(c);
        const QStringList fields = summaryFields(c);
        for (int k = 0; k < 3; ++k) {
            // The rectangle is placed for a first row at 20. The detail shifts it down past a head
            // line, if there is one, and the footer shifts it by 60, so the sums line up with
            // their labels at 80, 320 and 560.
            const QRect at{labelWidth + col * i, 20 + 240 * k, col - 40, 220};
            detail.addField(QStringLiteral("txt%1").arg(fields[k]), at.translated(0, rowTop - 20), fields[k], format)
                .fixedPitch()
                .size(8)
                .right();
            foot.addField(QStringLiteral("sum%1").arg(fields[k]), at.translated(0, 60), fields[k], format)
                .fixedPitch()
                .size(8)
                .right()
                .sum();
        }
    }

    addSummaryPageFooter(*r, spec, w);
    return r;
}

std::unique_ptr<Report> createSummaryReport(const QString& designerName)
{
    // These names have a builder of their own and are tried before the table. The report gets the
    // constant's spelling, whatever case the caller used.
    for (const char* basicAid : {kBasicAidCounty, kBasicAidDistrict, kBasicAidCharter})
        if (designerName.compare(QLatin1String(basicAid), Qt::CaseInsensitive) == 0)
            return buildCharterBasicAidReport(QLatin1String(basicAid));
    // The lookup works only for keys stored in upper case. The iterator from one specs() call is
    // compared with the end from another, so specs() has to return the same container each time.
    const auto it = specs().constFind(designerName.toUpper());
    return it == specs().constEnd() ? nullptr : buildSummaryReport(*it);
}

} // namespace tv::printing
