// A database an earlier version wrote, whose certificates took texts that read as figures by
// their value: the first start that can write brings them to this version's order once, and what
// the program then exports, its import takes.
#include "core/CertificateOrderUpgrade.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/FormListing.h"
#include "core/FormStatus.h"
#include "core/ErrorReport.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"
#include "support/EarlierOrder.h"
#include "support/ExchangeSetUp.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <tuple>

namespace {

using namespace tvtest::earlier;


QString certKeys(tv::Connection& c)
{
    return c.scalar("SELECT group_concat(CERT_KEY) FROM (SELECT CERT_KEY FROM SeNpsLci" + kSelpa +
                    " UNION ALL SELECT CERT_KEY FROM SeCostPool" + kDistrict + ")")
        .toString();
}

// A program folder whose start runs to the end, on a database the earlier version wrote.
class CertificateUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = QDir(dir.path()).filePath("program");
        ASSERT_TRUE(tvtest::makeProgramFolder(program));
        tv::SettingsStore::useFile(QDir(dir.path()).filePath("settings.ini"));
        tv::setAbortHandler([] {});
        database = QDir(program).filePath("Data/REZARA.db");
        tv::createDatabase(database);
        tv::Connection c(database);
        c.open();
        earlier = writeAsTheEarlierVersionDid(c);
    }

    void TearDown() override { tvtest::resetStartupState(); }

    // A start of the program: the first after an earlier version wrote the database names what
    // its upgrade changed in one message, which it answers; any other start says nothing.
    QString start()
    {
        const int order = [&] {
            tv::Connection c(database);
            c.open();
            return tv::recordedCertificateOrder(c);
        }();
        tvtest::resetStartupState();
        tv::SettingsStore::useFile(QDir(dir.path()).filePath("settings.ini"));
        prompts->asked.clear();
        const tv::StartupResult started = tv::startUp(program);
        EXPECT_EQ(started, tv::StartupResult::Ready);
        const QString told = prompts->asked.isEmpty() ? QString() : prompts->asked[0].whole();
        if (order >= tv::kCertificateOrder || prompts->asked.size() != 1)
            EXPECT_TRUE(prompts->asked.isEmpty()) << told.toStdString();
        else
            EXPECT_TRUE(told.startsWith("The database\n") && told.contains("\nIt was written by an earlier version: "))
                << told.toStdString();
        prompts->asked.clear();
        return told;
    }

    tv::Connection& shared() { return gAdoUtils->Conn(); }

    // The SELPA's export of the programs through the started program's connection.
    ExportRun::Result exportSelpa(const QVector<ExportSelection::SelectedProgram>& programs)
    {
        return tvtest::earlier::exportSelpa(shared(), QDir(program).filePath("Export"), programs);
    }

    // The county office's import of the file into a database of its own, which held none of the
    // SELPA's rows of the forms; answers the import's log.
    QString importElsewhere(const QString& fileName, tv::Connection& c)
    {
        for (const char* t : {"SeNpsLci", "InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"})
            c.execute(QString("DELETE FROM %1").arg(t) + kSelpa);
        c.execute("DELETE FROM LEA_FORMS_STATUS" + kSelpa + " AND FORM_NO IN (101, 102)");
        ImportRun run(c, tvtest::countyOffice(), kPassword);
        run.ask = [](const QString&, const QString&) { return 6; };
        EXPECT_TRUE(run.bDatabaseValid(QDir(program).filePath("Export/" + fileName))) << run.refusal().toStdString();
        QString log;
        EXPECT_TRUE(run.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30, 0)))) << log.toStdString();
        return log;
    }

    // Another installation's database, beside the program's.
    tv::Connection& office()
    {
        if (!m_office) {
            const QString path = QDir(dir.path()).filePath("office/Data/REZARA.db");
            tv::createDatabase(path);
            m_office = std::make_unique<tv::Connection>(path);
            m_office->open();
        }
        return *m_office;
    }

    QTemporaryDir dir;
    QString program, database;
    std::unique_ptr<tv::Connection> m_office;
    Earlier earlier;
    tvtest::PromptScope prompts;
};

TEST_F(CertificateUpgradeTest, TheFirstStartBringsTheCertificatesToTheOneOrderAfterABackupAndOnlyOnce)
{
    tv::StoredGroupKey placements, costPool;
    QString keysBefore;
    {
        tv::Connection c(database);
        c.open();
        keysBefore = certKeys(c);
        placements = tv::storedGroupCertKey(c, "SeNpsLci", kLea, {2003, 2, 57, 57500, 0});
        costPool = tv::storedGroupCertKey(c, "SeCostPool", kLea, kDistrictLea);
    }
    // {"99", "100"} and the rest give another certificate in each order.
    ASSERT_NE(placements.key, earlier.placements);
    ASSERT_NE(costPool.key, earlier.costPool);

    // Told, as Make permanent tells it; before, the start was silent.
    const QString told = start();
    EXPECT_TRUE(told.contains("It was written by an earlier version: its certificates were brought to this version's "
                              "order.\nBackup made before this change: "))
        << told.toStdString();
    tv::Connection& c = shared();
    EXPECT_EQ(certificateOf(c, kSelpa, 101), placements.key);
    EXPECT_EQ(certificateOf(c, kDistrict, 100), costPool.key);
    EXPECT_EQ(certKeys(c), keysBefore) << "a row's own key does not depend on the order";
    EXPECT_EQ(c.scalar("PRAGMA user_version").toInt(), tv::kCertificateOrder);
    // The backup was made before: it holds what the earlier version wrote.
    const QString backup = tvtest::expectOneBackup(database, "before upgrading certificates");
    {
        tv::Connection kept(backup);
        kept.open();
        EXPECT_EQ(certificateOf(kept, kSelpa, 101), earlier.placements);
        EXPECT_EQ(certificateOf(kept, kDistrict, 100), earlier.costPool);
        EXPECT_EQ(kept.scalar("PRAGMA user_version").toInt(), 0);
    }

    // The SELPA's file now imports elsewhere whole.
    const ExportRun::Result exported = exportSelpa({kPlacements, kInfants});
    ASSERT_TRUE(exported.exported) << exported.log.toStdString();
    EXPECT_FALSE(exported.log.contains("Not Exported")) << exported.log.toStdString();
    EXPECT_EQ(importElsewhere(exported.fileName, office()).count("Number of Records Copied = "), 2);
    EXPECT_EQ(certificateOf(office(), kSelpa, 101), placements.key);
    EXPECT_EQ(office().scalar("SELECT count(*) FROM SeNpsLci" + kSelpa).toInt(), 9);

    // A second start finds the order recorded and changes nothing.
    const QString before = tvtest::dump(c);
    EXPECT_TRUE(start().isEmpty());
    EXPECT_EQ(tvtest::dump(shared()), before);
    tvtest::expectOneBackup(database, "before upgrading certificates");
}

TEST_F(CertificateUpgradeTest, ACertificateTheEarlierRowSetMadeOverFiguresBesideTextsIsBroughtAlong)
{
    // The fault: only the save's earlier certificate was known: a group certified as stored (a tax
    // copy, infant funding, an import's two tables) stayed uncertified.
    tv::StoredGroupKey placements;
    qint32 rowSet = 0;
    {
        tv::Connection c(database);
        c.open();
        rowSet = earlierRowSetCertificate(c, "SeNpsLci", kSelpaLea);
        certifyStatus(c, kSelpa, 101, rowSet, 9);
        placements = tv::storedGroupCertKey(c, "SeNpsLci", kLea, kSelpaLea);
    }
    // The row set's order is neither the save's nor this version's.
    ASSERT_NE(rowSet, earlier.placements);
    ASSERT_NE(rowSet, placements.key);

    start();
    EXPECT_EQ(certificateOf(shared(), kSelpa, 101), placements.key);
    const ExportRun::Result exported = exportSelpa({kPlacements});
    ASSERT_TRUE(exported.exported) << exported.log.toStdString();
    EXPECT_TRUE(exported.log.contains("LEA: 57500-5701\t-- Number of Records Exported = 9")) << exported.log.toStdString();
    importElsewhere(exported.fileName, office());
    EXPECT_EQ(certificateOf(office(), kSelpa, 101), placements.key);
    EXPECT_EQ(office().scalar("SELECT count(*) FROM SeNpsLci" + kSelpa).toInt(), 9);
}

// The county office's GATE of P-2 with its own row and its districts' charter rows, and its
// answers, as it exports them.
ExportRun::Result exportCountyGate(tv::Connection& c, const QString& folder)
{
    c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-21T09:00:00', "
              "LAST_EDIT_CHECK_DATE = '2003-11-21T10:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND FORM_NO = 28 "
              "AND NUM_RECORD > 0");
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
    ctx.userGroup = 3;
    ExportRun::Request request;
    request.leas = {{"10577", "0000000", "", "", "57", "NO", "2", "", "", "1"}};
    request.programs = {{"Gifted and Talented Education", "28", "GATE", "3"}};
    request.partial = true;
    request.programExportType = 3;
    ExportRun run(c, ctx, folder, kPassword);
    run.kdfLimits = {1, 8192};
    return run.run(request);
}

QString notesOf(tv::Connection& c, qint64 district)
{
    return c.scalar("SELECT group_concat(TYPE || ':' || coalesce(Qn1Comments, ''), ' | ') FROM (SELECT * FROM VelkLeaNotes "
                    "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? ORDER BY TYPE)",
                    {district})
        .toString();
}

