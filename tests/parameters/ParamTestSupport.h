/*
 * Sets up a forecasting sample database and drives frmParam on it for the parameter screen tests.
 * SetUp prepares the stored rows first, then open() builds the form on them. form(), box() and
 * typeInto() go through that form, so a test calls open() before using them. Clicks and typing act
 * on the form, while stored() and storedRow() read the database directly, which lets a test
 * compare what is shown with what is kept.
 */
#pragma once

#include "core/Forecasting.h"
#include "core/clsGlobalParam.h"
#include "parameters/ctlParam_1.h"
#include "parameters/ctlParam_2.h"
#include "parameters/ctlParam_3.h"
#include "parameters/ctlParam_4.h"
#include "parameters/frmParam.h"
#include "platform/MaskNumBox.h"
#include "platform/Recordset.h"
#include "shell/EntryPage.h"
#include "shell/ctlTabCombo.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace paramtest {

// Handling one event can post another, as a focus change does, so the queue is emptied several
// times.
inline void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

// A fresh sample database made a forecasting file: ParamActual frozen from Param, then a few
// forecast values changed in the 2003 row, so New and Original differ.
class ScreenTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the database outlives the prompts, the guard and
    // the form declared further down.
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;

    static constexpr double kForecastMeals = 1.0611;
    static constexpr double kFrozenMeals = 1.0529;
    static constexpr double kForecastAdultEd = 0.99;
    static constexpr double kFrozenAdultEd = 0.984325671;

    void SetUp() override
    {
        // The snapshot is committed before the update, so the frozen side keeps the factors as
        // they were.
        tv::Transaction transaction(db.connection());
        tv::takeForecastSnapshot(db.connection());
        transaction.commit();
        db.connection().execute(QStringLiteral("UPDATE Param SET MealsFactor = ?, AeSdStateProrationFactor = ? "
                                               "WHERE FISCAL_YEAR = 2003"),
                                {kForecastMeals, kForecastAdultEd});
        gGlobalParam.ForecastingMode = true;
    }

    void TearDown() override { m_form.reset(); }

    // Opens the screen as the main window does in forecasting mode, shown and settled.
    frmParam& open()
    {
        // The old form is destroyed before the next is built, so a reference from an earlier
        // open() is no longer valid.
        m_form.reset();
        clsGlobalParam context = tvtest::sampleDistrictContext();
        context.ForecastingMode = true;
        m_form = std::make_unique<frmParam>(context);
        m_form->show();
        m_form->activateWindow();
        // An ASSERT needs a function returning void, so EXPECT is used here and the form is
        // returned even if activation failed.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    frmParam& form() { return *m_form; }

    tv::MaskNumBox* box(const QString& name)
    {
        for (tv::EntryPage* page : m_form->pages()) {
            if (auto* b = qobject_cast<tv::MaskNumBox*>(page->control(QStringLiteral("txt") + name)))
                return b;
        }
        // Records a failure and returns null, so callers must test the pointer before using it.
        ADD_FAILURE() << "no box txt" << name.toStdString();
        return nullptr;
    }

    QString focusedName() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    // Clicks into a New Value box and types, as a user does.
    void typeInto(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = box(column);
        ASSERT_NE(b, nullptr);
        // The strip counts pages from 1 and page() from 0, so tab 2 holds page(1). The tab must be
        // in front before its box can take the focus.
        for (int i = 1; i <= m_form->tabStrip()->PageCount(); ++i) {
            if (m_form->page(i - 1)->isAncestorOf(b)) {
                m_form->tabStrip()->ShowPage(i);
                break;
            }
        }
        settle();
        b->setFocus(Qt::MouseFocusReason);
        // With the old text selected, the first key typed replaces it.
        b->selectAll();
        QTest::keyClicks(b, text);
        settle();
    }

    void click(QWidget* button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Every column of a stored row, by name.
    QVariantMap storedRow(const QString& table, int year)
    {
        // A table name cannot be a bound parameter, so it goes into the text; the year is bound.
        const tv::Recordset rs = db.connection().query(
            QStringLiteral("SELECT * FROM \"%1\" WHERE FISCAL_YEAR = ?").arg(table), {year});
        QVariantMap row;
        // A year without a row gives an empty map.
        if (rs.eof())
            return row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row.insert(rs.field(i).name, rs.value(i));
        return row;
    }

    QVariant stored(const QString& column, int year = 2003)
    {
        return db.connection().scalar(QStringLiteral("SELECT \"%1\" FROM Param WHERE FISCAL_YEAR = ?").arg(column),
                                      {year});
    }

    QStringList askedTexts()
    {
        QStringList texts;
        for (const auto& a : prompts->asked)
            texts << a.text;
        return texts;
    }

    tvtest::ScriptedPrompts& answers() { return prompts.prompts(); }

private:
    std::unique_ptr<frmParam> m_form;
};

} // namespace paramtest
