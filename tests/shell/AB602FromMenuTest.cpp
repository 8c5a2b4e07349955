/*
 * Opens the AB602 dialog through the Tools menu action, drives it with simulated mouse and keys,
 * and checks what it displayed, logged and stored. The fixture replaces the dialog's clock and the
 * transfer log handler, both of which outlive a test, and resets them afterwards. The test queues
 * its script before it triggers the action, because the script runs while the dialog is open. The
 * script collects texts in a list that is compared once the dialog has closed.
 */
#include "LogonTestSupport.h"

#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modValidationCalculation.h"
#include "parameters/frmAB602.h"
#include "platform/MaskNumBox.h"
#include "shell/MainMenus.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using shelltest::ShellTest;

namespace {

const QDateTime kRunAt(QDate(2004, 2, 11), QTime(16, 45, 0));

class AB602FromMenu : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        frmAB602::registerScreen();
        frmAB602::setClock([] { return kRunAt; });
        // The handler captures this fixture, so the former one is kept for TearDown to put back
        // before the fixture is destroyed.
        m_previousLog = tv::setTransferStatusHandler([this](const QString& text) { logs << text; });
    }
    void TearDown() override
    {
        tv::setTransferStatusHandler(m_previousLog);
        frmAB602::setClock({});
        gCalculateClassName.clear();
        ShellTest::TearDown();
    }

    static void settle()
    {
        // Handling one event can post others, so a single pass could return with work still
        // pending.
        for (int i = 0; i < 8; ++i)
            QApplication::processEvents();
    }

    static void typeInto(frmAB602& f, int row, const QString& text)
    {
        tv::MaskNumBox* box = f.box(row);
        box->setFocus(Qt::MouseFocusReason);
        settle();
        box->selectAll();
        QTest::keyClicks(box, text);
        // Tab moves the focus on from the box, which the script relies on when it reads the
        // current tab page after rows 4 and 9.
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    }

    QStringList logs;

private:
    tv::TransferStatusHandler m_previousLog;
};

} // namespace

TEST_F(AB602FromMenu, TheSampleSelpaRunsAndDeletesItsEstimateFromTheToolsMenu)
{
    tvtest::BuiltComponentsScope components;
    ASSERT_NE(logOnAs(QStringLiteral("Casey Whitfield")), nullptr);
    ASSERT_EQ(gGlobalParam.AURegion, QStringLiteral("5701"));
    // The sample's estimate row is of P-1.
    gGlobalParam.ReportPeriod = 1;
    frmMain::instance()->GParam.ReportPeriod = 1;
    gCalculateClassName = QStringLiteral("TallyvaneSample.clsCalculate");

    QStringList seen;
    prompts().queueDialog([&](QDialog& d) {
        auto& f = static_cast<frmAB602&>(d);
        f.show();
        settle();
        seen << f.dcoSelpa->currentText() << f.box(1)->formattedText();
        typeInto(f, 1, QStringLiteral("1000"));
        typeInto(f, 2, QStringLiteral("200"));
        typeInto(f, 3, QStringLiteral("30"));
        typeInto(f, 4, QStringLiteral("4"));
        seen << QString::number(f.STab->currentIndex());
        typeInto(f, 6, QStringLiteral("2500"));
        typeInto(f, 9, QStringLiteral("0.5"));
        seen << QString::number(f.STab->currentIndex());
        QTest::mouseClick(f.cmdStart, Qt::LeftButton);
        settle();
        // Row 5 is never typed: it must show 1000 + 200 + 30 + 4 = 1,234.00 after the run.
        seen << f.box(5)->formattedText();
        QTest::mouseClick(f.cmdDelete, Qt::LeftButton);
        settle();
        // After the delete row 1 is back at 0.00, while row 9 reads 0.500000000.
        seen << f.box(1)->formattedText() << f.box(9)->formattedText();
        QTest::mouseClick(f.cmdClose, Qt::LeftButton);
        settle();
        return int(QDialog::Rejected);
    });
    frmMain::instance()->menus().item(QStringLiteral("AB602"))->trigger();
    // processEvents does not by itself carry out every deleteLater, so pending deletions are
    // flushed here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(seen, (QStringList{"Tallyvane Sample SELPA", "10,250.50", "1", "2", "1,234.00", "0.00", "0.500000000"}));
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs.at(0), QStringLiteral("AB 602 - Batch Process.. Date & Time:  Feb-11-2004 16:45:00\r\n\r\n"
                                         "\tLEA - Tallyvane Sample SELPA\r\n\r\n\r\nOperation Completed.\r\n"));
    EXPECT_EQ(tv::sharedConnection().scalar(QStringLiteral("SELECT COUNT(*) FROM AB602 WHERE SCHOOL_DISTRICT_ID = 57500")).toInt(), 0)
        << "Delete removed the row the run had stored";
}
