#include "batch/RevenueBatch.h"

#include "core/modCOE.h"
#include "core/modValidationCalculation.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <QLocale>
#include <QSet>
#include <stdexcept>

namespace revenue {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

BatchStep step(int number, const char* caption, const char* calculation, int formNo, RowSource source, double width,
               const char* percent, AbortPoint point, const char* conditionTable = "", const char* where = "")
{
    BatchStep s;
    s.number = number;
    s.caption = QStringLiteral("Processing [%1]").arg(QString::fromLatin1(caption));
    s.calculation = QString::fromLatin1(calculation);
    s.formNo = formNo;
    s.source = source;
    s.width = width;
    s.percent = QString::fromLatin1(percent);
    s.abortPoint = point;
    s.conditionTable = QString::fromLatin1(conditionTable);
    s.conditionWhere = QString::fromLatin1(where);
    return s;
}

QVector<BatchStep> districtSteps()
{
    using R = RowSource;
    using A = AbortPoint;
    QVector<BatchStep> s;
    s << step(1, "School District Revenue Limit Calculation", "RevCalc", 123, R::One, 200, "1 %", A::Before)
      << step(2, "Handicapped ROCP Process", "HandicappedRocpProcess", 20, R::OneWhenRows, 300, "3 %", A::After,
              "SE_ROZER_ROCPH")
      << step(3, "School District Meals for Needy Pupil", "DistMeals", 67, R::One, 500, "4 %", A::Before);
    BatchStep high = step(4, "School District Necessary Small High School Allowance", "BrlSdNshs", 66, R::SmallSchools,
                          600, "7 %", A::After, "BRL_SD_NSHS_ADA");
    high.feFhType = 1;
    BatchStep elementary = step(5, "School District Necessary Small Elementary School Allowance", "BrlSdNshs", 66,
                                R::SmallSchools, 700, "14 %", A::After, "BRL_SD_NSES_ADA");
    elementary.feFhType = 2;
    s << high << elementary
      << step(6, "New Necessary Small Continuation High School Revenue", "BrlSdNschs", 64, R::SchoolRows, 800, "20 %",
              A::After, "BRL_SD_NSCHS_ADA")
      << step(7, "School District Revenue Limit ADA", "BrlSdRlada", 62, R::One, 900, "25 %", A::After);
    BatchStep localRevenue =
        step(8, "School District Local Revenue", "DistLoRev", 122, R::One, 1000, "30 %", A::After);
    localRevenue.passUserGroup = true;
    s << localRevenue
      << step(9, "School District PERS and PERS Safety Personnel", "PersSfty", 68, R::One, 1200, "40 %", A::After)
      << step(10, "School District Beginning Teachers Salary", "DistBTS", 76, R::One, 1300, "45 %", A::After)
      << step(11, "School District Supplemental Instruction", "SuppIns", 63, R::One, 1400, "50 %", A::After)
      << step(12, "High Risk Youth Education and Public Safety Program", "HighRiskYouthBP", 213, R::OneWhenRows, 1500,
              "55 %", A::After, "HighRiskYouth")
      << step(13, "GATE Calculation", "GateProcess", 56, R::OneWhenRows, 2000, "60 %", A::After, "gate")
      << step(14, "Basic Aid Choice / Court-Ordered Voluntary Pupil Transfer Calculation", "BasicAidChoiceCalculation",
              7, R::OneWhenRows, 2500, "63 %", A::After, "ATT_SD_BS")
      << step(15, "Basic Aid Supplemental Charter School Calculation", "BasicAidSupplementCalculation", 318,
              R::BasicAidSupplement, 2500, "62 %", A::After)
      << step(16, "School District Adult Education", "AeSd", 35, R::One, 3000, "65 %", A::After)
      << step(17, "Apprenticeship Funding Report", "ApprenticePgm", 57, R::One, 3500, "68 %", A::After)
      << step(18, "School District Revenue Limit Adjustment Report", "RevLtAdj", 121, R::One, 4000, "70 %", A::After)
      << step(19, "School District Revenue Limit Calculation", "RevCalc", 123, R::One, 4500, "73 %", A::Before)
      << step(20, "Grades four through eight Class Size Penalties", "G48ClsPenalty", 38, R::OneWhenRows, 5000, "75 %",
              A::After, "BRL_SD_CSP_NEW", "GRADE = 'F'")
      << step(21, "Kindergarten Class Size Average", "GKClsPenaltyO31", 39, R::OneWhenRows, 5500, "78 %", A::After,
              "BRL_SD_CSP_NEW", "GRADE = 'K'")
      << step(22, "Kindergarten Class Size Penalty", "GKPenalty", 42, R::OneWhenRows, 6000, "80 %", A::After,
              "BRL_SD_CSP_NEW", "GRADE = 'K'")
      << step(23, "Grades one through three Class Size Penalty", "G13Penalty", 43, R::OneWhenRows, 6500, "83 %",
              A::After, "BRL_SD_CSP_NEW", "GRADE = 'O'")
      << step(24, "School District Revenue Limit Calculation", "RevCalc", 123, R::One, 6500, "83 %", A::Before)
      << step(25, "Charter School Revenue Limit Adjustment Report", "CharterRevenueAdj", 5, R::OneWhenRows, 6501,
              "84 %", A::After, "ADARLNR")
      << step(26, "School District Community Day School Funding", "CdsSd", 73, R::One, 6800, "85 %", A::After)
      << step(27, "County Office Funds Transfer", "FundsTr", 70, R::One, 7000, "86 %", A::After)
      << step(28, "School District Revenue Limit", "DistRevLt", 61, R::One, 7500, "86 %", A::After);
    BatchStep supplementFunding = step(29, "Basic Aid Supplemental Funding", "BasicAidSupplementFunding", 319,
                                       R::OneWhenRows, 7500, "86 %", A::AfterWhenCalled, "AdaCsBa");
    supplementFunding.captionOnlyWithCall = true;
    s << supplementFunding
      << step(30, "School District Basic Aid Guarantee Adjustment", "BAidGAdj", 82, R::One, 7775, "87 %", A::After)
      << step(31, "School District Revenue Limit", "DistRevLt", 61, R::One, 8000, "89 %", A::After)
      << step(32, "Small School Service Allocation", "RocpAllSmallSchl", 36, R::RocpSmallSchoolRows, 8500, "89 %",
              A::After, "ROCPSCHOOLREVLOCAL")
      << step(33, "Regional Occupational Classes/Programs (ROC/P)", "RocpAll", 32, R::RocpDistinct, 8660, "90 %",
              A::After, "ROCPLOCAL")
      << step(34, "Small Regional Occupational Centers and Programs (ROC/P)", "RocpAllSmall", 33, R::RocpDistinct,
              8600, "93 %", A::After, "ROCPSCHOOLREVLOCAL")
      << step(35, "School Districts Participating in a JPA or Single School District ROC/P Funding", "SchA", 31,
              R::Jpa, 8660, "95 %", A::After)
      << step(36, "Apportionment Summary", "AppSummary", 37, R::One, 8700, "98 %", A::After);
    return s;
}

QVector<BatchStep> countySteps()
{
    using R = RowSource;
    using A = AbortPoint;
    QVector<BatchStep> s;
    s << step(1, "Handicapped ROCP Process", "HandicappedRocpProcess", 20, R::OneWhenRows, 300, "2 %", A::After,
              "SE_ROZER_ROCPH")
      << step(2, "County Office Begining Teachers Salary", "CtyBTS", 16, R::One, 1000, "12 %", A::After)
      << step(3, "County Community Day School Funding", "CtyCDS", 15, R::One, 1500, "15 %", A::Before)
      << step(4, "County Supplemental Instructional Hours", "CtySuppIns", 17, R::One, 2000, "25 %", A::After)
      << step(5, "County PERS", "CtyPersSfty", 13, R::One, 2500, "35 %", A::After)
      << step(6, "County Office Local Revenue", "CtyLocRev", 14, R::One, 3000, "45 %", A::After)
      << step(7, "High Risk Youth Education and Public Safety Program", "HighRiskYouthBP", 213, R::OneWhenRows, 4000,
              "65 %", A::After, "HighRiskYouth")
      << step(8, "GATE Calculation", "GateProcess", 56, R::OneWhenRows, 4500, "75 %", A::After, "Gate")
      << step(9, "County Adult Education Funding", "CountyAdultEd", 316, R::One, 4750, "76 %", A::Before)
      << step(10, "County Special Schools and Classes Report", "CtySpClass", 9, R::One, 5000, "79 %", A::Before)
      << step(11, "County Office Revenue", "CtyRevLmt", 19, R::One, 5500, "83 %", A::After)
      << step(12, "County Office Local Revenue", "CtyLocRev", 14, R::One, 6000, "83 %", A::After)
      << step(13, "County Office Revenue", "CtyRevLmt", 19, R::One, 6500, "83 %", A::After)
      << step(14, "Apprenticeship Funding Report", "ApprenticePgm", 57, R::One, 7000, "85%", A::After)
      << step(15, "Small School Service Allocation", "RocpAllSmallSchl", 36, R::RocpSmallSchoolRows, 7550, "88 %",
              A::After, "ROCPSCHOOLREVLOCAL")
      << step(16, "Regional Occupational Classes/Programs (ROC/P)", "RocpAll", 32, R::RocpDistinct, 8000, "93 %",
              A::After, "ROCPLOCAL")
      << step(17, "Small Regional Occupational Centers and Programs (ROC/P)", "RocpAllSmall", 33, R::RocpDistinct,
              8500, "94 %", A::After, "ROCPSCHOOLREVLOCAL")
      << step(18, "School Districts Participating in a JPA or Single School District ROC/P Funding", "SchA", 31,
              R::Jpa, 8550, "95 %", A::After)
      << step(19, "Apportionment Summary", "AppSummary", 37, R::One, 8660, "96 %", A::After);
    return s;
}

QVector<BatchStep> charterSteps()
{
    using R = RowSource;
    using A = AbortPoint;
    const auto plain = [](int n, const char* caption, const char* calculation, int formNo, double width,
                          const char* percent) {
        return step(n, caption, calculation, formNo, R::One, width, percent, A::Before);
    };
    QVector<BatchStep> s;
    s << plain(1, "Charter School DAYS OF OPERATION ADJUSTMENT Factor - Block Grant Unified", "ADAPenaltyFactorBGU", 300,
               50, "0 %")
      << plain(2, "Charter School DAYS OF OPERATION ADJUSTMENT Factor - Block Grant EHS", "ADAPenaltyFactorEHS", 301, 51,
               "1 %")
      << plain(3, "Charter School DAYS OF OPERATION ADJUSTMENT Factor - Block Grant Revenue Limit", "ADAPenaltyFactorRL",
               302, 100, "2 %")
      << plain(4, "Charter School DAYS OF OPERATION ADJUSTMENT Factor - Block Grant COE", "ADAPenaltyFactorBGCOE", 303,
               200, "3 %")
      << plain(5, "ADA Adjustment Worksheet - Track - Block Grant Unifed", "ADATrackBGU", 305, 300, "4 %")
      << plain(6, "ADA Adjustment Worksheet - Track - Block Grant Unifed - EHS", "ADATrackEHS", 304, 400, "5 %")
      << plain(7, "ADA Adjustment Worksheet - Track - Revenue Limit", "ADATrackRL", 306, 500, "6 %")
      << plain(8, "ADA Adjustment Worksheet - Track - Block Grant COE", "ADATrackBGCOE", 307, 700, "7 %")
      << plain(9, "Charter School Block Grant Funding - Unified - Track", "BlockGrantBGUTrack", 309, 1000, "8 %")
      << plain(10, "Charter School Block Grant Funding - EHS - Track", "BlockGrantEHSTrack", 308, 1200, "9 %")
      << plain(11, "Charter School Categorical Block Grant Funding - Unified - Track", "CatBlkFundBGUTrack", 313, 1800,
               "10 %")
      << plain(12, "Charter School Categorical Block Grant Funding - EHS - Track", "CatBlkFundEhsTrack", 312, 2000,
               "11 %")
      // The bar grows with the percent where no width is given (after 75, 310 and 317).
      << plain(13, "Local Revenue Detail by District of Residence", "InLieuPropTax", 75, 2100, "12 %")
      << plain(14, "Charter School Block Grant Funding - COE - Track", "BlockGrantBGCOETrack", 310, 2160, "13 %")
      << plain(15, "Charter School Categorical Block Grant Funding - COE - Track", "CatBlkFundBGCOETrack", 315, 2220,
               "14 %")
      << plain(16, "ADA Adjustment Worksheet - Block Grant COE", "ADACoe", 53, 2700, "17 %")
      << step(17, "ADA Adjustment Worksheet -  COE Revenue Limit", "ADAScics", 52, R::DistrictCode10, 3100, "18 %",
              A::BeforeWhenCalled)
      << plain(18, "ADA Adjustment Worksheet - Block Grant COE - Allocation", "ADABGCoeAllocation", 71, 3200, "19 %")
      << plain(19, "ADA Adjustment Worksheet - County Operated Charter Schools Program", "ADAAttCoeCHCsSe", 74, 3500,
               "20 %")
      << plain(20, "ADA Adjustment Worksheet - Block Grant Elementary/High School", "ADAEhs", 54, 3700, "21 %")
      << plain(21, "ADA Adjustment Worksheet - Block Grant Unifed - Resident", "ADABguR", 60, 4000, "22 %")
      << plain(22, "ADA Adjustment Worksheet - Block Grant Unifed - Non-Resident", "ADABguNR", 69, 4200, "30 %")
      << plain(23, "ADA Adjustment Worksheet - Revenue Limit - Resident", "ADARlR", 11, 4700, "40 %")
      << plain(24, "ADA Adjustment Worksheet - Revenue Limit - Non-Resident", "ADARlNR", 12, 5250, "50 %");
    BatchStep supplement = step(25, "ADA Adjustment Worksheet - Basic Aid Supplement", "AdaCsBa", 317,
                                R::CharterDistrictType, 5400, "55 %", A::BeforeWhenCalled);
    supplement.captionOnlyWithCall = true;
    supplement.progressOnlyWithCall = true;
    s << supplement << plain(26, "Charter School Block Grant Funding EHS ", "BlkFundEHS", 18, 5500, "60 %")
      << plain(27, "Charter School Block Grant Funding  Unified ", "WsCsBg", 51, 5700, "70 %")
      << plain(28, "Charter School Block Grant Categorical Funding EHS ", "CatBlkFundEhs", 3, 6000, "75 %")
      << plain(29, "Charter School Block Grant Categorical Funding Unified ", "CatBlkFund", 34, 7000, "80 %")
      << plain(30, "Charter School Block Grant Categorical Funding Unified ", "CatBlkFundCoe", 8, 7200, "81 %")
      << plain(31, "Charter School Block Grant Categorical Funding Unified ", "BlkFund", 4, 7300, "82 %")
      << step(32, "(Direct-Funded) Charter School Supplemental Instruction", "SuppIns", 63, R::DirectFunded, 7500,
              "85 %", A::After)
      << step(33, "Apportionment Summary", "AppSummary", 37, R::One, 7600, "90 %", A::After);
    return s;
}

// A failed step, with the place it failed.
struct StepFailure : std::runtime_error {
    explicit StepFailure(const QString& why) : std::runtime_error(why.toStdString()) {}
};

struct AbortRun {};

QString describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const tv::DbError& e) {
        return e.fullText();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

const QStringList kKeyColumns{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
                              QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID")};

const QString kDistrictRows =
    QStringLiteral(" WHERE SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?");

} // namespace

QVariant firstValue(tv::PreparedStatement& statement, const QVariantList& params)
{
    QVariant out;
    bool read = false;
    statement.forEachRow(params, [&](const QVariantList& row) {
        if (!read)
            out = row.value(0);
        read = true;
    });
    return out;
}

namespace {

// The statement emptying one result table in the scope `condition` gives; tables kept by school
// lose only their district-level rows.
QString deleteResultsSql(const QString& table, QString condition, const QStringList& schoolZero)
{
    if (schoolZero.contains(table))
        condition += QStringLiteral(" AND SCHOOL_ID = 0");
    return QStringLiteral("DELETE FROM %1 WHERE %2").arg(tv::quoteIdentifier(table), condition);
}

} // namespace

const QVector<BatchStep>& DistrictProcess()
{
    static const QVector<BatchStep> steps = districtSteps();
    return steps;
}

const QVector<BatchStep>& CountyProcess()
{
    static const QVector<BatchStep> steps = countySteps();
    return steps;
}

const QVector<BatchStep>& CharterProcess()
{
    static const QVector<BatchStep> steps = charterSteps();
    return steps;
}

Calculator componentCalculator()
{
    return [](const StepCall& call, tv::Recordset& rows, tv::ComponentExtras* extras, tv::Connection& connection,
              QString* why) {
        bool notCreated = false;
        const bool calculated = CallCalculationComponent(call.table, rows, extras, why, &connection, &notCreated);
        if (notCreated)
            throw tv::CalculationFailed(why->isEmpty() ? QStringLiteral("The calculation %1 was not made.").arg(call.table)
                                                       : *why,
                                        true);
        return calculated;
    };
}

RevenueBatchRun::RevenueBatchRun(tv::Connection& connection, const clsGlobalParam& context, RunSettings settings,
                                 Calculator calculator, RunHooks hooks)
    : m_connection(connection), m_context(context), m_settings(std::move(settings)),
      m_calculator(std::move(calculator)), m_hooks(std::move(hooks))
{
}

RevenueBatchRun::~RevenueBatchRun() = default;

QVector<Lea> RevenueBatchRun::districts() const
{
    QString sql = QStringLiteral(
        "SELECT SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME FROM qor_leas WHERE LEA_TYPE = 3 AND STAT_TYPE = 'OPEN' "
        "AND COUNTY_ID = ? AND FISCAL_YEAR = ?");
    QVariantList params{m_context.CountyID, m_context.ReportYear};
    if (m_context.LogonUserGroup != 2) {
        sql += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
        params << m_context.DistrictID;
    }
    sql += QStringLiteral(" ORDER BY SCHOOL_DISTRICT_NAME");
    tv::Recordset rs = m_connection.query(sql, params);
    QVector<Lea> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toInt(), 0, rs.value(1).toString(), QString()});
    return out;
}

