/*
 * Exercises the small routines and windows that screens share: rounding, fiscal dates, text,
 * question boxes, log windows, print orientation, waits and help calls. A modal box blocks its
 * caller, so its answer is arranged beforehand, either queued on a PromptScope or set on a zero
 * timer that fires inside the box's own event loop. The wait tests drive WaitingWindow, whose
 * counters show whether input that came during the work was dropped, held or acted on. The log
 * handler and the help opener outlive a single test, so the tests that replace them put the former
 * ones back.
 */
#include "core/FiscalYearText.h"
#include "core/Utilities.h"
#include "core/WaitScope.h"
#include "core/clsGlobalParam.h"
#include "core/frmMessageBox.h"
#include "core/frmWait.h"
#include "core/modWinHelp.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(ScreenHelpers, RoundHalfUp)
{
    // Halves go up towards positive infinity, not away from zero: 2.5 gives 3 but -2.5 gives -2,
    // while -2.6 still gives -3. The double nearest 1.005 lies just below it, so a plain floor(x *
    // 100 + 0.5) would give 1.00; the expected 1.01 needs some tolerance. 1234.564999 limits that
    // tolerance: scaled it is 123456.4999 and must still go down.
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {{2.5, 0, 3}, {0.125, 2, 0.13}, {1.005, 2, 1.01}, {-2.5, 0, -2}, {-2.6, 0, -3}, {1234.564999, 2, 1234.56}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(tv::RoundHalfUp(c.value, c.decimals), c.expected) << c.value << " at " << c.decimals;
    // A null value stays null and does not turn into 0.
    EXPECT_TRUE(tv::RoundHalfUp(QVariant(), 2).isNull());
    // A negative number of decimals is an error of the caller and throws, even for a value that
    // could be rounded.
    EXPECT_THROW(tv::RoundHalfUp(1.5, -1), std::invalid_argument);
}

TEST(ScreenHelpers, IsInFiscalYear)
{
    // Fiscal year 2003 runs from 07/01/2003 up to midnight at the start of 06/30/2004. A time of
    // day counts: 10:00:00 on the last day is already outside, while 12:00:00 AM is that midnight
    // and inside. Months and days may have one digit. Text that is no date, such as month 13,
    // February 30 or an empty string, is outside and raises no error.
    struct Case {
        const char* text;
        bool inside;
    } cases[] = {{"07/01/2003", true},        {"06/30/2004", true},          {"7/1/2003", true},
                 {"06/30/2003", false},       {"07/01/2004", false},         {"13/01/2003", false},
                 {"", false},                 {"06/30/2004 10:00:00", false}, {"06/30/2004 12:00:00 AM", true},
                 {"02/29/2004", true},        {"02/30/2004", false}};
    for (const Case& c : cases)
        EXPECT_EQ(tv::IsInFiscalYear(QString::fromLatin1(c.text), 2003), c.inside) << c.text;
    EXPECT_TRUE(tv::IsInFiscalYear(QDate(2004, 6, 30), 2003));
    // An invalid QDate is outside the year, as the empty text is.
    EXPECT_FALSE(tv::IsInFiscalYear(QDate(), 2003));
}

TEST(ScreenHelpers, SmallTextRoutines)
{
    EXPECT_EQ(tv::PadRight(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    // The width is a minimum: text longer than it comes back whole, not cut to 5 characters.
    EXPECT_EQ(tv::PadRight(QStringLiteral("abcdefg"), 5), QStringLiteral("abcdefg"));
    // Letters, digits, spaces and underscores pass; the apostrophe and the hyphen below do not,
    // and neither does an empty string.
    EXPECT_TRUE(tv::CharacterAsciiKeyCheck(QStringLiteral("Jane Doe_2")));
    EXPECT_FALSE(tv::CharacterAsciiKeyCheck(QStringLiteral("O'Neil")));
    EXPECT_FALSE(tv::CharacterAsciiKeyCheck(QStringLiteral("Smith-Jones")));
    EXPECT_FALSE(tv::CharacterAsciiKeyCheck(QString()));
    const QStringList list{"a", "B", "c"};
    EXPECT_TRUE(tv::ArrayContains(list, QStringLiteral("B")));
    // The comparison is case-sensitive, so "b" does not find "B".
    EXPECT_FALSE(tv::ArrayContains(list, QStringLiteral("b")));
    // The third argument is the index the search starts at: "a" sits at 0 and is missed from 1. A
    // start beyond the end, as 5 in a list of three, finds nothing and does not fail.
    EXPECT_FALSE(tv::ArrayContains(list, QStringLiteral("a"), 1));
    EXPECT_FALSE(tv::ArrayContains(list, QStringLiteral("a"), 5));

    QLineEdit box;
    box.setText(QStringLiteral("123 mAIN sTREET"));
    // QLineEdit::setText leaves the cursor at the end, here 15. The cursor is put at 4 so that the
    // check below shows the conversion giving the user's place back after it rewrites the text.
    box.setCursorPosition(4);
    tv::ConvertTextCase(&box, 3);
    EXPECT_EQ(box.text(), QStringLiteral("123 Main Street"));
    EXPECT_EQ(box.cursorPosition(), 4);
    box.setText(QStringLiteral("ca"));
    // Mode 1 turns the whole text to capitals, where mode 3 above capitalised each word and
    // lowered the rest.
    tv::ConvertTextCase(&box, 1);
    EXPECT_EQ(box.text(), QStringLiteral("CA"));
}

TEST(FiscalYearTexts, TokensAreReplacedExactly)
{
    // With 2003, $year$ becomes "2003 - 04", but the two earlier years are written in full:
    // $pyear$ is "2002 - 2003" and $ppyear$ "2001 - 2002". The short second year keeps two digits
    // over the century, so 1999 gives "1999 - 00". Tokens match by exact case, and repeated ones
    // are all replaced.
    struct Case {
        const char* in;
        int year;
        const char* out;
    } cases[] = {
        {"FY $year$", 2003, "FY 2003 - 04"},
        {"($pyear$) and ($ppyear$)", 2003, "(2002 - 2003) and (2001 - 2002)"},
        {"$year$ / $year$", 2003, "2003 - 04 / 2003 - 04"},
        {"$year$", 1999, "1999 - 00"},
        {"$YEAR$ stays", 2003, "$YEAR$ stays"},
        {"no token", 2003, "no token"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::ReplaceFYTexts(QString::fromLatin1(c.in), c.year), QString::fromLatin1(c.out)) << c.in;
    // The single-purpose variants leave the other tokens alone: the current-year one does not
    // touch $pyear$, nor the previous-year one $ppyear$.
    EXPECT_EQ(tv::ReplaceFYTextCurrent(QStringLiteral("$pyear$"), 2003), QStringLiteral("$pyear$"));
    EXPECT_EQ(tv::ReplaceFYTextPrevious(QStringLiteral("$ppyear$"), 2003), QStringLiteral("$ppyear$"));
}

// Ends a queued question by a real click on one of its buttons and hands back the result the click
// left in the dialog. It uses EXPECT and its own null test because ASSERT cannot be used in a
// function that returns a value.
int clickAnswer(QDialog& dialog, int index)
{
    auto* box = qobject_cast<frmMessageBox*>(&dialog);
    EXPECT_NE(box, nullptr);
    if (box)
        box->cmdAction(index)->click();
    return dialog.result();
}

TEST(MessageBoxDialog, EachButtonGivesItsAnswer)
{
    tvtest::PromptScope prompts;
    // The answers follow the button index, in the order of the captions checked below: Yes 6, No
    // 7, Yes to All 1, No to All 2. The numbers do not rise with the index, so callers must
    // compare the answer, not the position.
    const int expected[4] = {6, 7, 1, 2};
    for (int i = 0; i < 4; ++i) {
        prompts->queueDialog([i](QDialog& d) {
            auto* box = qobject_cast<frmMessageBox*>(&d);
            EXPECT_EQ(box->message(), QStringLiteral("Record for 57 already exists. Do you want to Overwrite?"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Importing ASCII File - Form 21"));
            return clickAnswer(d, i);
        });
        EXPECT_EQ(tv::MessageBox(QStringLiteral("Record for 57 already exists. Do you want to Overwrite?"),
                                 QStringLiteral("Importing ASCII File - Form 21")),
                  expected[i]);
    }
    const QStringList captions{"&Yes", "&No", "Yes to &All", "N&o to All"};
    frmMessageBox box;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(box.cmdAction(i)->text(), captions.at(i));
}

TEST(MessageBoxDialog, EachQuestionStartsWithoutAnAnswer)
{
    tvtest::PromptScope prompts;
    // An empty message asks nothing: the answer is 0, which none of the four buttons gives, and no
    // dialog is shown.
    EXPECT_EQ(tv::MessageBox(QString(), QStringLiteral("any")), 0);
    EXPECT_TRUE(prompts->dialogsShown.isEmpty());

    // Index 2 is "Yes to All", answer 1. It leaves a value behind that the next question must not
    // return.
    prompts->queueDialog([](QDialog& d) { return clickAnswer(d, 2); });
    EXPECT_EQ(tv::MessageBox(QStringLiteral("first"), QString()), 1);
    // Closed without a button: the cancel button's "&No", never the earlier "Yes to All".
    prompts->queueDialog([](QDialog& d) {
        d.reject();
        return d.result();
    });
    EXPECT_EQ(tv::MessageBox(QStringLiteral("second"), QString()), 7);
}

// Esc and the close box answer as the cancel button does, never with a value of their own.
TEST(MessageBoxDialog, EscAndTheCloseBoxAnswerNoAndTheKeysPressTheButtons)
{
    tvtest::PromptScope prompts;
    // The focus starts on No and Tab walks on through Yes to All and No to All, then wraps round
    // to Yes. So Space alone gives 7, and after one, two or three Tabs it gives 1, 2 and 6.
    const struct {
        const char* said;
        QList<QKeyCombination> keys;
        bool closeBox;
        int answer;
    } cases[] = {
        {"Esc", {Qt::Key_Escape}, false, 7},
        {"close box", {}, true, 7},
        // Yes overwrites: the box opens on its default No.
        {"Enter", {Qt::Key_Return}, false, 7},
        {"Space", {Qt::Key_Space}, false, 7},
        {"Tab Space", {Qt::Key_Tab, Qt::Key_Space}, false, 1},
        {"Tab Tab Space", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, false, 2},
        {"Tab Tab Tab Space", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, false, 6},
    };
    // Each after a "Yes to All", which none may give back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        prompts->queueDialog([](QDialog& d) { return clickAnswer(d, 2); });
        EXPECT_EQ(tv::MessageBox(QStringLiteral("first"), QString()), 1);
        // This has to come before the call below, which does not return until its dialog has
        // ended.
        tvtest::endNextDialog(prompts.prompts(), c.keys, c.closeBox);
        EXPECT_EQ(tv::MessageBox(QStringLiteral("Record for 57 already exists. Do you want to Overwrite?"),
                                 QStringLiteral("Importing ASCII File - Form 21")),
                  c.answer);
    }
}

// Every other question box: Esc and the close box give its cancel button's answer; the error
// box, with no cancel button, stays open for one of its own.
TEST(MessageBoxDialog, EscAndTheCloseBoxOfAQuestionBoxGiveItsCancelButtonsAnswer)
{
    using B = tv::PromptButton;
    // Each row is run twice, once with Esc and once with the close box, and both must give the
    // same answer. A lone Ok button serves as its own cancel button.
    const struct {
        QList<B> buttons;
        B answer;  // None: the box stays open
    } cases[] = {
        {{B::Yes, B::No}, B::No},
        {{B::Yes, B::No, B::Cancel}, B::Cancel},
        {{B::Ok, B::Cancel}, B::Cancel},
        {{B::Ok}, B::Ok},
        {{B::Abort, B::Retry, B::Ignore}, B::None},
    };
    for (const auto& c : cases) {
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.buttons.size() << " buttons, " << (closeBox ? "close box" : "Esc"));
            bool stayedOpen = false;
            // The timer is set before ask() blocks and fires in the box's event loop, where the
            // box is the active modal widget. The ASSERT inside leaves only this lambda, not the
            // test.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                if (closeBox) {
                    // Sending the event to the window handle takes the path a close from the
                    // window system takes, which calling close() on the widget would skip.
                    QCloseEvent close;
                    QCoreApplication::sendEvent(box->windowHandle(), &close);
                } else {
                    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
                }
                stayedOpen = box->isVisible();
                // A box that refused to close would keep ask() from returning, so it is ended here
                // by Retry, or by done(0) if it has no such button.
                if (stayedOpen)
                    box->button(QMessageBox::Retry) ? box->button(QMessageBox::Retry)->click() : box->done(0);
            });
            const tv::PromptRequest request{QStringLiteral("Question"), QStringLiteral("Go on?"),
                                            tv::PromptIcon::Question, c.buttons};
            const B answer = tv::WidgetPromptService().ask(request);
            EXPECT_EQ(stayedOpen, c.answer == B::None);
            // For the box that stays open the expected answer is Retry, simply because the timer
            // above pressed it.
            EXPECT_EQ(answer, c.answer == B::None ? B::Retry : c.answer);
            // What the tests read of a question is what its box does.
            EXPECT_EQ(tv::closeAnswer(request), c.answer);
        }
    }
}

