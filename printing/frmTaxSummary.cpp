/*
 * Offers two radio buttons in a fixed-size modal dialog and passes the answer through the global
 * intTaxPrintChoice, not through the dialog's result code. ask() presets 999 and runs the dialog;
 * the print handler stores 1 or 0 and accepts, while a cancel goes through reject(), which stores
 * 999 again. The global keeps its value after ask() returns, until something next writes it.
 */
#include "printing/frmTaxSummary.h"

#include "core/PromptService.h"
#include "printing/mPrintForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmTaxSummary::frmTaxSummary(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTaxSummary"));
    setWindowTitle(QStringLiteral("Taxes"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    optDistrict = new QRadioButton(QStringLiteral("School District"), frame);
    optCOE = new QRadioButton(QStringLiteral("COE"), frame);
    auto* options = new QVBoxLayout(frame);
    options->addWidget(optDistrict);
    options->addWidget(optCOE);
    cmdView = new QPushButton(QStringLiteral("&Print"), this);
    cmdClose = new QPushButton(QStringLiteral("&Cancel"), this);
    // Push buttons in a QDialog are auto-default, so Enter could otherwise print or cancel while
    // the focus is on an option.
    for (QPushButton* b : {cmdView, cmdClose}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setTabOrder(cmdView, cmdClose);
    setTabOrder(cmdClose, optDistrict);
    setTabOrder(optDistrict, optCOE);
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Comes last because the size hint depends on the finished layouts.
    setFixedSize(sizeHint());
}

int frmTaxSummary::ask(QWidget* parent)
{
    // Stands as the answer if execDialog returns without either handler having run.
    intTaxPrintChoice = 999;
    frmTaxSummary dialog(parent);
    tv::PromptService::instance().execDialog(dialog);
    return intTaxPrintChoice;
}

void frmTaxSummary::cmdView_Click()
{
    // Neither option starts checked, so this can happen; the dialog then stays open.
    if (!optDistrict->isChecked() && !optCOE->isChecked()) {
        tv::showMessage(QStringLiteral("Please make a selection"));
        return;
    }
    // Radio buttons sharing a parent exclude each other, so district unchecked here means COE,
    // which gives 0.
    intTaxPrintChoice = optDistrict->isChecked() ? 1 : 0;
    accept();
}

void frmTaxSummary::cmdClose_Click()
{
    reject();
}

void frmTaxSummary::reject()
{
    // Any way out but "&Print" is a cancel.
    intTaxPrintChoice = 999;
    QDialog::reject();
}
