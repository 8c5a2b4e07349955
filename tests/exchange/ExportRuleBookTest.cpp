// The certified export holds the file it builds to every rule of the import before writing it: a
// value an earlier version or another machine stored, which the import would refuse, keeps only
// its own group (or its note, contact or county-model row) home, with a line that names the cause
// and how to mend it, and a fresh installation takes the rest; the step a line names, followed,
// lets the next export travel whole.
#include "benchmarks/GrownCounty.h"
#include "core/CertificateOrderUpgrade.h"
#include "core/FormStatus.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"

#include "platform/Connection.h"
#include "screens/district/frmATT_SD.h"
#include "shell/EntryScreen.h"
#include "shell/frmFormNote.h"
#include "support/ExchangeSetUp.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

namespace {

const QString kPassword = QStringLiteral("WQX");

// The export of `request` into `folder` (made if missing) as of 20 November 2003, 9:00, with the
// key derivation's least limits.
ExportRun::Result exportOnTheDay(tv::Connection& c, const ExportRun::Context& ctx, const ExportRun::Request& request,
                                 const QString& folder)
{
    QDir().mkpath(folder);
    ExportRun run(c, ctx, folder, kPassword);
    run.kdfLimits = {1, 8192};
    run.clock = [] { return QDateTime(QDate(2003, 11, 20), QTime(9, 0)); };
    return run.run(request);
}

// The sample's status rows of P-2 stamped as a certification leaves them.
void certifyPeriod(tv::Connection& c)
{
    c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-01T09:00:00', "
              "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 "
              "AND NUM_RECORD > 0");
}

ExportSelection::LeaRow district(const QString& id)
{
    return {id, "0000000", "", "", "57", "NO", "3", "", "", "1"};
}

struct Exported {
    ExportRun::Result result;
    QString file;        // kept apart from the source's folder
    QString travelled;   // the source's rows of the groups that travelled, as stored
};

// The attendance and GATE rows of P-2 of the listed districts, each with its key, in order; a
// table and district left out.
QString formRows(tv::Connection& c, const QString& districts, const QString& skipTable = {}, qint64 skipDistrict = -1)
{
    tv::Recordset rows = c.query(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT t || ':' || SCHOOL_DISTRICT_ID || '-' "
                                                "|| SCHOOL_ID || ':' || CERT_KEY AS r FROM (SELECT 'ATT_SD' AS t, * FROM "
                                                "(SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID, CERT_KEY FROM ATT_SD WHERE FISCAL_YEAR = "
                                                "2003 AND PERIOD_ID = 2) UNION ALL SELECT 'Gate', * FROM (SELECT "
                                                "SCHOOL_DISTRICT_ID, SCHOOL_ID, CERT_KEY FROM Gate WHERE FISCAL_YEAR = 2003 AND "
                                                "PERIOD_ID = 2)) WHERE SCHOOL_DISTRICT_ID IN (%1) AND NOT (t = ? AND "
                                                "SCHOOL_DISTRICT_ID = ?) ORDER BY r)")
                                     .arg(districts),
                                 {skipTable, skipDistrict});
    rows.moveFirst();
    return rows.value(0).toString();
}

// A value stored as an earlier version or another machine could have stored it, and what the
// export makes of it.
struct Case {
    const char* name;
    const char* stored;  // SQL run on the exporting installation
    const char* lea;     // the LEA whose group (or row beside the groups) stays home
    const char* alone;   // the row beside the groups that stays home alone ("Note", "Contact", "County Model"), or
                         // null where a group stays home
    const char* table;   // the table of the group that stays home
    QStringList said;    // parts of its line
};

const char* const kDistricts = "72610, 72620, 72630, 72640";

Exported exportFrom(const Case& k, bool countyOffice, const QTemporaryDir& kept)
{
    tvtest::TestDatabase source;
    tv::Connection& c = source.connection();
    certifyPeriod(c);
    c.execute(k.stored);
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
    ExportRun::Request request;
    if (countyOffice) {
        ctx.userGroup = 3;
        for (const char* id : {"72610", "72620", "72630", "72640"})
            request.leas << district(id);
    } else {
        ctx.logonUserGroup = ctx.userGroup = 3;
        ctx.districtId = ctx.logonDistrictId = QString(k.lea).toLongLong();
        request.leas = {district(k.lea)};
    }
    request.programs = {{"Attendance School District", "21", "ATT_SD", "3"},
                        {"Gifted and Talented Education", "28", "GATE", "3"}};
    request.partial = true;
    request.programExportType = 3;
    const QString folder = source.folder() + "/Export";
    Exported out{exportOnTheDay(c, ctx, request, folder), {}, {}};
    if (out.result.exported) {
        out.file = QDir(kept.path()).filePath(out.result.fileName);
        QFile::copy(QDir(folder).filePath(out.result.fileName), out.file);
    }
    out.travelled = formRows(c, countyOffice ? kDistricts : k.lea, k.alone ? QString() : k.table, QString(k.lea).toLongLong());
    return out;
}

