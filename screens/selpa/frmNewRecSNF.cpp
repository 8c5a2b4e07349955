/*
 * Runs the dialog that adds a skilled nursing facility placement, from building its controls to
 * handing back the chosen facility. The constructor builds the controls and then loads the master
 * list, whose rows fill the boxes through showSelected as the user picks. Ticking "Not listed"
 * swaps the list for a name box and opens the other boxes for typing. cmdAddNew_Click checks the
 * entry, looks for an existing placement and only then sets m_facility. A caller goes through
 * chooseFacility and gets that value, or nothing.
 */
#include "screens/selpa/frmNewRecSNF.h"

#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/clsDataAccess.h"
#include "shell/DataCombo.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kModule = QStringLiteral("frmNewRecSNF");
// The form number this dialog works for. Under any other number the list is not loaded and Add
// Record closes with nothing chosen.
constexpr int kFormNo = 400;

QString trimmed(const QLineEdit* box)
{
    return box->text().trimmed();
}

} // namespace

// The record is copied into the dialog, so the duplicate test keeps the context it was opened
// with. The controls are built first because the load step writes to them.
frmNewRecSNF::frmNewRecSNF(const clsGlobalParam& record, QWidget* parent) : QDialog(parent), m_record(record)
{
    setObjectName(kModule);
    setWindowTitle(QStringLiteral("Add New Record"));
    buildControls();
    tv::runAction(kModule, QStringLiteral("Form_Load"), [this] {
        m_notListed = false;
        if (gGlobalParam.FormNo != kFormNo)
            return;
        picLCI->setEnabled(true);
        // Both captions are kept as members because EnableLciFields switches between them each
        // time the tick changes.
        m_pickCaption = QStringLiteral("Select SNF Name");
        m_typeCaption = QStringLiteral("Enter SNF Name");
        lblLci->setText(m_pickCaption);
        // Comes after buildControls has connected the list, so a change of text during loading
        // already reaches showSelected.
        Loadsnf();
    });
}

