#pragma once

// Steps and stored-row look-ups the county office's entry screen tests share: the county office
// (district 10577 of county 57) and its charter school, report year 2003.

#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "platform/MaskNumBox.h"
#include "shell/EntryPage.h"
#include "shell/DataCombo.h"
#include "shell/frmNewRec.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QToolTip>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>

namespace tvtest::county {

constexpr int kCharter = 5730037;

// The county office's own form `formNo` (no school), as the main window hands it over.
inline clsGlobalParam officeContext(int period, int formNo, const QString& formname, const QString& displayName,
                                    const QString& displayTitle)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = 10577;
    c.SchoolId = 0;
    c.DistrictName = QStringLiteral("Tallyvane Sample County Office of Education");
    c.DistrictType = QStringLiteral("COUNTY OFFICE");
    c.UserGroup = 2;
    c.LogonUserGroup = 2;
    c.ReportPeriod = period;
    c.PeriodText = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(period);
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FormNo = formNo;
    c.formname = formname;
    c.FormDisplayName = displayName;
    c.FormDisplayTitle = displayTitle;
    return c;
}

// The county office's charter school on form `formNo`, as the main window hands it over.
inline clsGlobalParam charterContext(int period, int formNo, const QString& formname, const QString& displayName,
                                     const QString& displayTitle)
{
    clsGlobalParam c = officeContext(period, formNo, formname, displayName, displayTitle);
    c.SchoolId = kCharter;
    c.SchoolName = QStringLiteral("Tallyvane County Community Charter");
    c.DistrictType = QStringLiteral("UNIFIED");
    c.UserGroup = 4;
    return c;
}

// Types into a number box as the user does (focus, new text, Tab), whether or not it takes it.
inline void typeInto(tv::MaskNumBox* box, const QString& text)
{
    box->setFocus();
    settle();
    tvtest::retype(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
}

// The text of a page's label (trimmed), or "<no label>" when the control is none.
inline QString labelText(QWidget* control, bool trimmed = true)
{
    auto* l = qobject_cast<QLabel*>(control);
    if (!l)
        return QStringLiteral("<no label>");
    return trimmed ? l->text().trimmed() : l->text();
}

// Rows of `table` stored for the charter school in a period.
// The SELPA's name beside its code on a shown page: whole, or cut with a mark only at the view's
// edge; its hint and its name for a screen reader the whole name; Tab from the page's last box
// reaches a cut name, which shows itself whole beside it.
inline void expectSelpaNameAsResidenceNames(tv::EntryPage& page, const QString& whole)
{
    auto* name = qobject_cast<QLabel*>(page.control(QStringLiteral("lblCountyName")));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->toolTip(), whole);
    EXPECT_EQ(name->accessibleName(), whole);
    const QWidget* view = page.canvas()->parentWidget();
    const int right = name->mapTo(view, QPoint(name->width(), 0)).x();
    EXPECT_LE(right, view->width()) << "the name runs out of the view";
    if (name->text() == whole) {
        EXPECT_EQ(name->focusPolicy(), Qt::NoFocus) << "a whole name is no Tab stop";
        return;
    }
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    EXPECT_TRUE(whole.startsWith(name->text().chopped(1))) << name->text().toStdString();
    EXPECT_GE(right, view->width() - name->fontMetrics().horizontalAdvance(QStringLiteral("WW")))
        << "cut short of the view's edge";
    QWidget* last = nullptr;
    for (QWidget* box : page.tabOrder())
        if (box->isEnabled())
            last = box;
    ASSERT_NE(last, nullptr);
    last->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(last, Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), whole);
}

inline int charterRows(TestDatabase& db, const QString& table, int period)
{
    return db.connection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 "
                               "AND SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = ?")
                    .arg(table),
                {period, kCharter})
        .toInt();
}

// A column of the charter school's row of `table` for a district of residence.
inline QVariant charterStored(TestDatabase& db, const QString& table, const QString& column, int district, int period)
{
    return db.connection().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE FISCAL_YEAR = 2003 AND "
                                                 "PERIOD_ID = ? AND SCHOOL_ID = ? AND RES_SCHOOL_DISTRICT_ID = ?")
                                      .arg(column, table),
                                  {period, kCharter, district});
}

// A column of the county office's own row of `table` for a SELPA.
inline QVariant officeStored(TestDatabase& db, const QString& table, const QString& column, int selpa, int period)
{
    return db.connection().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE FISCAL_YEAR = 2003 AND "
                                                 "PERIOD_ID = ? AND SCHOOL_DISTRICT_ID = 10577 AND "
                                                 "RES_SCHOOL_DISTRICT_ID = ?")
                                      .arg(column, table),
                                  {period, selpa});
}

