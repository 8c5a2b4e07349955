/*
 * Works out a placement cost estimate per LEA and stores it as one row per LEA, year and period in
 * a configured result table. Scope::of gathers the logon's values, scopeLeas turns them into a
 * list of LEAs, and run takes that list, checks the schema, reads every input once into hash
 * tables and then writes LEA by LEA in a single transaction. Result values travel as plain lists
 * matched to column names by position, so resultColumns, estimate and the key order must change
 * together. Database errors raised while run reads or writes reach the caller as RunError with the
 * names of the LEAs begun so far.
 */
#include "batch/PlacementEstimate.h"

#include "core/FiscalYearText.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/PreparedStatement.h"
#include "platform/VbFormat.h"

#include <QHash>

namespace placement {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
// The result table's attendance columns. They are filled by position from the four configured
// source columns, whatever those are called.
const QStringList kAdaColumns{QStringLiteral("ELEM1"), QStringLiteral("HIGH1"), QStringLiteral("ELEM2"),
                              QStringLiteral("HIGH2")};

bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

// Table and column names come from the configuration and cannot be bound as values, so they are
// quoted before they go into the SQL text.
QString q(const QString& name)
{
    return tv::quoteIdentifier(name);
}

// Placements are looked up with the real school, attendance and transfers by district only. For
// the latter the school stays 0 on both sides: county 1, district 2 gives "1/2/0" when the inputs
// are read and again when estimate looks them up.
QString leaKey(const QVariant& county, const QVariant& district, const QVariant& school = 0)
{
    return vb::CStr(county) + QLatin1Char('/') + vb::CStr(district) + QLatin1Char('/') + vb::CStr(school);
}

// The scope's condition on qor_leas, with its values bound.
struct Condition {
    QString sql;
    QVariantList values;
};

// The text starts with AND because scopeLeas appends it to a WHERE clause that already has
// conditions. A user group other than 2 and 3 gets no condition at all, so neither the LEA types
// nor the regions are restricted for it.
Condition scopeCondition(const Scope& scope)
{
    const QString types = QStringLiteral(" AND LEA_TYPE IN (3, 2, 5)");
    const QString bothRegions =
        QStringLiteral(" AND SELPA_AU_REGION IS NOT NULL AND SELPA_DISTRICTREGION IS NOT NULL");
    switch (scope.logonUserGroup) {
    case 2:
        // Both branches bind the logon's county; what differs is whether it is matched with the
        // administrative unit's county or with the LEA's own.
        if (scope.auCountyId == 0)
            return {types + QStringLiteral(" AND AU_COUNTY = ?") + bothRegions, {scope.countyId}};
        return {types + QStringLiteral(" AND COUNTY_ID = ?") + bothRegions, {scope.countyId}};
    case 3:
        // The region is compared as text, whatever type the column stores.
        if (scope.selpaAu)
            return {types + QStringLiteral(" AND CAST(SELPA_AU_REGION AS TEXT) = ?") + bothRegions, {scope.auRegion}};
        return {types + QStringLiteral(" AND SCHOOL_DISTRICT_ID = ? AND SELPA_DISTRICTREGION IS NOT NULL"),
                {scope.districtId}};
    default:
        return {};
    }
}

// Each configured table and column must exist before anything is read: a misspelt name is a
// clear failure, not an empty estimate.
void checkSchema(tv::Connection& db, const Config& config)
{
    // Takes the table's stored name first, since the configured one may be written differently.
    // Column names are compared without regard to case, as in SQL, so au_COUNTY also matches
    // AU_COUNTY.
    auto require = [&db](const QString& table, const QStringList& columns) {
        const QString stored = db.canonicalTable(table);
        if (stored.isEmpty())
            throw RunError(QStringLiteral("The database has no table %1.").arg(table), {});
        QStringList present;
        for (const tv::ColumnInfo& c : db.columns(stored))
            present << c.name;
        for (const QString& column : columns)
            if (!present.contains(column, Qt::CaseInsensitive))
                throw RunError(QStringLiteral("The table %1 has no column %2.").arg(table, column), {});
    };
    require(config.placementTable, {QStringLiteral("ADA"), config.costColumn, QStringLiteral("RelatedCosts")});
    require(config.resultTable, QStringList{QStringLiteral("DistrictName"), QStringLiteral("SELPA_AU_REGION"),
                                            QStringLiteral("SELPA_DISTRICTREGION"), QStringLiteral("au_COUNTY"),
                                            QStringLiteral("ADA"), config.costColumn, QStringLiteral("RelatedCosts"),
                                            config.totalAdaColumn, QStringLiteral("RevenueLimit"),
                                            QStringLiteral("Deduction"), config.subtotalColumn,
                                            QStringLiteral("Total")} +
                                    kAdaColumns);
    // readInputs takes the attendance from result positions 2 to 5 and estimate reads entries 0 to
    // 3, so any other number of columns would shift or miss values.
    if (config.attendance.columns.size() != 4 || (config.countyOffice && config.countyOffice->attendance.columns.size() != 4))
        throw RunError(QStringLiteral("An attendance source needs four columns."), {});
    require(config.attendance.table, config.attendance.columns);
    QStringList transfer{config.transferColumn};
    if (config.countyOffice) {
        require(config.countyOffice->attendance.table, config.countyOffice->attendance.columns);
        transfer << config.countyOffice->transferColumn;
    }
    require(QStringLiteral("FundsTr"), transfer);
}

// Kept as variants because SQL's SUM over nothing but empty values is itself empty, and estimate
// must tell that from 0.
struct Sums {
    QVariant ada, cost, related;
};

// Every input of the year and period, read once and looked up per LEA.
struct Inputs {
    QHash<QString, Sums> placements;                 // by record key
    QHash<QString, QVariantList> attendance;         // first row by county and district
    QHash<QString, QVariantList> officeAttendance;   // sums by county and district
    QHash<QString, QVariant> transfer;               // first row by county and district
    QHash<int, QVariant> officeTransfer;             // sum by county
};

// SQL's SUM: empty when no value is set.
void addTo(QVariant& sum, const QVariant& value)
{
    if (isNull(value))
        return;
    // The first value replaces the empty sum, later ones are added: empty, 5, empty, 7 ends as 12.
    sum = isNull(sum) ? QVariant(value.toDouble()) : QVariant(sum.toDouble() + value.toDouble());
}

// Reads whole tables for the year and period, not just the scope's LEAs, so that the loop in run
// needs no query per LEA. The county office tables stay empty unless a county office is
// configured.
Inputs readInputs(tv::Connection& db, const Config& config, const Scope& scope)
{
    const QVariantList period{scope.reportYear, scope.reportPeriod};
    const QString where = QStringLiteral(" WHERE FISCAL_YEAR = ? AND PERIOD_ID = ?");
    Inputs in;

    // Grouping by county, district and school gives one row per key, so the insert below never
    // overwrites another LEA's sums.
    tv::Recordset rows = db.query(QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SUM(ADA), SUM(%1), "
                                                 "SUM(RelatedCosts) FROM %2%3 GROUP BY COUNTY_ID, "
                                                 "SCHOOL_DISTRICT_ID, SCHOOL_ID")
                                      .arg(q(config.costColumn), q(config.placementTable), where),
                                  period);
    for (; !rows.eof(); rows.moveNext())
        in.placements.insert(leaKey(rows.value(0), rows.value(1), rows.value(2)),
                             {rows.value(3), rows.value(4), rows.value(5)});

