// A chosen file damaged past SQLite's quick check is refused as that file's damage, naming it, in
// certification and in corrections mode, and the user's work on the working database goes on: the
// copy is checked whole before any statement reads it, and a refusal met while the copy is read
// is told as the file's fault, never as the working database's.
#include "core/DamagedWhileRunning.h"
#include "core/DatabaseLock.h"
#include "core/Utilities.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ImportCertified.h"
#include "exchange/frmImport.h"
#include "shell/LaunchTargets.h"
#include "support/BrokenIndex.h"
#include "support/CertifiedFiles.h"
#include "support/ExchangeSetUp.h"
#include "support/LostPage.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

const QString kPassword = QStringLiteral("WQX");

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Form 21 of Larkspur Hollow, certified for 2003 P-2.
void seedForm21(tv::Connection& c)
{
    c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER, "
              "PY_FORMS_CORRECTED) VALUES (2003, 2, 57, 72610, 0, 21, 1, 0, '2003-11-04T10:00:00', "
              "'2003-11-04T09:00:00', 0, '')");
    c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "ELEM_REGSCHL_KINDER, CERT_KEY) VALUES (2003, 2, 57, 72610, 0, 120, 99999)");
    tvtest::certifyForm(c, "ATT_SD", 21, 57, 72610, 0);
}

class ImportDamagedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExportRun::Context ctx;
        ctx.countyId = 57;
        ctx.districtId = 72610;
        ctx.logonUserGroup = 3;
        ctx.logonDistrictId = 72610;
        ctx.reportYear = 2003;
        ctx.reportPeriod = 2;
        ctx.username = "Jordan Okafor";
        ctx.districtName = "Larkspur Hollow Elementary";
        ExportRun::Request r;
        r.leas = {tvtest::lea(72610, 0, 3)};
        r.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
        r.partial = true;
        r.programExportType = 3;
        good = tvtest::exportedFile(seedForm21, ctx, r, files.filePath("TallyvaneV3_18_2_57_72610"), kPassword,
                                    QDateTime(QDate(2003, 11, 20), QTime(9, 5, 3)));
        // The same file whose status table's key index names the form's row, which the table lacks.
        const QString plain = files.filePath("broken.plain");
        ExchangeFile::open(good, plain, kPassword);
        tvtest::removeRowsUnderItsIndex(plain, "LEA_FORMS_STATUS", "FORM_NO = 21");
        broken = files.filePath("broken/TallyvaneV3_18_2_57_72610");
        QDir().mkpath(files.filePath("broken"));
        ExchangeFile::seal(plain, broken, kPassword);
        QFile::remove(plain);

        startWork();
    }
    // The program at work on its own database, claimed and checked at its start, the watch on.
    void startWork()
    {
        db.emplace();
        gAdoUtils->CloseConn();
        gAdoUtils->setHoldsDatabase(true);
        gAdoUtils->OpenConn();
        ASSERT_FALSE(gAdoUtils->homeFile().isEmpty());
        tv::endWorkWhenDamaged([this] { ++ends; });
    }
    void TearDown() override
    {
        tv::endWorkWhenDamaged({});
        tv::forgetDamageEnding();
        gPeriodSetting.clear();
    }

    // Nothing ended, nothing is ending, and the working database answers.
    void expectTheWorkGoesOn()
    {
        QCoreApplication::processEvents();
        EXPECT_FALSE(tv::endingForDamage());
        EXPECT_EQ(ends, 0);
        EXPECT_GT(tv::sharedConnection().scalar("SELECT count(*) FROM CONTACTS").toInt(), 0);
    }

    // The import window opened as the main window opens it, `file` chosen in its file dialog and
    // the window closed: whatever it asks meanwhile is `prompts`' to answer.
    void importThroughTheWindow(tvtest::PromptScope& prompts, clsGlobalParam& globe, const QString& file)
    {
        prompts->queueDialog([&prompts, file](QDialog& d) {
            auto& screen = dynamic_cast<frmImport&>(d);
            prompts->queueDialog([file](QDialog& chosen) {
                dynamic_cast<QFileDialog&>(chosen).selectFile(file);
                return int(QDialog::Accepted);
            });
            screen.cmdfile->click();
            // The window is still there to work in whatever the file was.
            EXPECT_TRUE(screen.isEnabled());
            screen.cmdClose->click();
            return screen.result();
        });
        ASSERT_TRUE(tv::openLaunchTarget("frmImport", {&globe, QString(), nullptr}));
    }

    QTemporaryDir files;
    QString good;
    QString broken;
    std::optional<tvtest::TestDatabase> db;
    int ends = 0;
};

