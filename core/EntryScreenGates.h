#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class clsGlobalParam;

// The entry screens the main window opens, by catalogue name, each with the gate that decides
// whether it applies to the current LEA. The gates read the context (and may set its grade
// members), the current row of the LEA grid and qor_leas; a query that fails throws tv::DbError.
namespace tv {

class Connection;

enum class GateOutcome {
    Applicable,  // the host may open
    Refused,     // "This entry screen is not applicable for ..."
    NoEntry,     // no screen of that name: "... currently under process!"
};

// Decides for the upper-cased catalogue name. `leaRow` holds the LEA grid's current row by
// lower-case column name (district_id, selpa_id, selpa_au_region, ...).
// A refusal by a rule that names who enters the form (only the county office enters form 88)
// puts that, as a sentence, into `whoEnters`, when given.
GateOutcome decideEntryScreen(const QString& formName, clsGlobalParam& context, const QVariantMap& leaRow,
                              Connection& connection, QString* whoEnters = nullptr);

// The catalogue names of the table, in its order.
QStringList entryScreenNames();

} // namespace tv
