/*
 * Drives form 100 through its own widgets and then reads the database to see what was kept. The
 * lambda given to openForm works on the live screen: it adds a row, fills it, saves, checks and
 * previews. After that the stored row and the form's status row are queried, and a second opening
 * shows the row again from storage. The steps build on each other, since the counts expected later
 * include the row added first.
 */
#include "WalkTestSupport.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"
#include "platform/MaskTextBox.h"
#include "screens/selpa/ctlSeCostPool_1.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "screens/selpa/frmSeCostPool.h"
#include "shell/DataCombo.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace shelltest;
using tvtest::settle;
using tvtest::typeAndLeave;

class SeCostPoolWalk : public WalkTest {
protected:
    SeCostPoolWalk() : WalkTest(QStringLiteral("costpool_")) {}
};

// A new SELPA user in the Annual period: opens form 100 of the small-SELPA district, adds a claim
// for a school of the list, types the dates with slashes, the identifier and the amounts, saves,
// checks, previews the print, closes and opens the form again.
TEST_F(SeCostPoolWalk, AddTypeSaveCheckPrintAndReopen)
{
    ASSERT_NE(logOn("Casey Whitfield"), nullptr);
    choose("mnuPeriod_Annual");
    settle();
    // Set only inside the lambda, so a walk that never gets as far as the print fails on this flag
    // as well.
    bool previewed = false;
    const bool walked = openForm<frmSeCostPool>(
        QStringLiteral("Millrace Valley Unified"), QStringLiteral("SeCostPool"), [&](frmSeCostPool& screen) {
            picture(screen, "opened");
            EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("1 of 3"));
            // The answer has to be in place before cmdAddNew is clicked below, because that click
            // brings up the dialog. Returning add.result() hands back the outcome the dialog's own
            // button gave it.
            answerNext<frmNewRecNpsNpaLci>([&](frmNewRecNpsNpaLci& add) {
                add.dcoNPSNPAName->setText(QStringLiteral("Cormorant Point Academy"));
                emit add.dcoNPSNPAName->activated(add.dcoNPSNPAName->currentIndex());
                settle();
                picture(add, "add_dialog");
                QTest::mouseClick(add.cmdAddNew, Qt::LeftButton);
                return add.result();
            });
            QTest::mouseClick(screen.cmdAddNew, Qt::LeftButton);
            settle();
            ctlSeCostPool_1& page = *screen.ctlSeCostPool_11;
            EXPECT_EQ(page.NpsName(), QStringLiteral("Cormorant Point Academy"));
            // Typed without a leading zero, month first: 6/3/1998 reads back as 06/03/1998 after
            // the save and is stored as 1998-06-03.
            typeAndLeave(page.txtStudentBirthDate, QStringLiteral("6/3/1998"));
            typeAndLeave(page.txtStudentPlacementDate, QStringLiteral("10/15/2003"));
            typeAndLeave(page.txtTOLMERAStudentID, QStringLiteral("MV0000000210"));
            typeAndLeave(page.numberBox(QStringLiteral("TotalNonPubSinglePlace")), QStringLiteral("48250.75"));
            typeAndLeave(page.numberBox(QStringLiteral("ThreSmallSELPA")), QStringLiteral("6500"));
            picture(screen, "typed");
            QTest::mouseClick(screen.cmdRecalculate, Qt::LeftButton);
            settle();
            // Three rows were there before; the added one makes four and is still the current row
            // after the save.
            EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("4 of 4"));
            EXPECT_EQ(page.StudentBirthDate(), QStringLiteral("06/03/1998"));
            QTest::mouseClick(screen.cmdEditCheck, Qt::LeftButton);
            settle();
            picture(screen, "checked");
            previewed = preview(screen.mnuFile_Print, "print_preview");
        });
    EXPECT_TRUE(walked);
    EXPECT_TRUE(previewed);
    // left(10) keeps the date and drops whatever follows it. Looking the row up by the typed
    // identifier shows that this was stored too.
    EXPECT_EQ(stored("SELECT StudentBirthDate FROM SeCostPool WHERE PERIOD_ID = 3 AND TOLMERAStudentID = 'MV0000000210'")
                  .left(10),
              QStringLiteral("1998-06-03"));
    EXPECT_EQ(stored("SELECT NUM_RECORD FROM LEA_FORMS_STATUS WHERE FORM_NO = 100 AND PERIOD_ID = 3 AND "
                     "SCHOOL_DISTRICT_ID = 72640"),
              QStringLiteral("4"));
    // Only the presence of a date is tested, not its value.
    EXPECT_FALSE(stored("SELECT LAST_EDIT_CHECK_DATE FROM LEA_FORMS_STATUS WHERE FORM_NO = 100 AND PERIOD_ID = 3 AND "
                        "SCHOOL_DISTRICT_ID = 72640")
                     .isEmpty());

    const bool reopened = openForm<frmSeCostPool>(
        QStringLiteral("Millrace Valley Unified"), QStringLiteral("SeCostPool"), [&](frmSeCostPool& screen) {
            // The form opens on its first row, so the new one, the last of four, is reached with
            // cmdMoveLast.
            EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("1 of 4"));
            QTest::mouseClick(screen.cmdMoveLast, Qt::LeftButton);
            settle();
            EXPECT_EQ(screen.ctlSeCostPool_11->TOLMERAStudentID(), QStringLiteral("MV0000000210"));
            EXPECT_EQ(screen.ctlSeCostPool_11->numberBox(QStringLiteral("TotalNonPubSinglePlace"))->formattedText(),
                      QStringLiteral("48,250.75"));
            picture(screen, "reopened");
        });
    EXPECT_TRUE(reopened);
}