TEST(ExportRuleBook, EachStoredValueTheImportRefusesKeepsOnlyItsGroupHomeAndAFreshInstallationTakesTheRest)
{
    const Case cases[] = {
        // 0650cc7's import stored a district's note of kind "county" beside the office's "COUNTY".
        {"a county note beside COUNTY",
         "INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, Qn1) VALUES "
         "(2003, 2, 57, 10577, 0, 'county', 1)",
         "10577", "Note", "", {"TYPE county", "a note of the kind \"county\", which the program does not make"}},
        {"a note of the kind 72610.0",
         "INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, Qn1) VALUES "
         "(2003, 2, 57, 72610, 0, '72610.0', 1)",
         "72610", "Note", "", {"a note of the kind \"72610.0\", which the program does not make"}},
        {"a note of the kind district beside DISTRICT",
         "INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, Qn1) VALUES "
         "(2003, 2, 57, 72630, 0, 'district', 1)",
         "72630", "Note", "", {"a note of the kind \"district\", which the program does not make"}},
        {"a reason code no list holds",
         "UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = -1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
         "SCHOOL_DISTRICT_ID = 72620 AND FORM_NO = 21",
         "72620", nullptr, "ATT_SD",
         {"Attendance School District", "column PY_REASON_CODE: \"-1\" is no correction reason the program offers",
          "Open the form and Check/Save it"}},
        {"a figure beyond its box",
         "UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 1e15 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
         "SCHOOL_DISTRICT_ID = 72640",
         "72640", nullptr, "ATT_SD", {"Attendance School District", "ATT_SD, row", "column ELEM_REGSCHL_KINDER", "Check/Save"}},
        {"a form note whose text is not UTF-8",
         "INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72610, 0, 'Gate', CAST(X'C328' AS TEXT))",
         "72610", nullptr, "Gate", {"Gifted and Talented Education", "VELK_FORM_NOTES, row", "not valid UTF-8", "form's note"}},
        {"form notes of the form twice, in two cases",
         "INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72620, 0, 'ATT_SD', 'one'), (2003, 2, 57, 72620, 0, "
         "'att_sd', 'two')",
         "72620", nullptr, "ATT_SD", {"Attendance School District", "the file holds this key 2 times"}},
        // What an earlier version's import stored of another LEA's contact: the receiver keeps its own.
        {"a contact that is not UTF-8",
         "INSERT OR REPLACE INTO ImportContactInfo (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, "
         "SCHOOL_DISTRICT_NAME, CONTACT) VALUES (57, 72620, 0, 2003, 2, 'Union High', CAST(X'C328' AS TEXT))",
         "72620", "Contact", "", {"ImportContactInfo, row", "column CONTACT", "not valid UTF-8", "receiver keeps the contact"}},
        {"a certified date of soon",
         "INSERT OR REPLACE INTO ImportContactInfo (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, "
         "SCHOOL_DISTRICT_NAME, CERTIFIED_DATE) VALUES (57, 72630, 0, 2003, 2, 'Cedarbrook', 'soon')",
         "72630", "Contact", "", {"ImportContactInfo, row", "CERTIFIED_DATE holds a value that is no date", "LEA's next file"}},
        {"a county model in words",
         "INSERT OR REPLACE INTO CountyModel (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "FundingModel) VALUES (2003, 2, 57, 10577, 0, 'two')",
         "10577", "County Model", "",
         {"CountyModel, row", "FundingModel holds a value unfit for its type", "No screen of this program writes a county "
          "model", "receiver keeps the county model"}},
        {"an LEA the list no longer holds open",
         "UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 72630 AND "
         "SCHOOL_ID = 0",
         "72630", nullptr, "Gate", {"Gifted and Talented Education", "is not an open LEA of 2003 in the LEA list", "Get Latest"}},
    };
    for (const Case& k : cases) {
        for (const bool countyOffice : {true, false}) {
            // A district's file carries its own LEA's notes only, its own contact as this export
            // writes it, and no county model.
            if (!countyOffice && (QString(k.lea) == QLatin1String("10577") || QString(k.alone) == QLatin1String("Contact")))
                continue;
            SCOPED_TRACE(std::string(k.name) + (countyOffice ? ", county office" : ", district"));
            QTemporaryDir kept;
            const Exported exported = exportFrom(k, countyOffice, kept);
            const QString& log = exported.result.log;
            // A district whose one group stays home writes no file.
            const bool alone = !countyOffice && !k.alone;
            ASSERT_EQ(exported.result.exported, !alone) << log.toStdString();
            const QString lead = QStringLiteral("\t\tLEA: %1\t\t-- ").arg(k.lea);
            const QString left = lead + (k.alone ? QString(k.alone) + " Not Exported: " : QStringLiteral("Not Exported: "));
            EXPECT_TRUE(log.contains(left)) << log.toStdString();
            const QString line = log.mid(log.indexOf(left)).section(QStringLiteral("\r\n"), 0, 0);
            for (const QString& part : k.said)
                EXPECT_TRUE(line.contains(part)) << line.toStdString() << "\n  lacks " << part.toStdString();
            EXPECT_TRUE(line.endsWith(QLatin1String("then export it.")) || k.alone) << line.toStdString();
            EXPECT_EQ(log.contains("-- Number of Records Exported = "), !alone) << log.toStdString();
            // The answers of an LEA the list does not hold open stay home with its groups.
            const bool closed = k.said.join(' ').contains("open LEA");
            const QString counted = QString(k.alone) == QLatin1String("Note")      ? QStringLiteral("LEA note(s)")
                                    : QString(k.alone) == QLatin1String("Contact") ? QStringLiteral("contact row(s)")
                                                                                   : QStringLiteral("county model row(s)");
            // No step of the county office's mends its own county model: it stays home, told, and the run ends.
            const bool unmended = QString(k.alone) == QLatin1String("County Model");
            EXPECT_TRUE(log.endsWith(unmended ? QStringLiteral("Export Operation Completed.")
                                     : k.alone ? QStringLiteral("Export Operation Not Completed: 1 %1 not exported.").arg(counted)
                                     : closed ? QStringLiteral("Export Operation Not Completed: 1 group(s) not exported; 1 "
                                                               "LEA note(s) not exported.")
                                              : QStringLiteral("Export Operation Not Completed: 1 group(s) not exported.")))
                << log.toStdString();
            if (alone)
                continue;

            // A fresh county office takes the file whole, and stores what travelled as it was stored.
            tvtest::TestDatabase fresh;
            tv::Connection& to = fresh.connection();
            for (const char* table : {"ATT_SD", "Gate"})
                to.execute(QStringLiteral("DELETE FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID "
                                          "IN (%2)")
                               .arg(table, kDistricts));
            // The receiver's own contacts and county model, which a row left home leaves as they are.
            to.execute("INSERT OR REPLACE INTO ImportContactInfo (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, "
                       "PERIOD_ID, SCHOOL_DISTRICT_NAME, CONTACT, CERTIFIED_DATE) VALUES (57, 72620, 0, 2003, 2, 'Union "
                       "High', 'Its own contact', '2003-11-01T09:00:00'), (57, 72630, 0, 2003, 2, 'Cedarbrook', 'Its own "
                       "contact', '2003-11-01T09:00:00')");
            to.execute("INSERT OR REPLACE INTO CountyModel (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                       "SCHOOL_ID, FundingModel) VALUES (2003, 2, 57, 10577, 0, 2)");
            const QString ownRows = QString(k.alone) == QLatin1String("Contact")
                                        ? "SELECT CONTACT || ':' || CERTIFIED_DATE FROM ImportContactInfo WHERE FISCAL_YEAR "
                                          "= 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ? AND ? > 0"
                                        : "SELECT FundingModel FROM CountyModel WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                                          "AND SCHOOL_DISTRICT_ID = ? AND ? > 0";
            const QVariantList ofLea{QString(k.lea).toLongLong(), QString(k.lea).toLongLong()};
            const QString ownBefore = to.scalar(ownRows, ofLea).toString();
            ImportRun import(to, tvtest::countyOffice(2003, 2), kPassword);
            import.ask = [](const QString&, const QString&) { return 1; };
            ASSERT_TRUE(import.bDatabaseValid(exported.file)) << import.refusal().toStdString();
            QString taken;
            ASSERT_TRUE(import.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(14, 30))))
                << import.refusal().toStdString();
            EXPECT_FALSE(exported.travelled.isEmpty());
            EXPECT_EQ(formRows(to, kDistricts).toStdString(), exported.travelled.toStdString()) << taken.toStdString();
            if (k.alone && QString(k.alone) != QLatin1String("Note")) {
                EXPECT_FALSE(ownBefore.isEmpty());
                EXPECT_EQ(to.scalar(ownRows, ofLea).toString().toStdString(), ownBefore.toStdString());
            }
            if (QString(k.alone) == QLatin1String("Note")) {
                EXPECT_EQ(to.scalar("SELECT count(*) FROM VelkLeaNotes WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                    "SCHOOL_DISTRICT_ID = ? AND TYPE NOT IN ('COUNTY', 'DISTRICT', 'CHARTER', 'SELPA', 'TAX')",
                                    {QString(k.lea).toLongLong()})
                              .toInt(),
                          0)
                    << log.toStdString();
            }
        }
    }
}

