/*
 * Runs complete reference list files, built in memory, through loadLatestData and checks the
 * result, the log text and the stored rows. The fixture builds data lines from the database's own
 * column lists and compares text snapshots of tables taken before and after a load. Tests of the
 * summary pass a callback that receives the summary text and answers whether to apply it; the last
 * test drives the same load through the window, with scripted dialogs and a captured log. A load
 * that is applied stays in the database for the rest of its test, so the order of loads and cases
 * within a test matters.
 */
#include "exchange/LatestData.h"
#include "exchange/frmUpdateCDS.h"

#include "core/Utilities.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using tv::exchange::LatestDataResult;

class LatestDataTest : public ::testing::Test {
protected:
    tv::Connection& c() { return m_db.connection(); }

    // A qor_leas line for Millrace Valley Unified of 2003: its key, `name` as district name and
    // every other value empty.
    QByteArray leaLine(const QString& name, const QString& fiscalYear = QStringLiteral("2003"))
    {
        // The table name comes first, then one field for each column in the order columns()
        // returns. The line therefore always has the field count the loader compares with the
        // table, even when columns are added.
        QStringList fields{QStringLiteral("qor_leas")};
        for (const tv::ColumnInfo& col : c().columns(QStringLiteral("qor_leas"))) {
            // Upper case on this side lets the comparisons match however the schema spells the
            // column.
            const QString n = col.name.toUpper();
            if (n == QLatin1String("FISCAL_YEAR"))
                fields << fiscalYear;
            else if (n == QLatin1String("COUNTY_ID"))
                fields << QStringLiteral("57");
            else if (n == QLatin1String("SCHOOL_DISTRICT_ID"))
                fields << QStringLiteral("72640");
            else if (n == QLatin1String("SCHOOL_ID"))
                fields << QStringLiteral("0");
            else if (n == QLatin1String("LEA_TYPE"))
                fields << QStringLiteral("3");
            else if (n == QLatin1String("SCHOOL_DISTRICT_NAME"))
                fields << name;
            else
                fields << QString();
        }
        // Fields are joined without quoting, so a comma inside a value would split it in two and
        // change the field count. A value with commas must bring its own quotes.
        return fields.join(QLatin1Char(',')).toUtf8();
    }

    // Lines 1-5 the nonpublic schools, 6-8 the LEA master, 9 the end line.
    QList<QByteArray> goodFile()
    {
        // The entry at index i is line i + 1 of the file, and other tests replace entries by
        // position, so inserting a line here shifts their targets. A QorNps line has 8 fields: the
        // table name and 7 columns. NPS-4471 leaves its city and flag empty to show that empty
        // fields keep stored values, while NPS-7000 carries a quoted comma.
        return {"Latest reference lists of 12/01/2003",
                "QorNps,NpsCode,NpsName,NpsAddress,NpsCity,NpsState,NpsZip,UserAdded",
                "QorNps,NPS-4471,Harborlight Academy,500 Harbor Road,,CA,95501,",
                "QorNps,NPS-7000,\"Bayview School, East\",1 Bay Street,Port Alder,CA,95501,0",
                "",
                "qor_leas,FISCAL_YEAR,COUNTY_ID,SCHOOL_DISTRICT_ID",
                leaLine(QStringLiteral("Millrace Valley Joint Unified")),
                "",
                "End,"};
    }
    // A data line of `table`: the given values by column (upper case), every other column empty.
    QByteArray line(const QString& table, const QHash<QString, QString>& values)
    {
        QStringList fields{table};
        // A column missing from `values` gives an empty string. A key that is misspelled or not in
        // upper case is therefore dropped without an error and its column stays empty.
        for (const tv::ColumnInfo& col : c().columns(table))
            fields << values.value(col.name.toUpper());
        return fields.join(QLatin1Char(',')).toUtf8();
    }
    // The key of an LEA of 2003 in county 57, with more values.
    static QHash<QString, QString> leaKey(const QString& district, const QString& type,
                                          const QHash<QString, QString>& more = {}, const QString& school = "0")
    {
        QHash<QString, QString> v{{"FISCAL_YEAR", "2003"}, {"COUNTY_ID", "57"}, {"SCHOOL_DISTRICT_ID", district},
                                  {"SCHOOL_ID", school}, {"LEA_TYPE", type}};
        // Inserted last, so a value in `more` replaces the key value of the same column.
        v.insert(more);
        return v;
    }
    // Every line ends in CR LF, the last one too.
    static QByteArray join(const QList<QByteArray>& lines) { return lines.join("\r\n") + "\r\n"; }

