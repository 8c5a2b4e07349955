/*
 * Drives the forms 22 and 25 entry screens through their widgets and checks the results in a
 * sample database. A Screen supplies the factory, table and expected sample values, and a District
 * supplies who is reporting; context() merges the two into the parameters the form receives. A
 * test picks the screen, calls open(), then types, clicks or adds rows and reads back with the
 * query helpers. The widget helpers need open() first, because the form pointer is null until
 * then.
 */
#pragma once

#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskNumBox.h"
#include "screens/district/frmATT_SD_BS.h"
#include "screens/district/frmATT_SD_SUPP.h"
#include "shell/DataCombo.h"
#include "shell/EntryPage.h"
#include "shell/PriorYear.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmNewRec.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace attsdbs {

// Handling one event can post another, so several passes are made. The count is fixed and nothing
// sleeps, so a timer that is not yet due is not waited for.
inline void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

// A basic-aid choice district as the main window hands it to form 22.
struct District {
    int id;
    const char* name;
    const char* type;
    // Grade span, inclusive at both ends, with kindergarten as 0: 0 to 8 means K-8.
    int low;
    int high;
};

// Its id is the default districtId of stored(), status() and rowCount(), so tests that open
// another district must pass that id themselves.
inline const District kCedarbrook{72630, "Cedarbrook Joint Unified", "UNIFIED", 0, 12};
inline const District kWrenfield{72650, "Wrenfield Elementary", "ELEMENTARY", 0, 8};

// The two screens kept per district of residence, forms 22 and 25, with what their sample rows
// of Cedarbrook hold: the first and second residence rows, a district the add dialog offers
// that has no row yet, and a flagged district without rows.
struct Screen {
    const char* name;
    int formNo;
    const char* table;
    const char* title;
    std::function<std::unique_ptr<tv::EntryScreen>(const clsGlobalParam&)> make;
    int firstResidence;
    const char* firstName;
    // Compared as displayed text, so the format counts too: "(12.00)" is minus twelve with two
    // decimals.
    const char* negativeText;  // HIGH_REGSCHL_CONT of the first row
    const char* countText;     // HIGH_GRADE1TO12_CUM_ADA of the first row
    int secondResidence;
    const char* secondName;
    double secondGrade1to3;    // ELEM_REGSCHL_GRADE1TO3 of the second row
    const char* secondTotalColumn;
    double secondTotal;        // what the calculation gives that total
    int addable;
    const char* addableName;
    int addableLow;
    int addableHigh;
    const District* empty;     // a flagged district without rows
};

// Defined ahead of kForm25, which stores its address in the empty field.
inline const District kRidgeline{72660, "Ridgeline Union High", "HIGH", 9, 12};

inline const Screen kForm22{
    "BasicAidChoice", 22, "ATT_SD_BS", "Basic Aid Choice / Court-Ordered Voluntary Pupil Transfer Attendance",
    [](const clsGlobalParam& c) { return std::make_unique<frmATT_SD_BS>(c); },
    72620, "Tallyvane Union High", "(12.00)", "1,310",
    72640, "Millrace Valley Unified", 120.0, "HIGH_ADA_TOT", 88.5,
    72650, "Wrenfield Elementary", 0, 8, &kWrenfield};

// Wrenfield already has a residence row here, so unlike form 22 the addable district and the one
// without rows are two different districts.
inline const Screen kForm25{
    "Supplement", 25, "ATT_SD_SUPP", "Attendance Supplement School District",
    [](const clsGlobalParam& c) { return std::make_unique<frmATT_SD_SUPP>(c); },
    72620, "Tallyvane Union High", "(3.25)", "1,234",
    72650, "Wrenfield Elementary", 40.25, "ELEM_ADA_TOT", 82.75,
    72640, "Millrace Valley Unified", 0, 12, &kRidgeline};

// Starts from the sample context and overwrites only what depends on the district or screen; other
// fields keep their sample values.
inline clsGlobalParam context(const District& d, const Screen& s = kForm22)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = d.id;
    c.DistrictName = QLatin1String(d.name);
    c.DistrictType = QLatin1String(d.type);
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.FormNo = s.formNo;
    c.formname = QLatin1String(s.table);
    c.FormDisplayName = QLatin1String(s.table);
    c.FormDisplayTitle = QLatin1String(s.title);
    c.GradeEditLow = qint16(d.low);
    c.GradeEditHigh = qint16(d.high);
    return c;
}