// A database the previous version opened records order 1, though its row set's certificates stay
// in the earlier order and its import stored a note of the kind "county" beside the county
// office's own "COUNTY". The fault: the upgrade stopped at order 1: the row set's group was left out
// of every export, every later file with the county office's note was refused, and its own export
// carried both notes and was refused whole.
TEST_F(CertificateUpgradeTest, ADatabaseThePreviousVersionOpenedIsBroughtToTodaysRulesOnceAndTravels)
{
    tv::StoredGroupKey placements;
    QString countyNote;
    {
        tv::Connection c(database);
        c.open();
        certifyStatus(c, kSelpa, 101, earlierRowSetCertificate(c, "SeNpsLci", kSelpaLea), 9);
        placements = tv::storedGroupCertKey(c, "SeNpsLci", kLea, kSelpaLea);
        const tv::StoredGroupKey costPool = tv::storedGroupCertKey(c, "SeCostPool", kLea, kDistrictLea);
        certifyStatus(c, kDistrict, 100, costPool.key, costPool.rows);
        countyNote = notesOf(c, 10577);
        c.execute("INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, "
                  "SCHOOL_DISTRICT_NAME, SCHOOL_NAME, Qn1, Qn2, Qn1Comments) VALUES (2003, 2, 57, 10577, 0, 'county', "
                  "'Tallyvane Sample County Office of Education', '', 1, 0, 'An answer an earlier import brought')");
        // A kind spelt with a blank and a NUL after it, and one that means no kind at all.
        c.execute("UPDATE VelkLeaNotes SET TYPE = 'District ' || char(0) WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                  "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630");
        c.execute("INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE) "
                  "VALUES (2003, 2, 57, 72640, 0, '72610.0')");
        c.execute("PRAGMA user_version = 1");
    }
    ASSERT_EQ(countyNote.left(7), "COUNTY:");

    tvtest::resetStartupState();
    tv::SettingsStore::useFile(QDir(dir.path()).filePath("settings.ini"));
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    ASSERT_EQ(prompts->asked.size(), 1);
    const QString message = prompts->asked[0].whole();
    EXPECT_TRUE(message.contains("LEA 10577-0, FY 2003-04 P-2: its note of the kind COUNTY stays; the note of the kind "
                                 "\"county\" beside it was taken out (it held question 2: Yes, \"An answer an earlier "
                                 "import brought\"; question 3: No)."))
        << message.toStdString();
    EXPECT_TRUE(message.contains("LEA 72640-0, FY 2003-04 P-2: the note of the kind \"72610.0\", which the program does "
                                 "not make, was taken out (it held no answers and no comments)."))
        << message.toStdString();
    EXPECT_TRUE(message.contains("before upgrading certificates")) << message.toStdString();
    tv::Connection& c = shared();
    EXPECT_EQ(c.scalar("PRAGMA user_version").toInt(), tv::kCertificateOrder);
    EXPECT_EQ(certificateOf(c, kSelpa, 101), placements.key);
    EXPECT_EQ(notesOf(c, 10577), countyNote);
    EXPECT_TRUE(notesOf(c, 72630).startsWith("DISTRICT:")) << notesOf(c, 72630).toStdString();
    EXPECT_EQ(notesOf(c, 72640), "") << "no screen reads a note of a kind that means none";
    {
        tv::Connection kept(tvtest::expectOneBackup(database, "before upgrading certificates"));
        kept.open();
        EXPECT_EQ(notesOf(kept, 10577), countyNote + " | county:An answer an earlier import brought");
        EXPECT_EQ(notesOf(kept, 72640), "72610.0:");
        EXPECT_EQ(kept.scalar("PRAGMA user_version").toInt(), 1);
    }

    // Its exports are taken back whole: the row set's group, and the county office's GATE with its answers.
    const ExportRun::Result selpa = exportSelpa({kPlacements});
    ASSERT_TRUE(selpa.exported) << selpa.log.toStdString();
    EXPECT_TRUE(selpa.log.contains("LEA: 57500-5701\t-- Number of Records Exported = 9")) << selpa.log.toStdString();
    importElsewhere(selpa.fileName, office());
    EXPECT_EQ(office().scalar("SELECT count(*) FROM SeNpsLci" + kSelpa).toInt(), 9);
    const ExportRun::Result gate = exportCountyGate(c, QDir(program).filePath("Export"));
    ASSERT_TRUE(gate.exported) << gate.log.toStdString();
    office().execute("DELETE FROM VelkLeaNotes WHERE SCHOOL_DISTRICT_ID = 10577");
    ImportRun elsewhere(office(), tvtest::countyOffice(), kPassword);
    elsewhere.ask = [](const QString&, const QString&) { return 6; };
    ASSERT_TRUE(elsewhere.bDatabaseValid(QDir(program).filePath("Export/" + gate.fileName)))
        << elsewhere.refusal().toStdString();
    QString log;
    ASSERT_TRUE(elsewhere.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30)))) << log.toStdString();
    EXPECT_EQ(notesOf(office(), 10577), countyNote);

    // A later file with the county office's note is taken.
    ImportRun later(c, tvtest::countyOffice(), kPassword);
    later.ask = [](const QString&, const QString&) { return 6; };
    ASSERT_TRUE(later.bDatabaseValid(QDir(program).filePath("Export/" + gate.fileName))) << later.refusal().toStdString();
    ASSERT_TRUE(later.ImportCertified(log, QDateTime(QDate(2003, 12, 3), QTime(9, 0)))) << log.toStdString();
    EXPECT_EQ(notesOf(c, 10577), countyNote);

    // Once: the next start changes nothing and says nothing.
    const QString before = tvtest::dump(c);
    prompts->asked.clear();
    start();
    EXPECT_EQ(tvtest::dump(shared()), before);
}

TEST_F(CertificateUpgradeTest, RowsChangedWhileTheBackupIsAskedAboutAreNotCertified)
{
    // The fault: the rows were read before the backup and the write used what was read then.
    QFile blocker(tv::backupFolderOf(database));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompts->queue([this](const tv::PromptRequest& request) {
        EXPECT_TRUE(request.text.startsWith("No backup of the database file\n" + QDir::toNativeSeparators(database) +
                                     "\ncould be made before upgrading certificates"))
            << request.text.toStdString();
        tv::Connection other(database);
        other.open();
        other.execute("UPDATE SeNpsLci SET ADA = 3" + kSelpa + " AND Code = '99'");
        keyRows(other, "SeNpsLci", kSelpaLea);
        return tv::PromptButton::Yes;
    });
    tvtest::resetStartupState();
    tv::SettingsStore::useFile(QDir(dir.path()).filePath("settings.ini"));
    ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
    // The backup's question, then what the upgrade changed.
    ASSERT_EQ(prompts->asked.size(), 2);
    EXPECT_TRUE(prompts->asked[1].text.contains("It was written by an earlier version: its certificates were brought "
                                                "to this version's order."))
        << prompts->asked[1].text.toStdString();
    EXPECT_EQ(certificateOf(shared(), kSelpa, 101), earlier.placements) << "the changed rows are not vouched for";
    EXPECT_EQ(certificateOf(shared(), kDistrict, 100),
              tv::storedGroupCertKey(shared(), "SeCostPool", kLea, kDistrictLea).key);
}

TEST_F(CertificateUpgradeTest, AGroupChangedAfterItWasCertifiedKeepsItsCertificateAndItsExportSaysWhatToDo)
{
    {
        // Changed outside the program after its certificate was made: the row is keyed anew,
        // the form is not saved again.
        tv::Connection c(database);
        c.open();
        c.execute("UPDATE SeNpsLci SET ADA = 2" + kSelpa + " AND Code = '99'");
        tv::Recordset row = c.query("SELECT * FROM SeNpsLci" + kSelpa + " AND Code = '99'");
        row.moveFirst();
        c.execute("UPDATE SeNpsLci SET CERT_KEY = ?" + kSelpa + " AND Code = '99'",
                  {clsMyCRC32().GetCRC32(fcnGetStringForCertKey(c, "SeNpsLci", row, 57))});
    }
    start();
    tv::Connection& c = shared();
    EXPECT_EQ(certificateOf(c, kSelpa, 101), earlier.placements) << "no change made outside is certified";
    EXPECT_EQ(c.scalar("PRAGMA user_version").toInt(), tv::kCertificateOrder);

    const ExportRun::Result exported = exportSelpa({kPlacements, kInfants});
    ASSERT_TRUE(exported.exported) << exported.log.toStdString();
    EXPECT_TRUE(exported.log.contains(QRegularExpression(
        "Export Group: Nonpublic School and Licensed Children's Institution Placements\r\n\t\tLEA: 57500-5701\t-- Not "
        "Exported: the import would refuse Nonpublic School and Licensed Children's Institution Placements of this LEA "
        "\\(SeNpsLci, LEA 57500 0000000: the rows do not match the certificate they were sent with \\(they give "
        "[0-9A-F]{8}, the file's EXPORT_FILE_INFO row records [0-9A-F]{8}\\)\\)\\. A value of it was changed outside the "
        "program: open the form, look at the row named \\(a greyed box included\\) and Check/Save it, then export it\\.\r\n")))
        << exported.log.toStdString();
    EXPECT_TRUE(exported.log.endsWith("\r\n\r\nExport Operation Not Completed: 1 group(s) not exported."))
        << exported.log.toStdString();
    EXPECT_TRUE(exported.log.contains("Export Group: Infant Funding\r\n\t\tLEA: 57500-5701\t-- Number of Records Exported"))
        << exported.log.toStdString();
    EXPECT_TRUE(c.scalar("SELECT LAST_EXPORT_DATE FROM LEA_FORMS_STATUS" + kSelpa + " AND FORM_NO = 101").isNull());

    // The rest of the file imports.
    const QString log = importElsewhere(exported.fileName, office());
    EXPECT_TRUE(log.startsWith("Import Group: Infant Funding\r\n")) << log.toStdString();
    EXPECT_FALSE(log.contains("Nonpublic")) << log.toStdString();
    EXPECT_EQ(office().scalar("SELECT count(*) FROM SeNpsLci" + kSelpa).toInt(), 0);

    // Saved again, the form travels.
    const tv::StoredGroupKey saved = tv::storedGroupCertKey(c, "SeNpsLci", kLea, {2003, 2, 57, 57500, 0});
    certifyStatus(c, kSelpa, 101, saved.key, saved.rows);
    const ExportRun::Result again = exportSelpa({kPlacements});
    ASSERT_TRUE(again.exported) << again.log.toStdString();
    EXPECT_TRUE(again.log.contains("LEA: 57500-5701\t-- Number of Records Exported = 9")) << again.log.toStdString();
}