    // Every row of the tables a file could touch, as text.
    QString snapshot()
    {
        // Rows are flattened to lines such as "QorNps|NPS-4471|...", so one string comparison
        // finds an added, removed or changed row in these tables.
        QString out;
        // ComponentConfiguration and LEA_FORMS_STATUS are included although the loader refuses
        // them, so that a write to either would show. EdpNumber, TABLE_INFO, ZAV_VELK_FORMS and
        // VELK_FORM_GROUP_CERT are not read here; a test that loads them has to query them itself.
        for (const char* table : {"qor_leas", "QorNps", "QorNpa", "QorLci", "ComponentConfiguration", "LEA_FORMS_STATUS"}) {
            const tv::Recordset rows = c().query(QStringLiteral("SELECT * FROM \"%1\"").arg(QLatin1String(table)));
            for (int r = 0; r < rows.storedRowCount(); ++r) {
                out += QLatin1String(table);
                for (int f = 0; f < rows.fieldCount(); ++f)
                    out += QLatin1Char('|') + rows.storedValue(r, f).toString();
                out += QLatin1Char('\n');
            }
        }
        return out;
    }

    // GoogleTest builds a new fixture object for each test, so this member is constructed anew
    // each time.
    tvtest::TestDatabase m_db;
};

TEST_F(LatestDataTest, AnAllowedFileUpdatesStoredRowsAndAddsNewOnes)
{
    // Without a callback the load applies the file at once and asks nothing.
    const LatestDataResult result = tv::exchange::loadLatestData(c(), join(goodFile()));
    // An assertion, not an expectation, because the queries below mean nothing if the file was
    // refused; the message gives the refused line and the reason.
    ASSERT_TRUE(result.loaded) << result.line << ": " << result.reason.toStdString();
    // The tables are listed in the order of their blocks in the file.
    EXPECT_EQ(result.blocks, (QStringList{"QorNps", "qor_leas"}));
    // Updated: the address; the empty city and flag keep what was stored.
    EXPECT_EQ(c().scalar("SELECT NpsAddress || '|' || NpsCity || '|' || UserAdded FROM QorNps WHERE NpsCode = 'NPS-4471'")
                  .toString(),
              QStringLiteral("500 Harbor Road|Port Alder|0"));
    // Added, its comma kept inside the quoted name.
    EXPECT_EQ(c().scalar("SELECT NpsName || '|' || NpsCity FROM QorNps WHERE NpsCode = 'NPS-7000'").toString(),
              QStringLiteral("Bayview School, East|Port Alder"));
    // The file line leaves STAT_TYPE empty, so OPEN is the value that was already stored. The name
    // is the one non-key value this line changes.
    EXPECT_EQ(c().scalar("SELECT SCHOOL_DISTRICT_NAME || '|' || STAT_TYPE FROM qor_leas WHERE FISCAL_YEAR = 2003 "
                         "AND SCHOOL_DISTRICT_ID = 72640 AND SCHOOL_ID = 0")
                  .toString(),
              QStringLiteral("Millrace Valley Joint Unified|OPEN"));
    // The time is passed in as text, which makes the whole log comparable character by character.
    // The counts follow from goodFile(): NPS-7000 is new, NPS-4471 gets an address, and district
    // 72640 gets a new name, listed as district id, hyphen, school id.
    EXPECT_EQ(tv::exchange::latestDataLog(result, QStringLiteral("12/1/2003 9:15:00 AM")),
              QStringLiteral("Get Latest Process....\r\nDate & Time: 12/1/2003 9:15:00 AM\r\n\r\n"
                             "QorNps: 1 rows added, 1 changed, 0 unchanged\r\n"
                             "qor_leas: 0 LEAs added, 0 closed, 1 changed, 0 unchanged\r\n"
                             "\tLEAs changed: 72640-0 Millrace Valley Joint Unified\r\n\r\n"
                             "QorNps Imported Successfully\r\nqor_leas Imported Successfully\r\n\r\nOperation Completed."));

    // A second load of the same file changes nothing further.
    const QString after = snapshot();
    // The second load must find NPS-7000 by its key and leave it alone. If it inserted the row
    // again, the snapshot would gain a line.
    ASSERT_TRUE(tv::exchange::loadLatestData(c(), join(goodFile())).loaded);
    EXPECT_EQ(snapshot(), after);
}

