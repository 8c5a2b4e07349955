/*
 * Runs ASCII import files against a sample database and checks what is refused, asked, written,
 * keyed and logged. A test builds its file in memory from the fixture's row builders or takes it
 * from the ASCII export, then gives it to an AsciiImport in two steps (check, then importRows) or
 * in one pass (importFile on a device). The ask callback plays the user, and the context carries
 * the logon's scope. The later tests go through the import screen instead, which reads the global
 * logon, so they queue their dialog answers before pressing the button. Tests of refusals and
 * failures compare a dump of the database taken before with one taken after.
 */
#include "exchange/AsciiExport.h"
#include "exchange/AsciiImport.h"
#include "exchange/ImportCertified.h"
#include "exchange/frmImportAscii.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyCRC32.h"
#include "core/CsvFile.h"
#include "core/frmMessageBox.h"
#include "core/modMain.h"
#include "core/Utilities.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"
#include "shell/CertKeys.h"
#include "shell/LaunchTargets.h"
#include "support/ExchangeSetUp.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using tv::exchange::AsciiExportLea;
using tv::exchange::AsciiExportRun;
using tv::exchange::AsciiImport;
using tv::exchange::AsciiImportContext;

// The numbers the ask callback hands back to the import. Yes and No answer one question; the two
// "to All" values also settle the questions that would have followed, which the tests see as a
// question count of one.
enum Answer { Yes = 6, No = 7, YesToAll = 1, NoToAll = 2 };

using tvtest::dump;

// One row of a table, all columns but the certification key, as text.
QStringList rowsOf(tv::Connection& c, const QString& table, const QString& where, const QVariantList& params = {})
{
    // The table name is quoted as an identifier and the condition is spliced in as SQL text, so
    // values belong in `params`, where they are bound.
    tv::Recordset rs = c.query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tv::quoteIdentifier(table), where), params);
    QStringList rows;
    for (int r = 0; r < rs.storedRowCount(); ++r) {
        QStringList values;
        // The certification key is left out whatever its case, because callers spoil it on purpose
        // and compare it separately. A null is written as "<null>", so a column that changes from
        // null to empty text shows up as a difference.
        for (int f = 0; f < rs.fieldCount(); ++f)
            if (rs.field(f).name.compare(QLatin1String("CERT_KEY"), Qt::CaseInsensitive) != 0)
                values << (rs.storedValue(r, f).isNull() ? QStringLiteral("<null>") : rs.storedValue(r, f).toString());
        rows << values.join(QLatin1Char('|'));
    }
    // The query has no ORDER BY, so the rows are sorted as text. Two calls can then be compared
    // even when an import has deleted and inserted rows in another order; equal rows stay in the
    // list as often as they occur.
    rows.sort();
    return rows;
}

// The fixture: a sample database, a folder for files, builders for file lines, and a record of the
// questions asked. The builders take their columns from the database's own table layout, so a row
// has as many fields as the import expects unless a test damages it.
class AsciiImportTest : public ::testing::Test {
public:
    // Tests that declare a local TestDatabase go on calling c() and reach that one while it lives.
    // A helper that kept this reference across such a declaration would work on the wrong
    // database, so call c() again each time.
    tv::Connection& c() { return m_db.connection(); }

    // The logon's context: a county office (group 2, 10577) or a district (group 3), P-2 of 2003.
    AsciiImportContext context(int group = 2, qint64 district = 10577)
    {
        // leasOfLogon wants the logon as a clsGlobalParam, while the import wants an
        // AsciiImportContext, so the same county, district, year and period are filled in twice.
        // Change them in both places, or the LEA list and the run disagree.
        clsGlobalParam logon;
        logon.CountyID = 57;
        logon.DistrictID = int(district);
        logon.ReportYear = 2003;
        logon.ReportPeriod = 2;
        AsciiImportContext ctx;
        ctx.logonUserGroup = group;
        ctx.countyId = 57;
        ctx.districtId = district;
        ctx.reportYear = 2003;
        ctx.reportPeriod = 2;
        // The LEA list is drawn up here for P-2 and the given group. Tests that set reportPeriod
        // or logonUserGroup on the returned context change that one field and keep this list.
        ctx.leas = tv::exchange::leasOfLogon(c(), group, logon, logon);
        return ctx;
    }

    // A data line of `table`: the given values by column (upper case), every other column empty.
    QByteArray line(const QString& table, const QHash<QString, QString>& values)
    {
        // The values are looked up by the column's upper-case name. A key in lower case, or one
        // the table has no column for, is dropped without notice and its field stays empty, so a
        // typing error in a test shows up as an empty value and not as an error here.
        tv::csv::Writer w;
        w.field(table);
        for (const auto& col : tv::exchange::fileColumns(c(), table))
            w.field(values.value(col.name.toUpper()));
        w.endLine();
        return w.take();
    }
    QByteArray header(const QString& table)
    {
        // The header with the columns' own names, which the import takes as well as the form's
        // labels. Under this header a refusal names the column (ELEM_REGSCHL_KINDER), under the
        // labelled one the label (A-1-E).
        tv::csv::Writer w;
        w.field(table);
        for (const auto& col : tv::exchange::fileColumns(c(), table))
            w.field(col.name);
        w.endLine();
        return w.take();
    }
    // The header line as the export writes it: the form's labels.
    QByteArray labelledHeader(const QString& table, int formNo)
    {
        // The labels are looked up for the columns in file order, so the list has to come from
        // fileColumns, the same source the data lines use; another order would put labels over the
        // wrong values.
        QStringList columns;
        for (const auto& col : tv::exchange::fileColumns(c(), table))
            columns << col.name;
        tv::csv::Writer w;
        w.field(table);
        w.fields(tv::exchange::asciiHeaderLabels(c(), formNo, columns));
        w.endLine();
        return w.take();
    }
    QHash<QString, QString> keys(qint64 district, qint64 school = 0, qint64 county = 57)
    {
        // The key columns of a row of P-2 of 2003. Callers add their own columns, and a later
        // insert under the same name replaces the value, which is how rows of another period or
        // school are made.
        return {{"FISCAL_YEAR", "2003"},
                {"PERIOD_ID", "2"},
                {"COUNTY_ID", QString::number(county)},
                {"SCHOOL_DISTRICT_ID", QString::number(district)},
                {"SCHOOL_ID", QString::number(school)}};
    }
    QByteArray attSd(qint64 district, const QString& kinder = QStringLiteral("7.25"), qint64 county = 57)
    {
        // Gives a line that starts "ATT_SD,2003,2,57,72630,0," for district 72630. Tests edit the
        // built file by searching for such pieces, or for ",7.25,", so the default figure must not
        // turn up elsewhere in the row.
        auto v = keys(district, 0, county);
        v.insert("ELEM_REGSCHL_KINDER", kinder);
        v.insert("HIGH_REGSCHL_KINDER", "3");
        return line("ATT_SD", v);
    }
    QByteArray aeCoe(qint64 district, qint64 resDistrict, const QString& resName, const QString& ada = "12.5",
                     const QString& countyName = "Tallyvane Sample")
    {
        // The county of residence is fixed at 57. With the row's own LEA, the residence county and
        // district make up the key of a child row: two rows that differ in ADA alone repeat a key.
        auto v = keys(district);
        v.insert("RES_COUNTY_ID", "57");
        v.insert("RES_SCHOOL_DISTRICT_ID", QString::number(resDistrict));
        v.insert("RESCOUNTYNAME", countyName);
        v.insert("RESSCHOOLDISTNAME", resName);
        v.insert("ADA", ada);
        return line("AeCoe", v);
    }
    QByteArray nschs(const QString& approved, qint64 school = 5730060)
    {
        // Uses district 72630 with a school of its own. The default school passes the form's
        // rules; the refusal cases pass a charter school of the same district instead.
        auto v = keys(72630, school);
        v.insert("DATERAPPROVED", approved);
        return line("BRL_SD_NSCHS_ADA", v);
    }
    // A placement of the sample SELPA: type 0 names a school, 1 an agency and its institution.
    QByteArray placement(const QString& type, const QString& code, const QString& name,
                         const QString& lci = QStringLiteral("Alder Creek Family Home"),
                         const QString& licence = QStringLiteral("LCI-570031"), const QString& location = QStringLiteral("57"))
    {
        // The rows belong to LEA 57500. The defaults describe a placement whose institution,
        // licence and location are all accepted, so a test changes one argument and the refusal
        // can be put down to that argument.
        auto v = keys(57500);
        v.insert("NPSNPATYPEID", type);
        v.insert("CODE", code);
        v.insert("NAME", name);
        v.insert("LCINAME", lci);
        v.insert("LCILICENSENUMBER", licence);
        v.insert("SELPALOCATION", location);
        v.insert("ADA", "2.5");
        return header("SeNpsLci") + line("SeNpsLci", v);
    }
    // A district's estimate of ROC/P ADA for one member district of a ROC/P.
    QByteArray rocpDistrict(const QString& rop, const QString& ropName, const QString& member, const QString& memberName)
    {
        // The row belongs to district 72620, while the ROC/P and its member district are named by
        // code and name together. The import holds both against the LEA list, so a right code with
        // a slightly different name is refused.
        auto v = keys(72620);
        v.insert("ROP", rop);
        v.insert("ROPNAME", ropName);
        v.insert("ROP_DISTRICT", member);
        v.insert("ROPDISTNAME", memberName);
        v.insert("ALLOCATEDADA", "11.5");
        return header("RocpDistrict") + line("RocpDistrict", v);
    }
    // The county office's attendance allocated to a SELPA unit.
    QByteArray selpaAda(const QString& selpa, const QString& name, const QString& school = QStringLiteral("0"))
    {
        // The school replaces the 0 that keys() put in, because a unit with a school code of its
        // own is recognised by the pair of unit and school.
        auto v = keys(10577);
        v.insert("SCHOOL_ID", school);
        v.insert("RES_SCHOOL_DISTRICT_ID", selpa);
        v.insert("RESSCHOOLDISTNAME", name);
        v.insert("DISTADA", "30");
        return header("SelpaADAAlloc") + line("SelpaADAAlloc", v);
    }
    QByteArray attCoeFile(const QByteArray& children)
    {
        return header("AttCoe") + line("AttCoe", keys(10577)) + "End\r\n" + header("AeCoe") + children;
    }

    // The ASCII export of one form for one LEA in P-2 (or `period`).
    QByteArray exported(const QString& form, int formNo, const QString& district, int period = 2,
                        const QString& school = QStringLiteral("0000000"))
    {
        // Each call uses the same file name in the test's folder, so work with the bytes returned
        // here and not with the file.
        return tvtest::asciiExportOf(c(), m_dir.filePath(QStringLiteral("export.txt")), form, formNo, district, period,
                                     school);
    }

    // Checks and imports; the questions are answered from `answers` (then "Yes"), and recorded.
    QString importFile(const QByteArray& file, AsciiImport& run, QList<int> answers = {})
    {
        // The callback owns a copy of the answers and uses them up one by one, hence `mutable`;
        // the caller's list stays as it was. Questions are added to m_asked across imports, so a
        // test that counts them per case has to clear the list first, while m_caption keeps just
        // the latest caption.
        run.ask = [this, answers](const QString& message, const QString& caption) mutable {
            m_asked << message;
            m_caption = caption;
            return answers.isEmpty() ? int(Yes) : answers.takeFirst();
        };
        // A refused file ends the test at once with the refusal's text. Going on to importRows
        // would raise a logic_error there, which says less about the cause.
        if (!run.check(file))
            throw std::runtime_error("refused: " + run.refusalText().toStdString());
        return run.importRows();
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return c().scalar(sql, params); }

    // The program's logon: the county office of the sample, P-2 of 2003.
    static void logOnAsTheCountyOffice()
    {
        // These are process-wide settings that the screen reads. The tests that call this hold a
        // GlobalContextGuard first, so that the logon does not leak into the tests that run after
        // them.
        gGlobalParam.LogonUserGroup = 2;
        gGlobalParam.LogonCountyID = 57;
        gGlobalParam.LogonDistrictID = 10577;
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
    }
    // Opens the import screen, chooses `path` in its file dialog and presses "Select File"; the
    // first question, when `question` is given, is answered by it. Answers the operation logs shown.
    QStringList importThroughTheScreen(const QString& path, tvtest::PromptScope& prompts,
                                       const std::function<int(QDialog&)>& question = {})
    {
        QStringList logs;
        // The handler writes into the local `logs`, so the earlier handler has to be put back
        // before this method returns; a transfer reported later would otherwise write to a list
        // that is gone.
        const auto previous = tv::setTransferStatusHandler([&](const QString& text) { logs << text; });
        frmImportAscii::registerScreen();
        // The click on the screen's button runs the whole import before it returns, with its
        // dialogs inside that call. The answers to the file dialog and to the question therefore
        // have to be queued before the click, in the order in which the dialogs open.
        prompts->queueDialog([&](QDialog& d) {
            auto& screen = dynamic_cast<frmImportAscii&>(d);
            prompts->queueDialog([&](QDialog& files) {
                dynamic_cast<QFileDialog&>(files).selectFile(path);
                return int(QDialog::Accepted);
            });
            // Queued only on request: a file whose rows are all new asks nothing. The callback may
            // also change the database before it answers, which is how a row is altered while the
            // question is open.
            if (question)
                prompts->queueDialog(question);
            screen.cmdAction->click();
            return int(QDialog::Accepted);
        });
        // Opens the screen by its registered name, as the program's menu targets are opened, so
        // registerScreen has to come first. The queued callbacks have run by the time this
        // returns.
        EXPECT_TRUE(tv::openLaunchTarget("frmImportAscii", {nullptr, QString(), nullptr}));
        tv::setTransferStatusHandler(previous);
        return logs;
    }

    // The database the tests use unless they declare a fresh one. Second connections are opened by
    // path: m_db.path() is right just as long as no fresh database has taken its place.
    tvtest::TestDatabase m_db;
    QTemporaryDir m_dir;
    // The questions in the order asked, kept as full texts, so tests can check both how often the
    // import asked and which stored row or file line it named.
    QStringList m_asked;
    QString m_caption;
};

