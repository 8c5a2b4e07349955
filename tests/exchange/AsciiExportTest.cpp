#include "exchange/AsciiExport.h"

#include "core/CsvFile.h"
#include "platform/Connection.h"
#include "platform/VbFormat.h"
#include "support/GoldenFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using tv::exchange::AsciiExportLea;
using tv::exchange::AsciiExportResult;
using tv::exchange::AsciiExportRun;

const QString kGoldenFolder = QStringLiteral("tests/exchange/golden");

class AsciiExportTest : public ::testing::Test {
protected:
    tv::Connection& c() { return m_db.connection(); }

    AsciiExportRun run(const QString& display, const QString& form, int formNo, int period,
                       QVector<AsciiExportLea> leas, const QString& fileName = QStringLiteral("export.txt"))
    {
        AsciiExportRun r;
        r.displayName = display;
        r.formName = form;
        r.formNo = formNo;
        r.year = 2003;
        r.period = period;
        r.leas = std::move(leas);
        r.path = m_dir.filePath(fileName);
        r.started = QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9));
        r.finished = QDateTime(QDate(2004, 3, 5), QTime(14, 7, 30));
        return r;
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file (lines ended by CRLF, shown with LF) and the log, compared with a reference file.
    void expectGolden(const AsciiExportResult& result, const AsciiExportRun& r, const QString& name)
    {
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const QByteArray bytes = contents(r.path);
        EXPECT_EQ(QFile::exists(r.path), result.rowsExported);
        EXPECT_FALSE(QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), QString()).contains(QLatin1Char('\n')))
            << "a line ends without CR";
        if (!bytes.isEmpty()) {
            EXPECT_TRUE(bytes.endsWith("\r\n"));
        }
        const QString actual = QStringLiteral("== file ==\n") + QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                               + QStringLiteral("== log ==\n")
                               + QString(result.log).replace(m_dir.path(), QLatin1String("<folder>")).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                               + QLatin1Char('\n');
        const QString path = tvtest::sourcePath(kGoldenFolder + QLatin1Char('/') + name + QStringLiteral(".txt"));
        tvtest::expectGoldenText(path, actual);
    }

    tvtest::TestDatabase m_db;
    QTemporaryDir m_dir;
};

const AsciiExportLea kUnionHigh{"72620", "0000000", "57"};
const AsciiExportLea kMillrace{"72640", "0000000", "57"};
const AsciiExportLea kCedarbrook{"72630", "0000000", "57"};
const AsciiExportLea kLarkspur{"72610", "0000000", "57"};
const AsciiExportLea kCountyOffice{"10577", "0000000", "57"};