TEST_F(CertificateUpgradeTest, AnExportOfOnlyGroupsThatDoNotMatchWritesNoFileAndSaysWhy)
{
    start();
    tv::Connection& c = shared();
    c.execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = CERTIFICATE_NUMBER + 1" + kSelpa + " AND FORM_NO = 101");
    const ExportRun::Result exported = exportSelpa({kPlacements});
    EXPECT_FALSE(exported.exported);
    EXPECT_TRUE(exported.log.contains("LEA: 57500-5701\t-- Not Exported: the import would refuse Nonpublic School and "
                                      "Licensed Children's Institution Placements of this LEA (SeNpsLci, LEA 57500 0000000: "
                                      "the rows do not match the certificate they were sent with (they give 013FB7E7, the "
                                      "file's EXPORT_FILE_INFO row records 013FB7E8)). A value of it was changed outside "
                                      "the program: open the form, look at the row named (a greyed box included) and "
                                      "Check/Save it, then export it.\r\n\r\n\r\nExport Operation Not Completed: 1 group(s) "
                                      "not exported."))
        << exported.log.toStdString();
    EXPECT_TRUE(QDir(QDir(program).filePath("Export")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(CertificateUpgrade, AConnectionThatCannotWriteChangesNothingAndStillReads)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    const Earlier earlier = writeAsTheEarlierVersionDid(c);
    c.execute("PRAGMA query_only = ON");
    const tv::CertificateUpgrade upgrade = tv::bringCertificatesToOrder(c, db.path());
    EXPECT_FALSE(upgrade.recorded);
    EXPECT_EQ(upgrade.replaced, 0);
    EXPECT_EQ(certificateOf(c, kSelpa, 101), earlier.placements);
    EXPECT_EQ(c.scalar("PRAGMA user_version").toInt(), 0);
    EXPECT_FALSE(QDir(tv::backupFolderOf(db.path())).exists());

    c.execute("PRAGMA query_only = OFF");
    const tv::CertificateUpgrade writable = tv::bringCertificatesToOrder(c, db.path());
    EXPECT_TRUE(writable.recorded);
    EXPECT_EQ(writable.replaced, 2);
    EXPECT_EQ(tv::bringCertificatesToOrder(c, db.path()).replaced, 0);
}

// Order 2 had every earlier certificate brought along: one such certificate left in a file of that
// order was changed outside the program, and its rows are not read again to vouch for them.
TEST(CertificateUpgrade, OnlyAFileBelowOrderTwoHasItsEarlierCertificatesMadeAgain)
{
    for (const int order : {0, 1, 2}) {
        SCOPED_TRACE(order);
        tvtest::TestDatabase db;
        tv::Connection& c = db.connection();
        const Earlier earlier = writeAsTheEarlierVersionDid(c);
        c.execute(QStringLiteral("PRAGMA user_version = %1").arg(order));
        const tv::CertificateUpgrade upgrade = tv::bringCertificatesToOrder(c, db.path());
        EXPECT_TRUE(upgrade.recorded);
        EXPECT_EQ(c.scalar("PRAGMA user_version").toInt(), tv::kCertificateOrder);
        EXPECT_EQ(upgrade.replaced, order < 2 ? 2 : 0);
        EXPECT_EQ(certificateOf(c, kSelpa, 101) == earlier.placements, order == 2);
        EXPECT_EQ(certificateOf(c, kDistrict, 100) == earlier.costPool, order == 2);
    }
}

} // namespace

namespace {

// Random key texts: figures of many lengths and spellings beside letters of either case.
QString keyText(std::mt19937& random)
{
    static const char* const pieces[] = {"0",  "1",  "5", "9",  "10", "99", "100", "1000", "1.5", "-3", " 8", "2e2",
                                         "4A", "a",  "A", "b",  "B",  "ab", "AB",  "Zz",   "x1",  "éa", "Éa", "5.0"};
    const auto piece = [&] { return QString::fromUtf8(pieces[random() % std::size(pieces)]); };
    return random() % 4 == 0 ? piece() + piece() : piece();
}

struct Generated {
    const char* table;
    int form;
    qint64 district;
    const char* insert;  // the LEA's five columns first, then the keys and a figure
    std::function<QVariantList(std::mt19937&)> values;
};

} // namespace

TEST(CertificateUpgrade, GeneratedGroupsWithAndWithoutTextKeysComeOutAsTheEarlierWaysCertifiedThem)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    std::mt19937 random(131);
    const Generated tables[] = {
        {"SeNpsLci", 101, 57500,
         "INSERT OR IGNORE INTO SeNpsLci (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NpsNpaTypeID, "
         "Code, LCILicenseNumber, SelpaLocation, ADA, Name) VALUES (?, ?, 57, ?, 0, ?, ?, ?, ?, ?, 'Placement')",
         [](std::mt19937& r) {
             return QVariantList{int(r() % 2), keyText(r), keyText(r), int(1 + r() % 2), double(r() % 400) / 8};
         }},
        {"SeCostPool", 100, 72630,
         "INSERT OR IGNORE INTO SeCostPool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "TOLMERAStudentID, TotalNonPubSinglePlace, SelpaLocation, Name) VALUES (?, ?, 57, ?, 0, ?, ?, 57, 'Student')",
         [](std::mt19937& r) { return QVariantList{keyText(r), int(r() % 5000)}; }},
        // Keys of whole numbers alone: every order gives the same certificate.
        {"Tax", 29, 72630,
         "INSERT OR IGNORE INTO Tax (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TaxType, "
         "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, Secured) VALUES (?, ?, 57, ?, 0, ?, ?, ?, ?)",
         [](std::mt19937& r) {
             return QVariantList{int(r() % 2), int(1 + r() % 4), qint64(r() % 3 == 0 ? r() % 100 : 70000 + r() % 900),
                                 double(r() % 100000) / 100};
         }},
    };
    enum Way { Save, RowSet, Current, Neither };
    struct Group {
        QVariantList lea;
        int form;
        qint64 expected;
    };
    QVector<Group> groups;
    int rowSetsApart = 0;
    {
        tv::Transaction tx(c);
        for (const Generated& t : tables) {
            for (int year = 1970; year < 2003; ++year) {
                const QVariantList lea{year, int(1 + random() % 3), 57, t.district, 0};
                const int rows = int(1 + random() % 12);
                for (int i = 0; i < rows; ++i)
                    c.execute(QString::fromLatin1(t.insert), QVariantList{lea[0], lea[1], lea[3]} + t.values(random));
                keyRows(c, t.table, lea);
                const qint32 current = tv::storedGroupCertKey(c, t.table, kLea, lea).key;
                const qint32 save = earlierSaveCertificate(c, t.table, lea);
                const qint32 rowSet = earlierRowSetCertificate(c, t.table, lea);
                rowSetsApart += rowSet != save && rowSet != current;
                qint32 certificate = current;
                qint64 expected = current;
                switch (Way(random() % 4)) {
                case Save: certificate = save; break;
                case RowSet: certificate = rowSet; break;
                case Current: break;
                case Neither:
                    while (certificate == current || certificate == save || certificate == rowSet)
                        ++certificate;
                    expected = certificate;
                    break;
                }
                c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                          "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, "
                          "LAST_MODIFIED_DATE, CERTIFICATE_NUMBER, PY_FORMS_CORRECTED) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, "
                          "'2003-11-04T10:00:00', '2003-11-04T09:00:00', ?, '')",
                          lea + QVariantList{t.form, tv::storedGroupCertKey(c, t.table, kLea, lea).rows, certificate});
                groups.append({lea, t.form, expected});
            }
        }
        c.execute("PRAGMA user_version = 0");
        tx.commit();
    }
    EXPECT_GT(rowSetsApart, 5) << "the inputs hold groups whose earlier ways differ";

    // What the file must hold afterwards: every group an earlier way certified with this order's
    // certificate, every other as it was.
    const QString expectedFile = QDir(db.folder()).filePath("expected.db");
    c.execute("VACUUM INTO ?", {expectedFile});
    {
        tv::Connection expected(expectedFile);
        expected.open();
        for (const Group& g : groups)
            expected.execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ? WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? "
                             "AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                             QVariantList{g.expected} + g.lea + QVariantList{g.form});
        const tv::CertificateUpgrade upgrade = tv::bringCertificatesToOrder(c, db.path());
        EXPECT_TRUE(upgrade.recorded);
        EXPECT_GT(upgrade.replaced, 0);
        EXPECT_EQ(tvtest::dump(c), tvtest::dump(expected));
    }
    EXPECT_EQ(c.scalar("PRAGMA user_version").toInt(), tv::kCertificateOrder);
}

namespace {

const char* const kP2Districts[] = {"72610", "72620", "72630", "72640"};

// The attendance and GATE rows of P-2 of the sample's districts, each with its key.
QString p2FormRows(tv::Connection& c)
{
    return c.scalar("SELECT group_concat(r, '|') FROM (SELECT t || ':' || SCHOOL_DISTRICT_ID || '-' || SCHOOL_ID || ':' || "
                    "CERT_KEY AS r FROM (SELECT 'ATT_SD' AS t, SCHOOL_DISTRICT_ID, SCHOOL_ID, CERT_KEY FROM ATT_SD WHERE "
                    "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 UNION ALL SELECT 'Gate', SCHOOL_DISTRICT_ID, SCHOOL_ID, CERT_KEY "
                    "FROM Gate WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2) WHERE SCHOOL_DISTRICT_ID IN (72610, 72620, "
                    "72630, 72640) ORDER BY r)")
        .toString();
}

// Attendance and GATE of P-2, exported by the county office for every district of the sample or
// by one district for itself.
ExportRun::Result exportP2(tv::Connection& c, const QString& folder, const QString& district = {})
{
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
    ExportRun::Request request;
    const auto lea = [](const QString& id) { return ExportSelection::LeaRow{id, "0000000", "", "", "57", "NO", "3", "", "", "1"}; };
    if (district.isEmpty()) {
        ctx.userGroup = 3;
        for (const char* id : kP2Districts)
            request.leas << lea(id);
    } else {
        ctx.logonUserGroup = ctx.userGroup = 3;
        ctx.districtId = ctx.logonDistrictId = district.toLongLong();
        request.leas = {lea(district)};
    }
    request.programs = {{"Attendance School District", "21", "ATT_SD", "3"},
                        {"Gifted and Talented Education", "28", "GATE", "3"}};
    request.partial = true;
    request.programExportType = 3;
    QDir().mkpath(folder);
    ExportRun run(c, ctx, folder, kPassword);
    run.kdfLimits = {1, 8192};
    run.clock = [] { return QDateTime(QDate(2003, 11, 20), QTime(9, 0)); };
    return run.run(request);
}

// A fresh county office's import of the file into `to`; the form rows of P-2 it then holds.
QString takenAtAFreshCountyOffice(const QString& file, tv::Connection& to)
{
    for (const char* table : {"ATT_SD", "Gate"})
        to.execute(QStringLiteral("DELETE FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID IN "
                                  "(72610, 72620, 72630, 72640)")
                       .arg(table));
    ImportRun import(to, tvtest::countyOffice(2003, 2), kPassword);
    import.ask = [](const QString&, const QString&) { return 1; };
    EXPECT_TRUE(import.bDatabaseValid(file)) << import.refusal().toStdString();
    QString log;
    EXPECT_TRUE(import.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30)))) << import.refusal().toStdString();
    EXPECT_FALSE(log.contains("Not Imported")) << log.toStdString();
    return p2FormRows(to);
}

} // namespace

