#pragma once

#include "platform/Recordset.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The logon screen: the user picks a contact and lands in the main window. It also offers a
// new contact, the latest-data import and leaving the program.
class frmLogon : public QDialog {
    Q_OBJECT

public:
    explicit frmLogon(QWidget* parent = nullptr);

    QComboBox* dcmUser() const { return m_dcmUser; }
    QPushButton* cmdLogon() const { return m_cmdLogon; }
    QPushButton* cmdNewUser() const { return m_cmdNewUser; }
    QPushButton* cmdGetLatest() const { return m_cmdGetLatest; }
    QPushButton* cmdExit() const { return m_cmdExit; }
    QLabel* lblFiscalYear() const { return m_lblFiscalYear; }
    QLabel* titleLabel() const { return m_label7; }
    QLabel* lblVersion() const { return m_lblVersion; }

    void cmdLogon_Click();
    void cmdNewUser_Click();
    void cmdGetLatest_Click();
    void cmdExit_Click();

protected:
    // Once the working database was found damaged, the logon's close ends the program.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void sizeUserBox();
    // Row of the contact list the combo's text names; -1 when none.
    int chosenRow() const;

    tv::Recordset m_contacts;
    QComboBox* m_dcmUser;
    QPushButton* m_cmdLogon;
    QPushButton* m_cmdNewUser;
    QPushButton* m_cmdGetLatest;
    QPushButton* m_cmdExit;
    QLabel* m_lblFiscalYear;
    QLabel* m_label7;
    QLabel* m_label6;
    QLabel* m_lblVersion;
};

namespace tv {
// Shows a new logon screen, modeless, and answers it; it deletes itself when it closes. The
// start of the program calls this after its checks and then runs the event loop.
frmLogon* showLogon();
// Closes every top-level window but `except`, letting pending events run after each.
void unloadAllForms(QWidget* except = nullptr);
} // namespace tv
