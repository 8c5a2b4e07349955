/*
 * Stages the rows of one import in a temporary table, finds which of them share a key with a
 * stored row or with each other, and copies the accepted ones into the real table with one INSERT.
 * add() creates the stage on its first row; readStored() and hold() then take snapshots of stored
 * rows, and decide() records the answers. unchangedSinceAsked() and heldUnchanged() compare the
 * snapshots with the tables, so they must run before write(), whose own changes would look like
 * someone else's. A row is known throughout by its seq, counted from 0. While no row is staged,
 * m_insert is null and most methods return at once.
 */
#include "exchange/AsciiImportStage.h"

#include "exchange/AsciiImportShared.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"

#include <algorithm>

namespace tv::exchange {

using asciiImport::sameKeyValue;

AsciiImport::Stage::~Stage()
{
    // Outside every transaction: the temporary tables belong to this run alone.
    try {
        // IF EXISTS, since a run that ended early made only some of these. Nothing may be thrown
        // out of a destructor, hence the catch around both loops.
        for (const char* table : {"tv_ascii_rows", "tv_ascii_seen", "tv_ascii_skip", "tv_ascii_replace", "tv_ascii_leas"})
            m_run.m_c.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QLatin1String(table)));
        for (const Held& held : std::as_const(m_held))
            m_run.m_c.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(held.copy));
    } catch (const std::exception&) {
        // A connection that cannot drop its temporary tables drops them when it closes.
    }
}

// m_rows is both the count of rows so far and the seq of the row being added, so it is raised
// last: the insert and noteLea() both need the old value.
void AsciiImport::Stage::add(Row& row)
{
    if (!m_insert)
        open();
    // Filled in before the values are bound, so that the staged row carries it; the caller's row
    // is changed too.
    if (m_certIndex >= 0)
        row.values[m_certIndex] = m_run.certKey(m_run.m_main, row);
    // Marks 1 and 2 are seq and line, so value i belongs to mark i + 3.
    m_insert->bind(1, m_rows);
    m_insert->bind(2, qint64(row.line));
    // A row mostly repeats the values of the row before, which stay bound.
    const QVariant* values = row.values.constData();
    QVariant* bound = m_bound.data();
    for (int i = 0, n = int(row.values.size()); i < n; ++i) {
        // Before the first row, m_bound holds only invalid values, which would compare equal to an
        // empty field although nothing was bound yet; hence the test on m_rows.
        if (m_rows > 0 && sameKeyValue(bound[i], values[i]))
            continue;
        bound[i] = values[i];
        m_insert->bind(i + 3, values[i]);
    }
    m_insert->execute();
    noteLea(row.values);
    ++m_rows;
}

