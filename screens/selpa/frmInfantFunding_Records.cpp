// The allocation and transfer pages of the infant funding screen: their records, one shown at a
// time under the second bar (moves, Add New, Cancel, Delete, Save, Check/Save), and the transfer type.
#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/RecordBinding.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "platform/VbFormat.h"
#include "screens/selpa/ctlInfantFunding_2.h"
#include "screens/selpa/ctlInfantFunding_3.h"
#include "screens/selpa/frmInfantFunding.h"
#include "screens/selpa/frmInfantFundingPrintChoice.h"
#include "shell/ctlTabCombo.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const char* const kAddNewMessage = "Click Add New to add a new record";

// A Null counts as 0, so a transfer row without a TrType matches neither type 1 nor type 2 in the
// filters below.
int whole(const QVariant& v)
{
    return v.isNull() ? 0 : v.toInt();
}

// True when there is no current row to read: the list has no rows under its filter, or its
// position is past the last one. Callers test this before they read values or show a row.
bool noRow(const tv::Recordset& list)
{
    return list.recordCount() < 1 || list.eof();
}

} // namespace

// Connects the second bar, the type box and the two pages' change signals. currentIndexChanged
// also fires when code changes the selection, so cboTranType_Click itself checks that the transfer
// tab is the current one.
void frmInfantFunding::buildRecordCommands()
{
    connect(cmdMoveFirst2, &QPushButton::clicked, this, [this] { cmdMoveFirst2_Click(); });
    connect(cmdMovePrevious2, &QPushButton::clicked, this, [this] { cmdMovePrevious2_Click(); });
    connect(cmdMoveNext2, &QPushButton::clicked, this, [this] { cmdMoveNext2_Click(); });
    connect(cmdMoveLast2, &QPushButton::clicked, this, [this] { cmdMoveLast2_Click(); });
    connect(cmdAddNew2, &QPushButton::clicked, this, [this] { cmdAddNew2_Click(); });
    connect(cmdDelete2, &QPushButton::clicked, this, [this] { cmdDelete2_Click(); });
    connect(cmdCancel2, &QPushButton::clicked, this, [this] { cmdCancel2_Click(); });
    connect(cmdRecalculate2, &QPushButton::clicked, this, [this] { cmdRecalculate2_Click(); });
    connect(cmdEditCheck2, &QPushButton::clicked, this, [this] { cmdEditCheck2_Click(); });
    connect(cboTranType, &QComboBox::currentIndexChanged, this, [this] { cboTranType_Click(); });
    connect(ctlInfantFunding_22, &tv::EntryPage::PropChanged, this, [this] { recordPageEdited(2); });
    connect(ctlInfantFunding_33, &tv::EntryPage::PropChanged, this, [this] { recordPageEdited(3); });
}

// Any tab other than 3 yields the allocation list, so a caller working from the current tab has to
// rule out the tabs other than 2 and 3 first.
tv::Recordset& frmInfantFunding::recordList(int tab)
{
    return tab == 3 ? rsTransfer : rsAllocation;
}

void frmInfantFunding::recordPageEdited(int tab)
{
    // An edit keeps the row on the page until it is saved or cancelled.
    EnableNavButtons(false);
    cmdAddNew2->setEnabled(false);
    cmdDelete2->setEnabled(false);
    ctlTabCombo1->cboCTL_Disable();
    // While a row is being added the type box stays usable, and choosing a type then drops the new
    // entry. During edits of a stored row it is locked until UpdateNavigator enables it again
    // after a save or cancel.
    if (tab == 3 && !bNewRecord)
        cboTranType->setEnabled(false);
}

// Shows the allocation row at the list's present position; the list is not read again here.
// Marking the page unchanged and setting the bar come after the filling, so that nothing the
// filling touched leaves the page looking edited.
void frmInfantFunding::showAllocationTab()
{
    InfantNewRecMode = 1;
    bNewRecord = false;
    ctlInfantFunding_22->setReportYear(GParam.ReportYear);
    ctlInfantFunding_22->ClearLabelCaptions();
    if (noRow(rsAllocation)) {
        showEmptyPage(2);
    } else {
        ctlInfantFunding_22->ctlInfantFunding_22_Enable();
        showRecord(2);
    }
    setChanged(false);
    UpdateNavigator();
    ctlTabCombo1->cboCTL_Enable();
}

