#pragma once

#include "screens/charter/frmATT_CS_RL.h"

// The county-office charter block grant attendance screen, form 49 (table AttCsBgCoe): a charter
// school the county office reports under the block grant, one row per year and period on three
// pages (grade spans with the two questions, supplemental hours, days of operation). Its answers,
// track page, save checks and Annual rules are those of the charter attendance host of form 41;
// its own are the allocation of its ADA by district of residence (AttCsBgCoeAda: deleted with the
// row, edited on frmAttCoeBgADA), the certificate over both tables and the LEA grid's district
// and school, which the context gets back after the allocation screen and the edit check.
class frmAttCsBgCoe : public frmATT_CS_RL {
    Q_OBJECT

public:
    explicit frmAttCsBgCoe(const clsGlobalParam& context, QWidget* parent = nullptr);
    // The screen on the pages the declaration makes (pages 1 and 3 as for form 41's host).
    frmAttCsBgCoe(const clsGlobalParam& context, const tv::EntryScreenDeclaration& declaration,
                  QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name ATTCSBGCOE, with its printed form.
    static void registerScreen();

    // "&ADA Allocation": the allocation screen of a saved record.
    void cmdADA_Click();

    ctlTabCombo* tabs() const { return tabStrip(); }

    // The district and school of the main window's LEA row the screen was opened from.
    const qint32 lngGridDistrictId;
    const qint32 lngGridSchoolId;

protected:
    int charterFormNo() const override { return 49; }
    bool tellsDaysOnYes() const override;
    bool beforeSave(bool editCheck) override;
    void printForm() override;
    void calculate() override;
    void deleteRows() override;
    QString deleteQuestion() const override;
    QString editCheckRefusal() override;
    void extraCommand(const QString& name) override;

private:
    int allocationRows() const;
    void restoreGridLea();
};
