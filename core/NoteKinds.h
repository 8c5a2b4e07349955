#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The kinds of an LEA's certification answers (VelkLeaNotes.TYPE): one word for each logon kind
// that certifies. The screens, the reports and the exchange ask for a note by its word, byte for
// byte, as the table's key compares it.
namespace tv {

class Connection;
class Recordset;

// COUNTY, DISTRICT, CHARTER, SELPA and TAX, in that order.
QStringList noteKindWords();

// The word of the logon kind (2 county office, 3 district, 4 charter school, 5 SELPA, 7 county
// auditor); empty for any other.
QString noteKindWord(int logonUserGroup);

// The word a stored kind plainly means: one that differs from it only by letter case or by
// blanks and NUL bytes before or after it; empty when it means none.
QString plainNoteKind(const QString& stored);

// What a stored answer of a note (Qn1 to Qn4) says: 1 is Yes, 0 is No. Any other value (-1,
// 2, a text such as "yes") is no answer the certification questions can show, nor is an empty one.
std::optional<bool> storedAnswer(const QVariant& stored);

// A stored answer named for the user: "Yes", "No", or any other value as it is stored (a text
// in quotes).
QString storedAnswerText(const QVariant& stored);

// The number the certification questions and their report give the question whose answer is
// stored in Qn`column`: they ask the verification question first, as question 1.
constexpr int shownQuestionNumber(int column) { return column + 1; }

// What a note held, by question as the certification questions number them: its answers as
// stored and its comments, the answer of Qn1 in field `firstAnswer` of the row, the four answers
// and then the four comments.
QString heldAnswers(const Recordset& note, int firstAnswer);

// The SQL term that holds when the stored kind `column` is none of the words byte for byte (or
// none at all): a note that no screen, report or export reads.
QString noteOfNoKindSql(const QString& column = QStringLiteral("TYPE"));

// An LEA of a year and period, whose certification answers the note window shows.
struct LeaNotesKey {
    int fiscalYear = 0, periodId = 0;
    qint64 countyId = 0, districtId = 0, schoolId = 0;
};

// The LEA's notes of no kind, one text each: its kind as stored and what it held.
QStringList notesOfNoKind(Connection& connection, const LeaNotesKey& key);

// Deletes the LEA's notes of no kind, inside the caller's transaction when one is open; answers
// how many went.
int deleteNotesOfNoKind(Connection& connection, const LeaNotesKey& key);

} // namespace tv
