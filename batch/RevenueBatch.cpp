/*
 * Calculates revenue limits for a list of districts, county offices or charter schools, one LEA at
 * a time. For each LEA, runLea opens a transaction, deletes its old results, turns each step of
 * the process into calls with callsOf, and has Base_Revenue read, calculate and rewrite the rows
 * of each call. runLeas around it decides whether an LEA is finished, refused, repeated or ends
 * the run, and runLog puts that outcome into words. Statements, column sets and write plans are
 * kept between LEAs, so their keys must tell apart all texts that differ.
 */
#include "batch/RevenueBatch.h"

#include "core/modCOE.h"
#include "core/modValidationCalculation.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <QLocale>
#include <QSet>
#include <stdexcept>

namespace revenue {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A failed step, with the place it failed.
struct StepFailure : std::runtime_error {
    // The text is kept as UTF-8 by toStdString, and describe turns it back with fromStdString, so
    // names with accents survive the trip.
    explicit StepFailure(const QString& why) : std::runtime_error(why.toStdString()) {}
};

struct AbortRun {};

// Rethrows the exception to sort it by type. DbError has to be caught ahead of std::exception,
// since its fullText is wanted and not just what().
QString describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const tv::DbError& e) {
        return e.fullText();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// The columns planOf demands of every result table before it makes a statement for it. They are in
// capitals because columnsOf stores its names that way.
const QStringList kKeyColumns{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
                              QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID")};

// Starts with a blank so that it can be appended to a SELECT. Its four marks take district,
// county, year and period in that order, which is the order of the list `scope` in callsOf.
const QString kDistrictRows =
    QStringLiteral(" WHERE SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?");

} // namespace

// Gives the first column of the first row, or an invalid QVariant when there is no row; callers
// test isValid() to tell the two apart. The remaining rows are still walked through, but the flag
// keeps them from replacing the first one, even if its value was empty.
QVariant firstValue(tv::PreparedStatement& statement, const QVariantList& params)
{
    QVariant out;
    bool read = false;
    statement.forEachRow(params, [&](const QVariantList& row) {
        if (!read)
            out = row.value(0);
        read = true;
    });
    return out;
}

namespace {

// The statement emptying one result table in the scope `condition` gives; tables kept by school
// lose only their district-level rows.
QString deleteResultsSql(const QString& table, QString condition, const QStringList& schoolZero)
{
    // The condition was taken by value, so the added text stays with this one table and does not
    // reach the next. The look-up is case-sensitive; it works because resultTables puts the same
    // canonical spelling into both of its lists.
    if (schoolZero.contains(table))
        condition += QStringLiteral(" AND SCHOOL_ID = 0");
    return QStringLiteral("DELETE FROM %1 WHERE %2").arg(tv::quoteIdentifier(table), condition);
}

} // namespace

// Adapts CallCalculationComponent to the Calculator signature and separates two kinds of failure.
// A calculation that ran and failed returns false with its reason in `why`, which Base_Revenue
// turns into a StepFailure. One that could not be created is thrown as CalculationFailed, so that
// runLeas can pass it to tellIfCalculationNotCreated before it records the failure.
Calculator componentCalculator()
{
    return [](const StepCall& call, tv::Recordset& rows, tv::ComponentExtras* extras, tv::Connection& connection,
              QString* why) {
        bool notCreated = false;
        const bool calculated = CallCalculationComponent(call.table, rows, extras, why, &connection, &notCreated);
        if (notCreated)
            throw tv::CalculationFailed(why->isEmpty() ? QStringLiteral("The calculation %1 was not made.").arg(call.table)
                                                       : *why,
                                        true);
        return calculated;
    };
}

RevenueBatchRun::RevenueBatchRun(tv::Connection& connection, const clsGlobalParam& context, RunSettings settings,
                                 Calculator calculator, RunHooks hooks)
    : m_connection(connection), m_context(context), m_settings(std::move(settings)),
      m_calculator(std::move(calculator)), m_hooks(std::move(hooks))
{
}

RevenueBatchRun::~RevenueBatchRun() = default;

// Lists the open districts of the county and year by name. User group 2 gets all of them, any
// other group just the district in the context. The parameters are appended in the order in which
// the marks are added to the text.
QVector<Lea> RevenueBatchRun::districts() const
{
    QString sql = QStringLiteral(
        "SELECT SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME FROM qor_leas WHERE LEA_TYPE = 3 AND STAT_TYPE = 'OPEN' "
        "AND COUNTY_ID = ? AND FISCAL_YEAR = ?");
    QVariantList params{m_context.CountyID, m_context.ReportYear};
    if (m_context.LogonUserGroup != 2) {
        sql += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
        params << m_context.DistrictID;
    }
    sql += QStringLiteral(" ORDER BY SCHOOL_DISTRICT_NAME");
    tv::Recordset rs = m_connection.query(sql, params);
    QVector<Lea> out;
    // School 0 stands for the district itself: runLea then does not narrow the deletion to a
    // school, and the calls start from school 0.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toInt(), 0, rs.value(1).toString(), QString()});
    return out;
}

// Gives the database's own spelling of a table name, or an empty string when the table is not
// there. Both answers are cached, so a table created after the first question stays unknown to
// this object.
QString RevenueBatchRun::canonical(const QString& table) const
{
    // By the name as the steps spell it; the database's look-up ignores case.
    auto it = m_canonical.find(table);
    if (it == m_canonical.end())
        it = m_canonical.insert(table, m_connection.canonicalTable(table));
    return *it;
}

// Gives the column names of a table in capitals, read from the database once for each table.
// Whoever looks a name up in the set has to capitalise it first, as Base_Revenue does with the
// recordset's field names.
const QSet<QString>& RevenueBatchRun::columnsOf(const QString& table) const
{
    auto it = m_columns.find(table);
    if (it == m_columns.end()) {
        QSet<QString> known;
        for (const tv::ColumnInfo& c : m_connection.columns(table))
            known.insert(c.name.toUpper());
        it = m_columns.insert(table, known);
    }
    return *it;
}

// Unlike the district and charter lists, this one does not depend on the user group: it holds
// every open LEA of type 2 in the county for the year.
QVector<Lea> RevenueBatchRun::countyOffices() const
{
    tv::Recordset rs = m_connection.query(
        QStringLiteral("SELECT SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME FROM qor_leas WHERE LEA_TYPE = 2 AND "
                       "STAT_TYPE = 'OPEN' AND COUNTY_ID = ? AND FISCAL_YEAR = ? ORDER BY SCHOOL_DISTRICT_NAME"),
        {m_context.CountyID, m_context.ReportYear});
    QVector<Lea> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toInt(), 0, rs.value(1).toString(), QString()});
    return out;
}

