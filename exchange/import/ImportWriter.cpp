#include "exchange/import/ImportWriter.h"
#include "exchange/DependentFormResets.h"

#include "core/FormNotes.h"
#include "core/FormStatus.h"
#include "exchange/import/Certificates.h"
#include "exchange/import/CoveringGroups.h"
#include "exchange/import/FileRows.h"
#include "exchange/import/LogonRules.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <sqlite3.h>

namespace tv::import {

namespace {

QStringList fileColumns(Connection& working, const QString& table)
{
    QStringList columns;
    PreparedStatement read(working, QStringLiteral("SELECT name FROM pragma_table_info(?, 'tv_file') ORDER BY cid"));
    read.forEachRow({table}, [&](const QVariantList& v) { columns << v[0].toString(); });
    return columns;
}

bool fileHolds(Connection& working, const QString& table)
{
    return schemaHolds(working, QStringLiteral("tv_file"), table);
}

// The keys of rows `a` and `b` alike.
QString sameKey(const QStringList& keys, const QString& a, const QString& b, const QString& op = QStringLiteral("="))
{
    QStringList terms;
    for (const QString& k : keys)
        terms << QStringLiteral("%1.%3 %4 %2.%3").arg(a, b, quoteIdentifier(k), op);
    return terms.join(QStringLiteral(" AND "));
}

// The import rows of the group being written whose LEA the file holds rows of, matching row r.
QString ofGroup(const QString& match)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM temp.tv_import_rows l WHERE l.idx >= ?1 AND l.idx < ?2 AND l.has AND %1)")
        .arg(match);
}

} // namespace

void copyTable(Connection& working, const QString& table, const std::function<QString(const QString&)>& match,
               bool replaced, const ImportGroup& g,
               int& copied, int& overwritten, QStringList& removed)
{
    const QString w = QStringLiteral("main.") + quoteIdentifier(table);
    const QString f = QStringLiteral("tv_file.") + quoteIdentifier(table);
    const QStringList keys = working.primaryKey(table);
    const QVariantList range{g.first, g.end};
    const bool held = fileHolds(working, table);
    const QString rMatch = match(QStringLiteral("w"));
    if (replaced) {
        QString lacked = ofGroup(rMatch);
        if (held && !keys.isEmpty())
            lacked += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 f WHERE %2)").arg(f, sameKey(keys, QStringLiteral("f"), QStringLiteral("w"), QStringLiteral("IS")));
        PreparedStatement gone(working, QStringLiteral("SELECT %1 FROM %2 w WHERE %3 ORDER BY %4")
                                            .arg(rowKeySql(keys, QStringLiteral("w")), w, lacked,
                                                 keys.isEmpty() ? QStringLiteral("w.rowid") : keyList(keys, QStringLiteral("w"))));
        gone.forEachRow(range, [&](const QVariantList& v) { removed << table + QStringLiteral(": ") + v[0].toString(); });
        working.execute(QStringLiteral("DELETE FROM %1 AS w WHERE %2").arg(w, lacked), range);
    }
    if (!held)
        return;
    const QString fMatch = match(QStringLiteral("f"));
    // The file's rows of the group that replace a row here: each has a stored row of its key,
    // one of the group's. The file's keys are whole and held once (its checks refuse any other),
    // so a file row finds one stored row at most, and the stored row is of the group exactly when
    // the file's row is: the group is looked up only for a row that finds one.
    const QString replacing = QStringLiteral("SELECT count(*) FROM %1 f WHERE EXISTS (SELECT 1 FROM %2 w WHERE %3 AND %4)")
                                  .arg(f, w, sameKey(keys, QStringLiteral("w"), QStringLiteral("f"), QStringLiteral("IS")),
                                       ofGroup(rMatch));
    const int stored = keys.isEmpty() ? 0 : working.scalar(replacing, range).toInt();
    // A stored row whose key a write from outside left empty is the file's row of that key, as the
    // delete above takes it: replaced, never kept beside it (the conflict clause holds empty keys
    // apart, so the upsert alone would add the file's row as a second one).
    if (!keys.isEmpty()) {
        QStringList empty;
        for (const QString& k : keys)
            empty << QStringLiteral("w.") + quoteIdentifier(k) + QStringLiteral(" IS NULL");
        working.execute(QStringLiteral("DELETE FROM %1 AS w WHERE (%2) AND EXISTS (SELECT 1 FROM %3 f WHERE %4 AND %5)")
                            .arg(w, empty.join(QStringLiteral(" OR ")), f, ofGroup(fMatch),
                                 sameKey(keys, QStringLiteral("f"), QStringLiteral("w"), QStringLiteral("IS"))),
                        range);
    }
    QStringList cols, sets;
    for (const QString& c : fileColumns(working, table)) {
        cols << quoteIdentifier(c);
        if (!keys.contains(c, Qt::CaseInsensitive))
            sets << quoteIdentifier(c) + QStringLiteral(" = excluded.") + quoteIdentifier(c);
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 f WHERE %5")
                      .arg(w, cols.join(QStringLiteral(", ")), QStringLiteral("f.") + cols.join(QStringLiteral(", f.")), f,
                           ofGroup(fMatch));
    if (!keys.isEmpty())
        sql += QStringLiteral(" ORDER BY %1 ON CONFLICT (%2) DO %3")
                   .arg(keyList(keys, QStringLiteral("f")), keyList(keys),
                        sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", ")));
    // Each of the group's rows in the file is added or, its key held here, written over (a key
    // table with no other column leaves a held row as it is): the statement's changes count both.
    const int changed = working.execute(sql, range);
    copied += changed - (sets.isEmpty() ? 0 : stored);
    overwritten += stored;
}

