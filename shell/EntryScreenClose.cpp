#include "shell/EntryScreen.h"

#include "core/DamagedWhileRunning.h"
#include "core/ErrorReport.h"
#include "shell/PriorYear.h"

#include <QCloseEvent>

namespace tv {

void EntryScreen::cmdClose_Click()
{
    close();
}

void EntryScreen::reject()
{
    close();
}

void EntryScreen::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    bool keepOpen = false;
    runAction(m_declaration.module, QStringLiteral("Form_QueryUnload"), [&] {
        // Nothing more is written into a working database found damaged.
        if (gPriorYearMode && m_declaration.certified && m_declaration.asksCorrectionReason && !endingForDamage()) {
            // A save of this screen in a correction period: its reason is asked, then written with the
            // status row.
            const CorrectionAnswer correction =
                PromptCorrectionReason(m_rows.recordCount(), GParam.ReportYear, GParam.ReportPeriod, GParam.CountyID,
                                       GParam.DistrictID, GParam.SchoolId, GParam.FormNo, true);
            runWrite(QStringLiteral("Form_QueryUnload"),
                     QStringLiteral("Recording the correction of form %1 failed.").arg(GParam.FormNo), [&] {
                         if (m_declaration.keepsFormStatus)
                             RecordCorrectionAtClose(GParam, m_rows.recordCount(), correction);
                         else
                             RecordCorrectionReason(correction, GParam.ReportYear, GParam.ReportPeriod,
                                                    GParam.CountyID, GParam.DistrictID, GParam.SchoolId);
                     });
        }
        gPriorYearMode = false;
        if (bChanged && askYesNo(QStringLiteral("Do you want to save the data?"), QStringLiteral("Save Data?")) ==
                            PromptButton::Yes) {
            // A save that fails keeps the screen open with the user's entries.
            keepOpen = !saveAtClose();
        }
    });
    if (keepOpen) {
        event->ignore();
        return;
    }
    closed();
    m_closing = true;
    event->accept();
    QDialog::done(QDialog::Rejected);
}

} // namespace tv
