/*
 * Checks the vb functions that turn values into text, read numbers from text and round, against
 * tables of inputs with the exact result wanted. Two sweeps over pseudo-random figures add to the
 * tables for CStr: one compares it with printf's %.15g, the other with the library's own decimal
 * route. Format is tested through one shared loop, with separate tables for number pictures,
 * placeholder rules, named formats, text and dates. The final test switches to a German locale and
 * expects unchanged results, and a guard object puts the locale back because it is shared by the
 * whole process.
 */
#include "platform/VbFormat.h"
#include "platform/VbFormatInternal.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <clocale>
#include <cstdio>
#include <cmath>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// std::string shows readable text when a comparison fails.
std::string str(const QString& s)
{
    return s.toStdString();
}

// Names the type as well as the text, since an invalid variant and an empty string would look
// alike in a failure message. An invalid variant has no type name, hence the fallback.
QString describe(const QVariant& v)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(v.typeName() ? v.typeName() : "invalid"),
                                        v.toString());
}

// An afternoon hour with a one-digit minute and second, so that both the 12-hour clock and zero
// padding show in the result: 14:05:09 is 2:05:09 PM.
const QDateTime kAfternoon(QDate(2003, 10, 15), QTime(14, 5, 9));

struct TextCase {
    QVariant value;
    QString expected;
};

