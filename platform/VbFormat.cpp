#include "platform/VbFormat.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <limits>
#include <string>
#include <vector>

namespace vb {
namespace {

// Every conversion here goes through std::to_chars/from_chars and fixed English names, never
// through printf, strtod or QLocale, so neither the C locale nor QLocale::setDefault reaches it.

// value = 0.digits x 10^point; digits carry no leading or trailing zeros, empty digits is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
    bool isZero() const { return digits.empty(); }
};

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
Decimal fromDouble(double value, int significant = 15)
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
Decimal roundSignificant(Decimal d, int significant);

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

enum class Halves { AwayFromZero, Up };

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
QString numberText(const Decimal& d, int significant, bool leadingZero)
{
    if (d.isZero())
        return QStringLiteral("0");
    const int len = static_cast<int>(d.digits.size());
    const bool fixed = d.point > 0 ? d.point <= significant : len - d.point <= significant;
    std::string out = d.negative ? "-" : "";
    if (fixed) {
        if (d.point >= len) {
            out += d.digits + std::string(static_cast<size_t>(d.point - len), '0');
        } else if (d.point > 0) {
            out.append(d.digits, 0, static_cast<size_t>(d.point));
            out += '.';
            out.append(d.digits, static_cast<size_t>(d.point));
        } else {
            out += leadingZero ? "0." : ".";
            out.append(static_cast<size_t>(-d.point), '0');
            out += d.digits;
        }
    } else {
        out += d.digits[0];
        if (len > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        const int exponent = d.point - 1;
        out += exponent < 0 ? "E-" : "E+";
        const std::string e = std::to_string(std::abs(exponent));
        out += (e.size() < 2 ? "0" : "") + e;
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("-1.#IND");
    return value < 0 ? QStringLiteral("-1.#INF") : QStringLiteral("1.#INF");
}

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

const QDate kZeroDate(1899, 12, 30);

// VB's Date: a calendar day and the seconds since its midnight.
struct VbDate {
    QDate date;
    int seconds = 0;
};

VbDate makeDate(const QDate& date, const QTime& time)
{
    VbDate d{date, 0};
    if (time.isValid()) {
        d.seconds = time.msecsSinceStartOfDay() / 1000 + (time.msec() >= 500 ? 1 : 0);
        if (d.seconds >= 86400) {
            d.seconds -= 86400;
            d.date = d.date.addDays(1);
        }
    }
    return d;
}

// Serial dates: whole days since 12/30/1899, the fraction the time of day (also for negatives).
bool dateFromSerial(double serial, VbDate& out)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 2958466.0 + 693594.0)
        return false;
    double whole = 0.0;
    const double fraction = std::modf(serial, &whole);
    out.date = kZeroDate.addDays(static_cast<qint64>(whole));
    out.seconds = static_cast<int>(std::llround(std::fabs(fraction) * 86400.0));
    if (out.seconds >= 86400) {
        out.seconds -= 86400;
        out.date = out.date.addDays(serial < 0 ? -1 : 1);
    }
    return out.date.isValid();
}

double serialFromDate(const VbDate& d)
{
    const double days = static_cast<double>(kZeroDate.daysTo(d.date));
    const double fraction = d.seconds / 86400.0;
    return days < 0 ? days - fraction : days + fraction;
}

int twoDigitYear(int yy)
{
    return yy < 30 ? 2000 + yy : 1900 + yy;
}

int hour24(int hour, const QString& ampm)
{
    if (ampm.isEmpty())
        return hour;
    const bool pm = ampm.startsWith(QLatin1Char('P'), Qt::CaseInsensitive);
    if (hour == 12)
        return pm ? 12 : 0;
    return pm ? hour + 12 : hour;
}

// Date texts the system meets: ISO-8601 as stored, "M/d/yyyy[ h:mm[:ss][ AM]]" and a bare time.
bool parseDateText(const QString& text, VbDate& out)
{
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?(?:Z|[+-]\d{2}:?\d{2})?)?$)"));
    static const QRegularExpression us(QStringLiteral(
        R"(^(\d{1,2})/(\d{1,2})/(\d{4}|\d{2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?$)"));
    static const QRegularExpression timeOnly(
        QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?$)"));
    const QString s = text.trimmed();
    QDate date;
    int h = 0, m = 0, sec = 0;
    QString ampm;
    if (auto match = iso.match(s); match.hasMatch()) {
        date = QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        h = match.captured(4).toInt();
        m = match.captured(5).toInt();
        sec = match.captured(6).toInt();
    } else if (auto match = us.match(s); match.hasMatch()) {
        int year = match.captured(3).toInt();
        if (match.captured(3).size() == 2)
            year = twoDigitYear(year);
        date = QDate(year, match.captured(1).toInt(), match.captured(2).toInt());
        h = match.captured(4).toInt();
        m = match.captured(5).toInt();
        sec = match.captured(6).toInt();
        ampm = match.captured(7);
    } else if (auto match = timeOnly.match(s); match.hasMatch()) {
        date = kZeroDate;
        h = match.captured(1).toInt();
        m = match.captured(2).toInt();
        sec = match.captured(3).toInt();
        ampm = match.captured(4);
    } else {
        return false;
    }
    if (!ampm.isEmpty() && (h < 1 || h > 12))
        return false;
    const QTime time(hour24(h, ampm), m, sec);
    if (!date.isValid() || !time.isValid())
        return false;
    out = makeDate(date, time);
    return true;
}

