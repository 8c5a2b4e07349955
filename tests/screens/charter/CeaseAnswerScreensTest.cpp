// The cease-operation answer on the four charter screens that ask it (forms 41, 45, 49 and 55),
// each on its real host and pages: what Cancel shows on a screen with no row, held to a fresh
// opening of the same screen.
#include "core/PromptService.h"
#include "screens/charter/CharterFlags.h"
#include "screens/charter/frmATT_CS_BG_U.h"
#include "screens/charter/frmATT_CS_RL.h"
#include "screens/charter/frmSciCs.h"
#include "screens/county/frmAttCsBgCoe.h"
#include "shell/TrackChoice.h"
#include "shell/ctlTabCombo.h"
#include "shell/EntryPage.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using MakeScreen = std::function<std::unique_ptr<tv::EntryScreen>(const clsGlobalParam&)>;

template <class Screen>
MakeScreen maker()
{
    return [](const clsGlobalParam& context) { return std::make_unique<Screen>(context); };
}

// A host of the cease question, on a school of the sample whose rows of the period the case
// removes (the child table's too).
struct CeaseHost {
    const char* name;
    int formNo;
    const char* formname;
    int district;
    int school;
    int logonGroup;
    const char* districtType;
    QStringList tables;
    MakeScreen make;
};

const CeaseHost kHosts[] = {
    {"form 41", 41, "ATT_CS_RL", 72610, 5730029, 4, "", {QStringLiteral("ATT_CS_RL")}, maker<frmATT_CS_RL>()},
    {"form 45", 45, "ATT_CS_BG_U", 72630, 5730011, 4, "UNIFIED", {QStringLiteral("ATT_CS_BG_U")},
     maker<frmATT_CS_BG_U>()},
    {"form 49", 49, "AttCsBgCoe", 10577, 5730037, 2, "", {QStringLiteral("AttCsBgCoe"), QStringLiteral("AttCsBgCoeAda")},
     maker<frmAttCsBgCoe>()},
    {"form 55", 55, "SciCs", 10577, 5730037, 2, "", {QStringLiteral("SciCs"), QStringLiteral("SciCsTrack")},
     maker<frmSciCs>()},
};

void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

clsGlobalParam contextOf(const CeaseHost& host, int period)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = host.district;
    c.SchoolId = host.school;
    c.ReportYear = 2003;
    c.ReportPeriod = period;
    c.PeriodText = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(period);
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.FormNo = host.formNo;
    c.formname = QLatin1String(host.formname);
    c.FormDisplayName = QLatin1String(host.formname);
    c.DistrictType = QLatin1String(host.districtType);
    c.LogonUserGroup = host.logonGroup;
    c.UserGroup = host.logonGroup;
    return c;
}

QRadioButton* answer(tv::EntryScreen& screen, const char* name)
{
    return screen.findChild<QRadioButton*>(QLatin1String(name));
}

// What the screen shows of its questions and its track choice.
std::string shown(tv::EntryScreen& screen)
{
    QStringList parts;
    for (const char* name : {"OpDayYes", "OpDayNo", "Opt1", "Opt2"}) {
        QRadioButton* b = answer(screen, name);
        parts << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(b ? int(b->isChecked()) : -1);
    }
    if (auto* c = screen.findChild<tv::TrackChoice*>())
        parts << QStringLiteral("single %1, multi %2, list \"%3\", waiver %4")
                     .arg(c->singleTrack())
                     .arg(c->multiTrack())
                     .arg(c->selectedTrack())
                     .arg(c->waiver());
    parts << QStringLiteral("days required %1").arg(gbOptionDayYes);
    return parts.join(QStringLiteral("; ")).toStdString();
}

class CeaseAnswerScreens : public ::testing::Test {
protected:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;

    std::unique_ptr<tv::EntryScreen> open(const CeaseHost& host, int period)
    {
        gGlobalParam = contextOf(host, period);
        std::unique_ptr<tv::EntryScreen> screen = host.make(gGlobalParam);
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        settle();
        return screen;
    }
    void removeRows(const CeaseHost& host, int period)
    {
        for (const QString& table : host.tables)
            db.connection().execute(QStringLiteral("DELETE FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                                   "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?")
                                        .arg(table),
                                    {period, host.district, host.school});
    }
    void click(tv::EntryScreen& screen, QAbstractButton* button)
    {
        for (tv::EntryPage* page : screen.pages())
            if (page->isAncestorOf(button)) {
                screen.tabStrip()->ShowPage(screen.pages().indexOf(page) + 1);
                settle();
            }
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        settle();
    }
};

// Before: on form 41 with no row (and so on form 49) the cease answer Yes clicked stayed after
// Cancel, where a fresh opening shows No (the README's walk example failed on it).
TEST_F(CeaseAnswerScreens, CancelOnAScreenWithNoRowShowsWhatTheOpeningShows)
{
    for (const CeaseHost& host : kHosts) {
        for (const int period : {1, 2}) {
            SCOPED_TRACE(std::string(host.name) + ", P-" + std::to_string(period));
            removeRows(host, period);
            std::unique_ptr<tv::EntryScreen> screen = open(host, period);
            ASSERT_EQ(screen->rows().recordCount(), 0);
            const std::string opened = shown(*screen);
            if (QRadioButton* yes = answer(*screen, "OpDayYes"); yes && yes->isEnabled()) {
                click(*screen, yes);
                EXPECT_TRUE(yes->isChecked());
            }
            // Form 45 offers Cancel only over rows.
            if (screen->cmdCancel->isEnabled())
                click(*screen, screen->cmdCancel);
            EXPECT_FALSE(screen->bChanged);
            const std::string cancelled = shown(*screen);
            EXPECT_EQ(cancelled, opened);
            std::unique_ptr<tv::EntryScreen> fresh = open(host, period);
            EXPECT_EQ(shown(*fresh), cancelled);
            fresh.reset();
            screen.reset();
        }
    }
}

// Before: on form 45 a screen with no row answered the first-year question No, where forms 41
// and 49 leave it open.
TEST_F(CeaseAnswerScreens, AScreenWithNoRowLeavesTheFirstYearQuestionOpen)
{
    for (const CeaseHost& host : kHosts) {
        SCOPED_TRACE(host.name);
        removeRows(host, 1);
        std::unique_ptr<tv::EntryScreen> screen = open(host, 1);
        EXPECT_FALSE(answer(*screen, "Opt1")->isChecked());
        EXPECT_FALSE(answer(*screen, "Opt2")->isChecked());
    }
}

} // namespace
