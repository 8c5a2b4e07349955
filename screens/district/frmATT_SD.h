#pragma once

#include "core/clsGlobalParam.h"
#include "platform/Recordset.h"

#include <QDialog>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class ctlATT_SD_1;
class ctlATT_SD_2;
class ctlATT_SD_3;
class ctlATT_SD_4;
class ctlTabCombo;

namespace tv {
class EntryPage;
}

// The district attendance screen, form 21 (table ATT_SD): one district's row on four pages
// behind a tab strip, with save (calculation, certification key, status row), check and save,
// delete, cancel, print, printer set-up, form note and help. Every command that writes runs as
// one transaction; when it fails nothing of it is kept and the screen keeps the user's entries.
class frmATT_SD : public QDialog {
    Q_OBJECT

public:
    // The screen works on its own copy of the context the main window prepared for form 21.
    explicit frmATT_SD(const clsGlobalParam& context, QWidget* parent = nullptr);
    ~frmATT_SD() override;

    // Opens the screen modally (the entry-screen registry's opener).
    static void open(clsGlobalParam& context, QWidget* parent);

    // Forms whose edit-check results are computed from this one; a save or a delete clears them.
    static const QList<int>& dependentForms();

    clsGlobalParam GParam;
    bool bChanged = false;
    tv::Recordset rsATT_SD;

    // Commands, as the buttons and menu items run them.
    void cmdRecalculate_Click();
    void cmdEditCheck_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void mnuFile_Print_Click();
    void mnuPrinterSetup_Click();
    void mnuNote_Add_Click();
    void mnuHelp_Help_Click();

    QList<tv::EntryPage*> pages() const;
    ctlTabCombo* tabStrip() const { return ctlTabCombo1; }

    ctlTabCombo* ctlTabCombo1 = nullptr;
    ctlATT_SD_1* ctlATT_SD_11 = nullptr;
    ctlATT_SD_2* ctlATT_SD_22 = nullptr;
    ctlATT_SD_3* ctlATT_SD_33 = nullptr;
    ctlATT_SD_4* ctlATT_SD_44 = nullptr;
    QWidget* picFormheader = nullptr;
    QWidget* picControl = nullptr;
    QPushButton* cmdRecalculate = nullptr;
    QPushButton* cmdEditCheck = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;
    QMenuBar* menuBar = nullptr;
    QAction* mnuFile_Save = nullptr;
    QAction* mnuFile_SaveAndCheck = nullptr;
    QAction* mnuFile_ImportAscii = nullptr;
    QAction* mnuFile_ExportAscii = nullptr;
    QAction* mnuFile_Print = nullptr;
    QAction* mnuPrinterSetup = nullptr;
    QAction* mnuFile_Close = nullptr;
    QAction* mnuNote_Add = nullptr;
    QAction* mnuHelp_Help = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Closing by any way goes through the closing check.
    void reject() override;

private:
    void buildWindow();
    void buildMenus();
    void Form_Load();
    void Resize();
    void UseCtl();
    void fetchRow();
    void fillPages(bool clear);

    // A save: the row, the dependent-form reset, the calculation, keys and certificate number,
    // the edit check when asked, the status row, all in one transaction. At close a save in a
    // correction period also asks for the correction reason. The check's report or "passed"
    // message shows once the save has committed. False when nothing was saved.
    bool store(bool editCheck, bool atClose = false);
    void bSaveRecord();
    void RunCalculation();
    void deleteRow();

    // Runs one writing action inside a transaction. On failure it is rolled back, the screen's
    // row and context are put back as they were and the user is told; Retry runs it again.
    bool runWrite(const QString& procedure, const QString& failureLead, const std::function<void()>& work);
    void setBusy(bool busy);

    QWidget* m_client = nullptr;  // the area below the menu bar
    bool m_shown = false;
    bool m_closing = false;
};