// Return presses the question's default button, which the tests read as the box has it.
TEST(MessageBoxDialog, ReturnGivesTheDefaultButtonsAnswer)
{
    using B = tv::PromptButton;
    // With no default named, Return gives the first button of the list in these rows: Yes of Yes
    // and No, Retry of Retry and Cancel. A named default wins over that order, as No and Cancel
    // show.
    const struct {
        QList<B> buttons;
        B defaultButton;
        B answer;
    } cases[] = {
        {{B::Yes, B::No}, B::None, B::Yes},
        {{B::Yes, B::No}, B::No, B::No},
        {{B::Ok, B::Cancel}, B::Cancel, B::Cancel},
        {{B::Retry, B::Cancel}, B::None, B::Retry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buttons.size() << " buttons, default " << int(c.defaultButton));
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            // If Return did not close the box, done(0) ends it, so the test fails on the answer
            // instead of hanging.
            if (box->isVisible())
                box->done(0);
        });
        const tv::PromptRequest request{QStringLiteral("Question"), QStringLiteral("Go on?"), tv::PromptIcon::Question,
                                        c.buttons, c.defaultButton};
        EXPECT_EQ(tv::WidgetPromptService().ask(request), c.answer);
        EXPECT_EQ(tv::returnAnswer(request), c.answer);
    }
}