// Lists the open charter schools by name, narrowed by the logon: group 2 sees the whole county,
// group 3 its district and group 4 its single school. The funding type is read as well, because
// the DirectFunded steps decide by it.
QVector<Lea> RevenueBatchRun::charterSchools() const
{
    QString sql = QStringLiteral("SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID, SCHOOL_NAME, CharterFundingType FROM qor_leas "
                                 "WHERE LEA_TYPE = 4 AND STAT_TYPE = 'OPEN' AND CHARTER_ID = 'Y' AND COUNTY_ID = ? "
                                 "AND FISCAL_YEAR = ?");
    QVariantList params{m_context.CountyID, m_context.ReportYear};
    switch (m_context.LogonUserGroup) {
    case 2:
        break;
    case 3:
        sql += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
        params << m_context.DistrictID;
        break;
    case 4:
        sql += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?");
        params << m_context.DistrictID << m_context.SchoolId;
        break;
    default:
        return {};  // no other logon is offered the charter batch
    }
    tv::Recordset rs = m_connection.query(sql + QStringLiteral(" ORDER BY SCHOOL_NAME"), params);
    QVector<Lea> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toInt(), rs.value(1).toInt(), rs.value(2).toString(), rs.value(3).toString()});
    return out;
}

// Tells whether the table has a row for the district in the report year and period, with `where`
// as a further condition. The statement is keyed by form, step and table but not by `where`, so
// within one step a table must be asked about with one and the same condition.
bool RevenueBatchRun::hasRows(const BatchStep& step, const QString& table, int districtId, const QString& where)
{
    const QString name = canonical(table);
    // An entry table this database does not hold has no rows to calculate.
    if (name.isEmpty())
        return false;
    return statement(Use::Condition, step.formNo, step.number, table, [&] {
               QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND "
                                            "FISCAL_YEAR = ? AND PERIOD_ID = ?")
                                 .arg(tv::quoteIdentifier(name));
               if (!where.isEmpty())
                   sql += QStringLiteral(" AND ") + where;  // fixed texts of the step table only
               return sql + QStringLiteral(" LIMIT 1");
           })
        .hasRow({districtId, m_context.CountyID, m_context.ReportYear, m_context.ReportPeriod});
}

