#pragma once

#include "printing/ReportModel.h"

// The certification page of a program (form group): the group's certification title and
// statement (one detail per statement row, fields VELK_FORM_GROUP_CERT.FORM_TITLE1 and
// CERT_CONTENT), the LEA header, the contact block and the certified LEA list. The county office's
// certification fills the contact and the list; a blank certification leaves them empty for the
// hand. The list headings are hidden in the layout. Portrait, 10,095 twips wide.
class rptCert : public tv::report::Report {
public:
    rptCert();
};