// A database of each earlier version holding what their imports let in: a reason code no
// correction reason has on a form never corrected and on a correction, a note of a kind that
// means none, and a note beside its kind's word with four answers and no comment. The first start
// mends what no screen can, names every answer it takes out, and every LEA's export then travels
// whole and ends "Completed.".
class EarlierVersionUpgrade : public CertificateUpgradeTest, public ::testing::WithParamInterface<int> {};

TEST_P(EarlierVersionUpgrade, WhatEarlierImportsLetInIsBroughtToTheRulesAndEveryLeaTravelsWhole)
{
    const int version = GetParam();
    {
        tv::Connection c(database);
        c.open();
        c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-01T09:00:00', "
                  "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                  "COUNTY_ID = 57 AND NUM_RECORD > 0");
        c.execute("UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = -1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                  "SCHOOL_DISTRICT_ID = 72620 AND FORM_NO = 21");
        c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                  "SCHOOL_ID, FORM_NO, NUM_RECORD, PY_FORMS_CORRECTED, PY_REASON_CODE, PY_CORRECTION_NOTE) VALUES "
                  "(2003, 3, 57, 72630, 0, 21, 1, 'Yes', -1, 'Recounted')");
        c.execute("INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, Qn1, "
                  "Qn2, Qn4, Qn1Comments, Qn4Comments) VALUES (2003, 2, 57, 72640, 0, '72610.0', 1, 0, 1, 'Audited', "
                  "'Two late claims')");
        c.execute("INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, Qn1, "
                  "Qn2, Qn3, Qn4) SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, 'county', "
                  "1 - (Qn1 = 1), 1 - (Qn2 = 1), 1 - (Qn3 = 1), 1 - (Qn4 = 1) FROM VelkLeaNotes WHERE FISCAL_YEAR = 2003 "
                  "AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 AND TYPE = 'COUNTY'");
        ASSERT_EQ(c.scalar("SELECT count(*) FROM VelkLeaNotes WHERE TYPE = 'county'").toInt(), 1);
        c.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }
    const QString opposite = [&] {
        tv::Connection c(database);
        c.open();
        tv::Recordset note = c.query("SELECT Qn1, Qn2, Qn3, Qn4 FROM VelkLeaNotes WHERE TYPE = 'county'");
        QStringList held;
        for (int q = 0; q < 4; ++q)
            held << QStringLiteral("question %1: %2").arg(q + 2).arg(note.value(q).toInt() == 1 ? "Yes" : "No");
        return held.join("; ");
    }();

    const QString message = start();
    ASSERT_FALSE(message.isEmpty());
    for (const QString& named :
         {QStringLiteral("LEA 72620-0, FY 2003-04 P-2, Attendance School District: its reason code \"-1\", which no "
                         "correction reason has, was set to 0, as Check/Save sets it for a form that was never "
                         "corrected."),
          QStringLiteral("LEA 72640-0, FY 2003-04 P-2: the note of the kind \"72610.0\", which the program does not "
                         "make, was taken out (it held question 2: Yes, \"Audited\"; question 3: No; question 5: Yes, "
                         "\"Two late claims\")."),
          QStringLiteral("LEA 10577-0, FY 2003-04 P-2: its note of the kind COUNTY stays; the note of the kind "
                         "\"county\" beside it was taken out (it held %1).")
              .arg(opposite),
          QStringLiteral("before upgrading certificates")})
        EXPECT_TRUE(message.contains(named)) << message.toStdString() << "\n  lacks " << named.toStdString();
    EXPECT_FALSE(message.contains("72630")) << "a correction keeps its reason, to be chosen again";

    tv::Connection& c = shared();
    EXPECT_EQ(c.scalar("PRAGMA user_version").toInt(), tv::kCertificateOrder);
    EXPECT_EQ(c.scalar("SELECT group_concat(SCHOOL_DISTRICT_ID || ':' || PERIOD_ID || ':' || PY_REASON_CODE) FROM "
                       "LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND FORM_NO = 21 AND SCHOOL_DISTRICT_ID IN (72620, "
                       "72630) AND PERIOD_ID IN (2, 3) AND PY_REASON_CODE <> 0")
                  .toString(),
              "72630:3:-1");
    EXPECT_EQ(c.scalar("SELECT count(*) FROM VelkLeaNotes WHERE TYPE NOT IN ('COUNTY', 'DISTRICT', 'CHARTER', "
                       "'SELPA', 'TAX')")
                  .toInt(),
              0);
    {
        tv::Connection kept(tvtest::expectOneBackup(database, "before upgrading certificates"));
        kept.open();
        EXPECT_EQ(kept.scalar("PRAGMA user_version").toInt(), version);
        EXPECT_EQ(kept.scalar("SELECT count(*) FROM VelkLeaNotes WHERE TYPE IN ('county', '72610.0')").toInt(), 2);
        EXPECT_EQ(kept.scalar("SELECT PY_REASON_CODE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                              "AND SCHOOL_DISTRICT_ID = 72620 AND FORM_NO = 21")
                      .toInt(),
                  -1);
    }

    // Every LEA's export is taken whole: the county office's of every district, and each district's own.
    const QString folder = QDir(program).filePath("Export");
    const ExportRun::Result all = exportP2(c, folder);
    ASSERT_TRUE(all.exported) << all.log.toStdString();
    EXPECT_TRUE(all.log.endsWith("\r\n\r\nExport Operation Completed.")) << all.log.toStdString();
    EXPECT_EQ(takenAtAFreshCountyOffice(QDir(folder).filePath(all.fileName), office()), p2FormRows(c));
    for (const char* district : kP2Districts) {
        SCOPED_TRACE(district);
        const ExportRun::Result own = exportP2(c, folder, district);
        ASSERT_TRUE(own.exported) << own.log.toStdString();
        EXPECT_TRUE(own.log.endsWith("\r\n\r\nExport Operation Completed.")) << own.log.toStdString();
        EXPECT_FALSE(own.log.contains("Not Exported")) << own.log.toStdString();
    }
    const ExportRun::Result selpa = exportSelpa({kPlacements, kInfants});
    ASSERT_TRUE(selpa.exported) << selpa.log.toStdString();
    EXPECT_TRUE(selpa.log.endsWith("\r\n\r\nExport Operation Completed.")) << selpa.log.toStdString();

    // Once: the next start says nothing.
    prompts->asked.clear();
    start();
}

INSTANTIATE_TEST_SUITE_P(BothEarlierVersions, EarlierVersionUpgrade, ::testing::Values(0, 1));

// Notes an earlier import stored under another spelling of a kind's word, read as the word
// whether the blanks, tab or NUL stand before or after it, in either letter case; the notes taken
// out are named with every answer as stored and by the number the certification questions give
// it. The fault: a blank or tab before the word took the LEA's answers out of the working file,
// and -1 (the old True) and 2 were named "No", by the column's number.
TEST(CertificateUpgrade, AKindIsReadWithoutBlanksAtEitherEndAndEveryAnswerIsNamedAsStored)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tv::Connection& c = db.connection();
    const auto note = [&](qint64 district, qint64 school, const char* kind, const QString& answers = "1, NULL, NULL, "
                                                                                                       "NULL, 'Kept', NULL") {
        c.execute(QStringLiteral("INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                 "SCHOOL_ID, TYPE, Qn1, Qn2, Qn3, Qn4, Qn1Comments, Qn4Comments) VALUES (2003, 3, 57, ?, ?, "
                                 "%1, %2)")
                      .arg(QLatin1String(kind), answers),
                  {district, school});
    };
    // Brought to the word.
    note(72610, 0, "' DISTRICT'");
    note(72620, 0, "char(9) || 'DISTRICT'");
    note(72630, 0, "'DISTRICT '");
    note(72640, 0, "'district'");
    note(72630, 5730011, "char(0) || 'Charter' || char(0)");
    note(57500, 0, "' selpa' || char(9)");
    // Taken out: one beside the word's own note, one of no word.
    note(10577, 0, "'COUNTY'");
    note(10577, 0, "' county' || char(0)", "-1, 0, NULL, 2, NULL, 'Two late claims'");
    note(72650, 0, "'DIST RICT'", "1, 'yes', NULL, NULL, 'Audited', NULL");
    c.execute("PRAGMA user_version = 1");

    const tv::CertificateUpgrade upgrade = tv::bringCertificatesToOrder(c, db.path());
    ASSERT_TRUE(upgrade.recorded);
    EXPECT_EQ(upgrade.noteKinds, 8);
    EXPECT_EQ(tv::upgradeText(upgrade),
              "\nIt was written by an earlier version: its certification notes take the kinds the program makes.\n"
              "The 2 lines below name each change, by LEA.\n"
                  + upgrade.backup);
    EXPECT_EQ(tv::upgradeRows(upgrade),
              "LEA 10577-0, FY 2003-04 Annual: its note of the kind COUNTY stays; the note of the kind \" county\\0\" "
              "beside it was taken out (it held question 2: -1; question 3: No; question 5: 2, \"Two late claims\").\n"
              "LEA 72650-0, FY 2003-04 Annual: the note of the kind \"DIST RICT\", which the program does not make, was "
              "taken out (it held question 2: Yes, \"Audited\"; question 3: \"yes\").");
    EXPECT_TRUE(upgrade.backup.contains("before upgrading certificates")) << upgrade.backup.toStdString();
    EXPECT_EQ(c.scalar("SELECT group_concat(n, ' ') FROM (SELECT SCHOOL_DISTRICT_ID || '-' || SCHOOL_ID || ':' || TYPE "
                       "|| ':' || Qn1 || ':' || Qn1Comments AS n FROM VelkLeaNotes WHERE FISCAL_YEAR = 2003 AND "
                       "PERIOD_ID = 3 ORDER BY rowid)")
                  .toString(),
              "72610-0:DISTRICT:1:Kept 72620-0:DISTRICT:1:Kept 72630-0:DISTRICT:1:Kept 72640-0:DISTRICT:1:Kept "
              "72630-5730011:CHARTER:1:Kept 57500-0:SELPA:1:Kept 10577-0:COUNTY:1:Kept");
}

