#pragma once

#include "screens/selpa/PlacementTypeList.h"

class ctlSeSNF_1;

// The skilled nursing facility placements screen, form 400 (table SeSNF): one row per facility in
// which the LEA placed special-education students in the year and period, picked or typed in
// frmNewRecSNF and stepped through with the move buttons. Its one placement type "SNF" is chosen
// as it opens. A save writes the rows, keys them and records the form with a certificate number
// and count over every SeSNF row of the LEA and period; Check/Save (the button only) runs the
// edit check "SeSNF". In P-2 and Annual, Tools copies facilities of the prior period (frmSeSNFCopy).
class frmSeSNF : public PlacementTypeScreen {
    Q_OBJECT

public:
    explicit frmSeSNF(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name SESNF and the report rptSeSNF.
    static void registerScreen();

    ctlSeSNF_1* ctlSeSNF_11 = nullptr;

protected:
    void typeChosen() override;
    std::optional<NewRowChoice> chooseNewRow() override;
    void rowShown() override;
    void recordDeletion(bool rowsLeft) override;
    void extraCommand(const QString& name) override;
    bool commandAllowed(const QString& name) const override;

private:
    void copyPriorPeriod();
};
