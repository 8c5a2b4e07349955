/*
 * Builds three fixed, ordered lists of batch steps and hands each out through its own accessor.
 * One helper turns a table row into a BatchStep, and one builder per list chains those rows with
 * the append operator, so the order in the source is the order in the vector. A few steps need an
 * extra flag; they are held in a local variable, changed, and appended afterwards. Each accessor
 * keeps its list in a function-local static, built on the first call and shared by every later
 * one. Nothing is calculated here: the rows are only data.
 */
#include "batch/RevenueBatch.h"

// The three batches' steps, in the order they run, as the window shows them.
namespace revenue {

namespace {

// Takes its arguments by position, so two neighbours of the same type, such as caption and
// calculation, can be swapped without a compile error. The last two default to empty text for
// steps that name no condition table. BatchStep fields without a parameter, such as feFhType or
// passUserGroup, keep the values the type gives them until the builder changes them.
BatchStep step(int number, const char* caption, const char* calculation, int formNo, RowSource source, double width,
               const char* percent, AbortPoint point, const char* conditionTable = "", const char* where = "")
{
    BatchStep s;
    // The number is a literal from the row, not derived from the position: step 13 sits at index
    // 12. Inserting a step in the middle means renumbering the rows after it by hand.
    s.number = number;
    // Wraps the bare caption, so "GATE Calculation" becomes "Processing [GATE Calculation]". Rows
    // should therefore pass the caption without brackets or prefix.
    s.caption = QStringLiteral("Processing [%1]").arg(QString::fromLatin1(caption));
    s.calculation = QString::fromLatin1(calculation);
    s.formNo = formNo;
    s.source = source;
    // Width and percent are independent inputs. Neither is worked out from the other or from the
    // step count: district step 10 of 36 carries 1300 and "45 %".
    s.width = width;
    // Kept as display text, including the space and the sign, so it would have to be parsed before
    // any arithmetic.
    s.percent = QString::fromLatin1(percent);
    s.abortPoint = point;
    s.conditionTable = QString::fromLatin1(conditionTable);
    // Holds just the condition, for example GRADE = 'F', without a leading WHERE. It stays empty
    // when the table alone is enough.
    s.conditionWhere = QString::fromLatin1(where);
    return s;
}

// The same calculation may appear more than once: RevCalc is step 1, 19 and 24, and DistRevLt is
// step 28 and 31. Neither the calculation name nor the form number identifies a step, then; only
// the step number is unique within the list. Moving a row changes which calculations have already
// run before a repeat.
QVector<BatchStep> districtSteps()
{
    using R = RowSource;
    using A = AbortPoint;
    QVector<BatchStep> s;
    // Rows with source One, Jpa or BasicAidSupplement name no condition table, while rows with the
    // other sources do. Keep the two in agreement when changing a row's source.
    s << step(1, "School District Revenue Limit Calculation", "RevCalc", 123, R::One, 200, "1 %", A::Before)
      << step(2, "Handicapped ROCP Process", "HandicappedRocpProcess", 20, R::OneWhenRows, 300, "3 %", A::After,
              "SE_ROZER_ROCPH")
      << step(3, "School District Meals for Needy Pupil", "DistMeals", 67, R::One, 500, "4 %", A::Before);
    // Steps 4 and 5 share calculation BrlSdNshs and form 66. What tells them apart is feFhType, 1
    // here and 2 for the next, together with the condition table, so both must be changed as a
    // pair.
    BatchStep high = step(4, "School District Necessary Small High School Allowance", "BrlSdNshs", 66, R::SmallSchools,
                          600, "7 %", A::After, "BRL_SD_NSHS_ADA");
    high.feFhType = 1;
    BatchStep elementary = step(5, "School District Necessary Small Elementary School Allowance", "BrlSdNshs", 66,
                                R::SmallSchools, 700, "14 %", A::After, "BRL_SD_NSES_ADA");
    elementary.feFhType = 2;
    // Appending copies the step, so the flags must be set before this point; a later change to the
    // local variables would not reach the list. Both go in here to land between steps 3 and 6.
    s << high << elementary
      << step(6, "New Necessary Small Continuation High School Revenue", "BrlSdNschs", 64, R::SchoolRows, 800, "20 %",
              A::After, "BRL_SD_NSCHS_ADA")
      << step(7, "School District Revenue Limit ADA", "BrlSdRlada", 62, R::One, 900, "25 %", A::After);
    BatchStep localRevenue =
        step(8, "School District Local Revenue", "DistLoRev", 122, R::One, 1000, "30 %", A::After);
    // The only step in the three lists that sets this flag, which is why it is built apart from
    // the chain.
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
    // The one district step with AfterWhenCalled; the others use plain Before or After. The
    // caption flag set below goes with that choice.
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

// No step here needs an extra flag, so the whole list is a single chain. CtyLocRev runs as step 6
// and again as step 12, between the two CtyRevLmt runs at 11 and 13, so these four rows depend on
// their relative order being kept.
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

// Unlike the other two lists, no row here names a condition table, and Before is the usual abort
// point rather than After.
QVector<BatchStep> charterSteps()
{
    using R = RowSource;
    using A = AbortPoint;
    // Shorthand for the common charter row: source One, abort point Before, no condition table.
    // Steps 17, 25, 32 and 33 differ in source or abort point and call step directly.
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
    // Combines its own row source with BeforeWhenCalled, and is the only step in the three lists
    // to set both the caption and the progress flag.
    BatchStep supplement = step(25, "ADA Adjustment Worksheet - Basic Aid Supplement", "AdaCsBa", 317,
                                R::CharterDistrictType, 5400, "55 %", A::BeforeWhenCalled);
    supplement.captionOnlyWithCall = true;
    supplement.progressOnlyWithCall = true;
    // Steps 29, 30 and 31 show the same caption but run different calculations on forms 34, 8 and
    // 4, so tell them apart by number or calculation, not by the text in the window.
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

} // namespace

// Returns a reference to a list that lives until the program ends, so callers may keep it without
// copying. It is const because all callers share the one instance.
const QVector<BatchStep>& DistrictProcess()
{
    // Initialised once, on the first call; C++ guarantees this even when several threads arrive
    // together. Later calls skip the builder.
    static const QVector<BatchStep> steps = districtSteps();
    return steps;
}

const QVector<BatchStep>& CountyProcess()
{
    // A separate static from the district one, so asking for one list does not build the others.
    static const QVector<BatchStep> steps = countySteps();
    return steps;
}

const QVector<BatchStep>& CharterProcess()
{
    // Step numbers restart at 1 in each list, so a number means something only together with the
    // list it came from.
    static const QVector<BatchStep> steps = charterSteps();
    return steps;
}

} // namespace revenue
