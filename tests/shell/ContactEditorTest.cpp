/*
 * Drives the contact editor by clicks, typed keys and composed text, and checks the messages, the
 * boxes and the rows written to the database. The first fixture opens it from the logon screen for
 * a new contact; the second seeds export-file rows, logs on and opens it from the main window's
 * menu. Most tests fill in valid entries, spoil or change one, press the save button and compare
 * CONTACTS before and after. A handler for a menu dialog has to be queued before the menu item is
 * triggered, because it runs while the dialog is shown. Messages collect in prompts().asked, so
 * tests clear it where they count anew.
 */
#include "LogonTestSupport.h"

#include "core/clsGlobalParam.h"
#include "shell/MainMenus.h"
#include "shell/frmLogon.h"
#include "shell/frmMain.h"
#include "shell/frmNewUser.h"
#include "shell/modShell.h"
#include "support/NamedEntries.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QScreen>
#include "platform/ElidedTexts.h"

using shelltest::ShellTest;

namespace {

// Its helpers also serve the User Information tests, which derive from it. The protected ones are
// reached from the lambdas of the refusal cases through the fixture passed to them.
class ContactEditorTest : public ShellTest {
protected:
    // The editor for a new contact, opened from the logon screen's "&New User".
    frmNewUser* openNewUser()
    {
        frmLogon* logon = tv::showLogon();
        QTest::mouseClick(logon->cmdNewUser(), Qt::LeftButton);
        // Carries out pending deleteLater calls now, so that a window closed by the click is gone
        // before the visible editor is looked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return visibleEditor();
    }

    static void type(QLineEdit* box, const QString& text) { tvtest::retype(box, text); }

    // Compared before and after a save: an unchanged count shows that a refused entry wrote no
    // row.
    int contactCount() { return m_db->connection().scalar("select count(*) from CONTACTS").toInt(); }

    // The whole row by column name, or an empty map when no contact has this name. Tests use the
    // empty map to show that nothing was stored, so they check for it before reading values.
    QVariantMap contactRow(const QString& name)
    {
        tv::Recordset rs = m_db->connection().query("select * from CONTACTS where CONTACT = ?", {name});
        QVariantMap row;
        if (!rs.eof())
            for (const QString& f : rs.fieldNames())
                row.insert(f, rs.value(f));
        return row;
    }