TEST_F(AsciiExportTest, SampleCountyExportsMatchTheirReferenceFiles)
{
    struct Case {
        const char* golden;
        AsciiExportRun run;
    };
    const Case cases[] = {
        // Two-column form: every value column labelled by its line with -E or -H. Both LEAs'
        // rows are read. The fault: a district user's run read only the first LEA's district.
        {"att_sd_two_districts", run("Attendance School District", "ATT_SD", 21, 1, {kUnionHigh, kMillrace})},
        // District-keyed: each district's rows whatever their school.
        {"gate_by_district", run("Gifted and Talented Education", "GATE", 28, 2, {kCedarbrook, kLarkspur})},
        // The county office's attendance row and its two adult-education rows: 3.
        {"attcoe_with_child_block", run("Attendance COE", "AttCoe", 26, 2, {kCountyOffice})},
        // SELPA form: the school in parentheses and the closing note.
        {"secostpool_selpa", run("Extraordinary Cost Pool Claim", "SeCostPool", 100, 3,
                                 {kCedarbrook, kMillrace, {"72630", "0012345", "57"}})},
        // Nothing to export: no file, no file-name line, and the run ends "Completed: nothing was exported.".
        {"nothing_to_export", run("Attendance School District", "ATT_SD", 21, 1, {kCedarbrook})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        QFile::remove(c.run.path);
        expectGolden(tv::exchange::ExportAsciiFile(this->c(), c.run), c.run, QLatin1String(c.golden));
    }
}

// The fault: form 30 of P-1 and P-2 was written though the import takes it for the Annual period
// only: the program refused its own file. Now a form the import takes in other periods writes no
// file in that period (one already there stays as it was), and the log says why; in its own
// periods it is written as before.
TEST_F(AsciiExportTest, AFormOnlyOtherPeriodsImportWritesNoFileAndSaysWhy)
{
    struct Case {
        const char* display;
        const char* form;
        int formNo, period;
        const char* refusal;  // empty: written
    };
    const Case cases[] = {
        {"Miscellaneous Funds", "TaxMisc", 30, 1, "form 30 travels as ASCII for the Annual period only"},
        {"Miscellaneous Funds", "TaxMisc", 30, 2, "form 30 travels as ASCII for the Annual period only"},
        {"Miscellaneous Funds", "TaxMisc", 30, 3, ""},
        {"Educationally Disadvantaged Pupil Data", "EDS_CS", 48, 3, "form 48 travels as ASCII for P-1 and P-2 only"},
        {"Class Size Penalties SD", "BRL_SD_CSP_NEW", 24, 1, "form 24 travels as ASCII for P-2 only"},
        {"Class Size Penalties SD", "BRL_SD_CSP_NEW", 24, 2, ""},
    };
    // Each form's rows of the LEA in every period, so that only the rule decides.
    c().executeScript(QStringLiteral(
        "INSERT INTO TaxMisc (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
        "RES_SCHOOL_DISTRICT_ID, RoyaltiesBonuses) VALUES (2003, 3, 57, 10577, 0, 57, 72620, 410);"
        "INSERT INTO EDS_CS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, 3, 57, 72630, 5730011);"
        "INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, FULL_PERIOD, "
        "AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) VALUES (2003, 1, 57, 72630, 0, 'K', 1, 25, 2, 0.5);"));
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.form) + " " + std::to_string(k.period));
        const AsciiExportLea lea = k.formNo == 30   ? kCountyOffice
                                   : k.formNo == 48 ? AsciiExportLea{"72630", "5730011", "57"}
                                                    : kCedarbrook;
        const AsciiExportRun r = run(k.display, k.form, k.formNo, k.period, {lea});
        {
            QFile kept(r.path);
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.write("kept\r\n");
        }
        EXPECT_EQ(tv::exchange::asciiExportRefusal(k.form, k.formNo, k.period).toStdString(), k.refusal);
        const AsciiExportResult result = tv::exchange::ExportAsciiFile(c(), r);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        if (*k.refusal) {
            EXPECT_FALSE(result.rowsExported);
            EXPECT_EQ(contents(r.path), QByteArray("kept\r\n"));
            EXPECT_EQ(result.log.toStdString(),
                      (QStringLiteral("Export Date & Time: Mar-05-2004  14:07:09\r\n\r\nExport Group: %1\r\n\tNo file was "
                                      "written: %2.\r\n\r\n\r\nExport Operation Not Completed: 1 group(s) not exported.")
                           .arg(QLatin1String(k.display), QLatin1String(k.refusal)))
                          .toStdString());
        } else {
            EXPECT_TRUE(result.rowsExported) << result.log.toStdString();
            EXPECT_TRUE(contents(r.path).startsWith(QByteArray(k.form) + ','));
        }
    }
}

TEST_F(AsciiExportTest, HeaderLabelsFollowTheFirstLayoutRowOfEachColumn)
{
    c().executeScript(QStringLiteral(
        "INSERT INTO TABLE_INFO (PAGE_NO, TABLE_NAME, LINE_ORDER, COLUMN_NO, LINE_NAME, FIELD_NAME) VALUES "
        "(900, 'T', 1, 'A', 'A-1', 'ALPHA'), (900, 'T', 1, 'B', 'A-1', 'BETA'), (900, 'T', 2, 'A', 'A-2', 'alpha'),"
        "(900, 'T', 3, 'A', NULL, 'GAMMA'), (900, 'T', 4, 'A', 'A-4', 'COUNTY_ID'), (900, 'T', 5, 'A', 'A-5', 'Code'),"
        "(901, 'U', 1, 'A', 'A-1', 'ALPHA'), (901, 'U', 2, 'A', '', 'BETA');"));
    struct Case {
        int formNo;
        QStringList columns;
        QStringList labels;
    };
    const Case cases[] = {
        // Two-column form; ALPHA is listed twice and takes the first; GAMMA has no line name;
        // key columns keep their names; DELTA has no layout row.
        {900, {"COUNTY_ID", "ALPHA", "BETA", "GAMMA", "DELTA", "CODE"}, {"COUNTY_ID", "A-1-E", "A-1-H", "GAMMA", "DELTA", "CODE"}},
        // One-column form: no suffix; an empty line name gives the column name.
        {901, {"ALPHA", "BETA"}, {"A-1", "BETA"}},
        // A form without layout rows.
        {902, {"ALPHA"}, {"ALPHA"}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.formNo);
        EXPECT_EQ(tv::exchange::asciiHeaderLabels(c(), cs.formNo, cs.columns), cs.labels);
    }
}

