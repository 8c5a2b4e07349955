#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace tv {
class Connection;
}

// The extraordinary cost pool run over the claims (SeCostPool) of one county, fiscal year and
// period: each claim gets the threshold for all SELPAs (the state parameter OtherSELPAs of the
// year), the threshold that applies to it by its own LEA's necessary-small-SELPA flag, its
// excess cost over that threshold and a fresh certification key. Every claim is written in one
// transaction, so a failure anywhere leaves all of them as they were.
class ExtraordinaryCostPool {
public:
    struct Scope {
        int countyId = 0;
        int reportYear = 0;
        int reportPeriod = 0;
    };

    struct Outcome {
        int claims = 0;
        // The LEAs whose claims were computed, in the order the run met them.
        QStringList leaNames;
    };

    // Told before each claim is computed: its 1-based position and the number of claims.
    using Progress = std::function<void(int position, int count)>;

    // The run on the connection. Throws tv::DbError saying what failed (no parameters for the
    // year, an LEA missing from the LEA list, a refused write); nothing is written then.
    static Outcome run(tv::Connection& connection, const Scope& scope, const Progress& progress = {});

    // The operation log of a run that ended at `at`.
    static QString completedLog(const QDateTime& at, const QStringList& leaNames);
    static QString failedLog(const QDateTime& at, const QString& failure);
};
