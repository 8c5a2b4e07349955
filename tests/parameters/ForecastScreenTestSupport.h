#pragma once

// What the tests of the forecasting parameter screens share: a fresh sample database made a
// forecasting file, the screen opened as the main window opens it, and the user's steps on it.

#include "core/Forecasting.h"
#include "core/clsGlobalParam.h"
#include "platform/MaskNumBox.h"
#include "platform/Recordset.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace forecasttest {

inline void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

// A screen of type `Form` over a fresh sample database made a forecasting file: the "Actual"
// tables frozen from the current ones.
template <class Form>
class ForecastScreenTest : public ::testing::Test {
protected:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;

    void SetUp() override
    {
        tv::Transaction transaction(db.connection());
        tv::takeForecastSnapshot(db.connection());
        transaction.commit();
        gGlobalParam.ForecastingMode = true;
    }

    void TearDown() override { m_form.reset(); }

    // The context of report year 2003 in forecasting mode for a logon of the sample county.
    static clsGlobalParam forecastContext(int group, int district)
    {
        clsGlobalParam c;
        c.ReportYear = 2003;
        c.ReportPeriod = 2;
        c.FiscalYearText = QStringLiteral("FY 2003-04");
        c.CountyID = 57;
        c.CountyName = QStringLiteral("Tallyvane Sample");
        c.DistrictID = district;
        c.LogonUserGroup = group;
        c.UserGroup = group;
        c.ForecastingMode = true;
        return c;
    }

    // Opens the screen as the main window does in forecasting mode, shown and settled.
    Form& openWith(const clsGlobalParam& context)
    {
        m_form.reset();
        gGlobalParam.LogonUserGroup = context.LogonUserGroup;
        m_form = std::make_unique<Form>(context);
        m_form->show();
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    Form& form() { return *m_form; }

    // The New Value box of a column.
    virtual tv::MaskNumBox* box(const QString& name) = 0;

    QString position() const { return m_form->rowPosition()->text(); }

    // Clicks into a New Value box and types, as a user does.
    void typeInto(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = box(column);
        ASSERT_NE(b, nullptr) << column.toStdString();
        b->setFocus(Qt::MouseFocusReason);
        settle();
        b->selectAll();
        QTest::keyClicks(b, text);
        settle();
    }

    void click(QWidget* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Every row of a table as text, in the order given: what a write changed shows as a diff.
    QStringList tableRows(const QString& table, const QString& orderBy)
    {
        tv::Recordset rows =
            db.connection().query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(table, orderBy));
        QStringList out;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            QStringList values;
            for (int i = 0; i < rows.fieldCount(); ++i)
                values << rows.field(i).name + QLatin1Char('=') + rows.value(i).toString();
            out << values.join(QLatin1Char(' '));
        }
        return out;
    }

    QStringList askedTexts()
    {
        QStringList texts;
        for (const auto& a : prompts->asked)
            texts << a.text;
        return texts;
    }

    tvtest::ScriptedPrompts& answers() { return prompts.prompts(); }

    std::unique_ptr<Form> m_form;
};

} // namespace forecasttest
