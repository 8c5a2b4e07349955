// A new user's way in without a mouse: logon, an LEA, its entry screens and a save by keys alone,
// and the help window that F1 opens at the topic of the page shown.
#include "GridsTestSupport.h"
#include "../printing/PrintingTestSupport.h"

#include "core/modValidationCalculation.h"
#include "core/modWinHelp.h"
#include "shell/EntryScreen.h"
#include "shell/HelpWindow.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmLogon.h"
#include "shell/DataCombo.h"
#include "shell/frmNewRec.h"
#include "support/UserSteps.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

using shelltest::GridsTest;

class KeyboardWalk : public GridsTest {
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        tv::setHelpProgramFolder(tvtest::sourcePath(QString()));
        gCalculateClassName = QStringLiteral("TallyvaneSample.clsCalculate");
        gValidateClassName = QStringLiteral("TallyvaneSample.clsValidate");
        m_previousOpener = tv::setHelpOpener(&HelpWindow::open);
    }
    void TearDown() override
    {
        if (HelpWindow* help = HelpWindow::instance())
            delete help;
        tv::setHelpOpener(m_previousOpener);
        tv::setHelpProgramFolder(QString());
        gCalculateClassName.clear();
        gValidateClassName.clear();
        GridsTest::TearDown();
    }

    // A key as the user presses it: an open menu takes it, else the control with the focus.
    static void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                            : QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
        if (modifiers == Qt::AltModifier)
            tvtest::pressAccessKey(target, Qt::Key(k));
        else
            QTest::keyClick(target, Qt::Key(k), modifiers);
        tvtest::settle();
    }
    // Brings a window to the front and waits until it has the keyboard, as the user's click on it would.
    static void bringUp(QWidget& window)
    {
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        tvtest::settle();
    }
    // The box that has the focus once the window is in front; none when the focus is elsewhere.
    static QLineEdit* boxInFront(QWidget& window)
    {
        bringUp(window);
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    static QString focusName()
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }

    // Types the contact's name into the logon and presses Enter: the main window, with the
    // keyboard focus in it.
    frmMain* logOnByKeys(const QString& contact)
    {
        frmLogon* logon = tv::showLogon();
        logon->activateWindow();
        (void)QTest::qWaitForWindowActive(logon);
        QLineEdit* name = logon->dcmUser()->lineEdit();
        name->setFocus();
        name->clear();
        QTest::keyClicks(name, contact);
        QTest::keyClick(name, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmMain* main = frmMain::instance();
        if (main) {
            main->activateWindow();
            (void)QTest::qWaitForWindowActive(main);
            tvtest::settle();
        }
        return main;
    }

    // Walks the entry-screen grid with the arrows to the screen's row.
    void arrowTo(const QString& form)
    {
        const int row = formRow(form);
        ASSERT_GE(row, 0) << form.toStdString() << " is not listed";
        key(Qt::Key_Home, Qt::ControlModifier);
        for (int r = 0; r < row; ++r)
            key(Qt::Key_Down);
        ASSERT_EQ(grids().formsGrid().currentRow(), row);
    }

    // Add New on a residence screen, a county and a district picked in the dialog by their first
    // letters, the figure typed into the box the new row starts on, then Save: the county and
    // district the dialog showed when Add Record was pressed.
    QString addRowByKeys(QWidget& screen, const QString& county, const QString& district, const QString& figure)
    {
        QString picked;
        tvtest::answerNext<frmNewRec>(prompts(), [&](frmNewRec& dialog) {
            bringUp(dialog);
            QTest::keyClicks(QApplication::focusWidget(), county);
            key(Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), district);
            picked = dialog.dcoRES_COUNTY_ID->currentText() + QLatin1Char('/') +
                     dialog.dcoRES_SCHOOL_DISTRICT_ID->currentText();
            key(Qt::Key_A, Qt::AltModifier);
            return dialog.result();
        });
        bringUp(screen);
        key(Qt::Key_A, Qt::AltModifier);
        bringUp(screen);
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            QTest::keyClicks(box, figure);
        key(Qt::Key_Tab);
        key(Qt::Key_S, Qt::AltModifier);
        return picked;
    }

    // The text of the first line the help window shows at its top.
    static QString helpTopLine()
    {
        QTextBrowser* browser = HelpWindow::instance()->browser();
        return browser->cursorForPosition(QPoint(4, 4)).block().text().trimmed();
    }

    tv::HelpOpener m_previousOpener;
};

