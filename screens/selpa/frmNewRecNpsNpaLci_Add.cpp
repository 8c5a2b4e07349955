/*
 * Takes the user's Add Record press from the first check to a filled m_choice, which is what the
 * dialog leaves behind on success. cmdAddNew_Click picks the branch by form number, and each
 * branch reports true or false, so the dialog closes only on true. In both branches every check
 * comes before the first insert, so a refused entry writes no row. The SELECT helpers only ask
 * whether a row exists, and the form 101 branch also asks whether the placement is already listed.
 */
#include "screens/selpa/frmNewRecNpsNpaLci.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "shell/DataCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

// Add Record: the checks in their order, the duplicate test and the masters' new rows.

namespace {

const QString kModule = QStringLiteral("frmNewRecNpsNpaLci");

// A refusal of Add Record: told, and the dialog stays as it is.
// The message, then the focus on the box it is about, when it names one.
bool refuse(const QString& message, QWidget* box = nullptr)
{
    tv::showMessage(message);
    if (box)
        box->setFocus(Qt::OtherFocusReason);
    // The constant false lets a check end its branch in one statement, return refuse(...), which
    // keeps the dialog open.
    return false;
}

} // namespace

std::optional<int> selpaLocationOf(const clsGlobalParam& context)
{
    // The values are bound by position, so their order must follow the question marks: year,
    // county, district, school.
    const tv::Recordset lea = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT AU_COUNTY FROM qor_leas WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND "
                       "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND AU_COUNTY IS NOT NULL"),
        {context.ReportYear, context.CountyID, context.DistrictID, context.SchoolId});
    // No row means the LEA has no unit county for that year; the caller gets nothing, which is not
    // the same as county 0.
    if (lea.eof())
        return std::nullopt;
    return lea.value(QStringLiteral("AU_COUNTY")).toInt();
}

// Asks only whether a row comes back, so the column named in the SELECT does not matter. The
// values must stand in the order of the question marks.
bool frmNewRecNpsNpaLci::masterHolds(const QString& sql, const QVariantList& values) const
{
    return !clsDataAccess().GetRecordset(sql, values).eof();
}

// A placement counts as listed only when all eleven columns match. The same two names with another
// licence number or another SELPA county are therefore a different placement. The names come in as
// arguments because they may be typed or picked, while both codes are read from their boxes.
bool frmNewRecNpsNpaLci::placementListed(const QString& provider, const QString& institution) const
{
    // Provider type is narrowed to two values in the query: 0 stays 0, and anything else is
    // matched as 1.
    const clsGlobalParam& c = m_request.context;
    return !clsDataAccess()
                .GetRecordset(
                    QStringLiteral("SELECT Name FROM SeNpsLci WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                                   "FISCAL_YEAR = ? AND PERIOD_ID = ? AND SCHOOL_ID = ? AND Name = ? AND Code = ? AND "
                                   "LCIName = ? AND LCILicenseNumber = ? AND NpsNpaTypeID = ? AND SelpaLocation = ?"),
                    {c.CountyID, c.DistrictID, c.ReportYear, c.ReportPeriod, c.SchoolId, provider,
                     txtCode1->text().trimmed(), institution, txtcode2->text().trimmed(),
                     m_request.providerType == 0 ? 0 : 1, m_request.selpaLocation})
                .eof();
}

void frmNewRecNpsNpaLci::cmdAddNew_Click()
{
    // Kept outside the action so that accept() runs after it has ended. An exception from either
    // branch leaves this false, and the dialog is not accepted.
    bool done = false;
    tv::runAction(kModule, QStringLiteral("cmdAddNew_Click"), [&] {
        done = false;
        // Form 100 takes a provider alone, form 101 a provider with an institution. Any other
        // number closes the dialog as accepted with m_choice untouched.
        if (m_request.formNo == 100)
            done = addRecord100();
        else if (m_request.formNo == 101)
            done = addRecord101();
        else
            done = true;
    });
    if (done)
        accept();
}

