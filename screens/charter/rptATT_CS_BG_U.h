#pragma once

#include "printing/EntryReportLayout.h"

#include <QStringList>

// The printed form 45, one report per kind of row (the print routine gives each its rows of
// ATT_CS_BG_U and fills the heading): rptATT_CS_BG_U_11 the resident ADA (section A by grade
// span, section B the nonpublic placements), rptATT_CS_BG_U_22 the same for the non-resident ADA,
// rptATT_CS_BG_U_33 the hours and days row (the cease question, the start date, the
// supplemental hours of section C, the days of operation and the track ADA of section D). Each
// row starts a new page and runs on as far as it needs.
class rptATT_CS_BG_U_11 : public tv::report::EntryFormReport {
public:
    rptATT_CS_BG_U_11();
    static const tv::report::EntryReportForm& form();

protected:
    explicit rptATT_CS_BG_U_11(const tv::report::EntryReportForm& form);
};

class rptATT_CS_BG_U_22 : public rptATT_CS_BG_U_11 {
public:
    rptATT_CS_BG_U_22();
    static const tv::report::EntryReportForm& form();
};

class rptATT_CS_BG_U_33 : public tv::report::EntryFormReport {
public:
    rptATT_CS_BG_U_33();
    static const tv::report::EntryReportForm& form();

    // The controls of the cease question.
    static QStringList ceaseLine();
    // The period rule: the cease question prints in P-1 and P-2 and is absent in Annual, its
    // space kept. Applied at creation and again before every print.
    void Init();
};

namespace blockgrantreports {
// Registers the three designers.
void registerDesigners();
} // namespace blockgrantreports
