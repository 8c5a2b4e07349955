// A form checked by a machine whose clock ran ahead, or in the hour repeated when summer time
// ends, travels from the district through the county office to a fresh county office; a change
// the receiver saves afterwards, by its own clock, is not taken for checked. The fault: the receiver
// refused the county office's whole file: the check date was after the file's export date.
#include "certification/CertificationSupport.h"
#include "core/FormStatus.h"
#include "core/clsGlobalParam.h"
#include "support/ExchangeSetUp.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

const QString kPassword = QStringLiteral("WQX");

// The zone of the machines; the test program's own is given back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone)
    {
        m_before = qgetenv("TZ");
        m_set = true;
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        if (!m_set)
            return;
        if (m_before.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_before);
        tzset();
    }

private:
    QByteArray m_before;
    bool m_set = false;
};

QDateTime at(const char* utc) { return QDateTime::fromString(QLatin1String(utc), Qt::ISODate).toLocalTime(); }

// Larkspur Hollow's Annual GATE (its own row and its charter school's).
ExportRun::Request gateOf72610()
{
    ExportRun::Request request;
    request.leas = {{"72610", "0000000", "", "", "57", "NO", "3", "", "", "1"}};
    request.programs = {{"Gifted and Talented Education", "28", "GATE", "3"}};
    request.partial = true;
    request.programExportType = 3;
    return request;
}

QString exportGate(tvtest::TestDatabase& from, const QTemporaryDir& kept, int logonGroup, qint64 logonDistrict,
                   const QDateTime& clock, QString& log)
{
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 3);
    ctx.logonUserGroup = logonGroup;
    ctx.userGroup = 3;
    ctx.districtId = ctx.logonDistrictId = logonDistrict;
    const QString folder = from.folder() + "/Export";
    QDir().mkpath(folder);
    ExportRun run(from.connection(), ctx, folder, kPassword);
    run.kdfLimits = {1, 8192};
    run.clock = [clock] { return clock; };
    const ExportRun::Result result = run.run(gateOf72610());
    log = result.log;
    if (!result.exported)
        return {};
    const QString file = QDir(kept.path()).filePath(QString::number(logonGroup) + result.fileName);
    QFile::copy(QDir(folder).filePath(result.fileName), file);
    return file;
}

// A county office installation that holds none of the period's GATE rows takes the file.
bool importAtCountyOffice(tv::Connection& to, const QString& file, const QDateTime& when, QString& log)
{
    to.execute("DELETE FROM Gate WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3");
    to.execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND FORM_NO = 28");
    ImportRun run(to, tvtest::countyOffice(2003, 3), kPassword);
    run.ask = [](const QString&, const QString&) { return 6; };
    if (!run.bDatabaseValid(file)) {
        log = run.refusal();
        return false;
    }
    return run.ImportCertified(log, when);
}

tv::Recordset gateStatus(tv::Connection& c)
{
    tv::Recordset rs = c.query("SELECT * FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND COUNTY_ID = 57 "
                               "AND SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 0 AND FORM_NO = 28");
    rs.moveFirst();
    return rs;
}

// A date of that status row as stored.
QString storedText(tv::Connection& c, const char* column)
{
    return c.scalar(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 "
                                   "AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 0 AND FORM_NO = 28")
                        .arg(QLatin1String(column)))
        .toString();
}

} // namespace