// The type of the value decides the form: a Double gets 15 significant digits, a Single 7, and
// text passes through untouched. A date leaves out a time of midnight, while a bare time of
// midnight is written out.
TEST(VbFormatTest, CStrGivesVbDefaultTexts)
{
    // A Double stays in fixed notation while its rounded digits fit in 15 places. 5.6789e-11 ends
    // exactly at the 15th decimal and is written out; 5.6789e-12 would need a 16th and turns to an
    // exponent. At the upper end 999999999999999 is still fixed and 1e15 is not. For the Single
    // 654322.23456 the nearest stored value is 654322.25, a tie at 7 digits, which goes up to
    // 654322.3.
    const TextCase cases[] = {
        {QVariant(), ""},
        {QVariant(QMetaType::fromType<double>()), ""}, // a Null column
        {QString(), ""},
        {QStringLiteral("1234.50"), "1234.50"}, // text keeps its own form
        {QStringLiteral(" abc "), " abc "},
        {true, "True"},
        {false, "False"},
        {0, "0"},
        {-12, "-12"},
        {qlonglong(1234567890123LL), "1234567890123"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {1234.50, "1234.5"},
        {100.0, "100"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-123.25, "-123.25"},
        {12.345678901234567, "12.3456789012346"},
        {999999999999.99, "999999999999.99"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1.2e15, "1.2E+15"},
        {-1.234e16, "-1.234E+16"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.00001, "0.00001"},
        {5.6789e-11, "0.000000000056789"},
        {5.6789e-12, "5.6789E-12"},
        {1.0 / 30000.0, "3.33333333333333E-05"},
        {5e-324, "4.94065645841247E-324"}, // a subnormal's shortest digits are fewer than its 15
        {-2.5e-310, "-2.50000000000002E-310"},
        // Figures of a few decimals, and those just past what 15 digits hold.
        {123.45, "123.45"},
        {-123.45, "-123.45"},
        {0.05, "0.05"},
        {-0.001, "-0.001"},
        {0.000001, "0.000001"},
        {0.0000001, "0.0000001"},
        {2.675, "2.675"},
        {1.005, "1.005"},
        {1234567.891234, "1234567.891234"},
        {99999999999.9999, "99999999999.9999"},
        {999999999999.9999, "1000000000000"},
        {-999999999.999999, "-999999999.999999"},
        {123456789.1234567, "123456789.123457"},
        {0.1234567890123456, "0.123456789012346"},
        {0.5f, "0.5"},
        {0.1f, "0.1"},
        {654322.23456f, "654322.3"}, // a Single keeps 7 digits
        {1.0e8f, "1E+08"},
        {QDate(2003, 10, 15), "10/15/2003"},
        {QDate(2003, 1, 5), "1/5/2003"},
        {kAfternoon, "10/15/2003 2:05:09 PM"},
        {QDateTime(QDate(2003, 10, 15), QTime(0, 0)), "10/15/2003"},
        {QDateTime(QDate(1903, 12, 31), QTime(12, 0)), "12/31/1903 12:00:00 PM"},
        {QDateTime(QDate(2003, 10, 15), QTime(0, 0, 0, 600)), "10/15/2003 12:00:01 AM"},
        {QDateTime(QDate(1899, 12, 30), QTime(6, 0)), "6:00:00 AM"}, // day zero shows the time only
        {QTime(8, 9, 36), "8:09:36 AM"},
        {QTime(0, 0), "12:00:00 AM"},
        {QDate(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(vb::CStr(c.value)), str(c.expected)) << qPrintable(describe(c.value));
}

// Between 1 and 1e15 CStr writes a Double in fixed notation, rounded to 15 significant digits
// without trailing zeros: the text %.15g gives there. Swept over figures of up to seven decimals,
// whole figures and figures with more digits than a Double holds, of either sign.
TEST(VbFormatTest, CStrOfADoubleIsItsRoundingToFifteenDigits)
{
    // The fixed seed brings the same figures on each run, so a failure can be reproduced.
    std::mt19937_64 random(114);
    std::vector<double> values;
    const double tens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7};
    for (const double ten : tens)
        for (int i = 0; i < 2000; ++i) {
            // A whole number below 1e15 divided by a power of ten gives a figure of up to seven
            // decimals: 1234567 over 100 is 12345.67. The line after next does the same with small
            // numerators, which this range would hardly ever produce.
            const double whole = double(random() % 1000000000000000ULL);
            values.push_back(whole / ten);
            values.push_back(double(random() % 100000) / ten);
        }
    // 53 random bits scaled by a power of two from -52 to -3 fill the whole mantissa, so most of
    // these have more digits than 15 and must be rounded. The largest can reach about 1.1e15; the
    // filter below drops what is too big.
    for (int i = 0; i < 2000; ++i)
        values.push_back(std::ldexp(double(random() >> 11), int(random() % 50) - 52));
    for (const double v : {1.0, 9.5, 99.95, 999999999999999.0, 999999999999999.9, 123456789012345.6, 1.0000000000000002})
        values.push_back(v);
    for (const double magnitude : values) {
        // Outside this range the two texts differ by design: printf writes a small e and changes
        // to exponents at another point for small figures.
        if (magnitude < 1 || magnitude >= 1e15)
            continue;
        for (const double v : {magnitude, -magnitude}) {
            char expected[64];
            // The decimal point printed here comes from the C locale, so this comparison relies on
            // any test that changes the locale restoring it.
            std::snprintf(expected, sizeof expected, "%.15g", v);
            if (std::string_view(expected).find('e') != std::string_view::npos)
                continue;  // rounded up to 1e15
            // An assertion that stops at the first mismatch keeps a general failure from printing
            // thousands of lines; hexfloat shows the exact bits of the figure.
            ASSERT_EQ(str(vb::CStr(v)), expected) << std::hexfloat << v;
        }
    }
}

// CStr of a Double writes the figures of a few decimals straight from their digits: the text is
// the one its decimal form gives, over figures of up to eight decimals and of every size, whole
// ones, ones just short of a decimal, halves, and either sign.
TEST(VbFormatTest, CStrOfADoubleIsTheTextOfItsDecimalForm)
{
    // Unlike the sweep above, this one has no range filter, so exponents, zeros and subnormals are
    // compared too.
    std::mt19937_64 random(149);
    std::vector<double> values{0.0, -0.0, 1.0, 0.5, 0.05, 1e-6, 1.5e-6, 1e-7, 999999999999999.0, 1e15, 1e15 - 0.5,
                               99999999999999.9, 123456789.123456, 0.1 + 0.2, 2.675, 1e300, 5e-324};
    const double tens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    for (int i = 0; i < 20000; ++i) {
        const double ten = tens[random() % std::size(tens)];
        // The modulus is a power of two from 1 to 2^53, which spreads the numerators over all
        // lengths instead of crowding them at the top. Staying below 2^53 means each converts to a
        // double exactly.
        const unsigned long long digits = random() % (1ULL << (random() % 54));
        values.push_back(double(digits) / ten);
        // The nearest double below a short decimal looks almost like it. A shortcut that took it
        // for the short decimal without checking could give the wrong text.
        values.push_back(std::nextafter(double(digits) / ten, 0.0));
        // The powers of two run from -80 to 39, so the figures reach from tiny fractions to far
        // beyond 1e15.
        values.push_back(std::ldexp(double(random() >> 11), int(random() % 120) - 80));
    }
    // This proves only that two routes agree. That the shared result is the right text rests on
    // the tables and on the %.15g sweep.
    for (const double magnitude : values)
        for (const double v : {magnitude, -magnitude})
            ASSERT_EQ(str(vb::CStr(v)), str(vb::detail::numberText(vb::detail::fromDouble(v), 15, true)))
                << std::hexfloat << v;
}

// The blank stands where a minus sign would be. Only a zero in front of a decimal point is
// dropped, so 0.5 gives " .5" while 0 itself remains " 0".
TEST(VbFormatTest, StrPutsABlankBeforeNonNegativesAndDropsTheLeadingZero)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {5, " 5"},       {-5, "-5"},       {0, " 0"},
        {0.5, " .5"},    {-0.5, "-.5"},    {1234.5, " 1234.5"},
        {1e15, " 1E+15"}, {0.00001, " .00001"}, {-1.0 / 3.0, "-.333333333333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(vb::Str(c.value)), c.expected) << c.value;
}

// Reading stops at the first character that cannot continue the number, and nothing readable gives
// 0, so a caller cannot tell "abc" from "0".
TEST(VbFormatTest, ValReadsTheLeadingNumber)
{
    // Blanks, tabs and line feeds are skipped even between digits, which is how "1615 198th"
    // becomes 1615198. A comma ends the number. An exponent without digits is ignored, so "1e+" is
    // 1. Hexadecimal takes the smallest signed size that holds it: FFFF fits 16 bits and is -1,
    // while 10000 needs more and is 65536.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"1,234", 1},
        {"12abc", 12},
        {" 1615 198th Street N.E.", 1615198},
        {"\t12\n3", 123},
        {"-12.5", -12.5},
        {"- 1 2", -12},
        {"+.5", 0.5},
        {"--1", 0},
        {"$12", 0},
        {"1.2.3", 1.2},
        {".5.5", 0.5},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"1D2", 100},
        {"1e", 1},
        {"1e+", 1},
        {"2.5E+1x", 25},
        {"&H1F", 31},
        {"&hff", 255},
        {"&HFFFF", -1}, // fits an Integer
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1}, // fits a Long
        {"&O17", 15},
        {"&H", 0},
        {"&HG", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

// In contrast to Val, the whole text must be a number: "12abc" is refused instead of read as 12,
// and "1,234.50" counts its comma as grouping.
TEST(VbFormatTest, CDblReadsNumbersAndNumberTexts)
{
    // Brackets or a sign on either side make the value negative, but not two of them together, so
    // "(-12)" fails. Dates become days counted from 30 December 1899 with the time as a fraction:
    // 18:00 is three quarters of a day, hence 37909.75. A refused value gives 0, so only the flag
    // tells it from a real zero.
    const struct {
        QVariant value;
        bool ok;
        double expected;
    } cases[] = {
        {12, true, 12},
        {1234.5, true, 1234.5},
        {qulonglong(42), true, 42},
        {true, true, -1},
        {false, true, 0},
        {QDate(2003, 10, 15), true, 37909},
        {QDateTime(QDate(2003, 10, 15), QTime(18, 0)), true, 37909.75},
        {QStringLiteral("1,234.50"), true, 1234.5},
        {QStringLiteral("(12.00)"), true, -12},
        {QStringLiteral("( 12 )"), true, -12},
        {QStringLiteral(" 12 "), true, 12},
        {QStringLiteral("$1,234"), true, 1234},
        {QStringLiteral("-$5"), true, -5},
        {QStringLiteral("$-5"), true, -5},
        {QStringLiteral("12-"), true, -12},
        {QStringLiteral("+7"), true, 7},
        {QStringLiteral(".5"), true, 0.5},
        {QStringLiteral("5."), true, 5},
        {QStringLiteral("1e3"), true, 1000},
        {QStringLiteral("&H1F"), true, 31},
        {QStringLiteral("999,999,999,999.99"), true, 999999999999.99},
        {QVariant(), false, 0},
        {QVariant(QMetaType::fromType<int>()), false, 0},
        {QString(), false, 0},
        {QStringLiteral("   "), false, 0},
        {QStringLiteral("abc"), false, 0},
        {QStringLiteral("12abc"), false, 0},
        {QStringLiteral("1 234"), false, 0},
        {QStringLiteral("1,,2"), false, 0},
        {QStringLiteral("(-12)"), false, 0},
        {QStringLiteral("--1"), false, 0},
        {QStringLiteral("$"), false, 0},
        {QStringLiteral("."), false, 0},
        {QStringLiteral("1e"), false, 0},
        {QStringLiteral("&H"), false, 0},
        {QStringLiteral("12%"), false, 0},
        {QStringLiteral("10/15/2003"), false, 0},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of what is expected, so a call that never sets the flag fails the
        // test.
        bool ok = !c.ok;
        const double result = vb::CDbl(c.value, &ok);
        EXPECT_EQ(ok, c.ok) << qPrintable(describe(c.value));
        EXPECT_DOUBLE_EQ(result, c.expected) << qPrintable(describe(c.value));
    }
}

// One value, the format applied to it and the wanted text. Both strings are plain char data, and
// the format is read as Latin-1.
struct FormatCase {
    QVariant value;
    const char* format;
    const char* expected;
};

// Takes a pointer range so that tables of different lengths share one loop. A mismatch is reported
// with its value and format, and the remaining rows still run.
void expectFormats(const FormatCase* begin, const FormatCase* end)
{
    for (const FormatCase* c = begin; c != end; ++c)
        EXPECT_EQ(str(vb::Format(c->value, QString::fromLatin1(c->format))), c->expected)
            << qPrintable(describe(c->value)) << " with \"" << c->format << '"';
}

// The section is chosen by the sign before rounding, so -0.001 lands in the bracketed section and
// shows "(0.00)". Without a second section the minus sign is kept in the same way, as "-0.00".
TEST(VbFormatTest, FormatNumbersWithTheBoxFormats)
{
    // Halves round away from zero, so -2.5 becomes "(3)"; RoundHalfUp, tested further down, gives
    // -2. Rounding goes by the decimal figure: 2.675 is stored slightly below that value, yet must
    // show 2.68. A blank after the semicolon is part of the negative section and appears in the
    // output. Digits beyond the placeholders are never cut off on the left, so 123456789 passes
    // whole through eight zeros.
    const FormatCase cases[] = {
        {1234.5, "#,##0.00;(#,##0.00)", "1,234.50"},
        {-12, "#,##0.00;(#,##0.00)", "(12.00)"},
        {0, "#,##0.00;(#,##0.00)", "0.00"},
        {0.5, "#,##0.00;(#,##0.00)", "0.50"},
        {999999999999.99, "#,##0.00;(#,##0.00)", "999,999,999,999.99"},
        {-999999999999.99, "#,##0.00;(#,##0.00)", "(999,999,999,999.99)"},
        // A negative value that rounds to nothing keeps its section, as VB shows it.
        {-0.001, "#,##0.00;(#,##0.00)", "(0.00)"},
        {-0.001, "0.00", "-0.00"},
        {1234.5, "#,##0.00; (#,##0.00)", "1,234.50"},
        {-1234.5, "#,##0.00; (#,##0.00)", " (1,234.50)"},
        {-0.0001, "#,##0.0000; (#,##0.0000)", " (0.0001)"},
        {0.12345, "#,##0.0000; (#,##0.0000)", "0.1235"},
        {12.5, "#,##0.00000; (#,##0.00000)", "12.50000"},
        {0.5, "#,##0.000000000; (#,##0.000000000)", "0.500000000"},
        {1234567, "#,##0;(#,##0)", "1,234,567"},
        {-1234567, "#,##0;(#,##0)", "(1,234,567)"},
        {0, "#,##0;(#,##0)", "0"},
        {2.5, "#,##0;(#,##0)", "3"},
        {-2.5, "#,##0;(#,##0)", "(3)"},
        {-7, "#,##0; (#,##0)", " (7)"},
        {-3, "0;(0)", "(3)"},
        {-3.25, "0.00;(0.00)", "(3.25)"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1234.5, "#,##0", "1,235"},
        {0, "#,##0", "0"},
        {0, "#,###", ""},
        {1234, "#,###", "1,234"},
        {42, "00000000", "00000042"},
        {123456789, "00000000", "123456789"},
        {7, "00", "07"},
        {1234567, "0000000", "1234567"},
        {5, "0#", "05"},
        {123, "#0", "123"},
        {12, "(#0)", "(12)"},
        {0, "(#0)", "(0)"},
        {0.5, "0 %", "50 %"},
        {0.125, "0.00%", "12.50%"},
        {3.14159, "0.0", "3.1"},
        {3.14159, "#,##0.0", "3.1"},
        {2.345, "0.00", "2.35"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {-0.4, "0", "-0"},
        {-0.005, "#0.00", "-0.01"},
        {100, "#,#0.000000000", "100.000000000"},
        {1234.5, "#,#0.00", "1,234.50"},
        {1234567, "#,#0", "1,234,567"},
        {1234.5678, "###,#0.000", "1,234.568"},
        {0.5, "##0.000000000", "0.500000000"},
        {1234.56789, "#,##0.0000", "1,234.5679"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        {qlonglong(1234567890123LL), "#,##0", "1,234,567,890,123"},
        {-7, "000", "-007"},
        {true, "0", "-1"},
    };
    expectFormats(std::begin(cases), std::end(cases));
}

// A 0 always shows a digit and a # only a significant one, but the decimal point is written
// regardless. So 0.0049 under "#.##" rounds to nothing and leaves just ".".
TEST(VbFormatTest, FormatFollowsVbPlaceholderRules)
{
    // A # to the left of a decimal 0 has to show its zero too: 9.8 under "#0.#0#0#0#0#" fills
    // eight places, up to the last 0, and drops the ninth. With an exponent, rounding can lengthen
    // the mantissa: 9.999 becomes 10.00 and is rescaled to 1.00E+01. Without a digit placeholder
    // before the point the mantissa stays below 1, as in .4711E+2.
    const FormatCase cases[] = {
        {0.5, "#.##", ".5"},
        {0.0049, "#.##", "."},
        {0.0995, "#.##", ".1"},
        {8.0995, "#.##", "8.1"},
        {1, "#.#", "1."},
        {-0.1, ".#", "-.1"},
        {0.17, "#.00", ".17"},
        {1.7, "#.00", "1.70"},
        {12.5, ".00", "12.50"},
        {1, "#00000000", "00000001"},
        {1, "000###", "000001"},
        {100, "0##", "100"},
        {17, "#000", "017"},
        {17, "#0000.00", "0017.00"},
        {9.9999999, "#0.000000", "10.000000"},
        {9.8, "#0.#0#0#0#0#", "9.80000000"},
        {0.00010705, "#0.##########", "0.00010705"},
        {1, "0,000,000,000", "0,000,000,001"},
        {100000, "#,###,###,###", "100,000"},
        {123456789, "#,#.#", "123,456,789."},
        {1234567, "#,##0,", "1,235"}, // a trailing comma divides by a thousand
        {1234567890, "#,##0,,", "1,235"},
        {0.1, "0.00000000000000000000", "0.10000000000000000000"},
        // literals, quotes and escapes
        {1, "00\\c\\o\\p\\y", "01copy"},
        {5, "\"$\"0.00", "$5.00"},
        {5, "$0.00", "$5.00"},
        {-5, "$0.00", "-$5.00"},
        {5, "0\\%", "5%"},
        {1234.5, "0.0 \"units\"", "1234.5 units"},
        {1, "\"pos\";\"neg\"", "pos"},
        {-1, "\"pos\";\"neg\"", "neg"},
        {0, "\"pos\";\"neg\"", "pos"},
        {0, "\"pos\";\"neg\";\"zero\"", "zero"},
        // zero and null sections
        {0, "0.00;(0.00);\"zero\"", "zero"},
        {0.001, "0.00;(0.00);\"zero\"", "0.00"}, // only an exact zero takes the zero section
        {-5, "0;;\"zero\"", "-5"},               // an empty negative section borrows the positive one
        {QVariant(), "0.00;(0.00);\"zero\";\"null\"", "null"},
        {QVariant(), "#,##0.00;(#,##0.00)", ""},
        {QVariant(QMetaType::fromType<double>()), "#,##0.00", ""},
        // exponents
        {1.73245, "0.0000E+000", "1.7325E+000"},
        {1.7, "0.0000E-000", "1.7000E000"},
        {47.11, ".0000E+0", ".4711E+2"},
        {0, "0.00E+00", "0.00E+00"},
        {0.000123, "0.00E+00", "1.23E-04"},
        {9.999, "0.00E+00", "1.00E+01"},
    };
    expectFormats(std::begin(cases), std::end(cases));
}

// Currency puts a negative amount in brackets while Standard and Fixed keep the minus sign. The
// word pairs test for non-zero, so -1 counts as True.
TEST(VbFormatTest, FormatNamedNumberFormats)
{
    const FormatCase cases[] = {
        {1234.5, "Standard", "1,234.50"},
        {-1234.5, "Standard", "-1,234.50"},
        {0, "Standard", "0.00"},
        {1234.567, "Fixed", "1234.57"},
        {-0.5, "Fixed", "-0.50"},
        {1234.5, "Currency", "$1,234.50"},
        {-1234.5, "Currency", "($1,234.50)"},
        {0, "Currency", "$0.00"},
        {0.125, "Percent", "12.50%"},
        {1, "Percent", "100.00%"},
        {1234.5, "General Number", "1234.5"},
        {QStringLiteral("1,234.50"), "General Number", "1234.5"},
        {1e15, "General Number", "1E+15"},
        {1234.5, "Scientific", "1.23E+03"},
        {1, "Yes/No", "Yes"},
        {0, "Yes/No", "No"},
        {-1, "True/False", "True"},
        {0, "On/Off", "Off"},
        {1234.5, "standard", "1,234.50"}, // names ignore case
        {QVariant(), "Standard", ""},
    };
    expectFormats(std::begin(cases), std::end(cases));
}

// Text that reads as a number is formatted as one, so "(12.00)" goes in as -12 and takes the
// negative section. Other text comes back unchanged, and an empty format keeps the digits of text
// as typed.
TEST(VbFormatTest, FormatReadsNumericTextAndLeavesOtherTextAlone)
{
    // With @ the characters line up to the right and missing ones become leading blanks: "abc" in
    // five places gets two. When the text is longer than the places, the last place takes the
    // rest, so "testing" in two places splits into "t" and "esting".
    const FormatCase cases[] = {
        {QStringLiteral("1234.5"), "#,##0.00", "1,234.50"},
        {QStringLiteral("1,234.50"), "0.0", "1234.5"},
        {QStringLiteral("(12.00)"), "#,##0.00;(#,##0.00)", "(12.00)"},
        {QStringLiteral(" 12 "), "00000000", "00000012"},
        {QStringLiteral("abc"), "#,##0.00", "abc"},
        {QStringLiteral("12 apples"), "0.00", "12 apples"},
        {QString(), "0.00", ""},
        {QStringLiteral("1234.50"), "", "1234.50"},
        {1234.5, "", "1234.5"},
        {QStringLiteral("abc"), "@@@@@", "  abc"},
        {QStringLiteral("abc"), ">@@@", "ABC"},
        {QStringLiteral("testing"), "@@@@@@@@", " testing"},
        {QStringLiteral("testing"), "\\x@\\x@", "xtxesting"},
    };
    expectFormats(std::begin(cases), std::end(cases));
}

// The same letters can mean two things: mm is the minute after an hour and the month elsewhere. An
// AM/PM or A/P mark anywhere in the format switches the hour to the 12-hour clock, where 0:30 is
// 12:30.
TEST(VbFormatTest, FormatDates)
{
    const QDate day(2003, 10, 15);
    // For 15 October 2003 "q w y" gives quarter 4, weekday 4 with Sunday as 1, and day 288 (273
    // days to the end of September plus 15). Text is accepted as a date in ISO form, in US form or
    // as a serial number. An impossible day such as 2003-02-30 is not shifted into March but
    // returned as it came.
    const FormatCase cases[] = {
        {day, "MM/dd/yyyy", "10/15/2003"},
        {day, "mm/dd/yyyy", "10/15/2003"},
        {QDate(2003, 1, 5), "MM/dd/yyyy", "01/05/2003"},
        {day, "yyyy", "2003"},
        {kAfternoon, "mm/dd/yyyy hh:mm:ss AM/PM", "10/15/2003 02:05:09 PM"},
        {kAfternoon, "hh:mm:ss", "14:05:09"},
        {kAfternoon, "h:m:s", "14:5:9"},
        {kAfternoon, "hh:nn am/pm", "02:05 pm"},
        {kAfternoon, "h:mm A/P", "2:05 P"},
        {QDateTime(day, QTime(0, 30)), "h:nn AM/PM", "12:30 AM"},
        {QDateTime(day, QTime(12, 0)), "h AM/PM", "12 PM"},
        {kAfternoon, "mmm-dd-yyyy", "Oct-15-2003"},
        {kAfternoon, "dddd d mmmm yy", "Wednesday 15 October 03"},
        {kAfternoon, "ddd, mmm d", "Wed, Oct 15"},
        {kAfternoon, "\"FY \"yyyy", "FY 2003"},
        {kAfternoon, "d\\d", "15d"},
        {kAfternoon, "q w y", "4 4 288"},
        {kAfternoon, "c", "10/15/2003 2:05:09 PM"},
        {day, "Short Date", "10/15/2003"},
        {QDate(2003, 1, 5), "Short Date", "1/5/2003"},
        {day, "Long Date", "Wednesday, October 15, 2003"},
        {QDate(2003, 1, 5), "Long Date", "Sunday, January 05, 2003"},
        {day, "Medium Date", "15-Oct-03"},
        {kAfternoon, "Long Time", "2:05:09 PM"},
        {kAfternoon, "Medium Time", "02:05 PM"},
        {kAfternoon, "Short Time", "14:05"},
        {kAfternoon, "General Date", "10/15/2003 2:05:09 PM"},
        {day, "General Date", "10/15/2003"},
        {QTime(8, 9, 36), "hh:mm:ss", "08:09:36"},
        // stored ISO text, US text and serial numbers
        {QStringLiteral("2003-10-15T00:00:00"), "MM/dd/yyyy", "10/15/2003"},
        {QStringLiteral("2003-10-15T13:45:00"), "mm/dd/yyyy hh:mm:ss AM/PM", "10/15/2003 01:45:00 PM"},
        {QStringLiteral("2003-10-15 13:45:00"), "Short Time", "13:45"},
        {QStringLiteral("2003-10-15"), "Short Date", "10/15/2003"},
        {QStringLiteral("2003-10-15"), "General Date", "10/15/2003"},
        {QStringLiteral("10/15/2003"), "yyyy", "2003"},
        {QStringLiteral("10/15/2003 1:05 PM"), "hh:mm", "13:05"},
        {37909, "MM/dd/yyyy", "10/15/2003"},
        {37909.75, "General Date", "10/15/2003 6:00:00 PM"},
        {QStringLiteral("37909.75"), "hh:mm", "18:00"},
        {QStringLiteral("n/a"), "MM/dd/yyyy", "n/a"},
        {QStringLiteral("2003-02-30"), "MM/dd/yyyy", "2003-02-30"},
        {QVariant(), "MM/dd/yyyy", ""},
        {QVariant(), "Short Date", ""},
    };
    expectFormats(std::begin(cases), std::end(cases));
}

// Rounds a tie toward positive infinity, so the sign matters: 2.675 goes to 2.68 but -2.675 to
// -2.67. Past the tie, -2.676 goes to the nearer -2.68.
TEST(VbFormatTest, RoundHalfUpRoundsHalvesUpOnTheDecimalValue)
{
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 3},
        {0.125, 2, 0.13},
        {1.005, 2, 1.01},
        {-2.5, 0, -2}, // halves go up, toward positive infinity
        {-2.6, 0, -3},
        {2.45, 1, 2.5},
        {2.675, 2, 2.68},
        {-2.675, 2, -2.67},
        {-2.676, 2, -2.68},
        {0.1 + 0.2, 1, 0.3},
        {2.4999999999, 0, 2},
        {1234567.125, 2, 1234567.13}, // past where a 1E-11 nudge would be lost
        {999999999999.995, 2, 1000000000000.0},
        {5, 2, 5},
        {0, 2, 0},
        {-0.001, 2, 0},
        {1e20, 2, 1e20},
        {1234.5, -2, 1200}, // negative decimals round to hundreds
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vb::RoundHalfUp(c.value, c.decimals), c.expected) << c.value << " at " << c.decimals;
    // EXPECT_DOUBLE_EQ treats 0.0 and -0.0 as equal, so the sign has to be checked separately.
    EXPECT_FALSE(std::signbit(vb::RoundHalfUp(-0.001, 2))) << "no negative zero";
}

TEST(VbFormatTest, RoundHalfUpOfAVariantKeepsNullAndReadsText)
{
    // Both a Null and unreadable text come back without a value. The flag is what separates them:
    // true for a Null, which is a legitimate input, and false for "abc".
    bool ok = false;
    EXPECT_FALSE(vb::RoundHalfUp(QVariant(), 2, &ok).isValid());
    EXPECT_TRUE(ok);
    const QVariant typedNull(QMetaType::fromType<double>());
    EXPECT_TRUE(vb::RoundHalfUp(typedNull, 2, &ok).isNull());
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(vb::RoundHalfUp(QVariant(QStringLiteral("2.45")), 1, &ok).toDouble(), 2.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(vb::RoundHalfUp(QVariant(0.125), 2, &ok).toDouble(), 0.13);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(vb::RoundHalfUp(QVariant(QStringLiteral("abc")), 1, &ok).isValid());
    EXPECT_FALSE(ok);
}

// Puts the process locale and Qt's default locale back whatever the test does.
class LocaleGuard {
public:
    LocaleGuard()
        : qtLocale_(QLocale())
    {
        // A null second argument only asks for the current locale. The returned text may be
        // overwritten by a later setlocale call, so it is copied into a string.
        const char* current = std::setlocale(LC_ALL, nullptr);
        cLocale_ = current ? current : "C";
    }
    ~LocaleGuard()
    {
        // Runs on every way out of the test, so the tests that follow get the locale they expect.
        std::setlocale(LC_ALL, cLocale_.c_str());
        QLocale::setDefault(qtLocale_);
    }

private:
    QLocale qtLocale_;
    std::string cLocale_;
};

TEST(VbFormatTest, ResultsDoNotDependOnTheMachineLocale)
{
    // Must be built before the locale is changed, or it would save the German one.
    LocaleGuard guard;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    bool commaDecimal = false;
    // Locale names differ between systems. setlocale returns null for one that is not installed
    // and leaves the locale as it was, so the first name that works is used.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252"}) {
        if (std::setlocale(LC_ALL, name)) {
            // The decimal point itself is checked, as a locale that still uses a dot would prove
            // nothing.
            commaDecimal = std::string(std::localeconv()->decimal_point) == ",";
            break;
        }
    }
    if (!commaDecimal)
        std::cout << "[ NOTE     ] no German C locale installed; only Qt's default locale is switched\n";

    EXPECT_EQ(str(vb::CStr(1234.5)), "1234.5");
    EXPECT_EQ(str(vb::CStr(1.2e15)), "1.2E+15");
    EXPECT_EQ(str(vb::CStr(0.1f)), "0.1");
    EXPECT_EQ(str(vb::CStr(kAfternoon)), "10/15/2003 2:05:09 PM");
    EXPECT_EQ(str(vb::Str(0.5)), " .5");
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("1.5")), 1.5);
    // Here the comma ends the number and gives 1; a German reading would give 1.5.
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("1,5")), 1);
    EXPECT_DOUBLE_EQ(vb::CDbl(QStringLiteral("1,234.50")), 1234.5);
    EXPECT_EQ(str(vb::Format(-1234.5, QStringLiteral("#,##0.00;(#,##0.00)"))), "(1,234.50)");
    EXPECT_EQ(str(vb::Format(0.125, QStringLiteral("Percent"))), "12.50%");
    EXPECT_EQ(str(vb::Format(QStringLiteral("1234.5"), QStringLiteral("Currency"))), "$1,234.50");
    // Day and month names must stay English as well, not only the number signs.
    EXPECT_EQ(str(vb::Format(QDate(2003, 10, 15), QStringLiteral("Long Date"))), "Wednesday, October 15, 2003");
    EXPECT_EQ(str(vb::Format(kAfternoon, QStringLiteral("mmm-dd-yyyy"))), "Oct-15-2003");
    EXPECT_DOUBLE_EQ(vb::RoundHalfUp(2.675, 2), 2.68);
}

} // namespace
