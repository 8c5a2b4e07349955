#pragma once

#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"
#include "screens/charter/AttCsRlPages.h"
#include "screens/charter/CharterFlags.h"
#include "screens/charter/ctlATT_CS_RL_1.h"
#include "screens/charter/ctlATT_CS_RL_2.h"
#include "screens/charter/ctlATT_CS_RL_3.h"
#include "screens/charter/frmATT_CS_RL.h"
#include "shell/PriorYear.h"
#include "shell/TrackChoice.h"
#include "shell/ctlTabCombo.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Form 41 on its own pages for the screen's tests.
namespace attcsrl {

inline void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

inline const QString kMask = QStringLiteral("__/__/____");

// Riverstone Academy Charter as the county office works on it.
inline clsGlobalParam riverstone(int period)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = 72610;
    c.SchoolId = 5730029;
    c.ReportPeriod = period;
    c.PeriodText = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(period);
    c.FormNo = 41;
    c.formname = QStringLiteral("ATT_CS_RL");
    c.FormDisplayName = QStringLiteral("ATT_CS_RL");
    c.FormDisplayTitle = QStringLiteral("Attendance Charter School - Revenue Limit");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.DistrictName = QStringLiteral("Larkspur Hollow Elementary");
    c.SchoolName = QStringLiteral("Riverstone Academy Charter");
    c.LogonUserGroup = 2;
    c.UserGroup = 2;
    return c;
}

inline const char* kRowKey =
    " WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 5730029";

class ScreenTest : public ::testing::Test {
public:  // the cases of a table act on the fixture
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;
    std::optional<tvtest::TestDatabase> fresh;

    // A fresh sample database for the next case of a table.
    void renew()
    {
        m_form.reset();
        fresh.reset();
        fresh.emplace();
    }

    void SetUp() override
    {
        gPriorYearMode = false;
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
    }

    void TearDown() override
    {
        m_form.reset();
        fresh.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    void exec(const QString& sql) { db.connection().execute(sql); }

    frmATT_CS_RL& open(int period)
    {
        m_form.reset();
        gPeriodSetting = period == 3 ? QStringLiteral("ANNUAL") : QString::number(period);
        EXPECT_TRUE(ComponentStatus(2003, period));
        const clsGlobalParam context = riverstone(period);
        gGlobalParam = context;
        m_form = std::make_unique<frmATT_CS_RL>(context);
        m_form->show();
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    frmATT_CS_RL& form() { return *m_form; }
    ctlATT_CS_RL_1& page1() { return *qobject_cast<ctlATT_CS_RL_1*>(m_form->ctlATT_CS_RL_11); }
    ctlATT_CS_RL_2& page2() { return *qobject_cast<ctlATT_CS_RL_2*>(m_form->ctlATT_CS_RL_22); }
    ctlATT_CS_RL_3& tracks() { return *qobject_cast<ctlATT_CS_RL_3*>(m_form->ctlATT_CS_RL_33); }
    tv::TrackChoice& choice() { return *tracks().choice(); }

    void show(tv::EntryPage& page)
    {
        m_form->tabStrip()->ShowPage(m_form->pages().indexOf(&page) + 1);
        settle();
    }

    // A click on a page's button, with the button's page shown: a hidden or disabled button
    // takes no click, as for the user.
    void click(QAbstractButton* button)
    {
        for (tv::EntryPage* page : m_form->pages())
            if (page->isAncestorOf(button))
                show(*page);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        settle();
    }

    // The user's pick in the track list (the list is shown first; a closed list takes no pick).
    void pick(const QString& track)
    {
        show(tracks());
        QComboBox* list = choice().cboTrack;
        if (!list->isEnabled())
            return;
        const int index = list->findText(track);
        list->setCurrentIndex(index);
        emit list->activated(index);
        settle();
    }

    // Types into a box as a user does.
    void type(tv::EntryPage& page, const QString& column, const QString& text)
    {
        QWidget* box = page.field(column);
        ASSERT_NE(box, nullptr) << column.toStdString();
        show(page);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    }

    // The boxes Tab visits from a box, up to the page's end stop ("end").
    QStringList tabsFrom(tv::EntryPage& page, const QString& column, int steps)
    {
        show(page);
        page.field(column)->setFocus();
        settle();
        QStringList visited;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
            QWidget* now = QApplication::focusWidget();
            if (!now || now == page.exitSentinel() || !page.isAncestorOf(now)) {
                visited << QStringLiteral("end");
                break;
            }
            visited << (now->objectName().startsWith(QLatin1String("txt")) ? now->objectName().mid(3) : now->objectName());
        }
        return visited;
    }

    tv::Recordset row(int period)
    {
        return db.connection().query(QStringLiteral("SELECT * FROM ATT_CS_RL") + QLatin1String(kRowKey) +
                                     QStringLiteral(" AND PERIOD_ID = %1").arg(period));
    }
    tv::Recordset status(int period)
    {
        return db.connection().query(
            QStringLiteral("SELECT * FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND "
                           "SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 5730029 AND FORM_NO = 41 AND PERIOD_ID = %1")
                .arg(period));
    }

    tvtest::ScriptedPrompts& answers() { return prompts.prompts(); }

private:
    std::unique_ptr<frmATT_CS_RL> m_form;
};

} // namespace attcsrl
