#include "ExportCertified.h"

#include "exchange/ExchangeFile.h"
#include "exchange/ExportFileName.h"
#include "exchange/ExportSelection.h"
#include "platform/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

QString isoTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

void yield() { QCoreApplication::processEvents(); }

// The column of a table as stored, or empty (case-insensitive).
QString column(const QVector<tv::ColumnInfo>& cols, const QString& name)
{
    for (const tv::ColumnInfo& c : cols)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c.name;
    return {};
}

const QStringList kAlwaysKept{"VELK_FORM_NOTES", "COUNTYMODEL", "QOR_LEAS", "ZAV_VELK_FORMS", "IMPORTCONTACTINFO",
                              "VELKLEANOTES", "EXPORT_FILE_INFO", "LEA_FORMS_STATUS"};

const QHash<QString, QStringList> kCompanions{
    {"INFANTFUNDING", {"INFANTFUNDINGALLOCATION", "INFANTFUNDINGTRANSFER"}},
    {"ATTCSBGCOE", {"ATTCSBGCOEADA"}},
    {"ATTCOE", {"AECOE"}},
    {"SCICS", {"SCICSTRACK"}},
};

}  // namespace

ExportRun::ExportRun(tv::Connection& working, Context context, QString exportFolder, QString password)
    : m_working(working), m_ctx(std::move(context)), m_exportFolder(std::move(exportFolder)),
      m_password(std::move(password))
{
}

void ExportRun::stage(const QString& name) const
{
    if (faultHook)
        faultHook(name);
}

ExportRun::Result ExportRun::run(const Request& request)
{
    const QDateTime start = clock();
    bool empty = false;
    Result result;
    try {
        result = runOnce(request, start, empty);
    } catch (const Failure&) {
        throw;
    } catch (const std::exception& e) {
        throw Failure(e.what());
    }
    if (!empty)
        return result;
    ++m_retry;
    if (m_retry <= 1)
        return run(request);
    m_retry = 0;
    result.log = QStringLiteral("Export Date & Time: ") + ExportFileName::logStamp(start) + QStringLiteral("\r\n\r\n")
                 + result.log;
    return result;
}

