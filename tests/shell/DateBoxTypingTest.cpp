#include "WalkTestSupport.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/MaskDateBox.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "shell/DataCombo.h"
#include "shell/EntryScreen.h"
#include "shell/modShell.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace shelltest;
using tvtest::settle;
using tvtest::typeAndLeave;

namespace {

const QString kInvalid = QStringLiteral("Invalid date provided");
const QString kOutOfYear = QStringLiteral("Date Range should be between July 1st and June 30th of the current fiscal year.");

// What a user types into a screen's date box, what the box shows then and after a save, and what
// the save stores (or, with a message, refuses).
struct Typing {
    const char* keys;
    const char* shown;
    const char* saved;   // shown after the save that stored it
    const char* stored;  // null: refused with `refusal`, nothing stored
    QString refusal;
};

// A date box of an entry screen, opened from the grids: who logs on, where, what a save needs
// besides the date, and where the date is stored.
struct DateScreen {
    const char* what;
    const char* contact;
    const char* period;
    const char* lea;
    const char* form;
    const char* box;
    // After the opening, before the date is typed; the case's number tells a new row apart.
    std::function<void(tv::EntryScreen&, int, tvtest::ScriptedPrompts&)> prepare;
    // The stored date of the case's row: its query and the query's values.
    const char* storedSql;
    std::function<QVariantList(int)> storedKeys;
    QList<Typing> typings;
};

const QString kCostPoolId = QStringLiteral("MV00000003%1");

void clickOn(tv::EntryScreen& screen, const char* name)
{
    auto* button = screen.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

// The same typings for a date the fiscal year must hold (a day more each, so that each save
// changes the row); a box left empty is refused as the screen refuses it.
QList<Typing> inYearTypings(const QString& nothingTyped)
{
    return {{"6/3/2004", "6_/3_/2004", "06/03/2004", "2004-06-03", {}},
            {"06/04/2004", "06/04/2004", "06/04/2004", "2004-06-04", {}},
            {"6/05/2004", "6_/05/2004", "06/05/2004", "2004-06-05", {}},
            {"13/1/2004", "13/1_/2004", nullptr, nullptr, kInvalid},
            {"", "__/__/____", nullptr, nullptr, nothingTyped}};
}

const QList<DateScreen>& dateScreens()
{
    static const QList<DateScreen> screens{
        {"form 100's birth date", "Casey Whitfield", "mnuPeriod_Annual", "Millrace Valley Unified", "SeCostPool",
         "txtStudentBirthDate",
         [](tv::EntryScreen& screen, int n, tvtest::ScriptedPrompts& prompts) {
             tvtest::answerNext<frmNewRecNpsNpaLci>(prompts, [](frmNewRecNpsNpaLci& add) {
                 add.dcoNPSNPAName->setText(QStringLiteral("Cormorant Point Academy"));
                 emit add.dcoNPSNPAName->activated(add.dcoNPSNPAName->currentIndex());
                 settle();
                 QTest::mouseClick(add.cmdAddNew, Qt::LeftButton);
                 return add.result();
             });
             clickOn(screen, "cmdAddNew");
             typeAndLeave(screen.findChild<QLineEdit*>(QStringLiteral("txtStudentPlacementDate")), QStringLiteral("10/15/2003"));
             typeAndLeave(screen.findChild<QLineEdit*>(QStringLiteral("txtTOLMERAStudentID")), kCostPoolId.arg(n));
         },
         "SELECT StudentBirthDate FROM SeCostPool WHERE PERIOD_ID = 3 AND TOLMERAStudentID = ?",
         [](int n) { return QVariantList{kCostPoolId.arg(n)}; },
         {{"6/3/1998", "6_/3_/1998", "06/03/1998", "1998-06-03", {}},
          {"06/03/1998", "06/03/1998", "06/03/1998", "1998-06-03", {}},
          {"6/03/1998", "6_/03/1998", "06/03/1998", "1998-06-03", {}},
          {"13/1/1998", "13/1_/1998", nullptr, nullptr, kInvalid},
          {"", "__/__/____", nullptr, nullptr, kInvalid}}},
        {"form 41's start date", "Sam Rowanbeck", "mnuPeriod_P2", "Millrace Valley Unified", "ATT_CS_RL", "txtDater",
         [](tv::EntryScreen& screen, int, tvtest::ScriptedPrompts&) { clickOn(screen, "Opt1"); },
         "SELECT Dater FROM ATT_CS_RL WHERE PERIOD_ID = 2 AND SCHOOL_ID = 5730177", {},
         inYearTypings(kOutOfYear)},
        {"form 110's date approved", "Jordan Okafor", "mnuPeriod_P2", "Cedarbrook Joint Unified", "BRL_SD_NSCHS_ADA",
         "txtDATERAPPROVED", [](tv::EntryScreen&, int, tvtest::ScriptedPrompts&) {},
         "SELECT DATERAPPROVED FROM BRL_SD_NSCHS_ADA WHERE PERIOD_ID = 2 AND SCHOOL_ID = 5730060", {},
         inYearTypings(kInvalid)},
    };
    return screens;
}

// A screen of dateScreens(), in forecasting mode or not.
class DateBoxTyping : public WalkTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    DateBoxTyping() : WalkTest(QStringLiteral("datebox_")) {}

    void SetUp() override
    {
        WalkTest::SetUp();
        // The forecasting year's file is built beside the working one.
        tv::SettingsStore::save(QStringLiteral("Database"), m_db->path());
        gGlobalParam.BasePath = m_db->folder();
    }
    void TearDown() override
    {
        WalkTest::TearDown();
        ModeText.clear();
        ForecastYearIndex = 0;
    }

    // The logon of the screen's contact, in forecasting mode when asked, on the screen's period.
    bool enter(const DateScreen& s, bool forecasting)
    {
        if (!logOn(s.contact))
            return false;
        if (forecasting) {
            choose("mnuFY0");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!gGlobalParam.ForecastingMode || !logOn(s.contact))
                return false;
        }
        choose(s.period);
        settle();
        return true;
    }

