/*
 * Runs certified exports on a seeded test database and checks three things: the log or message the
 * run returns, the exchange file after it is opened with its password, and the rows the working
 * database is left with. Stored rows come first, then keyStoredRows, then the certificate in the
 * status row, because the certificate is computed from the rows as stored. After that a test
 * adjusts the shared context and builds its request, and makeRun joins the context, the export
 * folder and a counting clock into a run.
 */
#include "exchange/ExchangeFile.h"
#include "exchange/ExportCertified.h"

#include "core/DamagedWhileRunning.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "support/LostPage.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

namespace {

// The first clock reading of a run; its parts come back in the file name as Nov_20_2003_09_05_03,
// in the log's heading and in the stored export date.
const QDateTime kStart(QDate(2003, 11, 20), QTime(9, 5, 3));
// Put into rows of LEAs that are not exported, then searched for in the raw bytes of the opened
// file. A byte search also finds text left in free pages of a SQLite file, which no query would
// show.
const QString kPlanted = QStringLiteral("PLANTED-IN-AN-UNEXPORTED-LEA");

// Builds a row of the LEA list by position: district at 0, school at 1, the corrected mark at 5,
// the LEA's type at 6. The school is padded to seven digits, so 0 becomes "0000000" while 5730029
// stays as it is.
ExportSelection::LeaRow lea(qint64 district, qint64 school, int type, const QString& corrected = "NO")
{
    return {QString::number(district), QStringLiteral("%1").arg(school, 7, 10, QLatin1Char('0')), "", "", "57",
            corrected, QString::number(type), "", "", "1"};
}

// GoogleTest makes a new fixture for each test, so the database, the context and the clock count
// start afresh and a test may change them freely.
class ExportCertifiedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& c = db.connection();
        // Form 21 certified for two districts; only one of them is exported. The other is the
        // sample's passed form 21 of Tallyvane Union High, with a text planted in it.
        c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                  "FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) "
                  "VALUES (2003, 2, 57, 72610, 0, 21, 3, 0, '2003-11-04T10:00:00', '2003-11-04T09:00:00', 4660)");
        // One stored row stands against the status row's NUM_RECORD of 3, so a logged count of 1
        // can only have come from the rows.
        c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                  "ELEM_REGSCHL_KINDER) VALUES (2003, 2, 57, 72610, 0, 120)");
        c.execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = ? WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                  "SCHOOL_DISTRICT_ID = 72620",
                  {kPlanted});
        // The notes and the contacts travel in tables of their own, so the text is planted there
        // too: filtering the form's table alone would not keep it out of the file.
        c.execute("INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72620, 0, 'ATT_SD', ?)", {kPlanted});
        c.execute("INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72610, 0, 'ATT_SD', 'kept note')");
        c.execute("INSERT INTO ImportContactInfo (county_id, school_district_id, school_id, FISCAL_YEAR, PERIOD_ID, "
                  "CONTACT) VALUES (57, 72620, 0, 2003, 2, ?)",
                  {kPlanted});
        tv::keyStoredRows(c, {"ATT_SD"});
        // Replaces the 4660 inserted above by the certificate of the row as stored. It has to
        // follow the last change to this district's ATT_SD row, or the two would no longer agree.
        certifyAsSaved(21, "ATT_SD", 72610, 0);
        ctx.countyId = 57;
        ctx.districtId = 72610;
        // The tests use group 3 for a district's logon, 2 for a county office, 4 for a charter
        // school and 5 for a SELPA.
        ctx.logonUserGroup = 3;
        ctx.logonDistrictId = 72610;
        ctx.reportYear = 2003;
        ctx.reportPeriod = 2;
        // The apostrophe would end a quoted SQL text early, so finding this name whole in the file
        // shows that it was carried as a value.
        ctx.username = "Jordan O'Kafor";
        ctx.userPhone = "5551234567";
        ctx.userFax = "";
        ctx.userEmail = "jo@example.org";
        ctx.districtName = "Larkspur Hollow Elementary";
        exportFolder = db.folder() + "/Export";
        QDir().mkpath(exportFolder);
    }

    // The clock adds one second at each reading, so the first gives 09:05:03 and the second
    // 09:05:04, and clockTicks tells how often the time was asked for. The lambda holds a pointer
    // to the fixture, so the run must not outlive the test.
    ExportRun makeRun()
    {
        ExportRun run(db.connection(), ctx, exportFolder, "WQX");
        run.clock = [this] { return kStart.addSecs(clockTicks++); };
        return run;
    }

    // The plain request the tests start from and alter: one district, one program, a partial
    // selection. A program row holds the name shown in the log, the form number, the form's table
    // and the kind of LEA it belongs to.
    ExportRun::Request districtForm21()
    {
        ExportRun::Request r;
        r.leas = {lea(72610, 0, 3)};
        r.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
        r.partial = true;
        r.programExportType = 3;
        return r;
    }

    // Hidden and system entries are listed as well, so a temporary file with a leading dot would
    // be noticed and not just the finished export.
    QStringList exportFiles() const
    {
        return QDir(exportFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // A NULL result becomes 0, which suits the counts this is used for; a test that must tell NULL
    // from 0 asks the connection itself.
    int scalar(const QString& sql) { return db.connection().scalar(sql).toInt(); }

    // What a form's save leaves in its status row of 2003 P-2: the certificate of the LEA's rows
    // stored, or of the rows `where` selects.
    void certifyAsSaved(int form, const QString& table, qint64 district, qint64 school, const QString& where = {})
    {
        auto& c = db.connection();
        qint32 certificate = 0;
        // Without `where` the group is the rows of exactly this LEA. With it the condition takes
        // the place of the LEA's keys, while year and period stay fixed, so a certificate can span
        // the rows of several LEAs.
        if (where.isEmpty()) {
            certificate = tv::storedGroupCertKey(c, table, {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID",
                                                            "SCHOOL_ID"},
                                                 {2003, 2, 57, district, school})
                              .key;
        } else {
            // `where` goes into the statement as SQL text, so it is written in full by the test
            // and carries no bound values.
            tv::Recordset rows = c.query("SELECT * FROM " + table + " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND " + where);
            certificate = GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), table, &c));
        }
        // An update finds only a status row that is already there: insert the row first, or the
        // certificate is silently stored nowhere.
        c.execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ? WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                  "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                  {certificate, district, school, form});
    }

    tvtest::TestDatabase db;
    ExportRun::Context ctx;
    QString exportFolder;
    // Counts the clock's readings over all runs of a test, so a second makeRun goes on from the
    // time the first one reached.
    int clockTicks = 0;
};