    QStringList columns;
    for (const QString& c : config.attendance.columns)
        columns << q(c);
    rows = db.query(QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, %1 FROM %2%3")
                        .arg(columns.join(QStringLiteral(", ")), q(config.attendance.table), where),
                    period);
    for (; !rows.eof(); rows.moveNext()) {
        const QString key = leaKey(rows.value(0), rows.value(1));
        // insert would replace an earlier entry; the check makes the first row count and ignores
        // further rows of the same district.
        if (!in.attendance.contains(key))
            in.attendance.insert(key, {rows.value(2), rows.value(3), rows.value(4), rows.value(5)});
    }

    // The county office's column, if there is one, is appended to this text and so becomes
    // position 3 of the transfer query.
    QString transferColumns = q(config.transferColumn);
    if (config.countyOffice) {
        columns.clear();
        for (const QString& c : config.countyOffice->attendance.columns)
            columns << QStringLiteral("SUM(%1)").arg(q(c));
        // Unlike the district attendance above, several rows of one district are added up here.
        rows = db.query(QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, %1 FROM %2%3 GROUP BY COUNTY_ID, "
                                       "SCHOOL_DISTRICT_ID")
                            .arg(columns.join(QStringLiteral(", ")), q(config.countyOffice->attendance.table), where),
                        period);
        for (; !rows.eof(); rows.moveNext())
            in.officeAttendance.insert(leaKey(rows.value(0), rows.value(1)),
                                       {rows.value(2), rows.value(3), rows.value(4), rows.value(5)});
        transferColumns += QStringLiteral(", ") + q(config.countyOffice->transferColumn);
    }

    rows = db.query(QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, %1 FROM FundsTr%2").arg(transferColumns, where),
                    period);
    for (; !rows.eof(); rows.moveNext()) {
        const QString key = leaKey(rows.value(0), rows.value(1));
        if (!in.transfer.contains(key))
            in.transfer.insert(key, rows.value(2));
        // Position 3 exists only when the office column was selected. The sum is kept per county
        // over all its districts, and a county with nothing but empty values keeps an empty entry,
        // which estimate reads as 0.
        if (config.countyOffice)
            addTo(in.officeTransfer[rows.value(0).toInt()], rows.value(3));
    }
    return in;
}