    // The date stored in the file the program works on (the forecasting year's in that mode).
    static QString storedDate(const DateScreen& s, int n)
    {
        const QVariantList keys = s.storedKeys ? s.storedKeys(n) : QVariantList();
        return gAdoUtils->Conn().scalar(QLatin1String(s.storedSql), keys).toString().left(10);
    }
};

// The same typing gives every date box of the program the same date, read by the box as it is
// stored, or refused with a message and nothing stored, in the working file and in a forecasting
// year. Form 100's box read "6_/3_/1998" as no date, and its save stored 3 June.
TEST_P(DateBoxTyping, EachTypingIsShownAsStoredOrRefused)
{
    const DateScreen& s = dateScreens()[std::get<0>(GetParam())];
    ASSERT_TRUE(enter(s, std::get<1>(GetParam())));
    int n = 0;
    for (const Typing& t : s.typings) {
        SCOPED_TRACE(t.keys);
        ++n;
        const QString before = storedDate(s, n);
        const bool walked = openForm<tv::EntryScreen>(
            QLatin1String(s.lea), QLatin1String(s.form), [&](tv::EntryScreen& screen) {
                s.prepare(screen, n, prompts());
                auto* box = screen.findChild<tv::MaskDateBox*>(QLatin1String(s.box));
                ASSERT_NE(box, nullptr);
                typeAndLeave(box, QLatin1String(t.keys));
                EXPECT_EQ(box->dateText(), QString::fromLatin1(t.shown));
                // The box reads the date the save stores, or none where the save refuses it.
                EXPECT_EQ(box->date().isValid() ? box->date().toString(Qt::ISODate) : QString(),
                          t.stored ? QString::fromLatin1(t.stored) : QString());
                prompts().asked.clear();
                clickOn(screen, "cmdRecalculate");
                if (t.stored) {
                    EXPECT_TRUE(prompts().asked.isEmpty()) << askedTexts().join('|').toStdString();
                    EXPECT_EQ(box->dateText(), QString::fromLatin1(t.saved));
                } else {
                    EXPECT_EQ(askedTexts(), QStringList{t.refusal});
                    clickOn(screen, "cmdCancel");
                }
            });
        EXPECT_TRUE(walked);
        EXPECT_EQ(storedDate(s, n), t.stored ? QString::fromLatin1(t.stored) : before);
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, bool>>& info)
{
    static const char* const forms[] = {"Form100", "Form41", "Form110"};
    return std::string(forms[std::get<0>(info.param)]) + (std::get<1>(info.param) ? "Forecasting" : "Working");
}

INSTANTIATE_TEST_SUITE_P(EveryDateBox, DateBoxTyping, ::testing::Combine(::testing::Range(0, 3), ::testing::Bool()),
                         caseName);

} // namespace