TEST_F(AsciiExportTest, EachLeaCountsItsOwnChildRows)
{
    // The fault: the first LEA's count took every LEA's child rows and the others only their own row.
    c().executeScript(QStringLiteral(
        "INSERT INTO AttCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, CERT_KEY) "
        "VALUES (2003, 2, 57, 10578, 0, 1);"
        "INSERT INTO AeCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
        "RES_SCHOOL_DISTRICT_ID, ADA) VALUES (2003, 2, 57, 10578, 0, 57, 72620, 4.5);"));
    const AsciiExportRun r = run("Attendance COE", "AttCoe", 26, 2, {kCountyOffice, {"10578", "0000000", "57"}});
    const AsciiExportResult result = tv::exchange::ExportAsciiFile(c(), r);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.log.contains(QStringLiteral("\tLEA: 10577 -- Number of Records Exported = 3\r\n"
                                                   "\tLEA: 10578 -- Number of Records Exported = 2\r\n")))
        << result.log.toStdString();
    // One end line and one AeCoe header for the three child rows of both LEAs.
    const QByteArray file = contents(r.path);
    EXPECT_EQ(file.count("End\r\n"), 1);
    EXPECT_EQ(file.count("\r\nAeCoe,"), 4);
}

TEST_F(AsciiExportTest, ValuesWithCommasQuotesOrLineBreaksAreQuotedNotSplit)
{
    // The fault: such a value split its line into more fields than the header has.
    c().execute(QStringLiteral("UPDATE SeCostPool SET Name = ?, Address = ? WHERE TOLMERAStudentID = 'CB0000000101' "
                               "AND PERIOD_ID = 3"),
                {QStringLiteral("Harborlight Academy, \"North\" Campus"), QStringLiteral("120 Tidewater Road\r\nSuite 4")});
    const AsciiExportRun r = run("Extraordinary Cost Pool Claim", "SeCostPool", 100, 3, {kCedarbrook});
    ASSERT_TRUE(tv::exchange::ExportAsciiFile(c(), r).ok);
    tv::csv::Reader reader(contents(r.path));
    QStringList header;
    ASSERT_TRUE(reader.next(header));
    QStringList fields;
    QStringList names;
    while (reader.next(fields)) {
        EXPECT_EQ(fields.size(), header.size());
        names << fields.value(header.indexOf(QStringLiteral("Name")));
        if (fields.value(header.indexOf(QStringLiteral("Name"))).startsWith(QLatin1String("Harborlight"))) {
            EXPECT_EQ(fields.value(header.indexOf(QStringLiteral("Address"))), QStringLiteral("120 Tidewater Road\r\nSuite 4"));
        }
    }
    EXPECT_FALSE(reader.failed()) << reader.errorText().toStdString();
    EXPECT_EQ(names, (QStringList{"Harborlight Academy, \"North\" Campus", "Quillfield School"}));
}

