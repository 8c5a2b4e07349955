#include "platform/DbError.h"

namespace tv {

DbError::DbError(const QString& message, const QString& databaseText, const QString& sql, int row)
    : std::runtime_error((databaseText.isEmpty() ? message : message + " " + databaseText).toStdString()),
      m_message(message), m_databaseText(databaseText), m_sql(sql), m_row(row)
{
}

QString DbError::fullText() const
{
    if (m_databaseText.isEmpty())
        return m_message;
    return m_message + " The database says: " + m_databaseText;
}

} // namespace tv
