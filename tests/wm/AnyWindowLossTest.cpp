// Run under a real X server with a window manager (run-under-wm.sh): one of the program's other
// windows (an entry screen, the print preview, the New User editor, a dialog that ends by its own
// button only) destroyed by another client, as `xdotool windowclose` or a desktop that crashed
// does, and the main window closed by the window manager beneath an idle tool window. Each ends
// as its own close would end it.
#include "RealWindowsTest.h"

#include "core/DatabaseLock.h"
#include "core/clsMyAdoUtils.h"
#include "printing/frmTaxSummary.h"
#include "shell/EntryScreen.h"
#include "shell/frmCORRECTION_REASON.h"
#include "shell/frmLogon.h"
#include "shell/frmNewUser.h"

#include <QPrintPreviewDialog>
#include <QPushButton>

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
        (void)QTest::qWaitFor([this] { return m_endCalls > 0; }, 20000);
        workEnded();
        EXPECT_EQ(m_endCalls, 1) << "the main window's close did nothing";
        EXPECT_EQ(frmMain::instance(), nullptr);
        EXPECT_EQ(tv::DatabaseLock::heldHere(database), nullptr) << "the database is still held";
    }
};

// Before, the program went on with its main window disabled and its close box doing nothing.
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

// Before, the preview stayed open without its window over a disabled main window.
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

// Before, the program ran on with no window at all, holding the database.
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
    ASSERT_TRUE(QTest::qWaitFor([] { return visibleLogon() != nullptr; }, 20000)) << "no window is left";
    EXPECT_EQ(visibleEditor(), nullptr);
    EXPECT_TRUE(wmtest::waitUntilPlaced(*visibleLogon())) << "the logon is not on the display";
}

// A dialog that ends by its own button only stays open, as at its close box, and is shown again
// where the user can work in it. Before, it stayed open with no window over a disabled main window.
TEST_F(AnyWindowLoss, ADialogThatRefusesItsCloseComesBackWhenDestroyed)
{
    frmMain* main = logOnPlaced("Riley Castellanos");
    ASSERT_NE(main, nullptr);
    bool cameBack = false;
    dialogs().next.push_back([&](QDialog& dialog) {
        ASSERT_TRUE(wmtest::waitUntilPlaced(dialog));
        const xcb_window_t lost = wmtest::windowId(dialog);
        wmtest::endFromOutside(dialog, End::Destroyed);
        cameBack = QTest::qWaitFor(
            [&] { return dialog.isVisible() && wmtest::windowId(dialog) != lost && wmtest::placedByTheWindowManager(dialog); },
            20000);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        if (dialog.isVisible())
            dialog.done(QDialog::Rejected);
    });
    main->setEnabled(false);
    frmCORRECTION_REASON::showFor(29, false, main);
    main->setEnabled(true);
    EXPECT_TRUE(cameBack) << "the dialog is not on the display again";
    expectTheMainWindowWorksAndEnds(*main);
}

// A question destroyed is answered as its close box answers it; the work that asked goes on.
// Before, it stayed open without its window, and with it the wait over every other window.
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

// The tool windows the user works in, opened from the main window's menus, and how the main
// window beneath ends.
struct Tool {
    const char* item;
    const char* window;
};
class MainWindowEndsBeneathATool : public AnyWindowLoss,
                                   public ::testing::WithParamInterface<std::tuple<Tool, End>> {};

// Before, the window manager's close of the main window beneath an idle tool window was dropped.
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
