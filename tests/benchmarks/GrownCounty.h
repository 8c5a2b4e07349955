#pragma once
// The sample county grown to many districts, each with its certified attendance (form 21) of
// 2003 P-2: a row of ATT_SD carrying its real key and a status row with the form's certificate.
#include "core/clsMyCRC32.h"
#include "exchange/ExportCertified.h"
#include "platform/Connection.h"
#include "shell/CertKeys.h"
#include "support/ExchangeSetUp.h"

#include <QString>

namespace bench {

constexpr qint64 kFirstDistrict = 80000;

inline void growCounty(tv::Connection& db, int leas)
{
    tv::Transaction tx(db);
    db.execute("CREATE TEMP TABLE grown_lea AS SELECT * FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
               "SCHOOL_DISTRICT_ID = 72640 AND SCHOOL_ID = 0");
    db.execute("CREATE TEMP TABLE grown_att AS SELECT * FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
               "SCHOOL_DISTRICT_ID = 72640 AND SCHOOL_ID = 0");
    for (int i = 0; i < leas; ++i) {
        const qint64 district = kFirstDistrict + i;
        db.execute("UPDATE grown_lea SET SCHOOL_DISTRICT_ID = ?, SCHOOL_DISTRICT_NAME = ?",
                   {district, QString("Grown District %1").arg(i)});
        db.execute("INSERT INTO qor_leas SELECT * FROM grown_lea");
        db.execute("UPDATE grown_att SET SCHOOL_DISTRICT_ID = ?, ELEM_REGSCHL_KINDER = ?", {district, 100 + i % 50});
        db.execute("INSERT INTO ATT_SD SELECT * FROM grown_att");
    }
    db.execute("DROP TABLE temp.grown_lea");
    db.execute("DROP TABLE temp.grown_att");
    tv::Recordset rows = db.query("SELECT rowid AS grown_row, * FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                                  "AND SCHOOL_DISTRICT_ID >= ?",
                                  {kFirstDistrict});
    const clsMyCRC32 crc;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const qint32 key = crc.GetCRC32(fcnGetStringForCertKey("ATT_SD", rows));
        db.execute("UPDATE ATT_SD SET CERT_KEY = ? WHERE rowid = ?", {key, rows.value("grown_row")});
        db.execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                   "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, "
                   "CERTIFICATE_NUMBER, PY_FORMS_CORRECTED) VALUES (2003, 2, 57, ?, 0, 21, 1, 0, 0, "
                   "'2003-11-04T10:00:00', '2003-11-04T09:00:00', ?, '')",
                   {rows.value("SCHOOL_DISTRICT_ID"), crc.GetCRC32(QString::number(key))});
    }
    tx.commit();
}

// The county office's export of form 21 of the first `leas` grown districts.
inline ExportRun::Request grownRequest(int leas)
{
    ExportRun::Request request;
    for (int i = 0; i < leas; ++i)
        request.leas.push_back({QString::number(kFirstDistrict + i), "0000000", "", "", "57", "NO", "3", "", "", "1"});
    request.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
    request.partial = true;
    request.programExportType = 3;
    return request;
}

// The county office logged on to itself, exporting as its contact.
inline ExportRun::Context countyOffice()
{
    ExportRun::Context ctx = tvtest::countyOfficeLogon();
    ctx.username = "Avery Lindqvist";
    return ctx;
}

// Every other entry table's rows of the sample district, once for each of `leas` districts from
// `first` (the grown ones, or more past them).
inline void fillEveryForm(tv::Connection& db, int leas, qint64 first = kFirstDistrict)
{
    tv::Transaction tx(db);
    for (const QString& table : db.tables()) {
        if (table.compare("qor_leas", Qt::CaseInsensitive) == 0 || table.compare("ATT_SD", Qt::CaseInsensitive) == 0)
            continue;
        bool byDistrict = false;
        for (const tv::ColumnInfo& c : db.columns(table))
            byDistrict = byDistrict || c.name.compare("SCHOOL_DISTRICT_ID", Qt::CaseInsensitive) == 0;
        const QString quoted = tv::quoteIdentifier(table);
        if (!byDistrict || db.scalar("SELECT count(*) FROM " + quoted + " WHERE SCHOOL_DISTRICT_ID = 72640").toInt() == 0)
            continue;
        db.execute("CREATE TEMP TABLE grown_rows AS SELECT * FROM " + quoted + " WHERE SCHOOL_DISTRICT_ID = 72640");
        for (int i = 0; i < leas; ++i) {
            db.execute("UPDATE grown_rows SET SCHOOL_DISTRICT_ID = ?", {first + i});
            db.execute("INSERT OR IGNORE INTO " + quoted + " SELECT * FROM grown_rows");
        }
        db.execute("DROP TABLE temp.grown_rows");
    }
    tx.commit();
}

} // namespace bench
