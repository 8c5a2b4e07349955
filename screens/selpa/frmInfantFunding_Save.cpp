// Saving, calculation, certificate and deleting of the infant funding screen (form 102), and the
// save of the allocation and transfer pages' rows.
#include "core/clsDataAccess.h"
#include "core/clsMyCRC32.h"
#include "core/EditCheck.h"
#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/modMain.h"
#include "core/PromptService.h"
#include "core/RecordBinding.h"
#include "core/Utilities.h"
#include "platform/Connection.h"
#include "screens/selpa/ctlInfantFunding_1.h"
#include "screens/selpa/ctlInfantFunding_2.h"
#include "screens/selpa/ctlInfantFunding_3.h"
#include "screens/selpa/ctlInfantFunding_4.h"
#include "screens/selpa/InfantLeaNames.h"
#include "screens/selpa/frmInfantFunding.h"
#include "shell/CertKeys.h"
#include "shell/ctlTabCombo.h"

#include <QDateTime>
#include <QPushButton>

namespace {

const QString kJustification = QStringLiteral("Justification");
const char* const kUnsavedMessage = "Infant Funding data must be saved before data entry into other tabs are allowed";

// The screen's key on a table: the context's county, district, year, period and school.
tv::Recordset readByKey(const clsGlobalParam& c, const char* table)
{
    // A table name cannot be bound as a parameter, so it is put into the text; the callers pass
    // fixed names. The values are bound by position and must keep the order of the question marks.
    return clsDataAccess().GetRecordset(QStringLiteral("SELECT * FROM %1 WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                                                       "AND FISCAL_YEAR = ? AND PERIOD_ID = ? AND SCHOOL_ID = ?")
                                            .arg(QLatin1String(table)),
                                        {c.CountyID, c.DistrictID, c.ReportYear, c.ReportPeriod, c.SchoolId});
}

// The records file has its own copy of this test. Both are in unnamed namespaces, so a change to
// one does not reach the other.
bool noRow(const tv::Recordset& list)
{
    return list.recordCount() < 1 || list.eof();
}

// A Null is not blank here: Null gives false, while an empty text or one of spaces gives true.
// deleteJustification relies on this difference.
bool blankText(const QVariant& v)
{
    return !v.isNull() && v.toString().trimmed().isEmpty();
}

} // namespace

// Builds one number from the certificate keys of the three tables. The rows are read from the
// database, so a change must be submitted before this is called, or the number describes the old
// rows.
qint32 frmInfantFunding::groupCertificate(clsGlobalParam& context)
{
    // The unit's row and all of its allocation and transfer rows, as stored, whatever a page
    // shows of them.
    tv::Recordset infantRows = readByKey(context, "InfantFunding");
    tv::Recordset allocation = readByKey(context, "InfantFundingAllocation");
    tv::Recordset transfer = readByKey(context, "InfantFundingTransfer");
    QString text;
    // A table without rows, or with key 0, adds nothing to the text. Keys 12 for the unit's row,
    // none for allocation and 34 for transfer give "1234", and the CRC32 of that text is the
    // result.
    const auto add = [&](tv::Recordset& rs, const QString& table) {
        if (rs.recordCount() < 1)
            return;
        const qint32 key = GetGroupCertKey(rs, GetSortOrder(context, table));
        if (key != 0)
            text += QString::number(key);
    };
    // The order of these three calls is part of the result: the same keys joined in another order
    // would give a different CRC. With no text at all the certificate is 0.
    add(infantRows, QStringLiteral("InfantFunding"));
    add(allocation, QStringLiteral("InfantFundingAllocation"));
    add(transfer, QStringLiteral("InfantFundingTransfer"));
    return text.isEmpty() ? 0 : clsMyCRC32().GetCRC32(text);
}

// The InfantFunding row is added as a fixed 1 and not looked up: 2 allocation rows and 3 transfer
// rows give 6.
int frmInfantFunding::recordCount(const clsGlobalParam& context)
{
    return readByKey(context, "InfantFundingAllocation").recordCount() +
           readByKey(context, "InfantFundingTransfer").recordCount() + 1;
}

bool frmInfantFunding::beforeSave(bool editCheck)
{
    // Kept for saved(), which gives its reminder only after a save without the edit check.
    m_checking = editCheck;
    if (ctlInfantFunding_11->InPmtType().trimmed().isEmpty()) {
        tv::showMessage(QStringLiteral("Please select the payment recipient"));
        return false;
    }
    return true;
}

void frmInfantFunding::resetDependentForms()
{
    ClearECNextPeriod();
}

// Resets the error counts and check dates of this form in the later periods of the same year:
// period 1 clears 2 and 3, period 2 clears 3, and any other period clears nothing. It is used by
// the units page's save and by saveRecord.
void frmInfantFunding::ClearECNextPeriod()
{
    QString periods;
    if (GParam.ReportPeriod == 1)
        periods = QStringLiteral("PERIOD_ID IN (2, 3)");
    else if (GParam.ReportPeriod == 2)
        periods = QStringLiteral("PERIOD_ID = 3");
    else
        return;
    // Status rows with no record count are left alone. The period condition is joined on as fixed
    // text, while the other values are bound.
    clsDataAccess().ExecuteQuery(
        QStringLiteral("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, NUM_WARNING = 0, LAST_EDIT_CHECK_DATE = NULL "
                       "WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND SCHOOL_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                       "AND FORM_NO = ? AND NUM_RECORD IS NOT NULL AND ") +
            periods,
        {GParam.ReportYear, GParam.CountyID, GParam.SchoolId, GParam.DistrictID, kFormNo});
}

// Works on stored rows, through groupCertificate and recordCount, so the host's own rows must be
// written before it runs. NumRecord takes 16 bits, which holds counts up to 32767.
void frmInfantFunding::setCertificate()
{
    GParam.CertKey = groupCertificate(GParam);
    GParam.NumRecord = qint16(recordCount(GParam));
}

void frmInfantFunding::writeRows()
{
    // Read before the host writes: afterwards the row holds the new value, and an emptied
    // justification could no longer be told from one never written.
    const bool written = hasRow() && !rsInfantFunding.value(kJustification).isNull();
    tv::EntryScreen::writeRows();
    // An emptied box stores Null; a justification the user emptied is stored as the save's rule and
    // Delete store it, as the empty text, so that it prints (and deletes) one way. One never
    // written stays Null.
    if (written && rsInfantFunding.value(kJustification).isNull()) {
        rsInfantFunding.setValue(kJustification, QString());
        // setValue changes the recordset alone, so a second submit is needed to store the replaced
        // value.
        clsDataAccess().SubmitRecordset(rsInfantFunding);
    }
}

// The host's calculation runs first, because the test of the unit counts reads the row it leaves.
// When the counts agree, a justification with text in it is emptied and the calculation is
// repeated, so that it also covers the changed row. A Null or blank justification needs no second
// pass.
void frmInfantFunding::calculate()
{
    tv::EntryScreen::calculate();
    bJustificationEnabled = tv::bTab4CheckPassed(rsInfantFunding);
    const QVariant text = rsInfantFunding.value(kJustification);
    if (!bJustificationEnabled && !text.isNull() && !text.toString().trimmed().isEmpty()) {
        // Every allocated count equals its operated one: the justification is no longer wanted.
        rsInfantFunding.setValue(kJustification, QString());
        tv::EntryScreen::calculate();
    }
}

// Reminds the user of a missing justification after a plain save from the units page. The save has
// already happened, so this does not hold it back.
void frmInfantFunding::saved()
{
    if (!m_checking && ctlTabCombo1->CurrentIndex() == 1 && bJustificationEnabled &&
        ctlInfantFunding_44->Justification().trimmed().isEmpty())
        tv::showMessage(QStringLiteral("Please complete the programmatic justification for redistribution of units"));
}

// Takes over the commands that this screen treats differently and returns true for them; false
// leaves a command to the host. Save on the allocation and transfer tabs thus goes to the second
// bar's save.
bool frmInfantFunding::ownCommand(const QString& name)
{
    const int tab = ctlTabCombo1->CurrentIndex();
    if (name == QLatin1String("mnuFile_Save") && (tab == 2 || tab == 3)) {
        cmdRecalculate2_Click();
        return true;
    }
    // The row pages' entries are saved only by their own bar: the units page's Check/Save would
    // drop the figure typed there and still say the data passed.
    if (name == QLatin1String("mnuFile_SaveAndCheck") && (tab == 2 || tab == 3) && cmdEditCheck2->isEnabled()) {
        cmdEditCheck2_Click();
        return true;
    }
    if (name == QLatin1String("mnuFile_Print")) {
        printChoice();
        return true;
    }
    if (name != QLatin1String("cmdDelete"))
        return false;
    tv::runAction(declaration().module, QStringLiteral("cmdDelete_Click"), [this] {
        if (!hasRow()) {
            tv::showMessage(QStringLiteral("No record(s) to delete"));
            return;
        }
        // Tab 4 is the justification page, where Delete touches a single column; on any other tab
        // it removes the whole form's data.
        if (ctlTabCombo1->CurrentIndex() == 4)
            deleteJustification();
        else
            deleteAll();
    });
    return true;
}

// Empties the justification and leaves the unit's row in place. The steps build on each other: the
// row's own key is set after the text changes, the row is submitted, and the group certificate is
// then computed from the stored rows.
void frmInfantFunding::deleteJustification()
{
    // A justification never written counts as one to delete.
    if (blankText(rsInfantFunding.value(kJustification))) {
        tv::showMessage(QStringLiteral("Nothing to delete"));
        return;
    }
    if (tv::askBeforeLoss(QStringLiteral("Do you really want to delete?"), QStringLiteral("Delete?")) !=
        tv::PromptButton::Yes)
        return;
    bool done = false;
    runBusy([&] {
        done = runWrite(QStringLiteral("cmdDelete_Click"), QStringLiteral("Deleting the justification failed."), [this] {
            rsInfantFunding.setValue(kJustification, QString());
            SetCertKeysInRs(declaration().table, rsInfantFunding, true);
            clsDataAccess().SubmitRecordset(rsInfantFunding);
            // The record count stays as the last save left it.
            GParam.CertKey = groupCertificate(GParam);
            GParam.LastModifiedDate = tv::changeMoment(GParam);
            tv::UpdateCOEFormsStatus(GParam, false);
        });
    });
    if (!done)
        return;
    keepRows();
    // The box is emptied only after the write succeeded, so a failure leaves the user's text on
    // the page. The change mark is cleared last, in case filling the box sets it.
    ctlInfantFunding_44->setJustification(QString());
    setChanged(false);
}

// Deletes the allocation and transfer rows by key, then the unit's own row, and then settles the
// form's status, all within one runWrite. The first two tables are deleted by query, so rows
// hidden by the transfer filter go as well.
void frmInfantFunding::deleteAll()
{
    if (tv::askBeforeLoss(QStringLiteral("This will delete all other infant funding data, if available.\r\n"
                                         "Do you really want to delete?"),
                          QStringLiteral("Delete?")) != tv::PromptButton::Yes)
        return;
    bool done = false;
    runBusy([&] {
        done = runWrite(QStringLiteral("cmdDelete_Click"), QStringLiteral("Deleting form %1 failed.").arg(kFormNo), [this] {
            clsDataAccess data;
            const QVariantList key{GParam.CountyID, GParam.DistrictID, GParam.ReportYear, GParam.ReportPeriod,
                                   GParam.SchoolId};
            const QString where = QStringLiteral(" WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? "
                                                 "AND PERIOD_ID = ? AND SCHOOL_ID = ?");
            data.ExecuteQuery(QStringLiteral("DELETE FROM InfantFundingAllocation") + where, key);
            data.ExecuteQuery(QStringLiteral("DELETE FROM InfantFundingTransfer") + where, key);
            rsInfantFunding.deleteCurrent();
            data.SubmitRecordset(rsInfantFunding);
            tv::UpdateSetCOEFormsStatus(GParam, true);
            tv::ForgetFormStatus(GParam);
            // All three tables are read again, and the notes are deleted only when none of them
            // has a row left under this key.
            const bool left = !readByKey(GParam, "InfantFunding").eof() ||
                              !readByKey(GParam, "InfantFundingAllocation").eof() ||
                              !readByKey(GParam, "InfantFundingTransfer").eof();
            if (!left)
                tv::VelkNotesDeletion(GParam.ReportYear, GParam.DistrictID, GParam.CountyID, GParam.SchoolId,
                                      declaration().noteForm, GParam.ReportPeriod);
        });
    });
    if (!done)
        return;
    // The screen is a new, unsaved entry again, with the units available.
    reload();
    tv::showMessage(QLatin1String(kUnsavedMessage));
}

// ---- the allocation and transfer pages' rows

void frmInfantFunding::cmdRecalculate2_Click()
{
    saveRecord(false);
}

void frmInfantFunding::cmdEditCheck2_Click()
{
    saveRecord(true);
}

// Stores the row on the allocation or transfer page. The list is changed first, adding a row if
// needed, then the box values and the row's key are set and the row is submitted; the form's
// certificate, count and status follow from the stored tables. The return value tells saveAtClose
// whether the row was written.
bool frmInfantFunding::saveRecord(bool editCheck)
{
    const int tab = ctlTabCombo1->CurrentIndex();
    if (tab != 2 && tab != 3)
        return false;
    tv::Recordset& list = recordList(tab);
    // Only a row being added or one shown may be written.
    if (!bNewRecord && noRow(list))
        return false;
    // The second bar's saves pass the main bar's guard: a refused figure would be stored as the
    // box's kept value, or 0 under an emptied box.
    if (!figuresTaken())
        return false;
    // Restores the list when the write fails. The block also begins from this copy, so running it
    // again would not add a second new row.
    const tv::Recordset before = list;
    const bool adding = bNewRecord;
    const NewRecKeys keys = newRecKeys;
    bool done = false;
    runBusy([&] {
        done = runWrite(editCheck ? QStringLiteral("cmdEditCheck2_Click") : QStringLiteral("cmdRecalculate2_Click"),
                        QStringLiteral("Saving form %1 failed.").arg(kFormNo), [&] {
                            list = before;
                            if (adding) {
                                list.addNew();
                                // These five columns tie the row to its form. readByKey selects by
                                // the same five, so a row without them would be missing from the
                                // certificate and the count.
                                list.setValue(QStringLiteral("FISCAL_YEAR"), GParam.ReportYear);
                                list.setValue(QStringLiteral("PERIOD_ID"), GParam.ReportPeriod);
                                list.setValue(QStringLiteral("COUNTY_ID"), GParam.CountyID);
                                list.setValue(QStringLiteral("SCHOOL_DISTRICT_ID"), GParam.DistrictID);
                                list.setValue(QStringLiteral("SCHOOL_ID"), GParam.SchoolId);
                                if (tab == 2) {
                                    list.setValue(QStringLiteral("SelpaAUDist"), keys.infantDistrictId);
                                    list.setValue(QStringLiteral("SelpaAUDistSchoolId"), keys.infantDistrictSchoolId);
                                } else {
                                    // The new row gets the type the list is filtered by, so it
                                    // belongs to the rows being shown.
                                    list.setValue(QStringLiteral("TrType"), InfantTranType);
                                    list.setValue(QStringLiteral("SelpaAU"), keys.infantAuId);
                                    list.setValue(QStringLiteral("SelpaAuSchoolId"), keys.infantAuSchoolId);
                                    list.setValue(QStringLiteral("SelpaDist"), keys.infantDistrictId);
                                    list.setValue(QStringLiteral("SelpaDistSchoolId"), keys.infantDistrictSchoolId);
                                    // Looked up again: a name the page could not read is never
                                    // the one of the row it showed before (a failure ends the save).
                                    const auto name = [&](qlonglong id, int school, infant::LeaKind kind) {
                                        // When the lookup gives no name, an empty text is stored
                                        // instead.
                                        return infant::leaName(QString::number(id), school, kind, GParam.ReportYear)
                                            .value_or(QString());
                                    };
                                    list.setValue(QStringLiteral("SelpaAuName"),
                                                  name(keys.infantAuId, keys.infantAuSchoolId, infant::LeaKind::SelpaUnit));
                                    list.setValue(QStringLiteral("SelpaDistrictName"),
                                                  name(keys.infantDistrictId, keys.infantDistrictSchoolId,
                                                       infant::LeaKind::Member));
                                }
                            }
                            tv::EntryPage* page = tab == 2 ? static_cast<tv::EntryPage*>(ctlInfantFunding_22)
                                                           : ctlInfantFunding_33;
                            // The page's boxes are copied after the key columns are set, for a new
                            // row and an edited one alike.
                            tv::SetValuesInRs(list, page->Controls());
                            // Computed once all values are in the row and before the submit, so
                            // that the key covers what is stored and is stored with it.
                            SetCertKeysInRs(tab == 2 ? QStringLiteral("INFANTFUNDINGALLOCATION")
                                                     : QStringLiteral("INFANTFUNDINGTRANSFER"),
                                            list, true);
                            // A refused write ends the save here: no certificate, count or status follows.
                            clsDataAccess().SubmitRecordset(list);
                            GParam.CertKey = groupCertificate(GParam);
                            GParam.LastModifiedDate = tv::changeMoment(GParam);
                            // Read after the submit, so a new row is included: with 2 allocation
                            // rows and 1 transfer row stored before, adding one gives 3 + 1 + 1 =
                            // 5.
                            GParam.NumRecord = qint16(recordCount(GParam));
                            ClearECNextPeriod();
                            tv::UpdateCOEFormsStatus(GParam, false);
                            // The status row is first written as for a plain save. The check then
                            // runs on the unit's InfantFunding row, not on the row just saved, and
                            // the second status update passes true because a check has now taken
                            // place.
                            if (editCheck) {
                                tv::Validate(declaration().editCheck, rsInfantFunding, GParam);
                                tv::UpdateCOEFormsStatus(GParam, true);
                            }
                        });
    });
    if (!done) {
        // The page is left as typed and bNewRecord stays set, so after a failure the user can save
        // the same entry again.
        list = before;
        return false;
    }
    // From here on the row exists, so a further save updates it and does not add another.
    bNewRecord = false;
    // The row as stored, in its boxes' formats.
    showRecord(tab);
    setChanged(false);
    // Comes after the row is shown again, so that the bar ends up unlocked and with the new count.
    UpdateNavigator();
    ctlTabCombo1->cboCTL_Enable();
    return true;
}

// On the allocation and transfer tabs the pending entry belongs to the second bar, so closing
// saves that row without an edit check; the other tabs use the host's save. False means that
// nothing was written.
bool frmInfantFunding::saveAtClose()
{
    const int tab = ctlTabCombo1->CurrentIndex();
    if (tab == 2 || tab == 3)
        return saveRecord(false);
    return tv::EntryScreen::saveAtClose();
}
