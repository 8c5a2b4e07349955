#pragma once

#include <QByteArray>
#include <QIODevice>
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
    // Appends a field known to hold no comma, quote or line break (a number, a date), as it is.
    void plainField(QByteArrayView value)
    {
        if (m_lineStarted)
            m_data += ',';
        m_lineStarted = true;
        m_data += value;
    }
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

// Reads records from the bytes of a file, or from a device a piece at a time so that a long file
// never sits in memory whole. Takes RFC 4180 fields and the bare form (any text without comma, CR
// or LF, quotes included as they stand); lines end in CRLF, LF or CR. Each record is read as
// UTF-8, or as Windows-1252 when it is not valid UTF-8 (files from the old program are in the
// Windows code page). An empty bare field reads as a null text, a quoted empty field ("") as an
// empty, non-null one. Refuses a field longer than the cap, an unclosed quote, text after a
// closing quote and, when asked, a last line without its line break, naming the line.
class Reader {
public:
    static constexpr int kDefaultMaxField = 65536;

    explicit Reader(QByteArray data, int maxFieldLength = kDefaultMaxField);
    // Reads from an open device; the device must outlive the reader.
    explicit Reader(QIODevice* device, int maxFieldLength = kDefaultMaxField);

    // A last line that ends without a line break is refused: it may have been cut short.
    void setRequireLineEnd(bool require) { m_requireLineEnd = require; }

    // The next record; false at the end of the data or on a refusal (see failed()). Handed the
    // same list each time, the reader keeps the record before it to share the texts that repeat.
    bool next(QStringList& fields);

    // 1-based line on which the record last read (or refused) begins.
    int line() const { return m_recordLine; }
    bool failed() const { return !m_error.isEmpty(); }
    // Why the data was refused, without the line number.
    const QString& error() const { return m_error; }
    // "Line 12: ..." for a refusal.
    QString errorText() const;
    // Whether the record last read was taken as Windows-1252.
    bool lastRecordWindows1252() const { return m_windows1252; }
    // Whether the record last read holds a NUL byte.
    bool lastRecordHasNul() const { return m_nul; }
    // Bytes consumed so far, for progress.
    qint64 bytesRead() const { return m_consumed; }

    // The text of bytes in Windows-1252.
    static QString fromWindows1252(QByteArrayView bytes);

private:
    bool fail(const QString& why);
    // Makes sure the buffer holds at least `count` bytes from m_pos, if the data has them.
    bool fill(qsizetype count);
    bool split(const QString& record, QStringList& fields);
    // The same for a record of ASCII bytes without a quoted field.
    bool splitPlain(QByteArrayView record, QStringList& fields);

    QIODevice* m_device = nullptr;
    QByteArray m_data;
    qsizetype m_pos = 0;
    qint64 m_consumed = 0;
    bool m_atStart = true;
    int m_line = 1;
    int m_recordLine = 0;
    int m_maxField;
    bool m_requireLineEnd = false;
    bool m_windows1252 = false;
    bool m_nul = false;
    QStringList m_previous;  // the fields of the record read before, while the next is read
    QString m_error;
};

} // namespace tv::csv
