/*
 * Fills and drives a dialog for choosing a provider and, on form 101, an institution, each picked
 * from a list or typed by hand. Loading decides from the form number and provider type which
 * lists, captions and fixed values apply, and the later handlers rely on those settings. Picking a
 * list entry moves a recordset to the same row and copies its columns into the text boxes. Ticking
 * a Not listed box clears that panel and swaps its list for a typing box. The institution search
 * either selects an entry or narrows the list, so the rows on offer are tracked apart from the
 * full set.
 */
#include "screens/selpa/frmNewRecNpsNpaLci.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "shell/DataCombo.h"
#include "shell/frmSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

qint16 NpsNpaType = 0;

namespace {

const QString kModule = QStringLiteral("frmNewRecNpsNpaLci");

// An agency has no address: its address boxes carry the inactive title bar's colour.
void inactiveTitleColour(QLineEdit* b)
{
    b->setStyleSheet(QStringLiteral("background-color: rgb(191, 205, 219);"));
}

void windowColour(QLineEdit* b)
{
    b->setStyleSheet(QString());
}

QString columnText(const tv::Recordset& rows, const QString& column)
{
    return rows.value(column).toString();
}

// The flag counts as set at exactly -1: a null, 0 or 1 gives false.
bool userAdded(const QVariant& value)
{
    return !value.isNull() && value.toInt() == -1;
}

} // namespace

frmNewRecNpsNpaLci::frmNewRecNpsNpaLci(const Request& request, QWidget* parent) : QDialog(parent), m_request(request)
{
    setObjectName(kModule);
    buildWindow();
    // The window must be built first: the widget pointers start as null and Form_Load uses them at
    // once.
    tv::runAction(kModule, QStringLiteral("Form_Load"), [this] { Form_Load(); });
}

// The dialog lives on the stack, so the choice is copied into the return value before the dialog
// and its own copy are destroyed.
std::optional<NpsLciChoice> frmNewRecNpsNpaLci::choose(const Request& request, QWidget* parent)
{
    frmNewRecNpsNpaLci dialog(request, parent);
    tv::PromptService::instance().execDialog(dialog);
    return dialog.choice();
}

void frmNewRecNpsNpaLci::Form_Load()
{
    bNewNpsNpa = false;
    bNewLci = false;
    const int form = m_request.formNo;
    if (form == 100 || form == 101) {
        // Form 100 always names a school.
        m_school = form == 100 || m_request.providerType == 0;
        // Form 101 with type 0 gives a school with its state fixed; form 101 with type 1 an agency
        // with no fixed state; form 100 a school whose state stays open, even if type 1 was
        // passed.
        m_stateFixed = form == 101 && m_school;
        SelectNpsNpaCaption = m_school ? QStringLiteral("Select NPS Name") : QStringLiteral("Select NPA Name");
        EnterNpsNpaCaption = m_school ? QStringLiteral("Enter NPS Name") : QStringLiteral("Enter NPA Name");
        lblNPSNPACode->setText(m_school ? QStringLiteral("NPS Certification Code")
                                        : QStringLiteral("NPA Certification Code"));
        // m_school, not the request's type, picks the list, so form 100 loads schools whatever
        // type it was given.
        LoadNpsNpa(m_school ? 0 : 1);
        if (!m_school) {
            for (QLineEdit* b : {txtAddress1, txtCity1, txtState1, txtZip1})
                inactiveTitleColour(b);
        }
    }
    if (form == 100) {
        picLCI->hide();
        // Design sizes are in twips, taken at 15 to the pixel: 9105 / 15 = 607 wide and 4560 / 15
        // = 304 high. The smaller window goes with the hidden institution panel.
        setFixedSize(9105 / 15, 4560 / 15);
        placeTwips(cmdAddNew, 2640, 3360, 1500, 420);
        placeTwips(cmdCancel, 4560, 3360, 1500, 420);
        cmdAddNew->raise();
        cmdCancel->raise();
    } else if (form == 101) {
        picLCI->setEnabled(true);
        SelectLciCaption = QStringLiteral("Select LCI Name");
        EnterLciCaption = QStringLiteral("Enter LCI Name");
        lblLci->setText(SelectLciCaption);
        lblLciNeeded->setText(QStringLiteral("An %1 placement needs its LCI: pick it in the list, or tick Not listed and type it.")
                                  .arg(m_school ? QStringLiteral("NPS") : QStringLiteral("NPA")));
        // As many lines as the text takes at the font in use, within the panel.
        lblLciNeeded->resize(lblLciNeeded->width(), qMin(lblLciNeeded->heightForWidth(lblLciNeeded->width()),
                                                         picLCI->height() - lblLciNeeded->y()));
        LoadLci();
    } else {
        picLCI->hide();
    }
    lblNPSNPA->setText(SelectNpsNpaCaption);
    // The boxes typed into wait, hidden, until Not listed is ticked: the lists are in use.
    for (QLineEdit* typed : {txtName1, txtName2}) {
        typed->lower();
        typed->hide();
    }
    dcoNPSNPAName->raise();
    dcoLCIName->raise();
}

