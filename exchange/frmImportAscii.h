#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Importing ASCII Data": the user picks a comma-separated data file of one form; it is checked
// whole and then imported in one step, and the run's log is shown in the operation log window.
// A refused file shows the import criteria with the line and reason and changes nothing.
class frmImportAscii : public QDialog {
    Q_OBJECT

public:
    explicit frmImportAscii(QWidget* parent = nullptr);
    static void registerScreen();

    void cmdAction_Click();
    void cmdClose_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* txtFile = nullptr;
    QPushButton* cmdAction = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    QString chooseFile();
    void importFile(const QString& path, const QDateTime& start);
};