    // The order matters: picking a user group empties county, district and school, and the
    // district can be picked only once the county is set. Fax, e-mail and school stay unfilled, as
    // a School District contact needs none of them.
    void fillValid(frmNewUser* editor, const QString& name = QStringLiteral("Pat Quill"))
    {
        type(editor->txtContact(), name);
        pick(editor->cboUserGroup(), QStringLiteral("School District"));
        pick(editor->cboCounty(), QStringLiteral("Tallyvane Sample"));
        pick(editor->cboSDistId(), QStringLiteral("Millrace Valley Unified"));
        type(editor->txtPhone(), QStringLiteral("9165550100"));
    }
};

TEST_F(ContactEditorTest, AddsAContactOfEachUserGroup)
{
    // One user group with what the user picks for it and what the CONTACTS row must then hold. A
    // null district means that the program sets the county office itself; a null school is stored
    // as 0.
    struct Case {
        const char* group;
        int code;
        const char* district;  // picked; nullptr when the county office is set for the user
        const char* school;     // picked; nullptr when none is asked
        int districtId;
        int schoolId;
        const char* districtLabel;
    };
    // In the order of the list box, which is not the order of the codes: County Auditor comes
    // second but is stored as 7. The SELPA case also expects the district label to change.
    const Case cases[] = {
        {"County Office", 2, nullptr, nullptr, 10577, 0, "School District"},
        {"County Auditor", 7, nullptr, nullptr, 10577, 0, "School District"},
        {"School District", 3, "Larkspur Hollow Elementary", nullptr, 72610, 0, "School District"},
        {"Charter School", 4, "Cedarbrook Joint Unified", "Bright Meadow Charter", 72630, 5730011, "School District"},
        {"SELPA", 5, "Tallyvane Sample SELPA", nullptr, 57500, 0, "SELPA AU"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        frmNewUser* editor = openNewUser();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(gGlobalParam.FormNo, 0);
        QStringList groups;
        for (int i = 0; i < editor->cboUserGroup()->count(); ++i)
            groups << editor->cboUserGroup()->itemText(i);
        EXPECT_EQ(groups, QStringList({"County Office", "County Auditor", "School District", "Charter School", "SELPA"}));
        EXPECT_FALSE(editor->cboCounty()->isEnabled());

        // Gives "New Person A" to "New Person E", one for each round, since a name already in use
        // would be refused.
        const QString name = QStringLiteral("New Person %1").arg(QChar('A' + n++));
        // Typed with blanks around it, while the row is later looked up by the bare name, so the
        // row is found only if the editor trimmed it.
        type(editor->txtContact(), QStringLiteral("  ") + name + QStringLiteral("  "));
        pick(editor->cboUserGroup(), QLatin1String(c.group));
        EXPECT_EQ(editor->Label3()->text(), QLatin1String(c.districtLabel));
        EXPECT_TRUE(editor->cboCounty()->isEnabled());
        EXPECT_FALSE(editor->cboSchool()->isEnabled());
        pick(editor->cboCounty(), QStringLiteral("Tallyvane Sample"));
        // With a district in the case, the box is open for a pick. Otherwise it is filled with the
        // county office and locked, and the stored district must be 10577.
        if (c.district) {
            EXPECT_TRUE(editor->cboSDistId()->isEnabled());
            pick(editor->cboSDistId(), QLatin1String(c.district));
        } else {
            EXPECT_FALSE(editor->cboSDistId()->isEnabled()) << "the county office is the district";
            const QString office = QStringLiteral("Tallyvane Sample County Office of Education");
            EXPECT_EQ(editor->cboSDistId()->currentText(), office);
            // The fault: the box showed "Tallyvane Sample County Office of Educati", cut mid-word.
            const QString shown = tv::shownText(*editor->cboSDistId());
            // Either the whole name or a text ending in an ellipsis is right. The next check
            // demands that the box be too narrow here, so that the ellipsis is really put to the
            // test.
            EXPECT_TRUE(shown == office || shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_NE(shown, office) << "the box is wide enough: the case shows no ellipsis";
            EXPECT_EQ(editor->cboSDistId()->toolTip(), office);
        }
        // The school box opens only for the group that needs a school, and only after its district
        // is picked; it was still disabled when the group alone had been chosen.
        EXPECT_EQ(editor->cboSchool()->isEnabled(), c.school != nullptr);
        if (c.school)
            pick(editor->cboSchool(), QLatin1String(c.school));
        type(editor->txtPhone(), QStringLiteral("9165550100"));
        type(editor->txtFax(), QStringLiteral("9165550199"));
        type(editor->txtEmail(), QStringLiteral("person@example.org"));
        QTest::mouseClick(editor->cmdSave(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A refused save would have left a message here, so an empty list shows that the entries
        // were accepted.
        EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();

        const QVariantMap row = contactRow(name);
        ASSERT_FALSE(row.isEmpty()) << "stored trimmed";
        EXPECT_EQ(row.value("USER_GROUP").toInt(), c.code);
        EXPECT_EQ(row.value("COUNTY_ID").toInt(), 57);
        EXPECT_EQ(row.value("SCHOOL_DISTRICT_ID").toInt(), c.districtId);
        EXPECT_EQ(row.value("SCHOOL_ID").toInt(), c.schoolId);
        // toInt() gives 0 for null as well, so the check before this one cannot tell a stored 0
        // from a missing value.
        EXPECT_FALSE(row.value("SCHOOL_ID").isNull());
        EXPECT_EQ(row.value("PHONE").toString(), QStringLiteral("9165550100"));
        EXPECT_EQ(row.value("FAX").toString(), QStringLiteral("9165550199"));
        EXPECT_EQ(row.value("EMAIL").toString(), QStringLiteral("person@example.org"));
        EXPECT_EQ(row.value("FISCAL_YEAR").toInt(), 2003);

        // The logon screen comes back with the new contact chosen.
        frmLogon* logon = visibleLogon();
        ASSERT_NE(logon, nullptr);
        EXPECT_EQ(logon->dcmUser()->currentText(), name);
        // The new name is handed to the logon screen through this global, which must be empty
        // again so that it does not carry over to the next round.
        EXPECT_TRUE(strNewContactName.isEmpty());
        // The next round opens the logon screen and the editor afresh, so this round's windows
        // must be gone.
        closeWindows();
    }
}

TEST_F(ContactEditorTest, CharterDistrictsAndSchoolsFollowThePicks)
{
    frmNewUser* editor = openNewUser();
    ASSERT_NE(editor, nullptr);
    pick(editor->cboUserGroup(), QStringLiteral("Charter School"));
    pick(editor->cboCounty(), QStringLiteral("Tallyvane Sample"));
    QStringList districts;
    for (int i = 0; i < editor->cboSDistId()->count(); ++i)
        districts << editor->cboSDistId()->itemText(i);
    const QStringList named{"Cedarbrook Joint Unified", "Larkspur Hollow Elementary", "Millrace Valley Unified",
                            "Tallyvane Sample County Office of Education", "Tallyvane Union High"};
    EXPECT_EQ(tvtest::namedEntries(districts, named), named);
    pick(editor->cboSDistId(), QStringLiteral("Larkspur Hollow Elementary"));
    QStringList schools;
    for (int i = 0; i < editor->cboSchool()->count(); ++i)
        schools << editor->cboSchool()->itemText(i);
    // The exact list: the school box holds the charter schools of the picked district and none of
    // another, such as Bright Meadow Charter of Cedarbrook.
    EXPECT_EQ(schools, QStringList{"Riverstone Academy Charter"});

    // Another group empties county, district and school.
    pick(editor->cboUserGroup(), QStringLiteral("School District"));
    // The county just picked goes too, although both groups use one, so a change of group means
    // picking all three again.
    EXPECT_TRUE(editor->cboCounty()->currentText().isEmpty());
    EXPECT_TRUE(editor->cboSDistId()->currentText().isEmpty());
    EXPECT_TRUE(editor->cboSchool()->currentText().isEmpty());
    EXPECT_FALSE(editor->cboSchool()->isEnabled());
}

TEST_F(ContactEditorTest, RefusesBadInputWithItsMessage)
{
    // One spoiled entry with the exact text and title of the message it must bring. The change
    // gets the fixture as well as the editor, because some cases type through its helper.
    struct Case {
        const char* what;
        std::function<void(ContactEditorTest&, frmNewUser*)> change;
        const char* message;
        const char* title;
    };
    auto setName = [](const char* text) {
        // setText goes round the filter on typed keys, so these cases reach the check made on
        // saving. The lambda keeps only the pointer, which stays valid because the texts are
        // literals.
        return [text](ContactEditorTest&, frmNewUser* e) { e->txtContact()->setText(QLatin1String(text)); };
    };
    // Each case starts from valid entries, so its one gap decides the message. Some gaps come from
    // the list boxes themselves: picking SELPA again empties the county. In "Pat-Quill" the dash
    // has index 3 and is reported as character 4, counted from 1.
    const Case cases[] = {
        {"empty name", setName(""), "Contact Name cannot be blank", "Tallyvane"},
        {"blank name", setName("    "), "Contact Name cannot be blank", "Tallyvane"},
        {"name starting with a digit", setName("  7 Pat  "), "The first letter in the Contact Name field must be a character",
         "Tallyvane"},
        {"no user group", [](ContactEditorTest&, frmNewUser* e) { e->cboUserGroup()->setCurrentIndex(-1); },
         "User Group cannot be blank ", "Tallyvane"},
        {"no county",
         [](ContactEditorTest&, frmNewUser* e) { pick(e->cboUserGroup(), QStringLiteral("SELPA")); },
         "County name cannot be blank ", "Tallyvane"},
        {"no district",
         [](ContactEditorTest&, frmNewUser* e) {
             // Picks the group and county again and stops there, which leaves the district as the
             // first empty entry.
             pick(e->cboUserGroup(), QStringLiteral("School District"));
             pick(e->cboCounty(), QStringLiteral("Tallyvane Sample"));
         },
         "District name cannot be blank ", "Tallyvane"},
        {"charter without school",
         [](ContactEditorTest&, frmNewUser* e) {
             // Goes one step further than the case before, so that only the school is left empty.
             pick(e->cboUserGroup(), QStringLiteral("Charter School"));
             pick(e->cboCounty(), QStringLiteral("Tallyvane Sample"));
             pick(e->cboSDistId(), QStringLiteral("Cedarbrook Joint Unified"));
         },
         "School name cannot be blank ", "Tallyvane"},
        {"no phone", [](ContactEditorTest& t, frmNewUser* e) { t.type(e->txtPhone(), QString()); },
         "Phone field cannot be blank ", "Tallyvane"},
        {"nine digits of phone", [](ContactEditorTest& t, frmNewUser* e) { t.type(e->txtPhone(), "916555010"); },
         "Incomplete phone number", "Tallyvane"},
        {"short fax", [](ContactEditorTest& t, frmNewUser* e) { t.type(e->txtFax(), "91655"); }, "Incomplete FAX number",
         "Tallyvane"},
        {"pasted dash", setName("Pat-Quill"),
         "Invalid data entry: Contact Name cannot hold \"-\" (character 4 of the name).\nContact Name takes the letters A "
         "to Z and a to z, the digits 0 to 9 and blanks, and begins with a letter.",
         "Tallyvane"},
        {"taken name in other letters", setName("jordan OKAFOR"),
         "Contact name already used. Please enter a different name.", "Tallyvane"},
    };
    // One count serves for the whole loop, because no refused case may add a row.
    const int before = contactCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmNewUser* editor = openNewUser();
        ASSERT_NE(editor, nullptr);
        // Valid entries first, then the spoiling change; the other way round the change would be
        // overwritten.
        fillValid(editor);
        c.change(*this, editor);
        // Leaves only the messages of the save to be counted. There must be exactly one, so the
        // checks stop at the first entry that fails.
        prompts().asked.clear();
        QTest::mouseClick(editor->cmdSave(), Qt::LeftButton);
        ASSERT_EQ(prompts().asked.size(), 1);
        EXPECT_EQ(prompts().asked[0].text, QLatin1String(c.message));
        EXPECT_EQ(prompts().asked[0].title, QLatin1String(c.title));
        EXPECT_TRUE(editor->isVisible()) << "the editor stays open with the input";
        EXPECT_EQ(contactCount(), before);
        if (QLatin1String(c.what) == QLatin1String("name starting with a digit")) {
            // "  7 Pat  " comes back trimmed and fully selected, so the next key typed replaces
            // it.
            EXPECT_EQ(editor->txtContact()->text(), QStringLiteral("7 Pat"));
            EXPECT_EQ(editor->txtContact()->selectedText(), QStringLiteral("7 Pat"));
        }
        closeWindows();
    }
    // An underscore cannot be typed but passes the final check.
    frmNewUser* editor = openNewUser();
    fillValid(editor);
    // Set directly, since a typed underscore would be dropped by the key filter. The row count
    // then rises by one, which shows that the check on saving is wider than the filter.
    editor->txtContact()->setText(QStringLiteral("Pat_Quill"));
    QTest::mouseClick(editor->cmdSave(), Qt::LeftButton);
    EXPECT_EQ(contactCount(), before + 1);
}

TEST_F(ContactEditorTest, NameBoxTakesLettersDigitsAndBlanksOnly)
{
    frmNewUser* editor = openNewUser();
    ASSERT_NE(editor, nullptr);
    editor->txtContact()->setFocus();
    QTest::keyClicks(editor->txtContact(), QStringLiteral("Ann-Marie_O'Neil 2"));
    // The hyphen, the underscore and the apostrophe are dropped one by one while the keys around
    // them stay, so 18 typed characters leave 15.
    EXPECT_EQ(editor->txtContact()->text(), QStringLiteral("AnnMarieONeil 2"));
    // Enter goes on to the user group list.
    QTest::keyClick(editor->txtContact(), Qt::Key_Return);
    // Enter moves the focus on and must not press the save button, so the editor is still open.
    EXPECT_EQ(editor->focusWidget(), editor->cboUserGroup());
    EXPECT_TRUE(editor->isVisible());
}

// The fault: "René" typed with a dead key passed the key filter as composed text and was refused at
// OK with "Invalid data entry" alone, and @ or a hyphen vanished as typed, without a sign.
TEST_F(ContactEditorTest, ComposedTextKeepsTheKeysRuleAndEveryRefusalSaysWhy)
{
    // The rule's wording is shared: alone it is the box's tool tip, and it also ends each refusal,
    // so both are compared with this one text.
    const QString takes = QStringLiteral("Contact Name takes the letters A to Z and a to z, the digits 0 to 9 and blanks, "
                                         "and begins with a letter.");
    frmNewUser* editor = openNewUser();
    ASSERT_NE(editor, nullptr);
    // The tip's place is compared in screen coordinates further down, so the window has to be on
    // the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    QLineEdit* name = editor->txtContact();
    EXPECT_EQ(name->toolTip(), takes) << "the box's own tip says which characters it takes";
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Ren"));
    // A dead key: the accent shows as the composition, then the letter is committed.
    QInputMethodEvent accent(QStringLiteral("\u00b4"), {});
    // Sends only the composition, the accent still waiting for its letter. Nothing is committed to
    // the box until the second event brings the finished letter.
    QCoreApplication::sendEvent(name, &accent);
    QInputMethodEvent letter;
    letter.setCommitString(QStringLiteral("\u00e9"));
    QCoreApplication::sendEvent(name, &letter);
    // The accented letter was dropped and the three typed before it kept; the refusal is then
    // given in three places: the editor's own text, the tool tip and the visible tip.
    EXPECT_EQ(name->text(), QStringLiteral("Ren"));
    const QString refusal = QStringLiteral("\"\u00e9\" cannot be typed in Contact Name. ") + takes;
    EXPECT_EQ(editor->nameRefusal(), refusal);
    EXPECT_EQ(name->toolTip(), refusal);
    ASSERT_TRUE(editor->nameTip()->isVisible());
    EXPECT_EQ(editor->nameTip()->text(), refusal);
    {
        // Beside the box, never over the boxes below it. The fault: it started at the screen's left
        // edge over User Group.
        const QRect tip = editor->nameTip()->frameGeometry();
        // Widget positions are relative to the parent, so the boxes are mapped to screen
        // coordinates before they are compared with the tip's frame.
        const QRect box(name->mapToGlobal(QPoint(0, 0)), name->size());
        QWidget* group = editor->cboUserGroup();
        const QRect below(group->mapToGlobal(QPoint(0, 0)), group->size());
        EXPECT_FALSE(tip.intersects(below)) << "over User Group";
        EXPECT_FALSE(tip.intersects(box)) << "over the name box";
        // Two places will do: right of the name box, or wholly left of the editor's window, where
        // the right side may lack room.
        EXPECT_TRUE(tip.left() > box.right() || tip.right() < editor->frameGeometry().left()) << "not beside the box";
        EXPECT_EQ(tip.top(), box.top());
        EXPECT_TRUE(editor->screen()->availableGeometry().contains(tip)) << "off the screen";
    }

    // A whole word committed at once keeps what the keys could type.
    QInputMethodEvent word;
    // Of the two committed letters, the accented one is dropped and the plain "e" kept, so "Ren"
    // becomes "Rene" and the refusal is still shown.
    word.setCommitString(QStringLiteral("\u00e9e"));
    QCoreApplication::sendEvent(name, &word);
    EXPECT_EQ(name->text(), QStringLiteral("Rene"));
    EXPECT_EQ(editor->nameRefusal(), refusal);

    // Typed keys the same way, each refusal shown after its key is let go.
    for (const char key : {'@', '-', '\''}) {
        // A click is a press and a release, so the refusal must outlast the release to be seen by
        // the checks that follow.
        QTest::keyClick(name, key);
        EXPECT_EQ(name->text(), QStringLiteral("Rene")) << key;
        EXPECT_EQ(editor->nameRefusal(), QStringLiteral("\"%1\" cannot be typed in Contact Name. ").arg(QLatin1Char(key)) + takes)
            << key;
        EXPECT_TRUE(editor->nameTip()->isVisible()) << key;
    }
    // The next key the box takes ends the refusal.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(editor->nameRefusal(), QString());
    EXPECT_EQ(name->toolTip(), takes);
    EXPECT_FALSE(editor->nameTip()->isVisible());
    // Puts back the letter that Backspace removed.
    QTest::keyClicks(name, QStringLiteral("e"));

    // Pasted, the accented name is refused at OK, naming the box and the letter, which is selected.
    fillValid(editor, QStringLiteral("Ren"));
    // With the old text selected the paste replaces it. Pasted text is not filtered as typed keys
    // are, so the accented letter stays in the box and only the save can refuse it.
    name->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("Ren\u00e9"));
    name->paste();
    ASSERT_EQ(name->text(), QStringLiteral("Ren\u00e9"));
    const int before = contactCount();
    prompts().asked.clear();
    QTest::mouseClick(editor->cmdSave(), Qt::LeftButton);
    ASSERT_EQ(prompts().asked.size(), 1);
    EXPECT_EQ(prompts().asked[0].text,
              QStringLiteral("Invalid data entry: Contact Name cannot hold \"\u00e9\" (character 4 of the name).\n") + takes);
    // The focus returns to the name box with just the refused letter selected, so typing the right
    // one replaces it.
    EXPECT_EQ(editor->focusWidget(), name);
    EXPECT_EQ(name->selectedText(), QStringLiteral("\u00e9"));
    EXPECT_EQ(contactCount(), before);

    // "Rene" is taken.
    tvtest::retype(name, QStringLiteral("Rene"));
    // The refusal left the editor open with its other entries, so correcting the name alone is
    // enough for this second save to add the contact.
    QTest::mouseClick(editor->cmdSave(), Qt::LeftButton);
    EXPECT_EQ(contactCount(), before + 1);
    EXPECT_FALSE(contactRow(QStringLiteral("Rene")).isEmpty());
}

TEST_F(ContactEditorTest, PhoneAndFaxKeepTheTypedDigits)
{
    frmNewUser* editor = openNewUser();
    ASSERT_NE(editor, nullptr);
    // A screen reader heard the empty boxes as their masks, "() - x" and "() -".
    const auto heard = [](QLineEdit* box) { return QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value); };
    // The accessible value of an empty box must be empty; once digits are in, it must be the same
    // masked text that is displayed.
    EXPECT_EQ(heard(editor->txtPhone()), QString());
    EXPECT_EQ(heard(editor->txtFax()), QString());
    // Fourteen digits: the first ten are the number and the last four the extension, 530 555 0122
    // x 1234. maskedDigits gives back the digits without the mask's signs.
    type(editor->txtPhone(), QStringLiteral("53055501221234"));
    EXPECT_EQ(editor->txtPhone()->displayText(), QStringLiteral("(530) 555-0122 x 1234"));
    EXPECT_EQ(heard(editor->txtPhone()), editor->txtPhone()->displayText());
    EXPECT_EQ(frmNewUser::maskedDigits(editor->txtPhone()), QStringLiteral("53055501221234"));
    // Twelve digits for a box that holds ten: 5305550191 is kept and the closing 99 is dropped.
    type(editor->txtFax(), QStringLiteral("530555019199"));
    EXPECT_EQ(editor->txtFax()->displayText(), QStringLiteral("(530) 555-0191"));
    EXPECT_EQ(frmNewUser::maskedDigits(editor->txtFax()), QStringLiteral("5305550191"));
}

// Logs on as a contact who already has export files, so an edit of the contact can be followed
// into both tables. Two export rows carry his name and one carries another contact's, which must
// never change.
class UserInformationTest : public ContactEditorTest {
protected:
    void SetUp() override
    {
        // Comes first, because the rows below are written to the database it prepares.
        ContactEditorTest::SetUp();
        tv::Connection& db = m_db->connection();
        for (const char* group : {"ATT", "REV"})
            db.execute("insert into EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                       "SCHOOL_DISTRICT_ID, SCHOOL_ID, CONTACT) values (?, 2003, 1, 57, 72630, 0, 'Jordan Okafor')",
                       {QLatin1String(group)});
        db.execute("insert into EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                   "SCHOOL_ID, CONTACT) values ('ATT', 2003, 1, 57, 72610, 0, 'Avery Lindqvist')");
        // Logs on after the export rows are in place and keeps the main window, which the tests
        // check for null before they use its menu.
        main = logOnAs(QStringLiteral("Jordan Okafor"));
    }

    QStringList exportContacts()
    {
        // Sorted by district and then form group, so the other contact's row for 72610 comes
        // first, followed by the ATT and REV rows for 72630. The tests compare lists in this
        // order.
        tv::Recordset rs = m_db->connection().query("select CONTACT from EXPORT_FILE_INFO where PERIOD_ID = 1 order by SCHOOL_DISTRICT_ID, FORM_GROUP_NAME");
        QStringList names;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            names << rs.value(0).toString();
        return names;
    }

    // Opens User Information and lets `edit` work in it while it is shown.
    void openUserInformation(std::function<void(frmNewUser&)> edit)
    {
        // Queued before the menu item is triggered, as the dialog is answered during that call. By
        // the time trigger() returns, the edit has run and the caller can check what it did.
        prompts().queueDialog([edit](QDialog& dialog) {
            auto& editor = static_cast<frmNewUser&>(dialog);
            // Shown by hand, because the handler stands in for the dialog's own loop; the clicks
            // and the visibility checks in the edits need a shown window.
            editor.show();
            edit(editor);
            // Hands on whatever result the clicked button set, so the program goes on as after a
            // real save or cancel.
            return editor.result();
        });
        main->menus().item(QStringLiteral("mnuTools_UserInfo"))->trigger();
    }

    frmMain* main = nullptr;
};

TEST_F(UserInformationTest, EditRenamesTheContactAndItsExportFilesTogether)
{
    ASSERT_NE(main, nullptr);
    bool mainEnabledWhileOpen = true;
    openUserInformation([&](frmNewUser& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("User Information"));
        EXPECT_FALSE(e.cboUserGroup()->isEnabled());
        EXPECT_EQ(e.cboUserGroup()->currentText(), QStringLiteral("School District"));
        // In this mode the county and district are plain text in place of list boxes, and the user
        // group is locked. isVisibleTo asks whether they show within the dialog, whatever the
        // state of the windows above it.
        EXPECT_TRUE(e.Combo1()->isVisibleTo(&e));
        EXPECT_FALSE(e.cboCounty()->isVisibleTo(&e));
        EXPECT_EQ(e.Combo1()->text(), QStringLiteral("Tallyvane Sample"));
        EXPECT_EQ(e.Combo2()->text(), QStringLiteral("Cedarbrook Joint Unified"));
        EXPECT_EQ(e.txtPhone()->displayText(), QStringLiteral("(530) 555-0122 x 1234"));
        mainEnabledWhileOpen = main->isEnabled();
        type(e.txtContact(), QStringLiteral("  Jordan Okafor Reyes "));
        type(e.txtFax(), QStringLiteral("9165550111"));
        QTest::mouseClick(e.cmdSave(), Qt::LeftButton);
    });
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
    // Both of the contact's export rows have the new name, trimmed like the contact's own, and the
    // other contact's row is untouched.
    EXPECT_EQ(exportContacts(), QStringList({"Avery Lindqvist", "Jordan Okafor Reyes", "Jordan Okafor Reyes"}));
    const QVariantMap row = contactRow(QStringLiteral("Jordan Okafor Reyes"));
    ASSERT_FALSE(row.isEmpty());
    // The same id as before: the row was updated and not replaced by a new one.
    EXPECT_EQ(row.value("id").toInt(), 2);
    EXPECT_EQ(row.value("FAX").toString(), QStringLiteral("9165550111"));
    EXPECT_EQ(row.value("USER_GROUP").toInt(), 3);
    // The logged-on name and the status bar follow the rename, so the program does not go on under
    // a name no longer in the table.
    EXPECT_EQ(gGlobalParam.Username, QStringLiteral("Jordan Okafor Reyes"));
    EXPECT_EQ(main->statusPanel(2)->text(), QStringLiteral("Jordan Okafor Reyes"));
    EXPECT_TRUE(main->isEnabled());
    EXPECT_TRUE(mainEnabledWhileOpen) << "a modal dialog needs no disabling";
}