// Opens the transfer page with no type chosen. The filter of an earlier visit is lifted, the boxes
// are blanked and the page and its commands are disabled; cboTranType_Click brings them back once
// In or Out is picked.
void frmInfantFunding::showTransferTab()
{
    InfantNewRecMode = 2;
    bNewRecord = false;
    InfantTranType = 0;
    rsTransfer.clearFilter();
    ctlInfantFunding_33->setReportYear(GParam.ReportYear);
    ctlInfantFunding_33->ClearLabelCaptions();
    tv::SetValuesFromRs(rsTransfer, ctlInfantFunding_33->Controls(), true);
    ctlInfantFunding_33->ctlInfantFunding_33_Disable();
    setChanged(false);
    // Nothing to move through or add until a type is chosen.
    EnableNavButtons(false);
    for (QPushButton* b : {cmdAddNew2, cmdDelete2, cmdCancel2, cmdRecalculate2, cmdEditCheck2})
        b->setEnabled(false);
    mnuFile_Save->setEnabled(false);
    Text2->clear();
    ctlTabCombo1->cboCTL_Enable();
    cboTranType->setEnabled(true);
}

// Puts the list's current row on its page: first the ids of the units, then the boxes. The caller
// must have ruled out an empty list with noRow. On the transfer page the type comes from
// InfantTranType, which agrees with the row because the list is filtered by that type.
void frmInfantFunding::showRecord(int tab)
{
    tv::Recordset& list = recordList(tab);
    if (tab == 2) {
        ctlInfantFunding_2* p = ctlInfantFunding_22;
        p->setDISTRICT_SCHOOL_ID(whole(list.value(QStringLiteral("SelpaAUDistSchoolId"))));
        p->setDISTRICT_ID(vb::CStr(list.value(QStringLiteral("SelpaAUDist"))));
        tv::SetValuesFromRs(list, p->Controls(), false);
    } else {
        ctlInfantFunding_3* p = ctlInfantFunding_33;
        p->setTranType(InfantTranType);
        p->setSCHOOL_ID(whole(list.value(QStringLiteral("SelpaAuSchoolId"))));
        p->setDISTRICT_SCHOOL_ID(whole(list.value(QStringLiteral("SelpaDistSchoolId"))));
        p->setAU_ID(vb::CStr(list.value(QStringLiteral("SelpaAU"))));
        p->setDISTRICT_ID(vb::CStr(list.value(QStringLiteral("SelpaDist"))));
        tv::SetValuesFromRs(list, p->Controls(), false);
    }
}

void frmInfantFunding::showEmptyPage(int tab)
{
    tv::EntryPage* page = tab == 2 ? static_cast<tv::EntryPage*>(ctlInfantFunding_22) : ctlInfantFunding_33;
    if (tab == 2)
        ctlInfantFunding_22->ClearLabelCaptions();
    else
        ctlInfantFunding_33->ClearLabelCaptions();
    tv::SetValuesFromRs(recordList(tab), page->Controls(), true);
    page->setEnabled(false);
    // Cancel calls this method from inside runBusy, so the mouse is enabled before the message
    // waits for the user's answer.
    tv::ScreenMouseEnabled(true);
    tv::showMessage(QLatin1String(kAddNewMessage));
}

