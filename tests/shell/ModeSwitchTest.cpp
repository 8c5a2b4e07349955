/*
 * Drives the menus of the main window to switch the program between certification, forecasting and
 * reconciliation mode, and checks which database file is open afterwards, what the mode globals
 * hold and what the user was asked. A test logs on and triggers a menu item through choose; a
 * switch that succeeds ends in a logout, so the test has to log on again before its next command.
 * The state under test runs through the scratch database m_db, the forecast files in its folder,
 * gAdoUtils, gGlobalParam, ModeText and ForecastYearIndex. Questions and dialogs come up while the
 * command is still running, so their answers are queued beforehand.
 */
#include "LogonTestSupport.h"

#include "fault/Claimant.h"
#include "fault/DamagedFiles.h"

#include "core/DatabaseBuilder.h"
#include "core/DatabaseFiles.h"
#include "core/Forecasting.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "shell/LaunchTargets.h"
#include "shell/MainMenus.h"
#include "shell/frmMain.h"
#include "shell/frmReconciliation.h"
#include "shell/modShell.h"
#include "support/UserSteps.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>

#include <functional>

#include <unistd.h>

using shelltest::ShellTest;

namespace {

// Fixture with one row in each of three parameter tables, so that a value read without a WHERE
// clause identifies the file it came from. The tests change COLA in one file at a time and then
// compare files by that number.
class ModeSwitchTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The tests expect certification mode to end on this path and the forecast files to lie
        // under this folder, so the stored setting and the global base path are both pointed at
        // the scratch database before a logon.
        tv::SettingsStore::save(QStringLiteral("Database"), m_db->path());
        gGlobalParam.BasePath = m_db->folder();
        tv::Connection& db = m_db->connection();
        // One parameter row and one preload row only, so the unconditioned reads below see them.
        db.execute(QStringLiteral("DELETE FROM Param"));
        db.execute(QStringLiteral("DELETE FROM Preload"));
        db.execute(QStringLiteral("DELETE FROM LeaSelpaParams"));
        // COLA 2.0 is the starting mark of the working database. A file that later reads another
        // number was edited or was copied from an edited one.
        db.execute(QStringLiteral("INSERT INTO Param (FISCAL_YEAR, COLA) VALUES (2003, 2.0)"));
        // The parameter screens open only for rows that fit the logon, so the keys of this row and
        // of the LeaSelpaParams row have to match the user that logOn uses.
        db.execute(QStringLiteral("INSERT INTO Preload (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
                                  "PyAmtMeal) VALUES (2003, 57, 10577, 0, 0, 11.0)"));
        db.execute(QStringLiteral("INSERT INTO LeaSelpaParams (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, "
                                  "SELPA_AUREGION, SELPA_DISTRICTREGION, SSR) VALUES (2003, 57, 57500, '5701', '5701', 0.5)"));
    }
    void TearDown() override
    {
        // ModeText and ForecastYearIndex are reset by hand so that no test starts with the caption
        // and year of the one before. The reset value 0 differs from the -1 expected after a
        // refused rebuild, so the reset alone cannot satisfy that check.
        ShellTest::TearDown();
        ModeText.clear();
        ForecastYearIndex = 0;
    }

    // Year 0 is the forecast of 2003-04 for the fiscal year 2003 of the fixture, year 1 that of
    // 2004-05. The menu items mnuFY0 to mnuFY2 count in the same way.
    QString forecastFile(int year) const { return tv::forecastFilePath(m_db->folder(), year); }
    // Asks the shared object afresh at each call, so the answer follows a mode switch.
    static QString openFile() { return gAdoUtils->databaseFile(); }

    // Reads through a connection of its own, so the answer comes from the named file and not from
    // whichever file the program has open at the moment. The connection is a local and ends with
    // the return.
    static QVariant valueIn(const QString& path, const QString& sql)
    {
        tv::Connection db(path);
        db.open();
        return db.scalar(sql);
    }

    // Chooses a menu item of the main window and lets a window closed by it go.
    static void choose(const char* item)
    {
        // ASSERT macros need a function returning void and leave that function only. After a
        // failure here the test body therefore goes on, and its own checks report the rest.
        ASSERT_NE(frmMain::instance(), nullptr);
        frmMain::instance()->menus().item(QLatin1String(item))->trigger();
        // A deferred delete is only a posted event, and no event loop runs between the lines of a
        // test. Unless it is sent here, a closed main window could still exist when loggedOut
        // looks for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // True when the command ended in the logout: the main window gone, the logon screen shown.
    static bool loggedOut() { return frmMain::instance() == nullptr && visibleLogon() != nullptr; }

    frmMain* logOn() { return logOnAs(QStringLiteral("Avery Lindqvist")); }
};

