#include "core/RecordBinding.h"
#include "platform/MaskMemoBox.h"
#include "shell/EntryPage.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

tv::PageLayout memoPage()
{
    tv::PageLayout l;
    l.name = QStringLiteral("ctlMemoPage");
    l.canvas = QSize(8000, 3000);
    l.rule = tv::LeaRule::None;
    l.fields = {tv::PageField::text(QStringLiteral("Title"), {120, 120, 3000, 300}),
                tv::PageField::memo(QStringLiteral("Note"), {120, 600, 6000, 1200}, 10)};
    return l;
}

TEST(EntryPageMemo, BindingKeepsTheTextWholeAndAnEmptyMemoStoresNull)
{
    tv::EntryPage page(memoPage());
    auto* memo = qobject_cast<tv::MaskMemoBox*>(page.field(QStringLiteral("Note")));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->objectName(), QStringLiteral("txtNote"));
    int edits = 0;
    QObject::connect(&page, &tv::EntryPage::PropChanged, [&] { ++edits; });

    tv::Recordset rs = tvtest::makeRecordset({QStringLiteral("Title"), QStringLiteral("Note")}, tv::FieldType::Text);
    // Blanks and line breaks are kept, and a stored text longer than the typing limit is shown whole.
    const QString stored = QStringLiteral("  first line\nsecond line, longer than ten  ");
    rs.appendStoredRow({QStringLiteral("t"), stored});
    rs.moveFirst();
    tv::SetValuesFromRs(rs, page.Controls(), false);
    EXPECT_EQ(memo->text(), stored);
    EXPECT_EQ(page.fieldText(QStringLiteral("Note")), stored);
    EXPECT_EQ(edits, 0);
    tv::SetValuesInRs(rs, page.Controls());
    EXPECT_EQ(rs.value(QStringLiteral("Note")).toString(), stored);

    page.setFieldText(QStringLiteral("Note"), QString());
    EXPECT_EQ(edits, 0);
    tv::SetValuesInRs(rs, page.Controls());
    EXPECT_TRUE(rs.value(QStringLiteral("Note")).isNull());
    tv::SetValuesFromRs(rs, page.Controls(), true);
    EXPECT_TRUE(memo->text().isEmpty());
}

TEST(EntryPageMemo, EnterStartsALineTypingStopsAtTheLimitAndEveryKeystrokeIsAnEdit)
{
    tv::EntryPage page(memoPage());
    auto* memo = qobject_cast<tv::MaskMemoBox*>(page.field(QStringLiteral("Note")));
    int edits = 0;
    QObject::connect(&page, &tv::EntryPage::PropChanged, [&] { ++edits; });
    page.resize(600, 300);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    memo->setFocus();
    settle();
    QTest::keyClicks(memo, QStringLiteral("abcd"));
    QTest::keyClick(memo, Qt::Key_Return);  // a line break counts as two: 6
    QTest::keyClicks(memo, QStringLiteral("efgh"));  // 10
    QTest::keyClick(memo, Qt::Key_I);                // refused
    EXPECT_EQ(memo->text(), QStringLiteral("abcd\nefgh"));
    EXPECT_EQ(edits, 9);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    // Tab moves on; coming back selects the whole text.
    QTest::keyClick(memo, Qt::Key_Tab);
    settle();
    EXPECT_NE(QApplication::focusWidget(), memo);
    memo->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(memo->textCursor().selectedText().size(), 9);
}