// Sets the second bar from the list's count and position, undoing the locks of recordPageEdited
// and cmdAddNew2_Click. On row 1 of 3 the box reads "1 of 3", with First and Previous off and Next
// and Last on; on row 1 of 1 all four moves are off. On the other tabs it does nothing.
void frmInfantFunding::UpdateNavigator()
{
    const int tab = ctlTabCombo1->CurrentIndex();
    if (tab != 2 && tab != 3)
        return;
    if (tab == 3)
        cboTranType->setEnabled(true);
    QPushButton* const rowCommands[] = {cmdDelete2, cmdCancel2, cmdRecalculate2, cmdEditCheck2};
    const auto setRowCommands = [&](bool on) {
        for (QPushButton* b : rowCommands)
            b->setEnabled(on);
        mnuFile_Save->setEnabled(on);
    };
    if (tab == 3 && InfantTranType == 0) {
        // No type chosen: the list is not loaded.
        EnableNavButtons(false);
        cmdAddNew2->setEnabled(false);
        setRowCommands(false);
        return;
    }
    const tv::Recordset& list = recordList(tab);
    const int count = list.recordCount();
    // Add New stays available on an empty list, since it is the way to get a first row; the
    // commands that need a row are turned off below.
    cmdAddNew2->setEnabled(true);
    if (noRow(list)) {
        Text2->setText(QStringLiteral(" 0 of 0 "));
        EnableNavButtons(false);
        setRowCommands(false);
        return;
    }
    const int position = list.absolutePosition();
    Text2->setText(QStringLiteral("%1 of %2").arg(position).arg(count));
    setRowCommands(true);
    if (position < 1)
        return;
    const bool back = position > 1;
    const bool forward = position < count;
    cmdMoveFirst2->setEnabled(back);
    cmdMovePrevious2->setEnabled(back);
    cmdMoveNext2->setEnabled(forward);
    cmdMoveLast2->setEnabled(forward);
}

// Narrows the transfer list to the chosen type and shows its first row, or the empty page when
// that type has none. Text other than In or Out gives type 0 and ends the method before the list
// is touched.
void frmInfantFunding::cboTranType_Click()
{
    if (ctlTabCombo1->CurrentIndex() != 3)
        return;
    const QString text = cboTranType->currentText();
    InfantTranType = text == QLatin1String("In") ? 1 : text == QLatin1String("Out") ? 2 : 0;
    if (InfantTranType == 0)
        return;
    tv::runAction(declaration().module, QStringLiteral("cboTranType_Click"), [this] {
        ctlInfantFunding_33->setTranType(InfantTranType);
        rsTransfer.clearFilter();
        ctlInfantFunding_33->ClearLabelCaptions();
        // A type choice drops an entry not yet saved.
        bNewRecord = false;
        // The filter captures a copy of the type, so it depends neither on this local variable's
        // lifetime nor on a later change of InfantTranType.
        const int type = InfantTranType;
        rsTransfer.setFilter([type](const tv::RowRef& row) { return whole(row.value(QStringLiteral("TrType"))) == type; });
        if (noRow(rsTransfer)) {
            showEmptyPage(3);
        } else {
            rsTransfer.moveFirst();
            ctlInfantFunding_33->ctlInfantFunding_33_Enable();
            showRecord(3);
            ctlInfantFunding_33->focusFirstField();
        }
    });
    setChanged(false);
    UpdateNavigator();
    ctlTabCombo1->cboCTL_Enable();
}

