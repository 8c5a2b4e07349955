#pragma once

#include "platform/Recordset.h"

#include <QComboBox>
#include <QVariant>

namespace tv {

// A pick list filled from a recordset: each row shows its display column and keeps its key
// column. The text is the chosen row's display value and the key its key value, both empty when
// nothing is chosen. textChanged is told of every change of the text, by the user or by code.
class DataCombo : public QComboBox {
    Q_OBJECT

public:
    explicit DataCombo(QWidget* parent = nullptr);

    // Replaces the rows; the choice is left empty without a change being told. Columns the rows
    // do not have give no entries.
    void setRowSource(const Recordset& rows, const QString& listField, const QString& boundColumn);
    void clearRows();

    QString text() const;
    QVariant boundValue() const;
    // Chooses the first row showing exactly that text; another text (the empty one among them)
    // leaves nothing chosen.
    void setText(const QString& text);
    QStringList entries() const;

signals:
    void textChanged(const QString& text);

private:
    QString m_lastText;
};

} // namespace tv
