#pragma once

#include "core/clsGlobalParam.h"
#include "platform/Recordset.h"

#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tv {
class DataCombo;
}

// The provider type of the placement being worked on: 0 nonpublic school (NPS), 1 nonpublic
// agency (NPA). The placements screen sets it from its type list, the cost pool claim screen to 0.
extern qint16 NpsNpaType;

// What "Add New Record" hands back. The placements screen (form 101) reads the provider's
// name, code and flag and the institution; the cost pool claim screen (form 100) the school with
// its address. A blank NpsNpaName means nothing was chosen.
struct NpsLciChoice {
    QString NpsNpaName;
    QString NpsNpaCode;
    QString NpsAddress;
    QString NpsCity;
    QString NpsState;
    QString NpsZip;
    bool UserAddedNpsNpa = false;
    QString LciName;
    QString LciLicenseNumber;
    QString LciAddress;
    QString LciCity;
    QString LciState;
    QString LciZip;
    bool UserAddedLci = false;
};

// "Add New Record": names the provider of a new placement (a school or an agency, picked from
// QorNps/QorNpa or typed in as "Not listed") and, for the placements screen, the licensed
// children's institution (QorLci, or typed in). Entries typed in are added to their master,
// marked UserAdded -1, only when the whole choice passes; the placements screen's choice is
// refused when the LEA already holds that provider and institution.
//
// Use:
//     frmNewRecNpsNpaLci::Request request{100, 0, GParam};   // form 100: a school only
//     if (const auto choice = frmNewRecNpsNpaLci::choose(request, this)) { ... }
class frmNewRecNpsNpaLci : public QDialog {
    Q_OBJECT

public:
    struct Request {
        int formNo = 101;       // 101 placements, 100 cost pool claim; another number chooses nothing
        qint16 providerType = 0;  // NpsNpaType: 0 school, 1 agency (form 100 always lists schools)
        clsGlobalParam context;   // the opening screen's LEA, year and period
        // Form 101: the county of the LEA's SELPA unit, which the duplicate test compares.
        int selpaLocation = 0;
    };

    explicit frmNewRecNpsNpaLci(const Request& request, QWidget* parent = nullptr);

    // Shows the dialog modally (through the prompt service); the choice, or nothing on Cancel.
    static std::optional<NpsLciChoice> choose(const Request& request, QWidget* parent = nullptr);
    // Places a control at a design position given in twips.
    static void placeTwips(QWidget* w, int left, int top, int width, int height);

    const std::optional<NpsLciChoice>& choice() const { return m_choice; }

    // Provider panel.
    QLabel* lblNPSNPA = nullptr;
    tv::DataCombo* dcoNPSNPAName = nullptr;
    QLineEdit* txtName1 = nullptr;
    QLabel* lblNPSNPACode = nullptr;
    QLineEdit* txtCode1 = nullptr;
    QPushButton* cmdFindNPaNps = nullptr;
    QLineEdit* txtAddress1 = nullptr;
    QLineEdit* txtCity1 = nullptr;
    QLineEdit* txtState1 = nullptr;
    QLineEdit* txtZip1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLabel* lblUserAdded1 = nullptr;
    // Institution panel.
    QWidget* picLCI = nullptr;
    QLabel* lblLci = nullptr;
    tv::DataCombo* dcoLCIName = nullptr;
    QLineEdit* txtName2 = nullptr;
    QLineEdit* txtcode2 = nullptr;
    QPushButton* cmdFindLci = nullptr;
    QLineEdit* txtAddress2 = nullptr;
    QLineEdit* txtCity2 = nullptr;
    QLineEdit* txtState2 = nullptr;
    QLineEdit* txtZip2 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* lblUserAdded2 = nullptr;
    QLabel* lblLciNeeded = nullptr;  // that the placement needs its institution

    QPushButton* cmdAddNew = nullptr;
    QPushButton* cmdCancel = nullptr;

    bool bNewNpsNpa = false;
    bool bNewLci = false;

    // The institution search as "Find" runs it with what was typed there.
    void SearchLci(const QString& licenseNumber, const QString& name);
    void cmdAddNew_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void Form_Load();
    void LoadNpsNpa(int providerType);
    void LoadLci();
    void EnableNpsNpaFields(bool handEntry);
    void EnableLciFields(bool handEntry);
    void Check1_Click();
    void Check2_Click();
    void cmdFindLci_Click();
    void providerPicked(bool click);
    void institutionPicked(bool click);
    void showInstitutions(const tv::Recordset& rows);
    bool placementListed(const QString& provider, const QString& institution) const;
    bool masterHolds(const QString& sql, const QVariantList& values) const;
    bool addRecord101();
    bool addRecord100();
    QLineEdit* enterTarget(QLineEdit* box) const;

    Request m_request;
    bool m_school = true;      // the provider list holds schools
    bool m_stateFixed = false;  // a school typed in on form 101 is in state AV
    tv::Recordset m_providers;
    tv::Recordset m_institutions;
    tv::Recordset m_institutionsShown;  // the institution list as the combo offers it now
    QString SelectNpsNpaCaption;
    QString EnterNpsNpaCaption;
    QString SelectLciCaption;
    QString EnterLciCaption;
    std::optional<NpsLciChoice> m_choice;
};

// The county of the LEA's SELPA administrative unit in the report year (AU_COUNTY of its
// qor_leas row), or nothing when the LEA has none.
std::optional<int> selpaLocationOf(const clsGlobalParam& context);