// Lets the user pick the units of a new row, then prepares a blank page for it. The recordset gets
// no row yet: saveRecord adds it, working from bNewRecord and newRecKeys, so Cancel only has to
// show the current row again.
void frmInfantFunding::cmdAddNew2_Click()
{
    const int tab = ctlTabCombo1->CurrentIndex();
    if (tab != 2 && tab != 3)
        return;
    tv::runAction(declaration().module, QStringLiteral("cmdAddNew2_Click"), [&] {
        NewRecRequest request;
        request.table = QStringLiteral("InfantFunding");
        request.formNo = kFormNo;
        request.infantPage = InfantNewRecMode;
        request.infantTranType = InfantTranType;
        request.selpaRegion = selpaId(GParam);
        const std::optional<NewRecKeys> keys = frmNewRec::chooseKeys(request, GParam, this);
        // A cancelled choice or a missing district leaves the screen as it was; a transfer also
        // needs the administrative unit on its other side.
        if (!keys || keys->infantDistrictId < 1 || (tab == 3 && keys->infantAuId < 1))
            return;
        // saveRecord takes the key columns from this copy and not from the page, so it has to hold
        // the picked keys until the row is saved.
        newRecKeys = *keys;
        bNewRecord = true;
        ctlTabCombo1->cboCTL_Disable();
        tv::EntryPage* page = nullptr;
        if (tab == 2) {
            ctlInfantFunding_2* p = ctlInfantFunding_22;
            p->setDISTRICT_SCHOOL_ID(keys->infantDistrictSchoolId);
            p->setDISTRICT_ID(QString::number(keys->infantDistrictId));
            p->ctlInfantFunding_22_Enable();
            page = p;
        } else {
            ctlInfantFunding_3* p = ctlInfantFunding_33;
            p->setTranType(InfantTranType);
            p->setSCHOOL_ID(keys->infantAuSchoolId);
            p->setDISTRICT_SCHOOL_ID(keys->infantDistrictSchoolId);
            p->setAU_ID(QString::number(keys->infantAuId));
            p->setDISTRICT_ID(QString::number(keys->infantDistrictId));
            p->ctlInfantFunding_33_Enable();
            page = p;
        }
        tv::SetValuesFromRs(recordList(tab), page->Controls(), true);
        const int count = recordList(tab).recordCount();
        // The new row is shown as the one after the last: with 3 rows in the list the box reads "4
        // of 4".
        Text2->setText(QStringLiteral("%1 of %1").arg(count + 1));
        EnableNavButtons(false);
        cmdAddNew2->setEnabled(false);
        cmdDelete2->setEnabled(false);
        // On an empty list UpdateNavigator had turned these off, so they are enabled here to let
        // the first row be saved or cancelled.
        for (QPushButton* b : {cmdCancel2, cmdRecalculate2, cmdEditCheck2})
            b->setEnabled(true);
        mnuFile_Save->setEnabled(true);
        page->focusFirstField();
        // The new entry counts as an unsaved change even before anything is typed, so printChoice
        // refuses to print until it is saved or cancelled.
        setChanged(true);
    });
}

// Drops typed values or a row being added by showing the list's current row again. The list itself
// needs no repair, because the page's values reach it only in saveRecord.
void frmInfantFunding::cmdCancel2_Click()
{
    const int tab = ctlTabCombo1->CurrentIndex();
    if (tab != 2 && tab != 3)
        return;
    tv::runAction(declaration().module, QStringLiteral("cmdCancel2_Click"), [&] {
        runBusy([&] {
            if (noRow(recordList(tab))) {
                showEmptyPage(tab);
            } else {
                // Back to the row shown before Add New or the edits.
                showRecord(tab);
            }
        });
    });
    bNewRecord = false;
    setChanged(false);
    UpdateNavigator();
    ctlTabCombo1->cboCTL_Enable();
}

// Common body of the four move buttons, which pass the Recordset move to apply. The bar is set
// after the move, since its text and buttons depend on the new position.
void frmInfantFunding::moveRecord(int tab, void (tv::Recordset::*move)())
{
    if (tab == 2 || tab == 3) {
        tv::runAction(declaration().module, QStringLiteral("cmdMove2_Click"), [&] {
            tv::Recordset& list = recordList(tab);
            (list.*move)();
            if (noRow(list))
                return;
            showRecord(tab);
        });
        UpdateNavigator();
    }
    setChanged(false);
    ctlTabCombo1->cboCTL_Enable();
}

void frmInfantFunding::cmdMoveFirst2_Click()
{
    moveRecord(ctlTabCombo1->CurrentIndex(), &tv::Recordset::moveFirst);
}

void frmInfantFunding::cmdMovePrevious2_Click()
{
    moveRecord(ctlTabCombo1->CurrentIndex(), &tv::Recordset::movePrevious);
}

void frmInfantFunding::cmdMoveNext2_Click()
{
    moveRecord(ctlTabCombo1->CurrentIndex(), &tv::Recordset::moveNext);
}