// The step a contact row left home names, followed: the LEA's next file, imported at the county
// office, replaces the row, and the county office's next export travels whole and is taken at a
// fresh installation with the contact as the district sent it.
TEST(ExportRuleBook, AContactLeftHomeIsReplacedByItsLeasNextFileAndThenTravels)
{
    const auto exportOnce = [](tv::Connection& from, ExportRun::Context ctx, const QVector<ExportSelection::LeaRow>& leas,
                               const QString& folder, const QDateTime& at) {
        ExportRun::Request request;
        request.leas = leas;
        request.programs = {{"Attendance School District", "21", "ATT_SD", "3"},
                            {"Gifted and Talented Education", "28", "GATE", "3"}};
        request.partial = true;
        request.programExportType = 3;
        ctx.userGroup = 3;
        ExportRun run(from, ctx, folder, kPassword);
        run.kdfLimits = {1, 8192};
        run.clock = [at] { return at; };
        const ExportRun::Result result = run.run(request);
        return std::make_pair(result, QDir(folder).filePath(result.fileName));
    };
    const QVector<ExportSelection::LeaRow> county{district("72610"), district("72620"), district("72630"), district("72640")};
    QTemporaryDir kept;
    QString wholeFile;
    {
        tvtest::TestDatabase office;
        tv::Connection& c = office.connection();
        certifyPeriod(c);
        // Union High's own installation, its forms certified alike.
        const QString unionPath = QDir(kept.path()).filePath("union.db");
        c.execute("VACUUM INTO ?", {unionPath});
        c.execute("INSERT OR REPLACE INTO ImportContactInfo (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, "
                  "PERIOD_ID, SCHOOL_DISTRICT_NAME, CONTACT) VALUES (57, 72620, 0, 2003, 2, 'Union High', CAST(X'C328' "
                  "AS TEXT))");
        const auto [held, heldFile] = exportOnce(c, tvtest::countyOfficeLogon(2003, 2), county, office.folder() + "/Export",
                                                 QDateTime(QDate(2003, 11, 20), QTime(9, 0)));
        ASSERT_TRUE(held.log.contains("\t\tLEA: 72620\t\t-- Contact Not Exported: ")) << held.log.toStdString();
        EXPECT_TRUE(held.log.contains("the LEA's next file, imported here, replaces it.")) << held.log.toStdString();

        // Union High exports its forms, its contact written by that export, and the county office takes the file.
        tv::Connection unionHigh(unionPath);
        unionHigh.open();
        ExportRun::Context own = tvtest::countyOfficeLogon(2003, 2);
        own.logonUserGroup = 3;
        own.districtId = own.logonDistrictId = 72620;
        own.username = "Dana Ruiz";
        own.districtName = "Union High";
        const auto [sent, sentFile] = exportOnce(unionHigh, own, {district("72620")}, QDir(kept.path()).filePath("Union"),
                                                 QDateTime(QDate(2003, 11, 21), QTime(9, 0)));
        ASSERT_TRUE(sent.exported) << sent.log.toStdString();
        ImportRun take(c, tvtest::countyOffice(2003, 2), kPassword);
        take.ask = [](const QString&, const QString&) { return 1; };
        ASSERT_TRUE(take.bDatabaseValid(sentFile)) << take.refusal().toStdString();
        QString taken;
        ASSERT_TRUE(take.ImportCertified(taken, QDateTime(QDate(2003, 11, 22), QTime(9, 0)))) << take.refusal().toStdString();

        const auto [whole, file] = exportOnce(c, tvtest::countyOfficeLogon(2003, 2), county, office.folder() + "/Export",
                                              QDateTime(QDate(2003, 11, 23), QTime(9, 0)));
        ASSERT_TRUE(whole.exported) << whole.log.toStdString();
        EXPECT_FALSE(whole.log.contains("Not Exported")) << whole.log.toStdString();
        EXPECT_TRUE(whole.log.endsWith("\r\n\r\nExport Operation Completed.")) << whole.log.toStdString();
        wholeFile = QDir(kept.path()).filePath("whole");
        ASSERT_TRUE(QFile::copy(file, wholeFile));
    }
    tvtest::TestDatabase fresh;
    ImportRun receiver(fresh.connection(), tvtest::countyOffice(2003, 2), kPassword);
    receiver.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(receiver.bDatabaseValid(wholeFile)) << receiver.refusal().toStdString();
    QString taken;
    ASSERT_TRUE(receiver.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(14, 30)))) << receiver.refusal().toStdString();
    EXPECT_EQ(fresh.connection()
                  .scalar("SELECT CONTACT FROM ImportContactInfo WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                          "SCHOOL_DISTRICT_ID = 72620")
                  .toString(),
              "Dana Ruiz");
}