// The fault: fields were cut at every comma and quotes were data: a quoted comma split its value.
TEST(AsciiImportFields, CountAndValueFollowTheQuoteAwareReader)
{
    // Positions count from 1, with the table name as column 1; position 0 and positions past the
    // end give no value. In "ATT_SD,5,,7" position 3 is the empty field and 4 is "7", and the
    // trailing comma of "ATT_SD,5," makes a third column. A blank line and one with an unclosed
    // quote have 0 columns.
    struct Case {
        const char* text;
        int count;
        int position;
        const char* value;  // nullptr: absent
    };
    const Case cases[] = {
        {"ATT_SD,5,,7", 4, 3, nullptr},
        {"ATT_SD,5,,7", 4, 4, "7"},
        {"ATT_SD,5,", 3, 3, nullptr},
        {"   ", 0, 1, nullptr},
        {"InfantFunding,\"Two units, shared\",3", 3, 2, "Two units, shared"},
        {"InfantFunding,\"say \"\"yes\"\"\"", 2, 2, "say \"yes\""},
        {"InfantFunding,\"unclosed", 0, 1, nullptr},
        {"ATT_SD,5", 2, 0, nullptr},
        {"ATT_SD,5", 2, 3, nullptr},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(AsciiImport::CountColumns(QString::fromUtf8(k.text)), k.count) << k.text;
        // An absent value must be a null string and not just an empty one, so the test asks
        // isNull. An empty field in the line counts as absent too.
        const QString v = AsciiImport::GetColValue(QString::fromUtf8(k.text), k.position);
        if (k.value)
            EXPECT_EQ(v.toStdString(), k.value) << k.text;
        else
            EXPECT_TRUE(v.isNull()) << k.text << " " << k.position;
    }
}

// ---------------------------------------------------------------------------------------------
// The check: every bad file is refused whole, with its line and reason, and changes nothing.

TEST_F(AsciiImportTest, EveryBadFileIsRefusedWithItsLineAndChangesNothing)
{
    const QByteArray good = header("ATT_SD") + attSd(72630) + attSd(72610);
    const auto replaced = [&](const QByteArray& from, const QByteArray& to) {
        // Changes the first match alone; QByteArray's own replace of one text by another would
        // change both data lines and blur which one is refused. `from` has to occur in the file.
        QByteArray f = good;
        const int at = f.indexOf(from);
        return f.replace(at, from.size(), to);
    };
    QByteArray transferType3 = exported("InfantFunding", 102, "57500");
    // Finds the transfer row's line by counting the line feeds before it: with n of them the row
    // is on line n + 1. This has to be done before the next statement, which changes the text
    // searched for.
    const int transferLine = int(transferType3.left(transferType3.indexOf("InfantFundingTransfer,2003,2,57,57500,0,2,7,")).count('\n')) + 1;
    transferType3.replace("InfantFundingTransfer,2003,2,57,57500,0,2,7,", "InfantFundingTransfer,2003,2,57,57500,0,3,7,");
    // 51 letters, one more than the 50 the column takes, so the case sits exactly at the limit.
    const QByteArray longName(51, 'N');

    // `line` counts from 1 and includes the header. `reason` is a fragment the refusal must
    // contain, and the last two members default to the county office's logon; just the case of a
    // district logon sets them.
    struct Case {
        const char* name;
        QByteArray file;
        int line;
        const char* reason;
        int group = 2;
        qint64 district = 10577;
    };
    // A row broken over two lines by a quoted line feed is reported at the line it starts on, here
    // 2. The NUL case gives its length of 6 because the literal would otherwise end at the NUL,
    // and the literals around \xff and \0 are split so that the digits 25 are not read into the
    // escape. 4294967296 is 2 to the power 32, the first value past 32 bits.
    const Case cases[] = {
        {"unbalanced quote", replaced(",7.25,", ",\"7.25,"), 2, "quote"},
        {"embedded newline in a number", replaced(",7.25,", ",\"7\n25\","), 2, "not a number"},
        {"wrong column count", replaced(",7.25,", ",7.25,1,"), 2, "values for the"},
        {"field longer than its column", attCoeFile(aeCoe(10577, 72610, "Larkspur Hollow Elementary", "1", QString::fromLatin1(longName))), 5, "longer than 50"},
        {"huge field", replaced(",7.25,", "," + QByteArray(200000, '7') + ","), 2, "long"},
        {"a Windows-1252 letter in a number", replaced(",7.25,", ",7\xff" "25,"), 2, "not a number"},
        {"a NUL byte", replaced(",7.25,", QByteArray(",7\0" "25,", 6)), 2, "NUL"},
        {"a letter in a number", replaced(",7.25,", ",7.2x5,"), 2, "not a number"},
        {"an empty key", header("ATT_SD") + attSd(72630) + line("ATT_SD", {{"FISCAL_YEAR", "2003"}, {"PERIOD_ID", "2"}, {"COUNTY_ID", "57"}, {"SCHOOL_ID", "0"}}), 3, "SCHOOL_DISTRICT_ID is empty"},
        {"a number beyond 32 bits", replaced("2003,2,57,72630,", "2003,2,57,4294967296,"), 2, "32 bits"},
        {"another county", header("ATT_SD") + attSd(72630) + attSd(73010, "1", 58), 3, "county 58"},
        {"another district's LEA for a district logon", header("ATT_SD") + attSd(72620) + attSd(72630), 3, "not one of the LEAs", 3, 72620},
        {"another year", replaced("2003,2,57,72630,", "2002,2,57,72630,"), 2, "fiscal year 2002"},
        {"ComponentConfiguration as the table", "ComponentConfiguration,ComponentTypeID\r\nComponentConfiguration,1\r\n", 1, "not the table of a form"},
        {"LEA_FORMS_STATUS as the table", header("LEA_FORMS_STATUS") + line("LEA_FORMS_STATUS", keys(72630)), 1, "not the table of a form"},
        {"a child table first", header("AeCoe") + aeCoe(10577, 72610, "Larkspur Hollow Elementary"), 1, "child table"},
        {"a failing child section", attCoeFile(aeCoe(10577, 72610, "Larkspur Hollow Elementary") + aeCoe(10577, 99999, "Nowhere")), 6, "District of residence 99999"},
        {"a child section named after another table", attCoeFile("") .replace("AeCoe,FISCAL", "AttCoe,FISCAL") + line("AttCoe", keys(10577)), 4, "not a child table"},
        {"a child section without rows", attCoeFile("") + "End\r\n", 5, "no data lines"},
        {"an empty line", good + "\r\n" + attSd(72640), 4, "empty"},
        {"transfer type 3", transferType3, transferLine, "transfer type is 3"},
        {"a date that is none in a school's approval", header("BRL_SD_NSCHS_ADA") + nschs("13/45/2003"), 2, "not a date"},
        {"a charter school in a form of the district's other schools", header("BRL_SD_NSCHS_ADA") + nschs("", 5730011), 2, "not an open school"},
        {"a placement at another SELPA location", placement("0", "NPS-4471", "Harborlight Academy", "Alder Creek Family Home", "LCI-570031", "58"), 2, "SELPA location 58"},
        {"a placement at a school not in the list", placement("0", "NPS-4471", "Harborlight"), 2, "not a nonpublic school"},
        {"a placement with an agency not in the list", placement("1", "NPA-2210", "Tidewater Speech"), 2, "not a nonpublic agency"},
        {"an agency's placement at an institution not in the list", placement("1", "NPA-2210", "Tidewater Speech Services", "Alder Creek", "LCI-570031"), 2, "not a licensed children's institution"},
        {"a ROC/P under another name", rocpDistrict("57902", "Cedar Valley ROP", "72630", "Cedarbrook Joint Unified"), 2, "not an open ROC/P"},
        {"a district as the ROC/P", rocpDistrict("72630", "Cedarbrook Joint Unified", "72630", "Cedarbrook Joint Unified"), 2, "not an open ROC/P"},
        {"a member district of another ROC/P", rocpDistrict("57902", "Cedar Valley Joint ROP", "72640", "Millrace Valley Unified"), 2, "not an open member district"},
        {"a member district under another name", rocpDistrict("57902", "Cedar Valley Joint ROP", "72630", "Cedarbrook Unified"), 2, "not an open member district"},
        {"ADA allocated to a SELPA under another name", selpaAda("57500", "Other SELPA"), 2, "not an open SELPA"},
        {"ADA allocated to a district", selpaAda("72630", "Cedarbrook Joint Unified"), 2, "not an open SELPA"},
    };
    // Taken once for the whole table of cases: no case may change anything, so a single comparison
    // after the loop covers them, and they can share one database.
    const QString before = dump(c());
    for (const Case& k : cases) {
        AsciiImport run(c(), context(k.group, k.district));
        EXPECT_FALSE(run.check(k.file)) << k.name;
        EXPECT_EQ(run.line(), k.line) << k.name << ": " << run.reason().toStdString();
        EXPECT_TRUE(run.reason().contains(QLatin1String(k.reason))) << k.name << ": " << run.reason().toStdString();
        EXPECT_TRUE(run.refusalText().startsWith(AsciiImport::criteriaMessage())) << k.name;
        EXPECT_TRUE(run.refusalText().contains(QStringLiteral("Line %1: ").arg(k.line))) << k.name;
        // A refusal must also bar the write: importRows after a failed check is a mistake of the
        // caller and throws, so a screen that ignored the result of check could not write a bad
        // file.
        EXPECT_THROW(run.importRows(), std::logic_error) << k.name;
        // Imported in one pass, the rows before the refused line are written and taken back.
        QByteArray bytes = k.file;
        // QBuffer reads through a pointer to the array, so the case's const bytes are copied into
        // a local that outlives the device.
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        AsciiImport once(c(), context(k.group, k.district));
        // Answering "Yes to All" takes the questions out of the way, so the pass reaches the bad
        // line and the refusal comes from the file, not from a declined row.
        once.ask = [](const QString&, const QString&) { return int(YesToAll); };
        EXPECT_FALSE(once.importFile(device)) << k.name;
        EXPECT_EQ(once.line(), k.line) << k.name;
        // A refusal in the middle of the pass has to close its transaction. One left open would
        // take in the following case's writes and let the final dump show rows that were not
        // committed.
        EXPECT_EQ(c().transactionDepth(), 0) << k.name;
    }
    EXPECT_EQ(dump(c()).toStdString(), before.toStdString());
}

