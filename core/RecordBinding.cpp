/*
 * Moves values between a record's row and the entry widgets of a page, in both directions. A
 * widget takes part when its object name starts with "txt"; the rest of the name is its column,
 * and its tag, its class and the field's type choose how the value is converted. The public
 * functions only build a list of widget and column pairs and hand it to fillTargets or
 * storeTargets. Both work in two passes, computing all values first and writing afterwards, so a
 * BindingError from the first pass leaves the page or the record untouched.
 */
#include "core/RecordBinding.h"

#include "platform/VbFormat.h"
#include "platform/BoundCheckBox.h"
#include "platform/BoundComboBox.h"
#include "platform/MaskMemoBox.h"
#include "platform/ControlTag.h"
#include "platform/MaskDateBox.h"
#include "core/DateOnly.h"
#include "platform/MaskNumBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QWidget>
#include <cmath>
#include <functional>

namespace tv {

namespace {

// Two spellings of a date not filled in: the first is also written into fields tagged "Z", the
// second is only recognised when read.
const QString kEmptyDateMask = QStringLiteral("__/__/____");
const QString kEmptyDateColumn = QStringLiteral("  /  /    ");

bool isDateColumn(const QString& column)
{
    // The match is on the name alone, anywhere in it and in either case: BirthDate and DATE_IN
    // both count, whatever type the field has.
    return column.toUpper().contains(QLatin1String("DATE"));
}

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

QString displayDate(const QDateTime& value)
{
    return value.date().toString(QStringLiteral("MM/dd/yyyy"));
}

// The text of a column value for a text or date field: dates as "MM/dd/yyyy", texts trimmed.
QString columnText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return displayDate(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed();
    return vb::CStr(value).trimmed();
}

// Code writes into each kind of field; none of them counts as a user edit.
void writeText(QWidget* control, const QString& text)
{
    // The first cast that matches wins, so a class that inherits QComboBox or QLineEdit has to be
    // tested before that base. A control of none of these kinds is left as it is.
    if (auto* date = qobject_cast<MaskDateBox*>(control)) {
        date->setDateText(text);
    } else if (auto* number = qobject_cast<MaskNumBox*>(control)) {
        number->setValueText(text);
    } else if (auto* combo = qobject_cast<BoundComboBox*>(control)) {
        combo->setBoundText(text);
    } else if (auto* plainCombo = qobject_cast<QComboBox*>(control)) {
        // MatchFixedString ignores case, so "yes" selects an entry "Yes". A text not in the list
        // gives -1, which deselects; an editable combo then still shows the text, while a fixed
        // list shows no choice.
        const int index = plainCombo->findText(text, Qt::MatchFixedString);
        plainCombo->setCurrentIndex(index);
        if (index < 0 && plainCombo->isEditable())
            plainCombo->setEditText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* memo = qobject_cast<MaskMemoBox*>(control)) {
        memo->setText(text);
    }
}

void writeNumber(QWidget* control, double value)
{
    // A date box has no number to show and is emptied whatever the value; fillTargets brings one
    // here only when clearing, since it fills date boxes as text. Other controls get the number as
    // text, so a plain line edit cleared this way shows 0.
    if (auto* number = qobject_cast<MaskNumBox*>(control))
        number->setValue(value);
    else if (auto* date = qobject_cast<MaskDateBox*>(control))
        date->clearDate();
    else
        writeText(control, vb::CStr(value));
}

void writeCheck(QWidget* control, int value)
{
    // The values are 0 for off, 1 for on and 2 for the grey middle state; checkValue reads them
    // back the same way.
    if (auto* check = qobject_cast<BoundCheckBox*>(control))
        check->setValue(value);
    else if (auto* plain = qobject_cast<QCheckBox*>(control))
        plain->setCheckState(value == 1 ? Qt::Checked : (value == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
}

int checkValue(const QWidget* control)
{
    if (auto* check = qobject_cast<const BoundCheckBox*>(control))
        return check->value();
    if (auto* plain = qobject_cast<const QCheckBox*>(control)) {
        switch (plain->checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        case Qt::Unchecked: break;
        }
    }
    // Reached by an unchecked plain box and also by a control that is no check box at all.
    return 0;
}

QString controlText(const QWidget* control)
{
    // Number boxes are not listed here, because storeTargets takes their value() before it asks
    // for a text.
    if (auto* date = qobject_cast<const MaskDateBox*>(control))
        return date->dateText();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* memo = qobject_cast<const MaskMemoBox*>(control))
        return memo->text();
    return {};
}

bool isYesNo(const Recordset& rs, int field)
{
    return rs.field(field).type == FieldType::YesNo;
}

int requireField(const Recordset& rs, const QString& column)
{
    // Both passes call this while still computing, so a misspelt control name stops the whole fill
    // or store before anything is written.
    const int index = rs.fieldIndex(column);
    if (index < 0)
        throw BindingError(column, QStringLiteral("The record has no column %1.").arg(column));
    return index;
}

// The value a numeric box hands over, in the column's own kind.
QVariant numberForColumn(const FieldInfo& info, double value)
{
    switch (info.type) {
    case FieldType::Integer:
        // 12.0 becomes the integer 12, while 12.5 is handed on as a double, not rounded. The limit
        // of 9.0e15 lies just below 2^53 (about 9.007e15), up to which a double holds every whole
        // number exactly.
        if (std::trunc(value) == value && std::fabs(value) < 9.0e15)
            return QVariant(qlonglong(value));
        return value;
    case FieldType::YesNo:
        // Yes is stored as -1, the value of True in VB, for any number other than zero.
        return value != 0 ? -1 : 0;
    case FieldType::Text:
    case FieldType::Memo:
        return vb::CStr(value);
    default:
        return value;
    }
}

QVariant dateFromField(const QWidget* control, const QString& column)
{
    QString text = controlText(control).trimmed();
    // The blank column form is compared trimmed because the text was trimmed above. The empty
    // result is a Null for the column.
    if (text.isEmpty() || text == kEmptyDateMask || text == kEmptyDateColumn.trimmed())
        return {};
    // A text without a single digit counts as no date and gives Null. One digit is enough to have
    // it parsed: "1_/__/____" goes on to parseDate, and a result that is not valid throws.
    bool blank = true;
    for (QChar c : text) {
        if (c.isDigit())
            blank = false;
    }
    if (blank)
        return {};
    const QDate date = MaskDateBox::parseDate(text);
    // A date may be personal (a student's birth date): the message names the column, not the value.
    if (!date.isValid())
        throw BindingError(column, QStringLiteral("The date of %1 is not a valid date (MM/dd/yyyy).").arg(column));
    // Date fields hold a date and time, so the day is given midnight.
    return QDateTime(date, QTime(0, 0));
}

// Unchanged values are not written, so a save of an untouched page leaves the row unmodified.
bool sameValue(const QVariant& current, const QVariant& value)
{
    // Null equals only Null: a Null beside 0 or beside an empty text counts as a change and is
    // written.
    if (isNull(current) || isNull(value))
        return isNull(current) == isNull(value);
    // Two texts are compared exactly, so correcting "smith" to "Smith" is a change.
    if (current.typeId() == QMetaType::QString && value.typeId() == QMetaType::QString)
        return current.toString() == value.toString();
    return compareValues(current, value) == 0;
}

} // namespace

// The message is kept twice: as a std::string for what() and as a QString for showing. The column
// lets a caller find the field concerned.
BindingError::BindingError(const QString& column, const QString& message)
    : std::runtime_error(message.toStdString()), m_column(column), m_message(message)
{
}

bool isBoundControl(const QWidget* control)
{
    if (!control)
        return false;
    // "txtLastName" is bound to LastName. The prefix is case-sensitive, "txt" alone names no
    // column, and names starting with "txtDUMMY" are left out on purpose. A control renamed
    // outside this pattern silently drops out of both fill and store.
    const QString name = control->objectName();
    return name.startsWith(QLatin1String("txt"), Qt::CaseSensitive) &&
           !name.startsWith(QLatin1String("txtDUMMY"), Qt::CaseSensitive) && name.size() > 3;
}

QString boundColumn(const QWidget* control)
{
    return isBoundControl(control) ? control->objectName().mid(3) : QString();
}

PairSide pairSide(const QWidget* control)
{
    // Only the end counts: a column such as ActualAnnual199192ADA is a new value of its own.
    return boundColumn(control).endsWith(QLatin1String("Actual"), Qt::CaseInsensitive) ? PairSide::Original
                                                                                         : PairSide::New;
}

QString pairColumn(const QWidget* control)
{
    const QString column = boundColumn(control);
    // Drops the six letters of "Actual", so both halves of a pair lead to one column.
    return pairSide(control) == PairSide::Original ? column.chopped(6) : column;
}

QList<QWidget*> boundControls(const QList<QWidget*>& controls)
{
    QList<QWidget*> result;
    // The order of the list is kept, and null entries are dropped by isBoundControl.
    for (QWidget* control : controls) {
        if (isBoundControl(control))
            result.append(control);
    }
    return result;
}

namespace {

// A bound control and the column it shows.
using Target = QPair<QWidget*, QString>;

// Each target queues one write, chosen by its tag, and the queue runs at the end. The lambdas
// capture by value because they run after the loop's variables are gone; a capture by reference
// would dangle.
void fillTargets(const Recordset& rs, const QList<Target>& targets, bool clear)
{
    // Every value is worked out before the first field changes, so a failure leaves the page as it was.
    QList<std::function<void()>> writes;
    for (const Target& target : targets) {
        QWidget* control = target.first;
        const QString& column = target.second;
        const QString tag = controlTag(control);
        // Either sign is enough: a date box on a column with any name, or a plain field whose
        // column name contains DATE.
        const bool dateColumn = isDateColumn(column) || qobject_cast<MaskDateBox*>(control);

        // Clearing never reads the record, so the row may be absent and columns may be missing.
        // This comes before the "I" test below, so such a control is cleared as well, through
        // writeNumber.
        if (clear) {
            if (tag == QLatin1String("Z"))
                writes << [control, dateColumn] { writeText(control, dateColumn ? kEmptyDateMask : QString()); };
            else if (tag == QLatin1String("cbo"))
                writes << [control] {
                    if (auto* combo = qobject_cast<QComboBox*>(control))
                        combo->setCurrentIndex(-1);
                };
            else if (tag == QLatin1String("chk"))
                writes << [control] { writeCheck(control, 0); };
            else
                writes << [control] { writeNumber(control, 0.0); };
            continue;
        }
        // The page's own value: the row need not have its column.
        if (tag == QLatin1String("I"))
            continue;

        const int field = requireField(rs, column);
        const QVariant value = rs.value(field);

        if (dateColumn) {
            // An empty text is no date either: the column holds nothing.
            const bool empty = isNull(value) || value.toString() == kEmptyDateColumn ||
                               value.toString() == kEmptyDateMask || value.toString().trimmed().isEmpty();
            // A stored 5 March 2024 becomes "03/05/2024". With no date, a field tagged "Z" gets
            // the mask and others an empty text.
            QString text = empty ? QString() : columnText(value);
            if (empty && tag == QLatin1String("Z"))
                text = kEmptyDateMask;
            // Only a date box demands a real date; a plain field shows whatever the column holds.
            if (!empty && qobject_cast<MaskDateBox*>(control) && !MaskDateBox::parseDate(text).isValid())
                throw BindingError(column, QStringLiteral("The column %1 holds no date.").arg(column));
            writes << [control, text] { writeText(control, text); };
            continue;
        }
        if (tag == QLatin1String("chk")) {
            // 1 is on in any column, -1 only in a Yes/No column; Null and other numbers, such as
            // 2, are off.
            const bool on = !isNull(value) && (vb::CDbl(value) == 1 || (isYesNo(rs, field) && vb::CDbl(value) == -1));
            writes << [control, on] { writeCheck(control, on ? 1 : 0); };
            continue;
        }
        if (tag == QLatin1String("cbo")) {
            const QString text = isNull(value) ? QString() : columnText(value);
            // Null leaves the combo without a choice, while an empty text is still looked up,
            // since a list may have an empty entry.
            writes << [control, text, nullValue = isNull(value)] {
                if (nullValue) {
                    if (auto* combo = qobject_cast<QComboBox*>(control))
                        combo->setCurrentIndex(-1);
                } else {
                    writeText(control, text);
                }
            };
            continue;
        }
        if (tag == QLatin1String("Z")) {
            // A missing text shows as an empty box (and is saved back as Null), not as "0"; a memo
            // shows its text whole, blanks and line breaks included.
            const QString text = isNull(value)                          ? QString()
                                 : qobject_cast<MaskMemoBox*>(control) ? value.toString()
                                                                        : columnText(value);
            writes << [control, text] { writeText(control, text); };
            continue;
        }
        // Numeric fields show Null as 0, unlike the "Z" texts above.
        if (isNull(value)) {
            writes << [control] { writeNumber(control, 0.0); };
            continue;
        }
        bool ok = false;
        const double number = vb::CDbl(value, &ok);
        if (!ok)
            throw BindingError(column, QStringLiteral("The column %1 holds no number: %2").arg(column, vb::CStr(value)));
        writes << [control, number] { writeNumber(control, number); };
    }
    for (const auto& write : writes)
        write();
}

void storeTargets(Recordset& rs, const QList<Target>& targets)
{
    // Values wait here with their field index until all controls have been read and checked.
    QList<QPair<int, QVariant>> values;
    for (const Target& target : targets) {
        QWidget* control = target.first;
        const QString& column = target.second;

        const QString tag = controlTag(control);
        // Such a control is neither read nor required to have a column, as when filling.
        if (tag == QLatin1String("I"))
            continue;
        const int field = requireField(rs, column);
        const FieldInfo& info = rs.field(field);
        QVariant value;
        if (tag == QLatin1String("chk")) {
            // The grey state (2) is saved as off. The numbers match what fillTargets takes for on:
            // -1 in a Yes/No column, 1 elsewhere.
            const bool on = checkValue(control) == 1;
            value = info.type == FieldType::YesNo ? (on ? -1 : 0) : (on ? 1 : 0);
        } else if (auto* number = qobject_cast<MaskNumBox*>(control)) {
            // Tested before the date case, so a number box stays a number even on a column whose
            // name contains DATE.
            value = numberForColumn(info, number->value());
        } else if (qobject_cast<MaskDateBox*>(control) || info.type == FieldType::Date ||
                   (isDateColumn(column) && tag == QLatin1String("Z"))) {
            // Throws for a text that is no date; a blank one gives Null.
            value = dateFromField(control, column);
            // A day kept in a text column is the day alone.
            if (!isNull(value) && info.type != FieldType::Date)
                value = dayText(value.toDateTime().date());
        } else {
            const QString text = controlText(control);
            const bool textColumn = info.type == FieldType::Text || info.type == FieldType::Memo ||
                                    info.type == FieldType::Unknown;
            if (textColumn) {
                // An empty text leaves the value invalid, which is stored as Null. Blanks are not
                // trimmed here, so a text of spaces is kept.
                if (!text.isEmpty())
                    value = text;
                // A size of 0 or less means no limit. With a size of 30, a text of 31 characters
                // throws rather than being cut.
                if (info.size > 0 && text.size() > info.size)
                    throw BindingError(column, QStringLiteral("The text of %1 is longer than %2 characters.")
                                                   .arg(column)
                                                   .arg(info.size));
            } else if (text.trimmed().isEmpty()) {
                // A blank field on a numeric or Yes/No column is saved as 0, not as Null.
                value = numberForColumn(info, 0.0);
            } else {
                bool ok = false;
                const double parsed = vb::CDbl(text, &ok);
                if (!ok)
                    throw BindingError(column, QStringLiteral("The field %1 holds no number: %2").arg(column, text));
                value = numberForColumn(info, parsed);
            }
        }
        values.append({field, value});
    }
    // Reached only when every control gave a usable value.
    for (const auto& [field, value] : values) {
        const QVariant current = rs.value(field);
        if (!sameValue(current, value))
            rs.setValue(field, value);
    }
}

QList<Target> boundTargets(const QList<QWidget*>& controls)
{
    QList<Target> targets;
    for (QWidget* control : boundControls(controls))
        targets.append({control, boundColumn(control)});
    return targets;
}

QList<Target> pairTargets(const QList<QWidget*>& controls, PairSide side)
{
    QList<Target> targets;
    for (QWidget* control : boundControls(controls)) {
        // The other half of each pair is skipped, so one list never holds both sides.
        if (pairSide(control) == side)
            targets.append({control, pairColumn(control)});
    }
    return targets;
}

} // namespace

void SetValuesFromRs(const Recordset& rs, const QList<QWidget*>& controls, bool clear)
{
    fillTargets(rs, boundTargets(controls), clear);
}

void SetValuesFromRs(const Recordset& rs, const QWidget& container, bool clear)
{
    // findChildren goes through all levels, so controls inside group boxes and tabs are included,
    // but the container itself is not.
    SetValuesFromRs(rs, container.findChildren<QWidget*>(), clear);
}

void SetValuesInRs(Recordset& rs, const QList<QWidget*>& controls)
{
    storeTargets(rs, boundTargets(controls));
}

void SetValuesInRs(Recordset& rs, const QWidget& container)
{
    SetValuesInRs(rs, container.findChildren<QWidget*>());
}

void SetValuesFromRsParam(const Recordset& rs, const QList<QWidget*>& controls, PairSide side, bool clear)
{
    // Fills one side per call; showing both takes two calls, which may use different records.
    fillTargets(rs, pairTargets(controls, side), clear);
}

void SetValuesInRsParam(Recordset& rs, const QList<QWidget*>& controls)
{
    // Only the new values are stored. SetValuesInRs on the same page would instead look for
    // columns with the "Actual" ending in the record.
    storeTargets(rs, pairTargets(controls, PairSide::New));
}

} // namespace tv
