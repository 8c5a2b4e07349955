/*
 * Runs the logon, main and editor windows inside a test process. SetUp swaps the database,
 * settings file, end handler and list factory before any window opens, and resets process-wide
 * globals so one test's state does not reach the next. Tests then log on by simulated keys and
 * clicks, and TearDown closes the windows before it takes those replacements away. Windows that
 * close with deferred deletion go when the posted DeferredDelete events are sent.
 */
#include "LogonTestSupport.h"

#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/ComponentHost.h"
#include "shell/frmLogon.h"
#include "shell/frmMain.h"
#include "shell/frmNewUser.h"
#include "shell/modShell.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

namespace shelltest {

FakeLists::FakeLists() : m_lea(new QTableView), m_forms(new QTableView) {}

QWidget* FakeLists::dgLEA()
{
    return m_lea;
}

QWidget* FakeLists::dgForms()
{
    return m_forms;
}

void FakeLists::setFormsGridEnabled(bool enabled)
{
    m_forms->setEnabled(enabled);
}

void ShellTest::SetUp()
{
    m_db = std::make_unique<tvtest::TestDatabase>();
    tv::SettingsStore::useFile(QDir(m_dir.path()).filePath(QStringLiteral("settings.ini")));
    tv::setEndProgramHandler([this] { ++m_endCalls; });
    tv::ComponentHost::instance().setComponentsFolder(tvtest::builtComponentsFolder());
    // The lambda reads m_fakeLists when the factory is called, so a test can still change the flag
    // after SetUp, as long as it does so before the main window asks for its lists.
    tv::setMainListsFactory([this](frmMain&) -> std::unique_ptr<tv::MainLists> {
        if (!m_fakeLists)
            return nullptr;
        auto lists = std::make_unique<FakeLists>();
        // Ownership leaves with the return value; m_lists only observes the object and must not be
        // used once the receiver has destroyed it.
        m_lists = lists.get();
        return lists;
    });
    gGlobalParam = clsGlobalParam();
    gGlobalParam.ReportPeriod = 1;
    gPeriodSetting = QStringLiteral("1");
    strNewContactName.clear();
    strUserMode.clear();
    strOpenFormName.clear();
    ModeText.clear();
    LogoutText.clear();
    ForecastYearIndex = 0;
    SavedLeaPosition = 0;
}

void ShellTest::TearDown()
{
    // Windows go first, while the counting end handler and the database are still in place for
    // whatever their closing triggers.
    closeWindows();
    tv::setMainListsFactory({});
    tv::setEndProgramHandler({});
    tv::SettingsStore::useFile(QString());
    m_db.reset();
}

QStringList ShellTest::askedTexts() const
{
    QStringList texts;
    for (const auto& a : const_cast<tvtest::PromptScope&>(m_prompts).prompts().asked)
        texts << a.text;
    return texts;
}

frmLogon* ShellTest::visibleLogon()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* logon = qobject_cast<frmLogon*>(w); logon && logon->isVisible())
            return logon;
    return nullptr;
}

frmNewUser* ShellTest::visibleEditor()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<frmNewUser*>(w); editor && editor->isVisible())
            return editor;
    return nullptr;
}

frmMain* ShellTest::logOnAs(const QString& contact)
{
    frmLogon* logon = visibleLogon();
    if (!logon)
        logon = tv::showLogon();
    QLineEdit* edit = logon->dcmUser()->lineEdit();
    edit->clear();
    // With a screen reader's bus on, Qt hands each key to the bus first and types it a moment later;
    // the logon closes only after every key has come back.
    tvtest::typeThroughTheBus(edit, contact);
    // Waits in 10 ms steps for at most 2000 ms. Case is ignored, so a name completed in other
    // capitals also ends the wait; on a timeout the click follows anyway.
    for (int waited = 0; waited < 2000 && edit->text().compare(contact, Qt::CaseInsensitive) != 0; waited += 10)
        QTest::qWait(10);
    QTest::mouseClick(logon->cmdLogon(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return frmMain::instance();
}

void ShellTest::logOut()
{
    if (frmMain* main = frmMain::instance()) {
        LogoutText = QStringLiteral("LogOut");
        main->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ShellTest::closeWindows()
{
    // Closing the main window is an exit; the test's end handler keeps the process running.
    // Closing a new contact's editor brings a logon screen back, hence the rounds.
    const auto anyVisible = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
    };
    // Stops as soon as no top-level window is visible, and after four rounds at the latest, so a
    // window that keeps coming back cannot hang the test.
    for (int round = 0; round < 4 && anyVisible(); ++round) {
        tv::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (frmMain* main = frmMain::instance())
        delete main;
}

void ShellTest::pick(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString() << " not listed in " << combo->objectName().toStdString();
    // Starts one entry above the target so that the Down key lands on it: for index 2 it sets 1,
    // and for index 0 it sets -1, which is no selection.
    combo->setCurrentIndex(index - 1);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), text);
}

QString ShellTest::setting(const QString& key) const
{
    return tv::SettingsStore::get(key);
}

} // namespace shelltest
