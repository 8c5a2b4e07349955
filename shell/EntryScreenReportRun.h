#pragma once

#include <QStringList>

class frmMain;

namespace tv {

// The "&Reports" run of the main window: the filled entry-screen report of every marked form
// for every marked LEA, printed at once through the routine that knows the form, and one
// operation log at the end. Each LEA in turn becomes the current LEA of the global context and
// of the main window's copy while it prints; both are put back when the run ends.
void PrintEntryScreenReports(frmMain& window);

// Prints the current form of the global context for one LEA (a selection row: district code,
// school code, district name, school name, county code, ..., LEA type at 6) by its form number.
void dispatchEntryReport(const QStringList& lea, frmMain& window);

// The print routine each form number goes to ("mPrintForm" for every form without one of its
// own); form 102 names its first of three.
const char* entryReportRoutineOf(long formNo);

} // namespace tv