// An LEA's own stored contact row, whatever an earlier version or import left in it, never keeps
// its file home: the export writes the row afresh, for the district and the county office alike,
// and a fresh installation takes it with this run's contact.
TEST(ExportRuleBook, AnLeasOwnContactRowTravelsAsTheExportWritesIt)
{
    struct Own {
        const char* name;
        int logonGroup;
        qint64 district;
    };
    for (const Own& own : {Own{"district", 3, 72640}, Own{"county office", 2, 10577}}) {
        SCOPED_TRACE(own.name);
        QTemporaryDir kept;
        QString file;
        {
            tvtest::TestDatabase db;
            tv::Connection& c = db.connection();
            certifyPeriod(c);
            c.execute("INSERT OR REPLACE INTO ImportContactInfo (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, "
                      "PERIOD_ID, SCHOOL_DISTRICT_NAME, CONTACT, CERTIFIED_DATE) VALUES (57, ?, 0, 2003, 2, 'Old name', "
                      "CAST(X'C328' AS TEXT), 'soon')",
                      {own.district});
            ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
            ctx.logonUserGroup = own.logonGroup;
            ctx.districtId = ctx.logonDistrictId = own.district;
            ctx.username = "Dana Ruiz";
            ctx.districtName = "Millrace Valley Unified";
            ctx.userGroup = 3;
            ExportRun::Request request;
            request.leas = {district("72640")};
            request.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
            request.partial = true;
            request.programExportType = 3;
            const QString folder = db.folder() + "/Export";
            const ExportRun::Result result = exportOnTheDay(c, ctx, request, folder);
            ASSERT_TRUE(result.exported) << result.log.toStdString();
            EXPECT_FALSE(result.log.contains("Contact Not Exported")) << result.log.toStdString();
            EXPECT_TRUE(result.log.endsWith("\r\n\r\nExport Operation Completed.")) << result.log.toStdString();
            file = QDir(kept.path()).filePath("sent");
            ASSERT_TRUE(QFile::copy(QDir(folder).filePath(result.fileName), file));
        }
        tvtest::TestDatabase fresh;
        ImportRun receiver(fresh.connection(), tvtest::countyOffice(2003, 2), kPassword);
        receiver.ask = [](const QString&, const QString&) { return 1; };
        ASSERT_TRUE(receiver.bDatabaseValid(file)) << receiver.refusal().toStdString();
        QString taken;
        ASSERT_TRUE(receiver.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(14, 30))))
            << receiver.refusal().toStdString();
        EXPECT_EQ(fresh.connection()
                      .scalar("SELECT SCHOOL_DISTRICT_NAME || ':' || CONTACT || ':' || CERTIFIED_DATE FROM ImportContactInfo "
                              "WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ?",
                              {own.district})
                      .toString(),
                  "Millrace Valley Unified:Dana Ruiz:2003-11-20T09:00:00");
    }
}

