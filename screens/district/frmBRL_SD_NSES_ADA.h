#pragma once

#include "shell/EntryScreen.h"

class ctlBRL_SD_NSES_ADA_1;

namespace tv::smallschools {
struct SmallSchoolForm;
}

// The necessary small elementary schools screen, form 111 (table BRL_SD_NSES_ADA): one row per
// school of the district, stepped through with the bar's move buttons, added through the
// small-school add dialog. Its own rules: the advisory limits on save, the district attendance
// form's check and the district's ADA before the edit check, the district summary as its print.
class frmBRL_SD_NSES_ADA : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmBRL_SD_NSES_ADA(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name BRL_SD_NSES_ADA.
    static void registerScreen();

    tv::Recordset& rsData;
    ctlBRL_SD_NSES_ADA_1* ctlBRL_SD_NSES_ADA_11 = nullptr;

protected:
    std::optional<NewRecKeys> chooseNewKeys() override;
    bool beforeSave(bool editCheck) override;
    void writeRows() override;
    QString editCheckRefusal() override;
    void printForm() override;
    void rowShown() override;
    void showEvent(QShowEvent* event) override;

private:
    const tv::smallschools::SmallSchoolForm& m_form;
    bool m_reminded = false;
};