TEST(ScreenHelpers, TransferStatusShowsEachLogInItsOwnWindow)
{
    tvtest::PromptScope prompts;
    // The plain window stands in while no log window is installed.
    auto installed = tv::setTransferStatusHandler({});
    QStringList shown;
    for (int i = 0; i < 2; ++i) {
        // One handler is queued for each of the two logs. The text is gathered while the window is
        // open, so the list below shows that the second window holds its own log and not the first
        // one's as well.
        prompts->queueDialog([&shown](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Transfer Status"));
            auto* text = d.findChild<QPlainTextEdit*>(QStringLiteral("txtStatus"));
            EXPECT_NE(text, nullptr);
            if (text)
                shown << text->toPlainText();
            return int(QDialog::Accepted);
        });
    }
    tv::TransferStatus(QStringLiteral("Reports Printing.. Date & Time: 1\n - Report Printed"));
    tv::TransferStatus(QStringLiteral("second log"));
    EXPECT_EQ(shown, (QStringList{"Reports Printing.. Date & Time: 1\n - Report Printed", "second log"}));

    QString received;
    // With a handler installed the text goes there, and no dialog is queued for it.
    tv::setTransferStatusHandler([&received](const QString& text) { received = text; });
    tv::TransferStatus(QStringLiteral("to the log window"));
    EXPECT_EQ(received, QStringLiteral("to the log window"));
    // The handler just used refers to a local variable, so it must be replaced before the test
    // returns.
    tv::setTransferStatusHandler(installed);
}

