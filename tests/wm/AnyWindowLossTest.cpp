// Run under a real X server with a window manager (run-under-wm.sh): one of the program's other
// windows (an entry screen, the print preview, the New User editor, a dialog that ends by its own
// button only) destroyed by another client, as `xdotool windowclose` or a desktop that crashed
// does, and the main window closed by the window manager beneath an idle tool window. Each ends
// as its own close would end it.
#include "RealWindowsTest.h"

#include "core/DatabaseLock.h"
#include "core/ErrorReport.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/Connection.h"
#include "printing/frmTaxSummary.h"
#include "shell/EntryScreen.h"
#include "shell/EveryWindow.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include "shell/frmCORRECTION_REASON.h"
#include "shell/frmLogon.h"
#include "shell/frmNewUser.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScopedValueRollback>

#include <memory>
#include <stdexcept>

namespace {

using wmtest::End;

class AnyWindowLoss : public wmtest::RealWindowsTest {
protected:
    // The next dialog, once the window manager has placed it, is destroyed from outside.
    void destroyNextDialog(QString& shown, bool& leftOpen)
    {
        dialogs().next.push_back([&shown, &leftOpen](QDialog& dialog) {
            shown = QString::fromLatin1(dialog.metaObject()->className());
            closeIfLeftOpen(dialog, leftOpen);
            ASSERT_TRUE(wmtest::waitUntilPlaced(dialog));
            wmtest::endFromOutside(dialog, End::Destroyed);
        });
    }

    // Destroys the window from outside and waits until it is back: on the display again under a
    // window of its own, placed by the window manager, the active window and above `beneath`.
    static void destroyAndExpectItBackOnTop(QWidget& window, QWidget& beneath)
    {
        ASSERT_TRUE(wmtest::waitUntilPlaced(window));
        const xcb_window_t lost = wmtest::windowId(window);
        wmtest::endFromOutside(window, End::Destroyed);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return window.isVisible() && wmtest::windowId(window) != lost &&
                       wmtest::placedByTheWindowManager(window);
            },
            tvtest::kBackstopMs))
            << "the window is not on the display again";
        EXPECT_TRUE(wmtest::waitUntilActivatedByTheWindowManager(window)) << "it is not the active window";
        EXPECT_TRUE(QTest::qWaitFor([&] { return wmtest::stackedAbove(window, beneath); }, tvtest::kBackstopMs))
            << "it came back beneath " << beneath.metaObject()->className();
    }

    // Opens the county auditor's Property Taxes from the entry-screen grid, as the user does.
    void openPropertyTaxes()
    {
        press(grids().leaGrid(), 0, grids().leaModel().column("DISTRICT_NAME"));
        const int tax = formRow(QStringLiteral("Tax"));
        ASSERT_GE(tax, 0) << listedForms().join(',').toStdString();
        press(grids().formsGrid(), tax, FormsGridModel::FORM_DISPLAY_NAME);
        QTest::keyClick(&grids().formsGrid(), Qt::Key_Return);
    }

    // The main window works: enabled, and its close box (the window manager's close) ends the
    // program as Exit does, freeing the database.
    void expectTheMainWindowWorksAndEnds(frmMain& main)
    {
        EXPECT_TRUE(main.isEnabled()) << "the main window was left disabled";
        ASSERT_TRUE(gAdoUtils);
        const QString database = gAdoUtils->databaseFile();
        gAdoUtils->setHoldsDatabase(true);
        gAdoUtils->OpenConn();
        m_endCalls = 0;
        wmtest::endFromOutside(main, End::WindowManagerClose);
        (void)QTest::qWaitFor([this] { return m_endCalls > 0; }, tvtest::kBackstopMs);
        workEnded();
        EXPECT_EQ(m_endCalls, 1) << "the main window's close did nothing";
        EXPECT_EQ(frmMain::instance(), nullptr);
        EXPECT_EQ(tv::DatabaseLock::heldHere(database), nullptr) << "the database is still held";
    }
};

// The fault: the program went on with its main window disabled and its close box doing nothing.
TEST_F(AnyWindowLoss, AnEntryScreenDestroyedClosesAsItsCloseDoesAndTheMainWindowWorks)
{
    frmMain* main = logOnPlaced("Riley Castellanos");
    ASSERT_NE(main, nullptr);
    QString shown;
    bool leftOpen = false;
    destroyNextDialog(shown, leftOpen);
    openPropertyTaxes();
    EXPECT_EQ(shown, QStringLiteral("frmTax"));
    EXPECT_FALSE(leftOpen) << "the screen stayed open without its window";
    EXPECT_TRUE(dialogs().asked.isEmpty()) << dialogs().asked.join('|').toStdString();
    expectTheMainWindowWorksAndEnds(*main);
}

