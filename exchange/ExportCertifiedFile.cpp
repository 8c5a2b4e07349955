// What the certified export's file holds: the working database's rows of the pairs that travel,
// cut table by table, and what the working database records once it has travelled.
#include "ExportCertified.h"

#include "exchange/ExportFileName.h"
#include "exchange/ExportSelection.h"
#include "exchange/import/ImportChecksShared.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"

#include <QHash>

#include <algorithm>

namespace {

QString isoTime(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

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

// The school code of the exporter's own answers and contact: a charter school's or a SELPA's own.
qint64 ownSchool(const ExportRun::Context& ctx)
{
    return (ctx.logonUserGroup == 4 || ctx.logonUserGroup == 5) ? ctx.schoolId : 0;
}

// What each table of the file keeps: every row of the working table that none of its cuts
// names. A cut whose condition is unknown (null) for a row keeps the row.
class FileCut {
public:
    FileCut(tv::Connection& c, const ExportRun::Context& ctx) : c(c), m_ctx(ctx) {}

    // The status rows of the pairs, the county model and EXPORT_FILE_INFO (written afterwards).
    void fixedTables()
    {
        // Exactly the status rows of the exported pairs.
        cut(QStringLiteral("LEA_FORMS_STATUS"),
            QStringLiteral("CERTIFICATE_NUMBER IS NULL OR NUM_RECORD IS NULL OR FISCAL_YEAR <> ? OR PERIOD_ID <> ? OR NOT "
                           "EXISTS (SELECT 1 FROM temp.tv_pairs p WHERE p.form_no = LEA_FORMS_STATUS.FORM_NO AND p.county = "
                           "LEA_FORMS_STATUS.COUNTY_ID AND p.district = LEA_FORMS_STATUS.SCHOOL_DISTRICT_ID AND p.school = "
                           "LEA_FORMS_STATUS.SCHOOL_ID)"),
            {m_ctx.reportYear, m_ctx.reportPeriod});

        const QString countyModel = c.canonicalTable(QStringLiteral("CountyModel"));
        if (!countyModel.isEmpty()) {
            if (m_ctx.logonUserGroup == 2)
                cut(countyModel, QStringLiteral("NOT (FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ?)"),
                    {m_ctx.reportYear, m_ctx.reportPeriod, m_ctx.countyId});
            else if (m_ctx.logonUserGroup != 7)
                cut(countyModel, everything);
        }
        // Written below from the status rows that travel.
        cut(QStringLiteral("EXPORT_FILE_INFO"), everything);
    }

    // Each form table and companion, by its form group.
    void formTables(const QHash<QString, QString>& tableGroup)
    {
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
                cut(table, everything);
                continue;
            }
            QString match = QStringLiteral("p.county = %1.%2 AND p.district = %1.%3")
                                .arg(t, tv::quoteIdentifier(cCounty), tv::quoteIdentifier(cDistrict));
            QVariantList params{it.value()};
            // A GATE certificate covers every school of its district, and the county office's also
            // every charter school of its county: the rows it covers travel with it, from any list.
            if (it.value() == QLatin1String("GATE") && !cSchool.isEmpty()) {
                match = QStringLiteral("p.county = %1.%2 AND (p.district = %1.%3 OR (? AND p.district = ? AND %1.%4 <> 0))")
                            .arg(t, tv::quoteIdentifier(cCounty), tv::quoteIdentifier(cDistrict), tv::quoteIdentifier(cSchool));
                params << (m_ctx.logonUserGroup == 2 ? 1 : 0) << m_ctx.districtId;
            } else if (!cSchool.isEmpty() && !tv::import::districtLevel(it.value())) {
                match += QStringLiteral(" AND p.school = %1.%2").arg(t, tv::quoteIdentifier(cSchool));
            }
            QString condition = QStringLiteral("NOT EXISTS (SELECT 1 FROM temp.tv_pairs p JOIN temp.tv_groups g ON "
                                               "g.form_no = p.form_no WHERE g.grp = ? AND %1)")
                                    .arg(match);
            // A row of no year or period (an empty key, which only a write from outside makes) is
            // of no run's, as no screen shows it.
            if (!cYear.isEmpty()) {
                condition += QStringLiteral(" OR %1 IS NOT ?").arg(tv::quoteIdentifier(cYear));
                params << m_ctx.reportYear;
            }
            if (!cPeriod.isEmpty()) {
                condition += QStringLiteral(" OR %1 IS NOT ?").arg(tv::quoteIdentifier(cPeriod));
                params << m_ctx.reportPeriod;
            }
            cut(table, condition, params);
        }
    }

