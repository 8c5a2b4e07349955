/*
 * Tests the log window frmStatus: its caption and label, how TransferStatus opens it, and how its
 * log is saved and printed. Windows and file dialogs are modal, so a test queues the answers in
 * m_prompts before the call that opens them, and the queued functions act and check while the
 * dialog is up. The caption and label come from the global gGlobalParam, which has to be filled
 * before a window is built. Saving is judged by the bytes in the file, printing by the captured
 * page models and the printer's jobs.
 */
#include "shell/frmStatus.h"

#include "core/PromptService.h"
#include "core/Utilities.h"
#include "printing/PrintingTestSupport.h"
#include "printing/ReportModel.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Has tabs, blank lines and a closing line break, so it shows how each output treats them: the
// window, the text file and the page.
const QString kLog = QStringLiteral("Extraordinary Cost Pool Process.. Date & Time:  Mar-05-2004 14:07:09\r\n\r\n"
                                    "\tLEA - Cedarbrook Joint Unified\r\n\r\n\r\nOperation Completed.\r\n");

// Each test works in its own temporary directory, which lets a test list every file that a save
// has left behind.
class LogWindow : public ::testing::Test {
protected:
    // Saves through the file dialog, choosing `path` (or cancelling for an empty one).
    void save(frmStatus& window, const QString& path)
    {
        // Queued before the click because cmdSave returns only after the dialog has closed. The
        // cast is to a reference, so any other dialog throws instead of being answered as a file
        // dialog.
        m_prompts->queueDialog([path](QDialog& d) {
            auto& files = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(files.objectName(), QStringLiteral("expimpStatus"));
            EXPECT_EQ(files.nameFilters(), QStringList{QStringLiteral("Text (*.txt)")});
            // Both returns are converted to int because a lambda without a declared return type
            // needs the same type from each of them.
            if (path.isEmpty())
                return int(QDialog::Rejected);
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
        window.cmdSave->click();
    }
    // A file that cannot be opened gives "<missing>", which keeps it apart from a file that exists
    // but is empty.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    tvtest::PromptScope m_prompts;
    tvtest::GlobalContextGuard m_context;
    QTemporaryDir m_dir;
};

// The caption and the label above the log name the logon LEA as far as its group goes; the label
// names only what the context holds, so before a logon it never ends at "for".
TEST_F(LogWindow, CaptionNamesTheLogonLeaAsFarAsItsGroupGoes)
{
    struct Case {
        int group;
        const char* caption;
        const char* label;
    };
    // Group 3 adds the district to the county, group 4 the district and the school; groups 2 and 5
    // stop at the county.
    const Case cases[] = {
        {2, "Status  \\ FY 2003-04 \\ Annual \\ Tallyvane Sample", "Status for FY 2003-04 \\ Annual \\ Tallyvane Sample"},
        {3, "Status  \\ FY 2003-04 \\ Annual \\ Tallyvane Sample \\ Cedarbrook Joint Unified",
         "Status for FY 2003-04 \\ Annual \\ Tallyvane Sample \\ Cedarbrook Joint Unified"},
        {4, "Status  \\ FY 2003-04 \\ Annual \\ Tallyvane Sample \\ Cedarbrook Joint Unified \\ Bright Meadow Charter",
         "Status for FY 2003-04 \\ Annual \\ Tallyvane Sample \\ Cedarbrook Joint Unified \\ Bright Meadow Charter"},
        {5, "Status  \\ FY 2003-04 \\ Annual \\ Tallyvane Sample", "Status for FY 2003-04 \\ Annual \\ Tallyvane Sample"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // All names are set for every group, so a name absent from the caption is absent because
        // of the group and not for lack of a value.
        gGlobalParam.LogonUserGroup = c.group;
        gGlobalParam.FiscalYearText = QStringLiteral("FY 2003-04");
        gGlobalParam.PeriodText = QStringLiteral("Annual");
        gGlobalParam.LogonCountyName = QStringLiteral("Tallyvane Sample");
        gGlobalParam.LogonDistrictName = QStringLiteral("Cedarbrook Joint Unified");
        gGlobalParam.SchoolName = QStringLiteral("Bright Meadow Charter");
        frmStatus window;
        EXPECT_EQ(window.windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(window.lblStatusFor->text(), QLatin1String(c.label));
    }
    // Before the logon only the fiscal year and the period are known.
    gGlobalParam = clsGlobalParam();
    gGlobalParam.FiscalYearText = QStringLiteral("FY 2003-04");
    // The caption keeps its separators around empty values, while the label leaves out the value
    // and its separator. Each check builds a new window, since the texts are expected to follow
    // the context at that moment.
    EXPECT_EQ(frmStatus().windowTitle(), QStringLiteral("Status  \\ FY 2003-04 \\  \\ "));
    EXPECT_EQ(frmStatus().lblStatusFor->text(), QStringLiteral("Status for FY 2003-04"));
    gGlobalParam.PeriodText = QStringLiteral("P-2");
    EXPECT_EQ(frmStatus().lblStatusFor->text(), QStringLiteral("Status for FY 2003-04 \\ P-2"));
}

TEST_F(LogWindow, TransferStatusShowsEachLogInANewModalWindow)
{
    QStringList shown;
    // Both answers are queued first, as each TransferStatus call waits until its window is closed.
    // The second text must be "second log" alone, which shows that the logs do not add up in one
    // window.
    for (int i = 0; i < 2; ++i) {
        m_prompts->queueDialog([&shown](QDialog& d) {
            auto& window = dynamic_cast<frmStatus&>(d);
            EXPECT_EQ(window.lblStatusFor->text(), frmStatus::statusFor());
            EXPECT_TRUE(window.txtStatus->isReadOnly());
            shown << window.txtStatus->toPlainText();
            // Closes through the window's own button, so the result handed back is the one the
            // button set.
            window.cmdClose->click();
            return window.result();
        });
    }
    tv::TransferStatus(kLog);
    tv::TransferStatus(QStringLiteral("second log"));
    EXPECT_EQ(m_prompts->dialogsShown, (QStringList{"frmStatus", "frmStatus"}));
    ASSERT_EQ(shown.size(), 2);
    // A plain text edit returns its lines separated by "\n", so the expected text is converted
    // before the comparison.
    EXPECT_EQ(shown[0], QString(kLog).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    EXPECT_EQ(shown[1], QStringLiteral("second log"));
}

TEST_F(LogWindow, SaveWritesTheLogWithWindowsLineBreaksUnderTheNameGiven)
{
    struct Case {
        const char* name;
        QString log;
        QByteArray expected;
    };
    // Any line break becomes CR LF and one more is added at the end: "one\ntwo" is stored as
    // "one\r\ntwo\r\n", an empty log as "\r\n", and kLog, which already ends in a break, gets a
    // second one.
    const Case cases[] = {
        {"run.txt", kLog, kLog.toLatin1() + "\r\n"},
        // No extension is added.
        {"runlog", QStringLiteral("one\ntwo"), "one\r\ntwo\r\n"},
        {"empty.txt", QString(), "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmStatus window;
        window.setLog(c.log);
        const QString path = m_dir.filePath(QLatin1String(c.name));
        save(window, path);
        EXPECT_EQ(contents(path), c.expected);
    }
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("runlog.txt"))));
    EXPECT_TRUE(m_prompts->asked.isEmpty());
}

TEST_F(LogWindow, SaveReplacesAFileWithoutAskingAndCancelWritesNothing)
{
    const QString path = m_dir.filePath(QStringLiteral("old.txt"));
    {
        // The inner block ends the QFile, which flushes and closes it before the window writes to
        // the same path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older and much longer log that must go entirely");
    }
    frmStatus window;
    window.setLog(QStringLiteral("new"));
    save(window, path);
    // The old text is longer than the new one, so writing over it without truncating would leave
    // its tail behind.
    EXPECT_EQ(contents(path), QByteArray("new\r\n"));

    // An empty path makes the helper cancel the dialog. The directory listing then shows that no
    // second file came into being.
    save(window, QString());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"old.txt"});
    EXPECT_TRUE(m_prompts->asked.isEmpty());
}

TEST_F(LogWindow, AFileThatCannotBeWrittenIsAskedAboutUntilCancel)
{
    // A folder stands where the file should go, so every attempt fails.
    const QString path = m_dir.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkpath(path));
    // Ok asks for another attempt and Cancel gives up, so two answers mean two failed writes and
    // two identical messages.
    m_prompts->queue(tv::PromptButton::Ok);
    m_prompts->queue(tv::PromptButton::Cancel);
    frmStatus window;
    window.setLog(kLog);
    save(window, path);
    ASSERT_EQ(m_prompts->asked.size(), 2);
    for (const auto& asked : m_prompts->asked)
        EXPECT_EQ(asked.text, QStringLiteral("Unable to write to file. It may be in use or write protected. Try again"));
    EXPECT_TRUE(window.isEnabled());
}

