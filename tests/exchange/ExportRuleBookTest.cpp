// The certified export holds the file it builds to every rule of the import before writing it: a
// value an earlier version or another machine stored, which the import would refuse, keeps only
// its own group (or its note) home, with a line that names the cause and how to mend it, and a
// fresh installation takes the rest. The fault: such a value travelled and every receiver refused the
// whole file.
#include "benchmarks/GrownCounty.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"

#include "platform/Connection.h"
#include "support/ExchangeSetUp.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

const QString kPassword = QStringLiteral("WQX");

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
    const char* lea;     // the LEA whose group (or note) stays home
    bool note;           // a note stays home, not a group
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
    QDir().mkpath(folder);
    ExportRun run(c, ctx, folder, kPassword);
    run.kdfLimits = {1, 8192};
    run.clock = [] { return QDateTime(QDate(2003, 11, 20), QTime(9, 0)); };
    Exported out{run.run(request), {}, {}};
    if (out.result.exported) {
        out.file = QDir(kept.path()).filePath(out.result.fileName);
        QFile::copy(QDir(folder).filePath(out.result.fileName), out.file);
    }
    out.travelled = formRows(c, countyOffice ? kDistricts : k.lea, k.note ? QString() : k.table, QString(k.lea).toLongLong());
    return out;
}

TEST(ExportRuleBook, EachStoredValueTheImportRefusesKeepsOnlyItsGroupHomeAndAFreshInstallationTakesTheRest)
{
    const Case cases[] = {
        // 0650cc7's import stored a district's note of kind "county" beside the office's "COUNTY".
        {"a county note beside COUNTY",
         "INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, Qn1) VALUES "
         "(2003, 2, 57, 10577, 0, 'county', 1)",
         "10577", true, "", {"TYPE county", "a note of the kind \"county\", which the program does not make"}},
        {"a note of the kind 72610.0",
         "INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, Qn1) VALUES "
         "(2003, 2, 57, 72610, 0, '72610.0', 1)",
         "72610", true, "", {"a note of the kind \"72610.0\", which the program does not make"}},
        {"a note of the kind district beside DISTRICT",
         "INSERT INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TYPE, Qn1) VALUES "
         "(2003, 2, 57, 72630, 0, 'district', 1)",
         "72630", true, "", {"a note of the kind \"district\", which the program does not make"}},
        {"a reason code no list holds",
         "UPDATE LEA_FORMS_STATUS SET PY_REASON_CODE = -1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
         "SCHOOL_DISTRICT_ID = 72620 AND FORM_NO = 21",
         "72620", false, "ATT_SD",
         {"Attendance School District", "column PY_REASON_CODE: \"-1\" is no correction reason the program offers",
          "Correction Reason window"}},
        {"a figure beyond its box",
         "UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 1e15 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
         "SCHOOL_DISTRICT_ID = 72640",
         "72640", false, "ATT_SD", {"Attendance School District", "ATT_SD, row", "column ELEM_REGSCHL_KINDER", "Check/Save"}},
        {"a form note whose text is not UTF-8",
         "INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72610, 0, 'Gate', CAST(X'C328' AS TEXT))",
         "72610", false, "Gate", {"Gifted and Talented Education", "VELK_FORM_NOTES, row", "not valid UTF-8", "form's note"}},
        {"form notes of the form twice, in two cases",
         "INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72620, 0, 'ATT_SD', 'one'), (2003, 2, 57, 72620, 0, "
         "'att_sd', 'two')",
         "72620", false, "ATT_SD", {"Attendance School District", "the file holds this key 2 times"}},
        {"an LEA the list no longer holds open",
         "UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 72630 AND "
         "SCHOOL_ID = 0",
         "72630", false, "Gate", {"Gifted and Talented Education", "is not an open LEA of 2003 in the LEA list", "Get Latest"}},
    };
    for (const Case& k : cases) {
        for (const bool countyOffice : {true, false}) {
            // A district's file carries its own LEA's notes only.
            if (!countyOffice && QString(k.lea) == QLatin1String("10577"))
                continue;
            SCOPED_TRACE(std::string(k.name) + (countyOffice ? ", county office" : ", district"));
            QTemporaryDir kept;
            const Exported exported = exportFrom(k, countyOffice, kept);
            const QString& log = exported.result.log;
            // A district whose one group stays home writes no file.
            const bool alone = !countyOffice && !k.note;
            ASSERT_EQ(exported.result.exported, !alone) << log.toStdString();
            const QString lead = QStringLiteral("\t\tLEA: %1\t\t-- ").arg(k.lea);
            const QString left = lead + (k.note ? "Note Not Exported: " : "Not Exported: ");
            EXPECT_TRUE(log.contains(left)) << log.toStdString();
            const QString line = log.mid(log.indexOf(left)).section(QStringLiteral("\r\n"), 0, 0);
            for (const QString& part : k.said)
                EXPECT_TRUE(line.contains(part)) << line.toStdString() << "\n  lacks " << part.toStdString();
            EXPECT_TRUE(line.endsWith(QLatin1String("then export it.")) || k.note) << line.toStdString();
            EXPECT_EQ(log.contains("-- Number of Records Exported = "), !alone) << log.toStdString();
            // The answers of an LEA the list does not hold open stay home with its groups.
            const bool closed = k.said.join(' ').contains("open LEA");
            EXPECT_TRUE(log.endsWith(k.note   ? QStringLiteral("Export Operation Not Completed: 1 LEA note(s) not exported.")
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
            ImportRun import(to, tvtest::countyOffice(2003, 2), kPassword);
            import.ask = [](const QString&, const QString&) { return 1; };
            ASSERT_TRUE(import.bDatabaseValid(exported.file)) << import.refusal().toStdString();
            QString taken;
            ASSERT_TRUE(import.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(14, 30))))
                << import.refusal().toStdString();
            EXPECT_FALSE(exported.travelled.isEmpty());
            EXPECT_EQ(formRows(to, kDistricts).toStdString(), exported.travelled.toStdString()) << taken.toStdString();
            if (k.note) {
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

} // namespace
