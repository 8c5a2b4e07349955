#include "exchange/LatestData.h"

#include "core/CsvFile.h"
#include "exchange/ColumnValue.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QVariantList>
#include <QVector>
#include <cmath>
#include <list>

namespace tv::exchange {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
// A value longer than any column of the listed tables holds.
constexpr int kMaxField = 4096;

using Column = FileColumn;

struct TableInfo {
    QString name;
    QVector<Column> columns;
};

struct Row {
    int line = 0;
    QVariantList values;  // null: keep the stored value
};

struct Block {
    const TableInfo* table = nullptr;
    QVector<Row> rows;
};

struct Refusal {
    int line;
    QString reason;
};

bool emptyLine(const QStringList& fields)
{
    return fields.size() == 1 && fields[0].trimmed().isEmpty();
}

bool endLine(const QStringList& fields)
{
    return fields.size() == 2 && fields[0] == QLatin1String("End") && fields[1].trimmed().isEmpty();
}

// Reads and checks the whole file; the blocks to write, or the first refusal.
class Check {
public:
    Check(Connection& connection, const QByteArray& file) : m_connection(connection), m_reader(file, kMaxField) {}

    bool run(QVector<Block>& blocks, Refusal& refusal)
    {
        QStringList fields;
        if (!m_reader.next(fields))
            return refuse(refusal, 1, m_reader.failed() ? m_reader.error() : invalidFormat());
        if (emptyLine(fields))
            return refuse(refusal, 1, invalidFormat());
        enum class Expect { Heading, FirstData, Data } expect = Expect::Heading;
        bool ended = false;
        int endOfFile = 1;
        while (m_reader.next(fields)) {
            const int line = m_reader.line();
            endOfFile = line;
            if (emptyLine(fields)) {
                if (expect == Expect::FirstData)
                    return refuse(refusal, line, QStringLiteral("The block has no data lines."));
                expect = Expect::Heading;
                continue;
            }
            if (ended)
                return refuse(refusal, line, QStringLiteral("Text follows the end line \"End,\"."));
            if (fields.size() < 2)
                return refuse(refusal, line, invalidFormat());
            if (endLine(fields)) {
                if (expect == Expect::FirstData)
                    return refuse(refusal, line, QStringLiteral("The block has no data lines."));
                ended = true;
                continue;
            }
            const TableInfo* table = tableNamed(fields[0], line, refusal);
            if (!table)
                return false;
            if (expect == Expect::Heading) {
                blocks.append(Block{});
                expect = Expect::FirstData;
                continue;
            }
            Block& block = blocks.last();
            if (expect == Expect::FirstData)
                block.table = table;
            else if (block.table != table)
                return refuse(refusal, line,
                              QStringLiteral("A line of table %1 stands in the block of table %2.").arg(table->name, block.table->name));
            expect = Expect::Data;
            Row row;
            if (!readRow(*table, fields, line, row, refusal))
                return false;
            block.rows.append(row);
        }
        if (m_reader.failed())
            return refuse(refusal, m_reader.line(), m_reader.error());
        if (expect == Expect::FirstData)
            return refuse(refusal, endOfFile, QStringLiteral("The block has no data lines."));
        if (!ended || blocks.isEmpty())
            return refuse(refusal, endOfFile, invalidFormat());
        return true;
    }

private:
    static QString invalidFormat() { return QStringLiteral("Cannot process due to an Invalid File Format."); }

    static bool refuse(Refusal& refusal, int line, const QString& reason)
    {
        refusal = {line, reason};
        return false;
    }

    const TableInfo* tableNamed(const QString& name, int line, Refusal& refusal)
    {
        if (!latestDataTables().contains(name)) {
            const bool known = m_connection.tableExists(name);
            refuse(refusal, line, known ? name + QStringLiteral("  : Table Not Loaded by Get Latest")
                                        : name + QStringLiteral("  : TableName Not Available in the Database"));
            return nullptr;
        }
        for (const TableInfo& t : m_tables)
            if (t.name == name)
                return &t;
        if (!m_connection.tableExists(name)) {
            refuse(refusal, line, name + QStringLiteral("  : TableName Not Available in the Database"));
            return nullptr;
        }
        TableInfo info;
        info.name = name;
        for (const ColumnInfo& c : m_connection.columns(name))
            info.columns.append({c.name, fieldTypeFromDeclared(c.declaredType), declaredSize(c.declaredType),
                                 c.primaryKeyPosition > 0});
        m_tables.push_back(info);
        return &m_tables.back();
    }

