/*
 * Builds the page of the skilled nursing facility placements from two tables of lines, one for the
 * facility's labels and one for the figures typed. layout() turns the tables into controls, and
 * the constructor finds the six facility labels again by name for showFacility and the getters to
 * use. SetLEAType opens or closes the boxes tagged "C" by the type last given to setPlacementType,
 * so that call has to come first.
 */
#include "screens/selpa/ctlSeSNF_1.h"

#include "screens/selpa/frmNewRecSNF.h"

#include <QLabel>

using tv::PageField;
using tv::PageLayout;

namespace {

// Lines: the facility, shown in bold labels right of the line numbers.
struct FacilityLine {
    const char* number;
    const char* caption;
    // The control's object name, by which the constructor finds the label; a change here needs the
    // same change there.
    const char* label;
    int top;
    // 255 holds one row of text; the name (615) and the license number (375) are taller because
    // they may wrap.
    int height;
};

const FacilityLine kFacility[] = {
    {"A-1", "SNF Name", "lblName", 1080, 615},
    {"A-2", "SNF Address", "lblAddress", 1680, 255},
    {"A-3", "SNF City", "lblCity", 2040, 255},
    {"A-4", "SNF State", "lblState", 2400, 255},
    {"A-5", "SNF Zip Code", "lblZipCode", 2760, 255},
    {"A-6", "SNF State License Number", "lblLicense", 3120, 375},
};

// Lines: the figures, in tab order.
struct FigureLine {
    const char* number;
    const char* caption;
    // Name of the box and of the table column it is bound to.
    const char* column;
    // SetLEAType reacts to "C" alone; other tags and an empty one leave the box out of its rule.
    const char* tag;
    bool count;   // a whole number of students
    bool dollar;
    int top;      // caption and line number
    // Kept apart from top because the A-10 box sits slightly higher than its caption, 4680 against
    // 4695.
    int boxTop;
};

// The order of the rows is the tab order, as layout() numbers the boxes while it walks the table.
const FigureLine kFigures[] = {
    {"A-7", "ADA", "ADA", "C", false, false, 3480, 3480},
    {"A-8", "Special Education Costs", "SpEdCosts", "C", false, true, 3900, 3900},
    {"A-9", "Student Count", "StudentCount", "high", true, false, 4275, 4275},
    {"A-10", "Related Costs", "RelatedCosts", "", false, true, 4695, 4680},
};

constexpr int kCaptionLeft = 180;
constexpr int kNumberLeft = 4215;
constexpr int kNumberWidth = 450;
constexpr int kFacilityLeft = 5160;
constexpr int kFacilityWidth = 5295;
constexpr int kBoxLeft = 5145;

} // namespace

PageLayout ctlSeSNF_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlSeSNF_1");
    l.canvas = QSize(10680, 5400);
    l.rule = tv::LeaRule::None;
    // Runs on through both loops so that the control names stay distinct: the facility lines take
    // lblFields(0) to lblFields(5), the figures lblFields(6) to lblFields(9).
    int index = 0;
    for (const FacilityLine& line : kFacility) {
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(index), QLatin1String(line.caption),
                                         {kCaptionLeft, line.top, 3900, 255}));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(index), QLatin1String(line.number),
                                              {kNumberLeft, line.top, kNumberWidth, 255}));
        l.fields.append(PageField::heading(QLatin1String(line.label), QString(),
                                           {kFacilityLeft, line.top, kFacilityWidth, line.height}));
        ++index;
    }
    int tab = 0;
    // The dollar signs share the name lblFields1 with the line numbers, which use 0 to 9, so they
    // go on from there: 10 for A-8 and 11 for A-10. One more line in either table means a higher
    // start.
    int dollars = 10;
    for (const FigureLine& line : kFigures) {
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(index), QLatin1String(line.caption),
                                         {kCaptionLeft, line.top, 3900, 255}));
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(index), QLatin1String(line.number),
                                              {kNumberLeft, line.top, kNumberWidth, 255}));
        if (line.dollar)
            l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(dollars++), QStringLiteral("$"),
                                                  {4845, line.top, 150, 255}));
        // A count gets a format without decimals; the other figures use the defaults of
        // PageField::number. Both branches advance tab, and as only one of them runs, the boxes
        // are numbered 0 to 3.
        l.fields.append(line.count
                            ? PageField::number(QLatin1String(line.column), {kBoxLeft, line.boxTop, 1500, 300},
                                                QLatin1String(line.tag), QStringLiteral("#,##0"), 0, 7)
                                  .tabAt(tab++)
                            : PageField::number(QLatin1String(line.column), {kBoxLeft, line.boxTop, 1500, 300},
                                                QLatin1String(line.tag))
                                  .tabAt(tab++));
        ++index;
    }
    return l;
}

ctlSeSNF_1::ctlSeSNF_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // Gives null for a missing name or a control that is not a label. The users of these pointers
    // test for that.
    const auto find = [this](const char* name) { return qobject_cast<QLabel*>(control(QLatin1String(name))); };
    lblName = find("lblName");
    lblAddress = find("lblAddress");
    lblCity = find("lblCity");
    lblState = find("lblState");
    lblZipCode = find("lblZipCode");
    lblLicense = find("lblLicense");
    // A long name wraps onto the line's second row; a long licence number too.
    for (QLabel* label : {lblName, lblLicense})
        if (label)
            label->setWordWrap(true);
}

void ctlSeSNF_1::SetLEAType(const clsGlobalParam& context)
{
    // The base class goes first, so that the placement type's answer for the "C" boxes is applied
    // after whatever it does.
    tv::EntryPage::SetLEAType(context);
    // Copied to a local so that the rule captures the value and not the page. It is 0 until
    // setPlacementType is called, which opens the boxes.
    const int type = m_type;
    applyTagRule([type](const QStringList& elements, QWidget*) -> std::optional<bool> {
        // The whole element must be "C": the student count's "high" does not match and gets no
        // answer, which leaves that box alone.
        if (!elements.contains(QStringLiteral("C")))
            return std::nullopt;
        if (type == 0)
            return true;
        if (type == 1)
            return false;
        // A type other than 0 or 1 keeps the boxes as they are.
        return std::nullopt;
    });
}

namespace {
// A label that was not found reads as an empty text.
QString textOf(const QLabel* label)
{
    return label ? label->text() : QString();
}
// A label that was not found is passed over, so the remaining lines are still written.
void write(QLabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}
} // namespace

// The getters read the labels, so they return the facility last shown and not a record of their
// own.
QString ctlSeSNF_1::SNFName() const { return textOf(lblName); }
QString ctlSeSNF_1::SNFAddress() const { return textOf(lblAddress); }
QString ctlSeSNF_1::SNFCity() const { return textOf(lblCity); }
QString ctlSeSNF_1::SNFState() const { return textOf(lblState); }
QString ctlSeSNF_1::SNFZipCode() const { return textOf(lblZipCode); }
QString ctlSeSNF_1::SNFLicense() const { return textOf(lblLicense); }

// All six lines are written on every call, even with empty texts, so nothing of the facility shown
// before can remain beside the new one.
void ctlSeSNF_1::showFacility(const SnfFacility& facility)
{
    write(lblName, facility.name);
    write(lblAddress, facility.address);
    write(lblCity, facility.city);
    write(lblState, facility.state);
    write(lblZipCode, facility.zip);
    write(lblLicense, facility.licenseNumber);
}