// Gives the questions their rows. If the file holds keys A, B, A and only B is stored, the answer
// is seq 0 (not stored), seq 1 (stored) and seq 2 (not stored). The tables and indexes are made
// without IF NOT EXISTS, so this runs once for a stage.
QVector<AsciiImport::Stage::Asked> AsciiImport::Stage::readStored()
{
    QVector<Asked> out;
    if (!m_insert)
        return out;
    Connection& c = m_run.m_c;
    // The file's keys are sorted once; the stored rows are walked, each looked for among them.
    // The checks hold every row to the logon's year, period and county, which lead most keys:
    // sorted last column first, keys mostly differ in the first column compared.
    QStringList sortedBy = m_keyMarks;
    // The order of the columns does not affect what the joins find, as they compare every key
    // column for equality.
    std::reverse(sortedBy.begin(), sortedBy.end());
    const QString sortedKey = sortedBy.join(QStringLiteral(", "));
    c.execute(QStringLiteral("CREATE INDEX temp.tv_ascii_rows_key ON tv_ascii_rows (%1)").arg(sortedKey));
    // DISTINCT because a stored row is joined once for each file row of its key. SQLite does not
    // reorder a CROSS JOIN, so the stored rows stay the outer loop and the staged ones are found
    // through the index.
    c.execute(QStringLiteral("CREATE TEMP TABLE tv_ascii_seen AS SELECT DISTINCT m.* FROM main.%1 m CROSS JOIN "
                             "temp.tv_ascii_rows r ON %2")
                  .arg(m_table, keyJoin(QStringLiteral("m"), QStringLiteral("r"))));
    // This copy has the table's own column names, not the marks. The index serves the lookups by
    // key here and in unchangedSinceAsked().
    c.execute(QStringLiteral("CREATE INDEX temp.tv_ascii_seen_key ON tv_ascii_seen (%1)").arg(m_keyColumns.join(QStringLiteral(", "))));
    const QString keys = prefixed(QStringLiteral("r"), m_keyMarks);
    // The rows whose key is stored, and those whose key the file repeats, by a grouped count.
    PreparedStatement asked(c, QStringLiteral("SELECT r.seq, r.line, %1, 1 FROM temp.tv_ascii_seen s CROSS JOIN temp.tv_ascii_rows r "
                                              "ON %2 UNION SELECT r.seq, r.line, %1, 0 FROM (SELECT %3 FROM temp.tv_ascii_rows GROUP BY %3 "
                                              "HAVING count(*) > 1) a CROSS JOIN temp.tv_ascii_rows r ON %4 ORDER BY 1")
                                   .arg(keys, keyJoin(QStringLiteral("s"), QStringLiteral("r")), sortedKey,
                                        keyJoin(QStringLiteral("a"), QStringLiteral("r"))));
    // ORDER BY 1 sorts by seq, so the two answers for one row are neighbours and comparing with
    // the last entry is enough.
    asked.forEachRow({}, [&](const QVariantList& row) {
        const qint64 seq = row[0].toLongLong();
        const bool stored = row.last().toLongLong() != 0;
        // A row both stored and repeated comes twice: once is enough, as stored.
        if (!out.isEmpty() && out.last().seq == seq) {
            out.last().stored = out.last().stored || stored;
            return;
        }
        // The answer is seq, line, the key columns, then the flag: with a key of three columns,
        // the key is row[2] to row[4] and the flag row[5].
        out << Asked{seq, int(row[1].toLongLong()), row.mid(2, m_keyColumns.size()), stored};
    });
    return out;
}

// Both tables are made even when their lists are empty, because write() and writtenLeas() name
// them in their SQL. A limit of 5 lets rows 0 to 4 through.
void AsciiImport::Stage::decide(const QVector<qint64>& skip, const QVector<QVariantList>& replace, qint64 limit)
{
    Connection& c = m_run.m_c;
    m_limit = limit;
    c.execute(QStringLiteral("CREATE TEMP TABLE tv_ascii_skip (seq INTEGER PRIMARY KEY)"));
    PreparedStatement skipped(c, QStringLiteral("INSERT INTO temp.tv_ascii_skip VALUES (?)"));
    for (qint64 seq : skip)
        skipped.execute({seq});
    c.execute(QStringLiteral("CREATE TEMP TABLE tv_ascii_replace (%1)").arg(m_keyMarks.join(QStringLiteral(", "))));
    // One mark is written out and the rest repeated: three key columns give "?, ?, ?".
    PreparedStatement replaced(c, QStringLiteral("INSERT INTO temp.tv_ascii_replace VALUES (?%1)")
                                      .arg(QStringLiteral(", ?").repeated(m_keyMarks.size() - 1)));
    for (const QVariantList& key : replace)
        replaced.execute(key);
}

