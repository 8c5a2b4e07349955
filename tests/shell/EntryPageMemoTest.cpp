#include "core/RecordBinding.h"
#include "platform/MaskMemoBox.h"
#include "shell/EntryPage.h"
#include "support/TestSupport.h"

#include <QApplication>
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

} // namespace
