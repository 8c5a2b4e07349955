/*
 * Drives the ATT_SD entry screen through real key presses and mouse clicks, then checks the
 * widgets, the prompts and dialogs recorded by answers(), and the rows that reach the database. A
 * typical test opens the screen, types into the box that has the focus, saves or closes, and
 * compares what the screen shows with what is stored. Prompts and dialogs are modal, so their
 * answers are queued before the action that raises them. The tests share the period setting and
 * prior-year globals with the screen, and the period is set before open() wherever it matters.
 */
#include "AttSdTestSupport.h"

#include "core/modCOE.h"
#include "core/modWinHelp.h"
#include "printing/PrintingTestSupport.h"
#include "shell/EntryScreens.h"
#include "shell/frmCORRECTION_REASON.h"
#include "shell/frmFormNote.h"
#include "support/ScreenFixture.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

using attsd::settle;

namespace {

// Adds input helpers to the shared screen fixture. Each one calls settle() after its event, so a
// test can check the result on the next line.
class AttSdCommands : public attsd::ScreenTest {
protected:
    void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Sends the key to the form itself, not to the box with the focus. Ctrl is the default
    // modifier, so key(Qt::Key_P) is Ctrl+P; plain keys such as F1 or Escape have to pass
    // Qt::NoModifier.
    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(&form(), Qt::Key(keyCode), modifiers);
        settle();
    }

    // Saves A-1 = 1,234.50, A-2 = (12.50) and C-1 = 1,500 hours.
    void saveSample()
    {
        // Relies on the focus being in the first box, so call this straight after open(). The
        // second value lands in A-2 because typeAndMove leaves A-1 for the next box. The screen is
        // left on page 3.
        typeAndMove(QStringLiteral("1234.5"));
        typeAndMove(QStringLiteral("-12.5"));
        showPage(3);
        typeAndMove(QStringLiteral("1500"));
        click(form().cmdRecalculate);
        // A failing ASSERT returns from this helper alone; the calling test still runs on after
        // it.
        ASSERT_FALSE(form().bChanged);
    }
};

TEST_F(AttSdCommands, OpensWithItsTitleTheRowsValuesAndNoChange)
{
    // The row has to exist before open() for the screen to load it. One column is NULL on purpose:
    // its box must read 0.00, while the two filled ones keep 2500.5 and 9.25.
    db.connection().execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "ELEM_REGSCHL_KINDER, HIGH_ADA_TOT, ELEM_REGSCHL_OPP) VALUES (2003, 2, 57, 72630, 0, 2500.5, 9.25, NULL)");
    frmATT_SD& f = open();
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("ATT_SD \\ FY 2003-04 \\ P-2 \\ Tallyvane Sample \\ Cedarbrook Joint Unified"));
    EXPECT_EQ(f.frameGeometry().size(), QSize(740, 520));
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 2500.5);
    EXPECT_EQ(box("HIGH_ADA_TOT")->formattedText(), QStringLiteral("9.25"));
    EXPECT_EQ(box("ELEM_REGSCHL_OPP")->formattedText(), QStringLiteral("0.00"));
    EXPECT_FALSE(f.bChanged);
    // One page is visible at a time: the first page's container shows and the second's is hidden.
    EXPECT_TRUE(f.ctlATT_SD_11->isVisible());
    EXPECT_FALSE(f.ctlATT_SD_22->isVisible());
    EXPECT_EQ(focusedName(), QStringLiteral("txtELEM_REGSCHL_KINDER"));
    QStringList captions;
    // The tab strip counts pages from 1 but QTabBar counts tabs from 0, so page 1 reads tabText(0)
    // and page 4 reads tabText(3).
    for (int i = 1; i <= f.tabStrip()->PageCount(); ++i)
        captions << f.tabStrip()->tabCtl()->tabText(i - 1);
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments at its commas.
    EXPECT_EQ(captions, (QStringList{"Regular Elementary and High School ADA", "ROC/P and Adult ADA",
                                     "Supplemental Instruction", "Other"}));
    EXPECT_TRUE(answers().asked.isEmpty());
}