// The fault: the preview stayed open without its window over a disabled main window.
TEST_F(AnyWindowLoss, APrintPreviewDestroyedClosesAndItsScreenAndTheMainWindowWork)
{
    frmMain* main = logOnPlaced("Riley Castellanos");
    ASSERT_NE(main, nullptr);
    QString preview;
    bool previewLeftOpen = false;
    bool screenShown = false;
    dialogs().next.push_back([&](QDialog& screen) {
        screenShown = true;
        ASSERT_TRUE(wmtest::waitUntilPlaced(screen));
        // The tax screen asks which summary first.
        dialogs().next.push_back([](QDialog& asking) {
            auto& which = dynamic_cast<frmTaxSummary&>(asking);
            which.optDistrict->setChecked(true);
            which.cmdView->click();
        });
        destroyNextDialog(preview, previewLeftOpen);
        auto& entry = dynamic_cast<tv::EntryScreen&>(screen);
        const clsGlobalParam& g = entry.GParam;
        m_db->connection().execute(
            "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
            "FORM_NO, LAST_MODIFIED_DATE) VALUES (?, ?, ?, ?, ?, ?, '2003-10-02T00:00:00')",
            {g.ReportYear, g.ReportPeriod, g.CountyID, g.DistrictID, g.SchoolId, g.FormNo});
        entry.menuItem(QStringLiteral("mnuFile_Print"))->trigger();
        // The screen is where the user left it, and its Close closes it.
        EXPECT_TRUE(screen.isVisible());
        EXPECT_TRUE(wmtest::waitUntilPlaced(screen));
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
    });
    openPropertyTaxes();
    ASSERT_TRUE(screenShown);
    EXPECT_EQ(preview, QStringLiteral("QPrintPreviewDialog"));
    EXPECT_FALSE(previewLeftOpen) << "the preview stayed open without its window";
    expectTheMainWindowWorksAndEnds(*main);
}

