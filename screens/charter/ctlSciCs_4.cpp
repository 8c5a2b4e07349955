/*
 * Builds the days page and puts a single-track or multi-track choice on top of it. layout()
 * creates the two day counts and one box per row of kRows, and the constructor then adds
 * tv::TrackChoice, which works on those boxes by column name. The choice holds the track state:
 * the page's getters and setters forward to it, and its signals are passed on through the page.
 * Enabling depends on the report period and the shared flag gbOptionDayYes, which SetLEAType reads
 * when it is called, so it has to run again after either changes.
 */
#include "screens/charter/ctlSciCs_4.h"

#include "core/clsGlobalParam.h"
#include "platform/ControlTag.h"
#include "screens/charter/CharterFlags.h"
#include "shell/TrackChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollArea>

using tv::PageField;

namespace {

constexpr int kBoxLeft = 8445;
constexpr const char* kDays = "#,##0";
// Used for the rows of kRows, with two decimals; the counts D-1 and D-2 use kDays and take whole
// numbers.
constexpr const char* kDayValues = "#,##0.00; (#,##0.00)";
const char* const kCountTip = "Number of school days from July 1 through June 30:";

// A null caption marks a classroom-based row, and layout() then supplies the shared text. The
// order of the rows sets the tab order and the order of dayColumns().
struct Row {
    const char* number;
    const char* column;
    const char* caption;  // program rows; classroom-based rows have none here
    int top;
};

// Program rows and their classroom-based rows. The row label "D30" and the caption of D-15 are
// as the form shows them.
const Row kRows[] = {
    {"D-3", "CtySchlTutFund", "County School Tuition Fund", 2880},
    {"D-4", "ClassCtySchlTutFund", nullptr, 3270},
    {"D-5", "JuvHallsHomes", "Juvenile Halls, Homes, and Camps", 3660},
    {"D-6", "ClassJuvHallsHomes", nullptr, 4050},
    {"D-7", "CtyGrpHome", "County Group Home and Institution Pupils", 4440},
    {"D-8", "ClassCtyGrpHome", nullptr, 4800},
    {"D-9", "CommSchlProbation",
     "Community Schools Pupils - Probation referred or on probation or parole [E.C. 1981(c)(1) and (2) and E.C. 1982]",
     5220},
    {"D-10", "ClassCommSchlProbation", nullptr, 5850},
    {"D-11", "CommSchlPup", "Community Schools Pupils - Pupils expelled under E.C. 48915(c), E.C. 1981(c)(3), and 1982.5",
     6240},
    {"D-12", "ClassCommSchlPup", nullptr, 6840},
    {"D-13", "CommSchlPupHomeless", "Community Schools Pupils - Homeless [E.C. 1981(d)]", 7320},
    {"D-14", "ClassCommSchlPupHomeless", nullptr, 7710},
    {"D-15", "Opportunity", "Opportunity Schools and Full-day Oppurtunity Classes", 8160},
    {"D-16", "ClassOpportunity", nullptr, 8550},
    {"D-17", "SpecializedSchool", "Specialized Schools", 9000},
    {"D-18", "ClassSpecializedSchool", nullptr, 9390},
    {"D-19", "Technical", "Technical, Agricultural and Natural Resource Conservation Schools", 9840},
    {"D-20", "ClassTechnical", nullptr, 10230},
    {"D-21", "ArvSafe", "Arv-SAFE", 10680},
    {"D-22", "ClassArvSafe", nullptr, 11070},
    {"D-23", "CDSMandExp", "Community Day School - Mandatory Expelled", 11520},
    {"D-24", "ClassCDSMandExp", nullptr, 11910},
    {"D-25", "CDSAllOtherPupil", "Community Day School - All other pupils", 12360},
    {"D-26", "ClassCDSAllOtherPupil", nullptr, 12750},
    {"D-27", "CDSMandExp5thHr", "Community Day School - Mandatory expelled - 5th hour ADA", 13200},
    {"D-28", "ClassCDSMandExp5thHr", nullptr, 13560},
    {"D-29", "CDSMandExp6thHr", "Community Day School - Mandatory expelled - 6th hour ADA", 14040},
    {"D30", "ClassCDSMandExp6thHr", nullptr, 14430},
    {"D-31", "CDSAllOtherPupil5thHr", "Community Day School - all other - 5th hour ADA", 14880},
    {"D-32", "ClassCDSAllOtherPupil5thHr", nullptr, 15270},
    {"D-33", "CDSAllOtherPupil6thHr", "Community Day School - all other - 6th hour ADA", 15720},
    {"D-34", "ClassCDSAllOtherPupil6thHr", nullptr, 16110},
    {"D-35", "ROCP", "Regional Occupational Centers/Programs [E.C. 52314.5]", 16560},
    {"D-36", "ClassROCP", nullptr, 16950},
    {"D-37", "AdultsCorr", "Adults in Correctional Facilities [E.C. 1909]", 17400},
    {"D-38", "ClassAdultsCorr", nullptr, 17790},
    {"D-39", "HandicappedAdults", "Handicapped Adults [E.C. 52570]", 18240},
    {"D-40", "ClassHandicappedAdults", nullptr, 18630},
    {"D-41", "Adults", "Adults [E.C. 52616.21]", 19080},
    {"D-42", "ClassAdults", nullptr, 19440},
    {"D-43", "ArvWorksROCP", "ArvWORKS ROC/P ADA", 19920},
    {"D-44", "ClassArvWorksROCP", nullptr, 20310},
    {"D-45", "ArvWorksAdults", "ArvWORKS Adult ADA", 20760},
    {"D-46", "ClassArvWorksAdults", nullptr, 21150},
};

// The row label: "D-1" to "D-8" narrower, "D30" as the form has it.
QRect numberRect(const QString& number, int top)
{
    // Has to come before the number is parsed: without the hyphen, mid(2) of "D30" leaves "0",
    // which would pick the narrow label meant for D-1 to D-8.
    if (number == QLatin1String("D30"))
        return {7950, top, 360, 195};
    // Skips the letter and the hyphen, so "D-12" gives 12. D-9 already takes the wider label.
    const int n = number.mid(2).toInt();
    return n <= 8 ? QRect(7965, top, 330, 195) : QRect(7920, top, 420, 195);
}

// The columns that go with a track: the D-2 count first, then the 44 day columns, 45 in all. The
// D-1 count belongs to single track and is passed to the choice separately.
QStringList trackColumns()
{
    QStringList columns{SciCsTrackPage::multiTrackDays()};
    columns += ctlSciCs_4::dayColumns();
    return columns;
}

} // namespace

