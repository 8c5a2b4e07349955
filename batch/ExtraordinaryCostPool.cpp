/*
 * Recomputes the thresholds and excess costs of one scope's cost pool claims and writes them back
 * as a set. run reads the claims, looks up the state threshold and each LEA's flag, and lets
 * computeClaim change the rows in memory; only then are they keyed, submitted and committed, all
 * inside one transaction. A problem on the way leaves run as an exception before the commit. The
 * two log functions only build text from what the caller hands them.
 */
#include "batch/ExtraordinaryCostPool.h"

#include "core/FiscalYearText.h"
#include "core/clsDataAccess.h"
#include "core/modCOE.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/VbFormat.h"

#include <QHash>

namespace {

const QString kTable = QStringLiteral("SeCostPool");
const QString kLineBreak = QStringLiteral("\r\n");

bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

// An empty operand leaves the result empty.
QVariant difference(const QVariant& minuend, const QVariant& subtrahend)
{
    // Empty is not zero here: a cost without a threshold has no excess, not an excess of the full
    // cost. The result is not cut off at zero either, so 10000 less 30000 gives -20000.
    if (isNull(minuend) || isNull(subtrahend))
        return {};
    return QVariant(minuend.toDouble() - subtrahend.toDouble());
}

struct Lea {
    bool smallSelpa = false;
    QString name;
};

// Gives the LEA's name and its small-SELPA flag. The name comes from the first row, the one with
// the lowest LEA_TYPE, while the flag is gathered over all rows. An LEA without a row stops the
// run, since its claims could not be given the right threshold.
Lea leaOf(tv::Connection& connection, const ExtraordinaryCostPool::Scope& scope, const QVariant& district,
          const QVariant& school)
{
    // A district may also carry a SELPA administrative-unit row; as on the claim screen, any row
    // of the year that flags the LEA makes it a necessary small SELPA.
    tv::Recordset rows = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT SCHOOL_DISTRICT_NAME, NSSELPA FROM qor_leas WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? "
                       "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? ORDER BY LEA_TYPE"),
        {scope.reportYear, scope.countyId, district, school}, &connection);
    if (rows.recordCount() < 1)
        throw tv::DbError(QStringLiteral("The LEA list holds no row for %1 of the LEA with county %2, district %3 "
                                         "and school %4, which has extraordinary cost pool claims.")
                              .arg(tv::currentFiscalYearText(scope.reportYear))
                              .arg(scope.countyId)
                              .arg(vb::CStr(district), vb::CStr(school)));
    Lea lea;
    lea.name = vb::CStr(rows.value(0));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const QVariant flag = rows.value(1);
        // Only -1 counts as set; an empty flag, 0 or 1 leaves the LEA unflagged.
        if (!isNull(flag) && flag.toInt() == -1)
            lea.smallSelpa = true;
    }
    return lea;
}

// Fills the threshold and excess columns of the current row. With a cost of 100000, an own
// threshold of 30000 and 40000 for all SELPAs, a flagged LEA gets Thre 30000 and an excess of
// 70000; an unflagged one gets 40000 and 60000.
void computeClaim(tv::Recordset& claims, const QVariant& otherSelpas, bool smallSelpa)
{
    claims.setValue(QStringLiteral("ThreSmallOtherSELPA"), otherSelpas);
    const QVariant cost = claims.value(QStringLiteral("TotalNonPubSinglePlace"));
    if (smallSelpa) {
        const QVariant own = claims.value(QStringLiteral("ThreSmallSELPA"));
        const bool ownLower = !isNull(own) && !isNull(otherSelpas) && own.toDouble() < otherSelpas.toDouble();
        // The own threshold must be strictly lower to be taken; when it is equal or empty, the one
        // for all SELPAs stands. With an own threshold of 50000 against 40000, Thre is 40000, yet
        // a cost of 100000 gives an excess of 50000.
        claims.setValue(QStringLiteral("Thre"), ownLower ? own : otherSelpas);
        // The excess is over the claim's own threshold even where the lower threshold for all
        // SELPAs applies: the rule as the state gives it.
        claims.setValue(QStringLiteral("ExcessCost"), difference(cost, own));
    } else {
        claims.setValue(QStringLiteral("Thre"), otherSelpas);
        claims.setValue(QStringLiteral("ExcessCost"), difference(cost, otherSelpas));
    }
}

QString header(const QDateTime& at)
{
    return QStringLiteral("Extraordinary Cost Pool Process.. Date & Time:  ") + vb::Format(at, QStringLiteral("mmm")) +
           QLatin1Char('-') + vb::Format(at, QStringLiteral("dd")) + QLatin1Char('-') +
           vb::Format(at, QStringLiteral("yyyy")) + QLatin1Char(' ') + vb::Format(at, QStringLiteral("hh:mm:ss"));
}

} // namespace