    // Form notes, answers and contacts; the rows beside the groups left out, by table and rowid.
    void notesAndContacts(const QHash<QString, QVector<qint64>>& leftOut)
    {
        // Form notes of the exported pairs only.
        cut(QStringLiteral("VELK_FORM_NOTES"),
            QStringLiteral("Fiscal_Year <> ? OR Period_ID <> ? OR NOT EXISTS (SELECT 1 FROM temp.tv_pairs p JOIN "
                           "temp.tv_groups g ON g.form_no = p.form_no WHERE g.grp = upper(VELK_FORM_NOTES.FOrm_Name) AND "
                           "p.county = VELK_FORM_NOTES.County_ID AND p.district = VELK_FORM_NOTES.School_District_ID AND "
                           "p.school = VELK_FORM_NOTES.SCHOOL_ID)"),
            {m_ctx.reportYear, m_ctx.reportPeriod});

        // Answers and contacts: the report year and period, of exported LEAs or the exporter itself.
        const QString keep = QStringLiteral(
            "NOT (FISCAL_YEAR = ? AND PERIOD_ID = ? AND (EXISTS (SELECT 1 FROM temp.tv_pairs p WHERE p.county = "
            "%1.COUNTY_ID AND p.district = %1.SCHOOL_DISTRICT_ID AND p.school = %1.SCHOOL_ID) OR (COUNTY_ID = ? AND "
            "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?)))");
        if (m_ctx.logonUserGroup == 7)
            cut(QStringLiteral("VelkLeaNotes"),
                QStringLiteral("NOT (FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                               "TYPE = 'TAX')"),
                {m_ctx.reportYear, m_ctx.reportPeriod, m_ctx.countyId, m_ctx.districtId});
        else
            cut(QStringLiteral("VelkLeaNotes"), keep.arg("VelkLeaNotes"),
                {m_ctx.reportYear, m_ctx.reportPeriod, m_ctx.countyId, m_ctx.districtId, ownSchool(m_ctx)});
        // A row beside the groups its import would refuse stays home.
        for (auto it = leftOut.cbegin(); it != leftOut.cend(); ++it) {
            QStringList marks;
            QVariantList ids;
            for (const qint64 id : it.value()) {
                marks << QStringLiteral("?");
                ids << id;
            }
            cut(it.key(), QStringLiteral("%1.rowid IN (%2)")
                              .arg(tv::quoteIdentifier(c.canonicalTable(it.key())), marks.join(QStringLiteral(", "))),
                ids);
        }
        if (m_ctx.logonUserGroup == 7)
            cut(QStringLiteral("ImportContactInfo"), everything);
        else
            cut(QStringLiteral("ImportContactInfo"), keep.arg("ImportContactInfo"),
                {m_ctx.reportYear, m_ctx.reportPeriod, m_ctx.countyId, m_ctx.districtId, ownSchool(m_ctx)});
    }