// A text box holds a paste to its limit by the memo's rule: cut after the last whole word that
// fits, and told; a keystroke past the limit is refused without a word.
TEST(EntryPageMemo, ATextBoxCutsAPasteAtAWordsEndAndSaysSoAndRefusesAKeystrokePastItsLimit)
{
    tvtest::PromptScope prompts;
    tv::PageLayout l = memoPage();
    l.fields[0].maxChars(12);
    tv::EntryPage page(l);
    auto* box = qobject_cast<QLineEdit*>(page.field(QStringLiteral("Title")));
    ASSERT_NE(box, nullptr);
    int edits = 0;
    QObject::connect(&page, &tv::EntryPage::PropChanged, [&] { ++edits; });
    page.resize(600, 300);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    box->setFocus();
    settle();
    const auto told = [&] {
        QStringList texts;
        for (const auto& a : prompts->asked)
            texts << a.text;
        prompts->asked.clear();
        return texts;
    };
    QApplication::clipboard()->setText(QStringLiteral("Larkspur Hollow Elementary"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    settle();
    EXPECT_EQ(box->text(), QStringLiteral("Larkspur"));
    EXPECT_EQ(told(), QStringList{QStringLiteral("The text put into the box is longer than the box takes (12 "
                                                 "characters): it was cut after its last whole word that fits.")});
    EXPECT_EQ(box->cursorPosition(), 8);
    EXPECT_GT(edits, 0);
    // Pasted before the text there, what fits goes in and the text after it stays.
    box->setCursorPosition(0);
    QApplication::clipboard()->setText(QStringLiteral("Old Mill"));
    box->paste();
    settle();
    EXPECT_EQ(box->text(), QStringLiteral("OldLarkspur"));
    EXPECT_EQ(box->cursorPosition(), 3);
    EXPECT_EQ(told().size(), 1);
    // Typing up to the limit, then past it.
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("!x"));
    settle();
    EXPECT_EQ(box->text(), QStringLiteral("OldLarkspur!"));
    EXPECT_TRUE(told().isEmpty());
    box->clear();
    QTest::keyClicks(box, QStringLiteral("abcdefghijklmn"));
    settle();
    EXPECT_EQ(box->text(), QStringLiteral("abcdefghijkl"));
    EXPECT_TRUE(told().isEmpty());
    // One word longer than the box: its first characters.
    box->clear();
    QApplication::clipboard()->setText(QStringLiteral("Ridgebackmountainhigh"));
    box->paste();
    settle();
    EXPECT_EQ(box->text(), QStringLiteral("Ridgebackmou"));
    EXPECT_EQ(told(), QStringList{QStringLiteral("The text put into the box is longer than the box takes (12 "
                                                 "characters): only its first characters that fit were put in.")});
}

// A paste cut to fit its box never parts a letter from the accents that follow it, nor the two
// halves of a character outside the basic plane: the box and the memo keep whole characters as
// the reader sees them, and say what was left out.
TEST(EntryPageMemo, APasteCutToFitKeepsEachCharacterWhole)
{
    tvtest::PromptScope prompts;
    const QString acute = QString(QChar(0x0301));
    const QString cedilla = QString(QChar(0x0327));
    const QString face = QString::fromUcs4(U"\U0001F600");
    struct Case {
        const char* what;
        int room;
        QString pasted;
        QString kept;
    };
    const Case cases[] = {
        {"an accent after the last letter that fits", 4, QStringLiteral("Cafe") + acute, QStringLiteral("Caf")},
        {"two accents on one letter", 3, QStringLiteral("ac") + cedilla + acute + QStringLiteral("x"), QStringLiteral("a")},
        {"the letter with its accent fits", 5, QStringLiteral("Cafe") + acute + QStringLiteral("s"),
         QStringLiteral("Cafe") + acute},
        {"a word that fits, then one with an accent", 8, QStringLiteral("Le Cafe") + acute + QStringLiteral(" noir"),
         QStringLiteral("Le Cafe") + acute},
        {"a pair of surrogates", 3, QStringLiteral("ab") + face, QStringLiteral("ab")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool memo : {false, true}) {
            SCOPED_TRACE(memo ? "memo" : "text box");
            tv::PageLayout l = memoPage();
            if (memo)
                l.fields[1] = tv::PageField::memo(QStringLiteral("Note"), {120, 600, 6000, 1200}, c.room);
            else
                l.fields[0].maxChars(c.room);
            tv::EntryPage page(l);
            QWidget* box = page.field(memo ? QStringLiteral("Note") : QStringLiteral("Title"));
            ASSERT_NE(box, nullptr);
            page.resize(600, 300);
            page.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
            box->setFocus();
            settle();
            QApplication::clipboard()->setText(c.pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            settle();
            EXPECT_EQ(page.fieldText(memo ? QStringLiteral("Note") : QStringLiteral("Title")), c.kept);
            EXPECT_FALSE(prompts->asked.isEmpty()) << "the cut is told";
            prompts->asked.clear();
        }
    }
}

} // namespace