// Turns one step into the calls to make for one LEA; an empty list means that the step has nothing
// to calculate. Each case starts from `base`, which carries the step and the LEA, and overwrites
// what its rows know better, such as the school or the ROP. It is asked step by step during the
// run and therefore sees the tables as the earlier steps left them.
QVector<StepCall> RevenueBatchRun::callsOf(const BatchStep& step, const Lea& lea)
{
    StepCall base;
    base.step = step.number;
    base.table = step.calculation;
    base.formNo = step.formNo;
    base.distId = lea.districtId;
    base.schoolId = lea.schoolId;
    // Without passUserGroup the call keeps the default group, and Base_Revenue then does not
    // recognise a district logon when it fills the extras of form 122.
    if (step.passUserGroup)
        base.logUserGroup = m_context.LogonUserGroup;
    const QVariantList scope{lea.districtId, m_context.CountyID, m_context.ReportYear, m_context.ReportPeriod};
    // The step's own statements, by the step and the table they read.
    const auto rowsOf = [&](int variant, const QString& table, auto&& text) -> tv::PreparedStatement& {
        // A step has room for four statements, variants 0 to 3, and the factor 4 keeps neighbours
        // apart: variant 3 of step 5 has key 23 and variant 0 of step 6 has key 24. A fifth
        // variant would need a larger factor.
        return statement(Use::Calls, step.formNo, step.number * 4 + variant, table, text);
    };

    QVector<StepCall> calls;
    switch (step.source) {
    case RowSource::One:
        calls << base;
        break;
    case RowSource::DistrictCode10:
        // Looks at the first two digits of the code, whatever its length: 10123 gives 10 and gets
        // the call, 61012 gives 61 and does not.
        if (QString::number(lea.districtId).left(2).toInt() == 10)
            calls << base;
        break;
    case RowSource::DirectFunded:
        if (lea.fundingType == QLatin1String("D"))
            calls << base;
        break;
    case RowSource::CharterDistrictType:
        // Narrowed to the report year and county, so another year's or county's row does not decide.
        if (rowsOf(0, {}, [] {
                return QStringLiteral("SELECT 1 FROM qor_leas WHERE UPPER(DISTRICT_TYPE) IN ('UNIFIED', 'ELEMENTARY', "
                                      "'HIGH') AND SCHOOL_DISTRICT_ID = ? AND LEA_TYPE = 4 AND CHARTER_ID = 'Y' AND "
                                      "STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ? AND COUNTY_ID = ? LIMIT 1");
            }).hasRow({lea.districtId, m_context.ReportYear, m_context.CountyID}))
            calls << base;
        break;
    case RowSource::OneWhenRows:
        if (hasRows(step, step.conditionTable, lea.districtId, step.conditionWhere))
            calls << base;
        break;
    case RowSource::SmallSchools: {
        // When the database does not hold the table, the step gives no calls instead of failing.
        // The other cases that take their rows from conditionTable do the same.
        const QString table = canonical(step.conditionTable);
        if (table.isEmpty())
            break;
        // Only the period by which the schools are looked up changes here; the report period in
        // the context stays. In period 3 the list is that of period 3 for a flagged district and
        // that of period 2 for any other, while periods 1 and 2 are used as they are.
        int period = m_context.ReportPeriod;
        if (period == 3) {
            const bool flagged =
                rowsOf(0, {}, [] {
                    return QStringLiteral("SELECT 1 FROM qor_leas WHERE SCHOOL_DISTRICT_ID = ? AND STAT_TYPE = 'OPEN' "
                                          "AND LEA_TYPE = 3 AND MigrantPopulation = -1 AND FISCAL_YEAR = ? LIMIT 1");
                }).hasRow({lea.districtId, m_context.ReportYear});
            period = flagged ? 3 : 2;
        }
        tv::Recordset rs = rowsOf(1, table, [&] {
                               return QStringLiteral("SELECT SCHOOL_ID FROM %1 WHERE FundingModel = 0 AND "
                                                     "SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND FISCAL_YEAR = ? AND "
                                                     "PERIOD_ID = ? ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID")
                                   .arg(tv::quoteIdentifier(table));
                           }).query({lea.districtId, m_context.CountyID, m_context.ReportYear, period});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // One call for each school. The school comes from the row and replaces the LEA's own,
            // and feFhType is passed on by this row source alone.
            StepCall c = base;
            c.schoolId = rs.value(0).toInt();
            c.feFhType = step.feFhType;
            calls << c;
        }
        break;
    }
    case RowSource::SchoolRows: {
        const QString table = canonical(step.conditionTable);
        if (table.isEmpty())
            break;
        tv::Recordset rs = rowsOf(0, table, [&] {
                               return QStringLiteral("SELECT SCHOOL_ID FROM %1").arg(tv::quoteIdentifier(table)) +
                                      kDistrictRows + QStringLiteral(" ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID");
                           }).query(scope);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            StepCall c = base;
            c.schoolId = rs.value(0).toInt();
            calls << c;
        }
        break;
    }
    case RowSource::BasicAidSupplement: {
        // The district passed as denialCode comes from one of two places. If a charter row names
        // this LEA in DeniedLEA, it is the district of that row; otherwise it is the LEA itself,
        // provided it has rows in AdaCsBa. For LEA 12345, a row of district 67890 with DeniedLEA
        // 12345 gives 67890, and without such a row the code is 12345. With neither there is no
        // call.
        const QVariant denied =
            firstValue(rowsOf(0, {}, [] {
                           return QStringLiteral("SELECT SCHOOL_DISTRICT_ID FROM qor_leas WHERE DeniedLEA = ? AND "
                                                 "COUNTY_ID = ? AND FISCAL_YEAR = ? AND LEA_TYPE = 4 AND STAT_TYPE = "
                                                 "'OPEN' AND CHARTER_ID = 'Y' AND CHARTER_TYPE = 2");
                       }),
                       {lea.districtId, m_context.CountyID, m_context.ReportYear});
        if (denied.isValid()) {
            StepCall c = base;
            c.denialCode = denied.toInt();
            calls << c;
        } else if (hasRows(step, QStringLiteral("AdaCsBa"), lea.districtId, {})) {
            StepCall c = base;
            c.denialCode = lea.districtId;
            calls << c;
        }
        break;
    }
    case RowSource::RocpSmallSchoolRows: {
        const QString table = canonical(step.conditionTable);
        if (table.isEmpty())
            break;
        tv::Recordset rs = rowsOf(0, table, [&] {
                               return QStringLiteral("SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT, ROPNAME, "
                                                     "ROPDISTNAME, HIGHSCHOOL FROM %1")
                                          .arg(tv::quoteIdentifier(table)) +
                                      kDistrictRows + QStringLiteral(" ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID");
                           }).query(scope);
        // The values are read by position, so the order of the SELECT list above and these indexes
        // have to change together.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            StepCall c = base;
            c.distId = rs.value(0).toInt();
            c.schoolId = rs.value(1).toInt();
            c.rocp = rs.value(2).toInt();
            c.rocpDist = rs.value(3).toInt();
            c.rocpName = rs.value(4).toString();
            c.rocpDistName = rs.value(5).toString();
            c.rocpSchoolName = rs.value(6).toString();
            calls << c;
        }
        break;
    }
    case RowSource::RocpDistinct: {
        const QString table = canonical(step.conditionTable);
        if (table.isEmpty())
            break;
        // DISTINCT makes one call for each ROP and not one for each stored row: three rows with
        // the same ROP, district, name and county give a single call.
        tv::Recordset rs = rowsOf(0, table, [&] {
                               return QStringLiteral("SELECT DISTINCT ROP, SCHOOL_DISTRICT_ID, ROPNAME, COUNTY_ID FROM %1")
                                          .arg(tv::quoteIdentifier(table)) +
                                      kDistrictRows;
                           }).query(scope);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            StepCall c = base;
            c.rocp = rs.value(0).toInt();
            c.distId = rs.value(1).toInt();
            c.rocpName = rs.value(2).toString();
            calls << c;
        }
        break;
    }
    // Collects the calls from up to two tables and then keeps them all or drops them all. Rows of
    // ROCPLOCAL are taken first, rows of ROCPSCHOOLREVLOCAL replace them if there are any, and the
    // qor_leas look-up at the end decides whether the set counts.
    case RowSource::Jpa: {
        const QString local = canonical(QStringLiteral("ROCPLOCAL"));
        const QString school = canonical(QStringLiteral("ROCPSCHOOLREVLOCAL"));
        QVector<StepCall> working;
        // Reads by column name and not by position, because the three queries that feed it return
        // different column lists.
        const auto add = [&](tv::Recordset& rs, bool withRocpDistrict, bool withSchool) {
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                StepCall c = base;
                c.rocp = rs.value(QStringLiteral("ROP")).toInt();
                c.distId = rs.value(QStringLiteral("SCHOOL_DISTRICT_ID")).toInt();
                c.rocpName = rs.value(QStringLiteral("ROPNAME")).toString();
                // A working set without the ROC/P district passes 0 and an empty name.
                if (withRocpDistrict) {
                    c.rocpDist = rs.value(QStringLiteral("ROP_DISTRICT")).toInt();
                    c.rocpDistName = rs.value(QStringLiteral("ROPDISTNAME")).toString();
                }
                Q_UNUSED(withSchool);
                working << c;
            }
        };
        if (!local.isEmpty()) {
            tv::Recordset r1 = rowsOf(0, local, [&] {
                                   return QStringLiteral("SELECT DISTINCT ROP, SCHOOL_DISTRICT_ID, ROPNAME, COUNTY_ID "
                                                         "FROM %1")
                                              .arg(tv::quoteIdentifier(local)) +
                                          kDistrictRows;
                               }).query(scope);
            if (!r1.isEmpty() && r1.value(0).toInt() != 74872) {
                // The two further columns take part in DISTINCT, so this query can return more
                // rows than the first: one ROP with two values of ROP_DISTRICT is one row there
                // and two here. That is why the rows are read anew and r1 serves just for the
                // test.
                tv::Recordset wide = rowsOf(1, local, [&] {
                                         return QStringLiteral("SELECT DISTINCT ROP, SCHOOL_DISTRICT_ID, ROPNAME, "
                                                               "COUNTY_ID, ROP_DISTRICT, ROPDISTNAME FROM %1")
                                                    .arg(tv::quoteIdentifier(local)) +
                                                kDistrictRows;
                                     }).query(scope);
                add(wide, true, false);
            } else {
                add(r1, false, false);
            }
        }
        if (!school.isEmpty()) {
            tv::Recordset r2 = rowsOf(2, school, [&] {
                                   return QStringLiteral("SELECT * FROM %1").arg(tv::quoteIdentifier(school)) +
                                          kDistrictRows + QStringLiteral(" ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID");
                               }).query(scope);
            if (!r2.isEmpty()) {
                // Cleared first, so the school rows take the place of the local ones. Without
                // this, an ROP present in both tables would be calculated from both.
                working.clear();
                add(r2, true, true);
            }
        }
        if (working.isEmpty())
            break;
        // The ROP of the first call answers for the whole set. The comparison with 1 also fails
        // for a row whose ROCP_TYPE is NULL, so such a row does not let the set through.
        const bool jpa = rowsOf(3, {}, [] {
                             return QStringLiteral("SELECT 1 FROM qor_leas WHERE ROCP = ? AND ROCP_TYPE <> 1 LIMIT 1");
                         }).hasRow({working.first().rocp});
        if (jpa)
            calls = working;
        break;
    }
    }
    return calls;
}