TEST(ScreenHelpers, OrientationIsSetOnThePrintJob)
{
    QPrinter job(QPrinter::ScreenResolution);
    // PDF output keeps the test independent of any printer installed on the machine.
    job.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_TRUE(tv::SetPrinterOrientation(job, 2));
    EXPECT_EQ(tv::printerOrientation(job), 2);
    EXPECT_EQ(job.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(tv::SetPrinterOrientation(job, 1));
    EXPECT_EQ(tv::printerOrientation(job), 1);
    // Only 1 (portrait) and 2 (landscape) are tried as valid here; 3 is refused and leaves the job
    // as it was, at 1.
    EXPECT_FALSE(tv::SetPrinterOrientation(job, 3));
    EXPECT_EQ(tv::printerOrientation(job), 1);
}

TEST(ScreenHelpers, EnterMovesTheFocusLikeTab)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    // Only the first box gets the Enter handling; the second just receives the focus.
    tv::installEnterAsTab(first);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    first->setFocus();
    QApplication::processEvents();
    // Ordinary keys must still reach the box and leave the focus in it; only Return moves on, and
    // the typed text stays.
    QTest::keyClicks(first, QStringLiteral("12"));
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(first->text(), QStringLiteral("12"));
}


// A window whose button starts a long action, with two boxes to type into.
class WaitingWindow : public QDialog {
public:
    // The boxes and the button are created by their member initialisers, so they exist before this
    // body lays them out.
    WaitingWindow()
    {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{first, second, button})
            layout->addWidget(w);
        QObject::connect(button, &QPushButton::clicked, this, [this] {
            // Counted before the action starts, so a second press shows up even while the first
            // run is still waiting. The action runs inside the click, which does not return until
            // wait() does.
            ++runs;
            wait();
        });
        button->setDefault(true);
    }
    // The long action. It must be set before the button is pressed, since calling an empty
    // std::function throws.
    std::function<void()> wait;
    QLineEdit* first = new QLineEdit(this);
    QLineEdit* second = new QLineEdit(this);
    QPushButton* button = new QPushButton(QStringLiteral("Go"), this);  // the dialog's default button
    int runs = 0;
    int closes = 0;
    QStringList textsWhenClosed;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        // Keeps what the boxes held at the moment of closing, which proves the order of typing and
        // closing; the texts read afterwards could not.
        textsWhenClosed = {first->text(), second->text()};
        QDialog::closeEvent(event);
    }
};

