#pragma once

#include "shell/EntryScreen.h"

class ctlLeaSelpaParams_1;

// The SELPA parameters screen of forecasting mode: the LeaSelpaParams rows of the logon's scope
// (a county office: its county; a district: its own; a SELPA: its AU region), in region order,
// one SELPA district at a time beside its frozen original in LeaSelpaParamsActual (paired by
// key), on the entry-screen host with the move buttons. Its own rules: the scope, the district
// header, the A-5 total a save computes, and Restore, which puts the frozen rows of the whole
// scope back.
class frmLeaSelpaParams : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmLeaSelpaParams(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The launch target "frmLeaSelpaParams" of the main window's SELPA Parameters command.
    static void registerScreen();

    // After a question, replaces the scope's rows by their frozen copies.
    void cmdRestore_Click();

    tv::Recordset& rsParam;
    ctlLeaSelpaParams_1* ctlLeaSelpaParams_11 = nullptr;
    QPushButton* cmdRestore = nullptr;

protected:
    QString caption() const override;
    tv::Recordset fetchRows() override;
    tv::Recordset fetchFrozenRows() override;
    void writeRows() override;
    void rowShown() override;
    void extraCommand(const QString& name) override;
};