// The fault: the program ran on with no window at all, holding the database.
TEST_F(AnyWindowLoss, TheNewUserEditorDestroyedBringsTheLogonBackAsItsCloseDoes)
{
    frmLogon* logon = tv::showLogon();
    ASSERT_TRUE(wmtest::waitUntilPlaced(*logon));
    QTest::mouseClick(logon->findChild<QPushButton*>(QStringLiteral("cmdNewUser")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(visibleLogon(), nullptr);
    frmNewUser* editor = visibleEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(wmtest::waitUntilPlaced(*editor));

    wmtest::endFromOutside(*editor, End::Destroyed);
    ASSERT_TRUE(QTest::qWaitFor([] { return visibleLogon() != nullptr; }, tvtest::kBackstopMs)) << "no window is left";
    EXPECT_EQ(visibleEditor(), nullptr);
    EXPECT_TRUE(wmtest::waitUntilPlaced(*visibleLogon())) << "the logon is not on the display";
}

// A dialog that refuses its close stays open, after saying why, and is shown again where the user
// can work in it: the reason a saved correction asks for, lost before one is given, asks whether
// to close without it and, answered No, comes back. The fault: it stayed open with no window over
// a disabled main window.
TEST_F(AnyWindowLoss, ADialogThatRefusesItsCloseComesBackWhenDestroyed)
{
    frmMain* main = logOnPlaced("Riley Castellanos");
    ASSERT_NE(main, nullptr);
    bool closedByItsButton = false;
    int askedAtTheLoss = -1;
    dialogs().answers = {tv::PromptButton::No, tv::PromptButton::Yes};
    dialogs().next.push_back([&](QDialog& dialog) {
        destroyAndExpectItBackOnTop(dialog, *main);
        askedAtTheLoss = int(dialogs().asked.size());
        wmtest::clickOn(*dialog.findChild<QPushButton*>(QStringLiteral("cmdClose")));
        closedByItsButton = QTest::qWaitFor([&] { return !dialog.isVisible(); }, tvtest::kBackstopMs);
        if (dialog.isVisible())
            dialog.done(QDialog::Rejected);
    });
    main->setEnabled(false);
    frmCORRECTION_REASON::showFor(29, /*required=*/true, main);
    main->setEnabled(true);
    EXPECT_EQ(askedAtTheLoss, 1) << "the loss refused the close without a word";
    ASSERT_EQ(dialogs().asked.size(), 2);
    for (const QString& asked : dialogs().asked)
        EXPECT_TRUE(asked.contains(QLatin1String("Close without them?"))) << asked.toStdString();
    EXPECT_TRUE(closedByItsButton) << "the dialog took no click";
    expectTheMainWindowWorksAndEnds(*main);
}

// A question destroyed is answered as its close box answers it; the work that asked goes on.
// The fault: it stayed open without its window, and with it the wait over every other window.
TEST_F(AnyWindowLoss, AQuestionDestroyedIsAnsweredAsItsCloseBoxAnswersIt)
{
    frmMain* main = logOnPlaced("Riley Castellanos");
    ASSERT_NE(main, nullptr);
    struct Case {
        QList<tv::PromptButton> buttons;
        tv::PromptButton answer;
    };
    const Case cases[] = {{{tv::PromptButton::Yes, tv::PromptButton::No}, tv::PromptButton::No},
                          {{tv::PromptButton::Ok}, tv::PromptButton::Ok}};
    for (const Case& c : cases) {
        QTimer::singleShot(0, main, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(wmtest::waitUntilPlaced(*box));
            wmtest::endFromOutside(*box, End::Destroyed);
        });
        tv::WidgetPromptService shown;
        bool leftOpen = false;
        QTimer patience;
        patience.setSingleShot(true);
        QObject::connect(&patience, &QTimer::timeout, [&leftOpen] {
            leftOpen = true;
            if (QWidget* box = QApplication::activeModalWidget())
                box->hide();
        });
        patience.start(20000);
        EXPECT_EQ(shown.ask({tv::programTitle(), QStringLiteral("Do you want to save the data?"),
                             tv::PromptIcon::Question, c.buttons}),
                  c.answer);
        EXPECT_FALSE(leftOpen) << "the question stayed open without its window";
    }
    expectTheMainWindowWorksAndEnds(*main);
}

// The reason of a correction, asked as the screen saved in a correction period closes, destroyed
// from outside: it comes back over the screen and the user gives the reason by mouse and keyboard.
// The fault: it came back beneath the screen and took no click or key; the program had to be killed,
// and the save just made kept no reason.
TEST_F(AnyWindowLoss, TheCorrectionReasonDestroyedComesBackOnTopAndTakesTheUsersAnswer)
{
    frmMain* main = logOnPlaced("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    gPeriodSetting = QStringLiteral("PY_P2");
    const QScopedValueRollback calculation(gCalculateClassName, QStringLiteral("TallyvaneSample.clsCalculate"));
    clsGlobalParam context =
        tvtest::sampleFormContext(shelltest::contextFor(m_db->connection(), QStringLiteral("ATT_SD")));
    gGlobalParam = context;
    bool screenShown = false;
    bool reasonAsked = false;
    bool leftOpen = false;
    QString note;
    QString lossAsked;
    int reasonCode = -1;
    dialogs().next.push_back([&](QDialog& screen) {
        screenShown = true;
        closeIfLeftOpen(screen, leftOpen);
        ASSERT_TRUE(wmtest::waitUntilPlaced(screen));
        // Saved in a correction period: its close asks why.
        screen.findChild<QPushButton*>(QStringLiteral("cmdRecalculate"))->click();
        dialogs().next.push_back([&](QDialog& dialog) {
            reasonAsked = true;
            auto& reason = dynamic_cast<frmCORRECTION_REASON&>(dialog);
            closeIfLeftOpen(reason, leftOpen);
            // Lost, it asks whether to close without a reason, as its Close does; answered No.
            dialogs().answers = {tv::PromptButton::No};
            destroyAndExpectItBackOnTop(reason, screen);
            lossAsked = dialogs().asked.join(QLatin1Char('|'));
            wmtest::clickOn(*reason.cboRCode);
            // The list opens on the click; the first reason is chosen from it by the keyboard.
            wmtest::xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"),
                             QStringLiteral("Home"), QStringLiteral("Return")});
            (void)QTest::qWaitFor([&] { return reason.cboRCode->currentIndex() >= 0 && !QApplication::activePopupWidget(); },
                                  5000);
            wmtest::clickOn(*reason.txtnotes);
            (void)QTest::qWaitFor([&] { return reason.txtnotes->hasFocus(); }, tvtest::kBackstopMs);
            wmtest::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                             QStringLiteral("Recounted")});
            (void)QTest::qWaitFor([&] { return reason.txtnotes->toPlainText() == QLatin1String("Recounted"); }, tvtest::kBackstopMs);
            note = reason.txtnotes->toPlainText();
            reasonCode = reason.cboRCode->currentData().toInt();
            wmtest::clickOn(*reason.cmdClose);
            (void)QTest::qWaitFor([&] { return !reason.isVisible(); }, tvtest::kBackstopMs);
        });
        screen.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    tv::openEntryScreen(QStringLiteral("ATT_SD"), context, main);
    workEnded();
    ASSERT_TRUE(screenShown);
    ASSERT_TRUE(reasonAsked) << "the close asked no reason";
    EXPECT_TRUE(lossAsked.contains(QLatin1String("Close without them?"))) << lossAsked.toStdString();
    EXPECT_FALSE(leftOpen) << "the reason or the screen could not be answered";
    EXPECT_EQ(note, QStringLiteral("Recounted")) << "the keys did not reach the reason";
    EXPECT_GT(reasonCode, 0) << "the reason was not chosen";
    tv::Connection check(m_db->path());
    check.open();
    EXPECT_EQ(check.scalar("SELECT PY_FORMS_CORRECTED || ':' || PY_REASON_CODE || ':' || PY_CORRECTION_NOTE FROM "
                           "LEA_FORMS_STATUS WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND "
                           "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                           {context.ReportYear, context.ReportPeriod, context.CountyID, context.DistrictID,
                            context.SchoolId, context.FormNo})
                  .toString(),
              QStringLiteral("Yes:%1:Recounted").arg(reasonCode));
    expectTheMainWindowWorksAndEnds(*main);
}

