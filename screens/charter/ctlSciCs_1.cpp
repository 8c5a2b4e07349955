/*
 * Builds the long entry page of ADA and pupil-hour lines A-1 to A-34, headed by two questions and
 * a date. layout() makes a caption, a line number and an Elementary and a High School box from
 * each table row, and appendClassroomLine adds the classroom-based line beneath where the row has
 * one. The constructor gives the result to AttCsRlQuestionPage and puts a frame behind the cease
 * answers. Later, SetLEAType runs the base rule and then the question rules, while eventFilter
 * returns the view to the top when line A-1 gets the focus.
 */
#include "screens/charter/ctlSciCs_1.h"

#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "platform/MaskDateBox.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

using tv::PageField;

namespace {

constexpr int kCaptionLeft = 180;
constexpr int kNumberLeft = 6105;
constexpr int kElemLeft = 6825;
constexpr int kHighLeft = 8445;      // the date box
// The High School boxes start 60 to the left of the date box, hence two constants.
constexpr int kHighBoxLeft = 8385;
constexpr int kBoxWidth = 1500;
constexpr int kBoxHeight = 300;
// Two sections: amounts from zero up use the first, negative ones the second, in parentheses. The
// pupil-hour lines use a whole-number format instead.
constexpr const char* kAmount = "#,##0.00; (#,##0.00)";

// The last three members have defaults so that the pupil-hour rows can stop after hours; they then
// have no column names of their own and no classroom-based line.
struct Line {
    const char* number;
    const char* column;  // without the Elementary/High ending
    int elemTab;
    int elemTop;
    int highTop;
    const char* caption;
    bool captionTip;     // the tip is the caption itself, else the caption and ":"
    bool elemDisabled;
    bool hours;          // whole pupil hours
    // Give both names or neither: columnOf() tests only elemColumn, so a highColumn on its own
    // would be ignored.
    const char* elemColumn = nullptr;  // where the pair is not column + Elementary/High
    const char* highColumn = nullptr;
    int classTop = 0;    // the classroom-based line below it; 0: none (pupil hours)
};

// Up to A-31 the numbers and tab positions rise by two, because each row also stands for the
// classroom-based line below it: A-1 has tab 12 and leaves 13 to A-2. A-33 and A-34 have no such
// line and follow each other directly, with tabs 44 and 45.
const Line kLines[] = {
    {"A-1", "CountySchoolTuitionFund", 12, 2100, 2100, "County School Tuition Fund", false, false, false, nullptr, nullptr,
     2535},
    {"A-3", "JuvenileHallsHomesCamps", 14, 2985, 2985, "Juvenile Halls, Homes, and  Camps", false, false, false, nullptr,
     nullptr, 3405},
    {"A-5", "CountyGroupHomeInstitutionPupils", 16, 3840, 3870, "County Group Home and Institution Pupils", false,
     false, false, nullptr, nullptr, 4305},
    {"A-7", "", 18, 4755, 4755,
     "Community Schools Pupils - Probation referred or on probation or parole [E.C. 1981(c)(1) and (2) and E.C. 1982]",
     true, false, false, "CommunitySchoolsPupilsElementary1", "CommunitySchoolsPupilsHigh1", 5280},
    {"A-9", "", 20, 5760, 5760,
     "Community Schools Pupils - Pupils expelled under E.C. 48915 (c), E.C. 1981 (c)(3), and 1982.5", true, false,
     false, "CommunitySchoolsPupilsElementary2", "CommunitySchoolsPupilsHigh2", 6195},
    {"A-11", "", 22, 6645, 6645, "Community Schools Pupils - Homeless [E.C. 1981(d)]", false, false, false,
     "CommunitySchoolsPupilsElementary3", "CommunitySchoolsPupilsHigh3", 7020},
    {"A-13", "OpportunitySchools", 24, 7575, 7575, "Opportunity Schools and Full-day Opportunity Classes", false,
     false, false, nullptr, nullptr, 8085},
    {"A-15", "SpecializedSchools", 26, 8535, 8535, "Specialized Schools", false, true, false, nullptr, nullptr, 9000},
    {"A-17", "TechAGNationalResource", 28, 9555, 9555,
     "Technical, Agricultural and Natural Resource Conservation Schools", false, true, false, nullptr, nullptr, 9960},
    {"A-19", "ADAStudentsArvSafe", 30, 10560, 10560, "ADA for Students in Arv-SAFE", true, false, false, nullptr,
     nullptr, 10920},
    {"A-21", "MandatoryExpelledPupils", 32, 11700, 11700, "Mandatory Expelled Pupils ADA", true, false, false, nullptr,
     nullptr, 12120},
    {"A-23", "AllOtherPupils", 34, 12480, 12480, "All Other Pupils ADA", true, false, false, nullptr, nullptr, 12840},
    {"A-25", "", 36, 13860, 13860, "5th hour ADA", false, false, false, "Th5hourADAElementary1", "Th5hourADAHigh1",
     14280},
    {"A-27", "", 38, 14700, 14700, "6th hour ADA", false, false, false, "Th6hourADAElementary1", "Th6hourADAHigh1",
     15120},
    {"A-29", "", 40, 15900, 15900, "5th hour ADA", false, false, false, "Th5hourADAElementary2", "Th5hourADAHigh2",
     16320},
    {"A-31", "", 42, 16800, 16800, "6th hour ADA", false, false, false, "Th6hourADAElementary2", "Th6hourADAHigh2",
     17280},
    {"A-33", "Th7hourADA", 44, 17940, 17940, "Pupil Hours for 7th hour", false, false, true},
    {"A-34", "Th8hourADA", 45, 18360, 18360, "Pupil Hours for 8th hour", false, false, true},
};

// A-1 yields CountySchoolTuitionFundElementary and CountySchoolTuitionFundHigh. A-25 needs its
// names written out, since its digit comes after the ending, as in Th5hourADAElementary1.
// eventFilter looks up A-1's boxes by these names, so a change here has to be followed there.
QString columnOf(const Line& line, bool high)
{
    if (line.elemColumn)
        return QString::fromLatin1(high ? line.highColumn : line.elemColumn);
    return QString::fromLatin1(line.column) + (high ? QStringLiteral("High") : QStringLiteral("Elementary"));
}

// Tells the one program line whose Elementary box stands at 6840 instead of kElemLeft, level with
// the classroom-based box below it.
bool program23(const Line& line)
{
    return QLatin1String(line.number) == QLatin1String("A-23");
}

// The classroom-based line below a program line: columns "Class" + the program's, the program
// twin's Tag, the next tab position in each column.
void appendClassroomLine(QVector<PageField>& f, const Line& line)
{
    // Skips the two characters "A-" and reads the rest, so "A-19" gives 19 and the new line
    // becomes A-20. A number written in another form would not parse and would come out as A-1.
    const int program = QString::fromLatin1(line.number).mid(2).toInt();
    const QString number = QStringLiteral("A-%1").arg(program + 1);
    const QString caption = QStringLiteral("Classroom-based ADA Included in line ") + QString::fromLatin1(line.number);
    f << PageField::label(QStringLiteral("lblFields") + number, caption, {kCaptionLeft, line.classTop, 5800, 0})
             .tip(caption)
      << PageField::lineNumber(QStringLiteral("lblNumber") + number, number, {kNumberLeft, line.classTop, 600, 300});
    // The form's boxes stand a little off the program column on some lines.
    const int elemLeft = (program == 19 || program == 21 || program == 23) ? 6840 : kElemLeft;
    const int highLeft = (program == 15 || program == 17) ? 8400 : kHighBoxLeft;
    // A-6 High stands a little lower, as A-5 High does.
    const int highTop = program == 5 ? 4320 : line.classTop;
    for (const bool high : {false, true}) {
        // Passes on the program line's state: below A-15 and A-17 the Elementary box of A-16 and
        // A-18 is tagged "elem;disabled" too.
        const QString tag = high ? QStringLiteral("high")
                                 : (line.elemDisabled ? QStringLiteral("elem;disabled") : QStringLiteral("elem"));
        // For A-2 this gives ClassCountySchoolTuitionFundElementary and
        // ClassCountySchoolTuitionFundHigh; for A-26 the written-out names get the same prefix.
        PageField box = PageField::number(QStringLiteral("Class") + columnOf(line, high),
                                          {high ? highLeft : elemLeft, high ? highTop : line.classTop, kBoxWidth, kBoxHeight}, tag,
                                          QString::fromLatin1(kAmount), 2);
        // One position after the program box in the same column: A-2 gets 13 in Elementary and 47
        // in High School, following A-1's 12 and 46.
        box.tip(caption).tabAt((high ? line.elemTab + 34 : line.elemTab) + 1);
        f << box;
    }
}

} // namespace