// Follows one export from end to end: the log, the seal, the tables and rows in the opened file,
// and last what the run wrote back to the working database.
TEST_F(ExportCertifiedTest, DistrictFileHoldsOnlyItsPairAndOpensOnlyWithThePassword)
{
    ExportRun run = makeRun();
    const ExportRun::Result result = run.run(districtForm21());
    ASSERT_TRUE(result.exported);
    // The name carries county 57, district 72610 and the clock's time to the second.
    EXPECT_EQ(result.fileName, "TallyvaneV3_18_2_57_72610_Nov_20_2003_09_05_03");
    EXPECT_EQ(exportFiles(), QStringList{result.fileName}) << "no temporary is left beside the file";
    const QString path = QDir(exportFolder).filePath(result.fileName);
    EXPECT_EQ(result.log, "Export Date & Time: Nov-20-2003  09:05:03\r\n\r\nCertified Data FileName: " + path
                              + "\r\n\r\nExport Group: Attendance School District\r\n"
                                "\t\tLEA: 72610\t\t-- Number of Records Exported = 1\r\n\r\n\r\nExport Operation Completed.")
        << "the count is of the rows written, not the status row's 3 over the one row sent";

    QFile sealed(path);
    sealed.open(QIODevice::ReadOnly);
    EXPECT_FALSE(sealed.readAll().contains("Larkspur"));
    EXPECT_THROW(ExchangeFile::open(path, db.folder() + "/wrong.db", "WQY"), std::runtime_error);
    // The opened copy goes to the database's folder and not into Export, so it can't be mistaken
    // for something the run left there.
    const QString opened = db.folder() + "/opened.db";
    ExchangeFile::open(path, opened, "WQX");
    QFile plain(opened);
    plain.open(QIODevice::ReadOnly);
    const QByteArray bytes = plain.readAll();
    EXPECT_FALSE(bytes.contains(kPlanted.toUtf8())) << "an unexported LEA's text left in the file";

    tv::Connection file(opened);
    file.open();
    // The whole sorted list is compared, so a helper table left in the file fails the test just as
    // a table not brought along does. Sorting keeps the order in which the tables were created out
    // of it.
    QStringList tables = file.tables();
    tables.sort(Qt::CaseInsensitive);
    EXPECT_EQ(tables, (QStringList{"ATT_SD", "CountyModel", "EXPORT_FILE_INFO", "ImportContactInfo",
                                   "LEA_FORMS_STATUS", "VELK_FORM_NOTES", "VelkLeaNotes"}));
    EXPECT_EQ(file.scalar("SELECT count(*) FROM CountyModel").toInt(), 0) << "a district's file carries no county model";
    EXPECT_EQ(file.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'view'").toInt(), 0);
    // Joining the rows into one text checks their number and their content together: a second
    // status row would show as a further entry after a comma.
    EXPECT_EQ(file.scalar("SELECT group_concat(SCHOOL_DISTRICT_ID || ':' || FORM_NO) FROM LEA_FORMS_STATUS").toString(),
              "72610:21");
    EXPECT_EQ(file.scalar("SELECT group_concat(SCHOOL_DISTRICT_ID) FROM ATT_SD").toString(), "72610");
    EXPECT_EQ(file.scalar("SELECT group_concat(FORM_NOTE) FROM VELK_FORM_NOTES").toString(), "kept note");
    tv::Recordset info = file.query("SELECT FORM_GROUP_NAME, SCHOOL_DISTRICT_NAME, CERTIFICATE, CERTIFIED_DATE, "
                                    "CONTACT, PHONE, FAX, EMAIL FROM EXPORT_FILE_INFO");
    ASSERT_EQ(info.recordCount(), 1);
    info.moveFirst();
    EXPECT_EQ(info.value(0).toString(), "ATT_SD");
    EXPECT_EQ(info.value(1).toString(), "Larkspur Hollow Elementary");
    // Compared with the status row rather than with a fixed number, since certifyAsSaved computed
    // it from the rows.
    EXPECT_EQ(info.value(2).toInt(),
              scalar("SELECT CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                     "SCHOOL_DISTRICT_ID = 72610 AND FORM_NO = 21"));
    EXPECT_EQ(info.value(3).toDateTime(), kStart);
    EXPECT_EQ(info.value(4).toString(), "Jordan O'Kafor");
    // The ten digits 5551234567 come out punctuated and with a trailing mark, while the empty fax
    // below stays empty and gets no punctuation around nothing.
    EXPECT_EQ(info.value(5).toString(), "(555)123-4567 * ");
    EXPECT_EQ(info.value(6).toString(), "");
    EXPECT_EQ(info.value(7).toString(), "jo@example.org");
    EXPECT_EQ(file.scalar("SELECT CONTACT FROM ImportContactInfo WHERE school_district_id = 72610").toString(),
              "Jordan O'Kafor");
    // The file's status row keeps its old export date; the working database gets the run's.
    EXPECT_TRUE(file.scalar("SELECT LAST_EXPORT_DATE FROM LEA_FORMS_STATUS").isNull());
    file.close();
    EXPECT_EQ(db.connection()
                  .scalar("SELECT LAST_EXPORT_DATE FROM LEA_FORMS_STATUS WHERE FORM_NO = 21 AND "
                          "SCHOOL_DISTRICT_ID = 72610")
                  .toDateTime(),
              kStart);
    // Counts every LEA's form 21, so the 1 means that the export dated the district it sent and
    // left the passed form of 72620 undated.
    EXPECT_EQ(scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE FORM_NO = 21 AND LAST_EXPORT_DATE IS NOT NULL"), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM EXPORT_FILE_INFO WHERE FORM_GROUP_NAME = 'ATT_SD'"), 1);
}

// Breaks the run once at each named stage and compares the folder, the tables and the connection
// with what they were before it.
TEST_F(ExportCertifiedTest, AFailureAtAnyStageLeavesNothingBehind)
{
    // The fault: the dates were stamped first and an unprotected full copy stayed in Export.
    const int dates = scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE LAST_EXPORT_DATE IS NOT NULL");
    const int infos = scalar("SELECT count(*) FROM EXPORT_FILE_INFO");
    // Each name must be reached for the injected error to be thrown, so a stage that is renamed or
    // dropped in the run fails EXPECT_THROW here and doesn't go unnoticed.
    for (const QString stage : {"snapshot", "chosen", "built", "checked", "cut", "seal", "rename", "commit"}) {
        SCOPED_TRACE(stage.toStdString());
        ExportRun run = makeRun();
        // The stage is captured by value, and the hook stays quiet at all other stages, so
        // whatever was done before the chosen one really happened and has to be undone.
        run.faultHook = [stage](const QString& at) {
            if (at == stage)
                throw std::runtime_error("injected");
        };
        // The hook throws a runtime_error, but the caller must receive ExportRun::Failure: a raw
        // error escaping from a stage fails this line.
        EXPECT_THROW(run.run(districtForm21()), ExportRun::Failure);
        EXPECT_TRUE(exportFiles().isEmpty()) << exportFiles().join(',').toStdString();
        // Compared with the counts taken before the loop and not with 0, so export dates the
        // sample may already hold don't matter. The "commit" round shows that dates written late
        // in the run are taken back too.
        EXPECT_EQ(scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE LAST_EXPORT_DATE IS NOT NULL"), dates);
        EXPECT_EQ(scalar("SELECT count(*) FROM EXPORT_FILE_INFO"), infos);
        // A transaction left open would put the next round's work inside this one's.
        EXPECT_EQ(db.connection().transactionDepth(), 0);
        // The file is built through the working connection, which is left as it was found.
        EXPECT_EQ(scalar("SELECT count(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"), 0);
        // Counts every temporary table, index or view, so any helper the run made in the temp
        // schema must be gone as well.
        EXPECT_EQ(scalar("SELECT count(*) FROM temp.sqlite_master"), 0);
    }
    EXPECT_TRUE(makeRun().run(districtForm21()).exported) << "a failed run leaves nothing in the next one's way";
    EXPECT_EQ(scalar("SELECT count(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM temp.sqlite_master"), 0);
}

// Damages the half-built file from inside the run, then checks that the message names that file
// and that the program's own ending for a damaged database was not set off.
TEST_F(ExportCertifiedTest, AFileBeingBuiltFoundDamagedIsToldAsThatFileAndEndsNothing)
{
    // The file is read again through the working connection it is attached to: a refusal as
    // damaged there is the file's, while the working database passes its own check.
    gAdoUtils->CloseConn();
    gAdoUtils->setHoldsDatabase(true);
    gAdoUtils->OpenConn();
    int ends = 0;
    // The callback holds a reference to the local counter, which is why it has to be replaced by
    // an empty one before the test returns.
    tv::endWorkWhenDamaged([&ends] { ++ends; });
    ExportRun run = makeRun();
    run.faultHook = [](const QString& at) {
        // The damage is done at "built", when ATT_SD is already in the file and the run has still
        // to read it again.
        if (at != QLatin1String("built"))
            return;
        QDirIterator found(QDir::tempPath(), {QStringLiteral("export.db")}, QDir::Files, QDirIterator::Subdirectories);
        // An assertion that fails here leaves the hook and not the test: the run would go on with
        // an undamaged file, and the checks of the message would fail after it.
        ASSERT_TRUE(found.hasNext());
        tvtest::zeroFirstPageOf(found.next(), "ATT_SD");
    };
    // Kept outside the try block so that a run that didn't throw leaves it empty and fails both
    // checks below. The beginning and the end are compared separately, as the middle holds the
    // rest of the file's name.
    QString said;
    try {
        run.run(districtForm21());
    } catch (const ExportRun::Failure& e) {
        said = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(said.startsWith("The exchange file TallyvaneV")) << said.toStdString();
    EXPECT_TRUE(said.endsWith(" being written is damaged (the database says: database disk image is malformed); "
                              "nothing was exported"))
        << said.toStdString();
    // Lets work queued on the event loop run first; an ending that was merely scheduled would
    // otherwise escape the two checks below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(tv::endingForDamage());
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(exportFiles().isEmpty()) << exportFiles().join(',').toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"), 0);
    tv::endWorkWhenDamaged({});
    tv::forgetDamageEnding();
}

// Two LEAs and two programs give three different answers and nothing to send, so no file, no
// export date and no retry count may remain.
TEST_F(ExportCertifiedTest, EmptyRunRepeatsOnceThenShowsItsLog)
{
    ExportRun::Request r;
    r.leas = {lea(72620, 0, 3), lea(72630, 0, 3)};
    r.programs = {{"Handicapped ROCP", "27", "SE_ROZER_ROCPH", "3"},
                  {"ROC/P and Small High School Allocation", "96", "ROCPSCHOOLREVLOCAL", "3"}};
    r.programExportType = 3;
    // A county office's logon, since the request names two districts.
    ctx.logonUserGroup = 2;
    ctx.districtId = 10577;
    ExportRun run = makeRun();
    const ExportRun::Result result = run.run(r);
    EXPECT_FALSE(result.exported);
    // Two readings of the clock mean two runs, and the log below is headed 09:05:04, the second
    // reading, so it is the repeated run's log that is returned.
    EXPECT_EQ(clockTicks, 2) << "the repeated run is a new run";
    EXPECT_EQ(run.retryCounter(), 0);
    // The closing line counts one group: Handicapped ROCP holds a failed check, while a group
    // whose LEAs are all "Not applicable" is not counted as unexported.
    EXPECT_EQ(result.log, "Export Date & Time: Nov-20-2003  09:05:04\r\n\r\n"
                          "Export Group: Handicapped ROCP\r\n"
                          "\t\tLEA: 72620\t\t-- Export Failed due to Error(s) in Edit Check. Open the form, mend what its edit check lists and "
                                "Check/Save it, then export it.\r\n"
                          "\t\tLEA: 72630\t\t-- No Records to Export.\r\n"
                          "\r\n\r\nExport Group: ROC/P and Small High School Allocation\r\n"
                          "\t\tLEA: 72620\t\t-- Not applicable for Export.\r\n"
                          "\t\tLEA: 72630\t\t-- Not applicable for Export.\r\n\r\n\r\nExport Operation Not Completed: 1 group(s) not exported.");
    EXPECT_TRUE(exportFiles().isEmpty());
    // The limit is the run's own day, so older export dates don't disturb the count. ISO dates
    // stored as text compare in order of time.
    EXPECT_EQ(scalar("SELECT count(*) FROM LEA_FORMS_STATUS WHERE LAST_EXPORT_DATE >= '2003-11-20'"), 0);
}

TEST_F(ExportCertifiedTest, EachLeasCheckAndChangeTimesAreComparedWhateverOtherLeasShareThem)
{
    // A stored time is read once for all the LEAs that share it: each LEA is still passed or
    // failed on its own pair of times.
    auto& c = db.connection();
    // Just two times occur, each as the check of some LEAs and the change of others, so an answer
    // kept per time and not per pair would go wrong. Equal times pass: 72630 was checked and
    // changed at 10:00:00 and is exported. 72620 and 72640 share a whole pair, changed an hour
    // after the check, and both must fail.
    const struct {
        qint64 district;
        const char* checked;
        const char* modified;
    } rows[] = {{72610, "2003-11-04T10:00:00", "2003-11-04T09:00:00"},
                {72620, "2003-11-04T09:00:00", "2003-11-04T10:00:00"},
                {72630, "2003-11-04T10:00:00", "2003-11-04T10:00:00"},
                {72640, "2003-11-04T09:00:00", "2003-11-04T10:00:00"}};
    // Cedarbrook has no row of form 21 in the sample: one is stored, as its save would.
    c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "ELEM_REGSCHL_KINDER) VALUES (2003, 2, 57, 72630, 0, 95)");
    tv::keyStoredRows(c, {"ATT_SD"});
    for (const auto& r : rows) {
        c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                  "FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) VALUES "
                  "(2003, 2, 57, ?, 0, 21, 1, 0, ?, ?, 1)",
                  {r.district, r.checked, r.modified});
        // Takes the place of the certificate 1 just inserted, so the times are what tells the four
        // LEAs apart.
        certifyAsSaved(21, "ATT_SD", r.district, 0);
    }
    ExportRun::Request r;
    r.leas = {lea(72610, 0, 3), lea(72620, 0, 3), lea(72630, 0, 3), lea(72640, 0, 3)};
    r.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
    r.partial = true;
    r.programExportType = 3;
    ctx.logonUserGroup = 2;
    ctx.districtId = 10577;
    ExportRun run = makeRun();
    const ExportRun::Result result = run.run(r);
    // The failures of two LEAs don't hold back the other two: a file is still written for those
    // that passed.
    EXPECT_TRUE(result.exported) << result.log.toStdString();
    EXPECT_TRUE(result.log.contains("\t\tLEA: 72610\t\t-- Number of Records Exported = 1\r\n"
                                    "\t\tLEA: 72620\t\t-- Export Failed: changed after its edit check. Open the form and Check/Save it, then export it.\r\n"
                                    "\t\tLEA: 72630\t\t-- Number of Records Exported = 1\r\n"
                                    "\t\tLEA: 72640\t\t-- Export Failed: changed after its edit check. Open the form and Check/Save it, then export it.\r\n"))
        << result.log.toStdString();
}

// Runs the same request three times: with the mark in the LEA list alone, with the form itself
// marked as corrected, and then in corrections mode.
TEST_F(ExportCertifiedTest, CorrectedLeasOutsideCorrectionsModeAreRefusedBeforeAnyCopy)
{
    ExportRun::Request r = districtForm21();
    r.leas = {lea(72610, 0, 3, "yes")};
    // The LEA list's mark alone, with no chosen form corrected, refuses nothing: the step the
    // refusal named (corrections mode) then exported nothing.
    const ExportRun::Result marked = makeRun().run(r);
    EXPECT_FALSE(marked.refused) << marked.message.toStdString();
    EXPECT_TRUE(marked.exported) << marked.log.toStdString();
    // The first run wrote a file; it is removed so that the empty folder checked further down
    // speaks for the refused run alone.
    for (const QString& file : exportFiles())
        QFile::remove(QDir(exportFolder).filePath(file));

    // This mark on the form's status row, not the one in the LEA list, is what turns the same
    // request into a refusal.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 1, "
                            "PY_CORRECTION_NOTE = 'Recounted' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                            "SCHOOL_DISTRICT_ID = 72610 AND FORM_NO = 21");
    ExportRun run = makeRun();
    const ExportRun::Result result = run.run(r);
    EXPECT_TRUE(result.refused);
    // A refusal is told in `message`, apart from the log, and it names the mode that would carry
    // the form.
    EXPECT_EQ(result.message, "LEA(s) have corrected programs. Cannot export in this mode.\r\nExport them in corrections "
                              "mode (Period > Corrected > P-2).");
    EXPECT_TRUE(exportFiles().isEmpty());
    // In corrections mode the name carries "C"; the form travels as the correction its mark says it is.
    r.corrections = true;
    const ExportRun::Result corrected = makeRun().run(r);
    EXPECT_TRUE(corrected.fileName.startsWith("TallyvaneV3_18_2C_57_72610_")) << corrected.fileName.toStdString();
}

// P-1 has no corrections mode, so a P-1 form marked as a correction (another machine's file, an
// outside write) stays home with a line that says so plainly, and the rest of the run travels.
// The fault: the whole run was refused with "Export them in corrections mode (Period > Corrected >
// P-2)", a mode that exports P-2's rows, not P-1's.
TEST_F(ExportCertifiedTest, AP1CorrectionStaysHomeSayingNoModeCarriesItAndTheRestTravels)
{
    // Both districts get the same single P-1 row and the same dates; they differ in the correction
    // mark, its reason and its note, so the different answers below come from the mark.
    auto& c = db.connection();
    for (const qint64 district : {72610, 72630}) {
        // Rows the sample may hold for P-1 are removed first, which leaves one row for each
        // district, as NUM_RECORD says.
        c.execute("DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = ?", {district});
        c.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                  "ELEM_REGSCHL_KINDER) VALUES (2003, 1, 57, ?, 0, 110)",
                  {district});
    }
    tv::keyStoredRows(c, {"ATT_SD"});
    // A second loop, because each status row takes its certificate from the stored rows and these
    // have to be inserted and keyed for both districts before that.
    for (const qint64 district : {72610, 72630})
        c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                  "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, "
                  "CERTIFICATE_NUMBER, PY_FORMS_CORRECTED, PY_REASON_CODE, PY_CORRECTION_NOTE) VALUES (2003, 1, 57, ?, "
                  "0, 21, 1, 0, '2003-10-04T10:00:00', '2003-10-04T09:00:00', ?, ?, ?, ?)",
                  {district,
                   tv::storedGroupCertKey(c, "ATT_SD", {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"},
                                          {2003, 1, 57, district, 0})
                       .key,
                   district == 72610 ? "Yes" : "No", district == 72610 ? 1 : 0,
                   district == 72610 ? QVariant("Recounted") : QVariant()});
    ctx.logonUserGroup = 2;
    ctx.districtId = 10577;
    // The period has to change in the context as well: the fixture sets P-2, and the rows just
    // stored belong to P-1.
    ctx.reportPeriod = 1;
    ExportRun::Request r = districtForm21();
    r.leas = {lea(72610, 0, 3, "YES"), lea(72630, 0, 3)};
    const ExportRun::Result result = makeRun().run(r);
    EXPECT_FALSE(result.refused) << result.message.toStdString();
    ASSERT_TRUE(result.exported) << result.log.toStdString();
    // The line is checked in two pieces, its beginning and the advice after the bracket, and the
    // reason inside the bracket is left open.
    EXPECT_TRUE(result.log.contains("\t\tLEA: 72610\t\t-- Not Exported: the import would refuse Attendance School "
                                    "District of this LEA ("))
        << result.log.toStdString();
    EXPECT_TRUE(result.log.contains("). P-1 has no corrections mode (Period > Corrected offers P-2 and Annual), so no "
                                    "export or import of this program carries a P-1 form marked as a correction. Open "
                                    "the form and Check/Save it, which here records it as no correction"))
        << result.log.toStdString();
    EXPECT_TRUE(result.log.contains("\t\tLEA: 72630\t\t-- Number of Records Exported = 1\r\n")) << result.log.toStdString();
    // The advice to use P-2's corrections mode would lead nowhere for a P-1 form, so no part of
    // the log may give it.
    EXPECT_FALSE(result.log.contains("Corrected > P-2")) << result.log.toStdString();
}

TEST_F(ExportCertifiedTest, CountyOfficeExportsChartersAndDistrictsOfItsCounty)
{
    // Block grant rows of two charter schools of the county, stored, counted and keyed as their saves would:
    // the counts logged are those of the rows written.
    auto& c = db.connection();
    tvtest::addCertificationRowsNoScreenMakes(c);
    // The third number is how many rows the school gets, numbered by TYPE: 5730029 gets types 1 to
    // 3 and 5730037 gets 1 and 2. Different counts show whether the log gives each school its own.
    for (const auto& [district, school, types] : {std::tuple{72610, 5730029, 3}, std::tuple{10577, 5730037, 2}})
        for (int type = 1; type <= types; ++type)
            c.execute("INSERT INTO ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                      "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO) VALUES (2003, 2, 57, ?, ?, 57, 72610, ?, 45)",
                      {district, school, type});
    // The status rows' counts are brought into line with the rows just inserted, as a save would
    // leave them.
    c.execute("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 3 WHERE FORM_NO = 45 AND SCHOOL_ID = 5730029");
    c.execute("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 2 WHERE FORM_NO = 45 AND SCHOOL_ID = 5730037");
    tv::keyStoredRows(c, {"ATT_CS_BG_U"});
    ctx.logonUserGroup = 2;
    ctx.districtId = 10577;
    ExportRun::Request r;
    r.leas = {lea(72610, 5730029, 4), lea(10577, 5730037, 4)};
    r.programs = {{"Attendance Charter School - Block Grant", "45", "ATT_CS_BG_U", "4"}};
    r.programExportType = 3;
    r.partial = true;
    ExportRun run = makeRun();
    const ExportRun::Result result = run.run(r);
    ASSERT_TRUE(result.exported) << result.log.toStdString();
    // A county office's file is named by the county alone: no district follows 57, unlike in the
    // file of a district's logon.
    EXPECT_EQ(result.fileName, "TallyvaneV3_18_2_57_Nov_20_2003_09_05_03");
    EXPECT_TRUE(result.log.endsWith("Export Group: Attendance Charter School - Block Grant\r\n"
                                    "\t\tLEA: 72610-5730029\t-- Number of Records Exported = 3\r\n"
                                    "\t\tLEA: 10577-5730037\t-- Number of Records Exported = 2\r\n\r\n\r\nExport Operation Completed."))
        << result.log.toStdString();
    const QString opened = db.folder() + "/opened.db";
    ExchangeFile::open(QDir(exportFolder).filePath(result.fileName), opened, "WQX");
    tv::Connection file(opened);
    file.open();
    // Two LEAs were sent for one form, so there are two status rows and two information rows.
    EXPECT_EQ(file.scalar("SELECT count(*) FROM LEA_FORMS_STATUS").toInt(), 2);
    EXPECT_EQ(file.scalar("SELECT count(*) FROM EXPORT_FILE_INFO").toInt(), 2);
    // Tables of forms that were not chosen and the working database's lists must not be in the
    // file at all, not even empty.
    EXPECT_FALSE(file.tableExists("ATT_SD"));
    EXPECT_FALSE(file.tableExists("qor_leas"));
    EXPECT_FALSE(file.tableExists("ZAV_VELK_FORMS"));
}

