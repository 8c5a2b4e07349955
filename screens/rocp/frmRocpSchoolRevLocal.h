#pragma once

#include "shell/EntryScreen.h"

class ctlRocpSchoolRevLocal_1;

// Form 96, ROC/P ADA and small high school service allocation (table ROCPSCHOOLREVLOCAL): a
// district or county office enters, per ROC/P, participating district and small high school
// chosen in the add-record dialog, four small high school figures and the district's allocated
// ROC/P ADA, which every school row of that ROC/P and district shares. The ROC/P's total ADA is
// kept once per ROC/P in RocpSchoolRevLocalAda: typed for every type but 3, the sum of the
// district allocations of that ROC/P for type 3. No edit check: a save records the form as
// checked without errors.
class frmRocpSchoolRevLocal : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmRocpSchoolRevLocal(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // Under the catalogue name ROCPSCHOOLREVLOCAL, with its report and the print's summary rows.
    static void registerScreen();

    static constexpr int kCountyOfficeHelp = 70;
    static constexpr int kDistrictHelp = 71;

    // ROCP_TYPE of the open ROC/P of the report year; 0 when there is none or it cannot be read.
    int getROCPType(const QVariant& rop) const;
    // The total stored for a ROC/P of the screen's LEA, year and period; 0 when there is none.
    double getEstAnnualROCPAda(const QVariant& rop) const;
    // The certificate number: the CRC of the rows' group key followed by the totals' group key
    // (each left out when 0); 0 when the LEA has neither.
    qint32 getRocpSmallGroupCertKey();
    // A type-3 ROC/P's total: one allocation per participating district, over that ROC/P's rows only.
    static double allocatedTotal(tv::Recordset rows, const QVariant& rop);
    // The view the printed form reads (the rows with their ROC/P's total), made when missing.
    static void ensureRocpSummary();

    tv::Recordset& rsRocpSchoolRevLocal;
    ctlRocpSchoolRevLocal_1* ctlRocpSchoolRevLocal_11 = nullptr;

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
    // Writes a ROC/P's total row (made when missing) with its key.
    void storeTotal(const QVariant& rop, double total);
    // A row just added: its ROC/P's type, and the allocation its district already has.
    void prepareAddedRow();

    QVariant m_deletedRop;
};