TEST_F(ImportDamagedFileTest, ADistrictsFileWithABrokenKeyIndexIsRefusedAsDamagedInBothModesAndTheWorkGoesOn)
{
    // The fault: the county office's corrections import refused "... The file's copy could not be
    // read: ... database disk image is malformed" and the program ended, calling the working
    // database damaged; in certification mode the file was taken and its index carried into the
    // write.
    tvtest::GlobalContextGuard keep;
    gGlobalParam.LogonUserGroup = 2;
    gGlobalParam.ReportYear = 2003;
    gGlobalParam.ReportPeriod = 2;
    clsGlobalParam globe;
    globe.CountyID = 57;
    globe.DistrictID = 10577;
    QStringList logs;
    const auto previous = tv::setTransferStatusHandler([&](const QString& text) { logs << text; });
    frmImport::registerScreen();
    const QString refusal = QStringLiteral("TallyvaneV3_18_2_57_72610 cannot be imported: The file's database is "
                                           "damaged: wrong # of entries in index sqlite_autoindex_LEA_FORMS_STATUS_1.\n"
                                           "Nothing of it was taken, and the working database is unchanged. Ask its "
                                           "sender for the file again.");
    for (const char* period : {"P2", "PY2"}) {
        SCOPED_TRACE(period);
        gPeriodSetting = QLatin1String(period);
        logs.clear();
        tvtest::PromptScope prompts;
        const QByteArray before = bytesOf(db->path());
        importThroughTheWindow(prompts, globe, broken);
        ASSERT_EQ(prompts->asked.size(), 1) << prompts->asked.last().text.toStdString();
        EXPECT_EQ(prompts->asked[0].text, refusal);
        ASSERT_EQ(logs.size(), 1);
        EXPECT_TRUE(logs[0].contains(refusal)) << logs[0].toStdString();
        EXPECT_TRUE(logs[0].endsWith("Import Operation Stopped.")) << logs[0].toStdString();
        expectTheWorkGoesOn();
        EXPECT_EQ(bytesOf(db->path()), before);
    }
    tv::setTransferStatusHandler(previous);
}

TEST_F(ImportDamagedFileTest, EachDamageOnlyTheIntegrityCheckFindsIsRefusedAndASoundFileIsTaken)
{
    // The fault: the copy's check let these in; a file with a wrong key in its status index
    // replaced the form's rows while the status row kept its old certificate.
    for (const tvtest::HiddenDamage& d : tvtest::kHiddenDamages) {
        SCOPED_TRACE(d.name);
        const QString plain = files.filePath("hidden.plain");
        QFile::remove(plain);
        ExchangeFile::open(good, plain, kPassword);
        d.make(plain, 21);
        const QString folder = files.filePath(QString::fromUtf8(d.name));
        QDir().mkpath(folder);
        const QString sealed = QDir(folder).filePath("TallyvaneV3_18_2_57_72610");
        ExchangeFile::seal(plain, sealed, kPassword);
        tvtest::PromptScope prompts;
        const QByteArray before = bytesOf(db->path());
        ImportRun run(tv::sharedConnection(), tvtest::countyOffice(), kPassword);
        EXPECT_FALSE(run.bDatabaseValid(sealed));
        EXPECT_TRUE(run.refusal().startsWith("TallyvaneV3_18_2_57_72610 cannot be imported: The file's database is "
                                             "damaged: "))
            << run.refusal().toStdString();
        expectTheWorkGoesOn();
        EXPECT_EQ(bytesOf(db->path()), before);
    }
    ImportRun run(tv::sharedConnection(), tvtest::countyOffice(), kPassword);
    ASSERT_TRUE(run.bDatabaseValid(good)) << run.refusal().toStdString();
    QString log;
    EXPECT_TRUE(run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30))));
}

TEST_F(ImportDamagedFileTest, ACopyFoundDamagedWhileItsRowsAreWrittenIsRefusedAsTheFilesDamage)
{
    // The copy passed its check; its form table's page is lost while the overwrite question is
    // open, so the write meets the damage through the working connection the copy is attached to.
    {
        ImportRun first(tv::sharedConnection(), tvtest::countyOffice(), kPassword);
        ASSERT_TRUE(first.bDatabaseValid(good)) << first.refusal().toStdString();
        QString log;
        ASSERT_TRUE(first.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30))));
    }
    tvtest::PromptScope prompts;
    const QByteArray before = bytesOf(db->path());
    ImportRun run(tv::sharedConnection(), tvtest::countyOffice(), kPassword);
    ASSERT_TRUE(run.bDatabaseValid(good)) << run.refusal().toStdString();
    run.ask = [&](const QString&, const QString&) {
        tvtest::zeroFirstPageOf(run.copyPath(), "ATT_SD");
        return 6;  // Yes
    };
    QString log;
    EXPECT_FALSE(run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(15, 0))));
    EXPECT_EQ(run.refusal(), "TallyvaneV3_18_2_57_72610 cannot be imported: The file's database is damaged: database "
                             "disk image is malformed.\nNothing of it was taken, and the working database is "
                             "unchanged. Ask its sender for the file again.");
    EXPECT_TRUE(prompts->asked.isEmpty()) << prompts->asked.first().text.toStdString();
    expectTheWorkGoesOn();
    EXPECT_EQ(bytesOf(db->path()), before);
}