TEST(ForeignClock, AFormCheckedByAClockAheadOrInTheRepeatedHourTravelsAndALaterChangeIsNotChecked)
{
    const struct {
        const char* name;
        const char* zone;  // of every machine
        // Readings of the district's clock: the check, the change before it, the export.
        const char* checked;
        const char* changed;
        const char* districtExport;  // in UTC, as are the moments below
        const char* countyImport;
        const char* countyExport;
        const char* receiverSave;  // after the check, though its clock reads earlier
        const char* savedAs;       // the reading the receiver's change is recorded with
    } cases[] = {
        {"the district's clock an hour ahead", "UTC", "2004-06-10T10:55:00", "2004-06-10T10:50:00",
         "2004-06-10T11:00:00Z", "2004-06-10T10:02:00Z", "2004-06-10T10:05:00Z", "2004-06-10T10:20:00Z",
         "2004-06-10T10:55:01"},
        {"the district's clock 20 minutes ahead", "UTC", "2004-06-10T10:25:00", "2004-06-10T10:20:00",
         "2004-06-10T10:30:00Z", "2004-06-10T10:02:00Z", "2004-06-10T10:05:00Z", "2004-06-10T10:10:00Z",
         "2004-06-10T10:25:01"},
        // Summer time ends at 2:00: 1:30 is read first in summer time, then again an hour later.
        {"checked in the repeated summer-time hour", "America/Los_Angeles", "2003-10-26T01:30:00",
         "2003-10-26T01:20:00", "2003-10-26T08:45:00Z", "2003-10-26T09:02:00Z", "2003-10-26T09:05:00Z",
         "2003-10-26T09:12:00Z", "2003-10-26T01:30:01"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const ZoneScope zone(k.zone);
        QTemporaryDir kept;
        QString districtFile, forwarded, log;
        {
            tvtest::TestDatabase district;
            district.connection().execute(
                "UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = ?, LAST_MODIFIED_DATE = ? WHERE "
                "FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND SCHOOL_DISTRICT_ID = 72610 AND FORM_NO = 28",
                {k.checked, k.changed});
            districtFile = exportGate(district, kept, 3, 72610, at(k.districtExport), log);
            ASSERT_FALSE(districtFile.isEmpty()) << log.toStdString();
        }
        {
            tvtest::TestDatabase county;
            ASSERT_TRUE(importAtCountyOffice(county.connection(), districtFile, at(k.countyImport), log)) << log.toStdString();
            forwarded = exportGate(county, kept, 2, 10577, at(k.countyExport), log);
            ASSERT_FALSE(forwarded.isEmpty()) << log.toStdString();
            EXPECT_TRUE(log.contains("LEA: 72610\t\t-- Number of Records Exported = 2")) << log.toStdString();
            // The forwarded form is certified: its export came after its check, whatever the clocks read.
            EXPECT_EQ(tv::certification::certificationShortfalls(gateStatus(county.connection())), QStringList());
            // Taken again after that export, by a clock that still reads earlier than the check.
            ImportRun again(county.connection(), tvtest::countyOffice(2003, 3), kPassword);
            again.ask = [](const QString&, const QString&) { return 6; };
            ASSERT_TRUE(again.bDatabaseValid(districtFile)) << again.refusal().toStdString();
            QString againLog;
            ASSERT_TRUE(again.ImportCertified(againLog, at(k.countyExport).addSecs(300))) << againLog.toStdString();
            EXPECT_EQ(tv::certification::certificationShortfalls(gateStatus(county.connection())),
                      QStringList{"imported after its export"});
        }
        tvtest::TestDatabase receiver;
        tv::Connection& c = receiver.connection();
        ASSERT_TRUE(importAtCountyOffice(c, forwarded, at(k.countyExport).addSecs(600), log)) << log.toStdString();
        EXPECT_EQ(c.scalar("SELECT group_concat(SCHOOL_DISTRICT_ID || '-' || SCHOOL_ID, ' ') FROM (SELECT * FROM Gate WHERE "
                           "FISCAL_YEAR = 2003 AND PERIOD_ID = 3 ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID)")
                      .toString(),
                  "72610-0 72610-5730029");
        // Dates are kept as sent.
        EXPECT_EQ(storedText(c, "LAST_EDIT_CHECK_DATE"), k.checked);
        EXPECT_EQ(tv::certification::certificationShortfalls(gateStatus(c)).contains("changed after its edit check"), false);

        // The receiver saves a change, its clock reading earlier than the district's check.
        tv::setStatusClock([&k] { return at(k.receiverSave); });
        clsGlobalParam context;
        context.FormNo = 28;
        context.CountyID = 57;
        context.DistrictID = 72610;
        context.SchoolId = 0;
        context.ReportYear = 2003;
        context.ReportPeriod = 3;
        clsGlobalParam::global().FormNo = 28;
        tv::OnFormOpen(context);
        context.CertKey = qint32(gateStatus(c).value("CERTIFICATE_NUMBER").toLongLong());
        context.LastModifiedDate = tv::changeMoment(context);
        tv::UpdateSetCOEFormsStatus(context, false);
        tv::setStatusClock({});
        clsGlobalParam::global() = clsGlobalParam();

        const tv::Recordset status = gateStatus(c);
        EXPECT_EQ(storedText(c, "LAST_MODIFIED_DATE"), k.savedAs);
        EXPECT_TRUE(tv::certification::certificationShortfalls(status).contains("changed after its edit check"));
        forwarded = exportGate(receiver, kept, 2, 10577, at(k.receiverSave).addSecs(60), log);
        EXPECT_TRUE(forwarded.isEmpty());
        EXPECT_TRUE(log.contains("LEA: 72610\t\t-- Export Failed: changed after its edit check")) << log.toStdString();
    }
}
