#pragma once

#include <QString>
#include <QStringList>

// The kinds of an LEA's certification answers (VelkLeaNotes.TYPE): one word for each logon kind
// that certifies. The screens, the reports and the exchange ask for a note by its word, byte for
// byte, as the table's key compares it.
namespace tv {

// COUNTY, DISTRICT, CHARTER, SELPA and TAX, in that order.
QStringList noteKindWords();

// The word of the logon kind (2 county office, 3 district, 4 charter school, 5 SELPA, 7 county
// auditor); empty for any other.
QString noteKindWord(int logonUserGroup);

// The word a stored kind plainly means: one that differs from it only by letter case or by
// blanks and NUL bytes after it; empty when it means none.
QString plainNoteKind(const QString& stored);

} // namespace tv
