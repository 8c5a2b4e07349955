#pragma once

#include "platform/Recordset.h"

class clsGlobalParam;

// The form-close service of the screens that key all their rows when they close (the class size
// penalties screen): row keys, certificate number, status row, and the reset of a form left
// without rows.
namespace tv {

// Keys every row of the recordset (the rows of the context's form table) and writes each row.
void genRecCertKey(const clsGlobalParam& context, Recordset& rows);

// CRC-32 of the rows' CERT_KEY texts in the order given; 0 for no rows. A row without a key is
// an error.
qint32 genFormCertKey(Recordset& rows);

// Keys the LEA's rows of the form, sets CertKey and NumRecord, writes the status row, enables
// the main window and refreshes its entry-screen grid.
void OnFormClose(clsGlobalParam& context);

// For a form whose LEA has no rows left: replaces its status row by a fresh one (deleting
// leftover rows of a form never saved), recomputes the correction mark of the form's LEA and
// refreshes the main window's grids.
void ValidateDeleteFormStatus(const clsGlobalParam& context);

} // namespace tv
