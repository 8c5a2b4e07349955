/*
 * Ties logon kinds to the words stored in VelkLeaNotes.TYPE, turns stored answers into text, and
 * lists or deletes an LEA's notes whose kind is none of those words. The table kKinds feeds the
 * word list, both lookups and the SQL term, so a kind added there reaches them all. Listing and
 * deleting build their WHERE clause from the same pieces, so on unchanged data the delete takes
 * the very rows the list described.
 */
#include "core/NoteKinds.h"

#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <iterator>

namespace tv {

namespace {

struct Kind {
    int logonUserGroup;
    const char* word;
};

// The order here is the order noteKindWords() answers. The words also go into SQL between single
// quotes without escaping, so none may contain a quote.
constexpr Kind kKinds[] = {{2, "COUNTY"}, {3, "DISTRICT"}, {4, "CHARTER"}, {5, "SELPA"}, {7, "TAX"}};

} // namespace

QStringList noteKindWords()
{
    QStringList words;
    for (const Kind& k : kKinds)
        words << QLatin1String(k.word);
    return words;
}

QString noteKindWord(int logonUserGroup)
{
    for (const Kind& k : kKinds)
        if (k.logonUserGroup == logonUserGroup)
            return QLatin1String(k.word);
    return {};
}

QString plainNoteKind(const QString& stored)
{
    // isSpace() is false for a NUL, hence its own test. For a space, "county" and a NUL (size 8),
    // begin stops at 1 and end at 7, which leaves "county" and answers "COUNTY".
    const auto blank = [](QChar ch) { return ch.isSpace() || ch == QChar(0); };
    qsizetype begin = 0, end = stored.size();
    while (begin < end && blank(stored[begin]))
        ++begin;
    while (end > begin && blank(stored[end - 1]))
        --end;
    const QString word = stored.mid(begin, end - begin);
    for (const Kind& k : kKinds)
        if (word.compare(QLatin1String(k.word), Qt::CaseInsensitive) == 0)
            return QLatin1String(k.word);
    return {};
}

std::optional<bool> storedAnswer(const QVariant& stored)
{
    // The type is tested before the value is converted, because toLongLong() would also turn the
    // text "1" into 1 and so pass it off as a Yes.
    const int type = stored.typeId();
    if (stored.isNull() || (type != QMetaType::LongLong && type != QMetaType::Int))
        return std::nullopt;
    const qlonglong value = stored.toLongLong();
    if (value == 0 || value == 1)
        return value == 1;
    return std::nullopt;
}

QString storedAnswerText(const QVariant& stored)
{
    const std::optional<bool> answer = storedAnswer(stored);
    if (answer)
        return *answer ? QStringLiteral("Yes") : QStringLiteral("No");
    // A text in quotes, so that "yes" is not taken for the answer Yes.
    if (stored.typeId() == QMetaType::QString)
        return QLatin1Char('"') + stored.toString() + QLatin1Char('"');
    return stored.toString();
}

QString heldAnswers(const Recordset& note, int firstAnswer)
{
    QStringList held;
    for (int q = 0; q < 4; ++q) {
        // With firstAnswer 1, Qn1 is field 1 and its comment field 5, and both appear under
        // question 2.
        const QVariant answer = note.value(firstAnswer + q);
        const QString comment = note.value(firstAnswer + 4 + q).toString().trimmed();
        QStringList parts;
        if (!answer.isNull())
            parts << storedAnswerText(answer);
        if (!comment.isEmpty())
            parts << QLatin1Char('"') + comment + QLatin1Char('"');
        if (!parts.isEmpty())
            held << QStringLiteral("question %1: %2")
                        .arg(shownQuestionNumber(q + 1))
                        .arg(parts.join(QStringLiteral(", ")));
    }
    return held.isEmpty() ? QStringLiteral("it held no answers and no comments")
                          : QStringLiteral("it held ") + held.join(QStringLiteral("; "));
}

QString noteOfNoKindSql(const QString& column)
{
    QStringList words;
    for (const Kind& k : kKinds)
        words << QStringLiteral("'%1'").arg(QLatin1String(k.word));
    // NULL NOT IN (...) is NULL and not true in SQL, so a missing kind needs its own test. COLLATE
    // BINARY overrides the column's collation: "county" counts as no kind even where the column
    // ignores case.
    return QStringLiteral("(%1 IS NULL OR %1 COLLATE BINARY NOT IN (%2))").arg(column, words.join(QStringLiteral(", ")));
}

namespace {

const QString kNotesOfLea = QStringLiteral(" WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                                      "AND SCHOOL_ID = ? AND ");

QVariantList notesLeaValues(const LeaNotesKey& key)
{
    // Bound by position: the order must stay that of the question marks in kNotesOfLea.
    return {key.fiscalYear, key.periodId, key.countyId, key.districtId, key.schoolId};
}

} // namespace

QStringList notesOfNoKind(Connection& connection, const LeaNotesKey& key)
{
    // A database without answers (one a screen opens without them) holds none of no kind.
    if (connection.canonicalTable(QStringLiteral("VelkLeaNotes")).isEmpty())
        return {};
    constexpr int kFirstAnswer = 1;
    // In SQLite a unary plus keeps the value, text included, but makes the result an expression
    // without the column's declared type. TYPE is field 0, so the answers begin at kFirstAnswer,
    // with the comments after them as heldAnswers() expects.
    Recordset notes = connection.query(QStringLiteral("SELECT TYPE, +Qn1, +Qn2, +Qn3, +Qn4, Qn1Comments, Qn2Comments, "
                                                      "Qn3Comments, Qn4Comments FROM VelkLeaNotes")
                                           + kNotesOfLea + noteOfNoKindSql() + QStringLiteral(" ORDER BY rowid"),
                                       notesLeaValues(key));
    QStringList out;
    for (notes.moveFirst(); !notes.eof(); notes.moveNext()) {
        const QVariant kind = notes.value(0);
        out << (kind.isNull() ? QStringLiteral("no kind")
                              : QStringLiteral("the kind \"%1\"").arg(kind.toString().replace(QChar(0), QLatin1String("\\0"))))
                   + QStringLiteral(": ") + heldAnswers(notes, kFirstAnswer);
    }
    return out;
}

int deleteNotesOfNoKind(Connection& connection, const LeaNotesKey& key)
{
    if (connection.canonicalTable(QStringLiteral("VelkLeaNotes")).isEmpty())
        return 0;
    return connection.execute(QStringLiteral("DELETE FROM VelkLeaNotes") + kNotesOfLea + noteOfNoKindSql(), notesLeaValues(key));
}

} // namespace tv