    bool readRow(const TableInfo& table, const QStringList& fields, int line, Row& row, Refusal& refusal)
    {
        if (fields.size() - 1 != table.columns.size())
            return refuse(refusal, line,
                          QStringLiteral("Ascii File Do not match with the Columns in the table %1 (%2 values for %3 columns).")
                              .arg(table.name)
                              .arg(fields.size() - 1)
                              .arg(table.columns.size()));
        row.line = line;
        for (int i = 0; i < table.columns.size(); ++i) {
            const Column& column = table.columns[i];
            const QString& text = fields[i + 1];
            if (text.trimmed().isEmpty() && column.key)
                return refuse(refusal, line,
                              QStringLiteral("Improper Data Provided for Table %1. Import Failed: the key column %2 is empty.")
                                  .arg(table.name, column.name));
            if (text.isEmpty()) {
                row.values.append(QVariant());
                continue;
            }
            QString why;
            const QVariant value = columnValue(text, column, &why);
            if (!value.isValid())
                return refuse(refusal, line,
                              QStringLiteral("Improper Data Provided for Table %1. Import Failed: %2 for column %3.")
                                  .arg(table.name, why, column.name));
            row.values.append(value);
        }
        return meaningful(table, row, line, refusal);
    }

    // Values whose meaning the program relies on: a value of the right type but of no known
    // meaning (an LEA type the screens do not know, a period that is none) is refused too.
    bool meaningful(const TableInfo& table, const Row& row, int line, Refusal& refusal)
    {
        const auto value = [&](const char* column) {
            for (int i = 0; i < table.columns.size(); ++i)
                if (table.columns[i].name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                    return row.values[i];
            return QVariant();
        };
        const auto refused = [&](const char* column, const QString& why) {
            return refuse(refusal, line,
                          QStringLiteral("Improper Data Provided for Table %1. Import Failed: \"%2\" %3 for column %4.")
                              .arg(table.name, value(column).toString(), why, QLatin1String(column)));
        };
        const auto in = [&](const char* column, const QStringList& known) {
            const QVariant v = value(column);
            return v.isNull() || known.contains(v.toString().trimmed());
        };
        const QVariant year = value("FISCAL_YEAR");
        if (!year.isNull() && (year.toLongLong() < 1980 || year.toLongLong() > 2099))
            return refused("FISCAL_YEAR", QStringLiteral("is not a fiscal year"));
        if (table.name == QLatin1String("qor_leas")) {
            if (!in("LEA_TYPE", {"2", "3", "4", "5", "6"}))
                return refused("LEA_TYPE", QStringLiteral("is not a known LEA type (2 to 6)"));
            for (const char* grade : {"LOWEST_GRADE", "HIGHEST_GRADE"}) {
                const QVariant g = value(grade);
                if (!g.isNull() && (g.toLongLong() < 0 || g.toLongLong() > 12))
                    return refused(grade, QStringLiteral("is not a grade (0 to 12)"));
            }
            if (!in("CHARTER_ID", {"Y", "N"}))
                return refused("CHARTER_ID", QStringLiteral("is neither Y nor N"));
        }
        if (table.name == QLatin1String("ZAV_VELK_FORMS")) {
            const QVariant periods = value("REPORTING_PERIOD");
            if (!periods.isNull())
                for (const QString& period : periods.toString().split(QLatin1Char(',')))
                    if (!QStringList{"P-1", "P-2", "Annual"}.contains(period.trimmed()))
                        return refused("REPORTING_PERIOD", QStringLiteral("names a period other than P-1, P-2 and Annual"));
            if (!in("CATEGORY", {"A", "R", "T", "CA", "S"}))
                return refused("CATEGORY", QStringLiteral("is not a category of the catalogue"));
            for (const char* kind : {"COE", "SCHD", "CHARTER", "SELPA"})
                if (!in(kind, {"Y", "N", "S", "RS", "Ss1", "Ss2", "Ss3"}))
                    return refused(kind, QStringLiteral("is not an applicability of the catalogue"));
        }
        if (table.name == QLatin1String("VELK_FORM_GROUP_CERT") && !in("SNO", {"1", "2"}))
            return refused("SNO", QStringLiteral("is not a statement variant (1 or 2)"));
        if (table.name == QLatin1String("TABLE_INFO")) {
            const QVariant name = value("TABLE_NAME");
            if (!name.isNull() && !m_connection.tableExists(name.toString().trimmed()))
                return refused("TABLE_NAME", QStringLiteral("is not a table of the database"));
            if (!in("COLUMN_NO", {"A", "B", "C", "D"}))
                return refused("COLUMN_NO", QStringLiteral("is not a column letter of a layout"));
        }
        return true;
    }

    Connection& m_connection;
    csv::Reader m_reader;
    // Stable addresses: a QVector of tables would move them as it grows.
    std::list<TableInfo> m_tables;
};

// How a row of the file finds its stored row: every key column equal, text keys without their
// surrounding blanks, as the file's are.
struct KeyMatch {
    QString condition;
    QVariantList values;
};

KeyMatch keyMatch(const TableInfo& table, const Row& row)
{
    QStringList where;
    KeyMatch match;
    for (int i = 0; i < table.columns.size(); ++i) {
        const Column& column = table.columns[i];
        if (!column.key)
            continue;
        const QVariant& value = row.values[i];
        const bool text = value.typeId() == QMetaType::QString;
        where << (text ? QStringLiteral("TRIM(%1) = ?") : QStringLiteral("%1 = ?")).arg(quoteIdentifier(column.name));
        match.values << (text ? QVariant(value.toString().trimmed()) : value);
    }
    match.condition = where.join(QStringLiteral(" AND "));
    return match;
}

QString keyText(const KeyMatch& match)
{
    QStringList parts;
    for (const QVariant& v : match.values)
        parts << v.toString();
    return parts.join(QChar(0x1f));
}

void writeRow(Connection& connection, const TableInfo& table, const Row& row)
{
    const KeyMatch key = keyMatch(table, row);
    QStringList names;
    QStringList marks;
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < table.columns.size(); ++i) {
        const QVariant& value = row.values[i];
        if (value.isNull())
            continue;
        const QString name = quoteIdentifier(table.columns[i].name);
        names << name;
        marks << QStringLiteral("?");
        sets << name + QStringLiteral(" = ?");
        values << value;
    }
    const QString table_ = quoteIdentifier(table.name);
    const bool stored =
        connection.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table_, key.condition), key.values).toInt() > 0;
    if (stored)
        connection.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table_, sets.join(QStringLiteral(", ")), key.condition),
                           values + key.values);
    else
        connection.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, names.join(QStringLiteral(", ")),
                                                                                 marks.join(QStringLiteral(", "))),
                           values);
}

