#pragma once

#include "shell/MainLists.h"
#include "support/TestSupport.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << '[' << texts.join(QStringLiteral("|")).toStdString() << ']';
}

class QComboBox;
class QTableView;
class frmLogon;
class frmMain;
class frmNewUser;

namespace shelltest {

// What the main window's runs say when no entry screen is marked: what is missing and where the
// user marks it.
inline constexpr char kSelectPrograms[] =
    "Select one or more program(s) and try again\n\nMark a program in the Entry Screens list: click the first "
    "column (SELECTED) of its row or press the Space bar on it, or press Select All above the list.";
inline constexpr char kSelectProgram[] =
    "Select a program and try again\n\nMark a program in the Entry Screens list: click the first column "
    "(SELECTED) of its row or press the Space bar on it, or press Select All above the list.";
// The same while no LEA is chosen, as after the logon: the Entry Screens list is greyed until then.
inline constexpr char kChooseLeaThenSelectPrograms[] =
    "Select one or more program(s) and try again\n\nChoose the LEA first: click its name in the upper list or "
    "press Enter on its row, and its Entry Screens list becomes usable. Then mark a program there: click the "
    "first column (SELECTED) of its row or press the Space bar on it, or press Select All above the list.";
inline constexpr char kChooseLeaThenSelectProgram[] =
    "Select a program and try again\n\nChoose the LEA first: click its name in the upper list or press Enter "
    "on its row, and its Entry Screens list becomes usable. Then mark a program there: click the first column "
    "(SELECTED) of its row or press the Space bar on it, or press Select All above the list.";

// Lists with rows the test decides, recording what the main window asked of them.
class FakeLists : public tv::MainLists {
public:
    FakeLists();
    QWidget* dgLEA() override;
    QWidget* dgForms() override;
    void refresh_LEA() override { calls << QStringLiteral("refresh_LEA"); }
    void refreshForms(const QString& category) override { calls << QStringLiteral("refreshForms ") + category; }
    void refresh_dgForms() override { calls << QStringLiteral("refresh_dgForms"); }
    void syncLeaCorrections() override { calls << QStringLiteral("syncLeaCorrections"); }
    int leaCount() const override { return leas; }
    int leaPosition() const override { return position; }
    void moveLeaTo(int p) override { calls << QStringLiteral("moveLeaTo %1").arg(p); }
    void setLeaRow(int row) override { calls << QStringLiteral("setLeaRow %1").arg(row); }
    int formCount() const override { return forms; }
    void moveFormsToFirst() override { calls << QStringLiteral("moveFormsToFirst"); }
    void setFormsGridEnabled(bool enabled) override;
    std::optional<QVariantMap> currentLea() const override { return lea; }
    void detach() override { calls << QStringLiteral("detach"); }

    int leas = 3;
    int position = 2;
    int forms = 2;
    std::optional<QVariantMap> lea;
    QStringList calls;

private:
    QTableView* m_lea;
    QTableView* m_forms;
};

// A fresh sample database, settings file and prompt queue per test; the program's end is
// counted instead of ending the test process.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    tvtest::ScriptedPrompts& prompts() { return m_prompts.prompts(); }
    QStringList askedTexts() const;
    // The visible logon screen, or null.
    static frmLogon* visibleLogon();
    static frmNewUser* visibleEditor();
    // Shows a logon screen, picks the contact by typing its name and presses "&Logon".
    frmMain* logOnAs(const QString& contact);
    // Logs out through the main window's close, without the Logout command's pause.
    static void logOut();
    // Closes every window and lets deferred deletions run (closing the main window is an exit).
    static void closeWindows();
    // Chooses the entry with that text as the user does (keyboard), so the combo reports it.
    static void pick(QComboBox* combo, const QString& text);
    QString setting(const QString& key) const;

    std::unique_ptr<tvtest::TestDatabase> m_db;
    tvtest::PromptScope m_prompts;
    QTemporaryDir m_dir;
    int m_endCalls = 0;
    FakeLists* m_lists = nullptr;  // of the last main window, when useFakeLists()
    bool m_fakeLists = true;
};

} // namespace shelltest