// After the sender's Get Latest closes an LEA, the checked forms of that LEA, which the screen no
// longer lists, are named where they stay home, and the run does not end "Completed.".
TEST(ExportRuleBook, ChecksOfAnLeaTheListClosedAreNamedWhereTheyStayHome)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    certifyPeriod(c);
    tv::keyStoredRows(c, {"ATT_SD", "Gate"});
    c.execute("UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 72640 AND "
              "SCHOOL_ID = 0");
    ExportRun::Request request;
    request.leas = {district("72610"), district("72620"), district("72630")};
    request.programs = {{"Attendance School District", "21", "ATT_SD", "3"},
                        {"Gifted and Talented Education", "28", "GATE", "3"}};
    request.programExportType = 3;
    request.wholeKinds = {3};
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
    ctx.userGroup = 3;
    const QString folder = db.folder() + "/Export";
    const ExportRun::Result result = exportOnTheDay(c, ctx, request, folder);
    const QString line = QStringLiteral("\t\tLEA: 72640\t\t-- Not Exported: the LEA list (as Get Latest brought it) "
                                        "closes this LEA");
    const int named = int(result.log.count(line));
    EXPECT_GT(named, 0) << result.log.toStdString();
    EXPECT_TRUE(result.log.endsWith(QStringLiteral("Export Operation Not Completed: %1 group(s) not exported.").arg(named)))
        << result.log.toStdString();
    // Chosen LEAs only: the rest of the county travels.
    EXPECT_TRUE(result.exported) << result.log.toStdString();
}

