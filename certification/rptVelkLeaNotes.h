#pragma once

#include "printing/ReportModel.h"

// The certification exception reports: the answers of one kind of LEA to the certification
// questions, one LEA per page. The data is a two-level shape: parent rows grouped by the LEA's
// year, period, county, district, school and names, each with the chapter Command1 of its answer
// rows (answers as "YES"/"NO", the district code already formatted). Landscape, 14,340 twips wide.
class rptVelkLeaNotes : public tv::report::Report {
public:
    enum class Kind { County, District, Charter, Selpa, Tax };

    explicit rptVelkLeaNotes(Kind kind = Kind::County);

    Kind kind() const { return m_kind; }
    static QString designerName(Kind kind);
    // Makes the five designers known to the report look-up.
    static void registerDesigners();

private:
    // Hides the group header with the key fields, as the designers do when they start.
    void DataReport_Initialize();

    Kind m_kind;
};