// Looks in both directions: first for snapshot rows that no longer exist unaltered, then for
// stored rows that the snapshot lacks. Each query reports the earliest file row concerned.
bool AsciiImport::Stage::unchangedSinceAsked()
{
    if (!m_insert)
        return true;
    Connection& c = m_run.m_c;
    QStringList same;
    // IS and not =, because NULL = NULL is not true in SQL and an untouched row with an empty
    // column would count as changed.
    for (const QString& column : m_allColumns)
        same << QStringLiteral("m.%1 IS s.%1").arg(column);
    const QVariant changed = c.scalar(
        QStringLiteral("SELECT r.line FROM temp.tv_ascii_seen s CROSS JOIN temp.tv_ascii_rows r ON %1 WHERE NOT EXISTS "
                       "(SELECT 1 FROM main.%2 m WHERE %3) ORDER BY r.seq LIMIT 1")
            .arg(keyJoin(QStringLiteral("s"), QStringLiteral("r")), m_table, same.join(QStringLiteral(" AND "))));
    if (changed.isValid())
        return changedMeanwhile(changed.toInt(), QStringLiteral("The stored row of this line's key was changed by someone "
                                                                "else while the questions were asked; nothing was imported."));
    // Only rows below the limit matter here, as later ones are not written. Keys that the snapshot
    // does hold were dealt with by the first query.
    const QVariant appeared = c.scalar(
        QStringLiteral("SELECT r.line FROM main.%1 m CROSS JOIN temp.tv_ascii_rows r ON %2 WHERE r.seq < ? AND NOT EXISTS "
                       "(SELECT 1 FROM temp.tv_ascii_seen s WHERE %3) ORDER BY r.seq LIMIT 1")
            .arg(m_table, keyJoin(QStringLiteral("m"), QStringLiteral("r")), keyJoin(QStringLiteral("s"), QStringLiteral("r"))),
        {m_limit});
    if (appeared.isValid())
        return changedMeanwhile(appeared.toInt(), QStringLiteral("A row of this line's key was stored by someone else while "
                                                                 "the questions were asked; nothing was imported."));
    return true;
}

void AsciiImport::Stage::hold(const QString& table, bool bySchool)
{
    if (!m_insert)
        return;
    Connection& c = m_run.m_c;
    // The LEA list is written once, for the first table held, and shared by the later ones. All
    // rows must therefore be staged before the first call.
    if (m_held.isEmpty()) {
        c.execute(QStringLiteral("DROP TABLE IF EXISTS temp.tv_ascii_leas"));
        c.execute(QStringLiteral("CREATE TEMP TABLE tv_ascii_leas (seq INTEGER, county INTEGER, district INTEGER, school "
                                 "INTEGER)"));
        PreparedStatement lea(c, QStringLiteral("INSERT INTO temp.tv_ascii_leas VALUES (?, ?, ?, ?)"));
        for (const FileLea& l : std::as_const(m_leas))
            lea.execute({l.firstSeq, l.lea.county, l.lea.district, l.lea.school});
    }
    Held held;
    held.name = table;
    held.table = quoteIdentifier(table);
    // Numbered by the tables held so far: tv_ascii_held0, then tv_ascii_held1.
    held.copy = QStringLiteral("tv_ascii_held%1").arg(m_held.size());
    // The condition is kept as text so that heldUnchanged() can run exactly the SELECT that made
    // the copy.
    held.match = QStringLiteral("m.FISCAL_YEAR = %1 AND m.PERIOD_ID = %2 AND m.COUNTY_ID = l.county AND "
                                "m.SCHOOL_DISTRICT_ID = l.district")
                     .arg(m_run.m_ctx.reportYear)
                     .arg(m_run.m_ctx.reportPeriod);
    if (bySchool)
        held.match += QStringLiteral(" AND m.SCHOOL_ID = l.school");
    c.execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(held.copy));
    c.execute(QStringLiteral("CREATE TEMP TABLE %1 AS %2").arg(held.copy, heldRows(held)));
    m_held << held;
}

// Tags each stored row with the seq of its LEA's first file row, which later leads back to a line
// of the file. The snapshot and the comparison both use this text, so their columns agree in
// number and order, as EXCEPT requires.
QString AsciiImport::Stage::heldRows(const Held& held) const
{
    return QStringLiteral("SELECT l.seq AS tv_lea, m.* FROM temp.tv_ascii_leas l CROSS JOIN main.%1 m ON %2")
        .arg(held.table, held.match);
}

