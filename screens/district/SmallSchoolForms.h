#pragma once

#include "platform/Recordset.h"

#include <QString>
#include <QVector>
#include <functional>

class clsGlobalParam;

// The necessary small school forms (110 continuation high, 111 elementary, 112 high) as one
// table: what the add-record dialog, the small-school page and the screens' save rules differ by.
namespace tv::smallschools {

// An advisory limit: a value outside it draws the warning, and the save goes on.
struct AdvisoryLimit {
    QString column;
    double low = 0;
    bool lowIncluded = true;
    double high = 0;
    QString warning;

    bool passes(double value) const { return (lowIncluded ? value >= low : value > low) && value <= high; }
};

struct SmallSchoolForm {
    int formNo = 0;
    QString table;
    QString schoolLabel;          // the add-record dialog's caption of its list
    std::function<Recordset()> candidates;  // school_id, school_name of the current district
    QString noChoiceMessage;      // Add Record with no school picked
    QString pageInstance;         // the page as the tab strip knows it
    QString tabCaption;
    int helpContext = 0;
    QString reminder;             // told once per opening; empty: none
    QVector<AdvisoryLimit> limits;  // in the order their warnings come
    int newRowFundingModel = -1;  // FundingModel of a row added on the screen; -1: not set
    bool checksDistrictAttendance = false;  // Check/Save asks for a passed form 21
    // and, for a district flagged EXCEPTION_SD_2501, form 21's elementary and high ADA strictly
    // inside this window
    bool checksDistrictAda = false;
    double districtAdaAbove = 0;
    double districtAdaBelow = 0;
    QString printRoutine;         // the district summary Print previews
    bool approvalDate = false;    // DATERAPPROVED: required, a real date of the report's fiscal year
};

// The form of that number, or null for a number that is not a small-school form.
const SmallSchoolForm* smallSchoolForm(int formNo);

// Why Check/Save of a small-school form may not run its edit check for the district of the
// context: form 21 not passed, or the flagged district's ADA out of range; empty when it may.
QString editCheckRefusal(const SmallSchoolForm& form, const clsGlobalParam& context);

// Why the approval date shown in the date box ("__/__/____" filled as typed) refuses the save:
// "Invalid date provided" for an empty box, a date that is not one or that reads otherwise than
// typed (month, day and four-digit year), the range message for a date outside the fiscal year
// of the report year; empty when it passes, with the text to write back (blanks dropped).
QString approvalDateRefusal(const QString& shown, int reportYear, QString* written = nullptr);

} // namespace tv::smallschools