// The fault: every key pressed during a wait was replayed after it: Space on the button that started
// a long action ran it a second time, and a key typed before a close arrived after the window had
// closed.
TEST(ScreenHelpers, AWaitHoldsTypingButNotPressesAndClosesAfterTheTypedKeys)
{
    struct Case {
        const char* name;
        // The flag is passed by reference because the loops below watch it change while they pump
        // events; a copy would stay false and the loop would not end.
        std::function<void(const bool& disturbed)> wait;
    };
    const Case cases[] = {
        {"the one-second pause",
         [](const bool&) {
             QElapsedTimer paused;
             paused.start();
             tv::Time_Process();
             // This wait ends by time and not by the flag, so the user's steps have to run within
             // that second.
             EXPECT_GE(paused.elapsed(), 1000) << "the pause is a second";
         }},
        {"a progress window pumped by the work",
         [](const bool& disturbed) {
             tv::ShowWaitMsg(QStringLiteral("Importing the rows ... 0%"));
             // Pumps until the user's steps have run, so all of their input falls inside the wait.
             while (!disturbed)
                 tv::letScreenAnswer();
             tv::ShowWaitMsg(QString());
         }},
        {"events let in by the work itself, with no window of its own",
         [](const bool& disturbed) {
             while (!disturbed)
                 tv::pumpEvents();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitingWindow window;
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(window.button->isDefault());
        window.first->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), window.first);
        bool disturbed = false;
        // While it waits, the user presses the button again by its keys, types into the box, moves
        // on by Tab and types on, presses Enter and Esc there (the dialog's default button, its
        // close), Alt+F4, and at last the close box.
        window.wait = [&] {
            // Queued from within the action, so it can run only when the wait lets events in, not
            // before the button was pressed.
            QTimer::singleShot(0, &window, [&] {
                QTest::keyClick(window.button, Qt::Key_Space);
                QTest::keyClick(window.button, Qt::Key_Return);
                QTest::keyClicks(window.first, QStringLiteral("ab"));
                QTest::keyClick(window.first, Qt::Key_Tab);
                // Sent to the first box although Tab has been pressed, because the focus has not
                // moved while keys are held. When they are delivered, the Tab goes first, and "cd"
                // is expected in the second box.
                QTest::keyClicks(window.first, QStringLiteral("cd"));
                QTest::keyClick(window.first, Qt::Key_Return);
                QTest::keyClick(window.first, Qt::Key_Escape);
                QTest::keyClick(window.first, Qt::Key_F4, Qt::AltModifier);
                QCloseEvent close;
                QCoreApplication::sendEvent(window.windowHandle(), &close);
                disturbed = true;
            });
            c.wait(disturbed);
        };
        // The click returns only when the action has, so the checks that follow see the window
        // before the event loop has run again.
        QTest::keyClick(window.button, Qt::Key_Space);
        EXPECT_TRUE(disturbed);
        // The action has returned: nothing held has happened yet.
        EXPECT_EQ(window.runs, 1);
        EXPECT_TRUE(window.first->text().isEmpty());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.closes, 0);
        // Back in the event loop: the typed keys arrive, then the window closes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.runs, 1) << "a key pressed during the wait ran the action again";
        EXPECT_EQ(window.first->text(), QStringLiteral("ab"));
        EXPECT_EQ(window.second->text(), QStringLiteral("cd"));
        // Esc, Alt+F4 and the close box all asked for a close during the wait; together they make
        // one.
        EXPECT_EQ(window.closes, 1);
        EXPECT_EQ(window.textsWhenClosed, (QStringList{"ab", "cd"})) << "the window closed before the typed keys";
        EXPECT_FALSE(window.isVisible());
    }
}