QString RevenueBatchRun::canonical(const QString& table) const
{
    // By the name as the steps spell it; the database's look-up ignores case.
    auto it = m_canonical.find(table);
    if (it == m_canonical.end())
        it = m_canonical.insert(table, m_connection.canonicalTable(table));
    return *it;
}

const QSet<QString>& RevenueBatchRun::columnsOf(const QString& table) const
{
    auto it = m_columns.find(table);
    if (it == m_columns.end()) {
        QSet<QString> known;
        for (const tv::ColumnInfo& c : m_connection.columns(table))
            known.insert(c.name.toUpper());
        it = m_columns.insert(table, known);
    }
    return *it;
}

QVector<Lea> RevenueBatchRun::countyOffices() const
{
    tv::Recordset rs = m_connection.query(
        QStringLiteral("SELECT SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME FROM qor_leas WHERE LEA_TYPE = 2 AND "
                       "STAT_TYPE = 'OPEN' AND COUNTY_ID = ? AND FISCAL_YEAR = ? ORDER BY SCHOOL_DISTRICT_NAME"),
        {m_context.CountyID, m_context.ReportYear});
    QVector<Lea> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toInt(), 0, rs.value(1).toString(), QString()});
    return out;
}

QVector<Lea> RevenueBatchRun::charterSchools() const
{
    QString sql = QStringLiteral("SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID, SCHOOL_NAME, CharterFundingType FROM qor_leas "
                                 "WHERE LEA_TYPE = 4 AND STAT_TYPE = 'OPEN' AND CHARTER_ID = 'Y' AND COUNTY_ID = ? "
                                 "AND FISCAL_YEAR = ?");
    QVariantList params{m_context.CountyID, m_context.ReportYear};
    switch (m_context.LogonUserGroup) {
    case 2:
        break;
    case 3:
        sql += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ?");
        params << m_context.DistrictID;
        break;
    case 4:
        sql += QStringLiteral(" AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?");
        params << m_context.DistrictID << m_context.SchoolId;
        break;
    default:
        return {};  // no other logon is offered the charter batch
    }
    tv::Recordset rs = m_connection.query(sql + QStringLiteral(" ORDER BY SCHOOL_NAME"), params);
    QVector<Lea> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.append({rs.value(0).toInt(), rs.value(1).toInt(), rs.value(2).toString(), rs.value(3).toString()});
    return out;
}