bool AsciiImport::Stage::heldUnchanged()
{
    Connection& c = m_run.m_c;
    // EXCEPT treats two NULLs as equal, so empty columns need no special care. An altered row
    // turns up in both halves, a deleted one in the first, a new one in the second. The lowest
    // tv_lea is the LEA the file names first.
    for (const Held& held : std::as_const(m_held)) {
        // Rows held that are not stored as they were, and rows stored that were not held.
        const QVariant lea = c.scalar(QStringLiteral("SELECT tv_lea FROM (SELECT * FROM temp.%1 EXCEPT %2) UNION ALL SELECT "
                                                     "tv_lea FROM (%2 EXCEPT SELECT * FROM temp.%1) ORDER BY 1 LIMIT 1")
                                          .arg(held.copy, heldRows(held)));
        if (!lea.isValid())
            continue;
        const QVariant line = c.scalar(QStringLiteral("SELECT line FROM temp.tv_ascii_rows WHERE seq = ?"), {lea});
        return changedMeanwhile(line.toInt(), QStringLiteral("The stored rows of %1 of this line's LEA were changed by "
                                                             "someone else while the questions were asked; nothing was "
                                                             "imported.")
                                                  .arg(held.name));
    }
    return true;
}

// The flag sets this refusal apart from others made through refuse(). The result is always false,
// so that a check can return it directly.
bool AsciiImport::Stage::changedMeanwhile(int line, const QString& reason)
{
    m_run.refuse(line, reason);
    m_run.m_changedMeanwhile = true;
    return false;
}

void AsciiImport::Stage::write()
{
    if (!m_insert)
        return;
    Connection& c = m_run.m_c;
    // The replaced rows must go first, or the insert would meet their keys. Deleting by rowid
    // requires that the table has one.
    c.execute(QStringLiteral("DELETE FROM main.%1 WHERE rowid IN (SELECT m.rowid FROM temp.tv_ascii_replace a CROSS JOIN main.%1 m "
                             "ON %2)")
                  .arg(m_table, keyJoin(QStringLiteral("m"), QStringLiteral("a"))));
    // Column names and marks are parallel lists, so v0 goes to the first column, v1 to the second
    // and so on.
    c.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM temp.tv_ascii_rows WHERE seq < ? AND seq NOT IN (SELECT "
                             "seq FROM temp.tv_ascii_skip) ORDER BY seq")
                  .arg(m_table, m_allColumns.join(QStringLiteral(", ")), m_marks.join(QStringLiteral(", "))),
              {m_limit});
}

// Covers every staged row, including those skipped or beyond the limit.
QString AsciiImport::Stage::rowsAsTable() const
{
    QStringList named;
    for (int i = 0; i < m_marks.size(); ++i)
        named << m_marks[i] + QStringLiteral(" AS ") + m_allColumns[i];
    return QStringLiteral("(SELECT %1 FROM temp.tv_ascii_rows)").arg(named.join(QStringLiteral(", ")));
}

QVector<AsciiImport::Stage::Lea> AsciiImport::Stage::writtenLeas()
{
    QVector<Lea> out;
    if (!m_insert)
        return out;
    QStringList lea;
    // A column the form lacks has index -1 and becomes "0 = ?", which holds because noteLea()
    // recorded 0 for it.
    for (int i : m_leaColumns)
        lea << (i < 0 ? QStringLiteral("0") : m_marks[i]) + QStringLiteral(" = ?");
    // From the LEA's first row on: mostly that row itself is written.
    PreparedStatement written(m_run.m_c, QStringLiteral("SELECT 1 FROM temp.tv_ascii_rows WHERE seq >= ? AND seq < ? AND %1 AND "
                                                        "seq NOT IN (SELECT seq FROM temp.tv_ascii_skip) LIMIT 1")
                                             .arg(lea.join(QStringLiteral(" AND "))));
    // An LEA whose rows were all skipped or lie from the limit on finds no row and is left out.
    // The values follow the order of the marks: first seq, limit, county, district, school.
    for (const FileLea& l : std::as_const(m_leas))
        if (written.hasRow({l.firstSeq, m_limit, l.lea.county, l.lea.district, l.lea.school}))
            out << l.lea;
    return out;
}