// Follows a chain of copies: working database to year 0, edited year 0 to year 1, then back to
// certification. COLA traces it. The working file holds 2.0 and year 0 is edited to 3.0, so year 1
// must read 3.0 in Param but still 2.0 in ParamActual.
TEST_F(ModeSwitchTest, ForecastYearsAreCopiedFromTheWorkingDatabaseAndThenFromThePreviousForecast)
{
    ASSERT_NE(logOn(), nullptr);
    choose("mnuFY0");

    // No file yet: no question, the working database copied and its originals frozen.
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(loggedOut());
    // The shared connection is on the new file while nobody is logged on. The mode therefore
    // outlives the logout, and the next logon shows it.
    EXPECT_EQ(openFile(), forecastFile(0));
    EXPECT_TRUE(gGlobalParam.ForecastingMode);
    EXPECT_EQ(ModeText, QStringLiteral("Forecasting Mode 2003 - 04"));
    // The three numbers differ, 2.0, 11.0 and 0.5, so a frozen table filled from the wrong source
    // would show.
    EXPECT_EQ(valueIn(forecastFile(0), QStringLiteral("select COLA from ParamActual")).toDouble(), 2.0);
    EXPECT_EQ(valueIn(forecastFile(0), QStringLiteral("select PyAmtMeal from PreloadActual")).toDouble(), 11.0);
    EXPECT_EQ(valueIn(forecastFile(0), QStringLiteral("select SSR from LeaSelpaParamsActual")).toDouble(), 0.5);

    // The forecast is edited in its own file.
    tv::sharedConnection().execute(QStringLiteral("UPDATE Param SET COLA = 3.0"));

    frmMain* main = logOn();
    ASSERT_NE(main, nullptr);
    // The same year is written in two ways: ModeText holds 2003 - 04, the status panel 2003-2004.
    EXPECT_EQ(main->statusPanel(4)->text(), QStringLiteral("Forecasting 2003-2004"));
    EXPECT_TRUE(main->menus().isChecked(QStringLiteral("mnuFY0")));
    EXPECT_TRUE(main->menus().isEnabled(QStringLiteral("mnuTools_Forecasting_Param")));

    // Empties the record of questions, so the check below sees only those raised by mnuFY1.
    prompts().asked.clear();
    choose("mnuFY1");
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(loggedOut());
    EXPECT_EQ(openFile(), forecastFile(1));
    EXPECT_EQ(ModeText, QStringLiteral("Forecasting Mode 2004 - 05"));
    // The second year starts from the first year's forecast and carries its frozen originals.
    EXPECT_EQ(valueIn(forecastFile(1), QStringLiteral("select COLA from Param")).toDouble(), 3.0);
    EXPECT_EQ(valueIn(forecastFile(1), QStringLiteral("select COLA from ParamActual")).toDouble(), 2.0);
    // The edit to 3.0 went through the shared connection while it was on the file of year 0, so
    // the working database must still hold 2.0.
    EXPECT_EQ(valueIn(m_db->path(), QStringLiteral("select COLA from Param")).toDouble(), 2.0);

    // Choosing the year worked on again returns to certification mode without a question.
    ASSERT_NE(logOn(), nullptr);
    prompts().asked.clear();
    choose("mnuFY1");
    EXPECT_TRUE(askedTexts().isEmpty());
    EXPECT_TRUE(loggedOut());
    EXPECT_FALSE(gGlobalParam.ForecastingMode);
    EXPECT_EQ(openFile(), m_db->path());
    // The logout destroyed the window that main pointed to, so the pointer has to be taken from
    // the new logon before it is used again.
    main = logOn();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->statusPanel(4)->text(), QStringLiteral("Certification"));
    // Certification mode has an empty ModeText; the word on the status panel does not come from
    // there.
    EXPECT_TRUE(ModeText.isEmpty());
}

