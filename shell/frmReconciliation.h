#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Reconciliation": the user chooses the reconciliation database file (REZARA_RECON.db) and
// enters reconciliation mode on it: the shared connection then works on that file until the main
// window's Reconciliation item leaves the mode again.
class frmReconciliation : public QDialog {
    Q_OBJECT

public:
    explicit frmReconciliation(QWidget* parent = nullptr);

    // True only when the dialog was left by "&Cancel".
    bool GetCancel() const { return m_cancel; }

    QLabel* Label1 = nullptr;
    QLineEdit* txtFileName = nullptr;
    QCheckBox* chkPerm = nullptr;
    QPushButton* cmdfile = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void cmdfile_Click();
    void cmdCancel_Click();
    // The file chosen in the file dialog; empty when it was cancelled.
    QString chooseFile();
    void enterReconciliation(const QString& path);

    bool m_cancel = false;
};
