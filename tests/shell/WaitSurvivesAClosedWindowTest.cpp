#include "GridsTestSupport.h"

#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/frmWait.h"
#include "exchange/frmTransfer.h"
#include "shell/EntryScreens.h"
#include "shell/frmLogon.h"
#include "shell/frmMain.h"
#include "support/FtpServer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

using shelltest::HostScope;

// What a user does while the program waits: every window's close box (as the window manager
// sends it), then File > Exit of the main window by its keys.
struct Disturbance {
    bool done = false;
    bool exitMenuOpened = false;
    int mainWindowsBefore = 0;

    void run(QWidget* own)
    {
        done = true;
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != own && w->windowHandle())
                windows << w;
        for (const QPointer<QWidget>& w : windows) {
            if (!w || !w->windowHandle())
                continue;
            QCloseEvent close;
            QCoreApplication::sendEvent(w->windowHandle(), &close);
        }
        if (frmMain* main = frmMain::instance()) {
            QTest::keyClick(main, Qt::Key_F, Qt::AltModifier);
            if (QWidget* menu = QApplication::activePopupWidget()) {
                exitMenuOpened = true;
                QTest::keyClick(menu, Qt::Key_X);
            }
        }
    }
};

class WaitSurvivesAClosedWindowTest : public shelltest::GridsTest {
protected:
    // Runs `disturbance` once, as soon as `waiting` finds the wait under way (it answers the
    // wait's own window, which is left open, or null).
    void whileWaiting(const std::function<bool(QWidget*&)>& waiting)
    {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this, waiting] {
            QWidget* own = nullptr;
            if (m_disturbance.done || !waiting(own))
                return;
            m_poll.stop();
            m_disturbance.run(own);
        });
        m_poll.start();
    }
    static frmWait* waitWindowSaying(const QString& text)
    {
        frmWait* w = tv::waitWindow();
        return w && w->isVisible() && w->message() == text ? w : nullptr;
    }
    // The action has returned to the event loop: what it held is carried out now.
    static void actionEnded()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void expectTheMainWindowClosedAfterwards()
    {
        EXPECT_EQ(m_endCalls, 0) << "the program ended during the wait";
        ASSERT_NE(frmMain::instance(), nullptr);
        EXPECT_TRUE(frmMain::instance()->isVisible());
        actionEnded();
        EXPECT_EQ(m_endCalls, 1) << "the close held during the wait was not carried out after it";
    }

    QTimer m_poll;
    Disturbance m_disturbance;
};

// The fault: File > Exit or the close box during Logout's pause deleted the main window inside the
// pause, and the waiting handler then used it: the program crashed.
TEST_F(WaitSurvivesAClosedWindowTest, ThePauseAfterLogout)
{
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    whileWaiting([](QWidget*&) { return waitWindowSaying(QStringLiteral("Logging Out...")) != nullptr; });
    choose("mnuNew_Logout");
    EXPECT_TRUE(m_disturbance.done);
    EXPECT_FALSE(m_disturbance.exitMenuOpened) << "File > Exit was taken during the wait";
    actionEnded();
    // Logout ended as it does undisturbed: the main window is gone and the logon is back.
    EXPECT_EQ(frmMain::instance(), nullptr);
    EXPECT_NE(visibleLogon(), nullptr);
    EXPECT_EQ(m_endCalls, 0);
}

TEST_F(WaitSurvivesAClosedWindowTest, ThePauseAfterAnEntryScreenClosed)
{
    int opened = 0;
    HostScope host("ATT_SD", [&](clsGlobalParam&, QWidget*) { ++opened; });
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    press(grids().leaGrid(), 0, -1);
    whileWaiting([&](QWidget*&) { return opened == 1 && waitWindowSaying(QStringLiteral("Please wait...")) != nullptr; });
    press(grids().formsGrid(), formRow("ATT_SD"), -1);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(m_disturbance.done);
    EXPECT_FALSE(m_disturbance.exitMenuOpened);
    // The screen's row is current again, as after an undisturbed opening.
    EXPECT_EQ(grids().formsGrid().currentRow(), formRow("ATT_SD"));
    EXPECT_TRUE(frmMain::instance()->isEnabled());
    expectTheMainWindowClosedAfterwards();
}

