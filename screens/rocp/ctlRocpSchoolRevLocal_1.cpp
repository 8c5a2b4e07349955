/*
 * Builds the allocation page with lines A-1 to A-6 and the owner lines for a ROC/P, its district
 * and a small high school. The rows A-2 to A-5 come from a small table, while A-1 and A-6 are
 * written out because code reads, sets and switches them. The report year has to be set before any
 * owner code, and the district before the school, whose name is looked up within that district.
 */
#include "screens/rocp/ctlRocpSchoolRevLocal_1.h"

#include "screens/rocp/RocpOwnerHeader.h"

#include <QLabel>

using tv::PageField;
using tv::PageLayout;

namespace {

const QString kFormat = QStringLiteral("#,##0.00");
// This name and the next are used both to create the boxes and to reach them later, so the layout
// and the accessors share one constant.
const QString kTotal = QStringLiteral("EstAnnualROCPADA");
const QString kAllocation = QStringLiteral("SDAllocatedROCPADA");

} // namespace

PageLayout ctlRocpSchoolRevLocal_1::layout()
{
    PageLayout l;
    l.name = QStringLiteral("ctlRocpSchoolRevLocal_1");
    l.canvas = QSize(9360, 6105);
    l.rule = tv::LeaRule::None;
    const QString totalText = QStringLiteral("Total ROC/P ADA");
    const QString allocationText = QStringLiteral("School District ROC/P ADA");
    l.fields = {
        PageField::label(QStringLiteral("lblFields(1)"), totalText, {180, 600, 3000, 195}),
        PageField::lineNumber(QStringLiteral("lblFields1(1)"), QStringLiteral("A-1"), {6255, 600, 300, 195}),
        // Filled and stored by the host: the binding leaves Tag "I" alone.
        PageField::number(kTotal, {6720, 600, 1500, 300}, QStringLiteral("I"), kFormat).tip(totalText).tabAt(1),
        PageField::heading(QStringLiteral("lblFieldsHE(0)"), QStringLiteral("ROC/P"), {180, 1440, 615, 195}),
        PageField::heading(QStringLiteral("lblROP"), QString(), {5040, 1440, 840, 195}),
        PageField::heading(QStringLiteral("lblROPName"), QString(), {6105, 1440, 3200, 195}),
        PageField::heading(QStringLiteral("lblFieldsHH(0)"), QStringLiteral("School District"), {180, 1800, 1400, 195}),
        PageField::heading(QStringLiteral("lblSD"), QString(), {5040, 1800, 840, 195}),
        PageField::heading(QStringLiteral("lblSDName"), QString(), {6105, 1800, 3200, 195}),
        PageField::heading(QStringLiteral("lblFieldsHH(1)"), QStringLiteral("Small High School"), {180, 2160, 1700, 195}),
        PageField::heading(QStringLiteral("lblSchool"), QString(), {5040, 2160, 840, 195}),
        PageField::heading(QStringLiteral("lblSchoolName"), QString(), {6105, 2160, 3200, 195}),
    };
    // The four bound figures in line order. Position in this table decides the line number and the
    // tab order, so inserting or moving an entry renumbers the lines after it. The heights 435 and
    // 390 leave room for captions that wrap.
    const struct {
        const char* column;
        const char* text;
        int top;
        int height;
    } figures[] = {
        {"PriorYearConcurrentlyEnrolledAnnualROCP",
         "Prior Year concurrently enrolled annual ROC/P ADA in the small high school (First Year Applicant Only)", 2940,
         435},
        {"TotalGrades9to12ADASmallHighSchool", "Total Grades 9-12 ADA in the small high school", 3420, 195},
        {"ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", "Concurrently enrolled ROC/P ADA in the small high school",
         3900, 195},
        {"NumberROCPCertifiedEmployeesSmallHighSchool",
         "Number of ROC/P Full-time equivalent certificated employees at the small high school", 4380, 390},
    };
    // The counter starts at 1 because A-1 is already placed, and the printed number is one higher.
    // The first figure gets lblFields(1001), lblFields1(1501), caption A-2 and tab position 2; the
    // fourth gets lblFields(1004), lblFields1(1504), A-5 and tab position 5. The offsets 1000 and
    // 1500 keep these names apart from lblFields(0) and lblFields(1).
    int line = 1;
    for (const auto& f : figures) {
        const QString text = QLatin1String(f.text);
        l.fields << PageField::label(QStringLiteral("lblFields(%1)").arg(1000 + line), text, {180, f.top, 5415, f.height})
                        .tip(text + QLatin1Char(':'));
        l.fields << PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1500 + line),
                                          QStringLiteral("A-%1").arg(line + 1), {6255, f.top, 300, 195});
        l.fields << PageField::number(QLatin1String(f.column), {6720, f.top, 1500, 300}, QString(), kFormat)
                        .tip(text + QLatin1Char(':'))
                        .tabAt(line + 1);
        ++line;
    }
    // A-6 is fixed text that follows the four figures above; a fifth figure would also be numbered
    // A-6 and take tab position 6.
    l.fields << PageField::label(QStringLiteral("lblFields(0)"), allocationText, {180, 4995, 3000, 195}).tip(allocationText);
    l.fields << PageField::lineNumber(QStringLiteral("lblFields1(0)"), QStringLiteral("A-6"), {6255, 4995, 300, 195});
    l.fields << PageField::number(kAllocation, {6720, 4995, 1500, 300}, QString(), kFormat).tip(allocationText).tabAt(6);
    return l;
}

