#pragma once

#include "GridsTestSupport.h"
#include "shell/LeaGridModel.h"
#include "support/UserSteps.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

namespace shelltest {

// A new user's walk through the main window: an LEA and a form chosen in the grids, the form's
// screen worked on, dialogs answered and, with TV_SCREENSHOT_DIR set, pictures taken on the way.
class WalkTest : public GridsTest {
protected:
    // Pictures of this walk are named <shots><name>.
    explicit WalkTest(QString shots) : m_shots(std::move(shots)) {}

    void picture(QWidget& window, const char* name) const
    {
        tvtest::picture(window, m_shots + QLatin1String(name));
    }

    // The LEA grid's row of the LEA of that name, or -1.
    static int leaRow(const QString& name)
    {
        const int column = grids().leaModel().column("DISTRICT_NAME");
        for (int r = 0; r < grids().leaModel().rowCount(); ++r)
            if (grids().leaModel().cellText(r, column) == name)
                return r;
        return -1;
    }

    // Presses the LEA's row, then the form's row of the forms grid, does what `walk` does on the
    // screen that opens and closes it with its Close (unless the walk closed it). Whether the
    // screen opened and was walked.
    template <class Screen>
    bool openForm(const QString& lea, const QString& form, std::function<void(Screen&)> walk)
    {
        const int row = leaRow(lea);
        EXPECT_GE(row, 0) << lea.toStdString();
        if (row < 0)
            return false;
        press(grids().leaGrid(), row, -1);
        const int formAt = formRow(form);
        EXPECT_GE(formAt, 0) << listedForms().join(", ").toStdString();
        if (formAt < 0)
            return false;
        // Shared, so a screen that never opened leaves no dangling answer behind.
        auto walked = std::make_shared<bool>(false);
        tvtest::answerNext<Screen>(prompts(), [walk = std::move(walk), walked](Screen& screen) {
            walk(screen);
            *walked = true;
            if (screen.isVisible()) {
                QTest::mouseClick(screen.cmdClose, Qt::LeftButton);
                tvtest::settle();
            }
            return screen.result();
        });
        press(grids().formsGrid(), formAt, -1);
        return *walked;
    }

    // Answers the next dialog when it is a `D` (see tvtest::answerNext).
    template <class D>
    void answerNext(std::function<int(D&)> answer)
    {
        tvtest::answerNext<D>(prompts(), std::move(answer));
    }

    // Triggers a print command and looks at its preview; whether one came.
    bool preview(QAction* print, const char* shot)
    {
        return tvtest::previewOf(prompts(), [print] { print->trigger(); }, m_shots + QLatin1String(shot));
    }
    bool preview(const std::function<void()>& print, const char* shot)
    {
        return tvtest::previewOf(prompts(), print, m_shots + QLatin1String(shot));
    }
    // The preview opened later by a step inside a dialog; `shown` is set once it came.
    void queuePreview(bool& shown, const char* shot)
    {
        tvtest::queuePreview(prompts(), shown, m_shots + QLatin1String(shot));
    }

private:
    QString m_shots;
};

} // namespace shelltest
