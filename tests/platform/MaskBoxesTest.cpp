#include "platform/BoundCheckBox.h"
#include "platform/BoundComboBox.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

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
        {"1,2", true, false, 0},         {"(12", true, false, 0},           {"abc", false, false, 0},
        {"-(12)", false, false, 0},      {"1e308", false, false, 0},        {"()", false, false, 0},
        {"1,2.5", false, false, 0},      {"12)", false, false, 0},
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

// The box's settings for a row: the page amounts, whole counts, and counts that cannot be negative.
struct BoxKind {
    const char* format;
    int decimals;
    int digits;
    bool negatives;
};
constexpr BoxKind kAmount{"#,##0.00;(#,##0.00)", 2, 7, true};
constexpr BoxKind kWhole{"#,##0;(#,##0)", 0, 7, true};
constexpr BoxKind kCount{"#,##0", 0, 7, false};

void setUp(tv::MaskNumBox* box, const BoxKind& kind)
{
    box->setDisplayFormat(QString::fromLatin1(kind.format));
    box->setDecimals(kind.decimals);
    box->setIntegerDigits(kind.digits);
    box->setAllowNegative(kind.negatives);
}

// Every row starts from a box that holds 5, entered with Tab so its text is selected.
constexpr double kBefore = 5.0;

struct Typed {
    const char* name;
    BoxKind kind;
    const char* keys;  // '\b' is Backspace
    std::optional<double> stored;
    const char* shown;  // after leaving the box
    const char* why;    // part of the refusal, "" when the figure is taken
};

void PrintTo(const Typed& c, std::ostream* os)
{
    *os << c.name;
}

// The refusal is on show: the reason as the box's tool tip and the red frame drawn round it.
bool showsRefusal(tv::MaskNumBox* box)
{
    const QColor edge = box->grab().toImage().pixelColor(1, box->height() / 2);
    const bool framed = edge.red() > 150 && edge.green() < 80 && edge.blue() < 80;
    EXPECT_TRUE(!framed || !box->refusal().isEmpty()) << "a frame without a reason";
    return framed && !box->refusal().isEmpty() && box->toolTip() == box->refusal();
}

