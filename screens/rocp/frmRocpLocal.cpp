/*
 * Runs the entry screen for district ROC/P pairs and keeps a second table, RocpLocalAda, in step
 * with them. That table holds one approved ArvWORKS figure per ROC/P, shared by its pairs. Showing
 * a row reads the figure, saving a row writes it back, and deleting the last pair of a ROC/P
 * removes it. The form's certificate key covers both tables, so changes to the totals have to be
 * stored before the key is computed.
 */
#include "screens/rocp/frmRocpLocal.h"

#include "core/clsDataAccess.h"
#include "core/clsMyCRC32.h"
#include "core/FormStatus.h"
#include "core/modMain.h"
#include "core/PromptService.h"
#include "printing/PrintRoutines.h"
#include "screens/rocp/ctlRocpLocal_1.h"
#include "screens/rocp/RocpDeclaration.h"
#include "screens/rocp/RocpOwnerHeader.h"
#include "shell/CertKeys.h"
#include "shell/EntryScreens.h"

#include <QDateTime>
#include <QPushButton>

namespace {

const QString kTotals = QStringLiteral("RocpLocalAda");

// The LEA's rows of a table for the screen's year and period (every school id, every ROC/P).
const char* const kLeaCondition = "county_id = ? AND school_district_id = ? AND fiscal_year = ? AND period_id = ?";

// The order matches the four placeholders of kLeaCondition. Queries for one ROC/P append its code
// as the fifth value.
QVariantList leaValues(const clsGlobalParam& g)
{
    return {g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod};
}

} // namespace

const tv::EntryScreenDeclaration& frmRocpLocal::formDeclaration()
{
    // Built once on the first call and kept, so callers may hold the returned reference.
    static const tv::EntryScreenDeclaration declared = [] {
        tv::EntryScreenDeclaration d = tv::rocp::rocpDeclaration({});
        d.module = QStringLiteral("frmRocpLocal");
        d.table = QStringLiteral("RocpLocal");
        d.printTable = d.table;
        d.noteForm = QStringLiteral("ROCPLOCAL");
        d.key = tv::EntryScreenDeclaration::leaOwnKey();
        d.pages = {{QStringLiteral("ctlROCPLOCAL_11"), QStringLiteral("ROC/P"), kDistrictHelp,
                    tv::declaredPage<ctlRocpLocal_1>()}};
        d.saveStampsCheck = true;
        d.tabsAfterCancel = 2;
        d.newRecord.table = QStringLiteral("ROCPLOCAL");
        return d;
    }();
    return declared;
}

void frmRocpLocal::registerScreen()
{
    tv::registerEntryScreen(QStringLiteral("ROCPLOCAL"), tv::EntryScreen::opener<frmRocpLocal>());
}

// The cast of page(0) depends on ctlRocpLocal_1 being the first declared page.
frmRocpLocal::frmRocpLocal(const clsGlobalParam& context, QWidget* parent)
    : tv::EntryScreen(formDeclaration(), context, parent), rsRocpLocal(rows()),
      ctlRocpLocal_11(static_cast<ctlRocpLocal_1*>(page(0)))
{
    // Set before load(), since the owner names of a row shown are looked up with this year.
    ctlRocpLocal_11->setReportYear(GParam.ReportYear);
    load();
}


std::optional<NewRecKeys> frmRocpLocal::chooseNewKeys()
{
    std::optional<NewRecKeys> keys = tv::EntryScreen::chooseNewKeys();
    // A pair needs a county and a district above zero; with either missing the choice is dropped
    // and no keys are returned.
    if (keys && (keys->countyId <= 0 || keys->districtId <= 0))
        keys.reset();
    return keys;
}

// Looks the figure up by LEA, year, period and ROC/P. A missing row and a database error both give
// 0.
double frmRocpLocal::getArvWORKSAda(const QVariant& rop) const
{
    try {
        const tv::Recordset total = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT ArvWORKSAda FROM RocpLocalAda WHERE %1 AND rop = ?").arg(QLatin1String(kLeaCondition)),
            leaValues(GParam) << rop);
        if (!total.eof())
            return total.value(QStringLiteral("ArvWORKSAda")).toDouble();
    } catch (const tv::DbError&) {
    }
    return 0;
}

void frmRocpLocal::rowShown()
{
    const bool row = hasRow();
    const QVariant rop = row ? rsRocpLocal.value(QStringLiteral("ROP")) : QVariant();
    ctlRocpLocal_11->setROP(row ? rop.toString() : QString());
    ctlRocpLocal_11->setROP_DISTRICT(row ? rsRocpLocal.value(QStringLiteral("ROP_DISTRICT")).toString() : QString());
    // A-1 is not bound to the row, so it is filled here; with no row it goes back to 0.
    ctlRocpLocal_11->setArvWORKSADA(row ? getArvWORKSAda(rop) : 0);
}

