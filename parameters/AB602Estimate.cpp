/*
 * Stores a unit's inputs, has them calculated and keeps the result, and words the log of such a
 * batch. load(), run() and remove() share readRow(), which finds the AB602 row by its five keys.
 * run() writes the inputs first, reads the row back for the calculation and then copies the answer
 * over it. run() and remove() each open their own transaction and commit as the last database
 * step, so leaving early skips the commit. The two log functions touch no data; they format the
 * names that run() gathered.
 */
#include "parameters/AB602Estimate.h"

#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/modValidationCalculation.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/VbFormat.h"

namespace ab602 {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
// Same order as the values run() lists for a new row, since the two lists are paired by index.
const QStringList kKeys{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
                        QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID")};

tv::Recordset readRow(clsDataAccess& data, const Scope& scope, const Unit& unit)
{
    // The values follow the question marks, not kKeys: district and school come before county
    // here.
    return data.GetRecordset(QStringLiteral("SELECT * FROM AB602 WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? "
                                            "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND COUNTY_ID = ?"),
                             {scope.reportYear, scope.reportPeriod, unit.districtId, unit.schoolId, scope.countyId});
}

QString header(const QDateTime& at)
{
    return QStringLiteral("AB 602 - Batch Process.. Date & Time:  ") + vb::Format(at, QStringLiteral("mmm")) +
           QLatin1Char('-') + vb::Format(at, QStringLiteral("dd")) + QLatin1Char('-') +
           vb::Format(at, QStringLiteral("yyyy")) + QLatin1Char(' ') + vb::Format(at, QStringLiteral("hh:mm:ss"));
}

// An empty list gives empty text; otherwise each name ends with its own line break, which the log
// functions count on.
QString leaLines(const QStringList& leaNames)
{
    QString lines;
    for (const QString& name : leaNames)
        lines += QLatin1Char('\t') + QStringLiteral("LEA - ") + name + kLineBreak;
    return lines;
}

} // namespace

const QStringList& inputColumns()
{
    // Must hold kInputCount names, because load() and run() index it up to that bound. The order
    // is not numeric: A22 stands before A21 and A60 before A57.
    static const QStringList columns{
        QStringLiteral("SA1"), QStringLiteral("SA2"), QStringLiteral("SA3"), QStringLiteral("SA4"),
        QStringLiteral("A1"),  QStringLiteral("A22"), QStringLiteral("A21"), QStringLiteral("A23"),
        QStringLiteral("A27"), QStringLiteral("A35"), QStringLiteral("A44"), QStringLiteral("A50"),
        QStringLiteral("A60"), QStringLiteral("A57"), QStringLiteral("A67"), QStringLiteral("A70")};
    return columns;
}

std::optional<Inputs> load(const Scope& scope, const Unit& unit)
{
    clsDataAccess data;
    const tv::Recordset row = readRow(data, scope, unit);
    if (row.recordCount() < 1)
        return std::nullopt;
    Inputs inputs{};
    // A value that does not convert to a number is read as 0.
    for (int i = 0; i < kInputCount; ++i)
        inputs[i] = row.value(inputColumns().at(i)).toDouble();
    return inputs;
}

void run(const Scope& scope, const Unit& unit, const Inputs& inputs, QStringList& leaNames)
{
    clsDataAccess data;
    // Opened before the first read, so both submits below stand or fall with the one commit at the
    // end.
    tv::Transaction transaction(tv::sharedConnection());
    const tv::Recordset lea = data.GetRecordset(
        QStringLiteral("SELECT Selpa_Name FROM qor_leas WHERE LEA_TYPE = 5 AND selpa_au_region IS NOT NULL "
                       "AND stat_type = 'OPEN' AND fiscal_year = ? AND COUNTY_ID = ? AND school_id = ? "
                       "AND school_district_id = ? ORDER BY selpa_au_name"),
        {scope.reportYear, scope.countyId, unit.schoolId, unit.districtId});
    if (lea.recordCount() < 1)
        throw tv::DbError(QStringLiteral("The LEA list holds no open SELPA row of the year for district %1, school %2 "
                                         "in county %3.")
                              .arg(unit.districtId)
                              .arg(unit.schoolId)
                              .arg(scope.countyId));
    // Added before any write, so the log of a later failure still names the LEA.
    leaNames << vb::CStr(lea.value(0));

    tv::Recordset row = readRow(data, scope, unit);
    if (row.recordCount() < 1) {
        row.addNew();
        const QVariantList keys{scope.reportYear, scope.reportPeriod, scope.countyId, unit.districtId, unit.schoolId};
        for (int i = 0; i < kKeys.size(); ++i)
            row.setValue(kKeys.at(i), keys.at(i));
    }
    for (int i = 0; i < kInputCount; ++i) {
        if (i != 4)
            row.setValue(inputColumns().at(i), inputs[i]);
    }
    // The caller's fifth input is ignored: with 10, 20, 5 and 2.5 in the first four and 99 in the
    // fifth, A1 is stored as 37.5.
    row.setValue(QStringLiteral("A1"), inputs[0] + inputs[1] + inputs[2] + inputs[3]);
    row.update();
    data.SubmitRecordset(row);

    // Read again after the submit, so the calculation gets the stored row with its other columns,
    // not just the inputs.
    tv::Recordset calculated = readRow(data, scope, unit);
    QString failure;
    bool notCreated = false;
    if (!CallCalculationComponent(QStringLiteral("AB602"), calculated, nullptr, &failure, nullptr, &notCreated))
        throw tv::CalculationFailed(QStringLiteral("The calculation \"AB602\" failed: ") + failure, notCreated);
    if (calculated.recordCount() < 1)
        throw tv::DbError(QStringLiteral("The calculation \"AB602\" returned no row."));
    calculated.moveFirst();

    // The returned row is written whole over the stored one; its keys stay those of the unit.
    row = readRow(data, scope, unit);
    // Keys are matched without regard to case, so a differently cased key name is skipped too. A
    // column that the calculation does not return keeps its stored value.
    for (const tv::FieldInfo& field : row.fields()) {
        if (kKeys.contains(field.name, Qt::CaseInsensitive) || !calculated.hasField(field.name))
            continue;
        row.setValue(field.name, calculated.value(field.name));
    }
    row.update();
    data.SubmitRecordset(row);
    transaction.commit();
}

bool remove(const Scope& scope, const Unit& unit)
{
    clsDataAccess data;
    tv::Transaction transaction(tv::sharedConnection());
    tv::Recordset row = readRow(data, scope, unit);
    // Leaves without a commit, as nothing was changed.
    if (row.recordCount() < 1)
        return false;
    row.moveFirst();
    row.deleteCurrent();
    data.SubmitRecordset(row);
    transaction.commit();
    return true;
}

QString completedLog(const QDateTime& at, const QStringList& leaNames)
{
    return header(at) + kLineBreak + kLineBreak + leaLines(leaNames) + kLineBreak + kLineBreak +
           QStringLiteral("Operation Completed.") + kLineBreak;
}

QString failedLog(const QDateTime& at, const QStringList& leaNames, const QString& failure)
{
    return header(at) + kLineBreak + kLineBreak + leaLines(leaNames) + kLineBreak + kLineBreak +
           QStringLiteral("Operation Failed. ") + failure + kLineBreak + QStringLiteral("No estimate was changed.") +
           kLineBreak;
}

} // namespace ab602