class ScreenTest : public ::testing::Test {
protected:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        gPeriodSetting = QStringLiteral("2");
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(ComponentStatus(2003, 2));
        gPriorYearMode = false;
    }

    void TearDown() override
    {
        // The form goes first, while the period setting it was opened under is still in place.
        m_form.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    // Which screen open() opens; form 22 unless a test chooses.
    const Screen* screen = &kForm22;

    // A negative low keeps the district's own span, and high is then ignored too, so an override
    // needs both: open(d, 9, 12). Opening again destroys the earlier form, which leaves references
    // and box pointers from it dangling.
    tv::EntryScreen& open(const District& d = kCedarbrook, int low = -1, int high = -1)
    {
        m_form.reset();
        clsGlobalParam c = context(d, *screen);
        if (low >= 0) {
            c.GradeEditLow = qint16(low);
            c.GradeEditHigh = qint16(high);
        }
        // Set before the form is built, so code that reads the global during construction sees the
        // same context as the argument.
        gGlobalParam = c;
        m_form = screen->make(c);
        m_form->show();
        m_form->activateWindow();
        // Typing depends on keyboard focus, which needs an active window. EXPECT is used because
        // ASSERT cannot return from a function with a result.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    tv::EntryScreen& form() { return *m_form; }

    // Searches the pages in order and returns the first match. A miss records a failure and
    // returns null, so callers must check before using the pointer.
    tv::MaskNumBox* box(const QString& column)
    {
        for (tv::EntryPage* page : m_form->pages()) {
            if (auto* b = page->numberBox(column))
                return b;
        }
        ADD_FAILURE() << "no box for " << column.toStdString();
        return nullptr;
    }

    QString residenceLine(const char* label)
    {
        auto* l = qobject_cast<QLabel*>(m_form->page(0)->control(QLatin1String(label)));
        // The marker tells a missing label from one whose text is empty.
        return l ? l->text() : QStringLiteral("<none>");
    }

    void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Add New, answering the add-record dialog with the district of residence of that name
    // (or cancelling it when the name is empty).
    void addRow(const QString& district)
    {
        // Queued before the click below, since the click brings the dialog up. The name is
        // captured by value because the answer runs later.
        answers().queueDialog([district](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            if (!add || district.isEmpty())
                return int(QDialog::Rejected);
            add->dcoRES_COUNTY_ID->setCurrentIndex(add->dcoRES_COUNTY_ID->findText(QStringLiteral("Tallyvane Sample")));
            tv::DataCombo* picker = add->dcoRES_SCHOOL_DISTRICT_ID;
            const int index = picker->findText(district);
            EXPECT_GE(index, 0) << district.toStdString() << " among " << picker->entries().join(", ").toStdString();
            picker->setCurrentIndex(index);
            add->cmdAddNew->click();
            return add->result();
        });
        click(m_form->cmdAddNew);
    }

    // Types into a box and moves on with Enter, as a user does.
    void type(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = box(column);
        ASSERT_NE(b, nullptr);
        // Tabs count from 1 while page() counts from 0: a column found on page(0) is on tab 1, and
        // any other is taken to be on tab 2. The tab is shown first because a hidden box cannot
        // take focus.
        const int pageIndex = m_form->page(0)->numberBox(column) ? 1 : 2;
        m_form->tabStrip()->ShowPage(pageIndex);
        settle();
        b->setFocus();
        settle();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
        settle();
    }

    QVariant stored(const QString& column, int residence, int districtId = 72630)
    {
        // Column and table names are spliced in because SQL parameters can stand only for values.
        // The residence county is fixed at 57, so rows for residents of other counties are out of
        // reach.
        return db.connection().scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 "
                           "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND RES_COUNTY_ID = 57 AND "
                           "RES_SCHOOL_DISTRICT_ID = ?")
                .arg(column, QLatin1String(screen->table)),
            {districtId, residence});
    }

    QVariant status(const QString& column, int districtId = 72630)
    {
        return db.connection().scalar(
            QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 "
                           "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = ?")
                .arg(column),
            {districtId, screen->formNo});
    }

    int rowCount(const QString& table, int districtId = 72630)
    {
        // Counts across all residence districts and schools of the reporting district, so one
        // added residence row raises it by one.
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
    std::unique_ptr<tv::EntryScreen> m_form;
};

} // namespace attsdbs
