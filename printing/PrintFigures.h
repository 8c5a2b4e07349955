#pragma once

#include "printing/mPrintForm.h"

#include <QHash>
#include <QString>

// The figures that five entry-screen reports compute at print time, and the print of the charter
// block grant attendance form's three reports: the print routine's own hooks, keyed as the
// routine looks them up (form name or report designer name, upper case).
namespace tv::printing {

// Every built-in hook: ATT_CS_BG_U (its rows of TYPE 1, the two further reports, the count),
// BRL_SD_CSP_NEW (one row of its key), rptBRL_SD_CSP_NEW (the class size penalty calculation),
// rptTax and TAX (the ERAF summary and the tax rows counted), rptSpEdTaxAlloc (the county's
// special-education tax and what is left to allocate), rptGATE (the county's participating charter
// schools) and rptAttCoe (adult education ADA by district of residence).
QHash<QString, FormPrintHooks> builtInFormPrintHooks();

// Fixed-column text of the class size penalty report.
namespace classsize {
// The value right-aligned in a field of `width`: an empty text gives the width in blanks; a
// wider text prints whole.
QString field(const QString& text, int width);
// The first field of a class line: the average size after four no-break spaces when it has two
// characters, five otherwise.
QString firstField(const QString& averageText);
// The partial-period line figure: m, rounded half up to one decimal for kindergarten (and shown
// as a whole number, so it is rounded twice) or to a whole number for grades 1 to 3; 1 when m
// lies between 0 and 1.
QString lineFigure(double m, bool kindergarten);
} // namespace classsize

// PadRight as the form's lines use it: a text shorter than the width comes back one blank longer
// than the width; a text of the width or longer comes back unchanged.
QString padRightPastWidth(const QString& text, int width);

} // namespace tv::printing
