/*
 * Builds the text pieces of an export file's name and reads the version back out of such a name.
 * The name starts with the version, goes on with period, county and the logon's own district or
 * school, and ends with the start time. The version part written by build has to stay in the shape
 * versionOf matches, so the two change together. Two further functions cut raw phone and fax
 * digits into display form by fixed positions.
 */
#include "ExportFileName.h"

#include <QRegularExpression>

#include <tuple>

namespace ExportFileName {

namespace {
// Takes a valid date: its month runs from 1 to 12, so the index runs from 0 to 11.
QString month(const QDate& d)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QString::fromLatin1(names[d.month() - 1]);
}
// Pads to two figures and never cuts: 7 gives "07", 123 stays "123".
QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
QString time(const QTime& t) { return two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second()); }
// VB's Mid on a text shorter than the start gives an empty piece.
QString mid(const QString& s, int from, int count) { return s.mid(from, count); }
}  // namespace

QString stamp(const QDateTime& start)
{
    const QDate d = start.date();
    QString text = month(d) + QLatin1Char('_') + two(d.day()) + QLatin1Char('_') + QString::number(d.year())
                   + QLatin1Char('_') + time(start.time());
    // The time comes with colons, which Windows does not allow in file names.
    return text.replace(QLatin1Char(':'), QLatin1Char('_'));
}

QString logStamp(const QDateTime& start)
{
    const QDate d = start.date();
    return month(d) + QLatin1Char('-') + two(d.day()) + QLatin1Char('-') + QString::number(d.year())
           + QStringLiteral("  ") + time(start.time());
}

QString build(const Inputs& in)
{
    // Minor and revision stand side by side with no separator: 1 and 8 give "18".
    QString name = QStringLiteral("TallyvaneV") + QString::number(in.major) + QLatin1Char('_')
                   + QString::number(in.minor) + QString::number(in.revision);
    if (in.selpaExport)
        name += QStringLiteral("SELPA");
    name += QLatin1Char('_') + QString::number(in.reportPeriod);
    if (in.corrections)
        name += QLatin1Char('C');
    name += QLatin1Char('_') + QStringLiteral("%1").arg(in.countyId, 2, 10, QLatin1Char('0')) + QLatin1Char('_');
    // Groups 3 and 5 add their district, group 4 district and school; other groups stop at the
    // county. Version 3.1.8, period 2 with corrections, county 5, group 3 and district 1234 give
    // "V3_18_2C_05_1234_" before the stamp.
    switch (in.logonUserGroup) {
    case 3:
    case 5:
        name += QString::number(in.districtId) + QLatin1Char('_');
        break;
    case 4:
        name += QString::number(in.districtId) + QLatin1Char('_') + QString::number(in.schoolId) + QLatin1Char('_');
        break;
    default:
        break;
    }
    return name + stamp(in.start);
}

QString Version::text() const { return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision); }

bool Version::operator<(const Version& other) const
{
    // Compares as numbers from the major part down, so 3.1.9 comes before 3.1.10.
    return std::tie(major, minor, revision) < std::tie(other.major, other.minor, other.revision);
}

std::optional<Version> versionOf(const QString& fileName)
{
    // The product's name, "V", the major version, "_", then the minor as one figure and the revision.
    static const QRegularExpression named(QStringLiteral("^[A-Za-z]+V(\\d+)_(\\d)(\\d+)(?:SELPA)?_"));
    const QRegularExpressionMatch match = named.match(fileName);
    // At least two figures must follow the first underscore, so "V3_1_" names no version while
    // "V3_18SELPA_" gives 3.1.8.
    if (!match.hasMatch())
        return std::nullopt;
    return Version{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

Version thisVersion() { return {TV_VERSION_MAJOR, TV_VERSION_MINOR, TV_VERSION_PATCH}; }

QString phone(const QString& raw)
{
    return QLatin1Char('(') + mid(raw, 0, 3) + QLatin1Char(')') + mid(raw, 3, 3) + QLatin1Char('-') + mid(raw, 6, 4)
           + QStringLiteral(" * ") + mid(raw, 10, 4);
}

QString fax(const QString& raw)
{
    // Blanks matter only to this test; the pieces below are cut from the untrimmed text.
    if (raw.trimmed().isEmpty())
        return {};
    return QLatin1Char('(') + mid(raw, 0, 3) + QLatin1Char(')') + mid(raw, 3, 3) + QLatin1Char('-') + mid(raw, 6, 4);
}

}  // namespace ExportFileName
