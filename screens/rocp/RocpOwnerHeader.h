#pragma once

#include <QString>

class QLabel;

namespace tv {
class Recordset;
}

// The owner lines every ROC/P page shows above its figures: the ROC/P, the participating
// district and, where the page has one, the small high school, each as a code and the name of
// the open LEA with that code. Names are those of the report year's row when there is one,
// else of the latest other year; the codes are bound, never part of the SQL text.
namespace tv::rocp {

enum class OwnerKind {
    Rocp,      // LEA type 6; code shown as "00"
    District,  // LEA type 3 or 2 (school district or county office); code shown as it is
    School,    // LEA type 4, no charter school; code shown as "00"
};

// The code as its line shows it: "7" as "07" for a ROC/P or school, unchanged for a district;
// a text that is no number unchanged; empty stays empty.
QString ownerCode(OwnerKind kind, const QString& code);

// The name of the open LEA of that kind and code (for a school, inside the district), or empty
// when there is none or the code is no number. A failed look-up throws DbError.
QString ownerName(OwnerKind kind, const QString& code, int reportYear, const QString& districtCode = {});

// Sets a code label and its name label and returns the whole name looked up. The name line shows
// the whole name, wrapping onto the lines it needs across the room its page has, and a screen
// reader reads it whole. A failed look-up empties the name, says so in its line and returns an
// empty name; an empty code empties both.
QString showOwner(QLabel* codeLabel, QLabel* nameLabel, OwnerKind kind, const QString& code, int reportYear,
                  const QString& districtCode = {});

// A pair added to a ROC/P table (columns ROP, ROP_DISTRICT) takes the ROC/P's and the district's
// names into ROPNAME and ROPDISTNAME; a name not found leaves its column as it is.
void nameNewPair(Recordset& rows, int reportYear);

} // namespace tv::rocp