// Answers the overwrite question once with No and once with Yes. The forecast is marked 4.0 and
// the working database 5.0: No must open the file of the year as it is, with 4.0, and Yes must
// bring in 5.0.
TEST_F(ModeSwitchTest, AnExistingForecastFileIsKeptUnlessTheUserAgreesToOverwriteIt)
{
    ASSERT_NE(logOn(), nullptr);
    choose("mnuFY1");  // no first-year file: the working database is copied and frozen
    EXPECT_EQ(valueIn(forecastFile(1), QStringLiteral("select COLA from ParamActual")).toDouble(), 2.0);
    // The shared connection is on the file of year 1 here, so the forecast alone becomes 4.0.
    tv::sharedConnection().execute(QStringLiteral("UPDATE Param SET COLA = 4.0"));
    ASSERT_NE(logOn(), nullptr);
    choose("mnuFY1");  // back to certification
    // From here the two files differ, 4.0 in the forecast and 5.0 in the working database, so a
    // later read shows which one it came from.
    m_db->connection().execute(QStringLiteral("UPDATE Param SET COLA = 5.0"));

    ASSERT_NE(logOn(), nullptr);
    prompts().asked.clear();
    // The question is raised and answered inside choose, before trigger returns, so the answer has
    // to be waiting already.
    prompts().queue(tv::PromptButton::No);
    choose("mnuFY1");
    // An ASSERT and not an EXPECT, because the next lines index the first question and must not
    // run on an empty list.
    ASSERT_EQ(prompts().asked.size(), 1);
    EXPECT_EQ(prompts().asked[0].title, QStringLiteral("Forecasting"));
    // The question names the year the data comes from, which is the one before the forecast:
    // building 2004-05 asks about 2003-2004.
    EXPECT_EQ(prompts().asked[0].text,
              QStringLiteral("Do you want to copy the 2003-2004 year's latest data to the forecasting database? \r\n"
                             "If Yes, all data in the forecasting database will be overwritten!"));
    EXPECT_EQ(openFile(), forecastFile(1));
    EXPECT_EQ(valueIn(forecastFile(1), QStringLiteral("select COLA from Param")).toDouble(), 4.0);

    ASSERT_NE(logOn(), nullptr);
    // Choosing the open year again leaves forecasting mode. Only from certification mode does the
    // next choice of the same item raise the overwrite question.
    choose("mnuFY1");
    ASSERT_NE(logOn(), nullptr);
    prompts().queue(tv::PromptButton::Yes);
    choose("mnuFY1");
    EXPECT_EQ(valueIn(forecastFile(1), QStringLiteral("select COLA from Param")).toDouble(), 5.0);
    // The rebuild freezes anew as well: ParamActual moves from 2.0 to 5.0, because with no file
    // for year 0 the source is the working database itself.
    EXPECT_EQ(valueIn(forecastFile(1), QStringLiteral("select COLA from ParamActual")).toDouble(), 5.0);
    // Only the file overwritten was kept first, as it was.
    const QString backup = tvtest::expectOneBackup(forecastFile(1), QStringLiteral("before forecasting rebuild"));
    EXPECT_EQ(valueIn(backup, QStringLiteral("select COLA from Param")).toDouble(), 4.0);
    // The rebuild's closing message names it.
    EXPECT_EQ(prompts().asked.last().text, "The forecasting database " + QDir::toNativeSeparators(forecastFile(1))
                                               + " holds the year's latest data now.\r\nBackup made before this change: "
                                               + QDir::toNativeSeparators(backup));
}