// The fault: a line longer than the page was printed only as far as the page's edge.
TEST_F(LogWindow, APrintedLineLongerThanThePageGoesOnOnTheNextLinesAsFarIn)
{
    const QString name = QStringLiteral("Basic Aid Choice / Court-Ordered Voluntary Pupil Transfer Calculation");
    // The page model is built directly, with no printer or dialog. The long line starts with a
    // tab, which is printed as eight spaces.
    const tv::report::PageModel model =
        frmStatus::printedLog(QStringLiteral("Reports\r\n\t- ") + tv::noPrintedLayout(name) + QStringLiteral("\r\nEnd"));
    const QStringList texts = model.texts(1);
    // At least four texts: the first line, two or more pieces of the long one, and the last line.
    // Fewer would mean that nothing was wrapped.
    ASSERT_GE(texts.size(), 4) << texts.join('|').toStdString();
    EXPECT_EQ(texts.first(), QStringLiteral("Reports"));
    EXPECT_EQ(texts.last(), QStringLiteral("End"));
    QString joined;
    for (int i = 1; i < texts.size() - 1; ++i) {
        // Each printed piece fits the page, and the pieces after the first keep the line's indent.
        EXPECT_LE(texts[i].size() * 10 * 0.61 * 20, model.page.printableWidth()) << texts[i].toStdString();
        // Exactly eight blanks: the character at index 8 must be something else, so a continuation
        // is indented neither less nor more than the first piece.
        EXPECT_TRUE(texts[i].startsWith(QStringLiteral("        ")) && texts[i].at(8) != QLatin1Char(' '))
            << texts[i].toStdString();
        // Joining the trimmed pieces with one space must give the line back, which proves that no
        // word was lost or split where it was wrapped.
        joined += texts[i].trimmed() + QLatin1Char(' ');
    }
    EXPECT_EQ(joined.trimmed(), QStringLiteral("- ") + tv::noPrintedLayout(name));
}