TEST_F(KeyboardWalk, LogonLeaScreenTypeAndSaveWithKeysAlone)
{
    frmMain* main = logOnByKeys(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    GridView& leas = grids().leaGrid();
    GridView& forms = grids().formsGrid();
    EXPECT_EQ(QApplication::focusWidget(), &leas) << focusName().toStdString();
    EXPECT_EQ(leas.currentRow(), 0);
    EXPECT_FALSE(forms.isEnabled());

    // Enter on the LEA row chooses the LEA at once and goes on to its screens.
    key(Qt::Key_Return);
    ASSERT_TRUE(forms.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), &forms) << focusName().toStdString();
    arrowTo(QStringLiteral("ATT_SD"));
    tvtest::picture(*main, QStringLiteral("keyboard-screens-list"));

    QString column;
    QStringList seen;
    tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
        QLineEdit* box = boxInFront(screen);
        if (!box)
            return int(QDialog::Rejected);
        column = box->objectName().mid(3);
        QTest::keyClicks(box, QStringLiteral("123.45"));
        key(Qt::Key_Tab);
        key(Qt::Key_S, Qt::AltModifier);
        seen << askedTexts();
        key(Qt::Key_E, Qt::AltModifier);
        return screen.result();
    });
    key(Qt::Key_Return);
    ASSERT_EQ(prompts().dialogsShown.size(), 1) << "Enter on the screen's row opened nothing";
    ASSERT_FALSE(column.isEmpty()) << "no box had the focus when the screen opened";
    EXPECT_EQ(stored(QStringLiteral("SELECT %1 FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72630 AND PERIOD_ID = 1").arg(column)),
              QStringLiteral("123.45"))
        << column.toStdString() << "; asked: " << seen.join('|').toStdString();
}

// The fault: Alt+L, Esc, Alt+L, P changed the list but left the focus on the menu bar with nothing
// lit: Enter, the arrows and Esc did nothing until Tab.
TEST_F(KeyboardWalk, AMenuCommandByKeysGivesTheFocusBackToTheGrid)
{
    frmMain* main = logOnByKeys(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), &grids().leaGrid()) << focusName().toStdString();
    key(Qt::Key_L, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "Alt+L opened no menu";
    key(Qt::Key_Escape);
    key(Qt::Key_L, Qt::AltModifier);
    key(Qt::Key_P);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(main->menus().isChecked(QStringLiteral("mnuSELPA")));
    EXPECT_EQ(QApplication::focusWidget(), &grids().leaGrid()) << focusName().toStdString();
    // The next key works at once: Down moves in the list.
    const int row = grids().leaGrid().currentRow();
    if (grids().leaGrid().model()->rowCount() > row + 1) {
        key(Qt::Key_Down);
        EXPECT_EQ(grids().leaGrid().currentRow(), row + 1);
    }
}

// The fault: Alt+F, Esc, Alt+F, S on a screen saved and left the focus on its menu bar.
TEST_F(KeyboardWalk, AScreensMenuCommandByKeysGivesTheFocusBackToItsBox)
{
    frmMain* main = logOnByKeys(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    key(Qt::Key_Return);
    arrowTo(QStringLiteral("ATT_SD"));
    QString before;
    QString after;
    bool popup = false;
    tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
        QLineEdit* box = boxInFront(screen);
        if (!box)
            return int(QDialog::Rejected);
        QTest::keyClicks(box, QStringLiteral("12"));
        before = focusName();
        key(Qt::Key_F, Qt::AltModifier);
        popup = QApplication::activePopupWidget() != nullptr;
        key(Qt::Key_Escape);
        key(Qt::Key_F, Qt::AltModifier);
        key(Qt::Key_S);
        tvtest::settle();
        after = focusName();
        key(Qt::Key_E, Qt::AltModifier);
        return screen.result();
    });
    key(Qt::Key_Return);
    EXPECT_TRUE(popup);
    EXPECT_EQ(after, before);
}

