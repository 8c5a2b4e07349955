#pragma once

#include <QString>
#include <stdexcept>

namespace tv {

// The one exception type of the data layer. Engines throw it; the screen that started
// the action decides how to tell the user.
class DbError : public std::runtime_error {
public:
    DbError(const QString& message, const QString& databaseText = {}, const QString& sql = {},
            int row = -1);

    QString message() const { return m_message; }
    // The database's own words, when it was the database that refused.
    QString databaseText() const { return m_databaseText; }
    QString sql() const { return m_sql; }
    // 1-based position of the refused row in a write-back, -1 when no row is involved.
    int row() const { return m_row; }
    // "message. The database says: ..." for user messages.
    QString fullText() const;

private:
    QString m_message;
    QString m_databaseText;
    QString m_sql;
    int m_row;
};

} // namespace tv
