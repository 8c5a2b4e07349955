// The batch's results held against those the batch gave before its statements were made once a
// run: a county of 1,000 districts whose entry rows are drawn at random from the sample's (every
// kind of step makes calls), and the sample county's three batch types, each run with a
// calculation that fills every figure from what it is handed. What the runs called, how they
// ended and every result row (but its certification key) are kept in the golden file, made by the
// batch as it was; each row's certification key is checked to be the one its values give.
// TV_UPDATE_GOLDEN=1 writes the golden file anew.
#include "batch/RevenueBatch.h"

#include "core/modCOE.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"
#include "support/GoldenFile.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int kCounty = 99;
constexpr int kDistricts = 1000;
constexpr int kFirstDistrict = 90000;

// A generator of its own, so that the drawn county is the same with every library.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : m_state(seed) {}
    std::uint32_t next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(m_state >> 33);
    }
    int below(int n) { return int(next() % std::uint32_t(n)); }

private:
    std::uint64_t m_state;
};

// The entry tables the district steps test or read, whose sample rows the drawn districts take.
const QStringList kEntryTables{"SE_ROZER_ROCPH", "BRL_SD_NSHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSCHS_ADA",
                               "HighRiskYouth",  "gate",            "ATT_SD_BS",       "BRL_SD_CSP_NEW",
                               "ADARLNR",        "AdaCsBa",         "ROCPSCHOOLREVLOCAL", "ROCPLOCAL",
                               "ATT_SD",         "RocpAllSmallSchl"};

// Districts 90000 upwards in county 99, each taking, table by table, now and then the rows one
// sample district holds.
void drawCounty(tv::Connection& db)
{
    Draw draw(20031120);
    tv::Transaction tx(db);
    db.execute("CREATE TEMP TABLE drawn_lea AS SELECT * FROM qor_leas WHERE LEA_TYPE = 3 AND FISCAL_YEAR = 2003 "
               "ORDER BY SCHOOL_DISTRICT_ID LIMIT 1");
    db.execute("UPDATE drawn_lea SET COUNTY_ID = ?", {kCounty});
    for (int d = 0; d < kDistricts; ++d) {
        db.execute("UPDATE drawn_lea SET SCHOOL_DISTRICT_ID = ?, SCHOOL_DISTRICT_NAME = ?",
                   {kFirstDistrict + d, QString("Drawn District %1").arg(d, 4, 10, QLatin1Char('0'))});
        db.execute("INSERT INTO qor_leas SELECT * FROM drawn_lea");
    }
    db.execute("DROP TABLE temp.drawn_lea");
    for (const QString& table : kEntryTables) {
        const QString name = tv::quoteIdentifier(db.canonicalTable(table));
        QVariantList donors;
        tv::Recordset rs = db.query(QString("SELECT DISTINCT SCHOOL_DISTRICT_ID FROM %1 WHERE COUNTY_ID <> ? ORDER BY 1")
                                        .arg(name),
                                    {kCounty});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            donors << rs.value(0);
        if (donors.isEmpty())
            continue;
        for (int d = 0; d < kDistricts; ++d) {
            if (draw.below(6) != 0)
                continue;
            const QVariant donor = donors[draw.below(int(donors.size()))];
            db.execute(QString("CREATE TEMP TABLE drawn AS SELECT * FROM %1 WHERE SCHOOL_DISTRICT_ID = ?").arg(name),
                       {donor});
            db.execute("UPDATE drawn SET COUNTY_ID = ?, SCHOOL_DISTRICT_ID = ?, FISCAL_YEAR = 2003, PERIOD_ID = 2",
                       {kCounty, kFirstDistrict + d});
            db.execute(QString("INSERT OR IGNORE INTO %1 SELECT * FROM drawn").arg(name));
            db.execute("DROP TABLE temp.drawn");
        }
    }
    tx.commit();
}

// Fills every figure that is not a key from the call and the row's place, so that a row handed to
// the wrong call, or written under the wrong key, shows.
bool fillFigures(const revenue::StepCall& call, tv::Recordset& rows, tv::ComponentExtras* extras, tv::Connection&,
                 QString*)
{
    const double extra = extras ? extras->value("LocalPropertyTax").toDouble() : 0;
    int at = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++at) {
        for (int f = 0; f < rows.fieldCount(); ++f) {
            const tv::FieldInfo& field = rows.field(f);
            if (field.primaryKey || field.name.compare("CERT_KEY", Qt::CaseInsensitive) == 0)
                continue;
            const qint64 seed = call.step * 7919LL + call.distId % 1009 * 31 + call.schoolId % 101 * 17 + call.rocp % 53 +
                                call.rocpDist % 47 + call.feFhType * 3 + call.denialCode % 41 + at * 13 + f;
            if (field.type == tv::FieldType::Integer)
                rows.setValue(f, seed % 1000);
            else if (field.type == tv::FieldType::Double || field.type == tv::FieldType::Currency)
                rows.setValue(f, double(seed % 100000) / 8 + extra);
        }
        rows.update();
    }
    return true;
}

