// Run under a real X server with a window manager (run-under-wm.sh): the window manager hands
// the focus back after each message box, which the offscreen platform never does.
#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "core/modWinHelp.h"
#include "screens/charter/frmATT_CS_BG_U.h"
#include "screens/county/frmSelpaADAAlloc.h"
#include "shell/EntryScreen.h"
#include "shell/HelpWindow.h"
#include "screens/county/CountyScreenSupport.h"
#include "shell/frmNewRec.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The program's own message boxes and dialogs, each answered as a user would a moment after it
// shows: OK for a box, Cancel for a dialog. Records what was asked and which dialogs showed.
class UserAtTheScreen : public tv::WidgetPromptService {
public:
    tv::PromptButton ask(const tv::PromptRequest& request) override
    {
        asked << request.text;
        if (dialogOpen)
            askedOverDialog << request.text;
        answerSoon();
        return tv::WidgetPromptService::ask(request);
    }
    int execDialog(QDialog& dialog) override
    {
        dialogs << dialog.objectName();
        dialogOpen = true;
        answerSoon();
        const int result = tv::WidgetPromptService::execDialog(dialog);
        dialogOpen = false;
        return result;
    }

    QStringList asked;
    QStringList askedOverDialog;
    QStringList dialogs;
    bool dialogOpen = false;
    int answersDue = 0;  // boxes and dialogs shown and not yet answered

private:
    void answerSoon()
    {
        ++answersDue;
        QTimer::singleShot(300, qApp, [this] {
            --answersDue;
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
            else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
    }
};

class AddNewReminderUnderAWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto user = std::make_unique<UserAtTheScreen>();
        m_user = user.get();
        m_previous = tv::PromptService::install(std::move(user));
        // Annual: the sample charter has no block grant rows, so the screen opens empty.
        m_db.connection().execute("DELETE FROM ATT_CS_BG_U WHERE SCHOOL_ID = 5730011 AND PERIOD_ID = 3");
    }
    void TearDown() override { tv::PromptService::install(std::move(m_previous)); }

    static clsGlobalParam context()
    {
        clsGlobalParam g = tvtest::sampleDistrictContext();
        g.ReportPeriod = 3;
        g.PeriodText = QStringLiteral("Annual");
        g.SchoolId = 5730011;
        g.SchoolName = QStringLiteral("Bright Meadow Charter");
        g.FormNo = 45;
        g.formname = QStringLiteral("ATT_CS_BG_U");
        g.FormDisplayName = QStringLiteral("Attendance Charter School - Block Grant");
        g.LogonUserGroup = 4;
        g.UserGroup = 4;
        return g;
    }
    // Lets the user answer every box and dialog shown and come back to `screen`: nothing is left to
    // answer and the screen, while it shows, has the focus back, which is when a box that returns
    // on the focus's return shows again. What shows then is answered in turn, a few times over.
    void letTheUserWork(QWidget& screen)
    {
        for (int turn = 0; turn < 3; ++turn) {
            const qsizetype shown = m_user->asked.size() + m_user->dialogs.size();
            EXPECT_TRUE(backAtTheScreen(screen));
            tvtest::settle();
            if (m_user->asked.size() + m_user->dialogs.size() == shown && m_user->answersDue == 0)
                return;
        }
    }
    // Shows the screen and makes it active as a user's click on it would, once the window manager
    // has it; the screen asks its question as it opens.
    void showActive(QWidget& screen)
    {
        screen.show();
        EXPECT_TRUE(backAtTheScreen(screen));
    }
    // Waits until every box and dialog shown is answered and the screen (while it shows) is the
    // active window. Activation is asked for again each time the screen stands alone and has lost
    // it (to a box now gone), as a user clicks on the window they work in.
    bool backAtTheScreen(QWidget& screen)
    {
        bool requested = false;
        return QTest::qWaitFor(
            [&] {
                if (m_user->answersDue > 0 || QApplication::activeModalWidget()) {
                    requested = false;
                    return false;
                }
                if (!screen.isVisible() || QApplication::activeWindow() == &screen)
                    return true;
                if (!requested && screen.windowHandle() && screen.windowHandle()->isExposed()) {
                    screen.activateWindow();
                    requested = true;
                }
                return false;
            },
            tvtest::kBackstopMs);
    }

