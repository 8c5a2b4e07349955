/*
 * Gives the property-tax tests a fixture with a sample database, scripted prompts and one open
 * frmTax, plus helpers that act on the screen as a user would and others that read the tables
 * behind it. A test calls open() first; choose(), type(), click() and addRow() then drive the
 * widgets and let pending events run, and stored(), status() and taxRows() query the database
 * directly, so a check does not depend on what the screen shows. The context and the globals set
 * here describe the same county office, 10577 in county 57, that the queries have fixed in their
 * text.
 */
#pragma once

#include "core/clsGlobalParam.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskNumBox.h"
#include "screens/tax/ctlTax_1.h"
#include "screens/tax/frmTax.h"
#include "shell/DataCombo.h"
#include "shell/EntryPage.h"
#include "shell/PriorYear.h"
#include "shell/ctlTabCombo.h"
#include "shell/frmNewRec.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace taxtest {

// Handling one event can post others, so the queue is run several times. It does not wait for
// timers that are not yet due.
inline void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

// The sample county office on the property-tax form, as the main window hands it over.
inline clsGlobalParam context(int period = 2, int formNo = 29)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.ReportPeriod = period;
    // Only period 1 gives P-1, and only form 29 gives the Tax names below: context(1, 30) is the
    // TaxMisc form in P-1.
    c.PeriodText = period == 1 ? QStringLiteral("P-1") : QStringLiteral("P-2");
    c.DistrictID = 10577;
    c.DistrictName = QStringLiteral("Tallyvane Sample County Office of Education");
    c.DistrictType = QStringLiteral("COUNTY OFFICE");
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.FormNo = formNo;
    c.formname = formNo == 29 ? QStringLiteral("Tax") : QStringLiteral("TaxMisc");
    c.FormDisplayName = formNo == 29 ? QStringLiteral("Property Taxes") : QStringLiteral("Miscellaneous Funds");
    c.FormDisplayTitle = c.FormDisplayName;
    c.LogonUserGroup = 2;
    c.UserGroup = 2;
    return c;
}