// The fault: a file cut short or without its header line was imported as far as it went (its first
// row taken for the header), figures the form's boxes refuse came in, and so did rows of a kind of
// LEA the form is not entered for. Each file here is refused naming its line, the file's label
// for the column and the value, and the database stays as it was.
TEST_F(AsciiImportTest, DamagedFilesAreRefusedNamingLineLabelAndValue)
{
    // The form's labels, as the export writes them, so these refusals must speak of "A-1-E" and
    // not of the column's name.
    const QByteArray labelled = labelledHeader("ATT_SD", 21);
    const QByteArray good = labelled + attSd(72630) + attSd(72610);
    struct Case {
        const char* name;
        QByteArray file;
        int line;
        QStringList reason;  // every part must be in the reason
        int group = 2;
        qint64 district = 10577;
    };
    // A charter school's key under the district form. The LEA itself is a real one, so what is
    // refused is the kind of LEA, not an unknown code.
    auto charterRow = keys(72630, 5730011);
    charterRow.insert("ELEM_REGSCHL_KINDER", "4");
    // The revenue-limit charter school's attendance, with its start date.
    const auto startDated = [&](const QString& dater) {
        // 30 February has the shape of a date in both spellings, month/day/year and
        // year-month-day. Passing it through here shows that the calendar is checked and not just
        // the pattern.
        auto v = keys(72610, 5730029);
        v.insert("DATER", dater);
        return v;
    };
    // The kindergarten figure of high school, a box the screen fills: ten digits, any decimals.
    const auto filledHigh = [&](const char* figure) {
        // The kindergarten figure stays at a value its own box takes, so the refusal can come from
        // the high school column alone.
        auto row = keys(72630);
        row.insert("ELEM_REGSCHL_KINDER", "7.25");
        row.insert("HIGH_REGSCHL_KINDER", QLatin1String(figure));
        return labelled + line("ATT_SD", row);
    };
    // One label is changed and the count of labels stays right, which separates the wrong-label
    // case from the case of a label too many.
    QByteArray wrongLabel = good;
    wrongLabel.replace(",A-1-E,", ",A-1-X,");
    // A last line with all its values but no line break is still refused as cut short, since its
    // last figure may have lost digits. 1e308 is a finite number that a plain conversion to double
    // accepts, so it takes the box's digit rule to stop it; 12345678 has eight digits where the
    // box takes 7, and 7.255 three decimals where it takes 2.
    const Case cases[] = {
        {"cut mid-line", good.left(good.size() - 6), 3, {"cut short"}},
        {"cut mid-line, no line break at all", labelled + attSd(72630).chopped(2), 2, {"cut short"}},
        {"no header", attSd(72630) + attSd(72610), 1, {"not the header line of ATT_SD", "\"2003\"", "\"FISCAL_YEAR\""}},
        {"wrong header", wrongLabel, 1, {"not the header line", "\"A-1-X\"", "\"A-1-E\""}},
        {"a header with a label too many", labelled.chopped(2) + ",X\r\n" + attSd(72630), 1, {"labels for the"}},
        {"wrong column count", labelled + attSd(72630).chopped(2) + ",1\r\n", 2, {"values for the"}},
        {"1e308", labelled + attSd(72630, "1e308"), 2, {"\"1e308\"", "A-1-E"}},
        {"more digits than the box takes", labelled + attSd(72630, "12345678"), 2, {"\"12345678\"", "7 digits", "A-1-E"}},
        {"more decimals than the box takes", labelled + attSd(72630, "7.255"), 2, {"\"7.255\"", "2 decimals", "A-1-E"}},
        {"more decimals at the box's last digits", labelled + attSd(72630, "9999999.999"), 2,
         {"\"9999999.999\"", "2 decimals", "A-1-E"}},
        {"an infinity", labelled + attSd(72630, "inf"), 2, {"\"inf\"", "A-1-E"}},
        {"not a number", labelled + attSd(72630, "nan"), 2, {"\"nan\"", "A-1-E"}},
        {"more digits than a filled box takes", filledHigh("12345678901"), 2, {"\"12345678901\"", "10 digits"}},
        {"1e308 under the column's own name", header("ATT_SD") + attSd(72630, "1e308"), 2, {"\"1e308\"", "ELEM_REGSCHL_KINDER"}},
        {"a letter under its label", labelled + attSd(72630, "7x"), 2, {"\"7x\"", "A-1-E"}},
        {"wrong LEA kind: a charter school's row in the district form", labelled + line("ATT_SD", charterRow), 2,
         {"school 5730011", "not a kind of LEA"}},
        {"out of scope", labelled + attSd(72620) + attSd(72630), 3,
         {"ATT_SD row", "county 57, district 72630, school 0", "not one of the LEAs of the logon's list"}, 3, 72620},
        {"an LEA the LEA list lacks", labelled + attSd(72630) + attSd(99999), 3,
         {"ATT_SD row", "county 57, district 99999, school 0", "not an open LEA of 2003 in the LEA list",
          "(Get Latest at the logon), then import the file again"}},
        // The fault: a child row of an LEA without a form row in the file was skipped.
        {"a child row of an LEA the LEA list lacks", attCoeFile(aeCoe(99999, 72610, "Larkspur Hollow Elementary")), 5,
         {"AeCoe row", "county 57, district 99999, school 0", "not an open LEA of 2003"}},
        {"a child row of another LEA than the form's rows",
         attCoeFile(aeCoe(10577, 72610, "Larkspur Hollow Elementary", "1") + aeCoe(72620, 72610, "Larkspur Hollow Elementary", "3")),
         6, {"AeCoe row", "county 57, district 72620, school 0", "no row of AttCoe"}},
        {"a start date that is no calendar day", header("ATT_CS_RL") + line("ATT_CS_RL", startDated("02/30/2003")), 2,
         {"\"02/30/2003\"", "Dater", "ATT_CS_RL row of county 57, district 72610, school 5730029"}},
        {"a start date that is no calendar day, as stored", header("ATT_CS_RL") + line("ATT_CS_RL", startDated("2003-02-30")), 2,
         {"\"2003-02-30\"", "Dater", "ATT_CS_RL row of county 57, district 72610, school 5730029"}},

        // The fault: a file of the header line alone was "completed" with nothing in it.
        {"header only", labelled, 1, {"The file holds no rows for Attendance School District."}},
        {"header and an end line only", labelled + "End\r\n", 1, {"The file holds no rows for Attendance School District."}},
        // The fault: a child figure the screens' boxes refuse was stored (1e308) or dropped only its section.
        {"a child figure beyond its box", attCoeFile(aeCoe(10577, 72610, "Larkspur Hollow Elementary", "1e308")), 5,
         {"\"1e308\"", "7 digits before the point"}},
        {"a child figure of eight digits", attCoeFile(aeCoe(10577, 72610, "Larkspur Hollow Elementary", "12345678")), 5,
         {"\"12345678\"", "7 digits"}},
        // The fault: a child figure was held to its box's digits only: 7.125 was stored in a box of 2 decimals.
        {"a child figure of more decimals than its box takes", attCoeFile(aeCoe(10577, 72610, "Larkspur Hollow Elementary", "7.125")),
         5, {"\"7.125\"", "2 decimals"}},
    };
    // Byte for byte: the file of the database itself.
    const auto fileBytes = [&] {
        // Reads the file on disk, past the connection. m_db.path() is the right one here because
        // this test opens no fresh database.
        QFile f(m_db.path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    // The bytes are held beside the dump: the dump compares the stored content, while the bytes
    // also catch a change the dump would not show.
    const QByteArray bytesBefore = fileBytes();
    const QString before = dump(c());
    for (const Case& k : cases) {
        AsciiImport run(c(), context(k.group, k.district));
        EXPECT_FALSE(run.check(k.file)) << k.name;
        EXPECT_EQ(run.line(), k.line) << k.name << ": " << run.reason().toStdString();
        // The parts are checked one by one, so a failure names the part the reason lacks. Together
        // they hold the refusal to giving the value, the label and the rule, in whatever order.
        for (const QString& part : k.reason)
            EXPECT_TRUE(run.reason().contains(part)) << k.name << ": " << run.reason().toStdString() << " lacks "
                                                     << part.toStdString();
        EXPECT_THROW(run.importRows(), std::logic_error) << k.name;
        // Imported in one pass, the rows before the refused line are written and taken back.
        QByteArray bytes = k.file;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        AsciiImport once(c(), context(k.group, k.district));
        // Without this answer a stored row such as that of 72620 would raise a question first, and
        // the test is about the line that gets refused.
        once.ask = [](const QString&, const QString&) { return int(YesToAll); };
        EXPECT_FALSE(once.importFile(device)) << k.name;
        EXPECT_EQ(once.line(), k.line) << k.name;
        EXPECT_EQ(c().transactionDepth(), 0) << k.name;
    }
    EXPECT_EQ(dump(c()).toStdString(), before.toStdString());
    // Compared inside EXPECT_TRUE, so a failure does not print the two database images.
    EXPECT_TRUE(fileBytes() == bytesBefore);
}

// What a box takes from the user a file brings in, as the figure the file writes: the digits
// and decimals of the box, leading zeros and trailing zeros aside, and any decimals in a box the
// screen fills itself.
TEST_F(AsciiImportTest, FiguresTheBoxesTakeAreStoredAsTheFileWritesThem)
{
    // The kindergarten box takes 7 digits and 2 decimals, the high school one 10 digits and free
    // decimals. "0009999999" passes because its leading zeros do not count, "7.250" because its
    // trailing zero does not, and "1234.5678" shows the four decimals that the kindergarten box
    // would refuse.
    struct Case {
        const char* kindergarten;
        const char* high;
        double storedKindergarten;
        double storedHigh;
    };
    const Case cases[] = {
        {"9999999.99", "3", 9999999.99, 3},
        {"0009999999", "3", 9999999, 3},
        {"7.250", "3", 7.25, 3},
        {"-12", "3", -12, 3},
        {"7.25", "1234.5678", 7.25, 1234.5678},
        {"7.25", "9999999999", 7.25, 9999999999.0},
    };
    // The cases share one database: the first stores the row of 72630 and the later ones replace
    // it, which is why the answer "Yes to All" is given.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kindergarten + std::string(" / ") + k.high);
        auto row = keys(72630);
        row.insert("ELEM_REGSCHL_KINDER", QLatin1String(k.kindergarten));
        row.insert("HIGH_REGSCHL_KINDER", QLatin1String(k.high));
        AsciiImport run(c(), context());
        // Goes through the labelled header, so the digits and decimals are looked up for the same
        // boxes as in a file the export wrote.
        importFile(labelledHeader("ATT_SD", 21) + line("ATT_SD", row), run, {YesToAll});
        const QString where = QStringLiteral(" FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630");
        EXPECT_EQ(scalar("SELECT ELEM_REGSCHL_KINDER" + where).toDouble(), k.storedKindergarten);
        EXPECT_EQ(scalar("SELECT HIGH_REGSCHL_KINDER" + where).toDouble(), k.storedHigh);
    }
}

// Files of the old program are in the Windows code page: a name with an accent comes in as the
// same name, whether the line is in Windows-1252 or UTF-8, also both in one file.
TEST_F(AsciiImportTest, WindowsCodePageAndMixedLinesAreRead)
{
    // The accented letter is two bytes in UTF-8 and the single byte F1 in Windows-1252. That byte
    // followed by "a" is not valid UTF-8, so a reader that took the whole file as UTF-8 would lose
    // the letter.
    const QString name = QStringLiteral("Peñasco Hollow Elementary");
    // The import compares the name in the file with the LEA list, so the list has to carry the
    // accented name before the file is read. A letter decoded wrongly would then already be
    // refused as another name.
    c().execute("UPDATE qor_leas SET SCHOOL_DISTRICT_NAME = ? WHERE SCHOOL_DISTRICT_ID = 72610", {name});
    const QByteArray utf8Row = aeCoe(10577, 72610, name, "12.5");
    QByteArray cp1252Row = utf8Row;
    cp1252Row.replace(name.toUtf8(), "Pe\xF1" "asco Hollow Elementary");
    struct Case {
        const char* name;
        QByteArray children;
    };
    // In the mixed file the encoding changes from one line to the next, so it has to be settled
    // line by line. The second row has another figure but the same key.
    const Case cases[] = {
        {"Windows-1252", cp1252Row},
        {"mixed encodings", cp1252Row + QByteArray(utf8Row).replace(",12.5,", ",3.5,")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The child rows are removed first, so the rows read back below can have come from this
        // import alone.
        c().execute("DELETE FROM AeCoe WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577");
        AsciiImport run(c(), context());
        importFile(attCoeFile(k.children), run, {YesToAll});
        const QStringList names = rowsOf(c(), "AeCoe", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577");
        ASSERT_FALSE(names.isEmpty());
        // The bars are the separators rowsOf puts between columns, so the name has to fill a whole
        // column and cannot pass as part of a longer text.
        for (const QString& row : names)
            EXPECT_TRUE(row.contains(QStringLiteral("|") + name + QStringLiteral("|"))) << row.toStdString();
    }
}

// The file is read with quotes, and the table is found without regard to case and used in its
// schema spelling. The fault: a failing child section let the parent rows in without a word, a
// quoted comma split a field, and a table written in another case was held to fewer rules.
TEST_F(AsciiImportTest, AcceptsQuotedTextAndATableNamedInAnotherCase)
{
    // With the stored row gone the import has nothing to overwrite and asks nothing, so the run
    // below needs no ask callback.
    c().execute("DELETE FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72620 AND PERIOD_ID = 2");
    QByteArray file = header("ATT_SD") + attSd(72620);
    // Replaces the name on the header line and on the data line alike; a file with two spellings
    // would test something else.
    file.replace("ATT_SD,", "att_sd,");
    AsciiImport run(c(), context());
    ASSERT_TRUE(run.check(file)) << run.refusalText().toStdString();
    run.importRows();
    EXPECT_EQ(scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72620 AND PERIOD_ID = 2").toDouble(), 7.25);

    // One text with a comma, a line break and quotes, the three things that need quoting in the
    // file. The stored value is changed between export and import, so reading the text back shows
    // that the import wrote it.
    const QString text = QStringLiteral("Two units, shared\r\nwith \"Ashgrove\"");
    c().execute("UPDATE InfantFunding SET Justification = ? WHERE PERIOD_ID = 2", {text});
    const QByteArray infant = exported("InfantFunding", 102, "57500");
    c().execute("UPDATE InfantFunding SET Justification = 'changed' WHERE PERIOD_ID = 2");
    AsciiImport again(c(), context());
    importFile(infant, again, {YesToAll});
    EXPECT_EQ(scalar("SELECT Justification FROM InfantFunding WHERE PERIOD_ID = 2").toString().toStdString(), text.toStdString());
}

// The rules of single forms, each case a one-row file (or two) that passes or is refused.
TEST_F(AsciiImportTest, FormRulesAcceptAndRefuseTheirRows)
{
    // The base row passes as it stands. `more` replaces single columns, so each refusal comes from
    // the value the case names. The other builders below work in the same way.
    const auto csp = [&](const QHash<QString, QString>& more, qint64 school = 0) {
        auto v = keys(72630, school);
        v.insert("GRADE", "K");
        v.insert("FULL_PERIOD", "0");
        v.insert("AVG_CLASS_ENROLL_SIZE", "25");
        v.insert("NO_CLASSES_SIZE", "3");
        v.insert("FRACTION_IN_SESSION", "1");
        for (auto it = more.begin(); it != more.end(); ++it)
            v.insert(it.key(), it.value());
        return line("BRL_SD_CSP_NEW", v);
    };
    // Cost pool claims are entered for the Annual period, so the row is of period 3 and the cases
    // that use it set the run's period to 3 as well.
    const auto pool = [&](const QHash<QString, QString>& more) {
        auto v = keys(72630);
        v.insert("PERIOD_ID", "3");
        v.insert("SELPALOCATION", "57");
        v.insert("NAME", "Harborlight Academy");
        v.insert("LICENSENUMBER", "NPS-4471");
        v.insert("USERADDED", "0");
        v.insert("TOLMERASTUDENTID", "991");
        for (auto it = more.begin(); it != more.end(); ++it)
            v.insert(it.key(), it.value());
        return line("SECOSTPOOL", v);
    };
    // Gives just the data line, so a test can put the header before it, here and again for the
    // auditor further down.
    const auto tax = [&](const QString& selpa, const QString& name) {
        auto v = keys(10577);
        v.insert("RES_SCHOOL_DISTRICT_ID", selpa);
        v.insert("RESSCHOOLDISTNAME", name);
        return line("SPEDTAXALLOC", v);
    };
    // The tax type and the district have to fit together: type 0 goes with the county office's own
    // taxes, type 1 with those of a district. The name is given too because it is checked against
    // the district's code.
    const auto taxRow = [&](const QString& type, const QString& district, const QString& name) {
        auto v = keys(10577);
        v.insert("TAXTYPE", type);
        v.insert("RES_COUNTY_ID", "57");
        v.insert("RES_SCHOOL_DISTRICT_ID", district);
        v.insert("RESCOUNTYNAME", "Tallyvane Sample");
        v.insert("RESSCHOOLDISTNAME", name);
        return header("Tax") + line("Tax", v);
    };
    // The resident district is the charter school's own, so the row is sound apart from the type
    // and form number under test.
    const auto blockGrant = [&](const QString& type, const QString& formNo) {
        auto v = keys(72630, 5730011);
        v.insert("RES_COUNTY_ID", "57");
        v.insert("RES_SCHOOL_DISTRICT_ID", "72630");
        v.insert("TYPE", type);
        v.insert("FORM_NO", formNo);
        return header("ATT_CS_BG_U") + line("ATT_CS_BG_U", v);
    };
    // Names the ROC/P, the member district and the school, because the import checks the chain:
    // the school must belong to the district, and the district must be served by that ROC/P.
    const auto rocpSchool = [&](qint64 rop, qint64 member, qint64 school) {
        auto v = keys(10577, school);
        v.insert("ROP", QString::number(rop));
        v.insert("ROP_DISTRICT", QString::number(member));
        return header("RocpSchool") + line("RocpSchool", v);
    };
    const QByteArray cspHeader = header("BRL_SD_CSP_NEW");
    // An empty `refusal` means the file must pass; otherwise it is a fragment of the reason. The
    // period is that of the run and has to match the rows the case builds.
    struct Case {
        const char* name;
        QByteArray file;
        const char* refusal;  // empty: accepted
        int period = 2;
        int group = 2;
    };
    // Cases come in pairs around a limit where they can: 25.5 is refused for grade K but taken for
    // grade F, and 1234 classes pass where 12345 do not. A full period takes 0.75 or 3 in session
    // but not 1.5, while a part period is refused at both 0.5 and 2 and passes with the base row's
    // 1. The cost pool cases with several rows guard against a check that reuses the result of the
    // row before.
    const Case cases[] = {
        {"grade K, class of 25", cspHeader + csp({}), ""},
        {"grade K, class of 25.5", cspHeader + csp({{"AVG_CLASS_ENROLL_SIZE", "25.5"}}), "too long for grade K"},
        {"grade F, class of 25.5", cspHeader + csp({{"GRADE", "F"}, {"AVG_CLASS_ENROLL_SIZE", "25.5"}}), ""},
        {"1234 classes", cspHeader + csp({{"NO_CLASSES_SIZE", "1234"}}), ""},
        {"12345 classes", cspHeader + csp({{"NO_CLASSES_SIZE", "12345"}}), "longer than four digits"},
        {"full period, 0.75 in session", cspHeader + csp({{"FULL_PERIOD", "1"}, {"FRACTION_IN_SESSION", "0.75"}}), ""},
        {"full period, 1.5 in session", cspHeader + csp({{"FULL_PERIOD", "1"}, {"FRACTION_IN_SESSION", "1.5"}}), "fraction in session"},
        {"full period, 3 in session", cspHeader + csp({{"FULL_PERIOD", "1"}, {"FRACTION_IN_SESSION", "3"}}), ""},
        {"part period, 0.5 in session", cspHeader + csp({{"FRACTION_IN_SESSION", "0.5"}}), "fraction in session"},
        {"part period, 2 in session", cspHeader + csp({{"FRACTION_IN_SESSION", "2"}}), "fraction in session"},
        {"grade T", cspHeader + csp({{"GRADE", "T"}}), "must be O, K, F or S"},
        {"full period 2", cspHeader + csp({{"FULL_PERIOD", "2"}}), "must be 0 or 1"},
        {"grade O naming a school", cspHeader + csp({{"GRADE", "O"}}, 5730045), "Only rows of grade S"},
        {"grade S alone, not a small district", cspHeader + csp({{"GRADE", "S"}}, 5730045), "not a small district"},
        {"grade S beside grade K", cspHeader + csp({{"GRADE", "S"}}, 5730045) + csp({}), ""},
        {"class size penalties without rows", cspHeader, "The file holds no rows for Class Size Penalties SD."},
        {"cost pool row", header("SECOSTPOOL") + pool({}), "", 3},
        {"cost pool, a school not in the list", header("SECOSTPOOL") + pool({{"NAME", "Harborlight"}}), "not a nonpublic school", 3},
        // The screen marks a claim whose school the user added by hand with -1.
        {"cost pool, a school added by the user", header("SECOSTPOOL") + pool({{"USERADDED", "-1"}}), "", 3},
        {"cost pool, no user-added mark", header("SECOSTPOOL") + pool({{"USERADDED", ""}}), "user-added mark is empty", 3},
        {"cost pool, a user-added mark of 1", header("SECOSTPOOL") + pool({{"USERADDED", "1"}}), "user-added mark is 1", 3},
        {"cost pool, another SELPA location", header("SECOSTPOOL") + pool({{"SELPALOCATION", "58"}}), "SELPA location 58", 3},
        // The row before passed with the values that changed.
        {"cost pool, a school not in the list after one that is",
         header("SECOSTPOOL") + pool({}) + pool({{"TOLMERASTUDENTID", "992"}, {"NAME", "Harborlight"}}), "not a nonpublic school", 3},
        {"cost pool, another school's licence after a listed one",
         header("SECOSTPOOL") + pool({}) + pool({{"TOLMERASTUDENTID", "992"}, {"LICENSENUMBER", "NPA-2210"}}), "not a nonpublic school", 3},
        {"cost pool, another SELPA location after the LEA's own",
         header("SECOSTPOOL") + pool({}) + pool({{"TOLMERASTUDENTID", "992"}, {"SELPALOCATION", "58"}}), "SELPA location 58", 3},
        {"cost pool, rows of one school one after another",
         header("SECOSTPOOL") + pool({}) + pool({{"TOLMERASTUDENTID", "992"}}) + pool({{"TOLMERASTUDENTID", "993"}}), "", 3},
        {"county office's own taxes as type 0", taxRow("0", "10577", "Tallyvane Sample County Office of Education"), ""},
        {"county office's own taxes as type 1", taxRow("1", "10577", "Tallyvane Sample County Office of Education"), "does not fit the district"},
        {"a district's taxes as type 1", taxRow("1", "72620", "Tallyvane Union High"), ""},
        {"a district's taxes as type 0", taxRow("0", "72620", "Tallyvane Union High"), "does not fit the district"},
        {"tax type 2", taxRow("2", "72620", "Tallyvane Union High"), "must be 0 or 1"},
        {"taxes under another district's name", taxRow("1", "72620", "Tallyvane High"), "not the name of district"},
        {"miscellaneous funds in P-2",
         header("TaxMisc") + line("TaxMisc", [&] {
             // The row is built in place by a lambda called at once. Its values are sound; it is
             // the period that the form does not take.
             auto v = keys(10577);
             v.insert("RES_COUNTY_ID", "57");
             v.insert("RES_SCHOOL_DISTRICT_ID", "72620");
             return v;
         }()),
         "Annual period only"},
        {"block grant row of type 11 on form 45", blockGrant("11", "45"), ""},
        {"block grant row of type 3", blockGrant("3", "45"), "must be 1, 2 or 11"},
        {"block grant row on form 44", blockGrant("1", "44"), "must be 43 or 45"},
        {"tax allocation to the county's SELPA", header("SPEDTAXALLOC") + tax("57500", "Tallyvane Sample SELPA"), ""},
        {"tax allocation under another name", header("SPEDTAXALLOC") + tax("57500", "Other SELPA"), "not an open SELPA"},
        {"tax allocation to a district", header("SPEDTAXALLOC") + tax("72630", "Cedarbrook Joint Unified"), "not an open SELPA"},
        {"nonpublic school placement", placement("0", "NPS-4471", "  Harborlight Academy "), ""},
        {"agency placement at a listed institution", placement("1", "NPA-2210", "Tidewater Speech Services"), ""},
        {"a school's code with an agency's type", placement("1", "NPS-4471", "Harborlight Academy"), "not a nonpublic agency"},
        {"an agency's code with a school's type", placement("0", "NPA-2210", "Tidewater Speech Services"), "not a nonpublic school"},
        {"a placement of type 2 names only its LEA", placement("2", "X-1", "Unlisted", "Unlisted Home", "none"), ""},
        {"a placement without a type", placement("", "X-1", "Unlisted", "Unlisted Home", "none"), "NpsNpaTypeID is empty"},
        {"ROC/P estimate for a member district", rocpDistrict("57902", "Cedar Valley Joint ROP", "72630", "Cedarbrook Joint Unified"), ""},
        {"ADA allocated to the county's SELPA", selpaAda("57500", "Tallyvane Sample SELPA"), ""},
        {"ADA allocated to the SELPA under another school", selpaAda("57500", "Tallyvane Sample SELPA", "5730011"), "not an open"},
        // A SELPA unit with a school code of its own is named by it.
        {"ADA allocated to a SELPA unit by its school", selpaAda("57510", "Quarry Ridge SELPA", "5700010"), ""},
        {"ADA allocated to a SELPA unit under another's school", selpaAda("57500", "Tallyvane Sample SELPA", "5700010"), "not an open"},
        {"tax allocated to a SELPA unit by its school", header("SPEDTAXALLOC") + [&] {
             // The unit's own school code goes into the row's SCHOOL_ID through keys(), and the
             // unit is accepted because code 57510, its name and school 5700010 agree.
             auto v = keys(10577, 5700010);
             v.insert("RES_SCHOOL_DISTRICT_ID", "57510");
             v.insert("RESSCHOOLDISTNAME", "Quarry Ridge SELPA");
             return line("SPEDTAXALLOC", v);
         }(), ""},
        // The county office enters the small high schools of its ROC/P's member districts.
        {"county office's ROC/P school of a member district", rocpSchool(57901, 72640, 5730151), ""},
        {"ROC/P school of another district", rocpSchool(57901, 72630, 5730151), "not an open school of district 72630"},
        {"ROC/P school of another ROC/P", rocpSchool(57902, 72640, 5730151), "served by ROC/P 57902"},
    };
    for (const Case& k : cases) {
        AsciiImportContext ctx = context(k.group);
        // The LEA list stays the one context() built; the period alone is changed.
        ctx.reportPeriod = k.period;
        AsciiImport run(c(), ctx);
        // These cases stop after the check, so nothing is written and they can share one database
        // without affecting one another.
        const bool accepted = run.check(k.file);
        EXPECT_EQ(accepted, QByteArray(k.refusal).isEmpty()) << k.name << ": " << run.reason().toStdString();
        if (!accepted) {
            EXPECT_TRUE(run.reason().contains(QLatin1String(k.refusal))) << k.name << ": " << run.reason().toStdString();
        }
    }
    // A county auditor imports no tax allocation.
    AsciiImportContext auditor = context(2);
    auditor.logonUserGroup = 7;
    AsciiImport run(c(), auditor);
    EXPECT_FALSE(run.check(header("SPEDTAXALLOC") + tax("57500", "Tallyvane Sample SELPA")));
    EXPECT_EQ(run.line(), 2);
}

// The empty date mask and a date pass, and anything else is refused (above). The fault: the
// approval date rule was keyed on a table name that never matched.
TEST_F(AsciiImportTest, TheApprovalDateTakesTheEmptyMaskOrADate)
{
    // An empty mask and an empty field both mean no date. The file is just checked, so the three
    // runs do not meet one another's rows.
    for (const QString& approved : {QStringLiteral("__/__/____"), QStringLiteral("07/01/2003"), QString()}) {
        AsciiImport run(c(), context());
        EXPECT_TRUE(run.check(header("BRL_SD_NSCHS_ADA") + nschs(approved))) << run.refusalText().toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Round trips with the ASCII export.

TEST_F(AsciiImportTest, ExportThenImportGivesEqualRowsRecomputedKeysAndStatusRows)
{
    // `tables` lists the form's table first and its child tables after it, in the order the joined
    // certificate needs. `records` is the sum over these tables, since the status row counts child
    // rows too: AttCoe has 1 form row and 2 child rows, so 3.
    struct Case {
        const char* name;
        QString form;
        int formNo;
        QString district;
        QStringList tables;  // the form's table and its child tables
        QString setup;       // run before the export
        int records;         // the status row's record count
    };
    const Case cases[] = {
        {"form 21", "ATT_SD", 21, "72640", {"ATT_SD"}, "", 1},
        {"AttCoe with AeCoe", "AttCoe", 26, "10577", {"AttCoe", "AeCoe"}, "", 3},
        // A child table without rows leaves no block, and the file is still a whole one.
        {"AttCoe without AeCoe rows", "AttCoe", 26, "10577", {"AttCoe", "AeCoe"}, "DELETE FROM AeCoe WHERE PERIOD_ID = 2", 1},
        {"infant funding with only a transfer section", "InfantFunding", 102, "57500",
         {"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"},
         "DELETE FROM InfantFundingAllocation WHERE PERIOD_ID = 2", 4},
        {"a SELPA's school and agency placements", "SeNpsLci", 101, "57500", {"SeNpsLci"}, "", 2},
        {"the county office's ADA allocated to its SELPA", "SelpaADAAlloc", 88, "10577", {"SelpaADAAlloc"}, "", 1},
        {"a district's ROC/P ADA by member district", "RocpDistrict", 93, "72620", {"RocpDistrict"}, "", 1},
    };
    for (const Case& k : cases) {
        tvtest::TestDatabase fresh;  // each case on a sample database of its own (c() follows it)
        if (!k.setup.isEmpty())
            c().execute(k.setup);
        const QByteArray file = exported(k.form, k.formNo, k.district);
        // Holds for the AttCoe case whose child rows were deleted. "End" stands between two
        // sections, so a file with a single section must not contain it.
        if (k.records == 1 && k.tables.size() > 1) {
            EXPECT_FALSE(file.contains("\r\nEnd\r\n")) << k.name;
        }
        if (k.formNo == 102) {  // the header's labels come from the layout rows and are not read back
            EXPECT_TRUE(file.startsWith("InfantFunding,FISCAL_YEAR,PERIOD_ID,COUNTY_ID,SCHOOL_DISTRICT_ID,SCHOOL_ID,A-1,A-2,"));
        }
        // Limits the comparison to the exported LEA's rows of P-2, the rows the file is supposed
        // to bring back.
        const QString lea = QStringLiteral("PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ?");
        QVector<QStringList> before;
        for (const QString& t : k.tables) {
            // The rows are kept before their keys are spoiled. As rowsOf leaves the key out, the
            // stored rows still compare equal after the update to 1, and the keys get a check of
            // their own below.
            before << rowsOf(c(), t, lea, {k.district});
            // Spoil the stored rows and their keys: the import brings them back.
            c().execute(QStringLiteral("UPDATE %1 SET CERT_KEY = 1 WHERE %2").arg(t, lea), {k.district});
        }
        AsciiImport run(c(), context());
        importFile(file, run, {YesToAll});
        const clsGlobalParam sort;
        QVector<qint32> certificates;
        int count = 0;
        for (int i = 0; i < k.tables.size(); ++i) {
            const QString& t = k.tables[i];
            EXPECT_EQ(rowsOf(c(), t, lea, {k.district}), before[i]) << k.name << " " << t.toStdString();
            tv::Recordset rs = c().query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(t, lea), {k.district});
            count += rs.recordCount();
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                // The stored key has to be read first, because SetCertKeysInRs puts the recomputed
                // key into the same field of the row set. That the key is no longer 1 shows that
                // the import wrote it.
                const qint32 stored = rs.value("CERT_KEY").toInt();
                SetCertKeysInRs(t, rs, true);
                EXPECT_EQ(stored, rs.value("CERT_KEY").toInt()) << k.name << " " << t.toStdString();
                EXPECT_NE(stored, 1);
            }
            // A child table without rows still takes its place in the list, with 0, so that the
            // joined certificate is made from the same number of parts in the same order.
            certificates << (rs.isEmpty() ? 0 : GetGroupCertKey(rs, GetSortOrder(sort, t)));
        }
        // A form with a single table has that table's group key as its certificate; one with child
        // tables has the keys joined.
        const qint32 certificate = k.tables.size() == 1 ? certificates[0] : ImportRun::joinedCertificate(certificates);
        // Exactly one status row has to be found: the import must update the row of this LEA and
        // form and not add a second one. It has no check date and no errors, since the new rows
        // have not been checked, but it does have a modification date.
        tv::Recordset status = c().query(
            "SELECT * FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ? AND FORM_NO = ?",
            {k.district, k.formNo});
        ASSERT_EQ(status.recordCount(), 1) << k.name;
        status.moveFirst();
        EXPECT_EQ(count, k.records) << k.name;
        EXPECT_EQ(status.value("NUM_RECORD").toInt(), k.records) << k.name;
        EXPECT_EQ(status.value("CERTIFICATE_NUMBER").toInt(), certificate) << k.name;
        EXPECT_EQ(status.value("NUM_ERROR").toInt(), 0) << k.name;
        EXPECT_EQ(status.value("NUM_WARNING").toInt(), 0) << k.name;
        EXPECT_TRUE(status.value("LAST_EDIT_CHECK_DATE").isNull()) << k.name;
        EXPECT_FALSE(status.value("LAST_MODIFIED_DATE").isNull()) << k.name;
        EXPECT_EQ(status.value("PY_FORMS_CORRECTED").toString(), QStringLiteral("No")) << k.name;
    }
}

// Each start date is stored in one spelling, exported, wiped from the database and imported again.
// Whatever the spelling was, the file must write month/day/year and the database must end up with
// year-month-day, with the row's key computed from the day.
TEST_F(AsciiImportTest, StartDatesGoThroughAsDaysAndComeBackUnchanged)
{
    // The fault: a start date stored by the screens as a date and time could not be imported back
    // ("longer than 10 characters"), and older rows' "MM/dd/yyyy" came back as they were; and the
    // file wrote "2003-08-25" where its format writes dates month/day/year.
    struct Case {
        const char* table;
        const char* column;
        int formNo;
        const char* district;
        const char* school;
    };
    const Case cases[] = {
        {"ATT_CS_RL", "Dater", 41, "72610", "5730029"},
        {"ATT_CS_BG_U", "Dater", 45, "72630", "5730011"},
        {"AttCsBgCoe", "Dater", 49, "10577", "5730037"},
        {"SciCs", "Dater", 55, "10577", "5730037"},
        {"BRL_SD_NSCHS_ADA", "DATERAPPROVED", 110, "72630", "5730060"},
    };
    // The rows are picked by period and school, without the district, because each of these
    // schools identifies its rows in the tables tested.
    const QString lea = QStringLiteral("PERIOD_ID = 2 AND SCHOOL_ID = ?");
    // The stored rows' keys as the screens make them.
    const auto keysOf = [&](const Case& k) {
        tv::Recordset rs = c().query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(k.table, lea), {k.school});
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // The recomputed keys are read from the row set, so this gives what the keys should be
            // without depending on what is stored. The list is sorted, like that of storedKeys, so
            // the two can be compared.
            SetCertKeysInRs(k.table, rs, true);
            out << rs.value("CERT_KEY").toString();
        }
        out.sort();
        return out;
    };
    const auto storedKeys = [&](const Case& k) {
        tv::Recordset rs = c().query(QStringLiteral("SELECT CERT_KEY FROM %1 WHERE %2").arg(k.table, lea), {k.school});
        QStringList out;
        for (int r = 0; r < rs.storedRowCount(); ++r)
            out << rs.storedValue(r, 0).toString();
        out.sort();
        return out;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.table);
        // Four ways the day can be stored, the last one being no date. All three spellings of 25
        // August must come out of the file as 08/25/2003.
        for (const char* stored : {"2003-08-25", "08/25/2003", "2003-08-25T00:00:00", ""}) {
            SCOPED_TRACE(stored);
            tvtest::TestDatabase fresh;
            // What the import should store, whatever `stored` looked like: the plain day, or null
            // where there was none.
            const QVariant day = *stored ? QVariant(QStringLiteral("2003-08-25")) : QVariant();
            c().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(k.table, k.column, lea),
                        {*stored ? QVariant(QString::fromLatin1(stored)) : QVariant(), k.school});
            const QByteArray file = exported(k.table, k.formNo, k.district, 2, k.school);
            if (*stored)
                EXPECT_TRUE(file.contains(",08/25/2003,")) << file.toStdString();
            else
                EXPECT_FALSE(file.contains("/")) << file.toStdString();  // an empty date stays empty
            EXPECT_FALSE(file.contains("2003-08-25")) << file.toStdString();
            // After the export the row is brought to the expected day before its content and keys
            // are recorded. Rows recorded with the old spelling would differ from the imported
            // ones although the day is the same.
            c().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(k.table, k.column, lea), {day, k.school});
            const QStringList before = rowsOf(c(), k.table, lea, {k.school});
            const QStringList keys = keysOf(k);
            ASSERT_FALSE(before.isEmpty());
            // Wipes the date and spoils the key, so both comparisons below fail if the import
            // leaves the row alone.
            c().execute(QStringLiteral("UPDATE %1 SET %2 = NULL, CERT_KEY = 1 WHERE %3").arg(k.table, k.column, lea), {k.school});
            AsciiImport run(c(), context());
            importFile(file, run, {YesToAll});
            EXPECT_EQ(rowsOf(c(), k.table, lea, {k.school}), before);
            EXPECT_EQ(storedKeys(k), keys);
            if (*stored) {
                // The distinct values are joined into one text, so this equals "2003-08-25" just
                // when all the matching rows hold that one spelling; a second spelling would add a
                // comma and another value.
                EXPECT_EQ(c().scalar(QStringLiteral("SELECT group_concat(DISTINCT %1) FROM %2 WHERE %3").arg(k.column, k.table, lea),
                                     {k.school})
                              .toString(),
                          "2003-08-25");
            }
        }
    }
    // Files that spell the day as it is stored are read as days too.
    tvtest::TestDatabase fresh;
    c().execute("UPDATE ATT_CS_RL SET Dater = '2003-09-02' WHERE PERIOD_ID = 2 AND SCHOOL_ID = 5730029");
    QByteArray file = exported("ATT_CS_RL", 41, "72610", 2, "5730029");
    ASSERT_TRUE(file.contains(",09/02/2003,"));
    // The exported file is edited to the stored spelling and the date is wiped from the database,
    // so the value read at the end must have come from the year-month-day text.
    file.replace(",09/02/2003,", ",2003-09-02,");
    c().execute("UPDATE ATT_CS_RL SET Dater = NULL WHERE PERIOD_ID = 2 AND SCHOOL_ID = 5730029");
    AsciiImport run(c(), context());
    importFile(file, run, {YesToAll});
    EXPECT_EQ(c().scalar("SELECT Dater FROM ATT_CS_RL WHERE PERIOD_ID = 2 AND SCHOOL_ID = 5730029").toString(), "2003-09-02");
}

