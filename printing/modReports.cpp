/*
 * Turns a table or report key into a new report object through two lookups: a fixed table gives
 * the designer name for a key, and a registry filled at run time gives the factory for a designer
 * name. GetReport chains the two, so a key listed in the table yields a report only after its
 * designer has been registered. The registry is one map shared by the whole process and has no
 * lock of its own. The other functions build footer text from the program's current mode text and
 * period setting.
 */
#include "printing/modReports.h"

#include "core/modMain.h"
#include "core/AppInfo.h"

#include <QHash>

namespace tv::report {

namespace {

// Keys must be written in upper case: the lookup upper-cases its argument but not this side, so a
// mixed-case key here would never match.
struct KeyRow {
    const char* key;
    // Letter case is free here, because the registry upper-cases the name both when storing and
    // when looking up.
    const char* designer;
};

// Key to report designer, in the order of comparison. Several keys share a designer.
const KeyRow kReportKeys[] = {
    {"ROCPSCHOOL", "rptRocpSchool"},
    {"BRL_SD_CSP_NEW", "rptBRL_SD_CSP_NEW"},
    {"BRL_SD_NSES_ADASUMMARY_11", "rptBRL_SD_NSES_ADASUMMARY_11"},
    {"BRL_SD_NSES_ADA", "rptBRL_SD_NSES_ADA"},
    {"BRL_SD_NSHS_ADA", "rptBRL_SD_NSHS_ADA"},
    {"BRL_SD_NSCHS_ADA", "rptBRL_SD_NSCHS_ADA"},
    {"ATT_SD", "rptATT_SD"},
    {"ATT_SD_BS", "rptATT_SD_BS"},
    {"ATT_SD_SUPP", "rptATT_SD_SUPP"},
    {"EDS_CS", "rptEDS_CS"},
    {"ATT_CS_BG_U", "rptATT_CS_BG_U_11"},
    {"ATT_CS_RL", "rptATT_CS_RL"},
    {"SE_ROZER_ROCPH", "rptSE_ROZER_ROCPH"},
    {"GATE", "rptGATE"},
    {"CS_BA", "rptCS_BA"},
    {"HIGHRISKYOUTH", "rptHighRiskYouth"},
    {"ATTCOECHCCSE", "rptAttCoeCHCcSe"},
    {"SCICS", "rptSciCs"},
    {"ATTCSBGCOE", "rptAttCsBgCoe"},
    {"ATTCSBGCOEADA", "rptAttCoeBgADA"},
    {"ATTCOE", "rptAttCoe"},
    {"ATTCOECCSE", "rptAttCoeCcSe"},
    {"COUNTYREVENUELIMITFORMO", "rptCountyRevenueLimitFormO"},
    {"DISTRICTLIMITK12", "rptDistrictLimitK12"},
    {"CROSSCTYREVLT", "rptCrossCtyRevLt"},
    {"AECOE", "rptAeCoe"},
    {"AB602", "rptAB602"},
    {"SELPAADAALLOC", "rptSelpaADAAlloc"},
    {"SPEDTAXALLOC", "rptSpEdTaxAlloc"},
    {"ROCPDISTRICT", "rptRocpDistrict"},
    {"ROCPLOCAL", "rptRocpLocal"},
    {"ROCPSCHOOLREVLOCAL", "rptRocpSchoolRevLocal"},
    {"INFANTFUNDINGALLOCATION", "rptInfantFundingAllocation"},
    {"INFANTFUNDINGBP", "rptInfantFundingAllocation"},
    {"INFANTFUNDINGALLOCATIONDATA", "rptInfantFundingAllocationData"},
    {"INFANTFUNDINGTRANSFER", "rptInfantFundingTransfer"},
    {"INFANTFUNDINGJUSTIFICATION", "rptInfantFundingJustification"},
    {"SECOSTPOOL", "rptSeCostPool"},
    {"SENPSLCI", "rptSeNpsLci"},
    {"SESNF", "rptSeSNF"},
    {"SENPSLCIREPORT", "rptSeNpsLciReport"},
    {"SENPSLCIESTIMATEREPORT", "rptSeNpsLciMainSummary"},
    {"SESNFESTIMATEREPORT", "rptSeSNFMainSummary"},
    {"SENPSLCIESTIMATEREPORTSUMMARY2", "rptSeNpsLciEstimateSummary2"},
    {"TAXMISC", "rptTaxMisc"},
    {"TAX", "rptTax"},
    {"RPTCERTPAGE", "rptCertPage"},
    {"ADACOE", "rptADACoe"},
    {"ADAEHS", "rptADAEhs"},
    {"ADABGUR", "rptADABguR"},
    {"ADABGUNR", "rptADABguNR"},
    {"ADABGCOEALLOCATION", "rptADABGCoeAllocation"},
    {"ADARLR", "rptADARlR"},
    {"ADARLNR", "rptADARlNR"},
    {"ADAATTCOECHCSSE", "rptADAAttCoeCHCsSe"},
    {"APPRENTICEPGM", "rptApprenticePgm"},
    {"CHARTERREVENUEADJ", "rptCharterRevenueAdj"},
    {"AESD", "rptAeSd"},
    {"BRLSDRLADA", "rptBrlSdRlada"},
    {"SUPPINS", "rptSuppIns"},
    {"BRLSDNSCHS", "rptBrlSdNschs"},
    {"BRLSDNSES", "rptBrlSdNses"},
    {"BRLSDNSHS", "rptBrlSdNshs"},
    {"DISTMEALS", "rptDistMeals"},
    {"PERSSFTY", "rptPersSfty"},
    {"FUNDSTR", "rptFundsTr"},
    {"CDSSD", "rptCdsSd"},
    {"DISTBTS", "rptDistBTS"},
    {"BAIDGADJ", "rptBAidGAdj"},
    {"REVLTADJ", "rptRevLtAdj"},
    {"DISTLOREV", "rptDistLoRev"},
    {"REVCALC", "rptRevCalc"},
    {"DISTREVLT", "rptDistRevLt"},
    {"BASICAIDCHOICECALCULATION", "rptBasicAidChoiceCalculation"},
    {"SCHA", "rptSchA"},
    {"INLIEUPROPTAX", "rptInLieuPropTax"},
    {"BLKFUND", "rptBlkFund"},
    {"APPSUMMARY", "rptAppSummary"},
    {"G48CLSPENALTY", "rptG48ClsPenalty"},
    {"GKCLSPENALTYO31", "rptGKClsPenaltyO31"},
    {"GKPENALTY", "rptGKPenalty"},
    {"G13PENALTY", "rptG13Penalty"},
    {"ADASCICS", "rptADASciCs"},
    {"ADASCICSN", "rptADASciCs"},
    {"BLKFUNDEHS", "rptBlkFundEhs"},
    {"CATBLKFUND", "rptCatBlkFund"},
    {"CATBLKFUNDEHS", "rptCatBlkFund"},
    {"CATBLKFUNDCOE", "rptCatBlkFund"},
    {"WSCSBG", "rptWsCsBg"},
    {"COUNTYADULTED", "rptCountyAdultEd"},
    {"CTYCDS", "rptCtyCDS"},
    {"CTYBTS", "rptCtyBTS"},
    {"CTYLOCREV", "rptCtyLocRev"},
    {"CTYPERSSFTY", "rptCtyPersSfty"},
    {"CTYSUPPINS", "rptCtySuppIns"},
    {"CTYSPCLASS", "rptCtySpClass"},
    {"CTYREVLMT", "rptCtyRevLmt"},
    {"ROCPALL", "rptRocpAll"},
    {"ROCPALLSMALL", "rptRocpAllSmall"},
    {"ROCPALLSMALLSCHL", "rptRocpAllSmallSchl"},
    {"HIGHRISKYOUTHBP", "rptHighRiskYouthBP"},
    {"VELKLEANOTES", "rptVelkLeaNotes"},
};

// The map is built on the first call, so a registration that runs early still finds it
// constructed. Callers get a reference and change the one shared map.
QHash<QString, ReportFactory>& designers()
{
    static QHash<QString, ReportFactory> map;
    return map;
}

} // namespace

ReportFactory registerReportDesigner(const QString& designerName, ReportFactory factory)
{
    // take removes the entry and hands it back, or gives an empty factory when there was none. It
    // has to come before the insert, which would overwrite the old factory and lose it. Passing
    // the returned value to a second call restores the earlier state, including "not registered".
    ReportFactory previous = designers().take(designerName.toUpper());
    if (factory)
        designers().insert(designerName.toUpper(), std::move(factory));
    return previous;
}

std::unique_ptr<Report> CreateReport(const QString& designerName)
{
    const auto it = designers().constFind(designerName.toUpper());
    // Calling an empty std::function throws, so an empty entry is treated like a missing one.
    if (it == designers().constEnd() || !*it)
        return nullptr;
    return (*it)();
}

QString reportDesignerFor(const QString& tableName)
{
    const QString key = tableName.toUpper();
    // The first match wins and the whole key is compared, so "ROCPALL" does not catch
    // "ROCPALLSMALL". The designer cannot be derived by putting "rpt" before the key:
    // "att_cs_bg_u" becomes "ATT_CS_BG_U" and gives "rptATT_CS_BG_U_11".
    for (const KeyRow& row : kReportKeys)
        if (key == QLatin1String(row.key))
            return QLatin1String(row.designer);
    return {};
}

// Lists the table, not the registry, so a key may appear here while GetReport still gives nullptr
// for it.
QStringList reportKeys()
{
    QStringList keys;
    for (const KeyRow& row : kReportKeys)
        keys << QLatin1String(row.key);
    return keys;
}

QString reportModeText()
{
    return ModeText;
}

// The prefix test is case-sensitive: "PY1" counts, "py1" does not.
bool reportCorrectionsPeriod()
{
    // The setting, not the menu's check marks, carries the corrections mode.
    return gPeriodSetting.startsWith(QLatin1String("PY"));
}

// The two suffixes are independent and keep this order when both apply. The mode and period are
// read at the call, so a caption already set from the result does not follow a later change.
QString productLine(bool reconciliationOrForecasting, bool withCorrections)
{
    QString line = QStringLiteral("Tallyvane");
    if (reconciliationOrForecasting)
        line += QStringLiteral(" - ") + reportModeText();
    if (withCorrections && reportCorrectionsPeriod())
        line += QStringLiteral(" - Corrections");
    return line;
}

QString agencyCaption()
{
    return QStringLiteral("State Department of Education - School Fiscal Services Division");
}

} // namespace tv::report

// A nullptr means either an unknown key or a designer that is not registered; the caller cannot
// tell which. Use reportDesignerFor to separate the two cases.
std::unique_ptr<tv::report::Report> GetReport(const QString& tableName)
{
    const QString designer = tv::report::reportDesignerFor(tableName);
    if (designer.isEmpty())
        return nullptr;
    return tv::report::CreateReport(designer);
}