// The form is declared last and the database first, so the form is destroyed before the database
// and prompts it may still use.
class ScreenTest : public ::testing::Test {
protected:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        gPeriodSetting = QStringLiteral("2");
        // A fatal failure in SetUp skips the test body, but TearDown still runs; it copes with a
        // form that was never opened.
        ASSERT_TRUE(ComponentStatus(2003, 2));
        gPriorYearMode = false;
        gintTaxType = 0;
        // The P-2 taxes of the Ashgrove county office, counted in the status row.
        db.connection().execute(QStringLiteral(
            "INSERT INTO Tax (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TaxType, RES_COUNTY_ID, "
            "RES_SCHOOL_DISTRICT_ID, Secured, Unsecured, HOX, Subventions, DistributionTimberYieldTax, "
            "DistributionPriorYearTax, ReleasePriorYearTaxImpound, SupplementalTax, EducationalRevenueAugmentationFund, "
            "PriorYearRestrictedMonie, Total, CollegeERAF, EstExcessERAF, ResCountyName, ResSchoolDistName, "
            "ResDistrictType, CERT_KEY) VALUES (2003, 2, 57, 10577, 0, 0, 56, 56001, 800, 150, 30, 20, 0, 0, 0, 0, 0, 0, "
            "1000, 0, 0, 'Ashgrove', 'Ashgrove County Office of Education', 'COUNTY OFFICE', 0)"));
        // The row above was written past the screen, so the stored count is raised by hand;
        // otherwise it would be one short of the rows in the table.
        db.connection().execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = NUM_RECORD + 1 WHERE FISCAL_YEAR = 2003 "
                                               "AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 "
                                               "AND SCHOOL_ID = 0 AND FORM_NO = 29"));
        // The new row went in with CERT_KEY 0, so this has to follow the insert to take it in.
        tv::keyStoredRows(db.connection(), {QStringLiteral("Tax")});
        // A note of the form, which the sample leaves out (its note counts hold none for it).
        db.connection().execute(QStringLiteral(
            "INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, SCHOOL_ID, FOrm_Name, "
            "FORM_NOTE) VALUES (2003, 2, 57, 10577, 0, 'Tax', 'The secured roll of Ashgrove came late.')"));
    }

    void TearDown() override
    {
        // The form goes first, while the database, the prompts and the globals are still in place.
        m_form.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    frmTax& open(int period = 2)
    {
        // The old screen is closed before the globals change and the next one is built. The
        // returned reference lasts until the next open() or TearDown. The activation check further
        // down is an EXPECT because ASSERT cannot be used in a function that returns a value.
        m_form.reset();
        const clsGlobalParam c = context(period);
        gGlobalParam = c;
        m_form = std::make_unique<frmTax>(c);
        m_form->show();
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    // Valid only after open(), as are the helpers below that reach into the screen.
    frmTax& form() { return *m_form; }

    // Chooses a tax type in the list, as the user does.
    void choose(const QString& type)
    {
        QComboBox* list = m_form->kindList();
        const int index = list->findText(type);
        ASSERT_GE(index, 0);
        // setCurrentIndex alone does not emit activated, which Qt keeps for a user's choice, so
        // the signal is sent by hand.
        list->setCurrentIndex(index);
        emit list->activated(index);
        settle();
    }

    tv::MaskNumBox* box(const QString& column) { return m_form->ctlTax_11->numberBox(column); }

    QString label(const char* name)
    {
        // A missing name or a control of another type gives a text that fails the comparison
        // instead of a null dereference.
        auto* l = qobject_cast<QLabel*>(m_form->ctlTax_11->control(QLatin1String(name)));
        return l ? l->text() : QStringLiteral("<none>");
    }

    void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Add New, answering the add-record dialog with that county and residence (by their
    // texts), or cancelling it when the county is empty.
    void addRow(const QString& county, const QString& residence)
    {
        // Queued before the click, because the dialog opens and is answered while the click is
        // still being handled.
        answers().queueDialog([county, residence](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            if (!add || county.isEmpty())
                return int(QDialog::Rejected);
            const int c = add->dcoRES_COUNTY_ID->findText(county);
            EXPECT_GE(c, 0) << county.toStdString() << " among "
                            << add->dcoRES_COUNTY_ID->entries().join(", ").toStdString();
            add->dcoRES_COUNTY_ID->setCurrentIndex(c);
            tv::DataCombo* picker = add->dcoRES_SCHOOL_DISTRICT_ID;
            const int index = picker->findText(residence);
            EXPECT_GE(index, 0) << residence.toStdString() << " among " << picker->entries().join(", ").toStdString();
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
        b->setFocus();
        settle();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
        settle();
    }

    QVariant stored(const QString& column, int taxType, int resCounty, int residence, int period = 2)
    {
        // A column name cannot be a bound parameter, so it is put into the text; the values are
        // bound. stored("Secured", 0, 56, 56001) reads the 800 inserted in SetUp.
        return db.connection().scalar(
            QStringLiteral("SELECT %1 FROM Tax WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 "
                           "AND SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 0 AND TaxType = ? AND RES_COUNTY_ID = ? "
                           "AND RES_SCHOOL_DISTRICT_ID = ?")
                .arg(column),
            {period, taxType, resCounty, residence});
    }

    QVariant status(const QString& column, int period = 2)
    {
        return db.connection().scalar(
            QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 "
                           "AND SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 0 AND FORM_NO = 29")
                .arg(column),
            {period});
    }

    int taxRows(int period = 2, int taxType = -1)
    {
        // With the default -1 the first half of the OR is true and rows of all types count; with 1
        // it is false and only TaxType 1 counts. The value is bound twice, once for each
        // placeholder.
        return db.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM Tax WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                   "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 AND (? < 0 OR TaxType = ?)"),
                    {period, taxType, taxType})
            .toInt();
    }

    int notes()
    {
        return db.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE Fiscal_Year = 2003 AND Period_ID = 2 "
                                   "AND County_ID = 57 AND School_District_ID = 10577 AND FOrm_Name = 'Tax'"))
            .toInt();
    }

    bool wasAsked(const QString& part) { return prompts.prompts().wasAsked(part); }
    tvtest::ScriptedPrompts& answers() { return prompts.prompts(); }

private:
    std::unique_ptr<frmTax> m_form;
};

} // namespace taxtest