void typeKeys(QWidget* box, const char* keys)
{
    for (const char* k = keys; *k; ++k) {
        if (*k == '\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, QString(QLatin1Char(*k)));
    }
}

class MaskNumBoxTyped : public ::testing::TestWithParam<Typed> {};

// The fault: a refused keystroke was dropped without a sign and the rest of the figure read on:
// "40.7" in a whole-number box was 407, "(12)" typed was +12, "1e308" was 1308. A refused figure
// shows its refusal while it stands in the box. Left, the box shows the value it kept, without
// the frame and tips (they stayed over the kept value); the reason waits for a save to tell it.
TEST_P(MaskNumBoxTyped, KeysGiveTheFigureTypedOrAVisibleRefusal)
{
    const Typed& c = GetParam();
    BoxWindow w;
    setUp(w.box, c.kind);
    w.box->setValue(kBefore);
    w.box->setToolTip(QStringLiteral("Kindergarten:"));
    QSignalSpy edits(w.box, &tv::MaskNumBox::userEdited);
    QSignalSpy refusals(w.box, &tv::MaskNumBox::refused);
    w.focusBox();
    typeKeys(w.box, c.keys);
    const bool refused = *c.why != '\0';
    // An unfinished figure is refused only as the box is left.
    const bool unfinished = QString::fromLatin1(c.why).contains(QLatin1String("complete"));
    EXPECT_EQ(showsRefusal(w.box), refused && !unfinished) << w.box->refusal().toStdString();
    w.leaveBox();

    EXPECT_EQ(w.box->variantValue().isNull(), !c.stored.has_value());
    EXPECT_EQ(w.box->value(), c.stored.value_or(0.0));
    EXPECT_EQ(w.box->text(), QString::fromLatin1(c.shown));
    EXPECT_GT(edits.count(), 0) << "a refused figure is still a user edit";
    EXPECT_FALSE(showsRefusal(w.box)) << "the box shows its kept value, yet still its refusal";
    EXPECT_EQ(w.box->toolTip(), QStringLiteral("Kindergarten:"));
    EXPECT_TRUE(w.box->refusal().contains(QString::fromLatin1(c.why))) << w.box->refusal().toStdString();
    EXPECT_EQ(w.box->refusal().isEmpty(), !refused);
    if (refused) {
        EXPECT_FALSE(refusals.isEmpty());
        EXPECT_EQ(w.box->value(), kBefore) << "a refused figure keeps the value from before it";
    }

    // The same text pasted gives the same number and the same refusal.
    if (std::string(c.keys).find('\b') != std::string::npos)
        return;
    BoxWindow p;
    setUp(p.box, c.kind);
    p.box->setValue(kBefore);
    p.focusBox();
    QApplication::clipboard()->setText(QString::fromLatin1(c.keys));
    QTest::keyClick(p.box, Qt::Key_V, Qt::ControlModifier);
    p.leaveBox();
    EXPECT_EQ(p.box->variantValue(), w.box->variantValue());
    EXPECT_EQ(p.box->text(), w.box->text());
    EXPECT_EQ(p.box->refusal(), w.box->refusal());
}

INSTANTIATE_TEST_SUITE_P(
    Figures, MaskNumBoxTyped,
    ::testing::Values(
        Typed{"PointInWholeBoxRounds", kWhole, "40.7", 41.0, "41", ""},
        Typed{"DisplayedFigureInWholeBoxRounds", kWhole, "1,500.5", 1501.0, "1,501", ""},
        Typed{"TypedParenthesesAreNegative", kAmount, "(12)", -12.0, "(12.00)", ""},
        Typed{"ExponentIsNoNumber", kAmount, "1e308", kBefore, "5.00", "is not a number"},
        Typed{"LetterIsNoNumber", kAmount, "12x", kBefore, "5.00", "is not a number"},
        Typed{"EighthDigitIsRefused", kAmount, "12345678", kBefore, "5.00", "at most 7 digits"},
        Typed{"DigitsPastTheLimitDoNotShiftThePoint", kAmount, "123456789.5", kBefore, "5.00", "at most 7 digits"},
        Typed{"LargestFigureIsTaken", kAmount, "9999999.99", 9999999.99, "9,999,999.99", ""},
        Typed{"RoundingPastTheLimitIsRefused", kAmount, "9999999.995", kBefore, "5.00", "at most 7 digits"},
        Typed{"ExtraDecimalsRoundAsShown", kAmount, "12.345", 12.35, "12.35", ""},
        Typed{"DisplayedFigureIsRead", kAmount, "1,234.50", 1234.5, "1,234.50", ""},
        Typed{"MinusIsNegative", kAmount, "-5", -5.0, "(5.00)", ""},
        Typed{"NegativeRoundingToZeroIsZero", kAmount, "-0.004", 0.0, "0.00", ""},
        Typed{"MinusRefusedWhereNoNegatives", kCount, "-5", kBefore, "5", "no negative figures"},
        Typed{"ParenthesesRefusedWhereNoNegatives", kCount, "(5)", kBefore, "5", "no negative figures"},
        Typed{"UnclosedParenthesisIsUnfinished", kAmount, "(12", kBefore, "5.00", "not a complete number"},
        Typed{"HalfAThousandsGroupIsUnfinished", kAmount, "1,2", kBefore, "5.00", "not a complete number"},
        Typed{"EmptiedBoxIsNull", kAmount, "\b", std::nullopt, "", ""},
        Typed{"RefusedKeyTakenBackIsAccepted", kAmount, "1e\b7", 17.0, "17.00", ""}),
    [](const ::testing::TestParamInfo<Typed>& info) { return std::string(info.param.name); });

TEST(MaskNumBox, DigitLimitsGiveTheLargestFigure)
{
    tv::MaskNumBox box;
    EXPECT_DOUBLE_EQ(box.maximum(), 9999999.99);
    box.setDecimals(0);
    box.setIntegerDigits(10);
    EXPECT_DOUBLE_EQ(box.maximum(), 9999999999.0);
}

TEST(MaskNumBox, ACodeWriteEndsARefusal)
{
    BoxWindow w;
    w.box->setToolTip(QStringLiteral("Kindergarten:"));
    QSignalSpy refusals(w.box, &tv::MaskNumBox::refused);
    QSignalSpy edits(w.box, &tv::MaskNumBox::userEdited);
    w.focusBox();
    QTest::keyClicks(w.box, QStringLiteral("1e3"));
    ASSERT_FALSE(refusals.isEmpty());
    EXPECT_EQ(refusals.last().at(0).toString(), w.box->refusal());
    EXPECT_TRUE(showsRefusal(w.box));
    const int userEdits = int(edits.count());

    w.box->setValue(3);
    EXPECT_TRUE(w.box->refusal().isEmpty());
    EXPECT_FALSE(showsRefusal(w.box));
    EXPECT_EQ(w.box->toolTip(), QStringLiteral("Kindergarten:"));
    EXPECT_EQ(edits.count(), userEdits);
    EXPECT_EQ(w.box->value(), 3.0);
}

// The fault: the reason for a refused figure stood under its box in a tool tip over the box
// below; a press there only closed the tip, and what the user typed next went on into the
// refused box ("-" and then 3 read "-3"). A press on the tip is the press aimed at what it covers.
TEST(MaskNumBox, APressOnARefusalsTipGoesToTheBoxItCovers)
{
    BoxWindow w;
    setUp(w.box, kCount);
    auto* below = new QLineEdit(w.window.get());
    below->setObjectName(QStringLiteral("below"));
    w.window->layout()->addWidget(below);
    w.window->adjustSize();
    QApplication::processEvents();
    w.box->setValue(1200);
    w.focusBox();
    w.box->setCursorPosition(0);
    QTest::keyClicks(w.box, QStringLiteral("-"));
    ASSERT_FALSE(w.box->refusal().isEmpty());
    QWidget* tip = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("tvRefusedFigureTip") && top->isVisible())
            tip = top;
    ASSERT_NE(tip, nullptr) << "no reason shown";
    const QRect belowOnScreen(below->mapToGlobal(QPoint(0, 0)), below->size());
    const QRect covered = tip->frameGeometry().intersected(belowOnScreen);
    ASSERT_FALSE(covered.isEmpty()) << "the tip does not lie over the box below";

    // The press lands on the tip, as the window system hands it to the window on top.
    QTest::mouseClick(tip, Qt::LeftButton, {}, tip->mapFromGlobal(covered.center()));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), below);
    EXPECT_FALSE(tip->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    EXPECT_EQ(below->text(), QStringLiteral("3"));
    EXPECT_EQ(w.box->text(), QStringLiteral("1,200"));
    EXPECT_EQ(w.box->value(), 1200.0);
    EXPECT_FALSE(showsRefusal(w.box));
}

