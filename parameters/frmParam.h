#pragma once

#include "shell/EntryScreen.h"

class ctlParam_1;
class ctlParam_2;
class ctlParam_3;
class ctlParam_4;

// The state parameters screen of forecasting mode: the Param row of the report year beside its
// frozen original in ParamActual, on the entry-screen host. No calculation, edit check, status
// row, certification, print or note. Its own rules: Restore puts the frozen row back, and a
// year without a Param row can be neither saved nor restored.
class frmParam : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmParam(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The launch target "frmParam" of the main window's State Parameters command.
    static void registerScreen();

    // After a question, copies the frozen row over the year's row and shows it.
    void cmdRestore_Click();

    tv::Recordset& rsParam;
    ctlParam_1* ctlParam_11 = nullptr;
    ctlParam_2* ctlParam_21 = nullptr;
    ctlParam_4* ctlParam_41 = nullptr;  // tab 3: the class numbers do not follow the tabs
    ctlParam_3* ctlParam_31 = nullptr;
    QPushButton* cmdRestore = nullptr;

protected:
    QString caption() const override;
    bool beforeSave(bool editCheck) override;
    void extraCommand(const QString& name) override;

private:
    // "... for 2003 - 04. Nothing was <what>." when the year has no Param row; empty otherwise.
    QString missingYear(const QString& what) const;
};
