#pragma once

class MainGrids;
class clsGlobalParam;

namespace tv {

class Connection;
class Recordset;

// What a press on a form's row selector came to.
enum class OpeningOutcome {
    NoForm,     // no form row, or a row without a catalogue name
    NoEntry,    // no screen of that name: "<display name> currently under process!"
    Refused,    // the screen does not apply: "This entry screen is not applicable for <LEA>"
    NotBuilt,   // the screen applies but this program has no host for it: "<display name> is not part of this program."
    Opened,     // the host was shown and the grids reloaded after it closed
    Failed,     // reading the form or testing the LEA failed; the error was reported
};

// Copies the catalogue and status values of the listing's current row into the context; a value
// the form never got (counts, dates) gives 0 or the zero date, never the last screen's.
void copyFormRowToContext(const Recordset& forms, clsGlobalParam& context);

} // namespace tv

// Opens the entry screen of the entry-screen grid's current row for the current LEA, after its
// gate, modally and without owner; then reloads both grids and puts the LEA grid back on its
// row. The main window is disabled meanwhile.
tv::OpeningOutcome OpenEntryScreen(MainGrids& grids);
