#pragma once

#include "shell/EntryScreen.h"
#include "shell/frmNewRec.h"

class ctlInfantFunding_1;
class ctlInfantFunding_2;
class ctlInfantFunding_3;
class ctlInfantFunding_4;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The infant funding screen, form 102 (table InfantFunding with InfantFundingAllocation and
// InfantFundingTransfer), of a SELPA administrative unit, on the entry-screen host. Until its
// row is saved the units page shows the units available (summed from the SELPA parameters of
// the unit's region) and the tab strip stays locked; any unsaved edit locks it as well. A save
// needs the payment recipient; it computes the row, certifies the three tables as one, clears
// the form's checks of the later periods and empties a justification that is no longer needed.
// Delete on the justification page empties the justification; elsewhere it deletes the unit's
// data of all three tables. The allocation and transfer pages show one row at a time under a
// second bar of their own (moves, Add New, Delete, Save, Check/Save, Cancel); each row is saved
// with the form's certificate, count and status row in one transaction. Print offers the
// allocation, transfer and justification reports.
class frmInfantFunding : public tv::EntryScreen {
    Q_OBJECT

public:
    static constexpr int kFormNo = 102;

    explicit frmInfantFunding(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name INFANTFUNDING.
    static void registerScreen();

    // The units available to a SELPA administrative unit: whether it has its own parameter row
    // of the year, and the year's sums over the rows of its SELPA's region (the first two
    // characters of its SELPA id); a sum over no value is 0.
    struct UnitsAvailable {
        bool ownRow = false;
        double sdc1 = 0;
        double sdc2 = 0;
        double rs = 0;
        double dis = 0;
    };
    static UnitsAvailable unitsAvailable(const clsGlobalParam& context);
    // The SELPA id of the unit's LEA row (SELPA_DISTRICTREGION of the year).
    static QString selpaId(const clsGlobalParam& context);
    // The certificate number over the three tables' rows of the context's LEA, year and period,
    // and their row count (allocation and transfer rows plus the one InfantFunding row).
    static qint32 groupCertificate(clsGlobalParam& context);
    static int recordCount(const clsGlobalParam& context);

    tv::Recordset& rsInfantFunding;
    tv::Recordset rsAllocation;
    tv::Recordset rsTransfer;
    ctlInfantFunding_1* ctlInfantFunding_11 = nullptr;
    ctlInfantFunding_2* ctlInfantFunding_22 = nullptr;
    ctlInfantFunding_3* ctlInfantFunding_33 = nullptr;
    ctlInfantFunding_4* ctlInfantFunding_44 = nullptr;
    // A justification is needed: an allocated unit count differs from its operated one.
    bool bJustificationEnabled = false;

    // The bar of the allocation and transfer pages, in place of the host's bar on those tabs.
    QWidget* picFormheader2 = nullptr;
    QWidget* Picture2 = nullptr;
    QPushButton* cmdMoveFirst2 = nullptr;
    QPushButton* cmdMovePrevious2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* cmdMoveNext2 = nullptr;
    QPushButton* cmdMoveLast2 = nullptr;
    QPushButton* cmdAddNew2 = nullptr;
    QPushButton* cmdDelete2 = nullptr;
    QPushButton* cmdRecalculate2 = nullptr;
    QPushButton* cmdEditCheck2 = nullptr;
    QPushButton* cmdCancel2 = nullptr;
    QPushButton* cmdClose2 = nullptr;
    // The transfer type, over the tab strip's row while the transfer page is shown.
    QFrame* FrameTransfer = nullptr;
    QLabel* lblCaption = nullptr;
    QComboBox* cboTranType = nullptr;

    // The allocation and transfer pages' records (second bar).
    bool bNewRecord = false;     // a row being added, only on its page until saved
    int InfantNewRecMode = 0;    // 1 on the allocation tab, 2 on the transfer tab
    int InfantTranType = 0;      // the transfer type chosen: 1 in, 2 out, 0 none
    NewRecKeys newRecKeys;       // the keys picked for the row being added
    void cboTranType_Click();
    void cmdAddNew2_Click();
    void cmdCancel2_Click();
    void cmdDelete2_Click();
    void cmdRecalculate2_Click();
    void cmdEditCheck2_Click();
    void cmdMoveFirst2_Click();
    void cmdMovePrevious2_Click();
    void cmdMoveNext2_Click();
    void cmdMoveLast2_Click();
    void UpdateNavigator();

protected:
    bool pageEnabled(int index) const override;
    bool beforeSave(bool editCheck) override;
    tv::Recordset fetchRows() override;
    void resetDependentForms() override;
    void writeRows() override;
    void calculate() override;
    void rowShown() override;
    void saved() override;
    bool ownCommand(const QString& name) override;
    bool saveAtClose() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSecondBar();
    void layoutSecondBar();
    // The user chose a tab: the infant funding tab shows the stored row again, as Cancel does.
    void tabChosen();
    void TabClick();
    // The allocation and transfer tabs (second bar).
    void buildRecordCommands();
    void showAllocationTab();
    void showTransferTab();
    tv::Recordset& recordList(int tab);
    void showRecord(int tab);
    void showEmptyPage(int tab);
    void recordPageEdited(int tab);
    void moveRecord(int tab, void (tv::Recordset::*move)());
    // Writes the row shown on tab 2 or 3 (added when new) with the form's certificate, count and
    // status row, and the edit check when asked, in one transaction; false when nothing was written.
    bool saveRecord(bool editCheck);
    void printChoice();
    void EnableNavButtons(bool bEnable);
    // While the row is not saved yet, each return to the screen from another window of the
    // program says so again.
    void Form_Activate();
    void showUnitsAvailable();
    void ClearECNextPeriod();
    void setCertificate() override;
    void deleteJustification();
    void deleteAll();
    bool m_checking = false;
    bool m_awayInProgram = true;  // another window of the program had the focus since (the opening counts)
};