// ---------------------------------------------------------------------------------------------
// The question and its four answers.

TEST_F(AsciiImportTest, TheFourAnswersOverStoredAndNewRows)
{
    // Union High and Millrace Valley have form 21 stored; Cedarbrook and Larkspur Hollow are new.
    const QByteArray file = header("ATT_SD") + attSd(72620, "91") + attSd(72630, "92") + attSd(72640, "93") + attSd(72610, "94");
    struct Case {
        const char* name;
        QList<int> answers;
        int questions, skipped, copied, overwritten;
        QList<qint64> written;
        QList<qint64> cleared;  // the written districts whose stored form 21 was checked: each named
    };
    // With Yes, then No: 72620 is overwritten, 72630 copied, 72640 skipped and 72610 copied, so 1
    // skipped, 2 copied and 1 overwritten after two questions. "No to All" at the first question
    // skips the two new rows as well, which gives 4 skipped.
    const Case cases[] = {
        {"Yes, then No", {Yes, No}, 2, 1, 2, 1, {72620, 72630, 72610}, {72620}},
        {"No, then Yes", {No, Yes}, 2, 1, 2, 1, {72630, 72640, 72610}, {72640}},
        {"Yes to All", {YesToAll}, 1, 0, 2, 2, {72620, 72630, 72640, 72610}, {72620, 72640}},
        {"No to All", {NoToAll}, 1, 4, 0, 0, {}, {}},
    };
    for (const Case& k : cases) {
        tvtest::TestDatabase fresh;  // each case on a sample database of its own
        m_asked.clear();
        // Read from the fresh database before the import, to show later that a declined row kept
        // its own figure.
        const double union0 = scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620").toDouble();
        AsciiImport run(c(), context());
        const QString log = importFile(file, run, k.answers);
        EXPECT_EQ(m_asked.size(), k.questions) << k.name;
        EXPECT_EQ(run.skipped(), k.skipped) << k.name;
        EXPECT_EQ(run.copied(), k.copied) << k.name;
        EXPECT_EQ(run.overwritten(), k.overwritten) << k.name;
        // A line is expected for each written LEA whose form had been checked. The new LEAs 72630
        // and 72610 had no check to lose, so the log must not name them.
        QString cleared;
        for (qint64 district : k.cleared)
            cleared += QStringLiteral("Edit Check Cleared: LEA %1 0000000, FY 2003-04 P-2, Attendance School District: this "
                                      "import wrote its rows, so its edit check was cleared: no check has read them. Open "
                                      "the form and Check/Save it, then export it.\r\n")
                           .arg(district);
        // The log is compared as a whole, not by parts, so an extra line or a count in the wrong
        // place fails as well.
        EXPECT_EQ(log.toStdString(),
                  QStringLiteral("Import Group: Attendance School District\r\n\tNumber of Records Skipped     = %1\r\n\tNumber "
                                 "of Records Copied      = %2\r\n\tNumber of Records Overwritten = %3\r\n%4\r\n")
                      .arg(k.skipped)
                      .arg(k.copied)
                      .arg(k.overwritten)
                      .arg(cleared)
                      .toStdString())
            << k.name;
        for (qint64 district : {72620, 72630, 72640, 72610}) {
            // An invalid value means that no row was found. This is how a skipped new LEA is told
            // from a written one.
            const QVariant kinder =
                scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ?", {district});
            if (k.written.contains(district)) {
                EXPECT_EQ(kinder.toDouble(), 90 + (district == 72620 ? 1 : district == 72630 ? 2 : district == 72640 ? 3 : 4))
                    << k.name << " " << district;
            } else if (district == 72620) {
                EXPECT_EQ(kinder.toDouble(), union0) << k.name;
            } else if (district != 72640) {
                EXPECT_FALSE(kinder.isValid()) << k.name << " " << district;
            }
            // A written LEA has its status row; a new LEA that was skipped has none.
            const QVariant status = scalar("SELECT NUM_RECORD FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                                           "AND SCHOOL_DISTRICT_ID = ? AND FORM_NO = 21 AND LAST_EDIT_CHECK_DATE IS NULL",
                                           {district});
            EXPECT_EQ(status.isValid(), k.written.contains(district)) << k.name << " " << district;
        }
    }
    EXPECT_EQ(m_caption.toStdString(), "Importing ASCII File - Attendance School District");
    // The list holds the questions of the last case. The first question names 72620 by its full
    // key, the first stored row in the file.
    EXPECT_EQ(m_asked.value(0).toStdString(),
              "Record for  FISCAL_YEAR=2003 and  PERIOD_ID=2 and  COUNTY_ID=57 and  SCHOOL_DISTRICT_ID=72620 and  SCHOOL_ID = 0 "
              "already exists. Do you want to Overwrite?");
}

