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
        QStringList fields{QStringLiteral("qor_leas")};
        for (const tv::ColumnInfo& col : c().columns(QStringLiteral("qor_leas"))) {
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
        return fields.join(QLatin1Char(',')).toUtf8();
    }

    // Lines 1-5 the nonpublic schools, 6-8 the LEA master, 9 the end line.
    QList<QByteArray> goodFile()
    {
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
    static QByteArray join(const QList<QByteArray>& lines) { return lines.join("\r\n") + "\r\n"; }

    // Every row of the tables a file could touch, as text.
    QString snapshot()
    {
        QString out;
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

    tvtest::TestDatabase m_db;
};

TEST_F(LatestDataTest, AnAllowedFileUpdatesStoredRowsAndAddsNewOnes)
{
    const LatestDataResult result = tv::exchange::loadLatestData(c(), join(goodFile()));
    ASSERT_TRUE(result.loaded) << result.line << ": " << result.reason.toStdString();
    EXPECT_EQ(result.blocks, (QStringList{"QorNps", "qor_leas"}));
    // Updated: the address; the empty city and flag keep what was stored.
    EXPECT_EQ(c().scalar("SELECT NpsAddress || '|' || NpsCity || '|' || UserAdded FROM QorNps WHERE NpsCode = 'NPS-4471'")
                  .toString(),
              QStringLiteral("500 Harbor Road|Port Alder|0"));
    // Added, its comma kept inside the quoted name.
    EXPECT_EQ(c().scalar("SELECT NpsName || '|' || NpsCity FROM QorNps WHERE NpsCode = 'NPS-7000'").toString(),
              QStringLiteral("Bayview School, East|Port Alder"));
    EXPECT_EQ(c().scalar("SELECT SCHOOL_DISTRICT_NAME || '|' || STAT_TYPE FROM qor_leas WHERE FISCAL_YEAR = 2003 "
                         "AND SCHOOL_DISTRICT_ID = 72640 AND SCHOOL_ID = 0")
                  .toString(),
              QStringLiteral("Millrace Valley Joint Unified|OPEN"));
    EXPECT_EQ(tv::exchange::latestDataLog(result, QStringLiteral("12/1/2003 9:15:00 AM")),
              QStringLiteral("Get Latest Process....\r\nDate & Time: 12/1/2003 9:15:00 AM\r\n\r\n"
                             "QorNps Imported Successfully\r\nqor_leas Imported Successfully\r\n\r\nOperation Completed."));

    // A second load of the same file changes nothing further.
    const QString after = snapshot();
    ASSERT_TRUE(tv::exchange::loadLatestData(c(), join(goodFile())).loaded);
    EXPECT_EQ(snapshot(), after);
}

TEST_F(LatestDataTest, ABadLineRefusesTheWholeFileAndChangesNothing)
{
    // Before, each row was committed on its own, a bad block was passed over and the run still
    // said "Operation Completed."; now the first block is not written either.
    struct Case {
        const char* name;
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
        {"not UTF-8", 4, "QorNps,NPS-7000,Caf\xE9 School,,,,,", "the text is not UTF-8"},
        {"field count", 3, "QorNps,NPS-4471,Harborlight Academy,,,,,,", "Ascii File Do not match with the Columns in the table QorNps"},
        {"text too long", 3, "QorNps,NPS-4471,Harborlight Academy,,,CAL,,", "Improper Data Provided for Table QorNps. Import Failed: the value is longer than 2 characters"},
        {"end without its comma", 9, "End", "Cannot process due to an Invalid File Format."},
        {"block without data lines", 7, "", "The block has no data lines."},
        {"line of another table in a block", 4, "QorNpa,NPA-1,An Agency,0", "A line of table QorNpa stands in the block of table QorNps."},
    };
    const QString before = snapshot();
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        QList<QByteArray> lines = goodFile();
        lines[cs.line - 1] = cs.replacement;
        const LatestDataResult result = tv::exchange::loadLatestData(c(), join(lines));
        EXPECT_FALSE(result.loaded);
        EXPECT_EQ(result.line, cs.line);
        EXPECT_TRUE(result.reason.startsWith(QLatin1String(cs.reason))) << result.reason.toStdString();
        EXPECT_TRUE(result.blocks.isEmpty());
        EXPECT_TRUE(tv::exchange::latestDataLog(result, QStringLiteral("now"))
                        .endsWith(QStringLiteral("Line %1: ").arg(cs.line) + result.reason + QStringLiteral("\r\n\r\nImport Aborted!")));
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(LatestDataTest, TheWindowLoadsTheChosenFileAndShowsTheLog)
{
    tvtest::PromptScope prompts;
    QStringList logs;
    const auto previous = tv::setTransferStatusHandler([&logs](const QString& log) { logs << log; });
    QTemporaryDir dir;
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
        const char* message;
        bool logged;
    };
    const Case cases[] = {
        {"cancelled", QString(), nullptr, false},
        {"missing", dir.filePath(QStringLiteral("none.txt")), "Import file is not available", false},
        {"not a text file", write(QStringLiteral("latest.csv"), join(goodFile())),
         "Import process cannot be completed. Invalid file selected.", false},
        {"empty first line", write(QStringLiteral("blank.TXT"), "   \r\n" + join(goodFile())),
         "Import process cannot be completed. Invalid file selected.", false},
        {"refused", write(QStringLiteral("refused.txt"), join(refused)),
         "Import process failed. Click OK to see the status report.", true},
        {"loaded", write(QStringLiteral("latest.TXT"), join(goodFile())),
         "Import process completed. Click OK to see the Status Report.", true},
    };
    frmUpdateCDS window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Importing data for Get Latest"));
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        prompts->asked.clear();
        logs.clear();
        const QString before = window.txtFile->text();
        const QString path = cs.path;
        prompts->queueDialog([path](QDialog& d) {
            auto& files = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(files.objectName(), QStringLiteral("dlgFileOpen"));
            if (path.isEmpty())
                return int(QDialog::Rejected);
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
        window.cmdSelectFile->click();
        EXPECT_EQ(window.txtFile->text(), cs.path.isEmpty() ? before : QDir::toNativeSeparators(cs.path));
        if (cs.message) {
            ASSERT_EQ(prompts->asked.size(), 1);
            EXPECT_EQ(prompts->asked[0].text, QLatin1String(cs.message));
        } else {
            EXPECT_TRUE(prompts->asked.isEmpty());
        }
        ASSERT_EQ(logs.size(), cs.logged ? 1 : 0);
        if (cs.logged)
            EXPECT_TRUE(logs[0].startsWith(QStringLiteral("Get Latest Process....\r\nDate & Time: ")));
    }
    EXPECT_TRUE(logs[0].endsWith(QStringLiteral("Operation Completed.")));
    EXPECT_EQ(c().scalar("SELECT count(*) FROM QorNps WHERE NpsCode = 'NPS-7000'").toInt(), 1);
    tv::setTransferStatusHandler(previous);
}

} // namespace