ExportRun::Result ExportRun::runOnce(const Request& request, const QDateTime& start, bool& empty)
{
    Result result;
    empty = false;
    const int type = request.programExportType;
    const bool countyLevel = type == 2 || type == 4;
    bool corrected = false;
    for (const auto& lea : request.leas)
        if (lea.value(5).toUpper() == QLatin1String("YES")) {
            corrected = true;
            break;
        }
    const QString refusal = QStringLiteral("LEA(s) have corrected programs. Cannot export in this mode");
    if (!request.corrections && corrected && !countyLevel) {
        result.refused = true;
        result.message = refusal;
        return result;
    }
    if (!request.corrections && corrected && countyLevel) {
        static const QHash<QString, int> kCountyForms{{"District Revenue Limit Adjustments", 92},
                                                      {"County Revenue Limit Adjustments", 19},
                                                      {"Taxes", 29},
                                                      {"Special Education Tax Allocation", 89},
                                                      {"Miscellaneous Funds", 30}};
        for (const auto& p : request.programs) {
            if (!kCountyForms.contains(p.displayName))
                break;
            const QVariant found = m_working.scalar(
                QStringLiteral("SELECT 1 FROM LEA_FORMS_STATUS WHERE py_forms_corrected = 'Yes' AND period_id = ? "
                               "AND county_id = ? AND school_id = 0 AND form_no = ? LIMIT 1"),
                {m_ctx.reportPeriod, m_ctx.countyId, kCountyForms.value(p.displayName)});
            if (found.isValid()) {
                result.refused = true;
                result.message = refusal;
                return result;
            }
        }
    }

    ExportFileName::Inputs names;
    names.major = m_ctx.major;
    names.minor = m_ctx.minor;
    names.revision = m_ctx.revision;
    names.selpaExport = request.selpaExport;
    names.reportPeriod = m_ctx.reportPeriod;
    names.corrections = request.corrections && corrected;
    names.countyId = m_ctx.countyId;
    names.logonUserGroup = m_ctx.logonUserGroup;
    names.districtId = m_ctx.districtId;
    names.schoolId = m_ctx.globalSchoolId;
    names.start = start;
    const QString fileName = ExportFileName::build(names);

    // The snapshot lives in a folder only this user can read and goes when the run ends.
    QTemporaryDir temp;
    if (!temp.isValid())
        throw Failure("No private temporary folder could be made for the export copy");
    const QString copyPath = temp.filePath(QStringLiteral("copy.db"));
    stage(QStringLiteral("snapshot"));
    {
        // A page copy through the backup API; the shared connection stays open meanwhile.
        sqlite3* target = nullptr;
        int rc = sqlite3_open(QFile::encodeName(copyPath).constData(), &target);
        sqlite3_backup* backup = rc == SQLITE_OK ? sqlite3_backup_init(target, "main", m_working.handle(), "main") : nullptr;
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        const std::string why = target ? sqlite3_errmsg(target) : "out of memory";
        sqlite3_close(target);
        if (!backup || rc != SQLITE_DONE)
            throw Failure("The working database could not be copied. The database says: " + why);
    }
    tv::Connection copy(copyPath);
    copy.open();
    // The copy is private and thrown away on any failure, so it needs no journal or syncs.
    copy.query(QStringLiteral("PRAGMA journal_mode = OFF"));
    copy.execute(QStringLiteral("PRAGMA synchronous = OFF"));

    QString log;
    bool selpaNotice = false;
    QVector<Pair> pairs;
    QString previous;
    for (int pi = 0; pi < request.programs.size(); ++pi) {
        const auto& program = request.programs[pi];
        if (pi == 0)
            log += QStringLiteral("Export Group: ") + program.displayName + QStringLiteral("\r\n");
        else if (program.displayName != previous)
            log += QStringLiteral("\r\n\r\nExport Group: ") + program.displayName + QStringLiteral("\r\n");
        previous = program.displayName;
        const int programType = program.programType.toInt();
        const int formNo = program.formNo.toInt();
        for (const auto& lea : request.leas) {
            const QString region = lea.value(7);
            const int leaType = lea.value(6).toInt();
            const qint64 county = lea.value(4).toLongLong();
            const qint64 district = lea.value(0).toLongLong();
            const qint64 school = lea.value(1).toLongLong();
            const bool selpaForm = programType == 5 && region.size() == 4;
            // Out of kind.
            if (program.programType != lea.value(6)
                && !(programType == 5 && region.size() == 4 && lea.value(8) == QString::number(m_ctx.countyId))
                && !(m_ctx.differentSelpaLocation && request.partial)
                && !(programType == 3 && leaType == 2 && QList<int>{27, 28, 94, 95, 96, 212}.contains(formNo))) {
                if (m_ctx.differentSelpaLocation && !request.partial)
                    selpaNotice = true;
                continue;
            }
            if ((programType == 2 || programType == 3 || programType == 4) && county != m_ctx.countyId)
                continue;
            if (m_ctx.logonUserGroup == 3 && (programType == 3 || programType == 4) && district != m_ctx.districtId)
                continue;
            if (request.invalidShared && request.invalidShared(formNo, leaType))
                continue;
            QString line = QStringLiteral("\t\tLEA: ") + lea.value(0);
            if (school <= 0)
                line += QStringLiteral("\t\t");
            else
                line += QLatin1Char('-') + lea.value(1) + QLatin1Char('\t');
            if (formNo == 96) {
                log += line + QStringLiteral("-- Not applicable for Export.\r\n");
                continue;
            }
            if (selpaForm)
                line = QStringLiteral("\t\tLEA: ") + lea.value(0) + QLatin1Char('-') + region + QLatin1Char('\t');
            tv::Recordset rs = copy.query(
                QStringLiteral("SELECT NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, "
                               "PY_FORMS_CORRECTED FROM LEA_FORMS_STATUS WHERE PERIOD_ID = ? AND FISCAL_YEAR = ? AND "
                               "COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?"),
                {m_ctx.reportPeriod, m_ctx.reportYear, county, district, school, formNo});
            yield();
            if (rs.isEmpty()) {
                log += line + QStringLiteral("-- No Records to Export.\r\n");
                continue;
            }
            rs.moveFirst();
            const QVariant records = rs.value(0), errors = rs.value(1);
            const QDateTime checked = rs.value(2).toDateTime(), modified = rs.value(3).toDateTime();
            const bool certified = !records.isNull() && !errors.isNull() && checked.isValid() && modified.isValid()
                                   && records.toInt() > 0 && errors.toInt() == 0 && checked >= modified;
            if (!certified) {
                log += line
                       + (records.isNull() ? QStringLiteral("-- No Records to Export.\r\n")
                                           : QStringLiteral("-- Export Failed due to Error(s) in Edit Check.\r\n"));
                continue;
            }
            if (request.corrections && rs.value(4).toString() == QLatin1String("No")) {
                log += line + QStringLiteral("-- No Corrections Reported.\r\n");
                continue;
            }
            pairs.append({formNo, district, school, county});
            log += line + QStringLiteral("-- Number of Records Exported = ") + records.toString() + QStringLiteral("\r\n");
        }
    }
    yield();

    if (pairs.isEmpty()) {
        copy.close();
        empty = true;
        result.log = log;
        result.selpaNotice = selpaNotice;
        return result;
    }

    m_infoRows.clear();
    m_partial = request.partial;
    {
        tv::Transaction cut(copy);
        cutDown(copy, pairs, start);
        cut.commit();
    }
    stage(QStringLiteral("cut"));
    // Compacted into a new file, so no free page keeps a removed row.
    const QString compactPath = temp.filePath(QStringLiteral("compact.db"));
    copy.execute(QStringLiteral("VACUUM INTO ?"), {compactPath});
    copy.close();

    QDir().mkpath(m_exportFolder);
    const QString finalPath = QDir(m_exportFolder).filePath(fileName);
    const QString partPath = QDir(m_exportFolder).filePath(QStringLiteral(".") + fileName + QStringLiteral(".part"));
    bool renamed = false;
    try {
        stage(QStringLiteral("seal"));
        ExchangeFile::seal(compactPath, partPath, m_password, kdfLimits);
        stage(QStringLiteral("rename"));
        if (QFile::exists(finalPath) && !QFile::remove(finalPath))
            throw Failure("An older exchange file of the same name could not be replaced");
        if (!QFile::rename(partPath, finalPath))
            throw Failure("The exchange file could not be given its name");
        renamed = true;
        writeWorking(pairs, start, m_infoRows);
    } catch (const std::exception& e) {
        QFile::remove(partPath);
        if (renamed)
            QFile::remove(finalPath);
        throw Failure(e.what());
    }

    result.exported = true;
    result.selpaNotice = selpaNotice;
    result.fileName = fileName;
    result.log = QStringLiteral("Export Date & Time: ") + ExportFileName::logStamp(start)
                 + QStringLiteral("\r\n\r\nCertified Data FileName: ") + finalPath + QStringLiteral("\r\n\r\n") + log;
    return result;
}