bool RevenueBatchRun::hasRows(const BatchStep& step, const QString& table, int districtId, const QString& where)
{
    const QString name = canonical(table);
    // An entry table this database does not hold has no rows to calculate.
    if (name.isEmpty())
        return false;
    return statement(Use::Condition, step.formNo, step.number, table, [&] {
               QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND "
                                            "FISCAL_YEAR = ? AND PERIOD_ID = ?")
                                 .arg(tv::quoteIdentifier(name));
               if (!where.isEmpty())
                   sql += QStringLiteral(" AND ") + where;  // fixed texts of the step table only
               return sql + QStringLiteral(" LIMIT 1");
           })
        .hasRow({districtId, m_context.CountyID, m_context.ReportYear, m_context.ReportPeriod});
}

QVector<StepCall> RevenueBatchRun::callsOf(const BatchStep& step, const Lea& lea)
{
    StepCall base;
    base.step = step.number;
    base.table = step.calculation;
    base.formNo = step.formNo;
    base.distId = lea.districtId;
    base.schoolId = lea.schoolId;
    if (step.passUserGroup)
        base.logUserGroup = m_context.LogonUserGroup;
    const QVariantList scope{lea.districtId, m_context.CountyID, m_context.ReportYear, m_context.ReportPeriod};
    // The step's own statements, by the step and the table they read.
    const auto rowsOf = [&](int variant, const QString& table, auto&& text) -> tv::PreparedStatement& {
        return statement(Use::Calls, step.formNo, step.number * 4 + variant, table, text);
    };

    QVector<StepCall> calls;
    switch (step.source) {
    case RowSource::One:
        calls << base;
        break;
    case RowSource::DistrictCode10:
        if (QString::number(lea.districtId).left(2).toInt() == 10)
            calls << base;
        break;
    case RowSource::DirectFunded:
        if (lea.fundingType == QLatin1String("D"))
            calls << base;
        break;
    case RowSource::CharterDistrictType:
        // Narrowed to the report year and county, so another year's or county's row does not decide.
        if (rowsOf(0, {}, [] {
                return QStringLiteral("SELECT 1 FROM qor_leas WHERE UPPER(DISTRICT_TYPE) IN ('UNIFIED', 'ELEMENTARY', "
                                      "'HIGH') AND SCHOOL_DISTRICT_ID = ? AND LEA_TYPE = 4 AND CHARTER_ID = 'Y' AND "
                                      "STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ? AND COUNTY_ID = ? LIMIT 1");
            }).hasRow({lea.districtId, m_context.ReportYear, m_context.CountyID}))
            calls << base;
        break;
    case RowSource::OneWhenRows:
        if (hasRows(step, step.conditionTable, lea.districtId, step.conditionWhere))
            calls << base;
        break;
    case RowSource::SmallSchools: {
        const QString table = canonical(step.conditionTable);
        if (table.isEmpty())
            break;
        int period = m_context.ReportPeriod;
        if (period == 3) {
            const bool flagged =
                rowsOf(0, {}, [] {
                    return QStringLiteral("SELECT 1 FROM qor_leas WHERE SCHOOL_DISTRICT_ID = ? AND STAT_TYPE = 'OPEN' "
                                          "AND LEA_TYPE = 3 AND MigrantPopulation = -1 AND FISCAL_YEAR = ? LIMIT 1");
                }).hasRow({lea.districtId, m_context.ReportYear});
            period = flagged ? 3 : 2;
        }
        tv::Recordset rs = rowsOf(1, table, [&] {
                               return QStringLiteral("SELECT SCHOOL_ID FROM %1 WHERE FundingModel = 0 AND "
                                                     "SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND FISCAL_YEAR = ? AND "
                                                     "PERIOD_ID = ? ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID")
                                   .arg(tv::quoteIdentifier(table));
                           }).query({lea.districtId, m_context.CountyID, m_context.ReportYear, period});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            StepCall c = base;
            c.schoolId = rs.value(0).toInt();
            c.feFhType = step.feFhType;
            calls << c;
        }
        break;
    }
    case RowSource::SchoolRows: {
        const QString table = canonical(step.conditionTable);
        if (table.isEmpty())
            break;
        tv::Recordset rs = rowsOf(0, table, [&] {
                               return QStringLiteral("SELECT SCHOOL_ID FROM %1").arg(tv::quoteIdentifier(table)) +
                                      kDistrictRows + QStringLiteral(" ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID");
                           }).query(scope);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            StepCall c = base;
            c.schoolId = rs.value(0).toInt();
            calls << c;
        }
        break;
    }
    case RowSource::BasicAidSupplement: {
        const QVariant denied =
            firstValue(rowsOf(0, {}, [] {
                           return QStringLiteral("SELECT SCHOOL_DISTRICT_ID FROM qor_leas WHERE DeniedLEA = ? AND "
                                                 "COUNTY_ID = ? AND FISCAL_YEAR = ? AND LEA_TYPE = 4 AND STAT_TYPE = "
                                                 "'OPEN' AND CHARTER_ID = 'Y' AND CHARTER_TYPE = 2");
                       }),
                       {lea.districtId, m_context.CountyID, m_context.ReportYear});
        if (denied.isValid()) {
            StepCall c = base;
            c.denialCode = denied.toInt();
            calls << c;
        } else if (hasRows(step, QStringLiteral("AdaCsBa"), lea.districtId, {})) {
            StepCall c = base;
            c.denialCode = lea.districtId;
            calls << c;
        }
        break;
    }
    case RowSource::RocpSmallSchoolRows: {
        const QString table = canonical(step.conditionTable);
        if (table.isEmpty())
            break;
        tv::Recordset rs = rowsOf(0, table, [&] {
                               return QStringLiteral("SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT, ROPNAME, "
                                                     "ROPDISTNAME, HIGHSCHOOL FROM %1")
                                          .arg(tv::quoteIdentifier(table)) +
                                      kDistrictRows + QStringLiteral(" ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID");
                           }).query(scope);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            StepCall c = base;
            c.distId = rs.value(0).toInt();
            c.schoolId = rs.value(1).toInt();
            c.rocp = rs.value(2).toInt();
            c.rocpDist = rs.value(3).toInt();
            c.rocpName = rs.value(4).toString();
            c.rocpDistName = rs.value(5).toString();
            c.rocpSchoolName = rs.value(6).toString();
            calls << c;
        }
        break;
    }
    case RowSource::RocpDistinct: {
        const QString table = canonical(step.conditionTable);
        if (table.isEmpty())
            break;
        tv::Recordset rs = rowsOf(0, table, [&] {
                               return QStringLiteral("SELECT DISTINCT ROP, SCHOOL_DISTRICT_ID, ROPNAME, COUNTY_ID FROM %1")
                                          .arg(tv::quoteIdentifier(table)) +
                                      kDistrictRows;
                           }).query(scope);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            StepCall c = base;
            c.rocp = rs.value(0).toInt();
            c.distId = rs.value(1).toInt();
            c.rocpName = rs.value(2).toString();
            calls << c;
        }
        break;
    }
    case RowSource::Jpa: {
        const QString local = canonical(QStringLiteral("ROCPLOCAL"));
        const QString school = canonical(QStringLiteral("ROCPSCHOOLREVLOCAL"));
        QVector<StepCall> working;
        const auto add = [&](tv::Recordset& rs, bool withRocpDistrict, bool withSchool) {
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                StepCall c = base;
                c.rocp = rs.value(QStringLiteral("ROP")).toInt();
                c.distId = rs.value(QStringLiteral("SCHOOL_DISTRICT_ID")).toInt();
                c.rocpName = rs.value(QStringLiteral("ROPNAME")).toString();
                // A working set without the ROC/P district passes 0 and an empty name.
                if (withRocpDistrict) {
                    c.rocpDist = rs.value(QStringLiteral("ROP_DISTRICT")).toInt();
                    c.rocpDistName = rs.value(QStringLiteral("ROPDISTNAME")).toString();
                }
                Q_UNUSED(withSchool);
                working << c;
            }
        };
        if (!local.isEmpty()) {
            tv::Recordset r1 = rowsOf(0, local, [&] {
                                   return QStringLiteral("SELECT DISTINCT ROP, SCHOOL_DISTRICT_ID, ROPNAME, COUNTY_ID "
                                                         "FROM %1")
                                              .arg(tv::quoteIdentifier(local)) +
                                          kDistrictRows;
                               }).query(scope);
            if (!r1.isEmpty() && r1.value(0).toInt() != 74872) {
                tv::Recordset wide = rowsOf(1, local, [&] {
                                         return QStringLiteral("SELECT DISTINCT ROP, SCHOOL_DISTRICT_ID, ROPNAME, "
                                                               "COUNTY_ID, ROP_DISTRICT, ROPDISTNAME FROM %1")
                                                    .arg(tv::quoteIdentifier(local)) +
                                                kDistrictRows;
                                     }).query(scope);
                add(wide, true, false);
            } else {
                add(r1, false, false);
            }
        }
        if (!school.isEmpty()) {
            tv::Recordset r2 = rowsOf(2, school, [&] {
                                   return QStringLiteral("SELECT * FROM %1").arg(tv::quoteIdentifier(school)) +
                                          kDistrictRows + QStringLiteral(" ORDER BY SCHOOL_DISTRICT_ID, SCHOOL_ID");
                               }).query(scope);
            if (!r2.isEmpty()) {
                working.clear();
                add(r2, true, true);
            }
        }
        if (working.isEmpty())
            break;
        const bool jpa = rowsOf(3, {}, [] {
                             return QStringLiteral("SELECT 1 FROM qor_leas WHERE ROCP = ? AND ROCP_TYPE <> 1 LIMIT 1");
                         }).hasRow({working.first().rocp});
        if (jpa)
            calls = working;
        break;
    }
    }
    return calls;
}