bool dateFromVariant(const QVariant& value, VbDate& out)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        out = makeDate(value.toDate(), QTime(0, 0));
        return out.date.isValid();
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        out = makeDate(dt.date(), dt.time());
        return out.date.isValid();
    }
    case QMetaType::QTime:
        out = makeDate(kZeroDate, value.toTime());
        return value.toTime().isValid();
    default:
        return false;
    }
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

int hour12(int hour)
{
    return hour % 12 == 0 ? 12 : hour % 12;
}

QString timeText(int seconds)
{
    const int h = seconds / 3600;
    return QString::number(hour12(h)) + QLatin1Char(':') + twoDigits(seconds / 60 % 60) + QLatin1Char(':') +
           twoDigits(seconds % 60) + (h < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString shortDateText(const QDate& d)
{
    return QString::number(d.month()) + QLatin1Char('/') + QString::number(d.day()) + QLatin1Char('/') +
           QString::number(d.year());
}

// General Date: the date, its time when not midnight, only the time on day zero.
QString generalDateText(const VbDate& d)
{
    if (d.date == kZeroDate)
        return timeText(d.seconds);
    QString text = shortDateText(d.date);
    if (d.seconds != 0)
        text += QLatin1Char(' ') + timeText(d.seconds);
    return text;
}

bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

bool isSignedInteger(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

bool isUnsignedInteger(int type)
{
    switch (type) {
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isTextType(int type)
{
    return type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar;
}

QString textOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

double hexOrOctalValue(unsigned long long magnitude)
{
    // VB gives an Integer for up to &HFFFF and a Long up to &HFFFFFFFF, so &HFFFF is -1.
    if (magnitude <= 0xFFFFULL)
        return static_cast<qint16>(static_cast<quint16>(magnitude));
    if (magnitude <= 0xFFFFFFFFULL)
        return static_cast<qint32>(static_cast<quint32>(magnitude));
    return static_cast<double>(magnitude);
}

// Reads "&H..." / "&O..." from position i of s; false when there is no radix prefix.
// digitCount tells how many digits followed the prefix.
bool readRadix(const std::string& s, size_t& i, double& value, int& digitCount)
{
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
        if (digit < 0 || digit >= base)
            break;
        if (magnitude < (1ULL << 60))
            magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        ++digitCount;
        ++i;
    }
    value = hexOrOctalValue(magnitude);
    return true;
}

double parseDecimalText(const std::string& number)
{
    double value = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small gives zero.
        const auto e = number.find_first_of("eE");
        const std::string mantissa = number.substr(0, e);
        int exponent = e == std::string::npos ? 0 : parseInt(number.data() + e + 1, number.data() + number.size());
        const auto dot = mantissa.find('.');
        const auto firstDigit = mantissa.find_first_of("123456789");
        const long intDigits = static_cast<long>(dot == std::string::npos ? mantissa.size() : dot) -
                               static_cast<long>(firstDigit == std::string::npos ? 0 : firstDigit);
        value = (exponent + intDigits > 0) ? HUGE_VAL : 0.0;
    }
    return value;
}

std::string asciiOf(const QString& text)
{
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (const QChar c : text)
        s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f';
    return s;
}

// The invariant number parse behind CDbl: "1,234.50", "(12.00)", " 12 ", "$1,234", "12-", "1E3", "&H1F".
bool parseNumberText(const QString& text, double& out)
{
    std::string s = asciiOf(text.trimmed());
    bool negative = false;
    bool signSeen = false;
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        s = asciiOf(QString::fromLatin1(s.substr(1, s.size() - 2)).trimmed());
        negative = signSeen = true;
        if (!s.empty() && (s.front() == '-' || s.front() == '+'))
            return false;
    }
    size_t i = 0;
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
    if (!digits)
        return false;
    if (i < s.size() && std::strchr("eEdD", s[i]) != nullptr) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        const size_t start = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            exponent += s[j++];
        if (j == start)
            return false;
        number += exponent;
        i = j;
    }
    if (!signSeen && i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i != s.size())
        return false;
    value = parseDecimalText(number);
    if (!std::isfinite(value))
        return false;
    out = (negative && value != 0.0) ? -value : value;
    return true;
}

// A number as VB's formatter sees it: exact for integers, 15 digits for a Double.
struct NumberValue {
    Decimal decimal;
    bool negative = false;
    bool zero = true;
};

NumberValue numberValue(const Decimal& d)
{
    NumberValue n;
    n.decimal = d;
    n.negative = d.negative;
    n.zero = d.isZero();
    n.decimal.negative = false;
    return n;
}

enum class NumberSource { Number, NotANumber, Null };

NumberSource toNumber(const QVariant& value, NumberValue& out)
{
    if (isNullValue(value))
        return NumberSource::Null;
    const int type = value.typeId();
    VbDate date;
    if (type == QMetaType::Bool)
        out = numberValue(fromSigned(value.toBool() ? -1 : 0));
    else if (isSignedInteger(type))
        out = numberValue(fromSigned(value.toLongLong()));
    else if (isUnsignedInteger(type))
        out = numberValue(fromUnsigned(value.toULongLong(), false));
    else if (type == QMetaType::Float)
        out = numberValue(fromFloat(value.toFloat()));
    else if (type == QMetaType::Double)
        out = numberValue(fromDouble(value.toDouble()));
    else if (dateFromVariant(value, date))
        out = numberValue(fromDouble(serialFromDate(date)));
    else {
        double d = 0.0;
        if (!parseNumberText(textOf(value), d))
            return NumberSource::NotANumber;
        out = numberValue(fromDouble(d));
    }
    return NumberSource::Number;
}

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
    sections << current;
    return sections;
}

