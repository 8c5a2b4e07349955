/*
 * Asks the user for the keys of a new record and returns them once they are complete and no such
 * record is stored. One set of controls serves many forms: the form number decides the captions,
 * the visible pickers, their rows and the columns of the duplicate test. A change of county text
 * refills the district picker, and on some forms a change of district refills the school picker.
 * Adding runs refusal, then recordExists, then chosenKeys, in that order, because the later steps
 * rely on what refusal has checked and set. The dialog writes nothing to the database.
 */
#include "shell/frmNewRec.h"

#include "core/BlockGrantRows.h"
#include "core/ErrorReport.h"
#include "core/LeaPickLists.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsMyAdoUtils.h"
#include "shell/DataCombo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

const QString kModule = QStringLiteral("frmNewRec");

// These texts are both the items shown in Combo1 and the values refusal looks up, so the list and
// the lookup have to use the same constants.
const QString kResident = QStringLiteral("Elementary and High School - NPS/LCI ADA - Resident");
const QString kNonResident = QStringLiteral("Elementary and High School - NPS/LCI ADA - Non Resident");
const QString kBoth = QStringLiteral("Elementary and High School - NPS/LCI ADA");
const QString kSupplemental = QStringLiteral("Supplemental Instructional Hours and Days of Operation");

struct RecordType {
    const QString* text;
    int type;
};
// Maps the chosen text to the stored type. The resident text and the combined text both give 1, so
// a unified district choosing "Resident" and an elementary district choosing the combined item are
// stored alike; "Non Resident" gives 11.
const RecordType kRecordTypes[] = {{&kResident, 1}, {&kBoth, 1}, {&kNonResident, 11}, {&kSupplemental, 2}};

// Runs one statement of a handler whose failures are reported; Ignore goes on with the next one.
void reported(const QString& procedure, const std::function<void()>& statement)
{
    tv::runAction(kModule, procedure, statement);
}

// Runs one statement of a handler whose failures are passed over.
void quiet(const std::function<void()>& statement)
{
    // Swallows exceptions of every type without a message. Several quiet calls in a row are
    // independent: a failure in one does not keep the next from running.
    try {
        statement();
    } catch (...) {
    }
}

// Used where the user has no choice to make. An empty picker is left enabled and blank, so refusal
// still stops the record later.
void presetFirstRowAndLock(tv::DataCombo* picker)
{
    if (picker->count() > 0) {
        picker->setText(picker->itemText(0));
        picker->setEnabled(false);
    }
}

// A condition of the duplicate test: column and value.
struct KeyCondition {
    // The column name is put into the SQL text as it stands, so it must be a fixed name from this
    // code. The value is passed as a parameter.
    const char* column;
    QVariant value;
};

} // namespace