ctlRocpSchoolRevLocal_1::ctlRocpSchoolRevLocal_1(QWidget* parent) : tv::EntryPage(layout(), parent)
{
    // A name that matches no label in layout() gives null, which the alignment loop skips.
    const auto label = [this](const char* name) { return qobject_cast<QLabel*>(control(QLatin1String(name))); };
    lblROP = label("lblROP");
    lblROPName = label("lblROPName");
    lblSD = label("lblSD");
    lblSDName = label("lblSDName");
    lblSchool = label("lblSchool");
    lblSchoolName = label("lblSchoolName");
    for (QLabel* code : {lblROP, lblSD, lblSchool})
        if (code)
            code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ctlRocpSchoolRevLocal_1::setROP(const QString& code)
{
    tv::rocp::showOwner(lblROP, lblROPName, tv::rocp::OwnerKind::Rocp, code, m_reportYear);
}

// The code is kept as well as shown, because setROPSchool needs it. Setting a new district does
// not refresh the school line, so the school has to be set again afterwards.
void ctlRocpSchoolRevLocal_1::setROP_DISTRICT(const QString& code)
{
    m_district = code;
    tv::rocp::showOwner(lblSD, lblSDName, tv::rocp::OwnerKind::District, code, m_reportYear);
}

// The school is looked up with the district stored by the last setROP_DISTRICT; before the first
// such call that district is an empty string.
void ctlRocpSchoolRevLocal_1::setROPSchool(const QString& code)
{
    tv::rocp::showOwner(lblSchool, lblSchoolName, tv::rocp::OwnerKind::School, code, m_reportYear, m_district);
}

double ctlRocpSchoolRevLocal_1::EstAnnualROCPADA() const
{
    return value(kTotal);
}

// A-1 is tagged "I", so the figure reaches the box through this call and not through the row
// binding.
void ctlRocpSchoolRevLocal_1::setEstAnnualROCPADA(double v)
{
    setValue(kTotal, v);
}

double ctlRocpSchoolRevLocal_1::SDAllocatedROCPADA() const
{
    return value(kAllocation);
}

void ctlRocpSchoolRevLocal_1::setSDAllocatedROCPADA(double v)
{
    setValue(kAllocation, v);
}

// Exactly one of the two boxes is open after each call: type 3 closes A-1 and opens A-6, while
// type 0, 1 or 2 opens A-1 and closes A-6. Both are set each time, so moving between rows of
// different types leaves no box in the state of the previous row.
void ctlRocpSchoolRevLocal_1::ToggleFieldsA1andA6(int rocpType)
{
    const bool allocated = rocpType == 3;
    setFieldEnabled(kTotal, !allocated);
    setFieldEnabled(kAllocation, allocated);
}