// One form is stored in two tables here, and the logged count of 3 is one AttCsBgCoe row and two
// AttCsBgCoeAda rows together.
TEST_F(ExportCertifiedTest, CountyOfficeCharterBlockGrantTravelsWithItsAllocationRows)
{
    // The sample's P-2 form 49 of the county office's charter school, certified, with two
    // allocation rows; an allocation row of the Annual period stays home.
    auto& c = db.connection();
    c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
              "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) "
              "VALUES (2003, 2, 57, 10577, 5730037, 49, 3, 0, '2003-11-06T10:00:00', '2003-11-06T09:00:00', 4949)");
    // Clears the school's P-2 allocation rows so that the two inserted next are the only ones to
    // travel.
    c.execute("DELETE FROM AttCsBgCoeAda WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = 5730037");
    c.execute("INSERT INTO AttCsBgCoeAda (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, Grades9to12High) VALUES (2003, 2, 57, 10577, 5730037, 57, 72610, "
              "20), (2003, 2, 57, 10577, 5730037, 57, 72640, 10.5)");
    tv::keyStoredRows(c, {"AttCsBgCoeAda"});
    // certifyAsSaved reads a single table, so this form's certificate comes from a function of its
    // own, which takes the LEA, the year and the period from this parameter object.
    clsGlobalParam charter;
    charter.CountyID = 57;
    charter.DistrictID = 10577;
    charter.SchoolId = 5730037;
    charter.ReportYear = 2003;
    charter.ReportPeriod = 2;
    // Replaces the 4949 inserted above, and follows the allocation rows because a later change to
    // them would leave the certificate behind.
    c.execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ? WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
              "SCHOOL_ID = 5730037 AND FORM_NO = 49",
              {getAttCsBgCoeGroupCertKey(c, charter, true)});
    ctx.logonUserGroup = 2;
    ctx.districtId = 10577;
    ExportRun::Request r;
    r.leas = {lea(10577, 5730037, 4)};
    r.programs = {{"Attendance Charter School Block Grant COE", "49", "AttCsBgCoe", "4"}};
    r.programExportType = 3;
    r.partial = true;
    ExportRun run = makeRun();
    const ExportRun::Result result = run.run(r);
    ASSERT_TRUE(result.exported) << result.log.toStdString();
    EXPECT_TRUE(result.log.endsWith("Export Group: Attendance Charter School Block Grant COE\r\n"
                                    "\t\tLEA: 10577-5730037\t-- Number of Records Exported = 3\r\n\r\n\r\nExport Operation Completed."))
        << result.log.toStdString();
    const QString opened = db.folder() + "/opened.db";
    ExchangeFile::open(QDir(exportFolder).filePath(result.fileName), opened, "WQX");
    tv::Connection file(opened);
    file.open();
    // The leading 1 is the number of rows. The high-school total of 30.5 agrees with the
    // allocation rows of the next check, 20 and 10.5.
    EXPECT_EQ(file.scalar("SELECT count(*) || ':' || Grades9to12Elementary || ':' || ADATotalshigh FROM AttCsBgCoe")
                  .toString(),
              "1:30.0:30.5");
    // The rows are ordered in the inner SELECT so that the joined text is the same on every run.
    // An Annual allocation row would appear as a further entry.
    EXPECT_EQ(file.scalar("SELECT group_concat(RES_SCHOOL_DISTRICT_ID || '=' || Grades9to12High, ' ') FROM (SELECT * "
                          "FROM AttCsBgCoeAda ORDER BY RES_SCHOOL_DISTRICT_ID)")
                  .toString(),
              "72610=20.0 72640=10.5");
    // Compared without regard to case, so the test doesn't depend on how the group's name is
    // spelled in the file.
    EXPECT_EQ(file.scalar("SELECT count(*) FROM EXPORT_FILE_INFO WHERE FORM_GROUP_NAME = 'ATTCSBGCOE' COLLATE NOCASE")
                  .toInt(),
              1);
}

}  // namespace