// What the file would change, table by table, found by reading the stored rows; the LEAs it
// adds, closes and changes by name, and the contacts who can no longer log on for a closed one.
class Summary {
public:
    explicit Summary(Connection& connection) : m_connection(connection) {}

    void run(const QVector<Block>& blocks)
    {
        // A row that several lines of the file name is counted once, as the load leaves it: the
        // values of a later line over those of an earlier one.
        QVector<std::pair<const TableInfo*, Row>> rows;
        QHash<QString, qsizetype> at;
        for (const Block& block : blocks) {
            for (const Row& row : block.rows) {
                const QString key = block.table->name + QChar(0x1e) + keyText(keyMatch(*block.table, row));
                const auto found = at.constFind(key);
                if (found == at.constEnd()) {
                    at.insert(key, rows.size());
                    rows.append({block.table, row});
                    continue;
                }
                QVariantList& merged = rows[*found].second.values;
                for (int i = 0; i < row.values.size(); ++i)
                    if (!row.values[i].isNull())
                        merged[i] = row.values[i];
            }
        }
        for (const auto& [table, row] : rows)
            count(*table, row);
    }

    QString text() const
    {
        QStringList lines;
        for (const QString& table : m_order) {
            const Tally& t = m_tallies[table];
            QStringList parts;
            if (table == QLatin1String("qor_leas")) {
                parts << QStringLiteral("%1 LEAs added").arg(t.added) << QStringLiteral("%1 closed").arg(t.special)
                      << QStringLiteral("%1 changed").arg(t.changed);
            } else if (table == QLatin1String("ZAV_VELK_FORMS")) {
                parts << QStringLiteral("%1 forms added").arg(t.added) << QStringLiteral("%1 renamed").arg(t.special)
                      << QStringLiteral("%1 changed").arg(t.changed);
            } else {
                parts << QStringLiteral("%1 rows added").arg(t.added) << QStringLiteral("%1 changed").arg(t.changed);
            }
            parts << QStringLiteral("%1 unchanged").arg(t.unchanged);
            lines << table + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
            if (table == QLatin1String("qor_leas")) {
                for (const auto& [caption, names] : {std::pair{"LEAs added", &m_added}, std::pair{"LEAs closed", &m_closed},
                                                     std::pair{"LEAs changed", &m_changed}})
                    if (!names->isEmpty())
                        lines << QStringLiteral("\t") + QLatin1String(caption) + QStringLiteral(": ") + listed(*names);
                if (!m_lockedOut.isEmpty())
                    lines << QStringLiteral("\tContacts who will no longer be able to log on for a closed LEA: ") + listed(m_lockedOut);
            }
        }
        return lines.join(QStringLiteral("\r\n"));
    }

private:
    struct Tally {
        int added = 0, changed = 0, special = 0, unchanged = 0;
    };