ExtraordinaryCostPool::Outcome ExtraordinaryCostPool::run(tv::Connection& connection, const Scope& scope,
                                                          const Progress& progress)
{
    clsDataAccess data;
    tv::Transaction transaction(connection);
    tv::Recordset claims = data.GetRecordset(
        QStringLiteral("SELECT * FROM SeCostPool WHERE COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ? "
                       "ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID, TOLMERAStudentID"),
        {scope.countyId, scope.reportYear, scope.reportPeriod}, &connection);
    Outcome outcome;
    const int count = claims.recordCount();
    // Without claims the run ends here with a count of 0, so a year without state parameters is an
    // error only when there are claims to compute.
    if (count < 1)
        return outcome;

    const tv::Recordset parameters = data.GetRecordset(
        QStringLiteral("SELECT OtherSELPAs FROM Param WHERE FISCAL_YEAR = ?"), {scope.reportYear}, &connection);
    if (parameters.recordCount() < 1)
        throw tv::DbError(QStringLiteral("The database holds no state parameters for %1, so the claims have no "
                                         "threshold for all SELPAs.")
                              .arg(tv::currentFiscalYearText(scope.reportYear)));
    const QVariant otherSelpas = parameters.value(0);

    // Each claim takes its own LEA's flag; the LEA list is read once per LEA.
    QHash<QString, Lea> leas;
    int position = 0;
    for (claims.moveFirst(); !claims.eof(); claims.moveNext()) {
        ++position;
        if (progress)
            progress(position, count);
        const QVariant district = claims.value(QStringLiteral("SCHOOL_DISTRICT_ID"));
        const QVariant school = claims.value(QStringLiteral("SCHOOL_ID"));
        // The slash keeps the pairs apart: district 1, school 23 gives "1/23" and district 12,
        // school 3 gives "12/3". The county is fixed by the scope and need not be in the key.
        const QString leaKey = vb::CStr(district) + QLatin1Char('/') + vb::CStr(school);
        auto found = leas.find(leaKey);
        if (found == leas.end()) {
            found = leas.insert(leaKey, leaOf(connection, scope, district, school));
            // Reached only when an LEA is first met, so an LEA with several claims is listed once.
            outcome.leaNames << found->name;
        }
        computeClaim(claims, otherSelpas, found->smallSelpa);
    }

    // Keyed and written once for the whole set, inside the run's transaction.
    // The pool is run by the county office for its own county, the logon's.
    SetCertKeysInRs(connection, kTable, claims, false, scope.countyId);
    try {
        data.SubmitRecordset(claims, &connection);
    } catch (const tv::DbError& e) {
        // Rows are counted from 1. An error that points at no row of this set is passed on
        // unchanged.
        if (e.row() < 1 || e.row() > claims.recordCount())
            throw;
        // The claim is named by its LEA and its place among the LEA's claims: the student's
        // identifier is personal and stays out of messages and the log.
        claims.setAbsolutePosition(e.row());
        // Read before the loop below moves the cursor off the failed row.
        const QVariant district = claims.value(QStringLiteral("SCHOOL_DISTRICT_ID"));
        const QVariant school = claims.value(QStringLiteral("SCHOOL_ID"));
        int place = 0;
        // Counts the LEA's claims up to and including the failed row: if rows 1 to 3 belong to one
        // LEA and rows 4 to 6 to the next, a failure in row 5 is that LEA's claim 2.
        for (int row = 1; row <= e.row(); ++row) {
            claims.setAbsolutePosition(row);
            if (claims.value(QStringLiteral("SCHOOL_DISTRICT_ID")) == district &&
                claims.value(QStringLiteral("SCHOOL_ID")) == school)
                ++place;
        }
        throw tv::DbError(QStringLiteral("Claim %1 of district %2, school %3 could not be written.")
                              .arg(place)
                              .arg(vb::CStr(district), vb::CStr(school)),
                          e.databaseText(), e.sql(), e.row());
    }
    transaction.commit();
    // Set only after the commit, so a count above 0 means that the claims are stored.
    outcome.claims = count;
    return outcome;
}

QString ExtraordinaryCostPool::completedLog(const QDateTime& at, const QStringList& leaNames)
{
    QString log = header(at) + kLineBreak + kLineBreak;
    for (const QString& name : leaNames)
        log += QLatin1Char('\t') + QStringLiteral("LEA - ") + name + kLineBreak;
    return log + kLineBreak + kLineBreak + QStringLiteral("Operation Completed.") + kLineBreak;
}

// The closing sentence relies on run writing all claims or none. No LEA is listed, because run
// hands out no names when it throws.
QString ExtraordinaryCostPool::failedLog(const QDateTime& at, const QString& failure)
{
    return header(at) + kLineBreak + kLineBreak + kLineBreak + kLineBreak + QStringLiteral("Operation Failed. ") +
           failure + kLineBreak + QStringLiteral("No claim was changed.") + kLineBreak;
}