RevenueBatchRun::StepPlan& RevenueBatchRun::planOf(const StepCall& call)
{
    const auto key = std::make_pair(call.formNo, call.table);
    if (auto it = m_plans.find(key); it != m_plans.end())
        return it->second;
    StepPlan plan;
    plan.table = canonical(call.table);
    if (plan.table.isEmpty())
        throw StepFailure(QStringLiteral("The result table %1 does not exist in the database.").arg(call.table));
    plan.known = columnsOf(plan.table);
    for (const QString& column : kKeyColumns)
        if (!plan.known.contains(column))
            throw StepFailure(QStringLiteral("The result table %1 has no column %2.").arg(plan.table, column));
    readBackOf(call.formNo, plan);
    QStringList where;
    for (const QString& column : plan.columns)
        where << tv::quoteIdentifier(column) + QStringLiteral(" = ?");
    const QString condition = where.join(QStringLiteral(" AND "));
    const QString quoted = tv::quoteIdentifier(plan.table);
    plan.read = &statement(Use::ReadBack, call.formNo, 0, call.table,
                           [&] { return QStringLiteral("SELECT * FROM %1 WHERE %2").arg(quoted, condition); });
    plan.clear = &statement(Use::ReadBack, call.formNo, 1, call.table,
                            [&] { return QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted, condition); });
    return m_plans.emplace(key, std::move(plan)).first->second;
}