enum class FormatKind { Number, Date, Text };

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
    if (digit)
        return FormatKind::Number;
    if (date)
        return FormatKind::Date;
    return text ? FormatKind::Text : FormatKind::Number;
}

struct NumberToken {
    enum Type { Literal, IntDigit, FracDigit, Point, Exponent, Skip } type;
    QString text;
};

struct NumberSection {
    std::vector<NumberToken> tokens;
    int intCount = 0;
    int fracCount = 0;
    int firstIntZero = -1;
    int lastFracZero = -1;
    bool thousands = false;
    int scale = 0;
    int percent = 0;
    bool point = false;
    bool exponent = false;
    QChar exponentChar;
    bool exponentPlus = false;
    int exponentZeros = 0;
};

NumberSection parseNumberSection(const QString& section)
{
    NumberSection ns;
    struct Comma {
        size_t token;
        int intIndex;
    };
    std::vector<Comma> commas;
    auto literal = [&](const QString& text) { ns.tokens.push_back({NumberToken::Literal, text}); };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            literal(section.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size())
                literal(QString(section[++i]));
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (ns.exponent) {
                if (c == QLatin1Char('0'))
                    ++ns.exponentZeros;
            } else if (ns.point) {
                if (c == QLatin1Char('0'))
                    ns.lastFracZero = ns.fracCount;
                ++ns.fracCount;
                ns.tokens.push_back({NumberToken::FracDigit, {}});
            } else {
                if (c == QLatin1Char('0') && ns.firstIntZero < 0)
                    ns.firstIntZero = ns.intCount;
                ++ns.intCount;
                ns.tokens.push_back({NumberToken::IntDigit, {}});
            }
        } else if (c == QLatin1Char('.') && !ns.point && !ns.exponent) {
            ns.point = true;
            ns.tokens.push_back({NumberToken::Point, {}});
        } else if (c == QLatin1Char(',') && !ns.point && !ns.exponent) {
            commas.push_back({ns.tokens.size(), ns.intCount});
            ns.tokens.push_back({NumberToken::Skip, {}});
        } else if (c == QLatin1Char('%')) {
            ++ns.percent;
            literal(QStringLiteral("%"));
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !ns.exponent && i + 1 < section.size() &&
                   (section[i + 1] == QLatin1Char('+') || section[i + 1] == QLatin1Char('-')) &&
                   ns.intCount + ns.fracCount > 0) {
            ns.exponent = true;
            ns.exponentChar = c;
            ns.exponentPlus = section[++i] == QLatin1Char('+');
            ns.tokens.push_back({NumberToken::Exponent, {}});
        } else {
            literal(QString(c));
        }
    }
    // A comma between digit placeholders groups thousands; one right after the last divides by 1000.
    for (const Comma& comma : commas) {
        if (comma.intIndex > 0 && comma.intIndex < ns.intCount)
            ns.thousands = true;
        else if (comma.intIndex > 0 && comma.intIndex == ns.intCount)
            ++ns.scale;
        else
            ns.tokens[comma.token] = {NumberToken::Literal, QStringLiteral(",")};
    }
    return ns;
}

