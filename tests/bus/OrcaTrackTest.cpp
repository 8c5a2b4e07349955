// The track choice of the days-of-operation pages as an Orca user hears it: keys through the
// accessibility bus with Orca listening (run-with-orca.sh starts it), each step held to what Orca
// itself says, read from its log, before the next key (on a busy machine Orca falls seconds behind).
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
#include <QEventLoop>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <iostream>
#include <tuple>

namespace {

class OrcaTrackTest : public shelltest::GridsTest {
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        if (qEnvironmentVariable("TV_ORCA_RUNNING") != QLatin1String("1") || qEnvironmentVariableIsEmpty("TV_ORCA_DEBUG_FILE"))
            GTEST_SKIP() << "needs Orca: tests/bus/run-on-bus.sh tests/bus/run-with-orca.sh runs it";
        (void)QAccessible::isActive();
    }

    // Orca's speech so far, a line each, read from its log as it grows (run-with-orca.sh has Orca
    // write it line by line), and how far the steps have heard into it.
    QString m_said;
    qint64 m_logRead = 0;
    qsizetype m_heardTo = 0;

    void readOrcaLog()
    {
        QFile log(qEnvironmentVariable("TV_ORCA_DEBUG_FILE"));
        if (!log.open(QIODevice::ReadOnly) || !log.seek(m_logRead))
            return;
        const QByteArray more = log.readAll();
        const qsizetype whole = more.lastIndexOf('\n') + 1;  // a line still being written waits
        m_logRead += whole;
        // "hh:mm:ss.ffffff - SPEECH OUTPUT: 'what' voice", the voice sometimes missing.
        static const QRegularExpression speech(QStringLiteral("SPEECH OUTPUT: '(.*)'(\\{.*\\}| .*)?$"));
        for (const QByteArray& line : more.left(whole).split('\n')) {
            const QRegularExpressionMatch m = speech.match(QString::fromUtf8(line));
            if (m.hasMatch())
                m_said += m.captured(1) + QLatin1Char('\n');
        }
    }

    // Waits until Orca has said, after what the steps before heard, whole lines of speech matching
    // `lines` (a regular expression); the wait ends on Orca's speech, the backstop only on a fault.
    void expectOrcaSays(const QString& what, const QString& lines)
    {
        const QRegularExpression pattern(QStringLiteral("^(?:%1)$").arg(lines), QRegularExpression::MultilineOption);
        ASSERT_TRUE(pattern.isValid()) << lines.toStdString();
        QRegularExpressionMatch found;
        const auto said = [&] {
            readOrcaLog();
            found = pattern.match(m_said, m_heardTo);
            return found.hasMatch();
        };
        // In an event loop that sleeps until the bus calls, not QTest::qWaitFor's 10 ms naps: Orca
        // asks the program about every event it is told, the thousands a screen's opening sends
        // (each control of the main window turned off and on, each control shown) among them, and
        // waits for each answer before the next.
        bool heard = said();
        if (!heard) {
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (said())
                    loop.quit();
            });
            QTimer::singleShot(tvtest::kBackstopMs, &loop, &QEventLoop::quit);
            poll.start(50);
            loop.exec();
            heard = found.hasMatch();
        }
        ASSERT_TRUE(heard) << what.toStdString() << ": /" << lines.toStdString() << "/ not said after\n"
                           << m_said.left(m_heardTo).toStdString() << "--- Orca said then:\n"
                           << m_said.mid(m_heardTo).toStdString();
        m_heardTo = found.capturedEnd();
        std::cout << "heard: " << what.toStdString() << std::endl;
    }

    // A key as the user presses it, handed to the bus first.
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
        tvtest::clickThroughTheBus(target, k, modifiers);
        tvtest::settle();
    }

    // Logs on, chooses the period and the LEA list, presses the LEA's row and opens the form's
    // screen, where `inside` runs.
    void open(const char* contact, const char* period, const char* list, int district, int school, const QString& form,
              const std::function<void(tv::EntryScreen&)>& inside)
    {
        frmMain* main = logOn(contact);
        ASSERT_NE(main, nullptr);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main, tvtest::kBackstopMs));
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
            screen.activateWindow();
            (void)QTest::qWaitForWindowActive(&screen, tvtest::kBackstopMs);
            // Orca hears nothing of a window before it has taken in its activation, told by its title.
            expectOrcaSays(QStringLiteral("the screen's window"),
                           QStringLiteral(".*%1.*").arg(QRegularExpression::escape(screen.windowTitle())));
            shown = true;
            if (!HasFatalFailure())
                inside(screen);
            return int(QDialog::Rejected);
        });
        press(grids().formsGrid(), row, -1);
        EXPECT_TRUE(shown) << form.toStdString() << " did not open";
    }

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
        ASSERT_NO_FATAL_FAILURE(expectOrcaSays(QStringLiteral("the pick of %1 heard").arg(shown),
                                               QStringLiteral("Select Track, %1\\b.*").arg(QRegularExpression::escape(shown))));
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