// "No to All" holds for the new rows after it; those before it stay written.
TEST_F(AsciiImportTest, NoToAllKeepsTheNewRowsBeforeIt)
{
    // 72630 is new, 72620 stored; the two rows of 72610 come after the answer.
    const QByteArray file = header("ATT_SD") + attSd(72630, "93") + attSd(72620, "91") + attSd(72610, "94") + attSd(72610, "95");
    const double union0 = scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620").toDouble();
    AsciiImport run(c(), context());
    importFile(file, run, {NoToAll});
    EXPECT_EQ(m_asked.size(), 1);
    EXPECT_EQ(run.copied(), 1);
    EXPECT_EQ(run.skipped(), 3);
    EXPECT_EQ(run.overwritten(), 0);
    EXPECT_EQ(scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630").toDouble(), 93);
    EXPECT_EQ(scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620").toDouble(), union0);
    EXPECT_FALSE(scalar("SELECT 1 FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72610").isValid());
    const QString status = QStringLiteral("SELECT 1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                          "SCHOOL_DISTRICT_ID = ? AND FORM_NO = 21");
    // The status row follows the written rows: 72630 has one although "No to All" came after it,
    // and 72610 has none.
    EXPECT_TRUE(scalar(status, {72630}).isValid());
    EXPECT_FALSE(scalar(status, {72610}).isValid());
}

// The fault: the import keyed a claim's birth and placement dates by their stored text, where the
// screens key the date itself: every imported claim failed the screens' key check. The LEA's
// certificate takes the rows in the order a row set sorts them, also where the text keys sort
// otherwise as numbers.
TEST_F(AsciiImportTest, CostPoolClaimsAreKeyedAsTheScreensKeyThem)
{
    struct Case {
        const char* name;
        QStringList ids;
    };
    // The ids are given out of order on purpose. In the second case they sort as text to 100,
    // 1000, 99 but as numbers to 99, 100, 1000, so a certificate built in the wrong order is
    // likely to differ.
    const Case cases[] = {
        {"keys of one length", {"CB0000000104", "CB0000000103"}},
        {"digits of several lengths", {"99", "1000", "100"}},
    };
    for (const Case& k : cases) {
        tvtest::TestDatabase fresh;
        QByteArray file = header("SeCostPool");
        for (const QString& id : k.ids) {
            auto v = keys(72630);
            v["PERIOD_ID"] = "3";
            v.insert({{"SELPALOCATION", "57"}, {"NAME", "Harborlight Academy"}, {"LICENSENUMBER", "NPS-4471"}, {"USERADDED", "0"},
                      {"TOLMERASTUDENTID", id}, {"STUDENTBIRTHDATE", "4/17/1991"}, {"STUDENTPLACEMENTDATE", "8/25/2003"},
                      {"TOTALNONPUBSINGLEPLACE", "98500.5"}});
            file += line("SeCostPool", v);
        }
        AsciiImportContext ctx = context();
        ctx.reportPeriod = 3;
        AsciiImport run(c(), ctx);
        importFile(file, run, {YesToAll});
        EXPECT_EQ(run.copied(), k.ids.size()) << k.name;
        tv::Recordset rows = c().query("SELECT * FROM SeCostPool WHERE PERIOD_ID = 3 AND SCHOOL_DISTRICT_ID = 72630");
        // The certificate covers the LEA's claims as a whole, so the two the sample already held
        // are counted and keyed along with the imported ones.
        ASSERT_EQ(rows.recordCount(), k.ids.size() + 2) << k.name;  // with the sample's claims
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            // Read before SetCertKeysInRs replaces it in the row set. The two agree just when the
            // import keyed the birth and placement dates as that function does.
            const qint64 stored = rows.value("CERT_KEY").toLongLong();
            SetCertKeysInRs("SeCostPool", rows, true);
            EXPECT_EQ(stored, rows.value("CERT_KEY").toLongLong()) << k.name << " " << rows.value("TOLMERAStudentID").toString().toStdString();
        }
        // Uses the sort order of the table as the program defines it, after the keys of the rows
        // have been recomputed.
        const qint32 certificate = GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), "SeCostPool"));
        EXPECT_EQ(scalar("SELECT CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                         "SCHOOL_DISTRICT_ID = 72630 AND FORM_NO = 100")
                      .toLongLong(),
                  certificate)
            << k.name;
    }
}