TEST_F(UserInformationTest, EditKeepsItsOwnNameInOtherLettersButNotAnothers)
{
    ASSERT_NE(main, nullptr);
    openUserInformation([&](frmNewUser& e) {
        // First the name of another contact, which is refused and leaves the editor open, then the
        // contact's own name in capitals. Only one message is expected in all, so the second save
        // must pass the check for used names.
        type(e.txtContact(), QStringLiteral("Avery Lindqvist"));
        QTest::mouseClick(e.cmdSave(), Qt::LeftButton);
        EXPECT_TRUE(e.isVisible());
        type(e.txtContact(), QStringLiteral("JORDAN OKAFOR"));
        QTest::mouseClick(e.cmdSave(), Qt::LeftButton);
    });
    EXPECT_EQ(askedTexts(), QStringList{"Contact name already used. Please enter a different name."});
    EXPECT_FALSE(contactRow(QStringLiteral("JORDAN OKAFOR")).isEmpty());
    EXPECT_EQ(exportContacts(), QStringList({"Avery Lindqvist", "JORDAN OKAFOR", "JORDAN OKAFOR"}));
}

// Before: the export files were renamed even when the contact's own update failed.
TEST_F(UserInformationTest, AFailedUpdateLeavesTheExportFilesAsTheyWere)
{
    ASSERT_NE(main, nullptr);
    // The trigger aborts each update of CONTACTS, so the save fails at the contact itself while
    // the database stays readable for the checks.
    m_db->connection().execute("create trigger refuse_contact before update on CONTACTS "
                               "begin select raise(abort, 'contacts are read-only'); end");
    // Starts false, so the check below holds only if the handler ran and found the editor still
    // open after the failed save.
    bool stillOpen = false;
    openUserInformation([&](frmNewUser& e) {
        type(e.txtContact(), QStringLiteral("Jordan Renamed"));
        QTest::mouseClick(e.cmdSave(), Qt::LeftButton);
        stillOpen = e.isVisible();
    });
    ASSERT_FALSE(prompts().asked.isEmpty());
    EXPECT_EQ(prompts().asked[0].title, QStringLiteral("Exception"));
    EXPECT_TRUE(prompts().asked[0].text.contains(QStringLiteral("contacts are read-only")));
    EXPECT_TRUE(stillOpen);
    // The two tables change together or not at all, and the logged-on name too stays as it was.
    EXPECT_EQ(exportContacts(), QStringList({"Avery Lindqvist", "Jordan Okafor", "Jordan Okafor"}));
    EXPECT_EQ(gGlobalParam.Username, QStringLiteral("Jordan Okafor"));
}

