/*
 * Serves a recordset's stored rows to Qt views. setRecordset and clear swap the rows inside a
 * model reset; after that the views ask rowCount, columnCount and data, and cellText turns a
 * stored value into the text for display, tooltips and screen readers. Values written straight
 * into the recordset go unnoticed by the views until rowChanged or allRowsChanged reports them.
 */
#include "shell/RecordsetModel.h"

#include "platform/VbFormat.h"

#include <QDateTime>

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordsetModel::setRecordset(tv::Recordset rows)
{
    beginResetModel();
    // The swap stands between the two reset calls, so views drop their indexes into the old rows
    // before they read the new ones.
    m_rows = std::move(rows);
    m_present = true;
    endResetModel();
}

void RecordsetModel::clear()
{
    beginResetModel();
    m_rows = tv::Recordset();
    m_present = false;
    endResetModel();
}

void RecordsetModel::setNumberFormat(const QString& column, const QString& format)
{
    // The key is upper-cased here and again in cellText, so the two must change together; a format
    // follows its field to another position.
    m_formats.insert(column.toUpper(), format);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RecordsetModel::setCaption(int column, const QString& caption)
{
    // Keyed by position, not by name: after another setRecordset the caption still belongs to the
    // same column number.
    m_captions.insert(column, caption);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RecordsetModel::rowChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void RecordsetModel::allRowsChanged()
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant RecordsetModel::rowValue(int row, int column) const
{
    // The grids neither filter nor sort their recordsets, so a row is its stored row.
    return m_rows.storedValue(row, column);
}

bool RecordsetModel::shownBlank(int, int) const
{
    return false;
}

QString RecordsetModel::cellText(int row, int column) const
{
    const QVariant value = rowValue(row, column);
    if (!value.isValid() || value.isNull() || shownBlank(row, column))
        return {};
    // Dates are handled before the format lookup, so a number format set on a date column has no
    // effect; the time of day is dropped.
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return value.toDateTime().toString(QStringLiteral("MM/dd/yyyy"));
    const QString format = m_formats.value(m_rows.field(column).name.toUpper());
    // With "00" a stored 7 reads 07; a column without a format falls through to the value's own
    // text.
    if (!format.isEmpty())
        return vb::Format(value, format);
    return value.toString();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_present ? 0 : m_rows.storedRowCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_present ? 0 : m_rows.fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return cellText(index.row(), index.column());
    // The stored value itself, even where shownBlank empties the text.
    if (role == Qt::EditRole)
        return rowValue(index.row(), index.column());
    if (role == Qt::AccessibleTextRole) {
        // The row mark's cell, where the grids keep the current cell, says whose mark it is; the
        // other cells say their own text (a reader reading the row says the name once).
        const QString text = cellText(index.row(), index.column());
        if (m_rows.field(index.column()).name.compare(QLatin1String("SELECTED"), Qt::CaseInsensitive) != 0)
            return text;
        const QString name = rowName(index.row());
        return name.isEmpty() ? text : QStringLiteral("%1, %2 %3").arg(name, spokenCaption(index.column()), text);
    }
    return {};
}

QString RecordsetModel::rowName(int row) const
{
    // At the initial -1, or past the last column, the row has no name and its mark is read by the
    // cell text alone.
    return m_rowNameColumn >= 0 && m_rowNameColumn < columnCount() ? cellText(row, m_rowNameColumn) : QString();
}

QString RecordsetModel::spokenCaption(int column) const
{
    // The screen shows field names as captions; read aloud, their underscores are spaces.
    return headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().replace(QLatin1Char('_'), QLatin1Char(' '));
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::AccessibleTextRole && orientation == Qt::Horizontal)
        return spokenCaption(section);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString();  // the row selector carries no number
    // A set caption wins over the field name, and it is looked up before the range check, so it is
    // returned even with no recordset.
    if (m_captions.contains(section))
        return m_captions.value(section);
    if (section >= 0 && section < columnCount())
        return m_rows.field(section).name;
    return {};
}
