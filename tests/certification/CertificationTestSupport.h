#pragma once

#include "printing/PrintingTestSupport.h"

#include "core/ErrorReport.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/AppInfo.h"

#include <gtest/gtest.h>

namespace certtest {

// The sample county office (county 57, district 10577) in P-2 of 2003, as Avery Lindqvist.
inline clsGlobalParam countyOfficeContext()
{
    clsGlobalParam g;
    g.ReportYear = 2003;
    g.ReportPeriod = 2;
    g.PeriodText = QStringLiteral("P-2");
    g.FiscalYearText = QStringLiteral("FY 2003-04");
    g.CountyID = 57;
    g.CountyName = QStringLiteral("Tallyvane Sample");
    g.DistrictID = 10577;
    g.DistrictName = QStringLiteral("Tallyvane Sample County Office of Education");
    g.SchoolId = 0;
    g.LogonUserGroup = 2;
    g.UserGroup = 2;
    g.Username = QStringLiteral("Avery Lindqvist");
    g.UserPhone = QStringLiteral("5305550101");
    g.UserFax = QStringLiteral("5305550190");
    g.UserEMail = QStringLiteral("avery.lindqvist@example.org");
    g.AURegion = QStringLiteral("5701");
    return g;
}

// A fresh sample database with the letters' refusal cases, the printer a PDF file, a fixed report clock, every page model kept,
// and the program-wide state of a print reset before and after.
class CertificationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tvtest::addCertificationRowsNoScreenMakes(c());
        gGlobalParam = countyOfficeContext();
        gPeriodSetting = QStringLiteral("2");
        ModeText.clear();
        tv::setAbortHandler([] {});
        m_log.clear();
        tv::setTransferStatusHandler([this](const QString& text) { m_log << text; });
    }
    void TearDown() override
    {
        tv::setTransferStatusHandler({});
        gGlobalParam = clsGlobalParam();
        gPeriodSetting.clear();
        ModeText.clear();
    }

    tv::Connection& c() { return m_db.connection(); }
    QString stored(const QString& sql, const QVariantList& params = {})
    {
        return c().scalar(sql, params).toString();
    }

    tvtest::TestDatabase m_db;
    tvtest::GlobalContextGuard m_guard;
    tvtest::PromptScope m_prompts;
    tvtest::FixedReportClock m_clock;
    tvtest::PdfPrinterScope m_printer;
    tvtest::CapturedReports m_reports;
    QStringList m_log;
};

inline void expectCertificationGolden(const tv::report::PageModel& model, const QString& name)
{
    tvtest::expectGoldenIn(model, QStringLiteral("tests/certification/golden"), name);
}

} // namespace certtest
