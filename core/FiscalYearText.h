#pragma once

#include <QString>

// Caption tokens for fiscal years. For report year 2003: "$year$" reads "2003 - 04",
// "$pyear$" "2002 - 2003" and "$ppyear$" "2001 - 2002". Tokens are matched exactly.
namespace tv {

QString currentFiscalYearText(int year);    // "2003 - 04"
QString previousFiscalYearText(int year);   // "2002 - 2003"
QString priorPriorFiscalYearText(int year); // "2001 - 2002"

QString ReplaceFYTextCurrent(const QString& text, int year);
QString ReplaceFYTextPrevious(const QString& text, int year);
QString ReplaceFYTextPriorPrior(const QString& text, int year);
// All three, in the order "$year$", "$pyear$", "$ppyear$".
QString ReplaceFYTexts(const QString& text, int year);

// How messages name a year and period: "FY 2003-04", "P-1", "P-2", "Annual" (another period
// "period 4"), together "FY 2003-04 P-1".
QString fiscalYearName(int year);
QString periodName(int periodId);
QString yearAndPeriodName(int year, int periodId);

} // namespace tv
