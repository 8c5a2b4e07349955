/*
 * Reads numbers from text in two ways: parseNumberText demands that the whole text be a number,
 * while Val takes what it can from the front and ignores the rest. Both first reduce the text to
 * ASCII, try a hex or octal prefix, then collect a plain digit string, without commas or a D
 * exponent, for parseDecimalText to convert. CDbl goes by the type of the variant and turns to
 * parseNumberText only when neither a numeric type nor a date fits.
 */
#include "platform/VbFormat.h"

#include "platform/VbFormatInternal.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace vb::detail {

namespace {

double hexOrOctalValue(unsigned long long magnitude)
{
    // VB gives an Integer for up to &HFFFF and a Long up to &HFFFFFFFF, so &HFFFF is -1.
    if (magnitude <= 0xFFFFULL)
        return static_cast<qint16>(static_cast<quint16>(magnitude));
    // &H8000 still falls in the 16-bit case and gives -32768, while &H10000 is the first to land
    // here and gives 65536.
    if (magnitude <= 0xFFFFFFFFULL)
        return static_cast<qint32>(static_cast<quint32>(magnitude));
    return static_cast<double>(magnitude);
}

// Reads "&H..." / "&O..." from position i of s; false when there is no radix prefix.
// digitCount tells how many digits followed the prefix.
bool readRadix(const std::string& s, size_t& i, double& value, int& digitCount)
{
    // The index moves only after both prefix characters match, so on false the caller can go on
    // with a decimal number from the same place.
    if (i + 1 >= s.size() || s[i] != '&')
        return false;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i + 1])));
    if (kind != 'H' && kind != 'O')
        return false;
    const int base = kind == 'H' ? 16 : 8;
    i += 2;
    digitCount = 0;
    unsigned long long magnitude = 0;
    while (i < s.size()) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // A digit too large for the base ends the number: "&O18" reads 1 and stops at the 8, which
        // parseNumberText then refuses and Val ignores.
        if (digit < 0 || digit >= base)
            break;
        // Below 2^60 the largest result is (2^60 - 1) * 16 + 15 = 2^64 - 1, so this step cannot
        // wrap around.
        if (magnitude < (1ULL << 60))
            magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        ++digitCount;
        ++i;
    }
    value = hexOrOctalValue(magnitude);
    return true;
}

// Expects no leading '+', which from_chars does not accept; both callers take the sign off first
// and apply it to the result.
double parseDecimalText(const std::string& number)
{
    double value = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves `value` untouched here and does not tell which end of the range was
    // passed, so the text itself has to show it.
    if (res.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small gives zero.
        const auto e = number.find_first_of("eE");
        const std::string mantissa = number.substr(0, e);
        int exponent = e == std::string::npos ? 0 : parseInt(number.data() + e + 1, number.data() + number.size());
        const auto dot = mantissa.find('.');
        const auto firstDigit = mantissa.find_first_of("123456789");
        // Roughly the place of the first nonzero digit relative to the point: "1e400" gives 1 +
        // 400, above zero, so infinity; "1e-400" gives 1 - 400, so zero.
        const long intDigits = static_cast<long>(dot == std::string::npos ? mantissa.size() : dot) -
                               static_cast<long>(firstDigit == std::string::npos ? 0 : firstDigit);
        value = (exponent + intDigits > 0) ? HUGE_VAL : 0.0;
    }
    return value;
}

// Other characters become 0x7f, which no parsing step accepts, so a non-ASCII digit ends the
// number and is not misread.
std::string asciiOf(const QString& text)
{
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text)
        s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f';
    return s;
}

// Reads the exponent that starts at s[i] ("E", "e", "D" or "d", a sign, digits) onto `number`;
// answers the index after it, or npos, leaving `number` alone, when no digit follows.
size_t readExponent(const std::string& s, size_t i, std::string& number)
{
    size_t j = i + 1;
    // Always a plain "e", because from_chars does not know VB's D exponent: "1D+3" goes on as
    // "1e+3".
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-'))
        exponent += s[j++];
    const size_t start = j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
        exponent += s[j++];
    if (j == start)
        return std::string::npos;
    number += exponent;
    return j;
}

} // namespace

