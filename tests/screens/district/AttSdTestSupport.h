#pragma once

#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskNumBox.h"
#include "screens/district/ctlATT_SD_1.h"
#include "screens/district/ctlATT_SD_2.h"
#include "screens/district/ctlATT_SD_3.h"
#include "screens/district/ctlATT_SD_4.h"
#include "screens/district/frmATT_SD.h"
#include "shell/EntryPage.h"
#include "shell/PriorYear.h"
#include "shell/ctlTabCombo.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace attsd {

inline void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

// The sample district as the main window hands it to form 21: names, grade span and ROC/P type
// as its qor_leas row gives them.
struct District {
    int id;
    const char* name;
    int low;
    int high;
    int rocpType;
};

inline const District kUnified{72630, "Cedarbrook Joint Unified", 0, 12, 2};
inline const District kElementary{72610, "Larkspur Hollow Elementary", 0, 8, 0};
inline const District kHigh{72620, "Tallyvane Union High", 9, 12, 2};
inline const District kRocpOne{72640, "Millrace Valley Unified", 0, 12, 1};

inline clsGlobalParam districtContext(const District& d)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = d.id;
    c.DistrictName = QLatin1String(d.name);
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.FormDisplayName = QStringLiteral("ATT_SD");
    c.FormDisplayTitle = QStringLiteral("School District - Revenue Limit ADA and Supplemental Instructional Hours");
    c.GradeEditLow = qint16(d.low);
    c.GradeEditHigh = qint16(d.high);
    c.RocpType = d.rocpType;
    return c;
}

// A fresh sample database, answered prompts, the sample components of 2003 P-2 and the global
// context of the district: what every test of the screen starts from.
class ScreenTest : public ::testing::Test {
protected:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        gPeriodSetting = QStringLiteral("2");
        ASSERT_TRUE(ComponentStatus(2003, 2));
        gPriorYearMode = false;
    }

    void TearDown() override
    {
        m_form.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    // Opens the screen as the main window would, shown (not modal) and with the focus settled.
    frmATT_SD& open(const District& d = kUnified)
    {
        m_form.reset();
        const clsGlobalParam context = districtContext(d);
        gGlobalParam = context;
        m_form = std::make_unique<frmATT_SD>(context);
        m_form->show();
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    frmATT_SD& form() { return *m_form; }

    tv::MaskNumBox* box(const QString& column)
    {
        for (tv::EntryPage* page : m_form->pages()) {
            if (auto* b = page->numberBox(column))
                return b;
        }
        ADD_FAILURE() << "no box for " << column.toStdString();
        return nullptr;
    }

    QString focusedName() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    // Types into the focused box, then presses the key that moves on (Enter or Tab).
    void typeAndMove(const QString& text, Qt::Key key = Qt::Key_Return)
    {
        QWidget* w = QApplication::focusWidget();
        EXPECT_NE(w, nullptr);
        if (!w)
            return;
        QTest::keyClicks(w, text);
        QTest::keyClick(w, key);
        settle();
    }

    // Brings a page up through the tab strip, as a click on its tab does.
    void showPage(int index)
    {
        m_form->tabStrip()->ShowPage(index);
        settle();
    }

    QVariant stored(const QString& column, int districtId = 72630)
    {
        return db.connection().scalar(
            QStringLiteral("SELECT %1 FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 "
                           "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0")
                .arg(column),
            {districtId});
    }

    QVariant status(const QString& column, int formNo = 21, int districtId = 72630)
    {
        return db.connection().scalar(
            QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 "
                           "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = ?")
                .arg(column),
            {districtId, formNo});
    }

    int rowCount(const QString& table, int districtId = 72630)
    {
        return db.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 "
                                   "AND SCHOOL_DISTRICT_ID = ?")
                        .arg(table),
                    {districtId})
            .toInt();
    }

    bool wasAsked(const QString& part) { return prompts.prompts().wasAsked(part); }

    tvtest::ScriptedPrompts& answers() { return prompts.prompts(); }

private:
    std::unique_ptr<frmATT_SD> m_form;
};

} // namespace attsd
