/*
 * Drives the dialog that pairs a school or agency with a licensed institution, against a test
 * database, and checks its lists, hand entry, search and what Add Record hands back. A request
 * names the form, provider type and district; form 101 asks for both halves, form 100 for a school
 * alone, and the answer comes through choice(). Helpers imitate the user: a test fills the panels,
 * triggers Add Record, then reads the choice, the recorded prompts and the master tables. Answers
 * to nested dialogs are queued before the click that opens them.
 */
#include "PlacementsTestSupport.h"

#include "core/clsDataAccess.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "shell/DataCombo.h"
#include "shell/frmSearch.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace placementstest;

namespace {

frmNewRecNpsNpaLci::Request request(int formNo, int type = 0, int district = kMillrace)
{
    // The 57 is what selpaLocationOf gives for kMillrace in the last test. It stays the same when
    // a test passes another district.
    return {formNo, qint16(type), placementContext(district), 57};
}

// A pick in a list as a click makes it.
void pick(tv::DataCombo* combo, const QString& text)
{
    // Setting the text selects the entry and fills the boxes, but the user-added label follows
    // only the activated signal, so the signal is sent by hand.
    combo->setText(text);
    // A name missing from the list gives index -1. The assertion then leaves this helper only; the
    // calling test runs on.
    ASSERT_GE(combo->currentIndex(), 0) << text.toStdString();
    emit combo->activated(combo->currentIndex());
}

// Sends one key event per character, so the box's own handling of typing runs. That is what turns
// "9 OLD mill road" into "9 Old Mill Road".
void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QTest::keyClicks(box, text);
}

// Runs the query anew on each call, so counts taken before and after Add Record can be compared.
// The values fill the question marks in order.
int count(const QString& sql, const QVariantList& values)
{
    return clsDataAccess().GetRecordset(sql, values).recordCount();
}

// "Find" answered with a license number and a name.
void answerSearch(tvtest::ScriptedPrompts& prompts, const QString& code, const QString& name)
{
    // The answer runs later, inside the click that opens the search, so code and name are captured
    // by value. The cast below relies on the next dialog opened being the search.
    prompts.queueDialog([code, name](QDialog& dialog) {
        auto& search = static_cast<frmSearch&>(dialog);
        // OK follows the box edited last: the one holding text goes last.
        if (name.isEmpty()) {
            search.txtLciName->setText(name);
            search.txtcode->setText(code);
        } else {
            search.txtcode->setText(code);
            search.txtLciName->setText(name);
        }
        search.cmdOk->click();
        return int(dialog.result());
    });
}

} // namespace

TEST(PlacementDialogLists, ProviderListsByFormAndType)
{
    // Declared before the dialog, which reads its lists from the database while it is constructed,
    // and so also destroyed after it.
    tvtest::TestDatabase db;
    // The names in each case are samples, not the full list, so further seed rows do not break the
    // test. The second case asks for type 1 on form 100 and still expects schools: the type picks
    // agencies on form 101 only.
    struct Case {
        const char* what;
        int formNo;
        int type;
        QStringList in;
        QStringList out;
    } cases[] = {
        {"placement schools: state AV in any case or none", 101, 0,
         {"Bayview Learning School", "Cormorant Point Academy", "St. Brigid's Day School", "Thistledown School"},
         {"Sierra Crest School", "Meadowlark School", "Harborlight Academy"}},
        {"cost pool schools: every state", 100, 1,
         {"Bayview Learning School", "Sierra Crest School", "Meadowlark School", "Harborlight Academy"},
         {"Tidewater Speech Services"}},
        {"agencies", 101, 1, {"Brightpath Therapy Group", "Kestrel Hearing Services", "Tidewater Speech Services"},
         {"Bayview Learning School"}},
    };
    for (const Case& c : cases) {
        frmNewRecNpsNpaLci dialog(request(c.formNo, c.type));
        const QStringList entries = dialog.dcoNPSNPAName->entries();
        for (const QString& name : c.in)
            EXPECT_TRUE(entries.contains(name)) << c.what << ": " << name.toStdString();
        for (const QString& name : c.out)
            EXPECT_FALSE(entries.contains(name)) << c.what << ": " << name.toStdString();
        // The sort compares QStrings by character code, so capitals come before small letters. The
        // dialog's list has to come in that same order.
        QStringList sorted = entries;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(entries, sorted) << c.what;
    }
}

