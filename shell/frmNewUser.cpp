/*
 * Runs one contact dialog in three modes: adding a new contact, editing the logged-on one, and
 * showing another contact read-only. The static openers set the global strUserMode before
 * constructing the dialog; the constructor copies it, builds the controls and loads them for that
 * mode. In a new contact's editor, choosing a user group opens the county list, the county fills
 * the districts and the district fills the schools. Saving validates first, then tests for a name
 * in use, then writes and closes through CloseContactEditor and done(). Typed names are filtered
 * key by key, while text that arrives another way, such as by pasting, is caught at save.
 */
#include "shell/frmNewUser.h"

#include "core/ErrorReport.h"
#include "core/FormStatus.h"
#include "core/PromptService.h"
#include "core/Utilities.h"
#include "core/WaitScope.h"
#include "shell/ContactStore.h"
#include "shell/frmLogon.h"
#include "shell/frmMain.h"
#include "shell/modShell.h"
#include "platform/MaskTextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kModule = QStringLiteral("frmNewUser");
// These three texts are the values strUserMode is compared with, and this one is also the form
// name and the window title of a new contact. Rewording one for display therefore changes how the
// mode is recognised.
const QString kNewUser = QStringLiteral("New User");
const QString kEdit = QStringLiteral("Edit");
const QString kImportContact = QStringLiteral("ImportContact");
const QString kNameUsed = QStringLiteral("Contact name already used. Please enter a different name.");
const QString kOtherCounty = QStringLiteral("Keep your Highlighted County to Logon County and try again.");

// The masks of the phone (area code, number, extension) and the fax. In Qt's masks 9 is a
// required digit and 0 an optional one.
const QString kPhoneMask = QStringLiteral("(000) 999-9999 \\x 0000");
const QString kFaxMask = QStringLiteral("(000) 999-9999");
// The lengths count what the box shows, so the backslash that escapes the x is left out: 14 for
// the phone up to its last required digit, then blank, x, blank and four digits make 21.
constexpr int kPhoneMaskLength = 21;
constexpr int kFaxMaskLength = 14;

// What the name box takes, as its tip says and its refusals repeat.
const QString kNameTakes =
    QStringLiteral("Contact Name takes the letters A to Z and a to z, the digits 0 to 9 and blanks, and begins with a letter.");

// The keys that type into the name box: digits, the letters A to Z and a to z, and blank.
bool typeableInName(QChar c)
{
    // The ranges are compared by code because QChar::isLetter would also let accented and
    // non-Latin letters through.
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ';
}

// The first character of the text that the final check refuses (a pair of surrogates whole), and
// its position counted in characters from 1; empty when every character passes.
QPair<QString, int> firstRefusedCharacter(const QString& text)
{
    int position = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The position counts characters while i counts UTF-16 units. For an A followed by a
        // surrogate pair, the pair is reported at position 2, and skipping its second half keeps
        // later positions right.
        ++position;
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        const QString character = text.mid(i, pair ? 2 : 1);
        if (!tv::CharacterAsciiKeyCheck(character))
            return {character, position};
        if (pair)
            ++i;
    }
    // An empty text with position 0 tells the caller that nothing was refused.
    return {};
}

// A character as a refusal names it: a blank-like or invisible one by its code.
QString shownCharacter(const QString& character)
{
    // A surrogate is not printable by itself, so a pair is shown by its code like a control
    // character. A tab reads as "the character of code 9", and the pair for hex 1F600 as code
    // 128512.
    const QChar c = character.at(0);
    if (c.isPrint() && !c.isSpace())
        return QLatin1Char('"') + character + QLatin1Char('"');
    return QStringLiteral("the character of code %1").arg(character.toUcs4().value(0));
}

void fill(QComboBox* picker, const tv::Recordset& rows, const QString& shown, const QString& value)
{
    // Adding the first item to an empty combo box selects it and emits signals. Blocking them and
    // resetting the index to -1 leaves a full list with nothing chosen and no handler run.
    picker->blockSignals(true);
    picker->clear();
    const int shownField = rows.fieldIndex(shown);
    const int valueField = rows.fieldIndex(value);
    for (int i = 0; i < rows.storedRowCount(); ++i)
        picker->addItem(rows.storedValue(i, shownField).toString(), rows.storedValue(i, valueField));
    picker->setCurrentIndex(-1);
    picker->blockSignals(false);
}

void emptyText(QComboBox* picker)
{
    // Clears the choice but leaves the items, and lets the signals through, so the box's tip is
    // emptied along with its text.
    picker->setCurrentIndex(-1);
}

QVariant pickedValue(const QComboBox* picker)
{
    // Without a choice the result is an invalid QVariant, whose toInt() gives 0.
    return picker->currentIndex() < 0 ? QVariant() : picker->currentData();
}