// The error box has no close of its own: destroyed from outside, it comes back and waits for its
// answer. The fault: it was answered Abort, which ended the program at once, without its exit backup.
TEST_F(AnyWindowLoss, TheErrorBoxDestroyedComesBackAndWaitsForItsAnswer)
{
    frmMain* main = logOnPlaced("Riley Castellanos");
    ASSERT_NE(main, nullptr);
    int aborted = 0;
    tv::setAbortHandler([&aborted] { ++aborted; });
    std::unique_ptr<tv::PromptService> previous =
        tv::PromptService::install(std::make_unique<tv::WidgetPromptService>());
    bool answered = false;
    QTimer::singleShot(0, main, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->windowTitle(), QStringLiteral("Exception"));
        // Only a backstop for a click that never arrives, which then does not count as answered.
        auto byTheBackstop = std::make_shared<bool>(false);
        QTimer::singleShot(tvtest::kBackstopMs, box, [box, byTheBackstop] {
            *byTheBackstop = true;
            box->button(QMessageBox::Ignore)->click();
        });
        destroyAndExpectItBackOnTop(*box, *main);
        wmtest::clickOn(*box->button(QMessageBox::Ignore));
        answered = QTest::qWaitFor([box] { return !box->isVisible(); }, 2 * tvtest::kBackstopMs) && !*byTheBackstop;
    });
    int tries = 0;
    const bool done = tv::runAction(QStringLiteral("frmMain"), QStringLiteral("mnuFile_Print_Click"), [&tries] {
        ++tries;
        throw std::runtime_error("The printer is not available");
    });
    tv::PromptService::install(std::move(previous));
    tv::setAbortHandler([] {});
    EXPECT_FALSE(done);
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(aborted, 0) << "the box's loss was answered Abort";
    EXPECT_TRUE(answered) << "the box took no click";
    expectTheMainWindowWorksAndEnds(*main);
}

// The tool windows the user works in, opened from the main window's menus, and how the main
// window beneath ends.
struct Tool {
    const char* item;
    const char* window;
};
class MainWindowEndsBeneathATool : public AnyWindowLoss,
                                   public ::testing::WithParamInterface<std::tuple<Tool, End>> {};

// The fault: the window manager's close of the main window beneath an idle tool window was dropped.
TEST_P(MainWindowEndsBeneathATool, TheToolClosesThenTheProgramEnds)
{
    const auto [tool, how] = GetParam();
    frmMain* main = logOnPlaced("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    QAction* item = main->menus().item(QLatin1String(tool.item));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    QString shown;
    bool leftOpen = false;
    dialogs().next.push_back([&, how = how](QDialog& dialog) {
        shown = QString::fromLatin1(dialog.metaObject()->className());
        closeIfLeftOpen(dialog, leftOpen);
        ASSERT_TRUE(wmtest::waitUntilPlaced(dialog));
        wmtest::endFromOutside(*main, how);
    });
    m_endCalls = 0;
    item->trigger();
    ASSERT_EQ(shown, QLatin1String(tool.window));
    EXPECT_FALSE(leftOpen) << "the main window's end was dropped";
    workEnded();
    EXPECT_EQ(m_endCalls, 1) << "the program did not end after " << shown.toStdString();
    EXPECT_EQ(frmMain::instance(), nullptr);
    EXPECT_TRUE(dialogs().asked.isEmpty()) << dialogs().asked.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tools, MainWindowEndsBeneathATool,
                         ::testing::Combine(::testing::Values(Tool{"mnuNew_RestoreBackup", "frmRestoreBackup"},
                                                              Tool{"mnuNew_ExportCertified", "frmExport"}),
                                            ::testing::Values(End::WindowManagerClose, End::Destroyed)),
                         [](const ::testing::TestParamInfo<std::tuple<Tool, End>>& info) {
                             return std::string(std::get<0>(info.param).window) +
                                    (std::get<1>(info.param) == End::WindowManagerClose ? "ClosedByTheWindowManager"
                                                                                         : "DestroyedFromOutside");
                         });

} // namespace
