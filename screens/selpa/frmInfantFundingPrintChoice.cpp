/*
 * Builds a dialog with three radio buttons and turns the checked one into a print request. The
 * opener fills the public header fields before the dialog runs; View copies them into the request,
 * adds the table key that belongs to the chosen report and calls the print routine by its name.
 * View does not end the dialog, so the same header values serve a further report, while Cancel
 * ends it with a reject. No option is checked at the start, so View has to deal with a missing
 * choice.
 */
#include "screens/selpa/frmInfantFundingPrintChoice.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "printing/PrintRoutines.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmInfantFundingPrintChoice::frmInfantFundingPrintChoice(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInfantFundingPrintChoice"));
    setWindowTitle(QStringLiteral("Infant Funding Report selection"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Frame1 = new QGroupBox(QStringLiteral("Select report type"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QVBoxLayout(Frame1);
    // Makes one radio button and puts it into the group's layout. The buttons share Frame1 as
    // parent, which is what makes Qt treat them as exclusive: checking one unchecks the others.
    const auto option = [&](const char* name, const char* caption) {
        auto* b = new QRadioButton(QLatin1String(caption), Frame1);
        b->setObjectName(QLatin1String(name));
        options->addWidget(b);
        return b;
    };
    optAllocationData = option("optAllocationData", "Allocation");
    optTransfer = option("optTransfer", "Transfer");
    optJustification = option("optJustification", "Justification");
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdClose = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Frame1);
    all->addLayout(buttons);
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmInfantFundingPrintChoice::cmdView_Click()
{
    QString routine;
    QString key;
    // Routine name and table key are set as a pair and must stay matched: Transfer gives
    // PrintInfantFundingTransfer with INFANTFUNDINGTRANSFER.
    if (optAllocationData->isChecked()) {
        routine = QStringLiteral("PrintInfantFundingAllocationData");
        key = QStringLiteral("INFANTFUNDINGALLOCATIONDATA");
    } else if (optTransfer->isChecked()) {
        routine = QStringLiteral("PrintInfantFundingTransfer");
        key = QStringLiteral("INFANTFUNDINGTRANSFER");
    } else if (optJustification->isChecked()) {
        routine = QStringLiteral("PrintInfantFundingJustification");
        key = QStringLiteral("INFANTFUNDINGJUSTIFICATION");
    } else {
        // Without a choice both texts would be empty, so the print routine is not called and the
        // dialog stays open for a choice.
        tv::showMessage(QStringLiteral("Please select report type"));
        return;
    }
    tv::runAction(QStringLiteral("frmInfantFundingPrintChoice"), QStringLiteral("cmdView_Click"), [&] {
        tv::printing::PrintRequest r;
        r.tableKey = key;
        r.formName = mfrmName;
        r.districtId = mdistid;
        r.countyId = mCountID;
        r.reportYear = mrptYEAR;
        r.reportPeriod = mrptPERIOD;
        r.fiscalYearText = mFiscalYearText;
        r.periodText = mPeriodText;
        r.countyName = mCountyName;
        r.districtName = mDistrictName;
        r.schoolId = mschlid;
        r.formNo = mFormNumber;
        r.origin = QStringLiteral("FORM");
        r.printAtOnce = false;
        r.blank = false;
        r.mode = 1;
        tv::printing::callPrintRoutine(routine, r);
    });
}

void frmInfantFundingPrintChoice::cmdClose_Click()
{
    reject();
}
