/*
 * Turns two shared tables of column names, grade Tags and tab positions into the entry pages and
 * the printed form's lines, and fills the host declaration. For a page, buildPage pairs row i of a
 * table with line i of the screen's plan, so both must have the same order and length. The report
 * body reads the same tables by index and adds its own headings and covered cells.
 * ResidenceFormReport takes the section its base class built, pushes its controls down and puts
 * the residence lines in the space gained.
 */
#include "screens/shared/ResidenceAttendance.h"

namespace tv::residence {

using report::EntryCell;
using report::EntryReportLine;

namespace {

// Tags are lists of grade codes parted by semicolons; a box that no grade may open carries the
// word disabled instead, which box() also looks for when it picks the digit limit.
const QString kElemGrades = QStringLiteral("K;O;T;3;4;5;6;7;8");
const QString kHighGrades = QStringLiteral("9;A;B;C");
const QString kDisabled = QStringLiteral("disabled");

// A line's columns and Tags; the Elementary box's tab position where it is not the line's.
struct Columns {
    const char* number;
    const char* elem;
    QString elemTag;
    const char* high;
    QString highTag;
    // Zero means the position is counted from the line's index; a value above zero also switches
    // the line's High School box to the 37 + i numbering.
    int elemTab = 0;
};

// Rows are addressed by index further down: reportBody covers cells at 0 to 3 and at 4 and 5, and
// starts the extended-year part at 13. Inserting or moving a row means adjusting those numbers and
// the order of the plans' lines too.
const Columns kRegular[] = {
    {"A-1", "ELEM_REGSCHL_KINDER", QStringLiteral("K"), "HIGH_REGSCHL_KINDER", kDisabled},
    {"A-2", "ELEM_REGSCHL_GRADE1TO3", QStringLiteral("O;T;3"), "HIGH_REGSCHL_GRADE1TO3", kDisabled},
    {"A-3", "ELEM_REGSCHL_GRADE4TO6", QStringLiteral("4;5;6"), "HIGH_REGSCHL_GRADE4TO6", kDisabled},
    {"A-4", "ELEM_REGSCHL_GRADE7TO8", QStringLiteral("7;8"), "HIGH_REGSCHL_GRADE7TO8", kDisabled},
    {"A-5", "ELEM_REGSCHL_GRADE9TO12", kDisabled, "HIGH_REGSCHL_GRADE9TO12", kHighGrades},
    {"A-6", "ELEM_REGSCHL_CONT", kDisabled, "HIGH_REGSCHL_CONT", kHighGrades},
    {"A-7", "ELEM_REGSCHL_OPP", kElemGrades, "HIGH_REGSCHL_OPP", kHighGrades},
    {"A-8", "ELEM_REGSCHL_HOME", kElemGrades, "HIGH_REGSCHL_HOME", kHighGrades},
    {"A-9", "ELEM_SP_EDU_SP_DAY_CLASS", kElemGrades, "HIGH_SP_EDU_SP_DAY_CLASS", kHighGrades},
    {"A-10", "SpEdSNF56836Elem", kElemGrades, "SpEdSNF56836High", kHighGrades},
    {"A-11", "ELEM_SP_EDU_NONPUB_56366", kElemGrades, "HIGH_SP_EDU_NONPUB_56366", kHighGrades},
    {"A-12", "ELEM_SP_EDU_NONPUB_56836", kElemGrades, "HIGH_SP_EDU_NONPUB_56836", kHighGrades},
    {"A-13", "ELEM_SP_EDU_COMM", kElemGrades, "HIGH_SP_EDU_COMM", kHighGrades},
    {"A-14", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", kElemGrades, "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", kHighGrades},
    {"A-15", "ExtSpEdSNF56836Elem", kElemGrades, "ExtSpEdSNF56836High", kHighGrades},
    {"A-16", "ELEM_EXT_YEAR_NONPUB_56366", kElemGrades, "HIGH_EXT_YEAR_NONPUB_56366", kHighGrades},
    {"A-17", "ELEM_EXT_YEAR_NONPUB_56836", kElemGrades, "HIGH_EXT_YEAR_NONPUB_56836", kHighGrades},
};

// Page 2 keeps the tab positions of the form it was drawn from: the Elementary boxes at 11, 16,
// ..., 36, the High School boxes 37 to 43.
const Columns kOther[] = {
    {"B-1", "ELEM_REG_OCCU_ADA", kDisabled, "HIGH_REG_OCCU_ADA", kHighGrades, 11},
    {"B-2", "ELEM_ADULT_EDU_CONCURR", kDisabled, "HIGH_ADULT_EDU_CONCURR", kHighGrades, 16},
    {"B-3", "ELEM_ADULT_EDU_NOT_CONCURR", kDisabled, "HIGH_ADULT_EDU_NOT_CONCURR", kHighGrades, 20},
    {"B-4", "ELEM_ADULT_STU_18TH_FULL_STUDY", kDisabled, "HIGH_ADULT_STU_18TH_FULL_STUDY", kHighGrades, 24},
    {"B-5", "ELEM_ADULT_EDU_CORRECTIONAL", kDisabled, "HIGH_ADULT_EDU_CORRECTIONAL", kHighGrades, 28},
    {"B-6", "ELEM_ADA_TOT", kDisabled, "HIGH_ADA_TOT", kDisabled, 32},
    {"B-7", "ELEM_GRADE1TO12_CUM_ADA", kElemGrades, "HIGH_GRADE1TO12_CUM_ADA", kHighGrades, 36},
};

PageField box(const QString& column, const QString& tag, const QRect& twips, bool count, const QString& tip, int tab)
{
    // Whole counts take no decimals and at most seven digits whatever the Tag says, since this
    // test comes first.
    if (count)
        return PageField::number(column, twips, tag, QString::fromLatin1(PageField::kCountFormat), 0, 7).tip(tip).tabAt(tab);
    // The boxes no grade opens show the row's figures and allow ten digits, so any of them fits.
    const int digits = tag.contains(kDisabled) ? 10 : 7;
    return PageField::number(column, twips, tag, QString::fromLatin1(PageField::kAmountFormat), 2, digits)
        .tip(tip)
        .tabAt(tab);
}

template <std::size_t N>
PageLayout buildPage(const PagePlan& plan, const Columns (&columns)[N], int captionBase, bool lastIsCount)
{
    // The assertion vanishes in release builds, so the loop also stops at the shorter of the two;
    // a plan with too few lines then gives a page that ends early.
    Q_ASSERT(plan.lines.size() == int(N));
    PageLayout l;
    l.name = plan.name;
    l.canvas = plan.canvas;
    l.frameTop = plan.frameTop;
    l.rule = LeaRule::Grades;
    l.fields = plan.labels;
    for (int i = 0; i < int(N) && i < plan.lines.size(); ++i) {
        const Columns& c = columns[i];
        const LinePlace& p = plan.lines.at(i);
        // Tips fall back in steps: the box tip to the caption, then the caption's tip to the box
        // tip just chosen. A line that gives only a caption shows that text in both places.
        const QString boxTip = p.boxTip.isEmpty() ? p.caption : p.boxTip;
        const QString captionTip = p.captionTip.isEmpty() ? boxTip : p.captionTip;
        const int labelTop = p.labelTop < 0 ? p.top : p.labelTop;
        // Page 1 passes 1002 as the base, so its captions are lblFields(1003) to lblFields(1019);
        // page 2 passes 1000 and gets 1001 to 1007.
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(captionBase + i + 1), p.caption,
                                         {180, labelTop, p.captionSize.width(), p.captionSize.height()})
                            .tip(captionTip));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1501 + i),
                                              QLatin1String(c.number), {p.codeLeft, labelTop, 600, 300}));
        const bool count = lastIsCount && i == int(N) - 1;
        // On page 1, line A-5 has i = 4 and takes positions 5 and 18 + 4 = 22, so Tab runs down
        // one column before the other. On page 2, line B-3 takes 20 from the table and 37 + 2 =
        // 39.
        const int elemTab = c.elemTab > 0 ? c.elemTab : i + 1;
        const int highTab = c.elemTab > 0 ? 37 + i : int(N) + 1 + i;
        l.fields.append(box(QLatin1String(c.elem), c.elemTag, {p.elemLeft, p.elemTop < 0 ? p.top : p.elemTop, 1500, 300},
                            count, boxTip, elemTab));
        l.fields.append(box(QLatin1String(c.high), p.highTag.isEmpty() ? c.highTag : p.highTag,
                            {p.highLeft, p.highTop < 0 ? p.top : p.highTop, 1500, 300}, count, boxTip, highTab));
    }
    return l;
}

} // namespace

