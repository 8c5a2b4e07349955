/*
 * Lays out and runs the page for a small high school's ROC/P row. schoolLayout describes the owner
 * lines and the four figure lines; the constructor then picks the owner labels out of the built
 * controls by name. The setters pass those labels to showOwner and keep the names it returns for
 * the getters. The report year must be set before the owners, and the district before the school,
 * because each look-up uses what is stored at that moment.
 */
#include "screens/rocp/RocpSchoolPage.h"

#include "screens/rocp/RocpOwnerHeader.h"

#include <QLabel>

#include <algorithm>

using tv::PageField;
using tv::PageLayout;

// These strings name the number fields in schoolLayout, so a change here changes the field the box
// is created for.
const QString RocpSchoolPage::kPriorYear = QStringLiteral("PriorYearConcurrentlyEnrolledAnnualROCP");
const QString RocpSchoolPage::kGrades9to12 = QStringLiteral("TotalGrades9to12ADASmallHighSchool");
const QString RocpSchoolPage::kConcurrent = QStringLiteral("ConcurrentlyEnrolledAnnualROCPADASmallHighSchool");
const QString RocpSchoolPage::kCertificated = QStringLiteral("NumberROCPCertifiedEmployeesSmallHighSchool");

PageLayout RocpSchoolPage::schoolLayout(const QString& name, BoxPlace boxes)
{
    const QString format = QStringLiteral("#,##0.00");
    // column is a reference to one of the static strings above, which outlive the table.
    struct Line {
        const QString& column;
        const char* label;
        const char* caption;
        QRect captionTwips;
        const char* tip;
    };
    const Line lines[] = {
        {kPriorYear, "A-1",
         "Prior Year concurrently enrolled annual ROC/P ADA in the small high school (First Year Applicant Only)",
         {180, 1860, 5475, 435},
         "Prior Year concurrently enrolled annual ROC/P ADA in the small high school (First Year Applicant Only):"},
        // Two blanks before "ADA", as the form has always shown it.
        {kGrades9to12, "A-2", "Total Grades 9 - 12  ADA in the small high school", {180, 2460, 5475, 195},
         "Total Grades 9 - 12  ADA in the small high school"},
        {kConcurrent, "A-3", "Concurrently enrolled ROC/P ADA in the small high school", {180, 2940, 5475, 195},
         "Concurrently enrolled ROC/P ADA in the small high school:"},
        {kCertificated, "A-4",
         "Number of ROC/P Full-time equivalent certificated employees at the small high school",
         {180, 3420, 5205, 390},
         "Number of ROC/P Full time equivalent certificated employees at the small high school:"},
    };
    PageLayout l;
    l.name = name;
    l.canvas = QSize(9360, 4305);
    l.rule = tv::LeaRule::None;
    // The owners' names take the room a wider window gives.
    l.fillsViewWidth = true;
    // Adds three headings on one line: the caption, and a code and a name that start empty and are
    // filled by the setters. The three widths passed in, 615, 1260 and 1560, are all raised to
    // 2400, so a caption ends at 180 + 2400 = 2580, well before the code at 4560.
    const auto owner = [&l](const char* caption, const char* captionName, int captionWidth, const char* code,
                            const char* ownerName, int top) {
        // Wide enough for the bold captions and a seven-digit school code in any font.
        l.fields << PageField::heading(QLatin1String(captionName), QLatin1String(caption),
                                       {180, top, std::max(captionWidth, 2400), 195})
                 << PageField::heading(QLatin1String(code), QString(), {4560, top, 1200, 195})
                 << PageField::heading(QLatin1String(ownerName), QString(), {6105, top, 3200, 195});
    };
    owner("ROC/P", "lblFieldsHE(0)", 615, "lblROP", "lblROPName", 360);
    owner("School District", "lblFieldsHH(0)", 1260, "lblSD", "lblSDName", 720);
    owner("Small High School", "lblFieldsHH(1)", 1560, "lblSchool", "lblSchoolName", 1080);
    int index = 0;
    // index runs from 1 to 4 and numbers the controls: the first line gets lblFields(1001),
    // lblFields1(1501) and tab position 0, the last lblFields(1004), lblFields1(1504) and position
    // 3. Reordering the table therefore renames controls and changes the tab order.
    for (const Line& line : lines) {
        ++index;
        const QString caption = QLatin1String(line.caption);
        // Without colonTips the box and its caption share the caption as hover text. With it both
        // take the line's tip, except that the A-4 caption shows its own text plus a colon while
        // the A-4 box keeps the tip with "Full time".
        const QString boxTip = boxes.colonTips ? QLatin1String(line.tip) : caption;
        // The A-4 text keeps its hyphen in its own hover text.
        const QString captionTip = boxes.colonTips && index == 4 ? caption + QLatin1Char(':') : boxTip;
        l.fields << PageField::label(QStringLiteral("lblFields(%1)").arg(1000 + index), caption, line.captionTwips)
                        .tip(captionTip)
                 << PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(1500 + index), QLatin1String(line.label),
                                          {6255, line.captionTwips.top(), 300, 195})
                 << PageField::number(line.column, {boxes.left, line.captionTwips.top() + boxes.drop, 1500, 300}, QString(),
                                      format)
                        .tip(boxTip)
                        .tabAt(index - 1);
    }
    return l;
}

RocpSchoolPage::RocpSchoolPage(const PageLayout& layout, QWidget* parent) : tv::EntryPage(layout, parent)
{
    // The names must match those given in schoolLayout; a control that is absent or no label gives
    // null, which the loop below and showOwner both allow for.
    const auto labelNamed = [this](const char* name) { return qobject_cast<QLabel*>(control(QLatin1String(name))); };
    lblROP = labelNamed("lblROP");
    lblROPName = labelNamed("lblROPName");
    lblSD = labelNamed("lblSD");
    lblSDName = labelNamed("lblSDName");
    lblSchool = labelNamed("lblSchool");
    lblSchoolName = labelNamed("lblSchoolName");
    for (QLabel* code : {lblROP, lblSD, lblSchool})
        if (code)
            code->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void RocpSchoolPage::setROP(const QString& code)
{
    // Uses the report year stored at this moment; setReportYear does not look up again the names
    // already shown.
    m_ropName = tv::rocp::showOwner(lblROP, lblROPName, tv::rocp::OwnerKind::Rocp, code, m_reportYear);
}

void RocpSchoolPage::setROP_DISTRICT(const QString& code)
{
    // Kept even when the district's name is not found, because the school look-up needs the code
    // and not the name. A school set before its district would be searched for in the previous
    // row's district.
    m_district = code;
    m_districtName = tv::rocp::showOwner(lblSD, lblSDName, tv::rocp::OwnerKind::District, code, m_reportYear);
}

void RocpSchoolPage::setROPSchool(const QString& code)
{
    m_schoolName =
        tv::rocp::showOwner(lblSchool, lblSchoolName, tv::rocp::OwnerKind::School, code, m_reportYear, m_district);
}

QString RocpSchoolPage::RopName() const
{
    // Empty after a failed look-up too, although the name line then shows the error text; that
    // text does not reach the caller as a name.
    return m_ropName;
}

QString RocpSchoolPage::SDName() const
{
    return m_districtName;
}

QString RocpSchoolPage::SchoolName() const
{
    return m_schoolName;
}