    // Creates the file's tables and copies into each what its cuts keep.
    void copy(const QHash<QString, QString>& tableGroup)
    {
        // The tables in the working database's order, created from their own definitions.
        tv::Recordset objects = c.query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'table' AND "
                                                       "name NOT LIKE 'sqlite_%' ORDER BY rowid"));
        const QString createTable = QStringLiteral("CREATE TABLE ");
        for (objects.moveFirst(); !objects.eof(); objects.moveNext()) {
            const QString name = objects.value(0).toString();
            const QString upper = name.toUpper();
            if (upper == QLatin1String("ZAV_VELK_FORMS") || upper == QLatin1String("QOR_LEAS")
                || (!ExportSelection::bInArray(kAlwaysKept, name) && !tableGroup.contains(upper)))
                continue;
            const QString definition = objects.value(1).toString();
            if (!definition.startsWith(createTable))
                throw ExportRun::Failure(("The definition of table " + name + " could not be read").toStdString());
            c.execute(createTable + QStringLiteral("tv_export.") + definition.mid(createTable.size()));
            const QVector<Cut> tableCuts = m_cuts.value(upper);
            if (std::any_of(tableCuts.begin(), tableCuts.end(), [&](const Cut& k) { return k.condition == everything; }))
                continue;
            // Row ids as in the working table, so the file's rows are in the order they were there.
            QStringList columns{QStringLiteral("rowid")};
            for (const tv::ColumnInfo& col : c.columns(name))
                columns << tv::quoteIdentifier(col.name);
            const QString t = tv::quoteIdentifier(name), list = columns.join(QStringLiteral(", "));
            QString sql = QStringLiteral("INSERT INTO tv_export.%1 (%2) SELECT %2 FROM main.%1").arg(t, list);
            QVariantList params;
            for (int i = 0; i < tableCuts.size(); ++i) {
                sql += (i == 0 ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (")) + tableCuts[i].condition
                       + QStringLiteral(") IS NOT TRUE");
                params += tableCuts[i].params;
            }
            c.execute(sql, params);
        }
    }

private:
    struct Cut {
        QString condition;  // refers to the working table by its quoted name
        QVariantList params;
    };
    void cut(const QString& table, const QString& condition, const QVariantList& params = {})
    {
        m_cuts[table.toUpper()].append({condition, params});
    }

    tv::Connection& c;
    const ExportRun::Context& m_ctx;
    QHash<QString, QVector<Cut>> m_cuts;  // upper-case table -> its cuts
    const QString everything = QStringLiteral("1");
};

// EXPORT_FILE_INFO of the status rows that travel, and the exporter's own contact row.
void writeFileInfo(tv::Connection& c, const ExportRun::Context& ctx, const QDateTime& start)
{
    // One row per form group and LEA whose status rows travel and are known here. The table's key
    // is the group and LEA, so a group of several forms keeps one row by its key rather than by a
    // GROUP BY, whose sort would cost more than the rows' own copy.
    const QString phone = ExportFileName::phone(ctx.userPhone);
    const QString fax = ExportFileName::fax(ctx.userFax);
    const QString email = ctx.userEmail.trimmed().isEmpty() ? QString() : ctx.userEmail;
    const QString certified = isoTime(start);
    c.execute(QStringLiteral(
                  "INSERT OR REPLACE INTO tv_export.EXPORT_FILE_INFO SELECT z.FORM_NAME, s.FISCAL_YEAR, s.PERIOD_ID, s.COUNTY_ID, "
                  "s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID, q.SCHOOL_NAME, q.SCHOOL_DISTRICT_NAME, "
                  "coalesce(s.CERTIFICATE_NUMBER, 0), ?, ?, ?, ?, ?, ? FROM tv_export.LEA_FORMS_STATUS s JOIN "
                  "main.ZAV_VELK_FORMS z ON z.FORM_NO = s.FORM_NO JOIN main.qor_leas q ON q.FISCAL_YEAR = "
                  "s.FISCAL_YEAR AND q.COUNTY_ID = s.COUNTY_ID AND q.SCHOOL_DISTRICT_ID = s.SCHOOL_DISTRICT_ID AND "
                  "q.SCHOOL_ID = s.SCHOOL_ID"),
              {certified, ctx.username, phone, fax, email, QString()});
    if (ctx.logonUserGroup != 7) {
        // The exporter's own contact row, written afresh with this run's names and contact values:
        // what a stored one holds (an earlier version's or an import's) never keeps the file home.
        const QVariantList own{ctx.countyId, ctx.districtId, ownSchool(ctx), ctx.reportYear, ctx.reportPeriod};
        c.execute(QStringLiteral("DELETE FROM tv_export.ImportContactInfo WHERE county_id = ? AND school_district_id = ? "
                                 "AND school_id = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?"),
                  own);
        c.execute(QStringLiteral("INSERT INTO tv_export.ImportContactInfo (county_id, school_district_id, school_id, "
                                 "FISCAL_YEAR, PERIOD_ID, SCHOOL_DISTRICT_NAME, SCHOOL_NAME) VALUES (?,?,?,?,?,?,?)"),
                  own + QVariantList{ctx.districtName, ctx.schoolName});
        if (c.scalar(QStringLiteral("SELECT 1 FROM tv_export.EXPORT_FILE_INFO LIMIT 1")).isValid())
            c.execute(QStringLiteral("UPDATE tv_export.ImportContactInfo SET CERTIFIED_DATE = ?, CONTACT = ?, PHONE = "
                                     "?, FAX = ?, EMAIL = ? WHERE county_id = ? AND school_district_id = ? AND "
                                     "school_id = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?"),
                      {certified, ctx.username, phone, fax, email, ctx.countyId, ctx.districtId, ownSchool(ctx),
                       ctx.reportYear, ctx.reportPeriod});
    }
}

}  // namespace

