#pragma once

#include "screens/selpa/PlacementTypeList.h"

class ctlSeNpsLci_1;

// Nonpublic school and agency placements (form 101, table SeNpsLci): the LEA's placements of
// the type picked ("NPS" or "NPA"), one at a time, each a provider with the licensed children's
// institution where its pupils live, with ADA, tuition, pupil count and related costs. Added
// through frmNewRecNpsNpaLci; both types share the form's status row.
class frmSeNpsLci : public PlacementTypeScreen {
    Q_OBJECT

public:
    explicit frmSeNpsLci(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    static void registerScreen();

    ctlSeNpsLci_1* ctlSeNpsLci_11 = nullptr;
    QAction* mnuPrintReport = nullptr;
    QAction* mnuPrintSummary = nullptr;

    // File > Print > "Report" (false) or "Summary" (true).
    void printChoice(bool summary);
    // Tools > "Copy Data": the placements of the prior period.
    void mnu_Copy_Click();

protected:
    void typeChosen() override;
    void rowShown() override;
    std::optional<NewRowChoice> chooseNewRow() override;
    void extraCommand(const QString& name) override;
    bool commandAllowed(const QString& name) const override;
    void printForm() override;

private:
    bool m_printSummary = false;
};
