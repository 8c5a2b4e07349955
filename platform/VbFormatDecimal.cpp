#include "platform/VbFormatInternal.h"

#include <algorithm>
#include <iterator>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vb::detail {

namespace {

void normalize(Decimal& d)
{
    const auto lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

} // namespace

int parseInt(const char* first, const char* last)
{
    if (first != last && *first == '+')
        ++first;
    int value = 0;
    std::from_chars(first, last, value);
    return value;
}

Decimal fromUnsigned(unsigned long long magnitude, bool negative)
{
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    normalize(d);
    if (d.isZero())
        d.negative = false;
    return d;
}

// A Double keeps 15 significant digits in every text VB makes of it.
Decimal fromDouble(double value, int significant)
{
    Decimal d;
    if (value == 0.0 || !std::isfinite(value))
        return d;
    const double magnitude = std::fabs(value);
    // Most figures are whole, or need fewer digits than a double holds: then the shortest digits
    // that read back as the value are its rounding to `significant` digits, at a fraction of the
    // cost of digits to a given precision. Subnormal values hold fewer digits and take that way.
    if (significant >= 15 && magnitude < 1e15 && magnitude == std::floor(magnitude))
        return fromUnsigned(static_cast<unsigned long long>(magnitude), value < 0);
    // A figure of a few decimals (an amount, an attendance) is found cheaper still: a decimal of
    // at most 15 digits that reads back as the value lies nearer to it than half a step of the
    // 15th digit, so it is the value's rounding to 15 digits. m / 10^k is rounded once, as
    // reading the text "m" with k decimals rounds it.
    if (significant == 15) {
        static constexpr double kTens[] = {10, 100, 1e3, 1e4, 1e5, 1e6};
        for (int k = 0; k < int(std::size(kTens)); ++k) {
            const double scaled = std::nearbyint(magnitude * kTens[k]);
            if (scaled >= 1e15)
                break;
            if (scaled / kTens[k] == magnitude) {
                d = fromUnsigned(static_cast<unsigned long long>(scaled), value < 0);
                d.point -= k + 1;
                return d;
            }
        }
    }
    d.negative = value < 0;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const char* e = std::find(buf, res.ptr, 'e');
    const auto digits = e - buf - (e - buf > 1 ? 1 : 0);
    if (significant > 15 || magnitude < std::numeric_limits<double>::min() || digits > significant) {
        res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
        e = std::find(buf, res.ptr, 'e');
    }
    for (const char* p = buf; p != e; ++p)
        if (*p != '.')
            d.digits += *p;
    d.point = parseInt(e + 1, res.ptr) + 1;
    normalize(d);
    return d;
}

Decimal fromSigned(long long value)
{
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return fromUnsigned(magnitude, negative);
}

// A Single keeps 7 significant digits, halves rounded away from zero.
Decimal fromFloat(float value)
{
    Decimal d;
    if (value == 0.0f || !std::isfinite(value))
        return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const char* e = std::find(buf, res.ptr, 'e');
    for (const char* p = buf; p != e; ++p)
        if (*p != '.')
            d.digits += *p;
    d.point = parseInt(e + 1, res.ptr) + 1;
    d.negative = value < 0;
    normalize(d);
    return roundSignificant(d, 7);
}

// Rounds to `decimals` places on the decimal digits, so 2.675 is a half as the user typed it.
Decimal rounded(Decimal d, int decimals, Halves halves)
{
    if (d.isZero())
        return d;
    const long keep = static_cast<long>(d.point) + decimals;
    if (keep >= static_cast<long>(d.digits.size()))
        return d;
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return d;
    }
    const char first = d.digits[static_cast<size_t>(keep)];
    const bool moreThanHalf = first > '5' || (first == '5' && static_cast<size_t>(keep) + 1 < d.digits.size());
    const bool up = (halves == Halves::Up && d.negative) ? moreThanHalf : first >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9')
            d.digits[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    const bool negative = d.negative;
    normalize(d);
    d.negative = negative;
    return d;
}

Decimal roundSignificant(Decimal d, int significant)
{
    return rounded(d, significant - d.point, Halves::AwayFromZero);
}

double toDouble(const Decimal& d)
{
    if (d.isZero())
        return 0.0;
    const std::string text = (d.negative ? "-" : "") + d.digits + "e" +
                             std::to_string(d.point - static_cast<int>(d.digits.size()));
    double value = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range)
        value = d.point > 0 ? (d.negative ? -HUGE_VAL : HUGE_VAL) : 0.0;
    return value;
}

// CStr writes fixed notation while it needs at most `significant` digit places (15 for a
// Double: 999999999999999 and 0.000000000056789 stay fixed), otherwise d.dddE+XX.
void appendNumberText(const Decimal& d, int significant, bool leadingZero, QVarLengthArray<char, 64>& out)
{
    const auto add = [&out](const char* text, qsizetype n) { out.append(text, n); };
    if (d.isZero()) {
        out.append('0');
        return;
    }
    const int len = static_cast<int>(d.digits.size());
    const char* digits = d.digits.data();
    const bool fixed = d.point > 0 ? d.point <= significant : len - d.point <= significant;
    if (d.negative)
        out.append('-');
    if (fixed) {
        if (d.point >= len) {
            add(digits, len);
            for (int i = len; i < d.point; ++i)
                out.append('0');
        } else if (d.point > 0) {
            add(digits, d.point);
            out.append('.');
            add(digits + d.point, len - d.point);
        } else {
            if (leadingZero)
                out.append('0');
            out.append('.');
            for (int i = 0; i < -d.point; ++i)
                out.append('0');
            add(digits, len);
        }
    } else {
        out.append(digits[0]);
        if (len > 1) {
            out.append('.');
            add(digits + 1, len - 1);
        }
        const int exponent = d.point - 1;
        add(exponent < 0 ? "E-" : "E+", 2);
        char e[16];
        const auto end = std::to_chars(e, e + sizeof e, std::abs(exponent)).ptr;
        if (end - e < 2)
            out.append('0');
        add(e, end - e);
    }
}

QString numberText(const Decimal& d, int significant, bool leadingZero)
{
    QVarLengthArray<char, 64> out;
    appendNumberText(d, significant, leadingZero, out);
    return QString::fromLatin1(out.data(), out.size());
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("-1.#IND");
    return value < 0 ? QStringLiteral("-1.#INF") : QStringLiteral("1.#INF");
}

} // namespace vb::detail