// Both queries name their key and label columns code and Name, so one list binding and one pick
// handler serve schools and agencies. Only the school query returns address columns, so the
// handler must test m_school before reading them.
void frmNewRecNpsNpaLci::LoadNpsNpa(int providerType)
{
    QString sql;
    if (providerType == 0) {
        sql = QStringLiteral("SELECT NpsCode AS code, NpsName AS Name, NpsAddress, NpsCity, NpsState, NpsZip, UserAdded "
                             "FROM QorNps ");
        // The placements screen lists the schools of state AV (in any case) and those without a state.
        if (m_request.formNo == 101)
            sql += QStringLiteral("WHERE UPPER(NpsState) = 'AV' OR NpsState IS NULL ");
        sql += QStringLiteral("ORDER BY NpsName");
    } else {
        sql = QStringLiteral("SELECT NpaCode AS code, NpaName AS Name, UserAdded FROM QorNpa ORDER BY NpaName");
    }
    m_providers = clsDataAccess().GetRecordset(sql);
    dcoNPSNPAName->setRowSource(m_providers, QStringLiteral("Name"), QStringLiteral("code"));
}

void frmNewRecNpsNpaLci::LoadLci()
{
    m_institutions = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT LciLicenseNumber AS code, LciName AS Name, LciLicenseNumber || ' : ' || LciName AS "
                       "HashedValue, LciAddress, LciCity, LciState, LciZip, UserAdded FROM QorLci ORDER BY LciName"));
    showInstitutions(m_institutions);
}

void frmNewRecNpsNpaLci::showInstitutions(const tv::Recordset& rows)
{
    // Keeps the rows in step with the combo, because institutionPicked uses the combo's index as a
    // row number here. Changing the combo's rows without this assignment would fill the boxes from
    // the wrong institution.
    m_institutionsShown = rows;
    dcoLCIName->setRowSource(rows, QStringLiteral("Name"), QStringLiteral("code"));
}

void frmNewRecNpsNpaLci::providerPicked(bool click)
{
    tv::runAction(kModule, click ? QStringLiteral("dcoNPSNPAName_Click") : QStringLiteral("dcoNPSNPAName_Change"), [&] {
        const int index = dcoNPSNPAName->currentIndex();
        if (m_providers.recordCount() < 1)
            return;
        // Text that matches no entry can leave the index at -1. The cursor then returns to the
        // first row and the boxes are left as they are.
        if (index < 0 || index >= m_providers.recordCount()) {
            m_providers.moveFirst();
            return;
        }
        // The combo counts from 0 and the recordset from 1, so the third entry, index 2, is
        // position 3.
        m_providers.setAbsolutePosition(index + 1);
        txtCode1->setText(columnText(m_providers, QStringLiteral("code")));
        if (m_school) {
            txtAddress1->setText(columnText(m_providers, QStringLiteral("NpsAddress")));
            txtCity1->setText(columnText(m_providers, QStringLiteral("NpsCity")));
            txtState1->setText(columnText(m_providers, QStringLiteral("NpsState")));
            txtZip1->setText(columnText(m_providers, QStringLiteral("NpsZip")));
        }
        // The user-added label follows a click, not a mere change of the text.
        if (click)
            lblUserAdded1->setVisible(userAdded(m_providers.value(QStringLiteral("UserAdded"))));
    });
}

