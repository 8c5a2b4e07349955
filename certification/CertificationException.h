#pragma once

#include "certification/rptVelkLeaNotes.h"
#include "platform/ShapedRecordset.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

class clsGlobalParam;

// The certification exception reports: the answers that LEAs of one kind gave to the certification
// questions, in a modal landscape preview, one LEA per page.
namespace tv::certification {

using ExceptionKind = rptVelkLeaNotes::Kind;

// The answers of the kind that the logged-on user may see: the LEAs of the main window's context
// copy, the global logon group and the report year and period. Every value is bound. Nothing
// (no shape) when the logon group has no scope for the kind, as a SELPA whose region holds no other
// open LEA.
std::optional<ShapedRecordset> exceptionAnswers(ExceptionKind kind, const clsGlobalParam& mainCopy);

// The kind's report bound to the answers with its headings set; null when there is nothing to
// print (the caller says so).
std::unique_ptr<rptVelkLeaNotes> buildExceptionReport(ExceptionKind kind, const clsGlobalParam& mainCopy,
                                                      bool* silent = nullptr);

// The menu command: printer check, wait message, main window disabled, "No records to print" or
// the modal preview on a landscape printer.
void ShowCertificationException(ExceptionKind kind, const clsGlobalParam& mainCopy);

} // namespace tv::certification