// The fault: a refused rebuild deleted the year's file before the copy was tried, so a locked or
// missing source left the year without its forecast.
TEST_F(ModeSwitchTest, AFailedCopyLeavesThePreviousForecastFileIntact)
{
    // Each case spoils the file that the rebuild would copy from and leaves the target intact. FY1
    // takes its data from year 0, whose file is damaged; FY2 takes it from year 1, whose file is
    // gone.
    struct Case {
        const char* item;
        int year;
        int brokenSource;  // forecast year whose file is spoilt (-1: removed) before the rebuild
        // Decides whether the file of brokenSource stays removed or is written again with useless
        // content.
        bool removeSource;
        // Only the end of the message is compared, so the text in front of it may vary.
        const char* message;
        // A damaged source is refused as the file it is, before anything closes: the user stays
        // logged on where they were. Before, it was called locked by another process and the
        // user logged out.
        bool staysLoggedOn;
    };
    const Case cases[] = {
        {"mnuFY1", 1, 0, false,
         "Nothing of it was taken, and the working database is unchanged. To build it again, choose FY 2003-2004 "
         "under Tools > Forecasting again and answer Yes when asked whether to copy the latest data into it; the "
         "damaged file is then kept aside in its Backups folder.",
         true},
        {"mnuFY2", 2, 1, true, "Prior year 2004-2005 forecasted database is not available. Cannot continue..", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The years up to the one rebuilt, each with a forecast of its own.
        for (int year = 0; year <= c.year; ++year) {
            // The second case finds the files left by the first, among them the spoilt year 0, so
            // this copy has to succeed over a file that is already there.
            ASSERT_TRUE(tv::copyDatabaseFile(m_db->path(), forecastFile(year)));
            tv::Connection db(forecastFile(year));
            db.open();
            // Marks each file with its year: 10.0, 11.0 and 12.0 for the FY2 case. A target that
            // still reads 10.0 plus its own year was neither overwritten nor exchanged for a
            // neighbour.
            db.execute(QStringLiteral("UPDATE Param SET COLA = ?"), {10.0 + year});
        }
        const QString source = forecastFile(c.brokenSource);
        ASSERT_TRUE(QFile::remove(source));
        // 4096 bytes of x make a file that exists but holds no database, which sets this case
        // apart from the absent file of the other. The local QFile closes at the end of the block,
        // so the bytes are written out before the switch reads them.
        if (!c.removeSource) {
            QFile spoilt(source);
            ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly));
            spoilt.write(QByteArray(4096, 'x'));
        }

        // The first case ends with the user still logged on, so the second may begin with a main
        // window already there.
        if (!frmMain::instance()) {
            ASSERT_NE(logOn(), nullptr);
        }
        prompts().asked.clear();
        prompts().queue(tv::PromptButton::Yes);
        choose(c.item);
        // Two prompts are due: the overwrite question, answered with Yes, and then the message
        // about the failure.
        ASSERT_EQ(prompts().asked.size(), 2) << askedTexts().join('|').toStdString();
        EXPECT_TRUE(prompts().asked[1].text.endsWith(QLatin1String(c.message))) << prompts().asked[1].text.toStdString();
        // Certification mode on the working database; after a failure the forced return logs out.
        EXPECT_EQ(loggedOut(), !c.staysLoggedOn);
        // loggedOut also requires the logon screen, so the main window is checked by itself too.
        // Otherwise a state with neither window would pass the case that stays logged on.
        EXPECT_EQ(frmMain::instance() != nullptr, c.staysLoggedOn);
        EXPECT_FALSE(gGlobalParam.ForecastingMode);
        EXPECT_EQ(ForecastYearIndex, -1);
        EXPECT_TRUE(ModeText.isEmpty());
        EXPECT_EQ(openFile(), m_db->path());
        EXPECT_EQ(valueIn(forecastFile(c.year), QStringLiteral("select COLA from Param")).toDouble(), 10.0 + c.year);
        // Looks for leftovers of a copy that did not finish, known by the ending .part.
        for (const QString& name : QDir(QDir(m_db->folder()).filePath(QStringLiteral("Data"))).entryList(QDir::Files))
            EXPECT_FALSE(name.endsWith(QStringLiteral(".part"))) << name.toStdString();
    }
}