TEST_F(WaitSurvivesAClosedWindowTest, AQuestion)
{
    tv::PromptButton answer = tv::PromptButton::None;
    HostScope host("ATT_SD", [&](clsGlobalParam&, QWidget*) {
        // Asked for real: the message box's own event loop.
        auto scripted = tv::PromptService::install(std::make_unique<tv::WidgetPromptService>());
        answer = tv::askYesNo(QStringLiteral("Keep the figures?"));
        tv::PromptService::install(std::move(scripted));
    });
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    press(grids().leaGrid(), 0, -1);
    whileWaiting([this](QWidget*& own) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return false;
        own = box;
        // Answered once the rest has been tried.
        QTimer::singleShot(0, box, [box] { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); });
        return true;
    });
    press(grids().formsGrid(), formRow("ATT_SD"), -1);
    EXPECT_TRUE(m_disturbance.done);
    EXPECT_FALSE(m_disturbance.exitMenuOpened);
    EXPECT_EQ(answer, tv::PromptButton::Yes);
    EXPECT_EQ(grids().formsGrid().currentRow(), formRow("ATT_SD"));
    expectTheMainWindowClosedAfterwards();
}

TEST_F(WaitSurvivesAClosedWindowTest, AWaitWindow)
{
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    whileWaiting([](QWidget*&) { return waitWindowSaying(QStringLiteral("Please wait...")) != nullptr; });
    choose("mnuLEA_SD_Attendance");
    EXPECT_TRUE(m_disturbance.done);
    EXPECT_FALSE(m_disturbance.exitMenuOpened);
    EXPECT_TRUE(frmMain::instance()->menus().isChecked("mnuLEA_SD_Attendance"));
    EXPECT_EQ(tv::waitWindow(), nullptr);
    expectTheMainWindowClosedAfterwards();
}

// The upload's window shows the bytes as they go; its own close box stops the upload (as its
// Cancel does), so it is the one window left open.
TEST_F(WaitSurvivesAClosedWindowTest, AProgressWindow)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3 for the FTP server";
    qputenv("TV_NO_KEYRING", "1");
    tvtest::FtpServer server({.upload = tvtest::FtpServer::Upload::Slow, .tls = true});
    ASSERT_TRUE(server.ready()) << "the FTP server did not start";
    ASSERT_NE(logOn("Jordan Okafor"), nullptr);
    const QString path = m_dir.filePath(QStringLiteral("TallyvaneV1.dat"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(64 * 1024, 'x'));
    }
    QString shown;
    prompts().queueDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmTransfer&>(d);
        dialog.show();
        dialog.cmdConfigure->click();
        for (auto [box, text] : {std::pair{dialog.txtServer, QStringLiteral("127.0.0.1")},
                                 {dialog.txtPort, QString::number(server.port())},
                                 {dialog.txtUsername, QString::fromLatin1(tvtest::FtpServer::kUser)},
                                 {dialog.txtPassword, QString::fromLatin1(tvtest::FtpServer::kPassword)},
                                 {dialog.txtDirectory, QStringLiteral("inbox")}, {dialog.txtCaFile, server.certificate()}}) {
            box->clear();
            QTest::keyClicks(box, text);
        }
        dialog.cmdOkFTP->click();
        prompts().queueDialog([&](QDialog& files) {
            dynamic_cast<QFileDialog&>(files).selectFile(path);
            return int(QDialog::Accepted);
        });
        prompts().queue(tv::PromptButton::Yes);
        whileWaiting([&dialog](QWidget*& own) {
            own = &dialog;
            return dialog.lblStatus->text().startsWith(QStringLiteral("Bytes Transferred: "));
        });
        dialog.cmdSelectFile->click();
        shown = dialog.lblStatus->text();
        return int(QDialog::Rejected);
    });
    choose("mnuUploadCertifiedData");
    EXPECT_TRUE(m_disturbance.done);
    EXPECT_FALSE(m_disturbance.exitMenuOpened);
    EXPECT_EQ(shown, QStringLiteral("Upload Complete"));
    EXPECT_EQ(server.files(), QStringList{"TallyvaneV1.dat"});
    qunsetenv("TV_NO_KEYRING");
    expectTheMainWindowClosedAfterwards();
}

} // namespace