// Prepares what a form and calculation need for reading, clearing and writing their rows, once for
// each pair. A missing table or key column throws before the plan is stored, so a half-made plan
// never stays in the map. The write statement is left open here, because its columns are known
// only after the calculation.
RevenueBatchRun::StepPlan& RevenueBatchRun::planOf(const StepCall& call)
{
    const auto key = std::make_pair(call.formNo, call.table);
    if (auto it = m_plans.find(key); it != m_plans.end())
        return it->second;
    StepPlan plan;
    plan.table = canonical(call.table);
    if (plan.table.isEmpty())
        throw StepFailure(QStringLiteral("The result table %1 does not exist in the database.").arg(call.table));
    plan.known = columnsOf(plan.table);
    // Checked up front, so that a table of another shape fails with the name of the column and not
    // with a database error halfway through the step.
    for (const QString& column : kKeyColumns)
        if (!plan.known.contains(column))
            throw StepFailure(QStringLiteral("The result table %1 has no column %2.").arg(plan.table, column));
    readBackOf(call.formNo, plan);
    QStringList where;
    for (const QString& column : plan.columns)
        where << tv::quoteIdentifier(column) + QStringLiteral(" = ?");
    const QString condition = where.join(QStringLiteral(" AND "));
    const QString quoted = tv::quoteIdentifier(plan.table);
    // The read and the clear share one condition and take the same parameters. The rows removed
    // before the write are therefore picked exactly as the rows handed to the calculation were.
    plan.read = &statement(Use::ReadBack, call.formNo, 0, call.table,
                           [&] { return QStringLiteral("SELECT * FROM %1 WHERE %2").arg(quoted, condition); });
    plan.clear = &statement(Use::ReadBack, call.formNo, 1, call.table,
                            [&] { return QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted, condition); });
    return m_plans.emplace(key, std::move(plan)).first->second;
}

