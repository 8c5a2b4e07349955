#pragma once

#include "shell/EntryScreen.h"

#include <QStringList>

class ctlCS_BA_1;

// The charter basic aid supplement screen, form 50 (table CS_BA): a charter school's ADA by
// district of residence, one row per residence district, added through frmNewRec and stepped
// through with the move buttons, on the entry-screen host. Save writes the rows only (no
// calculation); Check/Save runs the edit check only once the school's block grant form (45)
// has passed its own.
class frmCS_BA : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmCS_BA(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The host under catalogue name CS_BA and the report rptCS_BA.
    static void registerScreen();

    // The logon district codes whose users check form 50 without the block grant test: the
    // setting kExemptSetting (codes split at commas, semicolons or blanks), by default 67041.
    static const char* const kExemptSetting;
    static QStringList exemptLogonDistricts();

    // The block grant test of Check/Save: empty when it passes, else the message that refuses.
    static QString blockGrantRefusal(const clsGlobalParam& context);

    ctlCS_BA_1* ctlCS_BA_11 = nullptr;

protected:
    QString editCheckRefusal() override;
    tv::ComponentExtras editCheckExtras() const override;
};
