#pragma once

#include <QString>
#include <stdexcept>

namespace tv {

// The one exception type of the data layer. Engines throw it; the screen that started
// the action decides how to tell the user.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Refused,   // the database refused the statement, or the data layer did
        InUse,     // another program held the database past the busy timeout
        Conflict,  // a row written back had been changed or removed since it was read
        // A file the statement read is damaged (SQLite's "corrupt" or "not a database"): the code
        // that opened or attached that file tells it as that file's fault.
        Damaged,
    };
    // Of a refusal as damaged: what the check of the file the refusing connection is open on found
    // when the refusal was met (setDamagedDatabaseHandler). Unjudged where nothing checked it,
    // Unread where the file could not be read then (its own connection held the write lock).
    enum class FileVerdict { Unjudged, Sound, Damaged, Unread };

    DbError(const QString& message, const QString& databaseText = {}, const QString& sql = {},
            int row = -1, Kind kind = Kind::Refused);

    QString message() const { return m_message; }
    // The database's own words, when it was the database that refused.
    QString databaseText() const { return m_databaseText; }
    QString sql() const { return m_sql; }
    // 1-based position of the refused row in a write-back, -1 when no row is involved.
    int row() const { return m_row; }
    // "message. The database says: ..." for user messages.
    QString fullText() const;
    Kind kind() const { return m_kind; }
    FileVerdict fileVerdict() const { return m_fileVerdict; }
    void setFileVerdict(FileVerdict verdict) { m_fileVerdict = verdict; }
    // What a failure box says of it: the database's own words where it refused; for a busy
    // database the program's sentence with SQLite's words after it; else the message.
    QString userText() const;
    // userText without the sentence that nothing was changed, for a caller whose message says
    // that itself: a message says a thing once.
    QString reasonText() const;
    // fullText, likewise without that sentence.
    QString fullReasonText() const;

private:
    DbError withoutNothingChanged() const;

    QString m_message;
    QString m_databaseText;
    QString m_sql;
    int m_row;
    Kind m_kind;
    FileVerdict m_fileVerdict = FileVerdict::Unjudged;
};

// The sentence a refused commit ends with: "Nothing was changed."
QString nothingChangedText();

// Told when a write-back finds its row changed or removed underneath.
QString rowChangedUnderneathText();

} // namespace tv