QString callText(const revenue::StepCall& c)
{
    return QString("%1 %2 %3 %4/%5 rocp %6/%7 %8|%9|%10 group %11 type %12 denial %13")
        .arg(c.step)
        .arg(c.table)
        .arg(c.formNo)
        .arg(c.distId)
        .arg(c.schoolId)
        .arg(c.rocp)
        .arg(c.rocpDist)
        .arg(c.rocpName, c.rocpDistName, c.rocpSchoolName)
        .arg(c.logUserGroup)
        .arg(c.feFhType)
        .arg(c.denialCode);
}

QString digest(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

class RevenueBatchEquivalence : public ::testing::Test {
protected:
    tv::Connection& db() { return m_db.connection(); }

    // Runs the batch type over its LEAs in `county`; answers the lines the golden file keeps.
    QStringList run(const QString& batchType, int county)
    {
        clsGlobalParam c;
        c.ReportYear = 2003;
        c.ReportPeriod = 2;
        c.CountyID = county;
        c.DistrictID = county == 57 ? 10577 : 1;
        c.LogonUserGroup = 2;
        c.UserGroup = 2;
        c.lnglogonCounty = county;
        c.lnglogonDistrict = c.DistrictID;
        QByteArray calls;
        revenue::RunHooks hooks;
        hooks.stepStarted = [&calls](const revenue::StepCall& call) { calls += callText(call).toUtf8() + '\n'; };
        revenue::RevenueBatchRun batch(db(), c, {batchType, 1234.5}, fillFigures, hooks);
        revenue::RunOutcome outcome;
        if (batchType == "District Revenue Limit")
            outcome = batch.runDistricts(batch.districts());
        else if (batchType == "County Revenue Limit")
            outcome = batch.runCountyOffices(batch.countyOffices());
        else
            outcome = batch.runCharterSchools(batch.charterSchools());
        QStringList lines;
        const QString head = QString("%1 county %2").arg(batchType).arg(county);
        lines << QString("%1: end %2, %3 finished, failed %4 step %5 %6")
                     .arg(head)
                     .arg(int(outcome.end))
                     .arg(outcome.finished.size())
                     .arg(outcome.failedLea)
                     .arg(outcome.failedStep)
                     .arg(outcome.failure);
        lines << QString("%1: %2 calls %3").arg(head).arg(calls.count('\n')).arg(digest(calls));
        lines += results(head, batchType, county);
        return lines;
    }

    // Every result table's rows of the county, in the order of all their columns, but their
    // certification keys, which are checked against their values instead.
    QStringList results(const QString& head, const QString& batchType, int county)
    {
        QStringList tables = revenue::resultTables(db(), batchType, nullptr);
        const QVector<revenue::BatchStep>& steps = batchType == "District Revenue Limit" ? revenue::DistrictProcess()
                                                   : batchType == "County Revenue Limit" ? revenue::CountyProcess()
                                                                                         : revenue::CharterProcess();
        for (const revenue::BatchStep& s : steps) {
            const QString table = db().canonicalTable(s.calculation);
            if (!table.isEmpty() && !tables.contains(table))
                tables << table;
        }
        tables.sort(Qt::CaseInsensitive);
        QStringList lines;
        for (const QString& table : tables) {
            const QVector<tv::ColumnInfo> columns = db().columns(table);
            QStringList order;
            for (int i = 1; i <= columns.size(); ++i)
                order << QString::number(i);
            tv::Recordset rows = db().query(QString("SELECT * FROM %1 WHERE COUNTY_ID = ? ORDER BY %2")
                                                .arg(tv::quoteIdentifier(table), order.join(',')),
                                            {county});
            QByteArray text;
            QVariantList keys;
            const int certKey = rows.fieldIndex("CERT_KEY");
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                for (int f = 0; f < rows.fieldCount(); ++f) {
                    if (f == certKey)
                        continue;
                    const QVariant v = tv::toStorage(rows.value(f));
                    text += (v.isNull() ? QByteArray("<null>") : v.toString().toUtf8()) + '\t';
                }
                text += '\n';
                if (certKey >= 0)
                    keys << rows.value(certKey);
            }
            if (certKey >= 0 && !rows.isEmpty()) {
                SetCertKeysInRs(db(), table, rows, false, county);
                int i = 0;
                for (rows.moveFirst(); !rows.eof(); rows.moveNext(), ++i)
                    EXPECT_EQ(rows.value(certKey).toLongLong(), keys[i].toLongLong())
                        << head.toStdString() << ": " << table.toStdString() << " row " << i;
            }
            lines << QString("%1: %2 %3 rows %4").arg(head, table).arg(rows.recordCount()).arg(digest(text));
        }
        return lines;
    }

    tvtest::TestDatabase m_db;
};

TEST_F(RevenueBatchEquivalence, EveryResultRowIsTheOneTheBatchGaveBefore)
{
    drawCounty(db());
    QStringList lines = run("District Revenue Limit", kCounty);
    for (const char* type : {"District Revenue Limit", "County Revenue Limit", "Charter Revenue Limit"})
        lines += run(type, 57);
    const QString actual = lines.join('\n') + '\n';
    const QString path = tvtest::sourcePath("tests/batch/golden/revenue_batch_results.txt");
    tvtest::expectGoldenLines(path, actual);
}

} // namespace
