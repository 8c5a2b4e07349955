#pragma once

#include <QList>
#include <QString>

// Which forms travel for which kind of LEA: the forms grid, the export's program tree, the export
// itself and the LEA list's correction mark read it here, so a form a logon may save for an LEA is
// one its export carries or names.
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

} // namespace tv
