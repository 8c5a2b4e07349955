/*
 * Checks the selection logic behind the export screen without opening the screen. Two small
 * hand-built trees stand in for its LEA list and its program list; the tests tick nodes and
 * compare what is derived from the ticks. Ticks go in through ChangeStatus, which toggles a node
 * and brings children and parents into line, or through click, which also keeps SELPAs apart from
 * the other groups. From the trees come the balance, the export types, the form list and the marks
 * on the LEA rows, which share their index with the LEA tree's nodes. The catalogue lookup at the
 * end needs a database.
 */
#include "exchange/ExportSelection.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace ExportSelection;

namespace {

const QStringList kLeaOthers{"County Offices of Education", "District(s)", "Charter School(s)"};
// The program tree names two groups differently, District for District(s) and Charter for Charter
// School(s), so the two lists cannot be swapped.
const QStringList kProgramOthers{"County Offices of Education", "District", "Charter"};

// An LEA tree of a county office: its own row, two districts, one charter school, two SELPAs.
ExportTree leaTree()
{
    // Nodes are numbered in the order they are added, the root being 0, so the districts are 4 and
    // 5 and the charter school is 7. The digits opening an LEA's key repeat that number, and a
    // later test fills rows 4, 5 and 7 by it; a node inserted higher up would shift them.
    ExportTree t;
    const int root = t.add(-1, "root", "LEA(s)");
    const int coe = t.add(root, "County Offices of Education", "County Offices of Education");
    t.add(coe, "002:County Offices of Education:Harlow County Office", "10   Harlow County Office");
    const int dist = t.add(root, "District(s)", "District(s)");
    t.add(dist, "004:District(s):Cedarbrook", "61   Cedarbrook");
    t.add(dist, "005:District(s):Millrace Valley", "62   Millrace Valley");
    const int cs = t.add(root, "Charter School(s)", "Charter School(s)");
    t.add(cs, "007:Charter School(s):Lantern Charter", "0100011   Lantern Charter");
    const int selpa = t.add(root, "SELPA(s)", "SELPA(s)");
    t.add(selpa, "009:SELPA(s):North", "61   N1   North");
    t.add(selpa, "010:SELPA(s):South", "62   S1   South");
    return t;
}

ExportTree programTree()
{
    // Here the digits opening a key are the form number, not the node's place. Forms 27 and 95
    // stand under both the county offices and the districts, and the group name in the key keeps
    // the two nodes apart.
    ExportTree t;
    const int root = t.add(-1, "root", "Program(s)");
    const int coe = t.add(root, "County Offices of Education", "County Offices of Education");
    const int coeA = t.add(coe, "County Offices of Education-Attendance", "Attendance");
    t.add(coeA, "027:County Offices of Education:Handicapped ROCP", "Handicapped ROCP");
    const int coeR = t.add(coe, "County Offices of Education-Revenue Limits", "Revenue Limits");
    t.add(coeR, "095:County Offices of Education:Revenue", "Revenue");
    const int coeT = t.add(coe, "County Offices of Education-Tax", "Tax");
    t.add(coeT, "068:County Offices of Education:Tax", "Tax");
    const int dist = t.add(root, "District", "District");
    const int dA = t.add(dist, "District-Attendance", "Attendance");
    t.add(dA, "021:District:Attendance", "Attendance");
    t.add(dA, "027:District:Handicapped ROCP", "Handicapped ROCP");
    const int dR = t.add(dist, "District-Revenue Limits", "Revenue Limits");
    t.add(dR, "095:District:Revenue", "Revenue");
    // Charter and SELPA forms hang straight from their group, with no subgroup between, so both
    // depths are covered.
    const int ch = t.add(root, "Charter", "Charter");
    t.add(ch, "045:Charter:Block Grant", "Block Grant");
    const int selpa = t.add(root, "SELPA", "SELPA");
    t.add(selpa, "088:SELPA:Form 88", "Form 88");
    t.add(selpa, "110:SELPA:Plan", "Plan");
    return t;
}

// Toggles without the SELPA rule of click, so a test can hold districts and SELPAs ticked
// together. A second call on the same key unticks it.
void check(ExportTree& t, const QString& key) { t.ChangeStatus(t.find(key)); }

TEST(ExportTreeTest, CheckStatesFollowChildrenAndClicks)
{
    ExportTree t = leaTree();
    for (const auto& n : t.nodes())
        EXPECT_EQ(n.image, "None");
    // One of two districts: group and root "Some"; the second: group "All".
    check(t, "004:District(s):Cedarbrook");
    EXPECT_EQ(t.image("District(s)"), "Some");
    EXPECT_EQ(t.image("root"), "Some");
    check(t, "005:District(s):Millrace Valley");
    EXPECT_EQ(t.image("District(s)"), "All");
    // A "Some" group clicked checks all its LEAs.
    check(t, "004:District(s):Cedarbrook");
    // Unticking Cedarbrook has just brought the group back to "Some". A group in that state is
    // filled by a click, while the root in the same state is cleared.
    check(t, "District(s)");
    EXPECT_EQ(t.image("004:District(s):Cedarbrook"), "All");
    EXPECT_EQ(t.image("005:District(s):Millrace Valley"), "All");
    // The root while "Some" clears the whole tree.
    check(t, "root");
    for (const auto& n : t.nodes())
        EXPECT_EQ(n.image, "None") << n.key.toStdString();
}

// The steps share one tree and each starts from the state the last one left, so their order
// matters.
TEST(ExportTreeTest, SelpaRulesOfTheClick)
{
    ExportTree t = leaTree();
    // The root's check box checks everything but the SELPA group.
    t.click(0, true, "SELPA(s)", kLeaOthers, false);
    EXPECT_EQ(t.image("District(s)"), "All");
    EXPECT_EQ(t.image("SELPA(s)"), "None");
    EXPECT_EQ(t.image("010:SELPA(s):South"), "None");
    // Three of the four groups are full and one is empty, hence "Some" rather than "All".
    EXPECT_EQ(t.image("root"), "Some");
    // A SELPA LEA clears every other group.
    t.click(t.find("009:SELPA(s):North"), true, "SELPA(s)", kLeaOthers, false);
    EXPECT_EQ(t.image("District(s)"), "None");
    EXPECT_EQ(t.image("County Offices of Education"), "None");
    EXPECT_EQ(t.image("Charter School(s)"), "None");
    EXPECT_EQ(t.image("SELPA(s)"), "Some");
    // A district afterwards clears the SELPA group though it was only partly checked.
    t.click(t.find("004:District(s):Cedarbrook"), true, "SELPA(s)", kLeaOthers, false);
    EXPECT_EQ(t.image("SELPA(s)"), "None");
    EXPECT_EQ(t.image("009:SELPA(s):North"), "None");
    EXPECT_EQ(t.image("004:District(s):Cedarbrook"), "All");
    // A click on the text toggles nothing but the SELPA rule still applies.
    t.ChangeStatus(t.find("010:SELPA(s):South"));
    // South was ticked past the rule, so it and Cedarbrook are both ticked here. Millrace Valley
    // itself must stay as it was, yet clicking its text still clears South.
    t.click(t.find("005:District(s):Millrace Valley"), false, "SELPA(s)", kLeaOthers, false);
    EXPECT_EQ(t.image("005:District(s):Millrace Valley"), "None");
    EXPECT_EQ(t.image("SELPA(s)"), "None");
}

TEST(ExportTreeTest, FormEightyEightIsNoSelpaProgram)
{
    // The program tree passes true as the last argument of click, where the LEA tree passes false.
    ExportTree t = programTree();
    check(t, "021:District:Attendance");
    t.click(t.find("088:SELPA:Form 88"), true, "SELPA", kProgramOthers, true);
    // Checking form 88 clears the SELPA group it stands in and leaves the district forms.
    EXPECT_EQ(t.image("021:District:Attendance"), "All");
    EXPECT_EQ(t.image("SELPA"), "None");
    // Form 110 follows the ordinary rule, so it clears the District group, which still held form
    // 21.
    t.click(t.find("110:SELPA:Plan"), true, "SELPA", kProgramOthers, true);
    EXPECT_EQ(t.image("District"), "None");
    EXPECT_EQ(t.image("110:SELPA:Plan"), "All");
}

// In these cases the LEA export type adds up: 1 for LEAs outside the SELPA group, 2 for SELPAs, so
// both together give 3 and nothing gives 0. The top value is true once a group other than SELPA
// holds a tick.
TEST(ExportSelectionTest, BalanceExportTypeAndTopNodes)
{
    struct Case {
        const char* name;
        QStringList lea, program;
        bool balanced;
        int exportType;
        bool top;
        // What the refusal names of each unbalanced pair: the fault said "Make proper selections" alone.
        QStringList faults = {};
    };
    // A pair of groups balances when both sides hold a tick or neither does. The first case breaks
    // two pairs in opposite directions and expects both messages, county offices first. A case
    // that omits the messages expects an empty list.
    const Case cases[] = {
        {"districts without a district form", {"004:District(s):Cedarbrook"}, {"068:County Offices of Education:Tax"}, false, 1, true,
         {"Forms under County Offices of Education are checked in Program(s), but none of the County Offices of Education "
          "under LEA(s): check one, or clear the County Offices of Education forms.",
          "District(s) are checked under LEA(s), but no form under District in Program(s): check one, or clear the District(s)."}},
        {"a district form without districts", {}, {"021:District:Attendance"}, false, 0, false,
         {"Forms under District are checked in Program(s), but none of the District(s) under LEA(s): check one, or clear the "
          "District forms."}},
        {"charter with charter", {"007:Charter School(s):Lantern Charter"}, {"045:Charter:Block Grant"}, true, 1, true},
        {"part of a kind counts", {"004:District(s):Cedarbrook"}, {"021:District:Attendance"}, true, 1, true},
        {"districts and SELPAs", {"004:District(s):Cedarbrook", "009:SELPA(s):North"}, {"021:District:Attendance", "110:SELPA:Plan"}, true, 3, true},
        {"SELPAs alone", {"009:SELPA(s):North"}, {"110:SELPA:Plan"}, true, 2, false},
        {"county offices and charters", {"002:County Offices of Education:Harlow County Office", "007:Charter School(s):Lantern Charter"},
         {"068:County Offices of Education:Tax", "045:Charter:Block Grant"}, true, 1, true},
        {"nothing", {}, {}, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh trees for each case, because ticks toggle and would carry over.
        ExportTree lea = leaTree(), program = programTree();
        for (const QString& k : c.lea)
            check(lea, k);
        for (const QString& k : c.program)
            check(program, k);
        EXPECT_EQ(TreesAreBalanced(lea, program), c.balanced);
        EXPECT_EQ(UnbalancedSelections(lea, program), c.faults);
        // The type and the top value read the LEA tree alone, so an unbalanced selection still has
        // them: Cedarbrook gives 1 in the first case.
        EXPECT_EQ(GetExportType(lea), c.exportType);
        EXPECT_EQ(TopNodesSelected(lea), c.top);
    }

    // A kind only in the program tree neither makes nor breaks the balance.
    ExportTree lea;
    // Built by hand because leaTree has a SELPA group, and form 110 must have no counterpart here.
    const int root = lea.add(-1, "root", "LEA(s)");
    const int d = lea.add(root, "District(s)", "District(s)");
    lea.add(d, "002:District(s):Cedarbrook", "61   Cedarbrook");
    ExportTree program = programTree();
    check(lea, "002:District(s):Cedarbrook");
    check(program, "021:District:Attendance");
    check(program, "110:SELPA:Plan");
    EXPECT_TRUE(TreesAreBalanced(lea, program));
}

TEST(ExportSelectionTest, ProgramExportType)
{
    struct Case {
        QStringList program;
        int type;
    };
    // Form 95 gives 4 alone or with the tax form, but 3 beside form 21. The tax form alone gives
    // 2; with form 27 it gives 0, the same as an empty selection, so 0 does not prove that nothing
    // is ticked.
    const Case cases[] = {
        {{"021:District:Attendance", "095:District:Revenue"}, 3},
        {{"068:County Offices of Education:Tax"}, 2},
        {{"095:County Offices of Education:Revenue", "068:County Offices of Education:Tax"}, 4},
        {{"068:County Offices of Education:Tax", "027:County Offices of Education:Handicapped ROCP"}, 0},
        {{"045:Charter:Block Grant"}, 3},
        {{"110:SELPA:Plan"}, 3},
        {{"095:District:Revenue"}, 4},
        {{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program.join(' ').toStdString());
        ExportTree program = programTree();
        for (const QString& k : c.program)
            check(program, k);
        EXPECT_EQ(GetProgramExportType(program), c.type);
    }
}

TEST(ExportSelectionTest, FormListAndLeaMarksFollowTreeOrder)
{
    ExportTree program = programTree();
    // With nothing ticked the result is an empty string, not an empty pair of parentheses.
    EXPECT_EQ(GetSelectedFormNos(program), QString());
    check(program, "021:District:Attendance");
    check(program, "027:District:Handicapped ROCP");
    check(program, "027:County Offices of Education:Handicapped ROCP");
    check(program, "110:SELPA:Plan");
    // County office forms come first; a form checked under two groups is listed twice.
    EXPECT_EQ(GetSelectedFormNos(program), "(27,21,27,110)");

    ExportTree lea = leaTree();
    // One row for each node at the same index, root and groups included. The last column, index 9,
    // is the mark and starts at "0".
    QVector<LeaRow> rows(lea.count(), LeaRow{"DUMMY", "", "", "", "", "", "", "", "", "0"});
    rows[4] = {"61", "0000000", "Cedarbrook", "", "57", "NO", "3", "", "", "0"};
    rows[5] = {"62", "0000000", "Millrace Valley", "", "57", "NO", "3", "", "", "0"};
    rows[7] = {"61", "0100011", "Cedarbrook", "Lantern Charter", "57", "YES", "4", "", "", "0"};
    check(lea, "District(s)");
    check(lea, "007:Charter School(s):Lantern Charter");
    // Writes the marks into the rows in place. It has to run before GetSelectedALL, which is given
    // the rows but not the tree.
    EXPECT_EQ(ArrangeSelectedLEAs(lea, rows), QString());
    // Group rows are never marked though their node is "All".
    EXPECT_EQ(rows[3][9], "0");
    // Starting at 99 shows that the count is set, not added to. Rows 4, 5 and 7 make three;
    // counting the full groups 3 and 6 as well would make five.
    int count = 99;
    const QVector<LeaRow> chosen = GetSelectedALL(rows, count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(chosen[0], rows[4]);
    EXPECT_EQ(chosen[1], rows[5]);
    EXPECT_EQ(chosen[2], rows[7]);
    GetSelectedALL(rows, count);
    EXPECT_EQ(count, 3) << "a second call counts afresh";
}

TEST(ExportSelectionTest, SharedProgramLeftUncheckedInTheLeasOwnGroup)
{
    ExportTree program = programTree();
    check(program, "027:County Offices of Education:Handicapped ROCP");
    struct Case {
        int form, leaType;
        bool invalid;
    };
    // True where a form stands under several groups and is unticked in the one for the LEA's type:
    // form 27 is missing for type 3 but ticked for type 2. Form 21 is unticked too, yet has a
    // single group. Form 27 has no node under Charter for type 4, and 212 is nowhere in the tree.
    const Case cases[] = {
        {27, 3, true}, {27, 2, false}, {95, 3, true}, {95, 2, true}, {21, 3, false}, {27, 4, false}, {212, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " type " << c.leaType);
        EXPECT_EQ(InvalidLeaSharedProgram(program, c.form, c.leaType), c.invalid);
    }
}

TEST(ExportSelectionTest, InArrayComparesWholeNamesIgnoringCase)
{
    EXPECT_TRUE(bInArray({"attcoe", "attcsbgcoe"}, "ATTCSBGCOE"));
    // A longer name that merely begins with the one sought must not match, as it would in a
    // substring search.
    EXPECT_FALSE(bInArray({"ATTCSBGCOEADA"}, "ATTCSBGCOE"));
    EXPECT_FALSE(bInArray({}, "SCICS"));
}

TEST(ExportSelectionTest, SelectedProgramsFromTheCatalogue)
{
    // The calls below take no connection, so the database has to be set up before them.
    tvtest::TestDatabase db;
    int count = 2;
    // The list has the form GetSelectedFormNos returns, where a form ticked under two groups
    // appears twice, so repeated numbers are ordinary input.
    const auto forms = GetSelectedProgramALL("(21,21)", count);
    ASSERT_EQ(forms.size(), 1) << "a number named twice gives its row once";
    EXPECT_EQ(forms[0].formNo, "21");
    // The starting 2 plus one row found gives 3. GetSelectedALL starts its count afresh, but here
    // the caller must set it first.
    EXPECT_EQ(count, 3) << "the count is raised, not reset";
    // An unknown form number is no error: it gives no row and leaves the count alone.
    EXPECT_TRUE(GetSelectedProgramALL("(9999)", count).isEmpty());
    EXPECT_EQ(count, 3);
    // The fault: the list went into the statement as it stood.
    EXPECT_THROW(GetSelectedProgramALL("(21) or 1=1", count), std::invalid_argument);
}

}  // namespace