// The import takes a column's value from the row before when its text is the same: rows whose
// texts repeat, fall empty, come back and change are each stored, and keyed, as the row alone
// would be.
TEST_F(AsciiImportTest, RowsWhoseTextsRepeatAndChangeAreStoredAsEachRowAlone)
{
    // Each column's texts in turn, of lengths that do not divide one another.
    const QHash<QString, QStringList> texts{
        {"ADDRESS", {"120 Tidewater Road", "", "120 Tidewater Road", "9 Elm"}},
        {"CITY", {"Port Alder", "Port Alder", "", "Port Alder", "Bayside"}},
        {"STUDENTBIRTHDATE", {"4/17/1991", "", "4/17/1991", "__/__/____", "5/1/1992", "5/1/1992"}},
        {"STUDENTPLACEMENTDATE", {"8/25/2003", "8/25/2003", "9/2/2003"}},
        {"TOTALNONPUBSINGLEPLACE", {"98500.5", "", "98500.5", "98500.50", "7", "7", "-3"}},
        {"THRE", {"5000", "5000", "", "5000", "0"}},
        {"EXCESSCOST", {"93500.25", "93500.25", "1", ""}},
    };
    const int rows = 24;
    // Row r takes text r modulo the length of each column's list, so the columns change at
    // different rows. Row 7 has "9 Elm" as its address (7 mod 4 = 3) and an empty city (7 mod 5 =
    // 2). The student id is unique to the row, so no key repeats and no question comes from the
    // file itself.
    const auto lineOf = [&](int r) {
        auto v = keys(72630);
        v["PERIOD_ID"] = "3";
        v.insert({{"SELPALOCATION", "57"}, {"NAME", "Harborlight Academy"}, {"LICENSENUMBER", "NPS-4471"}, {"USERADDED", "0"},
                  {"TOLMERASTUDENTID", QString::number(700000 + r)}});
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            v.insert(it.key(), it.value()[r % it.value().size()]);
        return line("SeCostPool", v);
    };
    AsciiImportContext ctx = context();
    ctx.reportPeriod = 3;
    const QByteArray head = header("SeCostPool");
    QByteArray file = head;
    QList<QByteArray> lines;
    // emplaceBack returns the stored line, so the same bytes go into the list and onto the end of
    // the whole file.
    for (int r = 0; r < rows; ++r)
        file += lines.emplaceBack(lineOf(r));
    // A test database is the program's database while it lives.
    const auto storedRow = [this](int r) {
        // rowsOf leaves out the key, so the key is added as a last entry. A row that was found
        // once therefore gives two entries, which the caller checks.
        const QString where = QStringLiteral("PERIOD_ID = 3 AND TOLMERAStudentID = '%1'").arg(700000 + r);
        return rowsOf(c(), "SeCostPool", where) << scalar("SELECT CERT_KEY FROM SeCostPool WHERE " + where).toString();
    };
    QVector<QStringList> alone;
    // Each row is imported into a database of its own, where there is no row before it to take a
    // value from. These results are what the whole file is measured against.
    for (int r = 0; r < rows; ++r) {
        tvtest::TestDatabase fresh;
        AsciiImport one(c(), ctx);
        importFile(head + lines[r], one, {YesToAll});
        alone << storedRow(r);
        ASSERT_EQ(alone.last().size(), 2) << r;
    }
    // Declared after the loop, so c() reaches this database from here on and storedRow reads the
    // rows of the whole file.
    tvtest::TestDatabase whole;
    AsciiImport run(c(), ctx);
    importFile(file, run, {YesToAll});
    ASSERT_EQ(run.copied(), rows);
    for (int r = 0; r < rows; ++r)
        EXPECT_EQ(storedRow(r), alone[r]) << r;
}

// Lines of one key: each later one is asked about as replacing the line before it, the first as
// replacing a stored row only where the table holds one, and each line counts once. The fault: the
// question said the record "already exists" where only an earlier line of the file gave it.
TEST_F(AsciiImportTest, LaterLinesOfOneKeyAreAskedAboutAsReplacingTheLineBefore)
{
    // The district is left as %1 and the line numbers of the next text are filled in separately,
    // so that one key text serves all the cases.
    const QString key = QStringLiteral("Record for  FISCAL_YEAR=2003 and  PERIOD_ID=2 and  COUNTY_ID=57 and  "
                                       "SCHOOL_DISTRICT_ID=%1 and  SCHOOL_ID = 0");
    const QString again = QStringLiteral(" is given on line %1 of the file and again on line %2. Do you want to Overwrite?");
    const QString stored = QStringLiteral(" already exists. Do you want to Overwrite?");
    struct Case {
        const char* name;
        qint64 district;  // 72630 has no row of form 21 in P-2, 72620 has one
        QList<int> answers;
        QStringList questions;  // after the key
        int skipped, copied, overwritten;
        const char* kinder;  // the figure stored afterwards
    };
    const Case cases[] = {
        {"two lines, new", 72630, {Yes}, {again.arg(2).arg(3)}, 0, 1, 1, "2"},
        {"three lines, new", 72630, {Yes, Yes}, {again.arg(2).arg(3), again.arg(3).arg(4)}, 0, 1, 2, "3"},
        {"three lines, new, the second declined", 72630, {No, Yes}, {again.arg(2).arg(3), again.arg(2).arg(4)}, 1, 1, 1, "3"},
        {"three lines, new, Yes to All", 72630, {YesToAll}, {again.arg(2).arg(3)}, 0, 1, 2, "3"},
        {"three lines, stored", 72620, {Yes, Yes, Yes}, {stored, again.arg(2).arg(3), again.arg(3).arg(4)}, 0, 0, 3, "3"},
        {"three lines, stored, the first declined", 72620, {No, Yes, Yes}, {stored, stored, again.arg(3).arg(4)}, 1, 0, 2, "3"},
    };
    for (const Case& k : cases) {
        tvtest::TestDatabase fresh;
        m_asked.clear();
        AsciiImport run(c(), context());
        QByteArray file = header("ATT_SD") + attSd(k.district, "1") + attSd(k.district, "2");
        // The case's name decides whether the file has a third line, so a new case with three
        // lines has to have a name that starts with "three".
        if (QByteArray(k.name).startsWith("three"))
            file += attSd(k.district, "3");
        const QString log = importFile(file, run, k.answers);
        QStringList expected;
        for (const QString& question : k.questions)
            expected << key.arg(k.district) + question;
        EXPECT_EQ(m_asked.join("\n").toStdString(), expected.join("\n").toStdString()) << k.name;
        EXPECT_EQ(run.skipped(), k.skipped) << k.name;
        EXPECT_EQ(run.copied(), k.copied) << k.name;
        EXPECT_EQ(run.overwritten(), k.overwritten) << k.name;
        EXPECT_TRUE(log.contains(QStringLiteral("Copied      = %1\r\n").arg(k.copied))) << k.name << log.toStdString();
        EXPECT_EQ(scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ?", {k.district})
                      .toString()
                      .toStdString(),
                  k.kinder)
            << k.name;
    }
}

// Whether the file repeats other keys too changes nothing for a repeated key.
TEST_F(AsciiImportTest, ARepeatedKeyIsAskedAboutAloneOrAmongOtherRepeatedKeys)
{
    // In the first file the two lines of 72630 follow each other, 3 and 4; in the second, a
    // repeated 72610 stands between them, so they are 3 and 5 and two keys are repeated.
    const QByteArray alone = header("ATT_SD") + attSd(72610, "5") + attSd(72630, "1") + attSd(72630, "2");
    const QByteArray amongOthers = header("ATT_SD") + attSd(72610, "5") + attSd(72630, "1") + attSd(72610, "6") + attSd(72630, "2");
    struct Outcome {
        QStringList questions, rows;
        double kinder = 0;
    };
    const auto import = [&](const QByteArray& file, QList<int> answers) {
        tvtest::TestDatabase fresh;
        m_asked.clear();
        AsciiImport run(c(), context());
        importFile(file, run, answers);
        Outcome out;
        // Keeps the questions about 72630 and blanks out the line numbers, which differ between
        // the files for a good reason; the rest of the text has to be the same.
        for (const QString& question : std::as_const(m_asked))
            if (question.contains(QLatin1String("SCHOOL_DISTRICT_ID=72630")))  // the lines it names apart
                out.questions << QString(question).replace(QRegularExpression(QStringLiteral("line \\d+")), QStringLiteral("line #"));
        out.rows = rowsOf(c(), "ATT_SD", "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630");
        out.kinder = scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630").toDouble();
        return out;
    };
    // One answer serves for all the questions of a run, so the order in which the keys are asked
    // about does not matter. Yes leaves the later figure 2, No the first one, 1.
    for (int answer : {int(Yes), int(No)}) {
        const Outcome one = import(alone, {answer, answer});
        const Outcome many = import(amongOthers, {answer, answer, answer});
        ASSERT_EQ(one.questions.size(), 1) << answer;
        EXPECT_EQ(many.questions, one.questions) << answer;
        EXPECT_EQ(many.rows, one.rows) << answer;
        EXPECT_EQ(one.kinder, answer == Yes ? 2 : 1) << answer;
    }
}

// The fault: the key of a CS_BA row its district fills in was made with the program's global county,
// not the run's: with no county there the import failed, with another it keyed the row wrongly.
TEST_F(AsciiImportTest, ADistrictFilledCharterRowIsKeyedWithTheRunsCounty)
{
    tvtest::GlobalContextGuard keep;
    // The global county is put out of action for the import, so a key made with it could not come
    // out right; the run's own context carries county 57.
    gGlobalParam.CountyID = 0;
    c().execute("UPDATE qor_leas SET CS_BA_CHARTER_FILL_BY_DIST = -1 WHERE FISCAL_YEAR = 2003 AND SCHOOL_ID = 5730011");
    auto v = keys(72630, 5730011);
    v.insert("RES_COUNTY_ID", "57");
    v.insert("RES_SCHOOL_DISTRICT_ID", "72610");
    v.insert("RES_COUNTY_NAME", "Tallyvane Sample");
    v.insert("RES_SCHOOL_DISTRICT_NAME", "Larkspur Hollow Elementary");
    v.insert("ADA_TOT", "2.5");
    AsciiImport run(c(), context(3, 72630));  // the district fills it in
    importFile(header("CS_BA") + line("CS_BA", v), run, {YesToAll});
    // The expected key is worked out by the program's own function, which reads the global county,
    // so the county has to be set before the comparison. The guard puts the old value back at the
    // end.
    gGlobalParam.CountyID = 57;
    tv::Recordset row = c().query("SELECT * FROM CS_BA WHERE PERIOD_ID = 2 AND SCHOOL_ID = 5730011 AND RES_SCHOOL_DISTRICT_ID = 72610");
    ASSERT_EQ(row.recordCount(), 1);
    row.moveFirst();
    EXPECT_EQ(row.value("CERT_KEY").toLongLong(), clsMyCRC32().GetCRC32(fcnGetStringForCertKey("CS_BA", row)));
}

