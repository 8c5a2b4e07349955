// The track choice of the days-of-operation pages as an Orca user hears it: keys through the
// accessibility bus with Orca listening (run-with-orca.sh starts it). What Orca must have said is
// written down as the keys are pressed; the script holds Orca's own speech to it once Orca ends.
// The faults: Orca said "Select Track" on every pick and on arriving, never the track shown
// (only Alt+Down told it, "List with 5 items. Track B."), and it said each mode twice
// ("Single Track. Single Track. selected radio button").
#include "../shell/GridsTestSupport.h"
#include "support/UserSteps.h"

#include "shell/EntryScreen.h"
#include "shell/TrackChoice.h"
#include "shell/ctlTabCombo.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTest>

namespace {

constexpr char kFocused[] = "object:state-changed:focused";

class OrcaTrackTest : public shelltest::GridsTest {
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        if (qEnvironmentVariable("TV_ORCA_RUNNING") != QLatin1String("1") || qEnvironmentVariableIsEmpty("TV_ORCA_EXPECTED"))
            GTEST_SKIP() << "needs Orca: tests/bus/run-on-bus.sh tests/bus/run-with-orca.sh runs it";
        (void)QAccessible::isActive();
    }

    // What Orca must say after the steps so far, in order: a line of speech matching `line`
    // (a regular expression of the whole line), after what was expected before.
    static void expectOrcaSays(const QString& what, const QString& line)
    {
        QFile expected(qEnvironmentVariable("TV_ORCA_EXPECTED"));
        ASSERT_TRUE(expected.open(QIODevice::Append | QIODevice::Text));
        expected.write((what + QLatin1Char('\t') + line + QLatin1Char('\n')).toUtf8());
    }

    // What Orca's log tells of its queue so far: the events it queued, and those it took from the
    // queue (handled, or dropped in a flood).
    struct OrcaQueue {
        qint64 queued = 0;
        qint64 taken = 0;
        qint64 handled = 0;  // of the kind asked about
    };
    static OrcaQueue orcaQueue(const QByteArray& kind = {})
    {
        OrcaQueue q;
        const QByteArray handled = "EVENT MANAGER: Dequeued " + kind;
        QFile log(qEnvironmentVariable("TV_ORCA_DEBUG_FILE"));
        if (!log.open(QIODevice::ReadOnly))
            return q;
        bool keeping = false;
        bool presenting = false;
        const QList<QByteArray> lines = log.readAll().split('\n');
        for (const QByteArray& line : lines) {
            if (line.contains("EVENT MANAGER: Pruning event queue due to flood")) {
                // The queue is emptied but for the events it names as kept, one line each.
                q.queued = q.taken;
                keeping = true;
                continue;
            }
            if (keeping && line.contains("EVENT MANAGER: Not pruning ")) {
                ++q.queued;
                continue;
            }
            keeping = false;
            if (line.contains("EVENT MANAGER: Queueing "))
                ++q.queued;
            else if (line.contains("EVENT MANAGER: Dequeued "))
                ++q.taken;
            // A focus is told as gained (1) or lost (0): only a gain is the step's. Handled once Orca
            // has done with it (it reads the object as it presents it).
            if (!kind.isEmpty() && line.contains(handled) && (kind != kFocused || line.contains("] (1,")))
                presenting = true;
            else if (presenting && line.startsWith("TOTAL PROCESSING TIME")) {
                presenting = false;
                ++q.handled;
            }
        }
        return q;
    }

    // Until Orca has handled an event of the step's kind since `before` and caught up with the
    // rest: on a busy machine Orca falls seconds behind the program, and presents a focus or a
    // value as it finds it when it comes to it, so the next step waits; at most a minute.
    static void waitForOrca(const OrcaQueue& before, const QByteArray& kind)
    {
        int caughtUp = 0;
        for (int waited = 0; waited < 60000 && caughtUp < 300; waited += 100) {
            QTest::qWait(100);
            const OrcaQueue now = orcaQueue(kind);
            caughtUp = now.handled > before.handled && now.taken >= now.queued ? caughtUp + 100 : 0;
        }
        tvtest::settle();
    }