QString renderNumber(const NumberSection& ns, Decimal value, bool minus)
{
    value.negative = false;
    value.point += 2 * ns.percent - 3 * ns.scale;
    int exponent = 0;
    if (ns.exponent) {
        if (!value.isZero()) {
            const int wantPoint = ns.intCount > 0 ? ns.intCount : 0;
            exponent = value.point - wantPoint;
            value.point = wantPoint;
            value = rounded(value, ns.fracCount, Halves::AwayFromZero);
            if (value.point > wantPoint) {
                ++exponent;
                value.point = wantPoint;
            }
        }
    } else {
        value = rounded(value, ns.fracCount, Halves::AwayFromZero);
    }
    if (value.isZero())
        value.point = 0;

    std::string intDigits;
    if (value.point > 0) {
        intDigits = value.digits.substr(0, static_cast<size_t>(value.point));
        intDigits.resize(static_cast<size_t>(value.point), '0');
    }
    const int minInt = ns.firstIntZero >= 0 ? ns.intCount - ns.firstIntZero : 0;
    if (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(0, static_cast<size_t>(minInt) - intDigits.size(), '0');
    const int n = static_cast<int>(intDigits.size());

    std::string frac(static_cast<size_t>(ns.fracCount), '0');
    for (int k = 0; k < ns.fracCount; ++k) {
        const int index = value.point + k;
        if (index >= 0 && index < static_cast<int>(value.digits.size()))
            frac[static_cast<size_t>(k)] = value.digits[static_cast<size_t>(index)];
    }
    int fracShown = ns.lastFracZero + 1;
    for (int k = ns.fracCount - 1; k >= fracShown; --k)
        if (frac[static_cast<size_t>(k)] != '0') {
            fracShown = k + 1;
            break;
        }

    QString out = minus ? QStringLiteral("-") : QString();
    auto emitDigit = [&](int t) {
        out += QLatin1Char(intDigits[static_cast<size_t>(t)]);
        const int r = n - 1 - t;
        if (ns.thousands && r > 0 && r % 3 == 0)
            out += QLatin1Char(',');
    };
    int intSlot = 0, fracSlot = 0;
    for (const NumberToken& token : ns.tokens) {
        switch (token.type) {
        case NumberToken::Literal:
            out += token.text;
            break;
        case NumberToken::IntDigit:
            if (intSlot == 0) {
                for (int t = 0; t <= n - ns.intCount; ++t)
                    emitDigit(t);
            } else {
                const int t = n - ns.intCount + intSlot;
                if (t >= 0)
                    emitDigit(t);
            }
            ++intSlot;
            break;
        case NumberToken::Point:
            if (ns.intCount == 0)
                for (int t = 0; t < n; ++t)
                    emitDigit(t);
            out += QLatin1Char('.');
            break;
        case NumberToken::FracDigit:
            if (fracSlot < fracShown)
                out += QLatin1Char(frac[static_cast<size_t>(fracSlot)]);
            ++fracSlot;
            break;
        case NumberToken::Exponent:
            out += ns.exponentChar;
            if (exponent < 0)
                out += QLatin1Char('-');
            else if (ns.exponentPlus)
                out += QLatin1Char('+');
            out += QString::number(std::abs(exponent)).rightJustified(ns.exponentZeros, QLatin1Char('0'));
            break;
        case NumberToken::Skip:
            break;
        }
    }
    return out;
}

// Sections are positive;negative;zero;null. An explicit negative section brings its own sign
// (parentheses, a blank) and no "-" is added. The section follows the unrounded value, so
// -0.001 under "#,##0.00;(#,##0.00)" shows "(0.00)" and under "0.00" shows "-0.00", as VB does.
QString formatNumber(const QVariant& value, const QString& format)
{
    const QStringList sections = splitSections(format);
    NumberValue number;
    switch (toNumber(value, number)) {
    case NumberSource::Null:
        return sections.size() >= 4 ? renderNumber(parseNumberSection(sections[3]), Decimal{}, false) : QString();
    case NumberSource::NotANumber:
        return textOf(value);
    case NumberSource::Number:
        break;
    }
    QString section = sections[0];
    bool minus = false;
    if (number.zero) {
        if (sections.size() >= 3 && !sections[2].isEmpty())
            section = sections[2];
    } else if (number.negative) {
        if (sections.size() >= 2 && !sections[1].isEmpty())
            section = sections[1];
        else
            minus = true;
    }
    return renderNumber(parseNumberSection(section), number.decimal, minus);
}

int weekday(const QDate& d)
{
    return d.dayOfWeek() % 7 + 1; // Sunday is 1
}

QString longDateText(const QDate& d)
{
    return QString::fromLatin1(kDayNames[weekday(d) - 1]) + QStringLiteral(", ") +
           QString::fromLatin1(kMonthNames[d.month() - 1]) + QLatin1Char(' ') + twoDigits(d.day()) +
           QStringLiteral(", ") + QString::number(d.year());
}

qsizetype runLength(const QString& s, qsizetype i)
{
    qsizetype j = i;
    while (j < s.size() && s[j].toLower() == s[i].toLower())
        ++j;
    return j - i;
}

bool matchesAt(const QString& s, qsizetype i, const QString& word)
{
    return s.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// "m" and "mm" are minutes right after an hour token, otherwise the month.
QString renderDate(const QString& section, const VbDate& d)
{
    const int hour = d.seconds / 3600;
    const int minute = d.seconds / 60 % 60;
    const int second = d.seconds % 60;
    bool twelveHour = false;
    {
        bool quoted = false;
        for (qsizetype i = 0; i < section.size(); ++i) {
            if (section[i] == QLatin1Char('"'))
                quoted = !quoted;
            else if (!quoted && section[i] == QLatin1Char('\\'))
                ++i;
            else if (!quoted && (matchesAt(section, i, QStringLiteral("AM/PM")) ||
                                 matchesAt(section, i, QStringLiteral("A/P")) ||
                                 matchesAt(section, i, QStringLiteral("AMPM"))))
                twelveHour = true;
        }
    }
    const int shownHour = twelveHour ? hour12(hour) : hour;
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        const QChar lower = c.toLower();
        bool hourToken = false;
        if (c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            out += section.mid(i + 1, stop - i - 1);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size())
                out += section[++i];
            continue;
        }
        if (matchesAt(section, i, QStringLiteral("AM/PM")) || matchesAt(section, i, QStringLiteral("A/P"))) {
            const bool full = matchesAt(section, i, QStringLiteral("AM/PM"));
            QString mark = hour < 12 ? QStringLiteral("A") : QStringLiteral("P");
            if (full)
                mark += QLatin1Char('M');
            out += c.isLower() ? mark.toLower() : mark;
            i += full ? 4 : 2;
        } else if (matchesAt(section, i, QStringLiteral("AMPM"))) {
            out += hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 3;
        } else if (lower == QLatin1Char('d')) {
            const qsizetype run = std::min<qsizetype>(runLength(section, i), 6);
            switch (run) {
            case 1: out += QString::number(d.date.day()); break;
            case 2: out += twoDigits(d.date.day()); break;
            case 3: out += QString::fromLatin1(kDayNames[weekday(d.date) - 1]).left(3); break;
            case 4: out += QString::fromLatin1(kDayNames[weekday(d.date) - 1]); break;
            case 5: out += shortDateText(d.date); break;
            default: out += longDateText(d.date); break;
            }
            i += run - 1;
        } else if (lower == QLatin1Char('m')) {
            const qsizetype run = std::min<qsizetype>(runLength(section, i), 4);
            if (run <= 2 && afterHour)
                out += run == 1 ? QString::number(minute) : twoDigits(minute);
            else if (run == 1)
                out += QString::number(d.date.month());
            else if (run == 2)
                out += twoDigits(d.date.month());
            else if (run == 3)
                out += QString::fromLatin1(kMonthNames[d.date.month() - 1]).left(3);
            else
                out += QString::fromLatin1(kMonthNames[d.date.month() - 1]);
            i += run - 1;
        } else if (lower == QLatin1Char('y')) {
            const qsizetype run = runLength(section, i);
            if (run >= 4) {
                out += QString::number(d.date.year());
                i += 3;
            } else if (run >= 2) {
                out += twoDigits(d.date.year() % 100);
                i += 1;
            } else {
                out += QString::number(d.date.dayOfYear());
            }
        } else if (lower == QLatin1Char('h')) {
            const qsizetype run = std::min<qsizetype>(runLength(section, i), 2);
            out += run == 1 ? QString::number(shownHour) : twoDigits(shownHour);
            i += run - 1;
            hourToken = true;
        } else if (lower == QLatin1Char('n')) {
            const qsizetype run = std::min<qsizetype>(runLength(section, i), 2);
            out += run == 1 ? QString::number(minute) : twoDigits(minute);
            i += run - 1;
        } else if (lower == QLatin1Char('s')) {
            const qsizetype run = std::min<qsizetype>(runLength(section, i), 2);
            out += run == 1 ? QString::number(second) : twoDigits(second);
            i += run - 1;
        } else if (lower == QLatin1Char('w')) {
            const qsizetype run = std::min<qsizetype>(runLength(section, i), 2);
            if (run == 1) {
                out += QString::number(weekday(d.date));
            } else {
                const int jan1 = weekday(QDate(d.date.year(), 1, 1));
                out += QString::number((d.date.dayOfYear() - 1 + jan1 - 1) / 7 + 1);
            }
            i += run - 1;
        } else if (lower == QLatin1Char('q')) {
            out += QString::number((d.date.month() - 1) / 3 + 1);
        } else if (lower == QLatin1Char('c')) {
            out += generalDateText(d);
        } else if (lower == QLatin1Char('t') && runLength(section, i) >= 5) {
            out += timeText(d.seconds);
            i += 4;
        } else {
            out += c;
            continue; // literals leave the hour context alone
        }
        afterHour = hourToken;
    }
    return out;
}

