#include "GridsTestSupport.h"
#include "platform/MaskNumBox.h"
#include "screens/selpa/ctlSeNpsLci_1.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "screens/selpa/frmSeNpsLci.h"
#include "shell/DataCombo.h"
#include "shell/LeaGridModel.h"

#include <QCheckBox>
#include <QComboBox>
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
        window.grab().save(QDir(folder).filePath(QStringLiteral("placements_") + QLatin1String(name) +
                                                 QStringLiteral(".png")));
}

} // namespace

class SeNpsLciWalk : public GridsTest {
protected:
    int leaRow(const QString& name)
    {
        const int column = grids().leaModel().column("DISTRICT_NAME");
        for (int r = 0; r < grids().leaModel().rowCount(); ++r)
            if (grids().leaModel().cellText(r, column) == name)
                return r;
        return -1;
    }

    // Opens form 101 from the grid for the LEA and does what `walk` does on it.
    bool openForm(const QString& lea, const std::function<void(frmSeNpsLci&)>& walk)
    {
        const int row = leaRow(lea);
        EXPECT_GE(row, 0) << lea.toStdString();
        press(grids().leaGrid(), row, -1);
        const int form = formRow(QStringLiteral("SeNpsLci"));
        EXPECT_GE(form, 0) << listedForms().join(", ").toStdString();
        if (row < 0 || form < 0)
            return false;
        bool walked = false;
        prompts().queueDialog([&](QDialog& dialog) {
            auto* screen = qobject_cast<frmSeNpsLci*>(&dialog);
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

    static void chooseType(frmSeNpsLci& screen, const QString& type)
    {
        QComboBox* list = screen.kindList();
        const int index = list->findText(type);
        list->setCurrentIndex(index);
        emit list->activated(index);
        settle();
    }

    // Types into a box as the user does and leaves it with Tab.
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

    // The preview of a print, looked at and closed.
    bool preview(QAction* item, const char* name)
    {
        bool shown = false;
        prompts().queueDialog([&](QDialog& dialog) {
            shown = qobject_cast<QPrintPreviewDialog*>(&dialog) != nullptr;
            dialog.resize(1000, 900);
            dialog.show();
            settle();
            picture(dialog, name);
            return int(QDialog::Rejected);
        });
        item->trigger();
        settle();
        return shown;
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
    const bool walked = openForm(QStringLiteral("Millrace Valley Unified"), [&](frmSeNpsLci& screen) {
        picture(screen, "opened");
        EXPECT_FALSE(screen.cmdAddNew->isEnabled());
        chooseType(screen, QStringLiteral("NPS"));
        EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("1 of 3"));
        picture(screen, "nps");
        prompts().queueDialog([](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRecNpsNpaLci*>(&dialog);
            if (!add)
                return int(QDialog::Rejected);
            dialog.show();
            settle();
            add->dcoNPSNPAName->setText(QStringLiteral("Cormorant Point Academy"));
            emit add->dcoNPSNPAName->activated(add->dcoNPSNPAName->currentIndex());
            QTest::mouseClick(add->Check2, Qt::LeftButton);
            settle();
            type(add->txtName2, QStringLiteral("Gull Rock Home"));
            type(add->txtcode2, QStringLiteral("LCI-570200"));
            type(add->txtAddress2, QStringLiteral("2 rock way"));
            type(add->txtCity2, QStringLiteral("port alder"));
            type(add->txtZip2, QStringLiteral("95501"));
            picture(dialog, "add_dialog");
            QTest::mouseClick(add->cmdAddNew, Qt::LeftButton);
            return add->result();
        });
        QTest::mouseClick(screen.cmdAddNew, Qt::LeftButton);
        settle();
        ctlSeNpsLci_1& page = *screen.ctlSeNpsLci_11;
        EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("4 of 4"));
        EXPECT_EQ(page.LCIName(), QStringLiteral("Gull Rock Home"));
        EXPECT_EQ(page.LCICity(), QStringLiteral("Port Alder"));
        type(page.numberBox(QStringLiteral("ADA")), QStringLiteral("1.5"));
        type(page.numberBox(QStringLiteral("TuitionCosts")), QStringLiteral("12,500"));
        type(page.numberBox(QStringLiteral("PupilCount")), QStringLiteral("2"));
        type(page.numberBox(QStringLiteral("RelatedCosts")), QStringLiteral("800"));
        picture(screen, "typed");
        QTest::mouseClick(screen.cmdRecalculate, Qt::LeftButton);
        settle();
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
    EXPECT_EQ(stored("SELECT TuitionCosts FROM SeNpsLci WHERE PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72640 AND "
                     "LCILicenseNumber = 'LCI-570200'"),
              QStringLiteral("12500"));
    EXPECT_EQ(stored("SELECT UserAdded FROM QorLci WHERE LciLicenseNumber = 'LCI-570200'"), QStringLiteral("-1"));
    EXPECT_EQ(stored("SELECT NUM_RECORD FROM LEA_FORMS_STATUS WHERE FORM_NO = 101 AND PERIOD_ID = 1 AND "
                     "SCHOOL_DISTRICT_ID = 72640"),
              QStringLiteral("6"));

    const bool reopened = openForm(QStringLiteral("Millrace Valley Unified"), [&](frmSeNpsLci& screen) {
        chooseType(screen, QStringLiteral("NPS"));
        EXPECT_EQ(screen.rowPosition()->text(), QStringLiteral("1 of 4"));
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
