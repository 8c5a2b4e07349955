#pragma once

#include "core/clsGlobalParam.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Importing Certified Data": the user picks an exchange file; it is checked whole and imported
// into the working database in one step, and the run's log is shown in the operation log window.
// The chosen file itself is only read.
class frmImport : public QDialog {
    Q_OBJECT

public:
    explicit frmImport(clsGlobalParam& globeParam, QWidget* parent = nullptr);
    static void registerScreen();

    void cmdfile_Click();
    void cmdClose_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* txtFileName = nullptr;
    QPushButton* cmdfile = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    // The file chosen in the dialog; empty when it was cancelled.
    QString chooseFile();
    // Checks and imports one file; false when nothing was imported.
    bool importFile(const QString& path, const QDateTime& start, QString& log);

    clsGlobalParam& GlobeParam;
};