// Handles a provider without an institution. A typed one is checked and joins QorNps; a picked one
// only needs a name. No placement lookup is made on this path.
bool frmNewRecNpsNpaLci::addRecord100()
{
    const QString name = bNewNpsNpa ? txtName1->text().trimmed() : dcoNPSNPAName->text().trimmed();
    if (bNewNpsNpa) {
        if (txtName1->text().trimmed().isEmpty())
            return refuse(QStringLiteral("NPS Name cannot be blank"));
        if (txtCode1->text().trimmed().isEmpty())
            return refuse(QStringLiteral("NPS Certification Code cannot be blank"));
        // Code and name are matched as a pair. With code 123 and name Oak stored, 124 with Oak
        // passes and 123 with Oak is refused.
        if (masterHolds(QStringLiteral("SELECT NpsCode FROM QorNps WHERE NpsCode = ? AND NpsName = ?"),
                        {txtCode1->text().trimmed(), name}))
            return refuse(QStringLiteral("NPS Name already exists"));
    } else if (name.isEmpty()) {
        return refuse(QStringLiteral("NPS Name cannot be blank"));
    }
    // Reached only when the checks above have passed. UserAdded is written as -1, the mark of a
    // row typed in by a user.
    if (bNewNpsNpa) {
        clsDataAccess().ExecuteQuery(
            QStringLiteral("INSERT INTO QorNps (NpsCode, NpsName, NpsAddress, NpsCity, NpsState, NpsZip, UserAdded) "
                           "VALUES (?, ?, ?, ?, ?, ?, -1)"),
            {txtCode1->text().trimmed(), name, txtAddress1->text().trimmed(), txtCity1->text().trimmed(),
             txtState1->text().trimmed(), txtZip1->text().trimmed()});
    }
    NpsLciChoice choice;
    choice.NpsNpaName = name;
    choice.NpsNpaCode = txtCode1->text().trimmed();
    choice.NpsAddress = txtAddress1->text().trimmed();
    choice.NpsCity = txtCity1->text().trimmed();
    choice.NpsState = txtState1->text().trimmed();
    choice.NpsZip = txtZip1->text().trimmed();
    // isVisibleTo asks whether the label would show if the dialog were shown, so the answer does
    // not depend on the dialog being on screen. The label or the tick is enough to set the flag.
    choice.UserAddedNpsNpa = lblUserAdded1->isVisibleTo(this) || Check1->isChecked();
    m_choice = choice;
    return true;
}