namespace {

TEST_F(ExportCertifiedTest, EveryChargedCharterOfTheDistrictIsReKeyedToTheCountyOffice)
{
    // The fault: only the first charter school of the list was re-keyed.
    auto& c = db.connection();
    // The sample's rows of this form are dropped, so each of the three schools has exactly the one
    // row inserted below.
    c.execute("DELETE FROM CS_BA");
    ctx.districtId = 72630;
    ctx.logonDistrictId = 72630;
    // Two of the three schools are marked. The third keeps the district's code in the file, which
    // shows that the mark decides and not the mere presence in the list.
    c.execute("UPDATE qor_leas SET cs_ba_charter_fill_by_dist = -1 WHERE school_district_id = 72630 AND "
              "school_id IN (5730011, 5730045)");
    for (qint64 school : {5730011, 5730045, 5730060}) {
        c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                  "FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) "
                  "VALUES (2003, 2, 57, 72630, ?, 50, 1, 0, '2003-11-04T10:00:00', '2003-11-04T09:00:00', 50)",
                  {school});
        c.execute("INSERT INTO CS_BA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
                  "RES_SCHOOL_DISTRICT_ID, ADA_TOT) VALUES (2003, 2, 57, 72630, ?, 57, 72610, 12.5)",
                  {school});
    }
    tv::keyStoredRows(c, {"CS_BA"});
    // The certificates are computed in a loop of their own, once the rows of all three schools are
    // stored and keyed.
    for (qint64 school : {5730011, 5730045, 5730060})
        certifyAsSaved(50, "CS_BA", 72630, school);
    ExportRun::Request r;
    for (qint64 school : {5730011, 5730045, 5730060})
        r.leas << lea(72630, school, 4);
    r.programs = {{"Charter Basic Aid Supplement", "50", "CS_BA", "4"}};
    r.programExportType = 3;
    r.partial = true;
    ExportRun run = makeRun();
    const ExportRun::Result result = run.run(r);
    ASSERT_TRUE(result.exported) << result.log.toStdString();
    const QString opened = db.folder() + "/opened.db";
    ExchangeFile::open(QDir(exportFolder).filePath(result.fileName), opened, "WQX");
    tv::Connection file(opened);
    file.open();
    // The table's name is filled in for %1, so one query serves all three tables.
    const QString byDistrict = "SELECT group_concat(SCHOOL_ID || ':' || SCHOOL_DISTRICT_ID, ' ') FROM (SELECT * FROM %1 "
                               "ORDER BY SCHOOL_ID)";
    // The code must change in all three tables alike: a status row under 10577 with its form row
    // still under 72630 would no longer belong together.
    for (const char* table : {"LEA_FORMS_STATUS", "CS_BA", "EXPORT_FILE_INFO"})
        EXPECT_EQ(file.scalar(byDistrict.arg(table)).toString(), "5730011:10577 5730045:10577 5730060:72630") << table;
    // The working database keeps the district's own code.
    EXPECT_EQ(scalar("SELECT count(*) FROM CS_BA WHERE SCHOOL_DISTRICT_ID = 10577"), 0);
    // The working database's export records stay under the district for all three schools, the two
    // re-keyed ones included.
    EXPECT_EQ(scalar("SELECT count(*) FROM EXPORT_FILE_INFO WHERE FORM_GROUP_NAME = 'CS_BA' AND "
                     "SCHOOL_DISTRICT_ID = 72630"),
              3);
}

}  // namespace

