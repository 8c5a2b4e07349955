#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Importing data for Get Latest": before anyone logs on, loads a latest-data file of reference
// lists (LatestData) chosen by the user and shows the run's log.
class frmUpdateCDS : public QDialog {
    Q_OBJECT

public:
    explicit frmUpdateCDS(QWidget* parent = nullptr);

    // The logon form's "&Get Latest" opens it through the launch target "frmUpdateCDS".
    static void registerScreen();

    void cmdSelectFile_Click();

    QLineEdit* txtFile = nullptr;
    QPushButton* cmdSelectFile = nullptr;
    QPushButton* cmdClose = nullptr;
};