// The switch asked its question about a year's file and then replaced it without holding its
// claim, so a copy that opened the year meanwhile worked on a file about to be unlinked; and each
// rebuild kept the replaced file open.
TEST_F(ModeSwitchTest, TheYearsFileIsHeldFromTheQuestionThroughTheOpenAndNoReplacedFileStaysOpen)
{
    ASSERT_NE(logOn(), nullptr);
    choose("mnuFY0");  // made, without a question
    // Two rounds, each with a return to certification and a rebuild, so that replaced files would
    // pile up among the open descriptors if the program held on to them.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        SCOPED_TRACE(rebuild);
        ASSERT_NE(logOn(), nullptr);
        choose("mnuFY0");  // back to certification
        ASSERT_NE(logOn(), nullptr);
        QString otherSaid;
        // The handler runs while the question is on screen, which is the moment to be tested: a
        // second claimant tries the file of the year and must be turned away. What it said is kept
        // for the check after the switch, and the handler answers Yes so that the rebuild goes on.
        prompts().queue([&](const tv::PromptRequest&) {
            faulttest::Claimant other(forecastFile(0));
            otherSaid = other.line();
            return tv::PromptButton::Yes;
        });
        choose("mnuFY0");
        // The refusal names the holder by host and process id. Both must be those of the running
        // test, which shows that the switch itself holds the claim.
        EXPECT_EQ(otherSaid, QStringLiteral("refused %1 %2")
                                 .arg(QSysInfo::machineHostName())
                                 .arg(QCoreApplication::applicationPid()));
        EXPECT_EQ(openFile(), forecastFile(0));
        EXPECT_TRUE(gGlobalParam.ForecastingMode);
    }
    // Only what the program opened: a descriptor the test was started with is its starter's.
    QStringList deleted;
    // Linux adds this ending to the name of a descriptor whose file has been unlinked. An entry
    // that carries it would be a file that was replaced and is still held open.
    for (const QString& named : tvtest::descriptorsOpened())
        if (named.endsWith(QLatin1String(" (deleted)")))
            deleted << named;
    EXPECT_TRUE(deleted.isEmpty()) << deleted.join('|').toStdString();
}

TEST_F(ModeSwitchTest, ReconciliationSwitchesTheConnectionToTheChosenFileAndBack)
{
    // The name is in lower case here and in upper case in the tests below, and the file must be
    // accepted either way.
    const QString recon = QDir(m_db->folder()).filePath(QStringLiteral("Reconciled/rezara_recon.db"));
    tv::createDatabase(recon, true);
    ASSERT_NE(logOn(), nullptr);

    // The user picks the file and enters the mode.
    prompts().queueDialog([](QDialog& d) {
        // The handlers are queued in the order in which the dialogs open: first the reconciliation
        // window, then the file dialog that its button brings up. The click returns only after the
        // second handler has answered, so the result read next is the final one.
        auto& dialog = dynamic_cast<frmReconciliation&>(d);
        dialog.cmdfile->click();
        return dialog.result();
    });
    prompts().queueDialog([&](QDialog& d) {
        // A cast to a reference throws if another kind of dialog comes up, so a changed order of
        // dialogs cannot pass unnoticed.
        dynamic_cast<QFileDialog&>(d).selectFile(recon);
        return int(QDialog::Accepted);
    });
    choose("mnuReconciliation");
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(loggedOut());
    EXPECT_TRUE(gGlobalParam.ReconciliationMode);
    EXPECT_EQ(ModeText, QStringLiteral("Reconciliation Mode"));
    // Canonical paths are compared, so two spellings of the same file count as equal.
    EXPECT_EQ(QFileInfo(openFile()).canonicalFilePath(), QFileInfo(recon).canonicalFilePath());

    frmMain* main = logOn();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->statusPanel(4)->text(), QStringLiteral("Reconciliation"));
    EXPECT_TRUE(main->menus().isChecked(QStringLiteral("mnuReconciliation")));

    // Choosing the checked item leaves the mode, as it does with the forecast years, and no dialog
    // is queued because none is due.
    choose("mnuReconciliation");
    EXPECT_TRUE(loggedOut());
    EXPECT_FALSE(gGlobalParam.ReconciliationMode);
    EXPECT_TRUE(ModeText.isEmpty());
    EXPECT_EQ(openFile(), m_db->path());
}