TEST_F(AttSdCommands, TabAndEnterMoveFromPageToPage)
{
    frmATT_SD& f = open();
    QWidget* lastOfPage1 = box("HIGH_EXT_YEAR_NONPUB_56836");
    lastOfPage1->setFocus();
    settle();
    // Return in the last box of a page acts like Tab: it turns to page 2 and puts the focus in
    // that page's first box.
    QTest::keyClick(lastOfPage1, Qt::Key_Return);
    settle();
    EXPECT_EQ(f.tabStrip()->CurrentIndex(), 2);
    EXPECT_EQ(focusedName(), QStringLiteral("txtHIGH_REG_OCCU_ADA"));

    showPage(4);
    QWidget* lastOfPage4 = box("HIGH_COMM_AFTER_8TH_HR");
    lastOfPage4->setFocus();
    settle();
    // After the last page the order wraps round, so Tab here leads from page 4 to page 1 and not
    // to the buttons.
    QTest::keyClick(lastOfPage4, Qt::Key_Tab);
    settle();
    EXPECT_EQ(f.tabStrip()->CurrentIndex(), 1);
    EXPECT_TRUE(f.ctlATT_SD_11->isVisible());
    EXPECT_FALSE(f.ctlATT_SD_44->isVisible());
    EXPECT_EQ(focusedName(), QStringLiteral("txtELEM_REGSCHL_KINDER"));

    // Shift+Tab in the first box goes back to the buttons (the fault: it entered the page again and no
    // button could be reached by Tab); Tab from the last button comes into the page again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    settle();
    EXPECT_EQ(focusedName(), QStringLiteral("cmdClose"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(focusedName(), QStringLiteral("txtELEM_REGSCHL_KINDER"));
    EXPECT_FALSE(f.bChanged);  // moving about is no edit
}

TEST_F(AttSdCommands, ResizingLaysOutAgainWithoutChangingWhatIsOpen)
{
    frmATT_SD& f = open(attsd::kHigh);
    // Collects the columns of the boxes open for entry on all pages. Comparing the list before and
    // after the resizes shows that a new layout neither opens nor locks a box.
    const auto openBoxes = [&f] {
        QStringList open;
        for (tv::EntryPage* page : f.pages())
            for (const QString& column : page->columns())
                if (page->isFieldEnabled(column))
                    open << column;
        return open;
    };
    const QStringList before = openBoxes();
    // Goes far below the opening size of 740 by 520 first and then above it, so the layout is
    // worked out for both extremes before the geometry is checked.
    f.resize(40, 30);
    settle();
    f.resize(900, 640);
    settle();
    EXPECT_EQ(openBoxes(), before);
    EXPECT_TRUE(answers().asked.isEmpty());
    EXPECT_FALSE(f.bChanged);
    // The bar sits centred on the bottom edge; the pages end 20 twips above it.
    const QRect bar = f.picFormheader->geometry();
    // Centring in whole pixels can round either way, hence the tolerance of 2.
    EXPECT_NEAR(bar.center().x(), f.width() / 2, 2);
    // QRect::bottom() is the last row inside the rectangle, not the one after it: in a parent 500
    // high, a bar on the bottom edge has bottom 499.
    EXPECT_EQ(bar.bottom(), f.picFormheader->parentWidget()->height() - 1);
    EXPECT_LT(f.ctlATT_SD_11->geometry().bottom(), bar.top());
}

TEST_F(AttSdCommands, PrintShowsTheFormWithItsHeaderCertificateAndValues)
{
    // The captured runs must outlive the page model read below, which is a reference into them.
    tvtest::CapturedReports captured;
    tvtest::FixedReportClock clock;
    frmATT_SD& f = open();
    // Nothing is stored yet, so printing is refused with a message and no report runs.
    key(Qt::Key_P);
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
    EXPECT_TRUE(captured.runs.empty());

    saveSample();
    showPage(1);
    // Changes A-1 from 1,234.50 to 3 without saving. The stored record now differs from the
    // screen, which is the second reason to refuse printing.
    typeAndMove(QStringLiteral("3"));
    // Emptied before the next key so that the check sees this attempt's message and not one left
    // from earlier.
    answers().asked.clear();
    key(Qt::Key_P);
    EXPECT_TRUE(wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    EXPECT_TRUE(captured.runs.empty());

    // Cancel drops the unsaved 3. The report must therefore show 1,234.50 in A-1 again, and
    // printing goes ahead without a question.
    click(f.cmdCancel);
    answers().asked.clear();
    key(Qt::Key_P);
    EXPECT_TRUE(answers().asked.isEmpty());
    // An ASSERT, because front() below needs at least one run.
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_TRUE(answers().dialogsShown.contains(tv::report::ReportOutput::previewObjectName()));
    const tv::report::PageModel& m = captured.runs.front().model;
    EXPECT_EQ(m.reportName, QStringLiteral("rptATT_SD"));
    const QString certificate = QStringLiteral("Certificate Number: ") + tv::certificateNumberText(f.GParam.CertKey);
    for (const char* text : {"School District - Revenue Limit ADA and Supplemental Instructional Hours",
                             "County: Tallyvane Sample", "District: Cedarbrook Joint Unified", "Fiscal Year:  2003-04",
                             "P-2", "CDS CODE", "57", "72630", "Page 1 of 2", "Elementary", "High School", "A-1"})
        EXPECT_TRUE(m.hasText(1, QLatin1String(text))) << text;
    EXPECT_EQ(m.pagesWithText(certificate), (QList<int>{1, 2}));
    EXPECT_EQ(m.pagesWithText(QStringLiteral("1,234.50")), QList<int>{1});
    EXPECT_EQ(m.pagesWithText(QStringLiteral("(12.50)")), QList<int>{1});
    // 1,234.50 + (12.50 negative) = 1,222.00, so the negative entry is subtracted in the total as
    // well as printed in brackets.
    EXPECT_EQ(m.pagesWithText(QStringLiteral("1,222.00")), QList<int>{1});  // B-6, the calculated total
    EXPECT_FALSE(m.pagesWithText(QStringLiteral("1,500")).isEmpty());      // C-1 in hours, no decimals
    EXPECT_TRUE(m.pagesWithText(QStringLiteral("1,500.00")).isEmpty());
}

TEST_F(AttSdCommands, MenusOfferTheirCommandsAndHideAsciiTransfer)
{
    frmATT_SD& f = open();
    QStringList menus;
    for (QAction* a : f.menuBar->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Note", "&Help"}));
    QStringList file;
    // Hidden actions are skipped and separators become a dash, so the expected list fixes the
    // visible items, their order, their grouping and their shortcuts in one comparison.
    for (QAction* a : f.menuBar->actions().first()->menu()->actions()) {
        if (a->isVisible())
            file << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char(' ') + a->shortcut().toString());
    }
    EXPECT_EQ(file, (QStringList{"&Save Ctrl+S", "Chec&k/Save Ctrl+K", "-", "&Print Ctrl+P", "Printer Set&up Ctrl+U", "-",
                                 "Clos&e Ctrl+E"}));
    EXPECT_EQ(f.mnuNote_Add->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(f.mnuHelp_Help->shortcut(), QKeySequence(Qt::Key_F1));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter would then press
    // it. Here Enter has to move between boxes, so none of these buttons may claim it.
    for (QPushButton* b : {f.cmdRecalculate, f.cmdEditCheck, f.cmdDelete, f.cmdCancel, f.cmdClose})
        EXPECT_FALSE(b->autoDefault() || b->isDefault()) << b->objectName().toStdString();

    // Leaves an unsaved edit, so a key that closed the screen would raise the save question.
    // Ctrl+I, Ctrl+T and Escape must do nothing: no prompt, no dialog, no stored row, and the
    // screen stays up. By default Escape rejects a QDialog.
    typeAndMove(QStringLiteral("4"));
    key(Qt::Key_I);
    key(Qt::Key_T);
    key(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(answers().asked.isEmpty());
    EXPECT_TRUE(answers().dialogsShown.isEmpty());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(rowCount("ATT_SD"), 0);
}

TEST_F(AttSdCommands, MenuKeysWorkFromInsideABox)
{
    // Where the desktop binds Ctrl+K, Ctrl+E or Ctrl+U to line editing, a box took those keys
    // and the menu never saw them; the screen now gives its menu keys the first say.
    frmATT_SD& f = open();
    // Typed straight into the focused box, which is never left before Ctrl+K. The command must
    // still pick up the pending 5, store it and run the edit check.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("The data has passed the edit check process")));
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 5.0);
    showPage(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(answers().dialogsShown.contains(QStringLiteral("dlgPrinterSetup")));
    showPage(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(AttSdCommands, HelpOpensTheTopicOfThePageShown)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    open();
    for (int page = 1; page <= 4; ++page) {
        showPage(page);
        key(Qt::Key_F1, Qt::NoModifier);
    }
    // An ASSERT, because the loop below reads four entries by index.
    ASSERT_EQ(help.opened.size(), 4);
    // The entry at index i belongs to page i + 1. The topics do not simply count up: page 4 opens
    // 97, not 46.
    const int topics[] = {43, 44, 45, 97};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(help.opened.at(i).toString(), tv::helpContextUrl(tv::kHelpFileMain, topics[i]).toString()) << i;
}

TEST_F(AttSdCommands, AddNoteWritesTheFormsNote)
{
    frmATT_SD& f = open();
    saveSample();
    bool seen = false;
    // Runs while the note dialog is open and plays the user's part; the value it returns is the
    // dialog's result. If some other dialog appears, it rejects that one and seen stays false, so
    // the test fails without using a null pointer.
    answers().queueDialog([&seen](QDialog& dialog) {
        auto* note = qobject_cast<frmFormNote*>(&dialog);
        seen = note != nullptr;
        if (!note)
            return int(QDialog::Rejected);
        note->txtformnote->setPlainText(QStringLiteral("Figures confirmed by the business office."));
        note->cmdSave->click();
        return int(QDialog::Accepted);
    });
    key(Qt::Key_N);
    EXPECT_TRUE(seen);
    EXPECT_EQ(db.connection()
                  .scalar("SELECT FORM_NOTE FROM VELK_FORM_NOTES WHERE FOrm_Name = 'ATT_SD' AND School_District_ID = 72630 "
                          "AND Period_ID = 2")
                  .toString(),
              QStringLiteral("Figures confirmed by the business office."));
    // The note has its own table, so writing it does not mark the form's figures as changed.
    EXPECT_FALSE(f.bChanged);
}

TEST_F(AttSdCommands, ClosingAsksToSaveOnlyAfterAnEdit)
{
    frmATT_SD& f = open();
    key(Qt::Key_E);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(answers().asked.isEmpty());

    frmATT_SD& second = open();
    typeAndMove(QStringLiteral("8"));
    // Queued before the click, because the save question comes up inside the click and needs its
    // answer there. No closes the screen and stores nothing.
    answers().queue(tv::PromptButton::No);
    click(second.cmdClose);
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you want to save the data?")));
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(rowCount("ATT_SD"), 0);

    frmATT_SD& third = open();
    typeAndMove(QStringLiteral("9"));
    answers().queue(tv::PromptButton::Yes);
    // Closes the window itself instead of using the button; the same question must come up on this
    // path.
    third.close();
    settle();
    EXPECT_FALSE(third.isVisible());
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 9.0);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);

    // Reopened, the screen shows what was saved.
    open();
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 9.0);
    // The total equals the single entry, 9, since no other box was filled in.
    EXPECT_EQ(box("ELEM_ADA_TOT")->value(), 9.0);
}

TEST_F(AttSdCommands, ASaveThatFailsAtCloseKeepsTheScreenOpen)
{
    // The fault: the close went ahead whatever the save did, and the entries were lost.
    frmATT_SD& f = open();
    typeAndMove(QStringLiteral("6"));
    // A second connection takes SQLite's write lock with BEGIN IMMEDIATE and holds it through the
    // whole close, so the save that the Yes starts cannot write. The lock is released before the
    // checks and the second try.
    tv::Connection locker(db.path());
    locker.open();
    locker.execute("BEGIN IMMEDIATE");
    answers().queue(tv::PromptButton::Yes);
    f.close();
    settle();
    locker.execute("ROLLBACK");
    EXPECT_TRUE(wasAsked(QStringLiteral("Saving form 21 failed.")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 6.0);
    EXPECT_EQ(rowCount("ATT_SD"), 0);

    // The edit is still pending after the failed save, so closing again asks again. With the lock
    // gone, the same 6 is stored and the screen closes.
    answers().queue(tv::PromptButton::Yes);
    f.close();
    settle();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 6.0);
}

TEST_F(AttSdCommands, ACorrectionPeriodAsksTheReasonForEverySave)
{
    // Set before open(), so the screen starts in a correction period.
    gPeriodSetting = QStringLiteral("PY_P2");
    frmATT_SD& f = open();
    typeAndMove(QStringLiteral("1"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(gPriorYearMode);
    showPage(1);
    typeAndMove(QStringLiteral("2"));
    answers().queue(tv::PromptButton::Yes);
    f.close();
    settle();
    EXPECT_FALSE(f.isVisible());
    // One save came from Recalculate and one from the Yes at the close, which makes two reason
    // dialogs by the time the screen is gone.
    EXPECT_EQ(answers().dialogsShown.count(QStringLiteral("frmCORRECTION_REASON")), 2);
    EXPECT_FALSE(gPriorYearMode);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 2.0);

    // Outside correction periods a save asks nothing at close.
    gPeriodSetting = QStringLiteral("2");
    // The two reason dialogs above are still on record; without this the empty check at the end
    // would fail.
    answers().dialogsShown.clear();
    frmATT_SD& again = open();
    typeAndMove(QStringLiteral("3"));
    click(again.cmdRecalculate);
    EXPECT_FALSE(gPriorYearMode);
    again.close();
    settle();
    EXPECT_TRUE(answers().dialogsShown.isEmpty());
}

TEST_F(AttSdCommands, TheCorrectionReasonIsAskedWhileNoWriteHoldsTheDatabase)
{
    // The fault: the reason was asked inside the close's write transaction: another program's write
    // waited on the open question and failed with "database is locked"; and a first save at the
    // close lost the reason, written before the status row it marks existed.
    gPeriodSetting = QStringLiteral("PY_P2");
    struct Case {
        const char* what;
        bool savedBeforeClose;  // else the close's "Save Data?" saves
    };
    for (const Case& c : {Case{"a save before the close", true}, Case{"the save at the close", false}}) {
        SCOPED_TRACE(c.what);
        // Both cases run in one test on the same database, so each starts by removing the record
        // and the status row and setting the corrected mark back to No. The Yes found at the end
        // then stems from this pass.
        db.connection().execute("DELETE FROM ATT_SD");
        db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 21");
        db.connection().execute("UPDATE qor_leas SET PY_LEA_CORRECTED = 'No'");
        frmATT_SD& f = open();
        typeAndMove(QStringLiteral("7"));
        if (c.savedBeforeClose)
            click(f.cmdRecalculate);
        else
            answers().queue(tv::PromptButton::Yes);  // "Do you want to save the data?"
        // Keeps a reason dialog that never appeared apart from a write that was tried and failed.
        QString otherWrite = QStringLiteral("not tried");
        // Queued after the Recalculate click, so it answers the first dialog that follows. While
        // that dialog is open it writes to the same database file from outside; the result
        // "written" shows that the screen holds no write lock at that moment. It then fills in the
        // reason and closes the dialog.
        answers().queueDialog([&](QDialog& dlg) {
            otherWrite = tvtest::writeFromAnotherProgram(db.path());
            auto& d = static_cast<frmCORRECTION_REASON&>(dlg);
            // Looks the reason up by its code, not by its place in the list; the same 2 is
            // expected in PY_REASON_CODE.
            d.cboRCode->setCurrentIndex(d.cboRCode->findData(2));
            d.txtnotes->setPlainText(QStringLiteral("Late audit finding"));
            d.cmdClose->click();
            return d.result();
        });
        f.close();
        settle();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(otherWrite, QStringLiteral("written"));
        EXPECT_EQ(stored("ELEM_REGSCHL_KINDER").toDouble(), 7.0);
        EXPECT_EQ(status("PY_FORMS_CORRECTED").toString(), QStringLiteral("Yes"));
        EXPECT_EQ(status("PY_REASON_CODE").toInt(), 2);
        EXPECT_EQ(status("PY_CORRECTION_NOTE").toString(), QStringLiteral("Late audit finding"));
        EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
        EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
        EXPECT_EQ(db.connection()
                      .scalar("SELECT PY_LEA_CORRECTED FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0 "
                              "AND FISCAL_YEAR = 2003")
                      .toString(),
                  QStringLiteral("Yes"));
    }
}

TEST_F(AttSdCommands, ClosingAfterADeleteInACorrectionPeriodLeavesTheEmptiedStatusRow)
{
    // The fault: the close wrote the deleted form's change date, certificate number and record
    // count 1 back into the status row the delete had emptied.
    gPeriodSetting = QStringLiteral("PY_P2");
    frmATT_SD& f = open();
    typeAndMove(QStringLiteral("1"));
    click(f.cmdRecalculate);
    ASSERT_TRUE(gPriorYearMode);
    // A reason recorded earlier marks the form and its LEA corrected; the delete resets the form.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 2 "
                            "WHERE FORM_NO = 21");
    db.connection().execute("UPDATE qor_leas SET PY_LEA_CORRECTED = 'Yes' WHERE SCHOOL_DISTRICT_ID = 72630 "
                            "AND SCHOOL_ID = 0");
    answers().queue(tv::PromptButton::Yes);
    // The Yes queued above answers the delete's confirmation.
    click(f.cmdDelete);
    ASSERT_EQ(rowCount("ATT_SD"), 0);

    // Drops the delete's question, so the empty check below speaks for the close alone.
    // dialogsShown is not cleared, so the check for the reason dialog covers the earlier save and
    // the delete too.
    answers().asked.clear();
    f.close();
    settle();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(answers().asked.isEmpty());
    EXPECT_FALSE(answers().dialogsShown.contains(QStringLiteral("frmCORRECTION_REASON")));
    EXPECT_FALSE(gPriorYearMode);
    EXPECT_EQ(status("FORM_NO").toInt(), 21);  // the form's status row stays, emptied
    for (const char* column : {"CERTIFICATE_NUMBER", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE",
                               "LAST_MODIFIED_DATE", "PY_CORRECTION_NOTE"})
        EXPECT_TRUE(status(QLatin1String(column)).isNull()) << column;
    // The delete sets this mark back to No, whereas the columns above become NULL.
    EXPECT_EQ(status("PY_FORMS_CORRECTED").toString(), QStringLiteral("No"));
    EXPECT_EQ(db.connection()
                  .scalar("SELECT DISTINCT PY_LEA_CORRECTED FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 72630 "
                          "AND SCHOOL_ID = 0 AND FISCAL_YEAR = 2003")
                  .toString(),
              QStringLiteral("No"));
}

TEST_F(AttSdCommands, TheMainWindowOpensForm21ByItsCatalogueName)
{
    // The lower-case spelling is looked up here and the upper-case one is opened below; both must
    // be found.
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("att_sd")));
    clsGlobalParam context = attsd::districtContext(attsd::kHigh);
    gGlobalParam = context;
    QString opened;
    // The title is read while the screen is up, because openEntryScreen returns after the dialog
    // has ended. Rejected ends it at once, and the call must still report true: that result says
    // the screen was opened, not how it was left.
    answers().queueDialog([&opened](QDialog& dialog) {
        if (auto* screen = qobject_cast<frmATT_SD*>(&dialog))
            opened = screen->windowTitle();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("ATT_SD"), context));
    EXPECT_EQ(opened, QStringLiteral("ATT_SD \\ FY 2003-04 \\ P-2 \\ Tallyvane Sample \\ Tallyvane Union High"));
}

} // namespace
