/*
 * Runs the ASCII export command on a real main window and checks the chosen file, the log and the
 * messages. A test logs on, marks LEAs and forms in the grids, queues answers for the dialogs to
 * come, and then calls the command. Answers must be queued first because the command opens its
 * dialogs itself and returns after they are done. Tests that expect a log install their own
 * handler around the call, and put the former one back afterwards.
 */
#include "GridsTestSupport.h"

#include "core/Utilities.h"
#include "exchange/AsciiExportCommand.h"
#include "shell/LeaGridModel.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <functional>

namespace {

// Adds grid marking and save dialog answers to the shared log test fixture.
class AsciiExportCommandTest : public shelltest::RunLogTest {
protected:

    // Brings the main window to the point where the export can be called, and returns null if the
    // logon fails, so callers check the result before using it.
    frmMain* mark(std::initializer_list<int> districts, std::initializer_list<const char*> forms)
    {
        frmMain* main = logOn("Avery Lindqvist");
        if (!main)
            return nullptr;
        choose("mnuLEA_SD_Attendance");
        markDistricts(districts);
        // Chooses the LEA in the first row. The forms list is disabled until an LEA is chosen, so
        // this has to come before the forms are pressed.
        press(grids().leaGrid(), 0, -1);
        for (const char* form : forms)
            press(grids().formsGrid(), formRow(QLatin1String(form)), 0);
        // The sample's form 21 rows for these exports are of P-1.
        gGlobalParam.ReportPeriod = 1;
        return main;
    }

