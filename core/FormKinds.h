#pragma once

#include <QList>

// Which forms travel for which kind of LEA: the forms grid, the export's program tree and the
// export itself read it here, so a form a logon may save for an LEA is one its export carries.
namespace tv {

// The district forms (program type 3) that a county office also enters for itself, with the
// rights of its own forms (form 93 with form 94's): they travel for a county office as they do
// for a district.
const QList<int>& countyOfficeDistrictForms();

// Whether a form of the catalogue's program type is one of an LEA of the kind (qor_leas'
// lea_type: 2 county office, 3 district, 4 charter school, 5 SELPA).
bool formOfLeaKind(int formNo, int programType, int leaType);

} // namespace tv
