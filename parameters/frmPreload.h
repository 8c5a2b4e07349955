#pragma once

#include "shell/EntryScreen.h"

class ctlPreload_1;

// The preload screen of forecasting mode: the Preload rows of one kind of LEA in the user's
// scope, one LEA at a time beside its frozen original in PreloadActual (paired by key), on the
// entry-screen host with the kind list, the move buttons and Find. No calculation, edit check,
// status row, certification, print or note. Its own rules: the kinds and rows a logon group
// sees, the LEA header and the boxes the kind may edit, and Restore, which puts the frozen rows
// of the whole kind back.
class frmPreload : public tv::EntryScreen {
    Q_OBJECT

public:
    explicit frmPreload(const clsGlobalParam& context, QWidget* parent = nullptr);

    static const tv::EntryScreenDeclaration& formDeclaration();
    // The launch target "frmPreload" of the main window's Preload data command.
    static void registerScreen();

    // After a question, replaces the kind's rows in the user's scope by their frozen copies.
    void cmdRestore_Click();

    tv::Recordset& rsPreload;
    ctlPreload_1* ctlPreload_11 = nullptr;
    QPushButton* cmdRestore = nullptr;

protected:
    QString caption() const override;
    tv::Recordset fetchRows() override;
    tv::Recordset fetchFrozenRows() override;
    QStringList kinds() const override;
    int searchKind() const override;
    QString searchColumn() const override;
    void rowShown() override;
    void extraCommand(const QString& name) override;
};
