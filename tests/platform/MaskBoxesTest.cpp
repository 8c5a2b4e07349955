#include "platform/BoundCheckBox.h"
#include "platform/BoundComboBox.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// A shown window with a numeric box after a plain line edit, so Tab can move the focus into it.
struct BoxWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* before;
    tv::MaskNumBox* box;

    BoxWindow()
    {
        auto* layout = new QVBoxLayout(window.get());
        before = new QLineEdit(window.get());
        box = new tv::MaskNumBox(window.get());
        layout->addWidget(before);
        layout->addWidget(box);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void focusBox()
    {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
    }

    void leaveBox()
    {
        QTest::keyClick(box, Qt::Key_Backtab);
        QApplication::processEvents();
    }
};

struct RoundTrip {
    const char* text;
    bool empty;
    double value;
    const char* shown;
};

// Test names show the typed text, not the struct's bytes (its padding is never set).
void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class MaskNumBoxRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(MaskNumBoxRoundTrip, TextGoesInAndComesBackAsTheSameNumber)
{
    const RoundTrip& c = GetParam();
    tv::MaskNumBox box;
    ASSERT_TRUE(box.setValueText(QString::fromLatin1(c.text)));
    EXPECT_EQ(box.isEmpty(), c.empty);
    EXPECT_EQ(box.value(), c.value);
    EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(box.variantValue().isNull(), c.empty);

    // What the box shows reads back as the same number.
    tv::MaskNumBox again;
    ASSERT_TRUE(again.setValueText(box.text()));
    EXPECT_EQ(again.value(), c.value);
    EXPECT_EQ(again.text(), box.text());
}

INSTANTIATE_TEST_SUITE_P(Figures, MaskNumBoxRoundTrip,
                         ::testing::Values(RoundTrip{"1,234.50", false, 1234.5, "1,234.50"},
                                           RoundTrip{"(12.00)", false, -12.0, "(12.00)"},
                                           RoundTrip{"0", false, 0.0, "0.00"},
                                           RoundTrip{"", true, 0.0, ""},
                                           RoundTrip{"9,999,999.99", false, 9999999.99, "9,999,999.99"},
                                           RoundTrip{"-2500.5", false, -2500.5, "(2,500.50)"},
                                           RoundTrip{"12.5", false, 12.5, "12.50"}));

TEST(MaskNumBox, ParsesPlainAndDisplayedFigures)
{
    struct Case {
        const char* text;
        bool ok;
        bool complete;
        double value;
    } cases[] = {
        {"1234.50", true, true, 1234.5}, {"1,234.50", true, true, 1234.5}, {"(12.00)", true, true, -12},
        {"-", true, false, 0},           {".", true, false, 0},             {"", true, false, 0},
        {"1,2", false, false, 0},        {"(12", false, false, 0},          {"abc", false, false, 0},
        {"-(12)", false, false, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = tv::MaskNumBox::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        if (parsed && c.ok) {
            EXPECT_EQ(parsed->complete, c.complete) << c.text;
            EXPECT_EQ(parsed->value, c.value) << c.text;
        }
    }
}

TEST(MaskNumBox, KeepsThePrecisionOfAValueThatWasNotEdited)
{
    BoxWindow w;
    w.box->setValue(1.23456);
    EXPECT_EQ(w.box->text(), QStringLiteral("1.23"));
    w.focusBox();
    w.leaveBox();
    EXPECT_EQ(w.box->value(), 1.23456);
    EXPECT_EQ(w.box->text(), QStringLiteral("1.23"));
}

TEST(MaskNumBox, TypedFiguresAreUserEditsAndCodeWritesAreNot)
{
    BoxWindow w;
    QSignalSpy edits(w.box, &tv::MaskNumBox::userEdited);
    w.box->setValue(5);
    w.box->setValueText(QStringLiteral("(3.00)"));
    w.box->clearValue();
    EXPECT_EQ(edits.count(), 0);

    w.focusBox();
    QTest::keyClicks(w.box, QStringLiteral("1234.5"));
    EXPECT_EQ(edits.count(), 6);
    EXPECT_EQ(w.box->value(), 1234.5);
    w.leaveBox();
    EXPECT_EQ(w.box->text(), QStringLiteral("1,234.50"));
}

TEST(MaskNumBox, FocusShowsPlainDigitsWithTheWholeTextSelected)
{
    BoxWindow w;
    w.box->setValue(-1234.5);
    EXPECT_EQ(w.box->text(), QStringLiteral("(1,234.50)"));
    w.focusBox();
    EXPECT_EQ(w.box->text(), QStringLiteral("-1234.50"));
    EXPECT_EQ(w.box->selectedText(), w.box->text());
    // Typing replaces the whole value.
    QTest::keyClicks(w.box, QStringLiteral("7"));
    EXPECT_EQ(w.box->value(), 7.0);
}

TEST(MaskNumBox, KeyboardStopsAtTheDigitLimits)
{
    BoxWindow w;
    w.focusBox();
    QTest::keyClicks(w.box, QStringLiteral("123456789"));
    EXPECT_EQ(w.box->text(), QStringLiteral("1234567"));
    QTest::keyClicks(w.box, QStringLiteral(".999"));
    EXPECT_EQ(w.box->text(), QStringLiteral("1234567.99"));
    EXPECT_DOUBLE_EQ(w.box->value(), 1234567.99);
    QTest::keyClicks(w.box, QStringLiteral("x,"));
    EXPECT_EQ(w.box->text(), QStringLiteral("1234567.99"));
    EXPECT_DOUBLE_EQ(w.box->maximum(), 9999999.99);

    w.box->selectAll();
    w.box->setDecimals(0);
    w.box->setAllowNegative(false);
    QTest::keyClicks(w.box, QStringLiteral("-4.5"));
    EXPECT_EQ(w.box->text(), QStringLiteral("45"));
}

TEST(MaskNumBox, PastingAndClearingAreUserEdits)
{
    BoxWindow w;
    QSignalSpy edits(w.box, &tv::MaskNumBox::userEdited);
    w.focusBox();

    QApplication::clipboard()->setText(QStringLiteral("1,234.50"));
    w.box->selectAll();
    QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.box->value(), 1234.5);
    EXPECT_EQ(w.box->text(), QStringLiteral("1234.50"));
    EXPECT_EQ(edits.count(), 1);

    QApplication::clipboard()->setText(QStringLiteral("(12.00)"));
    w.box->selectAll();
    QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.box->value(), -12.0);
    EXPECT_EQ(edits.count(), 2);

    // A figure beyond the box's digits is refused whole.
    QApplication::clipboard()->setText(QStringLiteral("10,000,000.00"));
    w.box->selectAll();
    QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.box->value(), -12.0);
    EXPECT_EQ(edits.count(), 2);

    w.box->selectAll();
    QTest::keyClick(w.box, Qt::Key_Delete);
    EXPECT_TRUE(w.box->isEmpty());
    EXPECT_EQ(w.box->value(), 0.0);
    EXPECT_EQ(edits.count(), 3);
    w.leaveBox();
    EXPECT_EQ(w.box->text(), QString());
}

