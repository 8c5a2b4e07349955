#pragma once

#include "core/modWinHelp.h"
#include "shell/PriorYear.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QList>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace tvtest {

// The sample county's context of report year 2003 for an LEA, a period (3: Annual) and a form,
// as the main window hands it to an entry screen; the logon group is the district's.
struct FormContext {
    int district;
    QString districtName;
    int period;
    int formNo;
    QString formname;
    QString displayName;
    QString displayTitle = {};  // empty: the display name
};
clsGlobalParam sampleFormContext(const FormContext& form);

// One entry screen of type `Form` over a fresh sample database, its questions and dialogs
// answered from a queue, the program-wide context restored after. What was asked is listed
// when a test fails.
template <class Form>
class ScreenFixture : public ::testing::Test {
protected:
    TestDatabase db;
    PromptScope prompts;
    GlobalContextGuard guard;

    void SetUp() override { gPriorYearMode = false; }
    void TearDown() override
    {
        if (HasFailure())
            for (const auto& a : prompts.prompts().asked)
                ADD_FAILURE() << "asked: " << a.text.toStdString();
        m_form.reset();
        gPriorYearMode = false;
    }

    // Opens the screen with that context (made the program's too), shown and active; `make`
    // builds a screen of the family when `Form` is only its common part.
    Form& openScreen(const clsGlobalParam& context,
                     const std::function<Form*(const clsGlobalParam&)>& make = {})
    {
        m_form.reset();
        gGlobalParam = context;
        if (make) {
            m_form.reset(make(gGlobalParam));
        } else {
            if constexpr (std::is_constructible_v<Form, const clsGlobalParam&>)
                m_form = std::make_unique<Form>(gGlobalParam);
        }
        EXPECT_NE(m_form, nullptr);
        if (!m_form)
            throw std::logic_error("no screen to open");
        m_form->show();
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    Form& form() { return *m_form; }
    ScriptedPrompts& answers() { return prompts.prompts(); }
    bool wasAsked(const QString& part) { return prompts.prompts().wasAsked(part); }

    // Clicks an enabled button as the user does.
    void click(QPushButton* button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    std::unique_ptr<Form> m_form;
};

// A help file in a program folder of its own, and the addresses the program opens in it, for
// the capture's lifetime; the folder and the opener the program had are restored after.
class HelpCapture {
public:
    HelpCapture();
    ~HelpCapture();
    HelpCapture(const HelpCapture&) = delete;
    HelpCapture& operator=(const HelpCapture&) = delete;

    // Whether the help file could be made.
    bool ready() const { return m_ready; }
    // The main help file's addresses of these topics, in this folder.
    static QList<QUrl> topics(std::initializer_list<int> contexts);

    QList<QUrl> opened;

private:
    QTemporaryDir m_program;
    tv::HelpOpener m_previous;
    bool m_ready = false;
};

} // namespace tvtest
