#pragma once

#include "certification/rptStatus.h"
#include "platform/ShapedRecordset.h"

#include <memory>
#include <optional>

class clsGlobalParam;

// The LEA status reports: for the open LEAs of the county, the number of records on each form in
// the report period, one column per form number, grouped by district. A status row counts only for
// its own LEA (county, year, district and school), and LEAs of equal names keep their own lines.
namespace tv::certification {

using StatusKind = rptStatus::Kind;

// Districts (parent rows: SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME) with their LEAs' crosstab rows,
// which carry a column for every form number of the report's columns. Nothing for a logon group
// that has no query for the kind.
std::optional<ShapedRecordset> statusCrosstab(StatusKind kind, const clsGlobalParam& mainCopy);

// The report bound to the crosstab, its columns bound or hidden by period, corrections mode and
// school count, its headings set. Null for an empty SELPA report or a group without a query
// (`refusal` says what to tell the user, when anything).
std::unique_ptr<rptStatus> buildStatusReport(StatusKind kind, const clsGlobalParam& mainCopy,
                                             QString* refusal = nullptr);

// The menu command: printer check, wait message, the modal landscape preview.
void ShowLeaStatusReport(StatusKind kind, const clsGlobalParam& mainCopy);

} // namespace tv::certification