TEST(PlacementDialogLists, PickingFillsTheBoxesAndAClickTellsUserAdded)
{
    tvtest::TestDatabase db;
    frmNewRecNpsNpaLci dialog(request(101));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add New Record"));
    EXPECT_EQ(dialog.lblNPSNPA->text(), QStringLiteral("Select NPS Name"));
    EXPECT_EQ(dialog.lblNPSNPACode->text(), QStringLiteral("NPS Certification Code"));
    EXPECT_EQ(dialog.lblLci->text(), QStringLiteral("Select LCI Name"));
    // The pick sends the activated signal too, so both the boxes and the user-added label are
    // brought up to date.
    pick(dialog.dcoNPSNPAName, QStringLiteral("Bayview Learning School"));
    // Stored in capitals or lower case, addresses show with capital initials and states in capitals.
    EXPECT_EQ(dialog.txtCode1->text(), QStringLiteral("NPS-6120"));
    EXPECT_EQ(dialog.txtAddress1->text(), QStringLiteral("15 Harbor View Drive"));
    EXPECT_EQ(dialog.txtCity1->text(), QStringLiteral("Port Alder"));
    EXPECT_EQ(dialog.txtState1->text(), QStringLiteral("AV"));
    // This dialog is not shown, so isVisible would be false for every label. isVisibleTo tells
    // whether the label would appear once the dialog does.
    EXPECT_FALSE(dialog.lblUserAdded1->isVisibleTo(&dialog));
    pick(dialog.dcoNPSNPAName, QStringLiteral("Thistledown School"));
    EXPECT_TRUE(dialog.lblUserAdded1->isVisibleTo(&dialog));
    // A pick by code alone (no click) leaves the label as it was.
    dialog.dcoNPSNPAName->setText(QStringLiteral("Cormorant Point Academy"));
    EXPECT_EQ(dialog.txtCode1->text(), QStringLiteral("NPS-6133"));
    // This school has no state stored. The list for placements still offers it, since a missing
    // state counts as in state there.
    EXPECT_EQ(dialog.txtState1->text(), QString());
    EXPECT_TRUE(dialog.lblUserAdded1->isVisibleTo(&dialog));

    pick(dialog.dcoLCIName, QStringLiteral("St. Anne's Home"));
    EXPECT_EQ(dialog.txtcode2->text(), QStringLiteral("LCI-570077"));
    EXPECT_EQ(dialog.txtCity2->text(), QString());
    // While an institution is picked from the list its boxes only display the master's values, so
    // they stay disabled.
    EXPECT_FALSE(dialog.txtcode2->isEnabled());

    frmNewRecNpsNpaLci agencies(request(101, 1));
    EXPECT_EQ(agencies.lblNPSNPA->text(), QStringLiteral("Select NPA Name"));
    pick(agencies.dcoNPSNPAName, QStringLiteral("Kestrel Hearing Services"));
    EXPECT_EQ(agencies.txtCode1->text(), QStringLiteral("NPA-2420"));
    EXPECT_TRUE(agencies.lblUserAdded1->isVisibleTo(&agencies));
    // An agency is typed in by name and code alone: the four address boxes stay disabled after the
    // switch, unlike those of a school. The label shown for Kestrel goes away with the pick.
    agencies.Check1->click();
    EXPECT_TRUE(agencies.txtName1->isEnabled());
    for (QLineEdit* box : {agencies.txtAddress1, agencies.txtCity1, agencies.txtState1, agencies.txtZip1})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_FALSE(agencies.lblUserAdded1->isVisibleTo(&agencies));
}