// The export formats figures and dates itself, without a QVariant per value; each must read as
// the one routine for VB's text of a value writes it.
TEST_F(AsciiExportTest, FiguresAndDatesAreWrittenAsVbWritesThem)
{
    const double figures[] = {0.1 + 0.2, 1e15,       999999999999999.0, 1234567890123456.0, 123456789012345.6,
                              1e-7,      0.00001,    -2.5,              1.0 / 3,            -1e20,
                              7.25,      -0.000123,  98500.125,         5e-300,             0.0};
    const char* const dates[] = {"1991-04-17T00:00:00", "2003-08-25T10:30:00", "2003-08-25T00:00:05", "2003-12-31T12:00:00",
                                 "2004-02-29", "2003-08-25T23:59:59.500", "1899-12-30T08:00:00"};
    c().execute("DELETE FROM SeCostPool WHERE PERIOD_ID = 3 AND SCHOOL_DISTRICT_ID = 72630");
    int n = 0;
    for (const double figure : figures) {
        c().execute("INSERT INTO SeCostPool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                    "TOLMERAStudentID, ExcessCost, StudentBirthDate) VALUES (2003, 3, 57, 72630, 0, ?, ?, ?)",
                    {QStringLiteral("ID%1").arg(n, 3, 10, QLatin1Char('0')), figure,
                     QLatin1String(dates[n % std::size(dates)])});
        ++n;
    }
    const AsciiExportRun r = run("Extraordinary Cost Pool Claim", "SeCostPool", 100, 3, {kCedarbrook});
    ASSERT_TRUE(tv::exchange::ExportAsciiFile(c(), r).ok);
    tv::csv::Reader reader(contents(r.path));
    QStringList header, fields;
    ASSERT_TRUE(reader.next(header));
    QStringList columns{QStringLiteral("table")};
    for (const tv::ColumnInfo& col : c().columns(QStringLiteral("SeCostPool")))
        columns << col.name;
    const qsizetype id = columns.indexOf(QStringLiteral("TOLMERAStudentID")), cost = columns.indexOf(QStringLiteral("ExcessCost")),
                    birth = columns.indexOf(QStringLiteral("StudentBirthDate"));
    int seen = 0;
    while (reader.next(fields)) {
        const int i = fields.value(id).mid(2).toInt();
        EXPECT_EQ(fields.value(cost), vb::CStr(figures[i])) << i;
        const QString stored = QLatin1String(dates[i % std::size(dates)]);
        EXPECT_EQ(fields.value(birth), vb::CStr(QDateTime::fromString(stored, Qt::ISODate))) << stored.toStdString();
        ++seen;
    }
    EXPECT_EQ(seen, n);
}

TEST_F(AsciiExportTest, AFailedExportLeavesNoFileAndSaysWhy)
{
    // The fault: the file was kept as far as it was written and no log was shown.
    struct Case {
        const char* name;
        QString setup;
        QString fileName;
    };
    const Case cases[] = {
        {"folder missing", QString(), QStringLiteral("no/such/folder/attcoe.txt")},
        // The main rows are written before the child table turns out to be missing.
        {"child table missing mid-run", QStringLiteral("DROP TABLE AeCoe"), QStringLiteral("attcoe.txt")},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        if (!cs.setup.isEmpty())
            c().execute(cs.setup);
        const AsciiExportRun r = run("Attendance COE", "AttCoe", 26, 2, {kCountyOffice}, cs.fileName);
        const AsciiExportResult result = tv::exchange::ExportAsciiFile(c(), r);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_TRUE(result.log.isEmpty());
        EXPECT_FALSE(QFile::exists(r.path));
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // An older file of the chosen name stays as it was when the run fails or finds nothing.
    const QString older = m_dir.filePath(QStringLiteral("older.txt"));
    {
        QFile f(older);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept\r\n");
    }
    EXPECT_FALSE(tv::exchange::ExportAsciiFile(c(), run("Attendance COE", "AttCoe", 26, 2, {kCountyOffice}, "older.txt")).ok);
    EXPECT_TRUE(tv::exchange::ExportAsciiFile(c(), run("Attendance School District", "ATT_SD", 21, 1, {kCedarbrook}, "older.txt")).ok);
    EXPECT_EQ(contents(older), QByteArray("kept\r\n"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"older.txt"});
}

// The fault: the file got no extension, so the import dialog, which offers "*.txt" only, did not
// offer it back.
TEST(AsciiExportName, ProposedNameHasBlanksForSlashesAndQuotesAndTheTextExtension)
{
    EXPECT_EQ(tv::exchange::proposedAsciiFileName(QStringLiteral("ROC/P \"Local\" Revenue")),
              QStringLiteral("ROC P  Local  Revenue.txt"));
    const char* const paths[][2] = {
        {"/export/Attendance School District", "/export/Attendance School District.txt"},
        {"/export/form21.txt", "/export/form21.txt"},
        {"/export/form21.TXT", "/export/form21.TXT"},
        {"/export/form21.csv", "/export/form21.csv.txt"},
        {"", ""},
    };
    for (const auto& p : paths)
        EXPECT_EQ(tv::exchange::asciiExportPath(QLatin1String(p[0])), QLatin1String(p[1])) << p[0];
}

} // namespace
