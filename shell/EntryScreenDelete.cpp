/*
 * Carries out Delete and Cancel on the screen's rows. Two sets of rows are kept: m_rows is shown
 * and edited, m_stored is the copy taken at the last fetch. Cancel puts m_stored back, while
 * Delete of a stored row writes to the database, records the deletion and fetches both sets anew.
 * Focus and the Add New reminder are seen to after the action has ended.
 */
#include "shell/EntryScreen.h"

#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/WaitScope.h"
#include "core/clsDataAccess.h"
#include "platform/DbError.h"
#include "shell/EntryScreenInternal.h"
#include "shell/ctlTabCombo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace tv {

using entryScreen::BusyScope;

QString EntryScreen::deleteQuestion() const
{
    return QStringLiteral("Do you really want to delete?");
}

// hadRow must be taken before the command runs; without it a screen that was already empty would
// be told again.
void EntryScreen::remindWhenEmptied(bool hadRow)
{
    // Told once the command has ended; one that was refused or rolled back leaves its row.
    if (m_declaration.multiRow && hadRow && !hasRow())
        showMessage(QStringLiteral("Click Add New to add a new record"));
}

void EntryScreen::cmdDelete_Click()
{
    const bool hadRow = hasRow();
    runAction(m_declaration.module, QStringLiteral("cmdDelete_Click"), [this] {
        if (!hasRow()) {
            showMessage(QStringLiteral("No record(s) to delete"));
            return;
        }
        if (askBeforeLoss(deleteQuestion(), QStringLiteral("Delete?")) != PromptButton::Yes)
            return;
        BusyScope busy([this](bool on) { setBusy(on); });
        if (m_rows.rowState() == Recordset::RowState::Added) {
            // A row added and never saved only leaves the list.
            m_rows.deleteCurrent();
            // Deleting at the end of the list can leave the position past the last row; of three
            // rows with the third deleted, the second is then shown.
            if (m_rows.eof() && m_rows.recordCount() > 0)
                m_rows.moveLast();
            // Set only while the pages are refilled; the earlier value comes back on leaving the
            // block, also by an exception.
            const QScopedValueRollback again(m_showingAgain, true);
            fillPages(!hasRow());
            // Other rows of the list may still hold unsaved entries, so the mark is worked out
            // from the rows instead of cleared.
            setChanged(m_rows.hasPendingChanges());
            return;
        }
        if (!runWrite(QStringLiteral("cmdDelete_Click"), QStringLiteral("Deleting form %1 failed.").arg(GParam.FormNo),
                      [this] { deleteRows(); }))
            return;
        refetch();
        setChanged(false);
    });
    keepAFocus();
    remindWhenEmptied(hadRow);
}

// Leaves the focus alone while a visible, enabled control of this window has it. Otherwise the
// first visible page takes it, through its first field or, failing that, through ctlTabCombo1.
void EntryScreen::keepAFocus()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == this && focused->isVisible() && focused->isEnabled())
        return;
    for (EntryPage* shown : std::as_const(m_pages)) {
        if (!shown->isVisible())
            continue;
        if (!shown->focusFirstField() && ctlTabCombo1)
            ctlTabCombo1->focusNamedControl(shown);
        return;
    }
}