namespace {

// Runs the same checks for a charter school's logon and a SELPA's, which differ in the context,
// the LEA row, the form and the beginning of the file's name.
TEST_F(ExportCertifiedTest, CharterSchoolAndSelpaFilesHoldOnlyTheirOwnRows)
{
    struct Case {
        const char* name;
        int group;
        qint64 district, school;
        ExportSelection::LeaRow lea;
        ExportSelection::SelectedProgram program;
        const char* prefix;
        const char* statusRows;
    };
    auto& c = db.connection();
    c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
              "NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) VALUES "
              "(2003, 2, 57, 72630, 0, 100, 1, 0, '2003-11-04T10:00:00', '2003-11-04T09:00:00', 100)");
    // Plants the text in the claim of 72640, a district the SELPA case doesn't choose, so its
    // bytes must not turn up in the opened file.
    c.execute("UPDATE SeCostPool SET Name = ? WHERE SCHOOL_DISTRICT_ID = 72640", {kPlanted});
    // The file takes what is stored, a claim no screen makes included.
    tvtest::addP2CostPoolClaim(c);
    tvtest::addCertificationRowsNoScreenMakes(c);
    c.execute("INSERT INTO ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO) VALUES (2003, 2, 57, 72610, 5730029, 57, 72610, 1, 45)");
    tv::keyStoredRows(c, {"SeCostPool", "ATT_CS_BG_U"});
    certifyAsSaved(100, "SeCostPool", 72630, 0);
    certifyAsSaved(45, "ATT_CS_BG_U", 72610, 5730029);
    // Matches the count to the one block grant row inserted above.
    c.execute("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 1 WHERE FORM_NO = 45 AND SCHOOL_ID = 5730029");
    const Case cases[] = {
        {"charter school", 4, 72610, 5730029, lea(72610, 5730029, 4),
         {"Attendance Charter School - Block Grant", "45", "ATT_CS_BG_U", "4"}, "TallyvaneV3_18_2_57_72610_5730029_",
         "72610-5730029-45"},
        {"SELPA", 5, 57500, 0, {"72630", "0000000", "", "", "57", "NO", "3", "5701", "57", "1"},
         {"Extraordinary Cost Pool Claim", "100", "SeCostPool", "5"}, "TallyvaneV3_18SELPA_2_57_57500_", "72630-0-100"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The context is set anew for each case, the school included: the charter school's number
        // would otherwise still be there for the SELPA.
        ctx.logonUserGroup = k.group;
        ctx.districtId = k.district;
        ctx.logonDistrictId = k.district;
        ctx.schoolId = k.school;
        ctx.globalSchoolId = k.school;
        ExportRun::Request r;
        r.leas = {k.lea};
        r.programs = {k.program};
        r.programExportType = 3;
        r.partial = true;
        // Group 5 is the SELPA's logon, so the flag is set in that case alone.
        r.selpaExport = k.group == 5;
        ExportRun run = makeRun();
        const ExportRun::Result result = run.run(r);
        ASSERT_TRUE(result.exported) << result.log.toStdString();
        EXPECT_TRUE(result.fileName.startsWith(k.prefix)) << result.fileName.toStdString();
        const QString path = QDir(exportFolder).filePath(result.fileName);
        // The group in the name gives each case an opened file of its own, opened-4.db and
        // opened-5.db.
        const QString opened = db.folder() + "/opened-" + QString::number(k.group) + ".db";
        ExchangeFile::open(path, opened, "WQX");
        QFile plain(opened);
        plain.open(QIODevice::ReadOnly);
        EXPECT_FALSE(plain.readAll().contains(kPlanted.toUtf8()));
        tv::Connection file(opened);
        file.open();
        EXPECT_EQ(file.scalar("SELECT group_concat(SCHOOL_DISTRICT_ID || '-' || SCHOOL_ID || '-' || FORM_NO) FROM "
                              "LEA_FORMS_STATUS")
                      .toString(),
                  k.statusRows);
        // The program's formName is also the name of the table that holds its rows, so it can be
        // put into the queries.
        const QString table = k.program.formName;
        EXPECT_EQ(file.scalar(QString("SELECT count(*) FROM %1 WHERE SCHOOL_DISTRICT_ID <> ? OR SCHOOL_ID <> ?").arg(table),
                              {k.lea[0].toLongLong(), k.lea[1].toLongLong()})
                      .toInt(),
                  0);
        // The check before it would also pass on an empty table; this one makes sure that there
        // were rows to judge.
        EXPECT_GT(file.scalar(QString("SELECT count(*) FROM %1").arg(table)).toInt(), 0) << "its own rows travel";
        file.close();
        QFile::remove(path);
    }
}

}  // namespace

