#pragma once

#include "platform/Recordset.h"

#include <QList>
#include <QString>
#include <stdexcept>

class QWidget;

// Binding of entry-page fields to the current row of a recordset, by name: a control named
// "txt" + column (not "txtDUMMY...") shows that column, and its `Tag` gives its kind:
// "Z" text or date box, "I" not bound, "cbo" combo box, "chk" check box, anything else a
// numeric box. Columns whose name contains "DATE" follow the date rules.
namespace tv {

// A field that cannot be filled or saved: its column is missing, or a value does not fit.
// Nothing has been changed when it is thrown.
class BindingError : public std::runtime_error {
public:
    BindingError(const QString& column, const QString& message);
    QString column() const { return m_column; }
    QString message() const { return m_message; }

private:
    QString m_column;
    QString m_message;
};

// True for a control that takes part in the binding; its column is the name after "txt".
bool isBoundControl(const QWidget* control);
QString boundColumn(const QWidget* control);
// The bound controls among a page's controls, in their order.
QList<QWidget*> boundControls(const QList<QWidget*>& controls);

// Parameter pages show each column twice: the New Value box "txt" + column, bound to the edited
// row, and the Original Value box "txt" + column + "Actual", bound to the same column of the
// frozen row. A bound name that ends in "Actual", in any case, is an Original Value box.
enum class PairSide { New, Original };
PairSide pairSide(const QWidget* control);
// The column a pair box shows: the bound column, less "Actual" for an Original Value box.
QString pairColumn(const QWidget* control);

// Fills the fields from the current row, or blanks them (clear = true; the row is not read).
// Writes made here are code writes: they never mark the screen changed.
void SetValuesFromRs(const Recordset& rs, const QList<QWidget*>& controls, bool clear);
// The same for every control inside a container (a page), in creation order.
void SetValuesFromRs(const Recordset& rs, const QWidget& container, bool clear);

// Copies the fields into the current row. Numeric boxes hand over their number (an empty box
// gives 0); a blank date gives Null. Columns no field names are left as they are, and so are
// columns whose value would not change.
void SetValuesInRs(Recordset& rs, const QList<QWidget*>& controls);
void SetValuesInRs(Recordset& rs, const QWidget& container);

// The same for one side of a parameter page: fills (or clears) only the boxes of that side from
// the row, the New Value boxes from the edited row and the Original Value boxes from the frozen
// one. Saving takes the New Value boxes only; the frozen row is never written.
void SetValuesFromRsParam(const Recordset& rs, const QList<QWidget*>& controls, PairSide side, bool clear);
void SetValuesInRsParam(Recordset& rs, const QList<QWidget*>& controls);

} // namespace tv