void frmNewRecNpsNpaLci::institutionPicked(bool click)
{
    tv::runAction(kModule, click ? QStringLiteral("dcoLCIName_Click") : QStringLiteral("dcoLCIName_Change"), [&] {
        // Reads the rows on offer, not the full set: after a search narrows the list to two
        // entries, index 1 means the second match, wherever it stands in m_institutions.
        tv::Recordset& rows = m_institutionsShown;
        const int index = dcoLCIName->currentIndex();
        if (rows.recordCount() < 1)
            return;
        if (index < 0 || index >= rows.recordCount()) {
            rows.moveFirst();
            return;
        }
        rows.setAbsolutePosition(index + 1);
        txtcode2->setText(columnText(rows, QStringLiteral("code")));
        txtAddress2->setText(columnText(rows, QStringLiteral("LciAddress")));
        txtCity2->setText(columnText(rows, QStringLiteral("LciCity")));
        txtState2->setText(columnText(rows, QStringLiteral("LciState")));
        txtZip2->setText(columnText(rows, QStringLiteral("LciZip")));
        if (click)
            lblUserAdded2->setVisible(userAdded(rows.value(QStringLiteral("UserAdded"))));
    });
}

void frmNewRecNpsNpaLci::Check1_Click()
{
    bNewNpsNpa = Check1->isChecked();
    EnableNpsNpaFields(bNewNpsNpa);
    cmdFindNPaNps->setEnabled(!bNewNpsNpa);
    // Switching modes clears the panel, so the label about the earlier pick goes too. The next
    // click on the list sets it again.
    lblUserAdded1->hide();
}

void frmNewRecNpsNpaLci::Check2_Click()
{
    bNewLci = Check2->isChecked();
    EnableLciFields(bNewLci);
    cmdFindLci->setEnabled(!bNewLci);
    lblUserAdded2->hide();
}

void frmNewRecNpsNpaLci::EnableNpsNpaFields(bool handEntry)
{
    // Clears in both directions, so details of a listed provider never mix with typed ones. In
    // list mode the boxes stay disabled and merely display the pick.
    for (QLineEdit* b : {txtName1, txtCode1, txtAddress1, txtCity1, txtState1, txtZip1}) {
        b->setEnabled(handEntry);
        b->clear();
    }
    for (QLineEdit* b : {txtAddress1, txtCity1, txtState1, txtZip1})
        windowColour(b);
    if (handEntry) {
        txtName1->raise();
        txtName1->show();
        dcoNPSNPAName->hide();
        lblNPSNPA->setText(EnterNpsNpaCaption);
        lblNPSNPA->setBuddy(txtName1);
        txtName1->setFocus();
        // Must follow the loop above, which empties the state box and enables it.
        if (m_stateFixed) {
            txtState1->setText(QStringLiteral("AV"));
            txtState1->setEnabled(false);
        }
    } else {
        // The box typed into is not wanted while a provider is picked from the list.
        txtName1->hide();
        dcoNPSNPAName->raise();
        dcoNPSNPAName->show();
        lblNPSNPA->setText(SelectNpsNpaCaption);
        lblNPSNPA->setBuddy(dcoNPSNPAName);
        dcoNPSNPAName->setFocus();
    }
    // Has to come last: for an agency it overrides the enabling and the plain colour set above,
    // leaving name and code as the boxes to type in.
    if (!m_school) {
        for (QLineEdit* b : {txtAddress1, txtCity1, txtState1, txtZip1}) {
            b->setEnabled(false);
            inactiveTitleColour(b);
        }
    }
}

void frmNewRecNpsNpaLci::EnableLciFields(bool handEntry)
{
    for (QLineEdit* b : {txtName2, txtcode2, txtAddress2, txtCity2, txtState2, txtZip2}) {
        b->setEnabled(handEntry);
        b->clear();
    }
    if (handEntry) {
        txtName2->raise();
        txtName2->show();
        dcoLCIName->hide();
        lblLci->setText(EnterLciCaption);
        lblLci->setBuddy(txtName2);
        // A typed institution gets state AV whatever the provider's type, set after the loop that
        // clears the box.
        txtState2->setText(QStringLiteral("AV"));
        txtState2->setEnabled(false);
        txtName2->setFocus();
    } else {
        txtName2->hide();
        dcoLCIName->raise();
        dcoLCIName->show();
        lblLci->setText(SelectLciCaption);
        lblLci->setBuddy(dcoLCIName);
        dcoLCIName->setFocus();
        // The institution's details were cleared above, so its name must not stay in the list box
        // beside empty boxes.
        dcoLCIName->setText(QString());
    }
}

