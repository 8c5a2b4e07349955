#include "EveryWindow.h"

#include "support/UserSteps.h"

namespace {

class CaptionsTest : public shelltest::EveryWindowTest {};

// Before, texts were cut: form 93 read "School Distric", report dialogs cut program names until
// several read alike, grid headers lost their ends, the State Parameters' strip scrolled its first
// or last tab out of view, and form 21's A-16 caption ran into its line code.
TEST_F(CaptionsTest, NoWindowOrPageCutsACaption)
{
    walkEveryWindow([](QWidget& window, const QString& name) { tvtest::expectReadable(window, name); });
}

// The screens whose lines show codes and names of a row's LEAs, each opened on a row of the sample
// (the walk meets most of them empty), and the screens that other screens open.
struct OnARow {
    const char* form;  // catalogue name, or the screen that another opens
    int district;
    int school;
    int period;
    bool launched = false;
};
const OnARow kOnARow[] = {
    {"ATTCOECHCCSE", 10577, 5730037, 1},
    {"ATTCOECCSE", 10577, 0, 1},
    {"ATT_SD_BS", 72630, 0, 2},
    {"ATT_SD_SUPP", 72630, 0, 2},
    {"CS_BA", 73010, 5800019, 2},
    {"frmAttCoeBgADA", 10577, 5730037, 2, true},
    {"frmAeCoe", 10577, 0, 1, true},
};

// Before, form 47's district-of-residence code ran into the district's name ("72620" half covered
// by "Tallyvane Union High"), and form 23's page left the same gap.
TEST_F(CaptionsTest, NoTwoTextsStandOverEachOther)
{
    const auto look = [](QWidget& window, const QString& name) { tvtest::expectTextsClear(window, name); };
    walkEveryWindow(look);
    frmMain* main = frmMain::instance();
    ASSERT_NE(main, nullptr);
    for (const OnARow& s : kOnARow) {
        const QString name = QLatin1String(s.form);
        clsGlobalParam context = tvtest::sampleFormContext(shelltest::contextFor(m_db->connection(), name));
        context.DistrictID = s.district;
        context.SchoolId = s.school;
        context.ReportPeriod = s.period;
        context.PeriodText = s.period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(s.period);
        const Look onARow = [&](QWidget& window, const QString& shown) {
            look(window, shown + QStringLiteral(" on a row"));
            tvtest::picture(window, shown + QStringLiteral(" on a row"));
        };
        if (s.launched)
            lookAtLaunchedScreen(*main, name, context, onARow);
        else
            lookAtEntryScreen(*main, name, context, onARow);
    }
}

} // namespace