namespace {

// The correction mark the forms grid lists for a district's attendance (form 21) of 2003 P-2.
QString listedMark(tv::Connection& c, int district)
{
    tv::FormListingScope scope;
    scope.userGroup = 3;
    scope.logonUserGroup = 3;
    scope.countyId = 57;
    scope.districtId = district;
    scope.reportYear = 2003;
    scope.reportPeriod = 2;
    scope.periodText = "P-2";
    tv::Recordset listed = tv::openFormListing(c, scope, 21, {});
    return listed.eof() ? QStringLiteral("(not listed)") : listed.value("CORRECTED").toString();
}

// The sample's attendance of Tallyvane Union High (72620) in P-2, exported by the district in
// one mode; the file is kept in `kept`.
ExportRun::Result exportUnionHigh(tv::Connection& c, bool corrections, const QTemporaryDir& kept, QString* file)
{
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
    ctx.logonUserGroup = ctx.userGroup = 3;
    ctx.districtId = ctx.logonDistrictId = 72620;
    ExportRun::Request request;
    const QString flag = c.scalar("SELECT PY_LEA_CORRECTED FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                                  "SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 0")
                             .toString();
    request.leas = {{"72620", "0000000", "", "", "57", flag, "3", "", "", "1"}};
    request.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
    request.partial = true;
    request.programExportType = 3;
    request.corrections = corrections;
    const QString folder = QDir(kept.path()).filePath(corrections ? "corrections" : "certification");
    QDir().mkpath(folder);
    ExportRun run(c, ctx, folder, kPassword);
    run.kdfLimits = {1, 8192};
    run.clock = [] { return QDateTime(QDate(2003, 11, 20), QTime(9, 0)); };
    const ExportRun::Result result = run.run(request);
    if (result.exported)
        *file = QDir(folder).filePath(result.fileName);
    return result;
}

} // namespace

// A status row is a correction exactly when its mark is "Yes", to every reader, whatever reason
// code it holds: the start's upgrade, Save, Check/Save and the form-close writer, the LEA list,
// the export in both modes and the import in both modes; every run's last line says what it did.
// The fault: the export in corrections mode sent a row with no mark, or "yes", as a correction
// with whatever reason it held, and the import took it, while every other reader held it for none.
TEST(CorrectionReading, EveryReaderTakesAStatusRowForACorrectionAlike)
{
    const struct Mark {
        const char* sql;
        bool correction;
        const char* upgraded;  // the mark after the upgrade
    } marks[] = {{"'Yes'", true, "Yes"}, {"'No'", false, "No"}, {"NULL", false, nullptr}, {"'yes'", false, "No"}};
    const struct Reason {
        const char* name;
        int code;
        bool listed;
    } reasons[] = {{"listed", 2, true}, {"unlisted", 99, false}, {"-1", -1, false}};
    const QString row = QStringLiteral(" FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                       "SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 0 AND FORM_NO = 21");
    tvtest::PromptScope prompts;
    for (const Mark& m : marks) {
        for (const Reason& r : reasons) {
            SCOPED_TRACE(std::string("mark ") + m.sql + ", reason " + r.name);
            // What a row that is no correction keeps of its reason after a status write or the upgrade.
            const int kept = m.correction || r.listed ? r.code : tv::kNoCorrectionReason;
            QTemporaryDir files;
            QString certificationFile, correctionsFile;
            QVariant mark;
            {
                tvtest::TestDatabase db;
                tvtest::GlobalContextGuard global;
                tv::Connection& c = db.connection();
                c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-01T09:00:00', "
                          "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                          "COUNTY_ID = 57 AND NUM_RECORD > 0");
                c.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = %1, PY_REASON_CODE = ?, "
                                         "PY_CORRECTION_NOTE = 'Recounted'")
                                  .arg(QLatin1String(m.sql))
                              + row.mid(row.indexOf(" WHERE")),
                          {r.code});
                mark = c.scalar("SELECT PY_FORMS_CORRECTED" + row);
                EXPECT_EQ(tv::isCorrection(mark), m.correction);
                EXPECT_EQ(c.scalar("SELECT " + tv::correctionSql() + row).toInt(), int(m.correction));

                // The start's upgrade of a database of order 2, which every later order's work reaches.
                {
                    const QString copy = QDir(files.path()).filePath("Data/previous.db");
                    QDir().mkpath(QFileInfo(copy).path());
                    c.execute("VACUUM INTO ?", {copy});
                    tv::Connection previous(copy);
                    previous.open();
                    previous.execute("PRAGMA user_version = 2");
                    const tv::CertificateUpgrade upgrade = tv::bringCertificatesToOrder(previous, copy);
                    EXPECT_TRUE(upgrade.recorded);
                    EXPECT_EQ(previous.scalar("SELECT PY_FORMS_CORRECTED" + row),
                              m.upgraded ? QVariant(m.upgraded) : QVariant());
                    EXPECT_EQ(previous.scalar("SELECT PY_REASON_CODE" + row).toInt(), kept);
                    const QString text = tv::upgradeRows(upgrade) + QLatin1Char('\n');
                    const QString lea = QStringLiteral("LEA 72620-0, FY 2003-04 P-2, Attendance School District: ");
                    // A listed reason and its note, which only the correction dialog writes, are named
                    // with the step that keeps them; before, the line kept silent about them.
                    const QString step =
                        r.listed ? QStringLiteral("It keeps the reason \"%1\" (code 2) and the note \"Recounted\" that "
                                                  "only the Correction Reason window writes; to keep them as a correction, in "
                                                  "corrections mode (Period > Corrected > P-2) click the form's Corrected "
                                                  "column in the forms grid, choose the Correction Reason \"%1\" (code 2), "
                                                  "write \"Recounted\" in Correction Notes and Save.\n")
                                       .arg(c.scalar("SELECT PY_REASON_DESC FROM PY_CORRECTION_REASON WHERE "
                                                     "PY_REASON_CODE = 2")
                                                .toString())
                                 : QStringLiteral("If the form is a correction, choose its reason in the Correction "
                                                  "Reason window (in corrections mode, the Corrected column of the forms "
                                                  "grid) and Save it.\n");
                    EXPECT_EQ(text.contains(lea + "its correction mark \"yes\", which is neither \"Yes\" nor \"No\", "
                                                  "now reads \"No\", as every part of the program took it. " + step),
                              QLatin1String(m.sql) == QLatin1String("'yes'"))
                        << text.toStdString();
                    EXPECT_EQ(text.contains(lea + QStringLiteral("its reason code \"%1\", which no correction reason has, "
                                                                 "was set to 0")
                                                      .arg(r.code)),
                              kept != r.code)
                        << text.toStdString();
                }

                // Save, Check/Save and the form-close writer, each on the row as stored.
                gGlobalParam.FormNo = 21;
                for (const auto& [writer, write] :
                     {std::pair<const char*, std::function<void(const clsGlobalParam&)>>{
                          "Save", [](const clsGlobalParam& g) { tv::UpdateCOEFormsStatus(g, false); }},
                      {"Check/Save", [](const clsGlobalParam& g) { tv::UpdateCOEFormsStatus(g, true); }},
                      {"form close", [](const clsGlobalParam& g) { tv::UpdateFormStatus(g); }}}) {
                    SCOPED_TRACE(writer);
                    c.execute("UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = ?" + row.mid(row.indexOf(" WHERE")), {r.code});
                    clsGlobalParam context;
                    context.ReportYear = 2003;
                    context.ReportPeriod = 2;
                    context.CountyID = 57;
                    context.DistrictID = 72620;
                    context.SchoolId = 0;
                    context.FormNo = 21;
                    tv::OnFormOpen(context);
                    context.CertKey = c.scalar("SELECT CERTIFICATE_NUMBER" + row).toInt();
                    write(context);
                    EXPECT_EQ(c.scalar("SELECT PY_REASON_CODE" + row).toInt(), kept);
                    EXPECT_EQ(c.scalar("SELECT PY_FORMS_CORRECTED" + row), mark);
                }

                // The LEA list.
                tv::RecountLeaCorrection(2003, 2, 57, 72620, 0);
                EXPECT_EQ(c.scalar("SELECT PY_LEA_CORRECTED FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                                   "SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 0")
                              .toString(),
                          m.correction ? "Yes" : "No");

                // The forms grid.
                EXPECT_EQ(listedMark(c, 72620), m.correction ? "Yes" : "No");

                // The export in corrections mode sends a correction alone, and only with a reason the
                // receiver's list holds; in certification mode a correction refuses the run.
                const ExportRun::Result inCorrections = exportUnionHigh(c, true, files, &correctionsFile);
                const QString& log = inCorrections.log;
                EXPECT_EQ(inCorrections.exported, m.correction && r.listed) << log.toStdString();
                if (!m.correction) {
                    EXPECT_TRUE(log.contains("\t\tLEA: 72620\t\t-- No Corrections Reported.\r\n")) << log.toStdString();
                    EXPECT_TRUE(log.endsWith("\r\n\r\nExport Operation Completed: nothing was exported.")) << log.toStdString();
                } else if (r.listed) {
                    EXPECT_TRUE(log.contains("\t\tLEA: 72620\t\t-- Number of Records Exported = ")) << log.toStdString();
                    EXPECT_TRUE(log.endsWith("\r\n\r\nExport Operation Completed.")) << log.toStdString();
                } else {
                    EXPECT_TRUE(log.contains("\t\tLEA: 72620\t\t-- Not Exported: ")) << log.toStdString();
                    EXPECT_TRUE(log.endsWith("\r\n\r\nExport Operation Not Completed: 1 group(s) not exported."))
                        << log.toStdString();
                }
                const ExportRun::Result inCertification = exportUnionHigh(c, false, files, &certificationFile);
                EXPECT_EQ(inCertification.refused, m.correction) << inCertification.message.toStdString();
                EXPECT_EQ(inCertification.exported, !m.correction) << inCertification.log.toStdString();
                if (!m.correction) {
                    EXPECT_TRUE(inCertification.log.endsWith("\r\n\r\nExport Operation Completed."))
                        << inCertification.log.toStdString();
                }
            }

            // The import in both modes: a file's row fits the mode its mark gives it, and is stored as the
            // one reading gives it. A receiver in corrections mode leaves a row that is no correction out,
            // naming it, where it refused the whole file before; outside it, a correction refuses the
            // file with the step at either end.
            for (const QString& file : {correctionsFile, certificationFile}) {
                if (file.isEmpty())
                    continue;
                tvtest::TestDatabase fresh;
                tv::Connection& to = fresh.connection();
                to.execute("DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620");
                for (const bool corrections : {!m.correction, m.correction}) {
                    SCOPED_TRACE(corrections ? "imported in corrections mode" : "imported in certification mode");
                    ImportRun::Context ctx = tvtest::countyOffice(2003, 2);
                    ctx.corrections = corrections;
                    ImportRun import(to, ctx, kPassword);
                    import.ask = [](const QString&, const QString&) { return 1; };
                    if (corrections != m.correction && !corrections) {
                        EXPECT_FALSE(import.bDatabaseValid(file));
                        EXPECT_TRUE(import.refusal().contains(
                            "A status row is marked as a correction (\"Yes\"), which only an import in corrections mode "
                            "takes. Nothing of the file was imported: import it here in corrections mode (Period > "
                            "Corrected > P-2), which takes its corrections and names each other form it leaves out; or at "
                            "its sender, export it again with this version, which sends corrections in corrections mode "
                            "alone"))
                            << import.refusal().toStdString();
                        continue;
                    }
                    ASSERT_TRUE(import.bDatabaseValid(file)) << import.refusal().toStdString();
                    const QVariant before = to.scalar("SELECT PY_FORMS_CORRECTED" + row);
                    QString taken;
                    ASSERT_TRUE(import.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(14, 30)))) << taken.toStdString();
                    if (corrections != m.correction) {
                        EXPECT_TRUE(taken.contains("\tLEA 72620 0000000: Not Imported, its status row is no correction ("))
                            << taken.toStdString();
                        EXPECT_EQ(to.scalar("SELECT PY_FORMS_CORRECTED" + row), before);
                        continue;
                    }
                    EXPECT_FALSE(taken.contains("Not Imported")) << taken.toStdString();
                    EXPECT_EQ(to.scalar("SELECT PY_FORMS_CORRECTED" + row), m.upgraded ? QVariant(m.upgraded) : QVariant());
                    EXPECT_EQ(to.scalar("SELECT PY_REASON_CODE" + row).toInt(), kept);
                    EXPECT_GT(to.scalar("SELECT count(*) FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                        "SCHOOL_DISTRICT_ID = 72620")
                                  .toInt(),
                              0);
                }
            }
        }
    }
}

