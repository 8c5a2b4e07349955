#include "exchange/LatestData.h"

#include "core/CsvFile.h"
#include "exchange/ColumnValue.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QDateTime>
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
        return true;
    }

    Connection& m_connection;
    csv::Reader m_reader;
    // Stable addresses: a QVector of tables would move them as it grows.
    std::list<TableInfo> m_tables;
};

void writeRow(Connection& connection, const TableInfo& table, const Row& row)
{
    QStringList where;
    QVariantList keyValues;
    QStringList names;
    QStringList marks;
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < table.columns.size(); ++i) {
        const Column& column = table.columns[i];
        const QVariant& value = row.values[i];
        if (column.key) {
            // Stored keys are matched without their surrounding blanks, as the file's are.
            const bool text = value.typeId() == QMetaType::QString;
            where << (text ? QStringLiteral("TRIM(%1) = ?") : QStringLiteral("%1 = ?")).arg(quoteIdentifier(column.name));
            keyValues << (text ? QVariant(value.toString().trimmed()) : value);
        }
        if (value.isNull())
            continue;
        names << quoteIdentifier(column.name);
        marks << QStringLiteral("?");
        sets << quoteIdentifier(column.name) + QStringLiteral(" = ?");
        values << value;
    }
    const QString table_ = quoteIdentifier(table.name);
    const QString condition = where.join(QStringLiteral(" AND "));
    const bool stored =
        connection.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table_, condition), keyValues).toInt() > 0;
    if (stored)
        connection.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table_, sets.join(QStringLiteral(", ")), condition),
                           values + keyValues);
    else
        connection.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, names.join(QStringLiteral(", ")),
                                                                                 marks.join(QStringLiteral(", "))),
                           values);
}

} // namespace

const QStringList& latestDataTables()
{
    static const QStringList tables{QStringLiteral("qor_leas"), QStringLiteral("QorNps"), QStringLiteral("QorNpa"),
                                    QStringLiteral("QorLci")};
    return tables;
}

LatestDataResult loadLatestData(Connection& connection, const QByteArray& file)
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
    if (!result.loaded)
        return log + QStringLiteral("Line %1: ").arg(result.line) + result.reason + kLineEnd + kLineEnd
               + QStringLiteral("Import Aborted!");
    for (const QString& table : result.blocks)
        log += table + QStringLiteral(" Imported Successfully") + kLineEnd;
    return log + kLineEnd + QStringLiteral("Operation Completed.");
}

} // namespace tv::exchange
