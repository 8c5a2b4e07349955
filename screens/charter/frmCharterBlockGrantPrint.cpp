/*
 * Asks which of two block grant reports to print and passes the answer on through the global
 * intCharterPrintChoice. choose resets that global to 999, runs the dialog and returns what the
 * option buttons left there. registerPrintChoice puts this question into the print of ATTCSBGCOE
 * as a hook behind any check already registered, and the print goes ahead only when the value is
 * no longer 999.
 */
#include "screens/charter/frmCharterBlockGrantPrint.h"

#include "core/PromptService.h"
#include "core/WaitScope.h"
#include "platform/Twips.h"
#include "printing/mPrintForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

frmCharterBlockGrantPrint::frmCharterBlockGrantPrint(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCharterBlockGrantPrint"));
    setWindowTitle(QStringLiteral("Block Grant COE"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // All positions below are given in twips and converted for this dialog, so new controls should
    // go through px as well.
    const auto px = [this](const QRect& twips) { return tv::twips::toPixels(twips, this); };
    setFixedSize(px({0, 0, 5670, 1320}).size());
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(px({120, 120, 4005, 1095}));
    optBG = new QRadioButton(QStringLiteral("Block Grant COE"), frame);
    optBG->setObjectName(QStringLiteral("optBG"));
    optBG->setGeometry(px({480, 240, 2055, 375}));
    optADA = new QRadioButton(QStringLiteral("ADA Allocation"), frame);
    optADA->setObjectName(QStringLiteral("optADA"));
    optADA->setGeometry(px({480, 600, 2055, 375}));
    cmdView = new QPushButton(QStringLiteral("&Print"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdView->setGeometry(px({4320, 240, 1215, 435}));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(px({4320, 780, 1215, 435}));
    setTabOrder(cmdView, cmdClose);
    setTabOrder(cmdClose, optBG);
    setTabOrder(optBG, optADA);
    // The clicked signal comes from the user's action and not from setChecked, so the choice stays
    // 999 until an option is picked.
    connect(optBG, &QRadioButton::clicked, this, [] { intCharterPrintChoice = 1; });
    connect(optADA, &QRadioButton::clicked, this, [] { intCharterPrintChoice = 2; });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    // The choice stays as it is.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    cmdView->setFocus();
}

void frmCharterBlockGrantPrint::cmdView_Click()
{
    if (intCharterPrintChoice == 999) {
        tv::showMessage(QStringLiteral("Please make a selection"));
        return;
    }
    accept();
}

int frmCharterBlockGrantPrint::choose(QWidget* parent)
{
    // Without this reset the choice of the previous print would count for this one. Closing does
    // not reset it: picking "ADA Allocation" and then closing returns 2.
    intCharterPrintChoice = 999;
    frmCharterBlockGrantPrint dialog(parent);
    // From the main window's report run the dialog is left with a choice.
    dialog.cmdClose->setVisible(bPrintFromScreen);
    tv::PromptService::instance().execDialog(dialog);
    for (int i = 0; i < 3; ++i)
        tv::pumpEvents();
    return intCharterPrintChoice;
}

namespace {

// The choice, after whatever check was registered before it. A named type, so that a second
// registration can see the choice is already there and does not ask it twice.
struct PrintChoiceHook {
    std::function<bool(tv::printing::PrintJob&)> before;
    bool operator()(tv::printing::PrintJob& job) const
    {
        // The earlier check goes first, and its refusal ends the print before the dialog appears.
        // An empty function means there was none.
        if (before && !before(job))
            return false;
        return frmCharterBlockGrantPrint::choose(QApplication::activeWindow()) != 999;
    }
};

} // namespace

void frmCharterBlockGrantPrint::registerPrintChoice()
{
    tv::printing::FormPrintHooks& hooks = tv::printing::formPrintHooks(QStringLiteral("ATTCSBGCOE"));
    if (hooks.beforeReport.target<PrintChoiceHook>())
        return;
    // The braces copy the old hook into the new one before the assignment replaces it, so the
    // earlier check is kept.
    hooks.beforeReport = PrintChoiceHook{hooks.beforeReport};
}
