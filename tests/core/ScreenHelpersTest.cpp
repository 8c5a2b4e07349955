#include "core/FiscalYearText.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "core/frmMessageBox.h"
#include "core/frmWait.h"
#include "core/modWinHelp.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(ScreenHelpers, RoundHalfUp)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {{2.5, 0, 3}, {0.125, 2, 0.13}, {1.005, 2, 1.01}, {-2.5, 0, -2}, {-2.6, 0, -3}, {1234.564999, 2, 1234.56}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(tv::RoundHalfUp(c.value, c.decimals), c.expected) << c.value << " at " << c.decimals;
    EXPECT_TRUE(tv::RoundHalfUp(QVariant(), 2).isNull());
    EXPECT_THROW(tv::RoundHalfUp(1.5, -1), std::invalid_argument);
}

TEST(ScreenHelpers, IsInFiscalYear)
{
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
    EXPECT_FALSE(tv::IsInFiscalYear(QDate(), 2003));
}

TEST(ScreenHelpers, SmallTextRoutines)
{
    EXPECT_EQ(tv::PadRight(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(tv::PadRight(QStringLiteral("abcdefg"), 5), QStringLiteral("abcdefg"));
    EXPECT_TRUE(tv::CharacterAsciiKeyCheck(QStringLiteral("Jane Doe_2")));
    EXPECT_FALSE(tv::CharacterAsciiKeyCheck(QStringLiteral("O'Neil")));
    EXPECT_FALSE(tv::CharacterAsciiKeyCheck(QStringLiteral("Smith-Jones")));
    EXPECT_FALSE(tv::CharacterAsciiKeyCheck(QString()));
    const QStringList list{"a", "B", "c"};
    EXPECT_TRUE(tv::ArrayContains(list, QStringLiteral("B")));
    EXPECT_FALSE(tv::ArrayContains(list, QStringLiteral("b")));
    EXPECT_FALSE(tv::ArrayContains(list, QStringLiteral("a"), 1));
    EXPECT_FALSE(tv::ArrayContains(list, QStringLiteral("a"), 5));

    QLineEdit box;
    box.setText(QStringLiteral("123 mAIN sTREET"));
    box.setCursorPosition(4);
    tv::ConvertTextCase(&box, 3);
    EXPECT_EQ(box.text(), QStringLiteral("123 Main Street"));
    EXPECT_EQ(box.cursorPosition(), 4);
    box.setText(QStringLiteral("ca"));
    tv::ConvertTextCase(&box, 1);
    EXPECT_EQ(box.text(), QStringLiteral("CA"));
}

TEST(FiscalYearTexts, TokensAreReplacedExactly)
{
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
    EXPECT_EQ(tv::ReplaceFYTextCurrent(QStringLiteral("$pyear$"), 2003), QStringLiteral("$pyear$"));
    EXPECT_EQ(tv::ReplaceFYTextPrevious(QStringLiteral("$ppyear$"), 2003), QStringLiteral("$ppyear$"));
}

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
    EXPECT_EQ(tv::MessageBox(QString(), QStringLiteral("any")), 0);
    EXPECT_TRUE(prompts->dialogsShown.isEmpty());

    prompts->queueDialog([](QDialog& d) { return clickAnswer(d, 2); });
    EXPECT_EQ(tv::MessageBox(QStringLiteral("first"), QString()), 1);
    // Closed without a button: the earlier "Yes to All" must not come back.
    prompts->queueDialog([](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(tv::MessageBox(QStringLiteral("second"), QString()), 0);
}

TEST(ScreenHelpers, TransferStatusShowsEachLogInItsOwnWindow)
{
    tvtest::PromptScope prompts;
    // The plain window stands in while no log window is installed.
    auto installed = tv::setTransferStatusHandler({});
    QStringList shown;
    for (int i = 0; i < 2; ++i) {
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
    tv::setTransferStatusHandler([&received](const QString& text) { received = text; });
    tv::TransferStatus(QStringLiteral("to the log window"));
    EXPECT_EQ(received, QStringLiteral("to the log window"));
    tv::setTransferStatusHandler(installed);
}

TEST(ScreenHelpers, OrientationIsSetOnThePrintJob)
{
    QPrinter job(QPrinter::ScreenResolution);
    job.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_TRUE(tv::SetPrinterOrientation(job, 2));
    EXPECT_EQ(tv::printerOrientation(job), 2);
    EXPECT_EQ(job.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(tv::SetPrinterOrientation(job, 1));
    EXPECT_EQ(tv::printerOrientation(job), 1);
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
    tv::installEnterAsTab(first);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    first->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(first, QStringLiteral("12"));
    EXPECT_EQ(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(first->text(), QStringLiteral("12"));
}


TEST(ScreenHelpers, TheOneSecondPauseHandlesWhatArrivesDuringIt)
{
    // A key typed and a button pressed by its key while the program pauses are kept: they reach
    // their boxes once the handler that paused has returned to its event loop, never under it.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("Go"), &window);
    layout->addWidget(box);
    layout->addWidget(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QTimer::singleShot(300, box, [box, button] {
        QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
        QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
    });
    QElapsedTimer paused;
    paused.start();
    tv::Time_Process();
    EXPECT_GT(paused.elapsed(), 1000) << "the pause is more than a second";
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(clicks, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->text(), QStringLiteral("a"));
    EXPECT_EQ(clicks, 1);
}
TEST(WaitWindow, OneWindowThatTheEmptyTextCloses)
{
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
    EXPECT_EQ(tv::waitWindow(), window);
    EXPECT_EQ(window->message(), QStringLiteral("Generating Report. Please Wait..."));

    tv::ShowWaitMsg(QString());
    EXPECT_EQ(tv::waitWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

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
        tv::setHelpOpener(previous);
        tv::setHelpProgramFolder(QString());
    }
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
    EXPECT_EQ(tv::SetHelpStrings(2), QString());

    tv::ShowHelpSecondary(1, 43);
    tv::ShowHelpKeyword(1, QStringLiteral("Entry Screens"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).toLocalFile(), path);
    EXPECT_EQ(opened.at(0).fragment(), QStringLiteral("context-43"));
    EXPECT_EQ(opened.at(1).fragment(), QStringLiteral("keyword-entry-screens"));

    tv::ShowHelpSecondary(2, 43);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(HelpCalls, SaysSoWhenTheHelpFileIsMissing)
{
    tvtest::PromptScope prompts;
    tv::ShowHelpSecondary(1, 44);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked.at(0).text.startsWith(QStringLiteral("The help file is missing:")));
    EXPECT_TRUE(prompts->asked.at(0).text.contains(QStringLiteral("tvhelp.html")));
}

} // namespace
