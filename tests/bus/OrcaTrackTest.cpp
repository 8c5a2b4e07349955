// The track choice of the days-of-operation pages as an Orca user hears it: keys through the
// accessibility bus with Orca listening (run-with-orca.sh starts it), each step held to what Orca
// itself says, read from its log, before the next key (on a busy machine Orca falls seconds behind).
// The faults: Orca said "Select Track" on every pick and on arriving, never the track shown
// (only Alt+Down told it, "List with 5 items. Track B."), and it said each mode twice
// ("Single Track. Single Track. selected radio button").
#include "OrcaTestSupport.h"
#include "support/UserSteps.h"

#include "shell/EntryScreen.h"
#include "shell/TrackChoice.h"
#include "shell/ctlTabCombo.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <tuple>

namespace {

class OrcaTrackTest : public bustest::OrcaTest {
protected:
    // A mode chosen by its key: its caption heard, then its state, never the caption twice.
    void hearTheMode(tv::TrackChoice& choice, bool multi)
    {
        const auto [letter, option, caption] = multi ? std::tuple{Qt::Key_U, choice.Option2, "Multi Track"}
                                                     : std::tuple{Qt::Key_G, choice.Option1, "Single Track"};
        key(letter, Qt::AltModifier);
        ASSERT_TRUE(option->isChecked()) << caption;
        ASSERT_EQ(QApplication::focusWidget(), option) << caption;
        expectOrcaSays(QStringLiteral("Alt+%1 heard as %2 once").arg(QKeySequence(letter).toString(), caption),
                       QStringLiteral("(?<!%1\\.\\n)%1\\.?\\n(not )?selected radio button.*").arg(caption));
    }

    // On the days page: the list heard by the track it shows as it takes the focus, at a pick and
    // on coming back to it, and a mode heard once by its key (the one the screen does not show yet).
    void hearTheTrackChoice(tv::EntryScreen& screen)
    {
        ctlTabCombo& strip = *screen.tabStrip();
        auto* choice = screen.findChild<tv::TrackChoice*>();
        ASSERT_NE(choice, nullptr);
        // The page is only the way to the list: what Orca says of it is not waited for.
        for (int page = 1; page <= strip.PageCount() && !choice->Option2->isVisible(); ++page)
            key(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_TRUE(choice->Option2->isVisible() && choice->Option2->isEnabled()) << "the modes are not offered";
        const bool modeHeard = !choice->multiTrack();
        if (modeHeard) {
            ASSERT_NO_FATAL_FAILURE(hearTheMode(*choice, true));
        }
        ASSERT_TRUE(choice->multiTrack());
        choice->cboTrack->setFocus(Qt::TabFocusReason);
        const QString first = choice->selectedTrack();
        ASSERT_NO_FATAL_FAILURE(expectOrcaSays(
            QStringLiteral("the list heard with the track it shows (%1)").arg(first.isEmpty() ? "none" : first),
            first.isEmpty() ? QStringLiteral("Select Track combo box.*")
                            : QStringLiteral("Select Track, %1 combo box.*").arg(QRegularExpression::escape(first))));
        key(Qt::Key_Down);
        const QString shown = choice->selectedTrack();
        ASSERT_FALSE(shown.isEmpty());
        ASSERT_NE(shown, first) << "Down picked no other track";
        // Heard once, without "collapsed" after it (Orca said "combo box collapsed" at every pick).
        ASSERT_NO_FATAL_FAILURE(expectOrcaSays(QStringLiteral("the pick of %1 heard").arg(shown),
                                               QStringLiteral("Select Track, %1 combo box\\.?").arg(QRegularExpression::escape(shown))));
        // Back onto the list from the mode: heard with the track it shows now.
        choice->Option2->setFocus(Qt::BacktabFocusReason);
        ASSERT_NO_FATAL_FAILURE(expectOrcaSays(QStringLiteral("the focus on Multi Track"), QStringLiteral("Multi Track\\.?")));
        choice->cboTrack->setFocus(Qt::TabFocusReason);
        ASSERT_NO_FATAL_FAILURE(expectOrcaSays(
            QStringLiteral("the list heard again with the track it shows (%1)").arg(shown),
            QStringLiteral("Select Track, %1 combo box.*").arg(QRegularExpression::escape(shown))));
        if (!modeHeard)
            hearTheMode(*choice, false);
    }

    void hearTheTrackChoiceOf(const char* contact, const char* list, int district, int school, const char* form)
    {
        open(contact, "mnuPeriod_Annual", list, district, school, QString::fromLatin1(form),
             [this](tv::EntryScreen& screen) { hearTheTrackChoice(screen); });
    }
};

TEST_F(OrcaTrackTest, Form41sTrackChoiceIsHeardByTheTrackShown)
{
    hearTheTrackChoiceOf("Sam Rowanbeck", nullptr, 72640, 5730177, "ATT_CS_RL");
}

TEST_F(OrcaTrackTest, Form55sTrackChoiceIsHeardByTheTrackShown)
{
    hearTheTrackChoiceOf("Avery Lindqvist", "mnuLEA_Charter_Attendance", 10577, 5730037, "SciCs");
}

} // namespace