// A column of the status row of form `formNo` of a school of the county office (0: the office).
inline QVariant formStatus(TestDatabase& db, const QString& column, int school, int formNo, int period)
{
    return db.connection().scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                                 "PERIOD_ID = ? AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 "
                                                 "AND SCHOOL_ID = ? AND FORM_NO = ?")
                                      .arg(column),
                                  {period, school, formNo});
}

// Puts in place the status row of form `formNo` of the charter school, last checked and changed
// on 1 December 2003.
inline void seedCharterStatus(TestDatabase& db, int formNo, int records, int errors, int warnings, int period)
{
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                            "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, CERTIFICATE_NUMBER, NUM_RECORD, NUM_ERROR, "
                            "NUM_WARNING, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE) VALUES (2003, ?, 57, 10577, ?, "
                            "?, 777, ?, ?, ?, '2003-12-01T08:00:00', '2003-12-01T08:00:00')",
                            {period, kCharter, formNo, records, errors, warnings});
}

// A table's rows as they stand, one line each, to compare before and after.
inline QString snapshot(const QString& table, const QString& where)
{
    tv::Recordset rs = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY 1, 2, 3, 4, 5, 6").arg(table, where));
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.value(i).toString();
        out << row.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('\n'));
}

// The add-record dialog's general branch: the sample county of residence first, then its districts.
inline void pickCounty(frmNewRec& add)
{
    tv::DataCombo* county = add.dcoRES_COUNTY_ID;
    const int index = county->findText(QStringLiteral("Tallyvane Sample"));
    EXPECT_GE(index, 0) << county->entries().join(", ").toStdString();
    county->setCurrentIndex(index);
}

// How the add-record dialog's county of residence is chosen before the district.
enum class County {
    None,      // the dialog lists SELPAs only
    Pick,      // the sample county
    PickFound, // the sample county, which must be listed
};

// One county office entry screen opened in a period of the period setting `Period`, its page the
// form's member `Page`, with the steps its tests take on rows.
template <class Form, int Period, auto Page>
class CountyScreen : public ScreenFixture<Form> {
protected:
    auto* page() { return this->m_form.get()->*Page; }

    void type(const QString& column, const QString& text) { typeInto(page()->numberBox(column), text); }

    // The text of a label of the page (trimmed or as shown).
    QString label(const char* name, bool trimmed = true)
    {
        return labelText(page()->control(QString::fromLatin1(name)), trimmed);
    }

    void SetUp() override
    {
        ScreenFixture<Form>::SetUp();
        Form::registerScreen();
        gPeriodSetting = QString::number(Period);
    }

    void TearDown() override
    {
        ScreenFixture<Form>::TearDown();
        gPeriodSetting.clear();
    }

    // Clicks a button as the user does, enabled or not.
    void click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    // Add New, answering the add-record dialog with the district of residence (or SELPA) of that
    // name (empty: Cancel).
    void addRow(const QString& name, County county = County::None)
    {
        this->prompts.prompts().queueDialog([name, county](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            if (!add || name.isEmpty())
                return int(QDialog::Rejected);
            if (county == County::PickFound) {
                pickCounty(*add);
            } else if (county == County::Pick) {
                tv::DataCombo* counties = add->dcoRES_COUNTY_ID;
                counties->setCurrentIndex(counties->findText(QStringLiteral("Tallyvane Sample")));
            }
            tv::DataCombo* picker = add->dcoRES_SCHOOL_DISTRICT_ID;
            const int index = picker->findText(name);
            EXPECT_GE(index, 0) << name.toStdString() << " among " << picker->entries().join(", ").toStdString();
            picker->setCurrentIndex(index);
            add->cmdAddNew->click();
            return add->result();
        });
        click(this->m_form->cmdAddNew);
    }

    // Delete, answering Yes to the question whether to.
    void confirmDelete()
    {
        this->prompts.prompts().queue(tv::PromptButton::Yes);
        click(this->m_form->cmdDelete);
    }

    // Another window of the program (a help or note window) takes the focus and gives it back.
    void visitAnotherWindow()
    {
        QWidget other;
        other.setWindowTitle(QStringLiteral("Help"));
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        settle();
        other.close();
        this->m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this->m_form.get()));
        settle();
    }

    QString position() { return this->m_form->rowPosition()->text().trimmed(); }

    static QString snapshot(const QString& table, const QString& where) { return county::snapshot(table, where); }
};

} // namespace tvtest::county
