/*
 * Builds the certification answers report in five variants that share the page header, the footer
 * and the LEA name line, and differ in the questions they show. A static table gives each kind its
 * designer name and sizes, and registerDesigners registers one factory per row of it. The
 * constructor lays out the sections from top to bottom, picks the question rows for its kind and
 * places them through addQuestion. It calls DataReport_Initialize last, because that looks up the
 * group header by name in order to hide it, so the section has to be there already.
 */
#include "certification/rptVelkLeaNotes.h"

#include "printing/modReports.h"

using namespace tv::report;

namespace {

// One question block of the detail section: the question with its answer on one line, then a
// Comments label with its box below. The Box and Label members are control names, the Field
// members are the data columns bound to them. top is the upper edge of the block, and addQuestion
// derives the other positions from it.
struct Question {
    const char* captionName;
    const char* caption;
    const char* answerBox;
    const char* answerField;
    const char* commentsLabel;
    const char* commentBox;
    const char* commentField;
    int top;
};

// rptVelkLeaNotes: the county office's four questions.
const Question kCounty[] = {
    {"Item3", "1.Have you modified any of the data received from a school district or SELPA?", "txtVelkLeaNotesType",
     "qn1", "Item8", "txtSecured", "Qn1Comments", 576},
    {"Item13", "2. Do you wish to note any exceptions to the data you are certifying and submitting?", "txtUnsecured",
     "qn2", "Item18", "txtHOX", "Qn2Comments", 2304},
    {"Label6", "3. Has any school district modified the data received from any charter school?", "Text8", "qn3",
     "Label7", "Text9", "Qn3Comments", 4032},
    {"Label8", "4. Have you modified any of the data received from the chartering entity or any charter school?",
     "Text10", "qn4", "Label10", "Text11", "Qn4Comments", 5760},
};

// The column number follows the numbering of the kind, not the wording of the question: the
// exceptions question is qn2 for the county but qn1 here.
const Question kDistrict[] = {
    {"Item3", "1. Do you wish to note any exceptions to the data you are certifying and submitting?",
     "txtVelkLeaNotesDistrictType", "qn1", "Item8", "txtSecured", "Qn1Comments", 576},
    {"Item13", "2. Have you modified any of the data received from any charter?", "txtUnsecured", "qn2", "Item18",
     "txtHOX", "Qn2Comments", 2304},
};

const char* const kExceptionsQuestion =
    "1. Do you wish to note any exceptions to the data you are certifying and submitting?";

// detailHeight has to reach below the lowest question block. For the county that block ends at
// 5760 + 1008 + 285 = 7053, within 7185. productWidth is used for the Label4 line of the page
// footer alone.
struct KindRow {
    rptVelkLeaNotes::Kind kind;
    const char* designer;
    int detailHeight;
    int productWidth;
};

const KindRow kKinds[] = {
    {rptVelkLeaNotes::Kind::County, "rptVelkLeaNotes", 7185, 10512},
    {rptVelkLeaNotes::Kind::District, "rptVelkLeaNotesDistrict", 4140, 12816},
    {rptVelkLeaNotes::Kind::Charter, "rptVelkLeaNotesCharter", 2550, 12816},
    {rptVelkLeaNotes::Kind::Selpa, "rptVelkLeaNotesSELPA", 2490, 12816},
    {rptVelkLeaNotes::Kind::Tax, "rptVelkLeaNotesTax", 2490, 12816},
};

// A kind without a row gets the first row, so a new enum value that is not added to kKinds would
// take the county's designer name and sizes.
const KindRow& rowOf(rptVelkLeaNotes::Kind kind)
{
    for (const KindRow& r : kKinds)
        if (r.kind == kind)
            return r;
    return kKinds[0];
}

// Blocks in the tables start 1728 twips apart. The fixed part of one takes 1008 + 285 = 1293,
// which leaves 435 before the next question starts.
void addQuestion(Section& s, const Question& q)
{
    s.addLabel(QLatin1String(q.captionName), {144, q.top, 8928, 435}, QLatin1String(q.caption)).bold().grow();
    s.addField(QLatin1String(q.answerBox), {9504, q.top, 1335, 300}, QLatin1String(q.answerField)).right().bold();
    s.addLabel(QLatin1String(q.commentsLabel), {144, q.top + 576, 1440, 300}, QStringLiteral("Comments"));
    s.addField(QLatin1String(q.commentBox), {144, q.top + 1008, 13968, 285}, QLatin1String(q.commentField)).grow();
}

} // namespace

QString rptVelkLeaNotes::designerName(Kind kind)
{
    return QLatin1String(rowOf(kind).designer);
}

