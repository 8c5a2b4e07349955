#include "shell/frmCORRECTION_REASON.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Twips.h"
#include "shell/PriorYear.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

frmCORRECTION_REASON::frmCORRECTION_REASON(int formNo, bool required, QWidget* parent)
    : QDialog(parent), m_formNo(formNo), m_required(required)
{
    setObjectName("frmCORRECTION_REASON");
    setWindowTitle("Correction Reason");
    // No close box: the dialog ends through Close only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* label1 = new QLabel("Correction Reason", this);
    auto* label2 = new QLabel("Correction Notes", this);
    cboRCode = new QComboBox(this);
    cboRCode->setObjectName("cboRCode");
    txtnotes = new QPlainTextEdit(this);
    label1->setBuddy(cboRCode);
    label2->setBuddy(txtnotes);
    txtnotes->setObjectName("txtnotes");
    txtnotes->setTabChangesFocus(true);
    cmdSave = new QPushButton("&Save", this);
    cmdDelete = new QPushButton("&Delete", this);
    cmdClose = new QPushButton("&Close", this);
    cmdSave->setObjectName("cmdSave");
    cmdDelete->setObjectName("cmdDelete");
    cmdClose->setObjectName("cmdClose");
    for (QPushButton* b : {cmdSave, cmdDelete, cmdClose})
        b->setAutoDefault(false);
    cmdDelete->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(label2, 0, 1);
    grid->addWidget(cboRCode, 1, 0, Qt::AlignTop);
    grid->addWidget(txtnotes, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 2);
    resize(tv::twips::toPixels(QSize(6630, 3000), this));

    connect(cboRCode, qOverload<int>(&QComboBox::activated), this, [this] { m_changed = true; });
    connect(cboRCode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { m_changed = true; });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    tv::runAction("frmCORRECTION_REASON", "Form_Load", [this] { Form_Load(); });
}