// The fault: child rows were written whenever any parent row was: a declined LEA lost its child rows
// to the file's. (A child row of an LEA without a form row in the file refuses the file, below.)
TEST_F(AsciiImportTest, ChildRowsOnlyForTheLeasWhoseFormRowsWereWritten)
{
    // The file holds one form row, already stored, and two child rows, so a single answer decides
    // about three rows.
    const QByteArray file = attCoeFile(aeCoe(10577, 72610, "Larkspur Hollow Elementary", "1") +
                                       aeCoe(10577, 72640, "Millrace Valley Unified", "2"));
    const QStringList storedChildren = rowsOf(c(), "AeCoe", "PERIOD_ID = 2");
    {
        // Declined first, on the same database the second run uses: as nothing was written, the
        // second run starts from the same rows.
        AsciiImport run(c(), context());
        importFile(file, run, {No});
        EXPECT_EQ(rowsOf(c(), "AeCoe", "PERIOD_ID = 2"), storedChildren);
        EXPECT_EQ(run.skipped(), 3);  // the declined form row and its two child rows, counted in the log
        EXPECT_EQ(run.copied() + run.overwritten(), 0);
    }
    AsciiImport run(c(), context());
    // The form row and the two stored child rows are replaced, hence 1 + 2. The child rows need no
    // answers of their own, since the answer for the form row carries them.
    importFile(file, run, {Yes});
    EXPECT_EQ(run.skipped(), 0);
    EXPECT_EQ(run.overwritten(), 1 + 2);
    EXPECT_EQ(scalar("SELECT ADA FROM AeCoe WHERE PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = 72640").toDouble(), 2);
}

// A child section that gives a key twice is asked about as a form row's key given twice, the
// lines named as the file holds them, and counts as it does. The fault: the later line replaced the
// earlier without a word.
TEST_F(AsciiImportTest, AChildKeyGivenTwiceIsAskedAboutWithBothLinesNamed)
{
    // Lines: 1 the AttCoe header, 2 its row (stored), 3 End, 4 the AeCoe header, 5 to 7 its rows.
    const QByteArray file = attCoeFile(aeCoe(10577, 72630, "Cedarbrook Joint Unified", "1")
                                       + aeCoe(10577, 72640, "Millrace Valley Unified", "2")
                                       + aeCoe(10577, 72630, "Cedarbrook Joint Unified", "3"));
    const QString stored = QStringLiteral("Record for  FISCAL_YEAR=2003 and  PERIOD_ID=2 and  COUNTY_ID=57 and  "
                                          "SCHOOL_DISTRICT_ID=10577 and  SCHOOL_ID = 0 already exists. Do you want to "
                                          "Overwrite?");
    const QString again = QStringLiteral("Record for  FISCAL_YEAR=2003 and  PERIOD_ID=2 and  COUNTY_ID=57 and  "
                                         "SCHOOL_DISTRICT_ID=10577 and  SCHOOL_ID = 0 and  RES_COUNTY_ID=57 and  "
                                         "RES_SCHOOL_DISTRICT_ID=72630 is given on line 5 of the file and again on line 7. "
                                         "Do you want to Overwrite?");
    // `ada` joins the figures of the child rows found, so "3.0" also shows that there is one row
    // and not two; it is empty where there is none.
    struct Case {
        const char* name;
        QList<int> answers;
        QStringList questions;
        int skipped, copied, overwritten;
        const char* ada;  // of 72630 afterwards
    };
    const Case cases[] = {
        {"the later line taken", {Yes, Yes}, {stored, again}, 0, 1, 3, "3.0"},
        {"the later line declined", {Yes, No}, {stored, again}, 1, 1, 2, "1.0"},
        {"Yes to All at the form row", {YesToAll}, {stored}, 0, 1, 3, "3.0"},
        {"the form row declined for all: no child row is written, none asked about", {NoToAll}, {stored}, 4, 0, 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tvtest::TestDatabase fresh;
        m_asked.clear();
        AsciiImport run(c(), context());
        importFile(file, run, k.answers);
        EXPECT_EQ(m_asked.join("\n").toStdString(), k.questions.join("\n").toStdString());
        EXPECT_EQ(run.skipped(), k.skipped);
        EXPECT_EQ(run.copied(), k.copied);
        EXPECT_EQ(run.overwritten(), k.overwritten);
        EXPECT_EQ(scalar("SELECT group_concat(ADA) FROM AeCoe WHERE PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = 72630")
                      .toString()
                      .toStdString(),
                  k.ada);
    }
}

// The fault: only the last LEA of a file got its certificate and status row.
TEST_F(AsciiImportTest, EveryLeaOfTheFileGetsItsStatusRow)
{
    // Gives the stored status rows errors and a check date first, so that zeros and a null
    // afterwards can only be the work of the import.
    c().execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 3, LAST_EDIT_CHECK_DATE = '2003-12-01T00:00:00' WHERE FORM_NO = 21");
    AsciiImport run(c(), context());
    importFile(header("ATT_SD") + attSd(72620) + attSd(72630) + attSd(72640), run, {YesToAll});
    const clsGlobalParam sort;
    for (qint64 district : {72620, 72630, 72640}) {
        tv::Recordset rows = c().query("SELECT * FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ?", {district});
        // The certificate is computed from this LEA's rows alone; one computed over the whole file
        // would not match for the separate LEAs.
        const qint32 certificate = GetGroupCertKey(rows, GetSortOrder(sort, "ATT_SD"));
        tv::Recordset status = c().query("SELECT * FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                         "SCHOOL_DISTRICT_ID = ? AND FORM_NO = 21",
                                         {district});
        ASSERT_EQ(status.recordCount(), 1) << district;
        status.moveFirst();
        EXPECT_EQ(status.value("CERTIFICATE_NUMBER").toInt(), certificate) << district;
        EXPECT_EQ(status.value("NUM_RECORD").toInt(), 1) << district;
        EXPECT_EQ(status.value("NUM_ERROR").toInt(), 0) << district;
        EXPECT_TRUE(status.value("LAST_EDIT_CHECK_DATE").isNull()) << district;
    }
}

// ---------------------------------------------------------------------------------------------
// The check status of the forms computed from the imported one.

TEST_F(AsciiImportTest, DependentFormsLoseTheirCheckStatus)
{
    struct Reset {
        int form, period;
        qint64 school;
        bool cleared;
    };
    struct Case {
        const char* name;
        int period;
        // The file is made by a function, not in the table, because an exported one has to be read
        // from the fresh database of its own case.
        std::function<QByteArray(AsciiImportTest&)> file;
        qint64 district;
        QVector<Reset> resets;
    };
    // The entries marked false are the neighbours that must keep their check: another period,
    // another school or a form not computed from the imported one. An import of form 102 in P-1
    // voids P-2 and Annual, while one in P-2 voids Annual and leaves P-1 alone.
    const Case cases[] = {
        {"form 21", 2, [](AsciiImportTest& t) { return t.header("ATT_SD") + t.attSd(72630); }, 72630,
         {{110, 2, 0, true}, {111, 2, 0, true}, {112, 2, 0, true}, {95, 2, 5730060, true}, {110, 3, 0, false}, {22, 2, 0, false}}},
        {"form 26", 2, [](AsciiImportTest& t) { return t.exported("AttCoe", 26, "10577"); }, 10577,
         {{95, 2, 0, true}, {110, 2, 0, false}}},
        {"form 102 in P-2", 2, [](AsciiImportTest& t) { return t.exported("InfantFunding", 102, "57500"); }, 57500,
         {{102, 3, 0, true}, {102, 1, 0, false}}},
        {"form 102 in P-1", 1, [](AsciiImportTest& t) { return t.exported("InfantFunding", 102, "57500", 1); }, 57500,
         {{102, 2, 0, true}, {102, 3, 0, true}}},
        {"form 45 in P-2", 2, [](AsciiImportTest& t) { return t.exported("ATT_CS_BG_U", 45, "72630", 2, "5730011"); }, 72630,
         {{45, 3, 5730011, true}, {50, 2, 5730011, true}, {50, 2, 5730045, false}, {45, 3, 5730045, false}}},
    };
    for (const Case& k : cases) {
        tvtest::TestDatabase fresh;
        // Built before the status rows are changed below, so that the export runs on the sample as
        // it is.
        const QByteArray file = k.file(*this);
        for (const Reset& r : k.resets) {
            // The old row is removed and one with 2 errors, 1 warning and a check date put in, so
            // a cleared row and an untouched one can be told apart.
            c().execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND COUNTY_ID = 57 AND "
                        "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                        {r.period, k.district, r.school, r.form});
            c().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                        "FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE) VALUES (2003, ?, 57, ?, ?, ?, 1, "
                        "2, 1, '2003-12-01T00:00:00')",
                        {r.period, k.district, r.school, r.form});
        }
        // A status row without records keeps its check status.
        c().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                    "FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE) VALUES (2003, ?, 57, ?, 0, 111, 0, 2, "
                    "'2003-12-01T00:00:00')",
                    {k.period, k.district == 72630 ? 72640 : k.district});
        AsciiImportContext ctx = context();
        ctx.reportPeriod = k.period;
        AsciiImport run(c(), ctx);
        importFile(file, run, {YesToAll});
        for (const Reset& r : k.resets) {
            tv::Recordset s = c().query("SELECT NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE FROM LEA_FORMS_STATUS WHERE "
                                        "FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? "
                                        "AND FORM_NO = ?",
                                        {r.period, k.district, r.school, r.form});
            // The status row itself must survive: clearing empties its check date and counts but
            // does not delete it.
            ASSERT_EQ(s.recordCount(), 1) << k.name << " form " << r.form;
            s.moveFirst();
            EXPECT_EQ(s.value(2).isNull(), r.cleared) << k.name << " form " << r.form << " period " << r.period;
            EXPECT_EQ(s.value(0).toInt(), r.cleared ? 0 : 2) << k.name << " form " << r.form;
        }
        if (k.district != 72630) {
            EXPECT_FALSE(scalar("SELECT LAST_EDIT_CHECK_DATE FROM LEA_FORMS_STATUS WHERE FORM_NO = 111 AND NUM_RECORD = 0 AND "
                                "SCHOOL_DISTRICT_ID = ? AND PERIOD_ID = ?",
                                {k.district, k.period})
                             .isNull())
                << k.name;
        }
    }
}

// The fault: an ASCII import of form 26 left form 88's check standing, though a save of the form on
// its screen and a certified import of it void it.
TEST_F(AsciiImportTest, AnImportOfForm26VoidsTheCheckOfForm88AsItsSaveDoes)
{
    // Exported first, then the check of form 88 is planted, so the check stands when the import
    // starts.
    const QByteArray file = exported("AttCoe", 26, "10577");
    c().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                "FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE) VALUES (2003, 2, 57, 10577, 0, 88, 1, 2, 1, "
                "'2003-12-01T00:00:00')");
    AsciiImport run(c(), context());
    importFile(file, run, {YesToAll});
    EXPECT_TRUE(scalar("SELECT LAST_EDIT_CHECK_DATE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                       "SCHOOL_DISTRICT_ID = 10577 AND FORM_NO = 88")
                    .isNull());
}

// ---------------------------------------------------------------------------------------------
// One transaction.

// The fault: each row was written on its own and a failure left the rows before it written.
TEST_F(AsciiImportTest, AFailureAtTheLastRowLeavesEverythingAsBefore)
{
    const QByteArray file = attCoeFile(aeCoe(10577, 72610, "Larkspur Hollow Elementary", "1") +
                                       aeCoe(10577, 72640, "Millrace Valley Unified", "2"));
    // The three points where a failure is raised: while rows are written, while the status rows
    // are written, and just before the commit. Each must leave the same database, so the stages
    // run one after another without a fresh one.
    for (const char* stage : {"row", "status", "commit"}) {
        const QString before = dump(c());
        AsciiImport run(c(), context());
        ASSERT_TRUE(run.check(file)) << run.refusalText().toStdString();
        run.ask = [](const QString&, const QString&) { return int(YesToAll); };
        int rows = 0;
        run.faultHook = [&](const QString& name) {
            // For "row" the failure waits for the third call, the last of the form row and its two
            // child rows, so two rows have been written by then. For the other stages it comes at
            // the first call.
            if (name == QLatin1String(stage) && (name != QLatin1String("row") || ++rows == 3))
                throw tv::DbError(QStringLiteral("disk full"));
        };
        EXPECT_THROW(run.importRows(), tv::DbError) << stage;
        EXPECT_EQ(dump(c()).toStdString(), before.toStdString()) << stage;
        EXPECT_EQ(c().transactionDepth(), 0) << stage;
    }
}

