#pragma once

#include "shell/EntryScreen.h"

class ctlRocpLocal_1;

// Form 94, the district ROC/P and welfare-to-work ADA (table RocpLocal): a district or county
// office taking part in a ROC/P enters, per pair of ROC/P and participating district chosen in
// the add-record dialog, the district's ROC/P ADA and ArvWORKS ADA; the approved ArvWORKS ADA is
// kept once per ROC/P in RocpLocalAda and shared by all pairs of that ROC/P. No edit check: a
// save records the form as checked without errors.
class frmRocpLocal : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmRocpLocal(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // Under the catalogue name ROCPLOCAL.
    static void registerScreen();

    static constexpr int kCountyOfficeHelp = 68;
    static constexpr int kDistrictHelp = 104;

    // The approved ArvWORKS ADA stored for a ROC/P of the screen's LEA, year and period; 0 when
    // there is none or it cannot be read.
    double getArvWORKSAda(const QVariant& rop) const;
    // The certificate number: the CRC of the pairs' group key followed by the totals' group key
    // (each left out when 0); 0 when the LEA has neither.
    qint32 getRocpLocalGroupCertKey();

    tv::Recordset& rsRocpLocal;
    ctlRocpLocal_1* ctlRocpLocal_11 = nullptr;

protected:
    std::optional<NewRecKeys> chooseNewKeys() override;
    void rowShown() override;
    void writeRows() override;
    void setCertificate() override;
    void deleteRows() override;
    void recordDeletion(bool rowsLeft) override;
    void printForm() override;
    int helpTopic(int page) const override;
    bool commandAllowed(const QString& name) const override;

private:
    QVariant m_deletedRop;
};