// One LEA's result columns in the order of resultColumns().
QVariantList estimate(const Config& config, const Scope& scope, const Inputs& in, const Lea& lea, const Sums& sums)
{
    // An LEA takes the county office's figures if it is of type 2, or if a group 2 logon looks at
    // its own district. Without a configured county office every LEA is treated as a district.
    const bool office = config.countyOffice &&
                        ((scope.logonUserGroup == 2 && lea.districtId == scope.logonDistrictId) || lea.leaType == 2);
    const QString key = leaKey(lea.countyId, lea.districtId);

    // An LEA without an attendance row keeps these zeros, and so has no deduction, but its
    // estimate is still written.
    QVariantList ada{0.0, 0.0, 0.0, 0.0};
    const auto& attendance = office ? in.officeAttendance : in.attendance;
    const auto found = attendance.constFind(key);
    if (found != attendance.constEnd())
        for (int i = 0; i < 4; ++i)
            ada[i] = isNull(found->at(i)) ? 0.0 : found->at(i).toDouble();

    // The office takes the sum of its whole county, a district only its own first row. A missing
    // entry comes back empty and counts as 0.
    const QVariant transfer = office ? in.officeTransfer.value(lea.countyId) : in.transfer.value(key);
    const double revenueLimit = isNull(transfer) ? 0.0 : transfer.toDouble();

    // Attendance of 10, 5, 3 and 2 gives 20; at a revenue limit of 6000 the deduction is 120000. A
    // cost of 200000 then leaves a subtotal of 80000, and related costs of 15000 bring the total
    // to 95000.
    const double totalAda = ada[0].toDouble() + ada[1].toDouble() + ada[2].toDouble() + ada[3].toDouble();
    const double deduction = totalAda * revenueLimit;
    // An empty cost or related sum leaves what is computed from it empty.
    const QVariant subtotal = isNull(sums.cost) ? QVariant() : QVariant(sums.cost.toDouble() - deduction);
    // Empty related costs empty only the total; the subtotal is still stored.
    const QVariant total =
        isNull(subtotal) || isNull(sums.related) ? QVariant() : QVariant(subtotal.toDouble() + sums.related.toDouble());

    // Seven values, the four attendance figures and five results, in the very order of
    // resultColumns. A value moved here alone would be stored under another column's name without
    // any error.
    return QVariantList{lea.name, lea.auRegion, lea.districtRegion, lea.auCounty, sums.ada, sums.cost, sums.related}
           + ada + QVariantList{totalAda, revenueLimit, deduction, subtotal, total};
}

