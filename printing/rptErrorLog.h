#pragma once

#include "core/clsGlobalParam.h"
#include "platform/Recordset.h"
#include "printing/ReportModel.h"

// The edit-check report: the errors and warnings that the edit-check component found for
// one form of one LEA, under a header naming the form and the LEA.
class rptErrorLog : public tv::report::Report {
public:
    rptErrorLog();

    // The calling screen's context; set before Init.
    clsGlobalParam GParam;

    // Fills the header, the footer, the detail columns' visibility and the window size from
    // GParam. Call once, after the data source is set.
    void Init();

    // The report's order of findings.
    static QString findingsSort();
    static void SortFindings(tv::Recordset& findings);

    // The whole run as the edit check makes it: a new report with the context, the findings
    // sorted and bound, Init, the modal preview, and the report released.
    static int Preview(const clsGlobalParam& context, const tv::Recordset& findings);
};
