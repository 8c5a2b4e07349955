#pragma once

#include "core/clsGlobalParam.h"
#include "printing/ReportModel.h"

// The certificate page of an LEA's certified form group: a three-level shape, certificates
// (group Section6/Section7, empty), their EXPORT_FILE_INFO rows (group Section8 with the LEA's
// names, codes and certificate; footer Section9 with the contact block and a page break after)
// and each row's statement lines (detail Section1: FORM_TITLE1, CERT_CONTENT). Every LEA's
// certificate stands on a page of its own. Portrait, 10,230 twips wide.
class rptCertPage : public tv::report::Report {
public:
    rptCertPage();

    // The context of the print, set before Init.
    clsGlobalParam GParam;
    // The report window's size: 740 by 520 pixels.
    void Init();
};
