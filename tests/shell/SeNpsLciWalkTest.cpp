/*
 * Takes form 101 through a whole entry: a placement type is picked, a row is added by way of the
 * dialog, amounts are typed, saved and checked, and two print previews are opened. The dialog also
 * takes an institution that is typed rather than listed, so the queries that follow look both at
 * the placement row and at the institution's own row in QorLci. A second opening then finds the
 * row again under the same type.
 */
#include "WalkTestSupport.h"
#include "platform/MaskNumBox.h"
#include "screens/selpa/ctlSeNpsLci_1.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "screens/selpa/frmSeNpsLci.h"
#include "shell/DataCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace shelltest;
using tvtest::settle;
using tvtest::typeAndLeave;

class SeNpsLciWalk : public WalkTest {
protected:
    SeNpsLciWalk() : WalkTest(QStringLiteral("placements_")) {}

    // Picks a type as a user would: setCurrentIndex alone does not send activated, so the signal
    // is emitted by hand. The type must be in the list, since findText gives -1 for a text it does
    // not find.
    static void chooseType(frmSeNpsLci& screen, const QString& type)
    {
        QComboBox* list = screen.kindList();
        const int index = list->findText(type);
        list->setCurrentIndex(index);
        emit list->activated(index);
        settle();
    }
};

// A new SELPA user in P-1: opens form 101 of Millrace Valley Unified, picks NPS, adds a school of
// the list with an institution typed in, types the amounts, saves, checks, previews the report
// and the summary, closes and opens the form again.
TEST_F(SeNpsLciWalk, PickAddTypeSaveCheckPrintAndReopen)
{
    ASSERT_NE(logOn("Casey Whitfield"), nullptr);
    choose("mnuPeriod_P1");
    settle();
    bool report = false;
    bool summary = false;
    const bool walked = openForm<frmSeNpsLci>(
        QStringLiteral("Millrace Valley Unified"), QStringLiteral("SeNpsLci"), [&](frmSeNpsLci& screen) {
            picture(screen, "opened");
            // Adding is off until a type is picked, so chooseType has to come before the click on
            // cmdAddNew.
            EXPECT_FALSE(screen.cmdAddNew->isEnabled());
            chooseType(screen, QStringLiteral("NPS"));
            EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("1 of 3"));
            picture(screen, "nps");
            answerNext<frmNewRecNpsNpaLci>([&](frmNewRecNpsNpaLci& add) {
                add.dcoNPSNPAName->setText(QStringLiteral("Cormorant Point Academy"));
                emit add.dcoNPSNPAName->activated(add.dcoNPSNPAName->currentIndex());
                // Check2 is clicked, and the click settled, before anything is typed into the
                // institution's boxes.
                QTest::mouseClick(add.Check2, Qt::LeftButton);
                settle();
                typeAndLeave(add.txtName2, QStringLiteral("Gull Rock Home"));
                typeAndLeave(add.txtcode2, QStringLiteral("LCI-570200"));
                typeAndLeave(add.txtAddress2, QStringLiteral("2 rock way"));
                typeAndLeave(add.txtCity2, QStringLiteral("port alder"));
                typeAndLeave(add.txtZip2, QStringLiteral("95501"));
                picture(add, "add_dialog");
                QTest::mouseClick(add.cmdAddNew, Qt::LeftButton);
                return add.result();
            });
            QTest::mouseClick(screen.cmdAddNew, Qt::LeftButton);
            settle();
            ctlSeNpsLci_1& page = *screen.ctlSeNpsLci_11;
            EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("4 of 4"));
            EXPECT_EQ(page.LCIName(), QStringLiteral("Gull Rock Home"));
            // The city was typed as "port alder" and comes back with capitals.
            EXPECT_EQ(page.LCICity(), QStringLiteral("Port Alder"));
            typeAndLeave(page.numberBox(QStringLiteral("ADA")), QStringLiteral("1.5"));
            // The comma is accepted on entry: 12,500 is stored as 12500 and shown as 12,500.00
            // when the form is opened again.
            typeAndLeave(page.numberBox(QStringLiteral("TuitionCosts")), QStringLiteral("12,500"));
            typeAndLeave(page.numberBox(QStringLiteral("PupilCount")), QStringLiteral("2"));
            typeAndLeave(page.numberBox(QStringLiteral("RelatedCosts")), QStringLiteral("800"));
            picture(screen, "typed");
            QTest::mouseClick(screen.cmdRecalculate, Qt::LeftButton);
            settle();
            // Nothing may be left unsaved at this point, before the check is run.
            EXPECT_FALSE(screen.bChanged);
            QTest::mouseClick(screen.cmdEditCheck, Qt::LeftButton);
            settle();
            picture(screen, "checked");
            report = preview(screen.mnuPrintReport, "report_preview");
            summary = preview(screen.mnuPrintSummary, "summary_preview");
        });
    EXPECT_TRUE(walked);
    EXPECT_TRUE(report);
    EXPECT_TRUE(summary);
    // The row is found by the licence number typed in the dialog, which shows that the institution
    // reached the placement row along with the amount.
    EXPECT_EQ(stored("SELECT TuitionCosts FROM SeNpsLci WHERE PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72640 AND "
                     "LCILicenseNumber = 'LCI-570200'"),
              QStringLiteral("12500"));
    EXPECT_EQ(stored("SELECT UserAdded FROM QorLci WHERE LciLicenseNumber = 'LCI-570200'"), QStringLiteral("-1"));
    // Six is more than the four rows shown under NPS, so this count is not limited to the type
    // picked on the screen.
    EXPECT_EQ(stored("SELECT NUM_RECORD FROM LEA_FORMS_STATUS WHERE FORM_NO = 101 AND PERIOD_ID = 1 AND "
                     "SCHOOL_DISTRICT_ID = 72640"),
              QStringLiteral("6"));

    const bool reopened = openForm<frmSeNpsLci>(
        QStringLiteral("Millrace Valley Unified"), QStringLiteral("SeNpsLci"), [&](frmSeNpsLci& screen) {
            // The type is picked again after reopening, before the row position is read.
            chooseType(screen, QStringLiteral("NPS"));
            EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("1 of 4"));
            // The added row stood fourth when it was entered but comes second now, so one step
            // from the first row reaches it; the reopened list does not keep the order of entry.
            QTest::mouseClick(screen.cmdMoveNext, Qt::LeftButton);
            settle();
            EXPECT_EQ(screen.ctlSeNpsLci_11->NpsName(), QStringLiteral("Cormorant Point Academy"));
            EXPECT_EQ(screen.ctlSeNpsLci_11->LCIName(), QStringLiteral("Gull Rock Home"));
            EXPECT_EQ(screen.ctlSeNpsLci_11->numberBox(QStringLiteral("TuitionCosts"))->formattedText(),
                      QStringLiteral("12,500.00"));
            picture(screen, "reopened");
        });
    EXPECT_TRUE(reopened);
}