// The fault: the questions were asked inside the write transaction: another user's write waited on
// the answer and failed when it waited too long.
TEST_F(AsciiImportTest, AnotherUserWritesWhileAQuestionIsOpen)
{
    QByteArray bytes = header("ATT_SD") + attSd(72620, "91") + attSd(72630, "92");
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    AsciiImport run(c(), context());
    int questions = 0;
    run.ask = [&](const QString&, const QString&) {
        ++questions;
        // A second connection to the same database file plays the other user. Its timeout is a
        // short 200 ms, so if the import held the write lock while asking, the update would fail
        // here and not wait for the answer.
        tv::Connection other(m_db.path());
        other.open();
        other.setBusyTimeout(200);
        EXPECT_NO_THROW(other.execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 33 WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72640"));
        return int(Yes);
    };
    ASSERT_TRUE(run.importFile(device)) << run.refusalText().toStdString();
    // Just the stored row of 72620 raises a question. The figures below show that both writers got
    // through: 33 from the other user, 91 and 92 from the file.
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72640").toDouble(), 33);
    EXPECT_EQ(scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620").toDouble(), 91);
    EXPECT_EQ(scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630").toDouble(), 92);
}

// The answers hold for the rows as they were when asked: a row another user changes, removes or
// adds meanwhile refuses the file, and nothing of it is written.
TEST_F(AsciiImportTest, ARowChangedWhileTheQuestionsAreOpenRefusesTheFile)
{
    // 72620 is stored and asked about; 72630 is new.
    const QByteArray file = header("ATT_SD") + attSd(72620, "91") + attSd(72630, "92");
    struct Case {
        const char* name;
        const char* meanwhile;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"the asked row changed", "UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = 77 WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620", 2,
         "changed by someone else"},
        {"the asked row deleted", "DELETE FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620", 2,
         "changed by someone else"},
        {"the new row stored meanwhile",
         "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER) VALUES "
         "(2003, 2, 57, 72630, 0, 5)",
         3, "stored by someone else"},
    };
    for (const Case& k : cases) {
        tvtest::TestDatabase fresh;
        QByteArray bytes = file;
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        AsciiImport run(c(), context());
        QString expected;
        run.ask = [&](const QString&, const QString&) {
            // Uses the path of the fresh database; m_db's file would take the change without the
            // import noticing it.
            tv::Connection other(fresh.path());
            other.open();
            other.setBusyTimeout(200);
            other.execute(QString::fromLatin1(k.meanwhile));
            // Taken after the other user's change, which has to stay. The import is then held to
            // adding nothing to it.
            expected = dump(c());
            return int(YesToAll);
        };
        EXPECT_FALSE(run.importFile(device)) << k.name;
        EXPECT_EQ(run.line(), k.line) << k.name;
        EXPECT_TRUE(run.reason().contains(QLatin1String(k.reason))) << k.name << ": " << run.reason().toStdString();
        EXPECT_EQ(c().transactionDepth(), 0) << k.name;
        EXPECT_EQ(dump(c()).toStdString(), expected.toStdString()) << k.name;
    }
}

// The fault: such a file was refused under the corrupted-file criteria on the screen and as "The import
// file changed after it was checked." through importRows, though the file itself was sound.
TEST_F(AsciiImportTest, ARowChangedWhileAskedIsRefusedUnderOneTextOnBothPaths)
{
    tvtest::GlobalContextGuard keep;
    logOnAsTheCountyOffice();
    const QByteArray file = header("ATT_SD") + attSd(72620, "91");  // stored: asked about
    int changes = 0;
    // Writes another figure at each call, 71 and then 72, so the row differs from what the import
    // read in the second run as well.
    const auto changeMeanwhile = [&] {
        tv::Connection other(m_db.path());
        other.open();
        other.setBusyTimeout(200);
        other.execute("UPDATE ATT_SD SET ELEM_REGSCHL_KINDER = ? WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620",
                      {70 + ++changes});
    };
    // The whole text, without the criteria for corrupted files in front, since the file is sound
    // and it is the database that has moved.
    const QString expected = QStringLiteral("Line 2: The stored row of this line's key was changed by someone else while "
                                            "the questions were asked; nothing was imported.");

    AsciiImport run(c(), context());
    run.ask = [&](const QString&, const QString&) {
        changeMeanwhile();
        return int(YesToAll);
    };
    ASSERT_TRUE(run.check(file)) << run.refusalText().toStdString();
    QString thrown;
    // The file passed its check, so the refusal arrives from importRows as an exception whose text
    // has to be the same as the one the screen shows.
    try {
        run.importRows();
    } catch (const std::runtime_error& e) {
        thrown = QString::fromUtf8(e.what());
    }
    EXPECT_EQ(thrown, expected);

    QFile f(m_dir.filePath("form21.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    tvtest::PromptScope prompts;
    const QStringList logs = importThroughTheScreen(f.fileName(), prompts, [&](QDialog& q) {
        changeMeanwhile();
        dynamic_cast<frmMessageBox&>(q).cmdAction(2)->click();  // Yes to All
        return int(QDialog::Accepted);
    });
    // Refused at the write, after the backup: the log names the backup and the refusal.
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains("Backup made before this change: ")) << logs[0].toStdString();
    EXPECT_TRUE(logs[0].endsWith(expected)) << logs[0].toStdString();
    // The question was answered by the queued dialog and is not in this list, so the one entry is
    // the box that reports the refusal.
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text,
              "Nothing was imported from " + QDir::toNativeSeparators(f.fileName()) + "\r\n" + expected);
    // One change for each path shows that both asked their question once. The stored figure is the
    // other user's second one, 70 + 2, and not the file's 91.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620").toDouble(), 72);
}

// The fault: lines and records were counted in 16 bits and a file past 32,767 lines failed.
TEST_F(AsciiImportTest, NoSixteenBitLimits)
{
    QByteArray file = header("ATT_SD");
    const QByteArray row = attSd(72630, "1");
    for (int i = 0; i < 32770; ++i)
        file += row;
    {
        AsciiImport run(c(), context());
        EXPECT_FALSE(run.check(file + attSd(72630, "x")));
        EXPECT_EQ(run.line(), 32772);
    }
    AsciiImport run(c(), context());
    const QString log = importFile(file, run, {YesToAll});
    // The first line is copied, as 72630 has no stored row, and the other 32769 each replace the
    // line before.
    EXPECT_EQ(run.overwritten(), 32769);
    EXPECT_TRUE(log.contains(QLatin1String("Overwritten = 32769")));
}

// ---------------------------------------------------------------------------------------------
// The screen.

TEST_F(AsciiImportTest, TheScreenImportsAChosenFileAndShowsTheLog)
{
    tvtest::GlobalContextGuard keep;
    gGlobalParam.LogonUserGroup = 2;
    gGlobalParam.LogonCountyID = 57;
    gGlobalParam.LogonDistrictID = 10577;
    gGlobalParam.CountyID = 57;
    gGlobalParam.DistrictID = 72620;
    gGlobalParam.ReportYear = 2003;
    gGlobalParam.ReportPeriod = 2;
    // The file is closed when the QFile goes out of scope, so its bytes are on disk before the
    // screen reads it.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    const QString good = write("form21.txt", header("ATT_SD") + attSd(72620, "41") + attSd(72630, "42"));
    const QString bad = write("bad.txt", header("ATT_SD") + attSd(72630, "4x"));
    const QString missing = m_dir.filePath("gone.txt");
    QStringList logs;
    const auto previous = tv::setTransferStatusHandler([&](const QString& text) { logs << text; });
    frmImportAscii::registerScreen();

    tvtest::PromptScope prompts;
    const auto pick = [&](const QString& path) {
        // The path is captured by value because the dialog opens after `pick` has returned. An
        // empty path stands for a cancelled dialog.
        prompts->queueDialog([path](QDialog& d) {
            auto& files = dynamic_cast<QFileDialog&>(d);
            if (path.isEmpty())
                return int(QDialog::Rejected);
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
    };
    QString shown;
    prompts->queueDialog([&](QDialog& d) {
        auto& screen = dynamic_cast<frmImportAscii&>(d);
        EXPECT_EQ(screen.windowTitle(), "Importing ASCII Data");
        EXPECT_EQ(screen.cmdAction->text(), "&Select File");
        EXPECT_EQ(screen.cmdClose->text(), "Clos&e");
        // One open screen goes through a cancelled dialog, a file that is not there, a bad file
        // and a good one, to show that it can be used again after each failure.
        for (const QString& path : {QString(), missing, bad, good}) {
            pick(path);
            // Just the good file gets as far as a question, over the stored row of 72620. It is
            // queued after the file dialog, since that opens first.
            if (path == good)
                prompts->queueDialog([](QDialog& q) {
                    auto& question = dynamic_cast<frmMessageBox&>(q);
                    question.cmdAction(2)->click();  // Yes to All
                    return int(QDialog::Accepted);
                });
            screen.cmdAction->click();
            // The screen has to be usable again when the click returns, whether the import ran,
            // was refused or was not started.
            EXPECT_TRUE(screen.isEnabled());
        }
        // Read while the screen is still open; it must show the last file chosen, in the
        // platform's way of writing paths.
        shown = screen.txtFile->text();
        screen.cmdClose->click();
        return screen.result();
    });
    ASSERT_TRUE(tv::openLaunchTarget("frmImportAscii", {nullptr, QString(), nullptr}));
    tv::setTransferStatusHandler(previous);

    QStringList texts;
    for (const auto& asked : prompts->asked)
        texts << asked.text;
    // Four choices but two boxes: the cancelled dialog says nothing, and the good file reports
    // through the log.
    ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
    EXPECT_EQ(texts[0], "Import file is not available") << "a cancelled dialog says nothing";
    EXPECT_TRUE(texts[1].startsWith("Nothing was imported from " + QDir::toNativeSeparators(bad) + "\r\n" +
                                    AsciiImport::criteriaMessage()))
        << texts[1].toStdString();
    EXPECT_TRUE(texts[1].endsWith("Line 2: \"4x\" is not a number for column ELEM_REGSCHL_KINDER in the ATT_SD row of county 57, "
                                  "district 72630, school 0.")) << texts[1].toStdString();
    EXPECT_EQ(shown, QDir::toNativeSeparators(good));
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].startsWith("Import Date & Time: ")) << logs[0].toStdString();
    // Four choices leave a single backup: the files that were refused or not found do not make
    // one, since nothing was about to be written.
    const QString backup = tvtest::expectOneBackup(m_db.path(), "before ASCII import form21.txt");
    // 72630 is new and counts as copied, 72620 is stored and counts as overwritten. Only 72620 had
    // a check to clear, so one such line follows the counts.
    EXPECT_TRUE(logs[0].contains("\r\n\r\nASCII Data FileName: " + QDir::toNativeSeparators(good) +
                                 "\r\n\r\nBackup made before this change: " + QDir::toNativeSeparators(backup) +
                                 "\r\n\r\n\r\nImport Group: Attendance School District\r\n"
                                 "\tNumber of Records Skipped     = 0\r\n\tNumber of Records Copied      = 1\r\n"
                                 "\tNumber of Records Overwritten = 1\r\nEdit Check Cleared: LEA 72620 0000000, FY "
                                 "2003-04 P-2, Attendance School District: this import wrote its rows, so its edit check "
                                 "was cleared: no check has read them. Open the form and Check/Save it, then export "
                                 "it.\r\n\r\n\r\nImport Operation Completed."))
        << logs[0].toStdString();
    EXPECT_TRUE(logs[0].endsWith("Import Operation Completed."));
    EXPECT_EQ(scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72620").toDouble(), 41);
}

// The fault: a name holding a double quote came back from the file dialog as another name (the
// dialog reads quotes as a list of names): "Import file is not available".
TEST_F(AsciiImportTest, AFileNamedWithQuotesBlanksOrAccentsIsChosenAndImported)
{
    tvtest::GlobalContextGuard keep;
    logOnAsTheCountyOffice();
    // The two lists belong together by position. In the backup's name a double quote becomes an
    // underscore, while blanks and accented letters stay.
    const QStringList names{QStringLiteral("o\"brien 2003.txt"), QStringLiteral("Peñasco Hollow 2003.txt"),
                            QStringLiteral("\"quoted\".txt")};
    const QStringList backupNames{QStringLiteral("o_brien 2003.txt"), QStringLiteral("Peñasco Hollow 2003.txt"),
                                  QStringLiteral("_quoted_.txt")};
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        tvtest::TestDatabase fresh;  // 72630 has no form 21 row: no question
        // Each file has its own figure, 51, 52 and 53, so the stored value shows that the file
        // chosen was the one imported.
        const QString kinder = QString::number(51 + i);
        QFile f(m_dir.filePath(names[i]));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(header("ATT_SD") + attSd(72630, kinder));
        f.close();
        tvtest::PromptScope prompts;
        const QStringList logs = importThroughTheScreen(f.fileName(), prompts);
        // No box may appear on the way, and one that does is reported with its text, so a file
        // that was not found says so in the test's output.
        for (const auto& asked : prompts->asked)
            ADD_FAILURE() << asked.text.toStdString();
        ASSERT_EQ(logs.size(), 1);
        EXPECT_TRUE(logs[0].contains("ASCII Data FileName: " + QDir::toNativeSeparators(f.fileName()))) << logs[0].toStdString();
        EXPECT_EQ(scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630").toString(),
                  kinder);
        // One checked backup before the write, named for the file with what a file name cannot hold
        // put aside, and named in the log.
        const QString backup = tvtest::expectOneBackup(fresh.path(), "before ASCII import " + backupNames[i]);
        EXPECT_TRUE(logs[0].contains("Backup made before this change: " + QDir::toNativeSeparators(backup)))
            << logs[0].toStdString();
    }
}

// The fault: the refusal box named the line and the reason but not the file chosen.
TEST_F(AsciiImportTest, TheRefusalBoxNamesTheFileChosen)
{
    tvtest::GlobalContextGuard keep;
    logOnAsTheCountyOffice();
    QFile f(m_dir.filePath("other county.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(header("ATT_SD") + attSd(72630) + attSd(73010, "1", 58));
    f.close();
    const QString before = dump(c());
    tvtest::PromptScope prompts;
    const QStringList logs = importThroughTheScreen(f.fileName(), prompts);
    // A file refused for its content writes no operation log; the box is the only report, and it
    // has to name the file as well as the line.
    EXPECT_TRUE(logs.isEmpty());
    ASSERT_EQ(prompts->asked.size(), 1);
    const QString text = prompts->asked[0].text;
    EXPECT_TRUE(text.startsWith("Nothing was imported from " + QDir::toNativeSeparators(f.fileName()) + "\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(AsciiImport::criteriaMessage())) << text.toStdString();
    EXPECT_TRUE(text.contains("Line 3: ")) << text.toStdString();
    EXPECT_EQ(dump(c()).toStdString(), before.toStdString());
}

// A write that fails is rolled back and the log says so, with no counts.
TEST_F(AsciiImportTest, AFailedWriteEndsTheLogWithoutCounts)
{
    tvtest::GlobalContextGuard keep;
    logOnAsTheCountyOffice();
    QFile f(m_dir.filePath("form21.txt"));
    f.open(QIODevice::WriteOnly);
    f.write(header("ATT_SD") + attSd(72630, "42"));
    f.close();
    // The database refuses the row: a trigger stands in for a full disk.
    c().execute("CREATE TRIGGER refuse BEFORE INSERT ON ATT_SD BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Taken after the trigger is created, so that the trigger itself does not count as a change.
    const QString before = dump(c());
    tvtest::PromptScope prompts;
    const QStringList logs = importThroughTheScreen(f.fileName(), prompts);
    ASSERT_EQ(logs.size(), 1);
    // The counts would speak of rows that were rolled back, and the closing line would claim
    // success, so neither may be in the log; it gives the database's own error text instead.
    EXPECT_FALSE(logs[0].contains("Number of Records")) << logs[0].toStdString();
    EXPECT_FALSE(logs[0].contains("Import Operation Completed.")) << logs[0].toStdString();
    EXPECT_TRUE(logs[0].contains("Import Aborted! Nothing was imported: ")) << logs[0].toStdString();
    EXPECT_TRUE(logs[0].contains("disk full")) << logs[0].toStdString();
    EXPECT_EQ(dump(c()).toStdString(), before.toStdString());
}

} // namespace
