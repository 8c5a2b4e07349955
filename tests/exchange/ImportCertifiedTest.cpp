/*
 * Tests the import of a sealed exchange file, from its checks to its write, and then the same
 * import driven from the screen. A test gets its file by exporting from a separate seeded database
 * or by writing tables by hand, and may unseal, change and seal it again. An ImportRun over a
 * fresh test database first judges the file in bDatabaseValid, which leaves a refusal text when it
 * answers false; ImportCertified then writes it, asking through run.ask where rows are already
 * stored. Refusals are checked by their words and by comparing the database file's bytes with
 * those taken before.
 */
#include "exchange/ExchangeFile.h"
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"
#include "exchange/frmImport.h"

#include "core/DatabaseBackup.h"
#include "core/clsMyAdoUtils.h"
#include "core/clsMyCRC32.h"
#include "core/frmMessageBox.h"
#include "core/modMain.h"
#include "core/Utilities.h"
#include "shell/CertKeys.h"
#include "shell/LaunchTargets.h"
#include "support/CertifiedFiles.h"
#include "support/ExchangeSetUp.h"
#include "support/LeftFolders.h"
#include "support/SmallDisk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <cctype>
#include <optional>

namespace {

using tvtest::certifyForm;
using tvtest::formCertificate;
using tvtest::kChildTables;
using tvtest::keyRows;
using tvtest::lea;

// The export's moment is fixed because another place depends on it: an allowed change further down
// sets a status row's check date to exactly 2003-11-20T09:05:03 and must still be taken, so a
// check made at the moment of the export is not too late. Moving this time means moving that date
// with it.
const QDateTime kExported(QDate(2003, 11, 20), QTime(9, 5, 3));
// Handed to ImportCertified in place of the clock, so that the dates an import writes can be
// compared as text: LAST_IMPORT_DATE, and the LAST_MODIFIED_DATE of a merged form, read
// 2003-12-02T14:30:00. It lies after the dates the files carry, which keeps the file's own dates
// and the import's apart.
const QDateTime kImported(QDate(2003, 12, 2), QTime(14, 30, 0));
// Shared by the export, by the step that opens a file to alter it and by the ImportRun that reads
// it. A test that needs a file the import cannot unseal passes another password as the last
// argument of altered.
const QString kPassword = QStringLiteral("WQX");

// Comparing a database file's whole content before and after covers its tables all at once, so a
// refusal test need not know which table a stray write would land in. The same helper compares the
// chosen file and the run's private copy.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Gives a hand-made file what an export gives it: real row keys and the certificate of each
// import row.
void sealLikeAnExport(tv::Connection& f)
{
    // These tables hold import rows, status rows, notes, answers, models and contacts, not rows of
    // a form, so they get no row keys here. The names stand in upper case because the loop
    // upper-cases a table's name before it looks it up: VelkLeaNotes in a file is found as
    // VELKLEANOTES.
    const QStringList fixed{"EXPORT_FILE_INFO", "LEA_FORMS_STATUS", "VELK_FORM_NOTES", "VELKLEANOTES", "COUNTYMODEL",
                            "IMPORTCONTACTINFO"};
    for (const QString& table : f.tables())
        if (!fixed.contains(table.toUpper()) && f.scalar(QString("SELECT 1 FROM pragma_table_info('%1') WHERE name = "
                                                                 "'CERT_KEY'").arg(table)).isValid())
            keyRows(f, table);
    // The rowid is read along so that the update below reaches exactly the import row it was
    // worked out for: one group name stands on several rows when the file holds several LEAs. The
    // values are then taken by position, 1 for the group, 2 to 4 for the LEA, 5 for the year and 6
    // for the period.
    tv::Recordset info = f.query("SELECT rowid, FORM_GROUP_NAME, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, "
                                 "PERIOD_ID FROM EXPORT_FILE_INFO");
    for (info.moveFirst(); !info.eof(); info.moveNext()) {
        const QString group = info.value(1).toString();
        // An import row may name its group in another case than the table has, such as ATTCOE for
        // AttCoe, and canonicalTable finds the table's own spelling. When the file has no table
        // for the group, as in files made of status and import rows alone, the answer is empty and
        // the certificate recorded is 0.
        const qint32 certificate =
            f.canonicalTable(group).isEmpty()
                ? 0
                : formCertificate(f, f.canonicalTable(group), info.value(2).toLongLong(), info.value(3).toLongLong(),
                                  info.value(4).toLongLong(), info.value(5).toInt(), info.value(6).toInt());
        f.execute("UPDATE EXPORT_FILE_INFO SET CERTIFICATE = ? WHERE rowid = ?", {certificate, info.value(0)});
    }
}

// Form 21 of Larkspur Hollow, certified for 2003 P-2, with its note, answers and contact.
void seedDistrictForm21(tv::Connection& c)
{
    // The check at 10:00 stands after the change at 09:00, as for a form checked since its last
    // change, and the error count is 0. The import test expects both dates to arrive in the
    // working database as they are written here, so a change to either has to be made there too.
    c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
              "NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER, PY_FORMS_CORRECTED) "
              "VALUES (2003, 2, 57, 72610, 0, 21, 1, 0, '2003-11-04T10:00:00', '2003-11-04T09:00:00', 4660, '')");
    c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "ELEM_REGSCHL_KINDER, CERT_KEY) VALUES (2003, 2, 57, 72610, 0, 120, 99999)");
    c.execute("INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72610, 0, 'ATT_SD', 'Kinder up by twelve')");
    // OR REPLACE lets the seed run in a database that already holds answers under this key, where
    // a plain INSERT would stop at the primary key. The kind is spelt DISTRICT in capitals because
    // the import compares kinds byte for byte and refuses one spelt otherwise.
    c.execute("INSERT OR REPLACE INTO VelkLeaNotes (county_id, school_district_id, school_id, FISCAL_YEAR, PERIOD_ID, "
              "Type, Qn1, Qn1Comments) VALUES (57, 72610, 0, 2003, 2, 'DISTRICT', 1, 'Checked by the board')");
    // Runs last, when the form's row and its status row are both in place for it to certify. The
    // 99999 inserted as the row's key does not reach the importer: the import test finds the key
    // that the row's values give.
    certifyForm(c, "ATT_SD", 21, 57, 72610, 0);
}

// Block grant attendance rows of two charter schools, with status rows that count them.
void seedCharterRows(tv::Connection& c)
{
    tvtest::addCertificationRowsNoScreenMakes(c);
    // School 5730029 has three rows, of types 1, 2 and 11, and school 5730037 has two, of types 1
    // and 2. The record counts set at the end of this function, 3 and 2, follow from this table,
    // and a row added here needs its count raised there.
    const struct {
        qint64 district, school;
        int type;
        double kinder;
    } rows[] = {{72610, 5730029, 1, 10.5}, {72610, 5730029, 2, 4.25}, {72610, 5730029, 11, 1},
                {10577, 5730037, 1, 7}, {10577, 5730037, 2, 2.5}};
    // The district is bound twice: once as the row's own district and once as the district of
    // residence, so each school's pupils live where the school stands. The rows of a school then
    // differ in their type alone as far as the key goes.
    for (const auto& r : rows)
        c.execute("INSERT INTO ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                  "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO, Kinder1, CERT_KEY) VALUES (2003, 2, 57, ?, ?, "
                  "57, ?, ?, 45, ?, 1)",
                  {r.district, r.school, r.district, r.type, r.kinder});
    certifyForm(c, "ATT_CS_BG_U", 45, 57, 72610, 5730029);
    certifyForm(c, "ATT_CS_BG_U", 45, 57, 10577, 5730037);
    // As their saves count them.
    c.execute("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 3 WHERE FORM_NO = 45 AND PERIOD_ID = 2 AND SCHOOL_ID = 5730029");
    c.execute("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 2 WHERE FORM_NO = 45 AND PERIOD_ID = 2 AND SCHOOL_ID = 5730037");
}

using tvtest::countyOffice;

// Gives the tests their files and their working database. exportFile, districtFile and the charter
// files come from databases of their own and need nothing set up; handMade copies table
// definitions out of db and therefore needs db.emplace() first. altered takes a finished file of
// either sort and makes a variant of it, and expectRefused runs the checks on the result.
class ImportCertifiedTest : public ::testing::Test {
protected:
    // Makes an exchange file in a database of its own, as another installation would, and
    // keeps it in the test's folder.
    QString exportFile(const std::function<void(tv::Connection&)>& seed, ExportRun::Context ctx,
                       ExportRun::Request request, const QString& name, const QDateTime& at = kExported)
    {
        return tvtest::exportedFile(seed, ctx, request, files.filePath(name), kPassword, at);
    }

    // The file's last path part matters beyond this helper: the screen tests expect it in the
    // refusal text, in the log and in the name of the backup made before the import. Renaming the
    // file here breaks those expectations.
    QString districtFile() { return districtFileAt(files.filePath("TallyvaneV3_18_2_57_72610")); }

    // Static, so that a suite's set-up can make the file once before any test object exists;
    // districtFile is the same export placed in the test's own folder.
    static QString districtFileAt(const QString& path)
    {
        ExportRun::Context ctx;
        ctx.countyId = 57;
        ctx.districtId = 72610;
        ctx.logonUserGroup = 3;
        ctx.logonDistrictId = 72610;
        ctx.reportYear = 2003;
        ctx.reportPeriod = 2;
        // The user's name and phone travel in the file and end up as a row of ImportContactInfo.
        // The ten digits given here are stored with the area code in brackets and a dash, which is
        // the form the import test compares with.
        ctx.username = "Jordan Okafor";
        ctx.userPhone = "5551234567";
        ctx.districtName = "Larkspur Hollow Elementary";
        ExportRun::Request r;
        r.leas = {lea(72610, 0, 3)};
        r.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
        r.partial = true;
        r.programExportType = 3;
        return tvtest::exportedFile(seedDistrictForm21, ctx, r, path, kPassword, kExported);
    }

    // Millrace Valley Unified's 2004-05 Annual file: forms 22 and 110 of the sample.
    QString millraceFile() { return tvtest::millraceFile(files.filePath("TallyvaneV3_18_3_57_72640"), kPassword); }

    // The sample county office's file of two charter schools' block grant attendance.
    QString countyOfficeChartersFile()
    {
        // One file with two LEAs that stand under different districts, 72610 and 10577, so the
        // import has to keep counts and certificates for each school. With three rows of the first
        // and two of the second, the log of its import must say 5 records copied.
        ExportRun::Context ctx;
        ctx.countyId = 57;
        ctx.districtId = 10577;
        ctx.logonUserGroup = 2;
        ctx.reportYear = 2003;
        ctx.reportPeriod = 2;
        ExportRun::Request r;
        r.leas = {lea(72610, 5730029, 4), lea(10577, 5730037, 4)};
        r.programs = {{"Attendance Charter School - Block Grant", "45", "ATT_CS_BG_U", "4"}};
        r.programExportType = 3;
        r.partial = true;
        return exportFile(seedCharterRows, ctx, r, "TallyvaneV3_18_2_57");
    }

    QString charterFile()
    {
        // The seed stores the rows of both charter schools, but the request names one LEA, so the
        // file must carry the three rows of school 5730029 and none of the other's. The import
        // test would count 5 in place of 3 if the export took more than it was asked for.
        ExportRun::Context ctx;
        ctx.countyId = 57;
        ctx.districtId = 72610;
        ctx.schoolId = 5730029;
        ctx.globalSchoolId = 5730029;
        ctx.logonUserGroup = 4;
        ctx.logonDistrictId = 72610;
        ctx.reportYear = 2003;
        ctx.reportPeriod = 2;
        ExportRun::Request r;
        r.leas = {lea(72610, 5730029, 4)};
        r.programs = {{"Attendance Charter School - Block Grant", "45", "ATT_CS_BG_U", "4"}};
        r.programExportType = 3;
        r.partial = true;
        return exportFile(seedCharterRows, ctx, r, "TallyvaneV3_18_2_57_72610_5730029");
    }

    // Unseals a file, lets `change` work on the plain database and seals it again.
    QString altered(const QString& file, const QString& name, const std::function<void(tv::Connection&)>& change,
                    const QString& password = kPassword)
    {
        // The file is opened with kPassword and sealed with the password asked for, so passing
        // another one changes the seal and leaves the content as it was. The change itself works
        // on bare tables: keys and certificates are not made again, and a test that wants them to
        // agree with its new figures calls keyRows or sealLikeAnExport inside the change.
        const QString plain = files.filePath(name + ".plain");
        ExchangeFile::open(file, plain, kPassword);
        {
            // The connection lives in a block of its own and is closed before the file is sealed:
            // sealing reads the plain file from disk, and what the change wrote has to be there in
            // full by then.
            tv::Connection c(plain);
            c.open();
            change(c);
            c.close();
        }
        const QString sealed = files.filePath(name);
        ExchangeFile::seal(plain, sealed, password);
        QFile::remove(plain);
        return sealed;
    }

    // A file made by hand: the named tables as the working schema defines them, then the rows.
    QString handMade(const QString& name, const QStringList& tables, const QStringList& statements)
    {
        // Builds the file in three steps whose order counts: the tables, then the rows, then the
        // keys and certificates over the finished rows. A statement that sets CERT_KEY or
        // CERTIFICATE here is overruled by the last step; a test that wants a wrong one makes it
        // afterwards through altered.
        const QString plain = files.filePath(name + ".plain");
        {
            tv::Connection f(plain);
            f.open(true);
            // Each table is created from the statement kept in the working database's own
            // sqlite_master, so the file has the very columns, types and keys the import compares
            // it with. The name is matched without regard to case, and db must hold a database at
            // this point.
            for (const QString& t : tables)
                f.execute(db->connection()
                              .scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {t})
                              .toString());
            // The statements run in the order given, so a test may end its list with an UPDATE
            // over rows inserted earlier, as the one with correction reasons does.
            for (const QString& sql : statements)
                f.execute(sql);
            sealLikeAnExport(f);
            f.close();
        }
        const QString sealed = files.filePath(name);
        ExchangeFile::seal(plain, sealed, kPassword);
        QFile::remove(plain);
        return sealed;
    }

    // The program's context of a county office logon; answers the context its import screen opens on.
    static clsGlobalParam logOnAsTheCountyOffice()
    {
        // Sets the process-wide gGlobalParam as well as the context it returns, because the import
        // screen is opened with the one while shared code reads the other. The change outlives the
        // call, so a test that uses this holds a GlobalContextGuard for as long as it runs.
        gGlobalParam.LogonUserGroup = 2;
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        clsGlobalParam globe;
        globe.CountyID = 57;
        globe.DistrictID = 10577;
        return globe;
    }

    // No row and a NULL both come back as an empty text. That is what lets a group_concat over no
    // rows be compared with "", as for the auditor who gets no contacts: the aggregate still
    // answers one row, but its value is NULL.
    QString scalarText(const QString& sql, const QVariantList& params = {})
    {
        return db->connection().scalar(sql, params).toString();
    }

    // Imports a file as the county office: refused, its refusal saying each of `said`, the
    // database as it was.
    void expectRefused(const QString& file, const QStringList& said)
    {
        // The bytes are taken before the run is built, so that anything the run did to the working
        // database from its first step on would show. The caller must have set up db, and has to
        // make its file beforehand or from tables of that same database.
        const QByteArray before = bytesOf(db->path());
        ImportRun run(db->connection(), countyOffice(), kPassword);
        EXPECT_FALSE(run.bDatabaseValid(file));
        for (const QString& part : said)
            EXPECT_TRUE(run.refusal().contains(part)) << run.refusal().toStdString() << "\n  lacks " << part.toStdString();
        EXPECT_EQ(bytesOf(db->path()), before);
    }

    // Holds the exchange files and their short-lived plain copies, and is removed with the fixture
    // at the end of each test. It lies apart from the working database, so making files does not
    // disturb the byte comparisons.
    QTemporaryDir files;
    // Optional so that a test can start again from a fresh sample for each case: emplace destroys
    // the database held before and makes another. A reference to its connection dies with it,
    // which is why the loops take c again after each emplace.
    std::optional<tvtest::TestDatabase> db;
};

// The sample's child rows of two-table forms whose key is not the one their values give.
QStringList sampleKeysThatDiffer(tv::Connection& c)
{
    QStringList differ;
    const QStringList children{"InfantFundingAllocation", "InfantFundingTransfer", "AttCsBgCoeAda", "AeCoe", "SciCsTrack"};
    for (const QString& table : children) {
        tv::Recordset rs = c.query(QString("SELECT * FROM \"%1\"").arg(table));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // The key is worked out anew from the row's values and compared as a signed 32-bit
            // number. The stored one is read as 64 bits and narrowed first, so 4294967295 and -1
            // count as the same key. An empty key counts as differing even where the values give
            // 0, which is why NULL is tested apart.
            const qint32 made = clsMyCRC32().GetCRC32(fcnGetStringForCertKey(table, rs));
            if (!rs.value("CERT_KEY").isNull() && qint32(rs.value("CERT_KEY").toLongLong()) == made)
                continue;
            // Names the row by its primary key, joined with slashes, so that a failure says which
            // sample row to mend and which key its values give.
            QStringList key;
            for (const QString& k : c.primaryKey(table))
                key << tv::toStorage(rs.value(k)).toString();
            differ << QString("%1 %2: %3, made %4").arg(table, key.join('/'), rs.value("CERT_KEY").toString()).arg(made);
        }
    }
    return differ;
}

TEST_F(ImportCertifiedTest, TheSampleChildRowsCarryTheirRealKeys)
{
    // The fault: child rows carried key 0, so a form's certificate differed between the installation
    // that sent it and the one that received it.
    db.emplace();
    // The guard is made before the county is set, so that the tests that follow find the
    // process-wide context they expect. The county has to be in place before the keys are made
    // again below.
    tvtest::GlobalContextGuard keep;
    gGlobalParam.CountyID = 57;
    const QStringList differ = sampleKeysThatDiffer(db->connection());
    EXPECT_TRUE(differ.isEmpty()) << differ.size() << " differ, first " << differ.mid(0, 10).join("\n").toStdString();
}

// Pins three small rules the rest of the import builds on: the class a form name falls into, how
// the certificates of several tables are joined into one, and how an LEA's code is written.
TEST_F(ImportCertifiedTest, FormClassesAndTheTwoTableCertificate)
{
    // Names are matched without regard to case, as att_sd shows, and a name that is no form, the
    // empty one included, falls into class 1 together with GATE. So class 1 alone does not say
    // that the name is a known form.
    for (auto [name, cls] : std::initializer_list<std::pair<const char*, int>>{
             {"att_sd", 3}, {"gate", 1}, {"NOT_A_FORM", 1}, {"", 1}, {"InfantFunding", 2}, {"SciCs", 3}})
        EXPECT_EQ(ImportRun::GetFormECtype(name), cls) << name;
    EXPECT_EQ(tv::certificateNumberText(ImportRun::joinedCertificate({12, 0, -3})), "4754D315");
    // 12 and 92 differ in their first digit alone, and with the other two numbers equal the joined
    // texts differ in the first character and nowhere else. Both must give the same certificate;
    // comparing them keeps this from being changed by accident, which would break agreement with
    // certificates already sent.
    EXPECT_EQ(ImportRun::joinedCertificate({12, 0, -3}), ImportRun::joinedCertificate({92, 0, -3}))
        << "the first character never enters the checksum";
    // The district is padded to five digits and the school to seven, with a blank between: 7261
    // becomes 07261 and 29 becomes 0000029. Log lines and refusals name an LEA this way, as in
    // "LEA 72610 0000000".
    EXPECT_EQ(ImportRun::cdsCode(7261, 29), "07261 0000029");
}

