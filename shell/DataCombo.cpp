/*
 * Keeps a combo box's rows, choice and change signal in step. Qt reports changes of the index; the
 * constructor turns them into changes of the text by comparing with the last text told, which a
 * refill resets.
 */
#include "shell/DataCombo.h"

#include <QSignalBlocker>

namespace tv {

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        const QString now = text();
        // Moving between two rows that show the same text tells nothing, although boundValue may
        // differ.
        if (now == m_lastText)
            return;
        m_lastText = now;
        emit textChanged(now);
    });
}

void DataCombo::setRowSource(const Recordset& rows, const QString& listField, const QString& boundColumn)
{
    const QSignalBlocker blocker(this);
    clear();
    // The blocked signals keep the handler from running, so the last text is reset by hand;
    // otherwise choosing the same text after a refill would go untold.
    m_lastText.clear();
    const int display = rows.fieldIndex(listField);
    const int key = rows.fieldIndex(boundColumn);
    if (display >= 0 && key >= 0) {
        for (int row = 0; row < rows.storedRowCount(); ++row)
            addItem(rows.storedValue(row, display).toString(), rows.storedValue(row, key));
    }
    // Qt chooses the first item added to an empty combo box, so the choice is taken back.
    setCurrentIndex(-1);
}

void DataCombo::clearRows()
{
    setRowSource(Recordset(), {}, {});
}

QString DataCombo::text() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

QVariant DataCombo::boundValue() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void DataCombo::setText(const QString& text)
{
    setCurrentIndex(text.isEmpty() ? -1 : findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QStringList DataCombo::entries() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

} // namespace tv