void rptVelkLeaNotes::registerDesigners()
{
    for (const KindRow& r : kKinds) {
        // The factory captures this copy by value, so it keeps its own kind after the loop has
        // moved on to the next row.
        const Kind kind = r.kind;
        registerReportDesigner(QLatin1String(r.designer), [kind] { return std::make_unique<rptVelkLeaNotes>(kind); });
    }
}

// designerName runs before the base class is constructed, which is allowed because it is static
// and touches no member.
rptVelkLeaNotes::rptVelkLeaNotes(Kind kind) : Report(designerName(kind)), m_kind(kind)
{
    const KindRow& row = rowOf(kind);
    setOrientation(2);

    addSection(SectionKind::ReportHeader, QStringLiteral("Section2"), 0);

    Section& head = addSection(SectionKind::PageHeader, QStringLiteral("Section1"), 1629);
    head.addLabel("lblformname", {144, 288, 14112, 240}, QString()).bold().size(10).center();
    head.addRect("Shape2", {144, 576, 14106, 45}, Qt::black, QColor());
    head.addLabel("lblCountyName", {144, 720, 7920, 240}, QString()).bold();
    head.addLabel("lblFiscalYear", {10224, 720, 4020, 240}, QString()).bold().right();
    head.addLabel("lblDistrictName", {144, 1008, 7920, 240}, QString()).bold().grow();
    head.addLabel("lblperiod", {10224, 1008, 4020, 240}, QString()).bold().right();
    head.addLabel("Label9", {144, 1296, 1440, 240}, QStringLiteral("CDS CODE")).bold();
    head.addLabel("lblCountyID", {1584, 1296, 570, 240}, QString()).bold();
    head.addLabel("lblDistrictID", {2160, 1296, 870, 240}, QString()).bold();
    // A charter school's code and charter number stand on one line.
    head.addLabel("lblSchoolID", {3024, 1296, 3600, 240}, QString()).bold().noWrap();
    head.addLabel("lblcertkey", {10080, 1296, 4170, 240}, QString()).bold().right();
    head.addRect("Shape1", {144, 1584, 14106, 45}, Qt::black, QColor());

    GroupLevel& lea = addGroup({}, QStringLiteral("Section4"), 246, QStringLiteral("Section5"), 0);
    lea.header->addField("Text1", {5184, 0, 1440, 240}, "county_id");
    lea.header->addField("Text2", {144, 0, 1440, 240}, "school_district_id");
    lea.header->addField("Text3", {1728, 0, 1440, 240}, "school_id");

    Section& detail = addSection(SectionKind::Detail, QStringLiteral("Section3"), row.detailHeight);
    detail.setKeepTogether().setPageBreak(PageBreak::After);
    detail.addField("Text5", {144, 144, 1008, 240}, "school_district_id").bold();
    detail.addField("Text4", {1296, 144, 3888, 240}, "school_district_name").bold();
    detail.addField("Text6", {5328, 144, 864, 240}, "school_id").bold();
    detail.addField("Text7", {6336, 144, 6624, 240}, "school_name").bold();
    switch (kind) {
    case Kind::County:
        for (const Question& q : kCounty)
            addQuestion(detail, q);
        break;
    case Kind::District:
        for (const Question& q : kDistrict)
            addQuestion(detail, q);
        break;
    case Kind::Charter:
    case Kind::Selpa:
    case Kind::Tax: {
        // These three kinds ask the same single question from the same columns; only the name of
        // the answer box differs, so code that looks the box up by name has to know the kind.
        const char* box = kind == Kind::Charter ? "txtVelkLeaNotesCharterType"
                          : kind == Kind::Selpa ? "txtVelkLeaNotesSELPAType"
                                                : "txtVelkLeaNotesTaxSELPAType";
        addQuestion(detail, {"Item3", kExceptionsQuestion, box, "qn1", "Item8", "txtSecured", "Qn1Comments", 576});
        break;
    }
    }

    Section& foot = addSection(SectionKind::PageFooter, QStringLiteral("Sec45"), 1248);
    foot.addRect("Shape6", {144, 144, 14112, 45}, Qt::black, QColor());
    foot.addLabel("Label3", {144, 288, 9000, 240}, agencyCaption()).bold();
    foot.addLabel("Label4", {144, 576, row.productWidth, 240}, QStringLiteral("Corvenna")).bold();
    foot.addLabel("lblVersion", {144, 864, 1440, 240}, QString()).bold();
    foot.addLabel("Label1", {144, 864, 14100, 240}, QStringLiteral("Page %p of %P")).bold().center();
    foot.addLabel("Label2", {11232, 864, 3000, 240}, QStringLiteral("%d  %T")).bold().right();

    addSection(SectionKind::ReportFooter, QStringLiteral("Sect65"), 0);
    DataReport_Initialize();
}

void rptVelkLeaNotes::DataReport_Initialize()
{
    section(QStringLiteral("Section4")).setVisible(false);
}