TEST_F(LatestDataTest, ABadLineRefusesTheWholeFileAndChangesNothing)
{
    // The first block is not written either. The fault: each row was committed on its own, a bad
    // block was passed over and the run still said "Operation Completed."
    struct Case {
        const char* name;
        // Counted from 1, the way the loader reports lines.
        int line;
        QByteArray replacement;  // stands in for that line
        const char* reason;      // the start of the refusal
    };
    const Case cases[] = {
        {"components are never loaded", 6, "ComponentConfiguration,CODE",
         "ComponentConfiguration  : Table Not Loaded by Get Latest"},
        {"status rows are never loaded", 6, "LEA_FORMS_STATUS,FISCAL_YEAR", "LEA_FORMS_STATUS  : Table Not Loaded by Get Latest"},
        {"unknown table", 6, "NoSuchTable,A", "NoSuchTable  : TableName Not Available in the Database"},
        {"bad number in the second block", 7, leaLine("Millrace", "20x3"),
         "Improper Data Provided for Table qor_leas. Import Failed: \"20x3\" is not a whole number for column FISCAL_YEAR."},
        {"empty key", 3, "QorNps, ,Harborlight Academy,,,,,",
         "Improper Data Provided for Table QorNps. Import Failed: the key column NpsCode is empty."},
        {"unknown LEA type", 7, line("qor_leas", leaKey("72640", "9")), "Improper Data Provided for Table qor_leas. Import Failed: \"9\" is not a known LEA type"},
        {"a year that is none", 7, leaLine("Millrace", "20030"), "Improper Data Provided for Table qor_leas. Import Failed: \"20030\" is not a fiscal year"},
        {"a period that is none", 7, line("ZAV_VELK_FORMS", {{"FORM_NO", "21"}, {"REPORTING_PERIOD", "\"P-1,P-4\""}}),
         "Improper Data Provided for Table ZAV_VELK_FORMS. Import Failed: \"P-1,P-4\" names a period other than"},
        {"a layout of a table that is none", 7, line("TABLE_INFO", {{"PAGE_NO", "21"}, {"TABLE_NAME", "NoSuchTable"}, {"LINE_ORDER", "1"}, {"COLUMN_NO", "A"}}),
         "Improper Data Provided for Table TABLE_INFO. Import Failed: \"NoSuchTable\" is not a table of the database"},
        {"field count", 3, "QorNps,NPS-4471,Harborlight Academy,,,,,,", "Ascii File Do not match with the Columns in the table QorNps"},
        {"text too long", 3, "QorNps,NPS-4471,Harborlight Academy,,,CAL,,", "Improper Data Provided for Table QorNps. Import Failed: the value is longer than 2 characters"},
        {"end without its comma", 9, "End", "Cannot process due to an Invalid File Format."},
        {"block without data lines", 7, "", "The block has no data lines."},
        {"line of another table in a block", 4, "QorNpa,NPA-1,An Agency,0", "A line of table QorNpa stands in the block of table QorNps."},
    };
    // Taken once, before all cases: a row written by any refused file would make the comparison
    // fail from that case on.
    const QString before = snapshot();
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        QList<QByteArray> lines = goodFile();
        // Turns the line number counted from 1 into a list index.
        lines[cs.line - 1] = cs.replacement;
        const LatestDataResult result = tv::exchange::loadLatestData(c(), join(lines));
        EXPECT_FALSE(result.loaded);
        EXPECT_EQ(result.line, cs.line);
        // Compares the beginning only, since some refusals go on after the text given in the case.
        EXPECT_TRUE(result.reason.startsWith(QLatin1String(cs.reason))) << result.reason.toStdString();
        // A valid first block must not be reported as loaded when a later line refuses the file.
        EXPECT_TRUE(result.blocks.isEmpty());
        EXPECT_TRUE(tv::exchange::latestDataLog(result, QStringLiteral("now"))
                        .endsWith(QStringLiteral("Line %1: ").arg(cs.line) + result.reason + QStringLiteral("\r\n\r\nImport Aborted!")));
        EXPECT_EQ(snapshot(), before);
    }
}