TEST(PlacementDialogLists, NotListedSwitchesAPanelToHandEntry)
{
    tvtest::TestDatabase db;
    frmNewRecNpsNpaLci dialog(request(101));
    dialog.show();
    dialog.activateWindow();
    // hasFocus is true only in the active window, so the Enter checks below would fail without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    pick(dialog.dcoNPSNPAName, QStringLiteral("Bayview Learning School"));
    dialog.Check1->click();
    EXPECT_TRUE(dialog.bNewNpsNpa);
    EXPECT_FALSE(dialog.dcoNPSNPAName->isVisible());
    EXPECT_EQ(dialog.lblNPSNPA->text(), QStringLiteral("Enter NPS Name"));
    // Switching to hand entry clears the code of Bayview that the pick had filled in, so it can't
    // be stored with a typed name.
    EXPECT_EQ(dialog.txtCode1->text(), QString());
    // A school typed in on the placements screen is in state AV.
    EXPECT_EQ(dialog.txtState1->text(), QStringLiteral("AV"));
    EXPECT_FALSE(dialog.txtState1->isEnabled());
    type(dialog.txtAddress1, QStringLiteral("9 OLD mill road"));
    EXPECT_EQ(dialog.txtAddress1->text(), QStringLiteral("9 Old Mill Road"));
    // Enter moves on as the panel's order says: the city passes over the fixed state.
    dialog.txtCity1->setFocus();
    QTest::keyClick(dialog.txtCity1, Qt::Key_Return);
    EXPECT_TRUE(dialog.txtZip1->hasFocus());
    // The zip is the last box, and Enter there goes round to the name, the first one.
    QTest::keyClick(dialog.txtZip1, Qt::Key_Return);
    EXPECT_TRUE(dialog.txtName1->hasFocus());
    dialog.Check1->click();
    EXPECT_TRUE(dialog.dcoNPSNPAName->isVisible());
    EXPECT_EQ(dialog.txtAddress1->text(), QString());
    // Switching back empties the typed address but returns to the school picked before. The
    // institution panel below differs: its list comes back with nothing chosen.
    EXPECT_EQ(dialog.dcoNPSNPAName->text(), QStringLiteral("Bayview Learning School"));

    pick(dialog.dcoLCIName, QStringLiteral("Harbor House"));
    dialog.Check2->click();
    EXPECT_EQ(dialog.lblLci->text(), QStringLiteral("Enter LCI Name"));
    EXPECT_EQ(dialog.txtState2->text(), QStringLiteral("AV"));
    // Find works on the list of institutions, so it is off while one is typed in and comes back
    // with the list.
    EXPECT_FALSE(dialog.cmdFindLci->isEnabled());
    type(dialog.txtState2, QStringLiteral("x"));
    dialog.Check2->click();
    EXPECT_TRUE(dialog.cmdFindLci->isEnabled());
    EXPECT_EQ(dialog.dcoLCIName->text(), QString());
}

TEST(PlacementDialogSearch, FindsAnInstitutionByLicenseOrName)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    frmNewRecNpsNpaLci dialog(request(101));
    // The size of the whole list, kept to show later that a search without a hit restores it.
    const int all = dialog.dcoLCIName->count();

    // Queued before the click, because the click opens the search and does not return until it has
    // been answered.
    answerSearch(prompts.prompts(), QString(), QStringLiteral("St. Anne's Home"));
    dialog.cmdFindLci->click();
    EXPECT_EQ(dialog.dcoLCIName->text(), QStringLiteral("St. Anne's Home"));
    EXPECT_EQ(dialog.txtcode2->text(), QStringLiteral("LCI-570077"));

    answerSearch(prompts.prompts(), QStringLiteral("LCI-570090"), QString());
    dialog.cmdFindLci->click();
    EXPECT_EQ(dialog.dcoLCIName->text(), QStringLiteral("Harbor House"));

    // Both given: the list offers only the matching entry, none chosen.
    answerSearch(prompts.prompts(), QStringLiteral("LCI-570090"), QStringLiteral("Harbor House"));
    dialog.cmdFindLci->click();
    // Two criteria narrow the list instead of choosing from it: one entry is left and the user
    // still has to pick it.
    EXPECT_EQ(dialog.dcoLCIName->entries(), QStringList{QStringLiteral("Harbor House")});
    EXPECT_EQ(dialog.dcoLCIName->text(), QString());

    answerSearch(prompts.prompts(), QStringLiteral("LCI-000000"), QString());
    dialog.cmdFindLci->click();
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("Record not found.")));
    // The search before this one had cut the list to a single entry. After a miss all entries are
    // offered again.
    EXPECT_EQ(dialog.dcoLCIName->count(), all);
    // A search by license number alone looks through the whole list again.
    answerSearch(prompts.prompts(), QStringLiteral("LCI-570031"), QString());
    dialog.cmdFindLci->click();
    EXPECT_EQ(dialog.dcoLCIName->text(), QStringLiteral("Alder Creek Family Home"));
    // Of the five searches only the one for LCI-000000 tells the user anything; the other four
    // finish without a message.
    EXPECT_EQ(prompts->asked.size(), 1);
}

