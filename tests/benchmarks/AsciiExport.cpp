// The ASCII export of a county enlarged from the sample (form 21 for 4,000 districts and the
// cost-pool claims, 40 per district, of 300 districts) against the sqlite3 shell writing the
// same rows with -csv. Prints both times and the export's throughput as a share of the shell's,
// the median and the worst run; the export must keep at least half of it on every run.
#include "exchange/AsciiExport.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Odd, so that median() lands on a true middle value: of five sorted runs it takes the third.
constexpr int kRepeats = 5;
constexpr int kDistricts = 4000;
// These districts are the first 300 of the 4,000 ids, 80000 to 80299, which makes 300 * 40 =
// 12,000 claims.
constexpr int kClaimDistricts = 300;
constexpr int kClaimsEach = 40;

// Takes its vector by value, so sorting leaves the caller's order alone; main pairs ours and shell
// by index after their rounds. The vector must not be empty, and an even count gives the upper of
// the two middle values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void enlarge(tv::Connection& db)
{
    tv::Transaction t(db);
    // The DOUBLE columns are read from the schema, so the INSERT fills each of them without a list
    // of names here.
    QStringList doubles;
    for (const tv::ColumnInfo& c : db.columns("ATT_SD"))
        if (c.declaredType.startsWith("DOUBLE"))
            doubles << tv::quoteIdentifier(c.name);
    QStringList values;
    // Each column gets its own multiplier, so values differ across a row and stay in quarters
    // below 2,493.25. For d = 80000 and i = 0: 560000 % 9973 = 1512, and 1512 / 4.0 = 378.
    for (int i = 0; i < doubles.size(); ++i)
        values << QStringLiteral("(?1 * %1 % 9973) / 4.0").arg(i + 7);
    // The recursion stops at d = 83999, giving 4,000 rows. The numeric arg() uses up %1 first,
    // then the two-string arg() fills %2 and %3 together.
    db.execute(QStringLiteral("WITH RECURSIVE n(d) AS (SELECT 80000 UNION ALL SELECT d + 1 FROM n WHERE d < %1) "
                              "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, CERT_KEY, %2) "
                              "SELECT 2003, 1, 57, d, 0, d * 7919, %3 FROM n")
                   .arg(80000 + kDistricts - 1)
                   .arg(doubles.join(", "), QString(values.join(", ")).replace("?1", "d")));
    // k runs from 0 to 11999, and the integer division k / 40 groups the claims: k = 39 still
    // belongs to district 80000, k = 40 starts 80001. Dividing by 8.0 keeps the fraction, so k = 1
    // costs 98500.125.
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < %1) "
                   "INSERT INTO SeCostPool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaLocation, Name, "
                   "Address, City, State, Zip, LicenseNumber, UserAdded, TOLMERAStudentID, StudentBirthDate, StudentPlacementDate, "
                   "TotalNonPubSinglePlace, ThreSmallSELPA, Thre, ExcessCost, CERT_KEY) "
                   "SELECT 2003, 1, 57, 80000 + k / %2, 0, 57, 'Harborlight Academy ' || k, k || ' Tidewater Road', 'Port Alder', "
                   "'CA', '95501', 'NPS-' || k, 0, 'ID' || (1000000000 + k), '1991-04-17T00:00:00', '2003-08-25T10:30:00', "
                   "98500 + k / 8.0, 2500, 5000, 93500.25, k FROM n")
                   .arg(kClaimDistricts * kClaimsEach - 1)
                   .arg(kClaimsEach));
    // The sqlite3 process reads the file through its own connection and sees only committed rows.
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    enlarge(db);

    struct Form {
        const char* display;
        const char* table;
        int formNo;
        int districts;
    };
    const Form forms[] = {{"Attendance School District", "ATT_SD", 21, kDistricts},
                          {"Extraordinary Cost Pool Claim", "SeCostPool", 100, kClaimDistricts}};
    std::vector<double> ours, shell;
    int rows = 0;
    for (int i = 0; i < kRepeats; ++i) {
        double ourMs = 0;
        double shellMs = 0;
        // Reset each round, so the printed count is that of one round, not the sum of five.
        rows = 0;
        for (const Form& form : forms) {
            tv::exchange::AsciiExportRun run;
            run.displayName = QLatin1String(form.display);
            run.formName = QLatin1String(form.table);
            run.formNo = form.formNo;
            run.year = 2003;
            run.period = 1;
            run.started = QDateTime::currentDateTime();
            for (int d = 0; d < form.districts; ++d)
                run.leas.append({QString::number(80000 + d), QStringLiteral("0000000"), QStringLiteral("57")});
            run.path = database.folder() + "/ours.txt";
            QElapsedTimer t;
            // Started after the request is built, so the LEA list is no part of the measured time.
            t.start();
            const tv::exchange::AsciiExportResult result = tv::exchange::ExportAsciiFile(db, run);
            ourMs += t.nsecsElapsed() / 1e6;
            // An export of no rows counts as a failure too; otherwise it would look very fast.
            if (!result.ok || !result.rowsExported) {
                std::printf("the export failed: %s\n", qPrintable(result.error));
                return 1;
            }

            // The upper bound follows the form's district count, so the shell selects the same id
            // range as run.leas: up to 83999 for the first form, 80299 for the second.
            const QString sql = QStringLiteral("SELECT * FROM \"%1\" WHERE COUNTY_ID = 57 AND FISCAL_YEAR = 2003 AND PERIOD_ID = 1 "
                                               "AND SCHOOL_DISTRICT_ID BETWEEN 80000 AND %2 ORDER BY SCHOOL_DISTRICT_ID;")
                                    .arg(QLatin1String(form.table))
                                    .arg(80000 + form.districts - 1);
            QProcess sqlite;
            sqlite.setStandardOutputFile(database.folder() + "/shell.csv");
            // Restarts the same timer; the shell's figure includes starting its process and
            // waiting for its end.
            t.start();
            sqlite.start(QStringLiteral("/usr/bin/sqlite3"), {QStringLiteral("-csv"), QStringLiteral("-readonly"), database.path(), sql});
            if (!sqlite.waitForFinished(120000) || sqlite.exitCode() != 0) {
                std::printf("sqlite3 -csv failed\n");
                return 1;
            }
            shellMs += t.nsecsElapsed() / 1e6;
            // Counted after both timings, so this query burdens neither side.
            rows += int(db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 "
                                                 "AND SCHOOL_DISTRICT_ID >= 80000")
                                      .arg(QLatin1String(form.table)))
                            .toInt());
        }
        ours.push_back(ourMs);
        shell.push_back(shellMs);
    }
    // Each run's share against the shell's run beside it: the goal holds for every run, so the
    // worst one counts, not only the median.
    std::vector<double> shares;
    // Equal rows make throughput the inverse of time: 100 ms for the shell against 160 ms for the
    // export is a share of 0.625, and above 1 the export is the faster.
    for (size_t i = 0; i < ours.size(); ++i)
        shares.push_back(shell[i] / ours[i]);
    const double worst = *std::min_element(shares.begin(), shares.end());
    std::printf("ASCII export of %d rows: %.1f ms; sqlite3 -csv of the same rows: %.1f ms (medians of %d runs)\n"
                "throughput against sqlite3 -csv: median %.2f, worst %.2f (goal: at least 0.50 on every run)\n",
                rows, median(ours), median(shell), kRepeats, median(shares), worst);
    // Only the worst share decides the exit code, and exactly 0.5 passes; the medians are just
    // printed.
    return worst >= 0.5 ? 0 : 1;
}
