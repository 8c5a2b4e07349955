#pragma once

#include <QList>
#include <QString>

// The status rows whose edit check an import voids, as a save of the imported form on its screen
// does: one table for the certified and the ASCII import.
namespace tv::exchange {

struct DependentFormReset {
    const char* group;      // the imported form's table, upper case
    QList<int> periods;     // the imported periods the line holds for; empty: every period
    QList<int> forms;       // the forms whose check is voided
    bool laterPeriods;      // those of the periods after the imported one, up to the annual one; else of its period
    bool sameSchool;        // of the imported LEA's school only; else of every school of its district
};

const QList<DependentFormReset>& dependentFormResets();

// The condition that selects, among the status rows `s` of the imported LEA's fiscal year,
// county and district, those `reset` voids; `imported` names the row giving the imported
// `period` and `school`, and whether the line holds for the imported period is part of it.
QString dependentResetMatch(const DependentFormReset& reset, const QString& s, const QString& imported);

} // namespace tv::exchange
