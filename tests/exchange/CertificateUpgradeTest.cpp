// A database an earlier version wrote, whose certificates took texts that read as figures by
// their value: the first start that can write brings them to this version's order once, and what
// the program then exports, its import takes.
#include "core/CertificateOrderUpgrade.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseBuilder.h"
#include "core/ErrorReport.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"
#include "support/EarlierOrder.h"
#include "support/ExchangeSetUp.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

using namespace tvtest::earlier;

const QString kPassword = QStringLiteral("WQX");
const ExportSelection::SelectedProgram kPlacements{"Nonpublic School and Licensed Children's Institution Placements",
                                                   "101", "SeNpsLci", "5"};
const ExportSelection::SelectedProgram kInfants{"Infant Funding", "102", "InfantFunding", "5"};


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
        for (const char* folder : {"Import", "Export", "Help", "components"})
            QDir(program).mkpath(folder);
        ASSERT_TRUE(QFile::copy(QDir(tvtest::builtComponentsFolder()).filePath("libTallyvaneSample.so"),
                                QDir(program).filePath("components/libTallyvaneSample.so")));
        tv::SettingsStore::useFile(QDir(dir.path()).filePath("settings.ini"));
        tv::setAbortHandler([] {});
        database = QDir(program).filePath("Data/REZARA.db");
        tv::createDatabase(database);
        tv::Connection c(database);
        c.open();
        earlier = writeAsTheEarlierVersionDid(c);
    }

    void TearDown() override { tvtest::resetStartupState(); }

    void start()
    {
        tvtest::resetStartupState();
        tv::SettingsStore::useFile(QDir(dir.path()).filePath("settings.ini"));
        ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready);
        EXPECT_TRUE(prompts->asked.isEmpty()) << prompts->asked.value(0).text.toStdString();
    }

    tv::Connection& shared() { return gAdoUtils->Conn(); }

    // The SELPA's export of the programs through the started program's connection.
    ExportRun::Result exportSelpa(const QVector<ExportSelection::SelectedProgram>& programs)
    {
        ExportRun run(shared(), tvtest::selpaLogon(), QDir(program).filePath("Export"), kPassword);
        run.clock = [] { return QDateTime(QDate(2003, 11, 22), QTime(9, 5, 3)); };
        ExportRun::Request request = tvtest::selpaExportOf(programs.first());
        request.programs = programs;
        return run.run(request);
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
        costPool = tv::storedGroupCertKey(c, "SeCostPool", kLea, {2003, 2, 57, 72630, 0});
    }
    // {"99", "100"} and the rest give another certificate in each order.
    ASSERT_NE(placements.key, earlier.placements);
    ASSERT_NE(costPool.key, earlier.costPool);

    start();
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
    start();
    EXPECT_EQ(tvtest::dump(shared()), before);
    tvtest::expectOneBackup(database, "before upgrading certificates");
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
    EXPECT_TRUE(exported.log.contains(
        "Export Group: Nonpublic School and Licensed Children's Institution Placements\r\n\t\tLEA: 57500-5701\t-- Not "
        "Exported: the rows of Nonpublic School and Licensed Children's Institution Placements do not match their "
        "stored certificate. Save the form again, then export it.\r\n"))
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
    EXPECT_TRUE(exported.log.contains("LEA: 57500-5701\t-- Not Exported: the rows of Nonpublic School and Licensed "
                                      "Children's Institution Placements do not match their stored certificate. Save "
                                      "the form again, then export it.\r\n"))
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

} // namespace
