/*
 * Checks the Find dialog: how the kind number sets its labels, length limit and digit rule, when
 * OK is enabled, and what comes back to the caller. Some tests show the dialog through open() and
 * read ExitMode and SearchCode after it closes. Others call the static find(), which runs the
 * dialog itself, so the handler that answers it is queued beforehand and the result is an
 * optional, empty on cancel.
 */
#include "LogonTestSupport.h"

#include "shell/frmSearch.h"
#include "support/UserSteps.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// What the dialog must show for one kind. An empty label means that the label is expected to be
// blank, and the length limit and the digit rule are checked independently of the labels.
struct KindCase {
    int type;
    const char* codeLabel;
    const char* nameLabel;
    int maxLength;
    bool digitsOnly;
};

// Test names show the kind, not the struct's bytes (its padding is never set).
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << "kind " << c.type;
}

class SearchKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(SearchKindTest, LabelsLengthAndDigitRuleFollowTheKind)
{
    const KindCase& c = GetParam();
    // The dialog is built but not shown, so the constructor alone must have set all of this. OK
    // starts disabled because both boxes are empty.
    frmSearch dialog(c.type);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Find"));
    EXPECT_EQ(dialog.lblFind->text(), QLatin1String(c.codeLabel));
    EXPECT_EQ(dialog.lblLciName->text(), QLatin1String(c.nameLabel));
    EXPECT_EQ(dialog.txtcode->maxLength(), c.maxLength);
    EXPECT_EQ(dialog.digitsOnly(), c.digitsOnly);
    EXPECT_FALSE(dialog.cmdOk->isEnabled());
}

// Kinds 15 and 7 have blank labels and the general limit of 20, yet 15 still takes digits only and
// 7 does not.
INSTANTIATE_TEST_SUITE_P(Kinds, SearchKindTest,
                         ::testing::Values(KindCase{0, "NPS Certification Code", "", 20, false},
                                           KindCase{1, "NPA Certification Code", "", 20, false},
                                           KindCase{2, "LCI State License Number", "LCI Name", 20, false},
                                           KindCase{12, "County Id", "", 2, true},
                                           KindCase{13, "School District Id", "", 5, true},
                                           KindCase{14, "Charter School Id", "", 7, true},
                                           KindCase{16, "ROC/P Id", "", 5, true},
                                           KindCase{15, "", "", 20, true}, KindCase{7, "", "", 20, false}));

class SearchTest : public ::testing::Test {
protected:
    // Shows the dialog without blocking, so the test can go on typing into it. The new dialog
    // replaces the one held before, which is deleted, so a pointer from an earlier call must not
    // be used after the next one.
    frmSearch* open(int type)
    {
        m_dialog = std::make_unique<frmSearch>(type);
        m_dialog->show();
        m_dialog->activateWindow();
        m_dialog->txtcode->setFocus();
        return m_dialog.get();
    }
    std::unique_ptr<frmSearch> m_dialog;
    tvtest::PromptScope m_prompts;
};