TEST_F(LogWindow, PrintSendsTheLogLineByLineOrWithoutPrinterToAPdfFile)
{
    frmStatus window;
    {
        // Without a printer the log goes into the PDF file the user chooses; cancelled, nowhere.
        tvtest::NoPrinterScope noPrinter;
        tvtest::CapturedReports captured;
        QTemporaryDir dir;
        const QString path = dir.filePath("log.pdf");
        // The answers are used in order: the first click is cancelled, the second gets the path.
        // The window and its log stay the same between the two.
        m_prompts->queueDialog([](QDialog&) { return int(QDialog::Rejected); });
        tvtest::answerFileDialog(m_prompts.prompts(), path);
        window.setLog(kLog);
        // The file is asked for when the page is ready: cancelled, the page goes nowhere.
        window.cmdPrint->click();
        EXPECT_FALSE(QFileInfo::exists(path));
        window.cmdPrint->click();
        EXPECT_TRUE(m_prompts->asked.isEmpty());
        EXPECT_EQ(m_prompts->dialogsShown, (QStringList{"SavePdfDialog", "SavePdfDialog"}));
        // Only the page that went into the file went out.
        ASSERT_EQ(captured.runs.size(), 1u);
        EXPECT_GT(QFileInfo(path).size(), 0);
    }
    m_prompts->asked.clear();

    // Created after the block above has ended, so the NoPrinterScope no longer applies. The new
    // capture object also starts counting its runs from nothing.
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    // 130 lines: a page holds 60 of them.
    QStringList lines;
    for (int i = 1; i <= 130; ++i)
        lines << QStringLiteral("\tline %1").arg(i);
    window.setLog(lines.join(QStringLiteral("\r\n")));
    window.cmdPrint->click();
    EXPECT_TRUE(m_prompts->asked.isEmpty());
    ASSERT_EQ(captured.runs.size(), 1u);
    const tv::report::PageModel& model = captured.runs[0].model;
    ASSERT_EQ(model.pageCount(), 3);
    EXPECT_EQ(model.texts(1).size(), 60);
    EXPECT_EQ(model.texts(1).first(), QStringLiteral("        line 1"));
    EXPECT_EQ(model.texts(3).last(), QStringLiteral("        line 130"));
    // The three pages go out as a single job, whose file is number 1.
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_GT(QFileInfo(printer.file(1)).size(), 0);
}

} // namespace