// A run with nothing to write ends true: every group "No Records to Export.", or a SELPA branch
// of no LEA, writes no file and says nothing was exported; neither is a group left home.
TEST(ExportEnding, NothingToWriteEndsCompletedNothingWasExported)
{
    struct Empty {
        const char* name;
        QVector<ExportSelection::LeaRow> leas;
    };
    const Empty runs[] = {{"every group without records", {district("72610"), district("72620")}},
                          {"a branch of no LEA", {}}};
    for (const Empty& e : runs) {
        SCOPED_TRACE(e.name);
        tvtest::TestDatabase db;
        tv::Connection& c = db.connection();
        c.execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND FORM_NO IN (21, 28)");
        ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
        ctx.userGroup = 3;
        ExportRun::Request request;
        request.leas = e.leas;
        request.programs = {{"Attendance School District", "21", "ATT_SD", "3"},
                            {"Gifted and Talented Education", "28", "GATE", "3"}};
        request.partial = true;
        request.programExportType = 3;
        const QString folder = db.folder() + "/Export";
        ExportRun run(c, ctx, folder, kPassword);
        run.kdfLimits = {1, 8192};
        const ExportRun::Result result = run.run(request);
        EXPECT_FALSE(result.exported);
        EXPECT_TRUE(result.log.endsWith("\r\n\r\nExport Operation Completed: nothing was exported.")) << result.log.toStdString();
        EXPECT_EQ(result.log.count("-- No Records to Export."), e.leas.size() * 2) << result.log.toStdString();
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// The log is composed once, each LEA's line in its place whatever the checks leave out: over
// drawn counties of districts, each with a drawn fate, every line says what became of its LEA, the
// ending counts the groups left home, and the file holds the status rows of those that travelled.
TEST(ExportLog, EveryLeaIsToldInItsPlaceWhateverIsLeftOut)
{
    enum Fate { Travels, ChangedAfterCheck, ChangedOutside, NoReason, NoStatus, Fates };
    const char* const told[] = {"-- Number of Records Exported = 1",
                                "-- Export Failed: changed after its edit check. Open the form and Check/Save it, then "
                                "export it.",
                                "-- Not Exported: the import would refuse Attendance School District of this LEA (ATT_SD, "
                                "row ",
                                "-- Not Exported: the import would refuse Attendance School District of this LEA "
                                "(LEA_FORMS_STATUS, row ",
                                "-- No Records to Export."};
    constexpr int kLeas = 40;
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 draw(seed);
        tvtest::TestDatabase db;
        tv::Connection& c = db.connection();
        bench::growCounty(c, kLeas);
        QVector<Fate> fates;
        QStringList travelled;
        int failed = 0;
        for (int i = 0; i < kLeas; ++i) {
            const Fate fate = Fate(draw() % Fates);
            fates << fate;
            const QVariantList lea{bench::kFirstDistrict + i};
            const QString status = " WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND FORM_NO = 21 AND SCHOOL_DISTRICT_ID = ?";
            if (fate == ChangedAfterCheck)
                c.execute("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = '2003-11-05T09:00:00'" + status, lea);
            else if (fate == ChangedOutside)
                c.execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = ELEM_REGSCHL_KINDER + 1 WHERE FISCAL_YEAR = 2003 AND "
                          "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ?",
                          lea);
            else if (fate == NoReason)
                c.execute("UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = -1" + status, lea);
            else if (fate == NoStatus)
                c.execute("DELETE FROM LEA_FORMS_STATUS" + status, lea);
            if (fate == Travels)
                travelled << QString::number(bench::kFirstDistrict + i);
            failed += fate == ChangedAfterCheck || fate == ChangedOutside || fate == NoReason ? 1 : 0;
        }
        const QString folder = db.folder() + "/Export";
        QDir().mkpath(folder);
        ExportRun run(c, bench::countyOffice(), folder, kPassword);
        run.kdfLimits = {1, 8192};
        run.clock = [] { return QDateTime(QDate(2003, 11, 20), QTime(9, 0)); };
        const ExportRun::Result result = run.run(bench::grownRequest(kLeas));
        ASSERT_EQ(result.exported, !travelled.isEmpty()) << result.log.toStdString();
        const QStringList lines = result.log.split("\r\n");
        const int first = int(lines.indexOf("Export Group: Attendance School District")) + 1;
        ASSERT_GT(first, 0) << result.log.toStdString();
        for (int i = 0; i < kLeas; ++i)
            EXPECT_TRUE(lines.value(first + i).startsWith(QStringLiteral("\t\tLEA: %1\t\t").arg(bench::kFirstDistrict + i)
                                                          + told[fates[i]]))
                << i << ": " << lines.value(first + i).toStdString();
        EXPECT_TRUE(result.log.endsWith(failed == 0 ? QStringLiteral("\r\n\r\n\r\nExport Operation Completed.")
                                                    : QStringLiteral("\r\n\r\n\r\nExport Operation Not Completed: %1 "
                                                                     "group(s) not exported.")
                                                          .arg(failed)))
            << result.log.toStdString();
        if (!result.exported)
            continue;
        const QString plain = db.folder() + "/opened.db";
        ExchangeFile::open(QDir(folder).filePath(result.fileName), plain, kPassword);
        tv::Connection file(plain);
        file.open();
        EXPECT_EQ(file.scalar("SELECT group_concat(SCHOOL_DISTRICT_ID, ' ') FROM (SELECT SCHOOL_DISTRICT_ID FROM "
                              "LEA_FORMS_STATUS ORDER BY SCHOOL_DISTRICT_ID)")
                      .toString(),
                  travelled.join(' '));
    }
}

// A stored value whose line names a step, and that step taken where the line is read, as the
// user takes it: the export then takes the group (or the note's LEA) along, and a fresh county
// office takes the file whole. The note window finds a note under any spelling of its form's
// name, Check/Save clears a reason code no list holds, the start's upgrade takes out a note of
// no kind of a database of the previous order, and the note window of a form of the LEA lists and
// deletes one stored since.
enum class Step { CheckSave, SaveNote, Upgrade, NoteWindow };

struct StepCase {
    const char* name;
    const char* stored;
    const char* lea;
    const char* table;  // the table of the group that stays home; empty for a note
    QStringList said;   // parts of its line
    Step step;
    tvtest::FormContext form;  // the form whose screen or note the step opens
};

