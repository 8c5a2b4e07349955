/*
 * Finds a page's fields by column name and reads or writes them as numbers or text, whatever kind
 * of box holds them. The numeric pair handles number and check boxes directly and passes the rest
 * to the text pair, which picks the box's own accessor by its type.
 */
#include "shell/EntryPage.h"

#include "platform/BoundCheckBox.h"
#include "platform/BoundComboBox.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskMemoBox.h"
#include "platform/MaskNumBox.h"
#include "platform/VbFormat.h"

#include <QComboBox>
#include <QLineEdit>

// The fields by column and their values, as the record binding and the pages' rules read and write them.

namespace tv {

// The map's keys have to be upper case for this lookup to find them; callers may use any case. An
// unknown column gives null.
QWidget* EntryPage::field(const QString& column) const
{
    return m_fieldsByColumn.value(column.toUpper(), nullptr);
}

// Null as well when the column exists but its box is of another kind.
MaskNumBox* EntryPage::numberBox(const QString& column) const
{
    return qobject_cast<MaskNumBox*>(field(column));
}

QWidget* EntryPage::control(const QString& name) const
{
    for (QWidget* w : Controls()) {
        if (w && w->objectName() == name)
            return w;
    }
    return nullptr;
}

double EntryPage::value(const QString& column) const
{
    QWidget* w = field(column);
    if (auto* number = qobject_cast<MaskNumBox*>(w))
        return number->value();
    if (auto* check = qobject_cast<BoundCheckBox*>(w))
        return check->value();
    return vb::Val(fieldText(column));
}

void EntryPage::setValue(const QString& column, double value)
{
    QWidget* w = field(column);
    if (auto* number = qobject_cast<MaskNumBox*>(w))
        number->setValue(value);
    else if (auto* check = qobject_cast<BoundCheckBox*>(w))
        check->setValue(int(value));
    else if (w)
        setFieldText(column, vb::CStr(value));
}

QString EntryPage::fieldText(const QString& column) const
{
    QWidget* w = field(column);
    // The specific box is tested before the general QLineEdit, which would otherwise take any date
    // box derived from it.
    if (auto* date = qobject_cast<MaskDateBox*>(w))
        return date->dateText();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* memo = qobject_cast<MaskMemoBox*>(w))
        return memo->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* check = qobject_cast<BoundCheckBox*>(w))
        return QString::number(check->value());
    return {};
}

// An unknown column is ignored. A plain QComboBox can be read by fieldText but is not written
// here, since only a BoundComboBox takes bound text.
void EntryPage::setFieldText(const QString& column, const QString& text)
{
    QWidget* w = field(column);
    if (auto* date = qobject_cast<MaskDateBox*>(w))
        date->setDateText(text);
    else if (auto* number = qobject_cast<MaskNumBox*>(w))
        number->setValueText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* memo = qobject_cast<MaskMemoBox*>(w))
        memo->setText(text);
    else if (auto* combo = qobject_cast<BoundComboBox*>(w))
        combo->setBoundText(text);
    else if (auto* check = qobject_cast<BoundCheckBox*>(w))
        check->setValue(text.trimmed().toInt());
}

// Keeps the layout's order and the names' declared case.
QStringList EntryPage::columns() const
{
    QStringList result;
    for (const PageField& f : m_layout.fields) {
        if (f.isBound())
            result.append(f.name);
    }
    return result;
}

} // namespace tv