TEST_F(ModeSwitchTest, ReconciliationRefusesOtherFilesAndItsCancelKeepsTheUserLoggedOn)
{
    // The two paths fail for different reasons. This file exists under a name that is not
    // accepted; the other has an accepted name but was never created. Each must get its own
    // message.
    const QString other = QDir(m_db->folder()).filePath(QStringLiteral("Reconciled/REZARA.db"));
    tv::createDatabase(other, true);
    const QString missing = QDir(m_db->folder()).filePath(QStringLiteral("Reconciled/REZARA_RECON.db"));
    frmMain* main = logOn();
    ASSERT_NE(main, nullptr);

    QStringList refusals;
    prompts().queueDialog([&](QDialog& d) {
        auto& dialog = dynamic_cast<frmReconciliation&>(d);
        for (const QString& path : {other, missing}) {
            // Queued from inside the outer handler just before the click that needs it, so each
            // file dialog finds the answer for its own path.
            prompts().queueDialog([path](QDialog& files) {
                dynamic_cast<QFileDialog&>(files).selectFile(path);
                return int(QDialog::Accepted);
            });
            dialog.cmdfile->click();
            // Takes the latest text after each click, in the order of the paths. The test for an
            // empty record avoids calling last on an empty list.
            refusals << (prompts().asked.isEmpty() ? QString() : prompts().asked.last().text);
        }
        // A refusal must leave the window usable, so that the user can pick another file or
        // cancel.
        EXPECT_TRUE(dialog.isEnabled());
        dialog.cmdCancel->click();
        return dialog.result();
    });
    choose("mnuReconciliation");
    EXPECT_EQ(refusals, (QStringList{"Reconciliation operation Cannot be Processed. Invalid File Selected.",
                                     "Reconciliation File is Not Available!"}));
    // The same object as before, and not merely some main window, shows that the user was not
    // logged out and on again.
    EXPECT_EQ(frmMain::instance(), main);
    EXPECT_FALSE(main->menus().isChecked(QStringLiteral("mnuReconciliation")));
    EXPECT_FALSE(gGlobalParam.ReconciliationMode);
    EXPECT_EQ(openFile(), m_db->path());
}

TEST_F(ModeSwitchTest, EscAndTheCloseBoxOfTheReconciliationWindowAreItsCancel)
{
    // The fault: both logged the user out without a word, where Cancel keeps the user logged on.
    frmMain* main = logOn();
    ASSERT_NE(main, nullptr);
    // isVisible is checked after each way of closing, so the window has to be on screen before the
    // loop starts.
    main->show();
    struct Way {
        const char* name;
        QList<QKeyCombination> keys;
        bool closeBox;
    };
    // Esc is given as a key; the close box has no key and is marked by the flag instead.
    const Way ways[] = {{"Esc", {QKeyCombination(Qt::Key_Escape)}, false}, {"the close box", {}, true}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        prompts().asked.clear();
        // Arranged before choose, because the dialog opens and ends inside that call.
        tvtest::endNextDialog(prompts(), way.keys, way.closeBox);
        choose("mnuReconciliation");
        // Gives a delayed logout time to take effect. Without these two steps a main window
        // already due for deletion could still pass the checks below.
        tvtest::settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmMain::instance(), main);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(visibleLogon(), nullptr);
        EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join("\n----\n").toStdString();
        EXPECT_FALSE(main->menus().isChecked(QStringLiteral("mnuReconciliation")));
        EXPECT_FALSE(gGlobalParam.ReconciliationMode);
        EXPECT_EQ(openFile(), m_db->path());
    }
}

TEST_F(ModeSwitchTest, TheReconciliationFileBoxIsNamedByItsCaptionAndADamagedFilesMessageLeavesTheFocusInTheWindow)
{
    // The faults: a reader heard "read only text", and after the refusal nothing in the window had
    // the focus; a file whose header could not be read was called "open and locked by another
    // process", where it is damaged.
    struct Damage {
        const char* name;
        std::function<void(const QString&)> make;
    };
    // Both kinds of damage must lead to the same refusal, although they strike different places in
    // the file.
    const Damage damages[] = {
        {"a page no start reads", [](const QString& file) { tvtest::damageUnreadPage(file); }},
        {"a spoiled header", [](const QString& file) { faulttest::damageFirstPage(file); }},
    };
    frmMain* main = logOn();
    ASSERT_NE(main, nullptr);
    main->show();
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const QString recon = QDir(m_db->folder()).filePath(QStringLiteral("Reconciled/REZARA_RECON.db"));
        // The file is made anew for each kind, so the damage of the first round does not add to
        // that of the second.
        QFile::remove(recon);
        tv::createDatabase(recon, true);
        damage.make(recon);
        prompts().asked.clear();
        QString name;
        QString focused;
        QString refusal;
        // The strings are gathered while the dialog is open and compared after choose has
        // returned, when its widgets can no longer be relied on.
        tvtest::answerNext<frmReconciliation>(prompts(), [&](frmReconciliation& dialog) {
            dialog.activateWindow();
            tvtest::settle();
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(dialog.txtFileName);
            // The name is taken only if the box is also presented as editable text. With another
            // role it stays empty and the check below fails.
            if (box && box->role() == QAccessible::EditableText)
                name = box->text(QAccessible::Name);
            prompts().queueDialog([recon](QDialog& files) {
                dynamic_cast<QFileDialog&>(files).selectFile(recon);
                return int(QDialog::Accepted);
            });
            // Sends real press and release events, where click would call the button directly. The
            // test is about the focus, which a user's mouse can move.
            QTest::mouseClick(dialog.cmdfile, Qt::LeftButton);
            // value gives an empty string when nothing was asked, where an index would run past
            // the end.
            refusal = askedTexts().value(0);
            // A widget remembered as the focus is of no use if it is disabled, hidden or outside
            // the dialog, so it counts only when none of these holds.
            QWidget* focus = dialog.focusWidget();
            focused = focus && focus->isEnabled() && focus->isVisible() && dialog.isAncestorOf(focus)
                          ? focus->objectName()
                          : QString();
            dialog.cmdCancel->click();
            return dialog.result();
        });
        choose("mnuReconciliation");
        EXPECT_EQ(name, QStringLiteral("Reconciled File"));
        EXPECT_TRUE(
            refusal.startsWith(QStringLiteral("The reconciliation file\n%1\nis damaged").arg(QDir::toNativeSeparators(recon))))
            << refusal.toStdString();
        // The focus must be on the button that opens the file dialog, so the user can choose
        // another file from the keyboard at once.
        EXPECT_EQ(focused, QStringLiteral("cmdfile"));
        EXPECT_EQ(frmMain::instance(), main);
        EXPECT_FALSE(gGlobalParam.ReconciliationMode);
    }
}

