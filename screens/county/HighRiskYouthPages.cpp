/*
 * Lays out two pages of five whole-number lines through one builder, page(); the two layouts
 * differ only in the arguments they hand it and in the few exceptions it makes by section letter.
 * The builder matches captions, column names and tops purely by position. A line added, removed or
 * moved must therefore change in all three lists, and a new count also in the loop bound.
 */
#include "screens/county/HighRiskYouthPages.h"

using tv::PageField;
using tv::PageLayout;

namespace tv::highrisk {

const QStringList& lineCaptions()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList captions{
        QStringLiteral("Maximum number of instructional days/year"),
        QStringLiteral("Number of Supplemental Academic Hours"),
        QStringLiteral("Number of Non-academic Supervised Activity Hours on instructional days"),
        QStringLiteral("Number of Non-academic Supervised Activity Hours on non-instructional days"),
        QStringLiteral("Total Student Days of Enrollment"),
    };
    return captions;
}

// Makes a new list on each call by putting the suffix after each stem: "FT" gives
// NumberOfSchDaysFT first and DaysOfEnrollmentFT last. The stems must stay in the order of
// lineCaptions().
QStringList columns(const QString& suffix)
{
    QStringList out;
    for (const char* stem : {"NumberOfSchDays", "SuppAcademicHours", "NonAcademicHoursInsDays",
                             "NonAcademicHoursNonInsDays", "DaysOfEnrollment"})
        out << QLatin1String(stem) + suffix;
    return out;
}

} // namespace tv::highrisk

namespace {

// Evenly spaced by 435 twips, from 540 to 540 + 4 * 435 = 2280.
constexpr int kTops[] = {540, 975, 1410, 1845, 2280};

// One page: its heading, then five lines of caption, line name and box in tab order.
PageLayout page(const QString& name, int height, const QString& heading, const QString& section,
                const QString& suffix, tv::LeaRule rule)
{
    PageLayout l;
    l.name = name;
    l.canvas = QSize(9000, height);
    l.rule = rule;
    l.fields.append(PageField::heading(QStringLiteral("lblFieldsH"), heading, {180, 240, 5805, 300}));
    const QStringList columns = tv::highrisk::columns(suffix);
    for (int i = 0; i < 5; ++i) {
        const QString caption = tv::highrisk::lineCaptions().at(i);
        const int top = kTops[i];
        // B-2's caption sits 15 twips above its box, as laid out.
        const int captionTop = section == QLatin1String("B") && i == 1 ? 960 : top;
        // Three captions are 5 twips narrower than the rest: A-1, A-2 and B-1.
        const int captionWidth = (i == 0 || (i == 1 && section == QLatin1String("A"))) ? 5800 : 5805;
        l.fields.append(PageField::label(QStringLiteral("lblFields(%1)").arg(i), caption,
                                         {180, captionTop, captionWidth, 300})
                            .tip(caption + QLatin1Char(':')));
        // The index counts from 0 and the printed code from 1, so i = 3 in section A reads "A-4".
        l.fields.append(PageField::lineNumber(QStringLiteral("lblFields1(%1)").arg(i),
                                              QStringLiteral("%1-%2").arg(section).arg(i + 1), {6585, top, 600, 300}));
        // A-4's box has a shorter hint of its own.
        const QString boxTip = section == QLatin1String("A") && i == 3
                                   ? QStringLiteral("# of Non-academic Supervised Activity Hours on non-instructional days:")
                                   : caption + QLatin1Char(':');
        // Name and column are the same string here, taken from the suffixed list, so FT and TY
        // boxes never share a name.
        l.fields.append(PageField::number(columns.at(i), {7200, top, 1500, 300}, QString(), QStringLiteral("#,##0"), 0, 9)
                            .tip(boxTip)
                            .tabAt(i + 1));
    }
    return l;
}

} // namespace

PageLayout ctlHighRisk_1::layout()
{
    // The last line starts at 2280 and is 300 high, so the height of 2580 ends exactly at its
    // lower edge.
    return page(QStringLiteral("ctlHighRisk_1"), 2580, QStringLiteral("First Time Offenders [E.C. 47760]"),
                QStringLiteral("A"), QStringLiteral("FT"), tv::LeaRule::Grades);
}

ctlHighRisk_1::ctlHighRisk_1(QWidget* parent) : tv::EntryPage(layout(), parent) {}

PageLayout ctlHighRisk_2::layout()
{
    // The height of 2820 leaves 240 twips below the last line.
    return page(QStringLiteral("ctlHighRisk_2"), 2820, QStringLiteral("Transitioning Youth [E.C. 47765]"),
                QStringLiteral("B"), QStringLiteral("TY"), tv::LeaRule::Words);
}

ctlHighRisk_2::ctlHighRisk_2(QWidget* parent) : tv::EntryPage(layout(), parent) {}
