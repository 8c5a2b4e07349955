// A file the receiver's own lists refuse, which its sender could not check it against, is refused
// whole with the database unchanged, and the refusal names what refused it and the step at
// either end that mends it; following the sender's step, the rest travels and is taken.
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"
#include "exchange/LatestData.h"

#include "core/DatabaseBuilder.h"
#include "platform/Connection.h"
#include "support/ExchangeSetUp.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("WQX");
const char* const kDistricts = "72610, 72620, 72630, 72640";

// The county office's export of its districts' attendance of 2003 P-2, each certified.
ExportRun::Result exportAttendance(tv::Connection& c, const QString& folder)
{
    c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-01T09:00:00', "
              "LAST_EDIT_CHECK_DATE = '2003-11-02T09:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 "
              "AND NUM_RECORD > 0");
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
    ctx.userGroup = 3;
    ExportRun::Request request;
    for (const char* id : {"72610", "72620", "72630", "72640"})
        request.leas.append({id, "0000000", "", "", "57", "NO", "3", "", "", "1"});
    request.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
    request.partial = true;
    request.programExportType = 3;
    QDir().mkpath(folder);
    ExportRun run(c, ctx, folder, kPassword);
    run.kdfLimits = {1, 8192};
    return run.run(request);
}

// The latest-data file of Get Latest that closes Millrace Valley Unified for 2003.
QByteArray closingMillrace(tv::Connection& c)
{
    const QHash<QString, QString> values{{"FISCAL_YEAR", "2003"}, {"COUNTY_ID", "57"}, {"SCHOOL_DISTRICT_ID", "72640"},
                                         {"SCHOOL_ID", "0"},      {"LEA_TYPE", "3"},   {"STAT_TYPE", "CLOSED"}};
    QStringList fields{QStringLiteral("qor_leas")};
    for (const tv::ColumnInfo& col : c.columns(QStringLiteral("qor_leas")))
        fields << values.value(col.name.toUpper());
    return "Latest reference lists\r\nqor_leas,FISCAL_YEAR\r\n" + fields.join(QLatin1Char(',')).toUtf8() + "\r\n\r\nEnd,\r\n";
}

void getLatest(tv::Connection& c)
{
    const tv::exchange::LatestDataResult loaded =
        tv::exchange::loadLatestData(c, closingMillrace(c), [](const QString&) { return true; });
    ASSERT_TRUE(loaded.loaded) << loaded.line << ": " << loaded.reason.toStdString();
}

// The attendance rows of 2003 P-2 of the districts, with their keys.
QString attendance(tv::Connection& c, const QString& districts)
{
    return c.scalar(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT SCHOOL_DISTRICT_ID || '-' || SCHOOL_ID || ':' || "
                                   "CERT_KEY AS r FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                   "SCHOOL_DISTRICT_ID IN (%1) ORDER BY r)")
                        .arg(districts))
        .toString();
}

TEST(ReceiverList, ALeaTheReceiversListClosedRefusesTheFileNamingTheWayOnAndTheSendersGetLatestLetsTheRestTravel)
{
    tvtest::TestDatabase source;
    tv::Connection& from = source.connection();
    const QString folder = source.folder() + "/Export";
    QTemporaryDir kept;
    const auto keep = [&](const ExportRun::Result& result, const QString& name) {
        const QString file = QDir(kept.path()).filePath(name);
        EXPECT_TRUE(QFile::copy(QDir(folder).filePath(result.fileName), file));
        return file;
    };
    const ExportRun::Result first = exportAttendance(from, folder);
    ASSERT_TRUE(first.exported) << first.log.toStdString();
    ASSERT_TRUE(first.log.contains("LEA: 72640\t\t-- Number of Records Exported = ")) << first.log.toStdString();
    const QString whole = keep(first, "whole");

    // The receiver, another installation whose Get Latest has closed Millrace Valley Unified, holds
    // none of the rows yet.
    const QString receiver = QDir(kept.path()).filePath("receiver.db");
    tv::createDatabase(receiver, true);
    tv::Connection to(receiver);
    to.open();
    to.execute(QStringLiteral("DELETE FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID IN (%1)")
                   .arg(kDistricts));
    getLatest(to);
    const QString before = tvtest::dump(to);
    {
        ImportRun run(to, tvtest::countyOffice(2003, 2), kPassword);
        EXPECT_FALSE(run.bDatabaseValid(whole));
        const QString refusal = run.refusal();
        for (const char* part : {"The LEA of county 57, district 72640, school 0 is not an open LEA of 2003 in the LEA list",
                                 "Nothing of the file was imported.",
                                 "bring the one that is behind up to date (Get Latest at the logon), then import the file "
                                 "again here, or at the sender export it again"})
            EXPECT_TRUE(refusal.contains(QLatin1String(part))) << refusal.toStdString() << "\n  lacks " << part;
        EXPECT_EQ(tvtest::dump(to), before);
    }

    // The sender's step: Get Latest, then export again. Millrace Valley Unified stays home, named.
    getLatest(from);
    const ExportRun::Result again = exportAttendance(from, folder);
    ASSERT_TRUE(again.exported) << again.log.toStdString();
    EXPECT_TRUE(again.log.contains("LEA: 72640\t\t-- Not Exported: ")) << again.log.toStdString();
    EXPECT_FALSE(again.log.contains("LEA: 72640\t\t-- Number of Records Exported")) << again.log.toStdString();
    const QString rest = keep(again, "rest");

    ImportRun run(to, tvtest::countyOffice(2003, 2), kPassword);
    run.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(run.bDatabaseValid(rest)) << run.refusal().toStdString();
    QString log;
    ASSERT_TRUE(run.ImportCertified(log, QDateTime::currentDateTime())) << run.refusal().toStdString();
    EXPECT_FALSE(attendance(to, "72610, 72620, 72630").isEmpty());
    EXPECT_EQ(attendance(to, kDistricts).toStdString(), attendance(from, "72610, 72620, 72630").toStdString()) << log.toStdString();
}

} // namespace