// The fault: once a save had told a refused figure and the box showed its kept value again,
// every later save told it once more; only retyping the box led on.
TEST(MaskNumBox, ARefusalToldIsNotToldAgainOnceTheBoxShowsItsKeptValue)
{
    for (const bool leftFirst : {true, false}) {
        SCOPED_TRACE(leftFirst ? "left, then told" : "told, then left");
        BoxWindow w;
        w.box->setValue(5);
        w.focusBox();
        QTest::keyClicks(w.box, QStringLiteral("12345678"));
        if (leftFirst)
            w.leaveBox();
        ASSERT_TRUE(w.box->refusal().contains(QStringLiteral("too large")));
        w.box->refusalTold();
        // Still typed in the box, the figure is still refused.
        EXPECT_EQ(w.box->refusal().isEmpty(), leftFirst);
        EXPECT_EQ(showsRefusal(w.box), !leftFirst);
        w.leaveBox();
        EXPECT_TRUE(w.box->refusal().isEmpty());
        EXPECT_FALSE(showsRefusal(w.box));
        EXPECT_EQ(w.box->text(), QStringLiteral("5.00"));
    }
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
    EXPECT_EQ(edits.count(), 1);

    QApplication::clipboard()->setText(QStringLiteral("(12.00)"));
    w.box->selectAll();
    QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.box->value(), -12.0);
    EXPECT_EQ(edits.count(), 2);

    // A figure beyond the box's digits is refused whole; the box keeps the figure pasted before.
    QApplication::clipboard()->setText(QStringLiteral("10,000,000.00"));
    w.box->selectAll();
    QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.box->value(), -12.0);
    EXPECT_TRUE(showsRefusal(w.box));
    EXPECT_EQ(edits.count(), 3);

    w.box->selectAll();
    QTest::keyClick(w.box, Qt::Key_Delete);
    EXPECT_TRUE(w.box->isEmpty());
    EXPECT_EQ(w.box->value(), 0.0);
    EXPECT_FALSE(showsRefusal(w.box));
    EXPECT_EQ(edits.count(), 4);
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

// A part closed by its slash after one digit stays "6_/3_/1998": the box read it as no date
// while the screens' saves stored 3 June.
TEST(MaskDateBox, AShortPartClosedByItsSlashReadsAsTheDateItShows)
{
    QWidget window;
    auto* box = new tv::MaskDateBox(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct Case {
        const char* keys;
        const char* shown;
        QDate date;  // invalid: none
    } cases[] = {
        {"6/3/1998", "6_/3_/1998", QDate(1998, 6, 3)},
        {"06/03/1998", "06/03/1998", QDate(1998, 6, 3)},
        {"6/03/1998", "6_/03/1998", QDate(1998, 6, 3)},
        {"13/1/1998", "13/1_/1998", {}},
        {"2/30/2004", "2_/30/2004", {}},
        {"6/3/98", "6_/3_/98__", {}},
        {"//12", "__/__/12__", {}},
        {"", "__/__/____", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        box->clearDate();
        QSignalSpy edits(box, &tv::MaskDateBox::userEdited);
        box->setFocus();
        box->setCursorPosition(0);
        QTest::keyClicks(box, QLatin1String(c.keys));
        EXPECT_EQ(box->dateText(), QLatin1String(c.shown));
        EXPECT_EQ(box->date(), c.date);
        EXPECT_EQ(edits.isEmpty(), QByteArray(c.keys).count('/') == int(qstrlen(c.keys)));
    }
    // A part left with one digit by moving past it reads as the day it names all the same.
    box->clearDate();
    box->setCursorPosition(0);
    QTest::keyClicks(box, QStringLiteral("6"));
    box->setCursorPosition(3);
    QTest::keyClicks(box, QStringLiteral("031998"));
    EXPECT_EQ(box->dateText(), QStringLiteral("6_/03/1998"));
    EXPECT_EQ(box->date(), QDate(1998, 6, 3));
    EXPECT_EQ(tv::MaskDateBox::parseDate(box->dateText()), QDate(1998, 6, 3));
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