QString textOf(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

void critical(const QString& text)
{
    tv::showMessage(text, tv::PromptIcon::Critical);
}

} // namespace

// The mode is taken once, so a later change of strUserMode does not affect an open dialog. The
// controls must exist before Form_Load, which fills and hides them.
frmNewUser::frmNewUser(QWidget* parent, const ContactView& view) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewUser"));
    m_mode = strUserMode;
    buildControls();
    Form_Load(view);
}

void frmNewUser::buildControls()
{
    m_frame1 = new QFrame(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(m_frame1);

    m_txtContact = new QLineEdit(m_frame1);
    m_txtContact->setObjectName(QStringLiteral("txtContact"));
    m_txtContact->setMaxLength(50);
    m_txtContact->setToolTip(kNameTakes);
    // The filter sees the keys and composed text of the name box before the box does; without it
    // the typing rule would not be applied.
    m_txtContact->installEventFilter(this);
    // The refusal's tip, a window of the dialog's own so that it can stand beside the box
    // whatever key is pressed (a tool tip goes at the next key) and wrap to the room there.
    m_nameTip = new QLabel(this, Qt::ToolTip);
    m_nameTip->setObjectName(QStringLiteral("lblNameTip"));
    m_nameTip->setWordWrap(true);
    m_nameTip->setForegroundRole(QPalette::ToolTipText);
    m_nameTip->setBackgroundRole(QPalette::ToolTipBase);
    m_nameTip->setAutoFillBackground(true);
    m_nameTip->setFrameShape(QFrame::Box);
    m_nameTip->setMargin(4);
    m_nameTip->hide();
    // A refusal shows until the box takes the next edit.
    connect(m_txtContact, &QLineEdit::textEdited, this, [this] { setNameRefusal({}); });

    m_cboUserGroup = new QComboBox(m_frame1);
    m_cboUserGroup->setObjectName(QStringLiteral("cboUserGroup"));

    auto picker = [this](const char* name) {
        auto* box = new QComboBox(m_frame1);
        box->setObjectName(QLatin1String(name));
        box->setMinimumWidth(280);
        // A name longer than the box ends in an ellipsis there; the tip holds it whole.
        connect(box, &QComboBox::currentTextChanged, box, [box](const QString& text) { box->setToolTip(text); });
        return box;
    };
    // These boxes take the place of the pickers where county, district and school are shown but
    // cannot be chosen. They start hidden, and showDisplayTexts swaps the two sets.
    auto display = [this](const char* name) {
        auto* box = new QLineEdit(m_frame1);
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        box->hide();
        return box;
    };
    m_cboCounty = picker("cboCounty");
    m_cboSDistId = picker("cboSDistId");
    m_cboSchool = picker("cboSchool");
    m_combo1 = display("Combo1");
    m_combo2 = display("Combo2");
    m_combo3 = display("Combo3");

    m_txtPhone = new tv::MaskTextBox(m_frame1);
    m_txtPhone->setObjectName(QStringLiteral("txtPhone"));
    m_txtPhone->setInputMask(kPhoneMask);
    m_txtFax = new tv::MaskTextBox(m_frame1);
    m_txtFax->setObjectName(QStringLiteral("txtFax"));
    m_txtFax->setInputMask(kFaxMask);
    m_txtEmail = new tv::MaskTextBox(m_frame1);
    m_txtEmail->setObjectName(QStringLiteral("txtEmail"));
    m_txtEmail->setMaxLength(50);
    for (QWidget* w : {static_cast<QWidget*>(m_txtPhone), static_cast<QWidget*>(m_txtFax), static_cast<QWidget*>(m_txtEmail)})
        tv::installEnterAsTab(w);
    // Entering a masked box selects the length of its mask.
    connect(m_txtPhone, &tv::MaskTextBox::gotFocus, this, [this] { m_txtPhone->setSelection(0, kPhoneMaskLength); });
    connect(m_txtFax, &tv::MaskTextBox::gotFocus, this, [this] { m_txtFax->setSelection(0, kFaxMaskLength); });

    m_label3 = new QLabel(QStringLiteral("School District"), m_frame1);
    m_label3->setObjectName(QStringLiteral("Label3"));
    // A row with two fields puts both in the same grid cell, so showDisplayTexts must keep one of
    // each pair hidden.
    const QList<QPair<QString, QList<QWidget*>>> rows = {
        {QStringLiteral("Contact Name"), {m_txtContact}},
        {QStringLiteral("User Group"), {m_cboUserGroup}},
        {QStringLiteral("County"), {m_cboCounty, m_combo1}},
        {QString(), {m_cboSDistId, m_combo2}},
        {QStringLiteral("School"), {m_cboSchool, m_combo3}},
        {QStringLiteral("Phone"), {m_txtPhone}},
        {QStringLiteral("Fax"), {m_txtFax}},
        {QStringLiteral("E-Mail"), {m_txtEmail}},
    };
    for (int r = 0; r < rows.size(); ++r) {
        // Row 3 uses the label kept as a member because its caption changes with the user group;
        // that is why its text in the table is empty.
        QLabel* label = r == 3 ? m_label3 : new QLabel(rows[r].first, m_frame1);
        // A screen reader names the row's box by its caption; the view's read-only box in its place too.
        label->setBuddy(rows[r].second.first());
        grid->addWidget(label, r, 0);
        for (QWidget* field : rows[r].second)
            grid->addWidget(field, r, 1);
    }

    m_cmdSave = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Stays hidden except in the read-only view, where it replaces the two other buttons.
    m_cmdOK->hide();
    for (QPushButton* b : {m_cmdSave, m_cmdCancel, m_cmdOK}) {
        // A dialog's push buttons are auto-default otherwise, and Enter in a field could then
        // press one of them, saving or cancelling too early.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdSave);
    buttons->addWidget(m_cmdCancel);
    buttons->addWidget(m_cmdOK);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frame1);
    layout->addLayout(buttons);

    setTabOrder(m_txtContact, m_cboUserGroup);
    setTabOrder(m_cboUserGroup, m_cboCounty);
    setTabOrder(m_cboCounty, m_cboSDistId);
    setTabOrder(m_cboSDistId, m_cboSchool);
    setTabOrder(m_cboSchool, m_txtPhone);
    setTabOrder(m_txtPhone, m_txtFax);
    setTabOrder(m_txtFax, m_txtEmail);
    setTabOrder(m_txtEmail, m_cmdSave);
    setTabOrder(m_cmdSave, m_cmdCancel);

    // This signal also fires for a choice made in code, so selectUserGroup runs the handler too.
    // That is how the district caption becomes "SELPA AU" in the edit and view modes. The test
    // passes over the change to -1.
    connect(m_cboUserGroup, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            tv::runAction(kModule, QStringLiteral("cboUserGroup_Click"), [this] { cboUserGroup_Click(); });
    });
    // activated is emitted for the user's own choice and not for setCurrentIndex, so filling or
    // presetting the county and district lists does not set off the chain of handlers.
    connect(m_cboCounty, &QComboBox::activated, this,
            [this] { tv::runAction(kModule, QStringLiteral("cboCounty_Click"), [this] { cboCounty_Click(); }); });
    connect(m_cboSDistId, &QComboBox::activated, this,
            [this] { tv::runAction(kModule, QStringLiteral("cboSDistId_Click"), [this] { cboSDistId_Click(); }); });
    connect(m_cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The view's OK rejects because there is nothing to save; done() runs just the same.
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* frmNewUser::txtPhone() const { return m_txtPhone; }
QLineEdit* frmNewUser::txtFax() const { return m_txtFax; }
QLineEdit* frmNewUser::txtEmail() const { return m_txtEmail; }

QString frmNewUser::maskedDigits(const QLineEdit* box)
{
    // The text of a masked box still holds the mask's brackets, dash and x. A box reading "(555)
    // 555-0123 x 12" gives "555555012312", with the extension's digits following the ten of the
    // number.
    QString digits;
    for (QChar c : box->text())
        if (c.isDigit())
            digits += c;
    return digits;
}

void frmNewUser::Form_Load(const ContactView& view)
{
    tv::runAction(kModule, QStringLiteral("Form_Load"), [&] {
        if (m_mode == kEdit)
            loadEdit();
        else if (m_mode == kImportContact)
            loadImportContact(view);
        else
            loadNewUser();
    });
}

void frmNewUser::loadNewUser()
{
    gGlobalParam.FormNo = 0;
    fill(m_cboCounty, tv::contactCounties(gGlobalParam.ReportYear), QStringLiteral("county"), QStringLiteral("county_id"));
    m_ctx = clsGlobalParam();
    // Must be set before OnFormOpen, which looks at this name to decide whether to fill the user
    // group list.
    strOpenFormName = kNewUser;
    setWindowTitle(kNewUser);
    OnFormOpen();
    // The pickers stay closed until a user group is chosen, since the district list is looked up
    // by group as well as by county.
    for (QComboBox* p : {m_cboCounty, m_cboSDistId, m_cboSchool})
        p->setEnabled(false);
}

void frmNewUser::loadEdit()
{
    setWindowTitle(QStringLiteral("User Information"));
    const std::optional<tv::Recordset> row = tv::contactById(gGlobalParam.logonUserid);
    if (!row) {
        // The logged-on contact has gone from the database: the editor opens as for a new one.
        m_updateUser = true;
        fill(m_cboCounty, tv::contactCounties(gGlobalParam.ReportYear), QStringLiteral("county"),
             QStringLiteral("county_id"));
        m_ctx = clsGlobalParam();
        gGlobalParam.CopyTo(m_ctx);
        // Under this name OnFormOpen fills the group list and also disables the main window;
        // done() enables it again.
        strOpenFormName = QStringLiteral("Update User");
        setWindowTitle(strOpenFormName);
        OnFormOpen();
        for (QComboBox* p : {m_cboCounty, m_cboSDistId, m_cboSchool})
            p->setEnabled(false);
        return;
    }
    showDisplayTexts(true);
    // The group of an existing contact cannot be changed here. saveEdit accordingly hands over the
    // name, phone, fax and e-mail, but no group or LEA keys.
    m_cboUserGroup->setEnabled(false);
    m_combo1->setText(gGlobalParam.CountyName);
    m_combo2->setText(gGlobalParam.DistrictName);
    m_txtContact->setText(row->value(QStringLiteral("CONTACT")).toString());
    // Kept as loaded, so that saveEdit can tell the contact's own name from one that another
    // contact uses.
    m_previousName = m_txtContact->text();
    selectUserGroup(gGlobalParam.LogonUserGroup);
    if (groupText() == QLatin1String("Charter School"))
        m_combo3->setText(gGlobalParam.SchoolName);
    m_txtPhone->setText(textOf(row->value(QStringLiteral("PHONE"))));
    m_txtFax->setText(textOf(row->value(QStringLiteral("FAX"))));
    m_txtEmail->setText(textOf(row->value(QStringLiteral("EMAIL"))));
    // The second call is needed because the width and tip of the display boxes are worked out from
    // their text, which was not yet set at the first.
    showDisplayTexts(true);
    gGlobalParam.UserPhone = textOf(row->value(QStringLiteral("PHONE")));
    gGlobalParam.UserFax = textOf(row->value(QStringLiteral("FAX")));
    gGlobalParam.UserEMail = textOf(row->value(QStringLiteral("EMAIL")));
}

void frmNewUser::loadImportContact(const ContactView& view)
{
    setWindowTitle(QStringLiteral("Contact Information"));
    m_txtContact->setText(view.ContactName);
    // The group arrives as text and is turned back to its code; a text that is not a number gives
    // 0.
    selectUserGroup(view.UserGroup.toInt());
    m_cboUserGroup->setEnabled(false);
    showDisplayTexts(true);
    m_combo1->setText(view.County);
    m_combo2->setText(view.SDist);
    m_combo3->setText(view.School);
    m_txtPhone->setText(view.Phone);
    m_txtFax->setText(view.Fax);
    m_txtEmail->setText(view.Email);
    showDisplayTexts(true);
    // Disabling the frame disables the fields inside it, so nothing can be edited. The buttons
    // belong to the dialog and not to the frame, so OK still works.
    m_frame1->setEnabled(false);
    m_cmdOK->show();
    m_cmdSave->hide();
    m_cmdCancel->hide();
}

void frmNewUser::OnFormOpen()
{
    tv::OnFormOpen(m_ctx);
    if (strOpenFormName == kNewUser || strOpenFormName == QLatin1String("Update User")) {
        // Without the block, adding the first group would select it and run cboUserGroup_Click
        // before the user has chosen anything.
        m_cboUserGroup->blockSignals(true);
        for (const tv::UserGroupName& g : tv::kUserGroupNames)
            m_cboUserGroup->addItem(QString::fromLatin1(g.text));
        m_cboUserGroup->setCurrentIndex(-1);
        m_cboUserGroup->blockSignals(false);
    }
    // A new contact's editor leaves the main window alone. For another form name the window is
    // disabled here, if there is one.
    if (strOpenFormName != kNewUser && strOpenFormName != QLatin1String("frmMain"))
        if (frmMain* main = frmMain::instance())
            main->setEnabled(false);
}

void frmNewUser::selectUserGroup(int code)
{
    // A code without a text leaves the list as it was, with nothing added or chosen. Otherwise the
    // group is appended and becomes the current entry, which runs cboUserGroup_Click.
    const QString text = tv::userGroupText(code);
    if (text.isEmpty())
        return;
    m_cboUserGroup->addItem(text);
    m_cboUserGroup->setCurrentIndex(m_cboUserGroup->count() - 1);
}

QString frmNewUser::groupText() const
{
    return m_cboUserGroup->currentIndex() < 0 ? QString() : m_cboUserGroup->currentText();
}

void frmNewUser::showDisplayTexts(bool shown)
{
    // A plain text box cannot end a long name in an ellipsis: it takes the width the name needs
    // instead, and its tip holds the name too.
    for (QLineEdit* box : {m_combo1, m_combo2, m_combo3}) {
        // The width is the text plus frame and 8 pixels of padding, held between 280 and 640. With
        // a frame of 2, a text of 400 pixels gives 400 + 4 + 8 = 412, while one of 700 stops at
        // 640 and is read whole in the tip.
        const int frame = 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) + 8;
        box->setMinimumWidth(std::max(280, std::min(box->fontMetrics().horizontalAdvance(box->text()) + frame, 640)));
        box->setToolTip(box->text());
    }
    m_cboCounty->setVisible(!shown);
    m_cboSDistId->setVisible(!shown);
    m_cboSchool->setVisible(!shown);
    m_combo1->setVisible(shown);
    m_combo2->setVisible(shown);
    m_combo3->setVisible(shown);
}

void frmNewUser::cboUserGroup_Click()
{
    // The earlier choices were made for another group and may not fit the new one, so the user
    // starts again from the county.
    for (QComboBox* p : {m_cboCounty, m_cboSDistId, m_cboSchool})
        emptyText(p);
    const int code = tv::userGroupCode(groupText());
    if (code == 2 || code == 4 || code == 7) {
        m_cboSDistId->setEnabled(false);
        m_cboSchool->setEnabled(false);
    } else {
        m_cboSchool->setEnabled(false);
    }
    m_cboCounty->setEnabled(true);
    m_label3->setText(code == 5 ? QStringLiteral("SELPA AU") : QStringLiteral("School District"));
}

void frmNewUser::cboCounty_Click()
{
    // A district chosen under the previous county must not survive, so the choice is dropped and
    // the list is filled anew for this county, group and report year.
    emptyText(m_cboSDistId);
    m_cboSDistId->setEnabled(false);
    m_cboSchool->setEnabled(false);
    const QVariant county = pickedValue(m_cboCounty);
    fill(m_cboSDistId, tv::contactDistricts(groupText(), county.toInt(), gGlobalParam.ReportYear),
         QStringLiteral("district"), QStringLiteral("district_id"));
    const int code = tv::userGroupCode(groupText());
    // The preset choice leaves the district picker closed. It does not run cboSDistId_Click
    // either, so no school list is loaded for these groups.
    if (code == 2 || code == 7) {
        // The county office is the one district these groups can have.
        if (m_cboSDistId->count() > 0)
            m_cboSDistId->setCurrentIndex(0);
    } else {
        m_cboSDistId->setEnabled(true);
    }
}

void frmNewUser::cboSDistId_Click()
{
    emptyText(m_cboSchool);
    m_cboSchool->setEnabled(false);
    const int code = tv::userGroupCode(groupText());
    // Group 5 picks no school: the school list stays closed, and saveNewContact looks the school
    // id up from the chosen district instead.
    if (code == 5)
        return;
    fill(m_cboSchool, tv::contactSchools(pickedValue(m_cboSDistId).toInt(), gGlobalParam.ReportYear),
         QStringLiteral("school"), QStringLiteral("school_id"));
    // Group 3 has its school list filled but cannot open it, so with nothing chosen its contact is
    // saved with school id 0.
    m_cboSchool->setEnabled(code != 3 && code != 2 && code != 5);
}

bool frmNewUser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_txtContact)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter moves on like Tab and is swallowed here, so the dialog does not see it. In edit
        // mode the group is locked, so the focus goes straight to the phone.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (m_mode == kEdit)
                m_txtPhone->setFocus(Qt::TabFocusReason);
            else if (m_cboUserGroup->isEnabled())
                m_cboUserGroup->setFocus(Qt::TabFocusReason);
            return true;
        }
        const QString text = key->text();
        // Keys such as Backspace or Ctrl+V carry no text or a control character, and so pass to
        // the box. Pasted text is therefore not tested here but in bValidateContact.
        if (!text.isEmpty() && text[0].isPrint()) {
            const QString refused = refusedWhenTyped(text);
            if (!refused.isEmpty()) {
                refuseTyped(refused);
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyRelease) {
        // The tip stands beside the box after each key, placed anew.
        showNameRefusal();
    } else if (event->type() == QEvent::InputMethod) {
        // Composed text (a dead key, an input method) is held to the rule of typed keys: what
        // the keys could not type is left out, and the box says so.
        auto* composed = static_cast<QInputMethodEvent*>(event);
        const QString commit = composed->commitString();
        const QString refused = refusedWhenTyped(commit);
        if (!refused.isEmpty()) {
            QString kept;
            for (QChar c : commit)
                if (typeableInName(c))
                    kept += c;
            // The range to be replaced is passed on unchanged; just the inserted text shrinks.
            // Composing "aéb" inserts "ab", and the refusal names the é.
            composed->setCommitString(kept, composed->replacementStart(), composed->replacementLength());
            // The box takes what is left first, so its edit does not clear the refusal.
            static_cast<QObject*>(m_txtContact)->event(composed);
            // Calling event() directly goes round the event filters, so this code is not entered
            // again. Returning true then keeps the same event from reaching the box a second time.
            refuseTyped(refused);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString frmNewUser::refusedWhenTyped(const QString& text)
{
    // Returns the first character that cannot be typed, a surrogate pair whole so that it can be
    // named by its full code, or an empty text when everything passes.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!typeableInName(text.at(i)))
            return text.mid(i, text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1);
    return {};
}

void frmNewUser::refuseTyped(const QString& character)
{
    setNameRefusal(shownCharacter(character) + QStringLiteral(" cannot be typed in Contact Name. ") + kNameTakes);
}

void frmNewUser::setNameRefusal(const QString& why)
{
    // Repeating the same refusal leaves text and style alone and just places the tip anew.
    if (why == m_nameRefusal)
        return showNameRefusal();
    m_nameRefusal = why;
    // An empty reason means no refusal: the box gets back its normal tip and its plain border.
    m_txtContact->setToolTip(why.isEmpty() ? kNameTakes : why);
    m_txtContact->setStyleSheet(why.isEmpty() ? QString() : QStringLiteral("QLineEdit { border: 2px solid #c00000; }"));
    if (why.isEmpty())
        m_nameTip->hide();
    showNameRefusal();
}

void frmNewUser::showNameRefusal()
{
    if (m_nameRefusal.isEmpty() || !m_txtContact->isVisible()) {
        m_nameTip->hide();
        return;
    }
    // Beside the box, at its height, on the right where the screen has room, else left of the
    // dialog: never over the boxes below it (before, a tip too wide for the screen started at
    // its left edge, over User Group).
    const QRect box(m_txtContact->mapToGlobal(QPoint(0, 0)), m_txtContact->size());
    const QRect desk = screen()->availableGeometry();
    constexpr int gap = 6;
    constexpr int readable = 200;
    const int wanted = 320;
    // With a screen ending at 1919 and the box at 1700, 213 pixels are left on the right, enough
    // for a tip 213 wide from 1707 to 1919. With the box ending at 1800 just 113 are left; a
    // dialog starting at 1400 then has 1394 on its left, and the tip takes 320 pixels from 1074.
    const int roomRight = desk.right() - box.right() - gap;
    const int roomLeft = frameGeometry().left() - desk.left() - gap;
    const bool right = roomRight >= readable || roomRight >= roomLeft;
    const int width = std::max(120, std::min(wanted, right ? roomRight : roomLeft));
    m_nameTip->setText(m_nameRefusal);
    // The text must be set before this, because the height for a given width depends on how the
    // words wrap.
    m_nameTip->setFixedSize(width, m_nameTip->heightForWidth(width));
    const int left = right ? box.right() + 1 + gap : frameGeometry().left() - gap - width;
    // Keeps the tip on the screen from top to bottom. On a screen whose last row is 1079, a tip 60
    // high starts at 1020 at the latest, even if the box is at 1050.
    const int top = std::max(desk.top(), std::min(box.top(), desk.bottom() + 1 - m_nameTip->height()));
    m_nameTip->move(left, top);
    m_nameTip->show();
    m_nameTip->raise();
}

void frmNewUser::moveEvent(QMoveEvent* event)
{
    // The tip is placed in screen coordinates, so it has to be placed anew when the dialog moves.
    QDialog::moveEvent(event);
    if (m_nameTip && m_nameTip->isVisible())
        showNameRefusal();
}

void frmNewUser::hideEvent(QHideEvent* event)
{
    // A window of the dialog's own does not go with it by itself.
    if (m_nameTip)
        m_nameTip->hide();
    QDialog::hideEvent(event);
}

bool frmNewUser::bValidateContact()
{
    // The checks run in order and stop at the first failure, so the user sees one message at a
    // time. The name is tested without its outer blanks, as it will be saved.
    const QString name = m_txtContact->text().trimmed();
    auto fail = [](const QString& text, QWidget* focus, tv::PromptIcon icon = tv::PromptIcon::Information) {
        tv::showMessage(text, icon);
        if (focus)
            focus->setFocus();
        return false;
    };
    if (name.isEmpty())
        return fail(QStringLiteral("Contact Name cannot be blank"), nullptr);
    if (name.at(0).isDigit()) {
        tv::showMessage(QStringLiteral("The first letter in the Contact Name field must be a character"),
                        tv::PromptIcon::Critical);
        // The trimmed name is put back so that the selection covers just what was tested. setText
        // does not count as an edit, so a refusal on show is not cleared by it.
        m_txtContact->setText(name);
        m_txtContact->selectAll();
        m_txtContact->setFocus();
        return false;
    }
    if (groupText().isEmpty())
        return fail(QStringLiteral("User Group cannot be blank "), m_cboUserGroup);
    // An existing contact has no pickers to fill in: its county, district and school stand in the
    // display boxes.
    if (m_mode != kEdit && m_mode != kImportContact) {
        if (m_cboCounty->currentText().isEmpty())
            return fail(QStringLiteral("County name cannot be blank "), m_cboCounty);
        if (m_cboSDistId->currentText().isEmpty())
            return fail(QStringLiteral("District name cannot be blank "), m_cboSDistId);
        if (groupText() == QLatin1String("Charter School") && m_cboSchool->currentText().isEmpty())
            return fail(QStringLiteral("School name cannot be blank "), m_cboSchool);
    }
    const QString phone = maskedDigits(m_txtPhone);
    if (phone.isEmpty())
        return fail(QStringLiteral("Phone field cannot be blank "), m_txtPhone);
    // The area code is optional in the mask but required here: 555-0123 alone gives 7 digits and
    // is refused. The extension may stay empty.
    if (phone.size() < 10)
        return fail(QStringLiteral("Incomplete phone number"), nullptr);
    const QString fax = maskedDigits(m_txtFax);
    // The fax may be left blank, but once begun it needs its ten digits.
    if (!fax.isEmpty() && fax.size() < 10)
        return fail(QStringLiteral("Incomplete FAX number"), nullptr);
    if (!tv::CharacterAsciiKeyCheck(name)) {
        // The box and the first character it cannot hold are named, and that character selected.
        const auto [character, position] = firstRefusedCharacter(name);
        tv::showMessage(QStringLiteral("Invalid data entry: Contact Name cannot hold %1 (character %2 of the name).\n")
                            .arg(shownCharacter(character))
                            .arg(position) +
                        kNameTakes);
        // The box still holds the outer blanks, so the index in the trimmed name is shifted. With
        // two leading blanks and the character at index 3 of the name, the selection starts at 2 +
        // 3 = 5. Both index and length count UTF-16 units, as setSelection does.
        const qsizetype at = m_txtContact->text().indexOf(name) + name.indexOf(character);
        m_txtContact->setFocus();
        m_txtContact->setSelection(int(at), int(character.size()));
        return false;
    }
    return true;
}

void frmNewUser::cmdSave_Click()
{
    tv::runAction(kModule, QStringLiteral("cmdSave_Click"), [this] {
        // The read-only view hides this button, so everything but edit mode is a new contact.
        if (m_mode == kEdit)
            saveEdit();
        else
            saveNewContact();
    });
}

void frmNewUser::saveNewContact()
{
    if (!bValidateContact())
        return;
    const QString name = m_txtContact->text().trimmed();
    // Tested before anything is written, and the editor stays open so that the user can choose
    // another name.
    if (tv::contactNameUsed(name)) {
        critical(kNameUsed);
        return;
    }
    tv::NewContact contact;
    contact.name = name;
    contact.userGroup = tv::userGroupCode(groupText());
    contact.countyId = pickedValue(m_cboCounty);
    contact.districtId = pickedValue(m_cboSDistId);
    // A chosen school wins. Without one, group 5 gets the id that selpaSchoolId finds for its
    // district and county, and the other groups get 0.
    if (!m_cboSchool->currentText().isEmpty())
        contact.schoolId = pickedValue(m_cboSchool);
    else if (contact.userGroup == 5)
        contact.schoolId = tv::selpaSchoolId(contact.districtId.toInt(), m_cboSDistId->currentText(),
                                             contact.countyId.toInt(), gGlobalParam.ReportYear);
    else
        contact.schoolId = 0;
    // Phone and fax are handed over as bare digits, without the mask's punctuation; a blank fax
    // becomes an empty text.
    contact.phone = maskedDigits(m_txtPhone);
    contact.fax = maskedDigits(m_txtFax);
    contact.email = m_txtEmail->text();
    tv::addContact(contact);
    m_saved = true;
    CloseContactEditor();
}

void frmNewUser::saveEdit()
{
    if (!bValidateContact())
        return;
    const QString name = m_txtContact->text().trimmed();
    // The contact may keep its own name, also with a change of case: "Ann Lee" can become "ANN
    // LEE" although the name is already in use.
    if (tv::contactNameUsed(name) && name.toUpper() != m_previousName.trimmed().toUpper()) {
        critical(kNameUsed);
        return;
    }
    tv::ContactEdit edit;
    edit.id = gGlobalParam.logonUserid;
    edit.previousName = m_previousName;
    edit.name = name;
    edit.phone = maskedDigits(m_txtPhone);
    edit.fax = maskedDigits(m_txtFax);
    edit.email = m_txtEmail->text();
    // On failure the editor stays open, and the user name in the global context and on the main
    // window is left as it was.
    if (!tv::saveContactEdit(edit)) {
        tv::showMessage(QStringLiteral("The logged-on contact is no longer in the database; nothing was saved."),
                        tv::PromptIcon::Warning);
        return;
    }
    m_saved = true;
    gGlobalParam.Username = name;
    if (frmMain* main = frmMain::instance())
        main->setUserPanel(gGlobalParam.Username.trimmed());
    CloseContactEditor();
}

void frmNewUser::CloseContactEditor()
{
    // The name is stored before accept(), because accept() runs done(), which brings back the
    // logon screen. In the other modes the name is left alone.
    if (m_mode != kEdit && m_mode != kImportContact)
        strNewContactName = m_txtContact->text().trimmed();
    accept();
}

void frmNewUser::done(int result)
{
    // OK, Cancel, Escape and the window's close button end here, through accept() or reject(), so
    // the work on closing is done whichever is used.
    if (m_mode != kEdit && m_mode != kImportContact) {
        // Whichever way a new contact's editor closes, the logon screen comes back.
        tv::showLogon();
        QDialog::done(result);
        return;
    }
    QDialog::done(result);
    // Enables the main window whether or not this dialog disabled it, so the "Update User" case
    // needs no flag of its own.
    if (frmMain* main = frmMain::instance())
        main->setEnabled(true);
    tv::pumpEvents();
}

frmNewUser* frmNewUser::showNewUser()
{
    // The mode must be set before the constructor reads it.
    strUserMode = kNewUser;
    auto* editor = new frmNewUser;
    // The editor is not modal and deletes itself after finished. The caller may use the returned
    // pointer while the dialog is open, but must neither delete it nor keep it after that.
    connect(editor, &QDialog::finished, editor, &QObject::deleteLater);
    editor->show();
    editor->raise();
    editor->activateWindow();
    return editor;
}

void frmNewUser::mnuTools_UserInfo_Click(const clsGlobalParam& mainContext, QWidget* parent)
{
    tv::runAction(QStringLiteral("frmMain"), QStringLiteral("mnuTools_UserInfo_Click"), [&] {
        // The county of the global context has to match that of the main window's own context;
        // otherwise the user is told and no editor opens.
        if (gGlobalParam.CountyID != mainContext.CountyID) {
            critical(kOtherCounty);
            return;
        }
        strUserMode = kEdit;
        // Without a parent: the "Update User" case disables the main window, and a child
        // window would be disabled with it.
        frmNewUser editor;
        if (parent) {
            // The size must be settled before centring. With the parent's centre at (960, 540) and
            // an editor of 400 by 300, whose own centre is (199, 149), the window goes to (761,
            // 391).
            editor.adjustSize();
            editor.move(parent->frameGeometry().center() - editor.rect().center());
        }
        tv::PromptService::instance().execDialog(editor);
    });
}

void frmNewUser::mnuTools_ContactInfo_Click(const clsGlobalParam& mainContext, const std::optional<QVariantMap>& leaRow,
                                            QWidget* parent)
{
    tv::runAction(QStringLiteral("frmMain"), QStringLiteral("mnuTools_ContactInfo_Click"), [&] {
        // Without a current row in the LEA list the menu command does nothing, not even a message.
        if (!leaRow)
            return;
        if (gGlobalParam.CountyID != mainContext.CountyID) {
            critical(kOtherCounty);
            return;
        }
        strUserMode = kImportContact;
        // The contact is looked up by the row's three ids for the current report year and period.
        // Nothing found ends in a message, and no viewer opens.
        const std::optional<tv::Recordset> carried =
            tv::importedContact(leaRow->value(QStringLiteral("county_id")), leaRow->value(QStringLiteral("district_id")),
                                leaRow->value(QStringLiteral("school_id")), gGlobalParam.ReportYear,
                                gGlobalParam.ReportPeriod);
        if (!carried) {
            tv::showMessage(QStringLiteral("Contact Information is not available for the selected LEA."));
            return;
        }
        ContactView view;
        view.ContactName = textOf(carried->value(QStringLiteral("CONTACT")));
        // The group comes from the global context and the county name from the LEA row; the other
        // texts come from the contact found, with nulls turned into empty texts.
        view.UserGroup = QString::number(gGlobalParam.UserGroup);
        view.County = leaRow->value(QStringLiteral("county_name")).toString();
        view.SDist = textOf(carried->value(QStringLiteral("SCHOOL_DISTRICT_NAME")));
        view.School = textOf(carried->value(QStringLiteral("SCHOOL_NAME")));
        view.Phone = textOf(carried->value(QStringLiteral("PHONE")));
        view.Fax = textOf(carried->value(QStringLiteral("FAX")));
        view.Email = textOf(carried->value(QStringLiteral("EMAIL")));
        // This one can have a parent, unlike the editor above: the view does not call OnFormOpen,
        // so the main window is not disabled beneath it.
        frmNewUser viewer(parent, view);
        tv::PromptService::instance().execDialog(viewer);
    });
}
