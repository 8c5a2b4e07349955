/*
 * Builds a page of twelve numbered lines, each with an Elementary and a High School number box,
 * from a single table. layout() walks kLines from top to bottom and turns a row into a caption, a
 * line number and two boxes that carry column names, and the constructor hands the result to
 * tv::EntryPage. The page keeps no state and connects no signals of its own, so the table and
 * layout() decide all that this class adds.
 */
#include "screens/charter/ctlSciCs_2.h"

using tv::PageField;

namespace {

constexpr const char* kAmount = "#,##0.00; (#,##0.00)";

// Tops are in twips. A caption sits between 0 (B-1) and 120 (B-2, B-12) above its box, so moving a
// line means changing both tops.
struct Line {
    const char* number;
    const char* column;  // without the Elementary/High ending
    const char* caption;
    int boxTop;
    int captionTop;
    // Affects the tool tips alone: a classroom-based line goes without the colon that the other
    // lines get.
    bool classroom;      // the classroom-based part of the line above
};

// Captions keep their double blanks. B-7 keeps the statute number as the form prints it,
// though it is probably a slip for 52616.21 (page 4's D-41 and the other forms have that).
const Line kLines[] = {
    {"B-1", "ROCP", "Regional Occupational Centers/Programs  (Use divisors 85/135/175)", 540, 540, false},
    {"B-2", "ClassROCP", "Classroom-based ADA Included in line B-1", 1020, 900, true},
    {"B-3", "AdultsCorrectionalFacilities", "Adults in Correctional Facilities", 1755, 1725, false},
    {"B-4", "ClassAdultsCorrectionalFacilities", "Classroom-based ADA Included in line B-3", 2235, 2205, true},
    {"B-5", "HandicappedAdults", "Handicapped Adults", 2715, 2670, false},
    {"B-6", "ClassHandicappedAdults", "Classroom-based ADA Included in line B-5", 3210, 3150, true},
    {"B-7", "Adults", "Adults [E.C. 53616.21]", 3690, 3630, false},
    {"B-8", "ClassAdults", "Classroom-based ADA Included in line B-7", 4170, 4095, true},
    {"B-9", "ADAIncludedROCP", "ADA  included in Line B-1 (ROC/P)", 4905, 4815, false},
    {"B-10", "ClassADAIncludedROCP", "Classroom-based ADA Included in line B-9", 5385, 5280, true},
    {"B-11", "ADAIncludedAdults", "ADA - included in Line B-7 (Adults)", 5865, 5760, false},
    {"B-12", "ClassADAIncludedAdults", "Classroom-based ADA Included in line B-11", 6360, 6240, true},
};

} // namespace

tv::PageLayout ctlSciCs_2::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlSciCs_2");
    l.canvas = QSize(10800, 6660);
    l.rule = tv::LeaRule::Words;
    QVector<PageField>& f = l.fields;
    f << PageField::columnHeading(QStringLiteral("lblFieldsHE"), QStringLiteral("Elementary"), {7065, 300, 1500, 330})
      << PageField::columnHeading(QStringLiteral("lblFieldsHH"), QStringLiteral("High School"), {8685, 300, 1500, 330})
      << PageField::heading(QStringLiteral("lblFieldsH1"), QStringLiteral("Adult Education (Use divisors 70/135/175)"),
                            {120, 1455, 0, 0})
      << PageField::heading(QStringLiteral("lblFieldsH2"),
                            QStringLiteral("ADA for Students in ArvWorks  [E.C. 331175] (Use divisors 85/135/175)"),
                            {120, 4560, 0, 0});
    // Tab numbers run down one column and then the other: Elementary takes 11 to 22, High School
    // 23 to 34. The 12 added for High School is the number of rows in kLines; with a thirteenth
    // row and the same offset, B-13 Elementary and B-1 High would both get 23.
    int elemTab = 11;
    for (const Line& line : kLines) {
        const QString caption = QString::fromLatin1(line.caption);
        const QString number = QString::fromLatin1(line.number);
        const QString boxTip = line.classroom ? caption : caption + QLatin1Char(':');
        // B-11's caption label alone goes without the colon.
        const QString labelTip = number == QLatin1String("B-11") ? caption : boxTip;
        // Four characters need the wider label, which starts 60 twips further left and ends at
        // 6795, still clear of the boxes at 7005.
        const bool wide = number.size() > 3;  // B-10 to B-12
        f << PageField::label(QStringLiteral("lblFields") + number, caption,
                              {120, line.captionTop, 6180, number == QLatin1String("B-2") ? 435 : 0})
                 .tip(labelTip)
          << PageField::lineNumber(QStringLiteral("lblFields1") + number, number,
                                   {wide ? 6375 : 6435, line.boxTop, wide ? 420 : 300, 195});
        const QString column = QString::fromLatin1(line.column);
        // The table's stem and the ending make the full name, so "ROCP" gives ROCPElementary and
        // ROCPHigh.
        f << PageField::number(column + QStringLiteral("Elementary"), {7005, line.boxTop, 1500, 300},
                               QStringLiteral("elem;disabled"), QString::fromLatin1(kAmount), 2)
                 .tip(boxTip)
                 .tabAt(elemTab)
          << PageField::number(column + QStringLiteral("High"),
                               {number == QLatin1String("B-12") ? 8640 : 8625, line.boxTop, 1500, 300},
                               QStringLiteral("high"), QString::fromLatin1(kAmount), 2)
                 .tip(boxTip)
                 .tabAt(elemTab + 12);
        ++elemTab;
    }
    return l;
}

// layout() has to be static: it runs before the base class is constructed.
ctlSciCs_2::ctlSciCs_2(QWidget* parent) : tv::EntryPage(layout(), parent) {}