// Finds the row shown again among the stored rows, by position or by chosen keys, then deletes and
// submits it. A one-row screen deletes its current row directly. A row not found throws before
// anything is submitted, so status and notes stay untouched.
void EntryScreen::deleteRows()
{
    if (m_declaration.multiRow && m_declaration.chosenKeys.isEmpty()) {
        // Rows without chosen keys are told apart by their place among the stored rows, which the
        // rows shown keep while no entry is unsaved.
        const int position = m_rows.absolutePosition();
        m_rows = m_stored;
        if (position < 1 || position > m_rows.recordCount())
            throw DbError(QStringLiteral("The row shown is no longer among the stored rows."));
        m_rows.setAbsolutePosition(position);
    } else if (m_declaration.multiRow) {
        // The delete works on the rows as stored: unsaved entries of every row are dropped, as
        // a one-row screen drops its own.
        QVariantList shown;
        // Read before m_rows is replaced, since afterwards the current row is no longer the one
        // shown.
        for (const EntryChosenKey& chosen : m_declaration.chosenKeys)
            shown << m_rows.value(chosen.column);
        m_rows = m_stored;
        for (m_rows.moveFirst(); !m_rows.eof(); m_rows.moveNext()) {
            bool same = true;
            for (int i = 0; i < shown.size(); ++i)
                same = same && compareValues(m_rows.value(m_declaration.chosenKeys.at(i).column), shown.at(i)) == 0;
            if (same)
                break;
        }
        if (m_rows.eof())
            throw DbError(QStringLiteral("The row shown is no longer among the stored rows."));
    }
    m_rows.deleteCurrent();
    clsDataAccess().SubmitRecordset(m_rows);
    // Counted after the submit, so the deleted row no longer keeps the form's status and notes
    // alive.
    recordDeletion(storedRowCount(m_declaration.table) > 0);
}

void EntryScreen::recordDeletion(bool rowsLeft)
{
    if (m_declaration.keepsFormStatus) {
        // The certificate and date go into GParam before the status call that is handed it.
        // Without rows neither is set, and the status is forgotten after that call.
        if (rowsLeft) {
            setCertificate();
            GParam.LastModifiedDate = changeMoment(GParam);
        }
        UpdateSetCOEFormsStatus(GParam, !rowsLeft);
        if (!rowsLeft)
            ForgetFormStatus(GParam);
    }
    resetDependentForms();
    if (!rowsLeft && !m_declaration.keepsNotesWithoutRows) {
        const QString noteForm = m_declaration.noteForm.isEmpty() ? m_declaration.table : m_declaration.noteForm;
        VelkNotesDeletion(GParam.ReportYear, GParam.DistrictID, GParam.CountyID,
                          m_declaration.notesBySchool ? GParam.SchoolId : 0, noteForm, GParam.ReportPeriod);
    }
}

void EntryScreen::refetch()
{
    m_rows = fetchRows();
    m_keyedMark = Recordset::editMark();
    // Copied before the pages are filled, so nothing the filling does to m_rows gets into the copy
    // that Cancel returns to.
    m_stored = m_rows;
    const QScopedValueRollback again(m_showingAgain, true);
    fillPages(!hasRow());
}

// Goes back to m_stored without fetching. If row 2 was shown when a fourth row was added to three,
// Cancel shows row 2 again.
void EntryScreen::revertRows()
{
    // A row being added goes; the row that was shown before it comes back.
    const bool adding = hasRow() && m_rows.rowState() == Recordset::RowState::Added && m_shownBeforeAdd > 0;
    const int position = adding ? m_shownBeforeAdd : m_rows.absolutePosition();
    m_rows = m_stored;
    // A position can lie beyond the stored rows, such as 4 of 3 for an added row with no earlier
    // one noted; m_stored's own position then stands.
    if (m_declaration.multiRow && position >= 1 && position <= m_rows.recordCount())
        m_rows.setAbsolutePosition(position);
    {
        const QScopedValueRollback again(m_showingAgain, true);
        fillPages(!hasRow());
    }
    setChanged(false);
}

void EntryScreen::cmdCancel_Click()
{
    const bool hadRow = hasRow();
    runAction(m_declaration.module, QStringLiteral("cmdCancel_Click"), [this] {
        BusyScope busy([this](bool on) { setBusy(on); });
        revertRows();
    });
    remindWhenEmptied(hadRow);
    if (m_declaration.tabsAfterCancel <= 0 || !hasRow())
        return;
    pumpEvents(this);
    // One press at a time: each goes to the control the previous one moved the focus to.
    for (int press = 0; press < m_declaration.tabsAfterCancel; ++press) {
        // Looked up anew for each press; the presses stop if the focus is gone or has moved to
        // another window.
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != this)
            return;
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        // sendEvent returns only after the event is handled, so the events can live on the stack
        // and the focus has moved before the next pass.
        QCoreApplication::sendEvent(focused, &down);
        QCoreApplication::sendEvent(focused, &up);
    }
}

} // namespace tv