const QStringList& ctlSciCs_4::dayColumns()
{
    // Filled on the first call and kept for the life of the program, so the returned reference
    // stays valid and callers may loop over it directly.
    static const QStringList columns = [] {
        QStringList out;
        for (const Row& row : kRows)
            out << QLatin1String(row.column);
        return out;
    }();
    return columns;
}

tv::PageLayout ctlSciCs_4::layout()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlSciCs_4");
    l.canvas = {10560, 21705};
    l.frameTop = 120;
    // No district-type rule applies here; SetLEAType and the track choice decide what is open.
    l.rule = tv::LeaRule::None;
    l.tagDisables = false;
    QVector<PageField>& f = l.fields;
    const QString countCaption = QStringLiteral("Number of school days from July 1 through June 30");
    const QString countTip = QLatin1String(kCountTip);
    f << PageField::heading(QStringLiteral("lblFieldsSingle"), QStringLiteral("Single Track"), {540, 240, 0, 0})
      << PageField::label(QStringLiteral("lblFieldsD-1"), countCaption, {300, 540, 0, 0}).tip(countTip)
      << PageField::lineNumber(QStringLiteral("lblFields1D-1"), QStringLiteral("D-1"), numberRect(QStringLiteral("D-1"), 480))
      << PageField::number(singleTrackDays(), {kBoxLeft, 480, 1500, 300}, QStringLiteral("AS"), QLatin1String(kDays), 0)
             .tip(countTip)
             .tabAt(2)
      << PageField::heading(QStringLiteral("lblFieldsMulti"), QStringLiteral("Multi Track"), {600, 1080, 0, 0})
      << PageField::label(QStringLiteral("Label2"), QStringLiteral("SBE Approved Waiver"), {8400, 1200, 0, 0})
      << PageField::label(QStringLiteral("Label1"), QStringLiteral("Select Track"), {240, 1560, 0, 0})
      << PageField::label(QStringLiteral("lblFieldsD-2"), countCaption, {240, 2160, 0, 0}).tip(countTip)
      << PageField::lineNumber(QStringLiteral("lblFields1D-2"), QStringLiteral("D-2"), numberRect(QStringLiteral("D-2"), 2160))
      << PageField::number(multiTrackDays(), {kBoxLeft, 2160, 1500, 300}, QStringLiteral("AM"), QLatin1String(kDays), 0)
             .tip(countTip)
             .tabAt(6)
      << PageField::heading(QStringLiteral("lblFieldsAnnual"), QStringLiteral("ADA reported at Annual"), {240, 2640, 0, 0})
             .tip(QStringLiteral("ADA reported at P-2:"));
    // Continues after the 6 of the D-2 count, so the 44 rows take 7 to 50. Between the 2 of D-1
    // and that 6, three numbers stay free, and the constructor puts three controls of the choice
    // there: Option2, the waiver box and the track list.
    int tab = 7;
    for (const Row& row : kRows) {
        const QString number = QLatin1String(row.number);
        const QString caption = row.caption ? QLatin1String(row.caption) : QStringLiteral("Classroom-based");
        const QString tip = row.caption ? caption : QStringLiteral("Classroom-based:");
        // Names the box as well, so field(column) finds it again when the group is enabled or
        // disabled.
        const QString column = QLatin1String(row.column);
        f << PageField::label(QStringLiteral("lblFields") + number, caption, {240, row.top, 7560, 0}).tip(tip)
          << PageField::lineNumber(QStringLiteral("lblFields1") + number, number, numberRect(number, row.top))
          << PageField::number(column, {kBoxLeft, row.top, 1500, 300},
                               column == QLatin1String("ClassJuvHallsHomes") ? QStringLiteral("A") : QStringLiteral("AM"),
                               QLatin1String(kDayValues), 2)
                 .tip(tip)
                 .tabAt(tab++);
    }
    return l;
}