TEST_F(ModeSwitchTest, ForecastingParameterScreensOpenOnlyInForecastingModeAndForRowsOfTheLogon)
{
    // Recorders take the place of the three screens: each notes its target's name, so the test
    // sees which screen would open and in what order.
    QStringList opened;
    const char* const targets[] = {"frmParam", "frmPreload", "frmLeaSelpaParams"};
    for (const char* target : targets)
        tv::registerLaunchTarget(QLatin1String(target), [&opened, target](const tv::LaunchContext& context) {
            opened << QLatin1String(target);
            // Compared by address: the screen must be handed the parameters of the main window
            // that is open now, not a copy of them.
            EXPECT_EQ(context.globeParam, &frmMain::instance()->GParam);
        });

    ASSERT_NE(logOn(), nullptr);
    for (const char* item : {"mnuParam", "mnuPreload", "mnuSelpaParams"})
        choose(item);
    EXPECT_TRUE(opened.isEmpty());
    const QString elsewhere = " cannot be used in certification mode: it works in forecasting mode only. To enter "
                              "forecasting mode, choose a year under Tools > Forecasting.";
    EXPECT_EQ(askedTexts(), (QStringList{"State Parameters" + elsewhere, "Preload data" + elsewhere,
                                         "SELPA Parameters" + elsewhere}));
    prompts().asked.clear();

    // The three refusals left the user logged on, so the year can be chosen without a new logon.
    choose("mnuFY0");
    ASSERT_NE(logOn(), nullptr);
    for (const char* item : {"mnuParam", "mnuPreload", "mnuSelpaParams"})
        choose(item);
    EXPECT_EQ(opened, (QStringList{"frmParam", "frmPreload", "frmLeaSelpaParams"}));

    opened.clear();
    // The shared connection is on the forecast file now, so the rows vanish there. The mode is
    // right this time, and the two screens must be refused for want of a row alone.
    tv::sharedConnection().execute(QStringLiteral("DELETE FROM Preload"));
    tv::sharedConnection().execute(QStringLiteral("DELETE FROM LeaSelpaParams"));
    choose("mnuPreload");
    choose("mnuSelpaParams");
    EXPECT_TRUE(opened.isEmpty());
    // The record was last emptied before the switch to forecasting, so this list also shows that
    // the switch and the three screens opened before asked nothing.
    EXPECT_EQ(askedTexts(), (QStringList{"Preloads are not available for the selected Lea type.",
                                         "No matching SELPA parameters available for this login. Cannot continue.."}));
    // The recorders refer to the local list opened, which ends with this test, so they must not
    // stay registered.
    for (const char* target : targets)
        tv::registerLaunchTarget(QLatin1String(target), {});
}