// Follows one file through the whole import and looks at each table it touches: the form's row and
// key, the status row with its certificate and dates, the form note, the answers and the contact.
TEST_F(ImportCertifiedTest, CountyOfficeImportsADistrictsForm21WithNoteAnswersAndContact)
{
    const QString file = districtFile();
    db.emplace();
    const QByteArray chosen = bytesOf(file);
    ImportRun run(db->connection(), countyOffice(), kPassword);
    int asked = 0;
    // The comma expression counts the question and answers 6, which would let the write go on.
    // Counting matters here because the answer alone would hide an unneeded question: the district
    // has no row of form 21 stored for 2003 P-2, so the count must stay 0.
    run.ask = [&](const QString&, const QString&) { return ++asked, 6; };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    // The path is kept before the import because the run removes its private copy when it ends;
    // the test needs the path afterwards to see that the file is gone.
    const QString copy = run.copyPath();
    EXPECT_FALSE(copy.isEmpty());
    QString log;
    run.ImportCertified(log, kImported);
    EXPECT_EQ(asked, 0) << "nothing of the form was stored yet";
    EXPECT_EQ(log, "Import Group: Attendance School District\r\n\tNumber of Records Copied = 1\r\n"
                   "\tNumber of Records Overwritten = 0\r\n\r\n");
    EXPECT_FALSE(QFile::exists(copy)) << "the private copy goes when the run ends";
    EXPECT_EQ(bytesOf(file), chosen) << "the chosen file is never changed";

    auto& c = db->connection();
    tv::Recordset row = c.query("SELECT * FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                "SCHOOL_DISTRICT_ID = 72610");
    ASSERT_EQ(row.recordCount(), 1);
    row.moveFirst();
    EXPECT_EQ(row.value("ELEM_REGSCHL_KINDER").toInt(), 120);
    // The key is made again from the row as it was stored, so this holds only if the figures
    // arrived with the values and types the sender keyed them with. A figure rounded or rewritten
    // on the way would give another key.
    const qint32 key = clsMyCRC32().GetCRC32(fcnGetStringForCertKey("ATT_SD", row));
    EXPECT_EQ(row.value("CERT_KEY").toLongLong(), key) << "the file's key, which its values give";

    tv::Recordset status = c.query("SELECT * FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                   "SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 0 AND FORM_NO = 21");
    ASSERT_EQ(status.recordCount(), 1);
    status.moveFirst();
    EXPECT_EQ(status.value("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(status.value("NUM_ERROR").toInt(), 0);
    // For a form with a single row the certificate is the checksum of that row's key written out
    // as a decimal number. Forms with more rows go through GetGroupCertKey, and forms with child
    // tables through joinedCertificate, as later tests show.
    EXPECT_EQ(status.value("CERTIFICATE_NUMBER").toLongLong(), clsMyCRC32().GetCRC32(QString::number(key)));
    EXPECT_EQ(status.value("LAST_EDIT_CHECK_DATE").toDateTime(), QDateTime(QDate(2003, 11, 4), QTime(10, 0)));
    EXPECT_EQ(status.value("LAST_MODIFIED_DATE").toDateTime(), QDateTime(QDate(2003, 11, 4), QTime(9, 0)));
    EXPECT_EQ(status.value("LAST_IMPORT_DATE").toDateTime(), kImported);
    // The file says nothing to the receiver about an export of its own: the date of the last
    // export stays empty after an import, while the last import date is the moment handed to
    // ImportCertified.
    EXPECT_TRUE(status.value("LAST_EXPORT_DATE").isNull());

    EXPECT_EQ(scalarText("SELECT FORM_NOTE FROM VELK_FORM_NOTES WHERE School_District_ID = 72610 AND Fiscal_Year = 2003 "
                         "AND Period_ID = 2"),
              "Kinder up by twelve");
    EXPECT_EQ(scalarText("SELECT Qn1Comments FROM VelkLeaNotes WHERE school_district_id = 72610 AND FISCAL_YEAR = 2003 "
                         "AND PERIOD_ID = 2 AND Type = 'DISTRICT'"),
              "Checked by the board");
    EXPECT_EQ(scalarText("SELECT CONTACT || ' ' || PHONE FROM ImportContactInfo WHERE school_district_id = 72610 AND "
                         "FISCAL_YEAR = 2003 AND PERIOD_ID = 2"),
              "Jordan Okafor (555)123-4567 * ");
}

TEST_F(ImportCertifiedTest, TheWriteChangesTheWorkingDatabaseAlone)
{
    // The write reads the checked copy and writes nothing in it (no import marks), nor in the
    // chosen file: what was checked is what is written.
    const QString file = districtFile();
    db.emplace();
    const QByteArray chosen = bytesOf(file);
    ImportRun run(db->connection(), countyOffice(), kPassword);
    run.ask = [](const QString&, const QString&) { return 6; };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    const QString copy = run.copyPath();
    // Read after the checks have ended and again from the hook at the commit. The two must be
    // equal, so that the rows written are the rows checked.
    const QByteArray checked = bytesOf(copy);
    QByteArray written;
    // The hook is called with the name of each stage. The commit is a late stage at which the copy
    // still exists, since the run removes it when it ends; reading the file after ImportCertified
    // returned would find nothing to compare.
    run.faultHook = [&](const QString& stage) {
        if (stage == QLatin1String("commit"))
            written = bytesOf(copy);
    };
    QString log;
    run.ImportCertified(log, kImported);
    EXPECT_EQ(written, checked);
    EXPECT_EQ(bytesOf(file), chosen);
    EXPECT_EQ(db->connection()
                  .scalar("SELECT count(*) FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                          "SCHOOL_DISTRICT_ID = 72610")
                  .toInt(),
              1);
}

TEST_F(ImportCertifiedTest, CharterAndCountyOfficeFilesImportEveryRowWithItsCertificate)
{
    struct Case {
        const char* name;
        QString file;
        QList<qint64> schools;
    };
    // Both files are made before the working database is, each from a source database of its own.
    // The expected totals follow from the schools listed: 3 rows for the one school, and 3 + 2 = 5
    // for the two.
    const Case cases[] = {
        {"charter school", charterFile(), {5730029}},
        {"county office", countyOfficeChartersFile(), {5730029, 5730037}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // What the exporting installation held, to compare with.
        QMap<qint64, QPair<int, qint64>> expected;  // school -> rows, certificate
        {
            // The source database is seeded as the export's was, and the expected count and
            // certificate are worked out there, without the importer. It lives in a block of its
            // own, so it is gone before the working database is made and cannot be mistaken for
            // it.
            tvtest::TestDatabase source;
            seedCharterRows(source.connection());
            for (qint64 school : k.schools) {
                tv::Recordset rows = source.connection().query(
                    "SELECT * FROM ATT_CS_BG_U WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = ?", {school});
                SetCertKeysInRs("ATT_CS_BG_U", rows, false);
                ASSERT_GT(rows.recordCount(), 0);
                expected[school] = {rows.recordCount(),
                                    GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), "ATT_CS_BG_U"))};
            }
        }
        db.emplace();
        auto& c = db->connection();
        // The rows and the status rows of form 45 are cleared first so that the import finds
        // nothing: the log then has to say 0 overwritten, and each status row must take the file's
        // certified state as that of a form new here.
        c.execute("DELETE FROM ATT_CS_BG_U WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2");
        c.execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND FORM_NO = 45");
        ImportRun run(c, countyOffice(), kPassword);
        run.ask = [](const QString&, const QString&) { return 6; };
        ASSERT_TRUE(run.bDatabaseValid(k.file)) << run.refusal().toStdString();
        QString log;
        run.ImportCertified(log, kImported);
        SCOPED_TRACE(log.toStdString());
        int total = 0;
        for (qint64 school : k.schools) {
            total += expected[school].first;
            EXPECT_EQ(c.scalar("SELECT count(*) FROM ATT_CS_BG_U WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                               "SCHOOL_ID = ?",
                               {school})
                          .toInt(),
                      expected[school].first);
            tv::Recordset status = c.query("SELECT NUM_RECORD, CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS WHERE "
                                           "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = ? AND FORM_NO = 45",
                                           {school});
            ASSERT_EQ(status.recordCount(), 1);
            status.moveFirst();
            EXPECT_EQ(status.value(0).toInt(), expected[school].first);
            EXPECT_EQ(status.value(1).toLongLong(), expected[school].second) << school;
            // A merged form new here takes the file's certified state.
            EXPECT_EQ(c.scalar("SELECT NUM_ERROR || ' ' || LAST_EDIT_CHECK_DATE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR "
                               "= 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = ? AND FORM_NO = 45",
                               {school})
                          .toString(),
                      "0 2003-11-06T10:00:00");
        }
        EXPECT_EQ(log, QString("Import Group: Attendance Charter School - Block Grant\r\n\tNumber of Records Copied = "
                               "%1\r\n\tNumber of Records Overwritten = 0\r\n\r\n")
                           .arg(total));
        // Drops this case's database before the next turn of the loop, which opens a second source
        // database first; the two cases share nothing.
        db.reset();
    }
}

// Covers a form of three tables: its status row counts and certifies the rows of all three
// together, and writing it also touches later periods that are computed from it.
TEST_F(ImportCertifiedTest, SelpaFileBringsInfantFundingWithItsChildRows)
{
    // The sample SELPA's infant funding of 2003 P-2: the form, three allocations and three transfers.
    const auto certify = [](tv::Connection& c) {
        // The status row is removed and made again so that the form is checked and free of errors
        // whatever the sample said of it. certifyForm then runs over the form's rows as the sample
        // holds them, and they are what the file carries.
        c.execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = "
                  "57500 AND FORM_NO = 102");
        c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                  "FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) VALUES "
                  "(2003, 2, 57, 57500, 0, 102, 5, 0, '2003-11-04T10:00:00', '2003-11-04T09:00:00', 1)");
        certifyForm(c, "InfantFunding", 102, 57, 57500, 0);
    };
    const QString file = exportFile(certify, tvtest::selpaLogon(),
                                    tvtest::selpaExportOf({"Infant Funding", "102", "InfantFunding", "5"}),
                                    "TallyvaneV3_18SELPA_2_57_57500");

    db.emplace();
    auto& c = db->connection();
    const QString lea = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 57500";
    // The sample's rows are counted before they are deleted, and the counts serve as the expected
    // result: 1 form row, 3 allocations and 3 transfers. The assertion after the loop stops the
    // test early if the sample no longer holds these, where the later sums would mislead.
    QVector<int> held;
    for (const char* t : {"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"}) {
        held << c.scalar(QString("SELECT count(*) FROM %1").arg(t) + lea).toInt();
        c.execute(QString("DELETE FROM %1").arg(t) + lea);
    }
    c.execute("DELETE FROM LEA_FORMS_STATUS" + lea + " AND FORM_NO = 102");
    ASSERT_EQ(held, (QVector<int>{1, 3, 3}));
    QString cleared;
    // Looks up which annual status rows hold records and a check before the import runs, because
    // the import clears that check and the query would then find nothing. The lines are put
    // together in the order of the schools, in which the log is expected to name them.
    tv::Recordset later = c.query("SELECT DISTINCT SCHOOL_ID, PERIOD_ID FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                  "SCHOOL_DISTRICT_ID = 57500 AND FORM_NO = 102 AND PERIOD_ID = 3 AND NUM_RECORD > 0 AND "
                                  "LAST_EDIT_CHECK_DATE IS NOT NULL ORDER BY SCHOOL_ID");
    for (later.moveFirst(); !later.eof(); later.moveNext())
        cleared += QString("Edit Check Cleared: LEA %1, FY 2003-04 Annual, Infant Funding: it is computed from the Infant "
                           "Funding this import brought, so its edit check was cleared, as a save of that form clears it. "
                           "Open the form and Check/Save it, then export it.\r\n")
                       .arg(tv::import::cdsCode(57500, later.value(0).toLongLong()));
    ImportRun run(c, countyOffice(), kPassword);
    run.ask = [](const QString&, const QString&) { return 6; };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    run.ImportCertified(log, kImported);
    // The later periods' infant funding, computed from this one, is named with its step.
    EXPECT_EQ(log, QString("Import Group: Infant Funding\r\n\tNumber of Records Copied = %1\r\n"
                           "\tNumber of Records Overwritten = 0\r\n\r\n")
                           .arg(held[0] + held[1] + held[2])
                       + cleared)
        << log.toStdString();
    // One certificate is made for each table, in the order form, allocations, transfers, and the
    // three are joined. The order matters, since the joined text is what the checksum reads.
    QVector<qint32> keys;
    int index = 0;
    for (const char* t : {"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"}) {
        tv::Recordset rows = c.query(QString("SELECT * FROM %1").arg(t) + lea);
        EXPECT_EQ(rows.recordCount(), held[index++]) << t;
        keys << GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), t));
    }
    // The count in the status row is the form's own row and its child rows together: 1 + 3 + 3 =
    // 7, the same number the log gives as copied. The stored certificate has to equal the one
    // joined from the rows the database now holds.
    EXPECT_EQ(scalarText("SELECT NUM_RECORD || ':' || CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS" + lea +
                         " AND FORM_NO = 102"),
              QString("%1:%2").arg(held[1] + held[2] + 1).arg(ImportRun::joinedCertificate(keys)));
}

// A stored row whose key a write from outside left empty meets the file's row of that key: the
// write holds the two keys alike, as its delete of the rows the file lacks does, and replaces the
// stored row. The fault: the upsert's conflict clause held empty keys apart and stored the row
// twice. No file the checks let through holds an empty key: the file's is planted after them.
TEST_F(ImportCertifiedTest, TheWriteHoldsAnEmptyKeyAlikeAsItsDeleteDoes)
{
    // The empty key is planted on both sides: in the working database before the run, and in the
    // run's private copy between its checks and its write. SQLite treats two NULLs in a unique
    // index as different, so a conflict clause alone would not see the rows as one.
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
    ExportRun::Request r;
    r.leas = {lea(10577, 0, 2)};
    r.programs = {{"Attendance COE", "26", "AttCoe", "2"}};
    r.partial = true;
    r.programExportType = 2;
    const QString file = exportFile(
        [](tv::Connection& c) {
            c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                      "SCHOOL_DISTRICT_ID = 10577 AND FORM_NO = 26");
            certifyForm(c, "AttCoe", 26, 57, 10577, 0);
        },
        ctx, r, "TallyvaneV3_18_2_57_10577");
    db.emplace();
    auto& c = db->connection();
    const QString emptied = "UPDATE %1AeCoe SET RES_SCHOOL_DISTRICT_ID = NULL WHERE PERIOD_ID = 2 AND "
                            "SCHOOL_DISTRICT_ID = 10577 AND RES_SCHOOL_DISTRICT_ID = 72610";
    c.execute(emptied.arg(QString()));
    const QString rows = "SELECT count(*) FROM AeCoe WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577";
    // The county office has two adult education rows here, one of which just lost its district of
    // residence. The count is asserted before the import, since the same number after it is what
    // proves that no row was stored twice.
    ASSERT_EQ(c.scalar(rows).toInt(), 2);
    ImportRun run(c, tvtest::countyOffice(), kPassword);
    run.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    // The private copy is attached for reading: its key is emptied through a connection of its own.
    run.beforeWrite = [&] {
        // Runs after the checks and before the write; answering true lets the write go on. The
        // private copy's path is read from the connection's list of attached databases, where the
        // run has it under the name tv_file.
        const QString copy = c.scalar("SELECT file FROM pragma_database_list WHERE name = 'tv_file'").toString();
        tv::Connection writer(copy);
        writer.open();
        writer.execute(emptied.arg(QString()));
        writer.close();
        return true;
    };
    QString log;
    ASSERT_TRUE(run.ImportCertified(log, kImported)) << run.refusal().toStdString();
    EXPECT_EQ(c.scalar(rows).toInt(), 2) << log.toStdString();
    // One row with an empty district is left, not two: the file's row took the place of the stored
    // one. Held apart, the two would give a count of 3 above and 2 here.
    EXPECT_EQ(c.scalar(rows + " AND RES_SCHOOL_DISTRICT_ID IS NULL").toInt(), 1);
    // Three rows are written over: the form's own row and its two child rows, of which one was met
    // by its empty key.
    EXPECT_TRUE(log.contains("Number of Records Overwritten = 3")) << log.toStdString();
}

TEST_F(ImportCertifiedTest, FourAnswersOverTwoGroups)
{
    // Both groups of this file are already stored in the sample, so each is asked about in turn
    // and the answers can be tried in combination.
    const QString file = millraceFile();
    const QString first = "Import Group: Court-Ordered Voluntary Pupil Transfer\r\n";
    const QString second = "Import Group: New Necessary Small Continuation High School -ADA\r\n";
    const QString skipped = "\tProgram Skipped.\r\n\tNumber of Records Copied = 0\r\n\tNumber of Records Overwritten = 0\r\n\r\n";
    const QString firstWritten = "\tNumber of Records Copied = 0\r\n\tNumber of Records Overwritten = 1\r\n\r\n";
    const QString secondWritten = "\tNumber of Records Copied = 0\r\n\tNumber of Records Overwritten = 2\r\n\r\n";
    // Both forms are merged with the rows held here: each written loses its check, and says so.
    const auto cleared = [](const QString& form) {
        // The line names the LEA, the fiscal year as a span (2004 reads 2004-05), the period and
        // the form. In the expected logs below these lines come after the counts of both groups,
        // not under the group they belong to.
        return "Edit Check Cleared: LEA 72640 0000000, FY 2004-05 Annual, " + form + ": the file's rows were merged with "
               "the rows held here, so its edit check was cleared: no check has read them together. Open the form and "
               "Check/Save it, then export it.\r\n";
    };
    const QString firstCleared = cleared("Court-Ordered Voluntary Pupil Transfer");
    const QString secondCleared = cleared("New Necessary Small Continuation High School -ADA");
    struct Case {
        QList<int> answers;
        int questions;
        QString log;
    };
    // Answer 6 writes the group asked about and 7 skips it, and the next group is asked about
    // again. 1 writes and 2 skips this group and the ones after it without a further question,
    // which is why those cases list a single answer and expect a single question. A skipped group
    // leaves no line about a cleared check.
    const Case cases[] = {
        {{6, 6}, 2, first + firstWritten + second + secondWritten + firstCleared + secondCleared},
        {{7, 6}, 2, first + skipped + second + secondWritten + secondCleared},
        {{6, 7}, 2, first + firstWritten + second + skipped + firstCleared},
        {{1}, 1, first + firstWritten + second + secondWritten + firstCleared + secondCleared},
        {{2}, 1, first + skipped + second + skipped},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.answers));
        db.emplace();
        auto& c = db->connection();
        tvtest::knowMillraceIn2004(c);
        // One text for both status rows, ordered by form number inside the subquery so that part 0
        // is form 22 and part 1 is form 110. Without that order group_concat could swap them, and
        // the comparisons by part below would look at the wrong form.
        const QString stamp = "SELECT group_concat(FORM_NO || ':' || ifnull(LAST_IMPORT_DATE, '-')) FROM (SELECT * FROM "
                              "LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID = 72640 AND FISCAL_YEAR = 2004 AND PERIOD_ID = 3 "
                              "AND FORM_NO IN (22, 110) ORDER BY FORM_NO)";
        const QString before = c.scalar(stamp).toString();
        ImportRun run(c, countyOffice(2004, 3), kPassword);
        QList<int> answers = k.answers;
        QStringList questions;
        run.ask = [&](const QString& text, const QString& caption) {
            EXPECT_EQ(caption, "Import");
            questions << text;
            return answers.takeFirst();
        };
        ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
        QString log;
        run.ImportCertified(log, kImported);
        EXPECT_EQ(questions.size(), k.questions);
        EXPECT_EQ(questions.value(0), "Record for Court-Ordered Voluntary Pupil Transfer already exists, Overwrite?");
        EXPECT_EQ(log, k.log) << log.toStdString();
        // A skipped group keeps its status row as it was.
        const QString after = c.scalar(stamp).toString();
        // What should have been written is read from the expected log, not from the log the run
        // gave. A part of the stamp stays equal exactly when its group was skipped, because a
        // written group gets the new import date.
        const bool firstDone = !k.log.contains(first + skipped);
        const bool secondDone = !k.log.contains(second + skipped);
        EXPECT_EQ(after.section(',', 0, 0) == before.section(',', 0, 0), !firstDone) << after.toStdString();
        EXPECT_EQ(after.section(',', 1, 1) == before.section(',', 1, 1), !secondDone) << after.toStdString();
        db.reset();
    }
}

// The fault: the same file imported a second time named each merged form's check as cleared
// again, though the first import had cleared it and nothing had checked the form since.
TEST_F(ImportCertifiedTest, TheSameFileImportedAgainClearsNoCheckAndSaysNone)
{
    const QString file = millraceFile();
    db.emplace();
    auto& c = db->connection();
    tvtest::knowMillraceIn2004(c);
    // Builds a new ImportRun each time over the same connection, as a user does who picks the file
    // again. What the second import knows of the first is therefore what the first left in the
    // database.
    const auto importOnce = [&] {
        ImportRun run(c, countyOffice(2004, 3), kPassword);
        run.ask = [](const QString&, const QString&) { return 1; };  // Yes to All
        EXPECT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
        QString log;
        EXPECT_TRUE(run.ImportCertified(log, kImported)) << log.toStdString();
        return log;
    };
    const QString first = importOnce();
    EXPECT_EQ(first.count("Edit Check Cleared: "), 2) << first.toStdString();
    // Takes the check date, the count and the certificate of each of the LEA's forms in that year
    // and period. The second import must leave this text as the first one left it, and so must not
    // clear, recount or certify differently.
    const QString rows = "SELECT group_concat(FORM_NO || ':' || ifnull(LAST_EDIT_CHECK_DATE, '-') || ':' || NUM_RECORD || ':' "
                         "|| CERTIFICATE_NUMBER) FROM (SELECT * FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID = 72640 AND "
                         "FISCAL_YEAR = 2004 AND PERIOD_ID = 3 ORDER BY FORM_NO)";
    const QString afterFirst = c.scalar(rows).toString();
    const QString second = importOnce();
    EXPECT_FALSE(second.contains("Edit Check Cleared")) << second.toStdString();
    EXPECT_EQ(c.scalar(rows).toString(), afterFirst);
    // A check made here since is cleared by the next import, and named.
    c.execute("UPDATE LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = '2004-07-01T10:00:00' WHERE SCHOOL_DISTRICT_ID = 72640 "
              "AND FISCAL_YEAR = 2004 AND PERIOD_ID = 3 AND FORM_NO = 22");
    const QString third = importOnce();
    // One line, not two: the check was put back on form 22 alone, and form 110 still has none that
    // could be cleared.
    EXPECT_EQ(third.count("Edit Check Cleared: "), 1) << third.toStdString();
    EXPECT_TRUE(third.contains("Edit Check Cleared: LEA 72640 0000000, FY 2004-05 Annual, Court-Ordered Voluntary Pupil "
                               "Transfer: "))
        << third.toStdString();
}