// Carries out one call: read the rows, or make the key row; calculate; clear the old rows; write
// what the calculation left. It throws on failure and undoes nothing itself, but relies on
// runLea's transaction for that. Run outside a transaction, a failure between the clear and the
// last insert would leave the rows partly written.
void RevenueBatchRun::Base_Revenue(const StepCall& call)
{
    StepPlan& plan = planOf(call);
    const QVariantList params = readBackValues(call, plan);
    inputBody(call, plan, params);
    tv::Recordset rows = plan.read->query(params);
    // With ownInputs the call ends here, before the calculation, and the context keeps the values
    // of the call before it.
    if (rows.isEmpty()) {
        // A step with input rows of its own that found none has nothing to calculate.
        if (plan.ownInputs)
            return;
        // The key row, keyed as the read-back selects, so the next run finds it.
        rows.addNew();
        // params was built from this plan, so value i belongs to column i.
        for (int i = 0; i < plan.columns.size(); ++i)
            rows.setValue(plan.columns[i], params[i]);
        // For these two forms in the charter batch a new key row also gets the school's name, if
        // the table has a column for it. When no open charter school matches, the field is left as
        // it is.
        if ((call.formNo == 37 || call.formNo == 63) &&
            m_settings.batchType == QLatin1String("Charter Revenue Limit") && rows.hasField(QStringLiteral("SCHOOL_NAME"))) {
            const QVariant name = firstValue(
                statement(Use::Lookup, call.formNo, 0, {},
                          [] {
                              return QStringLiteral(
                                  "SELECT SCHOOL_NAME FROM qor_leas WHERE LEA_TYPE = 4 AND STAT_TYPE = 'OPEN' AND "
                                  "CHARTER_ID = 'Y' AND SCHOOL_ID = ? AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND "
                                  "SCHOOL_DISTRICT_ID = ?");
                          }),
                {call.schoolId, m_context.ReportYear, m_context.CountyID, call.distId});
            if (name.isValid())
                rows.setValue(QStringLiteral("SCHOOL_NAME"), name);
        }
        rows.update();
    }
    completeColumns(call, rows);

    tv::ComponentExtras extras;
    tv::ComponentExtras* extrasArg = nullptr;
    if (call.formNo == 122) {
        // The district's own local property tax; any other logon passes 0.
        extras.insert(QStringLiteral("LocalPropertyTax"),
                      call.logUserGroup == 3 ? m_settings.localPropertyTax : 0.0);
        extrasArg = &extras;
    } else if (call.table.compare(QLatin1String("HighRiskYouthBP"), Qt::CaseInsensitive) == 0) {
        // In the charter batch neither branch applies and the calculation receives an empty set of
        // extras, which is still different from the null pointer that other calculations get.
        if (m_settings.batchType == QLatin1String("County Revenue Limit"))
            extras.insert(QStringLiteral("UserGroup"), QStringLiteral("County"));
        else if (m_settings.batchType == QLatin1String("District Revenue Limit"))
            extras.insert(QStringLiteral("UserGroup"), QStringLiteral("SchoolDistrict"));
        extrasArg = &extras;
    }
    QString why;
    // A calculation that gives no reason gets a general text with its name, so the message in the
    // log is never empty.
    if (!m_calculator(call, rows, extrasArg, m_connection, &why))
        throw StepFailure(why.isEmpty() ? QStringLiteral("The calculation %1 was not made.").arg(call.table) : why);

    // Has to stand between the calculation and the write, so that what it sets in the rows is
    // stored along with them.
    SetCertKeysInRs(m_connection, plan.table, rows, false, m_context.CountyID);

    // Every row the calculation left is written whole by its own key; the rows read are replaced.
    // The write is made again only when the calculation left other fields than it was made for.
    bool sameFields = plan.write && plan.writtenFields.size() == rows.fieldCount();
    // Names are compared in order as well as by content, because fieldOf refers to fields by
    // index. The same fields in another order need a new mapping.
    for (int i = 0; sameFields && i < rows.fieldCount(); ++i)
        sameFields = rows.field(i).name == plan.writtenFields[i];
    if (!sameFields) {
        plan.writtenFields = rows.fieldNames();
        // fieldOf links each mark of the insert to a field of the recordset. With fields A, X and
        // B, where the table has no X, the insert names A and B, and fieldOf holds 0 and 2.
        plan.fieldOf.clear();
        QStringList names;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const QString name = rows.field(i).name;
            if (!plan.known.contains(name.toUpper()))
                continue;  // a column the component added that the table does not have
            names << tv::quoteIdentifier(name);
            plan.fieldOf << i;
        }
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        const QString insert = QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                                   .arg(tv::quoteIdentifier(plan.table), names.join(QLatin1Char(',')),
                                        marks.join(QLatin1Char(',')));
        // Keyed by its text among the writes of the form: fields that come back find theirs again.
        plan.write = &statement(Use::Write, call.formNo, 0, insert, [&] { return insert; });
    }
    // The clear is needed although the insert replaces rows with the same key. If three rows were
    // read and the calculation leaves two, the third would otherwise stay in the table with its
    // old figures.
    plan.clear->execute(params);
    QVariantList values;
    values.reserve(plan.fieldOf.size());
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        values.clear();
        for (int f : plan.fieldOf)
            values << tv::toStorage(rows.value(f));
        plan.write->execute(values);
    }
    // Outside a run's transaction a statement is not kept.
    if (m_connection.transactionDepth() == 0) {
        // The plans hold pointers to the kept statements, so both go together and the plans go
        // first. Clearing just the statements would leave pointers to nothing, and `plan` must not
        // be used after this point.
        m_plans.clear();
        m_statements.clear();
    }

    // Leaves the call just made in the context, overwriting the district and school the run began
    // with. districts() and charterSchools() filter by these same fields, so the lists belong
    // before the run.
    m_context.formname = call.table;
    m_context.DistrictID = call.distId;
    m_context.FormNo = call.formNo;
    m_context.SchoolId = schoolInContext(call.formNo) ? call.schoolId : 0;
}