// The pump of a long piece of work: its own window (with its Abort) answers at once; the others
// wait with the work.
TEST(ScreenHelpers, TheWorksOwnWindowAnswersWhileTheOthersWait)
{
    WaitingWindow other;
    other.show();
    QDialog work;
    auto* abort = new QPushButton(QStringLiteral("&Abort"), &work);
    (new QVBoxLayout(&work))->addWidget(abort);
    work.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&work));
    bool aborted = false;
    QObject::connect(abort, &QPushButton::clicked, [&] { aborted = true; });
    // The other window gets its click, key press and typing first and Abort comes last, so all of
    // that input has been sent by the time the loop below ends.
    QTimer::singleShot(0, &work, [&] {
        QTest::mouseClick(other.button, Qt::LeftButton);
        QTest::keyClick(other.button, Qt::Key_Space);
        QTest::keyClicks(other.first, QStringLiteral("typed"));
        QTest::mouseClick(abort, Qt::LeftButton);
    });
    // The loop can end only if the click on Abort is carried out while the work is still pumping.
    // The button is passed to say whose window stays live.
    while (!aborted)
        tv::letScreenAnswer(abort);
    EXPECT_EQ(other.runs, 0);
    EXPECT_TRUE(other.first->text().isEmpty());
    // Qt does not carry out deferred deletions in a plain processEvents, so they are asked for by
    // name. The typed text must have arrived after this call, while the presses are gone for good.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(other.runs, 0) << "a press in another window was carried out after the work";
    EXPECT_EQ(other.first->text(), QStringLiteral("typed"));
}