// Gives the box that Enter moves to, as a closed ring in each panel. A school on form 101 runs
// name, code, address, city, zip, name, skipping the fixed state; on form 100 the state comes
// between city and zip. An agency alternates between name and code, since its address boxes are
// disabled. Any other widget, or null, gives null.
QLineEdit* frmNewRecNpsNpaLci::enterTarget(QLineEdit* b) const
{
    if (b == txtName1)
        return txtCode1;
    if (b == txtCode1)
        return m_school ? txtAddress1 : txtName1;
    if (b == txtAddress1)
        return txtCity1;
    if (b == txtCity1)
        return m_stateFixed ? txtZip1 : txtState1;
    if (b == txtState1)
        return txtZip1;
    if (b == txtZip1)
        return txtName1;
    if (b == txtName2)
        return txtcode2;
    if (b == txtcode2)
        return txtAddress2;
    if (b == txtAddress2)
        return txtCity2;
    if (b == txtCity2 || b == txtState2)
        return txtZip2;
    if (b == txtZip2)
        return txtName2;
    return nullptr;
}

bool frmNewRecNpsNpaLci::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (QLineEdit* target = enterTarget(qobject_cast<QLineEdit*>(watched)))
                target->setFocus(Qt::TabFocusReason);
            // Enter is consumed even without a target, so it never reaches the dialog, where
            // QDialog would press the default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNewRecNpsNpaLci::cmdFindLci_Click()
{
    const std::optional<frmSearch::Result> found = frmSearch::find(2, this);
    if (!found)
        return;
    SearchLci(found->code, found->lciName);
}

void frmNewRecNpsNpaLci::SearchLci(const QString& licenseNumber, const QString& name)
{
    // Without fields there are no code and Name columns to search, as when the institutions were
    // never loaded.
    if (m_institutions.fieldCount() == 0)
        return;
    const bool byCode = !licenseNumber.isEmpty();
    const bool byName = !name.isEmpty();
    if (!byCode && !byName)
        return;
    // Compared as values, so quotes in a name need no escaping.
    tv::Recordset matching(m_institutions.fields());
    const int codeField = m_institutions.fieldIndex(QStringLiteral("code"));
    const int nameField = m_institutions.fieldIndex(QStringLiteral("Name"));
    for (int row = 0; row < m_institutions.storedRowCount(); ++row) {
        const QString code = m_institutions.storedValue(row, codeField).toString();
        const QString rowName = m_institutions.storedValue(row, nameField).toString();
        // A blank criterion matches every row, and a given one must match exactly, including case.
        // With both given, a row must satisfy both.
        if ((!byCode || code == licenseNumber) && (!byName || rowName == name)) {
            QVector<QVariant> values;
            // Values are copied in field order, because matching was created with the same field
            // list and is read by column name later.
            for (int f = 0; f < m_institutions.fieldCount(); ++f)
                values << m_institutions.storedValue(row, f);
            matching.appendStoredRow(values);
        }
    }
    if (matching.storedRowCount() == 0) {
        tv::showMessage(QStringLiteral("Record not found."));
        // Differing counts mean an earlier search left the list narrowed, say to 2 of 40 rows. The
        // full list comes back, while the text in the box is kept and the combo's signals are
        // blocked so that refilling it runs no pick handler.
        if (m_institutionsShown.storedRowCount() != m_institutions.storedRowCount()) {
            const QString kept = dcoLCIName->text();
            const QSignalBlocker block(dcoLCIName);
            showInstitutions(m_institutions);
            dcoLCIName->setText(kept);
        }
        return;
    }
    if (byCode && byName) {
        // The list offers only the matching entries until the next search, none of them chosen.
        showInstitutions(matching);
        return;
    }
    // The full list must return before selecting, since an earlier search may have left out the
    // entry now wanted.
    showInstitutions(m_institutions);
    if (byName) {
        dcoLCIName->setText(name);
    } else {
        // Licence numbers are the combo's item data, so the entry is found by value; if several
        // share the number, the first is selected.
        for (int i = 0; i < dcoLCIName->count(); ++i) {
            if (dcoLCIName->itemData(i).toString() == licenseNumber) {
                dcoLCIName->setCurrentIndex(i);
                break;
            }
        }
    }
}