// Calculates one LEA from the deletion to the last step within one transaction. It ends in one of
// three ways: committed, left early with `aborted` set, or left by an exception; the last two undo
// the deletion as well, so the earlier results stay. The hooks are called while the transaction is
// open, so a hook must not wait for the user there.
void RevenueBatchRun::runLea(const Lea& lea, const QVector<BatchStep>& steps, double fullWidth, bool& aborted)
{
    // Each hook is optional, and calling an empty std::function would throw; hence the test before
    // every use.
    const auto yield = [this] {
        if (m_hooks.yield)
            m_hooks.yield();
    };
    const auto abortNow = [this] { return m_hooks.abortRequested && m_hooks.abortRequested(); };

    // The list of tables is the same for every LEA of the run and is read once. The flag is needed
    // because an empty list is a valid answer and would otherwise be read again each time.
    if (!m_resultTablesRead) {
        m_resultTables = resultTables(m_connection, m_settings.batchType, &m_schoolZero);
        m_resultTablesRead = true;
    }
    tv::Transaction transaction(m_connection);
    // The LEA's old results go first, by statements made once a run for each table.
    QVariantList scope;
    // Asked here for the values alone. When the logon and batch type do not go together it returns
    // false, and nothing is deleted.
    if (resultScope(m_context, m_settings.batchType, lea.districtId, lea.schoolId, nullptr, &scope)) {
        for (int i = 0; i < m_resultTables.size(); ++i) {
            const QString& table = m_resultTables[i];
            // The two flags give a number from 0 to 3, because the text depends on which of the
            // two narrowings it has: a district alone is 2, a district with a school is 3. The
            // values themselves are bound as parameters, so one statement serves all LEAs of the
            // same kind.
            statement(Use::Delete, (lea.districtId != 0) * 2 + (lea.schoolId != 0), i, table, [&] {
                QString condition;
                QVariantList unused;
                resultScope(m_context, m_settings.batchType, lea.districtId, lea.schoolId, &condition, &unused);
                return deleteResultsSql(table, condition, m_schoolZero);
            }).execute(scope);
        }
    }
    for (const BatchStep& s : steps) {
        // Kept in members and not in locals, so that runLeas can still name the step after this
        // method was left by an exception.
        m_currentStep = s.number;
        m_currentCalculation = s.calculation;
        if (!s.captionOnlyWithCall && m_hooks.caption)
            m_hooks.caption(s.caption);
        const QVector<StepCall> calls = callsOf(s, lea);
        if (s.abortPoint == AbortPoint::Before || (s.abortPoint == AbortPoint::BeforeWhenCalled && !calls.isEmpty())) {
            yield();
            if (abortNow()) {
                aborted = true;
                return;  // the transaction rolls the LEA back
            }
        }
        // For these sources the user can stop between two calls, and control is yielded after
        // each. The test goes by the source and not by the number of calls, so a source that gives
        // one call at most, such as DirectFunded, is treated as a loop too.
        const bool loop = s.source != RowSource::One && s.source != RowSource::OneWhenRows &&
                          s.source != RowSource::BasicAidSupplement;
        for (const StepCall& call : calls) {
            if (loop && abortNow()) {
                aborted = true;
                return;
            }
            if (s.captionOnlyWithCall && m_hooks.caption)
                m_hooks.caption(s.caption);
            if (m_hooks.stepStarted)
                m_hooks.stepStarted(call);
            Base_Revenue(call);
            if (loop)
                yield();
        }
        if (s.abortPoint == AbortPoint::After || (s.abortPoint == AbortPoint::AfterWhenCalled && !calls.isEmpty())) {
            yield();
            if (abortNow()) {
                aborted = true;
                return;
            }
        }
        // Skips the progress as well as the yield below; the bar stays where the last step put it.
        if (s.progressOnlyWithCall && calls.isEmpty())
            continue;
        if (m_hooks.progress)
            m_hooks.progress(s.width, s.percent);
        yield();
    }
    // Committed before the completion is shown, so a commit that fails does not leave a window
    // that says 100 %.
    transaction.commit();
    if (m_hooks.caption)
        m_hooks.caption(QStringLiteral("Calculation Process Completed"));
    if (m_hooks.progress)
        m_hooks.progress(fullWidth, QStringLiteral("100 %"));
}

RunOutcome RevenueBatchRun::runDistricts(const QVector<Lea>& leas)
{
    return runLeas(leas, DistrictProcess(), 8800, QStringLiteral("district(s)"));
}

RunOutcome RevenueBatchRun::runCountyOffices(const QVector<Lea>& leas)
{
    return runLeas(leas, CountyProcess(), 8700, QStringLiteral("county office(s)"));
}

RunOutcome RevenueBatchRun::runCharterSchools(const QVector<Lea>& leas)
{
    return runLeas(leas, CharterProcess(), 7750, QStringLiteral("school(s)"));
}