PageLayout regularAdaPage(const PagePlan& plan)
{
    return buildPage(plan, kRegular, 1002, false);
}

PageLayout otherAdaPage(const PagePlan& plan)
{
    return buildPage(plan, kOther, 1000, true);
}

EntryScreenDeclaration declaration(const QString& module, const QString& table, const QVector<EntryPageEntry>& pages)
{
    EntryScreenDeclaration d;
    d.module = module;
    // One name serves as data table, calculation, edit check, print table and new-record table, so
    // the name passed in has to be right for all five.
    d.table = table;
    d.calculation = table;
    d.editCheck = table;
    d.printTable = table;
    d.pages = pages;
    d.barTwips = {9255, 495};
    d.panelTwips = {9180, 432};
    d.buttons = {
        tv::barButton("cmdRecalculate", "&Save", {4020, 60, 1152, 312}),
        tv::barButton("cmdEditCheck", "Chec&k/Save", {5280, 60, 1152, 312}),
        tv::barButton("cmdCancel", "&Cancel", {6480, 60, 1152, 312}),
        tv::barButton("cmdClose", "Clos&e", {7740, 60, 1152, 312}),
    };
    d.buttons += tv::recordMoveButtons();
    d.fixedSize = true;
    d.multiRow = true;
    d.rowPicker = tv::EntryRowPicker::MoveButtons;
    d.positionTwips = QRect(720, 87, 795, 285);
    d.newRecord.table = table;
    d.chosenKeys = tv::EntryScreenDeclaration::residenceChosenKeys();
    d.residenceKeyed = true;
    d.plainSaveClearsCounts = true;
    return d;
}