// A request without a positive form number falls back to the global one. The order of the calls
// matters: buildControls connects the change handlers, so the texts Form_Load sets already refill
// dependent pickers, and the focus is chosen last, when it is settled which pickers are shown,
// locked or filled.
frmNewRec::frmNewRec(const NewRecRequest& request, const clsGlobalParam& record, QWidget* parent)
    : QDialog(parent), m_request(request), m_record(record), m_formNo(request.formNo > 0 ? request.formNo : gGlobalParam.FormNo)
{
    setObjectName(QStringLiteral("frmNewRec"));
    setWindowTitle(QStringLiteral("Add New Record"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    buildControls();
    Form_Load();
    focusFirstToFill();
}

// Puts the focus on the first usable picker that is still empty, or on the first usable one if all
// are filled. On form 7, for example, the county is preset and locked, so an empty district picker
// gets the focus.
void frmNewRec::focusFirstToFill()
{
    QWidget* first = nullptr;
    for (QComboBox* list : {Combo1, static_cast<QComboBox*>(dcoRES_COUNTY_ID),
                            static_cast<QComboBox*>(dcoRES_SCHOOL_DISTRICT_ID), static_cast<QComboBox*>(dcoSCHOOL)}) {
        // isHidden is asked rather than isVisible because the dialog itself is not shown yet, and
        // until then isVisible is false for all its children.
        if (list->isHidden() || !list->isEnabled())
            continue;
        if (!first)
            first = list;
        if (list->currentText().isEmpty()) {
            first = list;
            break;
        }
    }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

// The outcome is read from the keys and not from the dialog's result code. They are set just
// before accept, so Cancel, Escape or the close box gives an empty optional.
std::optional<NewRecKeys> frmNewRec::chooseKeys(const NewRecRequest& request, const clsGlobalParam& record,
                                                QWidget* parent)
{
    frmNewRec dialog(request, record, parent);
    tv::PromptService::instance().execDialog(dialog);
    return dialog.keys();
}

void frmNewRec::buildControls()
{
    auto label = [this](const QString& text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto picker = [this](const char* name) {
        auto* p = new tv::DataCombo(this);
        p->setObjectName(QLatin1String(name));
        p->setMinimumContentsLength(30);
        return p;
    };
    Option1 = new QRadioButton(QStringLiteral("Elementary/High School"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Unified"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    // They show the district's kind; the user cannot switch them.
    for (QRadioButton* option : {Option1, Option2}) {
        // Two settings are needed: the first lets clicks pass by, the second keeps the buttons out
        // of the tab order. Disabling them instead would grey out the checked one too.
        option->setAttribute(Qt::WA_TransparentForMouseEvents);
        option->setFocusPolicy(Qt::NoFocus);
    }
    Label4 = label(QStringLiteral("Type"), "Label4");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Label5 = label(QStringLiteral("Report amount of taxes being "), "Label5");
    Label6 = label(QString(), "Label6");
    Label2 = label(QStringLiteral("County of Residence "), "Label2");
    dcoRES_COUNTY_ID = picker("dcoRES_COUNTY_ID");
    Label1 = label(QStringLiteral("District of Residence "), "Label1");
    dcoRES_SCHOOL_DISTRICT_ID = picker("dcoRES_SCHOOL_DISTRICT_ID");
    Label3 = label(QStringLiteral("Small High School"), "Label3");
    dcoSCHOOL = picker("dcoSCHOOL");
    cmdAddNew = new QPushButton(QStringLiteral("&Add Record"), this);
    cmdAddNew->setObjectName(QStringLiteral("cmdAddNew"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // A screen reader names each list by the caption beside it.
    Label4->setBuddy(Combo1);
    Label2->setBuddy(dcoRES_COUNTY_ID);
    Label1->setBuddy(dcoRES_SCHOOL_DISTRICT_ID);
    Label3->setBuddy(dcoSCHOOL);

    auto* grid = new QGridLayout(this);
    auto* options = new QHBoxLayout;
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addStretch();
    grid->addLayout(options, 0, 0, 1, 2);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(Combo1, 1, 1);
    auto* taxes = new QHBoxLayout;
    taxes->addWidget(Label5);
    taxes->addWidget(Label6);
    taxes->addStretch();
    grid->addLayout(taxes, 2, 0, 1, 2);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(dcoRES_COUNTY_ID, 3, 1);
    grid->addWidget(Label1, 4, 0);
    grid->addWidget(dcoRES_SCHOOL_DISTRICT_ID, 4, 1);
    grid->addWidget(Label3, 5, 0);
    grid->addWidget(dcoSCHOOL, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAddNew);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    grid->addLayout(buttons, 6, 0, 1, 2);

    // Hidden explicitly, these controls stay hidden when the dialog is shown; the load steps show
    // those a form needs. The county and district pickers start out visible and are hidden where
    // they do not apply.
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, Label4, Combo1, Label5, Label6, Label3, dcoSCHOOL})
        w->hide();
    cmdAddNew->setDefault(true);

    // The handlers run on a change of text made by code as well as by the user. The presets in
    // Form_Load depend on this to load the district rows.
    connect(dcoRES_COUNTY_ID, &tv::DataCombo::textChanged, this, [this] { dcoRES_COUNTY_ID_Change(); });
    connect(dcoRES_SCHOOL_DISTRICT_ID, &tv::DataCombo::textChanged, this, [this] { dcoRES_SCHOOL_DISTRICT_ID_Change(); });
    connect(cmdAddNew, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// On these forms the county picker is hidden and the district picker holds a SELPA unit, whose key
// is split into a district and a school. Form 102 also uses such keys but is handled separately,
// by its page.
bool frmNewRec::isSelpaForm() const
{
    // Form 891 lists SELPA units as 88 and 89 do, and is confirmed as they are.
    return m_formNo == 88 || m_formNo == 89 || m_formNo == 891;
}

// On these forms the county picker holds a ROC/P and the district picker one of its school
// districts. Forms 95 and 96 add a small high school.
bool frmNewRec::isRocpForm() const
{
    return m_formNo == 94 || m_formNo == 95 || m_formNo == 96;
}

// The steps are reported separately, so a failed one gives its message and the later ones still
// run.
void frmNewRec::Form_Load()
{
    const QString procedure = QStringLiteral("Form_Load");
    const clsGlobalParam& g = gGlobalParam;
    if (m_formNo == 26)
        reported(procedure, [this] { setWindowTitle(QStringLiteral("Add New record for each participating district")); });
    reported(procedure, [&] {
        // The line about taxes belongs to form 29 with tax type 0. Report period 3 completes it as
        // "received from :", other periods as "disbursed to :".
        if (m_formNo == 29 && m_request.taxType == 0) {
            Label5->show();
            QFont bold = Label6->font();
            bold.setBold(true);
            Label6->setFont(bold);
            Label6->setText(g.ReportPeriod == 3 ? QStringLiteral("received from :") : QStringLiteral("disbursed to :"));
            Label6->show();
        }
    });
    // Form 45 asks for a record type instead of a county and district, so the picker rows and
    // presets below must not be applied to it.
    if (m_formNo == 45) {
        reported(procedure, [this] { recordTypeLayout(); });
        return;
    }
    reported(procedure, [this] { pickersByForm(); });
    // This follows pickersByForm so that the county rows are there when the name is set. The new
    // text then loads the districts through dcoRES_COUNTY_ID_Change. Form 23 leaves the county
    // open to change, form 26 locks it.
    reported(procedure, [&] {
        if (m_formNo == 23 || m_formNo == 26)
            dcoRES_COUNTY_ID->setText(g.CountyName);
        if (m_formNo == 26)
            dcoRES_COUNTY_ID->setEnabled(false);
    });
}

// The county and district pickers are hidden here but still filled, because refusal, recordExists
// and chosenKeys read them on this form as on others.
void frmNewRec::recordTypeLayout()
{
    const clsGlobalParam& g = gGlobalParam;
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, dcoRES_COUNTY_ID, Label1, dcoRES_SCHOOL_DISTRICT_ID})
        w->hide();
    // The hidden pickers carry the LEA's own county and district.
    dcoRES_COUNTY_ID->setEnabled(false);
    dcoRES_COUNTY_ID->setRowSource(getRS_Counties(), QStringLiteral("COUNTY"), QStringLiteral("COUNTY_ID"));
    dcoRES_COUNTY_ID->setText(g.CountyName);
    dcoRES_SCHOOL_DISTRICT_ID->setEnabled(false);
    dcoRES_SCHOOL_DISTRICT_ID->setRowSource(getRS_Districts(dcoRES_COUNTY_ID->boundValue()), QStringLiteral("DISTRICT"),
                                            QStringLiteral("DISTRICT_ID"));
    // The district name has to be set after the county name: a change of county text runs the
    // handler that clears the district picker.
    dcoRES_SCHOOL_DISTRICT_ID->setText(g.DistrictName);

    Label4->show();
    Combo1->show();
    Option1->show();
    Option2->show();
    Combo1->clear();
    // The district type decides both the checked option and the offered record types. With another
    // type the list stays empty, and refusal then keeps asking for a type.
    if (g.DistrictType == QLatin1String("UNIFIED")) {
        Option2->setChecked(true);
        Option1->setEnabled(false);
        Combo1->addItems({kResident, kNonResident, kSupplemental});
    } else if (g.DistrictType == QLatin1String("ELEMENTARY") || g.DistrictType == QLatin1String("HIGH")) {
        Option1->setChecked(true);
        Option2->setEnabled(false);
        Combo1->addItems({kBoth, kSupplemental});
    }
    // Adding items to an empty combo box selects the first one. Clearing the selection makes the
    // user choose, and lets refusal notice when nothing was chosen.
    Combo1->setCurrentIndex(-1);
}

// Fills the pickers the form starts with. Where the county steers the districts, only the county
// is loaded here and the district rows follow from its change handler. The column names passed
// must be those of the list being loaded, and they differ between lists.
void frmNewRec::pickersByForm()
{
    const clsGlobalParam& g = gGlobalParam;
    tv::DataCombo* county = dcoRES_COUNTY_ID;
    tv::DataCombo* district = dcoRES_SCHOOL_DISTRICT_ID;
    const int n = m_formNo;
    const bool countyOfficeOrDistrict = g.UserGroup == 2 || g.UserGroup == 3;

    if (n == 29) {
        if (m_request.taxType == 0)
            county->setRowSource(getRS_CountiesForTax(0), QStringLiteral("COUNTY"), QStringLiteral("COUNTYID"));
        else if (m_request.taxType == 1)
            county->setRowSource(getRS_CountiesForTax(1), QStringLiteral("COUNTY_NAME"), QStringLiteral("COUNTY_ID"));
    } else if (n == 30) {
        // The county is fixed to the global one; setting its name loads the districts the user
        // chooses from.
        county->setEnabled(false);
        county->setRowSource(getRS_CountiesForTax(m_request.taxType), QStringLiteral("COUNTY_NAME"),
                             QStringLiteral("COUNTY_ID"));
        county->setText(g.CountyName);
    } else if (n == 7) {
        county->setEnabled(false);
        county->setRowSource(getRS_Counties(), QStringLiteral("COUNTY"), QStringLiteral("COUNTY_ID"));
        county->setText(g.CountyName);
    } else if (isRocpForm()) {
        Label2->setText(QStringLiteral("ROC/P"));
        Label1->setText(QStringLiteral("School District"));
        if (n != 94) {
            Label3->show();
            dcoSCHOOL->show();
        }
        county->setRowSource(getRS_ROCPCounties(n != 94), QStringLiteral("school_district_name"),
                             QStringLiteral("school_district_id"));
        // User groups 2 and 3 get the first ROC/P of the list and cannot change it. Presetting it
        // also loads its districts.
        if (countyOfficeOrDistrict)
            presetFirstRowAndLock(county);
    } else if (n == 102 && m_request.infantPage == 1) {
        // With the county hidden there is no county change to load the districts, so the district
        // rows are loaded here.
        Label2->hide();
        county->hide();
        Label1->setText(QStringLiteral("Select SELPA district"));
        district->setRowSource(getRS_SELPADistricts(m_request.selpaRegion, true), QStringLiteral("SELPA_DISTRICT_NAME"),
                               QStringLiteral("HashedValue"));
    } else if (isSelpaForm()) {
        Label2->hide();
        county->hide();
        Label1->setText(QStringLiteral("SELPA"));
        district->setRowSource(getRS_SELPAAus(QString()), QStringLiteral("SELPA_AU_NAME"), QStringLiteral("HashedValue"));
    } else if (n == 102 && m_request.infantPage == 2) {
        // The transfer type sets the direction seen from the user's side: 1 asks for the sending
        // AU and the district transferring in, other values for the receiving AU and the district
        // transferring out.
        const bool in = m_request.infantTranType == 1;
        Label2->setText(in ? QStringLiteral("Select sending SELPA AU") : QStringLiteral("Select receiving SELPA AU"));
        county->setRowSource(getRS_SELPAAus(m_request.selpaRegion), QStringLiteral("SELPA_AU_NAME"),
                             QStringLiteral("HashedValue"));
        Label1->setText(in ? QStringLiteral("Select Transferring in SELPA district")
                           : QStringLiteral("Select Transferring out SELPA district"));
        // Both lists are loaded from the same SELPA region, so neither waits for a choice in the
        // other.
        district->setRowSource(getRS_SELPADistricts(m_request.selpaRegion, false), QStringLiteral("SELPA_DISTRICT_NAME"),
                               QStringLiteral("HashedValue"));
    } else {
        county->setRowSource(getRS_Counties(), QStringLiteral("COUNTY"), QStringLiteral("COUNTY_ID"));
    }
}

// Refills the district picker for the chosen county or ROC/P. It runs while the user may still be
// typing, and failures on the way are passed over without a message.
void frmNewRec::dcoRES_COUNTY_ID_Change()
{
    const int n = m_formNo;
    // The SELPA unit picker does not steer the district list.
    if (n == 102)
        return;
    tv::DataCombo* district = dcoRES_SCHOOL_DISTRICT_ID;
    const QVariant key = dcoRES_COUNTY_ID->boundValue();
    // The old district must go before the new rows come, or a district of the former county could
    // stay chosen. On forms 95 and 96 this also clears the school, through the district's own
    // handler.
    quiet([&] { district->setText(QString()); });
    quiet([&] {
        if (n == 29) {
            if (m_request.taxType == 0)
                district->setRowSource(getRS_DistrictsForCOETax(key, 0), QStringLiteral("DISTRICT"),
                                       QStringLiteral("DISTRICT_ID"));
            else if (m_request.taxType == 1)
                district->setRowSource(getRS_DistrictsForCOETax(key, 1), QStringLiteral("SCHOOL_DISTRICT_NAME"),
                                       QStringLiteral("SCHOOL_DISTRICT_ID"));
        } else if (n == 30) {
            district->setRowSource(getRS_DistrictsForCOETax(key, m_request.taxType), QStringLiteral("DISTRICT"),
                                   QStringLiteral("DISTRICT_ID"));
        } else if (isRocpForm()) {
            district->setRowSource(getRS_DistrictsForROCP(key, n), QStringLiteral("school_district_name"),
                                   QStringLiteral("school_DISTRICT_ID"));
        } else {
            district->setRowSource(getRS_Districts(key), QStringLiteral("DISTRICT"), QStringLiteral("DISTRICT_ID"));
        }
    });
    // For user group 3 on form 95 the district is preset and locked too. It must come after the
    // rows are loaded, and its new text in turn loads the schools.
    quiet([&] {
        if (n == 95 && gGlobalParam.UserGroup == 3)
            presetFirstRowAndLock(district);
    });
}

// Refuses a district while no county is given, and on forms 95 and 96 loads the schools of the
// chosen district. Form 102 and the SELPA forms are left out, since their district picker does not
// depend on a county.
void frmNewRec::dcoRES_SCHOOL_DISTRICT_ID_Change()
{
    const QString procedure = QStringLiteral("dcoRES_SCHOOL_DISTRICT_ID_Change");
    if (m_formNo == 102 || isSelpaForm())
        return;
    tv::DataCombo* district = dcoRES_SCHOOL_DISTRICT_ID;
    if (dcoRES_COUNTY_ID->text().trimmed().isEmpty()) {
        // Clearing the text below calls this handler again. With the district now empty it returns
        // here, so the message is not shown twice.
        if (district->text().trimmed().isEmpty())
            return;
        tv::showMessage(QStringLiteral("County not selected"));
        reported(procedure, [&] { district->setText(QString()); });
        return;
    }
    if (m_formNo == 95 || m_formNo == 96) {
        // The school is cleared first, so that one of the former district cannot remain when the
        // new rows are loaded.
        reported(procedure, [this] { dcoSCHOOL->setText(QString()); });
        reported(procedure, [this] {
            dcoSCHOOL->setRowSource(
                getRS_SchoolForROCP(dcoRES_SCHOOL_DISTRICT_ID->boundValue(), dcoRES_COUNTY_ID->boundValue()),
                QStringLiteral("school_name"), QStringLiteral("school_ID"));
        });
    }
}

// Returns the first reason against adding the record, or an empty string if there is none. On form
// 45 it also sets m_recordType, so it must run before recordExists and chosenKeys, which use that
// value.
QString frmNewRec::refusal()
{
    const int n = m_formNo;
    const QString county = dcoRES_COUNTY_ID->text();
    const QString district = dcoRES_SCHOOL_DISTRICT_ID->text();

    // A text that matches no entry leaves m_recordType unchanged; an empty choice is refused
    // further down.
    if (n == 45) {
        for (const RecordType& t : kRecordTypes)
            if (Combo1->currentText() == *t.text)
                m_recordType = t.type;
    }
    if (n == 102 && m_request.infantPage == 1 && district.trimmed().isEmpty())
        return QStringLiteral("Please select a SELPA district");
    if (n == 102 && m_request.infantPage == 2) {
        if (county.trimmed().isEmpty())
            return QStringLiteral("Please select a SELPA AU");
        if (district.trimmed().isEmpty())
            return QStringLiteral("Please select a SELPA district");
    }
    // These are the forms that record a district of residence, such as 7, 23 and 26. The
    // comparison is by name, and an empty district is let through here so that it gets its own
    // message below.
    const bool residenceForm = !isSelpaForm() && !isRocpForm() && n != 45 && n != 29 && n != 30 && n != 102;
    if (residenceForm && !district.isEmpty() && district == gGlobalParam.DistrictName)
        return QStringLiteral("The residence school district can not be the same as the attendance school district. "
                              "Please select a different district of residence");
    // Form 102 has made its own county check above, and the SELPA forms have no county picker.
    // Form 45 is included, as its hidden county picker must hold a value.
    if (n != 102 && !isSelpaForm() && county.isEmpty())
        return isRocpForm() ? QStringLiteral("Please select a ROC/P") : QStringLiteral("Please select County of Residence");
    if (district.isEmpty()) {
        if (isRocpForm())
            return QStringLiteral("Please select a school district");
        if (n == 88 || n == 891)
            return QStringLiteral("Please select a SELPA");
        if (n == 89)
            return QStringLiteral("Please select a SELPA AU");
        return QStringLiteral("Please select District of Residence");
    }
    if ((n == 95 || n == 96) && dcoSCHOOL->text().isEmpty())
        return QStringLiteral("Please select a small high school");
    if (n == 45 && Combo1->currentText().isEmpty())
        return QStringLiteral("Please select a Type");
    return {};
}

// Looks for a stored row with the same keys. It expects refusal to have found nothing. A database
// failure leaves as an exception, so the caller does not go on to add the record.
bool frmNewRec::recordExists()
{
    const int n = m_formNo;
    const QVariant countyKey = dcoRES_COUNTY_ID->boundValue();
    const QVariant districtKey = dcoRES_SCHOOL_DISTRICT_ID->boundValue();
    // A SELPA key carries a district and a school in one value. The AU comes from the county
    // picker, the other unit from the district picker; the parts are used in the SELPA branches
    // alone.
    const tv::SelpaKey au = tv::splitSelpaKey(countyKey);
    const tv::SelpaKey selpa = tv::splitSelpaKey(districtKey);

    QString table = m_request.table;
    // The school of the current record is the starting value. Form 29 replaces it with 0, forms 95
    // and 96 with the chosen small high school, and the SELPA forms with the school part of the
    // key.
    QVariant school = m_record.SchoolId;
    QVector<KeyCondition> further;
    if (n == 29) {
        school = 0;
        further = {{"res_county_id", countyKey}, {"res_school_district_id", districtKey}, {"TaxType", m_request.taxType}};
    } else if (n == 94) {
        further = {{"ROP", countyKey}, {"ROP_district", districtKey}};
    } else if (n == 95 || n == 96) {
        school = dcoSCHOOL->boundValue();
        further = {{"ROP", countyKey}, {"ROP_district", districtKey}};
    } else if (n == 102 && m_request.infantPage == 1) {
        // The two pages of form 102 are kept in tables of their own, whatever table the request
        // names.
        table = QStringLiteral("InfantFundingAllocation");
        further = {{"SelpaAUDist", selpa.districtId}, {"SelpaAUDistSchoolId", selpa.schoolId}};
    } else if (n == 102 && m_request.infantPage == 2) {
        table = QStringLiteral("InfantFundingTransfer");
        further = {{"SelpaAU", au.districtId},
                   {"SelpaAUSchoolId", au.schoolId},
                   {"SelpaDist", selpa.districtId},
                   {"SelpaDistSchoolId", selpa.schoolId},
                   {"TrType", m_request.infantTranType}};
    } else if (isSelpaForm()) {
        school = selpa.schoolId;
        further = {{"res_school_district_id", selpa.districtId}};
    } else if (n == 45) {
        // The type is part of the key, so types 1 and 11 can both exist for the same district. The
        // form number compared comes from the district type and not from m_formNo.
        further = {{"res_county_id", countyKey},
                   {"res_school_district_id", districtKey},
                   {"type", m_recordType},
                   {"form_no", tv::blockgrant::formNo(gGlobalParam.DistrictType)}};
    } else {
        further = {{"res_county_id", countyKey}, {"res_school_district_id", districtKey}};
    }

    tv::Connection& db = tv::sharedConnection();
    // The statement is built with the name the database itself returns, quoted as an identifier. A
    // missing or unknown table name gives an empty result here and ends in the exception.
    const QString stored = table.isEmpty() ? QString() : db.canonicalTable(table);
    if (stored.isEmpty())
        throw tv::DbError(QStringLiteral("The table \"%1\" of the new record is not in the database.").arg(table));
    QString sql = QStringLiteral("select * from ") + tv::quoteIdentifier(stored) +
                  QStringLiteral(" where county_id = ? and school_district_id = ? and fiscal_year = ? "
                                 "and period_id = ? and SCHOOL_ID = ?");
    // The values must stand in the order of the question marks: five fixed ones first, then one
    // per further condition. Form 29 adds three, which makes eight; page 2 of form 102 adds five,
    // which makes ten.
    QVariantList params{m_record.CountyID, m_record.DistrictID, m_record.ReportYear, m_record.ReportPeriod, school};
    for (const KeyCondition& c : further) {
        sql += QStringLiteral(" and ") + QLatin1String(c.column) + QStringLiteral(" = ?");
        params << c.value;
    }
    const tv::Recordset rows = db.query(sql, params);
    return !rows.eof() && rows.recordCount() >= 1;
}

// Gathers the result from the same pickers the duplicate test read. Fields that do not apply to
// the form keep their defaults, so a caller has to read the ones belonging to its form.
NewRecKeys frmNewRec::chosenKeys() const
{
    NewRecKeys keys;
    const int n = m_formNo;
    const QVariant countyKey = dcoRES_COUNTY_ID->boundValue();
    const QVariant districtKey = dcoRES_SCHOOL_DISTRICT_ID->boundValue();
    if (n == 102) {
        const tv::SelpaKey selpa = tv::splitSelpaKey(districtKey);
        keys.infantDistrictId = selpa.districtId;
        keys.infantDistrictSchoolId = selpa.schoolId;
        if (m_request.infantPage == 2) {
            const tv::SelpaKey au = tv::splitSelpaKey(countyKey);
            keys.infantAuId = au.districtId;
            keys.infantAuSchoolId = au.schoolId;
        }
    } else if (isSelpaForm()) {
        const tv::SelpaKey selpa = tv::splitSelpaKey(districtKey);
        keys.districtId = selpa.districtId;
        keys.schoolId = selpa.schoolId;
    } else {
        // toInt gives 0 for a value that cannot be converted to a number.
        keys.countyId = countyKey.toInt();
        keys.districtId = districtKey.toInt();
        if (n == 95 || n == 96)
            keys.schoolId = dcoSCHOOL->boundValue().toInt();
    }
    if (n == 45)
        keys.recordType = m_recordType;
    return keys;
}

// A refusal or an existing record shows a message and leaves the dialog open with the choices
// intact. An exception goes to runAction, and the dialog stays open then too.
void frmNewRec::cmdAddNew_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdAddNew_Click"), [this] {
        const QString refused = refusal();
        if (!refused.isEmpty()) {
            tv::showMessage(refused);
            return;
        }
        bool exists = false;
        {
            // The dialog takes no clicks while the table is read.
            setEnabled(false);
            tv::ScreenMouseEnabled(false);
            // The destructor restores the mouse and the dialog when the block ends, also when
            // recordExists throws. The block closes before the message below, so the dialog is
            // usable again by then.
            struct Restore {
                frmNewRec* dialog;
                ~Restore()
                {
                    tv::ScreenMouseEnabled(true);
                    dialog->setEnabled(true);
                }
            } restore{this};
            exists = recordExists();
        }
        if (exists) {
            tv::showMessage(QStringLiteral("Record already exists for this selection"));
            return;
        }
        // The keys must be stored before accept, which ends the dialog's run; chooseKeys reads
        // them right after it.
        m_keys = chosenKeys();
        accept();
    });
}

void frmNewRec::cmdCancel_Click()
{
    m_keys.reset();
    reject();
}
