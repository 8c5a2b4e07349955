#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// Comma-separated text files as the ASCII export writes and the imports read them: UTF-8, every
// line ended by CRLF. A field holding a comma, a double quote, CR or LF is quoted (RFC 4180,
// inner quotes doubled); every other field is written bare, so a file without such values is
// the plain unquoted layout the files have always had.
namespace tv::csv {

// Whether a value must be quoted to survive a round trip.
bool needsQuotes(QStringView value);

// Builds the file in memory, line by line.
class Writer {
public:
    // Appends one field to the current line; a null or empty value is an empty field.
    void field(QStringView value);
    // The same for a value already in UTF-8.
    void fieldUtf8(QByteArrayView value);
    void fields(const QStringList& values);
    // Ends the current line with CRLF.
    void endLine();

    const QByteArray& data() const { return m_data; }
    QByteArray take();
    // Empties the buffer but keeps its room, for writing a long file in pieces.
    void clear();

private:
    QByteArray m_data;
    bool m_lineStarted = false;
};

// Reads records from the bytes of a file. Takes RFC 4180 fields and the bare form (any text
// without comma, CR or LF, quotes included as they stand); lines end in CRLF, LF or CR. An empty
// bare field reads as a null text, a quoted empty field ("") as an empty, non-null one. Refuses
// text that is not UTF-8, a field longer than the cap, an unclosed quote and text after a
// closing quote, naming the line.
class Reader {
public:
    static constexpr int kDefaultMaxField = 65536;

    explicit Reader(QByteArray data, int maxFieldLength = kDefaultMaxField);

    // The next record; false at the end of the data or on a refusal (see failed()).
    bool next(QStringList& fields);

    // 1-based line on which the record last read (or refused) begins.
    int line() const { return m_recordLine; }
    bool failed() const { return !m_error.isEmpty(); }
    // Why the data was refused, without the line number.
    const QString& error() const { return m_error; }
    // "Line 12: ..." for a refusal.
    QString errorText() const;

private:
    bool fail(const QString& why);
    bool decode(const char* begin, qsizetype length, QString& out);

    QByteArray m_data;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_recordLine = 0;
    int m_maxField;
    QString m_error;
};

} // namespace tv::csv