// The link was pointed at another file while the program ran: the forecasting rebuild copied the
// new file, which it had not claimed, and certification mode came back on it.
TEST_F(ModeSwitchTest, ALinkPointedElsewhereWhileTheProgramRunsLeavesTheForecastOnTheFirstFile)
{
    // Three paths are in play: the working file, a link to it through which the run begins, and a
    // copy marked 9.0 to which the link is turned later. A forecast that reads 2.0 came from the
    // first file; 9.0 would betray the second.
    const QString link = QDir(m_dir.path()).filePath("Office/REZARA.db");
    const QString next = QDir(m_dir.path()).filePath("Next/REZARA.db");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(link).absolutePath()));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(next).absolutePath()));
    ASSERT_TRUE(QFile::copy(m_db->path(), next));
    {
        // The block closes this connection before the run begins, so nothing in the test itself
        // keeps the second file open.
        tv::Connection other(next);
        other.open();
        other.execute(QStringLiteral("UPDATE Param SET COLA = 9.0"));
    }
    ASSERT_TRUE(QFile::link(m_db->path(), link));
    tv::SettingsStore::save(QStringLiteral("Database"), link);
    // Takes the place of the program's start: the link is resolved once, and the shared object
    // gets both the file found and the link that named it.
    makeSharedAdoUtils(tv::resolvedDatabaseFile(link), link).setHoldsDatabase(true);
    gAdoUtils->OpenConn();
    // The link is turned only after the connection is open, so code that resolved it again would
    // land on the other file.
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(next, link));

    ASSERT_NE(logOn(), nullptr);
    choose("mnuFY0");
    EXPECT_EQ(openFile(), forecastFile(0));
    EXPECT_EQ(valueIn(forecastFile(0), QStringLiteral("select COLA from Param")).toDouble(), 2.0)
        << "copied from the file the run began on";
    EXPECT_EQ(valueIn(forecastFile(0), QStringLiteral("select COLA from ParamActual")).toDouble(), 2.0);
    ASSERT_NE(logOn(), nullptr);
    choose("mnuFY0");
    EXPECT_FALSE(gGlobalParam.ForecastingMode);
    EXPECT_EQ(openFile(), m_db->path()) << "back on the first file";
    EXPECT_FALSE(QFileInfo::exists(next + ".lock")) << "the file the link leads to now was never claimed";
}

// A copy that ended in a PID namespace of its own left the year's lock file; where nothing proves
// it gone (told here as NFS), the switch asks about it as the start does, and Cancel stays put.
TEST_F(ModeSwitchTest, AForecastFileWhoseHolderCannotBeJudgedIsAskedAbout)
{
    // The probe is set for the whole process, so every way out of the test from here has to take
    // it back, as the branch with GTEST_SKIP does.
    tv::DatabaseLock::setFileSystemKindProbe([](const QString&) { return std::optional<qint64>(0x6969); });
    ASSERT_TRUE(QFile::copy(m_db->path(), forecastFile(0)));
    // The claim names process 1 in a namespace that is not that of the test. A process 1 found
    // here would therefore prove nothing about the holder.
    const QByteArray claim = tvtest::claimOfThisBoot(1, "pid:[1]");
    {
        QFile lock(forecastFile(0) + ".lock");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(claim);
    }
    // Without a machine id the claim cannot be tied to this machine, so the question expected
    // below cannot be counted on.
    if (claim.contains("\nmachineid=\n")) {
        tv::DatabaseLock::setFileSystemKindProbe({});
        GTEST_SKIP() << "this machine has no machine id";
    }
    ASSERT_NE(logOn(), nullptr);
    prompts().queue(tv::PromptButton::Cancel);
    choose("mnuFY0");
    // Taken back before the next assertions, since a failed ASSERT returns at once and would leave
    // the probe in place for later tests.
    tv::DatabaseLock::setFileSystemKindProbe({});
    ASSERT_EQ(askedTexts().size(), 1) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(askedTexts()[0].contains("names the process 1 in another process namespace of this machine"))
        << askedTexts()[0].toStdString();
    EXPECT_TRUE(askedTexts()[0].endsWith("Ignore to take its lock over, or Cancel to go back."));
    EXPECT_FALSE(gGlobalParam.ForecastingMode);
    // Cancel must come before any change: the mode is still certification and the working database
    // is still the open file.
    EXPECT_EQ(openFile(), m_db->path());
}

} // namespace