class LogonFocus : public KeyboardWalk, public ::testing::WithParamInterface<const char*> {};

// The fault: the SELPA user's focus landed on the LEA list's Select All, so the first Enter did nothing.
TEST_P(LogonFocus, TheLeaGridHasTheFocusAndEnterGoesOnToTheScreens)
{
    frmMain* main = logOnByKeys(QLatin1String(GetParam()));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), &grids().leaGrid()) << focusName().toStdString();
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &grids().formsGrid()) << focusName().toStdString();
}

// One sample contact of each user group (the README's first steps).
INSTANTIATE_TEST_SUITE_P(EveryUserGroup, LogonFocus,
                         ::testing::Values("Avery Lindqvist", "Jordan Okafor", "Dana Whitcombe", "Sam Rowanbeck",
                                           "Morgan Tresslar", "Casey Whitfield", "Riley Castellanos"));

// The fault: Tab walked the grids' cells and wrapped inside the LEA grid; the entry-screen grid was
// never reached by any key.
TEST_F(KeyboardWalk, TabAndShiftTabLeaveTheGridsTheArrowsMoveInside)
{
    frmMain* main = logOnByKeys(QStringLiteral("Avery Lindqvist"));
    ASSERT_NE(main, nullptr);
    choose("mnuLEA_SD_Attendance");  // the county's districts
    tvtest::settle();
    GridView& leas = grids().leaGrid();
    GridView& forms = grids().formsGrid();
    ASSERT_EQ(QApplication::focusWidget(), &leas);
    ASSERT_GT(grids().leaCount(), 1);

    // Before an LEA is chosen the entry-screen grid is off: Tab goes on to the LEA buttons.
    key(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("cmdSelection2"));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &leas) << focusName().toStdString();

    key(Qt::Key_Down);
    EXPECT_EQ(leas.currentRow(), 1);
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), &forms);

    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* focus;
    };
    // The window's order from the top: each list's Select All and Deselect All sit above it.
    const Step steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, "cmdSelection2"},
        {Qt::Key_Tab, Qt::NoModifier, "cmdSelection3"},
        {Qt::Key_Tab, Qt::NoModifier, "dgLEA"},
        {Qt::Key_Tab, Qt::NoModifier, "cmdSelection0"},
        {Qt::Key_Tab, Qt::NoModifier, "cmdSelection1"},
        {Qt::Key_Tab, Qt::NoModifier, "dgForms"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "cmdSelection1"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "cmdSelection0"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "dgLEA"},
        {Qt::Key_Tab, Qt::ControlModifier, "cmdSelection0"},
        {Qt::Key_Tab, Qt::NoModifier, "cmdSelection1"},
        {Qt::Key_Tab, Qt::NoModifier, "dgForms"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "cmdSelection1"},
    };
    for (const Step& s : steps) {
        key(s.key, s.modifiers);
        EXPECT_EQ(focusName(), QLatin1String(s.focus)) << QKeySequence(s.key | s.modifiers).toString().toStdString();
    }
    // Leaving and coming back kept the LEA chosen.
    EXPECT_EQ(leas.currentRow(), 1);
}

// The runs need marks. The fault: only a click in a row's first column set one.
TEST_F(KeyboardWalk, SpaceMarksTheRowForTheRuns)
{
    frmMain* main = logOnByKeys(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), &grids().leaGrid());
    key(Qt::Key_Space);
    EXPECT_EQ(stored(QStringLiteral("SELECT SELECTED FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0 "
                                    "AND FISCAL_YEAR = 2003")),
              QStringLiteral("Yes"));
    key(Qt::Key_Return);
    arrowTo(QStringLiteral("GATE"));
    key(Qt::Key_Space);
    EXPECT_EQ(stored(QStringLiteral("SELECT SELECTED FROM ZAV_VELK_FORMS WHERE FORM_NO = 28")), QStringLiteral("Yes"));
    EXPECT_EQ(grids().formsGrid().currentRow(), formRow(QStringLiteral("GATE")));
    key(Qt::Key_Space);
    EXPECT_EQ(stored(QStringLiteral("SELECT SELECTED FROM ZAV_VELK_FORMS WHERE FORM_NO = 28")), QStringLiteral("No"));
}