    // A key as the user presses it, handed to the bus first, then time for Orca to hear what it did.
    // `kind`: the event Orca presents the key's outcome by.
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers, const QByteArray& kind)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
        const OrcaQueue before = orcaQueue(kind);
        tvtest::clickThroughTheBus(target, k, modifiers);
        tvtest::settle();
        waitForOrca(before, kind);
    }

    // Logs on, chooses the period and the LEA list, presses the LEA's row and opens the form's
    // screen, where `inside` runs.
    void open(const char* contact, const char* period, const char* list, int district, int school, const QString& form,
              const std::function<void(tv::EntryScreen&)>& inside)
    {
        frmMain* main = logOn(contact);
        ASSERT_NE(main, nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        choose(period);
        if (list)
            choose(list);
        tvtest::settle();
        const int lea = leaRowOf(district, school);
        ASSERT_GE(lea, 0) << district << "/" << school << " is not listed";
        press(grids().leaGrid(), lea, -1);
        const int row = formRow(form);
        ASSERT_GE(row, 0) << form.toStdString() << " is not listed";
        bool shown = false;
        tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
            const OrcaQueue before = orcaQueue(kFocused);
            screen.activateWindow();
            (void)QTest::qWaitForWindowActive(&screen);
            waitForOrca(before, kFocused);
            shown = true;
            inside(screen);
            return int(QDialog::Rejected);
        });
        press(grids().formsGrid(), row, -1);
        EXPECT_TRUE(shown) << form.toStdString() << " did not open";
    }

    // On the days page: each mode heard once by its key, then the list heard by the track it
    // shows as it takes the focus and at every pick.
    static void hearTheTrackChoice(tv::EntryScreen& screen)
    {
        ctlTabCombo& strip = *screen.tabStrip();
        auto* choice = screen.findChild<tv::TrackChoice*>();
        ASSERT_NE(choice, nullptr);
        for (int page = 1; page <= strip.PageCount() && !choice->Option2->isVisible(); ++page)
            key(Qt::Key_Tab, Qt::ControlModifier, kFocused);
        ASSERT_TRUE(choice->Option2->isVisible() && choice->Option2->isEnabled()) << "the modes are not offered";
        for (const auto& [letter, option, caption] :
             {std::tuple{Qt::Key_G, choice->Option1, "Single Track"}, std::tuple{Qt::Key_U, choice->Option2, "Multi Track"}}) {
            key(letter, Qt::AltModifier, kFocused);
            ASSERT_TRUE(option->isChecked()) << caption;
            ASSERT_EQ(QApplication::focusWidget(), option) << caption;
            // Its caption, then its state: never the caption twice.
            expectOrcaSays(QStringLiteral("Alt+%1 heard as %2 once").arg(QKeySequence(letter).toString(), caption),
                           QStringLiteral("(?<!%1\\.\\n)%1\\.?\\n(not )?selected radio button.*").arg(caption));
        }
        ASSERT_TRUE(choice->multiTrack());
        const OrcaQueue before = orcaQueue(kFocused);
        choice->cboTrack->setFocus(Qt::TabFocusReason);
        waitForOrca(before, kFocused);
        const QString first = choice->selectedTrack();
        expectOrcaSays(QStringLiteral("the list heard with the track it shows (%1)").arg(first.isEmpty() ? "none" : first),
                       first.isEmpty() ? QStringLiteral("Select Track combo box.*")
                                       : QStringLiteral("Select Track, %1 combo box.*").arg(first));
        for (const Qt::Key arrow : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            const QString from = choice->selectedTrack();
            key(arrow, Qt::NoModifier, "object:property-change:accessible-value");
            const QString shown = choice->selectedTrack();
            ASSERT_FALSE(shown.isEmpty());
            ASSERT_NE(shown, from) << "the arrow picked no other track";
            expectOrcaSays(QStringLiteral("the pick of %1 heard").arg(shown), QStringLiteral("Select Track, %1\\b.*").arg(shown));
        }
    }
};

TEST_F(OrcaTrackTest, Form41sTrackChoiceIsHeardByTheTrackShown)
{
    open("Sam Rowanbeck", "mnuPeriod_Annual", nullptr, 72640, 5730177, QStringLiteral("ATT_CS_RL"), hearTheTrackChoice);
}

TEST_F(OrcaTrackTest, Form55sTrackChoiceIsHeardByTheTrackShown)
{
    open("Avery Lindqvist", "mnuPeriod_Annual", "mnuLEA_Charter_Attendance", 10577, 5730037, QStringLiteral("SciCs"),
         hearTheTrackChoice);
}

} // namespace