TEST_F(ImportCertifiedTest, RefusedFilesAndFailedImportsChangeNothing)
{
    const QString good = districtFile();
    db.emplace();
    auto& c = db->connection();
    const auto sealedBytes = bytesOf(good);
    // Writes the bytes as they are, without sealing them, for the files whose outside is spoilt.
    // These cases are about the seal, so no table of the file is ever reached.
    auto writeBytes = [&](const QString& name, const QByteArray& bytes) {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    };
    // One bit of the byte in the middle of the sealed file is turned. It gets the same words as a
    // file cut short by 40 bytes or sealed with another password: on opening, the three are not
    // told apart.
    QByteArray flipped = sealedBytes;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x10);
    // Each case is refused with its own words: the chosen file, the table and row, and why.
    const QString row = "row FISCAL_YEAR 2003, PERIOD_ID 2, COUNTY_ID 57, SCHOOL_DISTRICT_ID 72610, SCHOOL_ID 0";
    const QString unsealed = " cannot be imported: The file does not unseal: The file is not an exchange file, is damaged, "
                             "or has another password";
    struct Case {
        const char* name;
        QString file;
        QString said;  // the whole refusal
    };
    // The name given to altered or writeBytes becomes the file's name and so opens the expected
    // text, as "foreign" does in "foreign cannot be imported". The whole text is compared, so
    // these cases also hold the wording: table, row with its key columns, and reason.
    const Case cases[] = {
        {"truncated file", writeBytes("truncated", sealedBytes.left(sealedBytes.size() - 40)), "truncated" + unsealed},
        {"wrong password", altered(good, "password", [](tv::Connection&) {}, "WQY"), "password" + unsealed},
        {"one flipped byte", writeBytes("flipped", flipped), "flipped" + unsealed},
        {"exchange file of the legacy format",
         writeBytes("legacy", QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2000, 'x')), "legacy" + unsealed},
        {"foreign table", altered(good, "foreign", [](tv::Connection& f) { f.execute("CREATE TABLE Payroll (x)"); }),
         "foreign cannot be imported: The file holds the foreign table Payroll"},
        {"trigger",
         altered(good, "trigger",
                 [](tv::Connection& f) {
                     // The trigger would empty the status rows as soon as an import row was
                     // updated. The file is refused for holding one, whatever the trigger would
                     // do.
                     f.execute("CREATE TRIGGER t AFTER UPDATE ON EXPORT_FILE_INFO BEGIN DELETE FROM LEA_FORMS_STATUS; END");
                 }),
         "trigger cannot be imported: The file holds a trigger t"},
        {"extra column",
         altered(good, "extra", [](tv::Connection& f) { f.execute("ALTER TABLE ATT_SD ADD COLUMN EXTRA INTEGER"); }),
         "extra cannot be imported: ATT_SD: it holds the unknown column EXTRA"},
        {"text in a numeric column",
         altered(good, "text", [](tv::Connection& f) { f.execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 'lots'"); }),
         "text cannot be imported: ATT_SD, " + row + ": ATT_SD.ELEM_REGSCHL_KINDER holds a value unfit for its type"},
        // A file may declare a column of figures as text: its texts are told by their kind, not by
        // how they compare with figures as texts.
        {"figure the file declares as text",
         altered(good, "declared",
                 [](tv::Connection& f) {
                     // SQLite cannot change a column's declared type, so the old column is
                     // renamed, a TEXT column is added under its name and the old one is dropped.
                     // The value 0.5 then stays a text in the file, where a numeric column would
                     // have turned it into a figure.
                     f.execute("ALTER TABLE ATT_SD RENAME COLUMN ELEM_REGSCHL_KINDER TO KINDER_BEFORE");
                     f.execute("ALTER TABLE ATT_SD ADD COLUMN ELEM_REGSCHL_KINDER TEXT");
                     f.execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = '0.5'");
                     f.execute("ALTER TABLE ATT_SD DROP COLUMN KINDER_BEFORE");
                 }),
         "declared cannot be imported: ATT_SD, " + row + ": ATT_SD.ELEM_REGSCHL_KINDER holds a value unfit for its type"},
        {"date that is no date",
         altered(good, "date",
                 [](tv::Connection& f) { f.execute("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = 'yesterday'"); }),
         "date cannot be imported: LEA_FORMS_STATUS, " + row +
             ", FORM_NO 21: LEA_FORMS_STATUS.LAST_MODIFIED_DATE holds a value that is no date"},
        {"status rows without their dates",
         altered(good, "dates",
                 [](tv::Connection& f) { f.execute("ALTER TABLE LEA_FORMS_STATUS DROP COLUMN LAST_MODIFIED_DATE"); }),
         "dates cannot be imported: LEA_FORMS_STATUS: it lacks the column LAST_MODIFIED_DATE"},
        {"LEA outside the logon's scope",
         altered(good, "scope",
                 [](tv::Connection& f) {
                     // The three tables are moved to the other county together, so that the rows
                     // still agree with each other and the refusal comes from the scope of the
                     // logon. Moving one alone would be refused for a row without its import or
                     // status row.
                     f.execute("UPDATE LEA_FORMS_STATUS SET COUNTY_ID = 58, SCHOOL_DISTRICT_ID = 73010");
                     f.execute("UPDATE ATT_SD SET COUNTY_ID = 58, SCHOOL_DISTRICT_ID = 73010");
                     f.execute("UPDATE EXPORT_FILE_INFO SET COUNTY_ID = 58, SCHOOL_DISTRICT_ID = 73010");
                 }),
         "scope cannot be imported: LEA_FORMS_STATUS, row FISCAL_YEAR 2003, PERIOD_ID 2, COUNTY_ID 58, SCHOOL_DISTRICT_ID "
         "73010, SCHOOL_ID 0, FORM_NO 21: A status row of another county is not a SELPA form of a served county"},
        {"form rows of an LEA no import row names",
         altered(good, "rows", [](tv::Connection& f) { f.execute("UPDATE ATT_SD SET SCHOOL_DISTRICT_ID = 72620"); }),
         "rows cannot be imported: ATT_SD, row FISCAL_YEAR 2003, PERIOD_ID 2, COUNTY_ID 57, SCHOOL_DISTRICT_ID 72620, "
         "SCHOOL_ID 0: a row of an LEA no import row names"},
        {"group not in the catalogue",
         altered(good, "group",
                 [](tv::Connection& f) {
                     // The added import row has no status row either, yet the refusal speaks of
                     // the catalogue: whether the group is a form is settled before its status row
                     // is looked for.
                     f.execute("INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                               "SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES ('Payroll', 2003, 2, 57, 72610, 0)");
                 }),
         "group cannot be imported: EXPORT_FILE_INFO, row FORM_GROUP_NAME Payroll, COUNTY_ID 57, SCHOOL_DISTRICT_ID 72610, "
         "SCHOOL_ID 0, FISCAL_YEAR 2003, PERIOD_ID 2: The group Payroll is no form of the catalogue"},
        {"import row without status row",
         altered(good, "status", [](tv::Connection& f) { f.execute("DELETE FROM LEA_FORMS_STATUS"); }),
         "status cannot be imported: EXPORT_FILE_INFO, row FORM_GROUP_NAME ATT_SD, COUNTY_ID 57, SCHOOL_DISTRICT_ID 72610, "
         "SCHOOL_ID 0, FISCAL_YEAR 2003, PERIOD_ID 2: The import row of ATT_SD has no status row"},
        {"another period",
         altered(good, "period",
                 [](tv::Connection& f) {
                     // The answers and the contact keep their period 2. The refusal names the
                     // status row, so the status rows are judged before the other tables.
                     for (const char* t : {"LEA_FORMS_STATUS", "ATT_SD", "EXPORT_FILE_INFO", "VELK_FORM_NOTES"})
                         f.execute(QString("UPDATE %1 SET PERIOD_ID = 1").arg(t));
                 }),
         "period cannot be imported: LEA_FORMS_STATUS, row FISCAL_YEAR 2003, PERIOD_ID 1, COUNTY_ID 57, SCHOOL_DISTRICT_ID "
         "72610, SCHOOL_ID 0, FORM_NO 21: A status row is of another period or year"},
        {"notes of another year",
         altered(good, "year", [](tv::Connection& f) { f.execute("UPDATE VelkLeaNotes SET FISCAL_YEAR = 2002"); }),
         "year cannot be imported: VelkLeaNotes, row FISCAL_YEAR 2002, PERIOD_ID 2, COUNTY_ID 57, SCHOOL_DISTRICT_ID 72610, "
         "SCHOOL_ID 0, TYPE DISTRICT: a row of another period or year"},
        {"corrected form outside corrections mode",
         altered(good, "corrected",
                 [](tv::Connection& f) { f.execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes'"); }),
         "corrected cannot be imported: LEA_FORMS_STATUS, " + row +
             ", FORM_NO 21: A status row is marked as a correction (\"Yes\"), which only an import in corrections mode "
             "takes. Nothing of the file was imported: import it here in corrections mode (Period > Corrected > P-2), "
             "which takes its corrections and names each other form it leaves out; or at its sender, export it again "
             "with this version, which sends corrections in corrections mode alone"},
        // The fault: the name came in as U+FFFD without a word.
        {"invalid UTF-8 in a name",
         altered(good, "utf8",
                 [](tv::Connection& f) {
                     // The byte f6 cannot occur in UTF-8, and SQLite's CAST to TEXT keeps the
                     // bytes without looking at them, which is how such a name gets into a table
                     // at all. The refusal names the column in which it stands.
                     f.execute("UPDATE VelkLeaNotes SET SCHOOL_DISTRICT_NAME = CAST(x'4c61726b73707572f6' AS TEXT) "
                               "WHERE Type = 'DISTRICT'");
                 }),
         "utf8 cannot be imported: VelkLeaNotes, " + row + ", TYPE DISTRICT, column SCHOOL_DISTRICT_NAME: the text is not valid "
                                                            "UTF-8"},
        // An answer's comment is named by the question the screen shows it under; before, the line
        // named the column Qn1Comments where the screen shows question 2's comment.
        {"invalid UTF-8 in a comment",
         altered(good, "comment",
                 [](tv::Connection& f) {
                     f.execute("UPDATE VelkLeaNotes SET Qn1Comments = CAST(x'436865636b6564f6' AS TEXT) WHERE Type = "
                               "'DISTRICT'");
                 }),
         "comment cannot be imported: VelkLeaNotes, " + row + ", TYPE DISTRICT, question 2's comment (Qn1Comments): the "
                                                              "text is not valid UTF-8"},
        // The fault: a note without its district was dropped and answers and contacts without their
        // key were stored, while the run completed.
        {"form note without its district",
         altered(good, "nokey-note", [](tv::Connection& f) { f.execute("UPDATE VELK_FORM_NOTES SET School_District_ID = NULL"); }),
         "nokey-note cannot be imported: VELK_FORM_NOTES, row Fiscal_Year 2003, Period_ID 2, County_ID 57, School_District_ID "
         "(empty), SCHOOL_ID 0, FOrm_Name ATT_SD: the key column School_District_ID is empty"},
        {"answers without their district",
         altered(good, "nokey-answers", [](tv::Connection& f) { f.execute("UPDATE VelkLeaNotes SET School_District_ID = NULL"); }),
         "nokey-answers cannot be imported: VelkLeaNotes, row FISCAL_YEAR 2003, PERIOD_ID 2, COUNTY_ID 57, SCHOOL_DISTRICT_ID "
         "(empty), SCHOOL_ID 0, TYPE DISTRICT: the key column SCHOOL_DISTRICT_ID is empty"},
        {"answers without their type",
         altered(good, "nokey-type", [](tv::Connection& f) { f.execute("UPDATE VelkLeaNotes SET Type = NULL"); }), "nokey-type cannot be imported: VelkLeaNotes, row FISCAL_YEAR 2003, PERIOD_ID 2, COUNTY_ID 57, SCHOOL_DISTRICT_ID 72610, "
         "SCHOOL_ID 0, TYPE (empty): the key column TYPE is empty"},
        {"contact without its school",
         altered(good, "nokey-contact", [](tv::Connection& f) { f.execute("UPDATE ImportContactInfo SET SCHOOL_ID = NULL"); }),
         "nokey-contact cannot be imported: ImportContactInfo, row county_id 57, school_district_id 72610, school_id (empty), "
         "FISCAL_YEAR 2003, PERIOD_ID 2: the key column school_id is empty"},
        {"county model without its period",
         altered(good, "nokey-model",
                 [](tv::Connection& f) {
                     // The export made no county model for this district, so the case adds one,
                     // with its period left empty. Like the notes, answers and contacts above it,
                     // it is refused for the empty key column and not stored under half a key.
                     f.execute("INSERT INTO CountyModel (county_id, school_district_id, school_id, FISCAL_YEAR, PERIOD_ID, "
                               "FundingModel) VALUES (57, 72610, 0, 2003, NULL, 1)");
                 }),
         "nokey-model cannot be imported: CountyModel, row county_id 57, school_district_id 72610, school_id 0, FISCAL_YEAR "
         "2003, PERIOD_ID (empty): the key column PERIOD_ID is empty"},
        // The fault: the run ended "Program Skipped." and "completed".
        {"a table EXPORT_FILE_INFO names that the file lacks",
         altered(good, "lacking", [](tv::Connection& f) { f.execute("DROP TABLE ATT_SD"); }),
         "lacking cannot be imported: EXPORT_FILE_INFO: It names the form ATT_SD, but the file holds no table ATT_SD"},
    };
    const QByteArray before = bytesOf(db->path());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The chosen file is read before the run as well, because a refusal must leave both files
        // alone: the working database and the file the user picked.
        const QByteArray chosen = bytesOf(k.file);
        ImportRun run(c, countyOffice(), kPassword);
        EXPECT_FALSE(run.bDatabaseValid(k.file));
        EXPECT_EQ(run.refusal().toStdString(), k.said.toStdString());
        EXPECT_TRUE(run.copyPath().isEmpty()) << "a refused file's copy is gone at once";
        EXPECT_EQ(bytesOf(db->path()), before) << "nothing is stored";
        EXPECT_EQ(bytesOf(k.file), chosen);
    }

    // A failure anywhere in the copy rolls the whole import back.
    for (const char* stage : {"group", "resets", "notes", "commit"}) {
        SCOPED_TRACE(stage);
        ImportRun run(c, countyOffice(), kPassword);
        // The hook throws at the one stage named by the loop and lets the others pass, so each
        // turn fails later in the write than the one before: within a group, at the resets, at the
        // notes and just at the commit.
        run.faultHook = [&](const QString& s) {
            if (s == QLatin1String(stage))
                throw tv::DbError("injected");
        };
        ASSERT_TRUE(run.bDatabaseValid(good)) << run.refusal().toStdString();
        const QString copy = run.copyPath();
        QString log;
        // The error is passed on to the caller, after the run has cleaned up: the private copy is
        // gone, no transaction is left open on the shared connection and the bytes are those from
        // before. A transaction left open would swallow the next import's writes.
        EXPECT_THROW(run.ImportCertified(log, kImported), tv::DbError);
        EXPECT_FALSE(QFile::exists(copy));
        EXPECT_EQ(c.transactionDepth(), 0);
        EXPECT_EQ(bytesOf(db->path()), before);
        EXPECT_EQ(bytesOf(good), sealedBytes);
    }
    EXPECT_EQ(ImportRun::refusalText(),
              "The file selected for import failed due to one or more of the following import criteria: \r\n"
              "1. Invalid LEA / Charter / Period has been selected\r\n2. Insufficient information in the import file\r\n"
              "3. Corrupted Data in the import file\r\n");
}

// Each change damages one row of an otherwise good file, and the refusal must name the row by its
// key and say what is wrong with it. The parts are searched for one by one, so the wording between
// them is left free.
TEST_F(ImportCertifiedTest, DamagedRowsAreRefusedNamingTableRowAndReason)
{
    // The fault: Inf and out-of-range figures came in as checked, a duplicate key let the last row
    // win, and a changed and re-sealed file imported without a word.
    const QString good = districtFile();
    db.emplace();
    auto& c = db->connection();
    // Gives a change that sets one figure and leaves the row's key as it was. The literal is put
    // into the SQL as text, so SQLite does the reading: 9e999 lies beyond the range of a double
    // and becomes infinity.
    const auto figure = [](const char* value) {
        return [value](tv::Connection& f) { f.execute(QString("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = %1").arg(value)); };
    };
    const QString row = "ATT_SD, row FISCAL_YEAR 2003, PERIOD_ID 2, COUNTY_ID 57, SCHOOL_DISTRICT_ID 72610, SCHOOL_ID 0";
    struct Case {
        const char* name;
        std::function<void(tv::Connection&)> change;
        QStringList said;  // parts of the refusal
    };
    // The changed figures no longer fit the row's key either, yet those outside the box are told
    // as such: the range is looked at before the key. With 121, a figure the box takes, the
    // mismatch of the key is what remains to be told. CERT_KEY has no box, and its range is that
    // of a 32-bit key.
    const Case cases[] = {
        {"infinity", figure("9e999"), {row, "ELEM_REGSCHL_KINDER", "is not a finite figure"}},
        {"minus infinity", figure("-9e999"), {row, "ELEM_REGSCHL_KINDER", "is not a finite figure"}},
        {"1e308", figure("1e308"), {row, "ELEM_REGSCHL_KINDER", "the form's box"}},
        {"-9.2e18", figure("-9.2e18"), {row, "ELEM_REGSCHL_KINDER", "the form's box"}},
        {"5e-324", figure("5e-324"), {row, "ELEM_REGSCHL_KINDER", "the form's box"}},
        {"huge figure in a column without a box", [](tv::Connection& f) { f.execute("UPDATE ATT_SD SET CERT_KEY = 9e18"); },
         {row, "CERT_KEY", "outside the range"}},
        // The fault: the least whole number stopped the range test with an overflow of abs().
        {"least whole number in a column without a box",
         [](tv::Connection& f) { f.execute("UPDATE ATT_SD SET CERT_KEY = -9223372036854775807 - 1"); },
         {row, "CERT_KEY", "\"-9223372036854775808\" is outside the range"}},
        // The fault: both were told as the numbers a conversion made of them.
        {"largest figure in a column of whole numbers",
         [](tv::Connection& f) { f.execute("UPDATE ATT_SD SET CERT_KEY = 1.79e308"); },
         {row, "CERT_KEY", "\"1.79e+308\" is outside the range"}},
        {"largest whole number in a column without a box",
         [](tv::Connection& f) { f.execute("UPDATE ATT_SD SET CERT_KEY = 9223372036854775807"); },
         {row, "CERT_KEY", "\"9223372036854775807\" is outside the range"}},
        // The fault: these were told as "1000000000000000" and "00000000".
        {"a key just short of 1e15", [](tv::Connection& f) { f.execute("UPDATE ATT_SD SET CERT_KEY = 999999999999999.875"); },
         {row, "CERT_KEY", "\"999999999999999.9\" is outside the range"}},
        {"a key of the least double", [](tv::Connection& f) { f.execute("UPDATE ATT_SD SET CERT_KEY = 5e-324"); },
         {row, "the row's key is \"5e-324\", but its values give"}},
        {"duplicate key",
         [](tv::Connection& f) {
             // CREATE TABLE AS copies the rows but not the primary key. Only in such a table can
             // the row be inserted a second time; the original would refuse the duplicate before
             // the import ever saw it.
             f.execute("CREATE TABLE loose AS SELECT * FROM ATT_SD");
             f.execute("DROP TABLE ATT_SD");
             f.execute("ALTER TABLE loose RENAME TO ATT_SD");
             f.execute("INSERT INTO ATT_SD SELECT * FROM ATT_SD");
         },
         {row, "2 times"}},
        {"changed figure, key left", figure("121"), {row, "the row's key is", "but its values give"}},
        {"changed figure, key made again",
         [&](tv::Connection& f) {
             // With the key made again the row is right in itself, and only the certificate in
             // EXPORT_FILE_INFO still tells of the figure that was sent. This case shows that the
             // certificate is compared as well as the keys.
             f.execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 121");
             keyRows(f, "ATT_SD");
         },
         {"ATT_SD, LEA 72610 0000000: the rows do not match the certificate they were sent with",
          "the file's EXPORT_FILE_INFO row records"}},
    };
    const QByteArray before = bytesOf(db->path());
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString file = altered(good, QString("damaged-%1").arg(++n), k.change);
        ImportRun run(c, countyOffice(), kPassword);
        EXPECT_FALSE(run.bDatabaseValid(file));
        for (const QString& part : k.said)
            EXPECT_TRUE(run.refusal().contains(part)) << run.refusal().toStdString() << "\n  lacks " << part.toStdString();
        EXPECT_EQ(bytesOf(db->path()), before);
    }
}

TEST_F(ImportCertifiedTest, ACertificateRefusalSaysItsCauseAndAsksAnEarlierVersionForANewExport)
{
    // The fault: the text read as a damaged file, whichever version had made it.
    const QString good = districtFile();
    db.emplace();
    // The figure is changed and the key made to fit, so the row passes its own check and the
    // refusal comes from the certificate. The same change is used for each version in the table
    // below, leaving the file's name as the one difference.
    const auto changed = [](tv::Connection& f) {
        f.execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 121");
        keyRows(f, "ATT_SD");
    };
    const QString cause = "TallyvaneV%1_2_57_72610_Nov_20_2003_09_05_03 cannot be imported: ATT_SD, LEA 72610 0000000: "
                          "the rows do not match the certificate they were sent with (they give ";
    struct Case {
        const char* version;  // as the file's name says it
        const char* ending;   // of the refusal; empty when it asks nothing more
    };
    // The version is read from the file's name: 3_17 is told as 3.1.7 and 2_99 as 2.9.9. Both are
    // earlier than 3.1.8, so the refusal goes on to ask for a new export. For the same version or
    // a later one it ends at the closing bracket of the cause, with no such advice.
    const Case cases[] = {
        {"3_17", ". The file was made by version 3.1.7, earlier than this one (3.1.8): ask its sender for a new export"},
        {"2_99", ". The file was made by version 2.9.9, earlier than this one (3.1.8): ask its sender for a new export"},
        {"3_18", ")"},
        {"3_19", ")"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.version);
        const QString name = QString("TallyvaneV%1_2_57_72610_Nov_20_2003_09_05_03").arg(k.version);
        const QString file = altered(good, name, changed);
        ImportRun run(db->connection(), countyOffice(), kPassword);
        EXPECT_FALSE(run.bDatabaseValid(file));
        EXPECT_TRUE(run.refusal().startsWith(cause.arg(k.version))) << run.refusal().toStdString();
        EXPECT_TRUE(run.refusal().endsWith(k.ending)) << run.refusal().toStdString();
    }
}

TEST_F(ImportCertifiedTest, ADamagedFileIsRefusedForItsDamageWhateverElseItHolds)
{
    // The damage check reads the file beside the tables' checks: what they find in a damaged file
    // is not told before its damage.
    const QString good = districtFile();
    db.emplace();
    auto& c = db->connection();
    struct Case {
        const char* name;
        QStringList change;
    };
    const Case cases[] = {
        {"damaged only", {}},
        {"and a view", {"CREATE VIEW Every AS SELECT * FROM ATT_SD"}},
        {"and a foreign table", {"CREATE TABLE Elsewhere (x)"}},
        {"and a status row of another year", {"UPDATE LEA_FORMS_STATUS SET FISCAL_YEAR = 2002"}},
    };
    const QByteArray before = bytesOf(db->path());
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString plain = files.filePath(QString("torn-%1.plain").arg(++n));
        ExchangeFile::open(good, plain, kPassword);
        qint64 page = 0, size = 0;
        {
            tv::Connection f(plain);
            f.open();
            // The statements run while the database is still sound, before its bytes are spoilt
            // below; on the torn table some of them might fail by themselves, and the case would
            // not be the one meant.
            for (const QString& sql : k.change)
                f.execute(sql);
            // SQLite numbers its pages from 1, and rootpage is the page at which the table's tree
            // begins. With one row that page is a leaf: its header takes 8 bytes and the list of
            // cell offsets follows. On pages of 4096 bytes, root page 5 has its first offset at 4
            // * 4096 + 8 = 16392.
            page = f.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'ATT_SD'").toLongLong();
            size = f.scalar("PRAGMA page_size").toLongLong();
            f.close();
        }
        {
            // The first cell of the form table's page points past the page's end.
            QFile f(plain);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek((page - 1) * size + 8);
            // The two bytes are read with the high one first and make the offset 65520, far beyond
            // the cells of the page. The length is given because the bytes are data, not text. The
            // header and the schema stay whole, so the file opens and the damage shows only when
            // the table's page is read.
            f.write("\xff\xf0", 2);
        }
        const QString sealed = files.filePath(QString("torn-%1").arg(n));
        ExchangeFile::seal(plain, sealed, kPassword);
        QFile::remove(plain);
        ImportRun run(c, countyOffice(), kPassword);
        EXPECT_FALSE(run.bDatabaseValid(sealed));
        EXPECT_TRUE(run.refusal().startsWith(QString("torn-%1 cannot be imported: The file's database is damaged: ").arg(n)))
            << run.refusal().toStdString();
        EXPECT_TRUE(run.refusal().contains("out of range")) << run.refusal().toStdString();
        EXPECT_EQ(bytesOf(db->path()), before);
    }
}

TEST_F(ImportCertifiedTest, ADamagedInnerDatabaseIsRefusedNamingTheChosenFile)
{
    // The fault: damage found while the copy was opened named the private copy
    // (".../tallyvane-import-XXXXXX/exchange.db") instead of the chosen file.
    const QString good = districtFile();
    db.emplace();
    const QString plain = files.filePath("torn-header.plain");
    ExchangeFile::open(good, plain, kPassword);
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The first 100 bytes of a SQLite file are its header and begin with the mark that makes
        // it a database at all. With them gone the copy cannot be opened, which is an earlier
        // failure than the torn page of the test before.
        f.write(QByteArray(100, 'x'));
    }
    const QString sealed = files.filePath("torn-header");
    ExchangeFile::seal(plain, sealed, kPassword);
    QFile::remove(plain);
    const QByteArray before = bytesOf(db->path());
    ImportRun run(db->connection(), countyOffice(), kPassword);
    EXPECT_FALSE(run.bDatabaseValid(sealed));
    EXPECT_EQ(run.refusal().toStdString(), "torn-header cannot be imported: The file's database is damaged: The file "
                                           "torn-header is not a readable database. The database says: file is not a "
                                           "database.\nNothing of it was taken, and the working database is "
                                           "unchanged. Ask its sender for the file again.");
    EXPECT_EQ(bytesOf(db->path()), before);
}