TEST_F(UserInformationTest, AContactGoneFromTheDatabaseOpensAsUpdateUserAndSavesNothing)
{
    ASSERT_NE(main, nullptr);
    // Deleted after the logon, so the program still works under a contact whose row is gone; id 2
    // is the logged-on one.
    m_db->connection().execute("delete from CONTACTS where id = 2");
    // Starts true although false is expected, so the handler must have run. Unlike the ordinary
    // edit, this mode disables the main window while it is open.
    bool mainEnabledWhileOpen = true;
    openUserInformation([&](frmNewUser& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Update User"));
        EXPECT_TRUE(e.isUpdateUser());
        // All five groups are listed, as for a new contact, since there is no row to take a fixed
        // group from.
        EXPECT_EQ(e.cboUserGroup()->count(), 5);
        mainEnabledWhileOpen = main->isEnabled();
        // Every entry is valid, so the missing contact is the only reason left for refusing the
        // save.
        fillValid(&e, QStringLiteral("Jordan Again"));
        QTest::mouseClick(e.cmdSave(), Qt::LeftButton);
        EXPECT_TRUE(e.isVisible());
        // The refused save leaves the editor open, so it has to be cancelled for the main window
        // to be enabled again.
        QTest::mouseClick(e.cmdCancel(), Qt::LeftButton);
    });
    EXPECT_FALSE(mainEnabledWhileOpen);
    EXPECT_TRUE(main->isEnabled());
    EXPECT_EQ(askedTexts(), QStringList{"The logged-on contact is no longer in the database; nothing was saved."});
    EXPECT_TRUE(contactRow(QStringLiteral("Jordan Again")).isEmpty());
    // The export rows still carry the old name: neither the missing contact nor the refused save
    // touches them.
    EXPECT_EQ(exportContacts(), QStringList({"Avery Lindqvist", "Jordan Okafor", "Jordan Okafor"}));
}

