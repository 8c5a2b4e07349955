// F1 in the windows that have no Help item of their own: the logon, the runs, the imports and
// exports, the log and the report dialogs. The fault: F1 did nothing there.
#include "GridsTestSupport.h"

#include "core/modWinHelp.h"
#include "shell/HelpWindow.h"
#include "shell/WindowHelp.h"
#include "shell/frmLogon.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

using shelltest::GridsTest;

QSet<QString> helpAnchors()
{
    QFile file(tvtest::sourcePath(QStringLiteral("Help/tvhelp.html")));
    QSet<QString> ids;
    if (!file.open(QIODevice::ReadOnly))
        return ids;
    static const QRegularExpression id(QStringLiteral("\\b(?:id|name)=\"([^\"]+)\""));
    const QString html = QString::fromUtf8(file.readAll());
    for (auto it = id.globalMatch(html); it.hasNext();)
        ids.insert(it.next().captured(1));
    return ids;
}

// F1 pressed where the keyboard is in the window (the window itself when nothing in it has it).
void pressF1(QWidget& window)
{
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_F1);
    tvtest::settle();
}

// The help's addresses recorded in place of its window.
class WindowHelpTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        tv::setHelpProgramFolder(tvtest::sourcePath(QString()));
        tv::installWindowHelpKey();
        m_previous = tv::setHelpOpener([this](const QUrl& url) {
            m_opened << url.fragment();
            return true;
        });
    }
    void TearDown() override
    {
        tv::setHelpOpener(m_previous);
        tv::setHelpProgramFolder(QString());
    }
    QStringList m_opened;
    tv::HelpOpener m_previous;
};

TEST_F(WindowHelpTable, EveryListedWindowOpensItsTopicAndTheTopicIsInTheHelp)
{
    const QSet<QString> anchors = helpAnchors();
    ASSERT_FALSE(anchors.isEmpty());
    for (const tv::WindowHelpTopic& t : tv::windowHelpTopics()) {
        SCOPED_TRACE(t.window);
        EXPECT_TRUE(anchors.contains(QLatin1String(t.anchor))) << "no topic " << t.anchor;
        QDialog window;
        window.setObjectName(QLatin1String(t.window));
        window.show();
        m_opened.clear();
        pressF1(window);
        EXPECT_EQ(m_opened, QStringList{QLatin1String(t.anchor)});
    }
}

TEST_F(WindowHelpTable, AWindowWithoutATopicTakesItsOwnersOrTheContents)
{
    QDialog unlisted;
    unlisted.setObjectName(QStringLiteral("frmNotInTheTable"));
    unlisted.show();
    pressF1(unlisted);
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("contents")});

    // A file or message dialog over a listed window opens the listed window's topic.
    QDialog batch;
    batch.setObjectName(QStringLiteral("frmBatch"));
    batch.show();
    QDialog over(&batch);
    over.setObjectName(QStringLiteral("frmNotInTheTable"));
    over.show();
    m_opened.clear();
    pressF1(over);
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("keyword-frmbatch")});
}

// Real windows opened as the user opens them, with the program's help window.
class WindowHelpKey : public GridsTest {
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        tv::setHelpProgramFolder(tvtest::sourcePath(QString()));
        m_previous = tv::setHelpOpener({});
        HelpWindow::install();
    }
    void TearDown() override
    {
        delete HelpWindow::instance();
        tv::setHelpOpener(m_previous);
        tv::setHelpProgramFolder(QString());
        GridsTest::TearDown();
    }
    static QString helpTopLine()
    {
        HelpWindow* help = HelpWindow::instance();
        if (!help || !help->isVisible())
            return QStringLiteral("(no help window)");
        return help->browser()->cursorForPosition(QPoint(4, 4)).block().text().trimmed();
    }
    // F1 in the next window the menu item opens: the help's top line there.
    QString helpOverNextWindow(const char* item)
    {
        QString top = QStringLiteral("(no window opened)");
        prompts().queueDialog([&top](QDialog& dialog) {
            dialog.show();
            tvtest::settle();
            pressF1(dialog);
            top = helpTopLine();
            if (HelpWindow* help = HelpWindow::instance())
                tvtest::picture(*help, QStringLiteral("help-over-") + dialog.objectName());
            if (HelpWindow* help = HelpWindow::instance())
                help->close();
            return int(QDialog::Rejected);
        });
        choose(item);
        tvtest::settle();
        return top;
    }
    tv::HelpOpener m_previous;
};