namespace {

// One Add Record: what the user does in the dialog, and what follows.
struct AddCase {
    const char* what;
    int formNo;
    int type;
    // Runs on the new dialog before Add Record. Hand entry has to be switched on by the check box
    // before typing, since the boxes are disabled until then.
    std::function<void(frmNewRecNpsNpaLci&)> fill;
    QString refusal;  // empty: the choice is handed back
    // Called only when refusal is empty. A case that expects a choice must supply it, as calling
    // an empty std::function throws.
    std::function<void(const NpsLciChoice&)> check;
};

void pickBoth(frmNewRecNpsNpaLci& d, const QString& provider, const QString& institution)
{
    pick(d.dcoNPSNPAName, provider);
    pick(d.dcoLCIName, institution);
}

} // namespace

// The expected refusals also fix the order of the checks: the first one that fails ends the
// attempt, so a case may leave later parts blank. Rows are added to the masters only after the
// last check has passed.
TEST(PlacementDialogAddRecord, ChecksInOrderAndAddsTypedEntriesOnlyWithTheWholeChoice)
{
    const QString millraceSchool = QStringLiteral("St. Brigid's Day School");
    const AddCase cases[] = {
        {"both picked", 101, 0,
         [](frmNewRecNpsNpaLci& d) { pickBoth(d, QStringLiteral("Cormorant Point Academy"), QStringLiteral("Harbor House")); },
         {},
         [](const NpsLciChoice& c) {
             EXPECT_EQ(c.NpsNpaName, QStringLiteral("Cormorant Point Academy"));
             EXPECT_EQ(c.NpsNpaCode, QStringLiteral("NPS-6133"));
             EXPECT_EQ(c.LciLicenseNumber, QStringLiteral("LCI-570090"));
             EXPECT_EQ(c.LciCity, QStringLiteral("Port Alder"));
             EXPECT_FALSE(c.UserAddedNpsNpa);
             // Nothing was typed here. The flag comes from the master, where Harbor House itself
             // is stored as user-added.
             EXPECT_TRUE(c.UserAddedLci);
             // A placement hands back no provider address, while the cost pool case below expects
             // one.
             EXPECT_TRUE(c.NpsAddress.isEmpty());
         }},
        {"no school picked", 101, 0, [](frmNewRecNpsNpaLci& d) { pick(d.dcoLCIName, QStringLiteral("Harbor House")); },
         QStringLiteral("NPS Name cannot be blank"), {}},
        {"no agency picked", 101, 1, [](frmNewRecNpsNpaLci& d) { pick(d.dcoLCIName, QStringLiteral("Harbor House")); },
         QStringLiteral("NPA Name cannot be blank"), {}},
        {"no institution picked", 101, 0,
         [](frmNewRecNpsNpaLci& d) { pick(d.dcoNPSNPAName, QStringLiteral("Cormorant Point Academy")); },
         QStringLiteral("LCI Name cannot be blank"), {}},
        {"typed school without code", 101, 0,
         [](frmNewRecNpsNpaLci& d) {
             d.Check1->click();
             // Neither code nor institution is given, and the code is what gets refused: the
             // provider's boxes are checked before the institution.
             type(d.txtName1, QStringLiteral("Osprey Nest School"));
         },
         QStringLiteral("NPS Certification Code cannot be blank"), {}},
        {"typed agency without code", 101, 1,
         [](frmNewRecNpsNpaLci& d) {
             d.Check1->click();
             type(d.txtName1, QStringLiteral("Osprey Therapy"));
         },
         QStringLiteral("NPA Certification Code cannot be blank"), {}},
        {"typed institution without license", 101, 0,
         [](frmNewRecNpsNpaLci& d) {
             pick(d.dcoNPSNPAName, QStringLiteral("Cormorant Point Academy"));
             d.Check2->click();
             type(d.txtName2, QStringLiteral("Gull Rock Home"));
         },
         QStringLiteral("LCI License Number cannot be blank"), {}},
        {"typed school already in the master", 101, 0,
         [](frmNewRecNpsNpaLci& d) {
             d.Check1->click();
             // The blank at the end must not hide the duplicate: the name is compared trimmed and
             // matches the stored one. The next case does the same with the code.
             type(d.txtName1, QStringLiteral("Bayview Learning School "));
             type(d.txtCode1, QStringLiteral("NPS-6120"));
             pick(d.dcoLCIName, QStringLiteral("Harbor House"));
         },
         QStringLiteral("NPS Name already exists"), {}},
        {"typed school already in the master, its code typed with a blank", 101, 0,
         [](frmNewRecNpsNpaLci& d) {
             d.Check1->click();
             type(d.txtName1, QStringLiteral("Bayview Learning School"));
             type(d.txtCode1, QStringLiteral("NPS-6120 "));
             pick(d.dcoLCIName, QStringLiteral("Harbor House"));
         },
         QStringLiteral("NPS Name already exists"), {}},
        {"typed agency already in the master", 101, 1,
         [](frmNewRecNpsNpaLci& d) {
             d.Check1->click();
             type(d.txtName1, QStringLiteral("Brightpath Therapy Group"));
             // No institution is chosen, yet the refusal is about the agency: looking it up in its
             // master comes before the check for a blank institution.
             type(d.txtCode1, QStringLiteral("NPA-2315"));
         },
         QStringLiteral("NPA Name already exists"), {}},
        {"typed institution already in the master", 101, 0,
         [](frmNewRecNpsNpaLci& d) {
             pick(d.dcoNPSNPAName, QStringLiteral("Cormorant Point Academy"));
             d.Check2->click();
             type(d.txtName2, QStringLiteral("St. Anne's Home"));
             type(d.txtcode2, QStringLiteral("LCI-570077"));
             // The address is part of the comparison with the master. Harbor House at another
             // address passes that check in a later test, so this one has to match as well; it is
             // compared after its capitals are set.
             type(d.txtAddress2, QStringLiteral("12 fern lane"));
         },
         QStringLiteral("LCI Name already exists"), {}},
        {"a pair the LEA holds", 101, 0,
         [millraceSchool](frmNewRecNpsNpaLci& d) { pickBoth(d, millraceSchool, QStringLiteral("Harbor House")); },
         QStringLiteral("Record already exists for this NPS & LCI combination"), {}},
        {"an agency pair the LEA holds", 101, 1,
         [](frmNewRecNpsNpaLci& d) {
             // The rule against a second row for the same pair holds for agencies too; only the
             // wording changes from NPS to NPA.
             pickBoth(d, QStringLiteral("Brightpath Therapy Group"), QStringLiteral("St. Anne's Home"));
         },
         QStringLiteral("Record already exists for this NPA & LCI combination"), {}},
        {"typed school and typed institution", 101, 0,
         [](frmNewRecNpsNpaLci& d) {
             d.Check1->click();
             // The apostrophe has to get through the lookups and the insert unharmed, and the
             // blank at the end shows where the name is trimmed.
             type(d.txtName1, QStringLiteral("O'Leary Academy "));
             type(d.txtCode1, QStringLiteral("NPS-9001"));
             type(d.txtAddress1, QStringLiteral("1 bay road"));
             type(d.txtCity1, QStringLiteral("port alder"));
             type(d.txtZip1, QStringLiteral("95501"));
             d.Check2->click();
             type(d.txtName2, QStringLiteral("Gull Rock Home"));
             type(d.txtcode2, QStringLiteral("LCI-570200"));
             type(d.txtAddress2, QStringLiteral("2 rock way"));
         },
         {},
         [](const NpsLciChoice& c) {
             // The placement keeps the name as typed; the master gets it trimmed.
             EXPECT_EQ(c.NpsNpaName, QStringLiteral("O'Leary Academy "));
             EXPECT_TRUE(c.UserAddedNpsNpa);
             EXPECT_TRUE(c.UserAddedLci);
             // No state was typed; AV is what hand entry puts in the box.
             EXPECT_EQ(c.LciState, QStringLiteral("AV"));
             // The typed "1 bay road" and "port alder" arrive as "1 Bay Road" and "Port Alder". A
             // user-added row carries -1 in its flag, not 1.
             EXPECT_EQ(count("SELECT * FROM QorNps WHERE NpsCode = ? AND NpsName = ? AND NpsAddress = ? AND "
                             "NpsCity = ? AND NpsState = 'AV' AND UserAdded = -1",
                             {"NPS-9001", "O'Leary Academy", "1 Bay Road", "Port Alder"}),
                       1);
             EXPECT_EQ(count("SELECT * FROM QorLci WHERE LciLicenseNumber = ? AND LciName = ? AND LciAddress = ? "
                             "AND UserAdded = -1",
                             {"LCI-570200", "Gull Rock Home", "2 Rock Way"}),
                       1);
         }},
        {"cost pool: a school picked", 100, 1,
         [](frmNewRecNpsNpaLci& d) { pick(d.dcoNPSNPAName, QStringLiteral("Sierra Crest School")); }, {},
         [](const NpsLciChoice& c) {
             EXPECT_EQ(c.NpsNpaName, QStringLiteral("Sierra Crest School"));
             // The cost pool choice carries the school's address and state, and no institution is
             // asked for.
             EXPECT_EQ(c.NpsAddress, QStringLiteral("900 Elm Avenue"));
             EXPECT_EQ(c.NpsState, QStringLiteral("NV"));
             EXPECT_FALSE(c.UserAddedLci);
         }},
        {"cost pool: a school typed in with its own state", 100, 0,
         [](frmNewRecNpsNpaLci& d) {
             d.Check1->click();
             type(d.txtName1, QStringLiteral("Pinecone School "));
             type(d.txtCode1, QStringLiteral("NPS-9100"));
             // On this form the state can be edited, where a placement fixes it to AV. Typed "nv"
             // comes back as "NV".
             type(d.txtState1, QStringLiteral("nv"));
         },
         {},
         [](const NpsLciChoice& c) {
             // Here the blank at the end of the typed name is gone, while the placement above
             // hands "O'Leary Academy " back with it.
             EXPECT_EQ(c.NpsNpaName, QStringLiteral("Pinecone School"));
             EXPECT_EQ(c.NpsState, QStringLiteral("NV"));
             EXPECT_TRUE(c.UserAddedNpsNpa);
             EXPECT_EQ(count("SELECT * FROM QorNps WHERE NpsCode = 'NPS-9100' AND UserAdded = -1", {}), 1);
         }},
    };
    for (const AddCase& c : cases) {
        // Each case gets its own database and prompts, so a school added by one case can't turn up
        // as a duplicate in the next.
        tvtest::TestDatabase db;
        tvtest::PromptScope prompts;
        // One total over the three master tables, enough to notice a row added to any of them.
        const int masters = count("SELECT NpsCode FROM QorNps", {}) + count("SELECT NpaCode FROM QorNpa", {}) +
                            count("SELECT LciName FROM QorLci", {});
        frmNewRecNpsNpaLci dialog(request(c.formNo, c.type));
        c.fill(dialog);
        dialog.cmdAddNew_Click();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(prompts->asked.isEmpty()) << c.what << ": " << prompts->asked.value(0).text.toStdString();
            // Has to stop here when there is no choice, since check dereferences it. It ends the
            // whole test, so the cases after it do not run.
            ASSERT_TRUE(dialog.choice().has_value()) << c.what;
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
            c.check(*dialog.choice());
        } else {
            // Exactly one message: a second would mean that the checks went on after the first
            // refusal.
            ASSERT_EQ(prompts->asked.size(), 1) << c.what;
            EXPECT_EQ(prompts->asked.first().text, c.refusal) << c.what;
            EXPECT_FALSE(dialog.choice().has_value()) << c.what;
            const int after = count("SELECT NpsCode FROM QorNps", {}) + count("SELECT NpaCode FROM QorNpa", {}) +
                              count("SELECT LciName FROM QorLci", {});
            EXPECT_EQ(after, masters) << c.what << ": a refused choice adds no master row";
        }
    }
}