TEST_F(ImportCertifiedTest, PrivateFoldersOfRunsThatEndedUntidyAreRemovedAtTheNextStart)
{
    // Each folder is made as a run makes its own: marked in use (or not) first, then the copy.
    const QDir temp = QDir::temp();
    // The process number at the end of the name keeps test programs that run beside each other
    // apart. A folder left by an earlier run under the same number is removed first, so that each
    // test starts with an empty one.
    const auto folder = [&](const QString& name) {
        const QString path = temp.filePath("tallyvane-import-" + name + QString::number(QCoreApplication::applicationPid()));
        QDir(path).removeRecursively();
        temp.mkpath(path);
        return path;
    };
    const auto copy = [](const QString& path) {
        QFile copy(QDir(path).filePath("exchange.db"));
        copy.open(QIODevice::WriteOnly);
        copy.write("rows");
    };
    // Another program's folder of the same name, with a lock file of its own: never the program's.
    const QString unlocked = folder("unlocked-");
    copy(unlocked);
    const QString foreign = folder("foreign-");
    {
        // The lock file has the layout of Qt's own lock files, with process, program and host, and
        // names a process that is hardly running. It looks like one left behind, but it lacks the
        // mark that the holder further down writes, so the folder must stay.
        QFile lock(QDir(foreign).filePath("in-use.lock"));
        lock.open(QIODevice::WriteOnly);
        lock.write("2147480000\nZAV-QOR\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    copy(foreign);
    // A run's that no longer runs.
    const QString dead = tvtest::folderOfAGoneMaker("tallyvane-import-", "exchange.db");
    const QString running = folder("running-");
    // The test takes the lock itself and keeps it over the removal. A timeout of 0 means it does
    // not wait: the folder is new, so the lock must be free at once. It is let go further down
    // before the folder is deleted.
    QLockFile held(QDir(running).filePath("in-use.lock"));
    ASSERT_TRUE(held.tryLock(0));
    copy(running);
    ImportRun::removeStaleCopies();
    EXPECT_TRUE(QFileInfo::exists(QDir(unlocked).filePath("exchange.db")));
    EXPECT_TRUE(QFileInfo::exists(QDir(foreign).filePath("exchange.db")));
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(QDir(running).filePath("exchange.db"))) << "a run in progress keeps its copy";
    held.unlock();
    QDir(running).removeRecursively();
    QDir(unlocked).removeRecursively();
    QDir(foreign).removeRecursively();

    // A run of another process holds its folder's lock as long as the process runs, and its end
    // lets the lock go, as a run that ends without tidying up does.
    const QString other = folder("other-");
    // The folder gets access for its owner alone, and its lock will carry the mark. With these it
    // is removed once the holder has ended, whereas the foreign folder, given neither, is left
    // standing.
    ASSERT_TRUE(QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcess holder;
    // The shell opens a new file as descriptor 9, locks it, writes the mark and only then renames
    // it to in-use.lock, so the lock never stands there unlocked or without its mark. exec keeps
    // the descriptor open in sleep, and the lock therefore lasts as long as that one process. $0
    // is the lock's path and $1 the mark.
    holder.start("sh", {"-c", "exec 9>\"$0.new\" && flock -n 9 && printf '%s' \"$1\" >&9 && mv \"$0.new\" \"$0\" && echo held "
                              "&& exec sleep 60",
                        QDir(other).filePath("in-use.lock"), QString::fromUtf8(tvtest::privateFolderMark())});
    // The word held is printed after the rename, so once it arrives the lock is in place. Looking
    // earlier could let the removal run before the lock was taken.
    ASSERT_TRUE(holder.waitForReadyRead(10000)) << "the lock was not taken";
    copy(other);
    ImportRun::removeStaleCopies();
    EXPECT_TRUE(QFileInfo::exists(QDir(other).filePath("exchange.db"))) << "another process's run keeps its copy";
    // Killing the process closes its descriptors, and the system drops the lock with them, with no
    // tidying by the process itself. The wait makes sure that it has ended before the next removal
    // looks.
    holder.kill();
    holder.waitForFinished();
    ImportRun::removeStaleCopies();
    EXPECT_FALSE(QFileInfo::exists(other));

    // A run's own folder is held while it holds the copy.
    const QString file = districtFile();
    db.emplace();
    ImportRun run(db->connection(), countyOffice(), kPassword);
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    // The run still holds its copy here, since the import has not been started. The removal must
    // leave it alone although it is asked for by the very process that owns it.
    ImportRun::removeStaleCopies();
    EXPECT_TRUE(QFileInfo::exists(run.copyPath()));
    EXPECT_TRUE(QFileInfo(run.copyPath()).absolutePath().startsWith(temp.filePath("tallyvane-import-")));
}

// A status row and an import row of the form for one LEA of 2003 P-2.
QStringList certified(const QString& group, int form, qint64 district, qint64 school = 0, qint64 county = 57)
{
    // The first statement makes the status row and the second the import row; callers rely on that
    // order where they pick one by its index. The group may be spelt in any case. Counts are 1
    // record and 0 errors, and no certificate is set, as handMade works it out.
    const QString lea = QString("2003, 2, %1, %2, %3").arg(county).arg(district).arg(school);
    return {QString("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                    "FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE) VALUES (%1, %2, 1, 0, "
                    "'2003-11-04T10:00:00', '2003-11-04T09:00:00')")
                .arg(lea)
                .arg(form),
            QString("INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                    "SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES ('%1', %2)")
                .arg(group, lea)};
}

// The two tables a hand-made file of forms is built on: which forms of which LEAs it exports, and
// the state each form was in. Tests add the form tables they need to this list.
const QStringList kBase{"EXPORT_FILE_INFO", "LEA_FORMS_STATUS"};

// One district's certified attendance row, with its status and import rows.
QStringList oneAttendanceRow()
{
    // Three statements in all, status row, import row and form row, for the one district 72610. It
    // is the smallest file that passes the checks, and tests of dates and keys start from it.
    return certified("ATT_SD", 21, 72610)
           << "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER) "
              "VALUES (2003, 2, 57, 72610, 0, 12.5)";
}

// The opening of a refusal that concerns the district's status row, with the key columns in the
// order the table has them. Used where a case changes a count, a date or a reason and the refusal
// has to point at that row.
const QString kStatusRow = "LEA_FORMS_STATUS, row FISCAL_YEAR 2003, PERIOD_ID 2, COUNTY_ID 57, SCHOOL_DISTRICT_ID 72610, "
                           "SCHOOL_ID 0, FORM_NO 21";
// Lacks its values, which each case adds. This text and kStatusRow have to stay above
// kHostileFiles: objects of one source file are set up in the order they are defined, and the
// table joins both texts while it is being built.
const QString kAnswer = "INSERT INTO VelkLeaNotes (county_id, school_district_id, school_id, FISCAL_YEAR, PERIOD_ID, Type, Qn1) "
                        "VALUES ";

// A district's exported file changed by one statement, and what its refusal must say.
struct HostileFile {
    const char* name;
    // Runs on the unsealed copy of the good file, one statement with no new keys or certificates
    // after it.
    QString change;
    QStringList said;  // parts of the refusal
};

// The fault: each of these files was imported: the rows of an LEA it does not export, or of none in
// the LEA list, were stored or dropped without a word, keys alike but for case or a trailing blank
// were stored twice, and impossible status rows were stored.
const HostileFile kHostileFiles[] = {
    {"answers of an LEA outside the LEA list", kAnswer + "(57, 99999, 0, 2003, 2, 'DISTRICT', 1)",
     {"VelkLeaNotes, row", "SCHOOL_DISTRICT_ID 99999", "not an open LEA of the LEA list. Nothing of the file was imported.",
      "(Get Latest at the logon), then import the file again here, or at the sender export it again"}},
    {"answers of an LEA the file does not export", kAnswer + "(57, 72620, 0, 2003, 2, 'DISTRICT', 1)",
     {"VelkLeaNotes, row", "SCHOOL_DISTRICT_ID 72620", "exports no form of"}},
    // A second note of the LEA's kind, told apart from the first only by what a user does not
    // see. The fault: a tab, a no-break space or a NUL after the word left both stored. The kinds
    // are compared byte for byte, as the key and the screens compare them: each is a kind the
    // program does not make.
    {"answers of a kind in another case", kAnswer + "(57, 72610, 0, 2003, 2, 'district', 1)",
     {"VelkLeaNotes, row", "SCHOOL_DISTRICT_ID 72610", "of the kind \"district\", which the program does not make"}},
    {"answers of a kind with a trailing blank", kAnswer + "(57, 72610, 0, 2003, 2, 'DISTRICT ', 1)",
     {"VelkLeaNotes, row", "SCHOOL_DISTRICT_ID 72610", "of the kind \"DISTRICT \", which the program does not make"}},
    {"answers of a kind with a trailing tab", kAnswer + "(57, 72610, 0, 2003, 2, 'DISTRICT' || char(9), 1)",
     {"VelkLeaNotes, row", "SCHOOL_DISTRICT_ID 72610", "of the kind \"DISTRICT\\t\", which the program does not make"}},
    {"answers of a kind with a trailing no-break space", kAnswer + "(57, 72610, 0, 2003, 2, 'DISTRICT' || char(160), 1)",
     {"VelkLeaNotes, row", "SCHOOL_DISTRICT_ID 72610", "of the kind \"DISTRICT\\u00A0\", which the program does not make"}},
    {"answers of a kind with a trailing NUL", kAnswer + "(57, 72610, 0, 2003, 2, 'DISTRICT' || char(0), 1)",
     {"VelkLeaNotes, row", "SCHOOL_DISTRICT_ID 72610", "of the kind \"DISTRICT\\0\", which the program does not make"}},
    // The file's one note spelt otherwise than the program's word. The fault: stored as a second
    // beside the stored note of its LEA.
    {"the note's kind in another case than the stored note's", "UPDATE VelkLeaNotes SET Type = 'district'",
     {"VelkLeaNotes, row", "SCHOOL_DISTRICT_ID 72610", "TYPE district",
      "a note of the kind \"district\", which the program does not make"}},
    {"the note's kind with a trailing tab beside the stored note", "UPDATE VelkLeaNotes SET Type = Type || char(9)",
     {"VelkLeaNotes, row", "SCHOOL_DISTRICT_ID 72610", "of the kind \"DISTRICT\\t\", which the program does not make"}},
    {"the note's kind with a trailing no-break space beside the stored note",
     "UPDATE VelkLeaNotes SET Type = Type || char(160)",
     {"VelkLeaNotes, row", "SCHOOL_DISTRICT_ID 72610", "of the kind \"DISTRICT\\u00A0\", which the program does not make"}},
    {"the note's kind with a trailing NUL beside the stored note", "UPDATE VelkLeaNotes SET Type = Type || char(0)",
     {"VelkLeaNotes, row", "SCHOOL_DISTRICT_ID 72610", "of the kind \"DISTRICT\\0\", which the program does not make"}},
    // The fault: a note of any kind was stored, where no screen or report would ever show it.
    {"answers of a kind the program does not make", "UPDATE VelkLeaNotes SET Type = '72610.0'",
     {"VelkLeaNotes, row", "SCHOOL_DISTRICT_ID 72610", "TYPE 72610.0",
      "a note of the kind \"72610.0\", which the program does not make (it makes COUNTY, DISTRICT, CHARTER, SELPA, "
      "TAX)"}},
    {"answers of a kind spelt with a blank before it", "UPDATE VelkLeaNotes SET Type = ' DISTRICT'",
     {"VelkLeaNotes, row", "which the program does not make"}},
    // The fault: a status row took any reason code along.
    {"a reason code the program does not offer", "UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = -1",
     {kStatusRow, "column PY_REASON_CODE: \"-1\" is no correction reason the program offers"}},
    {"a fraction of a reason code", "UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = 0.5",
     {kStatusRow, "column PY_REASON_CODE: \"0.5\" is no correction reason the program offers"}},
    {"a reason code past the reasons", "UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = 7",
     {kStatusRow, "\"7\" is no correction reason the program offers. Nothing of the file was imported: this program offers "
                  "the reasons 1 (Data entry error), 2 (Audit finding), 3 (Revised attendance records), 4 (Late or "
                  "corrected source data), 5 (Calculation correction), 6 (Other). At the file's sender, choose one of them "
                  "again for that form in the Correction Reason window"}},
    {"a form note of an LEA the file does not export", "INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72620, 0, 'ATT_SD', 'x')",
     {"VELK_FORM_NOTES, row", "72620", "no form the file exports for its LEA"}},
    {"a form note of an LEA outside the LEA list", "INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 99999, 0, 'ATT_SD', 'x')",
     {"VELK_FORM_NOTES, row", "99999", "no form the file exports for its LEA"}},
    {"a form note of a form the file does not export",
     "INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72610, 0, 'ATT_SD_BS', 'x')",
     {"VELK_FORM_NOTES, row", "ATT_SD_BS", "no form the file exports for its LEA"}},
    {"a form note's form in another case", "INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72610, 0, 'att_sd', 'x')",
     {"VELK_FORM_NOTES, row", "2 times"}},
    {"a form note's form with a trailing blank", "INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72610, 0, 'ATT_SD ', 'x')",
     {"VELK_FORM_NOTES, row", "2 times"}},
    {"an import row again with its group in lower case",
     "INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
     "CERTIFICATE) SELECT lower(FORM_GROUP_NAME), FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
     "CERTIFICATE FROM EXPORT_FILE_INFO",
     {"EXPORT_FILE_INFO, row", "SCHOOL_DISTRICT_ID 72610", "Another import row names the form ATT_SD and this LEA"}},
    {"a status row of an LEA the file does not export",
     "INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, "
     "NUM_ERROR) VALUES (2003, 2, 57, 72620, 0, 21, 1, 0)",
     {"LEA_FORMS_STATUS, row", "SCHOOL_DISTRICT_ID 72620", "the file does not export"}},
    {"a status row of a form the file does not export",
     "INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, "
     "NUM_ERROR) VALUES (2003, 2, 57, 72610, 0, 22, 1, 0)",
     {"LEA_FORMS_STATUS, row", "FORM_NO 22", "the file does not export"}},
    {"a negative error count", "UPDATE LEA_FORMS_STATUS SET NUM_ERROR = -1", {kStatusRow, "NUM_ERROR", "\"-1\" is no count"}},
    {"a fraction of a record count", "UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 1.5",
     {kStatusRow, "NUM_RECORD", "\"1.5\" is no count"}},
    {"a check date that is no calendar date", "UPDATE LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = '2003-02-30'",
     {kStatusRow, "LAST_EDIT_CHECK_DATE", "no date"}},
    {"a fraction in a key of whole numbers", "UPDATE ATT_SD SET SCHOOL_ID = 0.5",
     {"ATT_SD, row", "SCHOOL_ID", "\"0.5\" is no whole number"}},
    {"a fraction in a status row's key", "UPDATE LEA_FORMS_STATUS SET FORM_NO = 21.5",
     {"LEA_FORMS_STATUS, row", "FORM_NO", "\"21.5\" is no whole number"}},
};

// A case's words run together, each capitalised, as a test's name.
std::string caseName(const char* words)
{
    // A test's name may hold letters, digits and underscores, and names within the suite must
    // differ. "the note's kind in another case" becomes TheNotesKindInAnotherCase: a blank starts
    // a new word, while the apostrophe is dropped without starting one, so no lone capital S
    // appears.
    std::string name;
    bool wordStarts = true;
    for (const char* p = words; *p; ++p) {
        // The character is made unsigned before it goes to isalnum and toupper, whose behaviour is
        // undefined for negative values; plain char may be signed.
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (std::isalnum(ch)) {
            name += wordStarts ? static_cast<char>(std::toupper(ch)) : *p;
            wordStarts = false;
        } else if (ch != '\'') {
            wordStarts = true;
        }
    }
    return name;
}

// Named by its words where a case is listed or fails.
void PrintTo(const HostileFile& file, std::ostream* out)
{
    *out << file.name;
}

// Cases that each change a copy of one district's file, exported once for all of them.
class ImportChangedFileTest : public ImportCertifiedTest {
protected:
    // Runs once for each suite built on this class, not for each case: exporting takes a database
    // of its own, and the cases only read the result. altered unseals it into another file, so the
    // shared one stays as it was exported.
    static void SetUpTestSuite()
    {
        exported.emplace();
        good = districtFileAt(exported->filePath("TallyvaneV3_18_2_57_72610"));
    }
    // Removes the folder with the shared file when the suite has ended. The suite of hostile files
    // and that of allowed changes share these members, and each fills them again in its own
    // set-up.
    static void TearDownTestSuite() { exported.reset(); }

    static inline std::optional<QTemporaryDir> exported;
    static inline QString good;
};

// One case a test: the table's cases spread over the suite's shards.
class ImportHostileFileTest : public ImportChangedFileTest, public ::testing::WithParamInterface<HostileFile> {};

// The change is one statement from the table, applied to a copy of the shared file. expectRefused
// then looks for each part of the text and checks that the working database kept its bytes.
TEST_P(ImportHostileFileTest, IsRefusedWholeNamingItsRow)
{
    db.emplace();
    expectRefused(altered(good, "hostile", [this](tv::Connection& f) { f.execute(GetParam().change); }), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, ImportHostileFileTest, ::testing::ValuesIn(kHostileFiles),
                         [](const ::testing::TestParamInfo<HostileFile>& info) { return caseName(info.param.name); });

// The fault: a child row without its parent's was dropped.
TEST_F(ImportCertifiedTest, HostileChildRowsAreRefusedWholeNamingTheirRow)
{
    db.emplace();
    // Adult education rows of the county office without its attendance rows, or of a district
    // the file exports no attendance of.
    const QString adult = "INSERT INTO AeCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
                          "RES_SCHOOL_DISTRICT_ID, ADA) VALUES (2003, 2, 57, %1, 0, 57, 72610, 2.5)";
    {
        // The AttCoe table is there but empty, and the import row and status row of the county
        // office are in order. What is missing is the attendance row that the adult education row
        // belongs to, so the refusal is about that alone.
        SCOPED_TRACE("a child row without its parent's");
        expectRefused(handMade("orphan", kBase + QStringList{"AttCoe", "AeCoe"}, certified("ATTCOE", 26, 10577) << adult.arg(10577)),
                      {"AeCoe, row", "SCHOOL_DISTRICT_ID 10577", "holds no ATTCOE row of"});
    }
    {
        // Here the county office's attendance row exists, so the first rule is met. The child row
        // stands under district 72610, for which the file has no import row, and is refused as a
        // row of an LEA nobody exports.
        SCOPED_TRACE("a child row of another LEA");
        expectRefused(handMade("stray", kBase + QStringList{"AttCoe", "AeCoe"},
                               certified("ATTCOE", 26, 10577)
                                   << "INSERT INTO AttCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                      "AdultsHigh) VALUES (2003, 2, 57, 10577, 0, 4)"
                                   << adult.arg(72610)),
                      {"AeCoe, row", "SCHOOL_DISTRICT_ID 72610", "no import row names"});
    }
}

// Empty counts and dates stay allowed, as the status table allows them, and so do a reason the
// dialog offers, no reason, a check at the moment of the export and an answer the file alone holds.
class ImportAllowedChangeTest : public ImportChangedFileTest, public ::testing::WithParamInterface<const char*> {};

// Only the checks are run. The bytes are compared after them, so this also shows that a file that
// passes has changed nothing until ImportCertified is called.
TEST_P(ImportAllowedChangeTest, IsTakenAndChangesNothingBeforeTheWrite)
{
    db.emplace();
    const QByteArray before = bytesOf(db->path());
    ImportRun accepted(db->connection(), countyOffice(), kPassword);
    EXPECT_TRUE(accepted.bDatabaseValid(altered(good, "accepted", [this](tv::Connection& f) { f.execute(GetParam()); })))
        << accepted.refusal().toStdString();
    EXPECT_EQ(bytesOf(db->path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    AllowedChanges, ImportAllowedChangeTest,
    ::testing::Values("UPDATE LEA_FORMS_STATUS SET NUM_WARNING = NULL, LAST_EXPORT_DATE = NULL, LAST_IMPORT_DATE = NULL",
                      "UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = 6, LAST_EDIT_CHECK_DATE = '2003-11-20T09:05:03'",
                      "UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = NULL, LAST_EDIT_CHECK_DATE = '11/20/2003'",
                      "UPDATE VelkLeaNotes SET Type = 'CHARTER'"));

// A stored note of the file's LEA with its kind spelt otherwise, by an earlier import, is
// another key, as the database and the screens compare kinds: the file's note is taken beside it.
TEST_F(ImportCertifiedTest, AStoredNoteOfAKindSpeltOtherwiseStandsBesideTheFilesNote)
{
    const QString good = districtFile();
    db.emplace();
    auto& c = db->connection();
    // The same stored note is renamed in each turn; the WHERE clause leaves out the kind, so the
    // note is found again under the name the last turn gave it. The three spellings differ from
    // the file's DISTRICT by case, by a tab and by a no-break space, written as its two UTF-8
    // bytes.
    for (const char* stored : {"district", "DISTRICT\t", "DISTRICT\xc2\xa0"}) {
        SCOPED_TRACE(stored);
        c.execute("UPDATE VelkLeaNotes SET Type = ? WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72610 "
                  "AND SCHOOL_ID = 0",
                  {QString::fromUtf8(stored)});
        const QByteArray planted = bytesOf(db->path());
        ImportRun run(c, countyOffice(), kPassword);
        EXPECT_TRUE(run.bDatabaseValid(good)) << run.refusal().toStdString();
        EXPECT_EQ(bytesOf(db->path()), planted);
    }
}

TEST_F(ImportCertifiedTest, ATableOfManyRowsNamesTheSameFirstFaultyRowWhicheverPartHoldsIt)
{
    // The rows of a large table are read in parts beside each other: the first faulty row is
    // named as before, a key held in two parts is found, and a fault of a later part is not lost.
    db.emplace();
    auto& c = db->connection();
    // The recursive part yields the numbers 80000 to 80599, 600 districts, and is put in front of
    // each statement that needs them. The number must be large enough for the table to be read in
    // parts; the cases below place their faults by it.
    const QString districts = "WITH RECURSIVE n(d) AS (SELECT 80000 UNION ALL SELECT d + 1 FROM n WHERE d < 80599) ";
    // The districts are LEAs of the county: rows of an LEA the list lacks are refused.
    const auto listDistricts = [&districts](tv::Connection& working) {
        // Copies the sample's row of district 72610 once for each number, keeping the number in
        // the extra column tv_d. The copies then take it as their district and lose the column, so
        // that SELECT * fits qor_leas again. This way the columns of the LEA list need not be
        // named.
        working.execute("CREATE TEMP TABLE many AS " + districts
                        + "SELECT l.*, d AS tv_d FROM qor_leas l, n WHERE l.FISCAL_YEAR = 2003 AND l.SCHOOL_DISTRICT_ID = "
                          "72610 AND l.SCHOOL_ID = 0");
        for (const char* statement : {"UPDATE many SET SCHOOL_DISTRICT_ID = tv_d", "ALTER TABLE many DROP COLUMN tv_d",
                                      "INSERT INTO qor_leas SELECT * FROM many", "DROP TABLE many"})
            working.execute(statement);
    };
    listDistricts(c);
    // The figure is the district's number modulo 97, which gives 72 for 80000 and 89 for 80599.
    // Neighbouring rows thus differ, and after the import each figure can be checked against its
    // own row; a mix-up between parts would show.
    const QStringList sql{
        districts + "INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                    "FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE) SELECT 2003, 2, 57, d, 0, "
                    "21, 1, 0, '2003-11-04T10:00:00', '2003-11-04T09:00:00' FROM n",
        districts + "INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                    "SCHOOL_ID) SELECT 'ATT_SD', 2003, 2, 57, d, 0 FROM n",
        districts + "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                    "ELEM_REGSCHL_KINDER) SELECT 2003, 2, 57, d, 0, d % 97 FROM n"};
    const QString good = handMade("parts", kBase + QStringList{"ATT_SD"}, sql);
    const auto row = [](int district) {
        return QString("ATT_SD, row FISCAL_YEAR 2003, PERIOD_ID 2, COUNTY_ID 57, SCHOOL_DISTRICT_ID %1, SCHOOL_ID 0")
            .arg(district);
    };
    struct Case {
        const char* name;
        QStringList change;
        QStringList said;  // parts of the refusal
    };
    // Where two rows are faulty the lower district is expected, though the statement names the
    // higher one first: 80340 before 80590, and 80300 before 80480. A later part that is done
    // sooner must not win. The duplicate case rebuilds the table without its primary key, as
    // otherwise the second 80000 could not be stored.
    const Case cases[] = {
        {"figures out of their box in two later parts",
         {"UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 1e308 WHERE SCHOOL_DISTRICT_ID IN (80590, 80340)"},
         {row(80340) + ", column ELEM_REGSCHL_KINDER", "the form's box"}},
        {"a text among figures in the last part",
         {"UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 'many' WHERE SCHOOL_DISTRICT_ID = 80590"},
         {"ATT_SD.ELEM_REGSCHL_KINDER holds a value unfit for its type"}},
        {"a key of the first part held again in the last",
         {"CREATE TABLE loose AS SELECT * FROM ATT_SD", "DROP TABLE ATT_SD", "ALTER TABLE loose RENAME TO ATT_SD",
          "UPDATE ATT_SD SET SCHOOL_DISTRICT_ID = 80000 WHERE SCHOOL_DISTRICT_ID = 80599"},
         {row(80000), "2 times"}},
        {"a changed figure in a middle part, its key left",
         {"UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 1000 WHERE SCHOOL_DISTRICT_ID IN (80480, 80300)"},
         {row(80300) + ": the row's key is"}},
        {"a status row of another period in the last part",
         {"UPDATE LEA_FORMS_STATUS SET PERIOD_ID = 1 WHERE SCHOOL_DISTRICT_ID = 80590"},
         {"A status row is of another period or year"}},
    };
    const QByteArray before = bytesOf(db->path());
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString file = altered(good, QString("parts-%1").arg(++n), [&k](tv::Connection& f) {
            for (const QString& statement : k.change)
                f.execute(statement);
        });
        ImportRun run(c, countyOffice(), kPassword);
        EXPECT_FALSE(run.bDatabaseValid(file));
        for (const QString& part : k.said)
            EXPECT_TRUE(run.refusal().contains(part)) << run.refusal().toStdString() << "\n  lacks " << part.toStdString();
        EXPECT_EQ(bytesOf(db->path()), before);
    }
    // The unchanged file goes through the same connection that has just seen five refusals, so
    // anything one of them left behind, such as an attached copy, would show here.
    ImportRun run(c, countyOffice(), kPassword);
    run.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(run.bDatabaseValid(good)) << run.refusal().toStdString();
    QString log;
    run.ImportCertified(log, kImported);
    EXPECT_TRUE(log.contains("Number of Records Copied = 600\r\n")) << log.toStdString();
    EXPECT_EQ(c.scalar("SELECT count(*) FROM ATT_SD WHERE SCHOOL_DISTRICT_ID >= 80000").toInt(), 600);
    // Every row arrives with its figure and key, and every district's status row with the
    // certificate its file row gives, also where the file holds its rows in another order.
    const QString stored = "SELECT count(*), sum(ELEM_REGSCHL_KINDER = SCHOOL_DISTRICT_ID % 97) FROM ATT_SD WHERE "
                           "SCHOOL_DISTRICT_ID >= 80000";
    // Counts the districts whose status row carries the checksum of their own row's key. The join
    // is over the five columns that name an LEA in a period, so a certificate written to the
    // neighbouring district would not be counted. 600 means each one agrees.
    const auto certificateOf = [](tv::Connection& db) {
        int agree = 0;
        tv::Recordset rows = db.query("SELECT a.CERT_KEY, s.CERTIFICATE_NUMBER FROM ATT_SD a JOIN LEA_FORMS_STATUS s USING "
                                      "(FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) WHERE s.FORM_NO = "
                                      "21 AND a.SCHOOL_DISTRICT_ID >= 80000 AND s.NUM_RECORD = 1");
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            agree += clsMyCRC32().GetCRC32(QString::number(rows.value(0).toLongLong())) == rows.value(1).toLongLong();
        return agree;
    };
    EXPECT_EQ(scalarText(stored), "600");
    tv::Recordset both = c.query(stored);
    both.moveFirst();
    EXPECT_EQ(both.value(1).toInt(), 600);
    EXPECT_EQ(certificateOf(c), 600);
    // The rows are taken out and put back with the highest district first; the helper table is
    // temporary and does not become part of the file. Keys and certificates stay valid, as no
    // value changes.
    const QString reversed = altered(good, "parts-reversed", [](tv::Connection& f) {
        f.execute("CREATE TEMP TABLE r AS SELECT * FROM ATT_SD");
        f.execute("DELETE FROM ATT_SD");
        f.execute("INSERT INTO ATT_SD SELECT * FROM r ORDER BY SCHOOL_DISTRICT_ID DESC");
    });
    // A fresh database takes the place of the one above, and c no longer names a living connection
    // from here on; the rest of the test goes through db->connection().
    db.emplace();
    listDistricts(db->connection());
    ImportRun again(db->connection(), countyOffice(), kPassword);
    again.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(again.bDatabaseValid(reversed)) << again.refusal().toStdString();
    again.ImportCertified(log, kImported);
    tv::Recordset reversedRows = db->connection().query(stored);
    reversedRows.moveFirst();
    EXPECT_EQ(reversedRows.value(1).toInt(), 600);
    EXPECT_EQ(certificateOf(db->connection()), 600);
}

TEST_F(ImportCertifiedTest, AFileTableLackingAColumnIsRefusedAndLeavesTheConnectionAsItWas)
{
    // The fault: a file without CERT_KEY and a figure, its certificates 0, was taken as an overwrite:
    // the stored row kept its old figure and key beside the new figures, and its status row was
    // certified from that stale key. With CERT_KEY there, the same file was refused only by
    // accident ("The file's copy could not be read").
    const QString good = districtFile();
    db.emplace();
    auto& c = db->connection();
    // The stored row has figures the file does not have: 33 for the grades 1 to 3, which the file
    // leaves empty, and the key 5, which its values do not give. If anything of it survived an
    // overwrite, one of these would be seen.
    c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER, "
              "ELEM_REGSCHL_GRADE1TO3, CERT_KEY) VALUES (2003, 2, 57, 72610, 0, 90, 33, 5)");
    // Drops the named columns and, unless told otherwise, sets the recorded certificates to 0. One
    // case keeps the certificate, which shows that the missing column is refused whether or not
    // the certificate could have told of it.
    const auto dropping = [](const QStringList& columns, bool keepCertificate = false) {
        return [columns, keepCertificate](tv::Connection& f) {
            for (const QString& column : columns)
                f.execute("ALTER TABLE ATT_SD DROP COLUMN " + column);
            if (!keepCertificate)
                f.execute("UPDATE EXPORT_FILE_INFO SET CERTIFICATE = 0");
        };
    };
    struct Case {
        const char* name;
        std::function<void(tv::Connection&)> change;
        const char* lacked;
    };
    // In the last case two columns are missing and the figure is the one named, though CERT_KEY
    // was dropped first: the order in which they went does not decide which is told.
    const Case cases[] = {
        {"a figure", dropping({"ELEM_REGSCHL_KINDER"}), "ELEM_REGSCHL_KINDER"},
        {"a figure, the certificate as exported", dropping({"ELEM_REGSCHL_KINDER"}, true), "ELEM_REGSCHL_KINDER"},
        {"CERT_KEY", dropping({"CERT_KEY"}), "CERT_KEY"},
        {"a figure and CERT_KEY", dropping({"CERT_KEY", "ELEM_REGSCHL_GRADE1TO3"}), "ELEM_REGSCHL_GRADE1TO3"},
    };
    const QByteArray before = bytesOf(db->path());
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString name = QString("lacking-%1").arg(++n);
        const QString file = altered(good, name, k.change);
        ImportRun run(c, countyOffice(), kPassword);
        run.ask = [](const QString&, const QString&) { return 1; };
        EXPECT_FALSE(run.bDatabaseValid(file));
        EXPECT_EQ(run.refusal().toStdString(),
                  (name + " cannot be imported: ATT_SD: it lacks the column " + k.lacked).toStdString());
        EXPECT_TRUE(run.copyPath().isEmpty());
        EXPECT_EQ(c.transactionDepth(), 0);
        EXPECT_EQ(bytesOf(db->path()), before) << "nothing is stored";
        // While a run works, its private copy is attached to the shared connection as tv_file. A
        // refused run has to detach it, or the next run could not attach its own under that name.
        EXPECT_FALSE(c.scalar("SELECT 1 FROM pragma_database_list WHERE name = 'tv_file'").isValid()) << "the copy is detached";
    }
    // The same connection imports the next file as if nothing had happened.
    ImportRun next(c, countyOffice(), kPassword);
    next.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(next.bDatabaseValid(good)) << next.refusal().toStdString();
    QString log;
    next.ImportCertified(log, kImported);
    EXPECT_TRUE(log.contains("Number of Records Overwritten = 1\r\n")) << log.toStdString();
    // The figure is the file's 120, and nothing follows the colon: the 33 stored before is gone,
    // because an overwritten row takes the file's empty values too.
    EXPECT_EQ(scalarText("SELECT ELEM_REGSCHL_KINDER || ':' || coalesce(ELEM_REGSCHL_GRADE1TO3, '') FROM ATT_SD WHERE "
                         "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72610"),
              "120.0:");
}

