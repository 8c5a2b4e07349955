/*
 * Lays out a page of two day counts and ten attendance figures and adds a shared TrackChoice for
 * the track mode, track list and waiver. The choice holds that state: the page's getters and
 * setters forward to it, and its signals are passed on as the page's own. SetLEAType gives it the
 * period and the shared gbOptionDayYes flag. A derived page can reuse all this with a changed
 * layout through the second constructor.
 */
#include "screens/charter/ctlATT_CS_RL_3.h"

#include "core/clsGlobalParam.h"
#include "screens/charter/CharterFlags.h"
#include "shell/TrackChoice.h"

using tv::PageField;

namespace {

constexpr int kBoxLeft = 8445;
constexpr const char* kDays = "#,##0";
// The part after the semicolon is the pattern for negative values, so -12.5 reads (12.50).
constexpr const char* kAda = "#,##0.00; (#,##0.00)";

// One line with its single box. The column names the box and, by its prefix, also selects the
// number format.
struct Line {
    const char* number;
    const char* column;
    const char* caption;
    int top;
    const char* tag;
};

// "Grades 7 -  8" keeps its double blank.
const Line kLines[] = {
    {"C-1", "NumberOfSchDayST", "Number of school days from July 1 through June 30", 480, "AS"},
    {"C-2", "NumberOfSchDayMT", "Number of school days from July 1 through June 30", 2160, "AM"},
    {"C-3", "KADA", "Kindergarten", 2880, "AM"},
    {"C-4", "KClassADA", "Classroom-based", 3270, "AM"},
    {"C-5", "G1to3ADA", "Grades 1 - 3", 3660, "AM"},
    {"C-6", "G1to3ClassADA", "Classroom-based", 4050, "A"},
    {"C-7", "G4to6ADA", "Grades 4 - 6", 4440, "AM"},
    {"C-8", "G4to6ClassADA", "Classroom-based", 4830, "AM"},
    {"C-9", "G7to8ADA", "Grades 7 -  8", 5220, "AM"},
    {"C-10", "G7to8ClassADA", "Classroom-based", 5610, "AM"},
    {"C-11", "G9to12ADA", "Grades 9 - 12", 6000, "AM"},
    {"C-12", "G9to12ClassADA", "Classroom-based", 6360, "AM"},
};

} // namespace

// ctlATT_CS_BG_U_3 starts from this result and edits it by field name, looking for "_C-",
// "G9to12ADA" and others. Renaming a field here silently leaves that page's version of it
// unchanged.
tv::PageLayout ctlATT_CS_RL_3::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlATT_CS_RL_3");
    l.canvas = {10560, 7080};
    l.frameTop = 120;
    l.rule = tv::LeaRule::None;
    l.tagDisables = false;
    QVector<PageField>& f = l.fields;
    f << PageField::lineNumber(QStringLiteral("lblFields1_S"), QStringLiteral("Single Track"), {540, 240, 1110, 195})
      << PageField::lineNumber(QStringLiteral("lblFields1_M"), QStringLiteral("Multi Track"), {600, 1080, 990, 195})
      << PageField::label(QStringLiteral("Label2"), QStringLiteral("SBE Approved Waiver"), {8400, 1200, 2175, 255})
      << PageField::label(QStringLiteral("Label1"), QStringLiteral("Select Track"), {240, 1560, 1695, 255})
      << PageField::heading(QStringLiteral("lblFieldsP2"), QStringLiteral("ADA reported at P-2"), {240, 2640, 0, 0});
    // The row's place counted from 1, not the tab position itself: C-1 gets 1, C-2 gets 3 and C-12
    // gets 13, so no box takes position 2.
    int tab = 1;
    for (const Line& line : kLines) {
        // A new day-count column must begin with "NumberOf"; otherwise it gets the attendance
        // format with two decimals.
        const bool days = QLatin1String(line.column).startsWith(QLatin1String("NumberOf"));
        const bool first = tab == 1;
        const bool last = QLatin1String(line.number) == QLatin1String("C-12");
        // C-12's caption and number sit 30 below the top of their box, 6390 against 6360. C-1
        // differs too: its caption moves to 540 while its number and box stay at 480.
        const int labelTop = last ? 6390 : line.top;
        const QString tip = QString::fromLatin1(line.caption) + QStringLiteral(":");
        f << PageField::label(QStringLiteral("lblFields_%1").arg(QLatin1String(line.number)), QString::fromLatin1(line.caption),
                              {first ? 300 : 240, first ? 540 : labelTop, 0, 0})
                 .tip(tip)
          << PageField::lineNumber(QStringLiteral("lblFields1_%1").arg(QLatin1String(line.number)),
                                   QString::fromLatin1(line.number), {7920, labelTop, 420, 195})
          << PageField::number(QLatin1String(line.column), {kBoxLeft, line.top, 1500, 300}, QLatin1String(line.tag),
                               QLatin1String(days ? kDays : kAda), days ? 0 : 2)
                 .tip(tip)
                 .tabAt(tab == 1 ? 1 : tab + 1);
        ++tab;
    }
    return l;
}

