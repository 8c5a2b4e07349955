/*
 * Makes texts from values by VB's rules and rounds figures with halves upward. A format is first
 * looked up among the named ones, which are either answered at once or replaced by a pattern and
 * run again; any other pattern is sorted by its unquoted characters to the number, date or text
 * formatter. Most figures go through a decimal form of limited digits rather than their binary
 * value, and common doubles take a shortcut to the same text.
 */
#include "platform/VbFormat.h"

#include "platform/VbFormatInternal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace vb::detail {

// Splits a format at the ';' that are not quoted or escaped.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('\\') && i + 1 < format.size()) {
            // The backslash stays with its character, as quotes stay in the section, so the
            // formatter that reads the section later can still tell a literal from a placeholder.
            current += c;
            current += format[++i];
            continue;
        } else if (!quoted && c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // Added even when empty, so the result has at least one section and callers may take the first
    // unchecked. "0;" gives "0" and an empty one.
    sections << current;
    return sections;
}

} // namespace vb::detail

namespace vb {

using namespace detail;

namespace {

enum class FormatKind { Number, Date, Text };

// Notes which kinds of placeholder stand outside quotes and escapes, then lets the strongest kind
// decide.
FormatKind classify(const QString& format)
{
    bool digit = false, date = false, text = false;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        const QChar lower = c.toLower();
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            digit = true;
        else if (c == QLatin1Char('@') || c == QLatin1Char('&'))
            text = true;
        else if (QStringLiteral("dmyhnswqc").contains(lower) ||
                 format.mid(i, 5).compare(QStringLiteral("ttttt"), Qt::CaseInsensitive) == 0 ||
                 format.mid(i, 5).compare(QStringLiteral("AM/PM"), Qt::CaseInsensitive) == 0 ||
                 format.mid(i, 3).compare(QStringLiteral("A/P"), Qt::CaseInsensitive) == 0)
            date = true;
    }
    // A digit placeholder outranks date letters, and those outrank text placeholders: "0 d" is a
    // number format and "@ d" a date format. A pattern with none of them counts as a number
    // format.
    if (digit)
        return FormatKind::Number;
    if (date)
        return FormatKind::Date;
    return text ? FormatKind::Text : FormatKind::Number;
}

// "@" takes one character or a blank, "&" one character or nothing; short texts are
// right-aligned, the rest of a long text goes with the last placeholder.
QString formatText(const QVariant& value, const QString& format)
{
    const QStringList sections = splitSections(format);
    QString text = isNullValue(value) ? QString() : CStr(value);
    // Null and empty text take the second section where there is one; further sections are not
    // used.
    const QString section = (text.isEmpty() && sections.size() >= 2) ? sections[1] : sections[0];
    // The placeholders are counted before anything is written, because right alignment depends on
    // how many of them the text leaves unfilled.
    int placeholders = 0;
    bool upper = false, lower = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('@') || c == QLatin1Char('&'))
            ++placeholders;
        else if (c == QLatin1Char('>'))
            upper = true;
        else if (c == QLatin1Char('<'))
            lower = true;
    }
    // The case is changed before the length is taken, as upper case can be longer: "ß" becomes
    // "SS". Where both marks appear, '>' wins.
    if (upper)
        text = text.toUpper();
    else if (lower)
        text = text.toLower();
    // With "@@@@" and "ab" this is 2: two slots give blanks, the third gives "a" and the last "b".
    // With "@@" and "abcd" it is 0, and the last slot takes "bcd".
    const qsizetype blanks = std::max<qsizetype>(0, placeholders - text.size());
    QString out;
    qsizetype next = 0;
    int slot = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (quoted) {
            out += c;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size())
                out += section[++i];
        } else if (c == QLatin1Char('@') || c == QLatin1Char('&')) {
            if (slot < blanks) {
                // An unfilled "&" writes nothing but still uses up its slot.
                if (c == QLatin1Char('@'))
                    out += QLatin1Char(' ');
            } else if (slot == placeholders - 1) {
                out += text.mid(next);
                next = text.size();
            } else {
                out += text[next++];
            }
            ++slot;
        } else if (c != QLatin1Char('<') && c != QLatin1Char('>') && c != QLatin1Char('!')) {
            out += c;
        }
    }
    return out;
}

