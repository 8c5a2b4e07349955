#pragma once

#include "core/clsGlobalParam.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace tv {
class Connection;
}

// The SELPA placement estimate: for every LEA in the logon's scope, its placement costs less a
// deduction (its placement ADA times a funds-transfer amount) plus its related costs, one result
// row per LEA, year and period. The NPS/LCI estimate and the skilled nursing facility estimate
// are the same run over other tables; each declares a Config and shows the run in a
// PlacementEstimateWindow.
//
// How to configure a run (the NPS/LCI estimate's values in brackets):
//   placementTable       placement rows summed per LEA record key       ["SeNpsLci"]
//   costColumn           the cost column, same name in the result table ["TuitionCosts"]
//                        (ADA and RelatedCosts are summed too, by those names)
//   resultTable          one row per LEA, keyed by the record key       ["SeNpsLciEstimateReport"]
//   totalAdaColumn, subtotalColumn                                      ["TotNPSLCIAda", "NPSTuitionCostSubTot"]
//   attendance           first row of the LEA's county and district, four columns going to
//                        ELEM1, HIGH1, ELEM2, HIGH2                     [ATT_SD, ..._NONPUB_56836]
//   transferColumn       column of FundsTr that becomes RevenueLimit    ["TotNpsLciTrans2"]
//   countyOffice         optional: the county-office sources (attendance summed over the LEA's
//                        rows, transfer summed over its county), used by an LEA of type 2 or,
//                        for a county-office logon, by the logon's own district. Leave it
//                        empty and every LEA uses the district sources.
//   removeRowsWithoutPlacements  an in-scope LEA without placements loses its result row of
//                        the year and period (true), or keeps it (false)
//   stepCaption, logTitle        "Calculating [NPS/LCI Estimate]", "NPS/LCI Estimate Calculation.. Date & Time:  "
// Everything a run writes is one transaction: a failure leaves the result table as it was.
namespace placement {

// A table and the four attendance columns read from it, in the order ELEM1, HIGH1, ELEM2, HIGH2.
struct AttendanceSource {
    QString table;
    QStringList columns;
};

struct CountyOfficeSources {
    AttendanceSource attendance;  // summed over every row of the LEA (each district of residence)
    QString transferColumn;       // of FundsTr, summed over every row of the LEA's county
};

struct Config {
    QString placementTable;
    QString costColumn;
    QString resultTable;
    QString totalAdaColumn;
    QString subtotalColumn;
    AttendanceSource attendance;
    QString transferColumn;
    std::optional<CountyOfficeSources> countyOffice;
    bool removeRowsWithoutPlacements = true;
    QString stepCaption;
    QString logTitle;
};

// Who runs the estimate, for which year and period.
struct Scope {
    int logonUserGroup = 0;
    int auCountyId = 0;
    bool selpaAu = false;
    QString auRegion;
    int countyId = 0;
    int districtId = 0;
    int logonDistrictId = 0;
    int reportYear = 0;
    int reportPeriod = 0;

    // From the window's context; AuCountyId and bSelpaAu, which logon sets once, from `global`.
    static Scope of(const clsGlobalParam& context, const clsGlobalParam& global);
};

// One LEA of the scope, in processing order.
struct Lea {
    int countyId = 0;
    int districtId = 0;
    int schoolId = 0;
    int leaType = 0;
    int fiscalYear = 0;
    QString name;
    QVariant auCounty;
    QVariant auRegion;
    QVariant districtRegion;
};

// The open LEAs of the year in the scope, ordered by SELPA unit region, then district region.
QVector<Lea> scopeLeas(tv::Connection& connection, const Scope& scope);

struct Outcome {
    QStringList leaNames;  // every LEA of the scope that the run reached, in order
    int written = 0;       // result rows added or updated
    int removed = 0;       // result rows of LEAs without placements removed
};

// Told as each LEA is taken up: its 1-based position, the number of LEAs and its name.
using Progress = std::function<void(int position, int count, const QString& name)>;

// A failed run: what failed, and the LEAs it reached up to the failing one.
class RunError : public std::runtime_error {
public:
    RunError(const QString& failure, QStringList leaNames)
        : std::runtime_error(failure.toStdString()), m_failure(failure), m_leaNames(std::move(leaNames))
    {
    }
    QString failure() const { return m_failure; }
    QStringList leaNames() const { return m_leaNames; }

private:
    QString m_failure;
    QStringList m_leaNames;
};

// The run over `leas` (scopeLeas of the same scope) on the connection. Throws RunError, with
// nothing written, when a table or column of the configuration is missing or the database
// refuses a write.
Outcome run(tv::Connection& connection, const Config& config, const Scope& scope, const QVector<Lea>& leas,
            const Progress& progress = {});

QString completedLog(const Config& config, const QDateTime& at, const QStringList& leaNames);
QString failedLog(const Config& config, const QDateTime& at, const QStringList& leaNames, const QString& failure);

} // namespace placement