namespace {

TEST_F(ExportCertifiedTest, SelpaReportedInAnotherCountyAsksForAPartialSelection)
{
    // The context says that the SELPA reports in another county. The tests below change nothing
    // but `partial`, so the notice depends on it.
    ctx.differentSelpaLocation = true;
    ExportRun::Request r = districtForm21();
    // A program of kind 5 is added for an LEA of type 3, so the run has a form that doesn't fit
    // the LEA.
    r.programs << ExportSelection::SelectedProgram{"Extraordinary Cost Pool Claim", "100", "SeCostPool", "5"};
    r.partial = false;
    const ExportRun::Result whole = makeRun().run(r);
    EXPECT_TRUE(whole.exported);
    EXPECT_TRUE(whole.selpaNotice) << "a SELPA form skipped for the LEA's kind";
    r.partial = true;
    const ExportRun::Result partial = makeRun().run(r);
    EXPECT_FALSE(partial.selpaNotice);
    // With a partial selection the form is no longer passed over in silence: it gets its own group
    // and line in the log, and no notice is needed.
    EXPECT_TRUE(partial.log.contains("Export Group: Extraordinary Cost Pool Claim\r\n\t\tLEA: 72610\t\t-- No Records "
                                     "to Export.\r\n"))
        << partial.log.toStdString();
}

}  // namespace

