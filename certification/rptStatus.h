#pragma once

#include "printing/ReportModel.h"

#include <QStringList>

// The LEA status reports: per LEA the number of records of each form of its columns, grouped by
// district (a keyless outer group over shaped rows: districts, then their LEAs). Landscape.
// rptStatus has the 18 attendance and charter columns and a legend; rptStatusRevLt the district
// revenue limit adjustment; rptStatusSelpa the four SELPA forms.
class rptStatus : public tv::report::Report {
public:
    enum class Kind { Attendance, RevenueLimit, Selpa };

    explicit rptStatus(Kind kind = Kind::Attendance);

    Kind kind() const { return m_kind; }
    static QString designerName(Kind kind);
    static void registerDesigners();
    // The count boxes of the report's columns, in column order.
    QStringList countBoxes() const;
    // The form numbers the layout binds, so a pivot can carry every one of them.
    static QStringList layoutFormNumbers(Kind kind);

private:
    // The designers start in landscape.
    void DataReport_Initialize();

    Kind m_kind;
};