// Lays the dialog out with a grid for the facility and a row of buttons below. It also sets the
// tab order and the connections, and reads no data.
void frmNewRecSNF::buildControls()
{
    picLCI = new QWidget(this);
    picLCI->setObjectName(QStringLiteral("picLCI"));
    const auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(QLatin1String(caption), picLCI);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto box = [this](const char* name, int maxLength) {
        auto* b = new QLineEdit(picLCI);
        b->setObjectName(QLatin1String(name));
        b->setMaxLength(maxLength);
        // The boxes start as a display of the picked facility; EnableLciFields opens them for
        // typing.
        b->setEnabled(false);
        b->setMinimumWidth(293);  // 4395 twips
        b->installEventFilter(this);
        return b;
    };
    lblLci = label("lblLci", "Select SNF Name");
    txtName2 = box("txtName2", 85);
    // Name box and list share one grid cell, row 0 column 1, so one of them has to be hidden. The
    // dialog opens with the list.
    txtName2->hide();
    dcoSNFName = new tv::DataCombo(picLCI);
    dcoSNFName->setObjectName(QStringLiteral("dcoSNFName"));
    Check2 = new QCheckBox(QStringLiteral("Not listed"), picLCI);
    Check2->setObjectName(QStringLiteral("Check2"));
    Label11 = label("Label11", "SNF State License Number");
    txtcode2 = box("txtcode2", 20);
    lblUserAdded2 = new QLabel(QStringLiteral("User Added"), picLCI);
    lblUserAdded2->setObjectName(QStringLiteral("lblUserAdded2"));
    QFont bold = lblUserAdded2->font();
    bold.setBold(true);
    lblUserAdded2->setFont(bold);
    lblUserAdded2->hide();
    Label7 = label("Label7", "Address");
    txtAddress2 = box("txtAddress2", 30);
    Label8 = label("Label8", "City");
    txtCity2 = box("txtCity2", 20);
    Label9 = label("Label9", "State");
    txtState2 = box("txtState2", 2);
    Label10 = label("Label10", "Zip Code");
    txtZip2 = box("txtZip2", 10);
    cmdAddNew = new QPushButton(QStringLiteral("&Add Record"), this);
    cmdAddNew->setObjectName(QStringLiteral("cmdAddNew"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdAddNew, cmdCancel}) {
        // Without this a QDialog could take Enter as a press of one of these buttons.
        b->setAutoDefault(false);
        b->setMinimumSize(97, 29);
    }

    auto* grid = new QGridLayout(picLCI);
    grid->addWidget(lblLci, 0, 0);
    grid->addWidget(dcoSNFName, 0, 1);
    grid->addWidget(txtName2, 0, 1);
    grid->addWidget(Check2, 0, 2);
    const QList<QPair<QLabel*, QLineEdit*>> rows{
        {Label11, txtcode2}, {Label7, txtAddress2}, {Label8, txtCity2}, {Label9, txtState2}, {Label10, txtZip2}};
    int row = 1;
    lblLci->setBuddy(dcoSNFName);
    // Fills rows 1 to 5 in the order of the list above, and makes each box its caption's buddy.
    for (const auto& [caption, edit] : rows) {
        caption->setBuddy(edit);
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    // Sits beside the licence number, in the first of those rows.
    grid->addWidget(lblUserAdded2, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAddNew);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(picLCI);
    outer->addLayout(buttons);
    setMinimumWidth(607);  // 9105 twips

    // Each pair continues from the one before, so the calls form one chain from the name to
    // Cancel. Hidden or disabled widgets are passed over.
    setTabOrder(txtName2, dcoSNFName);
    setTabOrder(dcoSNFName, txtcode2);
    setTabOrder(txtcode2, txtAddress2);
    setTabOrder(txtAddress2, txtCity2);
    setTabOrder(txtCity2, txtState2);
    setTabOrder(txtState2, txtZip2);
    setTabOrder(txtZip2, Check2);
    setTabOrder(Check2, cmdAddNew);
    setTabOrder(cmdAddNew, cmdCancel);

    connect(dcoSNFName, &tv::DataCombo::textChanged, this,
            [this] { tv::runAction(kModule, QStringLiteral("dcoSNFName_Click"), [this] { showSelected(); }); });
    // clicked, unlike toggled, fires only for the user's own action, so setting the tick from code
    // would not swap the fields.
    connect(Check2, &QCheckBox::clicked, this,
            [this] { tv::runAction(kModule, QStringLiteral("Check2_Click"), [this] { Check2_Click(); }); });
    // Address and city in proper case, the state in capitals, however the text arrives.
    connect(txtAddress2, &QLineEdit::textChanged, this, [this] { tv::ConvertTextCase(txtAddress2, 3); });
    connect(txtCity2, &QLineEdit::textChanged, this, [this] { tv::ConvertTextCase(txtCity2, 3); });
    connect(txtState2, &QLineEdit::textChanged, this, [this] { tv::ConvertTextCase(txtState2, 1); });
    connect(cmdAddNew, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// The result of execDialog is not needed: m_facility is set only just before an accepting close,
// so cancelling or closing early gives nothing. The value is copied out before the dialog on the
// stack is destroyed.
std::optional<SnfFacility> frmNewRecSNF::chooseFacility(const clsGlobalParam& record, QWidget* parent)
{
    frmNewRecSNF dialog(record, parent);
    tv::PromptService::instance().execDialog(dialog);
    return dialog.facility();
}

// Static, so a caller can ask for the county without opening the dialog.
std::optional<int> frmNewRecSNF::selpaLocation(const clsGlobalParam& record)
{
    const tv::Recordset lea = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT AU_COUNTY FROM qor_leas WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? "
                       "AND FISCAL_YEAR = ? AND AU_COUNTY IS NOT NULL"),
        {record.CountyID, record.DistrictID, record.SchoolId, record.ReportYear});
    if (lea.eof())
        return std::nullopt;
    // A county that does not read as a whole number counts as none, so it cannot slip through as
    // county 0.
    bool ok = false;
    const int county = lea.value(0).toInt(&ok);
    return ok ? std::optional<int>(county) : std::nullopt;
}

// The list and the recordset come from one query, and showSelected uses the list's index to read
// the recordset's row. The two must keep the same order, so sort in the query and not in the list.
// The aliases Name and code are the column names used for the list.
void frmNewRecSNF::Loadsnf()
{
    m_list = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT snfLicenseNumber AS code, snfName AS Name, snfAddress, snfCity, snfState, snfZip, UserAdded "
                       "FROM Qorsnf ORDER BY snfName"));
    dcoSNFName->setRowSource(m_list, QStringLiteral("Name"), QStringLiteral("code"));
}