// Custom marks a name that stands for a pattern, None a format that is no name at all; Format
// answers the other kinds itself.
enum class Named { None, GeneralNumber, YesNo, TrueFalse, OnOff, GeneralDate, Custom };

// The named formats with the invariant (United States) settings they stand for.
Named namedFormat(const QString& format, QString& custom)
{
    static const struct {
        const char* name;
        Named kind;
        const char* custom;
    } names[] = {
        {"General Number", Named::GeneralNumber, ""},
        {"Currency", Named::Custom, "$#,##0.00;($#,##0.00)"},
        {"Fixed", Named::Custom, "0.00"},
        {"Standard", Named::Custom, "#,##0.00"},
        {"Percent", Named::Custom, "0.00%"},
        {"Scientific", Named::Custom, "0.00E+00"},
        {"Yes/No", Named::YesNo, ""},
        {"True/False", Named::TrueFalse, ""},
        {"On/Off", Named::OnOff, ""},
        {"General Date", Named::GeneralDate, ""},
        {"Long Date", Named::Custom, "dddd, mmmm dd, yyyy"},
        {"Medium Date", Named::Custom, "dd-mmm-yy"},
        {"Short Date", Named::Custom, "m/d/yyyy"},
        {"Long Time", Named::Custom, "h:mm:ss AM/PM"},
        {"Medium Time", Named::Custom, "hh:mm AM/PM"},
        {"Short Time", Named::Custom, "hh:mm"},
    };
    // The whole format has to match, in any case of letters; with one more character it is read as
    // a pattern. `custom` is left alone when no name matches.
    for (const auto& n : names) {
        if (format.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            custom = QLatin1String(n.custom);
            return n.kind;
        }
    }
    return Named::None;
}

QString decimalText(const NumberValue& number)
{
    Decimal d = number.decimal;
    // The sign is taken from the NumberValue, whose decimal is copied first so that the caller's
    // stays as it was.
    d.negative = number.negative;
    return numberText(d, 15, true);
}

} // namespace

void appendCStr(double value, QVarLengthArray<char, 64>& out)
{
    // A figure of at most 15 digits and six decimals, as nearly every stored figure is, is found
    // as its decimal form finds it (whole, or m / 10^k rounded once) and its digits written
    // straight, without the decimal form being made: the text is the one that form gives.
    const double magnitude = std::fabs(value);
    // Zero, NaN, infinities and figures of 16 or more whole digits fail this test and go to the
    // slower path below.
    if (magnitude > 0 && magnitude < 1e15) {
        // Each of these powers is exact as a double, so the division below rounds only once.
        static constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
        for (int k = 0; k < int(std::size(kTens)); ++k) {
            const double scaled = k == 0 ? magnitude : std::nearbyint(magnitude * kTens[k]);
            // A larger power would only make it longer, and more than 15 digits cannot be trusted
            // in a double's decimal form.
            if (scaled >= 1e15)
                break;
            // Dividing back must give the very same double, which shows that no digit was lost.
            // For 1234.5, k = 0 fails as it is not whole, and k = 1 gives 12345, which divides
            // back exactly.
            if (k == 0 ? magnitude != std::floor(magnitude) : scaled / kTens[k] != magnitude)
                continue;
            char digits[24];
            const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(scaled)).ptr;
            // Taken before trailing zeros go, so the size of the number is kept: 1200 leaves the
            // digits "12" with point 4, and two zeros are put back below. Zero or less means that
            // the value is under 1.
            const int point = int(end - digits) - k;  // digits before the decimal point
            // Stops at the latest on the first digit, which is not zero because the scaled figure
            // is at least 1.
            while (end[-1] == '0')
                --end;
            const int len = int(end - digits);
            if (value < 0)
                out.append('-');
            if (point >= len) {
                out.append(digits, len);
                for (int i = len; i < point; ++i)
                    out.append('0');
            } else if (point > 0) {
                out.append(digits, point);
                out.append('.');
                out.append(digits + point, len - point);
            } else {
                out.append('0');
                out.append('.');
                // 0.05 is found at k = 2 with the digit "5" and point -1, so one zero goes between
                // the decimal point and the 5.
                for (int i = 0; i < -point; ++i)
                    out.append('0');
                out.append(digits, len);
            }
            return;
        }
    }
    // Reached by zero, by figures too large and by those with more decimals, such as the sum of
    // 0.1 and 0.2, which is not the double 0.3.
    if (std::isfinite(value)) {
        appendNumberText(fromDouble(value), 15, true, out);
        return;
    }
    const QByteArray text = nonFiniteText(value).toLatin1();
    out.append(text.constData(), text.size());
}

