#pragma once

#include "shell/EntryScreen.h"

class ctlGate_1;

// The gifted and talented education screen, form 28 (table Gate): the LEA's own row (its key,
// school 0 for a district or county office) with its one tick. The charter schools that take
// part are rows of the same table, kept for the whole county by frmGateCharter; they enter the
// certificate number, and a county office at its own LEA deletes them with its own row. The form
// has no calculation and no edit check: every save records it checked without errors.
class frmGate : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmGate(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name GATE and the report rptGATE.
    static void registerScreen();

    static constexpr int kCountyOfficeHelp = 181;
    static constexpr int kDistrictHelp = 182;

    // A county-office logon working on the county office (global LogonUserGroup and UserGroup 2).
    static bool countyOfficeAtOwnLea();
    // The rows of the certificate: the LEA's own row and its district's charter rows, or for a
    // county office at its own LEA its own row and every charter row of the county.
    static tv::Recordset certificateRows(const clsGlobalParam& context);

    tv::Recordset& rsGate;
    ctlGate_1* ctlGate_11 = nullptr;

protected:
    // OnEnter is not answered: a Tab into the page stops at its start, one Tab before the box
    // (the screen still opens on the box, as the host passes the focus on to it).
    bool pageEnterable(int) const override { return false; }
    void setCertificate() override;
    void deleteRows() override;
    int helpTopic(int page) const override;
    void extraCommand(const QString& name) override;
};