class ExportRuleBookStep : public tvtest::ScreenFixture<tv::EntryScreen>, public ::testing::WithParamInterface<StepCase> {
protected:
    tvtest::BuiltComponentsScope components;

    void TearDown() override
    {
        ScreenFixture::TearDown();
        gPeriodSetting.clear();
    }

    // The county office's export of every district of the sample; the file kept in `kept`.
    Exported exportAll(const QTemporaryDir& kept)
    {
        tv::Connection& c = db.connection();
        ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
        ctx.userGroup = 3;
        ExportRun::Request request;
        for (const char* id : {"72610", "72620", "72630", "72640"})
            request.leas << district(id);
        request.programs = {{"Attendance School District", "21", "ATT_SD", "3"},
                            {"Gifted and Talented Education", "28", "GATE", "3"}};
        request.partial = true;
        request.programExportType = 3;
        const QString folder = db.folder() + "/Export";
        Exported out{exportOnTheDay(c, ctx, request, folder), {}, formRows(c, kDistricts)};
        if (out.result.exported) {
            out.file = QDir(kept.path()).filePath(out.result.fileName);
            // Each run's file under the same name: the last one is kept.
            QFile::remove(out.file);
            EXPECT_TRUE(QFile::copy(QDir(folder).filePath(out.result.fileName), out.file));
        }
        return out;
    }

    void follow(const StepCase& k)
    {
        tv::Connection& c = db.connection();
        clsGlobalParam context = tvtest::sampleFormContext(k.form);
        context.UserGroup = context.LogonUserGroup = 3;
        switch (k.step) {
        case Step::CheckSave: {
            gPeriodSetting = QStringLiteral("2");
            ASSERT_TRUE(ComponentStatus(2003, 2));
            context.GradeEditLow = 9;
            context.GradeEditHigh = 12;
            context.RocpType = 2;
            tv::EntryScreen& screen =
                openScreen(context, [](const clsGlobalParam& g) -> tv::EntryScreen* { return new frmATT_SD(g); });
            click(screen.cmdEditCheck);
            break;
        }
        case Step::SaveNote: {
            bool shown = false;
            tvtest::answerNext<frmFormNote>(answers(), [&](frmFormNote& note) {
                shown = true;
                EXPECT_FALSE(note.txtformnote->toPlainText().isEmpty()) << "the stored note is shown";
                note.cmdSave->click();
                return int(QDialog::Accepted);
            });
            frmFormNote::ShowFormNote(context);
            EXPECT_TRUE(shown);
            EXPECT_EQ(c.scalar("SELECT group_concat(FOrm_Name) FROM VELK_FORM_NOTES WHERE Fiscal_Year = 2003 AND "
                               "Period_ID = 2 AND School_District_ID = ? AND upper(FOrm_Name) = upper(?)",
                               {k.form.district, k.form.formname})
                          .toString(),
                      k.form.formname)
                << "one note, under the form's own name";
            break;
        }
        case Step::NoteWindow: {
            // The form's screen, its Note > Add Note: the window lists the answers of no kind and
            // deletes them.
            gPeriodSetting = QStringLiteral("2");
            ASSERT_TRUE(ComponentStatus(2003, 2));
            context.GradeEditLow = 9;
            context.GradeEditHigh = 12;
            context.RocpType = 2;
            tv::EntryScreen& screen =
                openScreen(context, [](const clsGlobalParam& g) -> tv::EntryScreen* { return new frmATT_SD(g); });
            const int notes = c.scalar("SELECT count(*) FROM VelkLeaNotes").toInt();
            QString listed;
            bool hiddenAfter = false;
            tvtest::answerNext<frmFormNote>(answers(), [&](frmFormNote& note) {
                if (note.lblNoKind->isVisible() && note.cmdDeleteNoKind->isVisible())
                    listed = note.lblNoKind->text();
                answers().queue(tv::PromptButton::Yes);
                QTest::mouseClick(note.cmdDeleteNoKind, Qt::LeftButton);
                hiddenAfter = !note.lblNoKind->isVisible() && !note.cmdDeleteNoKind->isVisible();
                QTest::mouseClick(note.cmdClose, Qt::LeftButton);
                return int(QDialog::Accepted);
            });
            screen.mnuNote_Add->trigger();
            EXPECT_TRUE(listed.contains("the kind \"Other\": it held question 2: Yes, \"Checked twice\""))
                << listed.toStdString();
            EXPECT_TRUE(hiddenAfter);
            EXPECT_TRUE(answers().wasAsked("1 note(s) of certification answers of no kind deleted."));
            EXPECT_EQ(c.scalar("SELECT count(*) FROM VelkLeaNotes WHERE TYPE = 'Other'").toInt(), 0);
            EXPECT_EQ(c.scalar("SELECT count(*) FROM VelkLeaNotes").toInt(), notes - 1) << "the other notes stay";
            break;
        }
        case Step::Upgrade: {
            // A database of the previous order (which may hold a note of no kind another machine's
            // file or an outside write stored) meets the start's upgrade.
            c.execute(QStringLiteral("PRAGMA user_version = %1").arg(tv::kCertificateOrder - 1));
            const tv::CertificateUpgrade upgrade = tv::bringCertificatesToOrder(c, db.path());
            ASSERT_EQ(upgrade.notesSetAside.size(), 1);
            EXPECT_TRUE(upgrade.notesSetAside[0].contains("was taken out (it held question 2: Yes)"))
                << upgrade.notesSetAside[0].toStdString();
            break;
        }
        }
    }
};

