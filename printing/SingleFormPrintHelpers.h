#pragma once

#include "platform/Recordset.h"
#include "printing/PrintRoutines.h"
#include "printing/ReportModel.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <utility>

// What the single-form print families (the ROC/P local print, the small school summaries, the
// county-program track prints, the infant funding reports) have in common: checked table names,
// the LEA row beside a form row, the standard row filter, captions, the certificate number and
// the print-or-preview step. Only those families' files include it.
namespace tv::printing::singleform {

using tv::report::PageBreak;
using tv::report::Report;
using tv::report::ReportError;
using tv::report::Section;
using tv::report::SectionKind;

inline const QString kHeading = QStringLiteral("Section1");
inline const QString kFooter = QStringLiteral("Sec45");
inline const QString kLineEnd = QStringLiteral("\r\n");

QString checkedTable(const QString& name);
// The LEA row beside a form row: the form's year, and of a district that is also a SELPA unit
// only the row of its own kind.
QString leaOfRowYear(const QString& t);
std::pair<QString, QVariantList> standardFilter(const QString& tableName, long year, long county, long period,
                                                long district, long school);
// The standard filter under a head of its own, with further conditions and their values.
std::pair<QString, QVariantList> withHead(std::pair<QString, QVariantList> q, const QString& head,
                                          const QString& more = {}, const QVariantList& moreValues = {});
QString text(const QVariant& v);
bool isEmptyValue(const QVariant& v);
Recordset query(const QString& sql, const QVariantList& params);
// One empty row with the fields of the rows the form would print.
Recordset blankRowOf(const Recordset& rows);
void setCaption(tv::report::Report& r, const QString& section, const QString& control, const QString& caption);
bool otherMode();
// The certificate number of the form's status row, when it has one.
void setCertificateCaption(tv::report::Report& report, const PrintRequest& r);
// A run prints directly, a screen previews. The report carries its own orientation; the
// printer's setting is left alone.
void printOrPreview(tv::report::Report& report, bool batch, QString& failure);

// Each family's routines, designers and hooks; registerSingleFormPrints() calls them.
void registerRocpLocalPrint();
void registerSmallSchoolSummaries();
void registerCountyProgramTrackPrints();
void registerInfantFundingReports();

} // namespace tv::printing::singleform
