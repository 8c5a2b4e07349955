/*
 * Turns the text of a file's field into a value of its column's type, and judges figures by the
 * limits of entry boxes and of the range the program keeps. columnValue() checks only the form of
 * a text: a whole number of eighteen digits passes there and is turned down by figureTaken(),
 * using the rule figureRules() derived for the column. A text that cannot be read gives an invalid
 * value and a reason in `why`; a figure that is taken gives an empty refusal. Quick readers for
 * plain figures and dates go first, and the slower Qt parsers see only what those leave.
 */
#include "exchange/ColumnValue.h"

#include "platform/Connection.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>

namespace tv::exchange {

// "TEXT(50)" gives 50. A type without a size, or with two numbers as in "DECIMAL(10,2)", gives 0,
// which columnValue() takes as no limit.
int declaredSize(const QString& declared)
{
    static const QRegularExpression size(QStringLiteral("\\((\\d+)\\)"));
    const auto m = size.match(declared);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QVector<FileColumn> fileColumns(Connection& connection, const QString& table)
{
    QVector<FileColumn> out;
    // The values are matched to the fields of FileColumn by position.
    for (const ColumnInfo& c : connection.columns(table))
        out.append({c.name, fieldTypeFromDeclared(c.declaredType), declaredSize(c.declaredType), c.primaryKeyPosition > 0});
    return out;
}

namespace {

// "M/d/yyyy" with nothing after it; an invalid date otherwise. The locale's parser works out the
// local time of every value, which costs a time-zone lookup each: too slow for a long file.
QDate plainDate(const QString& t)
{
    // Month, day and year, in the order they are written.
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (const QChar c : t) {
        if (c == u'/') {
            if (++part > 2)
                return {};
        } else if (c >= u'0' && c <= u'9') {
            // Stopping at four digits also keeps the sum in the next step far from overflowing.
            if (++digits[part] > 4)
                return {};
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
        } else {
            return {};
        }
    }
    // "3/5/2024" has 1, 1 and 4 digits and passes; "3/5/24" does not, so no century is ever
    // guessed.
    if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4)
        return {};
    // QDate itself is invalid for a day that does not exist, such as 2/30/2024.
    return QDate(parts[2], parts[0], parts[1]);
}

} // namespace

// Takes an optional minus, digits and at most one point with digits on both sides, such as
// "-12.50". False means only that the text is not of this plain form: a plus sign, an exponent or
// 32 or more characters are left to the caller's slower parser.
bool readPlainFigure(QStringView t, double* out)
{
    char plain[32];
    const qsizetype n = t.size();
    if (n == 0 || n >= qsizetype(sizeof plain))
        return false;
    // Digits on both sides of a point: "5." and ".5" are left to the locale.
    bool point = false;
    int digits = 0;  // in the current run
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ++digits;
        } else if (c == u'.' && !point && digits > 0) {
            point = true;
            // Counting starts anew after the point, so the test after the loop catches "5." as
            // well as a lone "-".
            digits = 0;
        } else if (c != u'-' || i != 0) {
            return false;
        }
        // Only digits, a point or a minus get this far, so narrowing to char loses nothing.
        plain[i] = char(c);
    }
    if (digits == 0)
        return false;
    const auto [end, error] = std::from_chars(plain, plain + n, *out);
    return error == std::errc() && end == plain + n;
}

