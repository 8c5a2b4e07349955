#pragma once

#include "core/clsGlobalParam.h"

#include <QString>
#include <functional>

class clsGlobalParam;

// Who asked for the current small-school summary: "FORM" from its screen, "MAIN" from the
// entry-screen report run (only while that summary runs).
extern QString PrintOrigin;
// Set by a routine once it has shown a preview window; the report dialog's run reads it.
extern bool bPreviewShown;

namespace tv::printing {

// A print started by a screen's own print command: bPrintFromScreen set and PrintOrigin "Form"
// while it lives, both back to rest however the print ends.
class ScreenPrintScope {
public:
    ScreenPrintScope();
    ~ScreenPrintScope();
    ScreenPrintScope(const ScreenPrintScope&) = delete;
    ScreenPrintScope& operator=(const ScreenPrintScope&) = delete;
};

// Everything a print routine of its own (small-school summaries, the county-program form with
// tracks, the infant funding reports, the one-form entry-screen report, the revenue reports) is
// handed by a run or a screen. A routine reads what it needs and ignores the rest.
struct PrintRequest {
    QString tableKey;  // "INFANTFUNDINGTRANSFER", a revenue report key, ...
    long countyId = 0;
    QString countyName;
    long districtId = 0;
    QString districtName;
    long schoolId = 0;
    QString schoolName;
    long reportYear = 0;
    long reportPeriod = 0;
    QString fiscalYearText;  // as the routine prints it ("Fiscal Year: 2003-04" for most)
    QString periodText;
    long formNo = 0;
    QString formName;
    QString formDisplayName;
    QString formDisplayTitle;
    QString origin;            // "MAIN" or "FORM" where a routine tells them apart
    bool printAtOnce = false;  // a run: no preview, the outcome goes to the run's log
    bool blank = false;
    int mode = 0;              // the routine's own last argument
    const clsGlobalParam* context = nullptr;  // the caller's context copy, when it hands one
    long leaCode = 0;          // the revenue reports' LEA code (0 for charter reports)
    int reportVariant = 0;     // 4 for the direct-funded charter reports
    QString reportTitle;       // as listed
    QString reportHeading;
    QString* resultText = nullptr;  // where a routine that answers with a text puts it
};

using PrintRoutine = std::function<void(const PrintRequest& request)>;

// Registers (or, with an empty routine, removes) a print routine under its name; answers the
// previous one. The issues that build the routines register them at start.
PrintRoutine registerPrintRoutine(const QString& name, PrintRoutine routine);
bool hasPrintRoutine(const QString& name);

// Runs the named routine. When none is registered, a run (printAtOnce) gets the log line
// "- <form>: no printed layout in this program" and a screen says so. Answers whether it ran.
bool callPrintRoutine(const QString& name, const PrintRequest& request);

// A screen's print of its own rows: the LEA, year, period and form of the screen's context,
// started from the form.
PrintRequest formPrintRequest(const clsGlobalParam& context, const QString& tableKey);

} // namespace tv::printing