// Runs the LEAs one after another, each in its own transaction, so that those already finished
// stay stored whatever happens later. The inner loop repeats the same LEA until it is finished, is
// refused or ends the run. fullWidth is the width the progress hook gets for 100 %.
RunOutcome RevenueBatchRun::runLeas(const QVector<Lea>& leas, const QVector<BatchStep>& steps, double fullWidth,
                                    const QString& leaNoun)
{
    RunOutcome outcome;
    outcome.leaNoun = leaNoun;
    for (const Lea& lea : leas) {
        for (;;) {
            if (m_hooks.status)
                m_hooks.status(lea.name);
            if (m_hooks.yield)
                m_hooks.yield();
            bool aborted = false;
            QString failure;
            try {
                runLea(lea, steps, fullWidth, aborted);
            } catch (const LeaRefusal& refusal) {
                // Rolled back with its transaction; the others are not held up by it.
                outcome.refused << RefusedLea{lea.name, refusal.reason, int(outcome.finished.size())};
                // A refusal leaves just the inner loop: the next LEA follows and the run can still
                // end as Completed, with the refusal listed in the outcome.
                break;
            } catch (...) {
                tv::tellIfCalculationNotCreated(std::current_exception());
                failure = describe(std::current_exception());
            }
            // The LEA's transaction is over; only now may the user be asked.
            if (aborted && m_hooks.confirmAbort && !m_hooks.confirmAbort())
                continue;
            // Reached when the user confirmed the stop, or when there is no hook to ask. If the
            // user declines, the LEA starts again from its first step, since its work so far was
            // rolled back.
            if (aborted) {
                outcome.end = RunEnd::Aborted;
                outcome.failedLea = lea.name;
                outcome.failedStep = m_currentStep;
                outcome.failedCalculation = m_currentCalculation;
                return outcome;
            }
            if (failure.isEmpty()) {
                outcome.finished << lea.name;
                break;
            }
            outcome.end = RunEnd::Failed;
            outcome.failedLea = lea.name;
            outcome.failedStep = m_currentStep;
            outcome.failedCalculation = m_currentCalculation;
            outcome.failure = failure;
            // The outcome is filled in before the question, so that the hook can show what failed.
            // On a retry these fields are reset, while the lists of finished and refused LEAs
            // stay.
            if (m_hooks.retryFailedLea && m_hooks.retryFailedLea(outcome)) {
                outcome.end = RunEnd::Completed;
                outcome.failedLea.clear();
                outcome.failedStep = 0;
                outcome.failedCalculation.clear();
                outcome.failure.clear();
                continue;
            }
            return outcome;
        }
    }
    if (!outcome.refused.isEmpty()) {
        // The last LEA's "Completed" would stand over LEAs that were not calculated: the window
        // ends as the log does, its bar at the share of the LEAs calculated.
        const qsizetype done = outcome.finished.size();
        // Cannot be zero, because at least one LEA was refused. With three of four calculated the
        // bar stands at three quarters and the text says 75 %; the division of whole numbers
        // rounds down, so two of three gives 66 %.
        const qsizetype all = done + outcome.refused.size();
        if (m_hooks.caption)
            m_hooks.caption(QStringLiteral("Calculation Process Not Completed"));
        if (m_hooks.progress)
            m_hooks.progress(fullWidth * double(done) / double(all), QStringLiteral("%1 %").arg(done * 100 / all));
    }
    return outcome;
}

// Lists the tables whose results a batch of this type deletes, in the order of the form numbers.
// Tables that keep school rows beside the district row are also appended to schoolZero, which may
// be null and is not cleared here. An unknown batch type gives an empty list, so nothing is
// deleted for it.
QStringList resultTables(tv::Connection& connection, const QString& batchType, QStringList* schoolZero)
{
    QString flag;
    if (batchType == QLatin1String("County Revenue Limit"))
        flag = QStringLiteral("COE IN ('S', 'RS')");
    else if (batchType == QLatin1String("District Revenue Limit"))
        flag = QStringLiteral("SCHD IN ('S', 'RS')");
    else if (batchType == QLatin1String("Charter Revenue Limit"))
        flag = QStringLiteral("CHARTER = 'S'");
    else
        return {};
    // These are left out whatever the catalogue says, so a batch does not delete their rows. The
    // names are in capitals because the stored name is capitalised before the test.
    static const QSet<QString> never{QStringLiteral("ADASCICSN"), QStringLiteral("SENPSLCIESTIMATEREPORT"),
                                     QStringLiteral("SENPSLCIESTIMATEREPORTSUMMARY2")};
    tv::Recordset rs =
        connection.query(QStringLiteral("SELECT FORM_NAME FROM ZAV_VELK_FORMS WHERE %1 ORDER BY FORM_NO").arg(flag));
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString stored = rs.value(0).toString().trimmed();
        const QString upper = stored.toUpper();
        if (stored.isEmpty() || never.contains(upper))
            continue;
        const QString table = connection.canonicalTable(stored);
        if (table.isEmpty() || out.contains(table, Qt::CaseInsensitive))
            continue;  // a catalogued form whose table this database does not hold
        out << table;
        // Tested by the catalogue's name but stored under the canonical one, which is the spelling
        // deleteResultsSql looks up.
        const bool zero = (batchType == QLatin1String("District Revenue Limit") &&
                           (upper == QLatin1String("SUPPINS") || upper == QLatin1String("APPSUMMARY"))) ||
                          (batchType == QLatin1String("County Revenue Limit") && upper == QLatin1String("APPSUMMARY"));
        if (zero && schoolZero)
            *schoolZero << table;
    }
    return out;
}