void RevenueBatchRun::Base_Revenue(const StepCall& call)
{
    StepPlan& plan = planOf(call);
    const QVariantList params = readBackValues(call, plan);
    inputBody(call, plan, params);
    tv::Recordset rows = plan.read->query(params);
    if (rows.isEmpty()) {
        // A step with input rows of its own that found none has nothing to calculate.
        if (plan.ownInputs)
            return;
        // The key row, keyed as the read-back selects, so the next run finds it.
        rows.addNew();
        for (int i = 0; i < plan.columns.size(); ++i)
            rows.setValue(plan.columns[i], params[i]);
        if ((call.formNo == 37 || call.formNo == 63) &&
            m_settings.batchType == QLatin1String("Charter Revenue Limit") && rows.hasField(QStringLiteral("SCHOOL_NAME"))) {
            const QVariant name = firstValue(
                statement(Use::Lookup, call.formNo, 0, {},
                          [] {
                              return QStringLiteral(
                                  "SELECT SCHOOL_NAME FROM qor_leas WHERE LEA_TYPE = 4 AND STAT_TYPE = 'OPEN' AND "
                                  "CHARTER_ID = 'Y' AND SCHOOL_ID = ? AND FISCAL_YEAR = ? AND COUNTY_ID = ? AND "
                                  "SCHOOL_DISTRICT_ID = ?");
                          }),
                {call.schoolId, m_context.ReportYear, m_context.CountyID, call.distId});
            if (name.isValid())
                rows.setValue(QStringLiteral("SCHOOL_NAME"), name);
        }
        rows.update();
    }
    completeColumns(call, rows);

    tv::ComponentExtras extras;
    tv::ComponentExtras* extrasArg = nullptr;
    if (call.formNo == 122) {
        // The district's own local property tax; any other logon passes 0.
        extras.insert(QStringLiteral("LocalPropertyTax"),
                      call.logUserGroup == 3 ? m_settings.localPropertyTax : 0.0);
        extrasArg = &extras;
    } else if (call.table.compare(QLatin1String("HighRiskYouthBP"), Qt::CaseInsensitive) == 0) {
        if (m_settings.batchType == QLatin1String("County Revenue Limit"))
            extras.insert(QStringLiteral("UserGroup"), QStringLiteral("County"));
        else if (m_settings.batchType == QLatin1String("District Revenue Limit"))
            extras.insert(QStringLiteral("UserGroup"), QStringLiteral("SchoolDistrict"));
        extrasArg = &extras;
    }
    QString why;
    if (!m_calculator(call, rows, extrasArg, m_connection, &why))
        throw StepFailure(why.isEmpty() ? QStringLiteral("The calculation %1 was not made.").arg(call.table) : why);

    SetCertKeysInRs(m_connection, plan.table, rows, false, m_context.CountyID);

    // Every row the calculation left is written whole by its own key; the rows read are replaced.
    // The write is made again only when the calculation left other fields than it was made for.
    bool sameFields = plan.write && plan.writtenFields.size() == rows.fieldCount();
    for (int i = 0; sameFields && i < rows.fieldCount(); ++i)
        sameFields = rows.field(i).name == plan.writtenFields[i];
    if (!sameFields) {
        plan.writtenFields = rows.fieldNames();
        plan.fieldOf.clear();
        QStringList names;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const QString name = rows.field(i).name;
            if (!plan.known.contains(name.toUpper()))
                continue;  // a column the component added that the table does not have
            names << tv::quoteIdentifier(name);
            plan.fieldOf << i;
        }
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        const QString insert = QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                                   .arg(tv::quoteIdentifier(plan.table), names.join(QLatin1Char(',')),
                                        marks.join(QLatin1Char(',')));
        // Keyed by its text among the writes of the form: fields that come back find theirs again.
        plan.write = &statement(Use::Write, call.formNo, 0, insert, [&] { return insert; });
    }
    plan.clear->execute(params);
    QVariantList values;
    values.reserve(plan.fieldOf.size());
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        values.clear();
        for (int f : plan.fieldOf)
            values << tv::toStorage(rows.value(f));
        plan.write->execute(values);
    }
    // Outside a run's transaction a statement is not kept.
    if (m_connection.transactionDepth() == 0) {
        m_plans.clear();
        m_statements.clear();
    }

    m_context.formname = call.table;
    m_context.DistrictID = call.distId;
    m_context.FormNo = call.formNo;
    m_context.SchoolId = schoolInContext(call.formNo) ? call.schoolId : 0;
}

