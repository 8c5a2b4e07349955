#pragma once
// Certified rows and exchange files of the sample county, made as another installation makes them.

#include "core/clsGlobalParam.h"
#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"
#include "shell/CertKeys.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace tvtest {

inline ExportSelection::LeaRow lea(qint64 district, qint64 school, int type)
{
    return {QString::number(district), QStringLiteral("%1").arg(school, 7, 10, QLatin1Char('0')), "", "", "57",
            "NO", QString::number(type), "", "", "1"};
}

// Sets every row's CERT_KEY of the table to the key its values give, as a save does.
inline void keyRows(tv::Connection& c, const QString& table, const QString& where = QString())
{
    tv::Recordset rows = c.query(QString("SELECT rowid AS file_row, * FROM \"%1\" %2").arg(table, where));
    tv::Transaction tx(c);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        c.execute(QString("UPDATE \"%1\" SET CERT_KEY = ? WHERE rowid = ?").arg(table),
                  {qlonglong(clsMyCRC32().GetCRC32(fcnGetStringForCertKey(table, rows))), rows.value("file_row")});
    tx.commit();
}

inline const QHash<QString, QStringList> kChildTables{
    {"INFANTFUNDING", {"InfantFundingAllocation", "InfantFundingTransfer"}},
    {"ATTCSBGCOE", {"AttCsBgCoeAda"}},
    {"ATTCOE", {"AeCoe"}},
    {"SCICS", {"SciCsTrack"}},
};
inline const QStringList kDistrictForms{"BRL_SD_CSP_NEW", "BRL_SD_NSCHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA",
                                        "GATE_ALL",       "ROCPSCHOOL",       "SELPAADAALLOC",   "SPEDTAXALLOC", "GATE"};

// The certificate of one form and LEA over the rows a database holds, as the form's save makes it.
inline qint32 formCertificate(tv::Connection& c, const QString& group, qint64 county, qint64 district, qint64 school,
                              int year = 2003, int period = 2)
{
    const QString upper = group.toUpper();
    QString where = "WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?";
    QVariantList params{county, district, year, period};
    if (!kDistrictForms.contains(upper)) {
        where += " AND SCHOOL_ID = ?";
        params << school;
    }
    tv::Recordset rows = c.query(QString("SELECT * FROM \"%1\" ").arg(group) + where, params);
    if (!kChildTables.contains(upper))
        return GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), group));
    QVector<qint32> keys{GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), group))};
    for (const QString& child : kChildTables[upper]) {
        tv::Recordset childRows = c.query(QString("SELECT * FROM \"%1\" WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                                                  "AND FISCAL_YEAR = ? AND PERIOD_ID = ? AND SCHOOL_ID = ?")
                                              .arg(child),
                                          {county, district, year, period, school});
        keys << GetGroupCertKey(childRows, GetSortOrder(clsGlobalParam(), child));
    }
    return ImportRun::joinedCertificate(keys);
}

// What a save leaves: the rows' keys and the status row's certificate agree with the rows.
inline void certifyForm(tv::Connection& c, const QString& table, int form, qint64 county, qint64 district, qint64 school,
                        int year = 2003, int period = 2)
{
    keyRows(c, table);
    for (const QString& child : kChildTables.value(table.toUpper()))
        keyRows(c, child);
    c.execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ? WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND "
              "COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
              {formCertificate(c, table, county, district, school, year, period), year, period, county, district, school,
               form});
}

// Makes an exchange file in a database of its own, as another installation would, and keeps it
// as `kept`.
inline QString exportedFile(const std::function<void(tv::Connection&)>& seed, const ExportRun::Context& ctx,
                            const ExportRun::Request& request, const QString& kept, const QString& password,
                            const QDateTime& at)
{
    TestDatabase source;
    seed(source.connection());
    const QString folder = source.folder() + "/Export";
    QDir().mkpath(folder);
    ExportRun run(source.connection(), ctx, folder, password);
    run.clock = [at] { return at; };
    const ExportRun::Result result = run.run(request);
    EXPECT_TRUE(result.exported) << result.log.toStdString();
    QFile::copy(QDir(folder).filePath(result.fileName), kept);
    return kept;
}

// Millrace Valley Unified's 2004-05 Annual file, exported after the forms' checks of July 2005:
// forms 22 and 110 of the sample, in that order.
inline QString millraceFile(const QString& kept, const QString& password)
{
    ExportRun::Context ctx;
    ctx.countyId = 57;
    ctx.districtId = 72640;
    ctx.logonUserGroup = 3;
    ctx.logonDistrictId = 72640;
    ctx.reportYear = 2004;
    ctx.reportPeriod = 3;
    ctx.districtName = "Millrace Valley Unified";
    ExportRun::Request r;
    r.leas = {lea(72640, 0, 3)};
    r.programs = {{"Court-Ordered Voluntary Pupil Transfer", "22", "ATT_SD_BS", "3"},
                  {"New Necessary Small Continuation High School -ADA", "110", "BRL_SD_NSCHS_ADA", "3"}};
    r.partial = true;
    r.programExportType = 3;
    // The exporting installation knows the district in 2004.
    const auto seed = [](tv::Connection& c) {
        c.execute("CREATE TEMP TABLE lea AS SELECT * FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 72640");
        c.execute("UPDATE lea SET FISCAL_YEAR = 2004");
        c.execute("INSERT INTO qor_leas SELECT * FROM lea");
        certifyForm(c, "ATT_SD_BS", 22, 57, 72640, 0, 2004, 3);
        certifyForm(c, "BRL_SD_NSCHS_ADA", 110, 57, 72640, 0, 2004, 3);
    };
    return exportedFile(seed, ctx, r, kept, password, QDateTime(QDate(2005, 8, 1), QTime(9, 0, 0)));
}

// A database that knows Millrace Valley Unified in 2004 too, as the county office importing its
// file does: rows of an LEA its list lacks are refused.
inline void knowMillraceIn2004(tv::Connection& c)
{
    c.execute("CREATE TEMP TABLE lea AS SELECT * FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 72640 AND FISCAL_YEAR = 2003");
    c.execute("UPDATE lea SET FISCAL_YEAR = 2004");
    c.execute("INSERT INTO qor_leas SELECT * FROM lea");
    c.execute("DROP TABLE lea");
}

} // namespace tvtest
