#pragma once

#include "core/clsGlobalParam.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;

namespace tv {
class DataCombo;
}

// "Add New Record" of the necessary small school screens (forms 110, 111 and 112): picks a
// candidate school of the district by the form number of the context it is given and refuses a
// school that already has a row of the form's table for the district, year and period.
class frmBRL_SD_NSES_ADA_NewRec : public QDialog {
    Q_OBJECT

public:
    explicit frmBRL_SD_NSES_ADA_NewRec(const clsGlobalParam& globeParam, QWidget* parent = nullptr);

    // Shows the dialog modally: the chosen school's id, or nothing on Cancel or close.
    static std::optional<int> chooseSchool(const clsGlobalParam& globeParam, QWidget* parent = nullptr);

    bool CloseMode() const { return m_closeMode; }
    int SchoolId() const { return m_schoolId; }

    QLabel* lblSchool = nullptr;
    tv::DataCombo* dcoSchool = nullptr;
    QPushButton* cmdAddnew = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void cmdAddNew_Click();

    clsGlobalParam m_globeParam;
    bool m_closeMode = false;
    int m_schoolId = 0;
};
