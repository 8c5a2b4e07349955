/*
 * Builds the data layer's exception and words it for the user. The message and the database's own
 * words are kept apart and joined on request, while what() is fixed at construction. The reason
 * texts are taken from a copy with the closing sentence cut off, so the error itself stays as it
 * was thrown.
 */
#include "platform/DbError.h"

namespace tv {

DbError::DbError(const QString& message, const QString& databaseText, const QString& sql, int row, Kind kind)
    : std::runtime_error((databaseText.isEmpty() ? message : message + " " + databaseText).toStdString()),
      m_message(message), m_databaseText(databaseText), m_sql(sql), m_row(row), m_kind(kind)
{
}

QString DbError::userText() const
{
    if (m_databaseText.isEmpty())
        return m_message;
    // "database is locked" alone does not say who holds it.
    if (m_kind == Kind::InUse)
        return fullText();
    return QStringLiteral("The database says: ") + m_databaseText;
}

DbError DbError::withoutNothingChanged() const
{
    DbError shorter(*this);
    const QString sentence = QLatin1Char(' ') + nothingChangedText();
    // The space before the sentence goes with it: "Save failed. Nothing was changed." becomes
    // "Save failed.", and a message that is only the sentence becomes empty. what() still holds
    // the uncut text.
    if (shorter.m_message.endsWith(sentence))
        shorter.m_message.chop(sentence.size());
    else if (shorter.m_message == nothingChangedText())
        shorter.m_message.clear();
    return shorter;
}

QString DbError::reasonText() const
{
    return withoutNothingChanged().userText();
}

QString DbError::fullReasonText() const
{
    return withoutNothingChanged().fullText();
}

QString nothingChangedText()
{
    return QStringLiteral("Nothing was changed.");
}

QString rowChangedUnderneathText()
{
    return QStringLiteral("This record was changed by another user or program since it was opened. Your entries are "
                          "kept; close the screen and open it again to see the stored values.");
}

QString DbError::fullText() const
{
    if (m_databaseText.isEmpty())
        return m_message;
    return m_message + " The database says: " + m_databaseText;
}

} // namespace tv