tv::PageLayout ctlSciCs_1::layout()
{
    tv::PageLayout l{QStringLiteral("ctlSciCs_1"), QSize(10800, 19200), 0, {}};
    // The rule works on the tags given to the boxes below, so their spelling matters.
    l.rule = tv::LeaRule::ExactWords;
    QVector<PageField>& f = l.fields;
    // The question part is placed by hand. The four option rectangles form two pairs, at 120
    // beside the cease question and at 420 beside the first-year question. The date takes tab 11,
    // just before A-1's Elementary box at 12.
    f << PageField::label(QStringLiteral("lblCease"),
                          QStringLiteral("Did the charter school cease operation during the current fiscal year?"),
                          {kCaptionLeft, 120, 0, 0})
      << PageField::label(QStringLiteral("lblFirstYear"),
                          QStringLiteral("Is this Charter School in its First Year of Operation?"),
                          {kCaptionLeft, 480, 0, 0})
      << PageField::label(QStringLiteral("lblDater"),
                          QStringLiteral("Enter Date (month, day, year) that instruction commenced"),
                          {kCaptionLeft, 840, 0, 0})
      << PageField::date(QStringLiteral("Dater"), {kHighLeft, 800, kBoxWidth, kBoxHeight}).tabAt(11)
      << questionOptions({8445, 120, 735, 240}, {9305, 120, 615, 240}, {8445, 420, 735, 240}, {9305, 420, 615, 240}, false)
      << PageField::columnHeading(QStringLiteral("lblFieldsE"), QStringLiteral("Elementary"), {7050, 1500, 1050, 195})
      << PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8670, 1500, 1500, 195})
      << PageField::heading(QStringLiteral("lblHeadA1"),
                            QStringLiteral("Elementary and High School (Use divisors 70/135/175)"),
                            {kCaptionLeft, 1800, 0, 0})
      << PageField::heading(QStringLiteral("lblHeadA21"),
                            QStringLiteral("Community Day School Program [E.C. 48664] (Use divisors 70/135/180)"),
                            {kCaptionLeft, 11400, 0, 0})
      << PageField::heading(QStringLiteral("lblHeadA25"), QStringLiteral("Community Day School - Additional Funding"),
                            {kCaptionLeft, 13260, 0, 0})
      << PageField::heading(QStringLiteral("lblHeadA25b"),
                            QStringLiteral("Mandatory Expelled Pupils [E.C. 48915 (d)]"), {kCaptionLeft, 13560, 0, 0})
      << PageField::heading(QStringLiteral("lblHeadA29"), QStringLiteral("All other Community Day School Pupils"),
                            {kCaptionLeft, 15600, 0, 0})
      << PageField::heading(QStringLiteral("lblHeadA33"), QStringLiteral("After-School Supervised Attendance"),
                            {kCaptionLeft, 17640, 0, 0});
    // The field order follows the lines down the page, while the tab order runs down one column
    // and then the other; only the tabAt() values make that difference.
    for (const Line& line : kLines) {
        const QString caption = QString::fromLatin1(line.caption);
        const QString tip = line.captionTip ? caption : caption + QLatin1Char(':');
        const QString number = QString::fromLatin1(line.number);
        f << PageField::label(QStringLiteral("lblFields") + number, caption, {kCaptionLeft, line.elemTop, 5800, 0})
                 .tip(tip)
          << PageField::lineNumber(QStringLiteral("lblNumber") + number, number, {kNumberLeft, line.elemTop, 600, 300});
        // The two boxes of a line may differ in height: A-5 has its Elementary box at 3840 and its
        // High School box at 3870.
        for (const bool high : {false, true}) {
            const QString tag = high ? QStringLiteral("high")
                                     : (line.elemDisabled ? QStringLiteral("elem;disabled") : QStringLiteral("elem"));
            PageField box = PageField::number(columnOf(line, high),
                                              {high ? kHighBoxLeft : (program23(line) ? 6840 : kElemLeft), high ? line.highTop : line.elemTop,
                                               kBoxWidth, kBoxHeight},
                                              tag, QString::fromLatin1(line.hours ? "#,##0" : kAmount),
                                              line.hours ? 0 : 2);
            // There are 34 lines, so Elementary uses tabs 12 to 45 and High School 46 to 79.
            // Adding a line means raising the 34 here and in appendClassroomLine, or the two
            // columns would share positions.
            box.tip(tip).tabAt(high ? line.elemTab + 34 : line.elemTab);
            f << box;
        }
        // Zero marks the pupil-hour lines A-33 and A-34, which get no classroom-based line.
        if (line.classTop > 0)
            appendClassroomLine(f, line);
    }
    return l;
}

