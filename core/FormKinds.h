#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Which forms an LEA reaches: which forms a logon lists for each kind of LEA (the forms grid, whose
// screens save them), which it keeps status rows for, which its export screen offers (the grid's,
// less those kept at the office and those another logon's export carries) and which travel for
// which kind of LEA. The forms grid, the status rows, the export's program tree, the export run and
// the LEA list's correction mark read it here, so a form a logon may save for an LEA is one its
// export carries or names.
namespace tv {

// The district forms (program type 3) that a county office also enters for itself, with the
// rights of its own forms (form 93 with form 94's): they travel for a county office as they do
// for a district, unless they stay with the office.
const QList<int>& countyOfficeDistrictForms();

// Forms saved and checked at the office that no certified export carries (the export's program
// tree never offers them, and a run that is handed one says it is not applicable): the ROC/P
// allocations by participating district (94, 96) and the county's cross-county revenue (80).
const QList<int>& formsKeptAtOffice();

// Whether a form of the catalogue's program type is one of an LEA of the kind (qor_leas'
// lea_type: 2 county office, 3 district, 4 charter school, 5 SELPA).
bool formOfLeaKind(int formNo, int programType, int leaType);

// The same as an SQL condition over a catalogue row (alias `form`: FORM_NO, PROGRAM_TYPE, SELPA)
// and an LEA row (alias `lea`: LEA_TYPE, SELPA_DISTRICTREGION), widened to the forms a screen of
// the LEA reaches: an LEA the SELPA list shows (it has a SELPA region) also reaches the SELPA
// list's forms. No values to bind.
QString leaReachesFormSql(const QString& form, const QString& lea);

// The numbers as an SQL list: "80, 94, 96".
QString formNumberList(const QList<int>& forms);

// True when the district code's decimal text begins with 10 (a county office's code).
bool isCountyOfficeCode(qlonglong districtId);

// The catalogue's applicability column for the listed kind ("COE", "SCHD", "CHARTER", "SELPA")
// and the LEA list caption that goes with it.
struct Applicability {
    QString column;
    QString leaListCaption;
};
Applicability applicabilityFor(int userGroup, int logonUserGroup, qlonglong districtId);

// The kinds of LEA list a logon group chooses from (the main window's user groups: 2 county
// office, 3 district, 4 charter school, 5 SELPA, 7 county auditor), and the categories of the
// catalogue each kind's lists show.
QList<int> kindsListedBy(int logonUserGroup);
QStringList categoriesOf(int leaKind);

// Who reads which forms a kind of LEA reaches.
enum class FormReader {
    Grid,        // the forms grid lists them, so the logon opens and saves them
    ExportTree,  // the export screen offers them for the kind's group
};

struct FormReach {
    FormReader reader = FormReader::Grid;
    int logonUserGroup = 0;
    int leaKind = 0;           // the kind of LEA list (user group), as kindsListedBy names it
    qlonglong districtId = 0;  // a charter school's district: a county office's code reads the COE column
    QString periodText;        // "P-1", "P-2", "Annual"
    bool correctionP2 = false; // the P-2 corrections item is checked
};

// The catalogue column whose "Y" says the reader reaches a form for the kind.
QString applicabilityColumn(const FormReach& reach);

// The forms a reader leaves out of what the column and category give it: the auditor's special
// education tax allocation and (outside P-2 corrections) miscellaneous funds in its grid; in the
// export tree the forms kept at the office, and for the auditor those the county office's export
// carries.
QList<int> formsLeftOut(const FormReach& reach);

// The condition over a catalogue row (`alias`) that the reader reaches the form for the kind in the
// period, of the category when one is given; its values are appended to `params`. The year the
// catalogue collects a form in is the grid's to add.
QString formsReachedSql(const FormReach& reach, const QString& category, const QString& alias, QVariantList& params);

// The parts of the forms a logon keeps status rows for in a period: each a category and the
// applicability column that must say "Y", over every kind it lists. A charter school keeps them
// only while its attendance list is shown.
struct FormPart {
    QString category;
    QString column;
};
QList<FormPart> formPartsSavedBy(int logonUserGroup, qlonglong districtId, bool charterAttendanceListed);

} // namespace tv