// Accented names load from Windows-1252 and UTF-8 lines alike. The fault: a line that was not UTF-8
// refused the file, though the state's files are in the Windows code page.
TEST_F(LatestDataTest, AWindowsCodePageFileWithAccentedNamesLoads)
{
    // Both encodings stand in one block, so the choice has to be made line by line and not once
    // for the file. In UTF-8 the byte F1 opens a four-byte sequence that the letter "o" cannot
    // continue, so "Se\xF1ora" is not valid UTF-8. The literals are split after \xF1 where an "a"
    // follows, because a hex escape takes in every hex digit after it. The district name is
    // replaced after leaLine() has encoded it, as its UTF-8 conversion would write two bytes for
    // the accented letter.
    const QByteArray file = join({"Latest reference lists",
                                  "QorNps,NpsCode,NpsName",
                                  "QorNps,NPS-7100,Escuela Se\xF1ora de Guadalupe,1 Pe\xF1" "a Road,San Jos\xE9,CA,95501,0",
                                  QStringLiteral("QorNps,NPS-7200,École Bilingüe,2 Main,Fresno,CA,95501,0").toUtf8(),
                                  "",
                                  "qor_leas,FISCAL_YEAR",
                                  leaLine(QStringLiteral("Millrace Valley Unified")).replace("Millrace Valley Unified", "Pe\xF1" "asco Valley Unified"),
                                  "",
                                  "End,"});
    const LatestDataResult result = tv::exchange::loadLatestData(c(), file);
    ASSERT_TRUE(result.loaded) << result.line << ": " << result.reason.toStdString();
    EXPECT_EQ(c().scalar("SELECT NpsName || '|' || NpsAddress || '|' || NpsCity FROM QorNps WHERE NpsCode = 'NPS-7100'").toString(),
              QStringLiteral("Escuela Señora de Guadalupe|1 Peña Road|San José"));
    EXPECT_EQ(c().scalar("SELECT NpsName FROM QorNps WHERE NpsCode = 'NPS-7200'").toString(), QStringLiteral("École Bilingüe"));
    EXPECT_EQ(c().scalar("SELECT SCHOOL_DISTRICT_NAME FROM qor_leas WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 72640 "
                         "AND SCHOOL_ID = 0 AND LEA_TYPE = 3")
                  .toString(),
              QStringLiteral("Peñasco Valley Unified"));
}