TEST_F(ImportCertifiedTest, AQuestionHandlerThatWritesIsMetByTheWrite)
{
    // BRL_SD_CSP_NEW of 72610 holds nothing here when its group is looked at; the next group's
    // question stores two of its rows on the same connection, one of a key the file holds and one
    // the file lacks. The fault: a count kept from the look (the connection's own commit left the
    // data version as it was) skipped the removal and the conflict clause. The write
    // finds the rows the group was not asked about and refuses the file.
    db.emplace();
    auto& c = db->connection();
    const QString where = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72610";
    c.execute("DELETE FROM ATT_SD" + where);
    c.execute("DELETE FROM BRL_SD_CSP_NEW" + where);
    c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER) "
              "VALUES (2003, 2, 57, 72610, 0, 7)");
    // 'att_sd' sorts after 'BRL_SD_CSP_NEW': its question comes second.
    QStringList sql = certified("BRL_SD_CSP_NEW", 24, 72610) + certified("att_sd", 21, 72610);
    sql << "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER) "
           "VALUES (2003, 2, 57, 72610, 0, 50)"
        << "INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
           "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, FRACTION_IN_SESSION, NO_CLASSES_SIZE) VALUES "
           "(2003, 2, 57, 72610, 0, 'K', 1, 80, 3, 4)";
    const QString file = handMade("written-meanwhile", kBase + QStringList{"ATT_SD", "BRL_SD_CSP_NEW"}, sql);
    ImportRun run(c, countyOffice(), kPassword);
    QStringList questions;
    // The two rows go in during the first question, over the very connection the run uses. K has
    // the key of the file's row and F has one the file lacks, so both ways of meeting a row in the
    // write are covered.
    run.ask = [&](const QString& text, const QString&) {
        if (questions.isEmpty())
            c.execute("INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
                      "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, FRACTION_IN_SESSION, NO_CLASSES_SIZE) VALUES "
                      "(2003, 2, 57, 72610, 0, 'K', 1, 80, 3, 2), (2003, 2, 57, 72610, 0, 'F', 1, 90, 3, 2)");
        questions << text;
        return 6;
    };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    EXPECT_FALSE(run.ImportCertified(log, kImported));
    // One question, for ATT_SD. The other group had no rows when it was looked at and so was not
    // asked about, which is exactly why its new rows must stop the import.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(run.refusal().endsWith("BRL_SD_CSP_NEW, LEA 72610 0000000: A row of this LEA was stored by someone else "
                                       "while the questions were asked; nothing was imported."))
        << run.refusal().toStdString();
    // Both rows are as the handler stored them: K keeps its 2 classes and does not get the file's
    // 4. The attendance figure below stays 7 as well, although its question was answered with yes,
    // since a refusal at the write takes the file whole.
    EXPECT_EQ(scalarText("SELECT group_concat(GRADE || ':' || AVG_CLASS_ENROLL_SIZE || ':' || NO_CLASSES_SIZE) FROM "
                         "(SELECT * FROM BRL_SD_CSP_NEW" + where + " ORDER BY GRADE)"),
              "F:90.0:2.0,K:80.0:2.0");
    EXPECT_EQ(scalarText("SELECT group_concat(ELEM_REGSCHL_KINDER) FROM ATT_SD" + where), "7.0");
}

TEST_F(ImportCertifiedTest, AStaleCopyRemovalRacingARunLeavesTheRunsCopy)
{
    // The fault: a removal in the moment between the folder's making and its lock took the folder.
    const QString file = districtFile();
    db.emplace();
    ImportRun run(db->connection(), countyOffice(), kPassword);
    run.ask = [](const QString&, const QString&) { return 6; };
    int raced = 0;
    // The removal is started at two moments from inside the run: when the folder has just been
    // made, and while a group is being written. Counting them makes sure that both stages were
    // really reached; a renamed stage would otherwise let the test pass without a race.
    run.faultHook = [&](const QString& stage) {
        if (stage == QLatin1String("copy folder") || stage == QLatin1String("group")) {
            ImportRun::removeStaleCopies();
            ++raced;
        }
    };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    ImportRun::removeStaleCopies();
    EXPECT_TRUE(QFileInfo::exists(run.copyPath()));
    QString log;
    run.ImportCertified(log, kImported);
    EXPECT_EQ(raced, 2);
    EXPECT_EQ(db->connection()
                  .scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                          "SCHOOL_DISTRICT_ID = 72610")
                  .toInt(),
              120);
}

TEST_F(ImportCertifiedTest, DatesSpeltTheOlderWayArriveWithTheSendersValuesKeysAndCertificate)
{
    // The fault: the import rewrote "08/25/2003" as "2003-08-25" and keyed the row anew, so the
    // receiver's certificate differed from the sender's.
    db.emplace();
    auto& c = db->connection();
    const QString lea = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 "
                        "AND SCHOOL_ID = 5730037";
    // The school's stored rows are removed from both tables, so the import finds nothing to ask
    // about and no handler is set.
    c.execute("DELETE FROM AttCsBgCoe" + lea);
    c.execute("DELETE FROM AttCsBgCoeAda" + lea);
    QStringList sql = certified("ATTCSBGCOE", 49, 10577, 5730037);
    sql << "INSERT INTO AttCsBgCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Dater, "
           "Grades9to12Elementary) VALUES (2003, 2, 57, 10577, 5730037, '08/25/2003', 32.5)"
        << "INSERT INTO AttCsBgCoeAda (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
           "RES_SCHOOL_DISTRICT_ID, Grades9to12High) VALUES (2003, 2, 57, 10577, 5730037, 57, 72610, 20)";
    const QString file = handMade("older-dates", kBase + QStringList{"AttCsBgCoe", "AttCsBgCoeAda"}, sql);
    // What the sender's rows say of themselves.
    QString sentKey, sentCertificate;
    {
        // Opens the finished file once more and reads the key and certificate that handMade gave
        // it, instead of working them out here. What the receiver stores is thus compared with
        // what the file really says.
        const QString plain = files.filePath("older-dates.read");
        ExchangeFile::open(file, plain, kPassword);
        tv::Connection f(plain);
        f.open();
        sentKey = f.scalar("SELECT Dater || ':' || CERT_KEY FROM AttCsBgCoe").toString();
        sentCertificate = f.scalar("SELECT CERTIFICATE FROM EXPORT_FILE_INFO").toString();
        f.close();
    }
    ImportRun run(c, countyOffice(), kPassword);
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    run.ImportCertified(log, kImported);
    // Makes sure that the file still has the date in the older spelling. Had it been rewritten
    // while the file was made, the comparison below would hold without proving anything.
    EXPECT_TRUE(sentKey.startsWith("08/25/2003:")) << sentKey.toStdString();
    // Date and key are compared together: the key covers the date's text, so rewriting 08/25/2003
    // as 2003-08-25 would change the key and, through it, the certificate checked next.
    EXPECT_EQ(scalarText("SELECT Dater || ':' || CERT_KEY FROM AttCsBgCoe" + lea), sentKey);
    EXPECT_EQ(scalarText("SELECT CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS" + lea + " AND FORM_NO = 49"), sentCertificate);
}

TEST_F(ImportCertifiedTest, TheQuestionComesWhenAnyRowOfTheGroupIsStored)
{
    // The fault: only a stored first row asked: the first district was written unasked.
    db.emplace();
    auto& c = db->connection();
    c.execute("DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID IN (72610, 72620)");
    // Only the second district of the file has a row here. The group as a whole still has to be
    // asked about, once, before the first district is written.
    c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "ELEM_REGSCHL_KINDER) VALUES (2003, 2, 57, 72620, 0, 7)");
    QStringList sql = certified("ATT_SD", 21, 72610) + certified("ATT_SD", 21, 72620);
    for (qint64 d : {72610, 72620})
        sql << QString("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                       "ELEM_REGSCHL_KINDER) VALUES (2003, 2, 57, %1, 0, 50)")
                   .arg(d);
    const QString file = handMade("two-districts", kBase + QStringList{"ATT_SD"}, sql);
    // No comes first because it leaves the database as it was, so that the second turn meets the
    // same stored row. The other way round, the second run would find both districts stored.
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        ImportRun run(c, countyOffice(), kPassword);
        int asked = 0;
        run.ask = [&](const QString&, const QString&) { return ++asked, answer; };
        ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
        QString log;
        run.ImportCertified(log, kImported);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(scalarText("SELECT group_concat(SCHOOL_DISTRICT_ID || ':' || ELEM_REGSCHL_KINDER) FROM (SELECT * FROM "
                             "ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID IN (72610, 72620) "
                             "ORDER BY 4)"),
                  answer == 7 ? "72620:7.0" : "72610:50.0,72620:50.0");
        // With yes, district 72610 is new and counts as copied, and 72620 replaces its 7 and
        // counts as overwritten. With no, neither is written, also not the one that had nothing to
        // lose.
        EXPECT_TRUE(log.contains(answer == 7 ? "Program Skipped." : "Number of Records Copied = 1\r\n\t"
                                                                    "Number of Records Overwritten = 1"))
            << log.toStdString();
    }
}

TEST_F(ImportCertifiedTest, RowsAnotherUserStoresOrRemovesWhileAQuestionIsOpenRefuseTheFile)
{
    // Form 21 of 72620 is looked up before the question of form 24 of 72610 is answered; while
    // that question is open another user stores a row of form 21 there, or removes the one it
    // held. The fault: the write went over what the look had found: the stored row was overwritten
    // without the question it was owed.
    const QString where = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID IN (72610, 72620)";
    QStringList sql = certified("ATT_SD", 21, 72620) + certified("BRL_SD_CSP_NEW", 24, 72610);
    sql << "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER) "
           "VALUES (2003, 2, 57, 72620, 0, 50)"
        << "INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
           "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, FRACTION_IN_SESSION, NO_CLASSES_SIZE) VALUES "
           "(2003, 2, 57, 72610, 0, 'K', 1, 80, 3, 4)";
    // This first database serves handMade alone, which reads the table definitions from it. Each
    // case below starts with a fresh one.
    db.emplace();
    const QString file = handMade("committed-meanwhile", kBase + QStringList{"ATT_SD", "BRL_SD_CSP_NEW"}, sql);
    const QString insert = "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                           "ELEM_REGSCHL_KINDER) VALUES (2003, 2, 57, 72620, 0, 7)";
    struct Case {
        const char* name;
        bool storedBefore;     // form 21 of 72620 holds a row when it is looked up
        const char* meanwhile;  // what the other user does while the question is open
        const char* said;
    };
    // An empty statement stands for the insert shared with the set-up. The two cases get different
    // words: a row that appeared where the LEA held none, and stored rows that are no longer what
    // they were when the user was asked.
    const Case cases[] = {
        {"a row stored", false, "", "A row of this LEA was stored by someone else while the questions were asked; nothing "
                                    "was imported."},
        {"the rows removed", true, "DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620",
         "The stored rows of this LEA were changed by someone else while the questions were asked; nothing was imported."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        db.emplace();
        auto& c = db->connection();
        c.execute("DELETE FROM ATT_SD" + where);
        c.execute("DELETE FROM BRL_SD_CSP_NEW" + where);
        c.execute("INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
                  "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, FRACTION_IN_SESSION, NO_CLASSES_SIZE) VALUES "
                  "(2003, 2, 57, 72610, 0, 'K', 1, 90, 3, 2)");
        if (k.storedBefore)
            c.execute(insert);
        ImportRun run(c, countyOffice(), kPassword);
        QStringList questions;
        QByteArray meanwhile;
        // The other user acts during the first question, whichever group that is. When form 21
        // holds a row it is asked about first, so the row is removed while its own question is
        // open; otherwise the first question is that of form 24, and form 21 has been found empty
        // by then.
        run.ask = [&](const QString& text, const QString&) {
            questions << text;
            if (questions.size() == 1) {
                // A connection of its own to the same file stands for the other user. Its write
                // goes through while the question is open, so the run keeps no lock on the
                // database while it waits for an answer.
                tv::Connection other(c.path());
                other.open();
                other.execute(*k.meanwhile ? QString(k.meanwhile) : insert);
                other.close();
                // The bytes are taken after the other user's write and are what the database must
                // still hold at the end; bytes from before the import would differ even if the run
                // wrote nothing.
                meanwhile = bytesOf(c.path());
            }
            return 6;
        };
        ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
        QString log;
        EXPECT_FALSE(run.ImportCertified(log, kImported));
        EXPECT_EQ(run.refusal().toStdString(),
                  (QString("committed-meanwhile cannot be imported: ATT_SD, LEA 72620 0000000: ") + k.said).toStdString());
        EXPECT_EQ(questions.size(), k.storedBefore ? 2 : 1);
        EXPECT_TRUE(log.isEmpty()) << log.toStdString();
        EXPECT_EQ(bytesOf(c.path()), meanwhile) << "nothing is written";
        EXPECT_EQ(c.transactionDepth(), 0);
        EXPECT_TRUE(run.copyPath().isEmpty());
    }
}

TEST_F(ImportCertifiedTest, AnyChangeAnotherProcessMakesToTheAskedRowsRefusesTheFileWhole)
{
    // The file holds form 21 (replaced) or form 24 (merged) of 72620 and 72630; 72620 holds a row
    // here, so the group is asked about, and while the question is open another process changes
    // a stored row, or removes or adds one LEA's rows while the other keeps its own. The fault: the
    // write looked again only whether the group held any row: all three were overwritten
    // without a word.
    const QString where = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID IN (72620, 72630)";
    // Describes a form so that the cases below can be run for each in turn. columns, fileRow and
    // storedRow have to name the same fields in the same order, since they are put together into
    // one INSERT after the five values that name the LEA.
    struct Form {
        const char* group;
        int number;
        const char* table;
        const char* columns;  // of a row, the LEA's five first
        const char* fileRow;  // values after the LEA's
        const char* storedRow;
        const char* change;   // an update of one stored value
    };
    const Form forms[] = {
        {"ATT_SD", 21, "ATT_SD", "ELEM_REGSCHL_KINDER", "50", "7", "ELEM_REGSCHL_KINDER = 8"},
        {"BRL_SD_CSP_NEW", 24, "BRL_SD_CSP_NEW",
         "GRADE, FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, FRACTION_IN_SESSION, NO_CLASSES_SIZE", "'K', 1, 80, 3, 4",
         "'K', 1, 90, 3, 2", "NO_CLASSES_SIZE = 3"},
    };
    const QString stored = "The stored rows of this LEA were changed by someone else while the questions were asked; "
                           "nothing was imported.";
    const QString added = "A row of this LEA was stored by someone else while the questions were asked; nothing was "
                          "imported.";
    struct Case {
        const char* name;
        bool both;            // 72630 holds a row when the group is looked up, as 72620 always does
        const char* meanwhile;  // the other process's statement, of the form's {table}, {columns}, {change} and {row}
        qint64 named;         // the LEA the refusal names
        bool none;            // that LEA held no rows when asked
    };
    // The words in braces are filled in for the form at hand. In the first two cases both LEAs
    // hold rows when asked; in the third 72630 holds none. One LEA is changed each time and the
    // other left alone, so a look at the group as a whole would notice nothing.
    const Case cases[] = {
        {"a stored row changed", true, "UPDATE {table} SET {change} WHERE SCHOOL_DISTRICT_ID = 72620", 72620, false},
        {"one LEA's rows removed", true, "DELETE FROM {table} WHERE SCHOOL_DISTRICT_ID = 72630", 72630, false},
        {"one LEA's rows added", false, "INSERT INTO {table} ({columns}) VALUES (2003, 2, 57, 72630, 0, {row})", 72630,
         true},
    };
    for (const Form& form : forms) {
        const QString columns = QString("FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ") + form.columns;
        const auto insert = [&](qint64 district, const char* values) {
            // Table and columns are filled in by one call, then the district, then the values. The
            // filled-in texts contain no percent signs that a later call could take for a place of
            // its own.
            return QString("INSERT INTO %1 (%2) VALUES (2003, 2, 57, %3, 0, %4)").arg(form.table, columns).arg(district).arg(values);
        };
        QStringList sql = certified(form.group, form.number, 72620) + certified(form.group, form.number, 72630);
        sql << insert(72620, form.fileRow) << insert(72630, form.fileRow);
        db.emplace();
        const QString file = handMade(QString("recheck-%1").arg(form.group), kBase + QStringList{form.table}, sql);
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(form.group) + ": " + k.name);
            db.emplace();
            auto& c = db->connection();
            c.execute(QString("DELETE FROM %1").arg(form.table) + where);
            c.execute(insert(72620, form.storedRow));
            if (k.both)
                c.execute(insert(72630, form.storedRow));
            const QByteArray before = bytesOf(c.path());
            ImportRun run(c, countyOffice(), kPassword);
            int asked = 0;
            QByteArray meanwhile;
            run.ask = [&](const QString&, const QString&) {
                ++asked;
                QProcess other;
                const QString statement = QString(k.meanwhile)
                                              .replace("{table}", form.table)
                                              .replace("{columns}", columns)
                                              .replace("{change}", form.change)
                                              .replace("{row}", form.storedRow);
                // Runs the sqlite3 program, so the change really comes from another process and
                // not from a second connection in this one. It waits up to 5 seconds for a lock,
                // and half a minute at most is allowed for the whole command.
                other.start("/usr/bin/sqlite3", {"-cmd", ".timeout 5000", c.path(), statement});
                EXPECT_TRUE(other.waitForFinished(30000));
                EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
                meanwhile = bytesOf(c.path());
                // Shows that the statement changed something. If it had matched no row, the
                // comparison with these bytes at the end of the case would prove nothing.
                EXPECT_NE(meanwhile, before) << "the other process wrote";
                return 6;
            };
            ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
            QString log;
            EXPECT_FALSE(run.ImportCertified(log, kImported));
            EXPECT_EQ(asked, 1);
            // The form's name fills both places marked %1, because it is part of the file's name
            // and also the table the refusal names. The LEA must be the one that was changed, even
            // though both belong to the same group.
            EXPECT_EQ(run.refusal().toStdString(), QString("recheck-%1 cannot be imported: %1, LEA %2 0000000: %3")
                                                       .arg(form.group)
                                                       .arg(k.named)
                                                       .arg(k.none ? added : stored)
                                                       .toStdString());
            EXPECT_TRUE(log.isEmpty()) << log.toStdString();
            EXPECT_EQ(bytesOf(c.path()), meanwhile) << "nothing is written";
            EXPECT_EQ(c.transactionDepth(), 0);
        }
    }
}

TEST_F(ImportCertifiedTest, ReplacedFormsKeepExactlyTheFilesRowsAndMergedFormsKeepTheirOwn)
{
    // The fault: rows the file lacked stayed beside the certified ones, and a grade "F" row was
    // looked up without its further key columns, so another row of the district was overwritten.
    db.emplace();
    auto& c = db->connection();
    for (const char* t : {"Gate", "BRL_SD_CSP_NEW", "BRL_SD_NSCHS_ADA"})
        c.execute(QString("DELETE FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72610").arg(t));
    // In each of the three tables the stored rows overlap with the file's in part. Gate holds a
    // school row the file lacks, the class sizes hold a row with FULL_PERIOD 0 it lacks, and the
    // third table holds school 5730094, which the file does not name. The first two forms must
    // lose theirs and the third must keep it.
    c.execute("INSERT INTO Gate VALUES (2003, 2, 57, 72610, 0, 0, 1), (2003, 2, 57, 72610, 5730099, 0, 1)");
    c.execute("INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
              "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, FRACTION_IN_SESSION, NO_CLASSES_SIZE) VALUES "
              "(2003, 2, 57, 72610, 0, 'F', 0, 100, 4, 1), (2003, 2, 57, 72610, 0, 'F', 1, 90, 3, 2)");
    c.execute("INSERT INTO BRL_SD_NSCHS_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "HIGH_ADA) VALUES (2003, 2, 57, 72610, 5730094, 11), (2003, 2, 57, 72610, 5730102, 12)");
    // The merged form starts with 2 records, 3 errors, 1 warning and a check date, so it can be
    // seen which of these the import changes and which it leaves.
    c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
              "NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE) VALUES (2003, 2, 57, 72610, 0, 110, 2, 3, 1, "
              "'2003-10-01T00:00:00')");
    QStringList sql = certified("GATE", 28, 72610) + certified("BRL_SD_CSP_NEW", 24, 72610)
                      + certified("BRL_SD_NSCHS_ADA", 110, 72610);
    sql << "INSERT INTO Gate VALUES (2003, 2, 57, 72610, 0, -1, 5)"
        << "INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
           "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, FRACTION_IN_SESSION, NO_CLASSES_SIZE) VALUES "
           "(2003, 2, 57, 72610, 0, 'F', 1, 90, 3, 7)"
        << "INSERT INTO BRL_SD_NSCHS_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, HIGH_ADA) "
           "VALUES (2003, 2, 57, 72610, 5730102, 20), (2003, 2, 57, 72610, 5730110, 30)";
    const QString file = handMade("replace-merge", kBase + QStringList{"Gate", "BRL_SD_CSP_NEW", "BRL_SD_NSCHS_ADA"}, sql);
    ImportRun run(c, countyOffice(), kPassword);
    run.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    run.ImportCertified(log, kImported);
    const QString where = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72610";
    // School 5730099 is gone from Gate and the row of school 0 carries the file's value. For the
    // class sizes below, the one row left is that with FULL_PERIOD 1 and 7 classes in place of 2.
    EXPECT_EQ(scalarText("SELECT group_concat(SCHOOL_ID || ':' || GateParticipation) FROM Gate" + where), "0:-1");
    EXPECT_EQ(scalarText("SELECT group_concat(FULL_PERIOD || ':' || NO_CLASSES_SIZE) FROM BRL_SD_CSP_NEW" + where), "1:7.0");
    EXPECT_EQ(scalarText("SELECT group_concat(SCHOOL_ID || ':' || HIGH_ADA) FROM (SELECT * FROM BRL_SD_NSCHS_ADA" + where +
                         " ORDER BY SCHOOL_ID)"),
              "5730094:11.0,5730102:20.0,5730110:30.0");
    // Gives record count, error count, check date and modified date of the district's status row
    // for a form, with a dash for no check. The merged form ends as 3:3:-: followed by the
    // import's moment: three rows counted, the 3 errors kept and the check cleared.
    const auto status = [&](int form) {
        return scalarText("SELECT NUM_RECORD || ':' || NUM_ERROR || ':' || ifnull(LAST_EDIT_CHECK_DATE, '-') || ':' || "
                          "LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS" + where + " AND SCHOOL_ID = 0 AND FORM_NO = ?",
                          {form});
    };
    // Every working row the replaced forms lost is named in the log.
    EXPECT_TRUE(log.contains("\tRecord Removed: Gate: FISCAL_YEAR 2003, PERIOD_ID 2, COUNTY_ID 57, SCHOOL_DISTRICT_ID "
                             "72610, SCHOOL_ID 5730099"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("\tRecord Removed: BRL_SD_CSP_NEW: FISCAL_YEAR 2003, PERIOD_ID 2, COUNTY_ID 57, "
                             "SCHOOL_DISTRICT_ID 72610, SCHOOL_ID 0, GRADE F, FULL_PERIOD 0"))
        << log.toStdString();
    EXPECT_EQ(log.count("Record Removed"), 2) << log.toStdString();
    EXPECT_EQ(status(28), "1:0:2003-11-04T10:00:00:2003-11-04T09:00:00");
    EXPECT_EQ(status(24), "1:0:2003-11-04T10:00:00:2003-11-04T09:00:00");
    // Merged into rows already here: all three counted, to be checked again, its counts kept.
    EXPECT_EQ(status(110), "3:3:-:2003-12-02T14:30:00");
}