    // Up to 20 names, then how many more.
    static QString listed(const QStringList& names)
    {
        constexpr int kShown = 20;
        QString text = names.mid(0, kShown).join(QStringLiteral("; "));
        if (names.size() > kShown)
            text += QStringLiteral("; and %1 more").arg(names.size() - kShown);
        return text;
    }

    void count(const TableInfo& table, const Row& row)
    {
        if (!m_tallies.contains(table.name))
            m_order << table.name;
        Tally& tally = m_tallies[table.name];
        const KeyMatch key = keyMatch(table, row);
        const Recordset stored = m_connection.query(
            QStringLiteral("SELECT * FROM %1 WHERE %2 LIMIT 1").arg(quoteIdentifier(table.name), key.condition), key.values);
        if (stored.isEmpty()) {
            ++tally.added;
            if (table.name == QLatin1String("qor_leas"))
                m_added << leaNameOf(table, row);
            return;
        }
        const auto storedText = [&](const char* column) {
            const int f = stored.fieldIndex(QLatin1String(column));
            return f < 0 ? QString() : stored.storedValue(0, f).toString().trimmed();
        };
        const auto fileValue = [&](const char* column) {
            for (int i = 0; i < table.columns.size(); ++i)
                if (table.columns[i].name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                    return row.values[i];
            return QVariant();
        };
        bool changed = false;
        // An LEA as the summary names it: its codes and its name, as the file gives it or as stored.
        const auto leaName = [&] {
            const QVariant school = fileValue("SCHOOL_ID");
            const char* nameColumn = school.toLongLong() == 0 ? "SCHOOL_DISTRICT_NAME" : "SCHOOL_NAME";
            const QVariant given = fileValue(nameColumn);
            const QString name = given.isNull() ? storedText(nameColumn) : given.toString().trimmed();
            return QStringLiteral("%1-%2 %3").arg(fileValue("SCHOOL_DISTRICT_ID").toString(), school.toString(), name).trimmed();
        };
        for (int i = 0; i < table.columns.size() && !changed; ++i) {
            const QVariant& v = row.values[i];
            if (v.isNull())
                continue;
            const int f = stored.fieldIndex(table.columns[i].name);
            const QVariant was = f < 0 ? QVariant() : stored.storedValue(0, f);
            if (v.typeId() == QMetaType::Double || was.typeId() == QMetaType::Double)
                changed = was.isNull() || was.toDouble() != v.toDouble();
            else
                changed = was.isNull() || was.toString() != v.toString();
        }
        if (table.name == QLatin1String("qor_leas")) {
            const QVariant status = fileValue("STAT_TYPE");
            const bool closing = !status.isNull() && storedText("STAT_TYPE").compare(QLatin1String("OPEN"), Qt::CaseInsensitive) == 0
                                 && status.toString().trimmed().compare(QLatin1String("OPEN"), Qt::CaseInsensitive) != 0;
            if (closing) {
                // The file closes it: the contacts of that LEA lose their logon, and are named.
                const Recordset contacts = m_connection.query(
                    QStringLiteral("SELECT CONTACT FROM CONTACTS WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? "
                                   "AND (FISCAL_YEAR IS NULL OR FISCAL_YEAR = ?) ORDER BY CONTACT"),
                    {fileValue("COUNTY_ID"), fileValue("SCHOOL_DISTRICT_ID"), fileValue("SCHOOL_ID"), fileValue("FISCAL_YEAR")});
                const QString lea = leaName();
                for (int r = 0; r < contacts.storedRowCount(); ++r)
                    m_lockedOut << QStringLiteral("%1 (%2)").arg(contacts.storedValue(r, 0).toString().trimmed(), lea);
                m_closed << lea;
                ++tally.special;
                return;
            }
        }
        if (table.name == QLatin1String("ZAV_VELK_FORMS") && changed) {
            for (const char* name : {"FORM_NAME", "FORM_DISPLAY_NAME"}) {
                const QVariant v = fileValue(name);
                if (!v.isNull() && v.toString().trimmed() != storedText(name)) {
                    ++tally.special;
                    return;
                }
            }
        }
        if (changed) {
            ++tally.changed;
            if (table.name == QLatin1String("qor_leas"))
                m_changed << leaName();
        } else {
            ++tally.unchanged;
        }
    }

    // A new LEA's codes and name, as the file gives them.
    static QString leaNameOf(const TableInfo& table, const Row& row)
    {
        QHash<QString, QString> v;
        for (int i = 0; i < table.columns.size(); ++i)
            v.insert(table.columns[i].name.toUpper(), row.values[i].toString().trimmed());
        const QString school = v.value(QStringLiteral("SCHOOL_ID"));
        const QString name = v.value(school.toLongLong() == 0 ? QStringLiteral("SCHOOL_DISTRICT_NAME") : QStringLiteral("SCHOOL_NAME"));
        return QStringLiteral("%1-%2 %3").arg(v.value(QStringLiteral("SCHOOL_DISTRICT_ID")), school, name).trimmed();
    }

    Connection& m_connection;
    QStringList m_order;
    QHash<QString, Tally> m_tallies;
    QStringList m_added, m_closed, m_changed, m_lockedOut;  // of qor_leas
};

} // namespace