ctlATT_CS_RL_3::ctlATT_CS_RL_3(QWidget* parent) : ctlATT_CS_RL_3(layout(), parent) {}

// Lets a derived page supply its own layout while the track choice and its connections are set up
// once, here.
ctlATT_CS_RL_3::ctlATT_CS_RL_3(const tv::PageLayout& layout, QWidget* parent) : AttCsRlTrackPage(layout, parent)
{
    // Created after the base, whose day box and track members it is given. The four rectangles
    // line up with the labels at tops 240, 1080, 1200 and 1560, so moving a label means moving its
    // control here. The flag is passed by address, so the choice works on the shared variable and
    // not on a copy.
    m_choice = new tv::TrackChoice(this, singleTrackDays(), trackMembers(),
                                   {{240, 240, 255, 255}, {240, 1080, 255, 255}, {7920, 1200, 255, 255}, {8445, 1560, 1500, 315}},
                                   &gbTrackChangeRefused);
    // These connections let listeners deal with the page alone. They are made after the choice is
    // built, so nothing it emits while being constructed reaches the page.
    connect(m_choice, &tv::TrackChoice::userEdited, this, &tv::EntryPage::PropChanged);
    connect(m_choice, &tv::TrackChoice::SingleTrackCheck, this, &AttCsRlTrackPage::SingleTrackCheck);
    connect(m_choice, &tv::TrackChoice::MultiTrackCheck, this, &AttCsRlTrackPage::MultiTrackCheck);
    connect(m_choice, &tv::TrackChoice::MultiTrackClicked, this, &AttCsRlTrackPage::MultiTrackClicked);
    connect(m_choice, &tv::TrackChoice::SBEChecked, this, &ctlATT_CS_RL_3::SBEChecked);
}

void ctlATT_CS_RL_3::SetLEAType(const clsGlobalParam& context)
{
    // The first argument is true for report period 3 alone. gbOptionDayYes is read at the moment
    // of the call, so a later change to it has no effect here until SetLEAType runs again.
    m_choice->applyRule(context.ReportPeriod == 3, gbOptionDayYes);
}

// The page keeps no copy of these values, so they cannot drift from what the choice holds.
bool ctlATT_CS_RL_3::SingleTrack() const { return m_choice->singleTrack(); }
void ctlATT_CS_RL_3::setSingleTrack(bool chosen) { m_choice->setSingleTrack(chosen); }
bool ctlATT_CS_RL_3::MultiTrack() const { return m_choice->multiTrack(); }
void ctlATT_CS_RL_3::setMultiTrack(bool chosen) { m_choice->setMultiTrack(chosen); }
QString ctlATT_CS_RL_3::SelectedTrack() const { return m_choice->selectedTrack(); }
void ctlATT_CS_RL_3::setSelectedTrack(const QString& track) { m_choice->setSelectedTrack(track); }
QString ctlATT_CS_RL_3::ShownTrack() const { return m_choice->shownTrack(); }
int ctlATT_CS_RL_3::SBEAppWa() const { return m_choice->waiver(); }
void ctlATT_CS_RL_3::setSBEAppWa(int value) { m_choice->setWaiver(value); }