// The fault: a blank institution was refused while the focus went back to the provider's list or its
// "Not listed", and nothing on the dialog said that a placement needs its institution.
TEST(PlacementDialogAddRecord, ABlankInstitutionTakesTheFocusToTheInstitutionItNeeds)
{
    // kind fills the %1 of the notice, so an agency request has to speak of an NPA placement and a
    // school request of an NPS one.
    struct Case {
        const char* what;
        int type;
        bool typedInstitution;
        const char* kind;
    } cases[] = {
        {"school picked, no institution", 0, false, "NPS"},
        {"school picked, institution not listed and left blank", 0, true, "NPS"},
        {"agency picked, no institution", 1, false, "NPA"},
    };
    for (const Case& c : cases) {
        tvtest::TestDatabase db;
        tvtest::PromptScope prompts;
        frmNewRecNpsNpaLci dialog(request(101, c.type));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog)) << c.what;
        EXPECT_TRUE(dialog.lblLciNeeded->isVisible()) << c.what;
        EXPECT_TRUE(dialog.lblLciNeeded->text().startsWith(QStringLiteral("An %1 placement needs its LCI").arg(c.kind)))
            << c.what << ": " << dialog.lblLciNeeded->text().toStdString();
        tvtest::expectReadable(dialog, QStringLiteral("add_placement_%1").arg(c.kind));
        pick(dialog.dcoNPSNPAName, c.type == 0 ? QStringLiteral("Cormorant Point Academy")
                                               : QStringLiteral("Brightpath Therapy Group"));
        if (c.typedInstitution)
            dialog.Check2->click();
        // By keys, from the provider's list where the pick left the user.
        dialog.dcoNPSNPAName->setFocus();
        // The key goes to the widget that has the focus, not straight to the button, as it would
        // for a user who has not left the list.
        tvtest::pressAccessKey(QApplication::focusWidget(), Qt::Key_A);
        ASSERT_EQ(prompts->asked.size(), 1) << c.what;
        EXPECT_EQ(prompts->asked.first().text, QStringLiteral("LCI Name cannot be blank")) << c.what;
        // The cast gives both branches one type, since a line edit pointer and a combo pointer do
        // not convert to each other. The box expected is the one in use: the name box when typing,
        // else the list.
        QWidget* institution = c.typedInstitution ? static_cast<QWidget*>(dialog.txtName2) : dialog.dcoLCIName;
        EXPECT_EQ(dialog.focusWidget(), institution) << c.what;
        EXPECT_TRUE(dialog.isVisible()) << c.what;
    }
    // The cost pool claim names no institution and says nothing of one.
    tvtest::TestDatabase db;
    frmNewRecNpsNpaLci claim(request(100));
    claim.show();
    // The dialog itself is shown, so false here means that the label is hidden.
    EXPECT_FALSE(claim.lblLciNeeded->isVisible());
}