void AsciiImport::Stage::open()
{
    const Section& s = m_run.m_main;
    Connection& c = m_run.m_c;
    m_table = quoteIdentifier(s.table);
    // Naming the columns v0, v1, ... keeps a form's column from clashing with the stage's own seq
    // and line.
    for (int i = 0; i < s.columns.size(); ++i) {
        m_allColumns << quoteIdentifier(s.columns[i].name);
        m_marks << QStringLiteral("v%1").arg(i);
    }
    // m_keyColumns and m_keyMarks must stay parallel, since keyJoin() pairs them by position.
    for (const QString& k : c.primaryKey(s.table)) {
        m_keyColumns << quoteIdentifier(k);
        m_keyMarks << m_marks[m_run.columnIndex(s, k)];
    }
    m_certIndex = m_run.columnIndex(s, QStringLiteral("CERT_KEY"));
    for (const char* column : {"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"})
        m_leaColumns << m_run.columnIndex(s, QLatin1String(column));
    // Each column as the table declares it, so that values compare as the table's do.
    QStringList declared;
    const QVector<ColumnInfo> info = c.columns(s.table);
    for (int i = 0; i < m_marks.size(); ++i)
        declared << m_marks[i] + QLatin1Char(' ') + (i < info.size() ? info[i].declaredType : QString());
    c.execute(QStringLiteral("DROP TABLE IF EXISTS temp.tv_ascii_rows"));
    c.execute(QStringLiteral("CREATE TEMP TABLE tv_ascii_rows (seq INTEGER PRIMARY KEY, line, %1)").arg(declared.join(QStringLiteral(", "))));
    // Two marks for seq and line, then one for each column.
    m_insert = std::make_unique<PreparedStatement>(
        c, QStringLiteral("INSERT INTO temp.tv_ascii_rows VALUES (?, ?%1)").arg(QStringLiteral(", ?").repeated(m_marks.size())));
    m_bound.resize(m_marks.size());
}

// With a key made of columns A and C, the first and third of the table, keyJoin("m", "r") gives
// "m.A = r.v0 AND m.C = r.v2". A NULL never equals anything, so a row with a NULL in its key is
// found neither stored nor repeated.
QString AsciiImport::Stage::keyJoin(const QString& left, const QString& right) const
{
    const auto staged = [](const QString& alias) { return alias == QLatin1String("r") || alias == QLatin1String("a"); };
    QStringList terms;
    for (int k = 0; k < m_keyColumns.size(); ++k)
        terms << QStringLiteral("%1.%2 = %3.%4")
                     .arg(left, staged(left) ? m_keyMarks[k] : m_keyColumns[k], right,
                          staged(right) ? m_keyMarks[k] : m_keyColumns[k]);
    return terms.join(QStringLiteral(" AND "));
}

QString AsciiImport::Stage::prefixed(const QString& alias, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

// Records each LEA once with the seq of its first row. Rows of LEAs A, A, B, A give A with 0 and B
// with 2: the second row is caught by the comparison with the last entry, the fourth by the set.
void AsciiImport::Stage::noteLea(const QVariantList& values)
{
    const auto at = [&](int i) { return i < 0 ? qint64(0) : values[i].toLongLong(); };
    const Lea lea{at(m_leaColumns[0]), at(m_leaColumns[1]), at(m_leaColumns[2])};
    // A file mostly holds its LEAs' rows one after the other.
    if (!m_leas.isEmpty()) {
        const Lea& last = m_leas.last().lea;
        if (last.county == lea.county && last.district == lea.district && last.school == lea.school)
            return;
    }
    const QString key = leaKey(lea.county, lea.district, lea.school);
    if (!m_leaIndex.contains(key)) {
        m_leaIndex.insert(key);
        m_leas << FileLea{lea, m_rows};
    }
}

} // namespace tv::exchange
