/*
 * Reads dates from variants, texts and serial numbers into one form, a day and the whole seconds
 * since its midnight, and writes that form by a pattern or as general date text. Part seconds are
 * rounded, with a full day carried into the date, so the writing side can rely on seconds below
 * 86400. Day zero, 12/30/1899, doubles as the mark of a time without a date: a bare time is stored
 * on it, and the general text then shows the time alone.
 */
#include "platform/VbFormat.h"

#include "platform/VbFormatInternal.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace vb::detail {

namespace {

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first to match weekday(), which is 1 for Sunday; the index is that number less one.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

const QDate kZeroDate(1899, 12, 30);

// Rounds to the nearest second. 23:59:59.500 makes 86400 seconds, which becomes midnight of the
// next day. An invalid time counts as midnight.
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

// 29 gives 2029 and 30 gives 1930.
int twoDigitYear(int yy)
{
    return yy < 30 ? 2000 + yy : 1900 + yy;
}

// 12 AM is hour 0, 12 PM stays 12 and 1 PM is 13. With a mark, the hour must already be within 1
// to 12; without one it is taken as a 24-hour figure.
int hour24(int hour, const QString& ampm)
{
    if (ampm.isEmpty())
        return hour;
    const bool pm = ampm.startsWith(QLatin1Char('P'), Qt::CaseInsensitive);
    if (hour == 12)
        return pm ? 12 : 0;
    return pm ? hour + 12 : hour;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// Hours 0 and 12 both show as 12, and 13 shows as 1.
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

// Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0 and leaves the other
// days alone.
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

// Counts without regard to case, so "Mm" is a run of 2. The index must lie inside the text.
qsizetype runLength(const QString& s, qsizetype i)
{
    qsizetype j = i;
    while (j < s.size() && s[j].toLower() == s[i].toLower())
        ++j;
    return j - i;
}

// Near the end of the text mid() gives fewer characters, which simply do not match.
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
    // Looked for ahead of the main pass, because the mark usually stands after the hour it
    // changes: 13:05 under "h:mm AM/PM" has to start with 1.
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
    // Holds from an hour token to the next token, across literals such as ':'. In "mm/dd hh:mm"
    // the first "mm" is therefore the month and the last the minutes.
    bool afterHour = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        const QChar lower = c.toLower();
        bool hourToken = false;
        if (c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            // A quotation left open runs to the end of the section.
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
        // Tested before the single letters, or the M of the mark would be taken for a month.
        if (matchesAt(section, i, QStringLiteral("AM/PM")) || matchesAt(section, i, QStringLiteral("A/P"))) {
            const bool full = matchesAt(section, i, QStringLiteral("AM/PM"));
            QString mark = hour < 12 ? QStringLiteral("A") : QStringLiteral("P");
            if (full)
                mark += QLatin1Char('M');
            // The case of the mark's first letter decides the case of the output.
            out += c.isLower() ? mark.toLower() : mark;
            i += full ? 4 : 2;
        } else if (matchesAt(section, i, QStringLiteral("AMPM"))) {
            out += hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 3;
        } else if (lower == QLatin1Char('d')) {
            // Five letters give the short date and six the long one; a seventh starts a new token.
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
            // Three or more letters name the month even right after an hour.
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
            // Leaves the index on the token's last character, and the loop then steps past it.
            i += run - 1;
        } else if (lower == QLatin1Char('y')) {
            const qsizetype run = runLength(section, i);
            // Longer runs are taken in pieces: "yyy" gives the two-digit year, and its third
            // letter then stands alone as the day of the year.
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
                // Week 1 holds January 1 and weeks start on Sunday. 2024 began on a Monday (2), so
                // January 6 gives (5 + 1) / 7 + 1 = 1, and Sunday the 7th gives 2.
                const int jan1 = weekday(QDate(d.date.year(), 1, 1));
                out += QString::number((d.date.dayOfYear() - 1 + jan1 - 1) / 7 + 1);
            }
            i += run - 1;
        } else if (lower == QLatin1Char('q')) {
            out += QString::number((d.date.month() - 1) / 3 + 1);
        } else if (lower == QLatin1Char('c')) {
            out += generalDateText(d);
        } else if (lower == QLatin1Char('t') && runLength(section, i) >= 5) {
            // Fewer than five letters are no token and are copied as they are.
            out += timeText(d.seconds);
            i += 4;
        } else {
            out += c;
            continue; // literals leave the hour context alone
        }
        // Any token but an hour ends the context, so in "h:n:m" the last letter is the month.
        afterHour = hourToken;
    }
    return out;
}

} // namespace