void ExportRun::cutDown(tv::Connection& c, const QVector<Pair>& pairs, const QDateTime& start)
{
    c.execute(QStringLiteral("CREATE TEMP TABLE tv_pairs (form_no INTEGER, county INTEGER, district INTEGER, "
                             "school INTEGER)"));
    for (const Pair& p : pairs)
        c.execute(QStringLiteral("INSERT INTO tv_pairs VALUES (?, ?, ?, ?)"), {p.formNo, p.county, p.district, p.school});
    // Each exported form group with its form numbers, from the catalogue.
    c.execute(QStringLiteral("CREATE TEMP TABLE tv_groups AS SELECT DISTINCT upper(z.FORM_NAME) AS grp, z.FORM_NO AS "
                             "form_no FROM ZAV_VELK_FORMS z WHERE z.FORM_NO IN (SELECT form_no FROM tv_pairs)"));
    // The cuts below look pairs up by LEA for every row of the copy: indexed, not scanned.
    c.execute(QStringLiteral("CREATE INDEX temp.tv_pairs_lea ON tv_pairs (county, district, school, form_no)"));
    c.execute(QStringLiteral("CREATE INDEX temp.tv_pairs_form ON tv_pairs (form_no, county, district, school)"));
    c.execute(QStringLiteral("CREATE INDEX temp.tv_groups_grp ON tv_groups (grp, form_no)"));
    QStringList exported;
    tv::Recordset groups = c.query(QStringLiteral("SELECT DISTINCT grp FROM tv_groups"));
    for (groups.moveFirst(); !groups.eof(); groups.moveNext())
        exported << groups.value(0).toString();

    // Tables of the file: the fixed ones, the exported forms' and their companions'.
    QHash<QString, QString> tableGroup;  // upper-case table -> its form group
    for (const QString& g : exported) {
        tableGroup.insert(g, g);
        for (const QString& companion : kCompanions.value(g))
            tableGroup.insert(companion, g);
    }
    QStringList dropTables, dropViews;
    tv::Recordset objects = c.query(QStringLiteral(
        "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite_%'"));
    for (objects.moveFirst(); !objects.eof(); objects.moveNext()) {
        const QString name = objects.value(0).toString();
        const QString upper = name.toUpper();
        if (objects.value(1).toString() == QLatin1String("view"))
            dropViews << name;
        else if (!ExportSelection::bInArray(kAlwaysKept, name) && !tableGroup.contains(upper))
            dropTables << name;
    }
    for (const QString& v : dropViews)
        c.execute(QStringLiteral("DROP VIEW ") + tv::quoteIdentifier(v));
    for (const QString& t : dropTables)
        c.execute(QStringLiteral("DROP TABLE ") + tv::quoteIdentifier(t));

    // Exactly the status rows of the exported pairs.
    c.execute(QStringLiteral(
                  "DELETE FROM LEA_FORMS_STATUS WHERE CERTIFICATE_NUMBER IS NULL OR NUM_RECORD IS NULL "
                  "OR FISCAL_YEAR <> ? OR PERIOD_ID <> ? OR NOT EXISTS (SELECT 1 FROM tv_pairs p WHERE "
                  "p.form_no = LEA_FORMS_STATUS.FORM_NO AND p.county = LEA_FORMS_STATUS.COUNTY_ID AND "
                  "p.district = LEA_FORMS_STATUS.SCHOOL_DISTRICT_ID AND p.school = LEA_FORMS_STATUS.SCHOOL_ID)"),
              {m_ctx.reportYear, m_ctx.reportPeriod});

    const QString countyModel = c.canonicalTable(QStringLiteral("CountyModel"));
    if (!countyModel.isEmpty()) {
        if (m_ctx.logonUserGroup == 2)
            c.execute(QStringLiteral("DELETE FROM %1 WHERE NOT (FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ?)")
                          .arg(tv::quoteIdentifier(countyModel)),
                      {m_ctx.reportYear, m_ctx.reportPeriod, m_ctx.countyId});
        else if (m_ctx.logonUserGroup != 7)
            c.execute(QStringLiteral("DELETE FROM ") + tv::quoteIdentifier(countyModel));
    }

    // EXPORT_FILE_INFO: one row per kept status row whose form and LEA are known here.
    c.execute(QStringLiteral("DELETE FROM EXPORT_FILE_INFO"));
    const QString phone = ExportFileName::phone(m_ctx.userPhone);
    const QString fax = ExportFileName::fax(m_ctx.userFax);
    const QString email = m_ctx.userEmail.trimmed().isEmpty() ? QString() : m_ctx.userEmail;
    const QString certified = isoTime(start);
    tv::Recordset rows = c.query(QStringLiteral(
        "SELECT z.FORM_NAME, s.FISCAL_YEAR, s.PERIOD_ID, s.COUNTY_ID, s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID, "
        "q.SCHOOL_NAME, q.SCHOOL_DISTRICT_NAME, s.CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS s "
        "JOIN ZAV_VELK_FORMS z ON z.FORM_NO = s.FORM_NO JOIN qor_leas q ON q.FISCAL_YEAR = s.FISCAL_YEAR AND "
        "q.COUNTY_ID = s.COUNTY_ID AND q.SCHOOL_DISTRICT_ID = s.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = s.SCHOOL_ID "
        "GROUP BY z.FORM_NAME, s.FISCAL_YEAR, s.PERIOD_ID, s.COUNTY_ID, s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID"));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QVariantList row;
        for (int i = 0; i < 8; ++i)
            row << rows.value(i);
        row << (rows.value(8).isNull() ? QVariant(0) : rows.value(8)) << certified << m_ctx.username << phone << fax
            << email << QString();
        c.execute(QStringLiteral("INSERT INTO EXPORT_FILE_INFO VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), row);
        m_infoRows << row;
    }

    // Form tables and companions keep only the rows of their group's exported pairs; a table
    // without the LEA key columns cannot be cut safely, so it travels empty.
    for (auto it = tableGroup.cbegin(); it != tableGroup.cend(); ++it) {
        const QString table = c.canonicalTable(it.key());
        if (table.isEmpty())
            continue;
        const QVector<tv::ColumnInfo> cols = c.columns(table);
        const QString cCounty = column(cols, "COUNTY_ID"), cDistrict = column(cols, "SCHOOL_DISTRICT_ID");
        const QString cSchool = column(cols, "SCHOOL_ID"), cYear = column(cols, "FISCAL_YEAR");
        const QString cPeriod = column(cols, "PERIOD_ID");
        const QString t = tv::quoteIdentifier(table);
        if (cCounty.isEmpty() || cDistrict.isEmpty()) {
            c.execute(QStringLiteral("DELETE FROM ") + t);
            continue;
        }
        QString match = QStringLiteral("p.county = %1.%2 AND p.district = %1.%3")
                            .arg(t, tv::quoteIdentifier(cCounty), tv::quoteIdentifier(cDistrict));
        // These groups keep every school of an exported district.
        static const QStringList schoolLess{"BRL_SD_CSP_NEW", "BRL_SD_NSCHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA",
                                            "GATE_ALL",       "ROCPSCHOOL",       "SELPAADAALLOC",   "SPEDTAXALLOC"};
        if (!cSchool.isEmpty() && !schoolLess.contains(it.value()))
            match += QStringLiteral(" AND p.school = %1.%2").arg(t, tv::quoteIdentifier(cSchool));
        QString sql = QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM tv_pairs p JOIN tv_groups g ON "
                                     "g.form_no = p.form_no WHERE g.grp = ? AND %2)")
                          .arg(t, match);
        QVariantList params{it.value()};
        if (!cYear.isEmpty()) {
            sql += QStringLiteral(" OR %1 <> ?").arg(tv::quoteIdentifier(cYear));
            params << m_ctx.reportYear;
        }
        if (!cPeriod.isEmpty()) {
            sql += QStringLiteral(" OR %1 <> ?").arg(tv::quoteIdentifier(cPeriod));
            params << m_ctx.reportPeriod;
        }
        // A county office's whole export also carries the GATE rows of its county's charter schools.
        if (it.value() == QLatin1String("GATE") && m_ctx.logonUserGroup == 2 && !cSchool.isEmpty()
            && !cYear.isEmpty() && !cPeriod.isEmpty() && (!m_partial || m_ctx.userGroup == 2)) {
            sql = QStringLiteral("DELETE FROM %1 WHERE (%2) AND NOT (%3 = ? AND %4 = ? AND %5 = ? AND %6 <> 0)")
                      .arg(t, sql.mid(sql.indexOf(QLatin1String(" WHERE ")) + 7), tv::quoteIdentifier(cYear),
                           tv::quoteIdentifier(cPeriod), tv::quoteIdentifier(cCounty), tv::quoteIdentifier(cSchool));
            params << m_ctx.reportYear << m_ctx.reportPeriod << m_ctx.countyId;
        }
        c.execute(sql, params);
    }

    // Every charter school whose basic aid supplement the district fills in travels under the
    // county office's code, so the county office imports it as its own.
    if (m_ctx.logonUserGroup == 3 && !m_ctx.selpaAu && c.tableExists(QStringLiteral("CS_BA"))) {
        const QVariant office = m_working.scalar(
            QStringLiteral("SELECT school_district_id FROM qor_leas WHERE county_id = ? AND lea_type = 2 "
                           "ORDER BY fiscal_year DESC, school_district_id LIMIT 1"),
            {m_ctx.countyId});
        tv::Recordset charters = m_working.query(
            QStringLiteral("SELECT DISTINCT school_id FROM qor_leas WHERE county_id = ? AND school_district_id = ? AND "
                           "lea_type = 4 AND cs_ba_charter_fill_by_dist = -1"),
            {m_ctx.countyId, m_ctx.districtId});
        for (charters.moveFirst(); office.isValid() && !charters.eof(); charters.moveNext()) {
            const QVariant school = charters.value(0);
            const QVariantList where{m_ctx.countyId, m_ctx.districtId, school};
            const int moved = c.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET SCHOOL_DISTRICT_ID = ? WHERE "
                                                       "COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND "
                                                       "FORM_NO = 50"),
                                        QVariantList{office} + where);
            if (moved < 1)
                continue;
            c.execute(QStringLiteral("UPDATE CS_BA SET SCHOOL_DISTRICT_ID = ? WHERE COUNTY_ID = ? AND "
                                     "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
                      QVariantList{office} + where);
            c.execute(QStringLiteral("UPDATE EXPORT_FILE_INFO SET SCHOOL_DISTRICT_ID = ? WHERE COUNTY_ID = ? AND "
                                     "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_GROUP_NAME = 'CS_BA'"),
                      QVariantList{office} + where);
        }
    }

    // Form notes of the exported pairs only.
    c.execute(QStringLiteral(
                  "DELETE FROM VELK_FORM_NOTES WHERE Fiscal_Year <> ? OR Period_ID <> ? OR NOT EXISTS (SELECT 1 FROM "
                  "tv_pairs p JOIN tv_groups g ON g.form_no = p.form_no WHERE g.grp = upper(VELK_FORM_NOTES.FOrm_Name) "
                  "AND p.county = VELK_FORM_NOTES.County_ID AND p.district = VELK_FORM_NOTES.School_District_ID AND "
                  "p.school = VELK_FORM_NOTES.SCHOOL_ID)"),
              {m_ctx.reportYear, m_ctx.reportPeriod});

    // Answers and contacts: the report year and period, of exported LEAs or the exporter itself.
    const qint64 ownSchool = (m_ctx.logonUserGroup == 4 || m_ctx.logonUserGroup == 5) ? m_ctx.schoolId : 0;
    const QString keep = QStringLiteral(
        "FISCAL_YEAR = ? AND PERIOD_ID = ? AND (EXISTS (SELECT 1 FROM tv_pairs p WHERE p.county = %1.COUNTY_ID AND "
        "p.district = %1.SCHOOL_DISTRICT_ID AND p.school = %1.SCHOOL_ID) OR (COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
        "AND SCHOOL_ID = ?))");
    if (m_ctx.logonUserGroup == 7)
        c.execute(QStringLiteral("DELETE FROM VelkLeaNotes WHERE NOT (FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID "
                                 "= ? AND SCHOOL_DISTRICT_ID = ? AND TYPE = 'TAX')"),
                  {m_ctx.reportYear, m_ctx.reportPeriod, m_ctx.countyId, m_ctx.districtId});
    else
        c.execute(QStringLiteral("DELETE FROM VelkLeaNotes WHERE NOT (") + keep.arg("VelkLeaNotes") + QLatin1Char(')'),
                  {m_ctx.reportYear, m_ctx.reportPeriod, m_ctx.countyId, m_ctx.districtId, ownSchool});
    if (m_ctx.logonUserGroup == 7) {
        c.execute(QStringLiteral("DELETE FROM ImportContactInfo"));
    } else {
        c.execute(QStringLiteral("DELETE FROM ImportContactInfo WHERE NOT (") + keep.arg("ImportContactInfo")
                      + QLatin1Char(')'),
                  {m_ctx.reportYear, m_ctx.reportPeriod, m_ctx.countyId, m_ctx.districtId, ownSchool});
        // The exporter's own contact row, with this run's contact values.
        c.execute(QStringLiteral("INSERT OR IGNORE INTO ImportContactInfo (county_id, school_district_id, school_id, "
                                 "FISCAL_YEAR, PERIOD_ID, SCHOOL_DISTRICT_NAME, SCHOOL_NAME) VALUES (?,?,?,?,?,?,?)"),
                  {m_ctx.countyId, m_ctx.districtId, ownSchool, m_ctx.reportYear, m_ctx.reportPeriod,
                   m_ctx.districtName, m_ctx.schoolName});
        if (!m_infoRows.isEmpty())
            c.execute(QStringLiteral("UPDATE ImportContactInfo SET CERTIFIED_DATE = ?, CONTACT = ?, PHONE = ?, FAX = ?, "
                                     "EMAIL = ? WHERE county_id = ? AND school_district_id = ? AND school_id = ? AND "
                                     "FISCAL_YEAR = ? AND PERIOD_ID = ?"),
                      {certified, m_ctx.username, phone, fax, email, m_ctx.countyId, m_ctx.districtId, ownSchool,
                       m_ctx.reportYear, m_ctx.reportPeriod});
    }

    c.execute(QStringLiteral("DROP TABLE ZAV_VELK_FORMS"));
    c.execute(QStringLiteral("DROP TABLE ") + tv::quoteIdentifier(c.canonicalTable(QStringLiteral("qor_leas"))));
    c.execute(QStringLiteral("DROP TABLE temp.tv_pairs"));
    c.execute(QStringLiteral("DROP TABLE temp.tv_groups"));
}

void ExportRun::writeWorking(const QVector<Pair>& pairs, const QDateTime& start, const QVector<QVariantList>& infoRows)
{
    tv::Transaction tx(m_working);
    const QString stamp = isoTime(start);
    for (const Pair& p : pairs)
        m_working.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET LAST_EXPORT_DATE = ? WHERE FORM_NO = ? AND "
                                         "FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID "
                                         "= ? AND SCHOOL_ID = ?"),
                          {stamp, p.formNo, m_ctx.reportYear, m_ctx.reportPeriod, p.county, p.district, p.school});
    for (const QVariantList& row : infoRows) {
        m_working.execute(QStringLiteral("DELETE FROM EXPORT_FILE_INFO WHERE FORM_GROUP_NAME = ? AND FISCAL_YEAR = ? "
                                         "AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                                         "SCHOOL_ID = ?"),
                          row.mid(0, 6));
        m_working.execute(QStringLiteral("INSERT INTO EXPORT_FILE_INFO VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), row);
    }
    stage(QStringLiteral("commit"));
    tx.commit();
}