// Rules are keyed by the column name in upper case; columns that hold no figures get no entry. A
// box of the table itself wins over one the form has for the same name, and a child table's
// decimal column with neither gets a default box. A whole-number column without a box is held to
// 32 bits alone.
QHash<QString, FigureRule> figureRules(const QString& formUpper, const QString& table, const QVector<FileColumn>& columns)
{
    const QString upper = table.toUpper();
    const bool child = upper != formUpper;
    const QHash<QString, EntryBoxLimit> own = entryBoxLimits(upper);
    const QHash<QString, EntryBoxLimit> form = child ? entryBoxLimits(formUpper) : QHash<QString, EntryBoxLimit>();
    QHash<QString, FigureRule> rules;
    for (const FileColumn& col : columns) {
        const bool decimal = col.type == FieldType::Double || col.type == FieldType::Currency;
        if (!decimal && col.type != FieldType::Integer && col.type != FieldType::YesNo)
            continue;
        const QString name = col.name.toUpper();
        FigureRule rule;
        rule.whole = !decimal;
        // A yes/no column has no figure box, whatever shares its name.
        if (col.type != FieldType::YesNo) {
            if (const auto box = own.constFind(name); box != own.cend()) {
                rule.boxed = true;
                rule.box = *box;
            } else if (const auto formBox = form.constFind(name); formBox != form.cend()) {
                rule.boxed = true;
                rule.box = *formBox;
            } else if (child && decimal && name != QLatin1String("CERT_KEY")) {
                // CERT_KEY is left out of the default and so keeps only the general bound.
                rule.boxed = true;
                rule.box = EntryBoxLimit{7, 2, true, true};
            }
        }
        rules.insert(name, rule);
    }
    return rules;
}

namespace {

// Exclusive on both sides. It lies below 2^53, so every whole number inside it is exact as a
// double.
constexpr double kKeptBound = 1e15;

QString rangeRefusal(const FigureRule& rule, const QString& quoted)
{
    return rule.whole ? QStringLiteral("\"%1\" is outside the range of figures the program keeps (whole numbers of 32 bits)")
                            .arg(quoted)
                      : QStringLiteral("\"%1\" is outside the range of figures the program keeps").arg(quoted);
}

} // namespace

// The 32-bit range comes first for whole columns, so 2147483648 is refused whatever the box
// allows. After that a box decides alone, and the general bound applies only to decimals without
// one.
bool figureTaken(const FigureRule& rule, qint64 whole)
{
    if (rule.whole && (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max()))
        return false;
    if (rule.boxed)
        return entryBoxFault(rule.box, whole) == BoxFault::None;
    return rule.whole || (whole > -qint64(kKeptBound) && whole < qint64(kKeptBound));
}

bool figureTaken(const FigureRule& rule, double real)
{
    // Written as a negated range so that NaN, for which every comparison is false, is refused.
    if (rule.whole && !(real >= double(std::numeric_limits<qint32>::min()) && real <= double(std::numeric_limits<qint32>::max())))
        return false;
    if (rule.boxed)
        return entryBoxFault(rule.box, real) == BoxFault::None;
    return rule.whole || (real > -kKeptBound && real < kKeptBound);
}

// Must follow the order of tests in figureTaken(). For 3000000000 in a boxed whole column the
// 32-bit range was the cause, so the range text is given; otherwise the box was, and its fault is
// named.
QString figureRefusal(const FigureRule& rule, qint64 whole, const QString& quoted)
{
    if (figureTaken(rule, whole))
        return {};
    const bool in32 = whole >= std::numeric_limits<qint32>::min() && whole <= std::numeric_limits<qint32>::max();
    if (rule.boxed && (!rule.whole || in32))
        return entryBoxFaultText(entryBoxFault(rule.box, whole), rule.box, quoted);
    return rangeRefusal(rule, quoted);
}

QString figureRefusal(const FigureRule& rule, double real, const QString& quoted)
{
    if (figureTaken(rule, real))
        return {};
    // False for NaN, so a whole column answers it with the range text.
    const bool in32 = real >= double(std::numeric_limits<qint32>::min()) && real <= double(std::numeric_limits<qint32>::max());
    if (rule.boxed && (!rule.whole || in32))
        return entryBoxFaultText(entryBoxFault(rule.box, real), rule.box, quoted);
    return rangeRefusal(rule, quoted);
}

