// What the end of the work on a damaged working database leaves to the rest of the program: the
// questions of the failed action answered unseen as a choice that does nothing more, and files
// other than the working database told of as before.
#include "core/DamagedWhileRunning.h"
#include "core/DatabaseBuilder.h"
#include "core/PromptService.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using tv::PromptButton;

TEST(AskNothingMore, EachQuestionTakesTheAnswerThatDoesNothingMoreUnseenAndNoDialogOpens)
{
    tvtest::PromptScope prompts;
    struct Case {
        QList<PromptButton> buttons;
        PromptButton defaultButton;
        PromptButton answer;
    };
    const Case cases[] = {
        // The Exception box: Ignore abandons the action; Retry would run it into the file again.
        {{PromptButton::Abort, PromptButton::Retry, PromptButton::Ignore}, PromptButton::None, PromptButton::Ignore},
        // "Do you want to save the data?" and its like: nothing is saved.
        {{PromptButton::Yes, PromptButton::No}, PromptButton::Yes, PromptButton::No},
        {{PromptButton::Yes, PromptButton::No, PromptButton::Cancel}, PromptButton::Yes, PromptButton::No},
        {{PromptButton::Retry, PromptButton::Cancel}, PromptButton::Retry, PromptButton::Cancel},
        {{PromptButton::Ok, PromptButton::Cancel}, PromptButton::Ok, PromptButton::Cancel},
        {{PromptButton::Ok}, PromptButton::None, PromptButton::Ok},
    };
    tv::PromptService::askNothingMore(true);
    for (const Case& c : cases)
        EXPECT_EQ(tv::PromptService::instance().ask({"Tallyvane", "a question", tv::PromptIcon::Question, c.buttons,
                                                     c.defaultButton}),
                  c.answer);
    QDialog dialog;
    EXPECT_EQ(tv::PromptService::instance().execDialog(dialog), int(QDialog::Rejected));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_TRUE(prompts->dialogsShown.isEmpty());
    // The one message that says why is still shown.
    tv::PromptService::installed().ask({"Tallyvane", "why", tv::PromptIcon::Critical, {PromptButton::Ok}});
    EXPECT_EQ(prompts->asked.size(), 1);

    tv::forgetDamageEnding();
    tv::showMessage("asked again");
    EXPECT_EQ(prompts->asked.size(), 2);
}

TEST(DamagedWhileRunning, AnotherDamagedFileIsToldAsBeforeAndEndsNothing)
{
    QTemporaryDir dir;
    const QString other = dir.filePath("other.db");
    tv::createDatabase(other);
    qint64 page = 0, size = 0;
    {
        tv::Connection c(other);
        c.open();
        page = c.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'CONTACTS'").toLongLong();
        size = c.scalar("PRAGMA page_size").toLongLong();
    }
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((page - 1) * size));
    ASSERT_EQ(file.write(QByteArray(int(size), '\0')), size);
    file.close();

    // The program at work on its own database, claimed and checked at its start.
    const QString working = dir.filePath("Data/REZARA.db");
    tv::createDatabase(working);
    makeSharedAdoUtils(working).setHoldsDatabase(true);
    sharedAdoUtils()->OpenConn();
    ASSERT_FALSE(sharedAdoUtils()->homeFile().isEmpty());

    int ends = 0;
    tv::endWorkWhenDamaged([&ends] { ++ends; });
    tv::Connection c(other);
    c.open();
    QString said;
    try {
        c.query("SELECT * FROM CONTACTS");
    } catch (const tv::DbError& e) {
        said = e.fullText();
    }
    EXPECT_EQ(said, QStringLiteral("The statement failed. The database says: database disk image is malformed"));
    EXPECT_FALSE(tv::endingForDamage());
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 0);
    tv::endWorkWhenDamaged({});
    tv::forgetDamageEnding();
    closeSharedConnection();
}

} // namespace