TEST_F(WindowHelpKey, LogonBatchAndReportDialogAnswerF1AtTheirTopics)
{
    frmLogon* logon = tv::showLogon();
    ASSERT_NE(logon, nullptr);
    logon->dcmUser()->lineEdit()->setFocus();
    pressF1(*logon);
    EXPECT_EQ(helpTopLine(), QStringLiteral("Logon"));
    HelpWindow::instance()->close();

    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(helpOverNextWindow("mnuBatchProcess"), QStringLiteral("Calculate Revenue Limit"));
    EXPECT_EQ(helpOverNextWindow("mnu_CtyLimits"), QStringLiteral("Report dialogs"));
    // The main window keeps its own topic, and lends it to a window over it that has none.
    pressF1(*main);
    EXPECT_TRUE(helpTopLine().startsWith(QLatin1String("Main window"))) << helpTopLine().toStdString();
    HelpWindow::instance()->close();
    QDialog over(main);
    over.setObjectName(QStringLiteral("frmNotInTheTable"));
    over.show();
    pressF1(over);
    EXPECT_TRUE(helpTopLine().startsWith(QLatin1String("Main window"))) << helpTopLine().toStdString();
}

} // namespace

namespace {

// The fault: the help opened over the right part of the screen whatever lay there: over an entry
// screen it covered the boxes it explains.
TEST_F(WindowHelpTable, TheHelpOpensBesideTheWindowOrAwayFromTheBoxInUse)
{
    tv::setHelpOpener(&HelpWindow::open);
    const QUrl topic = tv::helpKeywordUrl(tv::kHelpFileMain, QStringLiteral("frmBatch"));
    struct Case {
        const char* what;
        double left, width;  // of the asking window, as parts of the desktop's width
        bool focusOnTheRight;
    } cases[] = {
        {"room on the right", 0.0, 0.35, false},
        {"room on the left", 0.65, 0.35, false},
        // Too little on either side: the window moves over to make room (the fault: the help covered it).
        {"a centred window with little room either side", 0.29, 0.42, false},
        {"no room, box on the left", 0.0, 1.0, false},
        {"no room, box on the right", 0.0, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        const QRect desk = window.screen()->availableGeometry();
        window.setGeometry(desk.left() + int(desk.width() * c.left), desk.top() + 40, int(desk.width() * c.width),
                           desk.height() - 80);
        auto* leftBox = new QLineEdit(&window);
        leftBox->setGeometry(10, 10, 120, 24);
        auto* rightBox = new QLineEdit(&window);
        rightBox->setGeometry(window.width() - 130, 10, 120, 24);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QLineEdit* box = c.focusOnTheRight ? rightBox : leftBox;
        box->setFocus();
        tv::ShowHelpTopic(tv::kHelpFileMain, topic.fragment());
        HelpWindow* help = HelpWindow::instance();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(help->isVisible());
        const QRect placed = help->frameGeometry();
        EXPECT_TRUE(desk.contains(placed)) << "on the desktop";
        if (c.width < 1.0) {
            EXPECT_FALSE(placed.intersects(window.frameGeometry())) << "beside the window";
            EXPECT_TRUE(desk.contains(window.geometry())) << "the window left the desktop";
        }
        EXPECT_FALSE(placed.intersects(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()))) << "off the box in use";
        help->close();
    }
    delete HelpWindow::instance();
}

} // namespace
