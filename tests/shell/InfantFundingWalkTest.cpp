#include "../printing/PrintingTestSupport.h"
#include "GridsTestSupport.h"
#include "platform/MaskNumBox.h"
#include "printing/SingleFormPrints.h"
#include "screens/selpa/ctlInfantFunding_2.h"
#include "screens/selpa/ctlInfantFunding_3.h"
#include "screens/selpa/frmInfantEntitlement.h"
#include "screens/selpa/frmInfantFunding.h"
#include "screens/selpa/frmInfantFundingPrintChoice.h"
#include "shell/DataCombo.h"
#include "shell/LeaGridModel.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmNewRec.h"
#include "shell/frmRevReport.h"
#include "shell/frmStatus.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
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
        window.grab().save(QDir(folder).filePath(QStringLiteral("infant_") + QLatin1String(name) + QStringLiteral(".png")));
}

void clickTab(frmInfantFunding& screen, int tab)
{
    QTabBar* bar = screen.ctlTabCombo1->tabCtl();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    settle();
}

void type(tv::MaskNumBox* box, const QString& text)
{
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    box->setFocus();
    settle();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
}

// Answers the add-record dialog by picking the unit (when given) and the district.
std::function<int(QDialog&)> pickInDialog(const QString& au, const QString& district, const char* shot)
{
    return [=](QDialog& dialog) {
        auto* add = qobject_cast<frmNewRec*>(&dialog);
        if (!add)
            return int(QDialog::Rejected);
        dialog.show();
        settle();
        if (!au.isEmpty())
            add->dcoRES_COUNTY_ID->setCurrentIndex(add->dcoRES_COUNTY_ID->findText(au));
        add->dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(add->dcoRES_SCHOOL_DISTRICT_ID->findText(district));
        settle();
        picture(dialog, shot);
        QTest::mouseClick(add->cmdAddNew, Qt::LeftButton);
        return add->result();
    };
}

} // namespace

class InfantFundingWalk : public GridsTest {
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        // Other launcher tests put stand-ins in place of the built targets and remove them.
        frmInfantEntitlement::registerScreen();
        tv::registerLaunchTarget(QStringLiteral("frmRevReport"), [](const tv::LaunchContext& launch) {
            frmRevReport dialog(launch.globeParam ? *launch.globeParam : gGlobalParam, launch.reportKind, launch.parent);
            tv::PromptService::instance().execDialog(dialog);
        });
        tv::printing::registerSingleFormPrints();
        frmStatus::install();
    }

    int leaRow(const QString& name)
    {
        const int column = grids().leaModel().column("DISTRICT_NAME");
        for (int r = 0; r < grids().leaModel().rowCount(); ++r)
            if (grids().leaModel().cellText(r, column) == name)
                return r;
        return -1;
    }
};

