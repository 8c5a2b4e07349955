#include "shell/EntryScreen.h"

#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/modValidationCalculation.h"
#include "core/RecordBinding.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "printing/EditCheckReport.h"
#include "shell/CertKeys.h"
#include "shell/ctlTabCombo.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreenInternal.h"
#include "shell/PriorYear.h"
#include "shell/RefusedFigure.h"

#include <QScopedValueRollback>

namespace tv {

using entryScreen::BusyScope;

// ---- saving, calculation and edit check

void EntryScreen::cmdRecalculate_Click()
{
    store(false);
}

void EntryScreen::cmdEditCheck_Click()
{
    // A form that has no Check/Save keeps its button off and its command inert.
    for (const EntryButton& b : m_declaration.buttons) {
        if (b.name == QLatin1String("cmdEditCheck") && b.state == EntryButtonState::Never)
            return;
    }
    store(true);
}

bool EntryScreen::store(bool editCheck, bool atClose)
{
    const QString procedure = editCheck ? QStringLiteral("cmdEditCheck_Click") : QStringLiteral("cmdRecalculate_Click");
    if (m_declaration.multiRow && !hasRow()) {
        showMessage(QStringLiteral("Click Add New to add a new record"));
        return false;
    }
    if (m_rowUnreadable)
        return false;
    if (!figuresTaken())
        return false;
    bool allowed = false;
    runAction(m_declaration.module, procedure, [&] { allowed = beforeSave(editCheck); });
    if (!allowed)
        return false;
    BusyScope busy([this](bool on) { setBusy(on); });
    EditCheckResult check;
    QString refusal;
    const QString failureLead = m_declaration.saveFailure.isEmpty()
                                    ? QStringLiteral("Saving form %1 failed.").arg(GParam.FormNo)
                                    : m_declaration.saveFailure;
    // The correction reason is asked before the save's write begins and written inside it.
    CorrectionAnswer correction;
    if (atClose && m_declaration.certified && m_declaration.asksCorrectionReason && isCorrectionMode()) {
        // The save leaves at least the row it writes.
        correction = PromptCorrectionReason(hasRow() ? m_rows.recordCount() : 1, GParam.ReportYear,
                                            GParam.ReportPeriod, GParam.CountyID, GParam.DistrictID, GParam.SchoolId,
                                            GParam.FormNo, true);
    }
    m_saveKeyedMark = 0;
    const bool stored = runWrite(procedure, failureLead, [&] {
        writeRows();
        resetDependentForms();
        calculate();
        refusal = editCheck ? editCheckRefusal() : QString();
        check = editCheck && refusal.isEmpty() ? runEditCheck() : EditCheckResult{};
        // When the check's component cannot be created the status row records a save only.
        bool checked = check.ran;
        if (checked && m_declaration.errorsCountAsOne && GParam.NumError > 0) {
            GParam.NumError = 1;
            gGlobalParam.NumError = 1;
        }
        if (!editCheck && m_declaration.plainSaveClearsCounts) {
            GParam.NumError = 0;
            GParam.NumWarning = 0;
        }
        if (m_declaration.saveStampsCheck) {
            GParam.EditCheckDate = GParam.LastModifiedDate;
            GParam.NumError = 0;
            GParam.NumWarning = 0;
            checked = true;
        }
        if (m_declaration.keepsFormStatus)
            UpdateCOEFormsStatus(GParam, checked);
        // After the status row, which a first save only now creates.
        RecordCorrectionReason(correction, GParam.ReportYear, GParam.ReportPeriod, GParam.CountyID, GParam.DistrictID,
                               GParam.SchoolId);
    });
    if (!stored)
        return false;
    m_stored = m_rows;
    if (m_saveKeyedMark != 0)
        m_keyedMark = m_saveKeyedMark;
    // The pages show what the calculation left in the row, the disabled boxes included.
    runAction(m_declaration.module, QStringLiteral("RunCalculation"), [this] {
        {
            const QScopedValueRollback again(m_showingAgain, true);
            fillPages(false);
        }
        saved();
    });
    // Only now that the save is committed may the check's report or its refusal speak for it.
    if (!refusal.isEmpty())
        showMessage(refusal);
    else if (editCheck && !m_declaration.editCheck.isEmpty())
        runAction(m_declaration.module, procedure, [&] { ShowEditCheckResult(check, GParam); });
    setChanged(false);
    if (m_declaration.certified)
        SetPriorYearMode();
    if (atClose)
        gPriorYearMode = false;
    return true;
}

bool EntryScreen::figuresTaken()
{
    return tv::figuresTaken(*m_client, [this](QWidget* box) {
        if (!tabStrip()->focusControl(box))
            box->setFocus(Qt::OtherFocusReason);
    });
}

void EntryScreen::writeRows()
{
    if (!hasRow()) {
        m_rows.addNew();
        for (const EntryKeyColumn& key : m_declaration.key)
            m_rows.setValue(key.column, key.value(GParam));
    }
    storePages();
    clsDataAccess().SubmitRecordset(m_rows);
}

void EntryScreen::resetDependentForms()
{
    ClearEditCheckStatus(GParam, m_declaration.dependentForms);
}

void EntryScreen::calculate()
{
    const bool calculates = !m_declaration.calculation.isEmpty();
    if (calculates) {
        QString failure;
        bool notCreated = false;
        // Nothing of the save may stay.
        if (!CallCalculationComponent(m_declaration.calculation, m_rows, nullptr, &failure, nullptr, &notCreated))
            throw CalculationFailed(failure, notCreated);
    }
    if (!m_declaration.certified) {
        if (calculates)
            clsDataAccess().SubmitRecordset(m_rows);
        return;
    }
    const int position = m_rows.absolutePosition();
    // A multi-row save keys the rows its entries or its calculation changed; the others keep the
    // keys they were read or last saved with.
    if (m_declaration.multiRow)
        SetCertKeysOfEditedRows(m_declaration.table, m_rows, m_keyedMark);
    else
        SetCertKeysInRs(m_declaration.table, m_rows, true);
    m_saveKeyedMark = Recordset::editMark();
    m_rows.setAbsolutePosition(position);
    clsDataAccess().SubmitRecordset(m_rows);
    setCertificate();
    m_rows.setAbsolutePosition(position);
    GParam.LastModifiedDate = changeMoment(GParam);
}

void EntryScreen::setCertificate()
{
    // What the table holds now, rows another user added, changed or removed included.
    const StoredGroupKey stored = storedGroup(m_declaration.table);
    GParam.NumRecord = qint16(stored.rows);
    GParam.CertKey = stored.key;
}

EditCheckResult EntryScreen::runEditCheck()
{
    if (m_declaration.editCheck.isEmpty())
        return {};
    ComponentExtras extras = editCheckExtras();
    Recordset checked = editCheckRows();
    return Validate(m_declaration.editCheck, checked, GParam, extras.isEmpty() ? nullptr : &extras);
}

void EntryScreen::runBusy(const std::function<void()>& work)
{
    BusyScope busy([this](bool on) { setBusy(on); });
    work();
}

bool EntryScreen::runWrite(const QString& procedure, const QString& failureLead, const std::function<void()>& work)
{
    for (;;) {
        // What the action may change besides the database, put back when it fails.
        const Recordset savedRows = m_rows;
        const clsGlobalParam savedParam = GParam;
        const clsGlobalParam savedGlobal = gGlobalParam;
        const auto restore = [&] {
            m_rows = savedRows;
            GParam = savedParam;
            gGlobalParam = savedGlobal;
        };
        QString reason;
        QString column;
        bool conflict = false;
        try {
            Transaction transaction(sharedConnection());
            work();
            transaction.commit();
            return true;
        } catch (const CalculationFailed& e) {
            restore();
            tellIfCalculationNotCreated(std::current_exception());
            reason = QStringLiteral("The calculation did not run: ") + e.message();
        } catch (const DbError& e) {
            restore();
            reason = e.reasonText();
            conflict = e.kind() == DbError::Kind::Conflict;
        } catch (const BindingError& e) {
            restore();
            reason = e.message();
            column = e.column();
        } catch (...) {
            restore();
            const ErrorChoice choice =
                ReportError(errorFromException(std::current_exception(), m_declaration.module, procedure));
            if (choice == ErrorChoice::Retry)
                continue;
            return false;
        }
        PromptRequest request;
        request.title = programTitle();
        // Each thing said once: a row changed underneath already says the entries are kept.
        request.text = failureLead + QLatin1Char(' ') + reason +
                       (conflict ? QStringLiteral("\n\n") + nothingChangedText()
                                 : QStringLiteral("\n\nNothing was changed; the screen still shows your entries."));
        request.icon = PromptIcon::Warning;
        // Trying again cannot mend a row changed underneath: only reopening shows it.
        request.buttons = conflict ? QList<PromptButton>{PromptButton::Ok}
                                   : QList<PromptButton>{PromptButton::Retry, PromptButton::Cancel};
        request.defaultButton = conflict ? PromptButton::Ok : PromptButton::Cancel;
        if (PromptService::instance().ask(request) == PromptButton::Retry)
            continue;
        // A value the row cannot take: show the box that holds it.
        for (int i = 0; !column.isEmpty() && i < m_pages.size(); ++i) {
            if (QWidget* box = m_pages.at(i)->field(column)) {
                ctlTabCombo1->ShowPage(i + 1);
                box->setFocus();
                break;
            }
        }
        return false;
    }
}

} // namespace tv
