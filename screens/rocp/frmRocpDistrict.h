#pragma once

#include "shell/EntryScreen.h"

class ctlRocpDistrict_1;

// The ROC/P district ADA screen (table RocpDistrict, form 93): per pair of ROC/P and
// participating district, chosen in the add-record dialog with the choices of form 94, the ROC/P
// ADA estimated for the district. No edit check: a save records the form as checked without
// errors. Registered under ROCPDISTRICT; the grid opens it for the LEAs that enter form 94.
class frmRocpDistrict : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmRocpDistrict(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // Under the catalogue name ROCPDISTRICT, with the designer of its printed form.
    static void registerScreen();

    static constexpr int kHelp = 104;

    tv::Recordset& rsRocpDistrict;
    ctlRocpDistrict_1* ctlRocpDistrict_11 = nullptr;

protected:
    std::optional<NewRecKeys> chooseNewKeys() override;
    void rowShown() override;
    void writeRows() override;
    void recordDeletion(bool rowsLeft) override;
};