// The invariant number parse behind CDbl: "1,234.50", "(12.00)", " 12 ", "$1,234", "12-", "1E3", "&H1F".
bool parseNumberText(const QString& text, double& out)
{
    std::string s = asciiOf(text.trimmed());
    bool negative = false;
    bool signSeen = false;
    // Parentheses mean a negative amount and use up the one sign allowed, so "(5)" is -5 while
    // "(-5)" and "(5-)" are refused.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        s = asciiOf(QString::fromLatin1(s.substr(1, s.size() - 2)).trimmed());
        negative = signSeen = true;
        if (!s.empty() && (s.front() == '-' || s.front() == '+'))
            return false;
    }
    size_t i = 0;
    // Called before and after the currency sign, so "-$5" and "$-5" both read as -5; signSeen
    // keeps "-$-5" from passing.
    auto readSign = [&]() {
        if (!signSeen && i < s.size() && (s[i] == '-' || s[i] == '+')) {
            negative = s[i] == '-';
            signSeen = true;
            ++i;
        }
    };
    readSign();
    if (i < s.size() && s[i] == '$')
        ++i;
    readSign();
    double value = 0.0;
    int radixDigits = 0;
    if (readRadix(s, i, value, radixDigits)) {
        if (i != s.size() || radixDigits == 0)
            return false;
        out = negative ? -value : value;
        return true;
    }
    std::string number;
    bool digits = false;
    while (i < s.size()) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            number += c;
            // A comma is skipped only with a digit read before it and another right after: "1,2,3"
            // is 123, while ",5", "5," and "1,,2" stop here and fail at the end.
            digits = true;
        } else if (c == ',' && digits && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
            // thousands separators, wherever the user put them
        } else {
            break;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        number += '.';
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            number += s[i++];
            digits = true;
        }
    }
    // Blank text, a lone sign and a lone "." all end here.
    if (!digits)
        return false;
    if (i < s.size() && std::strchr("eEdD", s[i]) != nullptr) {
        const size_t j = readExponent(s, i, number);
        if (j == std::string::npos)
            return false;
        i = j;
    }
    // A trailing sign counts only if none came earlier: "12-" is -12, but "-12-" keeps its last
    // character and is refused below.
    if (!signSeen && i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i != s.size())
        return false;
    value = parseDecimalText(number);
    // A number too large for a double is a failure here, while one too small passes as zero.
    if (!std::isfinite(value))
        return false;
    // Zero keeps a positive sign, so "-0" does not yield a negative zero.
    out = (negative && value != 0.0) ? -value : value;
    return true;
}

} // namespace vb::detail

namespace vb {

using namespace detail;

// Never fails: text without a leading number gives 0. Since blanks go first, "1 2 3" reads as 123,
// and since commas are not skipped, "1,234" reads as 1.
double Val(const QString& text)
{
    // VB drops blanks, tabs and line feeds anywhere before reading.
    std::string s;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f';
    }
    size_t i = 0;
    double radix = 0.0;
    int radixDigits = 0;
    if (readRadix(s, i, radix, radixDigits))
        return radix;
    std::string number;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        number += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        number += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            number += s[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    // The result can be ignored because readExponent leaves `number` alone on failure: "5 eggs"
    // becomes "5eggs", whose e has no digits after it, and reads as 5.
    if (i < s.size() && std::strchr("eEdD", s[i]) != nullptr)
        readExponent(s, i, number);
    const bool negative = number[0] == '-';
    const double value = parseDecimalText(number.substr(number[0] == '-' || number[0] == '+' ? 1 : 0));
    return (negative && value != 0.0) ? -value : value;
}

double CDbl(const QVariant& value, bool* ok)
{
    // Cleared up front so that each early return reports failure; a null value and unreadable text
    // both give 0.0, and only `ok` tells them from a real zero.
    if (ok)
        *ok = false;
    if (isNullValue(value))
        return 0.0;
    const int type = value.typeId();
    double result = 0.0;
    VbDate date;
    if (type == QMetaType::Bool)
        result = value.toBool() ? -1.0 : 0.0;
    else if (isSignedInteger(type) || isUnsignedInteger(type) || type == QMetaType::Double ||
             type == QMetaType::Float)
        result = value.toDouble();
    else if (dateFromVariant(value, date))
        result = serialFromDate(date);
    else if (!parseNumberText(textOf(value), result))
        return 0.0;
    if (ok)
        *ok = true;
    return result;
}

} // namespace vb
