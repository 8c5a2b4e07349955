/*
 * Checks adding a nursing facility, first through the whole screen and then in the add dialog
 * alone. In the table-driven test an answer goes into the dialog, the screen opens a row or
 * refuses, and the stored columns are read back after a recalculation. The dialog tests set
 * gGlobalParam before constructing the dialog, as its form number decides whether there is a list.
 * The fixture's database and recorded messages are shared by all steps of a test.
 */
#include "SeSNFTestSupport.h"

namespace {

using snftest::AddAnswer;

class NewRecSNF : public snftest::ScreenTest {
protected:
    // Counts by exact name in the master list, apart from the rows that the screen stores for an
    // LEA and period.
    int masterRows(const QString& name)
    {
        return db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Qorsnf WHERE snfName = ?"), {name}).toInt();
    }
};

// What Add New makes of a facility picked or typed in the add dialog, on the screen of an LEA
// and period: the row it opens (its texts and flag as the save stores them), or the refusal.
struct AddCase {
    const char* name;
    int period;
    int district;
    // With a first text the facility is picked by that name. With an empty one it is typed in, and
    // the name, licence, address and city follow.
    AddAnswer answer;
    bool added;
    // May be null for a case that adds nothing: an empty typed name is dropped without a refusal
    // to look for.
    const char* refusal;  // told when refused
    // The facility placed, for a case that adds one.
    const char* facility = nullptr;
    // These stay null in cases that add nothing, and the loop moves on before it would compare
    // them.
    const char* address = nullptr;
    const char* city = nullptr;
    const char* state = nullptr;
    const char* license = nullptr;
    // The flag as stored: -1 for user-added, 0 for not.
    int userAdded = 0;
};

// The typed cases show the clean-up: "  Sunrise Manor " loses its blanks, "5 elm st" becomes "5
// Elm St", "RENO" becomes "Reno", and the state is AV though none is given. Duplicates are judged
// per LEA and period, so Bayview Care Center is refused in period 1 and accepted in period 2.
const AddCase kAddCases[] = {
    {"a listed address in capitals comes back in proper case", 1, 72620,
     {QStringLiteral("Pinecrest Convalescent Hospital")}, true, nullptr, "Pinecrest Convalescent Hospital",
     "12 Main St", "Cedarbrook", "CA", "SNF-200310", 0},
    {"a listed facility flagged as user-added", 2, 72620, {QStringLiteral("Meadowlark Nursing Center")}, true, nullptr,
     "Meadowlark Nursing Center", "15 Meadow Ln", "Larkspur", "CA", "SNF-300455", -1},
    {"a typed facility is out of state and user-added", 2, 72620,
     {QString(), QStringLiteral("  Sunrise Manor "), QStringLiteral("NV-77 "), QStringLiteral("5 elm st"),
      QStringLiteral("RENO"), QStringLiteral("89502")},
     true, nullptr, "Sunrise Manor", "5 Elm St", "Reno", "AV", "NV-77", -1},
    {"an empty typed name adds nothing", 2, 72620, {QString(), QString(), QStringLiteral("NV-78")}, false, nullptr},
    {"a facility placed for the LEA, period and SELPA county is refused", 1, 72620,
     {QStringLiteral("Bayview Care Center")}, false, "already exists"},
    {"the same facility in another period is accepted", 2, 72620, {QStringLiteral("Bayview Care Center")}, true,
     nullptr, "Bayview Care Center", "410 Harbor Blvd", "Port Alder", "CA", "SNF-100221", 0},
    {"a name with an apostrophe is matched", 2, 72640, {QStringLiteral("Children's Care Home")}, false,
     "already exists"},
    {"a typed facility already placed without a licence is refused", 1, 72620,
     {QString(), QStringLiteral("Harbor Rest Home"), QString(), QStringLiteral("3 Quay St"), QStringLiteral("Reno")},
     false, "already exists"},
    {"an LEA without a SELPA county places no facility", 2, 72650, {QStringLiteral("Bayview Care Center")}, false,
     "no SELPA administrative unit county"},
};

TEST_F(NewRecSNF, AddCases)
{
    for (const AddCase& c : kAddCases) {
        SCOPED_TRACE(c.name);
        // A message left from an earlier case would satisfy wasAsked for this one.
        answers().asked.clear();
        frmSeSNF& f = open(c.period, c.district);
        // Taken once the screen is open, so a case tests for one row more or none, whatever the
        // LEA already holds.
        const int before = f.rows().recordCount();
        add(c.answer);
        if (c.refusal) {
            EXPECT_TRUE(wasAsked(QLatin1String(c.refusal)));
        }
        if (!c.added) {
            EXPECT_EQ(f.rows().recordCount(), before);
            // A screen with rows says nothing more when no facility was added.
            if (before > 0) {
                EXPECT_FALSE(wasAsked(QStringLiteral("Click Add New")));
            }
            // An attempt that adds nothing must not mark the screen as changed.
            EXPECT_FALSE(f.bChanged);
            continue;
        }
        EXPECT_EQ(f.rows().recordCount(), before + 1);
        // The new row is also the one the page shows, so its texts can be checked before anything
        // is saved.
        EXPECT_EQ(page().SNFName(), QLatin1String(c.facility));
        EXPECT_EQ(page().SNFAddress(), QLatin1String(c.address));
        EXPECT_EQ(page().SNFState(), QLatin1String(c.state));
        // The stored columns are read only after an ADA has been entered and Recalculate clicked;
        // up to here the checks concern the page alone.
        type(QStringLiteral("ADA"), QStringLiteral("1"));
        click(f.cmdRecalculate);
        const QString facility = QLatin1String(c.facility);
        EXPECT_EQ(stored(QStringLiteral("SNFAddress"), facility, c.period, c.district).toString(), QLatin1String(c.address))
            << askedSoFar();
        EXPECT_EQ(stored(QStringLiteral("SNFCity"), facility, c.period, c.district).toString(), QLatin1String(c.city));
        EXPECT_EQ(stored(QStringLiteral("SNFState"), facility, c.period, c.district).toString(), QLatin1String(c.state));
        EXPECT_EQ(stored(QStringLiteral("SNFLicenseNumber"), facility, c.period, c.district).toString(),
                  QLatin1String(c.license));
        EXPECT_EQ(stored(QStringLiteral("UserAddedSNF"), facility, c.period, c.district).toInt(), c.userAdded);
    }
    // A facility typed in stays out of the master list.
    EXPECT_EQ(masterRows(QStringLiteral("Sunrise Manor")), 0);
}

// The dialog on its own: nothing picked is refused and keeps it open; "Not listed" fixes the
// state and switching back empties everything; Enter walks the typed boxes past the state.
TEST_F(NewRecSNF, PickingTypingAndEnter)
{
    gGlobalParam = snftest::context(2);
    frmNewRecSNF dialog(gGlobalParam);
    dialog.show();
    snftest::settle();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add New Record"));
    // The count and the first entry are tied to the seeded master list.
    EXPECT_EQ(dialog.dcoSNFName->count(), 5);
    EXPECT_EQ(dialog.dcoSNFName->itemText(0), QStringLiteral("Bayview Care Center"));
    dialog.cmdAddNew->click();
    EXPECT_TRUE(wasAsked(QStringLiteral("SNF Name cannot be blank")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.facility().has_value());

    // Setting the index from code is enough to fill the boxes and show the label; no click is
    // needed.
    dialog.dcoSNFName->setCurrentIndex(dialog.dcoSNFName->findText(QStringLiteral("Meadowlark Nursing Center")));
    EXPECT_TRUE(dialog.lblUserAdded2->isVisible());
    EXPECT_EQ(dialog.txtcode2->text(), QStringLiteral("SNF-300455"));
    dialog.Check2->click();
    EXPECT_FALSE(dialog.lblUserAdded2->isVisible());
    EXPECT_EQ(dialog.lblLci->text(), QStringLiteral("Enter SNF Name"));
    EXPECT_EQ(dialog.txtState2->text(), QStringLiteral("AV"));
    EXPECT_FALSE(dialog.txtState2->isEnabled());
    EXPECT_TRUE(dialog.txtcode2->text().isEmpty());
    // Pairs of the box left and the box reached. The last pair closes the circle, and the state is
    // absent because it is fixed and disabled.
    const QList<QPair<QLineEdit*, QLineEdit*>> walk{{dialog.txtName2, dialog.txtcode2},
                                                    {dialog.txtcode2, dialog.txtAddress2},
                                                    {dialog.txtAddress2, dialog.txtCity2},
                                                    {dialog.txtCity2, dialog.txtZip2},
                                                    {dialog.txtZip2, dialog.txtName2}};
    for (const auto& [from, to] : walk) {
        // Each step sets its own starting point, so one wrong move does not spoil the steps after
        // it.
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_TRUE(to->hasFocus()) << from->objectName().toStdString();
    }
    dialog.Check2->click();
    EXPECT_EQ(dialog.lblLci->text(), QStringLiteral("Select SNF Name"));
    // Meadowlark, picked before the switch, is not brought back; the user has to choose again.
    EXPECT_TRUE(dialog.dcoSNFName->text().isEmpty());
    for (QLineEdit* box : {dialog.txtcode2, dialog.txtAddress2, dialog.txtCity2, dialog.txtState2, dialog.txtZip2}) {
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    }
}

// Another form than 400 gets no list, and Add Record hands nothing back.
TEST_F(NewRecSNF, AnotherFormGetsNoList)
{
    gGlobalParam = snftest::context(2);
    // Changed before the dialog is built, since the list is filled, or left empty, by then.
    gGlobalParam.FormNo = 101;
    frmNewRecSNF dialog(gGlobalParam);
    EXPECT_EQ(dialog.dcoSNFName->count(), 0);
    dialog.cmdAddNew->click();
    EXPECT_FALSE(dialog.facility().has_value());
    // The dialog closes as accepted with nothing in it, so a caller has to test facility() and not
    // the result alone.
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

} // namespace
