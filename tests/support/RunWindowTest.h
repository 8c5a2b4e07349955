#pragma once

#include "support/RunWindowScope.h"
#include "support/TestSupport.h"
#include "support/TestTexts.h"

#include "platform/Twips.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace tvtest {

// The sample county office (county 57, LEA 10577) in P-2 of 2003, logged on as itself.
inline clsGlobalParam sampleCountyOfficeLogon()
{
    clsGlobalParam c;
    c.ReportYear = 2003;
    c.ReportPeriod = 2;
    c.CountyID = 57;
    c.DistrictID = 10577;
    c.LogonCountyID = 57;
    c.LogonDistrictID = 10577;
    c.LogonUserGroup = 2;
    c.UserGroup = 2;
    return c;
}

// A control and where its window's design puts it, in twips.
struct Placed {
    QWidget* control;
    QRect twips;
};

// Each control sits where the design puts it.
inline void expectPlaced(std::initializer_list<Placed> placed)
{
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.control->objectName().toStdString());
        EXPECT_EQ(p.control->geometry(), tv::twips::toPixels(p.twips));
    }
}

// A test of the run window `Window` (a tv::RunWindow) over a fresh sample database: the log
// stamped at the given time and collected in `logs`, questions answered from a queue, the
// program-wide context restored after.
template <class Window>
class RunWindowTest : public ::testing::Test {
protected:
    explicit RunWindowTest(const QDateTime& runAt) : m_run(runAt) {}

    tv::Connection& db() { return m_db.connection(); }

    // Opens the window on the context, shown, and presses Start.
    Window& startWith(const clsGlobalParam& context)
    {
        m_window = std::make_unique<Window>(context);
        m_window->show();
        m_window->cmdStart->click();
        return *m_window;
    }
    QStringList askedTexts() const { return tvtest::askedTexts(m_prompts); }

    RunWindowScope m_run;
    QStringList& logs = m_run.logs;
    TestDatabase m_db;
    PromptScope m_promptScope;
    ScriptedPrompts& m_prompts = m_promptScope.prompts();
    GlobalContextGuard m_context;
    std::unique_ptr<Window> m_window;
};

} // namespace tvtest