void frmNewRecSNF::showSelected()
{
    const int index = dcoSNFName->currentIndex();
    // Without a current entry the index is -1, and an index at or past the stored row count has no
    // row in m_list. Both leave before a row is read.
    if (index < 0 || index >= m_list.storedRowCount()) {
        lblUserAdded2->hide();
        return;
    }
    // Reads one column of the picked row, with Null shown as an empty box.
    const auto column = [this, index](const char* name) {
        const QVariant v = m_list.storedValue(index, m_list.fieldIndex(QLatin1String(name)));
        return v.isNull() ? QString() : v.toString();
    };
    txtcode2->setText(column("code"));
    txtAddress2->setText(column("snfAddress"));
    txtCity2->setText(column("snfCity"));
    txtState2->setText(column("snfState"));
    txtZip2->setText(column("snfZip"));
    const QVariant added = m_list.storedValue(index, m_list.fieldIndex(QStringLiteral("UserAdded")));
    // Only -1 marks a user's own row; Null or any other number hides the label. Add Record later
    // takes the flag from this visibility, so it is more than decoration.
    lblUserAdded2->setVisible(!added.isNull() && added.toInt() == -1);
}

void frmNewRecSNF::Check2_Click()
{
    // The label is hidden after the swap, because clearing the list there can run showSelected,
    // which may show or hide it as well.
    EnableLciFields(Check2->isChecked());
    m_notListed = Check2->isChecked();
    lblUserAdded2->hide();
}

// Switches between picking and typing. Every box is emptied in both directions, so nothing from a
// picked facility stays in a typed one, or the other way round.
void frmNewRecSNF::EnableLciFields(bool typing)
{
    for (QLineEdit* b : {txtName2, txtcode2, txtAddress2, txtCity2, txtState2, txtZip2}) {
        b->setEnabled(typing);
        b->clear();
    }
    if (typing) {
        dcoSNFName->hide();
        txtName2->show();
        txtName2->raise();
        lblLci->setText(m_typeCaption);
        lblLci->setBuddy(txtName2);
        // A facility typed in is out of state: its state is fixed.
        txtState2->setText(QStringLiteral("AV"));
        txtState2->setEnabled(false);
        txtName2->setFocus();
    } else {
        txtName2->hide();
        dcoSNFName->show();
        dcoSNFName->raise();
        lblLci->setText(m_pickCaption);
        lblLci->setBuddy(dcoSNFName);
        dcoSNFName->setFocus();
        // Empties the list too, so no earlier name stands above the boxes just cleared.
        dcoSNFName->setText(QString());
    }
}