MadeRows::MadeRows(Connection& working, const ImportGroup& g, QHash<int, Certified> made)
    : m_db(working.handle()), m_group(g), m_made(std::move(made))
{
    if (const int rc = sqlite3_create_function_v2(m_db, "tv_import_made", 2, SQLITE_UTF8, this, &MadeRows::part, nullptr,
                                                  nullptr, nullptr);
        rc != SQLITE_OK)
        throw DbError(QStringLiteral("The import's status rows could not be prepared: ")
                      + QString::fromUtf8(sqlite3_errstr(rc)));
}

MadeRows::~MadeRows()
{
    sqlite3_create_function_v2(m_db, "tv_import_made", 2, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void MadeRows::part(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* self = static_cast<const MadeRows*>(sqlite3_user_data(ctx));
    const int idx = sqlite3_value_int(argv[0]);
    const Certified c = self->m_made.value(idx);
    switch (sqlite3_value_int(argv[1])) {
    case 0:
        sqlite3_result_int(ctx, c.count > 0 ? c.certificate : 0);
        return;
    case 1:
        sqlite3_result_int(ctx, c.count);
        return;
    default:
        sqlite3_result_int(ctx, self->m_group.asked.value(idx).own > 0 ? 1 : 0);
        return;
    }
}

namespace {

// The status rows of the group's LEAs written: certificate and count of the rows now held, the
// rest from the file's status row (a merged form with rows before: modified now, to be checked
// again, its counts kept).
void writeStatus(Connection& working, const QVector<ImportRow>& rows, ImportGroup& g, const QDateTime& importTime)
{
    // An export is recorded no earlier than the check it carried, which another machine's clock
    // may have dated ahead of this one's: the import is recorded after that export all the same.
    // The file's status rows of the LEAs written, with their dates as the database spells them
    // (SQLite reads the stored spelling; any other text stays as it is) and the reason code a
    // whole number, as a row set reads them. Made with its key, or found by it, in one step.
    const auto day = [](const QString& column) { return storedMomentSql(QStringLiteral("s.") + column); };
    const QString upsert = QStringLiteral(
        "INSERT INTO main.LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
        "CERTIFICATE_NUMBER, NUM_RECORD, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, LAST_IMPORT_DATE, PY_REASON_CODE, "
        "PY_CORRECTION_NOTE, PY_FORMS_CORRECTED%1) SELECT l.year, l.period, l.county, l.district, l.school, l.form_no, "
        "tv_import_made(l.idx, 0), tv_import_made(l.idx, 1), %2, %3, ?3, CASE WHEN typeof(s.PY_REASON_CODE) = 'real' THEN "
        "CAST(s.PY_REASON_CODE AS INTEGER) ELSE s.PY_REASON_CODE END, s.PY_CORRECTION_NOTE, "
        "%7%4 FROM temp.tv_import_rows l JOIN tv_file.LEA_FORMS_STATUS s ON s.FISCAL_YEAR = l.year AND "
        "s.PERIOD_ID = l.period AND s.COUNTY_ID = l.county AND s.SCHOOL_DISTRICT_ID = l.district AND s.SCHOOL_ID = l.school "
        "AND s.FORM_NO = l.form_no WHERE l.idx >= ?1 AND l.idx < ?2 AND l.has AND %5 ORDER BY l.idx ON CONFLICT "
        "(FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO) DO UPDATE SET CERTIFICATE_NUMBER = "
        "excluded.CERTIFICATE_NUMBER, NUM_RECORD = excluded.NUM_RECORD, LAST_EDIT_CHECK_DATE = "
        "excluded.LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE = excluded.LAST_MODIFIED_DATE, LAST_IMPORT_DATE = "
        "coalesce(CASE WHEN LEA_FORMS_STATUS.LAST_EXPORT_DATE >= excluded.LAST_IMPORT_DATE THEN strftime("
        "'%Y-%m-%dT%H:%M:%S', LEA_FORMS_STATUS.LAST_EXPORT_DATE, '+1 second') END, excluded.LAST_IMPORT_DATE), PY_REASON_CODE = excluded.PY_REASON_CODE, PY_CORRECTION_NOTE = "
        "excluded.PY_CORRECTION_NOTE, PY_FORMS_CORRECTED = excluded.PY_FORMS_CORRECTED%6")
        // The mark as the one reading stores it, whatever the file spelled.
        .replace(QLatin1String("%7"), tv::storedMarkSql(QStringLiteral("s.PY_FORMS_CORRECTED")));
    // The certificate and count of the rows now held, of each import row of the group, made
    // inside the write's transaction, for the statements that write them.
    const MadeRows made(working, g, certificates(working, QStringLiteral("main"), rows, g.first, g.end));
    const QVariantList params{g.first, g.end, isoDateText(importTime)};
    const bool merged = formClass(rows[g.first].group) == 2;
    // Every row takes the file's dates and no errors...
    working.execute(upsert.arg(QStringLiteral(", NUM_ERROR, NUM_WARNING"), day(QStringLiteral("LAST_EDIT_CHECK_DATE")),
                               day(QStringLiteral("LAST_MODIFIED_DATE")), QStringLiteral(", 0, 0"),
                               merged ? QStringLiteral("NOT tv_import_made(l.idx, 2)") : QStringLiteral("1"),
                               QStringLiteral(", NUM_ERROR = 0, NUM_WARNING = 0")),
                    params);
    // ...but a merged form's row with rows here before: modified now, to be checked again, its
    // error counts kept. Each such row checked here, or checked in the file and changed by it, is
    // named: the same file imported again changes no row and clears no check.
    if (!merged)
        return;
    g.cleared = tv::exchange::clearedChecks(
        working,
        QStringLiteral("SELECT l.district, l.school, l.year, l.period, l.form_no FROM temp.tv_import_rows l JOIN "
                       "tv_file.LEA_FORMS_STATUS s ON s.FISCAL_YEAR = l.year "
                       "AND s.PERIOD_ID = l.period AND s.COUNTY_ID = l.county AND s.SCHOOL_DISTRICT_ID = l.district AND "
                       "s.SCHOOL_ID = l.school AND s.FORM_NO = l.form_no LEFT JOIN main.LEA_FORMS_STATUS w ON "
                       "w.FISCAL_YEAR = l.year AND w.PERIOD_ID = l.period AND w.COUNTY_ID = l.county AND "
                       "w.SCHOOL_DISTRICT_ID = l.district AND w.SCHOOL_ID = l.school AND w.FORM_NO = l.form_no WHERE "
                       "l.idx >= ?1 AND l.idx < ?2 AND l.has AND tv_import_made(l.idx, 2) AND (w.LAST_EDIT_CHECK_DATE IS NOT "
                       "NULL OR (s.LAST_EDIT_CHECK_DATE IS NOT NULL AND NOT (w.CERTIFICATE_NUMBER IS tv_import_made(l.idx, 0) "
                       "AND w.NUM_RECORD IS tv_import_made(l.idx, 1))))"),
        {g.first, g.end},
        QStringLiteral("the file's rows were merged with the rows held here, so its edit check was cleared: no check "
                       "has read them together."));
    working.execute(upsert.arg(QString(), QStringLiteral("NULL"), QStringLiteral("?3"), QString(),
                               QStringLiteral("tv_import_made(l.idx, 2)"), QString()),
                    params);
}

// The form notes of the LEAs written, where the file holds one; a note held here otherwise stays.
void writeNotes(Connection& working, const ImportGroup& g)
{
    if (!fileHolds(working, QStringLiteral("VELK_FORM_NOTES")))
        return;
    const auto lea = [](const QString& n) {
        return QStringLiteral("%1.FISCAL_YEAR = l.year AND %1.PERIOD_ID = l.period AND %1.COUNTY_ID = l.county AND "
                              "%1.SCHOOL_DISTRICT_ID = l.district AND %1.SCHOOL_ID = l.school AND ")
                   .arg(n)
               + formNoteNameMatches(n + QStringLiteral(".FOrm_Name"), QStringLiteral("l.grp"));
    };
    const QString written = QStringLiteral("l.idx >= ?1 AND l.idx < ?2 AND l.has");
    const QString note = QStringLiteral("(SELECT f.FORM_NOTE FROM tv_file.VELK_FORM_NOTES f WHERE %1 ORDER BY f.rowid LIMIT 1)")
                             .arg(lea(QStringLiteral("f")));
    working.execute(QStringLiteral("UPDATE main.VELK_FORM_NOTES AS w SET FORM_NOTE = (SELECT %1 FROM temp.tv_import_rows l "
                                   "WHERE %2 AND %3) WHERE EXISTS (SELECT 1 FROM temp.tv_import_rows l WHERE %2 AND %3 AND "
                                   "EXISTS (SELECT 1 FROM tv_file.VELK_FORM_NOTES f WHERE %4))")
                        .arg(note, written, lea(QStringLiteral("w")), lea(QStringLiteral("f"))),
                    {g.first, g.end});
    working.execute(QStringLiteral("INSERT INTO main.VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, "
                                   "SCHOOL_ID, FOrm_Name, FORM_NOTE) SELECT l.year, l.period, l.county, l.district, l.school, "
                                   "l.grp, %1 FROM temp.tv_import_rows l WHERE %2 AND EXISTS (SELECT 1 FROM "
                                   "tv_file.VELK_FORM_NOTES f WHERE %3) AND NOT EXISTS (SELECT 1 FROM main.VELK_FORM_NOTES w "
                                   "WHERE %4)")
                        .arg(note, written, lea(QStringLiteral("f")), lea(QStringLiteral("w"))),
                    {g.first, g.end});
}

} // namespace

QString storedMomentSql(const QString& value)
{
    // A moment spelt as the database stores it is the text strftime makes of it, so only the other
    // spellings are reckoned.
    return QStringLiteral("CASE WHEN tv_import_stored_moment(%1) THEN %1 ELSE coalesce(strftime('%Y-%m-%dT%H:%M:%S', %1), "
                          "%1) END")
        .arg(value);
}

// The forms that depend on the group's form lose their check on every matching status row of
// an LEA written, whatever school or period the row is of; each row whose check was there is
// named, read from the statement that clears it.
void resetDependentForms(Connection& working, const ImportGroup& g, QString& log)
{
    log += tv::exchange::clearDependentChecks(working, g.name.toUpper(), g.display,
                                              QStringLiteral("l.idx >= ?1 AND l.idx < ?2 AND l.has"), {g.first, g.end});
}

namespace {

// LEA answers, county model and contacts, of LEAs in the logon's scope; each row left out is
// named in the log.
void importSideTables(Connection& working, LogonRules& rules, const RunContext& ctx, QString& log)
{
    struct Side {
        const char* table;
        QStringList keys, data;
    };
    const QStringList lea{"county_id", "school_district_id", "school_id", "FISCAL_YEAR", "PERIOD_ID"};
    const QVector<Side> sides{
        {"VelkLeaNotes",
         lea + QStringList{"Type"},
         {"SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn1Comments", "Qn2", "Qn2Comments", "Qn3", "Qn3Comments", "Qn4",
          "Qn4Comments"}},
        {"CountyModel", lea, {"FundingModel"}},
        {"ImportContactInfo", lea, {"SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "CERTIFIED_DATE", "CONTACT", "PHONE", "FAX", "EMAIL"}},
    };
    for (const Side& side : sides) {
        const QString table = working.canonicalTable(QLatin1String(side.table));
        const bool contacts = QLatin1String(side.table) == QLatin1String("ImportContactInfo");
        if (table.isEmpty() || !fileHolds(working, QLatin1String(side.table)))
            continue;
        const QStringList& data = side.data;
        QStringList keyTerms, sets;
        for (const QString& k : side.keys)
            keyTerms << quoteIdentifier(k) + QStringLiteral(" = ?");
        for (const QString& d : data)
            sets << quoteIdentifier(d) + QStringLiteral(" = ?");
        PreparedStatement make(working, QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) VALUES (%3)")
                                            .arg(quoteIdentifier(table), keyList(side.keys),
                                                 QStringList(side.keys.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
        PreparedStatement update(working, QStringLiteral("UPDATE main.%1 SET %2 WHERE %3")
                                              .arg(quoteIdentifier(table), sets.join(QStringLiteral(", ")),
                                                   keyTerms.join(QStringLiteral(" AND "))));
        PreparedStatement read(working, QStringLiteral("SELECT %1 FROM tv_file.%2")
                                            .arg(keyList(side.keys + data), quoteIdentifier(QLatin1String(side.table))));
        QVector<QVariantList> rows;
        read.forEachRow({}, [&](const QVariantList& v) { rows.append(v); });
        for (const QVariantList& v : rows) {
            const qint64 county = v[0].toLongLong(), district = v[1].toLongLong(), school = v[2].toLongLong();
            const char* why = nullptr;
            if (contacts && ctx.logonUserGroup == 7)
                why = "a county auditor takes no contacts";
            else if (!rules.inScope(county, district, school))
                why = "an LEA outside the logon's scope";
            else if (contacts && ((ctx.logonUserGroup == 2 && county != ctx.countyId)
                                  || (ctx.logonUserGroup == 3 && district != ctx.districtId)
                                  || (ctx.logonUserGroup == 4 && school != ctx.schoolId)))
                why = "a contact of another LEA than the logon's";
            if (why) {
                log += QStringLiteral("Left out: %1, row %2: %3\r\n")
                           .arg(QLatin1String(side.table), rowKeyText(side.keys, v.mid(0, side.keys.size())),
                                QLatin1String(why));
                continue;
            }
            QVariantList values;
            for (const QVariant& x : v)
                values << toStorage(x);
            const QVariantList key = values.mid(0, side.keys.size());
            make.execute(key);
            update.execute(values.mid(side.keys.size()) + key);
        }
    }
}

} // namespace

int formClass(const QString& formName)
{
    static const QStringList two{"ATT_SD_BS",     "BRL_SD_NSCHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA",
                                  "CS_BA",         "ATT_CS_BG_U",      "ROCPSCHOOL",      "ATTCSBGCOE",
                                  "INFANTFUNDING", "SECOSTPOOL",       "SPEDTAXALLOC",    "SELPAADAALLOC",
                                  "ATTCOECHCCSE",  "ATTCOE",           "SENPSLCI"};
    static const QStringList three{"ATT_SD",         "ATT_SD_SUPP", "ATT_CS_RL",     "SCICS", "CHARTERREVENUELIMITK12",
                                   "HIGHRISKYOUTH", "SE_ROZER_ROCPH"};
    const QString upper = formName.toUpper();
    if (two.contains(upper))
        return 2;
    if (three.contains(upper))
        return 3;
    return 1;
}

namespace {

// The first import row of the group, of an LEA the file holds rows of, whose LEA holds rows here
// (replaced forms: any working row of the LEA, as the look-up of the stored rows found them;
// merged forms: a row of a key the file holds), or -1.
int firstStored(Connection& working, const ImportGroup& g, const QVector<ImportRow>& rows)
{
    const ImportRow& head = rows[g.first];
    if (formClass(head.group) != 2) {
        for (int i = g.first; i < g.end; ++i)
            if (g.asked.value(i).own > 0)
                return i;
        return -1;
    }
    const QString table = quoteIdentifier(head.table);
    const QVariant first = working.scalar(
        QStringLiteral("SELECT idx FROM temp.tv_import_rows l WHERE idx >= ? AND idx < ? AND has AND EXISTS (SELECT 1 FROM "
                       "tv_file.%1 f JOIN main.%1 w ON %3 WHERE %2) ORDER BY idx LIMIT 1")
            .arg(table, leaMatch(head.upper, QStringLiteral("f"), QStringLiteral("l")),
                 sameKey(working.primaryKey(head.table), QStringLiteral("w"), QStringLiteral("f"))),
        {g.first, g.end});
    return first.isValid() ? first.toInt() : -1;
}

// Every value of the rows each import row of the group (of an LEA the file holds rows of) finds
// here, in the form's table and its child tables, by import row.
QHash<int, StoredRows> storedRows(Connection& working, const ImportGroup& g, const QVector<ImportRow>& rows)
{
    const ImportRow& head = rows[g.first];
    QVector<QPair<QString, QString>> tables{{head.table, leaMatch(head.upper, QStringLiteral("w"), QStringLiteral("l"))}};
    for (const ChildTable& child : childTables(head.upper))
        if (const QString table = working.canonicalTable(child.table); !table.isEmpty())
            tables.append({table, childMatch(head.upper, child, QStringLiteral("w"), QStringLiteral("l"))});
    QHash<int, StoredRows> out;
    for (const auto& [table, match] : tables) {
        const bool own = table == tables.first().first;
        RowRead read(working, QStringLiteral("SELECT l.idx, w.* FROM temp.tv_import_rows l JOIN main.%1 w ON %2 WHERE "
                                             "l.idx >= ?1 AND l.idx < ?2 AND l.has")
                                  .arg(quoteIdentifier(table), match));
        sqlite3_stmt* stmt = read.statement();
        sqlite3_bind_int(stmt, 1, g.first);
        sqlite3_bind_int(stmt, 2, g.end);
        const int columns = sqlite3_column_count(stmt);
        while (read.next()) {
            // FNV-1a over each value's kind and bytes, spread by a final mix; the rows' digests are
            // summed, so their order does not count.
            quint64 h = 14695981039346656037ULL;
            const auto feed = [&h](const void* data, int n) {
                for (int i = 0; i < n; ++i)
                    h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ULL;
            };
            for (int i = 1; i < columns; ++i) {
                const unsigned char kind = static_cast<unsigned char>(sqlite3_column_type(stmt, i));
                feed(&kind, 1);
                if (kind == SQLITE_INTEGER) {
                    const sqlite3_int64 v = sqlite3_column_int64(stmt, i);
                    feed(&v, sizeof v);
                } else if (kind == SQLITE_FLOAT) {
                    const double v = sqlite3_column_double(stmt, i);
                    feed(&v, sizeof v);
                } else if (kind != SQLITE_NULL) {
                    const void* bytes = sqlite3_column_blob(stmt, i);
                    const int n = sqlite3_column_bytes(stmt, i);
                    feed(&n, sizeof n);
                    feed(bytes, n);
                }
            }
            h ^= h >> 33;
            h *= 0xff51afd7ed558ccdULL;
            h ^= h >> 33;
            StoredRows& lea = out[sqlite3_column_int(stmt, 0)];
            ++lea.rows;
            lea.own += own;
            lea.digest += h;
        }
    }
    return out;
}

// What each question rested on holds still: every stored row of the LEAs asked about is as it
// was, and none has come where none was. Otherwise the rows another program stored, changed or
// removed since would be overwritten, or written beside, without the question they were owed.
void checkStillAsLookedUp(Connection& working, const QVector<ImportRow>& rows, const QVector<ImportGroup>& groups)
{
    for (const ImportGroup& g : groups) {
        if (!g.write)
            continue;
        const QHash<int, StoredRows> now = storedRows(working, g, rows);
        for (int i = g.first; i < g.end; ++i) {
            const StoredRows then = g.asked.value(i);
            if (now.value(i) == then)
                continue;
            const ImportRow& row = rows[i];
            const QString lea = QStringLiteral("%1, LEA %2: ").arg(row.group, cdsCode(row.district, row.school));
            throw Refusal(lea + (then.rows == 0 ? QStringLiteral("A row of this LEA was stored by someone else while the "
                                                                 "questions were asked; nothing was imported.")
                                                : QStringLiteral("The stored rows of this LEA were changed by someone else "
                                                                 "while the questions were asked; nothing was imported.")));
        }
    }
}

} // namespace

void lookUp(Connection& working, ImportGroup& g, const QVector<ImportRow>& rows)
{
    g.asked = storedRows(working, g, rows);
    g.stored = firstStored(working, g, rows);
}

void writeImport(Connection& working, LogonRules& rules, const RunContext& ctx, const QVector<ImportRow>& rows,
                 QVector<ImportGroup>& groups, const QDateTime& importTime, QString& log,
                 const std::function<void(const QString&)>& stage)
{
    addStoredMomentFunction(working.handle());
    Transaction tx(working);
    checkStillAsLookedUp(working, rows, groups);
    for (ImportGroup& g : groups) {
        const ImportRow& head = rows[g.first];
        Covering covering;
        if (g.write) {
            covering = coveringGroups(working, ctx, rows, g.first, g.end,
                                      QStringLiteral("tv_file.") + quoteIdentifier(head.table));
            const bool replaced = formClass(head.group) != 2;
            copyTable(working, head.table, [&](const QString& r) { return leaMatch(head.upper, r, QStringLiteral("l")); },
                      replaced, g, g.copied,
                      g.overwritten, g.removed);
            for (const ChildTable& child : childTables(head.upper)) {
                const QString table = working.canonicalTable(child.table);
                if (table.isEmpty())
                    continue;
                int copied = 0, overwritten = 0;
                copyTable(working, table,
                          [&](const QString& r) { return childMatch(head.upper, child, r, QStringLiteral("l")); },
                          replaced, g, child.counted ? g.copied : copied, child.counted ? g.overwritten : overwritten, g.removed);
            }
            writeStatus(working, rows, g, importTime);
            writeNotes(working, g);
        }
        log += QStringLiteral("Import Group: ") + g.display + QStringLiteral("\r\n");
        // A certified LEA the file holds no rows of is not taken, and the log says so.
        Recordset empty = working.query(QStringLiteral("SELECT district, school, idx FROM temp.tv_import_rows WHERE idx >= ? AND "
                                                       "idx < ? AND NOT has ORDER BY idx"),
                                        {g.first, g.end});
        for (int r = 0; r < empty.storedRowCount(); ++r)
            log += QStringLiteral("\tLEA %1: %2\r\n")
                       .arg(cdsCode(empty.storedValue(r, 0).toLongLong(), empty.storedValue(r, 1).toLongLong()),
                            g.leftOut.value(empty.storedValue(r, 2).toInt(),
                                            QStringLiteral("Not Imported, the file holds its status row but none of its "
                                                           "rows.")));
        if (g.copied == 0 && g.overwritten == 0)
            log += QStringLiteral("\tProgram Skipped.\r\n");
        log += QStringLiteral("\tNumber of Records Copied = ") + QString::number(g.copied) + QStringLiteral("\r\n");
        log += QStringLiteral("\tNumber of Records Overwritten = ") + QString::number(g.overwritten) + QStringLiteral("\r\n");
        for (const QString& gone : g.removed)
            log += QStringLiteral("\tRecord Removed: ") + gone + QStringLiteral("\r\n");
        log += staleCoveringGroups(working, ctx, covering, g.display);
        log += QStringLiteral("\r\n");
        stage(QStringLiteral("group"));
    }
    // After every group, so that a dependent form imported as well loses its check too.
    for (const ImportGroup& g : groups)
        if (g.write) {
            log += g.cleared;
            resetDependentForms(working, g, log);
        }
    stage(QStringLiteral("resets"));
    importSideTables(working, rules, ctx, log);
    stage(QStringLiteral("notes"));
    stage(QStringLiteral("commit"));
    tx.commit();
}

} // namespace tv::import
