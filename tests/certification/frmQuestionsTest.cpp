/*
 * Drives the certification questions dialog with real mouse clicks and keystrokes and compares
 * what it shows with what VelkLeaNotes holds afterwards. The fixture sets the logon group, open()
 * gives a dialog the key of one LEA and shows it, and storedOf() reads the district row of that
 * key back. Messages the dialog raises are collected by m_prompts and read through asked(). The
 * global bQuestionsCancelled carries the outcome out of the dialog, so the tests look at it beside
 * the visibility and the stored row.
 */
#include "CertificationTestSupport.h"

#include "certification/frmQuestions.h"
#include "core/NoteKinds.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sqlite3.h>

using certtest::CertificationTest;

namespace {

class QuestionsTest : public CertificationTest {
protected:
    // Both globals outlive a test, so each test starts from group 3, whose frame asks two
    // questions, and from a cleared cancel flag.
    void SetUp() override
    {
        CertificationTest::SetUp();
        gGlobalParam.LogonUserGroup = 3;
        bQuestionsCancelled = false;
    }

    // The dialog for Cedarbrook Joint Unified (72630) or another LEA, shown and loaded.
    std::unique_ptr<frmQuestions> open(int district = 72630, int school = 0)
    {
        auto f = std::make_unique<frmQuestions>();
        f->setCtyId(57);
        f->setDistid(district);
        // Period 2, year 2003 and county 57 are repeated as literals in storedOf(); changing them
        // here alone would make that query miss the row the dialog writes.
        f->setPeriodId(2);
        f->setYearId(2003);
        f->setSchId(school);
        f->setSchDistName(QStringLiteral("Typed District Name"));
        f->setSchName(QString());
        f->show();
        // Lets the pending show events run, so that visibility, layout and focus are settled
        // before a test reads them.
        QCoreApplication::processEvents();
        return f;
    }
    // A missing child, or one of another type, fails the test by name, but the null is still
    // returned: ASSERT_NE cannot be used in a function that returns a value.
    template <class T>
    static T* find(frmQuestions& f, const char* name)
    {
        T* w = f.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(QAbstractButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Text goes in at the cursor and nothing is cleared first, so two calls in a row leave both
    // texts in the box. A test that wants to replace the text selects it beforehand.
    static void type(QPlainTextEdit* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    // The column is pasted into the SQL, so it can be an expression such as count(*) or
    // quote(Qn1); only the district is bound. With SCHOOL_ID 0 and TYPE 'DISTRICT' fixed, a row
    // written for a school is not found.
    QString storedOf(const QString& column, int district = 72630)
    {
        return stored(QStringLiteral("SELECT %1 FROM VelkLeaNotes WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                     "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND TYPE = 'DISTRICT'")
                          .arg(column),
                      {district});
    }
    // Gives everything asked since m_prompts->asked was last cleared, so a loop over several
    // dialogs has to clear it between rounds.
    QStringList asked()
    {
        QStringList texts;
        for (const auto& a : m_prompts->asked)
            texts << a.text;
        return texts;
    }
};

TEST_F(QuestionsTest, EachLogonGroupSeesItsOwnFrameOnly)
{
    const struct {
        int group;
        const char* frame;
        int questions;
    } cases[] = {{2, "Frame1", 4}, {3, "Frame2", 2}, {4, "Frame3", 1}, {5, "Frame4", 1}, {7, "Frame12", 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.group);
        // The group has to be in place before open(), because the dialog settles its frame and
        // questions while it is built and shown.
        gGlobalParam.LogonUserGroup = k.group;
        auto f = open(72640);
        EXPECT_EQ(f->windowTitle(), "Data modification");
        // All five frames are checked, so one shown in addition to the right one fails too: for
        // group 7, Frame12 must be visible and the other four hidden.
        for (const char* frame : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame12"})
            EXPECT_EQ(find<QGroupBox>(*f, frame)->isVisible(), QLatin1String(frame) == QLatin1String(k.frame)) << frame;
        ASSERT_NE(f->logonKind(), nullptr);
        EXPECT_EQ(f->logonKind()->questions.size(), k.questions);
    }
}

// The fault: the county office's fifth question had its comment box half hidden below its frame.
TEST_F(QuestionsTest, EveryQuestionAndCommentBoxStandsWholeInsideItsFrameAboveTheButtons)
{
    for (int group : {2, 3, 4, 5, 7}) {
        SCOPED_TRACE(group);
        gGlobalParam.LogonUserGroup = group;
        auto f = open(72640);
        frmQuestions::Kind& k = *f->logonKind();
        // Inside what holds them: the dialog, or on a small screen the content it scrolls.
        const QWidget* holder = k.frame->parentWidget();
        const QRect frame = k.frame->geometry();
        EXPECT_TRUE(holder->rect().contains(frame));
        // Only direct children are measured: geometry() is relative to the parent, so a
        // grandchild's rectangle would not be in the coordinates of the frame's contentsRect().
        for (QWidget* w : k.frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(k.frame->contentsRect().contains(w->geometry()))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
            // A wrapped text has the lines it needs.
            if (auto* label = qobject_cast<QLabel*>(w)) {
                // A label can lie inside the frame and still cut its text: 30 pixels high where
                // the wrapped text needs 45 at this width, for example.
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            }
        }
        for (QPushButton* b : {f->cmdOK, f->cmdCancel}) {
            // The buttons must share the frame's parent, or b->y() and frame.bottom() below would
            // be counted from different origins.
            EXPECT_EQ(b->parentWidget(), holder);
            EXPECT_TRUE(holder->rect().contains(b->geometry())) << b->objectName().toStdString();
            EXPECT_GT(b->y(), frame.bottom()) << b->objectName().toStdString();
        }
    }
}

// One dialog is taken from an LEA without a stored row through a refused OK to a saved row, so
// each step builds on the state the step before it left.
TEST_F(QuestionsTest, NewAnswersNeedTheVerificationAndACommentForEachYes)
{
    auto f = open(72640);
    frmQuestions::Kind& k = *f->logonKind();
    // No stored row: every question "No", every box empty and disabled, OK disabled.
    for (const frmQuestions::Question& q : k.questions) {
        EXPECT_TRUE(q.no->isChecked());
        EXPECT_FALSE(q.comments->isEnabled());
        EXPECT_TRUE(q.comments->toPlainText().isEmpty());
    }
    EXPECT_FALSE(f->cmdOK->isEnabled());
    // OK follows the verification in both directions: Option4 enables it and Option3 disables it
    // again. The last of the three clicks leaves it enabled for the rest of the test.
    click(find<QRadioButton>(*f, "Option4"));
    EXPECT_TRUE(f->cmdOK->isEnabled());
    click(find<QRadioButton>(*f, "Option3"));
    EXPECT_FALSE(f->cmdOK->isEnabled());
    click(find<QRadioButton>(*f, "Option4"));

    click(find<QRadioButton>(*f, "optYes2District"));
    QPlainTextEdit* box = find<QPlainTextEdit>(*f, "txtQn2CommentsDistrict");
    EXPECT_TRUE(box->isEnabled());
    type(box, QStringLiteral("   "));
    click(f->cmdOK);
    // A comment of blanks is refused, with the focus in its box and the dialog open.
    EXPECT_EQ(asked(), QStringList{"Please provide details of any data modified by you received from any charter school"});
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(f->isVisible());
    // The refused OK wrote no row at all, not even the "No" of the other question, which was
    // complete.
    EXPECT_EQ(storedOf("count(*)", 72640), "0");

    // The three blanks are still in the box, so this text lands after them. The stored comment
    // therefore starts with three blanks and ends with two: blanks alone do not count as a
    // comment, but a comment that counts is not trimmed.
    type(box, QStringLiteral("Bright Meadow figures re-keyed  "));
    click(f->cmdOK);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_FALSE(bQuestionsCancelled);
    EXPECT_EQ(storedOf("Qn1", 72640), "0");
    EXPECT_EQ(storedOf("Qn2", 72640), "1");
    EXPECT_EQ(storedOf("Qn1Comments", 72640), "");
    EXPECT_EQ(storedOf("Qn2Comments", 72640), "   Bright Meadow figures re-keyed  ");  // as typed
    EXPECT_EQ(storedOf("SCHOOL_DISTRICT_NAME", 72640), "Typed District Name");
    // SQLite evaluates the condition to 1 or 0, so "1" means that both columns are NULL.
    EXPECT_EQ(storedOf("Qn3 IS NULL AND Qn4 IS NULL", 72640), "1");  // questions of other kinds untouched
}

TEST_F(QuestionsTest, ASecondYesBringsBackTheCommentAsLoaded)
{
    // Cedarbrook's stored row: question 1 "Yes" with a comment.
    auto f = open();
    frmQuestions::Question& q = f->logonKind()->questions[0];
    EXPECT_TRUE(q.yes->isChecked());
    EXPECT_TRUE(q.comments->isEnabled());
    const QString loaded = QStringLiteral("Grades 4-8 teacher count includes two long-term substitutes.");
    EXPECT_EQ(q.comments->toPlainText(), loaded);
    // This edit is what tells the two possible results apart: had the "No" put aside the current
    // text of the box, the second "Yes" would bring these words back as well.
    type(q.comments, QStringLiteral(" and one more"));
    click(q.no);
    EXPECT_TRUE(q.comments->toPlainText().isEmpty());
    EXPECT_FALSE(q.comments->isEnabled());
    click(q.yes);
    EXPECT_EQ(q.comments->toPlainText(), loaded);
    EXPECT_TRUE(q.comments->hasFocus());
    // Every value of the row is written again: the names as they are now, and what an earlier
    // version left in a question the kind does not ask is cleared.
    m_db.connection().execute("UPDATE VelkLeaNotes SET Qn3 = 'x', Qn4Comments = CAST(X'C328' AS TEXT) WHERE "
                              "SCHOOL_DISTRICT_ID = 72630 AND TYPE = 'DISTRICT'");
    click(find<QRadioButton>(*f, "Option4"));
    click(f->cmdOK);
    EXPECT_EQ(storedOf("SCHOOL_DISTRICT_NAME"), "Typed District Name");
    EXPECT_EQ(storedOf("Qn3 IS NULL AND Qn3Comments IS NULL AND Qn4 IS NULL AND Qn4Comments IS NULL"), "1");
    // The words typed before the "No" are gone from the stored row too, since the save takes the
    // box as it stands after the second "Yes".
    EXPECT_EQ(storedOf("Qn1Comments"), loaded);
}

// The questions are numbered after the verification question, as the upgrade and the report
// name them.
TEST_F(QuestionsTest, EachQuestionIsNumberedAfterTheVerification)
{
    for (const int group : {2, 3, 4, 5, 7}) {
        SCOPED_TRACE(group);
        gGlobalParam.LogonUserGroup = group;
        auto f = open(72640);
        const frmQuestions::Kind& k = *f->logonKind();
        QStringList shown;
        for (const QLabel* label : k.frame->findChildren<QLabel*>())
            if (label->text().size() > 2 && label->text()[0].isDigit() && label->text()[1] == QLatin1Char('.'))
                shown << label->text().left(2);
        // The verification takes "1.", so the first stored column, Qn1, is shown as question 2;
        // the message for an unanswered Qn1 uses the same number.
        QStringList numbered{"1."};
        for (int column = 1; column <= k.questions.size(); ++column)
            numbered << QStringLiteral("%1.").arg(tv::shownQuestionNumber(column));
        // The order counts as well as the content: findChildren follows the order of the children
        // under the frame, so the labels have to stand there in the order of their numbers.
        EXPECT_EQ(shown, numbered);
    }
}

// A stored answer the dialog cannot read is shown unanswered: OK asks for it, and the answer the
// user then gives is stored. The fault: "yes", "x", -1 and 2 were shown as "No" and stored so.
TEST_F(QuestionsTest, AStoredAnswerThatReadsAsNeitherIsLeftForTheUserToGive)
{
    // The stored values are pasted into the UPDATE as SQL literals, so 'yes' brings its own quotes
    // and NULL is a real NULL. Just 1 reads as "Yes"; 0 and NULL read as "No"; 1.5 is not rounded
    // to an answer.
    const struct {
        const char* stored;
        const char* shown;  // "Yes", "No" or "" for neither
    } cases[] = {{"1", "Yes"}, {"0", "No"}, {"NULL", "No"}, {"-1", ""}, {"2", ""}, {"1.5", ""}, {"'yes'", ""}, {"'x'", ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        // The prompts are shared by all rounds: without this, the message from the -1 case would
        // still be listed in the case of 2, and the comparison with a single message would fail.
        m_prompts->asked.clear();
        m_db.connection().execute(QStringLiteral("UPDATE VelkLeaNotes SET Qn1 = %1, Qn1Comments = 'Kept' WHERE "
                                                 "SCHOOL_DISTRICT_ID = 72630 AND TYPE = 'DISTRICT'")
                                      .arg(QLatin1String(k.stored)));
        // quote() tells NULL from an empty text and a number from a text. It is read after the
        // UPDATE, so any conversion by the column's type is already in the value compared later.
        const QString before = storedOf("quote(Qn1)");
        auto f = open();
        frmQuestions::Question& q = f->logonKind()->questions[0];
        EXPECT_EQ(q.yes->isChecked(), QLatin1String(k.shown) == QLatin1String("Yes"));
        EXPECT_EQ(q.no->isChecked(), QLatin1String(k.shown) == QLatin1String("No"));
        click(find<QRadioButton>(*f, "Option4"));
        if (QLatin1String(k.shown).isEmpty()) {
            click(f->cmdOK);
            EXPECT_EQ(asked(), QStringList{"Please answer question 2 with Yes or No."});
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(storedOf("quote(Qn1)"), before);
            // A "Yes" needs a comment and none is typed here: the stored 'Kept' comes back into
            // the box with this click, which is why the UPDATE above sets it.
            click(q.yes);
        }
        click(f->cmdOK);
        EXPECT_FALSE(f->isVisible());
        // What is saved is the answer shown, not the old value: NULL was shown as "No" and becomes
        // 0, while -1 becomes 1 through the click on "Yes".
        EXPECT_EQ(storedOf("quote(Qn1)"), QLatin1String(k.shown) == QLatin1String("No") ? "0" : "1");
    }
}

// A comment that is no valid text keeps its bytes while the user leaves it as shown; a comment
// the user changes is stored as typed.
TEST_F(QuestionsTest, ACommentThatIsNoTextKeepsItsBytesUntilTheUserChangesIt)
{
    // The CAST turns the blob into a TEXT value without checking its bytes. In UTF-8, C3 must be
    // followed by a continuation byte and 28 is not one, so the value is not valid text.
    m_db.connection().execute("UPDATE VelkLeaNotes SET Qn1 = 1, Qn1Comments = CAST(X'C3284B657074' AS TEXT) WHERE "
                              "SCHOOL_DISTRICT_ID = 72630 AND TYPE = 'DISTRICT'");
    {
        auto f = open();
        frmQuestions::Question& q = f->logonKind()->questions[0];
        EXPECT_TRUE(q.comments->toPlainText().endsWith("(Kept")) << q.comments->toPlainText().toStdString();
        click(find<QRadioButton>(*f, "Option4"));
        click(f->cmdOK);
        EXPECT_FALSE(f->isVisible());
        // Type and bytes are compared inside SQLite, because reading the comment as a string would
        // decode it and could hide that a replacement character had been written back.
        EXPECT_EQ(storedOf("typeof(Qn1Comments) || ':' || hex(Qn1Comments)"), "text:C3284B657074");
    }
    {
        auto f = open();
        frmQuestions::Question& q = f->logonKind()->questions[0];
        // With everything selected, the typing replaces the text shown instead of adding to it.
        q.comments->selectAll();
        type(q.comments, QStringLiteral("Re-keyed"));
        click(find<QRadioButton>(*f, "Option4"));
        click(f->cmdOK);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(storedOf("Qn1Comments"), "Re-keyed");
    }
}

TEST_F(QuestionsTest, ARefusedWriteKeepsTheDialogAndTheStoredRowAsTheyWere)
{
    // Another program holds the write lock on the database file.
    sqlite3* other = nullptr;
    // A second connection to the same file plays the other program. BEGIN IMMEDIATE takes SQLite's
    // write lock at once, whereas a plain BEGIN would wait for the first statement that needs it.
    ASSERT_EQ(sqlite3_open(m_db.path().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The save waits for the lock no longer than this, so the refusal comes after about 50 ms.
    c().setBusyTimeout(50);

    // The dialog still loads its row, as the lock taken above keeps out other writers but not
    // readers.
    auto f = open();
    frmQuestions::Question& q = f->logonKind()->questions[0];
    click(find<QRadioButton>(*f, "Option4"));
    click(q.no);
    click(f->cmdOK);
    // The fault: the dialog closed as after a successful OK and the export went on.
    ASSERT_EQ(asked().size(), 1);
    EXPECT_TRUE(asked()[0].startsWith("Saving the certification answers failed, so the export does not run."));
    EXPECT_TRUE(asked()[0].contains("The database says:"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(q.no->isChecked());
    // Depth 0 shows that the refused save left no transaction open, so the second OK below starts
    // afresh.
    EXPECT_EQ(c().transactionDepth(), 0);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    c().setBusyTimeout(tv::Connection::kDefaultBusyTimeoutMs);
    EXPECT_EQ(storedOf("Qn1"), "1");
    EXPECT_EQ(storedOf("Qn1Comments"), "Grades 4-8 teacher count includes two long-term substitutes.");

    // Once the lock is gone the same answers are written.
    click(f->cmdOK);
    // No answer is given again between the two clicks: the dialog kept the "No", which is now
    // stored as 0 with an empty comment.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(storedOf("Qn1"), "0");
    EXPECT_EQ(storedOf("Qn1Comments"), "");
}

TEST_F(QuestionsTest, CancelAndAnyOtherCloseCountAsCancel)
{
    struct Case {
        const char* name;
        std::function<void(frmQuestions&)> close;
    };
    const Case cases[] = {
        {"Cancel", [](frmQuestions& f) { click(f.cmdCancel); }},
        {"Escape", [](frmQuestions& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"window closed", [](frmQuestions& f) { f.close(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Cleared in each round, or the flag set by the first way of closing would satisfy the
        // check for the others.
        bQuestionsCancelled = false;
        auto f = open();
        click(find<QRadioButton>(*f, "Option4"));
        // The stored answer is "Yes", so a close that saved by mistake would turn Qn1 from 1 into
        // 0 and be noticed below.
        click(f->logonKind()->questions[0].no);
        k.close(*f);
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(bQuestionsCancelled);
        EXPECT_EQ(storedOf("Qn1"), "1");
    }
}

TEST_F(QuestionsTest, ShownThroughThePromptService)
{
    // The queued function plays the user and must be in place before showQuestions() runs. The
    // cast in it holds because frmQuestions is the one dialog this test brings up.
    m_prompts->queueDialog([](QDialog& dialog) {
        auto& f = static_cast<frmQuestions&>(dialog);
        f.show();
        QCoreApplication::processEvents();
        click(f.findChild<QRadioButton*>("Option4"));
        click(f.cmdOK);
        return f.result();
    });
    // open() is not used here, since it shows the dialog itself and would bypass the prompt
    // service.
    frmQuestions f;
    f.setCtyId(57);
    f.setDistid(72610);
    f.setPeriodId(2);
    f.setYearId(2003);
    f.setSchId(0);
    EXPECT_TRUE(f.showQuestions());
    EXPECT_FALSE(bQuestionsCancelled);
    EXPECT_EQ(m_prompts->dialogsShown, QStringList{"frmQuestions"});
}

} // namespace