// The one list of names for both the UPDATE and the INSERT. Three of the names come from the
// configuration, so the same code can serve result tables that name them differently.
QStringList resultColumns(const Config& config)
{
    return QStringList{QStringLiteral("DistrictName"), QStringLiteral("SELPA_AU_REGION"),
                       QStringLiteral("SELPA_DISTRICTREGION"), QStringLiteral("au_COUNTY"), QStringLiteral("ADA"),
                       config.costColumn, QStringLiteral("RelatedCosts")} +
           kAdaColumns +
           QStringList{config.totalAdaColumn, QStringLiteral("RevenueLimit"), QStringLiteral("Deduction"),
                       config.subtotalColumn, QStringLiteral("Total")};
}

// Same order as the conditions in byKey and the key values in run, which are bound by position.
const QStringList kKey{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
                       QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID")};

// The month follows the title directly, so any space between them has to be part of logTitle.
QString header(const Config& config, const QDateTime& at)
{
    return config.logTitle + vb::Format(at, QStringLiteral("mmm")) + QLatin1Char('-') +
           vb::Format(at, QStringLiteral("dd")) + QLatin1Char('-') + vb::Format(at, QStringLiteral("yyyy")) +
           QLatin1Char(' ') + vb::Format(at, QStringLiteral("hh:mm:ss")) + kLineBreak + kLineBreak;
}

QString leaLines(const QStringList& leaNames)
{
    QString lines;
    for (const QString& name : leaNames)
        lines += QLatin1Char('\t') + QStringLiteral("LEA - ") + name + kLineBreak;
    return lines;
}

} // namespace

// The administrative unit's county and the bSelpaAu flag are taken from global, everything else
// from context; the two arguments cannot be swapped.
Scope Scope::of(const clsGlobalParam& context, const clsGlobalParam& global)
{
    Scope s;
    s.logonUserGroup = context.LogonUserGroup;
    s.auCountyId = global.AuCountyId;
    s.selpaAu = global.bSelpaAu;
    s.auRegion = context.AURegion;
    s.countyId = context.CountyID;
    s.districtId = context.DistrictID;
    s.logonDistrictId = context.LogonDistrictID;
    s.reportYear = context.ReportYear;
    s.reportPeriod = context.ReportPeriod;
    return s;
}

// Lists the open LEAs of the report year that the logon may estimate, in the order in which run
// will handle and log them.
QVector<Lea> scopeLeas(tv::Connection& connection, const Scope& scope)
{
    const Condition condition = scopeCondition(scope);
    // rowid keeps the database's order among equal region codes.
    tv::Recordset rows = connection.query(
        QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, FISCAL_YEAR, SCHOOL_DISTRICT_NAME, "
                       "AU_COUNTY, SELPA_AU_REGION, SELPA_DISTRICTREGION FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND "
                       "FISCAL_YEAR = ?%1 ORDER BY SELPA_AU_REGION, SELPA_DISTRICTREGION, rowid")
            .arg(condition.sql),
        QVariantList{scope.reportYear} + condition.values);
    QVector<Lea> leas;
    leas.reserve(rows.recordCount());
    for (; !rows.eof(); rows.moveNext()) {
        Lea lea;
        lea.countyId = rows.value(0).toInt();
        lea.districtId = rows.value(1).toInt();
        lea.schoolId = rows.value(2).toInt();
        lea.leaType = rows.value(3).toInt();
        lea.fiscalYear = rows.value(4).toInt();
        lea.name = rows.value(5).toString();
        // The county and region codes stay variants, so that an empty one is written to the result
        // table as empty and not as 0.
        lea.auCounty = rows.value(6);
        lea.auRegion = rows.value(7);
        lea.districtRegion = rows.value(8);
        leas << lea;
    }
    return leas;
}