bool frmNewRecSNF::eventFilter(QObject* watched, QEvent* event)
{
    // Only boxes with the filter installed arrive here, and a disabled one cannot hold the focus,
    // so the walk matters while a facility is being typed.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks name, licence, address, city, zip and back to the name; the state is passed over.
            QLineEdit* next = watched == txtName2      ? txtcode2
                              : watched == txtcode2    ? txtAddress2
                              : watched == txtAddress2 ? txtCity2
                              : watched == txtCity2    ? txtZip2
                              : watched == txtZip2     ? txtName2
                                                       : nullptr;
            // Returning true ends the key press here, so neither the box nor the dialog acts on
            // Enter. In the state box next is null and the key takes its normal course.
            if (next) {
                next->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Matches on name and licence number together, within one LEA, year, period and SELPA county. The
// same name under another licence number is not a duplicate. The county is passed in because the
// caller has already looked it up.
bool frmNewRecSNF::bSelectionExists(const QString& name, int location) const
{
    // A facility without a licence number matches a stored row without one, Null or empty.
    const tv::Recordset found = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT SNFName FROM SeSNF WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? "
                       "AND PERIOD_ID = ? AND SCHOOL_ID = ? AND SNFName = ? AND IFNULL(SNFLicenseNumber, '') = ? "
                       "AND NpsNpaTypeID = 0 AND SelpaLocation = ?"),
        {m_record.CountyID, m_record.DistrictID, m_record.ReportYear, m_record.ReportPeriod, m_record.SchoolId, name,
         trimmed(txtcode2), location});
    return !found.eof();
}

// The steps run from cheap to costly: form number, name, county, then the duplicate query, which
// needs the county. Each refusal returns with the dialog open and m_facility unset.
void frmNewRecSNF::cmdAddNew_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdAddNew_Click"), [this] {
        if (gGlobalParam.FormNo != kFormNo) {
            accept();
            return;
        }
        // The tick decides which widget holds the name; the hidden one is ignored even if it still
        // has text.
        const QString name = m_notListed ? trimmed(txtName2) : dcoSNFName->text().trimmed();
        // An empty typed name closes the dialog with nothing chosen.
        if (m_notListed && name.isEmpty()) {
            accept();
            return;
        }
        if (name.isEmpty()) {
            tv::showMessage(QStringLiteral("SNF Name cannot be blank"));
            return;
        }
        // Without a county the placement could be neither compared nor filled in, so the search
        // stops here with a message.
        const std::optional<int> location = selpaLocation(m_record);
        if (!location) {
            tv::showMessage(QStringLiteral("The LEA has no SELPA administrative unit county for this year, so no "
                                           "facility can be placed for it."));
            return;
        }
        // Mouse and dialog are blocked during the query, so the button cannot be pressed twice.
        tv::ScreenMouseEnabled(false);
        setEnabled(false);
        bool exists = false;
        // The catch gives both back before passing the exception on to runAction; otherwise a
        // failed query would leave the dialog disabled.
        try {
            exists = bSelectionExists(name, *location);
        } catch (...) {
            setEnabled(true);
            tv::ScreenMouseEnabled(true);
            throw;
        }
        setEnabled(true);
        tv::ScreenMouseEnabled(true);
        // Tested after the dialog is enabled again, so the user can close the message and correct
        // the entry.
        if (exists) {
            tv::showMessage(QStringLiteral("A record for this SNF already exists"));
            return;
        }
        SnfFacility chosen;
        chosen.name = name;
        chosen.licenseNumber = trimmed(txtcode2);
        chosen.address = trimmed(txtAddress2);
        chosen.city = trimmed(txtCity2);
        chosen.state = trimmed(txtState2);
        chosen.zip = trimmed(txtZip2);
        // Either source is enough. A picked row marked -1 has its label showing, while for a typed
        // facility Check2_Click has hidden the label and the tick sets the flag.
        chosen.userAdded = lblUserAdded2->isVisibleTo(this) || Check2->isChecked();
        chosen.selpaLocation = *location;
        // Stored only when every check has passed; from here chooseFacility has something to
        // return.
        m_facility = chosen;
        accept();
    });
}

void frmNewRecSNF::cmdCancel_Click()
{
    // Leaves m_facility empty, so the caller receives nothing.
    reject();
}
