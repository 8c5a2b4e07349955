#pragma once

#include "shell/EntryScreen.h"

#include <QDate>
#include <QString>
#include <optional>

class ctlSeCostPool_1;

// Form 100, the extraordinary cost pool claims (table SeCostPool): in the Annual period an LEA
// claims, one row per student placed in a nonpublic school, the school (chosen in the nonpublic
// school add dialog), the student's birth and placement dates and TOLMERA identifier, the total
// cost and, for a necessary small SELPA, its threshold. The claims are stepped through with the
// move buttons, one edited and saved at a time. The cost pool batch writes ThreSmallOtherSELPA,
// Thre and ExcessCost into the same rows; this screen never writes them.
//
// The identifier and the birth date are personal data: no message, log line or error text of
// this screen names them.
class frmSeCostPool : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmSeCostPool(const clsGlobalParam& context, QWidget* parent = nullptr);
    ~frmSeCostPool() override;

    static const tv::EntryScreenDeclaration& formDeclaration();
    // Under the catalogue name SECOSTPOOL, with the printed form rptSeCostPool.
    static void registerScreen();

    static constexpr int kFormNo = 100;
    static constexpr int kHelpTopic = 180;

    // A date typed as month/day/year into a date box ("_" where nothing was typed) that names a
    // real calendar day, whatever its year: the day, else an invalid date (blank included).
    static QDate IsValidClaimDate(const QString& text);

    // The LEA's qor_leas row of the report year marks a necessary small SELPA.
    bool isSmallSelpa() const { return m_smallSelpa; }

    tv::Recordset& rsSeCostPool;
    ctlSeCostPool_1* ctlSeCostPool_11 = nullptr;

protected:
    // The add dialog in its layout for this form: the school and the SELPA county of a new claim.
    std::optional<NewRowChoice> chooseNewRow() override;
    void rowShown() override;
    bool beforeSave(bool editCheck) override;

private:
    // The checks of a save, in order; the message of the first that fails, else empty.
    QString saveRefusal() const;
    bool identifierTaken(const QString& identifier) const;

    bool m_smallSelpa = false;
};
