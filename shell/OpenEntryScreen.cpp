#include "shell/OpenEntryScreen.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/EntryScreenGates.h"
#include "core/ErrorReport.h"
#include "core/WaitScope.h"
#include "core/frmWait.h"
#include "core/LeaAttributes.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "platform/Connection.h"
#include "shell/EntryScreens.h"
#include "shell/FormsGridModel.h"
#include "shell/frmMain.h"
#include "shell/GridView.h"
#include "shell/MainGrids.h"

#include <QCoreApplication>

namespace {

const QString kModule = QStringLiteral("frmMain");
// The funding model works on the main window's own context instead of a copy of the global one.
const QString kFundingModel = QStringLiteral("SMALL SCHOOL FUNDING MODEL");

bool isEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

QString text(const QVariant& v)
{
    return !v.isValid() || v.isNull() ? QString() : v.toString();
}

qint16 count(const QVariant& v)
{
    return isEmptyValue(v) ? qint16(0) : qint16(v.toInt());
}

QDateTime date(const QVariant& v)
{
    return isEmptyValue(v) ? tv::zeroDate() : v.toDateTime();
}

void processEvents(int times)
{
    for (int i = 0; i < times; ++i)
        tv::pumpEvents();
}

} // namespace

namespace tv {

void copyFormRowToContext(const Recordset& forms, clsGlobalParam& context)
{
    context.formname = text(forms.value(QStringLiteral("FORM_NAME")));
    context.FormDisplayTitle = text(forms.value(QStringLiteral("FORM_TITLE1")));
    context.FormDisplayName = text(forms.value(QStringLiteral("FORM_DISPLAY_NAME")));
    context.FormNo = forms.value(QStringLiteral("FORM_NO")).toInt();
    context.LastModifiedDate = date(forms.value(QStringLiteral("LAST_MODIFIED_DATE")));
    context.EditCheckDate = date(forms.value(QStringLiteral("LAST_EDIT_CHECK_DATE")));
    context.NumError = count(forms.value(QStringLiteral("NUM_ERROR")));
    context.NumRecord = count(forms.value(QStringLiteral("NUM_RECORD")));
    context.NumWarning = count(forms.value(QStringLiteral("NUM_WARNING")));
    context.PyFormsCorrected = text(forms.value(QStringLiteral("CORRECTED")));
    context.PyReasonCode = text(forms.value(QStringLiteral("PY_REASON_CODE")));
    context.PyCorrectionNote = text(forms.value(QStringLiteral("PY_CORRECTION_NOTE")));
}

} // namespace tv

tv::OpeningOutcome OpenEntryScreen(MainGrids& grids)
{
    frmMain& window = grids.window();
    clsGlobalParam& g = gGlobalParam;
    auto release = [&window] {
        window.setEnabled(true);
        tv::ScreenMouseEnabled(true);
    };

    window.setEnabled(false);
    if (!grids.formsModel().hasRecordset() || grids.formPosition() < 1) {
        release();
        return tv::OpeningOutcome::NoForm;
    }
    SavedFormPosition = grids.formPosition();

    tv::GateOutcome outcome = tv::GateOutcome::Refused;
    QString whoEnters;
    const std::optional<QVariantMap> lea = grids.currentLea();
    // A form or LEA that cannot be read is reported and not opened.
    const bool decided = tv::runAction(kModule, QStringLiteral("dgForms_Click"), [&] {
        tv::copyFormRowToContext(grids.rsForm(), g);
        if (g.formname.isEmpty())
            return;
        tv::Connection& c = tv::sharedConnection();
        tv::readLeaAttributes(c, g);
        outcome = tv::decideEntryScreen(g.formname.toUpper(), g, lea.value_or(QVariantMap()), c, &whoEnters);
    });
    if (!decided) {
        release();
        tv::ShowWaitMsg(QString());
        return tv::OpeningOutcome::Failed;
    }
    if (g.formname.isEmpty()) {
        release();
        return tv::OpeningOutcome::NoForm;
    }
    if (outcome == tv::GateOutcome::NoEntry) {
        release();
        tv::showMessage(g.FormDisplayName + QStringLiteral(" currently under process!"));
        return tv::OpeningOutcome::NoEntry;
    }
    if (outcome == tv::GateOutcome::Refused) {
        release();
        tv::ShowWaitMsg(QString());
        const QString cell = g.UserGroup == 4 ? QStringLiteral("school_name") : QStringLiteral("district_name");
        const QVariant name = lea ? lea->value(cell) : QVariant();
        QString text = QStringLiteral("This entry screen is not applicable for ") +
                       (name.isValid() && !name.isNull() ? name.toString() : QString());
        // Where the rule names who enters the form, a second sentence says so.
        if (!whoEnters.isEmpty())
            text += QStringLiteral("\r\n") + whoEnters;
        tv::showMessage(text);
        return tv::OpeningOutcome::Refused;
    }
    if (!tv::hasEntryScreen(g.formname)) {
        release();
        tv::showNotInThisProgram(g.FormDisplayName);
        return tv::OpeningOutcome::NotBuilt;
    }

    const int leaRow = grids.leaGrid().currentRow();
    clsGlobalParam& context = g.formname.toUpper() == kFundingModel ? window.GParam : g;
    // The host is shown without owner; its failure is reported and the grids still reload.
    tv::runAction(kModule, QStringLiteral("dgForms_Click"),
                  [&] { tv::openEntryScreen(g.formname, context, nullptr); });

    // The pause and the reload after the screen work on the main window: a close of it waits until they are done.
    tv::WaitScope settling;
    // Enabled again before the focus comes back to it as the screen closes (a reader said the
    // window "grayed" then); the wait refuses presses on it until the grids are reloaded.
    window.setEnabled(true);
    tv::ShowWaitMsg(QStringLiteral("Please wait..."));
    tv::Time_Process();
    tv::ShowWaitMsg(QString());
    processEvents(2);
    window.RefreshTopandBottomGrid(true);
    processEvents(2);
    release();
    window.activateWindow();
    if (leaRow >= 0)
        grids.moveLeaTo(leaRow + 1);
    // The focus goes back to the grid the screen was opened from, on its row: Enter there opens
    // the screen again, where in the LEA grid it would choose the LEA anew and send this grid
    // back to its first screen.
    grids.formsGrid().setFocus();
    processEvents(2);
    return tv::OpeningOutcome::Opened;
}