QString exactFigureText(const QVariant& v)
{
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return QString::number(v.toLongLong());
    if (v.typeId() != QMetaType::Double)
        return v.toString();
    const double d = v.toDouble();
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (!std::isfinite(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Large enough for any finite double in fixed notation: the largest has 309 digits, and the
    // smallest start with over 300 zeros after the point.
    char buffer[400];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, done.ptr - buffer);
    // 0.1 stays "0.1", while 1e-50 would need 52 characters and is given as "1e-50".
    return text.size() > 40 ? QString::number(d, 'g', QLocale::FloatingPointShortest) : text;
}

// Numbers and dates are read without surrounding blanks, and an empty text is refused for them.
// Text columns get their text back untrimmed.
QVariant columnValue(const QString& text, const FileColumn& column, QString* why)
{
    const QString t = text.trimmed();
    switch (column.type) {
    case FieldType::Integer:
    case FieldType::YesNo: {
        // Besides the two words, a yes/no column takes any whole number as it stands: "True" gives
        // -1, but "1" gives 1.
        if (column.type == FieldType::YesNo) {
            if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return qint64(-1);
            if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return qint64(0);
        }
        // A sign and one to eighteen digits.
        const qsizetype start = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
        // Eighteen digits always fit in 64 bits, so toLongLong() cannot overflow. A sign alone
        // fails the first test.
        bool digits = t.size() > start && t.size() - start <= 18;
        for (qsizetype i = start; i < t.size() && digits; ++i)
            digits = t[i] >= u'0' && t[i] <= u'9';
        if (digits)
            return t.toLongLong();
        *why = QStringLiteral("\"%1\" is not a whole number").arg(text);
        return {};
    }
    case FieldType::Double:
    case FieldType::Currency: {
        double d = 0;
        bool ok = readPlainFigure(t, &d);
        if (!ok)
            d = QLocale::c().toDouble(t, &ok);
        // The finite test keeps out infinity and NaN, which the locale's parser can accept as
        // words.
        if (ok && std::isfinite(d))
            return d;
        *why = QStringLiteral("\"%1\" is not a number").arg(text);
        return {};
    }
    case FieldType::Date: {
        // The forms files carry most: "M/d/yyyy", read without the locale's date parser.
        const QDate plain = plainDate(t);
        if (plain.isValid()) {
            // The time stays at midnight and only the date digits are overwritten, from the right
            // with leading zeros: 3/5/2024 becomes "2024-03-05T00:00:00". plainDate() allows four
            // digits for the year, so it fits its place.
            char iso[] = "0000-00-00T00:00:00";
            const auto put = [&iso](int at, int value, int width) {
                for (int i = width - 1; i >= 0; --i, value /= 10)
                    iso[at + i] = char('0' + value % 10);
            };
            put(0, plain.year(), 4);
            put(5, plain.month(), 2);
            put(8, plain.day(), 2);
            return QString::fromLatin1(iso);
        }
        QDateTime when = QDateTime::fromString(t, Qt::ISODate);
        // Tried in turn only when the ISO form failed; the first format that reads the whole text
        // wins.
        for (const char* format : {"M/d/yyyy", "M/d/yyyy h:mm:ss AP", "M/d/yyyy H:mm:ss", "M/d/yyyy h:mm AP"}) {
            if (when.isValid())
                break;
            when = QLocale::c().toDateTime(t, QLatin1String(format));
        }
        if (when.isValid())
            return isoDateText(when);
        *why = QStringLiteral("\"%1\" is not a date").arg(text);
        return {};
    }
    case FieldType::Blob:
        *why = QStringLiteral("the column takes no text");
        return {};
    default:
        // The length counts blanks at both ends, since the text is kept with them. A text of
        // exactly the declared size passes.
        if (column.size > 0 && text.size() > column.size) {
            *why = QStringLiteral("the value is longer than %1 characters").arg(column.size);
            return {};
        }
        return text;
    }
}

} // namespace tv::exchange
