#pragma once

#include "printing/EntryReportLayout.h"

#include <QStringList>
#include <memory>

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
    // The same report named rptATT_CS_BG_U: the unified form of the blank print.
    static std::unique_ptr<rptATT_CS_BG_U_11> unified();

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

// The one-piece form of an elementary or high school district's charter (the blank print):
// sections A and B, the cease question without an answer, the start date, section C with its own
// line numbers and section D with the track ADA in whole numbers, all in one detail per row.
class rptATT_CS_BG_E : public tv::report::EntryFormReport {
public:
    rptATT_CS_BG_E();
    static const tv::report::EntryReportForm& form();
};

namespace blockgrantreports {
// Registers the designers (the three reports by kind, the unified and the one-piece blank forms).
void registerDesigners();
} // namespace blockgrantreports