TEST_F(KeyboardWalk, F1OpensTheHelpWindowAtThePageTopic)
{
    frmMain* main = logOnByKeys(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), &grids().formsGrid());

    struct Case {
        const char* form;
        const char* topLine;
    };
    const Case cases[] = {
        {"ATT_SD", "Regular Elementary and High School ADA (form 21, page 1 of 4)"},
        {"GATE", "Gifted and Talented Education (form 28)"},
        {"BRL_SD_NSES_ADA", "Necessary Small Elementary School - ADA (form 111)"},
    };
    QStringList tops;
    for (const Case& c : cases) {
        arrowTo(QLatin1String(c.form));
        tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
            bringUp(screen);
            key(Qt::Key_F1);
            HelpWindow* help = HelpWindow::instance();
            tops << (help && help->isVisible() ? helpTopLine() : QStringLiteral("(no help window)"));
            if (help)
                tvtest::expectReadable(*help, QStringLiteral("help-") + QLatin1String(c.form));
            bringUp(screen);
            key(Qt::Key_E, Qt::AltModifier);
            return screen.result();
        });
        key(Qt::Key_Return);
    }
    ASSERT_EQ(tops.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(tops[i].startsWith(QLatin1String(cases[i].topLine))) << cases[i].form << ": " << tops[i].toStdString();
    // One window for every call.
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows += qobject_cast<HelpWindow*>(w) ? 1 : 0;
    EXPECT_EQ(windows, 1);
}

// The fault: the keyboard reached another page only forward, past the last box of each page.
TEST_F(KeyboardWalk, CtrlTabStepsThePagesOfAScreenAndF1FollowsThePage)
{
    frmMain* main = logOnByKeys(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    key(Qt::Key_Return);
    arrowTo(QStringLiteral("ATT_SD"));
    QList<int> pages;
    QString top;
    tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
        bringUp(screen);
        ctlTabCombo* strip = screen.findChild<ctlTabCombo*>();
        if (!strip)
            return int(QDialog::Rejected);
        const struct {
            int key;
            Qt::KeyboardModifiers modifiers;
        } steps[] = {{Qt::Key_Tab, Qt::ControlModifier},
                     {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                     {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}};
        for (const auto& s : steps) {
            key(s.key, s.modifiers);
            pages << strip->CurrentIndex();
        }
        key(Qt::Key_F1);
        if (HelpWindow::instance())
            top = helpTopLine();
        bringUp(screen);
        key(Qt::Key_E, Qt::AltModifier);
        return screen.result();
    });
    key(Qt::Key_Return);
    EXPECT_EQ(pages, (QList<int>{2, 1, 4}));
    EXPECT_EQ(top, QStringLiteral("Other (form 21, page 4 of 4)"));
}

// The fault: no key reached the first-year question: Save asked for its answer, and Tab and Shift+Tab
// never came near it.
TEST_F(KeyboardWalk, Form41IsSavedOnceItsQuestionIsAnsweredByKeys)
{
    frmMain* main = logOnByKeys(QStringLiteral("Sam Rowanbeck"));
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), &grids().leaGrid()) << focusName().toStdString();
    key(Qt::Key_Return);
    arrowTo(QStringLiteral("ATT_CS_RL"));
    const QString question =
        QStringLiteral("Please respond to the question  Is this Charter School in its First Year of Operation?");
    QString focusAfterRefusal;
    QStringList seen;
    tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
        QLineEdit* box = boxInFront(screen);
        if (!box)
            return int(QDialog::Rejected);
        QTest::keyClicks(box, QStringLiteral("7.5"));
        key(Qt::Key_Tab);
        key(Qt::Key_S, Qt::AltModifier);
        seen = askedTexts();
        focusAfterRefusal = focusName();
        // The arrows move to No, Space chooses it.
        key(Qt::Key_Right);
        key(Qt::Key_Space);
        key(Qt::Key_S, Qt::AltModifier);
        seen << QStringLiteral("--") << askedTexts();
        key(Qt::Key_E, Qt::AltModifier);
        return screen.result();
    });
    key(Qt::Key_Return);
    ASSERT_TRUE(seen.contains(question)) << seen.join('|').toStdString();
    EXPECT_EQ(focusAfterRefusal, QStringLiteral("Opt1"));
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM ATT_CS_RL WHERE SCHOOL_ID = ? AND PERIOD_ID = ?"),
                     {gGlobalParam.SchoolId, gGlobalParam.ReportPeriod}),
              QStringLiteral("1"))
        << seen.join('|').toStdString();
}

