// F1 in a question the screen asks as it opens. The fault: the question stands over the main
// window, not over the screen (which is not shown yet), so F1 there opened the help's contents.
#include "AttSdTestSupport.h"

#include "core/PromptService.h"
#include "core/modWinHelp.h"
#include "shell/WindowHelp.h"

#include <QMessageBox>
#include <QTimer>

using attsd::settle;

namespace {

class OpeningQuestionHelp : public attsd::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        tv::setHelpProgramFolder(tvtest::sourcePath(QString()));
        tv::installWindowHelpKey();
        m_previous = tv::setHelpOpener([this](const QUrl& url) {
            opened << url.fragment();
            return true;
        });
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        tv::setHelpOpener(m_previous);
        tv::setHelpProgramFolder(QString());
    }

    QStringList opened;
    tv::HelpOpener m_previous;
};

TEST_F(OpeningQuestionHelp, F1InAQuestionAskedAsTheScreenOpensOpensTheScreensTopic)
{
    // A stored figure the screen cannot show: it says so as it opens.
    db.connection().execute(
        "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER) "
        "VALUES (2003, 2, 57, 72630, 0, 'twelve')");
    QString question;
    bool boxShown = false;
    answers().queue([&](const tv::PromptRequest& request) {
        question = request.text;
        // The message box the program shows, with F1 pressed in it as the user presses it.
        tv::WidgetPromptService real;
        QTimer::singleShot(0, [&boxShown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            boxShown = box != nullptr;
            if (!box)
                return;
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == box ? focus : box, Qt::Key_F1);
            box->accept();
        });
        return real.ask(request);
    });
    frmATT_SD& f = open();
    ASSERT_TRUE(question.contains(QStringLiteral("cannot be shown"))) << question.toStdString();
    ASSERT_TRUE(boxShown);
    ASSERT_EQ(opened.size(), 1) << opened.join(' ').toStdString();
    const QString fromTheQuestion = opened.first();

    // The same topic as F1 in the screen itself.
    opened.clear();
    f.mnuHelp_Help->trigger();
    settle();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_NE(fromTheQuestion, QStringLiteral("contents"));
    EXPECT_EQ(fromTheQuestion, opened.first());
}

} // namespace
