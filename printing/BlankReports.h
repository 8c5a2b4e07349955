#pragma once

#include "platform/Recordset.h"
#include "printing/ReportModel.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

class clsGlobalParam;

namespace tv::printing {

// The LEA a blank form is printed for, as the LEA list's row holds it.
struct BlankLea {
    QVariant countyId;
    QVariant districtId;
    QVariant schoolId;
    QVariant selpaCounty;
    QString districtType;
};

// One blank form for one LEA (or, programs only, with a bare header).
struct BlankTurn {
    QString formName;    // the catalogue name as stored; also the entry table's name
    QString formTitle;   // form_title1
    bool programsOnly = false;
    BlankLea lea;
    const clsGlobalParam* copy = nullptr;  // the main window's copy: year, period, texts
};

// One item of a form's blank record: the column and the value it prints.
struct BlankColumn {
    QString name;
    QVariant value;
};

// The blank record's columns of the form's table, in the table's order: the keys from the LEA
// and the report year and period, 213 in the four code columns, Null in every other one. Empty
// when the table has no columns or does not exist.
QVector<BlankColumn> blankColumns(const QString& table, const BlankTurn& turn);

// The four forms whose blank prints read the LEA's real rows (their reports hide the figures).
bool readsRealRows(const QString& formName);

// The rows a blank report is bound to, built in memory (no row is ever written to an entry
// table): the form's columns then the columns of the LEA's open qor_leas row of the report
// year. No row when the LEA has no open row. Throws when the table is unknown.
Recordset blankRecord(const BlankTurn& turn);

// The report a blank form prints on; null when it is not built yet.
std::unique_ptr<tv::report::Report> chooseBlankReport(const BlankTurn& turn);

// The three designs made for blank prints: rptJ7_1TO3_BLANK, rptRocpSchoolBlank, rptCS_BA_Blank.
std::unique_ptr<tv::report::Report> createBlankDesign(const QString& designerName);

// Binds the rows and fills the header of a blank report (the report's orientation and hidden
// data boxes included), ready to print.
void prepareBlankReport(tv::report::Report& report, const Recordset& rows, const BlankTurn& turn);

// NoBlankForm: the report binds columns the form's table does not hold (a report of computed
// results), so there is no empty form of it.
enum class BlankOutcome { Printed, NoRows, NoTable, NotBuilt, NoBlankForm, PrintFailed };

// A whole turn: rows, report, header, direct print. `kept`, when given, receives the bound
// report (for tests and previews) instead of it being released; `failure` the report's words
// when it could not be printed.
BlankOutcome printBlankForm(const BlankTurn& turn, std::unique_ptr<tv::report::Report>* kept = nullptr,
                            QString* failure = nullptr);

} // namespace tv::printing