TEST_F(ImportCertifiedTest, AMergedFormOfSeveralDistrictsTakesEachDistrictsOwnState)
{
    // The districts of one form are written together: only the district that already held rows
    // is to be checked again; the other takes the file's certified state.
    db.emplace();
    auto& c = db->connection();
    const QString where = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID IN (72610, 72620)";
    c.execute("DELETE FROM BRL_SD_NSCHS_ADA" + where);
    c.execute("DELETE FROM LEA_FORMS_STATUS" + where + " AND FORM_NO = 110");
    // District 72610 holds one row, of a school the file does not name, and 72620 holds none.
    // Nothing in the file meets a stored key, so the log has 3 copied and 0 overwritten although
    // one district is merged.
    c.execute("INSERT INTO BRL_SD_NSCHS_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, HIGH_ADA) "
              "VALUES (2003, 2, 57, 72610, 5730094, 11)");
    QStringList sql = certified("BRL_SD_NSCHS_ADA", 110, 72610) + certified("BRL_SD_NSCHS_ADA", 110, 72620);
    sql << "INSERT INTO BRL_SD_NSCHS_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, HIGH_ADA) "
           "VALUES (2003, 2, 57, 72610, 5730102, 20), (2003, 2, 57, 72620, 5730110, 30), (2003, 2, 57, 72620, 5730111, 31)";
    const QString file = handMade("merged-districts", kBase + QStringList{"BRL_SD_NSCHS_ADA"}, sql);
    ImportRun run(c, countyOffice(), kPassword);
    run.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    run.ImportCertified(log, kImported);
    EXPECT_TRUE(log.contains("Number of Records Copied = 3\r\n\tNumber of Records Overwritten = 0")) << log.toStdString();
    // For 72610 the count is 2, its own row and the one from the file; it has no error count and
    // no check, and its modified date is the import's. For 72620 the count is also 2, but error
    // count, check and modified date are the file's. The import date is the same for both.
    EXPECT_EQ(scalarText("SELECT group_concat(SCHOOL_DISTRICT_ID || ':' || NUM_RECORD || ':' || ifnull(NUM_ERROR, '-') || ':' || "
                         "ifnull(LAST_EDIT_CHECK_DATE, '-') || ':' || LAST_MODIFIED_DATE || ':' || LAST_IMPORT_DATE) "
                         "FROM (SELECT * FROM LEA_FORMS_STATUS" + where + " AND SCHOOL_ID = 0 AND FORM_NO = 110 ORDER BY "
                         "SCHOOL_DISTRICT_ID)")
                  .toStdString(),
              "72610:2:-:-:2003-12-02T14:30:00:2003-12-02T14:30:00,"
              "72620:2:0:2003-11-04T10:00:00:2003-11-04T09:00:00:2003-12-02T14:30:00");
    // Each district's certificate is that of the rows it now holds.
    for (qint64 district : {72610, 72620}) {
        // The certificate is worked out from the rows the working database holds now. For 72610
        // that includes the row it had before, so its certificate cannot be the one the file
        // recorded.
        tv::Recordset rows = c.query("SELECT * FROM BRL_SD_NSCHS_ADA WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                     "SCHOOL_DISTRICT_ID = ?",
                                     {district});
        EXPECT_EQ(c.scalar("SELECT CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                           "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = 110",
                           {district})
                      .toLongLong(),
                  GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), "BRL_SD_NSCHS_ADA")))
            << district;
    }
}

TEST_F(ImportCertifiedTest, AnLeaOfAGroupWithoutRowsInTheFileIsLeftAsItWas)
{
    // The file's rows of a group are matched with its import rows in one pass: an LEA the file
    // holds no rows of is neither certified nor written, whatever its import row records.
    db.emplace();
    auto& c = db->connection();
    const QString where = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID IN (72610, 72620, 72640)";
    c.execute("DELETE FROM ATT_SD" + where);
    c.execute("DELETE FROM LEA_FORMS_STATUS" + where + " AND FORM_NO = 21");
    // District 72620 has a row here and, in the file, a status row and an import row but no row of
    // the form. Taken as a replacement by nothing, the stored 7 would be lost.
    c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER) "
              "VALUES (2003, 2, 57, 72620, 0, 7)");
    QStringList sql = certified("ATT_SD", 21, 72610) + certified("ATT_SD", 21, 72620) + certified("ATT_SD", 21, 72640);
    sql << "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER) "
           "VALUES (2003, 2, 57, 72610, 0, 50), (2003, 2, 57, 72640, 0, 60)";
    const QString sealed = handMade("one-without-rows", kBase + QStringList{"ATT_SD"}, sql);
    // Its import row's certificate says nothing: no rows of it are certified.
    const QString file = altered(sealed, "one-without-rows-2", [](tv::Connection& f) {
        // Set after the file was made by hand, because handMade works the certificates out itself
        // and would overrule a value given in its statements.
        f.execute("UPDATE EXPORT_FILE_INFO SET CERTIFICATE = 12345 WHERE SCHOOL_DISTRICT_ID = 72620");
    });
    ImportRun run(c, countyOffice(), kPassword);
    int asked = 0;
    run.ask = [&](const QString&, const QString&) { return ++asked, 6; };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    run.ImportCertified(log, kImported);
    EXPECT_EQ(asked, 0) << "the stored district has no rows in the file";
    EXPECT_TRUE(log.contains("Number of Records Copied = 2\r\n\tNumber of Records Overwritten = 0")) << log.toStdString();
    // The fault: such an LEA was passed over without a word.
    EXPECT_TRUE(log.contains("\tLEA 72620 0000000: Not Imported, the file holds its status row but none of its rows.\r\n"))
        << log.toStdString();
    EXPECT_EQ(scalarText("SELECT group_concat(SCHOOL_DISTRICT_ID || ':' || ELEM_REGSCHL_KINDER) FROM (SELECT * FROM ATT_SD" +
                         where + " ORDER BY SCHOOL_DISTRICT_ID)"),
              "72610:50.0,72620:7.0,72640:60.0");
    // No status row appears for 72620. Its row in the file claims a record count of 1, which would
    // have been certified here without a row behind it.
    EXPECT_EQ(scalarText("SELECT group_concat(SCHOOL_DISTRICT_ID || ':' || NUM_RECORD) FROM (SELECT * FROM LEA_FORMS_STATUS" +
                         where + " AND FORM_NO = 21 ORDER BY SCHOOL_DISTRICT_ID)"),
              "72610:1,72640:1");
}

// The status row of a form and LEA: certificate, count, check and modified dates, reason, note.
QString statusText(tv::Connection& c, qint64 district, int form)
{
    // Joins the fields with a bar, in the order of the SELECT. The certificate and the record
    // count are not guarded against NULL, and in SQL a NULL makes the whole text NULL, so a status
    // row without one of them is read as an empty text and fails the comparison.
    return c.scalar("SELECT CERTIFICATE_NUMBER || '|' || NUM_RECORD || '|' || ifnull(NUM_ERROR, '-') || '|' || "
                    "ifnull(LAST_EDIT_CHECK_DATE, '-') || '|' || ifnull(LAST_MODIFIED_DATE, '-') || '|' || "
                    "ifnull(LAST_IMPORT_DATE, '-') || '|' || ifnull(PY_REASON_CODE, '-') || '|' || "
                    "ifnull(PY_CORRECTION_NOTE, '-') FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                    "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = ?",
                    {district, form})
        .toString();
}

TEST_F(ImportCertifiedTest, AReplacedFormsStatusRowsTakeTheCertificateOfTheRowsNowHeld)
{
    // A replaced form's working rows of each LEA are, once written, the file's own; the status
    // row's certificate and count are those of the rows the LEA then holds, whatever rows it held
    // before, and its dates, reason and note are the file's as a row set reads them.
    db.emplace();
    const QString where = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID IN (72610, 72620)";
    const auto seed = [&](tv::Connection& c) {
        c.execute("DELETE FROM BRL_SD_CSP_NEW" + where);
        c.execute("DELETE FROM LEA_FORMS_STATUS" + where + " AND FORM_NO = 24");
        // 72610 holds a row the file also holds and one it lacks; 72620 holds nothing.
        c.execute("INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
                  "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, FRACTION_IN_SESSION, NO_CLASSES_SIZE, CERT_KEY) VALUES "
                  "(2003, 2, 57, 72610, 0, 'F', 0, 100, 4, 1, 11), (2003, 2, 57, 72610, 0, 'K', 1, 90, 3, 2, 12)");
    };
    QStringList sql = certified("BRL_SD_CSP_NEW", 24, 72610) + certified("BRL_SD_CSP_NEW", 24, 72620);
    // The rows are mixed on purpose, with the districts and grades out of order, because the
    // import is expected to write them in the order of LEA and key. The last statement gives each
    // status row a reason and a note, which must arrive as well.
    sql << "INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
           "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, FRACTION_IN_SESSION, NO_CLASSES_SIZE) VALUES "
           "(2003, 2, 57, 72620, 0, 'F', 1, 80, 2, 3), (2003, 2, 57, 72610, 0, 'K', 1, 90, 3, 4), "
           "(2003, 2, 57, 72610, 0, 'F', 1, 90, 3, 7), (2003, 2, 57, 72620, 0, 'K', 0, 70, 1, 5)"
        << "UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = 3, PY_CORRECTION_NOTE = 'Recounted'";
    const QString plain = handMade("replaced-status", kBase + QStringList{"BRL_SD_CSP_NEW"}, sql);
    struct Case {
        const char* name;
        QString file;
        QString modified72610;  // the modified date of 72610's status row after the import
        QString reason;
        QString refused;  // the refusal's end, where the file is refused
    };
    // The second case spells values in another way that means the same: a fraction of .000 in the
    // date and 3.0 for the reason. Both must be stored in the plain form, 2003-11-04T09:00:00 and
    // 3. The changed rows are those of 72610 alone.
    const Case cases[] = {
        {"as an export writes it", plain, "2003-11-04T09:00:00", "3", ""},
        // (A reason with a fraction is no reason the dialog offers: it refuses the file.)
        {"a date spelt with its fraction of a second and a reason stored as a real",
         altered(plain, "replaced-status-2",
                 [](tv::Connection& f) {
                     f.execute("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = '2003-11-04T09:00:00.000', "
                               "PY_REASON_CODE = 3.0 WHERE SCHOOL_DISTRICT_ID = 72610");
                 }),
         "2003-11-04T09:00:00", "3", ""},
        // The fault: the rows came in and the status rows were certified from their missing keys.
        {"rows without their keys",
         altered(plain, "replaced-status-3",
                 [](tv::Connection& f) {
                     f.execute("ALTER TABLE BRL_SD_CSP_NEW DROP COLUMN CERT_KEY");
                     f.execute("UPDATE EXPORT_FILE_INFO SET CERTIFICATE = 0");
                 }),
         "", "", "BRL_SD_CSP_NEW: it lacks the column CERT_KEY"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        db.emplace();
        auto& c = db->connection();
        seed(c);
        ImportRun run(c, countyOffice(), kPassword);
        run.ask = [](const QString&, const QString&) { return 1; };
        if (!k.refused.isEmpty()) {
            const QByteArray before = bytesOf(db->path());
            EXPECT_FALSE(run.bDatabaseValid(k.file));
            EXPECT_TRUE(run.refusal().endsWith(k.refused)) << run.refusal().toStdString();
            EXPECT_EQ(bytesOf(db->path()), before);
            continue;
        }
        ASSERT_TRUE(run.bDatabaseValid(k.file)) << run.refusal().toStdString();
        QString log;
        run.ImportCertified(log, kImported);
        // Of the file's four rows, K of 72610 is stored already and is overwritten; its F with
        // FULL_PERIOD 1 and both rows of 72620 are new, which makes 3 copied. The stored F with
        // FULL_PERIOD 0 is not in the file and is named as removed.
        EXPECT_TRUE(log.contains("Number of Records Copied = 3\r\n\tNumber of Records Overwritten = 1\r\n\tRecord Removed: "
                                 "BRL_SD_CSP_NEW: FISCAL_YEAR 2003, PERIOD_ID 2, COUNTY_ID 57, SCHOOL_DISTRICT_ID 72610, "
                                 "SCHOOL_ID 0, GRADE F, FULL_PERIOD 0"))
            << log.toStdString();
        // The row overwritten keeps its place; the rows written anew follow in the order of their
        // LEAs and keys, whatever order the file holds them in.
        EXPECT_EQ(scalarText("SELECT group_concat(r) FROM (SELECT SCHOOL_DISTRICT_ID || GRADE || FULL_PERIOD AS r FROM "
                             "BRL_SD_CSP_NEW" + where + " ORDER BY rowid)"),
                  "72610K1,72610F1,72620F1,72620K0");
        for (qint64 district : {72610, 72620}) {
            SCOPED_TRACE(district);
            tv::Recordset rows = c.query("SELECT * FROM BRL_SD_CSP_NEW WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                         "SCHOOL_DISTRICT_ID = ?",
                                         {district});
            const qint32 certificate = GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), "BRL_SD_CSP_NEW"));
            // Both districts must show 2 records and no errors, whatever they held before. The
            // certificate comes from the rows now stored, so it also proves that the removed row
            // plays no part in it.
            EXPECT_EQ(statusText(c, district, 24),
                      QString("%1|2|0|2003-11-04T10:00:00|%2|2003-12-02T14:30:00|%3|Recounted")
                          .arg(certificate)
                          .arg(district == 72610 ? k.modified72610 : QString("2003-11-04T09:00:00"),
                               district == 72610 ? k.reason : QString("3")));
        }
    }
}

TEST_F(ImportCertifiedTest, KeysAreHeldOnceAsTheirColumnsCompareThem)
{
    // Keys alike but for the case or a trailing blank are two keys where their columns compare
    // as stored, and one where the file's column compares without case.
    db.emplace();
    auto& c = db->connection();
    // The first row has grade F, and the second takes the grade that is filled in, f or F with a
    // blank after it. The other key columns are equal, so the two keys differ in the grade alone.
    const QString rows = "INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
                         "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) VALUES "
                         "(2003, 2, 57, 72610, 0, 'F', 1, 90, 1, 3), (2003, 2, 57, 72610, 0, '%1', 1, 90, 2, 3)";
    const QString lowerCase =
        handMade("grade-f", kBase + QStringList{"BRL_SD_CSP_NEW"}, certified("BRL_SD_CSP_NEW", 24, 72610) << rows.arg("f"));
    const QString blank =
        handMade("grade-blank", kBase + QStringList{"BRL_SD_CSP_NEW"}, certified("BRL_SD_CSP_NEW", 24, 72610) << rows.arg("F "));
    for (const QString& file : {lowerCase, blank}) {
        ImportRun run(c, countyOffice(), kPassword);
        EXPECT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    }
    const QString noCase = altered(lowerCase, "grade-nocase", [](tv::Connection& f) {
        QString create = f.scalar("SELECT sql FROM sqlite_master WHERE name = 'BRL_SD_CSP_NEW'").toString();
        // The primary key has to go before the column is made to compare without case: its index
        // would follow the column, take F and f for one grade and refuse the copy of the rows. The
        // table is built as csp beside the old one and then takes its name.
        create.replace(QRegularExpression(",\\s*PRIMARY KEY \\([^)]*\\)"), "");
        create.replace("\"GRADE\" TEXT(1)", "\"GRADE\" TEXT(1) COLLATE NOCASE");
        create.replace("\"BRL_SD_CSP_NEW\"", "\"csp\"");
        f.execute(create);
        f.execute("INSERT INTO csp SELECT * FROM BRL_SD_CSP_NEW");
        f.execute("DROP TABLE BRL_SD_CSP_NEW");
        f.execute("ALTER TABLE csp RENAME TO BRL_SD_CSP_NEW");
    });
    ImportRun run(c, countyOffice(), kPassword);
    EXPECT_FALSE(run.bDatabaseValid(noCase));
    EXPECT_TRUE(run.refusal().contains("BRL_SD_CSP_NEW, row") && run.refusal().contains("the file holds this key 2 times"))
        << run.refusal().toStdString();
}

TEST_F(ImportCertifiedTest, TheCertificateOfEveryLeaIsMadeAgainWhateverItsNumberOfRows)
{
    // An LEA of one row is certified by its row's key as it is stored, one of several rows by
    // the rows in key order: either way the import row whose certificate differs is named.
    db.emplace();
    auto& c = db->connection();
    QStringList sql;
    for (qint64 district : {72610, 72620}) {
        // Each of the two districts gets one row of ATT_SD and two rows of class sizes, the K
        // before the F. So both ways of making a certificate occur in one file, and the rows of
        // the second kind have to be put in key order first.
        sql += certified("ATT_SD", 21, district) + certified("BRL_SD_CSP_NEW", 24, district);
        sql << QString("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                       "ELEM_REGSCHL_KINDER) VALUES (2003, 2, 57, %1, 0, 12)")
                   .arg(district)
            << QString("INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
                       "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) VALUES "
                       "(2003, 2, 57, %1, 0, 'K', 1, 90, 1, 3), (2003, 2, 57, %1, 0, 'F', 1, 90, 2, 3)")
                   .arg(district);
    }
    const QString good = handMade("certificates", kBase + QStringList{"ATT_SD", "BRL_SD_CSP_NEW"}, sql);
    struct Case {
        const char* name;
        std::function<void(tv::Connection&)> change;
        const char* said;  // empty when taken
    };
    // Where a certificate is changed, it is that of 72620, the second district, by 1. The refusal
    // must name this LEA and this table; the three other certificates still agree. In the last two
    // cases the missing column is told, whether the certificate says 0 or not.
    const Case cases[] = {
        {"as made", [](tv::Connection&) {}, ""},
        {"one row's LEA",
         [](tv::Connection& f) {
             f.execute("UPDATE EXPORT_FILE_INFO SET CERTIFICATE = CERTIFICATE + 1 WHERE FORM_GROUP_NAME = 'ATT_SD' AND "
                       "SCHOOL_DISTRICT_ID = 72620");
         },
         "ATT_SD, LEA 72620 0000000: the rows do not match the certificate they were sent with"},
        {"two rows' LEA",
         [](tv::Connection& f) {
             f.execute("UPDATE EXPORT_FILE_INFO SET CERTIFICATE = CERTIFICATE + 1 WHERE FORM_GROUP_NAME = 'BRL_SD_CSP_NEW' "
                       "AND SCHOOL_DISTRICT_ID = 72620");
         },
         "BRL_SD_CSP_NEW, LEA 72620 0000000: the rows do not match the certificate they were sent with"},
        // The fault: rows without keys certified 0 were taken, and their certificate made of nothing.
        {"rows without keys",
         [](tv::Connection& f) {
             f.execute("ALTER TABLE ATT_SD DROP COLUMN CERT_KEY");
             f.execute("UPDATE EXPORT_FILE_INFO SET CERTIFICATE = 0 WHERE FORM_GROUP_NAME = 'ATT_SD'");
         },
         "ATT_SD: it lacks the column CERT_KEY"},
        {"rows without keys, certified as if they had some",
         [](tv::Connection& f) { f.execute("ALTER TABLE ATT_SD DROP COLUMN CERT_KEY"); },
         "ATT_SD: it lacks the column CERT_KEY"},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QString file = altered(good, QString("certificates-%1").arg(++n), k.change);
        ImportRun run(c, countyOffice(), kPassword);
        EXPECT_EQ(run.bDatabaseValid(file), QString(k.said).isEmpty()) << run.refusal().toStdString();
        EXPECT_TRUE(run.refusal().contains(k.said)) << run.refusal().toStdString();
    }
}

TEST_F(ImportCertifiedTest, InfantFundingBringsItsChildRowsIntoCountAndCertificate)
{
    db.emplace();
    auto& c = db->connection();
    const QString lea = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72610 "
                        "AND SCHOOL_ID = 0";
    for (const char* t : {"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"})
        c.execute(QString("DELETE FROM %1").arg(t) + lea);
    c.execute("DELETE FROM LEA_FORMS_STATUS" + lea + " AND FORM_NO = 102");
    // An allocation row the file does not carry stays: the form merges.
    c.execute("INSERT INTO InfantFundingAllocation (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "SelpaAUDist, SelpaAUDistSchoolId, P1AllocDIS) VALUES (2003, 2, 57, 72610, 0, 72630, 0, 3)");
    QStringList sql = certified("INFANTFUNDING", 102, 72610);
    // The file brings one form row, two allocations and one transfer, which the log counts as 4
    // copied. The allocation for 72630 stored above stays, so the status row must count 5: 1 form
    // row, 3 allocations and 1 transfer.
    sql << "INSERT INTO InfantFunding (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, InAllocDIS) "
           "VALUES (2003, 2, 57, 72610, 0, 12)"
        << "INSERT INTO InfantFundingAllocation (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
           "SelpaAUDist, SelpaAUDistSchoolId, P1AllocDIS) VALUES (2003, 2, 57, 72610, 0, 72610, 0, 1), "
           "(2003, 2, 57, 72610, 0, 72620, 0, 2)"
        << "INSERT INTO InfantFundingTransfer (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TrType, "
           "SelpaAU, SelpaAuSchoolId, SelpaDist, SelpaDistSchoolId, TrDIS) VALUES (2003, 2, 57, 72610, 0, 1, 57500, 0, "
           "72610, 0, 4)";
    const QString file = handMade(
        "infant", kBase + QStringList{"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"}, sql);
    ImportRun run(c, countyOffice(), kPassword);
    run.ask = [](const QString&, const QString&) { return 6; };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    run.ImportCertified(log, kImported);
    EXPECT_TRUE(log.contains("Number of Records Copied = 4\r\n")) << log.toStdString();
    // Made from the working database after the import, in the order form, allocations, transfers.
    // The allocation that was here before takes part, so the certificate differs from the one the
    // file was sent with.
    QVector<qint32> keys;
    for (const char* t : {"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"}) {
        tv::Recordset rows = c.query(QString("SELECT * FROM %1").arg(t) + lea);
        keys << GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), t));
    }
    EXPECT_EQ(c.scalar("SELECT count(*) FROM InfantFundingAllocation" + lea).toInt(), 3);
    EXPECT_EQ(scalarText("SELECT NUM_RECORD || ':' || CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS" + lea +
                         " AND FORM_NO = 102"),
              QString("5:%1").arg(ImportRun::joinedCertificate(keys)))
        << "three allocation rows, one transfer row and the form";
}