// Serial dates: whole days since 12/30/1899, the fraction the time of day (also for negatives).
bool dateFromSerial(double serial, VbDate& out)
{
    // Checked before the cast below, which is undefined for a NaN or for a double beyond the
    // integer's range.
    if (!std::isfinite(serial) || std::fabs(serial) > 2958466.0 + 693594.0)
        return false;
    double whole = 0.0;
    // Both parts keep the sign: -1.25 splits into -1 and -0.25, which is 12/29/1899 at 6:00 AM.
    const double fraction = std::modf(serial, &whole);
    out.date = kZeroDate.addDays(static_cast<qint64>(whole));
    out.seconds = static_cast<int>(std::llround(std::fabs(fraction) * 86400.0));
    if (out.seconds >= 86400) {
        out.seconds -= 86400;
        // Before day zero a full day carries backward: -1.999999 rounds to 86400 seconds on day -1
        // and becomes midnight of day -2, as -2 itself does.
        out.date = out.date.addDays(serial < 0 ? -1 : 1);
    }
    return out.date.isValid();
}

double serialFromDate(const VbDate& d)
{
    const double days = static_cast<double>(kZeroDate.daysTo(d.date));
    const double fraction = d.seconds / 86400.0;
    // The mirror of dateFromSerial: before day zero the time is subtracted, so 12/29/1899 6:00 AM
    // gives -1.25 again.
    return days < 0 ? days - fraction : days + fraction;
}

// Date texts the system meets: ISO-8601 as stored, "M/d/yyyy[ h:mm[:ss][ AM]]" and a bare time.
bool parseDateText(const QString& text, VbDate& out)
{
    // A fraction of a second and a zone mark are accepted but not captured, so the clock time is
    // taken as written.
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
        // Groups that did not take part are empty and read as 0, so a date without a time is
        // midnight.
        h = match.captured(4).toInt();
        m = match.captured(5).toInt();
        sec = match.captured(6).toInt();
    } else if (auto match = us.match(s); match.hasMatch()) {
        int year = match.captured(3).toInt();
        // Judged by the digits written, not by the value, so a four-digit year is left alone.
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
    // Must come before hour24(), which would turn "0:30 PM" into a valid 12:30.
    if (!ampm.isEmpty() && (h < 1 || h > 12))
        return false;
    const QTime time(hour24(h, ampm), m, sec);
    // The patterns check digits only; a 2/30 or a 25:00 is caught here. `out` is written only on
    // success.
    if (!date.isValid() || !time.isValid())
        return false;
    out = makeDate(date, time);
    return true;
}

bool dateFromVariant(const QVariant& value, VbDate& out)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        // `out` is filled before its date is known to be valid, so callers may use it only when
        // the answer is true.
        out = makeDate(value.toDate(), QTime(0, 0));
        return out.date.isValid();
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        out = makeDate(dt.date(), dt.time());
        return out.date.isValid();
    }
    case QMetaType::QTime:
        out = makeDate(kZeroDate, value.toTime());
        // The time itself is asked, because makeDate() turns an invalid one into midnight on a
        // valid day.
        return value.toTime().isValid();
    default:
        return false;
    }
}

// General Date: the date, its time when not midnight, only the time on day zero.
QString generalDateText(const VbDate& d)
{
    // Midnight on day zero therefore reads "12:00:00 AM", with no date.
    if (d.date == kZeroDate)
        return timeText(d.seconds);
    QString text = shortDateText(d.date);
    if (d.seconds != 0)
        text += QLatin1Char(' ') + timeText(d.seconds);
    return text;
}

QString formatDate(const QVariant& value, const QString& format)
{
    if (isNullValue(value))
        return {};
    VbDate date;
    // A date type comes first, then date text, and last a number taken as a serial: 45000 under
    // "yyyy" gives 2023.
    if (!dateFromVariant(value, date)) {
        const bool text = isTextType(value.typeId());
        if (!(text && parseDateText(textOf(value), date))) {
            NumberValue number;
            // Text that is neither a date nor a number comes back unchanged.
            if (toNumber(value, number) != NumberSource::Number)
                return textOf(value);
            Decimal serial = number.decimal;
            serial.negative = number.negative;
            if (!dateFromSerial(toDouble(serial), date))
                return CStr(value);
        }
    }
    // Only the first section counts for a date.
    return renderDate(splitSections(format).constFirst(), date);
}

} // namespace vb::detail