TEST(WaitWindow, OneWindowThatTheEmptyTextCloses)
{
    // Closing with no window open is allowed and leaves neither a window nor a wait cursor.
    tv::ShowWaitMsg(QString());
    EXPECT_EQ(tv::waitWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    tv::ShowWaitMsg(QStringLiteral("Please wait..."));
    frmWait* window = tv::waitWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Please Wait ... "));
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    tv::ShowWaitMsg(QStringLiteral("Generating Report. Please Wait..."));
    // A second text changes the message in the window already open; the same pointer shows that no
    // new one was made.
    EXPECT_EQ(tv::waitWindow(), window);
    EXPECT_EQ(window->message(), QStringLiteral("Generating Report. Please Wait..."));

    tv::ShowWaitMsg(QString());
    EXPECT_EQ(tv::waitWindow(), nullptr);
    // Qt stacks override cursors. Two messages followed by one close must leave none, so the
    // cursor may be set only when the window opens, not for each message.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Points the help calls at a temporary folder and replaces the opener with one that records each
// URL and reports success, so no browser starts.
class HelpCalls : public ::testing::Test {
protected:
    void SetUp() override
    {
        tv::setHelpProgramFolder(dir.path());
        previous = tv::setHelpOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        // The recording opener holds a pointer to this fixture, so it must be gone before the
        // fixture is destroyed.
        tv::setHelpOpener(previous);
        tv::setHelpProgramFolder(QString());
    }
    // Not part of SetUp, because one test needs the folder without the file.
    void writeHelpFile()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Help"));
        QFile file(QDir(dir.path()).filePath(QStringLiteral("Help/tvhelp.html")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
    }

    QTemporaryDir dir;
    QList<QUrl> opened;
    tv::HelpOpener previous;
};

TEST_F(HelpCalls, OpensTheHelpFileAtATopic)
{
    writeHelpFile();
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Help/tvhelp.html"));
    EXPECT_EQ(tv::SetHelpStrings(1), path);
    // Help number 2 has no file and gives an empty string, which is why the call with 2 further
    // down opens nothing.
    EXPECT_EQ(tv::SetHelpStrings(2), QString());

    tv::ShowHelpSecondary(1, 43);
    tv::ShowHelpKeyword(1, QStringLiteral("Entry Screens"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).toLocalFile(), path);
    // The topic travels in the URL's fragment: number 43 becomes "context-43", and the keyword
    // "Entry Screens" is lowered and its space turned into a hyphen.
    EXPECT_EQ(opened.at(0).fragment(), QStringLiteral("context-43"));
    EXPECT_EQ(opened.at(1).fragment(), QStringLiteral("keyword-entry-screens"));

    tv::ShowHelpSecondary(2, 43);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(HelpCalls, SaysSoWhenTheHelpFileIsMissing)
{
    tvtest::PromptScope prompts;
    // The file was not written here, so the opener must not be called, and the user gets a single
    // message that names the missing file.
    tv::ShowHelpSecondary(1, 44);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked.at(0).text.startsWith(QStringLiteral("The help file is missing:")));
    EXPECT_TRUE(prompts->asked.at(0).text.contains(QStringLiteral("tvhelp.html")));
}

} // namespace
