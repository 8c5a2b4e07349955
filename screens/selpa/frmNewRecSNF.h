#pragma once

#include "core/clsGlobalParam.h"
#include "platform/Recordset.h"

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tv {
class DataCombo;
}

// The facility the add dialog hands back to the placements screen: what a new SeSNF row takes
// besides its record key and its figures.
struct SnfFacility {
    QString name;
    QString licenseNumber;
    QString address;
    QString city;
    QString state;
    QString zip;
    bool userAdded = false;   // typed in, or flagged as user-added in the master list
    int selpaLocation = 0;    // county of the LEA's SELPA unit
};

// "Add New Record" of the skilled nursing facility placements (form 400): a facility picked
// from the master list Qorsnf or, with "Not listed", typed in (state "AV"). A facility that
// already has a placement of the LEA, year, period and SELPA county is refused. The dialog
// writes nothing: a typed facility reaches only the placement row the screen saves.
class frmNewRecSNF : public QDialog {
    Q_OBJECT

public:
    // `record` is the placements screen's context: the LEA, year and period of the duplicate
    // test. The form number is the global context's.
    explicit frmNewRecSNF(const clsGlobalParam& record, QWidget* parent = nullptr);

    // Shows the dialog modally; the facility accepted, or nothing.
    static std::optional<SnfFacility> chooseFacility(const clsGlobalParam& record, QWidget* parent = nullptr);

    const std::optional<SnfFacility>& facility() const { return m_facility; }

    // The county of the LEA's SELPA administrative unit in the report year, when it has one.
    static std::optional<int> selpaLocation(const clsGlobalParam& record);

    void cmdAddNew_Click();
    void cmdCancel_Click();

    QWidget* picLCI = nullptr;
    QLabel* lblLci = nullptr;
    QLineEdit* txtName2 = nullptr;
    tv::DataCombo* dcoSNFName = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* txtcode2 = nullptr;
    QLabel* lblUserAdded2 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtAddress2 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* txtCity2 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* txtState2 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* txtZip2 = nullptr;
    QPushButton* cmdAddNew = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Loadsnf();
    void showSelected();
    void Check2_Click();
    void EnableLciFields(bool typing);
    bool bSelectionExists(const QString& name, int location) const;

    clsGlobalParam m_record;
    tv::Recordset m_list;
    bool m_notListed = false;
    QString m_pickCaption;
    QString m_typeCaption;
    std::optional<SnfFacility> m_facility;
};
