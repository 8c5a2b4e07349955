#pragma once

#include "printing/ReportModel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tv::report {

using ReportFactory = std::function<std::unique_ptr<Report>()>;

// Makes the report designer of that class name known to GetReport and CreateReport, and
// answers the factory it replaces (empty when none); an empty factory removes the designer.
// Each screen registers its report with its entry screen (screens/ScreenRegistry); a test may
// put its own in place for a while and give the previous one back.
ReportFactory registerReportDesigner(const QString& designerName, ReportFactory factory);

// A new instance of a report designer by its class name ("rptSeNpsLciFormSummary"), letter
// case ignored; nullptr when no such designer is built.
std::unique_ptr<Report> CreateReport(const QString& designerName);

// The designer class that prints a table or report key ("ATT_SD" gives "rptATT_SD"), compared
// in upper case and untrimmed; empty when no key matches.
QString reportDesignerFor(const QString& tableName);
// Every key of the lookup, in its order.
QStringList reportKeys();

// What the report footers show of the program's mode: the main window's mode text, and
// whether the period setting is a prior-year corrections period ("PY...").
QString reportModeText();
bool reportCorrectionsPeriod();

// The product line of report footers: "Tallyvane", " - " and the mode text in reconciliation
// or forecasting mode, " - Corrections" in a prior-year corrections period.
QString productLine(bool reconciliationOrForecasting, bool withCorrections = true);
// The fixed line naming the issuing agency in report footers.
QString agencyCaption();

} // namespace tv::report

// A new instance of the report designer that prints the named table or report, or nullptr
// when there is none (the caller then says the form has no printed layout in this program). Each call makes a new,
// independent report.
std::unique_ptr<tv::report::Report> GetReport(const QString& tableName);