ctlSciCs_4::ctlSciCs_4(QWidget* parent) : SciCsTrackPage(layout(), parent)
{
    for (QWidget* frame : {static_cast<QWidget*>(viewport()), canvas(), viewport()->cornerWidget()})
        tv::setControlTag(frame, QStringLiteral("B"));
    // The fields named here already exist, since the base class was built from layout(). The
    // rectangles are in twips and line up with the layout's texts: the options beside the Single
    // Track and Multi Track headings, the waiver box left of its label, the list at kBoxLeft. The
    // choice gets the address of gbTrackChangeRefused, so it works on the same flag as the screens
    // and not on a copy.
    m_choice = new tv::TrackChoice(this, singleTrackDays(), trackColumns(),
                                   {{240, 240, 255, 255}, {240, 1080, 255, 255}, {7920, 1200, 255, 255}, {8445, 1560, 1500, 315}},
                                   &gbTrackChangeRefused);
    m_choice->cboTrack->setToolTip(QStringLiteral("Select Track:"));
    // From Option1 through D-46: the choice's controls in the form's order.
    setTabOrder(entrySentinel(), m_choice->Option1);
    // setTabOrder places its second widget directly after its first, so each pair starts with the
    // widget the pair before it ended on. Reordering the calls breaks the chain.
    setTabOrder(m_choice->Option1, field(singleTrackDays()));
    setTabOrder(field(singleTrackDays()), m_choice->Option2);
    setTabOrder(m_choice->Option2, m_choice->CHECKSBEAppWa);
    setTabOrder(m_choice->CHECKSBEAppWa, m_choice->cboTrack);
    setTabOrder(m_choice->cboTrack, field(multiTrackDays()));
    // An edit made in the choice has to count as an edit of the page. The other four connections
    // pass the choice's signals on under the same names, so a host can listen to the page alone.
    connect(m_choice, &tv::TrackChoice::userEdited, this, &tv::EntryPage::PropChanged);
    connect(m_choice, &tv::TrackChoice::SingleTrackCheck, this, &SciCsTrackPage::SingleTrackCheck);
    connect(m_choice, &tv::TrackChoice::MultiTrackCheck, this, &SciCsTrackPage::MultiTrackCheck);
    connect(m_choice, &tv::TrackChoice::MultiTrackClicked, this, &SciCsTrackPage::MultiTrackClicked);
    connect(m_choice, &tv::TrackChoice::SBEChecked, this, &SciCsTrackPage::SBEChecked);
}

// May be called repeatedly, and should follow a change of gbOptionDayYes, which is read here and
// not watched.
void ctlSciCs_4::SetLEAType(const clsGlobalParam& context)
{
    const bool annual = context.ReportPeriod == 3;
    // Sets the single controls first; the canvas below then acts as a master switch. In period 3
    // the canvas is open whatever the flag says; in period 1 it is open only if gbOptionDayYes is
    // set. Qt keeps a child's own disabled state while its parent is closed, so reopening the
    // canvas brings back what the rule chose.
    m_choice->applyRule(annual, gbOptionDayYes);
    // Without days required outside Annual the frame is closed too: a single-track count left
    // enabled by the rule takes no input.
    canvas()->setEnabled(annual || gbOptionDayYes);
}

// Relies on dayColumns() and the layout both coming from kRows: each name has a box, so the lookup
// is not checked for null.
void ctlSciCs_4::DisableProgramFields()
{
    for (const QString& column : dayColumns())
        field(column)->setEnabled(false);
}

// Opens all 44 boxes without asking which track mode is chosen, so a later applyRule may close
// them again. While the canvas is disabled the boxes still take no input.
void ctlSciCs_4::EnableProgramFields()
{
    for (const QString& column : dayColumns())
        field(column)->setEnabled(true);
}

// This and the functions below keep no copy of the state. They use m_choice without a null check,
// which holds because the constructor sets it; a call made while the base class is still being
// built would not reach these overrides.
bool ctlSciCs_4::SingleTrack() const { return m_choice->singleTrack(); }
void ctlSciCs_4::setSingleTrack(bool chosen) { m_choice->setSingleTrack(chosen); }
bool ctlSciCs_4::MultiTrack() const { return m_choice->multiTrack(); }
void ctlSciCs_4::setMultiTrack(bool chosen) { m_choice->setMultiTrack(chosen); }
QString ctlSciCs_4::SelectedTrack() const { return m_choice->selectedTrack(); }
void ctlSciCs_4::setSelectedTrack(const QString& track) { m_choice->setSelectedTrack(track); }
QString ctlSciCs_4::ShownTrack() const { return m_choice->shownTrack(); }
int ctlSciCs_4::SBEAppWa() const { return m_choice->waiver(); }
void ctlSciCs_4::setSBEAppWa(int value) { m_choice->setWaiver(value); }