void frmInfantFunding::cmdMoveLast2_Click()
{
    moveRecord(ctlTabCombo1->CurrentIndex(), &tv::Recordset::moveLast);
}

// Deletes the current row and brings the form's status row into line with what is left. The list
// is then at its first remaining row, or the empty page is shown.
void frmInfantFunding::cmdDelete2_Click()
{
    const int tab = ctlTabCombo1->CurrentIndex();
    if (tab != 2 && tab != 3) {
        setChanged(false);
        ctlTabCombo1->cboCTL_Enable();
        return;
    }
    tv::Recordset& list = recordList(tab);
    if (noRow(list)) {
        tv::showMessage(QStringLiteral("No record(s) to delete"));
        return;
    }
    if (tv::askBeforeLoss(QStringLiteral("Do you really want to delete?"), QStringLiteral("Delete?")) !=
        tv::PromptButton::Yes)
        return;
    // A failed write does not restore the list in memory, so this copy does. The block below also
    // starts from it, so that running the block again would delete the same row and not the next
    // one.
    const tv::Recordset before = list;
    const QString table = tab == 2 ? QStringLiteral("InfantFundingAllocation") : QStringLiteral("InfantFundingTransfer");
    bool done = false;
    runBusy([&] {
        done = runWrite(QStringLiteral("cmdDelete2_Click"), QStringLiteral("Deleting the record failed."), [&] {
            list = before;
            list.deleteCurrent();
            clsDataAccess().SubmitRecordset(list);
            // The rows are read anew without a type filter, which is why the transfer filter is
            // set again once the write has succeeded.
            list = selectByKey(table);
            // The status row counts and certifies all three tables; its check date stays.
            GParam.CertKey = groupCertificate(GParam);
            // Counted after the row has left the table: with 2 allocation rows and 1 transfer row,
            // deleting one allocation row gives 1 + 1 + 1 = 3, the last 1 standing for the
            // InfantFunding row.
            GParam.NumRecord = qint16(recordCount(GParam));
            GParam.LastModifiedDate = tv::changeMoment(GParam);
            tv::UpdateCOEFormsStatus(GParam, false);
        });
    });
    if (!done) {
        list = before;
        return;
    }
    if (tab == 3) {
        const int type = InfantTranType;
        list.setFilter([type](const tv::RowRef& row) { return whole(row.value(QStringLiteral("TrType"))) == type; });
    }
    if (noRow(list)) {
        // The bar is set before the empty page appears, so it already reads "0 of 0" while the
        // message is open.
        UpdateNavigator();
        showEmptyPage(tab);
    } else {
        list.moveFirst();
        showRecord(tab);
        UpdateNavigator();
    }
    setChanged(false);
    ctlTabCombo1->cboCTL_Enable();
}

// Opens the report choice with this screen's header values. Unsaved changes stop it first, for the
// tabs of both bars, as bChanged is shared by them.
void frmInfantFunding::printChoice()
{
    tv::runAction(declaration().module, QStringLiteral("mnuFile_Print_Click"), [this] {
        if (bChanged) {
            tv::showMessage(QStringLiteral("Current record not saved and cannot be printed"));
            return;
        }
        frmInfantFundingPrintChoice dialog(this);
        dialog.mdistid = GParam.DistrictID;
        dialog.mCountID = GParam.CountyID;
        dialog.mrptYEAR = GParam.ReportYear;
        dialog.mrptPERIOD = GParam.ReportPeriod;
        // mid(2) drops the first two characters of the fiscal year text; the rest follows the
        // label.
        dialog.mFiscalYearText = QStringLiteral("Fiscal Year: ") + GParam.FiscalYearText.mid(2);
        dialog.mPeriodText = GParam.PeriodText;
        dialog.mCountyName = QStringLiteral("County : ") + GParam.CountyName;
        dialog.mDistrictName = QStringLiteral("District : ") + GParam.DistrictName;
        dialog.mschlid = GParam.SchoolId;
        dialog.mFormNumber = GParam.FormNo;
        tv::PromptService::instance().execDialog(dialog);
    });
}
