#pragma once

#include <QString>

class clsGlobalParam;

namespace tv {

class Connection;

// Grade codes of the grade span rules: 0 "K", 1 "O", 2 "T", 3 to 9 the digit, 10 "A", 11 "B",
// 12 "C"; any other grade is its decimal text.
QString gradeCode(int grade);
// The codes of the grades low to high joined without separator ("KOT345678"); empty when
// low > high.
QString gradeSpanCodes(int low, int high);

// Kind of district from the district type text of the context, whether it holds the whole
// type ("ELEMENTARY") or its first four letters ("Elem"), in any letter case.
enum class DistrictKind { Other, Elementary, High };
DistrictKind districtKind(const QString& districtType);

// True when the open qor_leas row of the context's LEA (fiscal year = report year, county,
// district; and LEA type when leaType > 0) has the yes/no flag column set. The column name is
// checked against the table; an unknown name throws DbError.
bool leaHasFlag(const clsGlobalParam& context, const QString& flagColumn, int leaType = 0,
                Connection* connection = nullptr);

// The district's (or county office's) attributes the screens and gates read: all-charter flag,
// ROC/P code, type and size, county-office attendance exception. Without a row they stay.
void readLeaAttributes(Connection& connection, clsGlobalParam& context);

} // namespace tv