    tvtest::TestDatabase m_db;
    tvtest::GlobalContextGuard m_guard;
    UserAtTheScreen* m_user = nullptr;
    std::unique_ptr<tv::PromptService> m_previous;
};

TEST_F(AddNewReminderUnderAWindowManager, AnEmptyScreenAsksOnceAndAddNewAndCloseCanBeReached)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under run-under-wm.sh";
    gGlobalParam = context();
    frmATT_CS_BG_U screen(gGlobalParam);
    showActive(screen);
    letTheUserWork(screen);
    EXPECT_EQ(m_user->asked.join(" | ").toStdString(), "Click Add New to add a new record");

    // Add New: the Add New Record dialog shows, nothing pops up over it; cancelled on the empty
    // screen, the screen says once how to begin.
    m_user->asked.clear();
    QPushButton* addNew = screen.button(QStringLiteral("cmdAddNew"));
    ASSERT_NE(addNew, nullptr);
    ASSERT_TRUE(addNew->isEnabled());
    QTimer::singleShot(0, addNew, [addNew] { addNew->click(); });
    letTheUserWork(screen);
    EXPECT_EQ(m_user->dialogs.join(" | ").toStdString(), "frmNewRec");
    EXPECT_TRUE(m_user->askedOverDialog.isEmpty()) << m_user->askedOverDialog.join('|').toStdString();
    EXPECT_EQ(m_user->asked.join(" | ").toStdString(), "Click Add New to add a new record");

    // Close is reachable: nothing keeps asking.
    m_user->asked.clear();
    screen.button(QStringLiteral("cmdClose"))->click();
    letTheUserWork(screen);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(m_user->asked.isEmpty()) << m_user->asked.join('|').toStdString();
}

// The fault: "Click Add New to add a new record" came back each time the screen got the focus back
// (after F1 and Esc, after a note) and asked for a click every time.
TEST_F(AddNewReminderUnderAWindowManager, AfterF1AndEscNoSecondClickAddNew)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under run-under-wm.sh";
    tv::setHelpProgramFolder(tvtest::sourcePath(QString()));
    const tv::HelpOpener previousOpener = tv::setHelpOpener(&HelpWindow::open);
    m_db.connection().execute("DELETE FROM SelpaADAAlloc");
    const clsGlobalParam office =
        tvtest::county::officeContext(2, 88, QStringLiteral("SelpaADAAlloc"), QStringLiteral("SELPA ADA Allocation"),
                                      QStringLiteral("County Office ADA Allocation by SELPA"));
    struct Case {
        const char* form;
        clsGlobalParam context;
        std::function<std::unique_ptr<tv::EntryScreen>()> open;
    };
    const Case cases[] = {
        {"45", context(), [] { return std::unique_ptr<tv::EntryScreen>(new frmATT_CS_BG_U(gGlobalParam)); }},
        {"88", office, [] { return std::unique_ptr<tv::EntryScreen>(new frmSelpaADAAlloc(gGlobalParam)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        m_user->asked.clear();
        gGlobalParam = c.context;
        std::unique_ptr<tv::EntryScreen> screen = c.open();
        showActive(*screen);
        letTheUserWork(*screen);
        ASSERT_EQ(m_user->asked.size(), 1) << m_user->asked.join(" | ").toStdString();
        EXPECT_TRUE(m_user->asked.first().endsWith(QStringLiteral("Click Add New to add a new record")));

        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == screen.get(); }, tvtest::kBackstopMs));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        HelpWindow* help = HelpWindow::instance();
        ASSERT_TRUE(help && QTest::qWaitFor([help] { return QApplication::activeWindow() == help; }, tvtest::kBackstopMs));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == screen.get(); }, tvtest::kBackstopMs));
        letTheUserWork(*screen);
        EXPECT_EQ(m_user->asked.size(), 1) << m_user->asked.join(" | ").toStdString();
        delete HelpWindow::instance();
        screen->button(QStringLiteral("cmdClose"))->click();
        letTheUserWork(*screen);
    }
    tv::setHelpOpener(previousOpener);
    tv::setHelpProgramFolder(QString());
}

} // namespace