void frmRocpLocal::writeRows()
{
    // Read before the base class writes, so the total below is filed under the ROC/P of the row
    // being saved, whatever the write does to the current position.
    const QVariant rop = rsRocpLocal.value(QStringLiteral("ROP"));
    // Owner names are filled in for new pairs only, and before the write that stores them.
    if (rsRocpLocal.rowState() == tv::Recordset::RowState::Added)
        tv::rocp::nameNewPair(rsRocpLocal, GParam.ReportYear);
    tv::EntryScreen::writeRows();

    // The approved value of the pair's ROC/P, shared by all its pairs.
    tv::Recordset total = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM RocpLocalAda WHERE %1 AND rop = ?").arg(QLatin1String(kLeaCondition)),
        leaValues(GParam) << rop);
    // The first save for a ROC/P creates its total with the full set of keys and school 0. Later
    // saves, from any pair of that ROC/P, find this row and change just the figure.
    if (total.eof()) {
        total.addNew();
        total.setValue(QStringLiteral("COUNTY_ID"), GParam.CountyID);
        total.setValue(QStringLiteral("SCHOOL_DISTRICT_ID"), GParam.DistrictID);
        total.setValue(QStringLiteral("FISCAL_YEAR"), GParam.ReportYear);
        total.setValue(QStringLiteral("PERIOD_ID"), GParam.ReportPeriod);
        total.setValue(QStringLiteral("SCHOOL_ID"), 0);
        total.setValue(QStringLiteral("ROP"), rop);
    }
    // Applies to new and existing totals alike, so editing A-1 on one pair changes the figure its
    // other pairs show.
    total.setValue(QStringLiteral("ArvWORKSAda"), ctlRocpLocal_11->ArvWORKSADA());
    // Comes after the last value is set and before the submit, so the key goes to the table
    // together with the figure.
    SetCertKeysInRs(QStringLiteral("ROCPLOCALAda"), total, true);
    clsDataAccess().SubmitRecordset(total);
}

// Joins the keys of the two tables as decimal text and takes the CRC32 of the result. Keys 120 and
// -45 give the text "120-45". A key of 0 means there is nothing to cover and adds no text, so with
// pairs only the CRC is taken of "120" alone.
qint32 frmRocpLocal::getRocpLocalGroupCertKey()
{
    const qint32 pairsKey = storedGroup(QStringLiteral("ROCPLOCAL")).key;
    tv::Recordset totals = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM RocpLocalAda WHERE %1").arg(QLatin1String(kLeaCondition)), leaValues(GParam));
    // An empty set of totals is given key 0 without calling GetGroupCertKey.
    const qint32 totalsKey =
        totals.recordCount() > 0 ? GetGroupCertKey(totals, GetSortOrder(GParam, QStringLiteral("ROCPLOCALAda"))) : 0;
    const QString text = (pairsKey != 0 ? QString::number(pairsKey) : QString()) +
                         (totalsKey != 0 ? QString::number(totalsKey) : QString());
    // When neither table contributes a key, the result is 0 and not the CRC of an empty text.
    return text.isEmpty() ? 0 : clsMyCRC32().GetCRC32(text);
}

void frmRocpLocal::setCertificate()
{
    // The count covers the pairs only; the totals enter the certificate through the key but are
    // not counted as records.
    GParam.NumRecord = qint16(storedRowCount(declaration().table));
    GParam.CertKey = getRocpLocalGroupCertKey();
}

void frmRocpLocal::deleteRows()
{
    // Kept before the rows are deleted, because recordDeletion needs the ROC/P when the row can no
    // longer be read.
    m_deletedRop = rsRocpLocal.value(QStringLiteral("ROP"));
    tv::EntryScreen::deleteRows();
}

// Called with rowsLeft false, it clears all totals of the LEA for the year and period and leaves
// the status to the base class. Otherwise it removes at most one total and stamps the form itself.
void frmRocpLocal::recordDeletion(bool rowsLeft)
{
    clsDataAccess data;
    if (!rowsLeft) {
        data.ExecuteQuery(QStringLiteral("DELETE FROM RocpLocalAda WHERE %1").arg(QLatin1String(kLeaCondition)),
                          leaValues(GParam));
        tv::EntryScreen::recordDeletion(false);
        return;
    }
    // The approved value goes with the last pair of its ROC/P.
    bool ropLeft = false;
    // Looks for another pair of the deleted ROC/P and stops at the first match. With pairs left
    // for 10 and 25, deleting a second pair of 10 keeps its total; if only 25 is left, the total
    // of 10 goes.
    for (rsRocpLocal.moveFirst(); !rsRocpLocal.eof() && !ropLeft; rsRocpLocal.moveNext())
        ropLeft = rsRocpLocal.value(QStringLiteral("ROP")) == m_deletedRop;
    // The search moves the current row, so the set is put back on its first row.
    rsRocpLocal.moveFirst();
    // Has to run before setCertificate, which reads RocpLocalAda again; otherwise the key would
    // still cover the total removed here.
    if (!ropLeft)
        data.ExecuteQuery(QStringLiteral("DELETE FROM RocpLocalAda WHERE %1 AND rop = ?").arg(QLatin1String(kLeaCondition)),
                          leaValues(GParam) << m_deletedRop);
    // The delete is the form's latest change and, like a save, leaves it checked without errors.
    setCertificate();
    QDateTime now = QDateTime::currentDateTime();
    // Cuts the time to whole seconds, so 09:30:15.400 is kept as 09:30:15.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    GParam.LastModifiedDate = now;
    // The same value as the change date, so the check does not count as older than the change.
    GParam.EditCheckDate = GParam.LastModifiedDate;
    GParam.NumError = 0;
    GParam.NumWarning = 0;
    tv::UpdateCOEFormsStatus(GParam, true);
    resetDependentForms();
}

void frmRocpLocal::printForm()
{
    tv::printing::callPrintRoutine(QStringLiteral("PrintEntryScreenReport"),
                                   tv::printing::formPrintRequest(GParam, QStringLiteral("ROCPLOCAL")));
}

bool frmRocpLocal::commandAllowed(const QString& name) const
{
    // The menu's save is offered just while the current row is a new one; other commands are not
    // restricted here.
    if (name == QLatin1String("mnuFile_Save"))
        return rsRocpLocal.rowState() == tv::Recordset::RowState::Added;
    return true;
}

int frmRocpLocal::helpTopic(int page) const
{
    // There is a single page, with index 0, so other indexes have no topic. User group 2 gets the
    // county office topic, and all others get the district one.
    if (page != 0)
        return 0;
    return gGlobalParam.UserGroup == 2 ? kCountyOfficeHelp : kDistrictHelp;
}
