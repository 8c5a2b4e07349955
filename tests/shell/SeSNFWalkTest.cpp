/*
 * Walks the SNF entry screen, its copy dialog and the SNF estimate in one run, with the clicks and
 * keys a user would make. Each dialog is answered by a handler registered just before the click or
 * menu choice that opens it. The steps build on one another: P-1 is filled first, then P-2 is
 * chosen, added to by a copy and estimated, so they cannot be reordered. Results are read from the
 * open screen and, once it has closed, by SQL from the stored rows.
 */
#include "WalkTestSupport.h"
#include "core/Utilities.h"
#include "platform/MaskNumBox.h"
#include "screens/selpa/ctlSeSNF_1.h"
#include "screens/selpa/frmNewRecSNF.h"
#include "screens/selpa/frmSNFEstimate.h"
#include "screens/selpa/frmSeSNF.h"
#include "screens/selpa/frmSeSNFCopy.h"
#include "shell/DataCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace shelltest;
using tvtest::settle;

class SeSNFWalk : public WalkTest {
protected:
    SeSNFWalk() : WalkTest(QStringLiteral("snf_")) {}

    // Add New, answered as the user does: a facility of the list, or one typed in.
    void addFacility(frmSeSNF& screen, const QString& listed, const QStringList& typed = {})
    {
        // The handler has to be registered first, because the click on cmdAddNew further down is
        // what opens the dialog. It takes its own copies of listed and typed, so it does not
        // depend on the caller's arguments.
        answerNext<frmNewRecSNF>([this, listed, typed](frmNewRecSNF& add) {
            if (!listed.isEmpty()) {
                add.dcoSNFName->setCurrentIndex(add.dcoSNFName->findText(listed));
                settle();
                picture(add, "add_listed");
            } else {
                // The click lands 5 pixels from the left edge, on the box itself. The middle of a
                // wide QCheckBox can lie beyond its text, where a click changes nothing.
                QTest::mouseClick(add.Check2, Qt::LeftButton, {}, QPoint(5, add.Check2->height() / 2));
                settle();
                QLineEdit* boxes[] = {add.txtName2, add.txtcode2, add.txtAddress2, add.txtCity2, add.txtZip2};
                // The texts pair with the boxes by position, so typed.at(1) goes to txtcode2. A
                // shorter list leaves the last boxes empty, and entries after the fifth are
                // ignored.
                for (int i = 0; i < typed.size() && i < 5; ++i) {
                    QTest::keyClicks(boxes[i], typed.at(i));
                    QTest::keyClick(boxes[i], Qt::Key_Return);
                }
                settle();
                picture(add, "add_typed");
            }
            QTest::mouseClick(add.cmdAddNew, Qt::LeftButton);
            return add.result();
        });
        QTest::mouseClick(screen.cmdAddNew, Qt::LeftButton);
        settle();
    }

    static void type(frmSeSNF& screen, const char* column, const char* text)
    {
        // The box is looked up by column name on the control of the row now shown, so the figures
        // go to the facility added last.
        tvtest::typeAndLeave(screen.ctlSeSNF_11->numberBox(QLatin1String(column)), QLatin1String(text));
    }
};

