/*
 * Tests a number against the limits of a form's entry box and words the fault it finds. The limits
 * come from a source function that must be installed first; until then every catalogue has none.
 * Whole numbers and reals have separate tests, and only the real one looks at decimals, by asking
 * whether rounding to them would change the value.
 */
#include "core/EntryBoxLimits.h"

#include <sqlite3.h>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace tv {

namespace {

EntryBoxLimitsSource& source()
{
    // Built at first use, so it is ready even for a caller that runs during static initialisation.
    static EntryBoxLimitsSource installed;
    return installed;
}

} // namespace

void setEntryBoxLimitsSource(EntryBoxLimitsSource limits)
{
    source() = std::move(limits);
}

QHash<QString, EntryBoxLimit> entryBoxLimits(const QString& catalogueName)
{
    return source() ? source()(catalogueName) : QHash<QString, EntryBoxLimit>();
}

BoxFault entryBoxFault(const EntryBoxLimit& limit, qint64 whole)
{
    if (whole < 0 && !limit.allowNegative)
        return BoxFault::Negative;
    // Ten to the power of the digits, exactly, as far as a whole number reaches.
    qint64 bound = 1;
    for (int i = 0; i < limit.integerDigits; ++i) {
        // Tested before multiplying, so the product cannot overflow. With 19 digits or more the
        // bound would pass what qint64 holds, and every value fits.
        if (bound > std::numeric_limits<qint64>::max() / 10)
            return BoxFault::None;
        bound *= 10;
    }
    // Both ends are exclusive: with three digits the bound is 1000, so 999 and -999 pass and 1000
    // does not.
    return whole > -bound && whole < bound ? BoxFault::None : BoxFault::Digits;
}

BoxFault entryBoxFault(const EntryBoxLimit& limit, double real)
{
    if (std::isnan(real))
        return BoxFault::Digits;
    if (real < 0 && !limit.allowNegative)
        return BoxFault::Negative;
    const double bound = std::pow(10.0, limit.integerDigits);
    // An infinite value ends here as too many digits, before the decimals are looked at.
    if (!(real > -bound && real < bound))
        return BoxFault::Digits;
    // Decimals count only for a box marked `typed`; others accept a real with a longer fraction.
    if (limit.typed && roundsAway(real, limit.decimals))
        return BoxFault::Decimals;
    return BoxFault::None;
}

QString entryBoxFaultText(BoxFault fault, const EntryBoxLimit& limit, const QString& quoted)
{
    switch (fault) {
    case BoxFault::Negative:
        return QStringLiteral("\"%1\" is negative, and the form's box takes no negative figures").arg(quoted);
    case BoxFault::Digits:
        return QStringLiteral("\"%1\" has more than the %2 digits before the point the form's box takes")
            .arg(quoted)
            .arg(limit.integerDigits);
    case BoxFault::Decimals:
        return QStringLiteral("\"%1\" has more than the %2 decimals the form's box takes").arg(quoted).arg(limit.decimals);
    case BoxFault::None: break;
    }
    return {};
}

bool roundsAway(double x, int decimals)
{
    // From 2 to the power of 52 upwards a double has no fraction left to round.
    if (!std::isfinite(x) || x == std::trunc(x) || std::fabs(x) > 4503599627370496.0)
        return false;
    // The shortest text that reads back as x, as digits and an exponent.
    char buffer[64];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    const std::string_view text(buffer, done.ptr - buffer);
    const size_t e = text.find('e');
    int digits = 0;
    for (size_t i = 0; i < e; ++i)
        digits += text[i] >= '0' && text[i] <= '9';
    int exponent = 0;
    // from_chars does not accept a leading plus sign, so it is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    // Gives the decimals in the shortest text: 1.25 is "1.25e+00", three digits with exponent 0,
    // so 3 - 1 - 0 = 2; 0.05 is "5e-02", so 1 - 1 + 2 = 2.
    if (digits - 1 - exponent > decimals)
        return true;
    // A double keeps 15 significant digits faithfully, so a value this short with few enough
    // decimals survives the rounding.
    if (digits <= 15)
        return false;
    // Digits past the printed precision: read back as SQLite prints it.
    char* printed = sqlite3_mprintf("%.*f", decimals, x);
    // The text belongs to SQLite's allocator: it is read before it is released, and released with
    // sqlite3_free.
    const double back = std::strtod(printed, nullptr);
    sqlite3_free(printed);
    return back != x;
}

} // namespace tv
