/*
 * Supports tests of the skilled nursing facility screen, form 400, with a ready context, a
 * scripted add dialog and a fixture that reads the database beside the screen. A test may seed
 * rows with storeStatus() and storeNote(), then calls open(), adds facilities with add() and
 * enters figures with type(). After that stored(), rowCount(), status() and notes() show what
 * reached the tables. Period and district default to 2 and 72620 throughout, so a test names them
 * only where it departs from these.
 */
#pragma once

#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskNumBox.h"
#include "screens/selpa/ctlSeSNF_1.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "screens/selpa/frmNewRecSNF.h"
#include "screens/selpa/frmSeSNF.h"
#include "shell/DataCombo.h"
#include "shell/PriorYear.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace snftest {

using tvtest::settle;

// Tallyvane Union High (72620) of the sample SELPA on form 400, as the main window hands it over.
inline clsGlobalParam context(int period = 2, int district = 72620)
{
    // Only 72620 is told apart: any other number gets the Millrace name, so a third district needs
    // a branch of its own here.
    clsGlobalParam c = tvtest::sampleFormContext(
        {district,
         district == 72620 ? QStringLiteral("Tallyvane Union High") : QStringLiteral("Millrace Valley Unified"), period,
         400, QStringLiteral("SeSNF"), QStringLiteral("Skilled Nursing Facility Placements")});
    c.DistrictType = QStringLiteral("HIGH");
    return c;
}

// What the add dialog is to do: pick a listed facility by its name, or type one ("Not listed").
struct AddAnswer {
    // When this is set, the typed fields below are ignored.
    QString listed;       // a name of the list; empty: type one
    // The empty defaults let a test write just the listed name and leave out the rest.
    QString typedName = {};
    QString license = {};
    QString address = {};
    QString city = {};
    QString zip = {};
};

// Fills the add dialog as a user does and presses "&Add Record"; the dialog's result.
inline int answerAdd(frmNewRecSNF& dialog, const AddAnswer& a)
{
    if (!a.listed.isEmpty()) {
        // findText() gives -1 for a name not in the list. The expectation reports it, but the code
        // goes on with no facility selected.
        const int index = dialog.dcoSNFName->findText(a.listed);
        EXPECT_GE(index, 0) << a.listed.toStdString();
        dialog.dcoSNFName->setCurrentIndex(index);
    } else {
        // Ticked before the typing, as a user does who finds no listed name. An empty text sends
        // no keys, so a field left out of the answer stays as the dialog shows it.
        dialog.Check2->click();
        QTest::keyClicks(dialog.txtName2, a.typedName);
        QTest::keyClicks(dialog.txtcode2, a.license);
        QTest::keyClicks(dialog.txtAddress2, a.address);
        QTest::keyClicks(dialog.txtCity2, a.city);
        QTest::keyClicks(dialog.txtZip2, a.zip);
    }
    dialog.cmdAddNew->click();
    return dialog.result();
}

class ScreenTest : public tvtest::ScreenFixture<frmSeSNF> {
protected:
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        gPeriodSetting = QStringLiteral("2");
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without the period's components.
        ASSERT_TRUE(ComponentStatus(2003, 2));
        NpsNpaType = 0;
    }

    void TearDown() override
    {
        ScreenFixture::TearDown();
        gPeriodSetting.clear();
        // NpsNpaType and gPeriodSetting are globals, so they are reset here as well as set in
        // SetUp(); a value left by one test would otherwise reach another.
        NpsNpaType = 0;
    }

    frmSeSNF& open(int period = 2, int district = 72620) { return openScreen(context(period, district)); }

    // Dereferences the current form, so open() has to come first; box() and type() depend on it
    // too.
    ctlSeSNF_1& page() { return *m_form->ctlSeSNF_11; }
    tv::MaskNumBox* box(const QString& column) { return page().numberBox(column); }

    void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Add New, answering the add dialog; an empty answer cancels it.
    void add(const AddAnswer& answer)
    {
        // The answer is captured by value and queued before the click, because the dialog runs
        // inside that click.
        answers().queueDialog([answer](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRecSNF*>(&dialog);
            // An answer with only an address, city or zip counts as empty too and cancels. A
            // dialog of another class is also rejected, so it cannot block the test.
            if (!add || (answer.listed.isEmpty() && answer.typedName.isEmpty() && answer.license.isEmpty()))
                return int(QDialog::Rejected);
            return answerAdd(*add, answer);
        });
        click(m_form->cmdAddNew);
    }

    // Types over a box's figure and moves on with Enter, as a user does.
    void type(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = box(column);
        ASSERT_NE(b, nullptr);
        b->setFocus();
        settle();
        tvtest::retype(b, text);
        QTest::keyClick(b, Qt::Key_Return);
        settle();
    }

    QVariant stored(const QString& column, const QString& facility, int period = 2, int district = 72620)
    {
        // The facility's name picks the row within the LEA and period, so it has to match the
        // stored spelling.
        return db.connection().scalar(
            QStringLiteral("SELECT %1 FROM SeSNF WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 "
                           "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND SNFName = ?")
                .arg(column),
            {period, district, facility});
    }

    int rowCount(int period = 2, int district = 72620)
    {
        return db.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM SeSNF WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                   "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ?"),
                    {period, district})
            .toInt();
    }

    QVariant status(const QString& column, int period = 2, int district = 72620)
    {
        return db.connection().scalar(
            QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 "
                           "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = 400")
                .arg(column),
            {period, district});
    }

    // A status row as an earlier save and edit check left it.
    void storeStatus(int period = 2, int district = 72620)
    {
        // Replaces an existing status row. The figures 111, 9, 2 and 1 all differ, as do the two
        // dates, so a test can tell which column was changed or kept.
        db.connection().execute(
            QStringLiteral("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                           "SCHOOL_ID, FORM_NO, CERTIFICATE_NUMBER, NUM_RECORD, NUM_ERROR, NUM_WARNING, "
                           "LAST_MODIFIED_DATE, LAST_EDIT_CHECK_DATE) VALUES (2003, ?, 57, ?, 0, 400, 111, 9, 2, 1, "
                           "'2003-11-02T10:00:00', '2003-11-03T09:30:00')"),
            {period, district});
    }

    int notes(int period = 2, int district = 72620)
    {
        // SQLite ignores case in column names, so the mixed spelling is harmless; the value
        // 'SeSNF' is compared exactly and has to match what storeNote() writes.
        return db.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE Fiscal_Year = 2003 AND Period_ID = ? "
                                   "AND County_ID = 57 AND School_District_ID = ? AND FOrm_Name = 'SeSNF'"),
                    {period, district})
            .toInt();
    }

    void storeNote(int period = 2, int district = 72620)
    {
        db.connection().execute(
            QStringLiteral("INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, "
                           "SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (2003, ?, 57, ?, 0, 'SeSNF', 'Placed in March.')"),
            {period, district});
    }

    // Everything asked so far, for a failure's message.
    std::string askedSoFar()
    {
        QStringList texts;
        for (const auto& a : prompts.prompts().asked)
            texts << a.text;
        return texts.join(QStringLiteral(" | ")).toStdString();
    }
    int timesAsked(const QString& part)
    {
        // Counts prompts, not occurrences: a prompt that contains the part twice adds one.
        int n = 0;
        for (const auto& a : prompts.prompts().asked)
            n += a.text.contains(part) ? 1 : 0;
        return n;
    }
};

} // namespace snftest