namespace {

TEST_F(ExportCertifiedTest, GateRowsByTheKeepRuleOfEachLogon)
{
    // The fault: a county office exporting from the charter school or SELPA list left GATE as copied,
    // every LEA's rows included; and from a part of the district or charter list it left its GATE
    // home, its charter schools' rows cut.
    auto& c = db.connection();
    c.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
              "NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) VALUES "
              "(2003, 2, 57, 10577, 0, 28, 1, 0, '2003-11-04T10:00:00', '2003-11-04T09:00:00', 28)");
    // The county office's certificate covers its county's charter schools' rows as well.
    certifyAsSaved(28, "GATE", 10577, 0, "COUNTY_ID = 57 AND ((SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 0) OR SCHOOL_ID <> 0)");
    // `userGroup` says which kind of LEA the list shows, while the logon stays a county office's
    // in every case; the file must come out the same for all four.
    struct Case {
        const char* name;
        int userGroup;
        bool partial;
    };
    const Case cases[] = {
        {"whole", 2, false},
        {"districts listed, partial", 3, true},
        {"county offices listed, partial", 2, true},
        {"charters listed, partial", 4, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ctx.logonUserGroup = 2;
        ctx.userGroup = k.userGroup;
        ctx.districtId = 10577;
        ExportRun::Request r;
        r.leas = {lea(10577, 0, 2)};
        r.programs = {{"Gifted and Talented Education", "28", "GATE", "3"}};
        r.programExportType = 3;
        r.partial = k.partial;
        const ExportRun::Result result = makeRun().run(r);
        ASSERT_TRUE(result.exported) << result.log.toStdString();
        // One LEA is listed, yet three rows are counted: the office's own and those of two charter
        // schools in districts 72610 and 72630.
        EXPECT_TRUE(result.log.endsWith("\t\tLEA: 10577\t\t-- Number of Records Exported = 3\r\n\r\n\r\nExport Operation Completed.")) << result.log.toStdString();
        const QString path = QDir(exportFolder).filePath(result.fileName);
        const QString opened = db.folder() + "/gate.db";
        // Every round opens to the same name, so the copy of the round before is removed first.
        QFile::remove(opened);
        ExchangeFile::open(path, opened, "WQX");
        tv::Connection file(opened);
        file.open();
        // The charter schools' rows keep the codes of their own districts and are not put under
        // 10577.
        EXPECT_EQ(file.scalar("SELECT group_concat(SCHOOL_DISTRICT_ID || '-' || SCHOOL_ID, ' ') FROM (SELECT * FROM GATE "
                              "ORDER BY SCHOOL_DISTRICT_ID)")
                      .toString(),
                  "10577-0 72610-5730029 72630-5730011");
        file.close();
        QFile::remove(path);
    }
}

}  // namespace