// What a file changes is summed up first, the whole file is applied only on Yes, and the further
// reference tables load too. The fault: a file was applied as it stood.
TEST_F(LatestDataTest, TheSummaryListsWhatTheFileChangesAndOnlyYesAppliesIt)
{
    // The blocks cover the outcomes a summary tells apart: 72691 and 72692 are new, 72640 is
    // closed, and 72610 is expected to count as unchanged. Form 21 gets a new name, while form 26
    // repeats its stored periods, which carry quotes because line() adds none. Each block header
    // names a single column, yet its data lines carry all of them.
    const QByteArray file = join(
        {"Latest reference lists",
         "qor_leas,FISCAL_YEAR",
         line("qor_leas", leaKey("72691", "3", {{"SCHOOL_DISTRICT_NAME", "Quarry Flats Elementary"}, {"STAT_TYPE", "OPEN"}})),
         line("qor_leas", leaKey("72692", "3", {{"SCHOOL_DISTRICT_NAME", "Stonegate Union"}, {"STAT_TYPE", "OPEN"}})),
         line("qor_leas", leaKey("72640", "3", {{"STAT_TYPE", "CLOSED"}})),
         line("qor_leas", leaKey("72610", "3", {{"SCHOOL_DISTRICT_NAME", "Larkspur Hollow Elementary"}})),
         "",
         "ZAV_VELK_FORMS,FORM_NO",
         line("ZAV_VELK_FORMS", {{"FORM_NO", "21"}, {"FORM_DISPLAY_NAME", "District Attendance (renamed)"}}),
         line("ZAV_VELK_FORMS", {{"FORM_NO", "26"}, {"REPORTING_PERIOD", "\"P-1,P-2,Annual\""}}),
         "",
         "TABLE_INFO,PAGE_NO",
         line("TABLE_INFO", {{"PAGE_NO", "21"}, {"TABLE_NAME", "ATT_SD"}, {"LINE_ORDER", "99"}, {"COLUMN_NO", "A"}, {"LINE_NAME", "A-99"}}),
         "",
         "EdpNumber,TableName",
         line("EdpNumber", {{"TABLENAME", "NEWREPORT"}, {"LINEITEM1", "0001"}}),
         "",
         "VELK_FORM_GROUP_CERT,FORM_GROUP",
         line("VELK_FORM_GROUP_CERT", {{"FORM_GROUP", "ATT_SD"}, {"SNO", "2"}, {"CERT_CONTENT", "I certify."}}),
         "",
         "End,"});
    const QString before = snapshot();
    QString shown;
    // The callback returns false, which stands for No. Capturing `shown` by reference works
    // because the callback runs before loadLatestData returns.
    const LatestDataResult declined = tv::exchange::loadLatestData(c(), file, [&shown](const QString& summary) {
        shown = summary;
        return false;
    });
    EXPECT_TRUE(declined.declined);
    EXPECT_FALSE(declined.loaded);
    EXPECT_EQ(snapshot(), before);
    // The snapshot does not read EdpNumber, so this block needs its own check that declining wrote
    // nothing.
    EXPECT_EQ(c().scalar("SELECT count(*) FROM EdpNumber WHERE TableName = 'NEWREPORT'").toInt(), 0);
    // The line for 72640 gives no name, so the list of closed LEAs must take it from the stored
    // row.
    EXPECT_EQ(shown.toStdString(),
              "qor_leas: 2 LEAs added, 1 closed, 0 changed, 1 unchanged\r\n"
              "\tLEAs added: 72691-0 Quarry Flats Elementary; 72692-0 Stonegate Union\r\n"
              "\tLEAs closed: 72640-0 Millrace Valley Unified\r\n"
              "ZAV_VELK_FORMS: 0 forms added, 1 renamed, 0 changed, 1 unchanged\r\n"
              "TABLE_INFO: 1 rows added, 0 changed, 0 unchanged\r\n"
              "EdpNumber: 1 rows added, 0 changed, 0 unchanged\r\n"
              "VELK_FORM_GROUP_CERT: 1 rows added, 0 changed, 0 unchanged");
    EXPECT_TRUE(tv::exchange::latestDataLog(declined, QStringLiteral("now")).endsWith(QStringLiteral("The changes were not applied.\r\n\r\nImport Aborted!")));

    const LatestDataResult applied = tv::exchange::loadLatestData(c(), file, [](const QString&) { return true; });
    ASSERT_TRUE(applied.loaded) << applied.line << ": " << applied.reason.toStdString();
    // Equal summaries also show that the declined run left no trace: had it stored 72691, this run
    // would count that LEA as unchanged instead of added.
    EXPECT_EQ(applied.summary, shown);
    EXPECT_EQ(c().scalar("SELECT STAT_TYPE FROM qor_leas WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 72640 AND LEA_TYPE = 3").toString(),
              QStringLiteral("CLOSED"));
    EXPECT_EQ(c().scalar("SELECT FORM_DISPLAY_NAME FROM ZAV_VELK_FORMS WHERE FORM_NO = 21").toString(),
              QStringLiteral("District Attendance (renamed)"));
    EXPECT_EQ(c().scalar("SELECT lineItem1 FROM EdpNumber WHERE TableName = 'NEWREPORT'").toString(), QStringLiteral("0001"));
    EXPECT_EQ(c().scalar("SELECT LINE_NAME FROM TABLE_INFO WHERE PAGE_NO = 21 AND LINE_ORDER = 99").toString(), QStringLiteral("A-99"));
    EXPECT_EQ(c().scalar("SELECT CERT_CONTENT FROM VELK_FORM_GROUP_CERT WHERE FORM_GROUP = 'ATT_SD' AND SNO = 2").toString(),
              QStringLiteral("I certify."));
    // The log repeats the summary exactly as it was shown, then a blank line, then the message for
    // each table.
    EXPECT_TRUE(tv::exchange::latestDataLog(applied, QStringLiteral("now")).contains(shown + QStringLiteral("\r\n\r\nqor_leas Imported Successfully")));
}

