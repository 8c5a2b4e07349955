// Form 96's look-ups, save, totals, certificate number and delete.
#include "screens/rocp/frmRocpSchoolRevLocal.h"

#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/clsMyCRC32.h"
#include "core/FormStatus.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "screens/rocp/ctlRocpSchoolRevLocal_1.h"
#include "screens/rocp/RocpOwnerHeader.h"
#include "shell/CertKeys.h"

#include <QDateTime>
#include <QSet>

namespace {

// The first table holds a row per ROC/P, district and school, the second a total per ROC/P; a save
// or delete in the first has to keep the second in step.
const QString kRows = QStringLiteral("ROCPSCHOOLREVLOCAL");
const QString kTotals = QStringLiteral("RocpSchoolRevLocalAda");

// The LEA's rows of a table for the screen's year and period (every ROC/P).
const char* const kLeaCondition = "county_id = ? AND school_district_id = ? AND fiscal_year = ? AND period_id = ?";

// The order must match the placeholders of kLeaCondition. Callers append the values of further
// conditions with <<, so those conditions have to follow the LEA condition in the SQL.
QVariantList leaValues(const clsGlobalParam& g)
{
    return {g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod};
}

// Drops the milliseconds: 14:05:09.730 becomes 14:05:09.
QDateTime wholeSecondsNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

// Compares codes as whole numbers, so the text "012" equals the number 12. A null matches nothing,
// not even another null.
bool sameCode(const QVariant& a, const QVariant& b)
{
    return !a.isNull() && !b.isNull() && a.toLongLong() == b.toLongLong();
}

} // namespace

int frmRocpSchoolRevLocal::getROCPType(const QVariant& rop) const
{
    try {
        const tv::Recordset type = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT ROCP_TYPE FROM qor_leas WHERE lea_type = 6 AND school_district_id = ? "
                           "AND fiscal_year = ? AND school_id = 0"),
            {rop, GParam.ReportYear});
        if (!type.eof())
            return type.value(QStringLiteral("ROCP_TYPE")).toInt();
    } catch (const tv::DbError&) {
    }
    // Since 0 is not 3, a row whose type was not found keeps a typed total when it is saved.
    return 0;
}

double frmRocpSchoolRevLocal::getEstAnnualROCPAda(const QVariant& rop) const
{
    try {
        const tv::Recordset total = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT EstAnnualROCPADA FROM RocpSchoolRevLocalAda WHERE %1 AND rop = ?")
                .arg(QLatin1String(kLeaCondition)),
            leaValues(GParam) << rop);
        if (!total.eof())
            return total.value(QStringLiteral("EstAnnualROCPADA")).toDouble();
    } catch (const tv::DbError&) {
    }
    return 0;
}

qint32 frmRocpSchoolRevLocal::getRocpSmallGroupCertKey()
{
    const qint32 rowsKey = storedGroup(kRows).key;
    tv::Recordset totals = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM RocpSchoolRevLocalAda WHERE %1").arg(QLatin1String(kLeaCondition)),
        leaValues(GParam));
    // An empty set of totals gives 0 without asking for a group key, and the next step then leaves
    // it out.
    const qint32 totalsKey = totals.recordCount() > 0 ? GetGroupCertKey(totals, GetSortOrder(GParam, kTotals)) : 0;
    // The keys are joined as decimal text, rows first: 12 and 34 give the CRC of "1234", while 0
    // and 34 give that of "34". Changing the order or adding a separator would change every
    // certificate number.
    const QString text = (rowsKey != 0 ? QString::number(rowsKey) : QString()) +
                         (totalsKey != 0 ? QString::number(totalsKey) : QString());
    return text.isEmpty() ? 0 : clsMyCRC32().GetCRC32(text);
}

double frmRocpSchoolRevLocal::allocatedTotal(tv::Recordset rows, const QVariant& rop)
{
    // The save gives every school row of a district the same allocation: count it once.
    QSet<qlonglong> counted;
    // For example, a ROC/P with two schools in district 10 at 40 each and one school in district
    // 11 at 25 totals 65, not 105.
    double total = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (!sameCode(rows.value(QStringLiteral("ROP")), rop))
            continue;
        const qlonglong district = rows.value(QStringLiteral("ROP_DISTRICT")).toLongLong();
        // The first row met for a district supplies its figure, so the rows passed in must already
        // agree within each district.
        if (counted.contains(district))
            continue;
        counted.insert(district);
        total += rows.value(QStringLiteral("SDAllocatedROCPADA")).toDouble();
    }
    return total;
}