// The fault: Add New and the row buttons had no key and Tab never reached them: after the first row
// nothing more could be added without a mouse.
TEST_F(KeyboardWalk, Form22TakesASecondRowByKeys)
{
    // P-1 begins with the row of one district of residence, as P-2 has it.
    m_db->connection().execute(QStringLiteral(
        "CREATE TEMP TABLE p1 AS SELECT * FROM ATT_SD_BS WHERE SCHOOL_DISTRICT_ID = 72630 AND PERIOD_ID = 2 AND "
        "RES_SCHOOL_DISTRICT_ID = 72620"));
    m_db->connection().execute(QStringLiteral("UPDATE p1 SET PERIOD_ID = 1"));
    m_db->connection().execute(QStringLiteral("INSERT INTO ATT_SD_BS SELECT * FROM p1"));
    frmMain* main = logOnByKeys(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    key(Qt::Key_Return);
    arrowTo(QStringLiteral("ATT_SD_BS"));
    const QString count = QStringLiteral("SELECT count(*) FROM ATT_SD_BS WHERE SCHOOL_DISTRICT_ID = 72630 AND PERIOD_ID = ?");
    const int before = stored(count, {gGlobalParam.ReportPeriod}).toInt();
    QStringList positions;
    QStringList asked;
    QStringList trail;
    tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
        bringUp(screen);
        trail << addRowByKeys(screen, QStringLiteral("Tallyvane"), QStringLiteral("Millrace"), QStringLiteral("3"));
        positions << screen.rowPosition()->text().trimmed();
        key(Qt::Key_Home, Qt::AltModifier);
        positions << screen.rowPosition()->text().trimmed();
        key(Qt::Key_End, Qt::AltModifier);
        positions << screen.rowPosition()->text().trimmed();
        asked = askedTexts();
        key(Qt::Key_E, Qt::AltModifier);
        return screen.result();
    });
    key(Qt::Key_Return);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(stored(count, {gGlobalParam.ReportPeriod}).toInt(), 2) << asked.join('|').toStdString() << " / "
                                                                    << trail.join('|').toStdString();
    const int rows = 2;
    EXPECT_EQ(positions, (QStringList{QStringLiteral("%1 of %1").arg(rows), QStringLiteral("1 of %1").arg(rows),
                                      QStringLiteral("%1 of %1").arg(rows)}))
        << asked.join('|').toStdString();
}