// The summary names the LEA and the contact, and Yes applies all. The fault: a file that closed an
// LEA a contact logs on for was refused whole, so none of its other changes could be applied.
TEST_F(LatestDataTest, ClosingAContactsLeaIsNamedInTheSummaryAndLoadsOnYes)
{
    QList<QByteArray> lines = goodFile();
    lines[6] = line("qor_leas", leaKey("10577", "2", {{"STAT_TYPE", "CLOSED"}}));
    const QByteArray file = join(lines);
    const QString before = snapshot();
    QString shown;
    const LatestDataResult declined = tv::exchange::loadLatestData(c(), file, [&shown](const QString& summary) {
        shown = summary;
        return false;
    });
    EXPECT_TRUE(declined.declined);
    EXPECT_EQ(snapshot(), before);
    // Looks for a part of the text, because the summary opens with the counts of the QorNps block.
    EXPECT_TRUE(shown.contains("qor_leas: 0 LEAs added, 1 closed, 0 changed, 0 unchanged\r\n"
                               "\tLEAs closed: 10577-0 Tallyvane Sample County Office of Education\r\n"
                               "\tContacts who will no longer be able to log on for a closed LEA: Avery Lindqvist (10577-0 "
                               "Tallyvane Sample County Office of Education)"))
        << shown.toStdString();

    const LatestDataResult applied = tv::exchange::loadLatestData(c(), file, [](const QString&) { return true; });
    ASSERT_TRUE(applied.loaded) << applied.line << ": " << applied.reason.toStdString();
    EXPECT_EQ(applied.summary, shown);
    EXPECT_EQ(c().scalar("SELECT STAT_TYPE FROM qor_leas WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 10577 AND LEA_TYPE = 2")
                  .toString(),
              QStringLiteral("CLOSED"));
    // The row from the other block proves that closing the LEA did not hold back the remaining
    // changes.
    EXPECT_EQ(c().scalar("SELECT NpsName FROM QorNps WHERE NpsCode = 'NPS-7000'").toString(), QStringLiteral("Bayview School, East"));
}