QString formatDate(const QVariant& value, const QString& format)
{
    if (isNullValue(value))
        return {};
    VbDate date;
    if (!dateFromVariant(value, date)) {
        const bool text = isTextType(value.typeId());
        if (!(text && parseDateText(textOf(value), date))) {
            NumberValue number;
            if (toNumber(value, number) != NumberSource::Number)
                return textOf(value);
            Decimal serial = number.decimal;
            serial.negative = number.negative;
            if (!dateFromSerial(toDouble(serial), date))
                return CStr(value);
        }
    }
    return renderDate(splitSections(format).constFirst(), date);
}

// "@" takes one character or a blank, "&" one character or nothing; short texts are
// right-aligned, the rest of a long text goes with the last placeholder.
QString formatText(const QVariant& value, const QString& format)
{
    const QStringList sections = splitSections(format);
    QString text = isNullValue(value) ? QString() : CStr(value);
    const QString section = (text.isEmpty() && sections.size() >= 2) ? sections[1] : sections[0];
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
    if (upper)
        text = text.toUpper();
    else if (lower)
        text = text.toLower();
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
    d.negative = number.negative;
    return numberText(d, 15, true);
}

} // namespace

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
        const double d = value.toDouble();
        return std::isfinite(d) ? numberText(fromDouble(d), 15, true) : nonFiniteText(d);
    }
    if (type == QMetaType::Float) {
        const float f = value.toFloat();
        return std::isfinite(f) ? numberText(fromFloat(f), 7, true) : nonFiniteText(f);
    }
    VbDate date;
    if (dateFromVariant(value, date))
        return generalDateText(date);
    if (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime)
        return {}; // an invalid date holds nothing
    return textOf(value);
}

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
    if (i < s.size() && std::strchr("eEdD", s[i]) != nullptr) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        const size_t start = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            exponent += s[j++];
        if (j > start)
            number += exponent;
    }
    const bool negative = number[0] == '-';
    const double value = parseDecimalText(number.substr(number[0] == '-' || number[0] == '+' ? 1 : 0));
    return (negative && value != 0.0) ? -value : value;
}

double CDbl(const QVariant& value, bool* ok)
{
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

QString Str(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    Decimal d = fromDouble(value);
    const bool negative = d.negative;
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
        return Format(value, custom);
    case Named::GeneralDate: {
        VbDate date;
        if (isNullValue(value))
            return {};
        if (dateFromVariant(value, date) || (isTextType(value.typeId()) && parseDateText(textOf(value), date)))
            return generalDateText(date);
        NumberValue number;
        if (toNumber(value, number) == NumberSource::Number) {
            Decimal serial = number.decimal;
            serial.negative = number.negative;
            if (dateFromSerial(toDouble(serial), date))
                return generalDateText(date);
        }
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
    return toDouble(rounded(fromDouble(value), decimals, Halves::Up));
}

QVariant RoundHalfUp(const QVariant& value, int decimals, bool* ok)
{
    if (ok)
        *ok = true;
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