TEST_F(SearchTest, CodesOfLeasTakeDigitsOnlyUpToTheirLength)
{
    frmSearch* county = open(12);
    // The letter is dropped and leaves "12", which already fills the two places of a county id.
    // The 3 that follows is therefore refused for length, while Backspace must still work in a
    // full box.
    QTest::keyClicks(county->txtcode, QStringLiteral("1a2"));
    EXPECT_EQ(county->txtcode->text(), QStringLiteral("12"));
    QTest::keyClick(county->txtcode, Qt::Key_3);
    EXPECT_EQ(county->txtcode->text(), QStringLiteral("12"));
    QTest::keyClick(county->txtcode, Qt::Key_Backspace);
    EXPECT_EQ(county->txtcode->text(), QStringLiteral("1"));
    // The clipboard shortcuts are refused as other non-digits are.
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    QTest::keyClick(county->txtcode, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(county->txtcode->text(), QStringLiteral("1"));

    frmSearch* charter = open(14);
    QTest::keyClicks(charter->txtcode, QStringLiteral("12345678"));
    EXPECT_EQ(charter->txtcode->text(), QStringLiteral("1234567"));

    frmSearch* nps = open(0);
    // The text has 21 characters, so only the final Q is cut off. Letters, the dash and spaces all
    // pass, as this kind has no digit rule.
    QTest::keyClicks(nps->txtcode, QStringLiteral("AB-12 cd 34567890xyzQ"));
    EXPECT_EQ(nps->txtcode->text(), QStringLiteral("AB-12 cd 34567890xyz"));
}

TEST_F(SearchTest, OkFollowsTheBoxChangedLast)
{
    frmSearch* dialog = open(2);
    // Blanks alone do not count as an entry: OK stays disabled, and Return must not close the
    // dialog.
    QTest::keyClicks(dialog->txtcode, QStringLiteral("   "));
    EXPECT_FALSE(dialog->cmdOk->isEnabled());
    QTest::keyClick(dialog->txtcode, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());

    QTest::keyClicks(dialog->txtcode, QStringLiteral("L-42"));
    EXPECT_TRUE(dialog->cmdOk->isEnabled());
    // The x is typed and erased, so the last change leaves the name box empty. OK goes off
    // although the code box still holds "L-42" after its blanks.
    QTest::keyClicks(dialog->txtLciName, QStringLiteral("x"));
    QTest::keyClick(dialog->txtLciName, Qt::Key_Backspace);
    EXPECT_FALSE(dialog->cmdOk->isEnabled());
}

TEST_F(SearchTest, OkHandsBackTheTextsAsTypedAndCancelNothing)
{
    m_prompts->queueDialog([](QDialog& d) {
        // The cast to a reference throws if a different dialog turns up, so the handler cannot
        // type into the wrong one.
        auto& dialog = dynamic_cast<frmSearch&>(d);
        QTest::keyClicks(dialog.txtLciName, QStringLiteral("Oak House "));
        dialog.cmdOk->click();
        return dialog.result();
    });
    const auto nameOnly = frmSearch::find(2);
    ASSERT_TRUE(nameOnly.has_value());
    // A name alone is enough for OK. The code then comes back empty, and the trailing space of the
    // name is kept.
    EXPECT_EQ(nameOnly->code, QString());
    EXPECT_EQ(nameOnly->lciName, QStringLiteral("Oak House "));

    m_prompts->queueDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<frmSearch&>(d);
        QTest::keyClicks(dialog.txtcode, QStringLiteral(" 72630"));
        dialog.cmdOk->click();
        return dialog.result();
    });
    const auto district = frmSearch::find(0);
    ASSERT_TRUE(district.has_value());
    EXPECT_EQ(district->code, QStringLiteral(" 72630"));

    // Escape and Return are tried on the same entry. Escape sets ExitMode and discards the typed
    // code, while Return clears ExitMode and hands the code over.
    frmSearch* cancelled = open(13);
    QTest::keyClicks(cancelled->txtcode, QStringLiteral("72630"));
    QTest::keyClick(cancelled->txtcode, Qt::Key_Escape);
    EXPECT_FALSE(cancelled->isVisible());
    EXPECT_TRUE(cancelled->ExitMode());
    EXPECT_EQ(cancelled->SearchCode(), QString());

    frmSearch* entered = open(13);
    QTest::keyClicks(entered->txtcode, QStringLiteral("72630"));
    QTest::keyClick(entered->txtcode, Qt::Key_Return);
    EXPECT_FALSE(entered->isVisible());
    EXPECT_FALSE(entered->ExitMode());
    EXPECT_EQ(entered->SearchCode(), QStringLiteral("72630"));
}

// The fault: the close box a window manager draws did nothing; it is "&Cancel", whatever was typed.
TEST_F(SearchTest, TheCloseBoxIsCancel)
{
    bool closed = false;
    m_prompts->queueDialog([&closed](QDialog& d) {
        auto& dialog = dynamic_cast<frmSearch&>(d);
        // exec() blocks until the dialog ends, so the typing and closing are scheduled before it.
        // The zero timer fires once the dialog's own event loop is running, which makes close()
        // act on a dialog that is really being executed.
        QTimer::singleShot(0, &dialog, [&dialog, &closed] {
            QTest::keyClicks(dialog.txtcode, QStringLiteral("4321"));
            closed = dialog.close();
        });
        return dialog.exec();
    });
    EXPECT_FALSE(frmSearch::find(0).has_value());
    EXPECT_TRUE(closed);
}

} // namespace