TEST(PlacementDialogAddRecord, ARefusedPairLeavesTheTypedInstitutionOutOfItsMaster)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    frmNewRecNpsNpaLci dialog(request(101));
    pick(dialog.dcoNPSNPAName, QStringLiteral("St. Brigid's Day School"));
    // Harbor House under its license at another address passes the master check, but Millrace
    // already places pupils of this school with an institution of that name and license.
    dialog.Check2->click();
    type(dialog.txtName2, QStringLiteral("Harbor House"));
    type(dialog.txtcode2, QStringLiteral("LCI-570090"));
    type(dialog.txtAddress2, QStringLiteral("5 dock street"));
    dialog.cmdAddNew_Click();
    // The typed institution has passed its own master check by now. It must not be written yet,
    // because the pair check can still refuse the choice.
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("Record already exists for this NPS & LCI combination")));
    EXPECT_EQ(count("SELECT * FROM QorLci WHERE LciAddress = '5 Dock Street'", {}), 0);
    // Asked again, it gives the same answer, not "LCI Name already exists".
    dialog.cmdAddNew_Click();
    EXPECT_EQ(prompts->asked.size(), 2);
    EXPECT_EQ(prompts->asked.last().text, QStringLiteral("Record already exists for this NPS & LCI combination"));
    // The same institution for another district passes and joins the master.
    frmNewRecNpsNpaLci other(request(101, 0, kLarkspur));
    pick(other.dcoNPSNPAName, QStringLiteral("St. Brigid's Day School"));
    other.Check2->click();
    type(other.txtName2, QStringLiteral("Harbor House"));
    type(other.txtcode2, QStringLiteral("LCI-570090"));
    type(other.txtAddress2, QStringLiteral("5 dock street"));
    other.cmdAddNew_Click();
    ASSERT_TRUE(other.choice().has_value());
    EXPECT_EQ(count("SELECT * FROM QorLci WHERE LciAddress = '5 Dock Street' AND UserAdded = -1", {}), 1);
}

