#include "GridsTestSupport.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"
#include "platform/MaskTextBox.h"
#include "screens/selpa/ctlSeCostPool_1.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "screens/selpa/frmSeCostPool.h"
#include "shell/DataCombo.h"
#include "shell/LeaGridModel.h"

#include <QDir>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

using namespace shelltest;

namespace {

void settle()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

// A picture of a window for a look by eye, when TV_SCREENSHOT_DIR names a folder.
void picture(QWidget& window, const char* name)
{
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(QStringLiteral("costpool_") + QLatin1String(name) +
                                                 QStringLiteral(".png")));
}

} // namespace

class SeCostPoolWalk : public GridsTest {
protected:
    int leaRow(const QString& name)
    {
        const int column = grids().leaModel().column("DISTRICT_NAME");
        for (int r = 0; r < grids().leaModel().rowCount(); ++r)
            if (grids().leaModel().cellText(r, column) == name)
                return r;
        return -1;
    }

    // Opens form 100 from the grid for the LEA and does what `walk` does on it.
    bool openForm(const QString& lea, const std::function<void(frmSeCostPool&)>& walk)
    {
        const int row = leaRow(lea);
        EXPECT_GE(row, 0) << lea.toStdString();
        press(grids().leaGrid(), row, -1);
        const int form = formRow(QStringLiteral("SeCostPool"));
        EXPECT_GE(form, 0) << listedForms().join(", ").toStdString();
        if (row < 0 || form < 0)
            return false;
        bool walked = false;
        prompts().queueDialog([&](QDialog& dialog) {
            auto* screen = qobject_cast<frmSeCostPool*>(&dialog);
            if (!screen)
                return int(QDialog::Rejected);
            dialog.show();
            settle();
            walk(*screen);
            walked = true;
            QTest::mouseClick(screen->cmdClose, Qt::LeftButton);
            settle();
            return dialog.result();
        });
        press(grids().formsGrid(), form, -1);
        return walked;
    }

    // Types into a box as the user does, from the box's start, and leaves it with Tab.
    static void type(QLineEdit* box, const QString& text)
    {
        ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
        box->setFocus();
        settle();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        box->setCursorPosition(0);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    }
};

// A new SELPA user in the Annual period: opens form 100 of the small-SELPA district, adds a claim
// for a school of the list, types the dates with slashes, the identifier and the amounts, saves,
// checks, previews the print, closes and opens the form again.
TEST_F(SeCostPoolWalk, AddTypeSaveCheckPrintAndReopen)
{
    ASSERT_NE(logOn("Casey Whitfield"), nullptr);
    choose("mnuPeriod_Annual");
    settle();
    bool previewed = false;
    const bool walked = openForm(QStringLiteral("Millrace Valley Unified"), [&](frmSeCostPool& screen) {
        picture(screen, "opened");
        EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("1 of 3"));
        prompts().queueDialog([](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRecNpsNpaLci*>(&dialog);
            if (!add)
                return int(QDialog::Rejected);
            dialog.show();
            settle();
            add->dcoNPSNPAName->setText(QStringLiteral("Cormorant Point Academy"));
            emit add->dcoNPSNPAName->activated(add->dcoNPSNPAName->currentIndex());
            settle();
            picture(dialog, "add_dialog");
            QTest::mouseClick(add->cmdAddNew, Qt::LeftButton);
            return add->result();
        });
        QTest::mouseClick(screen.cmdAddNew, Qt::LeftButton);
        settle();
        ctlSeCostPool_1& page = *screen.ctlSeCostPool_11;
        EXPECT_EQ(page.NpsName(), QStringLiteral("Cormorant Point Academy"));
        type(page.txtStudentBirthDate, QStringLiteral("6/3/1998"));
        type(page.txtStudentPlacementDate, QStringLiteral("10/15/2003"));
        type(page.txtTOLMERAStudentID, QStringLiteral("MV0000000210"));
        type(page.numberBox(QStringLiteral("TotalNonPubSinglePlace")), QStringLiteral("48250.75"));
        type(page.numberBox(QStringLiteral("ThreSmallSELPA")), QStringLiteral("6500"));
        picture(screen, "typed");
        QTest::mouseClick(screen.cmdRecalculate, Qt::LeftButton);
        settle();
        EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("4 of 4"));
        EXPECT_EQ(page.StudentBirthDate(), QStringLiteral("06/03/1998"));
        QTest::mouseClick(screen.cmdEditCheck, Qt::LeftButton);
        settle();
        picture(screen, "checked");
        prompts().queueDialog([&](QDialog& preview) {
            previewed = qobject_cast<QPrintPreviewDialog*>(&preview) != nullptr;
            preview.resize(900, 1000);
            preview.show();
            settle();
            picture(preview, "print_preview");
            return int(QDialog::Rejected);
        });
        screen.mnuFile_Print->trigger();
        settle();
    });
    EXPECT_TRUE(walked);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(stored("SELECT StudentBirthDate FROM SeCostPool WHERE PERIOD_ID = 3 AND TOLMERAStudentID = 'MV0000000210'")
                  .left(10),
              QStringLiteral("1998-06-03"));
    EXPECT_EQ(stored("SELECT NUM_RECORD FROM LEA_FORMS_STATUS WHERE FORM_NO = 100 AND PERIOD_ID = 3 AND "
                     "SCHOOL_DISTRICT_ID = 72640"),
              QStringLiteral("4"));
    EXPECT_FALSE(stored("SELECT LAST_EDIT_CHECK_DATE FROM LEA_FORMS_STATUS WHERE FORM_NO = 100 AND PERIOD_ID = 3 AND "
                        "SCHOOL_DISTRICT_ID = 72640")
                     .isEmpty());

    const bool reopened = openForm(QStringLiteral("Millrace Valley Unified"), [&](frmSeCostPool& screen) {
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