void frmRocpSchoolRevLocal::ensureRocpSummary()
{
    tv::Connection& db = tv::sharedConnection();
    if (db.tableExists(QStringLiteral("Rocpsummary")))
        return;
    // The left join keeps rows whose ROC/P has no total yet, with a null EstAnnualROCPADA. Being a
    // view, it shows later saves without being made again.
    db.execute(QStringLiteral(
        "CREATE VIEW IF NOT EXISTS Rocpsummary AS SELECT r.*, a.EstAnnualROCPADA AS EstAnnualROCPADA "
        "FROM ROCPSCHOOLREVLOCAL r LEFT JOIN RocpSchoolRevLocalAda a ON a.FISCAL_YEAR = r.FISCAL_YEAR "
        "AND a.PERIOD_ID = r.PERIOD_ID AND a.COUNTY_ID = r.COUNTY_ID AND a.SCHOOL_DISTRICT_ID = r.SCHOOL_DISTRICT_ID "
        "AND a.ROP = r.ROP"));
}

// Runs from rowShown, before the page gets the row's type. It reads ROP and ROP_DISTRICT, so both
// must be set on the row by then.
void frmRocpSchoolRevLocal::prepareAddedRow()
{
    tv::Recordset& rows = rsRocpSchoolRevLocal;
    const QVariant rop = rows.value(QStringLiteral("ROP"));
    rows.setValue(QStringLiteral("ROCPTYPE"), getROCPType(rop));
    // A district that already has a school of this ROC/P has its allocation.
    const tv::Recordset known = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT DISTINCT SDAllocatedROCPADA FROM ROCPSCHOOLREVLOCAL WHERE %1 AND rop = ? "
                       "AND rop_district = ?")
            .arg(QLatin1String(kLeaCondition)),
        leaValues(GParam) << rop << rows.value(QStringLiteral("ROP_DISTRICT")));
    // Goes to the page's box rather than into the row. When the district has no stored row for
    // this ROC/P, the box is left as it is.
    if (!known.eof())
        ctlRocpSchoolRevLocal_11->setSDAllocatedROCPADA(known.value(QStringLiteral("SDAllocatedROCPADA")).toDouble());
}

void frmRocpSchoolRevLocal::writeRows()
{
    tv::Recordset& rows = rsRocpSchoolRevLocal;
    // The three codes are taken now because rows is replaced after the update, and they are what
    // finds the saved row again.
    const QVariant rop = rows.value(QStringLiteral("ROP"));
    const QVariant district = rows.value(QStringLiteral("ROP_DISTRICT"));
    const QVariant school = rows.value(QStringLiteral("SCHOOL_ID"));
    // Names are looked up only for an added row; a row already stored keeps the ones it has. An
    // empty school name leaves HIGHSCHOOL untouched.
    if (rows.rowState() == tv::Recordset::RowState::Added) {
        tv::rocp::nameNewPair(rows, GParam.ReportYear);
        const QString name =
            tv::rocp::ownerName(tv::rocp::OwnerKind::School, school.toString(), GParam.ReportYear, district.toString());
        if (!name.isEmpty())
            rows.setValue(QStringLiteral("HIGHSCHOOL"), name);
    }
    tv::EntryScreen::writeRows();

    // One allocation per ROC/P and district, on each of the district's school rows.
    const QVariant allocation = rows.value(QStringLiteral("SDAllocatedROCPADA"));
    // Saving 30 for one school also turns a sibling school's 25 into 30. A null allocation is
    // stored as 0. The allocation leads the value list because its placeholder stands before those
    // of the LEA condition.
    clsDataAccess().ExecuteQuery(
        QStringLiteral("UPDATE ROCPSCHOOLREVLOCAL SET SDAllocatedROCPADA = ? WHERE %1 AND rop = ? AND rop_district = ?")
            .arg(QLatin1String(kLeaCondition)),
        QVariantList{allocation.isNull() ? 0.0 : allocation.toDouble()} << leaValues(GParam) << rop << district);
    // Read back because the update changed sibling rows only in the table. With the old rows,
    // allocatedTotal could meet a sibling first and count the district's former allocation.
    rows = fetchRows();
    // Stops on the saved row, so that the type read below is that row's and the screen stays on
    // it.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (sameCode(rows.value(QStringLiteral("ROP")), rop) &&
            sameCode(rows.value(QStringLiteral("ROP_DISTRICT")), district) &&
            sameCode(rows.value(QStringLiteral("SCHOOL_ID")), school))
            break;
    }
    // Thrown before the total is stored, so no total is written from a row that was not found.
    if (rows.eof())
        throw tv::DbError(QStringLiteral("The saved row is not among the rows read back."));

    // Type 3 sums the allocations; every other type keeps the total typed in A-1, as the page offers it.
    const int type = rows.value(QStringLiteral("ROCPTYPE")).toInt();
    // With allocations of 40 and 25, a type 3 ROC/P stores 65 whatever the page shows; for another
    // type the page's own figure is stored.
    storeTotal(rop, type == 3 ? allocatedTotal(rows, rop) : ctlRocpSchoolRevLocal_11->EstAnnualROCPADA());
}

