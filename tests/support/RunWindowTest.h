#pragma once

#include "support/RunWindowScope.h"
#include "support/TestSupport.h"
#include "support/TestTexts.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace tvtest {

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