// A new SELPA user: opens form 400 of Larkspur Hollow in P-1, adds a listed and a typed facility,
// types the figures, saves, checks and previews the print; in P-2 copies Tallyvane Union High's
// P-1 facilities; runs the SNF estimate and reads its log.
TEST_F(SeSNFWalk, AddSaveCheckPrintCopyAndEstimate)
{
    ASSERT_NE(logOn("Casey Whitfield"), nullptr);
    choose("mnuPeriod_P1");
    settle();
    // It starts as false, so the test fails when the form never opens as well as when the preview
    // does.
    bool previewed = false;
    const bool walked = openForm<frmSeSNF>(
        QStringLiteral("Larkspur Hollow Elementary"), QStringLiteral("SeSNF"), [&](frmSeSNF& screen) {
            picture(screen, "opened_empty");
            // With no rows the position text has a space at both ends, unlike "2 of 2" later on,
            // and the comparison is exact.
            EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral(" 0 of 0 "));
            addFacility(screen, QStringLiteral("Pinecrest Convalescent Hospital"));
            EXPECT_EQ(screen.ctlSeSNF_11->SNFAddress(), QStringLiteral("12 Main St"));
            type(screen, "ADA", "1.5");
            type(screen, "SpEdCosts", "12,500");
            type(screen, "StudentCount", "2");
            type(screen, "RelatedCosts", "640.25");
            picture(screen, "listed_typed");
            QTest::mouseClick(screen.cmdRecalculate, Qt::LeftButton);
            settle();
            addFacility(screen, QString(),
                        {QStringLiteral("Sunrise Manor"), QStringLiteral("NV-77"), QStringLiteral("5 elm st"),
                         QStringLiteral("reno"), QStringLiteral("89502")});
            EXPECT_EQ(screen.ctlSeSNF_11->SNFState(), QStringLiteral("AV"));
            type(screen, "ADA", "0.5");
            type(screen, "SpEdCosts", "4,000");
            type(screen, "StudentCount", "1");
            type(screen, "RelatedCosts", "100");
            QTest::mouseClick(screen.cmdEditCheck, Qt::LeftButton);
            settle();
            EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("2 of 2"));
            picture(screen, "checked");
            previewed = preview([&screen] { screen.mnuFile_Print_Click(); }, "print_preview");
        });
    EXPECT_TRUE(walked);
    EXPECT_TRUE(previewed);
    // Two facilities were added, so two rows must be stored, and the status row of form 400 must
    // carry the same count in NUM_RECORD.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM SeSNF WHERE PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72610"), QStringLiteral("2"));
    EXPECT_EQ(stored("SELECT NUM_RECORD FROM LEA_FORMS_STATUS WHERE FORM_NO = 400 AND PERIOD_ID = 1 AND "
                     "SCHOOL_DISTRICT_ID = 72610"),
              QStringLiteral("2"));

    choose("mnuPeriod_P2");
    settle();
    const bool copied = openForm<frmSeSNF>(
        QStringLiteral("Tallyvane Union High"), QStringLiteral("SeSNF"), [&](frmSeSNF& screen) {
            EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("1 of 1"));
            answerNext<frmSeSNFCopy>([&](frmSeSNFCopy& copy) {
                QTest::mouseClick(copy.cmdRightAll, Qt::LeftButton);
                settle();
                picture(copy, "copy_chosen");
                // This button does the copying. The Cancel after it only closes the dialog, so a
                // result of Rejected still leaves the copied rows in place.
                QTest::mouseClick(copy.cmdAddNew, Qt::LeftButton);
                settle();
                QTest::mouseClick(copy.cmdCancel, Qt::LeftButton);
                return int(QDialog::Rejected);
            });
            screen.menuItem(QStringLiteral("mnu_Copy"))->trigger();
            settle();
            // The form had one P-2 row before the copy and has four after it, so three were added,
            // and the position stays on the first.
            EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("1 of 4"));
            // The grids reloaded after the copy keep the LEA whose form is open.
            EXPECT_EQ(grids().leaGrid().currentIndex().row(), leaRow(QStringLiteral("Tallyvane Union High")));
            picture(screen, "after_copy");
        });
    EXPECT_TRUE(copied);

    QString log;
    // The handler writes to the local log by reference, so the previous one must be back before
    // this test ends. Use EXPECT_ and not ASSERT_ up to that point: an early return would leave a
    // handler that refers to a destroyed string.
    const tv::TransferStatusHandler previous = tv::setTransferStatusHandler([&log](const QString& text) { log = text; });
    answerNext<frmSNFEstimate>([&](frmSNFEstimate& estimate) {
        QTest::mouseClick(estimate.cmdStart, Qt::LeftButton);
        settle();
        picture(estimate, "estimate_done");
        return int(QDialog::Rejected);
    });
    choose("mnuSNFEstimate");
    settle();
    tv::setTransferStatusHandler(previous);
    EXPECT_TRUE(log.startsWith(QStringLiteral("SNF Estimate Calculation.. Date & Time:  ")));
    EXPECT_TRUE(log.contains(QStringLiteral("\tLEA - Tallyvane Union High")));
    EXPECT_TRUE(log.contains(QStringLiteral("Operation Completed.")));
    // The total is compared as text, so it must read exactly 43430, without decimals or
    // separators.
    EXPECT_EQ(stored("SELECT Total FROM SeSNFEstimateReport WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620"),
              QStringLiteral("43430"));
}