namespace {

TEST_F(ExportCertifiedTest, SampleAnnualRunLogsEveryOutcome)
{
    // Millrace Valley Unified's 2004-05 Annual status rows of the sample give each answer once. The
    // district is in the LEA list of that year, as an installation's list holds it (an import
    // takes rows of listed LEAs only).
    db.connection().execute("CREATE TEMP TABLE listed AS SELECT * FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                            "SCHOOL_DISTRICT_ID = 72640 AND SCHOOL_ID = 0");
    // The copy in the temp schema lets the year be changed before the row goes back, and takes all
    // columns along without naming them.
    db.connection().execute("UPDATE temp.listed SET FISCAL_YEAR = 2004");
    db.connection().execute("INSERT INTO qor_leas SELECT * FROM temp.listed");
    ctx.districtId = 72640;
    ctx.logonDistrictId = 72640;
    ctx.reportYear = 2004;
    ctx.reportPeriod = 3;
    ctx.districtName = "Millrace Valley Unified";
    ExportRun::Request r;
    r.leas = {lea(72640, 0, 3)};
    r.programs = {{"Court-Ordered Voluntary Pupil Transfer", "22", "ATT_SD_BS", "3"},
                  {"New Necessary Small Continuation High School -ADA", "110", "BRL_SD_NSCHS_ADA", "3"},
                  {"Handicapped ROCP", "27", "SE_ROZER_ROCPH", "3"},
                  {"ROC/P ADA by Participating District", "94", "ROCPLOCAL", "3"},
                  {"Small High School ROC/P ADA/Service Allocation", "95", "ROCPSCHOOL", "3"},
                  {"ROC/P and Small High School Allocation", "96", "ROCPSCHOOLREVLOCAL", "3"}};
    r.programExportType = 3;
    r.partial = true;
    // Exported after its forms were checked, in the summer after the year.
    ExportRun run = makeRun();
    // Replaces the counting clock by a fixed one, so clockTicks is not advanced by this run.
    run.clock = [] { return QDateTime(QDate(2005, 7, 20), QTime(9, 5, 3)); };
    const ExportRun::Result result = run.run(r);
    ASSERT_TRUE(result.exported) << result.log.toStdString();
    const QString path = QDir(exportFolder).filePath(result.fileName);
    // Six programs are answered in the order requested, and the run still writes its file. One
    // group is counted as not exported, the one with errors in its check; "Not applicable" and "No
    // Records to Export" are not counted.
    EXPECT_EQ(result.log, "Export Date & Time: Jul-20-2005  09:05:03\r\n\r\nCertified Data FileName: " + path
                              + "\r\n\r\nExport Group: Court-Ordered Voluntary Pupil Transfer\r\n"
                                "\t\tLEA: 72640\t\t-- Number of Records Exported = 1\r\n"
                                "\r\n\r\nExport Group: New Necessary Small Continuation High School -ADA\r\n"
                                "\t\tLEA: 72640\t\t-- Number of Records Exported = 2\r\n"
                                "\r\n\r\nExport Group: Handicapped ROCP\r\n"
                                "\t\tLEA: 72640\t\t-- Export Failed due to Error(s) in Edit Check. Open the form, mend what its edit check lists and "
                                "Check/Save it, then export it.\r\n"
                                "\r\n\r\nExport Group: ROC/P ADA by Participating District\r\n"
                                "\t\tLEA: 72640\t\t-- Not applicable for Export.\r\n"
                                "\r\n\r\nExport Group: Small High School ROC/P ADA/Service Allocation\r\n"
                                "\t\tLEA: 72640\t\t-- No Records to Export.\r\n"
                                "\r\n\r\nExport Group: ROC/P and Small High School Allocation\r\n"
                                "\t\tLEA: 72640\t\t-- Not applicable for Export.\r\n\r\n\r\nExport Operation Not Completed: 1 group(s) not exported.");

    const QString opened = db.folder() + "/opened-annual.db";
    ExchangeFile::open(path, opened, "WQX");
    tv::Connection file(opened);
    file.open();
    // Two status rows travel out of six programs, those of the forms whose rows were written.
    EXPECT_EQ(file.scalar("SELECT group_concat(f, ' ') FROM (SELECT SCHOOL_DISTRICT_ID || '-' || SCHOOL_ID || '-' || "
                          "FORM_NO AS f FROM LEA_FORMS_STATUS ORDER BY FORM_NO)")
                  .toString(),
              "72640-0-22 72640-0-110");
    // The school 0 status row carries every school's rows of the school-less form, and only the Annual ones.
    EXPECT_EQ(file.scalar("SELECT group_concat(s, ' ') FROM (SELECT PERIOD_ID || ':' || SCHOOL_ID AS s FROM "
                          "BRL_SD_NSCHS_ADA ORDER BY SCHOOL_ID)")
                  .toString(),
              "3:5730094 3:5730102");
    EXPECT_EQ(file.scalar("SELECT group_concat(SCHOOL_DISTRICT_ID || ':' || FISCAL_YEAR || ':' || PERIOD_ID) FROM "
                          "ATT_SD_BS")
                  .toString(),
              "72640:2004:3");
    // The tables of forms that failed or had nothing to send are absent, and so is ATT_SD, which
    // this request doesn't name.
    for (const char* failed : {"SE_ROZER_ROCPH", "ROCPLOCAL", "ROCPSCHOOL", "ATT_SD"})
        EXPECT_FALSE(file.tableExists(failed)) << failed;
    file.close();
    // The export date follows the file: forms 22 and 110 are dated in the working database, the
    // other four are not.
    EXPECT_EQ(db.connection()
                  .scalar("SELECT group_concat(FORM_NO) FROM (SELECT FORM_NO FROM LEA_FORMS_STATUS WHERE LAST_EXPORT_DATE "
                          "IS NOT NULL AND SCHOOL_DISTRICT_ID = 72640 AND PERIOD_ID = 3 ORDER BY FORM_NO)")
                  .toString(),
              "22,110");

    // In corrections mode the certified form without a reported correction stays home, and the
    // empty run ends with its log after its one repeat.
    QFile::remove(path);
    // The log expected below shows 09:05:04, the second reading, so the count has to begin at 0
    // for this request.
    clockTicks = 0;
    ExportRun::Request corrections = r;
    corrections.leas = {lea(72640, 0, 3, "YES")};
    // Form 22 was exported a moment ago, so its check is in order, and it is the lack of a
    // reported correction that keeps it home. The mark in the LEA list doesn't make up for that.
    corrections.programs = {r.programs.first()};
    corrections.corrections = true;
    const ExportRun::Result none = makeRun().run(corrections);
    EXPECT_FALSE(none.exported);
    EXPECT_EQ(none.log, "Export Date & Time: Nov-20-2003  09:05:04\r\n\r\n"
                        "Export Group: Court-Ordered Voluntary Pupil Transfer\r\n"
                        "\t\tLEA: 72640\t\t-- No Corrections Reported.\r\n\r\n\r\nExport Operation Completed: nothing "
                        "was exported.");
    EXPECT_TRUE(exportFiles().isEmpty());
}

}  // namespace

namespace {

TEST_F(ExportCertifiedTest, AFailedCheckIsToldByItsCauseInTheCertificationsWords)
{
    // The fault: every failure but an empty count read "Export Failed due to Error(s) in Edit Check.",
    // a form never checked or changed after its check included.
    const QVariant none;
    // Each case spoils one thing or two, and the sentence expected names the cause. A missing
    // check date is told as "no edit check" whether the error count is 0 or NULL, and one second
    // is enough for "changed after": 08:59:59 against 09:00:00. A count of 0 and no count at all
    // both mean that there is nothing to export.
    const struct {
        const char* name;
        QVariant records, errors, checked, modified;
        const char* told;
    } cases[] = {
        {"errors found by the check", 3, 2, "2003-11-04T10:00:00", "2003-11-04T09:00:00",
         "-- Export Failed due to Error(s) in Edit Check. Open the form, mend what its edit check lists and "
                                "Check/Save it, then export it."},
        {"no errors and no check date", 3, 0, none, "2003-11-04T09:00:00", "-- Export Failed: no edit check. Open the form and Check/Save it, then export it."},
        {"never checked", 3, none, none, "2003-11-04T09:00:00", "-- Export Failed: no edit check. Open the form and Check/Save it, then export it."},
        {"changed after its check", 3, 0, "2003-11-04T08:59:59", "2003-11-04T09:00:00",
         "-- Export Failed: changed after its edit check. Open the form and Check/Save it, then export it."},
        {"no date of its change", 3, 0, "2003-11-04T10:00:00", none, "-- Export Failed: no date of its last change. Open the form and Check/Save it, then export it."},
        {"no records", 0, 0, "2003-11-04T10:00:00", "2003-11-04T09:00:00", "-- No Records to Export."},
        {"no count", none, 0, "2003-11-04T10:00:00", "2003-11-04T09:00:00", "-- No Records to Export."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // All four columns are written in every round, so nothing of the case before remains.
        db.connection().execute("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = ?, NUM_ERROR = ?, LAST_EDIT_CHECK_DATE = ?, "
                                "LAST_MODIFIED_DATE = ? WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                "SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 0 AND FORM_NO = 21",
                                {k.records, k.errors, k.checked, k.modified});
        const ExportRun::Result result = makeRun().run(districtForm21());
        EXPECT_FALSE(result.exported);
        // Only a failure leaves the run not completed; nothing to export is none, and is said.
        const bool failed = QString(k.told).startsWith("-- Export Failed");
        // Comparing the end of the log ties the LEA's line to the closing sentence: a failure
        // makes the run not completed, an empty form doesn't.
        EXPECT_TRUE(result.log.endsWith(QStringLiteral("\t\tLEA: 72610\t\t") + k.told + "\r\n"
                                        + (failed ? "\r\n\r\nExport Operation Not Completed: 1 group(s) not exported."
                                                  : "\r\n\r\nExport Operation Completed: nothing was exported.")))
            << result.log.toStdString();
    }
    // The sample's form 22 of Cedarbrook, saved and never checked.
    ctx.districtId = ctx.logonDistrictId = 72630;
    ExportRun::Request r = districtForm21();
    r.leas = {lea(72630, 0, 3)};
    r.programs = {{"Court-Ordered Voluntary Pupil Transfer", "22", "ATT_SD_BS", "3"}};
    const ExportRun::Result sample = makeRun().run(r);
    EXPECT_TRUE(sample.log.endsWith("\t\tLEA: 72630\t\t-- Export Failed: no edit check. Open the form and Check/Save it, "
                                    "then export it.\r\n\r\n\r\nExport Operation Not Completed: 1 group(s) not exported.")) << sample.log.toStdString();
}

}  // namespace

namespace {

// In corrections mode a form that is no correction stays home as "No Corrections Reported."
// whatever its check says, and asks no step; one that is a correction still needs its check.
// The fault: an uncorrected row with no date of its last change got "Export Failed ... Check/Save
// it" and the run "Not Completed".
TEST_F(ExportCertifiedTest, InCorrectionsModeAFormThatIsNoCorrectionIsToldSoWhateverItsCheck)
{
    struct Case {
        const char* name;
        // Goes into the UPDATE as SQL text. Columns a case doesn't name keep their value from the
        // case before, so each names both the mark and the date of the last change.
        const char* set;  // on 72610's status row of form 21
        const char* said;
        bool completed;
    };
    // The fixture's check is of 4 November at 10:00, so a change on 5 November comes after it. The
    // second and the last case share that date and differ in the mark, which is what makes one a
    // plain answer and the other a failure.
    const Case cases[] = {
        {"no date of its last change", "PY_FORMS_CORRECTED = 'No', LAST_MODIFIED_DATE = NULL",
         "-- No Corrections Reported.", true},
        {"changed after its check", "PY_FORMS_CORRECTED = 'No', LAST_MODIFIED_DATE = '2003-11-05T09:00:00'",
         "-- No Corrections Reported.", true},
        {"no mark at all", "PY_FORMS_CORRECTED = NULL, LAST_MODIFIED_DATE = NULL", "-- No Corrections Reported.", true},
        {"a correction changed after its check", "PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 1, "
         "LAST_MODIFIED_DATE = '2003-11-05T09:00:00'", "-- Export Failed", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        db.connection().execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                                               "AND SCHOOL_DISTRICT_ID = 72610 AND FORM_NO = 21")
                                    .arg(QLatin1String(k.set)));
        ExportRun::Request r = districtForm21();
        r.corrections = true;
        const ExportRun::Result result = makeRun().run(r);
        EXPECT_TRUE(result.log.contains(QStringLiteral("\t\tLEA: 72610\t\t") + QLatin1String(k.said))) << result.log.toStdString();
        // Compares the two as yes or no, so the words must be there for the failure and must not
        // be there for the others.
        EXPECT_EQ(result.log.contains("Not Completed"), !k.completed) << result.log.toStdString();
        if (k.completed) {
            // Advice to save a form that need not travel would send the user to work that changes
            // nothing here.
            EXPECT_FALSE(result.log.contains("Check/Save")) << result.log.toStdString();
        }
    }
}

}  // namespace