TEST_F(ImportCertifiedTest, CountyOfficeCharterBlockGrantBringsItsAllocationRowsIntoCountAndCertificate)
{
    db.emplace();
    auto& c = db->connection();
    const QString lea = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 "
                        "AND SCHOOL_ID = 5730037";
    c.execute("DELETE FROM LEA_FORMS_STATUS" + lea + " AND FORM_NO = 49");
    // The sample holds the school's P-2 form; one of the file's districts of residence is stored too.
    ASSERT_EQ(c.scalar("SELECT count(*) FROM AttCsBgCoe" + lea).toInt(), 1);
    c.execute("DELETE FROM AttCsBgCoeAda" + lea);
    // One of the file's three districts of residence is stored already, with the figure 1. It must
    // be written over with 20, while 72630 and 72640 are added.
    c.execute("INSERT INTO AttCsBgCoeAda (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, Grades9to12High) VALUES (2003, 2, 57, 10577, 5730037, 57, 72610, 1)");
    // The status row, import row and form rows all stand under the county office, 10577, and the
    // school. The figures given for CERT_KEY further down do not last: handMade makes the keys
    // from the rows' values before it seals the file.
    QStringList sql = certified("ATTCSBGCOE", 49, 10577, 5730037);
    // The form's row is wide: its last track column must arrive with the first line.
    sql << "INSERT INTO AttCsBgCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Dater, "
           "Grades9to12Elementary, ENumberOfSchDayMT, CHECKSBEAppWa, CERT_KEY) VALUES (2003, 2, 57, 10577, 5730037, "
           "'2003-08-25', 32.5, 7, 1, 101)"
        << "INSERT INTO AttCsBgCoeAda (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
           "RES_SCHOOL_DISTRICT_ID, Res_School_District_Name, Grades9to12High, CERT_KEY) VALUES "
           "(2003, 2, 57, 10577, 5730037, 57, 72610, 'Larkspur Hollow Elementary', 20, 11), "
           "(2003, 2, 57, 10577, 5730037, 57, 72630, 'Cedarbrook Joint Unified', 2.5, 22), "
           "(2003, 2, 57, 10577, 5730037, 57, 72640, 'Millrace Valley Unified', 10, 33)";
    const QString file = handMade("coe-charter", kBase + QStringList{"AttCsBgCoe", "AttCsBgCoeAda"}, sql);
    ImportRun run(c, countyOffice(), kPassword);
    run.ask = [](const QString&, const QString&) { return 6; };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    run.ImportCertified(log, kImported);
    // The form's row and one allocation row overwritten, two allocation rows added.
    EXPECT_TRUE(log.contains("Number of Records Copied = 2\r\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("Number of Records Overwritten = 2\r\n")) << log.toStdString();
    EXPECT_EQ(scalarText("SELECT Grades9to12Elementary || ':' || ENumberOfSchDayMT || ':' || CHECKSBEAppWa || ':' || "
                         "Dater FROM AttCsBgCoe" + lea),
              "32.5:7.0:1:2003-08-25");
    EXPECT_EQ(scalarText("SELECT group_concat(RES_SCHOOL_DISTRICT_ID || '=' || Grades9to12High, ' ') FROM "
                         "(SELECT * FROM AttCsBgCoeAda" + lea + " ORDER BY RES_SCHOOL_DISTRICT_ID)"),
              "72610=20.0 72630=2.5 72640=10.0");
    // The school ends with its form row and three allocation rows, 4 records, certified from both
    // tables in the order form, then allocations. The allocations' certificate covers the row that
    // was overwritten and the two that were added.
    QVector<qint32> keys;
    for (const char* t : {"AttCsBgCoe", "AttCsBgCoeAda"}) {
        tv::Recordset rows = c.query(QString("SELECT * FROM %1").arg(t) + lea);
        keys << GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), t));
    }
    EXPECT_EQ(scalarText("SELECT NUM_RECORD || ':' || CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS" + lea +
                         " AND FORM_NO = 49"),
              QString("4:%1").arg(ImportRun::joinedCertificate(keys)))
        << "the form's row and its three allocation rows";
}

TEST_F(ImportCertifiedTest, ADistrictTakesBackItsChargedChartersBasicAidFromTheCountyOffice)
{
    db.emplace();
    auto& c = db->connection();
    tvtest::GlobalContextGuard keep;
    gGlobalParam.CountyID = 57;
    // Marks the charter school as one whose basic aid its district fills in. With this mark the
    // district may take form 50 of the school out of a file that has it under the county office's
    // code.
    c.execute("UPDATE qor_leas SET cs_ba_charter_fill_by_dist = -1 WHERE school_id = 5730011");
    c.execute("DELETE FROM CS_BA WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = 5730011");
    c.execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = 5730011 AND "
              "FORM_NO = 50");
    // The county office's file carries the charter school's rows under its own district code.
    QStringList sql = certified("CS_BA", 50, 10577, 5730011);
    sql << "INSERT INTO CS_BA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
           "RES_SCHOOL_DISTRICT_ID, ADA_TOT) VALUES (2003, 2, 57, 10577, 5730011, 57, 72610, 12.5)";
    const QString file = handMade("cs-ba", kBase + QStringList{"CS_BA"}, sql);
    const QByteArray chosen = bytesOf(file);
    ImportRun::Context ctx = countyOffice();
    // The logon is that of district 72630, while the file's rows stand under 10577. The import has
    // to store them under the district's own code.
    ctx.logonUserGroup = 3;
    ctx.districtId = 72630;
    ImportRun run(c, ctx, kPassword);
    run.ask = [](const QString&, const QString&) { return 6; };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    run.ImportCertified(log, kImported);
    // The query leaves the district open and names the school alone, so a row left under 10577
    // would appear here beside the one under 72630. The status row below is looked up in the same
    // way.
    EXPECT_EQ(scalarText("SELECT group_concat(SCHOOL_DISTRICT_ID || ':' || ADA_TOT) FROM CS_BA WHERE FISCAL_YEAR = 2003 "
                         "AND PERIOD_ID = 2 AND SCHOOL_ID = 5730011"),
              "72630:12.5");
    EXPECT_EQ(scalarText("SELECT group_concat(SCHOOL_DISTRICT_ID || ':' || NUM_RECORD) FROM LEA_FORMS_STATUS WHERE "
                         "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = 5730011 AND FORM_NO = 50"),
              "72630:1");
    EXPECT_EQ(bytesOf(file), chosen) << "the re-keying happens in the private copy only";
}

TEST_F(ImportCertifiedTest, AGroupCountsPastTheSixteenBitLimit)
{
    // The fault: the 32,768th row of a group overflowed its counter.
    db.emplace();
    auto& c = db->connection();
    c.execute("DELETE FROM Gate WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72610");
    QStringList sql = certified("GATE", 28, 72610);
    // Makes schools 1 to 32770 for one district, three more than the 32,767 that a signed 16-bit
    // number can hold. The count must be right both in the log and in the stored status row.
    sql << "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32770) INSERT INTO Gate SELECT "
           "2003, 2, 57, 72610, i, 0, NULL FROM n";
    const QString file = handMade("many", kBase + QStringList{"Gate"}, sql);
    ImportRun run(c, countyOffice(), kPassword);
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    run.ImportCertified(log, kImported);
    EXPECT_TRUE(log.contains("Number of Records Copied = 32770\r\n")) << log.toStdString();
    EXPECT_EQ(c.scalar("SELECT NUM_RECORD FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                       "SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 0 AND FORM_NO = 28")
                  .toInt(),
              32770);
}

TEST_F(ImportCertifiedTest, EveryRowsKeyIsMadeAgainAndTheFirstRowThatDiffersIsNamed)
{
    // The keys of a table's rows are made in one pass over its rows; a row whose key differs is
    // named as before, whichever of the rows it is.
    db.emplace();
    auto& c = db->connection();
    QStringList sql;
    // The figure goes up by one for each district, so that the three rows have keys of their own
    // even in the columns besides the district. Each district is then made the faulty one in turn:
    // first, middle and last of the rows.
    int kinder = 40;
    for (qint64 district : {72610, 72620, 72640}) {
        sql += certified("ATT_SD", 21, district);
        sql << QString("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                       "ELEM_REGSCHL_KINDER, HIGH_REGSCHL_KINDER) VALUES (2003, 2, 57, %1, 0, %2, 1.5)")
                   .arg(district)
                   .arg(kinder++);
    }
    const QString good = handMade("keys", kBase + QStringList{"ATT_SD"}, sql);
    {
        ImportRun run(c, countyOffice(), kPassword);
        EXPECT_TRUE(run.bDatabaseValid(good)) << run.refusal().toStdString();
    }
    for (qint64 district : {72610, 72620, 72640}) {
        SCOPED_TRACE(district);
        // The key is moved by 1 and the figures left alone. The refusal has to name this row by
        // its district, not the one read before or after it.
        const QString file = altered(good, QString("keys-%1").arg(district), [district](tv::Connection& f) {
            f.execute("UPDATE ATT_SD SET CERT_KEY = CERT_KEY + 1 WHERE SCHOOL_DISTRICT_ID = ?", {district});
        });
        ImportRun run(c, countyOffice(), kPassword);
        EXPECT_FALSE(run.bDatabaseValid(file));
        EXPECT_TRUE(run.refusal().contains(QString("SCHOOL_DISTRICT_ID %1, SCHOOL_ID 0: the row's key is").arg(district)))
            << run.refusal().toStdString();
    }
    // A value the text of the row before does not hold: the key is made from its own text.
    const QString changed = altered(good, "keys-text", [](tv::Connection& f) {
        f.execute("UPDATE ATT_SD SET HIGH_REGSCHL_KINDER = 2.5 WHERE SCHOOL_DISTRICT_ID = 72640");
    });
    ImportRun run(c, countyOffice(), kPassword);
    EXPECT_FALSE(run.bDatabaseValid(changed));
    EXPECT_TRUE(run.refusal().contains("SCHOOL_DISTRICT_ID 72640, SCHOOL_ID 0: the row's key is")) << run.refusal().toStdString();
}

TEST_F(ImportCertifiedTest, FiguresAtTheBoxesEdgesAndDatesOfLaterRowsAreToldAsBefore)
{
    // One pass over each table's rows tells whether a check's own queries must look: a figure
    // the box takes passes, one it does not is refused as before, and so is a date of a later row.
    const QString good = districtFile();
    db.emplace();
    auto& c = db->connection();
    struct Case {
        const char* kinder;  // ELEM_REGSCHL_KINDER: seven digits and two decimals
        bool taken;
    };
    // The box takes seven digits before the point and two after it. 10000000 has a digit too many,
    // 12.345 and 0.005 have three decimals. 0.29 and 1.1 must pass although a double cannot hold
    // them exactly: 0.29 * 100 gives 28.999999999999996, so cutting off the fraction would wrongly
    // refuse it.
    const Case cases[] = {{"9999999.99", true}, {"10000000", false}, {"-9999999.99", true}, {"0.29", true},
                          {"12.0", true},       {"12.345", false},   {"0.005", false},      {"1.1", true}};
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kinder);
        const QString file = altered(good, QString("edge-%1").arg(++n), [&k](tv::Connection& f) {
            f.execute(QString("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = %1").arg(k.kinder));
            // Keys and certificates are made again for the new figure, so that nothing but the box
            // can refuse the file, and a figure that fits is really taken.
            sealLikeAnExport(f);
        });
        ImportRun run(c, countyOffice(), kPassword);
        EXPECT_EQ(run.bDatabaseValid(file), k.taken) << run.refusal().toStdString();
        if (!k.taken) {
            EXPECT_TRUE(run.refusal().contains("ELEM_REGSCHL_KINDER") && run.refusal().contains("the form's box"))
                << run.refusal().toStdString();
        }
    }

    QStringList sql;
    for (qint64 district : {72610, 72620, 72640}) {
        sql += certified("ATT_SD", 21, district);
        sql << QString("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                       "ELEM_REGSCHL_KINDER) VALUES (2003, 2, 57, %1, 0, 12.5)")
                   .arg(district);
    }
    const QString three = handMade("three", kBase + QStringList{"ATT_SD"}, sql);
    {
        ImportRun run(c, countyOffice(), kPassword);
        EXPECT_TRUE(run.bDatabaseValid(three)) << run.refusal().toStdString();
    }
    const QString lastDate = altered(three, "last-date", [](tv::Connection& f) {
        f.execute("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = '2003-13-45T00:00:00' WHERE SCHOOL_DISTRICT_ID = 72640");
    });
    const QString lastFigure = altered(three, "last-figure", [](tv::Connection& f) {
        f.execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 12.501 WHERE SCHOOL_DISTRICT_ID = 72640");
        sealLikeAnExport(f);
    });
    // One run judges both files, one after the other. The second refusal has to speak of the
    // figure and no longer of the date, so a run starts afresh with each file it is given.
    ImportRun run(c, countyOffice(), kPassword);
    EXPECT_FALSE(run.bDatabaseValid(lastDate));
    EXPECT_TRUE(run.refusal().contains("LEA_FORMS_STATUS.LAST_MODIFIED_DATE holds a value that is no date"))
        << run.refusal().toStdString();
    EXPECT_FALSE(run.bDatabaseValid(lastFigure));
    EXPECT_TRUE(run.refusal().contains("SCHOOL_DISTRICT_ID 72640, SCHOOL_ID 0, column ELEM_REGSCHL_KINDER"))
        << run.refusal().toStdString();
}

TEST_F(ImportCertifiedTest, DatesAreReadAsStoredOrAsOlderRowsSpellThem)
{
    // The stored spellings of real days and times are dates; a day past its month's end, a time
    // past its hour and any other text are not, unless older rows spell dates that way.
    db.emplace();
    auto& c = db->connection();
    const QString one = handMade("one-date", kBase + QStringList{"ATT_SD"}, oneAttendanceRow());
    struct Case {
        const char* stored;
        bool taken;
    };
    // 2004 has a 29 February and 2003 has not. Seconds, their fraction and a closing Z may be
    // there or missing, but month and hour need two digits when the year comes first. A
    // single-digit hour is taken in the older spelling with the month first, 11/20/2003 9:00:00.
    const Case cases[] = {{"2003-11-20T09:00:00", true},  {"2003-11-20 09:00:00", true}, {"2003-11-20", true},
                          {"2003-11-20T09:00", true},     {"2004-02-29T23:59:59", true}, {"2003-02-29T00:00:00", false},
                          {"2003-11-31T00:00:00", false}, {"2003-11-20T09:60:00", false}, {"2003-11-20T09:00:00.5", true},
                          {"11/20/2003 9:00:00", true},   {"2003-1-20T09:00:00", false}, {"2003-11-20X09:00:00", false},
                          {"2003-11-20T09:00:00Z", true}, {"2003-11-20T9:00:00", false}};
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        const QString file = altered(one, QString("date-%1").arg(++n), [&k](tv::Connection& f) {
            // The text is bound as a value and goes into the column as it stands, with no reading
            // by SQL in between. The date of change is not part of a form row, so the keys and
            // certificates stay right and the date alone decides.
            f.execute("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = ?", {QString(k.stored)});
        });
        ImportRun run(c, countyOffice(), kPassword);
        const bool taken = run.bDatabaseValid(file);
        EXPECT_EQ(taken, k.taken) << run.refusal().toStdString();
        if (!taken) {
            EXPECT_TRUE(run.refusal().contains("LEA_FORMS_STATUS.LAST_MODIFIED_DATE holds a value that is no date"))
                << run.refusal().toStdString();
        }
    }
}

TEST_F(ImportCertifiedTest, KeysAlikeAreFoundWhereTheFilesIndexLetsThemStandTwice)
{
    // A unique index keeps keys apart only where none of their values is empty, and only by its
    // own collation: keys alike by the column's are refused all the same.
    db.emplace();
    auto& c = db->connection();
    const QString one = handMade("one-key", kBase + QStringList{"ATT_SD"}, oneAttendanceRow());
    // Both rows have an empty school. A unique index holds NULLs to be different from each other,
    // so SQLite stores the two without complaint, and the import has to find the pair by itself.
    const QString emptySchool = altered(one, "status-twice", [](tv::Connection& f) {
        f.execute("INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO) "
                  "VALUES (2003, 2, 57, 72620, NULL, 21), (2003, 2, 57, 72620, NULL, 21)");
    });
    const QString rows = "INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
                         "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) VALUES "
                         "(2003, 2, 57, 72610, 0, 'F', 1, 90, 1, 3), (2003, 2, 57, 72610, 0, 'f', 1, 90, 2, 3)";
    const QString lowerCase =
        handMade("grade-two", kBase + QStringList{"BRL_SD_CSP_NEW"}, certified("BRL_SD_CSP_NEW", 24, 72610) << rows);
    // The column compares without case, but the index on it compares byte by byte. F and f are
    // thus two entries for the index and one key for the column, and the column's view is the one
    // that counts.
    const QString byteIndex = altered(lowerCase, "grade-byte-index", [](tv::Connection& f) {
        QString create = f.scalar("SELECT sql FROM sqlite_master WHERE name = 'BRL_SD_CSP_NEW'").toString();
        create.replace(QRegularExpression(",\\s*PRIMARY KEY \\([^)]*\\)"), "");
        create.replace("\"GRADE\" TEXT(1)", "\"GRADE\" TEXT(1) COLLATE NOCASE");
        create.replace("\"BRL_SD_CSP_NEW\"", "\"csp\"");
        f.execute(create);
        f.execute("INSERT INTO csp SELECT * FROM BRL_SD_CSP_NEW");
        f.execute("DROP TABLE BRL_SD_CSP_NEW");
        f.execute("ALTER TABLE csp RENAME TO BRL_SD_CSP_NEW");
        f.execute("CREATE UNIQUE INDEX csp_key ON BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                  "SCHOOL_ID, GRADE COLLATE BINARY)");
    });
    const struct {
        const QString& file;
        const char* table;
    } cases[] = {{emptySchool, "LEA_FORMS_STATUS, row"}, {byteIndex, "BRL_SD_CSP_NEW, row"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.table);
        ImportRun run(c, countyOffice(), kPassword);
        EXPECT_FALSE(run.bDatabaseValid(k.file));
        EXPECT_TRUE(run.refusal().contains(k.table) && run.refusal().contains("the file holds this key 2 times"))
            << run.refusal().toStdString();
    }
    // The file from which the second case was made holds the same F and f with the column
    // comparing byte by byte, and is taken. The refusal above is therefore owed to the column's
    // collation, not to the rows.
    ImportRun run(c, countyOffice(), kPassword);
    EXPECT_TRUE(run.bDatabaseValid(lowerCase)) << run.refusal().toStdString();
}

TEST_F(ImportCertifiedTest, AMergedFormWhoseCheckTheWriteClearsIsNamed)
{
    // The fault: the county office's attendance, checked in the file and its rows equal to those
    // held here, was merged and left with no check, without a word; the next export refused it.
    db.emplace();
    auto& c = db->connection();
    const QString lea = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 0";
    c.execute("DELETE FROM AttCoe" + lea);
    // One statement is used both for the working database and for the file, so the two rows are
    // equal in each value. The check is cleared all the same, as the form is a merged one and had
    // rows here.
    const QString row = "INSERT INTO AttCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, AdultsHigh) "
                        "VALUES (2003, 2, 57, 10577, 0, 4)";
    c.execute(row);
    QStringList sql = certified("ATTCOE", 26, 10577);
    // The first statement of the pair is the status row. Run here too, it gives the working
    // database a checked form, so that there is a check for the import to clear.
    c.execute(sql[0]);
    const QString file = handMade("merged-checked", kBase + QStringList{"AttCoe", "AeCoe"}, sql << row);
    ImportRun run(c, countyOffice(), kPassword);
    run.ask = [](const QString&, const QString&) { return 1; };  // Yes to All
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    ASSERT_TRUE(run.ImportCertified(log, kImported)) << run.refusal().toStdString();
    EXPECT_EQ(scalarText("SELECT ifnull(LAST_EDIT_CHECK_DATE, 'none') FROM LEA_FORMS_STATUS" + lea + " AND FORM_NO = 26"),
              "none");
    EXPECT_EQ(log.count("Edit Check Cleared: LEA 10577 0000000, FY 2003-04 P-2, Attendance COE: the file's rows were "
                        "merged with the rows held here, so its edit check was cleared: no check has read them "
                        "together. Open the form and Check/Save it, then export it.\r\n"),
              1)
        << log.toStdString();
}

TEST_F(ImportCertifiedTest, DependentFormsLoseTheirCheckOnEveryMatchingStatusRow)
{
    // The fault: only the first status row found lost its edit-check date.
    db.emplace();
    auto& c = db->connection();
    c.execute("DELETE FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID = 72610 AND FORM_NO IN (110, 111)");
    // The four places are period, school, form and record count; the year, the LEA and the check
    // date are the same for each row, so that a cleared date stands out.
    const char* insert = "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                         "FORM_NO, NUM_RECORD, LAST_EDIT_CHECK_DATE) VALUES (2003, ?, 57, 72610, ?, ?, ?, "
                         "'2003-10-01T00:00:00')";
    c.execute(insert, {2, 0, 110, 2});
    c.execute(insert, {2, 5730094, 110, 1});
    c.execute(insert, {2, 0, 111, 0});
    c.execute(insert, {1, 0, 110, 2});
    QStringList sql = certified("ATT_SD", 21, 72610);
    sql << "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, 2, 57, "
           "72610, 0)";
    const QString file = handMade("att-sd", kBase + QStringList{"ATT_SD"}, sql);
    ImportRun run(c, countyOffice(), kPassword);
    run.ask = [](const QString&, const QString&) { return 6; };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    run.ImportCertified(log, kImported);
    // Form 110 loses its check in period 2 on both rows, the district's own and that of school
    // 5730094. Form 111 of the same period, with 0 records, keeps its check, and so does form 110
    // of period 1, which lies before the import.
    EXPECT_EQ(scalarText("SELECT group_concat(r, ' ') FROM (SELECT PERIOD_ID || '-' || SCHOOL_ID || '-' || FORM_NO || "
                         "':' || ifnull(LAST_EDIT_CHECK_DATE, 'void') AS r FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID "
                         "= 72610 AND FORM_NO IN (110, 111) ORDER BY PERIOD_ID, FORM_NO, SCHOOL_ID)"),
              "1-0-110:2003-10-01T00:00:00 2-0-110:void 2-5730094-110:void 2-0-111:2003-10-01T00:00:00");
    // Each form whose check the import cleared is named with the step that checks it again; before,
    // the user learnt it from the next export's "Export Failed: no edit check.".
    const QString form = scalarText("SELECT FORM_DISPLAY_NAME FROM ZAV_VELK_FORMS WHERE FORM_NO = 110");
    for (const char* school : {"0000000", "5730094"})
        EXPECT_TRUE(log.contains(QStringLiteral("Edit Check Cleared: LEA 72610 %1, FY 2003-04 P-2, %2: it is computed from "
                                                "the Attendance School District this import brought, so its edit check "
                                                "was cleared, as a save of that form clears it. Open the form and "
                                                "Check/Save it, then export it.\r\n")
                                     .arg(QLatin1String(school), form)))
            << log.toStdString();
    EXPECT_EQ(log.count("Edit Check Cleared:"), 2) << log.toStdString();
}

TEST_F(ImportCertifiedTest, AGroupNotWrittenLeavesItsDependentFormsChecked)
{
    // The LEAs of a group written together are marked imported with the group; a group the
    // answer leaves out marks none, so no dependent form of its LEAs loses its check, though a
    // group of the same form in another spelling is written.
    db.emplace();
    auto& c = db->connection();
    const QString where = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID IN (72610, 72620)";
    c.execute("DELETE FROM LEA_FORMS_STATUS" + where + " AND FORM_NO IN (110, 111)");
    c.execute("DELETE FROM ATT_SD" + where);
    // Both districts start alike: a checked status row of form 110 with two records and a stored
    // attendance row with the figure 3. What differs at the end is then owed to the answers.
    for (qint64 district : {72610, 72620}) {
        c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                  "FORM_NO, NUM_RECORD, LAST_EDIT_CHECK_DATE) VALUES (2003, 2, 57, ?, 0, 110, 2, '2003-10-01T00:00:00')",
                  {district});
        c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER) "
                  "VALUES (2003, 2, 57, ?, 0, 3)",
                  {district});
    }
    // The same form stands under two spellings, one for each district, so the file has two groups
    // that write to one table and are asked about one by one. ATT_SD sorts before att_sd, so 72610
    // is the one written.
    QStringList sql = certified("ATT_SD", 21, 72610) + certified("att_sd", 21, 72620);
    sql << "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER) "
           "VALUES (2003, 2, 57, 72610, 0, 4), (2003, 2, 57, 72620, 0, 4)";
    const QString file = handMade("not-written", kBase + QStringList{"ATT_SD"}, sql);
    ImportRun run(c, countyOffice(), kPassword);
    QStringList asked;
    run.ask = [&](const QString& message, const QString&) {
        asked << message;
        return asked.size() == 1 ? 6 : 7;  // the first group written, the second not
    };
    ASSERT_TRUE(run.bDatabaseValid(file)) << run.refusal().toStdString();
    QString log;
    run.ImportCertified(log, kImported);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(scalarText("SELECT group_concat(r) FROM (SELECT SCHOOL_DISTRICT_ID || ':' || ifnull(LAST_EDIT_CHECK_DATE, 'void') "
                         "AS r FROM LEA_FORMS_STATUS" + where + " AND SCHOOL_ID = 0 AND FORM_NO = 110 ORDER BY 1)"),
              "72610:void,72620:2003-10-01T00:00:00");
    EXPECT_EQ(scalarText("SELECT group_concat(r) FROM (SELECT SCHOOL_DISTRICT_ID || ':' || ELEM_REGSCHL_KINDER AS r FROM ATT_SD" +
                         where + " ORDER BY 1)"),
              "72610:4.0,72620:3.0");
}

TEST_F(ImportCertifiedTest, ImportRowsAreCheckedInTheOrderOfTheirGroupsAndLeas)
{
    // The import rows are taken by group and LEA whatever order the file holds them in, so the
    // first of them that is refused is named.
    db.emplace();
    auto& c = db->connection();
    // Two import rows of this file could be refused: Payroll, which is no form, and ATT_SD of
    // 72640, which has no status row. Payroll is stored first, but ATT_SD comes before it by name,
    // and its row for 72610 is in order, so 72640 is the one to be named.
    QStringList sql{"INSERT INTO EXPORT_FILE_INFO (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                    "SCHOOL_ID) VALUES ('Payroll', 2003, 2, 57, 72620, 0), ('ATT_SD', 2003, 2, 57, 72640, 0)"};
    sql += certified("ATT_SD", 21, 72610);
    sql << "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, 2, 57, 72610, 0)";
    const QString file = handMade("import-row-order", kBase + QStringList{"ATT_SD"}, sql);
    ImportRun run(c, countyOffice(), kPassword);
    EXPECT_FALSE(run.bDatabaseValid(file));
    EXPECT_EQ(run.refusal(), "import-row-order cannot be imported: EXPORT_FILE_INFO, row FORM_GROUP_NAME ATT_SD, COUNTY_ID 57, "
                             "SCHOOL_DISTRICT_ID 72640, SCHOOL_ID 0, FISCAL_YEAR 2003, PERIOD_ID 2: The import row of ATT_SD "
                             "has no status row");
}

