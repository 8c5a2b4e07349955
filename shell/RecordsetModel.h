#pragma once

#include "platform/Recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QString>

// A read-only table over a recordset: one column per field in the recordset's order, captioned
// with the field's name unless a caption is set, one row per visible row. The grid's current row
// and the recordset's position are kept in step by the grid's owner (row r is position r + 1).
// Cells show numbers through a number format ("00", "0000000") when one is set and dates as
// MM/dd/yyyy.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordsetModel(QObject* parent = nullptr);

    // Takes the rows; the model is reset and captions and formats are kept by column name.
    void setRecordset(tv::Recordset rows);
    // No rows and no columns.
    void clear();
    bool hasRecordset() const { return m_present; }
    tv::Recordset& recordset() { return m_rows; }
    const tv::Recordset& recordset() const { return m_rows; }

    // Formats and captions by column name (letter case ignored).
    void setNumberFormat(const QString& column, const QString& format);
    void setCaption(int column, const QString& caption);
    // The column whose text names a row (see rowName).
    void setRowNameColumn(int column) { m_rowNameColumn = column; }
    // Column position of a field name, -1 when the recordset has none.
    int column(const QString& name) const { return m_rows.fieldIndex(name); }

    // Tells the views that a row's stored values changed (a mark written through the recordset).
    void rowChanged(int row);
    void allRowsChanged();
    // The text a cell shows.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    // What names a row: a screen reader hears it on the row's mark (the SELECTED cell), the mark's
    // caption and state after it ("Regular ADA, SELECTED No"). Empty: the mark is read by its text.
    virtual QString rowName(int row) const;
    // A cell whose stored value means nothing beside its row's other values shows no text.
    virtual bool shownBlank(int row, int column) const;

private:
    QVariant rowValue(int row, int column) const;
    QString spokenCaption(int column) const;

    tv::Recordset m_rows;
    bool m_present = false;
    QHash<QString, QString> m_formats;  // upper-cased column name -> number format
    QHash<int, QString> m_captions;
    int m_rowNameColumn = -1;
};