void frmCORRECTION_REASON::Form_Load()
{
    cboRCode->clear();
    // Each entry carries its own code, so a gap in the codes cannot shift the mapping.
    tv::Recordset reasons = tv::sharedConnection().query(
        "SELECT PY_REASON_CODE, PY_REASON_DESC FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE <> 0 "
        "ORDER BY PY_REASON_CODE");
    for (; !reasons.eof(); reasons.moveNext())
        cboRCode->addItem(reasons.value(1).toString(), reasons.value(0).toInt());
    cboRCode->setCurrentIndex(-1);
    if (!gPyCorrectionNote.trimmed().isEmpty()) {
        cmdDelete->setEnabled(true);
        // A stored code the list lacks (an earlier import's) leaves the reason to be chosen again.
        cboRCode->setCurrentIndex(cboRCode->findData(int(gPyReasonCode)));
        txtnotes->setPlainText(gPyCorrectionNote);
    }
    if (m_required) {
        cmdSave->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    m_changed = false;
}

QString frmCORRECTION_REASON::schoolCondition(QVariantList& params)
{
    // Save and Delete reach the same rows: those of the LEA whose grid was clicked. Marking every
    // school's row of the form (a county office's save once did) left marks on the rows of its
    // charter schools that no screen of theirs lists and that Delete never cleared.
    if (gGlobalParam.UserGroup == 3)
        return " AND school_id = 0";
    params << gGlobalParam.SchoolId;
    return " AND school_id = ?";
}

void frmCORRECTION_REASON::storeReason(int formNo, int reasonCode, const QString& note)
{
    QVariantList params{note, reasonCode, gGlobalParam.ReportYear, gGlobalParam.ReportPeriod, gGlobalParam.CountyID,
                        gGlobalParam.DistrictID, formNo};
    const QString school = schoolCondition(params);
    tv::sharedConnection().execute(
        "UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_CORRECTION_NOTE = ?, PY_REASON_CODE = ? "
        "WHERE fiscal_year = ? AND period_id = ? AND county_id = ? AND school_district_id = ? AND form_no = ?" +
            school,
        params);
}

bool frmCORRECTION_REASON::reasonGiven() const
{
    return !txtnotes->toPlainText().trimmed().isEmpty() && cboRCode->currentIndex() >= 0;
}

bool frmCORRECTION_REASON::SaveCorrectionReason()
{
    const QString note = txtnotes->toPlainText();
    if (!reasonGiven()) {
        tv::showMessage("Reason Code / Notes cannot be blank");
        return false;
    }
    // A longer note would be cut by the column; say so instead of losing the end of it.
    if (note.size() > kMaxNoteLength) {
        tv::showMessage(QStringLiteral("Correction Notes cannot be longer than %1 characters.").arg(kMaxNoteLength));
        txtnotes->setFocus();
        return false;
    }
    if (m_required) {
        // Written by the closing screen, in its own write, once the dialog has gone.
        m_answer.given = true;
        m_answer.reasonCode = cboRCode->currentData().toInt();
        m_answer.note = note;
        m_changed = false;
        return true;
    }
    const bool saved = tv::runAction("frmCORRECTION_REASON", "SaveCorrectionReason",
                                     [&] { storeReason(m_formNo, cboRCode->currentData().toInt(), note); });
    if (!saved)
        return false;
    tv::showMessage("Correction details saved");
    cmdDelete->setEnabled(true);
    m_changed = false;
    return true;
}

void frmCORRECTION_REASON::cmdSave_Click()
{
    SaveCorrectionReason();
}

void frmCORRECTION_REASON::cmdDelete_Click()
{
    tv::PromptRequest ask;
    ask.title = "Delete?";
    ask.text = "This would delete the Correction Reason and Correction Notes and resets the Corrected Status to "
               "\"No\" \r\nDo you really want to delete?";
    ask.icon = tv::PromptIcon::Question;
    ask.buttons = {tv::PromptButton::Yes, tv::PromptButton::No};
    ask.defaultButton = tv::PromptButton::No;
    if (tv::PromptService::instance().ask(ask) != tv::PromptButton::Yes)
        return;
    const bool done = tv::runAction("frmCORRECTION_REASON", "cmdDelete_Click", [&] {
        QVariantList params{gGlobalParam.ReportYear, gGlobalParam.ReportPeriod, gGlobalParam.CountyID,
                            gGlobalParam.DistrictID, m_formNo};
        const QString school = schoolCondition(params);
        tv::sharedConnection().execute(
            "UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'No', PY_CORRECTION_NOTE = NULL, PY_REASON_CODE = 0 "
            "WHERE fiscal_year = ? AND period_id = ? AND county_id = ? AND school_district_id = ? AND form_no = ?"
                + school,
            params);
    });
    if (!done)
        return;
    cmdDelete->setEnabled(false);
    txtnotes->clear();
    cboRCode->setCurrentIndex(-1);
    m_changed = false;
}

void frmCORRECTION_REASON::reset()
{
    gPyReasonCode = 0;
    gPyCorrectionNote.clear();
    gPyPrompted = false;
}

void frmCORRECTION_REASON::cmdClose_Click()
{
    if (m_required) {
        // A reason the user does not have is no dead end: the form may close unmarked, and be
        // marked later from the forms grid.
        if (!reasonGiven()) {
            tv::PromptRequest ask;
            ask.title = tv::programTitle();
            ask.text = "Reason Code / Notes cannot be blank.\r\n\r\nClose without them? The form then stays saved "
                       "without being marked as a correction; to mark it later, click its Corrected column in the forms "
                       "grid, choose its Correction Reason, write its Correction Notes and Save.";
            ask.icon = tv::PromptIcon::Question;
            ask.buttons = {tv::PromptButton::Yes, tv::PromptButton::No};
            ask.defaultButton = tv::PromptButton::No;
            if (tv::PromptService::instance().ask(ask) != tv::PromptButton::Yes)
                return;
        } else if (!SaveCorrectionReason()) {
            return;
        }
    } else if (m_changed) {
        tv::PromptRequest ask;
        ask.title = "Save Data?";
        ask.text = "Do you want to save the data?";
        ask.icon = tv::PromptIcon::Question;
        ask.buttons = {tv::PromptButton::Yes, tv::PromptButton::No};
        if (tv::PromptService::instance().ask(ask) == tv::PromptButton::Yes) {
            cmdSave_Click();
            if (m_changed)
                return;
        }
    }
    reset();
    m_closing = true;
    done(QDialog::Accepted);
}

void frmCORRECTION_REASON::reject()
{
    cmdClose_Click();
}

void frmCORRECTION_REASON::closeEvent(QCloseEvent* event)
{
    // A window manager's close (Alt+F4, its menu, the window's loss) is Close, as Esc is: it asks
    // what Close asks, and only Close's answer ends the dialog. Before, it did nothing without a word.
    if (!m_closing)
        cmdClose_Click();
    if (m_closing)
        event->accept();
    else
        event->ignore();
}

void frmCORRECTION_REASON::showFor(int formNo, bool required, QWidget* parent)
{
    frmCORRECTION_REASON dialog(formNo, required, parent);
    tv::PromptService::instance().execDialog(dialog);
}

tv::CorrectionAnswer frmCORRECTION_REASON::askRequired(int formNo, QWidget* parent)
{
    frmCORRECTION_REASON dialog(formNo, /*required=*/true, parent);
    tv::PromptService::instance().execDialog(dialog);
    tv::CorrectionAnswer answer = dialog.m_answer;
    answer.asked = true;
    answer.formNo = formNo;
    return answer;
}