const QStringList& latestDataTables()
{
    static const QStringList tables{QStringLiteral("qor_leas"),       QStringLiteral("QorNps"),
                                    QStringLiteral("QorNpa"),         QStringLiteral("QorLci"),
                                    QStringLiteral("ZAV_VELK_FORMS"), QStringLiteral("VELK_FORM_GROUP_CERT"),
                                    QStringLiteral("TABLE_INFO"),     QStringLiteral("EdpNumber")};
    return tables;
}

LatestDataResult loadLatestData(Connection& connection, const QByteArray& file,
                                const std::function<bool(const QString& summary)>& confirm)
{
    LatestDataResult result;
    QVector<Block> blocks;
    Refusal refusal{0, {}};
    Check check(connection, file);
    if (!check.run(blocks, refusal)) {
        result.line = refusal.line;
        result.reason = refusal.reason;
        return result;
    }
    int line = 0;
    try {
        Summary summary(connection);
        summary.run(blocks);
        result.summary = summary.text();
        if (confirm && !confirm(result.summary)) {
            result.declined = true;
            return result;
        }
        Transaction transaction(connection);
        for (const Block& block : blocks) {
            for (const Row& row : block.rows) {
                line = row.line;
                writeRow(connection, *block.table, row);
            }
        }
        transaction.commit();
    } catch (const DbError& e) {
        result.line = line;
        result.reason = QStringLiteral("The database refused the line: ") + e.fullText();
        return result;
    }
    for (const Block& block : blocks)
        result.blocks << block.table->name;
    result.loaded = true;
    return result;
}

QString latestDataLog(const LatestDataResult& result, const QString& dateTime)
{
    QString log = QStringLiteral("Get Latest Process....") + kLineEnd + QStringLiteral("Date & Time: ") + dateTime
                  + kLineEnd + kLineEnd;
    if (!result.backup.isEmpty())
        log += result.backup + kLineEnd + kLineEnd;
    if (result.declined)
        return log + result.summary + kLineEnd + kLineEnd + QStringLiteral("The changes were not applied.") + kLineEnd
               + kLineEnd + QStringLiteral("Import Aborted!");
    if (!result.loaded)
        return log + QStringLiteral("Line %1: ").arg(result.line) + result.reason + kLineEnd + kLineEnd
               + QStringLiteral("Import Aborted!");
    if (!result.summary.isEmpty())
        log += result.summary + kLineEnd + kLineEnd;
    for (const QString& table : result.blocks)
        log += table + QStringLiteral(" Imported Successfully") + kLineEnd;
    return log + kLineEnd + QStringLiteral("Operation Completed.");
}

} // namespace tv::exchange