// A unified district's high school district of residence, picked by keys on the empty P-1 screen,
// is taken without a word against it, and what is typed into its first open box (grades 9 to 12)
// is saved.
TEST_F(KeyboardWalk, Form22TakesAHighSchoolDistrictOfResidenceOnAnEmptyPeriodByKeys)
{
    frmMain* main = logOnByKeys(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    key(Qt::Key_Return);
    arrowTo(QStringLiteral("ATT_SD_BS"));
    QString picked;
    QStringList asked;
    tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
        bringUp(screen);
        picked = addRowByKeys(screen, QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("7"));
        asked = askedTexts();
        key(Qt::Key_E, Qt::AltModifier);
        return screen.result();
    });
    key(Qt::Key_Return);
    EXPECT_EQ(picked, QStringLiteral("Tallyvane Sample/Tallyvane Union High"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Click Add New to add a new record")});
    EXPECT_EQ(stored(QStringLiteral("SELECT group_concat(RES_SCHOOL_DISTRICT_ID || ':' || HIGH_REGSCHL_GRADE9TO12) "
                                    "FROM ATT_SD_BS WHERE SCHOOL_DISTRICT_ID = 72630 AND PERIOD_ID = ?"),
                     {gGlobalParam.ReportPeriod}),
              QStringLiteral("72620:7.0"))
        << asked.join('|').toStdString();
}

// The fault: Save as PDF was a tool bar button without a key that Tab never reached: with no printer,
// no screen could be printed without a mouse.
TEST_F(KeyboardWalk, APdfOfAScreenThroughThePreviewByKeys)
{
    tvtest::NoPrinterScope noPrinter;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("form21.pdf"));
    frmMain* main = logOnByKeys(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    key(Qt::Key_Return);
    arrowTo(QStringLiteral("ATT_SD"));

    bool savePdfReached = false;
    QStringList dialogs;
    tvtest::answerNext<tv::EntryScreen>(prompts(), [&](tv::EntryScreen& screen) {
        bringUp(screen);
        if (!qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            return int(QDialog::Rejected);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        key(Qt::Key_Tab);
        key(Qt::Key_S, Qt::AltModifier);
        tvtest::answerNext<QPrintPreviewDialog>(prompts(), [&](QPrintPreviewDialog& preview) {
            bringUp(preview);
            auto* toolbar = preview.findChild<QToolBar*>();
            auto* save = preview.findChild<QAction*>(QStringLiteral("actionSavePdf"));
            QWidget* saveButton = toolbar && save ? toolbar->widgetForAction(save) : nullptr;
            for (int press = 0; press < 40 && !savePdfReached; ++press) {
                key(Qt::Key_Tab);
                savePdfReached = saveButton && QApplication::focusWidget() == saveButton;
            }
            key(Qt::Key_S, Qt::ControlModifier);
            return int(QDialog::Rejected);
        });
        tvtest::answerFileDialog(prompts(), path);
        key(Qt::Key_P, Qt::ControlModifier);
        dialogs = prompts().dialogsShown;
        bringUp(screen);
        key(Qt::Key_E, Qt::AltModifier);
        return screen.result();
    });
    key(Qt::Key_Return);
    EXPECT_TRUE(savePdfReached) << "Tab never reached Save as PDF";
    EXPECT_TRUE(dialogs.contains(QStringLiteral("SavePdfDialog"))) << dialogs.join('|').toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("12.00"))) << printed.left(2000).toStdString();
}

TEST_F(KeyboardWalk, HelpWindowGoesBackToContentsAndFinds)
{
    frmMain* main = logOnByKeys(QStringLiteral("Jordan Okafor"));
    ASSERT_NE(main, nullptr);
    key(Qt::Key_F1);
    HelpWindow* help = HelpWindow::instance();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    // The user's next keys go to the help window (a window manager hands it the focus a moment later).
    ASSERT_TRUE(QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }, tvtest::kBackstopMs));
    EXPECT_TRUE(helpTopLine().startsWith(QLatin1String("Main window"))) << helpTopLine().toStdString();
    tvtest::picture(*help, QStringLiteral("help-main-window"));

    tv::ShowHelpSecondary(tv::kHelpFileMain, 44);
    EXPECT_TRUE(helpTopLine().startsWith(QLatin1String("ROC/P and Adult ADA"))) << helpTopLine().toStdString();
    key(Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(helpTopLine().startsWith(QLatin1String("Main window"))) << helpTopLine().toStdString();
    key(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(helpTopLine(), QStringLiteral("Contents"));
    tvtest::picture(*help, QStringLiteral("help-contents"));

    key(Qt::Key_F, Qt::AltModifier);
    auto* find = help->findChild<QLineEdit*>(QStringLiteral("txtFind"));
    ASSERT_EQ(QApplication::focusWidget(), find);
    QTest::keyClicks(find, QStringLiteral("Copy P-1 to P-2"));
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(help->browser()->textCursor().selectedText(), QStringLiteral("Copy P-1 to P-2"));
    find->clear();
    QTest::keyClicks(find, QStringLiteral("no such words here"));
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(help->findChild<QLabel*>(QStringLiteral("lblFindResult"))->text(),
              QStringLiteral("\"no such words here\" is not in the help."));
}

} // namespace
