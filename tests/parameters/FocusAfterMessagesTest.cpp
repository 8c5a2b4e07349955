// After each message of a forecasting parameter screen (a refusal, a restore question answered
// either way, a save's failure) the focus is on a control of the screen the user can work with,
// so the keys typed next and a screen reader land there.
#include "core/Forecasting.h"
#include "core/clsGlobalParam.h"
#include "parameters/frmLeaSelpaParams.h"
#include "parameters/frmParam.h"
#include "parameters/frmPreload.h"
#include "platform/MaskNumBox.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

using tv::PromptButton;

void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

struct Screen {
    const char* name;
    const char* table;  // its forecast table; the frozen originals are in <table>Actual
    std::function<std::unique_ptr<tv::EntryScreen>(const clsGlobalParam&)> make;
};

const Screen kScreens[] = {
    {"frmParam", "Param", [](const clsGlobalParam& c) { return std::make_unique<frmParam>(c); }},
    {"frmPreload", "Preload", [](const clsGlobalParam& c) { return std::make_unique<frmPreload>(c); }},
    {"frmLeaSelpaParams", "LeaSelpaParams",
     [](const clsGlobalParam& c) { return std::make_unique<frmLeaSelpaParams>(c); }},
};

struct Road {
    const char* name;
    // Made of the database before the screen opens; empty: nothing.
    std::function<void(tv::Connection&, const QString& table)> before;
    const char* button;  // pressed by the mouse, from a box of the shown page
    bool typed;          // a figure typed into the box first
    PromptButton answer;  // every question of the road is answered so
    bool asks;            // the road says something
};

const Road kRoads[] = {
    {"restore answered No", {}, "cmdRestore", false, PromptButton::No, true},
    {"restore answered Yes", {}, "cmdRestore", false, PromptButton::Yes, true},
    {"restore refused without originals",
     [](tv::Connection& c, const QString& table) { c.execute(QStringLiteral("DELETE FROM \"%1Actual\"").arg(table)); },
     "cmdRestore", false, PromptButton::No, true},
    {"save refused by the database",
     [](tv::Connection& c, const QString& table) {
         c.execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE ON \"%1\" BEGIN SELECT RAISE(ABORT, "
                                  "'locked'); END")
                       .arg(table));
     },
     "cmdRecalculate", true, PromptButton::Cancel, true},
    {"save", {}, "cmdRecalculate", true, PromptButton::No, false},
};

// A box of the shown page the user can type in.
tv::MaskNumBox* typableBox(QWidget& screen)
{
    for (tv::MaskNumBox* box : screen.findChildren<tv::MaskNumBox*>())
        if (box->isVisible() && box->isEnabled() && !box->isReadOnly() && box->focusPolicy() != Qt::NoFocus)
            return box;
    return nullptr;
}

TEST(ForecastingParameterScreens, AfterEveryMessageTheFocusIsOnAControlOfTheScreen)
{
    for (const Screen& screen : kScreens) {
        for (const Road& road : kRoads) {
            SCOPED_TRACE(std::string(screen.name) + ", " + road.name);
            tvtest::TestDatabase db;
            tvtest::PromptScope prompts;
            tvtest::GlobalContextGuard guard;
            {
                tv::Transaction transaction(db.connection());
                tv::takeForecastSnapshot(db.connection());
                transaction.commit();
            }
            if (road.before)
                road.before(db.connection(), QLatin1String(screen.table));
            clsGlobalParam c = tvtest::sampleDistrictContext();
            c.DistrictID = 10577;
            c.LogonUserGroup = 2;
            c.UserGroup = 2;
            c.ForecastingMode = true;
            gGlobalParam.ForecastingMode = true;
            gGlobalParam.LogonUserGroup = 2;
            std::unique_ptr<tv::EntryScreen> form = screen.make(c);
            form->show();
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            settle();
            tv::MaskNumBox* box = typableBox(*form);
            ASSERT_NE(box, nullptr);
            box->setFocus(Qt::MouseFocusReason);
            if (road.typed) {
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("1"));
            }
            settle();
            auto* button = form->findChild<QPushButton*>(QLatin1String(road.button));
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isEnabled());
            prompts->setDefault(road.answer);
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
            EXPECT_EQ(!prompts->asked.isEmpty(), road.asks);
            QWidget* focus = form->focusWidget();
            ASSERT_NE(focus, nullptr) << "nothing has the focus";
            EXPECT_TRUE(focus->isVisible() && focus->isEnabled()) << focus->objectName().toStdString();
            EXPECT_NE(focus->focusPolicy(), Qt::NoFocus) << focus->objectName().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), focus);
            gGlobalParam.ForecastingMode = false;
        }
    }
}

} // namespace
