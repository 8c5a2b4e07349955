/*
 * Takes a SELPA user from the logon into a forecast and through two visits to the SELPA Parameters
 * screen: the first edits a rate, the second restores it. The fixture seeds the rows, and each
 * visit is a handler queued before the menu choice that opens the screen. The handlers collect
 * what they see in a list that is compared after the dialog has ended, and SQL then confirms what
 * was stored.
 */
#include "LogonTestSupport.h"

#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "parameters/ctlLeaSelpaParams_1.h"
#include "parameters/frmLeaSelpaParams.h"
#include "platform/MaskNumBox.h"
#include "shell/LaunchTargets.h"
#include "shell/MainMenus.h"
#include "shell/frmMain.h"
#include "shell/modShell.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using shelltest::ShellTest;

namespace {

// The sample SELPA works on its parameters in a forecast, from the main window's menu on.
class SelpaParamsFromMenu : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        tv::SettingsStore::save(QStringLiteral("Database"), m_db->path());
        gGlobalParam.BasePath = m_db->folder();
        tv::Connection& db = m_db->connection();
        // The table is emptied first, so that "1 of 2" and the final count of 3 rest on the three
        // rows below alone.
        db.execute(QStringLiteral("DELETE FROM LeaSelpaParams"));
        // Two rows belong to region 5701 and one to 5702, so a SELPA of 5701 must see just the
        // first two.
        db.execute(QStringLiteral(
            "INSERT INTO LeaSelpaParams (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SELPA_AUREGION, "
            "SELPA_DISTRICTREGION, SchoolDistrictName, InAllocSDC1, InAllocSDC2, InAllocRs, InAllocDIS, "
            "InAllocTotal, SSR, SDCrate) VALUES "
            "(2003, 57, 57500, '5701', '5701', 'Tallyvane Sample SELPA', 1.5, 1, 0.5, 2, 5, 0.5, 41520), "
            "(2003, 57, 72610, '5701', '570101', 'Larkspur Hollow Elementary', 2, 0.5, 1, NULL, 3.5, 0.42, 42000), "
            "(2003, 57, 72640, '5702', '570201', 'Millrace Valley Unified', 3, 1.5, 0, 0.5, 5, 0.35, 40000)"));
        frmLeaSelpaParams::registerScreen();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        // A forecast chosen in one test must not carry over into the next.
        ModeText.clear();
        ForecastYearIndex = 0;
    }

    // An ASSERT_ that fails here leaves this function only, and the test that called it goes on.
    static void choose(const char* item)
    {
        ASSERT_NE(frmMain::instance(), nullptr);
        frmMain::instance()->menus().item(QLatin1String(item))->trigger();
        // processEvents() does not reliably carry out deleteLater(), so pending deletions are
        // delivered by hand. Otherwise a closed window could still exist at the next step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void settle()
    {
        // Handling one event can post others, so the queue is worked through several times.
        for (int i = 0; i < 8; ++i)
            QApplication::processEvents();
    }

    // Gives null when the control does not exist or is not a MaskNumBox. The callers use the
    // result at once, so the column must be one that the screen shows.
    static tv::MaskNumBox* box(frmLeaSelpaParams& f, const QString& column)
    {
        return qobject_cast<tv::MaskNumBox*>(f.ctlLeaSelpaParams_11->control(QStringLiteral("txt") + column));
    }

    static void click(QPushButton* button)
    {
        // A click sent to a disabled button is silently ignored, so the test would otherwise go on
        // as if the step had been taken.
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    frmMain* logOnAsSelpa() { return logOnAs(QStringLiteral("Casey Whitfield")); }
};

} // namespace

TEST_F(SelpaParamsFromMenu, TheSampleSelpaStepsEditsSavesAndRestoresItsDistrictsInAForecast)
{
    ASSERT_NE(logOnAsSelpa(), nullptr);
    choose("mnuFY0");
    ASSERT_TRUE(gGlobalParam.ForecastingMode);
    // The user logs on a second time after the switch to the forecast, and the region checked next
    // is that of this logon.
    ASSERT_NE(logOnAsSelpa(), nullptr);
    EXPECT_EQ(gGlobalParam.AURegion, QStringLiteral("5701"));

    // The handlers return int, and ASSERT_ works only in functions returning void, so the values
    // are gathered here and compared in one go.
    QStringList seen;
    prompts().queueDialog([&](QDialog& d) {
        auto& f = static_cast<frmLeaSelpaParams&>(d);
        f.show();
        settle();
        seen << f.windowTitle() << f.rowPosition()->text()
             << f.ctlLeaSelpaParams_11->headerLabel(QStringLiteral("lblDistName"))->text();
        click(f.cmdMoveNext);
        seen << f.rowPosition()->text() << f.ctlLeaSelpaParams_11->headerLabel(QStringLiteral("lblSelpaCode"))->text();
        tv::MaskNumBox* sdc = box(f, QStringLiteral("SDCrate"));
        sdc->setFocus(Qt::MouseFocusReason);
        settle();
        // Selecting the old rate makes the typing replace it. The comma is only a separator:
        // "1,234.5" must be stored as 1234.5.
        sdc->selectAll();
        QTest::keyClicks(sdc, QStringLiteral("1,234.5"));
        settle();
        click(f.cmdRecalculate);
        // The total stays 3.5, which is 2 + 0.5 + 1 with the NULL InAllocDIS counting as nothing.
        // The rate has no part in it.
        seen << QString::number(box(f, QStringLiteral("InAllocTotal"))->value());
        f.close();
        settle();
        return int(QDialog::Rejected);
    });
    choose("mnuSelpaParams");
    EXPECT_EQ(seen, (QStringList{"SELPA Parameters", "1 of 2", "Tallyvane Sample SELPA", "2 of 2", "570101", "3.5"}));
    tv::Connection& db = tv::sharedConnection();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SDCrate FROM LeaSelpaParams WHERE SELPA_DISTRICTREGION = '570101'"))
                  .toDouble(),
              1234.5);

    // Opened again: the saved value beside its original; Restore puts the original back.
    seen.clear();
    // The first visit needed no answer; this one has a Yes ready for a question asked on the way.
    prompts().queue(tv::PromptButton::Yes);
    prompts().queueDialog([&](QDialog& d) {
        auto& f = static_cast<frmLeaSelpaParams&>(d);
        f.show();
        settle();
        click(f.cmdMoveLast);
        seen << QString::number(box(f, QStringLiteral("SDCrate"))->value())
             << QString::number(box(f, QStringLiteral("SDCrateActual"))->value());
        click(f.cmdRestore);
        // Moving to the last row again makes sure the rate is read from district 570101, wherever
        // Restore leaves the position.
        click(f.cmdMoveLast);
        seen << QString::number(box(f, QStringLiteral("SDCrate"))->value());
        f.close();
        settle();
        return int(QDialog::Rejected);
    });
    choose("mnuSelpaParams");
    EXPECT_EQ(seen, (QStringList{"1234.5", "42000", "42000"}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SDCrate FROM LeaSelpaParams WHERE SELPA_DISTRICTREGION = '570101'"))
                  .toDouble(),
              42000);
    // The other region's row was never in the SELPA's scope.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM LeaSelpaParams")).toInt(), 3);
}