    // Answers the save dialog with `path` (or cancels for an empty one), checking what it proposes.
    void saveAs(const QString& path)
    {
        // The path is captured by value because the answer runs later, when this function has
        // already returned.
        prompts().queueDialog([path](QDialog& d) {
            // The cast is to a reference, so any dialog other than a file dialog throws
            // std::bad_cast here.
            auto& files = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(files.objectName(), QStringLiteral("dlgImportExport"));
            EXPECT_EQ(files.nameFilters(), QStringList{QStringLiteral("Text (*.txt)")});
            EXPECT_TRUE(files.selectedFiles().value(0).endsWith(QStringLiteral("/Attendance School District.txt")))
                << files.selectedFiles().value(0).toStdString();
            // An empty path means cancel. The proposals above have been checked by then, so a
            // cancelled save tests them too.
            if (path.isEmpty())
                return int(QDialog::Rejected);
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
    }

    // Answers the save dialog in `dir` with the name `enter` puts in its name box, as typed there.
    void typeInSaveBox(const QString& dir, std::function<void(QLineEdit&)> enter)
    {
        // Both arguments are copied into the answer, which outlives this call. Whatever the given
        // function itself captures by reference must still exist when the command runs.
        prompts().queueDialog([dir, enter](QDialog& d) {
            auto& files = dynamic_cast<QFileDialog&>(d);
            files.setDirectory(dir);
            auto* box = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            EXPECT_NE(box, nullptr);
            // The ASSERT macros return without a value and cannot be used in a lambda that returns
            // int, hence the expectation followed by a separate test.
            if (!box)
                return int(QDialog::Rejected);
            enter(*box);
            return int(QDialog::Accepted);
        });
    }
    // Notes what the save dialog offers when it comes again, and answers it with `answer`.
    void noteOffer(QString& offered, int answer)
    {
        // The string is written when the dialog opens, so the caller's variable must stay alive
        // until the command has returned.
        prompts().queueDialog([&offered, answer](QDialog& d) {
            offered = dynamic_cast<QFileDialog&>(d).selectedFiles().value(0);
            return answer;
        });
    }

};

TEST_F(AsciiExportCommandTest, TwoDistrictsOfForm21GoToTheChosenFileAndTheLog)
{
    frmMain* main = mark({72620, 72640}, {"ATT_SD"});
    ASSERT_NE(main, nullptr);
    // A name typed without its extension gets ".txt".
    const QString path = m_dir.filePath(QStringLiteral("form21.txt"));
    saveAs(m_dir.filePath(QStringLiteral("form21")));
    // Starts as true so that the check below also fails if the log handler is never called.
    bool enabledUnderLog = true;
    // Setting a handler returns the former one, which is what this variable holds despite its
    // name.
    const auto counting = tv::setTransferStatusHandler([&](const QString& log) {
        m_logs << log;
        enabledUnderLog = main->isEnabled();
    });

    tv::exchange::mnuNew_ExportASCII_Click(*main);

    // The lambda refers to locals of this test, so it must be replaced before they go out of
    // scope.
    tv::setTransferStatusHandler(counting);
    EXPECT_FALSE(enabledUnderLog) << "the main window stays disabled while the log is read";

    ASSERT_EQ(m_logs.size(), 1) << prompts().asked.size();
    EXPECT_TRUE(m_logs[0].contains(QStringLiteral("ASCII Data FileName: ") + path + QStringLiteral("\r\n")));
    // In the grid's order: Millrace Valley before Tallyvane Union High.
    EXPECT_TRUE(m_logs[0].contains(QStringLiteral("\tLEA: 72640 -- Number of Records Exported = 1\r\n"
                                                  "\tLEA: 72620 -- Number of Records Exported = 1\r\n"))) << m_logs[0].toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Each row is counted together with the line break before it, so both have to start a line of
    // their own and neither can be the first line of the file.
    EXPECT_EQ(written.count("\r\nATT_SD,2003,1,57,"), 2) << written.left(300).toStdString();
    EXPECT_TRUE(main->isEnabled());
    // The window is usable again after the run, but both selection buttons are greyed.
    EXPECT_FALSE(main->cmdSelection(0)->isEnabled());
    EXPECT_FALSE(main->cmdSelection(1)->isEnabled());
}

TEST_F(AsciiExportCommandTest, RefusalsAndACancelledSaveWriteNothing)
{
    struct Case {
        const char* name;
        std::initializer_list<int> districts;
        std::initializer_list<const char*> forms;
        const char* message;  // empty: the save dialog is cancelled
    };
    // The first three cases stop with a message before any save dialog. The last passes those
    // checks and is ended by cancelling the dialog.
    const Case cases[] = {
        {"two forms", {72620}, {"ATT_SD", "GATE"}, "Only one program can be selected for export. Try again"},
        {"no form", {72620}, {}, shelltest::kSelectProgram},
        {"no LEA", {}, {"ATT_SD"}, "Select one or more LEA(s) and try again"},
        {"cancelled", {72620}, {"ATT_SD"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmMain* main = mark(c.districts, c.forms);
        ASSERT_NE(main, nullptr);
        // Drops whatever was asked while logging on and marking, so the count below belongs to the
        // command alone.
        prompts().asked.clear();
        // The dialog answer is queued just for the case that reaches the save dialog; elsewhere it
        // would remain unused in the queue.
        if (!*c.message)
            saveAs(QString());
        tv::exchange::mnuNew_ExportASCII_Click(*main);
        if (*c.message) {
            ASSERT_EQ(prompts().asked.size(), 1);
            EXPECT_EQ(prompts().asked[0].text, QLatin1String(c.message));
        } else {
            EXPECT_TRUE(prompts().asked.isEmpty());
        }
        EXPECT_TRUE(m_logs.isEmpty());
        EXPECT_TRUE(main->isEnabled());
        // Each case logs on again through mark, so the session is closed first.
        logOut();
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QStringList{"form*"}, QDir::Files), QStringList());
}

TEST_F(AsciiExportCommandTest, AnLeaMarkedButNotChosenIsAskedForFirstWhileTheScreensListIsGreyed)
{
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    choose("mnuLEA_SD_Attendance");
    markDistricts({72620});
    gGlobalParam.ReportPeriod = 1;
    // The starting point of the test: an LEA is marked, yet none is chosen, so the forms list and
    // Select All cannot be used.
    ASSERT_FALSE(grids().formsGrid().isEnabled());
    ASSERT_FALSE(main->cmdSelection(0)->isEnabled());
    prompts().asked.clear();

    tv::exchange::mnuNew_ExportASCII_Click(*main);

    ASSERT_EQ(prompts().asked.size(), 1);
    EXPECT_EQ(prompts().asked[0].text,
              QStringLiteral("Select a program and try again\n\nChoose the LEA first: click its name in the upper list "
                             "or press Enter on its row, and its Entry Screens list becomes usable. Then mark a program "
                             "there: click the first column (SELECTED) of its row or press the Space bar on it, or "
                             "press Select All above the list."));
    EXPECT_TRUE(m_logs.isEmpty());

    // The step as told: the LEA chosen, the list and Select All usable, the form marked there.
    press(grids().leaGrid(), 0, -1);
    // Choosing the LEA is enough to enable both controls, which is what the message promises.
    EXPECT_TRUE(grids().formsGrid().isEnabled());
    EXPECT_TRUE(main->cmdSelection(0)->isEnabled());
    press(grids().formsGrid(), formRow(QLatin1String("ATT_SD")), 0);
    saveAs(m_dir.filePath(QStringLiteral("form21")));
    const auto counting = tv::setTransferStatusHandler([&](const QString& log) { m_logs << log; });
    tv::exchange::mnuNew_ExportASCII_Click(*main);
    tv::setTransferStatusHandler(counting);
    ASSERT_EQ(m_logs.size(), 1);
    EXPECT_TRUE(m_logs[0].contains(QStringLiteral("\tLEA: 72620 -- Number of Records Exported = 1\r\n"))) << m_logs[0].toStdString();
}

TEST_F(AsciiExportCommandTest, ATypedNameAFileCannotHoldIsRefusedAndOfferedAgainFitted)
{
    // The fault: the dialog took the quoted part for the name and the rows went to ASCII.txt unasked.
    frmMain* main = mark({72620}, {"ATT_SD"});
    ASSERT_NE(main, nullptr);
    // Mixes characters that must survive, the accents and the apostrophe, with the double quotes
    // that must not.
    const QString typed = QStringLiteral("R\u00e9ka's \"ASCII\" charter \u00fc");
    const QString dir = m_dir.path();
    typeInSaveBox(dir, [&typed](QLineEdit& box) {
        // Removes the proposed name, which would otherwise become part of the typed text.
        box.clear();
        // Typed key by key, accents included (QTest types ASCII only).
        for (const QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&box, &press);
        }
        // Confirms that the box took every character, so that any change to the name is made after
        // the dialog is answered.
        EXPECT_EQ(box.text(), typed);
    });
    QString offered;
    // Second in the queue: the first answer gives the refused name, and this one accepts the name
    // as it is offered again.
    noteOffer(offered, QDialog::Accepted);
    prompts().asked.clear();
    const auto counting = tv::setTransferStatusHandler([&](const QString& log) { m_logs << log; });
    tv::exchange::mnuNew_ExportASCII_Click(*main);
    tv::setTransferStatusHandler(counting);

    ASSERT_EQ(prompts().asked.size(), 1);
    EXPECT_EQ(prompts().asked[0].text, "A file name cannot hold \", so nothing was written under the name\n" + typed +
                                           "\nThe save box offers the name again with blanks in their place.");
    // Each quote becomes one blank. Next to the blanks already there, this leaves two on either
    // side of ASCII.
    const QString fitted = QStringLiteral("R\u00e9ka's  ASCII  charter \u00fc");
    EXPECT_EQ(offered, QDir(dir).filePath(fitted + ".txt"));
    ASSERT_EQ(m_logs.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(QDir(dir).filePath(fitted + ".txt")));
    // The folder must hold this one text file, so nothing was also written under a part of the
    // typed name.
    EXPECT_EQ(QDir(dir).entryList(QStringList{"*.txt"}, QDir::Files), QStringList{fitted + ".txt"});
}

// The fault: ".." became the hidden file "...txt" beside the folder, and a name with control
// characters was refused with "a control character" once for each of them.
TEST_F(AsciiExportCommandTest, ANameOfDotsOnlyIsRefusedAndControlCharactersAreNamedOnce)
{
    struct Case {
        const char* what;
        QString typed;
        QString message;
    };
    // Names made of dots get the form's own name offered, others their own name with blanks. In
    // the last two cases three control characters give one mention in the plural, while a star
    // with one control character is listed as "* or a control character".
    const Case cases[] = {
        {"two dots", "..", "\"..\" names no file, so nothing was written.\nThe save box offers the form's own name again."},
        {"one dot", ".", "\".\" names no file, so nothing was written.\nThe save box offers the form's own name again."},
        {"a folder's two dots", "sub/..",
         "\"sub/..\" names no file, so nothing was written.\nThe save box offers the form's own name again."},
        {"three control characters", QStringLiteral("form\t21\x01\x02.txt"),
         QStringLiteral("A file name cannot hold control characters, so nothing was written under the name\nform\t21\x01\x02.txt\n"
                        "The save box offers the name again with blanks in their place.")},
        {"a star and a control character", QStringLiteral("form*21\x01.txt"),
         QStringLiteral("A file name cannot hold * or a control character, so nothing was written under the name\n"
                        "form*21\x01.txt\nThe save box offers the name again with blanks in their place.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmMain* main = mark({72620}, {"ATT_SD"});
        ASSERT_NE(main, nullptr);
        const QString dir = m_dir.path();
        // Set as a whole, since the point here is the name that results and not the typing.
        typeInSaveBox(dir, [&c](QLineEdit& box) { box.setText(c.typed); });
        QString offered;
        // The second dialog is cancelled, so a file found below could only come from the refused
        // name.
        noteOffer(offered, QDialog::Rejected);
        prompts().asked.clear();
        tv::exchange::mnuNew_ExportASCII_Click(*main);
        ASSERT_EQ(prompts().asked.size(), 1);
        EXPECT_EQ(prompts().asked[0].text, c.message);
        // What is offered is compared for the dot names only; the blank-filled offer is checked in
        // the test before this one.
        if (c.message.contains(QLatin1String("names no file"))) {
            EXPECT_EQ(offered, QDir(dir).filePath(QStringLiteral("Attendance School District.txt")));
        }
        // Nothing written, hidden or not.
        EXPECT_EQ(QDir(dir).entryList(QStringList{"*.txt"}, QDir::Files | QDir::Hidden), QStringList());
        logOut();
    }
}

} // namespace