TEST_F(ImportDamagedFileTest, AWorkingDatabaseMetDamagedUnderTheImportsOwnSpilledWriteEndsTheWorkAndNeverNamesTheFile)
{
    // The fault: the write's own lock kept the working database's check from reading it, nothing
    // ended, and the refusal named the user's sound file "damaged".
    // The file is made by an installation of its own, before the work here begins.
    tv::endWorkWhenDamaged({});
    db.reset();
    const QString file = tvtest::millraceFile(files.filePath("TallyvaneV3_18_3_57_72640"), kPassword);
    startWork();
    tv::Connection& c = tv::sharedConnection();
    tvtest::knowMillraceIn2004(c);
    tvtest::PromptScope prompts;
    ImportRun run(c, tvtest::countyOffice(2004, 3), kPassword);
    run.ask = [](const QString&, const QString&) { return 1; };  // Yes to all
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    // The table of the sender's contacts, which the write reaches after both groups, loses its first
    // page in the working file; with a small cache the groups' rows spill into the file before.
    tvtest::zeroFirstPageOf(db->path(), "ImportContactInfo");
    c.execute("PRAGMA cache_size = 2");
    std::optional<tv::DbError> refused;
    QString log;
    try {
        run.ImportCertified(log, QDateTime(QDate(2005, 8, 2), QTime(9, 0)));
    } catch (const tv::DbError& e) {
        refused = e;
    }
    ASSERT_TRUE(refused.has_value()) << "the import went on: " << log.toStdString() << run.refusal().toStdString();
    EXPECT_EQ(refused->kind(), tv::DbError::Kind::Damaged);
    EXPECT_EQ(refused->fileVerdict(), tv::DbError::FileVerdict::Unread) << "no write spilled before the damage: " << refused->sql().toStdString();
    EXPECT_TRUE(run.refusal().isEmpty()) << run.refusal().toStdString();
    EXPECT_TRUE(tv::endingForDamage());
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked[0].text.startsWith(QStringLiteral("The database file\n%1\nis damaged (the database says: "
                                                                 "database disk image is malformed), so nothing more "
                                                                 "can be saved in it.")
                                                      .arg(QDir::toNativeSeparators(db->path()))))
        << prompts->asked[0].text.toStdString();
    EXPECT_FALSE(prompts->asked[0].text.contains("TallyvaneV3")) << prompts->asked[0].text.toStdString();
    EXPECT_EQ(c.scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID = 72640 AND FISCAL_YEAR = 2004 "
                       "AND LAST_IMPORT_DATE IS NOT NULL")
                  .toInt(),
              0)
        << "nothing of the import stays";
}

TEST_F(ImportDamagedFileTest, AWorkingDatabaseWhoseBackupFailsItsCheckEndsTheWorkNothingAskedNothingImported)
{
    // The fault: the import asked "Go on without a backup?", and on Yes wrote into the damaged file
    // and ended "Import Operation Completed.".
    gAdoUtils->CloseConn();
    tvtest::damageUnreadPage(db->path());
    gAdoUtils->OpenConn();
    tvtest::GlobalContextGuard keep;
    gGlobalParam.LogonUserGroup = 2;
    gGlobalParam.ReportYear = 2003;
    gGlobalParam.ReportPeriod = 2;
    gPeriodSetting = QStringLiteral("P2");
    clsGlobalParam globe;
    globe.CountyID = 57;
    globe.DistrictID = 10577;
    QStringList logs;
    const auto previous = tv::setTransferStatusHandler([&](const QString& text) { logs << text; });
    frmImport::registerScreen();
    tvtest::PromptScope prompts;
    // Every question the import asks is answered Yes.
    prompts->setDefault(tv::PromptButton::Yes);
    const QByteArray before = bytesOf(db->path());
    importThroughTheWindow(prompts, globe, good);
    QCoreApplication::processEvents();
    tv::setTransferStatusHandler(previous);
    EXPECT_TRUE(tv::endingForDamage());
    EXPECT_EQ(ends, 1);
    ASSERT_FALSE(prompts->asked.isEmpty());
    EXPECT_FALSE(prompts->wasAsked("Go on without a backup?"));
    // The one message of the end, after whatever the import asked before its write.
    const QString damaged = QStringLiteral("The database file\n%1\nis damaged (the database says: ")
                                .arg(QDir::toNativeSeparators(db->path()));
    EXPECT_TRUE(prompts->asked.last().text.startsWith(damaged)) << prompts->asked.last().text.toStdString();
    EXPECT_TRUE(prompts->asked.last().text.contains("so nothing more can be saved in it. The program ends now"))
        << prompts->asked.last().text.toStdString();
    EXPECT_EQ(std::count_if(prompts->asked.begin(), prompts->asked.end(),
                            [&](const auto& a) { return a.text.startsWith(damaged); }),
              1);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains("No backup was made before this change: The copy did not pass its check: "))
        << logs[0].toStdString();
    EXPECT_TRUE(logs[0].endsWith("Import Operation Stopped.")) << logs[0].toStdString();
    EXPECT_EQ(bytesOf(db->path()), before) << "something was written";
    // The next start checks the whole file: the claim is left as after an unclean end.
    const std::shared_ptr<tv::DatabaseLock> claim = tv::DatabaseLock::heldHere(db->path());
    ASSERT_TRUE(claim);
    EXPECT_TRUE(claim->uncheckedSinceUncleanEnd());
}

} // namespace