TEST(MaskNumBox, DisplayIgnoresTheMachineLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    tv::MaskNumBox box;
    box.setValue(2500.5);
    EXPECT_EQ(box.text(), QStringLiteral("2,500.50"));
    ASSERT_TRUE(box.setValueText(QStringLiteral("1,234.50")));
    EXPECT_EQ(box.value(), 1234.5);
    QLocale::setDefault(previous);
}

TEST(MaskNumBox, CountFormatShowsWholeNumbers)
{
    tv::MaskNumBox box;
    box.setDisplayFormat(QStringLiteral("#,##0;(#,##0)"));
    box.setDecimals(0);
    box.setValue(-1500);
    EXPECT_EQ(box.text(), QStringLiteral("(1,500)"));
}

TEST(MaskDateBox, EmptyMaskDatesAndTexts)
{
    tv::MaskDateBox box;
    EXPECT_EQ(box.dateText(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(box.isBlank());
    EXPECT_FALSE(box.date().isValid());

    struct Case {
        const char* in;
        bool ok;
        const char* shown;
    } cases[] = {{"07/01/2003", true, "07/01/2003"},
                 {"7/1/2003", true, "07/01/2003"},
                 {"2004-06-30", true, "06/30/2004"},
                 {"2004-06-30T00:00:00", true, "06/30/2004"},
                 {"  /  /    ", true, "__/__/____"},
                 {"", true, "__/__/____"},
                 {"13/01/2003", false, "__/__/____"},
                 {"tomorrow", false, "__/__/____"}};
    for (const Case& c : cases) {
        box.clearDate();
        EXPECT_EQ(box.setDateText(QString::fromLatin1(c.in)), c.ok) << c.in;
        EXPECT_EQ(box.dateText(), QString::fromLatin1(c.shown)) << c.in;
    }
}

TEST(MaskDateBox, TypedDigitsFillTheMask)
{
    QWidget window;
    auto* box = new tv::MaskDateBox(&window);
    QSignalSpy edits(box, &tv::MaskDateBox::userEdited);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    box->setCursorPosition(0);
    QTest::keyClicks(box, QStringLiteral("07012003"));
    EXPECT_EQ(box->dateText(), QStringLiteral("07/01/2003"));
    EXPECT_EQ(box->date(), QDate(2003, 7, 1));
    EXPECT_GT(edits.count(), 0);
}

TEST(BoundControls, CodeWritesAreNotUserEdits)
{
    QWidget window;
    auto* combo = new tv::BoundComboBox(&window);
    combo->addItems({QStringLiteral("SELPA AU"), QStringLiteral("Districts")});
    auto* check = new tv::BoundCheckBox(&window);
    check->move(0, 40);
    QSignalSpy comboEdits(combo, &tv::BoundComboBox::userEdited);
    QSignalSpy checkEdits(check, &tv::BoundCheckBox::userEdited);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    combo->setBoundText(QStringLiteral("districts"));
    EXPECT_EQ(combo->currentIndex(), 1);
    combo->setBoundText(QStringLiteral("Nowhere"));
    EXPECT_EQ(combo->currentIndex(), -1);
    check->setValue(1);
    EXPECT_EQ(check->value(), 1);
    check->setValue(2);
    EXPECT_EQ(check->value(), 2);
    EXPECT_EQ(comboEdits.count(), 0);
    EXPECT_EQ(checkEdits.count(), 0);

    check->setValue(0);
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    EXPECT_EQ(check->value(), 1);
    EXPECT_EQ(checkEdits.count(), 1);

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(comboEdits.count(), 1);
}

} // namespace
