#pragma once

#include "core/clsGlobalParam.h"

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tv {
class DataCombo;
}

// What a multi-record entry screen tells the add-record dialog besides the form number and the
// LEA, which the dialog takes from the global context and the screen's own context copy.
struct NewRecRequest {
    QString table;           // the table the new row will go to ("AeCoe", "Tax", "RocpSchool", ...)
    int taxType = 0;         // the tax screen's tax type: 0 county, 1 district (form 29)
    int infantPage = 0;      // the infant funding page: 1 unit allocation, 2 unit transfer (form 102)
    int infantTranType = 0;  // the transfer's direction: 1 in, 2 out, else 0 (form 102)
    QString selpaRegion;     // SELPA_ID of the LEA list's current row (form 102)
    int formNo = 0;          // the form whose choices the dialog offers; 0: the global context's FormNo
};

// The keys the user chose, handed back as whole numbers. Members the form does not choose stay 0.
struct NewRecKeys {
    int countyId = 0;    // county of residence, or ROC/P
    int districtId = 0;  // district of residence, ROC/P district, or SELPA district
    int schoolId = 0;    // small high school (95, 96) or SELPA school (88, 89, 891)
    int recordType = 0;  // charter block-grant record type 1, 11 or 2 (form 45)
    int infantDistrictId = 0;
    int infantDistrictSchoolId = 0;
    int infantAuId = 0;
    int infantAuSchoolId = 0;
};

// "Add New Record": asks for the extra keys of a new row of a multi-record entry screen, with
// pick lists that fit the current form number (the request's, else FormNo of the global context), checks the choice
// and refuses keys that a row of the target table already has. It writes nothing.
class frmNewRec : public QDialog {
    Q_OBJECT

public:
    // `record` is the opening screen's own context copy: its county, district, school, year and
    // period make the record key of the duplicate test. Set-up reads the global context.
    frmNewRec(const NewRecRequest& request, const clsGlobalParam& record, QWidget* parent = nullptr);

    // Shows the dialog modally; the chosen keys, or nothing when it was cancelled or closed.
    static std::optional<NewRecKeys> chooseKeys(const NewRecRequest& request, const clsGlobalParam& record,
                                                QWidget* parent = nullptr);

    // The keys after a successful "&Add Record", else nothing.
    const std::optional<NewRecKeys>& keys() const { return m_keys; }
    int formNo() const { return m_formNo; }

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label2 = nullptr;
    tv::DataCombo* dcoRES_COUNTY_ID = nullptr;
    QLabel* Label1 = nullptr;
    tv::DataCombo* dcoRES_SCHOOL_DISTRICT_ID = nullptr;
    QLabel* Label3 = nullptr;
    tv::DataCombo* dcoSCHOOL = nullptr;
    QPushButton* cmdAddNew = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void buildControls();
    void Form_Load();
    void recordTypeLayout();
    void pickersByForm();
    // The focus on the first list shown that is still to be chosen (a list the form presets and
    // locks is passed over), not on Add Record.
    void focusFirstToFill();
    void dcoRES_COUNTY_ID_Change();
    void dcoRES_SCHOOL_DISTRICT_ID_Change();
    void cmdAddNew_Click();
    void cmdCancel_Click();
    // The first refusal's message, or empty when the choice may be confirmed.
    QString refusal();
    bool recordExists();
    NewRecKeys chosenKeys() const;
    bool isSelpaForm() const;
    bool isRocpForm() const;

    NewRecRequest m_request;
    clsGlobalParam m_record;
    int m_formNo = 0;
    int m_recordType = 0;
    std::optional<NewRecKeys> m_keys;
};