void RevenueBatchRun::runLea(const Lea& lea, const QVector<BatchStep>& steps, double fullWidth, bool& aborted)
{
    const auto yield = [this] {
        if (m_hooks.yield)
            m_hooks.yield();
    };
    const auto abortNow = [this] { return m_hooks.abortRequested && m_hooks.abortRequested(); };

    if (!m_resultTablesRead) {
        m_resultTables = resultTables(m_connection, m_settings.batchType, &m_schoolZero);
        m_resultTablesRead = true;
    }
    tv::Transaction transaction(m_connection);
    // The LEA's old results go first, by statements made once a run for each table.
    QVariantList scope;
    if (resultScope(m_context, m_settings.batchType, lea.districtId, lea.schoolId, nullptr, &scope)) {
        for (int i = 0; i < m_resultTables.size(); ++i) {
            const QString& table = m_resultTables[i];
            statement(Use::Delete, (lea.districtId != 0) * 2 + (lea.schoolId != 0), i, table, [&] {
                QString condition;
                QVariantList unused;
                resultScope(m_context, m_settings.batchType, lea.districtId, lea.schoolId, &condition, &unused);
                return deleteResultsSql(table, condition, m_schoolZero);
            }).execute(scope);
        }
    }
    for (const BatchStep& s : steps) {
        m_currentStep = s.number;
        m_currentCalculation = s.calculation;
        if (!s.captionOnlyWithCall && m_hooks.caption)
            m_hooks.caption(s.caption);
        const QVector<StepCall> calls = callsOf(s, lea);
        if (s.abortPoint == AbortPoint::Before || (s.abortPoint == AbortPoint::BeforeWhenCalled && !calls.isEmpty())) {
            yield();
            if (abortNow()) {
                aborted = true;
                return;  // the transaction rolls the LEA back
            }
        }
        const bool loop = s.source != RowSource::One && s.source != RowSource::OneWhenRows &&
                          s.source != RowSource::BasicAidSupplement;
        for (const StepCall& call : calls) {
            if (loop && abortNow()) {
                aborted = true;
                return;
            }
            if (s.captionOnlyWithCall && m_hooks.caption)
                m_hooks.caption(s.caption);
            if (m_hooks.stepStarted)
                m_hooks.stepStarted(call);
            Base_Revenue(call);
            if (loop)
                yield();
        }
        if (s.abortPoint == AbortPoint::After || (s.abortPoint == AbortPoint::AfterWhenCalled && !calls.isEmpty())) {
            yield();
            if (abortNow()) {
                aborted = true;
                return;
            }
        }
        if (s.progressOnlyWithCall && calls.isEmpty())
            continue;
        if (m_hooks.progress)
            m_hooks.progress(s.width, s.percent);
        yield();
    }
    transaction.commit();
    if (m_hooks.caption)
        m_hooks.caption(QStringLiteral("Calculation Process Completed"));
    if (m_hooks.progress)
        m_hooks.progress(fullWidth, QStringLiteral("100 %"));
}

