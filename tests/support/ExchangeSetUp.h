#pragma once
// The logons and selections the exchange tests and benchmarks run under, in the sample county.

#include "core/clsGlobalParam.h"
#include "exchange/AsciiExport.h"
#include "exchange/AsciiImport.h"
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <stdexcept>

namespace tvtest {

// A county office of the sample county, its current LEA the county office itself.
inline ImportRun::Context countyOffice(int year = 2003, int period = 2)
{
    ImportRun::Context ctx;
    ctx.logonUserGroup = 2;
    ctx.countyId = 57;
    ctx.districtId = 10577;
    ctx.reportYear = year;
    ctx.reportPeriod = period;
    return ctx;
}

// The same county office reading a text file: its LEAs are those its logon lists.
inline tv::exchange::AsciiImportContext asciiCountyOffice(tv::Connection& c, int year = 2003, int period = 2)
{
    clsGlobalParam logon;
    logon.CountyID = 57;
    logon.DistrictID = 10577;
    logon.ReportYear = year;
    logon.ReportPeriod = period;
    tv::exchange::AsciiImportContext ctx;
    ctx.logonUserGroup = 2;
    ctx.countyId = 57;
    ctx.districtId = 10577;
    ctx.reportYear = year;
    ctx.reportPeriod = period;
    ctx.leas = tv::exchange::leasOfLogon(c, 2, logon, logon);
    return ctx;
}

// The county office logged on to itself, exporting.
inline ExportRun::Context countyOfficeLogon(int year = 2003, int period = 2)
{
    ExportRun::Context ctx;
    ctx.countyId = 57;
    ctx.districtId = 10577;
    ctx.logonUserGroup = 2;
    ctx.logonDistrictId = 10577;
    ctx.reportYear = year;
    ctx.reportPeriod = period;
    return ctx;
}

// The sample SELPA logged on to itself for 2003 P-2.
inline ExportRun::Context selpaLogon()
{
    ExportRun::Context ctx;
    ctx.countyId = 57;
    ctx.districtId = 57500;
    ctx.logonUserGroup = 5;
    ctx.logonDistrictId = 57500;
    ctx.reportYear = 2003;
    ctx.reportPeriod = 2;
    return ctx;
}

// The SELPA's partial export of one of its own programs.
inline ExportRun::Request selpaExportOf(const ExportSelection::SelectedProgram& program)
{
    ExportRun::Request r;
    r.leas = {{"57500", "0000000", "", "", "57", "NO", "5", "5701", "57", "1"}};
    r.programs = {program};
    r.programExportType = 3;
    r.partial = true;
    r.selpaExport = true;
    return r;
}

// Every table's rows, sorted, as text: two dumps are equal when no table changed.
inline QString dump(tv::Connection& c)
{
    QString out;
    for (const QString& table : c.tables()) {
        tv::Recordset rs = c.query(QStringLiteral("SELECT * FROM %1").arg(tv::quoteIdentifier(table)));
        QStringList rows;
        for (int r = 0; r < rs.storedRowCount(); ++r) {
            QStringList values;
            for (int f = 0; f < rs.fieldCount(); ++f) {
                const QVariant v = rs.storedValue(r, f);
                values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
        rows.sort();
        out += table + QLatin1Char('\n') + rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return out;
}

// The ASCII export of one form of one LEA of the sample county in 2003, written to `path` as the
// export screen writes it, and read back.
inline QByteArray asciiExportOf(tv::Connection& c, const QString& path, const QString& form, int formNo,
                                const QString& district, int period, const QString& school)
{
    tv::exchange::AsciiExportRun run;
    run.displayName = form;
    run.formName = form;
    run.formNo = formNo;
    run.year = 2003;
    run.period = period;
    run.leas = {tv::exchange::AsciiExportLea{district, school, "57"}};
    run.path = path;
    run.started = run.finished = QDateTime::currentDateTime();
    const auto result = tv::exchange::ExportAsciiFile(c, run);
    if (!result.ok || !result.rowsExported)
        throw std::runtime_error("export failed: " + result.error.toStdString());
    QFile f(run.path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace tvtest