void ExportRun::buildFile(const QVector<Pair>& pairs, const QDateTime& start)
{
    tv::Connection& c = m_working;
    // The file is written once, from nothing, so no free page ever held a row that does not
    // travel; the few rows changed in it afterwards are overwritten where they lay.
    const QVariant pageSize = c.scalar(QStringLiteral("PRAGMA main.page_size"));
    c.execute(QStringLiteral("PRAGMA tv_export.page_size = ") + QString::number(pageSize.toInt()));
    c.query(QStringLiteral("PRAGMA tv_export.journal_mode = OFF"));
    c.execute(QStringLiteral("PRAGMA tv_export.synchronous = OFF"));
    c.query(QStringLiteral("PRAGMA tv_export.secure_delete = ON"));

    // One transaction for the temporary tables as for the file: nothing is written twice.
    tv::Transaction tx(c);
    // The rows are matched with pairs by LEA: keyed, not scanned. Every match names the LEA's
    // county and district, so one key serves them all.
    c.execute(QStringLiteral("CREATE TEMP TABLE tv_pairs (form_no INTEGER, county INTEGER, district INTEGER, "
                             "school INTEGER, PRIMARY KEY (county, district, school, form_no)) WITHOUT ROWID"));
    // By the 250, not one by one: a statement's own cost, which is most of a row's, is shared
    // by its rows.
    constexpr qsizetype kPairsAStatement = 250;
    for (qsizetype from = 0; from < pairs.size(); from += kPairsAStatement) {
        const qsizetype count = std::min(kPairsAStatement, pairs.size() - from);
        QVariantList values;
        values.reserve(4 * count);
        for (qsizetype i = from; i < from + count; ++i)
            values << pairs[i].formNo << pairs[i].county << pairs[i].district << pairs[i].school;
        c.execute(QStringLiteral("INSERT OR IGNORE INTO temp.tv_pairs VALUES ")
                      + QStringList(count, QStringLiteral("(?, ?, ?, ?)")).join(QStringLiteral(", ")),
                  values);
    }
    // Each exported form group with its form numbers, from the catalogue.
    c.execute(QStringLiteral("CREATE TEMP TABLE tv_groups AS SELECT DISTINCT upper(z.FORM_NAME) AS grp, z.FORM_NO AS "
                             "form_no FROM main.ZAV_VELK_FORMS z WHERE z.FORM_NO IN (SELECT form_no FROM temp.tv_pairs)"));
    c.execute(QStringLiteral("CREATE INDEX temp.tv_groups_grp ON tv_groups (grp, form_no)"));
    QStringList exported;
    tv::Recordset groups = c.query(QStringLiteral("SELECT DISTINCT grp FROM temp.tv_groups"));
    for (groups.moveFirst(); !groups.eof(); groups.moveNext())
        exported << groups.value(0).toString();

    // Tables of the file: the fixed ones, the exported forms' and their companions'.
    QHash<QString, QString> tableGroup;  // upper-case table -> its form group
    for (const QString& g : exported) {
        tableGroup.insert(g, g);
        for (const QString& companion : kCompanions.value(g))
            tableGroup.insert(companion, g);
    }

    FileCut cut(c, m_ctx);
    cut.fixedTables();
    cut.formTables(tableGroup);
    cut.notesAndContacts(m_leftOutRows);
    cut.copy(tableGroup);
    writeFileInfo(c, m_ctx, start);
    tx.commit();
}