void frmRocpSchoolRevLocal::storeTotal(const QVariant& rop, double total)
{
    tv::Recordset totalRow = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM RocpSchoolRevLocalAda WHERE %1 AND rop = ?").arg(QLatin1String(kLeaCondition)),
        leaValues(GParam) << rop);
    // The first save for a ROC/P creates its total row, and later ones change only the figure and
    // the key. SCHOOL_ID is 0 because the total belongs to no single school.
    if (totalRow.eof()) {
        totalRow.addNew();
        totalRow.setValue(QStringLiteral("COUNTY_ID"), GParam.CountyID);
        totalRow.setValue(QStringLiteral("SCHOOL_DISTRICT_ID"), GParam.DistrictID);
        totalRow.setValue(QStringLiteral("FISCAL_YEAR"), GParam.ReportYear);
        totalRow.setValue(QStringLiteral("PERIOD_ID"), GParam.ReportPeriod);
        totalRow.setValue(QStringLiteral("SCHOOL_ID"), 0);
        totalRow.setValue(QStringLiteral("ROP"), rop);
    }
    totalRow.setValue(QStringLiteral("EstAnnualROCPADA"), total);
    // Comes after the last value is set and before the submit, so the stored row carries the key
    // along with its new total.
    SetCertKeysInRs(kTotals, totalRow, true);
    clsDataAccess().SubmitRecordset(totalRow);
}

// The certificate takes the totals from the table, not from the page, so a changed total must be
// stored before this runs.
void frmRocpSchoolRevLocal::setCertificate()
{
    GParam.NumRecord = qint16(storedRowCount(kRows));
    GParam.CertKey = getRocpSmallGroupCertKey();
}

void frmRocpSchoolRevLocal::deleteRows()
{
    // Remembered before the delete, since afterwards the current row no longer tells which ROC/P
    // was affected; recordDeletion needs it to settle that ROC/P's total.
    m_deletedRop = rsRocpSchoolRevLocal.value(QStringLiteral("ROP"));
    tv::EntryScreen::deleteRows();
}

void frmRocpSchoolRevLocal::recordDeletion(bool rowsLeft)
{
    clsDataAccess data;
    // With no rows left, the totals of every ROC/P of this LEA, year and period go too, and the
    // base class records the deletion.
    if (!rowsLeft) {
        data.ExecuteQuery(QStringLiteral("DELETE FROM RocpSchoolRevLocalAda WHERE %1").arg(QLatin1String(kLeaCondition)),
                          leaValues(GParam));
        tv::EntryScreen::recordDeletion(false);
        return;
    }
    // The total goes with the last row of its ROC/P; a type-3 total follows the allocations left.
    tv::Recordset left = rsRocpSchoolRevLocal;
    // Looks for any remaining row of the deleted row's ROC/P; reaching the end means there is
    // none. If one is left and the type is not 3, the typed total stays as it was.
    for (left.moveFirst(); !left.eof(); left.moveNext())
        if (sameCode(left.value(QStringLiteral("ROP")), m_deletedRop))
            break;
    if (left.eof())
        data.ExecuteQuery(
            QStringLiteral("DELETE FROM RocpSchoolRevLocalAda WHERE %1 AND rop = ?").arg(QLatin1String(kLeaCondition)),
            leaValues(GParam) << m_deletedRop);
    else if (left.value(QStringLiteral("ROCPTYPE")).toInt() == 3)
        storeTotal(m_deletedRop, allocatedTotal(rsRocpSchoolRevLocal, m_deletedRop));
    rsRocpSchoolRevLocal.moveFirst();
    // The delete is the form's latest change and, like a save, leaves it checked without errors.
    setCertificate();
    // One time is used for both dates, so the check is never stamped earlier than the change. All
    // these fields are set before the status update that is given them.
    GParam.LastModifiedDate = wholeSecondsNow();
    GParam.EditCheckDate = GParam.LastModifiedDate;
    GParam.NumError = 0;
    GParam.NumWarning = 0;
    tv::UpdateCOEFormsStatus(GParam, true);
    resetDependentForms();
}