namespace {

// A status row of the sample's Attendance School District (form 21) of a district in 2003.
QString attendanceRow(const char* district, int period = 2)
{
    return QStringLiteral(" FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = %1 AND COUNTY_ID = 57 AND "
                          "SCHOOL_DISTRICT_ID = %2 AND SCHOOL_ID = 0 AND FORM_NO = 21")
        .arg(period)
        .arg(QLatin1String(district));
}

// The attendance (form 21) of every district of kP2Districts certified and checked in P-2, each
// with a row of its own, and each district's attendance of `marks` marked with its SQL value (a
// correction with the reason 2 and a note).
void markAttendance(tv::Connection& c, const QList<std::pair<const char*, const char*>>& marks)
{
    for (const char* district : kP2Districts) {
        c.execute(QStringLiteral("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                 "ELEM_REGSCHL_KINDER) SELECT 2003, 2, 57, %1, 0, %1 - 72000 WHERE NOT EXISTS (SELECT 1 "
                                 "FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = %1)")
                      .arg(QLatin1String(district)));
        c.execute(QStringLiteral("INSERT OR IGNORE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                 "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, PY_FORMS_CORRECTED, PY_REASON_CODE) VALUES "
                                 "(2003, 2, 57, %1, 0, 21, 'No', 0)")
                      .arg(QLatin1String(district)));
    }
    tv::keyStoredRows(c, {"ATT_SD"});
    for (const char* district : kP2Districts)
        c.execute("UPDATE" + attendanceRow(district).mid(QStringLiteral(" FROM").size()).replace(" WHERE ", " SET "
                  "NUM_RECORD = (SELECT count(*) FROM ATT_SD a WHERE a.FISCAL_YEAR = 2003 AND a.PERIOD_ID = 2 AND "
                  "a.SCHOOL_DISTRICT_ID = ?), CERTIFICATE_NUMBER = ? WHERE "),
                  {QString(district).toLongLong(),
                   tv::storedGroupCertKey(c, "ATT_SD", {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID",
                                                        "SCHOOL_ID"},
                                          {2003, 2, 57, QString(district).toLongLong(), 0})
                       .key});
    c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-01T09:00:00', "
              "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
              "COUNTY_ID = 57 AND NUM_RECORD > 0");
    for (const auto& [district, mark] : marks)
        c.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = %1, PY_REASON_CODE = 2, "
                                 "PY_CORRECTION_NOTE = 'Recounted' WHERE ")
                          .arg(QLatin1String(mark))
                      + attendanceRow(district).section(" WHERE ", 1));
    tv::RecountLeaCorrections(2003, 2, 57);
}

// The county office's export of the districts' attendance in one mode, kept as `name` in `kept`.
QString exportAttendance(tv::Connection& c, const QStringList& districts, bool corrections, const QTemporaryDir& kept,
                         const QString& name)
{
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
    ctx.userGroup = 3;
    ExportRun::Request request;
    for (const QString& district : districts) {
        const QString flag = c.scalar("SELECT PY_LEA_CORRECTED FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                                      "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0",
                                      {district})
                                 .toString();
        request.leas << ExportSelection::LeaRow{district, "0000000", "", "", "57", flag, "3", "", "", "1"};
    }
    request.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
    request.partial = true;
    request.programExportType = 3;
    request.corrections = corrections;
    const QString folder = QDir(kept.path()).filePath(name + ".out");
    QDir().mkpath(folder);
    ExportRun run(c, ctx, folder, kPassword);
    run.kdfLimits = {1, 8192};
    run.clock = [] { return QDateTime(QDate(2003, 11, 20), QTime(9, 0)); };
    const ExportRun::Result result = run.run(request);
    EXPECT_TRUE(result.exported) << result.log.toStdString();
    const QString file = QDir(kept.path()).filePath(name);
    QFile::copy(QDir(folder).filePath(result.fileName), file);
    return file;
}

// Unseals `file`, lets `change` work on its plain database and seals it again under `name`.
QString changedFile(const QString& file, const QTemporaryDir& kept, const QString& name,
                    const std::function<void(tv::Connection&)>& change)
{
    const QString plain = QDir(kept.path()).filePath(name + ".plain");
    ExchangeFile::open(file, plain, kPassword);
    {
        tv::Connection f(plain);
        f.open();
        change(f);
        f.close();
    }
    const QString sealed = QDir(kept.path()).filePath(name);
    ExchangeFile::seal(plain, sealed, kPassword, {1, 8192});
    QFile::remove(plain);
    return sealed;
}

// The county office's import of `file` into `to` in one mode: its log, or its refusal.
QString importAttendance(tv::Connection& to, const QString& file, bool corrections, bool* taken)
{
    ImportRun::Context ctx = tvtest::countyOffice(2003, 2);
    ctx.corrections = corrections;
    ImportRun import(to, ctx, kPassword);
    import.ask = [](const QString&, const QString&) { return 1; };
    *taken = import.bDatabaseValid(file);
    if (!*taken)
        return import.refusal();
    QString log;
    *taken = import.ImportCertified(log, QDateTime(QDate(2003, 12, 2), QTime(14, 30)));
    return *taken ? log : import.refusal();
}

// The attendance rows a database holds of a district in P-2, as text.
QString attendanceRows(tv::Connection& c, const char* district)
{
    return c.scalar(QStringLiteral("SELECT group_concat(CERT_KEY || ':' || coalesce(ELEM_REGSCHL_KINDER, ''), ' ') FROM "
                                   "(SELECT * FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                   "SCHOOL_DISTRICT_ID = %1 ORDER BY rowid)")
                        .arg(QLatin1String(district)))
        .toString();
}

} // namespace

// The previous version's corrections export carried every status row not marked "No", so a row
// the form-close writer left without a mark travelled beside the corrections. Today's receiver in
// corrections mode takes the corrections and leaves each other row out, naming it; its rows here
// stay as they are. The fault: the whole file was refused ("does not fit the corrections mode"),
// nothing taken, no step for either end.
TEST(CorrectionReading, APreviousVersionsCorrectionsFileIsTakenItsUnmarkedRowsNamed)
{
    tvtest::PromptScope prompts;
    QTemporaryDir files;
    QString file, plain;
    {
        tvtest::TestDatabase sender;
        markAttendance(sender.connection(), {{"72610", "'Yes'"}, {"72620", "'Yes'"}, {"72630", "'Yes'"}});
        const QString today = exportAttendance(sender.connection(), {"72610", "72620", "72630"}, true, files, "today");
        // As the previous version wrote it: the rows it carried with no mark, and with an empty one.
        file = changedFile(today, files, "TallyvaneV3_18_2_57", [](tv::Connection& f) {
            f.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = NULL WHERE SCHOOL_DISTRICT_ID = 72620");
            f.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = '' WHERE SCHOOL_DISTRICT_ID = 72630");
        });
        // The step the line names: a file that carries the form outside corrections mode.
        sender.connection().execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = NULL WHERE " +
                                    attendanceRow("72620").section(" WHERE ", 1));
        tv::RecountLeaCorrections(2003, 2, 57);
        plain = exportAttendance(sender.connection(), {"72620"}, false, files, "TallyvaneV3_18_2_57_72620");
    }
    tvtest::TestDatabase receiver;
    tv::Connection& to = receiver.connection();
    to.execute("DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72610");
    // The receiver's own rows of the others differ from the file's, to be told apart.
    to.execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 999 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
               "SCHOOL_DISTRICT_ID IN (72620, 72630)");
    const QString heldRows = attendanceRows(to, "72620") + "|" + attendanceRows(to, "72630");
    const QString heldStatus = to.scalar("SELECT group_concat(quote(PY_FORMS_CORRECTED) || CERTIFICATE_NUMBER) FROM "
                                         "LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND FORM_NO = 21 "
                                         "AND SCHOOL_DISTRICT_ID IN (72620, 72630)")
                                   .toString();
    bool taken = false;
    const QString log = importAttendance(to, file, true, &taken);
    ASSERT_TRUE(taken) << log.toStdString();
    const QString left = QStringLiteral("Not Imported, its status row is no correction (%1), and an import in corrections "
                                        "mode takes corrections alone; the form stays as it is here. A file that carries "
                                        "it outside corrections mode, imported outside corrections mode (Period > P-2), "
                                        "takes it.\r\n");
    EXPECT_TRUE(log.contains("\tLEA 72620 0000000: " + left.arg("it carries no correction mark"))) << log.toStdString();
    EXPECT_TRUE(log.contains("\tLEA 72630 0000000: " + left.arg("it carries no correction mark"))) << log.toStdString();
    EXPECT_FALSE(log.contains("LEA 72610 0000000: Not Imported")) << log.toStdString();
    // The correction is in, as sent; the others stay as they were here.
    EXPECT_EQ(to.scalar("SELECT PY_FORMS_CORRECTED" + attendanceRow("72610")).toString(), "Yes");
    EXPECT_EQ(to.scalar("SELECT PY_CORRECTION_NOTE" + attendanceRow("72610")).toString(), "Recounted");
    EXPECT_FALSE(attendanceRows(to, "72610").isEmpty());
    EXPECT_EQ(attendanceRows(to, "72620") + "|" + attendanceRows(to, "72630"), heldRows);
    EXPECT_EQ(to.scalar("SELECT group_concat(quote(PY_FORMS_CORRECTED) || CERTIFICATE_NUMBER) FROM LEA_FORMS_STATUS "
                        "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND FORM_NO = 21 AND SCHOOL_DISTRICT_ID IN (72620, "
                        "72630)")
                  .toString(),
              heldStatus);

    // Following the line's step takes the form.
    to.execute("DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620");
    const QString followed = importAttendance(to, plain, false, &taken);
    ASSERT_TRUE(taken) << followed.toStdString();
    EXPECT_FALSE(followed.contains("Not Imported")) << followed.toStdString();
    EXPECT_FALSE(attendanceRows(to, "72620").isEmpty());
    EXPECT_TRUE(to.scalar("SELECT PY_FORMS_CORRECTED" + attendanceRow("72620")).isNull());
}