// The sample SELPA's contact in P-2: allocates units to a fourth district, records a transfer in
// from the SELPA of the neighbouring county, previews the allocation report, runs the infant
// entitlement batch, reads its log and previews the entitlement report from the SELPA print menu.
TEST_F(InfantFundingWalk, AllocateTransferPrintCalculateAndPreviewTheEntitlement)
{
    // A machine with a printer: the previews and the print menu ask for one.
    tvtest::PdfPrinterScope printer;
    ASSERT_NE(logOn("Casey Whitfield"), nullptr);
    choose("mnuPeriod_P2");
    settle();
    const int row = leaRow(QStringLiteral("Tallyvane Sample SELPA"));
    ASSERT_GE(row, 0);
    press(grids().leaGrid(), row, -1);
    const int form = formRow(QStringLiteral("InfantFunding"));
    ASSERT_GE(form, 0) << listedForms().join(", ").toStdString();

    bool walked = false;
    bool previewed = false;
    prompts().queueDialog([&](QDialog& dialog) {
        auto* screen = qobject_cast<frmInfantFunding*>(&dialog);
        if (!screen)
            return int(QDialog::Rejected);
        dialog.show();
        settle();
        picture(*screen, "opened");

        clickTab(*screen, 2);
        EXPECT_EQ(screen->Text2->text(), QStringLiteral("1 of 3"));
        picture(*screen, "allocation");
        prompts().queueDialog(pickInDialog({}, QStringLiteral("Millrace Valley Unified"), "allocation_add"));
        QTest::mouseClick(screen->cmdAddNew2, Qt::LeftButton);
        settle();
        type(screen->ctlInfantFunding_22->numberBox(QStringLiteral("P1AllocSDC1Se")), QStringLiteral("1.5"));
        type(screen->ctlInfantFunding_22->numberBox(QStringLiteral("P2AllocSDC1Se")), QStringLiteral("2"));
        type(screen->ctlInfantFunding_22->numberBox(QStringLiteral("P2AllocSDC1SeOp")), QStringLiteral("1.75"));
        picture(*screen, "allocation_typed");
        QTest::mouseClick(screen->cmdRecalculate2, Qt::LeftButton);
        settle();
        EXPECT_EQ(screen->Text2->text(), QStringLiteral("4 of 4"));
        picture(*screen, "allocation_saved");

        clickTab(*screen, 3);
        screen->cboTranType->setFocus();
        QTest::keyClick(screen->cboTranType, Qt::Key_Down);  // "In"
        settle();
        EXPECT_EQ(screen->cboTranType->currentText(), QStringLiteral("In"));
        picture(*screen, "transfer_in");
        prompts().queueDialog(pickInDialog(QStringLiteral("Ashgrove Valley SELPA"), QStringLiteral("Larkspur Hollow Elementary"),
                                           "transfer_add"));
        QTest::mouseClick(screen->cmdAddNew2, Qt::LeftButton);
        settle();
        type(screen->ctlInfantFunding_33->numberBox(QStringLiteral("TrSDC1")), QStringLiteral("1"));
        type(screen->ctlInfantFunding_33->numberBox(QStringLiteral("TrRs")), QStringLiteral("0.5"));
        QTest::mouseClick(screen->cmdRecalculate2, Qt::LeftButton);
        settle();
        EXPECT_EQ(screen->ctlInfantFunding_33->SelpaAuName(), QStringLiteral("Ashgrove Valley SELPA"));
        picture(*screen, "transfer_saved");

        prompts().queueDialog([&](QDialog& d) {
            auto* choice = qobject_cast<frmInfantFundingPrintChoice*>(&d);
            if (!choice)
                return int(QDialog::Rejected);
            d.show();
            settle();
            choice->optAllocationData->setChecked(true);
            picture(d, "print_choice");
            prompts().queueDialog([&](QDialog& preview) {
                previewed = qobject_cast<QPrintPreviewDialog*>(&preview) != nullptr;
                preview.resize(900, 1000);
                preview.show();
                settle();
                picture(preview, "allocation_preview");
                return int(QDialog::Rejected);
            });
            QTest::mouseClick(choice->cmdView, Qt::LeftButton);
            settle();
            EXPECT_TRUE(choice->isVisible());
            QTest::mouseClick(choice->cmdClose, Qt::LeftButton);
            return d.result();
        });
        screen->mnuFile_Print->trigger();
        settle();
        walked = true;
        QTest::mouseClick(screen->cmdClose2, Qt::LeftButton);
        settle();
        return dialog.result();
    });
    press(grids().formsGrid(), form, -1);
    EXPECT_TRUE(walked);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM InfantFundingAllocation WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 57500"),
              QStringLiteral("4"));

    // Tools > Calculate SELPA > Infant Entitlement, then the log.
    QString batchEnd, log;
    prompts().queueDialog([&](QDialog& d) {
        auto* window = qobject_cast<frmInfantEntitlement*>(&d);
        if (!window)
            return int(QDialog::Rejected);
        d.show();
        settle();
        QTest::mouseClick(window->cmdStart, Qt::LeftButton);
        settle();
        batchEnd = window->lblBatchName->text() + QLatin1Char('|') + window->lblPercent->text();
        picture(d, "entitlement_done");
        QTest::mouseClick(window->cmdClose, Qt::LeftButton);
        return d.result();
    });
    prompts().queueDialog([&](QDialog& d) {
        auto* window = qobject_cast<frmStatus*>(&d);
        if (!window)
            return int(QDialog::Rejected);
        d.show();
        settle();
        log = window->txtStatus->toPlainText();
        picture(d, "entitlement_log");
        return int(QDialog::Rejected);
    });
    choose("mnu_InfantEntitlement");
    settle();
    EXPECT_EQ(batchEnd, QStringLiteral("Completed|100 %"));
    EXPECT_TRUE(log.contains(QStringLiteral("LEA - Tallyvane Sample SELPA"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Operation Completed."))) << log.toStdString();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM INFANTFUNDINGBP WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 57500"),
              QStringLiteral("4"));

    // The SELPA print menu's Infant Entitlement report, previewed.
    bool entitlementPreviewed = false;
    prompts().queueDialog([&](QDialog& d) {
        auto* report = qobject_cast<frmRevReport*>(&d);
        if (!report)
            return int(QDialog::Rejected);
        d.show();
        settle();
        if (report->lstleas->count() > 0)
            report->lstleas->item(0)->setSelected(true);
        for (int i = 0; i < report->lstPrograms->count(); ++i)
            report->lstPrograms->item(i)->setSelected(true);
        settle();
        picture(d, "entitlement_report_dialog");
        prompts().queueDialog([&](QDialog& preview) {
            entitlementPreviewed = qobject_cast<QPrintPreviewDialog*>(&preview) != nullptr;
            preview.resize(900, 1000);
            preview.show();
            settle();
            picture(preview, "entitlement_preview");
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(report->cmdPrintPreview, Qt::LeftButton);
        settle();
        QTest::mouseClick(report->cmdClose, Qt::LeftButton);
        return d.result();
    });
    choose("mnuInfantEntitlementReport");
    settle();
    EXPECT_TRUE(entitlementPreviewed);
    if (HasFailure())
        for (const auto& a : prompts().asked)
            ADD_FAILURE() << "asked: " << a.text.toStdString();
}