void ExportRun::finishFile()
{
    tv::Connection& c = m_working;
    tv::Transaction tx(c);
    // The working database records the rows as written here, before any LEA is re-keyed below.
    c.execute(QStringLiteral("CREATE TEMP TABLE tv_info AS SELECT * FROM tv_export.EXPORT_FILE_INFO ORDER BY rowid"));

    // Every charter school whose basic aid supplement the district fills in travels under the
    // county office's code, so the county office imports it as its own (its import gives them the
    // district's code again before it checks them, as the file was checked here).
    if (m_ctx.logonUserGroup == 3 && !m_ctx.selpaAu
        && tv::import::schemaHolds(c, QStringLiteral("tv_export"), QStringLiteral("CS_BA"))) {
        const QString csBa = tv::quoteIdentifier(c.canonicalTable(QStringLiteral("CS_BA")));
        const QVariant office = c.scalar(
            QStringLiteral("SELECT school_district_id FROM main.qor_leas WHERE county_id = ? AND lea_type = 2 "
                           "ORDER BY fiscal_year DESC, school_district_id LIMIT 1"),
            {m_ctx.countyId});
        tv::Recordset charters = c.query(
            QStringLiteral("SELECT DISTINCT school_id FROM main.qor_leas WHERE county_id = ? AND school_district_id = "
                           "? AND lea_type = 4 AND cs_ba_charter_fill_by_dist = -1"),
            {m_ctx.countyId, m_ctx.districtId});
        for (charters.moveFirst(); office.isValid() && !charters.eof(); charters.moveNext()) {
            const QVariant school = charters.value(0);
            const QVariantList where{m_ctx.countyId, m_ctx.districtId, school};
            const int moved = c.execute(QStringLiteral("UPDATE tv_export.LEA_FORMS_STATUS SET SCHOOL_DISTRICT_ID = ? "
                                                       "WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = "
                                                       "? AND FORM_NO = 50"),
                                        QVariantList{office} + where);
            if (moved < 1)
                continue;
            c.execute(QStringLiteral("UPDATE tv_export.%1 SET SCHOOL_DISTRICT_ID = ? WHERE COUNTY_ID = ? AND "
                                     "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?")
                          .arg(csBa),
                      QVariantList{office} + where);
            c.execute(QStringLiteral("UPDATE tv_export.EXPORT_FILE_INFO SET SCHOOL_DISTRICT_ID = ? WHERE COUNTY_ID = ? "
                                     "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_GROUP_NAME = 'CS_BA'"),
                      QVariantList{office} + where);
        }
    }
    stage(QStringLiteral("cut"));
    tx.commit();
    // Only a change above can have left a free page; compact it away then.
    if (c.scalar(QStringLiteral("PRAGMA tv_export.freelist_count")).toInt() > 0)
        c.execute(QStringLiteral("VACUUM tv_export"));
}

void ExportRun::writeWorking(const QDateTime& start)
{
    tv::Transaction tx(m_working);
    // No earlier than the check it carries, whatever clock wrote that: the export came after it.
    m_working.execute(QStringLiteral("UPDATE main.LEA_FORMS_STATUS SET LAST_EXPORT_DATE = CASE WHEN "
                                     "LAST_EDIT_CHECK_DATE > ?1 THEN LAST_EDIT_CHECK_DATE ELSE ?1 END WHERE FISCAL_YEAR = ?2 AND "
                                     "PERIOD_ID = ?3 AND EXISTS (SELECT 1 FROM temp.tv_pairs p WHERE p.form_no = "
                                     "LEA_FORMS_STATUS.FORM_NO AND p.county = LEA_FORMS_STATUS.COUNTY_ID AND "
                                     "p.district = LEA_FORMS_STATUS.SCHOOL_DISTRICT_ID AND p.school = "
                                     "LEA_FORMS_STATUS.SCHOOL_ID)"),
                      {isoTime(start), m_ctx.reportYear, m_ctx.reportPeriod});
    // A row of the same form group and LEA is replaced.
    m_working.execute(
        QStringLiteral("INSERT OR REPLACE INTO main.EXPORT_FILE_INFO SELECT * FROM temp.tv_info ORDER BY rowid"));
    stage(QStringLiteral("commit"));
    tx.commit();
}