RunOutcome RevenueBatchRun::runDistricts(const QVector<Lea>& leas)
{
    return runLeas(leas, DistrictProcess(), 8800, QStringLiteral("district(s)"));
}

RunOutcome RevenueBatchRun::runCountyOffices(const QVector<Lea>& leas)
{
    return runLeas(leas, CountyProcess(), 8700, QStringLiteral("county office(s)"));
}

RunOutcome RevenueBatchRun::runCharterSchools(const QVector<Lea>& leas)
{
    return runLeas(leas, CharterProcess(), 7750, QStringLiteral("school(s)"));
}

RunOutcome RevenueBatchRun::runLeas(const QVector<Lea>& leas, const QVector<BatchStep>& steps, double fullWidth,
                                    const QString& leaNoun)
{
    RunOutcome outcome;
    outcome.leaNoun = leaNoun;
    for (const Lea& lea : leas) {
        for (;;) {
            if (m_hooks.status)
                m_hooks.status(lea.name);
            if (m_hooks.yield)
                m_hooks.yield();
            bool aborted = false;
            QString failure;
            try {
                runLea(lea, steps, fullWidth, aborted);
            } catch (const LeaRefusal& refusal) {
                // Rolled back with its transaction; the others are not held up by it.
                outcome.refused << RefusedLea{lea.name, refusal.reason, int(outcome.finished.size())};
                break;
            } catch (...) {
                tv::tellIfCalculationNotCreated(std::current_exception());
                failure = describe(std::current_exception());
            }
            // The LEA's transaction is over; only now may the user be asked.
            if (aborted && m_hooks.confirmAbort && !m_hooks.confirmAbort())
                continue;
            if (aborted) {
                outcome.end = RunEnd::Aborted;
                outcome.failedLea = lea.name;
                outcome.failedStep = m_currentStep;
                outcome.failedCalculation = m_currentCalculation;
                return outcome;
            }
            if (failure.isEmpty()) {
                outcome.finished << lea.name;
                break;
            }
            outcome.end = RunEnd::Failed;
            outcome.failedLea = lea.name;
            outcome.failedStep = m_currentStep;
            outcome.failedCalculation = m_currentCalculation;
            outcome.failure = failure;
            if (m_hooks.retryFailedLea && m_hooks.retryFailedLea(outcome)) {
                outcome.end = RunEnd::Completed;
                outcome.failedLea.clear();
                outcome.failedStep = 0;
                outcome.failedCalculation.clear();
                outcome.failure.clear();
                continue;
            }
            return outcome;
        }
    }
    if (!outcome.refused.isEmpty()) {
        // The last LEA's "Completed" would stand over LEAs that were not calculated: the window
        // ends as the log does, its bar at the share of the LEAs calculated.
        const qsizetype done = outcome.finished.size();
        const qsizetype all = done + outcome.refused.size();
        if (m_hooks.caption)
            m_hooks.caption(QStringLiteral("Calculation Process Not Completed"));
        if (m_hooks.progress)
            m_hooks.progress(fullWidth * double(done) / double(all), QStringLiteral("%1 %").arg(done * 100 / all));
    }
    return outcome;
}

