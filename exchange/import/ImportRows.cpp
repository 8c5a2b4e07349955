/*
 * Builds the SQL conditions and key texts with which the import's checks find and name rows, from
 * fixed lists of forms and child tables. Row matching goes through leaMatch: a child table first
 * takes the form it follows from matchedAs, and districtLevel then decides whether the school
 * counts. Form names are compared exactly, so callers pass them in upper case. Nothing is kept
 * between calls but constant lists, and only schemaHolds asks the database.
 */
#include "exchange/import/ImportRows.h"

#include "platform/Connection.h"

#include <QHash>

namespace tv::import {

const QStringList& fixedTables()
{
    static const QStringList tables{"EXPORT_FILE_INFO", "LEA_FORMS_STATUS", "VELK_FORM_NOTES",
                                    "VELKLEANOTES",     "COUNTYMODEL",      "IMPORTCONTACTINFO"};
    return tables;
}

bool districtLevel(const QString& upper)
{
    static const QStringList forms{"BRL_SD_CSP_NEW", "BRL_SD_NSCHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA",
                                   "GATE_ALL",       "ROCPSCHOOL",       "SELPAADAALLOC",   "SPEDTAXALLOC"};
    return forms.contains(upper);
}

QVector<ChildTable> childTables(const QString& parentUpper)
{
    static const QHash<QString, QVector<ChildTable>> children{
        {"INFANTFUNDING", {{"INFANTFUNDINGALLOCATION", true, true}, {"INFANTFUNDINGTRANSFER", true, true}}},
        {"ATTCSBGCOE", {{"ATTCSBGCOEADA", true, true}}},
        {"ATTCOE", {{"AECOE", false, true}}},
        {"SCICS", {{"SCICSTRACK", true, false}}},
    };
    return children.value(parentUpper);
}

QString parentOf(const QString& upper)
{
    // These names repeat the keys of childTables: a parent added there alone would have its
    // children taken for forms of their own here.
    for (const char* parent : {"INFANTFUNDING", "ATTCSBGCOE", "ATTCOE", "SCICS"})
        for (const ChildTable& child : childTables(QLatin1String(parent)))
            if (child.table == upper)
                return QLatin1String(parent);
    return {};
}

QString leaMatch(const QString& upper, const QString& r, const QString& l)
{
    // Plain equality matches no NULL, so a row lacking its county, year or period finds no import
    // row.
    QString match = QStringLiteral("%1.COUNTY_ID = %2.county AND %1.FISCAL_YEAR = %2.year AND %1.PERIOD_ID = %2.period AND ")
                        .arg(r, l);
    // With gate_own set and l.district 72610, a row of district 72611 matches at school 5 but not
    // at school 0. The own district's rows match whatever their school.
    if (upper == QLatin1String("GATE"))
        return match + QStringLiteral("(%1.SCHOOL_DISTRICT_ID = %2.district OR (%2.gate_own AND %1.SCHOOL_DISTRICT_ID <> "
                                      "%2.district AND %1.SCHOOL_ID <> 0))")
                           .arg(r, l);
    match += QStringLiteral("%1.SCHOOL_DISTRICT_ID = %2.district").arg(r, l);
    if (!districtLevel(upper))
        match += QStringLiteral(" AND %1.SCHOOL_ID = %2.school").arg(r, l);
    return match;
}

QString isGateSql(const QString& value)
{
    return QStringLiteral("CAST(%1 AS TEXT) = 'GATE' COLLATE NOCASE").arg(value);
}

bool schemaHolds(Connection& c, const QString& schema, const QString& table, const QString& column)
{
    if (column.isEmpty())
        return c.scalar(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
                            .arg(schema),
                        {table})
            .isValid();
    // A missing table yields no rows here, so the answer is false for it as for a missing column.
    return c.scalar(QStringLiteral("SELECT 1 FROM pragma_table_info(?, '%1') WHERE name = ? COLLATE NOCASE").arg(schema),
                    {table, column})
        .isValid();
}

QString matchedAs(const QString& parentUpper, const ChildTable& child)
{
    // AECOE has bySchool false, so it follows GATE_ALL, which districtLevel lists, and leaMatch
    // then leaves out the school.
    return child.bySchool ? parentUpper : QStringLiteral("GATE_ALL");  // GATE_ALL: a district's form
}

QString childMatch(const QString& parentUpper, const ChildTable& child, const QString& r, const QString& l)
{
    return leaMatch(matchedAs(parentUpper, child), r, l);
}

QString cdsCode(qint64 district, qint64 school)
{
    // Widths are minimums: 72610 and 123 give "72610 0000123", while a longer number is not cut.
    return QStringLiteral("%1 %2").arg(district, 5, 10, QLatin1Char('0')).arg(school, 7, 10, QLatin1Char('0'));
}

QString rowKeyText(const QStringList& keys, const QVariantList& values)
{
    QStringList parts;
    for (int i = 0; i < keys.size(); ++i) {
        // Past the end of a shorter list value() gives an invalid variant, shown as (empty).
        const QVariant v = values.value(i);
        parts << keys[i] + QLatin1Char(' ') + (v.isNull() ? QStringLiteral("(empty)") : tv::toStorage(v).toString());
    }
    return parts.join(QStringLiteral(", "));
}

QString keyList(const QStringList& columns, const QString& alias)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + tv::quoteIdentifier(c);
    return quoted.join(QStringLiteral(", "));
}

QString rowKeySql(const QStringList& keys, const QString& alias)
{
    // The literal NULL keeps the key's place in the SELECT, so the reason stays the second column.
    if (keys.isEmpty())
        return QStringLiteral("NULL");
    QStringList parts;
    // Without coalesce one NULL key value would make the whole joined text NULL.
    for (const QString& k : keys)
        parts << QStringLiteral("'%1 ' || coalesce(CAST(%2.%3 AS TEXT), '(empty)')").arg(k, alias, quoteIdentifier(k));
    return parts.join(QStringLiteral(" || ', ' || "));
}

} // namespace tv::import