// Builds the condition for the rows that a logon may delete in a batch, and the values for its
// marks. `condition` may be null when just the values are wanted, while `params` is always
// written. It returns false for a pair of batch type and user group without a rule; by then params
// already holds the first three values, so the result has to be checked before they are used.
bool resultScope(const clsGlobalParam& context, const QString& batchType, int onlyDistrict, int onlySchool,
                 QString* condition, QVariantList* params)
{
    QString where = QStringLiteral("FISCAL_YEAR = ? AND COUNTY_ID = ? AND PERIOD_ID = ?");
    *params = {context.ReportYear, context.lnglogonCounty, context.ReportPeriod};
    const int group = context.LogonUserGroup;
    // Text and values are added in the same step, which keeps the marks and the parameters in
    // line.
    const auto add = [&](const char* text, const QVariantList& values) {
        if (condition)
            where += QLatin1String(text);
        *params += values;
    };
    // Group 2 splits its county in two: the county batch covers the logon's own district code and
    // the district batch all the others. Neither therefore deletes the results of the other.
    if (batchType == QLatin1String("County Revenue Limit") && group == 2)
        add(" AND SCHOOL_DISTRICT_ID = ?", {context.lnglogonDistrict});
    else if (batchType == QLatin1String("District Revenue Limit") && group == 2)
        add(" AND SCHOOL_DISTRICT_ID <> ?", {context.lnglogonDistrict});
    else if (batchType == QLatin1String("District Revenue Limit") && group == 3)
        add(" AND SCHOOL_DISTRICT_ID = ?", {context.lnglogonDistrict});
    else if (batchType == QLatin1String("Charter Revenue Limit") && group == 2)
        add(" AND SCHOOL_ID <> 0", {});
    else if (batchType == QLatin1String("Charter Revenue Limit") && group == 3)
        add(" AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID <> 0", {context.lnglogonDistrict});
    else if (batchType == QLatin1String("Charter Revenue Limit") && group == 4)
        add(" AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?", {context.lnglogonDistrict, context.lnglogonSchool});
    else
        return false;
    // Narrows the logon's scope and never widens it, as the conditions are joined by AND. For
    // group 2 in the district batch and district 12345, the values are year, county, period, the
    // logon's district and 12345. Zero means no narrowing.
    if (onlyDistrict != 0)
        add(" AND SCHOOL_DISTRICT_ID = ?", {onlyDistrict});
    if (onlySchool != 0)
        add(" AND SCHOOL_ID = ?", {onlySchool});
    if (condition)
        *condition = where;
    return true;
}

// Deletes the results of a whole batch, or of one district of it, and returns the number of rows
// removed from all tables together; 0 also stands for a logon without a rule. It opens no
// transaction, so a caller who wants all or nothing has to hold one around it.
int DeleteCalculatedResults(tv::Connection& connection, const clsGlobalParam& context, const QString& batchType,
                            int onlyDistrict)
{
    QString condition;
    QVariantList params;
    if (!resultScope(context, batchType, onlyDistrict, 0, &condition, &params))
        return 0;
    QStringList schoolZero;
    int removed = 0;
    for (const QString& table : resultTables(connection, batchType, &schoolZero))
        removed += connection.execute(deleteResultsSql(table, condition, schoolZero), params);
    return removed;
}

QString runLog(const QDateTime& when, const QString& title, const RunOutcome& outcome, const QString& noLeaLine)
{
    // The C locale keeps the month in English whatever the user's settings are, as in Mar-05-2024
    // 14:07:09.
    const QLocale c = QLocale::c();
    QString log = title + QStringLiteral(" - Batch Process.. Date & Time:  ") + c.toString(when, QStringLiteral("MMM")) +
                  QLatin1Char('-') + c.toString(when, QStringLiteral("dd")) + QLatin1Char('-') +
                  c.toString(when, QStringLiteral("yyyy")) + QLatin1Char(' ') +
                  c.toString(when, QStringLiteral("HH:mm:ss")) + kCrLf + kCrLf;
    // One line an LEA, in the run's order.
    qsizetype finished = 0;
    // Writes the finished LEAs up to a position and remembers where it stopped, which merges the
    // two lists back into the order of the run. With A, B and D finished and C refused after two,
    // it writes A and B, then C's line follows, and the last call adds D.
    const auto finishedUpTo = [&](qsizetype count) {
        for (; finished < count && finished < outcome.finished.size(); ++finished)
            log += QStringLiteral("\tLEA - ") + outcome.finished[finished] + kCrLf;
    };
    for (const RefusedLea& refused : outcome.refused) {
        finishedUpTo(refused.finishedBefore);
        // Both values go in with a single arg call, so a percent sign followed by a digit in the
        // name is not taken for the place of the reason.
        log += QStringLiteral("\tLEA - %1: not calculated: %2 Its results are those of before the run.")
                   .arg(refused.name, refused.reason) +
               kCrLf;
    }
    finishedUpTo(outcome.finished.size());
    // All three conditions together mean that the run had no LEA to work on. A run that stopped or
    // failed at its first LEA has finished none either, but its own line below says so.
    if (outcome.finished.isEmpty() && outcome.refused.isEmpty() && outcome.end == RunEnd::Completed &&
        !noLeaLine.isEmpty())
        log += noLeaLine;
    switch (outcome.end) {
    case RunEnd::Completed:
        // A run that reached the end of its list counts as completed only if no LEA was refused.
        // With two charter schools refused the line ends in "2 school(s) not calculated."
        if (outcome.refused.isEmpty())
            log += kCrLf + kCrLf + QStringLiteral("Operation Completed.");
        else
            log += kCrLf + kCrLf +
                   QStringLiteral("Operation Not Completed: %1 %2 not calculated.")
                       .arg(outcome.refused.size())
                       .arg(outcome.leaNoun);
        break;
    case RunEnd::Aborted:
        log += QStringLiteral("\tLEA - %1: stopped at step %2 (%3); its results are those of before the run.")
                   .arg(outcome.failedLea)
                   .arg(outcome.failedStep)
                   .arg(outcome.failedCalculation) +
               kCrLf + kCrLf + kCrLf + QStringLiteral("Operation Aborted by the user.");
        break;
    case RunEnd::Failed:
        // The LEA that failed is in neither list, so it gets its line here, after the finished
        // ones. Calculation and failure text are filled in together, which keeps percent signs in
        // the first from being replaced by the second.
        log += QStringLiteral("\tLEA - %1: step %2 (%3) failed: %4; its results are those of before the run.")
                   .arg(outcome.failedLea)
                   .arg(outcome.failedStep)
                   .arg(outcome.failedCalculation, outcome.failure) +
               kCrLf + kCrLf + kCrLf + QStringLiteral("Operation Failed.");
        break;
    }
    return log;
}

} // namespace revenue