// A file carrying odd marks (another machine's file, an outside write) imported in both modes:
// outside corrections mode each is stored as the one reading gives it, "No" for any text other
// than "Yes" and no mark as it is, and the forms grid then shows what every reader reads; in
// corrections mode none is a correction, so each is left out with its line; a mark no text column
// takes refuses the file naming its row. The fault: " Yes " was stored as sent and shown in the
// forms grid while every other reader read no correction, and no later upgrade cleared it.
TEST(CorrectionReading, OddMarksOfAFileAreStoredAsTheOneReadingOrRefused)
{
    tvtest::PromptScope prompts;
    QTemporaryDir files;
    const struct {
        const char* district;
        const char* sent;    // as SQL, in the file
        const char* stored;  // as SQL, at the receiver
        const char* shown;   // in the forms grid
        const char* told;    // the left-out line's words in corrections mode
    } marks[] = {
        {"72610", "' Yes '", "'No'", "No", "its correction mark is \" Yes \", not \"Yes\""},
        {"72620", "'yes'", "'No'", "No", "its correction mark is \"yes\", not \"Yes\""},
        {"72630", "'1.0e+308'", "'No'", "No", "its correction mark is \"1.0e+308\", not \"Yes\""},
        {"72640", "NULL", "NULL", "No", "it carries no correction mark"},
    };
    QString file, blob;
    {
        tvtest::TestDatabase sender;
        markAttendance(sender.connection(), {});
        const QString plain = exportAttendance(sender.connection(), {"72610", "72620", "72630", "72640"}, false, files,
                                               "plain");
        file = changedFile(plain, files, "TallyvaneV3_18_2_57", [&](tv::Connection& f) {
            for (const auto& m : marks)
                f.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = %1 WHERE SCHOOL_DISTRICT_ID = %2")
                              .arg(QLatin1String(m.sent), QLatin1String(m.district)));
        });
        blob = changedFile(plain, files, "TallyvaneV3_18_2_57_blob", [&](tv::Connection& f) {
            f.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = X'596573' WHERE SCHOOL_DISTRICT_ID = 72620");
        });
    }
    for (const bool corrections : {false, true}) {
        SCOPED_TRACE(corrections ? "in corrections mode" : "outside corrections mode");
        tvtest::TestDatabase receiver;
        tv::Connection& to = receiver.connection();
        QHash<QString, QString> held;
        for (const auto& m : marks)
            held.insert(m.district, to.scalar("SELECT quote(PY_FORMS_CORRECTED)" + attendanceRow(m.district)).toString());
        bool taken = false;
        const QString refusal = importAttendance(to, blob, corrections, &taken);
        EXPECT_FALSE(taken);
        EXPECT_TRUE(refusal.contains("SCHOOL_DISTRICT_ID 72620") && refusal.contains("FORM_NO 21")
                    && refusal.contains("PY_FORMS_CORRECTED holds a value unfit for its type"))
            << refusal.toStdString();

        const QString log = importAttendance(to, file, corrections, &taken);
        ASSERT_TRUE(taken) << log.toStdString();
        for (const auto& m : marks) {
            SCOPED_TRACE(m.sent);
            const QString row = attendanceRow(m.district);
            if (corrections) {
                EXPECT_TRUE(log.contains(QStringLiteral("\tLEA %1 0000000: Not Imported, its status row is no correction "
                                                        "(%2), and an import in corrections mode")
                                             .arg(QLatin1String(m.district), QLatin1String(m.told))))
                    << log.toStdString();
                EXPECT_EQ(to.scalar("SELECT quote(PY_FORMS_CORRECTED)" + row).toString(), held.value(m.district));
                continue;
            }
            EXPECT_EQ(to.scalar("SELECT quote(PY_FORMS_CORRECTED)" + row).toString(), QLatin1String(m.stored));
            // What the forms grid lists for the district's form.
            EXPECT_EQ(listedMark(to, QString(m.district).toInt()), QLatin1String(m.shown));
        }
        EXPECT_FALSE(log.contains("Not Imported") && !corrections) << log.toStdString();
    }
}

// The first start of a database whose only due change is its correction marks names each mark it
// brought, as Make permanent names them: with the reason and note a mark kept and the step that
// keeps them as a correction, and for P-1, which has no corrections mode, that no screen records
// it. The fault: the start opened straight to the logon, the marks changed and a backup made
// without a word.
TEST_F(CertificateUpgradeTest, AStartWhoseOnlyDueChangeIsMarksNamesEachMark)
{
    QString reason;
    {
        tv::Connection c(database);
        c.open();
        reason = c.scalar("SELECT PY_REASON_DESC FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE = 2").toString();
        const auto mark = [&](int period, qint64 district, qint64 school, int form, const char* value, const char* note) {
            c.execute(QStringLiteral("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                     "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, PY_FORMS_CORRECTED, "
                                     "PY_REASON_CODE, PY_CORRECTION_NOTE) VALUES (2003, ?, 57, ?, ?, ?, 1, %1, ?, ?)")
                          .arg(QLatin1String(value)),
                      {period, district, school, form, note ? 2 : 0, note ? QVariant(note) : QVariant()});
        };
        mark(2, 72620, 0, 21, "'yes'", "Recounted");
        mark(2, 72640, 0, 21, "'x'", nullptr);
        mark(3, 72630, 0, 21, "' Yes '", nullptr);
        mark(1, 72610, 5730029, 41, "'yes'", "Late claim");
        // A reason kept without a note is named too.
        c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                  "SCHOOL_ID, FORM_NO, NUM_RECORD, PY_FORMS_CORRECTED, PY_REASON_CODE) VALUES (2003, 3, 57, 72610, 0, 21, "
                  "1, 'YES', 2)");
        // Everything else an earlier order would bring is in place already.
        c.execute("PRAGMA user_version = 3");
    }
    const QString charter = [&] {
        tv::Connection c(database);
        c.open();
        return c.scalar("SELECT coalesce(FORM_DISPLAY_NAME, FORM_NAME) FROM ZAV_VELK_FORMS WHERE FORM_NO = 41").toString();
    }();

    const QString message = start();
    ASSERT_FALSE(message.isEmpty());
    const QString brought = QStringLiteral(": its correction mark \"%1\", which is neither \"Yes\" nor \"No\", now reads "
                                           "\"No\", as every part of the program took it. ");
    const QString plainStep = QStringLiteral("If the form is a correction, choose its reason in the Correction Reason "
                                             "window (in corrections mode, the Corrected column of the forms grid) and "
                                             "Save it.");
    for (const QString& named :
         {QStringLiteral("its correction marks that were neither \"Yes\" nor \"No\" now read \"No\""),
          "LEA 72620-0, FY 2003-04 P-2, Attendance School District" + brought.arg("yes")
              + QStringLiteral("It keeps the reason \"%1\" (code 2) and the note \"Recounted\" that only the Correction "
                               "Reason window writes; to keep them as a correction, in corrections mode (Period > "
                               "Corrected > P-2) click the form's Corrected column in the forms grid, choose the "
                               "Correction Reason \"%1\" (code 2), write \"Recounted\" in Correction Notes and Save.")
                    .arg(reason),
          "LEA 72640-0, FY 2003-04 P-2, Attendance School District" + brought.arg("x") + plainStep,
          "LEA 72610-0, FY 2003-04 Annual, Attendance School District" + brought.arg("YES")
              + QStringLiteral("It keeps the reason \"%1\" (code 2) and no note; to keep it as a correction, in "
                               "corrections mode (Period > Corrected > Annual) click the form's Corrected column in the "
                               "forms grid, choose the Correction Reason \"%1\" (code 2), write its Correction Notes (the "
                               "window saves no reason without them) and Save.")
                    .arg(reason),
          "LEA 72630-0, FY 2003-04 Annual, Attendance School District" + brought.arg(" Yes ") + plainStep,
          "LEA 72610-5730029, FY 2003-04 P-1, " + charter
              + QStringLiteral(": its correction mark \"yes\" now reads \"No\". Its reason \"%1\" (code 2) and note "
                               "\"Late claim\" were dropped with it (the backup keeps them).")
                    .arg(reason),
          QStringLiteral("before upgrading certificates")})
        EXPECT_TRUE(message.contains(named)) << message.toStdString() << "\n  lacks " << named.toStdString();
    // By LEA, whatever order the rows were stored in.
    qsizetype at = -1;
    for (const char* lea : {"\nLEA 72610-0, ", "\nLEA 72610-5730029, ", "\nLEA 72620-0, ", "\nLEA 72630-0, ", "\nLEA 72640-0, "}) {
        const qsizetype next = message.indexOf(QLatin1String(lea));
        EXPECT_GT(next, at) << lea << "\n" << message.toStdString();
        at = next;
    }
    EXPECT_EQ(shared().scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE PY_FORMS_CORRECTED IS NOT " +
                              tv::storedMarkSql())
                  .toInt(),
              0);

    // Once: the next start says nothing.
    prompts->asked.clear();
    start();
}

