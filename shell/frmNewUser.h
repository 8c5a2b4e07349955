#pragma once

#include "core/clsGlobalParam.h"

#include <QDialog>
#include <QVariantMap>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tv {
class MaskTextBox;
}

// The contact editor. Its mode comes from strUserMode when it is created: "New User" (from the
// logon screen), "Edit" (the logged-on contact, Tools > User Information) or "ImportContact"
// (the contact carried in for an LEA, read-only, Tools > Contact Information).
class frmNewUser : public QDialog {
    Q_OBJECT

public:
    // What Contact Information shows.
    struct ContactView {
        QString ContactName;
        QString UserGroup;  // a user group code as text
        QString County;
        QString SDist;
        QString School;
        QString Phone;
        QString Fax;
        QString Email;
    };

    explicit frmNewUser(QWidget* parent = nullptr, const ContactView& view = {});

    // Shows a new editor for a new contact, modeless; it deletes itself when it closes.
    static frmNewUser* showNewUser();
    // Tools > "&User Information": the logged-on contact, modal over the main window.
    // `mainContext` is the main window's own copy of the context (its county is the logon county).
    static void mnuTools_UserInfo_Click(const clsGlobalParam& mainContext, QWidget* parent = nullptr);
    // Tools > "Contact &Information": the imported contact of the LEA row (cells county_id,
    // district_id, school_id, county_name); nothing happens without a row.
    static void mnuTools_ContactInfo_Click(const clsGlobalParam& mainContext, const std::optional<QVariantMap>& leaRow,
                                           QWidget* parent = nullptr);

    // The phone and fax as stored: the digits typed, without the mask's characters.
    static QString maskedDigits(const QLineEdit* box);

    QString mode() const { return m_mode; }
    bool isUpdateUser() const { return m_updateUser; }

    QFrame* Frame1() const { return m_frame1; }
    QLineEdit* txtContact() const { return m_txtContact; }
    QComboBox* cboUserGroup() const { return m_cboUserGroup; }
    QComboBox* cboCounty() const { return m_cboCounty; }
    QComboBox* cboSDistId() const { return m_cboSDistId; }
    QComboBox* cboSchool() const { return m_cboSchool; }
    QLineEdit* Combo1() const { return m_combo1; }
    QLineEdit* Combo2() const { return m_combo2; }
    QLineEdit* Combo3() const { return m_combo3; }
    QLabel* Label3() const { return m_label3; }
    QLineEdit* txtPhone() const;
    QLineEdit* txtFax() const;
    QLineEdit* txtEmail() const;
    QPushButton* cmdSave() const { return m_cmdSave; }
    QPushButton* cmdCancel() const { return m_cmdCancel; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    // Why the name box refused the character typed last; empty after an edit it took.
    QString nameRefusal() const { return m_nameRefusal; }
    // The tip that shows the refusal beside the name box while it stands.
    QLabel* nameTip() const { return m_nameTip; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void Form_Load(const ContactView& view);
    void loadNewUser();
    void loadEdit();
    void loadImportContact(const ContactView& view);
    void OnFormOpen();
    void selectUserGroup(int code);
    void cboUserGroup_Click();
    void cboCounty_Click();
    void cboSDistId_Click();
    void cmdSave_Click();
    bool bValidateContact();
    void saveNewContact();
    void saveEdit();
    void CloseContactEditor();
    void showDisplayTexts(bool shown);
    QString groupText() const;
    // The first character of the text that the name box's keys cannot type; empty when none.
    static QString refusedWhenTyped(const QString& text);
    void refuseTyped(const QString& character);
    void setNameRefusal(const QString& why);
    void showNameRefusal();

    QString m_mode;
    bool m_updateUser = false;
    bool m_saved = false;
    QString m_previousName;
    QString m_nameRefusal;  // why the box refused what was typed last; shown as its tip
    clsGlobalParam m_ctx;

    QLabel* m_nameTip = nullptr;
    QFrame* m_frame1 = nullptr;
    QLineEdit* m_txtContact = nullptr;
    QComboBox* m_cboUserGroup = nullptr;
    QComboBox* m_cboCounty = nullptr;
    QComboBox* m_cboSDistId = nullptr;
    QComboBox* m_cboSchool = nullptr;
    QLineEdit* m_combo1 = nullptr;
    QLineEdit* m_combo2 = nullptr;
    QLineEdit* m_combo3 = nullptr;
    QLabel* m_label3 = nullptr;
    tv::MaskTextBox* m_txtPhone = nullptr;
    tv::MaskTextBox* m_txtFax = nullptr;
    tv::MaskTextBox* m_txtEmail = nullptr;
    QPushButton* m_cmdSave = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdOK = nullptr;
};
