/*
 * Backs out of an entry or deletes the row shown, on the K-3 and the 4-8 pages. The cancel
 * handlers run no statement of their own: they show the rows already held in m_browse again and
 * put buttons, menus and pickers back. Both Delete buttons go through deleteShown, which asks
 * first, deletes by the stored values and then loads the rows again. Outside a small district,
 * deleting the last class row also deletes the district's excluded schools.
 */
#include "screens/district/frmBRL_SD_CSP_NEW.h"

#include "screens/district/BrlSdCspShared.h"

#include "core/ErrorReport.h"
#include "core/FormClose.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsMyAdoUtils.h"
#include "core/modWinHelp.h"
#include "platform/Connection.h"
#include "platform/MaskNumBox.h"
#include "printing/mPrintForm.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <QVBoxLayout>
#include <cmath>

using namespace tv::brlsdcsp;

// ---- cancel and delete

void frmBRL_SD_CSP_NEW::cmdCancel_Click()
{
    // The boxes are cleared first because ShowCspRow leaves them alone when m_browse stands on no
    // row; they then show empty figures, not the abandoned entry.
    ClearCspFields();
    if (!m_browse.isEmpty()) {
        // The position kept by cmdAddNew_Click is used only while nothing is marked as changed.
        // Add New on row 3, cancelled untouched, shows row 3 again. A kept 0 means there were no
        // rows when the add began.
        if (!bChanged && m_rememberedPosition > 0)
            m_browse.setAbsolutePosition(m_rememberedPosition);
        ShowCspRow();
        txtAVG_CLASS_ENROLL_SIZE->setEnabled(true);
        txt_NO_CLASSES_SIZE->setEnabled(true);
        setFraction(lessThanFull());
        UpdateNavigator();
        cmdSave->setEnabled(false);
        mnuFile_Save->setEnabled(false);
        cmdDelete->setEnabled(true);
        EnableCspFind(true);
    } else {
        txtAVG_CLASS_ENROLL_SIZE->setEnabled(false);
        txt_NO_CLASSES_SIZE->setEnabled(false);
        setFraction(false);
        cmdSave->setEnabled(false);
        mnuFile_Save->setEnabled(false);
        EnableCspFind(false);
        Text2->setText(QStringLiteral("0 of 0"));
        tv::showMessage(kAddNewHint);
    }
    m_adding = false;
    // The change mark is taken off only after the branch above has tested bChanged.
    setChanged(false);
    EnableTabs();
    setPickerEnabled(true);
    cmdAddNew->setEnabled(true);
    cboFullPeriod->setEnabled(true);
    cboGrade->setEnabled(true);
    setPrintMenus(true);
    cmdCancel->setEnabled(false);
    m_searchStarted = false;
    cmdAddNew->setFocus();
}

// Goes back to the stored figures without a new query, since m_browse still holds the row. With no
// row stored, the boxes go to 0 and cmdDelete2 is left as it was.
void frmBRL_SD_CSP_NEW::cmdCancel2_Click()
{
    setChanged(false);
    EnableTabs();
    setPickerEnabled(true);
    cmdCancel2->setEnabled(false);
    if (!m_browse.isEmpty()) {
        m_browse.moveFirst();
        cmdDelete2->setEnabled(true);
    }
    showFigures(g48Boxes(), m_browse.isEmpty());
    setPrintMenus(true);
}

// Shows no message itself: it tells deleteShown whether this delete would take the last class row
// while excluded schools, grade 'S', are still stored. With two class rows the answer is false, as
// one remains; with one class row and three 'S' rows it is true. A small district gets false
// without a query.
bool frmBRL_SD_CSP_NEW::GiveLastMainRecordMessage()
{
    if (GParam.SmallDistrict)
        return false;
    tv::Connection& c = tv::sharedConnection();
    const int classRows = c.scalar(QStringLiteral("SELECT COUNT(*) FROM BRL_SD_CSP_NEW") + kDistrictWhere +
                                       QStringLiteral(" AND SCHOOL_ID = ? AND GRADE IN ('K', 'O', 'F')"),
                                   leaKey(GParam))
                              .toInt();
    if (classRows != 1)
        return false;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM BRL_SD_CSP_NEW") + kDistrictWhere +
                        QStringLiteral(" AND GRADE = 'S'"),
                    districtKey(GParam))
               .toInt() > 0;
}

// Serves both pages, because m_browse holds the rows of whichever was loaded. The name passed in
// goes on to runWrite.
void frmBRL_SD_CSP_NEW::deleteShown(const QString& procedure)
{
    if (m_browse.isEmpty() || m_browse.eof() || m_browse.bof())
        return;
    const bool withSchools = GiveLastMainRecordMessage();
    const QString question = withSchools
                                 ? QStringLiteral("This will delete the excluded necessary schools.\rDo you really want to delete?")
                                 : QStringLiteral("Do you really want to delete?");
    if (tv::askBeforeLoss(question, QStringLiteral("Delete?")) != tv::PromptButton::Yes)
        return;
    const QVariantList key = leaKey(GParam);
    // The row is matched by its stored values, not by the boxes, which may be rounded: a stored
    // 0.333 shows as 0.33 and would not be found by that.
    const QVariantList row{m_browse.value(QStringLiteral("GRADE")), m_browse.value(QStringLiteral("FULL_PERIOD")),
                           m_browse.value(QStringLiteral("AVG_CLASS_ENROLL_SIZE")),
                           m_browse.value(QStringLiteral("FRACTION_IN_SESSION"))};
    const bool deleted = runWrite(procedure, QStringLiteral("Deleting from form 24 failed."), [&] {
        tv::Connection& c = tv::sharedConnection();
        if (withSchools)
            c.execute(QStringLiteral("DELETE FROM BRL_SD_CSP_NEW") + kDistrictWhere + QStringLiteral(" AND GRADE = 'S'"),
                      districtKey(GParam));
        const int gone = c.execute(QStringLiteral("DELETE FROM BRL_SD_CSP_NEW") + kDistrictWhere +
                                       QStringLiteral(" AND SCHOOL_ID = ? AND GRADE = ? AND FULL_PERIOD = ? AND "
                                                      "AVG_CLASS_ENROLL_SIZE = ? AND FRACTION_IN_SESSION = ?"),
                                   key + row);
        // Anything but exactly one row raises the error, and the status lines below are then not
        // reached.
        if (gone != 1)
            throw tv::DbError(QStringLiteral("The row shown is no longer stored."));
        // The delete's moment is its check date too; the counts stay as they were.
        GParam.LastModifiedDate = wholeSecondsNow();
        GParam.EditCheckDate = GParam.LastModifiedDate;
        tv::OnFormClose(GParam);
    });
    if (!deleted)
        return;
    // The 'S' rows are gone as well, so the school lists must be read again.
    if (withSchools)
        LoadSmallSchools();
    LoadCspRows(false, 0);
}

void frmBRL_SD_CSP_NEW::cmdDelete_Click()
{
    // The focus goes to Add New afterwards even if the user answers No.
    deleteShown(QStringLiteral("cmdDelete_Click"));
    cmdAddNew->setFocus();
}

void frmBRL_SD_CSP_NEW::cmdDelete2_Click()
{
    deleteShown(QStringLiteral("cmdDelete2_Click"));
}