ctlSciCs_1::ctlSciCs_1(QWidget* parent) : AttCsRlQuestionPage(layout(), parent)
{
    // The cease answers sit in their own frame, as the form has them.
    Frame1 = new QWidget(canvas());
    // Owned by the canvas it is created on, so it is deleted with it.
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Spans 8300 to 10100 across and 60 to 360 down, which takes in both cease answers and ends
    // above the first-year answers at 420. The rectangle is in twips and has to be converted, as
    // setGeometry() expects pixels.
    Frame1->setGeometry(tv::twips::toPixels(QRect(8300, 60, 1800, 300), this));
    // A new child widget is stacked above its siblings; left there, it would cover the answers and
    // take their mouse clicks.
    Frame1->lower();
    Frame1->show();
}

// The base filter runs first and its result is returned unchanged, so the scrolling below is only
// a side effect and never swallows an event.
bool ctlSciCs_1::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = AttCsRlQuestionPage::eventFilter(watched, event);
    // Only A-1's two boxes count. They are the first program boxes of their columns, and the
    // questions and column headings lie above them, out of reach of a scroll that merely brings
    // the box into view.
    if (event->type() == QEvent::FocusIn &&
        (watched == field(QStringLiteral("CountySchoolTuitionFundElementary")) ||
         watched == field(QStringLiteral("CountySchoolTuitionFundHigh")))) {
        // After the frame has brought the box into view.
        QTimer::singleShot(0, this, [this] {
            // Runs from the event loop, after the current event has been dealt with, so this
            // position is the last one set. With the page as the timer's context, the call is
            // dropped if the page is destroyed first. The scroll bar may be absent.
            if (vScroll())
                vScroll()->setValue(0);
        });
    }
    return handled;
}

// The order matters: the question rules run after the base rule, so what they decide for the date
// box is what remains.
void ctlSciCs_1::SetLEAType(const clsGlobalParam& context)
{
    AttCsRlQuestionPage::SetLEAType(context);
    // The date box follows the first-year answer; with neither chosen it stays as it is (open
    // on a new row, as the page is made).
    applyQuestionRules(context);
}
