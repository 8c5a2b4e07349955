#pragma once

#include "platform/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

namespace tv {

// Rows in levels, each row of a level carrying a chapter of rows of the next level: what a data
// shape gives (SHAPE ... COMPUTE ... BY, SHAPE ... APPEND ... RELATE), built from plain
// recordsets in memory. Level 0 is the top; the chapter of a level is named ("Command1").
// Levels only grow by grouping or relating; the rows themselves are read-only.
class ShapedRecordset {
public:
    ShapedRecordset() = default;
    // One level holding the recordset's visible rows, in their order.
    explicit ShapedRecordset(const Recordset& rows);

    int depth() const { return int(m_levels.size()); }
    bool isEmpty() const { return m_levels.empty() || m_levels.front().rows.isEmpty(); }
    const QVector<FieldInfo>& fields(int level) const;
    int rowCount(int level) const;
    // Case-insensitive; "table.column" finds a column by its origin. -1 when the level has none.
    int fieldIndex(int level, const QString& field) const;
    QVariant value(int level, int row, int field) const;
    // Invalid when the level has no such field.
    QVariant value(int level, int row, const QString& field) const;
    // Rows of the next level that a row's chapter holds, in chapter order; empty at the deepest level.
    const QVector<int>& children(int level, int row) const;
    // Name of the chapter that the rows of a level carry; empty at the deepest level.
    QString chapter(int level) const;
    // A level's rows as a plain recordset (for a report that prints one level).
    Recordset levelRows(int level) const;

    struct Sum {
        QString column;  // a column of the rows being grouped
        QString name;    // its name in the parent rows
    };
    // COMPUTE chapter BY keys: a new top level with one row per distinct combination of the key
    // values (Null equals Null), in order of first appearance, holding the key columns and one
    // sum per Sum (Null where the group has no value to add); the former top rows, in their
    // order, are the chapters of the new rows. Throws DbError for a key or column it lacks.
    ShapedRecordset groupBy(const QStringList& keys, const QVector<Sum>& sums = {},
                            const QString& chapterName = QStringLiteral("Command1")) const;

    // APPEND (child) RELATE parentKeys TO childKeys: every row of this shape's deepest level gets
    // as its chapter the child's top rows whose keys equal its own (no row matches a Null key),
    // in the child's order; the child's own levels come along below. A child row may belong to
    // several parents. Throws DbError for a key either side lacks.
    ShapedRecordset relate(const ShapedRecordset& child, const QStringList& parentKeys, const QStringList& childKeys,
                           const QString& chapterName) const;

private:
    struct Level {
        QVector<FieldInfo> fields;
        QVector<QVector<QVariant>> rows;
        QVector<QVector<int>> children;  // per row, indices into the next level; empty at the deepest
        QString chapter;
    };
    static int find(const Level& level, const QString& field);
    const Level& levelAt(int level) const;

    std::vector<Level> m_levels;
};

// TRANSFORM Sum(value) SELECT headings ... GROUP BY headings PIVOT pivotColumn, in memory: one row
// per distinct combination of the heading values (in order of first appearance), then one column
// per distinct pivot value, named by its text (VB's CStr) and ordered by value, holding the sum
// of the value column over that row's rows with that pivot value, Null where there is none.
// Every name of `requiredColumns` is a column of the result even when no row carries it, so a
// report can bind it and print it blank. Rows whose pivot value is Null make their heading row
// but no column. Throws DbError for a column the rows lack.
Recordset pivotRows(const Recordset& rows, const QStringList& headings, const QString& pivotColumn,
                    const QString& valueColumn, const QStringList& requiredColumns = {});

} // namespace tv
