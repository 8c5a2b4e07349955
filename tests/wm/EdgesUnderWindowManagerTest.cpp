// Run under a real X server with a window manager (run-under-wm.sh): what the window manager
// draws around a window (its title bar and buttons) and where it puts the windows.
#include "shell/LogonTestSupport.h"

#include "WindowManagerSupport.h"

#include "core/PromptService.h"
#include "platform/ElidedTexts.h"
#include "shell/frmLogon.h"
#include "shell/frmNewUser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

void desktopPicture(const QString& name)
{
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

class EdgesUnderWindowManager : public shelltest::ShellTest {};

// The fault: "Notes saved" came in a box 148 pixels wide whose title read "Ta… e".
TEST_F(EdgesUnderWindowManager, AShortMessageKeepsItsTitleWhole)
{
    tv::WidgetPromptService boxes;
    int width = 0;
    int titleWidth = 0;
    bool placed = false;
    // Runs once the box waits for its answer.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        placed = wmtest::waitUntilPlaced(*box);
        width = wmtest::frameOnTheServer(*box).width();
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        desktopPicture(QStringLiteral("message-notes-saved"));
        box->accept();
    });
    boxes.ask({tv::programTitle(), QStringLiteral("Notes saved"), tv::PromptIcon::Information, {tv::PromptButton::Ok}});
    ASSERT_GT(titleWidth, 0) << "no message box showed";
    ASSERT_TRUE(placed) << "the window manager did not place the box";
    // The window manager's icon and three buttons take about 100 pixels beside the title.
    EXPECT_GE(width, titleWidth + 100);
}

// The fault: the tip of a refused character started at the screen's left edge, over User Group, and
// the County Office's district ran out of its box without an ellipsis.
TEST_F(EdgesUnderWindowManager, NewUsersTipStandsBesideItsBoxAndALongDistrictEndsInAnEllipsis)
{
    frmLogon* logon = tv::showLogon();
    ASSERT_NE(logon, nullptr);
    QTest::mouseClick(logon->cmdNewUser(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmNewUser* editor = visibleEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(wmtest::waitUntilPlaced(*editor));
    editor->activateWindow();
    (void)QTest::qWaitForWindowActive(editor, tvtest::kBackstopMs);
    pick(editor->cboUserGroup(), QStringLiteral("County Office"));
    pick(editor->cboCounty(), QStringLiteral("Tallyvane Sample"));
    QLineEdit* name = editor->txtContact();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Ren@"));
    QLabel* tip = editor->nameTip();
    ASSERT_TRUE(wmtest::waitUntilPlaced(*tip)) << "the refused character's tip did not show";
    const QRect tipArea = wmtest::frameOnTheServer(*tip);
    const QRect box(name->mapToGlobal(QPoint(0, 0)), name->size());
    QWidget* group = editor->cboUserGroup();
    EXPECT_FALSE(tipArea.intersects(QRect(group->mapToGlobal(QPoint(0, 0)), group->size()))) << "over User Group";
    EXPECT_FALSE(tipArea.intersects(box)) << "over the name box";
    EXPECT_TRUE(editor->screen()->availableGeometry().contains(tipArea));
    EXPECT_TRUE(tv::shownText(*editor->cboSDistId()).endsWith(QChar(0x2026)))
        << tv::shownText(*editor->cboSDistId()).toStdString();
    desktopPicture(QStringLiteral("new-user-tip"));
}

} // namespace