// A row that two blocks of a file change was counted twice ("2 changed" for one row): each row
// is counted once, as the load leaves it.
TEST_F(LatestDataTest, TheSummaryCountsARowThatSeveralBlocksNameOnceAsTheLoadLeavesIt)
{
    const QString joint = QStringLiteral("Millrace Valley Joint Unified");
    // Must equal the name in the test database; otherwise the case that sets the name back would
    // end as changed and not as unchanged.
    const QString stored = QStringLiteral("Millrace Valley Unified");
    // The count compares the stored row with the row after both blocks. Stored name, then joint
    // name, then stored name again gives 0 changed and 1 unchanged. A row added by the first block
    // and altered by the second stays 1 added and 0 changed, because it was not stored before the
    // file.
    const struct Case {
        const char* what;
        QHash<QString, QString> first, second;
        QString district;
        const char* summary;
    } cases[] = {
        {"changed by both blocks", {{"SCHOOL_DISTRICT_NAME", joint}}, {{"SELPA_NAME", "Harbor SELPA"}}, "72640",
         "qor_leas: 0 LEAs added, 0 closed, 1 changed, 0 unchanged\r\n"
         "\tLEAs changed: 72640-0 Millrace Valley Joint Unified"},
        {"changed, then set back", {{"SCHOOL_DISTRICT_NAME", joint}}, {{"SCHOOL_DISTRICT_NAME", stored}}, "72640",
         "qor_leas: 0 LEAs added, 0 closed, 0 changed, 1 unchanged"},
        {"unchanged, then changed", {{"SCHOOL_DISTRICT_NAME", stored}}, {{"SCHOOL_DISTRICT_NAME", joint}}, "72640",
         "qor_leas: 0 LEAs added, 0 closed, 1 changed, 0 unchanged\r\n"
         "\tLEAs changed: 72640-0 Millrace Valley Joint Unified"},
        {"added, then changed", {{"SCHOOL_DISTRICT_NAME", "Quarry Flats Elementary"}, {"STAT_TYPE", "OPEN"}},
         {{"SELPA_NAME", "Harbor SELPA"}}, "72691",
         "qor_leas: 1 LEAs added, 0 closed, 0 changed, 0 unchanged\r\n"
         "\tLEAs added: 72691-0 Quarry Flats Elementary"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QByteArray file =
            join({"Latest reference lists", "qor_leas,FISCAL_YEAR", line("qor_leas", leaKey(k.district, "3", k.first)), "",
                  "qor_leas,FISCAL_YEAR", line("qor_leas", leaKey(k.district, "3", k.second)), "", "End,"});
        QString shown;
        // Declining leaves the database as it was, so each case starts from the same stored rows
        // and the cases do not depend on their order.
        const LatestDataResult declined = tv::exchange::loadLatestData(c(), file, [&shown](const QString& summary) {
            shown = summary;
            return false;
        });
        EXPECT_TRUE(declined.declined);
        EXPECT_EQ(shown.toStdString(), k.summary);
    }

    // The load itself takes both blocks' values.
    const QByteArray file = join({"Latest reference lists", "qor_leas,FISCAL_YEAR",
                                  line("qor_leas", leaKey("72640", "3", {{"SCHOOL_DISTRICT_NAME", joint}})), "",
                                  "qor_leas,FISCAL_YEAR", line("qor_leas", leaKey("72640", "3", {{"SELPA_NAME", "Harbor SELPA"}})),
                                  "", "End,"});
    const LatestDataResult applied = tv::exchange::loadLatestData(c(), file, [](const QString&) { return true; });
    ASSERT_TRUE(applied.loaded) << applied.line << ": " << applied.reason.toStdString();
    // Each block leaves the other's column empty. As empty fields keep what is there, the second
    // block must build on the name set by the first, and the row ends with both values.
    EXPECT_EQ(c().scalar("SELECT SCHOOL_DISTRICT_NAME || '|' || SELPA_NAME FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                         "SCHOOL_DISTRICT_ID = 72640 AND SCHOOL_ID = 0")
                  .toString(),
              joint + QStringLiteral("|Harbor SELPA"));
}

// The lists of a summary stop at 20 names and count the rest.
TEST_F(LatestDataTest, TheSummaryNamesTwentyLeasOfAKindAndCountsTheRest)
{
    QList<QByteArray> lines{"Latest reference lists", "qor_leas,FISCAL_YEAR"};
    // Creates districts 72700 to 72722. Numbers 0 to 19 fill the 20 names of the list, so it ends
    // with 72719, and numbers 20 to 22 are the "3 more".
    for (int i = 0; i < 23; ++i)
        lines << line("qor_leas", leaKey(QString::number(72700 + i), "3",
                                         {{"SCHOOL_DISTRICT_NAME", QStringLiteral("New District %1").arg(i)}, {"STAT_TYPE", "OPEN"}}));
    lines << "" << "End,";
    QString shown;
    tv::exchange::loadLatestData(c(), join(lines), [&shown](const QString& summary) {
        shown = summary;
        return false;
    });
    // Accepts the list either followed by another line or at the end of the summary.
    EXPECT_TRUE(shown.contains("72719-0 New District 19; and 3 more\r\n") || shown.endsWith("72719-0 New District 19; and 3 more"))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains("New District 20")) << shown.toStdString();
}

TEST_F(LatestDataTest, TheWindowLoadsTheChosenFileAndShowsTheLog)
{
    tvtest::PromptScope prompts;
    QStringList logs;
    // The handler collects each log in `logs`, and the call returns the handler it replaces, which
    // is kept to be put back at the end.
    const auto previous = tv::setTransferStatusHandler([&logs](const QString& log) { logs << log; });
    QTemporaryDir dir;
    // Returns the path so that the case table can create its files while it is being built. The
    // QFile closes as the lambda returns, so the bytes are on disk before the window opens the
    // file.
    auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    QList<QByteArray> refused = goodFile();
    refused[5] = "ComponentConfiguration,CODE";
    struct Case {
        const char* name;
        QString path;  // empty: the dialog is cancelled
        // The message expected after any question about the summary; null when none may appear.
        const char* message;
        bool logged;
        bool confirmed = false;  // the summary is asked about first, and answered Yes; else No
        bool summaryAsked = false;
    };
    // The .csv file has valid content, so its extension alone must refuse it, while latest.TXT
    // shows that the extension may be in upper case. The loaded case has to stay last: it stores
    // NPS-7000, after which the expected summary of 1 row added would no longer hold, and the
    // checks after the loop read its log.
    const Case cases[] = {
        {"cancelled", QString(), nullptr, false},
        {"missing", dir.filePath(QStringLiteral("none.txt")), "Import file is not available", false},
        {"not a text file", write(QStringLiteral("latest.csv"), join(goodFile())),
         "Import process cannot be completed. Invalid file selected.", false},
        {"empty first line", write(QStringLiteral("blank.TXT"), "   \r\n" + join(goodFile())),
         "Import process cannot be completed. Invalid file selected.", false},
        {"refused", write(QStringLiteral("refused.txt"), join(refused)),
         "Import process failed. Click OK to see the status report.", true},
        {"declined", write(QStringLiteral("declined.txt"), join(goodFile())), nullptr, true, false, true},
        {"loaded", write(QStringLiteral("latest.TXT"), join(goodFile())),
         "Import process completed. Click OK to see the Status Report.", true, true, true},
    };
    // One window serves all cases, so the path in its text field carries over from one case to the
    // next.
    frmUpdateCDS window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Importing data for Get Latest"));
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        // Prompts and logs pile up across cases; clearing them lets the checks below count from
        // zero.
        prompts->asked.clear();
        logs.clear();
        const QString before = window.txtFile->text();
        const QString path = cs.path;
        // Queued before the click, because the dialog is opened and answered while the click is
        // being handled. The path is captured by value, and the cast to a reference throws if some
        // other dialog turns up.
        prompts->queueDialog([path](QDialog& d) {
            auto& files = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(files.objectName(), QStringLiteral("dlgFileOpen"));
            if (path.isEmpty())
                return int(QDialog::Rejected);
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
        // An answer is queued just for the cases that get as far as the summary; the others must
        // end before that question.
        if (cs.summaryAsked)
            prompts->queue(cs.confirmed ? tv::PromptButton::Yes : tv::PromptButton::No);
        const int storedBefore = c().scalar("SELECT count(*) FROM QorNps WHERE NpsCode = 'NPS-7000'").toInt();
        window.cmdSelectFile->click();
        // Cancelling leaves the earlier path in place. A chosen file is shown with the platform's
        // separators even when it is then refused or does not exist.
        EXPECT_EQ(window.txtFile->text(), cs.path.isEmpty() ? before : QDir::toNativeSeparators(cs.path));
        // Works on a copy, so that the question about the summary can be taken off and the final
        // message is first in the list either way.
        QList<tvtest::ScriptedPrompts::Asked> asked = prompts->asked;
        if (cs.summaryAsked) {
            ASSERT_FALSE(asked.isEmpty());
            EXPECT_EQ(asked[0].text, QStringLiteral("The file makes these changes:\r\n\r\nQorNps: 1 rows added, 1 changed, "
                                                    "0 unchanged\r\nqor_leas: 0 LEAs added, 0 closed, 1 changed, 0 unchanged"
                                                    "\r\n\tLEAs changed: 72640-0 Millrace Valley Joint Unified"
                                                    "\r\n\r\nDo you want to apply them?"));
            asked.removeFirst();
        }
        if (cs.message) {
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked[0].text, QLatin1String(cs.message));
        } else {
            EXPECT_TRUE(asked.isEmpty());
        }
        // The count rises by one only where Yes was answered; refused and declined files leave it
        // alone.
        EXPECT_EQ(c().scalar("SELECT count(*) FROM QorNps WHERE NpsCode = 'NPS-7000'").toInt(), storedBefore + (cs.confirmed ? 1 : 0));
        ASSERT_EQ(logs.size(), cs.logged ? 1 : 0);
        if (cs.logged) {
            EXPECT_TRUE(logs[0].startsWith(QStringLiteral("Get Latest Process....\r\nDate & Time: ")));
        }
    }
    // The logs are cleared at the start of each case, so the one left here belongs to the loaded
    // case.
    EXPECT_TRUE(logs[0].endsWith(QStringLiteral("Operation Completed.")));
    EXPECT_EQ(c().scalar("SELECT count(*) FROM QorNps WHERE NpsCode = 'NPS-7000'").toInt(), 1);
    // Only the file applied had a checked backup made before it, named in its log.
    const QString backup = tvtest::expectOneBackup(m_db.path(), QStringLiteral("before Get Latest latest.TXT"));
    EXPECT_TRUE(logs[0].contains(QStringLiteral("Date & Time: ")));
    EXPECT_TRUE(logs[0].contains(QStringLiteral("\r\n\r\nBackup made before this change: ") + QDir::toNativeSeparators(backup) +
                                 QStringLiteral("\r\n\r\n")))
        << logs[0].toStdString();
    // The handler refers to the local `logs`, so the previous one is put back before that list
    // goes out of scope.
    tv::setTransferStatusHandler(previous);
}

} // namespace