TEST_P(ExportRuleBookStep, TheStepTheLineNamesMendsItAndAFreshInstallationTakesTheFileWhole)
{
    const StepCase& k = GetParam();
    tv::Connection& c = db.connection();
    certifyPeriod(c);
    c.execute(k.stored);
    const bool note = QString(k.table).isEmpty();

    QTemporaryDir kept;
    const Exported before = exportAll(kept);
    ASSERT_TRUE(before.result.exported) << before.result.log.toStdString();
    const QString& log = before.result.log;
    const QString left = QStringLiteral("\t\tLEA: %1\t\t-- ").arg(k.lea) + (note ? "Note Not Exported: " : "Not Exported: ");
    ASSERT_TRUE(log.contains(left)) << log.toStdString();
    const QString line = log.mid(log.indexOf(left)).section(QStringLiteral("\r\n"), 0, 0);
    for (const QString& part : k.said)
        EXPECT_TRUE(line.contains(part)) << line.toStdString() << "\n  lacks " << part.toStdString();

    follow(k);
    if (HasFatalFailure())
        return;

    const Exported after = exportAll(kept);
    ASSERT_TRUE(after.result.exported) << after.result.log.toStdString();
    EXPECT_FALSE(after.result.log.contains("Not Exported")) << after.result.log.toStdString();
    EXPECT_TRUE(after.result.log.endsWith("\r\n\r\nExport Operation Completed.")) << after.result.log.toStdString();

    tvtest::TestDatabase fresh;
    tv::Connection& to = fresh.connection();
    for (const char* table : {"ATT_SD", "Gate"})
        to.execute(QStringLiteral("DELETE FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID IN (%2)")
                       .arg(table, kDistricts));
    ImportRun import(to, tvtest::countyOffice(2003, 2), kPassword);
    import.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(import.bDatabaseValid(after.file)) << import.refusal().toStdString();
    QString taken;
    ASSERT_TRUE(import.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(14, 30)))) << import.refusal().toStdString();
    EXPECT_FALSE(taken.contains("Not Imported")) << taken.toStdString();
    EXPECT_EQ(formRows(to, kDistricts).toStdString(), after.travelled.toStdString())
        << taken.toStdString() << after.result.log.toStdString();
}

const tvtest::FormContext kUnionHighAttendance{72620, "Tallyvane Union High", 2, 21, "ATT_SD", "Attendance School District"};

INSTANTIATE_TEST_SUITE_P(
    EachStep, ExportRuleBookStep,
    ::testing::Values(
        StepCase{"a reason code no list holds, on a form never corrected",
                 "UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = -1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                 "SCHOOL_DISTRICT_ID = 72620 AND FORM_NO = 21",
                 "72620", "ATT_SD", {"\"-1\" is no correction reason the program offers", "Open the form and Check/Save it"},
                 Step::CheckSave, kUnionHighAttendance},
        StepCase{"a form note filed under another spelling of its form's name, its text not UTF-8",
                 "INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72610, 0, 'Gate', CAST(X'C328' AS TEXT))",
                 "72610", "Gate", {"not valid UTF-8", "Open the form's note and save it again"}, Step::SaveNote,
                 {72610, "Larkspur Hollow Elementary", 2, 28, "GATE", "Gifted and Talented Education"}},
        StepCase{"form notes of the form twice, in two spellings",
                 "INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72620, 0, 'ATT_SD', 'one'), (2003, 2, 57, 72620, 0, "
                 "'att_sd', 'two')",
                 "72620", "ATT_SD", {"the file holds this key 2 times", "Open the form's note and save it again"},
                 Step::SaveNote, kUnionHighAttendance},
        StepCase{"a note of the kind 72610.0",
                 "INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, Qn1) "
                 "VALUES (2003, 2, 57, 72610, 0, '72610.0', 1)",
                 "72610", "", {"a note of the kind \"72610.0\", which the program does not make"}, Step::Upgrade,
                 {72610, "Larkspur Hollow Elementary", 2, 21, "ATT_SD", "Attendance School District"}},
        StepCase{"a note of the kind Other stored at this order by an outside write",
                 "INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, Qn1, "
                 "Qn1Comments) VALUES (2003, 2, 57, 72620, 0, 'Other', 1, 'Checked twice')",
                 "72620", "", {"a note of the kind \"Other\", which the program does not make",
                               "Delete Answers of No Kind (Alt+A) deletes them"},
                 Step::NoteWindow, kUnionHighAttendance}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace
