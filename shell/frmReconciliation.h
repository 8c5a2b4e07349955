#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Reconciliation": the user chooses the reconciliation database file (REZARA_RECON.db) and
// enters reconciliation mode on it: the shared connection then works on that file until the main
// window's Reconciliation item leaves the mode again. With "Make permanent" the file, once found
// to be a whole database of this program holding the logon LEA, replaces the working file, which
// is kept beside it as REZARAOLD.db.
class frmReconciliation : public QDialog {
    Q_OBJECT

public:
    explicit frmReconciliation(QWidget* parent = nullptr);

    // Why a file that passed its whole check (modeFileRefusal) cannot become the working database,
    // or empty when it can: it must open read-only, hold every table and column of the working
    // database's schema and the logon LEA for the report year.
    static QString reconciliationFileFault(const QString& path);
    // The backup of the working file: beside it, its name followed by "OLD".
    static QString backupFile(const QString& workingFile);

    // True when the dialog was left without entering the mode or making a file permanent: by
    // "&Cancel", Esc or its close box alike.
    bool GetCancel() const { return m_cancel; }
    void reject() override;

    QLabel* Label1 = nullptr;
    QLineEdit* txtFileName = nullptr;
    QCheckBox* chkPerm = nullptr;
    QPushButton* cmdfile = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void cmdfile_Click();
    // The file chosen in the file dialog; empty when it was cancelled.
    QString chooseFile();
    void enterReconciliation(const QString& path);
    void makePermanent(const QString& path);

    bool m_cancel = false;
};