// Works in a fixed order: the typed provider, the typed institution, blank names, the placement
// lookup, the inserts, then the choice. Keep the inserts behind the lookup, or a refused
// combination would leave new master rows.
bool frmNewRecNpsNpaLci::addRecord101()
{
    const bool school = m_request.providerType == 0;
    // Used only in the wording of the messages; the tables are chosen by school.
    const QString kind = school ? QStringLiteral("NPS") : QStringLiteral("NPA");
    const QString typedName = txtName1->text().trimmed();
    const QString typedLci = txtName2->text().trimmed();
    if (bNewNpsNpa) {
        if (typedName.isEmpty())
            return refuse(kind + QStringLiteral(" Name cannot be blank"));
        if (txtCode1->text().trimmed().isEmpty())
            return refuse(kind + QStringLiteral(" Certification Code cannot be blank"));
        const QString sql = school ? QStringLiteral("SELECT NpsCode FROM QorNps WHERE NpsCode = ? AND NpsName = ?")
                                   : QStringLiteral("SELECT NpaCode FROM QorNpa WHERE NpaCode = ? AND NpaName = ?");
        // Compared as the insert would write them, so a code typed with a blank is found too.
        if (masterHolds(sql, {txtCode1->text().trimmed(), typedName}))
            return refuse(kind + QStringLiteral(" Name already exists"));
    }
    if (bNewLci) {
        if (typedLci.isEmpty())
            return refuse(QStringLiteral("LCI Name cannot be blank"), txtName2);
        if (txtcode2->text().trimmed().isEmpty())
            return refuse(QStringLiteral("LCI License Number cannot be blank"), txtcode2);
        // The address is part of the test, so the same licence number and name at a second address
        // is accepted as a new institution.
        if (masterHolds(QStringLiteral("SELECT LciLicenseNumber FROM QorLci WHERE LciLicenseNumber = ? AND "
                                       "LciName = ? AND LciAddress = ?"),
                        {txtcode2->text().trimmed(), typedLci, txtAddress2->text().trimmed()}))
            return refuse(QStringLiteral("LCI Name already exists"));
    }
    const QString provider = bNewNpsNpa ? typedName : dcoNPSNPAName->text().trimmed();
    // A typed name was already checked above, so this catches an empty pick from the list.
    if (provider.isEmpty())
        return refuse(kind + QStringLiteral(" Name cannot be blank"));
    const QString institution = bNewLci ? typedLci : dcoLCIName->text().trimmed();
    if (institution.isEmpty())
        return refuse(QStringLiteral("LCI Name cannot be blank"), bNewLci ? static_cast<QWidget*>(txtName2) : dcoLCIName);
    // The names the user chose, typed or picked, are the ones the placement will carry.
    bool listed = false;
    {
        // The dialog is disabled while the lookup runs, so a second press cannot start the branch
        // again.
        setEnabled(false);
        tv::ScreenMouseEnabled(false);
        // The destructor gives back the mouse and the dialog on every way out of the block, an
        // exception included. The block ends before the message below, so the user gets it with
        // the dialog enabled again.
        struct Restore {
            QWidget* w;
            ~Restore()
            {
                tv::ScreenMouseEnabled(true);
                w->setEnabled(true);
            }
        } restore{this};
        listed = placementListed(provider, institution);
    }
    if (listed) {
        tv::showMessage(QStringLiteral("Record already exists for this %1 & LCI combination").arg(kind));
        return false;
    }
    // Entries typed in join their masters only now that the whole choice has passed, together.
    if (bNewNpsNpa || bNewLci) {
        // Both masters are written under one transaction, since one press can add a provider and
        // an institution. If the second insert throws, commit is not reached.
        tv::Transaction transaction(tv::sharedConnection());
        if (bNewNpsNpa && school) {
            clsDataAccess().ExecuteQuery(
                QStringLiteral("INSERT INTO QorNps (NpsCode, NpsName, NpsAddress, NpsCity, NpsState, NpsZip, "
                               "UserAdded) VALUES (?, ?, ?, ?, ?, ?, -1)"),
                {txtCode1->text().trimmed(), typedName, txtAddress1->text().trimmed(), txtCity1->text().trimmed(),
                 txtState1->text().trimmed(), txtZip1->text().trimmed()});
        } else if (bNewNpsNpa) {
            // An agency row holds only code and name; the address boxes are not written for it.
            clsDataAccess().ExecuteQuery(
                QStringLiteral("INSERT INTO QorNpa (NpaCode, NpaName, UserAdded) VALUES (?, ?, -1)"),
                {txtCode1->text().trimmed(), typedName});
        }
        if (bNewLci) {
            clsDataAccess().ExecuteQuery(
                QStringLiteral("INSERT INTO QorLci (LciLicenseNumber, LciName, LciAddress, LciCity, LciState, LciZip, "
                               "UserAdded) VALUES (?, ?, ?, ?, ?, ?, -1)"),
                {txtcode2->text().trimmed(), typedLci, txtAddress2->text().trimmed(), txtCity2->text().trimmed(),
                 txtState2->text().trimmed(), txtZip2->text().trimmed()});
        }
        transaction.commit();
    }
    // Here the address carried is the institution's; the provider's address fields are not filled,
    // unlike on form 100.
    NpsLciChoice choice;
    choice.NpsNpaName = bNewNpsNpa ? txtName1->text() : provider;
    choice.NpsNpaCode = txtCode1->text();
    choice.UserAddedNpsNpa = lblUserAdded1->isVisibleTo(this) || Check1->isChecked();
    choice.LciName = institution;
    choice.LciLicenseNumber = txtcode2->text().trimmed();
    choice.LciAddress = txtAddress2->text().trimmed();
    choice.LciCity = txtCity2->text().trimmed();
    choice.LciState = txtState2->text().trimmed();
    choice.LciZip = txtZip2->text().trimmed();
    choice.UserAddedLci = lblUserAdded2->isVisibleTo(this) || Check2->isChecked();
    // Set last, so a refusal or an exception on the way leaves m_choice as it was.
    m_choice = choice;
    return true;
}