TEST_F(ImportCertifiedTest, AnswersCountyModelAndContactsOnlyOfLeasInTheLogonsScope)
{
    // The fault: every row of the three tables was taken, whoever it belonged to.
    db.emplace();
    QStringList sql = certified("ATT_SD", 21, 72610);
    sql << "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, 2, 57, "
           "72610, 0)";
    // For each of the two LEAs the list gets a contact, an answer and a county model, in that
    // order. The first LEA is one the county office may import, the second lies in another county.
    // The LEA's text is used for the key and for the contact's name as well.
    for (const char* lea : {"57, 72610, 0", "58, 73010, 0"}) {
        sql << QString("INSERT INTO ImportContactInfo (county_id, school_district_id, school_id, FISCAL_YEAR, PERIOD_ID, "
                       "CONTACT) VALUES (%1, 2003, 2, 'Contact of %1')")
                   .arg(lea)
            << QString("INSERT INTO VelkLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE, "
                       "Qn2) VALUES (%1, 2003, 2, 'SELPA', 1)")
                   .arg(lea)
            << QString("INSERT INTO CountyModel VALUES (%1, 2003, 2, 2)").arg(lea);
    }
    const QString file =
        handMade("side", kBase + QStringList{"ATT_SD", "ImportContactInfo", "VelkLeaNotes", "CountyModel"}, sql);
    // The first place takes the table and the second a further condition, which is needed for the
    // answers alone: the sample may hold answers of other kinds for the same LEA.
    const QString who = "SELECT group_concat(school_district_id) FROM (SELECT * FROM %1 WHERE FISCAL_YEAR = 2003 AND "
                        "PERIOD_ID = 2 AND school_district_id IN (72610, 73010)%2 ORDER BY 1)";
    struct Case {
        int group;
        const char* contacts;
    };
    for (const Case& k : {Case{2, "72610"}, Case{7, ""}}) {
        SCOPED_TRACE(k.group);
        db.emplace();
        ImportRun::Context ctx = countyOffice();
        ctx.logonUserGroup = k.group;
        ImportRun run(db->connection(), ctx, kPassword);
        run.ask = [](const QString&, const QString&) { return 6; };
        // After the three statements for the attendance form, places 3 and 6 of the list are the
        // two contacts. The auditor's file is made of these and holds no form, so what is tested
        // is the rule about contacts. It is made here because handMade needs the database set up
        // just above.
        const QString f = k.group == 2 ? file : handMade("side-auditor", kBase + QStringList{"ImportContactInfo"},
                                                         {sql[3], sql[6]});
        ASSERT_TRUE(run.bDatabaseValid(f)) << run.refusal().toStdString();
        QString log;
        run.ImportCertified(log, kImported);
        EXPECT_EQ(scalarText(who.arg("ImportContactInfo", "")), k.contacts);
        // What is left out is named in the log (the fault: it went without a word).
        const QString other = "county_id 58, school_district_id 73010, school_id 0, FISCAL_YEAR 2003, PERIOD_ID 2";
        if (k.group == 2) {
            EXPECT_EQ(scalarText(who.arg("VelkLeaNotes", " AND TYPE = 'SELPA'")),
                      "72610");
            EXPECT_EQ(scalarText(who.arg("CountyModel", "")), "72610");
            for (const QString& left : {"VelkLeaNotes, row " + other + ", Type SELPA: an LEA outside the logon's scope",
                                        "CountyModel, row " + other + ": an LEA outside the logon's scope",
                                        "ImportContactInfo, row " + other + ": an LEA outside the logon's scope"})
                EXPECT_TRUE(log.contains("Left out: " + left + "\r\n")) << log.toStdString();
        } else {
            EXPECT_TRUE(log.contains("Left out: ImportContactInfo, row county_id 57, school_district_id 72610, school_id 0, "
                                     "FISCAL_YEAR 2003, PERIOD_ID 2: a county auditor takes no contacts\r\n"))
                << log.toStdString();
        }
    }
}

TEST_F(ImportCertifiedTest, TwoTableCertificateWithoutRowsIsZero)
{
    // The fault: a form without rows took the certificate and count computed last in the run.
    db.emplace();
    auto& c = db->connection();
    ImportRun run(c, countyOffice(), kPassword);
    // The condition is false for each row, so the set has the form's columns and no rows.
    tv::Recordset none = c.query("SELECT * FROM InfantFunding WHERE 1 = 0");
    // Starts at a number that is not 0, so that a count left untouched is noticed: the function
    // has to set it to 0 itself.
    int count = 7;
    EXPECT_EQ(run.twoTableCertificate("INFANTFUNDING", none, count), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(ImportCertifiedTest, EachLogonImportsOnlyWithinItsRules)
{
    db.emplace();
    auto& c = db->connection();
    // Cedarbrook fills the basic aid supplement of one of its charter schools.
    c.execute("UPDATE qor_leas SET cs_ba_charter_fill_by_dist = -1 WHERE school_id = 5730011");
    // The county holds SELPA regions; one of its districts is served by the next county.
    c.execute("UPDATE qor_leas SET AU_County = 58 WHERE SCHOOL_DISTRICT_ID = 72650 AND SCHOOL_ID = 0");
    // accepted says whether the rows pass the rules of the logon, not whether the file could be
    // imported. These files hold status rows without import rows and would be refused for that at
    // a later check.
    struct Case {
        const char* name;
        int group;
        qint64 district, school;
        QString region;
        QStringList rows;  // status rows: form, county, district, school
        bool accepted;
        bool corrections = false;
    };
    // Makes the statement for one status row, with the mark of a correction empty unless given.
    // Counts and dates are left out, as these cases are judged by form, LEA and mark alone.
    const auto status = [](int form, qint64 county, qint64 district, qint64 school, const char* corrected = "") {
        return QString("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                       "FORM_NO, PY_FORMS_CORRECTED) VALUES (2003, 2, %1, %2, %3, %4, '%5')")
            .arg(county)
            .arg(district)
            .arg(school)
            .arg(form)
            .arg(corrected);
    };
    // Neighbouring cases differ in one thing, which is what decides them. Form 102 is taken for
    // 72610 and refused for 72650, whose region was given to county 58 above; under the county
    // office's code a district may take form 50 of its charter school but not form 21.
    const Case cases[] = {
        {"county office, a district of its county", 2, 10577, 0, "", {status(21, 57, 72610, 0)}, true},
        {"county office, a SELPA form of an unserved county", 2, 10577, 0, "", {status(102, 58, 73010, 0)}, false},
        {"county office, form 21 of another county", 2, 10577, 0, "", {status(21, 58, 73010, 0)}, false},
        {"county office, a SELPA form of a district of its regions", 2, 10577, 0, "", {status(102, 57, 72610, 0)}, true},
        {"county office, a SELPA form of a district another county serves", 2, 10577, 0, "",
         {status(102, 57, 72650, 0)}, false},
        {"district, its own form", 3, 72610, 0, "", {status(21, 57, 72610, 0)}, true},
        {"district, another district", 3, 72610, 0, "", {status(21, 57, 72620, 0)}, false},
        {"district, its charged charter's form 50 under the county office", 3, 72630, 0, "",
         {status(50, 57, 10577, 5730011)}, true},
        {"district, form 21 under the county office", 3, 72630, 0, "", {status(21, 57, 10577, 0)}, false},
        {"charter school, its own", 4, 72610, 5730029, "", {status(45, 57, 72610, 5730029)}, true},
        {"charter school, two schools", 4, 72610, 5730029, "",
         {status(45, 57, 72610, 5730029), status(45, 57, 72630, 5730011)}, false},
        {"SELPA, form 101 of its region", 5, 57500, 0, "5701", {status(101, 57, 72610, 0)}, true},
        {"SELPA, form 21", 5, 57500, 0, "5701", {status(21, 57, 72610, 0)}, false},
        {"SELPA, form 101 outside its region", 5, 57500, 0, "5701", {status(101, 57, 72650, 0)}, false},
        {"county auditor, form 29", 7, 10577, 0, "", {status(29, 57, 10577, 0)}, true},
        {"county auditor, form 30", 7, 10577, 0, "", {status(30, 57, 10577, 0)}, false},
        // In corrections mode a form not corrected passes the rules, to be left out with its line
        // after the checks (the whole file was refused before).
        {"corrections mode, a form not corrected", 3, 72610, 0, "", {status(21, 57, 72610, 0, "No")}, true, true},
        {"corrections mode, a corrected form", 3, 72610, 0, "", {status(21, 57, 72610, 0, "Yes")}, true, true},
        // A mark other than "Yes" is no correction, in either mode.
        {"corrections mode, a form marked yes", 3, 72610, 0, "", {status(21, 57, 72610, 0, "yes")}, true, true},
        {"corrections mode, a form with an empty mark", 3, 72610, 0, "", {status(21, 57, 72610, 0, "")}, true, true},
        {"a corrected form outside corrections mode", 3, 72610, 0, "", {status(21, 57, 72610, 0, "Yes")}, false},
        {"a form marked yes outside corrections mode", 3, 72610, 0, "", {status(21, 57, 72610, 0, "yes")}, true},
        {"no status row at all", 3, 72610, 0, "", {}, true},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The context starts as the county office's of 2003 P-2 and gets the group, district,
        // school, region and mode of the case. Each case has a run and a file of its own over the
        // same database, which stays unchanged because only the checks are run.
        ImportRun::Context ctx = countyOffice();
        ctx.logonUserGroup = k.group;
        ctx.districtId = k.district;
        ctx.schoolId = k.school;
        ctx.auRegion = k.region;
        ctx.corrections = k.corrections;
        ImportRun run(c, ctx, kPassword);
        const QString file = handMade(QString("rules-%1").arg(++n), kBase, k.rows);
        // Status rows without their import rows pass the rules, and are refused for that after them.
        const bool passed = run.bDatabaseValid(file) || run.refusal().contains("a form and LEA the file does not export");
        EXPECT_EQ(passed, k.accepted) << run.refusal().toStdString();
    }
}

TEST_F(ImportCertifiedTest, ImportScreenPicksAFileAndShowsTheLogOrTheRefusal)
{
    const QString file = districtFile();
    const QString wrong = altered(file, "TallyvaneV3_wrong", [](tv::Connection&) {}, "WQY");
    db.emplace();
    tvtest::GlobalContextGuard keep;
    clsGlobalParam globe = logOnAsTheCountyOffice();
    QStringList logs;
    // Collects the logs the screen hands on. The handler is one for the whole program, so the one
    // in force before is kept and put back after the screen has closed; the list it writes to
    // lives only in this test.
    const auto previous = tv::setTransferStatusHandler([&](const QString& text) { logs << text; });
    frmImport::registerScreen();

    tvtest::PromptScope prompts;
    QString shownPath;
    const auto pick = [&](const QString& path) {
        // Lays down the answer for the file dialog that the next click opens. The path is taken by
        // value because the answer is used after pick has returned. An empty path stands for a
        // user who cancels.
        prompts->queueDialog([path](QDialog& d) {
            auto& files = dynamic_cast<QFileDialog&>(d);
            if (path.isEmpty())
                return int(QDialog::Rejected);
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
    };
    const QString missing = files.filePath("TallyvaneV3_gone");
    // The file picked again asks about the rows it stored; while the question is open another
    // user removes them, so the write refuses the file.
    const QString lea = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72610";
    QString question;
    // Plays the user inside the import screen, and runs when openLaunchTarget shows it further
    // down. Each dialog that a click will open needs its answer queued before the click, since the
    // click does not return until the dialog is closed.
    prompts->queueDialog([&](QDialog& d) {
        auto& screen = dynamic_cast<frmImport&>(d);
        EXPECT_EQ(screen.windowTitle(), "Importing Certified Data");
        int picked = 0;
        // Five picks: cancelled, a file that is not there, one sealed with another password, the
        // good file, and the good file again. Only the last meets stored rows, so the answer to
        // the question is queued for the fifth alone.
        for (const QString& path : {QString(), missing, wrong, file, file}) {
            pick(path);
            if (++picked == 5)
                prompts->queueDialog([&](QDialog& q) {
                    auto& box = dynamic_cast<frmMessageBox&>(q);
                    question = box.message();
                    // Deletes the rows through a connection of its own and then presses Yes, so
                    // the run writes after an answer that was given about rows no longer there.
                    tv::Connection other(db->path());
                    other.open();
                    other.execute("DELETE FROM ATT_SD" + lea);
                    other.close();
                    box.cmdAction(0)->click();  // Yes
                    return int(QDialog::Accepted);
                });
            screen.cmdfile->click();
            EXPECT_TRUE(screen.isEnabled());
            // After its message the focus is back in the window; before, nothing there had it.
            EXPECT_EQ(screen.focusWidget(), screen.cmdfile);
        }
        shownPath = screen.txtFileName->text();
        screen.cmdClose->click();
        return screen.result();
    });
    ASSERT_TRUE(tv::openLaunchTarget("frmImport", {&globe, QString(), nullptr}));
    tv::setTransferStatusHandler(previous);

    QStringList texts;
    for (const auto& asked : prompts->asked)
        texts << asked.text;
    // Three messages: the missing file, the one that does not unseal and the one refused at its
    // write. Neither the cancelled dialog nor the successful import asks or tells anything in a
    // message of its own; the question about overwriting was answered by the queued dialog.
    ASSERT_EQ(texts.size(), 3) << "a cancelled dialog says nothing";
    EXPECT_EQ(texts[0], "Import file is not available");
    EXPECT_EQ(question, "Record for Attendance School District already exists, Overwrite?");
    const QString changed = "TallyvaneV3_18_2_57_72610 cannot be imported: ATT_SD, LEA 72610 0000000: The stored rows "
                            "of this LEA were changed by someone else while the questions were asked; nothing was "
                            "imported.";
    EXPECT_EQ(texts[2], changed);
    // The refusal names the file and the reason, on screen and in the log.
    const QString refused = "TallyvaneV3_wrong cannot be imported: The file does not unseal: ";
    EXPECT_TRUE(texts[1].startsWith(refused)) << texts[1].toStdString();
    EXPECT_EQ(shownPath, QDir::toNativeSeparators(file));
    // Three logs for five picks: the file that did not unseal, the successful import and the
    // refused one. A cancelled dialog and a missing file leave none.
    ASSERT_EQ(logs.size(), 3);
    EXPECT_TRUE(logs[2].contains(changed)) << logs[2].toStdString();
    EXPECT_TRUE(logs[2].endsWith("Import Operation Stopped.")) << logs[2].toStdString();
    EXPECT_FALSE(db->connection().scalar("SELECT 1 FROM ATT_SD" + lea).isValid()) << "nothing is written";
    EXPECT_TRUE(logs[0].contains(refused)) << logs[0].toStdString();
    EXPECT_TRUE(logs[0].endsWith("Import Operation Stopped.")) << logs[0].toStdString();
    // The log of the file that did not unseal is dropped, so index 0 is the successful import from
    // here on, and its parts are checked in their order: date, file name, backup, groups and the
    // closing line.
    logs.removeFirst();
    EXPECT_TRUE(logs[0].startsWith("Import Date & Time: ")) << logs[0].toStdString();
    EXPECT_TRUE(logs[0].contains("\r\n\r\nCertified Data FileName: " + QDir::toNativeSeparators(file) +
                                 "\r\n\r\nBackup made before this change: " +
                                 QDir::toNativeSeparators(tv::backupFolderOf(db->path()))))
        << logs[0].toStdString();
    EXPECT_TRUE(logs[0].contains(" before certified import TallyvaneV3_18_2_57_72610.db\r\n\r\nImport Group: Attendance "
                                 "School District\r\n"))
        << logs[0].toStdString();
    EXPECT_TRUE(logs[0].endsWith("\tNumber of Records Overwritten = 0\r\n\r\n\r\nImport Operation Completed."))
        << logs[0].toStdString();
    // The status row written by the fourth pick still counts 1 record although the form's row was
    // deleted by the other user: the refused fifth import did not touch it.
    EXPECT_EQ(db->connection().scalar("SELECT NUM_RECORD FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                                      "AND SCHOOL_DISTRICT_ID = 72610 AND FORM_NO = 21").toInt(),
              1);
}

// Every table's rows as text, sorted: what two databases must agree on.
QStringList everyRow(const QString& file)
{
    // Opens the file at the path by itself, so a backup can be read in the same way as the working
    // database. Each line begins with its table's name and the list is sorted at the end, so the
    // order in which rows or tables are stored plays no part when two files are compared.
    tv::Connection c(file);
    c.open();
    QStringList out;
    for (const QString& table : c.tables()) {
        tv::Recordset rows = c.query("SELECT * FROM " + tv::quoteIdentifier(table));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rows.fieldCount(); ++i)
                cells << rows.value(i).toString();
            out << table + ':' + cells.join('|');
        }
    }
    out.sort();
    return out;
}

class ImportBackupTest : public ImportCertifiedTest {
protected:
    // Imports the file from the import screen as a county office user does; answers the log.
    QString importFromTheScreen(const QString& file, tvtest::ScriptedPrompts& prompts)
    {
        // Queues the screen's script before the screen is opened: the outer dialog is the import
        // screen, and within it the file dialog is queued before the click that opens it. Further
        // questions, such as the one about a failed backup, are answered by what the caller has
        // queued beforehand.
        clsGlobalParam globe = logOnAsTheCountyOffice();
        QStringList logs;
        const auto previous = tv::setTransferStatusHandler([&](const QString& text) { logs << text; });
        frmImport::registerScreen();
        prompts.queueDialog([&](QDialog& d) {
            auto& screen = dynamic_cast<frmImport&>(d);
            prompts.queueDialog([&](QDialog& files) {
                dynamic_cast<QFileDialog&>(files).selectFile(file);
                return int(QDialog::Accepted);
            });
            screen.cmdfile->click();
            screen.cmdClose->click();
            return screen.result();
        });
        EXPECT_TRUE(tv::openLaunchTarget("frmImport", {&globe, QString(), nullptr}));
        tv::setTransferStatusHandler(previous);
        // One import gives one log. If the screen reported nothing, an empty text is returned and
        // the caller's look at the log's ending fails.
        return logs.value(0);
    }
    QStringList backups() const
    {
        // Hidden files are listed too, so that anything unfinished that a backup left in the
        // folder would be counted beside the real one.
        QStringList names = QDir(tv::backupFolderOf(db->path())).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    // A member and not a local, because importFromTheScreen changes the process-wide context and
    // the test goes on using the database after it has returned.
    tvtest::GlobalContextGuard keep;
};

TEST_F(ImportBackupTest, AnImportLeavesOneCheckedBackupAndRestoringItBringsBackEveryRow)
{
    const QString file = districtFile();
    db.emplace();
    tvtest::PromptScope prompts;
    // The rows are compared as text and not as bytes, since a backup may lay its pages out
    // differently from the file it was made of and still hold the same rows.
    const QStringList before = everyRow(db->path());
    ASSERT_TRUE(backups().isEmpty());

    const QString log = importFromTheScreen(file, prompts.prompts());
    EXPECT_TRUE(log.endsWith("Import Operation Completed.")) << log.toStdString();
    EXPECT_TRUE(prompts->asked.isEmpty());
    const QStringList made = backups();
    ASSERT_EQ(made.size(), 1) << made.join(", ").toStdString();
    // The name says when the backup was made and before which change, with the import's file name
    // at its end. The time is matched by its shape alone, as this backup is made by the real
    // clock.
    EXPECT_TRUE(QRegularExpression("^REZARA \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d before certified import "
                                   "TallyvaneV3_18_2_57_72610\\.db$")
                    .match(made[0])
                    .hasMatch())
        << made[0].toStdString();
    const QString backup = QDir(tv::backupFolderOf(db->path())).filePath(made[0]);
    EXPECT_TRUE(log.contains("Backup made before this change: " + QDir::toNativeSeparators(backup)));
    EXPECT_EQ(everyRow(backup), before) << "the backup holds the rows from before the import";
    const QStringList imported = everyRow(db->path());
    ASSERT_NE(imported, before);

    // A minute later, so the backup of the replaced file has a name of its own.
    tv::setBackupClock([] { return QDateTime::currentDateTime().addSecs(60); });
    // Restoring puts another file in the place of the working database, so the function given last
    // closes the program's connection to it first. The file being replaced is itself kept as a
    // backup.
    const tv::RestoreResult restored = tv::restoreBackup(backup, db->path(), [] { gAdoUtils->CloseConn(); });
    tv::setBackupClock({});
    ASSERT_TRUE(restored.restored) << restored.refusal.toStdString();
    EXPECT_EQ(everyRow(db->path()), before);
    // Two backups are there now, the newest first. The one at the top was made before the restore
    // and must hold the imported rows, so the restore can itself be undone.
    const QVector<tv::BackupEntry> listed = tv::listBackups(db->path());
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].what, "before restore");
    EXPECT_EQ(everyRow(listed[0].path), imported) << "the file made before the restore holds the imported rows";
}

TEST_F(ImportBackupTest, AnImportRefusedAtItsWriteNamesTheBackupMadeBeforeItInItsLog)
{
    // The log of an import refused after its backup said nothing of the backup.
    const QString file = districtFile();
    db.emplace();
    // The trigger stops the first insert of a status row. The backup has been made by then and the
    // write is under way, so the test covers both the rollback and the log of an import that
    // failed with a backup in hand.
    db->connection().execute("CREATE TRIGGER refused_by_the_test BEFORE INSERT ON LEA_FORMS_STATUS "
                             "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    const QStringList before = everyRow(db->path());
    tvtest::PromptScope prompts;
    const QString log = importFromTheScreen(file, prompts.prompts());
    const QStringList made = backups();
    ASSERT_EQ(made.size(), 1) << made.join(", ").toStdString() << log.toStdString();
    // The full path is put together as the log gives it, because the user needs it to find the
    // backup of an import that did not go through.
    const QString backup = QDir(tv::backupFolderOf(db->path())).filePath(made[0]);
    EXPECT_TRUE(log.contains("Backup made before this change: " + QDir::toNativeSeparators(backup))) << log.toStdString();
    EXPECT_TRUE(log.endsWith("The import failed at its write and was rolled back; nothing was imported.\r\n\r\n"
                             "Import Operation Stopped."))
        << log.toStdString();
    // And the fault itself is reported as any other.
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked[0].text.contains("refused by the test")) << prompts->asked[0].text.toStdString();
    EXPECT_EQ(everyRow(db->path()), before) << "nothing is written";
}

TEST_F(ImportBackupTest, AFullDiskAtTheBackupAsksAndNoImportsNothingWhileYesGoesOnAndSaysSo)
{
    const QString file = districtFile();
    db.emplace();
    // Puts a file system of 32 KB in the place of the backup folder, too small for a copy of the
    // database. Where the machine does not allow the mount, the test is skipped, since the disk
    // could not run full.
    tvtest::SmallDisk disk(tv::backupFolderOf(db->path()), 32 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QStringList before = everyRow(db->path());
    // No comes first because it leaves the database as it was, and the second turn then starts
    // from the same rows. After Yes the import is written, and a No could no longer be compared
    // with the rows read before the loop.
    for (const tv::PromptButton answer : {tv::PromptButton::No, tv::PromptButton::Yes}) {
        SCOPED_TRACE(answer == tv::PromptButton::Yes ? "Yes" : "No");
        tvtest::PromptScope prompts;
        prompts->queue(answer);
        const QString log = importFromTheScreen(file, prompts.prompts());
        ASSERT_EQ(prompts->asked.size(), 1);
        EXPECT_TRUE(prompts->asked[0].text.startsWith("No backup of the database file\n" +
                                                      QDir::toNativeSeparators(db->path()) +
                                                      "\ncould be made before certified import "
                                                      "TallyvaneV3_18_2_57_72610:\n"))
            << prompts->asked[0].text.toStdString();
        EXPECT_TRUE(log.contains("\r\n\r\nNo backup was made before this change: ")) << log.toStdString();
        // A backup that did not fit must leave nothing behind, not even part of a file, whichever
        // answer is given: a torn copy in the folder could later be taken for a backup.
        EXPECT_TRUE(backups().isEmpty());
        if (answer == tv::PromptButton::No) {
            EXPECT_TRUE(log.endsWith("Import Operation Stopped.")) << log.toStdString();
            EXPECT_EQ(everyRow(db->path()), before) << "nothing is written";
        } else {
            EXPECT_TRUE(log.endsWith("Import Operation Completed.")) << log.toStdString();
            EXPECT_NE(everyRow(db->path()), before);
        }
    }
}

}  // namespace