QString CStr(const QVariant& value)
{
    if (isNullValue(value))
        return {};
    const int type = value.typeId();
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isSignedInteger(type))
        return QString::number(value.toLongLong());
    if (isUnsignedInteger(type))
        return QString::number(value.toULongLong());
    if (type == QMetaType::Double) {
        QVarLengthArray<char, 64> text;
        appendCStr(value.toDouble(), text);
        return QString::fromLatin1(text.data(), text.size());
    }
    if (type == QMetaType::Float) {
        const float f = value.toFloat();
        // A float keeps 7 digits, since widened to 15 the float 0.1 would read 0.100000001490116.
        return std::isfinite(f) ? numberText(fromFloat(f), 7, true) : nonFiniteText(f);
    }
    VbDate date;
    // This takes date and time types but reads no text, so a date held as text goes on to textOf.
    if (dateFromVariant(value, date))
        return generalDateText(date);
    if (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime)
        return {}; // an invalid date holds nothing
    return textOf(value);
}

QString Str(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    Decimal d = fromDouble(value);
    const bool negative = d.negative;
    // The sign is taken off so that the lead is a minus or a blank, and the digits are written the
    // same way for both.
    d.negative = false;
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + numberText(d, 15, false);
}

QString Format(const QVariant& value, const QString& format)
{
    if (format.isEmpty())
        return CStr(value);
    QString custom;
    const Named kind = namedFormat(format, custom);
    switch (kind) {
    case Named::None:
        break;
    case Named::Custom:
        // Runs once more only, because none of the patterns in the table is itself a name.
        return Format(value, custom);
    case Named::GeneralDate: {
        VbDate date;
        if (isNullValue(value))
            return {};
        // A real date is tried first, then a text that reads as one, and last a number as a serial
        // date: 1.5 gives "12/31/1899 12:00:00 PM".
        if (dateFromVariant(value, date) || (isTextType(value.typeId()) && parseDateText(textOf(value), date)))
            return generalDateText(date);
        NumberValue number;
        if (toNumber(value, number) == NumberSource::Number) {
            Decimal serial = number.decimal;
            serial.negative = number.negative;
            if (dateFromSerial(toDouble(serial), date))
                return generalDateText(date);
        }
        // A number outside the serial range, or a text that is neither date nor number, keeps its
        // plain text.
        return CStr(value);
    }
    case Named::GeneralNumber:
    case Named::YesNo:
    case Named::TrueFalse:
    case Named::OnOff: {
        NumberValue number;
        switch (toNumber(value, number)) {
        case NumberSource::Null:
            return {};
        case NumberSource::NotANumber:
            return textOf(value);
        case NumberSource::Number:
            break;
        }
        // Only zero is the negative answer, so -1 and 2 both give "Yes".
        if (kind == Named::YesNo)
            return number.zero ? QStringLiteral("No") : QStringLiteral("Yes");
        if (kind == Named::TrueFalse)
            return number.zero ? QStringLiteral("False") : QStringLiteral("True");
        if (kind == Named::OnOff)
            return number.zero ? QStringLiteral("Off") : QStringLiteral("On");
        return decimalText(number);
    }
    }
    switch (classify(format)) {
    case FormatKind::Date:
        return formatDate(value, format);
    case FormatKind::Text:
        return formatText(value, format);
    case FormatKind::Number:
        break;
    }
    return formatNumber(value, format);
}

double RoundHalfUp(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    // The double nearest 1.005 lies just below it, so rounding the binary value at 2 decimals
    // would give 1. In 15 digits it is a true half and goes up.
    return toDouble(rounded(fromDouble(value), decimals, Halves::Up));
}

QVariant RoundHalfUp(const QVariant& value, int decimals, bool* ok)
{
    // Set at the start, so Null counts as success; only a value that is no number turns it false.
    if (ok)
        *ok = true;
    // Handed back as it came, so a typed Null keeps its type.
    if (isNullValue(value))
        return value;
    bool isNumber = false;
    const double number = CDbl(value, &isNumber);
    if (!isNumber) {
        if (ok)
            *ok = false;
        return {};
    }
    return RoundHalfUp(number, decimals);
}

} // namespace vb