TEST_F(UserInformationTest, AnLeaOfAnotherCountyRefusesBothContactCommands)
{
    ASSERT_NE(main, nullptr);
    // The contact logged on in county 57. Both the global county and the current LEA row are moved
    // to another one, so the two agree with each other but not with the logon.
    gGlobalParam.CountyID = 12;
    m_lists->lea = QVariantMap{{"county_id", "12"}, {"district_id", "1"}, {"school_id", "0"}, {"county_name", "Other"}};
    for (const char* item : {"mnuTools_UserInfo", "mnuTools_ContactInfo"}) {
        // Cleared in each round, so that each command has to give the message itself.
        prompts().asked.clear();
        main->menus().item(QLatin1String(item))->trigger();
        EXPECT_EQ(askedTexts(), QStringList{"Keep your Highlighted County to Logon County and try again."}) << item;
    }
    EXPECT_TRUE(prompts().dialogsShown.isEmpty());
}

TEST_F(UserInformationTest, ContactInformationShowsTheImportedContactReadOnly)
{
    ASSERT_NE(main, nullptr);
    // Without a current LEA row nothing happens.
    main->menus().item(QStringLiteral("mnuTools_ContactInfo"))->trigger();
    EXPECT_TRUE(prompts().asked.isEmpty());
    EXPECT_TRUE(prompts().dialogsShown.isEmpty());

    // Now there is a current LEA but no imported contact for it yet, so the command answers with a
    // message and opens no dialog.
    m_lists->lea = QVariantMap{{"county_id", "57"},
                               {"district_id", "72610"},
                               {"school_id", "0"},
                               {"county_name", "Tallyvane Sample"}};
    main->menus().item(QStringLiteral("mnuTools_ContactInfo"))->trigger();
    EXPECT_EQ(askedTexts(), QStringList{"Contact Information is not available for the selected LEA."});

    // The county, district, school, year and period are those of the current LEA and the logon, so
    // this row is the one found. The null school name and fax must appear as empty boxes, not as
    // errors.
    m_db->connection().execute(
        "insert into ImportContactInfo (county_id, school_district_id, school_id, FISCAL_YEAR, PERIOD_ID, "
        "SCHOOL_DISTRICT_NAME, SCHOOL_NAME, CONTACT, PHONE, FAX, EMAIL) values (57, 72610, 0, 2003, 1, "
        "'Larkspur Hollow Elementary', NULL, 'Lee Import', '5305550177', NULL, 'lee@example.org')");
    prompts().queueDialog([](QDialog& dialog) {
        auto& e = static_cast<frmNewUser&>(dialog);
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Contact Information"));
        EXPECT_EQ(e.txtContact()->text(), QStringLiteral("Lee Import"));
        EXPECT_EQ(e.cboUserGroup()->currentText(), QStringLiteral("School District"));
        EXPECT_EQ(e.Combo1()->text(), QStringLiteral("Tallyvane Sample"));
        EXPECT_EQ(e.Combo2()->text(), QStringLiteral("Larkspur Hollow Elementary"));
        EXPECT_TRUE(e.Combo3()->text().isEmpty());
        EXPECT_EQ(frmNewUser::maskedDigits(e.txtPhone()), QStringLiteral("5305550177"));
        EXPECT_TRUE(frmNewUser::maskedDigits(e.txtFax()).isEmpty());
        // The whole frame is disabled, which makes its boxes read-only, and OK is the only one of
        // the three buttons left.
        EXPECT_FALSE(e.Frame1()->isEnabled());
        // The dialog is not shown yet, so isVisible() would be false for each button; isHidden()
        // tells which ones were hidden on purpose.
        EXPECT_FALSE(e.cmdOK()->isHidden());
        EXPECT_TRUE(e.cmdSave()->isHidden());
        EXPECT_TRUE(e.cmdCancel()->isHidden());
        e.show();
        QTest::mouseClick(e.cmdOK(), Qt::LeftButton);
        return e.result();
    });
    // Removes the message of the try before, so the empty list at the end speaks for this one.
    prompts().asked.clear();
    main->menus().item(QStringLiteral("mnuTools_ContactInfo"))->trigger();
    // The dialogs were never cleared in this test, so a count of one also shows that the two
    // earlier tries opened none.
    EXPECT_EQ(prompts().dialogsShown.size(), 1);
    EXPECT_TRUE(prompts().asked.isEmpty());
    EXPECT_TRUE(main->isEnabled());
}

} // namespace
