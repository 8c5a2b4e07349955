#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: program title, fiscal year and version, and what the program runs on.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    QPushButton* cmdOK() const { return m_cmdOK; }
    QPushButton* cmdSysInfo() const { return m_cmdSysInfo; }
    QLabel* lblVersion() const { return m_lblVersion; }
    QLabel* lblFiscalYear() const { return m_lblFiscalYear; }

    // The system information: program version, Qt version, operating system, database and
    // settings files, one per line.
    static QString systemInformation();
    // Shows systemInformation() in a message box.
    void StartSysInfo();

private:
    QPushButton* m_cmdOK;
    QPushButton* m_cmdSysInfo;
    QLabel* m_lblVersion;
    QLabel* m_lblFiscalYear;
};