TEST(PlacementDialogLayout, CostPoolClaimShowsASchoolPanelOnly)
{
    tvtest::TestDatabase db;
    frmNewRecNpsNpaLci costPool(request(100, 1));
    EXPECT_FALSE(costPool.picLCI->isVisibleTo(&costPool));
    // Without the institution panel the dialog is 304 pixels high (4560 / 15), against 480 (7200 /
    // 15) for placements, and both buttons sit at 224.
    EXPECT_EQ(costPool.height(), 4560 / 15);
    EXPECT_EQ(costPool.cmdAddNew->y(), 3360 / 15);
    EXPECT_EQ(costPool.cmdCancel->y(), 3360 / 15);
    // The request says type 1, but a cost pool claim still speaks of schools.
    EXPECT_EQ(costPool.lblNPSNPA->text(), QStringLiteral("Select NPS Name"));

    frmNewRecNpsNpaLci placements(request(101));
    EXPECT_TRUE(placements.picLCI->isVisibleTo(&placements));
    EXPECT_EQ(placements.height(), 7200 / 15);

    // Another form chooses nothing, whatever is pressed.
    frmNewRecNpsNpaLci other(request(21));
    EXPECT_EQ(other.dcoNPSNPAName->count(), 0);
    other.cmdAddNew_Click();
    // Accepted does not prove that something was chosen. A caller has to look at choice() as well.
    EXPECT_EQ(other.result(), QDialog::Accepted);
    EXPECT_FALSE(other.choice().has_value());

    tvtest::PromptScope prompts;
    // choose() runs the dialog until it is closed, so the press on Cancel is queued first.
    // Cancelling gives an empty result.
    prompts->queueDialog([](QDialog& dialog) {
        static_cast<frmNewRecNpsNpaLci&>(dialog).cmdCancel->click();
        return int(dialog.result());
    });
    EXPECT_FALSE(frmNewRecNpsNpaLci::choose(request(101)).has_value());
}

TEST(PlacementDialogLayout, SelpaLocationIsTheLeaUnitsCounty)
{
    tvtest::TestDatabase db;
    EXPECT_EQ(selpaLocationOf(placementContext(kMillrace)), std::optional<int>(57));
    // A district without such a county gives an empty optional, not a zero.
    EXPECT_EQ(selpaLocationOf(placementContext(kWrenfield)), std::nullopt);
}