QStringList resultTables(tv::Connection& connection, const QString& batchType, QStringList* schoolZero)
{
    QString flag;
    if (batchType == QLatin1String("County Revenue Limit"))
        flag = QStringLiteral("COE IN ('S', 'RS')");
    else if (batchType == QLatin1String("District Revenue Limit"))
        flag = QStringLiteral("SCHD IN ('S', 'RS')");
    else if (batchType == QLatin1String("Charter Revenue Limit"))
        flag = QStringLiteral("CHARTER = 'S'");
    else
        return {};
    static const QSet<QString> never{QStringLiteral("ADASCICSN"), QStringLiteral("SENPSLCIESTIMATEREPORT"),
                                     QStringLiteral("SENPSLCIESTIMATEREPORTSUMMARY2")};
    tv::Recordset rs =
        connection.query(QStringLiteral("SELECT FORM_NAME FROM ZAV_VELK_FORMS WHERE %1 ORDER BY FORM_NO").arg(flag));
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString stored = rs.value(0).toString().trimmed();
        const QString upper = stored.toUpper();
        if (stored.isEmpty() || never.contains(upper))
            continue;
        const QString table = connection.canonicalTable(stored);
        if (table.isEmpty() || out.contains(table, Qt::CaseInsensitive))
            continue;  // a catalogued form whose table this database does not hold
        out << table;
        const bool zero = (batchType == QLatin1String("District Revenue Limit") &&
                           (upper == QLatin1String("SUPPINS") || upper == QLatin1String("APPSUMMARY"))) ||
                          (batchType == QLatin1String("County Revenue Limit") && upper == QLatin1String("APPSUMMARY"));
        if (zero && schoolZero)
            *schoolZero << table;
    }
    return out;
}


bool resultScope(const clsGlobalParam& context, const QString& batchType, int onlyDistrict, int onlySchool,
                 QString* condition, QVariantList* params)
{
    QString where = QStringLiteral("FISCAL_YEAR = ? AND COUNTY_ID = ? AND PERIOD_ID = ?");
    *params = {context.ReportYear, context.lnglogonCounty, context.ReportPeriod};
    const int group = context.LogonUserGroup;
    const auto add = [&](const char* text, const QVariantList& values) {
        if (condition)
            where += QLatin1String(text);
        *params += values;
    };
    if (batchType == QLatin1String("County Revenue Limit") && group == 2)
        add(" AND SCHOOL_DISTRICT_ID = ?", {context.lnglogonDistrict});
    else if (batchType == QLatin1String("District Revenue Limit") && group == 2)
        add(" AND SCHOOL_DISTRICT_ID <> ?", {context.lnglogonDistrict});
    else if (batchType == QLatin1String("District Revenue Limit") && group == 3)
        add(" AND SCHOOL_DISTRICT_ID = ?", {context.lnglogonDistrict});
    else if (batchType == QLatin1String("Charter Revenue Limit") && group == 2)
        add(" AND SCHOOL_ID <> 0", {});
    else if (batchType == QLatin1String("Charter Revenue Limit") && group == 3)
        add(" AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID <> 0", {context.lnglogonDistrict});
    else if (batchType == QLatin1String("Charter Revenue Limit") && group == 4)
        add(" AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?", {context.lnglogonDistrict, context.lnglogonSchool});
    else
        return false;
    if (onlyDistrict != 0)
        add(" AND SCHOOL_DISTRICT_ID = ?", {onlyDistrict});
    if (onlySchool != 0)
        add(" AND SCHOOL_ID = ?", {onlySchool});
    if (condition)
        *condition = where;
    return true;
}

int DeleteCalculatedResults(tv::Connection& connection, const clsGlobalParam& context, const QString& batchType,
                            int onlyDistrict)
{
    QString condition;
    QVariantList params;
    if (!resultScope(context, batchType, onlyDistrict, 0, &condition, &params))
        return 0;
    QStringList schoolZero;
    int removed = 0;
    for (const QString& table : resultTables(connection, batchType, &schoolZero))
        removed += connection.execute(deleteResultsSql(table, condition, schoolZero), params);
    return removed;
}

QString runLog(const QDateTime& when, const QString& title, const RunOutcome& outcome, const QString& noLeaLine)
{
    const QLocale c = QLocale::c();
    QString log = title + QStringLiteral(" - Batch Process.. Date & Time:  ") + c.toString(when, QStringLiteral("MMM")) +
                  QLatin1Char('-') + c.toString(when, QStringLiteral("dd")) + QLatin1Char('-') +
                  c.toString(when, QStringLiteral("yyyy")) + QLatin1Char(' ') +
                  c.toString(when, QStringLiteral("HH:mm:ss")) + kCrLf + kCrLf;
    // One line an LEA, in the run's order.
    qsizetype finished = 0;
    const auto finishedUpTo = [&](qsizetype count) {
        for (; finished < count && finished < outcome.finished.size(); ++finished)
            log += QStringLiteral("\tLEA - ") + outcome.finished[finished] + kCrLf;
    };
    for (const RefusedLea& refused : outcome.refused) {
        finishedUpTo(refused.finishedBefore);
        log += QStringLiteral("\tLEA - %1: not calculated: %2 Its results are those of before the run.")
                   .arg(refused.name, refused.reason) +
               kCrLf;
    }
    finishedUpTo(outcome.finished.size());
    if (outcome.finished.isEmpty() && outcome.refused.isEmpty() && outcome.end == RunEnd::Completed &&
        !noLeaLine.isEmpty())
        log += noLeaLine;
    switch (outcome.end) {
    case RunEnd::Completed:
        if (outcome.refused.isEmpty())
            log += kCrLf + kCrLf + QStringLiteral("Operation Completed.");
        else
            log += kCrLf + kCrLf +
                   QStringLiteral("Operation Not Completed: %1 %2 not calculated.")
                       .arg(outcome.refused.size())
                       .arg(outcome.leaNoun);
        break;
    case RunEnd::Aborted:
        log += QStringLiteral("\tLEA - %1: stopped at step %2 (%3); its results are those of before the run.")
                   .arg(outcome.failedLea)
                   .arg(outcome.failedStep)
                   .arg(outcome.failedCalculation) +
               kCrLf + kCrLf + kCrLf + QStringLiteral("Operation Aborted by the user.");
        break;
    case RunEnd::Failed:
        log += QStringLiteral("\tLEA - %1: step %2 (%3) failed: %4; its results are those of before the run.")
                   .arg(outcome.failedLea)
                   .arg(outcome.failedStep)
                   .arg(outcome.failedCalculation, outcome.failure) +
               kCrLf + kCrLf + kCrLf + QStringLiteral("Operation Failed.");
        break;
    }
    return log;
}

} // namespace revenue