Outcome run(tv::Connection& db, const Config& config, const Scope& scope, const QVector<Lea>& leas,
            const Progress& progress)
{
    // Done before the transaction starts and before any LEA is begun, so a schema failure carries
    // no LEA names.
    checkSchema(db, config);
    // Declared outside the try block so that the handlers can still report the names gathered
    // before the failure.
    Outcome outcome;
    try {
        // Inside the try block, so that a failing commit is reported as a RunError too.
        tv::Transaction transaction(db);
        const Inputs in = readInputs(db, config, scope);

        const QStringList columns = resultColumns(config);
        QStringList sets, names, marks;
        for (const QString& c : columns)
            sets << q(c) + QStringLiteral(" = ?");
        for (const QString& c : kKey + columns) {
            names << q(c);
            marks << QStringLiteral("?");
        }
        const QString byKey = QStringLiteral(" WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND "
                                             "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?");
        // The three statements are prepared once and run again for each LEA with other values.
        tv::PreparedStatement update(
            db, QStringLiteral("UPDATE %1 SET %2%3").arg(q(config.resultTable), sets.join(QStringLiteral(", ")), byKey));
        tv::PreparedStatement insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                             .arg(q(config.resultTable), names.join(QStringLiteral(", ")),
                                                  marks.join(QStringLiteral(", "))));
        tv::PreparedStatement remove(db, QStringLiteral("DELETE FROM %1%2").arg(q(config.resultTable), byKey));

        for (int i = 0; i < leas.size(); ++i) {
            const Lea& lea = leas.at(i);
            // Added before the work on the LEA, so that after a failure the last name in the log
            // is the LEA that failed.
            outcome.leaNames << lea.name;
            if (progress)
                progress(i + 1, int(leas.size()), lea.name);
            const QVariantList key{lea.fiscalYear, scope.reportPeriod, lea.countyId, lea.districtId, lea.schoolId};
            try {
                const auto sums = in.placements.constFind(leaKey(lea.countyId, lea.districtId, lea.schoolId));
                // Such an LEA appears in the log but does not count as written. Its old row goes
                // only if the configuration asks for it; otherwise it stays as it was.
                if (sums == in.placements.constEnd()) {
                    // A row left from placements since deleted would still be printed as current.
                    if (config.removeRowsWithoutPlacements)
                        outcome.removed += remove.execute(key);
                    continue;
                }
                const QVariantList values = estimate(config, scope, in, lea, *sums);
                // The update comes first and its row count shows whether the LEA already has a
                // row; with 0 a new one is inserted. The lists are joined in opposite order
                // because the key stands last in the UPDATE, in its WHERE clause, but first in the
                // INSERT's columns.
                if (update.execute(values + key) == 0)
                    insert.execute(key + values);
                ++outcome.written;
            } catch (const tv::DbError& e) {
                const QString why = e.userText();
                // Names the LEA at fault, which the general handler below could not do.
                throw RunError(QStringLiteral("The estimate of %1 could not be written. %2").arg(lea.name, why),
                               outcome.leaNames);
            }
        }
        transaction.commit();
    } catch (const tv::DbError& e) {
        throw RunError(e.fullText(), outcome.leaNames);
    }
    return outcome;
}

QString completedLog(const Config& config, const QDateTime& at, const QStringList& leaNames)
{
    return header(config, at) + leaLines(leaNames) + kLineBreak + kLineBreak + QStringLiteral("Operation Completed.") +
           kLineBreak;
}

// Lists the LEAs that were begun, although none of their estimates is kept: run commits only after
// the last one, and the closing sentence relies on that.
QString failedLog(const Config& config, const QDateTime& at, const QStringList& leaNames, const QString& failure)
{
    return header(config, at) + leaLines(leaNames) + kLineBreak + kLineBreak + QStringLiteral("Operation Failed. ") +
           failure + kLineBreak + QStringLiteral("No estimate was changed.") + kLineBreak;
}

} // namespace placement
