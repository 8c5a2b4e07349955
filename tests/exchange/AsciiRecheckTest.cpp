#include "exchange/AsciiImport.h"

#include "core/clsGlobalParam.h"
#include "core/CsvFile.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"
#include "support/ExchangeSetUp.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

using tv::exchange::AsciiImport;
using tv::exchange::AsciiImportContext;
using tvtest::dump;

// A line of `table`: the given values by upper-case column, every other column empty; with
// `header`, the header line of its column names.
QByteArray line(tv::Connection& c, const QString& table, const QHash<QString, QString>& values, bool header = false)
{
    tv::csv::Writer w;
    w.field(table);
    for (const auto& col : tv::exchange::fileColumns(c, table))
        w.field(header ? col.name : values.value(col.name.toUpper()));
    w.endLine();
    return w.take();
}

// The questions rest on every stored row of the asked LEA, its child rows too: a child row of
// form 26 another program changes, removes or adds while the question is open refuses the file
// whole, and nothing of it is written. The fault: the file went in without a word, the added row
// stayed beside the file's rows and the status row counted it under the old certificate.
TEST(AsciiRecheck, AChildRowChangedWhileTheQuestionIsOpenRefusesTheFile)
{
    struct Case {
        const char* name;
        const char* meanwhile;
    };
    const Case cases[] = {
        {"a child row changed", "UPDATE AeCoe SET ADA = 99.5 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 "
                                "AND SCHOOL_DISTRICT_ID = 10577 AND RES_SCHOOL_DISTRICT_ID = 72640"},
        {"a child row deleted", "DELETE FROM AeCoe WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
                                "SCHOOL_DISTRICT_ID = 10577 AND RES_SCHOOL_DISTRICT_ID = 72640"},
        {"a child row inserted",
         "INSERT INTO AeCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID, ResCountyName, ResSchoolDistName, ADA) VALUES (2003, 2, 57, 10577, 0, 57, 72630, "
         "'Tallyvane Sample', 'Cedarbrook Joint Unified', 3.5)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tvtest::TestDatabase db;
        tv::Connection& c = db.connection();
        const QHash<QString, QString> lea{{"FISCAL_YEAR", "2003"}, {"PERIOD_ID", "2"}, {"COUNTY_ID", "57"},
                                          {"SCHOOL_DISTRICT_ID", "10577"}, {"SCHOOL_ID", "0"}};
        QHash<QString, QString> child = lea;
        child.insert("RES_COUNTY_ID", "57");
        child.insert("RES_SCHOOL_DISTRICT_ID", "72610");
        child.insert("RESCOUNTYNAME", "Tallyvane Sample");
        child.insert("RESSCHOOLDISTNAME", "Larkspur Hollow Elementary");
        child.insert("ADA", "40.5");
        // The county office's form 26 is stored: its row is asked about.
        ASSERT_TRUE(c.scalar("SELECT 1 FROM AttCoe WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577")
                        .isValid());
        QByteArray bytes = line(c, "AttCoe", {}, true) + line(c, "AttCoe", lea) + "End\r\n" + line(c, "AeCoe", {}, true)
                           + line(c, "AeCoe", child);
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        AsciiImport run(c, tvtest::asciiCountyOffice(c));
        QString expected;
        int questions = 0;
        run.ask = [&](const QString&, const QString&) {
            ++questions;
            tv::Connection other(db.path());
            other.open();
            other.setBusyTimeout(200);
            other.execute(QString::fromLatin1(k.meanwhile));
            expected = dump(c);
            return 6;  // Yes
        };
        EXPECT_FALSE(run.importFile(device));
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(run.line(), 2);
        EXPECT_EQ(run.reason().toStdString(), "The stored rows of AeCoe of this line's LEA were changed by someone else "
                                              "while the questions were asked; nothing was imported.");
        EXPECT_EQ(c.transactionDepth(), 0);
        EXPECT_EQ(dump(c).toStdString(), expected.toStdString());
    }
}

} // namespace