QVector<EntryReportLine> reportBody(const ReportCaptions& c)
{
    static const char* const kAda = "#,##0.00;(#,##0.00)";
    static const char* const kCount = "#,##0;(#,##0)";
    constexpr EntryCell V = EntryCell::Value;
    constexpr EntryCell O = EntryCell::BlockOver;  // the cell does not apply to the line
    QVector<EntryReportLine> body;
    body.append({report::kEntryHeading, c.regularHeading, {}});
    for (int i = 0; i < 17; ++i) {
        // The extended-year heading goes in just before A-14, and from there captions come from
        // the second array: i = 13 reads extended[0], i = 16 reads extended[3].
        if (i == 13)
            body.append({report::kEntryHeading, c.extendedHeading, {}});
        const Columns& col = kRegular[i];
        // are elementary grades, A-5 and A-6 high school ones; the rest take both.
        const EntryCell elem = i == 4 || i == 5 ? O : V;
        const EntryCell high = i < 4 ? O : V;
        body.append({col.number, i < 13 ? c.regular[i] : c.extended[i - 13], {{elem, col.elem}, {high, col.high}}, kAda});
    }
    body.append({report::kEntryBar, "", {}});
    body.append({kOther[0].number, c.occupational, {{O, kOther[0].elem}, {V, kOther[0].high}}, kAda});
    body.append({report::kEntryHeading, c.adultsHeading, {}});
    // Line i takes caption i - 1 because B-1 has a caption of its own: i = 1 is B-2 with
    // adults[0], i = 4 is B-5 with adults[3].
    for (int i = 1; i <= 4; ++i)
        body.append({kOther[i].number, c.adults[i - 1], {{O, kOther[i].elem}, {V, kOther[i].high}}, kAda});
    // The totals print in both columns, though the shared Tags let no grade open their boxes on
    // the page.
    body.append({kOther[5].number, c.totals, {{V, kOther[5].elem}, {V, kOther[5].high}}, kAda});
    body.append({kOther[6].number, c.enrollment, {{V, kOther[6].elem}, {V, kOther[6].high}}, kCount});
    return body;
}

// Hides the base class's function of the same name: it puts the four residence columns in front
// and lets the base list the rest.
QStringList ResidenceFormReport::boundFields(const report::EntryReportForm& form)
{
    return QStringList{QStringLiteral("RES_COUNTY_ID"), QStringLiteral("RES_COUNTY_NAME"),
                       QStringLiteral("RES_SCHOOL_DISTRICT_ID"), QStringLiteral("RES_SCHOOL_DISTRICT_NAME")} +
           EntryFormReport::boundFields(form);
}

ResidenceFormReport::ResidenceFormReport(const report::EntryReportForm& form, const ResidenceBlock& residence)
    : EntryFormReport(form)
{
    using namespace tv::report;
    // The residence lines and the rule under them stand above the lines of the form.
    const int ruleTop = residence.districtTop + 300;
    // With districtTop at 360 the rule stands at 660 and the form's lines move down by 760, which
    // leaves 60 twips under the 40-high rule.
    const int residenceHeight = ruleTop + 100;
    Section& block = section(QStringLiteral("Section3"));
    // Just the controls the base class placed are to shift, so this has to run before the
    // residence controls are added; afterwards those would move down as well.
    for (ReportControl& control : block.controls())
        control.geometry.translate(0, residenceHeight);
    block.height += residenceHeight;
    block.setKeepTogether().setPageBreak(PageBreak::Before);
    const int w = entryReportWidth(*this);
    const auto caption = [&block](const char* name, int top, const char* text) {
        block.addLabel(QLatin1String(name), {0, top, 2840, 240}, QLatin1String(text)).bold();
    };
    caption("Item3", residence.countyTop, "County of Residence");
    block.addField(QStringLiteral("txtRES_COUNTY_ID"), {3000, residence.countyTop, 1900, 240},
                   QStringLiteral("RES_COUNTY_ID"), QStringLiteral("00"))
        .bold()
        .right();
    // The names print as stored.
    block.addField(QStringLiteral("Text1"), {5100, residence.countyTop, w - 5100, 240}, QStringLiteral("RES_COUNTY_NAME"))
        .bold();
    caption("Item8", residence.districtTop, "District of Residence");
    block.addField(QStringLiteral("txtRES_SCHOOL_DISTRICT_ID"), {3000, residence.districtTop, 1900, 240},
                   QStringLiteral("RES_SCHOOL_DISTRICT_ID"), QStringLiteral("0;(0)"))
        .bold()
        .right();
    block.addField(QStringLiteral("Text2"), {5100, residence.districtTop, w - 5100, 240},
                   QStringLiteral("RES_SCHOOL_DISTRICT_NAME"))
        .bold();
    block.addRect(QStringLiteral("Shape4"), {0, ruleTop, w, 40}, Qt::black, QColor());
}

} // namespace tv::residence