// The status rows' marks and reason codes brought in one read of the rows, which passes over the
// rows as the program writes them first, held against the two reads (one for the marks, one for
// the reasons) they were brought in before, over generated rows of every kind of mark and code,
// at orders 2 and 3, with and without the code of a form never corrected in the reasons' list.
TEST(CertificateUpgrade, OneReadOfTheStatusRowsBringsWhatTwoReadsBrought)
{
    tvtest::PromptScope prompts;
    const char* const marks[] = {"NULL", "''", "'Yes'", "'No'", "'yes'", "' Yes '", "'x'", "1", "1.0e308",
                                 "'No '", "'YES'", "X'596573'", "0", "'Yes' || char(0)"};
    const char* const codes[] = {"NULL", "0", "0", "0", "0.0", "'0'", "' 0'", "1", "2", "99", "-1", "2.0", "'2'", "'a'",
                                 "2.5", "X'02'", "X'00'"};
    const char* const common[] = {"'No'", "'No'", "'No'", "'Yes'"};  // most rows are as the program writes them
    std::mt19937 random(154);
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    for (int round = 0; round < 4; ++round) {
        {
            tv::Transaction tx(c);
            // The last round with a list that lacks the code of a form never corrected.
            if (round == 3)
                c.execute("DELETE FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE = 0");
            c.execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR < 2000");
            for (int i = 0; i < 400; ++i)
                c.execute(QStringLiteral("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                         "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, PY_FORMS_CORRECTED, "
                                         "PY_REASON_CODE) VALUES (?, ?, 57, ?, 0, 21, 1, %1, %2)")
                              .arg(QLatin1String(random() % 2 ? common[random() % std::size(common)]
                                                                : marks[random() % std::size(marks)]),
                                   QLatin1String(codes[random() % std::size(codes)])),
                          {1900 + i / 3, 1 + i % 3, 72610 + 10 * int(random() % 4)});
            // Each district's LEA row of every year, marked corrected or not.
            c.execute("DELETE FROM qor_leas WHERE FISCAL_YEAR < 2000");
            c.execute("CREATE TEMP TABLE lea_years AS SELECT * FROM qor_leas WHERE FISCAL_YEAR = 2003 AND SCHOOL_ID = 0 "
                      "AND SCHOOL_DISTRICT_ID BETWEEN 72610 AND 72640");
            const char* const flags[] = {"'Yes'", "'Yes'", "'No'", "NULL", "'yes'", "''"};
            for (int year = 1900; year < 2000; ++year)
                for (int district = 72610; district <= 72640; district += 10) {
                    c.execute(QStringLiteral("UPDATE temp.lea_years SET FISCAL_YEAR = ?, PY_LEA_CORRECTED = %1 WHERE "
                                             "SCHOOL_DISTRICT_ID = ?")
                                  .arg(QLatin1String(flags[random() % std::size(flags)])),
                              {year, district});
                    c.execute("INSERT INTO qor_leas SELECT * FROM temp.lea_years WHERE SCHOOL_DISTRICT_ID = ?", {district});
                }
            c.execute("DROP TABLE temp.lea_years");
            tx.commit();
        }
        for (const int order : {2, 3}) {
            SCOPED_TRACE(QStringLiteral("round %1, order %2").arg(round).arg(order).toStdString());
            QTemporaryDir files;
            const QString earlier = QDir(files.path()).filePath("Data/earlier.db");
            const QString brought = QDir(files.path()).filePath("Data/brought.db");
            QDir().mkpath(QFileInfo(earlier).path());
            c.execute("VACUUM INTO ?", {earlier});
            c.execute("VACUUM INTO ?", {brought});

            // Before: the marks in one read, then the reasons in another.
            tv::Connection old(earlier);
            old.open();
            const QString p1Marked = QStringLiteral("PERIOD_ID = 1 AND PY_FORMS_CORRECTED IS NOT NULL AND "
                                                    "PY_FORMS_CORRECTED NOT IN ('', 'No')");
            int oldMarks = old.execute(
                QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'No' WHERE PERIOD_ID <> 1 AND "
                               "PY_FORMS_CORRECTED IS NOT NULL AND PY_FORMS_CORRECTED NOT IN ('', 'No') AND NOT %1")
                    .arg(tv::correctionSql()));
            const int oldReasons = order < 3 ? old.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = 0 "
                                                                          "WHERE NOT (%1) AND ")
                                                               .arg(p1Marked) +
                                                           tv::uncorrectedUnlistedReason())
                                             : 0;
            // A P-1 row's mark, a correction's too, with its reason and note dropped; then each of
            // their LEAs left with no correction is unmarked, one LEA a statement.
            tv::Recordset p1Leas = old.query(QStringLiteral("SELECT DISTINCT FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                                            "SCHOOL_ID FROM LEA_FORMS_STATUS WHERE ") + p1Marked);
            oldMarks += old.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'No', PY_REASON_CODE "
                                                   "= 0, PY_CORRECTION_NOTE = NULL WHERE ") + p1Marked);
            int oldUnmarked = 0;
            for (p1Leas.moveFirst(); !p1Leas.eof(); p1Leas.moveNext())
                oldUnmarked += old.execute(
                    QStringLiteral("UPDATE qor_leas SET PY_LEA_CORRECTED = 'No' WHERE FISCAL_YEAR IS ? AND COUNTY_ID IS ? "
                                   "AND SCHOOL_DISTRICT_ID IS ? AND SCHOOL_ID IS ? AND PY_LEA_CORRECTED IS NOT 'No' AND NOT "
                                   "EXISTS (SELECT 1 FROM LEA_FORMS_STATUS s WHERE s.FISCAL_YEAR = qor_leas.FISCAL_YEAR AND "
                                   "s.COUNTY_ID = qor_leas.COUNTY_ID AND s.SCHOOL_DISTRICT_ID = qor_leas.SCHOOL_DISTRICT_ID "
                                   "AND s.SCHOOL_ID = qor_leas.SCHOOL_ID AND s.PERIOD_ID IS NOT 1 AND %1)")
                        .arg(tv::correctionSql(QStringLiteral("s.PY_FORMS_CORRECTED"))),
                    {p1Leas.value(0), p1Leas.value(1), p1Leas.value(2), p1Leas.value(3)});

            tv::Connection now(brought);
            now.open();
            now.execute(QStringLiteral("PRAGMA user_version = %1").arg(order));
            const tv::CertificateUpgrade upgrade = tv::bringCertificatesToOrder(now, brought);
            ASSERT_TRUE(upgrade.recorded);
            EXPECT_EQ(upgrade.marksBrought, oldMarks);
            EXPECT_EQ(upgrade.marks.size(), oldMarks);
            EXPECT_EQ(upgrade.reasonsCleared, oldReasons);
            EXPECT_EQ(upgrade.reasons.size(), oldReasons);
            const QString rows = QStringLiteral("SELECT group_concat(rowid || ':' || quote(PY_FORMS_CORRECTED) || ':' || "
                                                "quote(PY_REASON_CODE), ' ') FROM (SELECT * FROM LEA_FORMS_STATUS ORDER BY "
                                                "rowid)");
            EXPECT_EQ(now.scalar(rows).toString(), old.scalar(rows).toString());
            EXPECT_GT(oldMarks, 0);
            EXPECT_EQ(upgrade.leasUnmarked, oldUnmarked);
            EXPECT_GT(oldUnmarked, 0);
            const QString leas = QStringLiteral("SELECT group_concat(rowid || ':' || quote(PY_LEA_CORRECTED), ' ') FROM "
                                                "(SELECT * FROM qor_leas ORDER BY rowid)");
            EXPECT_EQ(now.scalar(leas).toString(), old.scalar(leas).toString());
        }
    }
}

// The message's lines are put in LEA order by reading each line's head in place; the way that
// split each line into sections gave the same text over lines of every shape the head can take.
TEST(CertificateUpgrade, TheMessageLinesComeInTheOrderTheSplitLinesGave)
{
    const auto bySections = [](const tv::CertificateUpgrade& upgrade) {
        QVector<std::pair<std::pair<qint64, qint64>, QString>> lines;
        for (const QStringList* made : {&upgrade.notesSetAside, &upgrade.marks, &upgrade.reasons})
            for (const QString& line : *made) {
                const QString lea = line.section(QLatin1Char(','), 0, 0).mid(4);
                const qint64 district = lea.section(QLatin1Char('-'), 0, 0).toLongLong();
                lines.append({{district, lea.section(QLatin1Char('-'), 1).toLongLong()}, line});
            }
        std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList text;
        for (const auto& line : lines)
            text << line.second;
        return text.join(QLatin1Char('\n'));
    };
    std::mt19937 random(165);
    const QStringList heads{"LEA %1-%2, FY 2001-02 P-1, form 21: mark", "LEA %1-%2", "LEA %1-%2-7, x", "LEA %1, y",
                            "LEA -%2, z", "LEA %1-, w", "LE", "", "no head at all, but commas, here",
                            "LEA %1-%2,", "LEA  %1-%2 , spaced", "LEA %1-x%2, odd"};
    for (int round = 0; round < 300; ++round) {
        tv::CertificateUpgrade upgrade;
        for (QStringList* made : {&upgrade.notesSetAside, &upgrade.marks, &upgrade.reasons})
            for (int n = int(random() % 12); n > 0; --n) {
                QString line = heads[random() % heads.size()];
                if (line.contains(QLatin1String("%1")))
                    line = line.arg(qint64(random() % 5) - 1).arg(qint64(random() % 3));
                else if (line.contains(QLatin1String("%2")))
                    line = line.arg(qint64(random() % 3));
                made->append(line + QString::number(n));
            }
        ASSERT_EQ(tv::upgradeRows(upgrade), bySections(upgrade)) << round;
    }
}
