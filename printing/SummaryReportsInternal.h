#pragma once

#include "platform/ShapedRecordset.h"
#include "printing/SummaryReports.h"

#include <QHash>
#include <QString>
#include <memory>

// What the parts of the summary reports share.
namespace tv::printing::summary {

inline const QString kFooter = QStringLiteral("Sec45");

// The declared summary reports by their designer names, upper case.
const QHash<QString, SummaryReportSpec>& specs();

// The page footer every summary report ends its page with.
void addSummaryPageFooter(tv::report::Report& r, const SummaryReportSpec& spec, int w);

// The charter basic aid supplement, whose rows and layouts are its own.
const char* const kBasicAidCounty = "rptCSBACOUNTYSUMMARY_11";
const char* const kBasicAidDistrict = "rptCS_BASUMMARY_11";
const char* const kBasicAidCharter = "rptCS_BACHARTERSUMMARY_11";

QString basicAidReportFor(int logonGroup);
ShapedRecordset charterBasicAidRows(const clsGlobalParam& g);
std::unique_ptr<tv::report::Report> buildCharterBasicAidReport(const QString& name);

} // namespace tv::printing::summary
