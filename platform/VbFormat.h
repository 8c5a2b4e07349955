#pragma once

#include <QString>
#include <QVarLengthArray>
#include <QVariant>

// VB's invariant-culture value conversions. Certification keys, captions and logs take the
// text of a value from here, so nothing depends on the machine's locale.
namespace vb {

// CStr: numbers with at most 15 significant digits (7 for a float) and no trailing zeros
// ("1234.5", "-12", "0.5", "1E+15" where VB switches to an exponent), dates as "M/d/yyyy" with
// " h:mm:ss AM/PM" when a time part exists (the time alone on 12/30/1899), booleans
// "True"/"False", Null and empty give "". Text comes back as it is, ISO date text included.
QString CStr(const QVariant& value);
// The text CStr makes of a Double, appended to `out`, with no string made for it.
void appendCStr(double value, QVarLengthArray<char, 64>& out);

// Val: the leading number of a text, VB rules (blanks ignored, "&H" hex, stops at the first
// character that cannot continue the number); 0 when there is none.
double Val(const QString& text);

// CDbl: numbers as they are, text through the invariant number parse (thousands separators
// and a parenthesised negative allowed); ok=false when it is no number.
double CDbl(const QVariant& value, bool* ok = nullptr);

// Str: like CStr for numbers but with a leading blank for values that are not negative and
// no zero before the decimal point (" 5", "-5", " .5", "-.5").
QString Str(double value);

// Format: VB's Format$ for the number and date formats the system uses, for example
// "#,##0.00;(#,##0.00)", "#,##0;(#,##0)", "#,##0.0000; (#,##0.0000)", "00000000", "0.00",
// "MM/dd/yyyy", "mm/dd/yyyy hh:mm:ss AM/PM", "yyyy", and the named formats "Standard",
// "Fixed", "General Number", "Short Date", "Long Date", "Currency", "Percent". Section rules:
// positive;negative;zero;null. An empty format gives CStr. Text that is not a number is
// returned unchanged by number formats.
QString Format(const QVariant& value, const QString& format = {});

// Rounds at the given number of decimals with halves upward, toward positive infinity (2.5 gives 3,
// -2.5 gives -2, 1.005 at 2 gives 1.01), on the value's 15-digit decimal form so binary noise
// does not move a half. Format itself rounds halves away from zero.
double RoundHalfUp(double value, int decimals);

// The same for a value from a row or a box: Null stays Null, numeric text is read as a number;
// ok=false (and Null back) when the value is no number.
QVariant RoundHalfUp(const QVariant& value, int decimals, bool* ok = nullptr);

} // namespace vb
