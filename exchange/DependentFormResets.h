#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace tv {
class Connection;
}

// The status rows whose edit check an import voids, as a save of the imported form on its screen
// does, and the lines naming each check an import clears: one table and one wording for the
// certified and the ASCII import.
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

// The status rows whose check the statement `clearing` clears, or is about to (it reads their
// district, school, year, period and form number, taking `params`), each named once, by LEA,
// period and form, with the step that checks it again: the next export would leave it home
// otherwise. `why` says why, after the form's name, as a sentence.
QString clearedChecks(Connection& working, const QString& clearing, const QVariantList& params, const QString& why);

// Voids the check of the forms that depend on the form `upper` (shown as `display`) on every
// matching status row that has rows and a check, for the import rows of temp.tv_import_rows
// that `imported` selects (alias `l`, taking `params`), and answers the line naming each. `alsoSet`
// names what else the reset sets ("NUM_ERROR = 0" and so on), or nothing: it is set on every
// matching row that has rows, a row without a check too.
QString clearDependentChecks(Connection& working, const QString& upper, const QString& display, const QString& imported,
                             const QVariantList& params, const QString& alsoSet = {});

} // namespace tv::exchange
