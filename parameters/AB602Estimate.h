#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The SELPA AB 602 estimate behind the estimate tool: a SELPA's sixteen inputs stored in its
// AB602 row of the year and period, the calculation "AB602" run over that row and the row it
// returns written back whole, all in one transaction of the shared connection.
namespace ab602 {

struct Scope {
    int reportYear = 0;
    int reportPeriod = 0;
    int countyId = 0;
};

struct Unit {
    int districtId = 0;
    int schoolId = 0;
};

// Rows in screen order; A-5 (index 4) is the total and is never stored from here.
constexpr int kInputCount = 16;
using Inputs = std::array<double, kInputCount>;

// The AB602 column of each row: go to A22 and A21, A-13 and A-14 to A60 and A57.
const QStringList& inputColumns();

// The unit's stored row as the sixteen rows show it, or nothing when it has none.
std::optional<Inputs> load(const Scope& scope, const Unit& unit);

// The run for one SELPA unit: finds its open SELPA row in the LEA list, adds or updates its
// AB602 row with the inputs (A1 the sum of SA1 to SA4), calculates and writes the result.
// The LEA's name is added to `leaNames` once it is found. Throws tv::DbError, with nothing
// written, when the unit has no LEA row, the calculation fails or a write is refused.
void run(const Scope& scope, const Unit& unit, const Inputs& inputs, QStringList& leaNames);

// Removes the unit's row; false when it had none.
bool remove(const Scope& scope, const Unit& unit);

QString completedLog(const QDateTime& at, const QStringList& leaNames);
QString failedLog(const QDateTime& at, const QStringList& leaNames, const QString& failure);

} // namespace ab602
