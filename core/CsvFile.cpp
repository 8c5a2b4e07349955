#include "core/CsvFile.h"

#include <array>
#include <cstring>


namespace tv::csv {

bool needsQuotes(QStringView value)
{
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u == u',' || u == u'"' || u == u'\r' || u == u'\n')
            return true;
    }
    return false;
}

void Writer::field(QStringView value)
{
    if (m_lineStarted)
        m_data += ',';
    m_lineStarted = true;
    if (!needsQuotes(value)) {
        m_data += value.toUtf8();
        return;
    }
    m_data += '"';
    m_data += value.toString().replace(QLatin1Char('"'), QLatin1String("\"\"")).toUtf8();
    m_data += '"';
}

void Writer::fieldUtf8(QByteArrayView value)
{
    if (m_lineStarted)
        m_data += ',';
    m_lineStarted = true;
    bool quote = false;
    for (const char c : value) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        m_data += value;
        return;
    }
    m_data += '"';
    for (const char c : value) {
        if (c == '"')
            m_data += '"';
        m_data += c;
    }
    m_data += '"';
}

void Writer::fields(const QStringList& values)
{
    for (const QString& value : values)
        field(value);
}

void Writer::endLine()
{
    m_data += "\r\n";
    m_lineStarted = false;
}

void Writer::clear()
{
    m_data.resize(0);
}

QByteArray Writer::take()
{
    m_lineStarted = false;
    return std::exchange(m_data, QByteArray());
}

namespace {

// Read from a device this much at a time.
constexpr qsizetype kChunk = 1 << 20;
// A record (a line, or lines joined by a quoted line break) longer than this is refused rather
// than read whole into memory.
constexpr qsizetype kMaxRecord = 16 << 20;

// Windows-1252 where it differs from Latin-1 (0x80 to 0x9F); 0 where the code page has no
// character and the byte is kept as its C1 control.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// beyond U+10FFFF, no sequence cut short.
bool validUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0)
                low = 0xA0;
            else if (b == 0xED)
                high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0)
                low = 0x90;
            else if (b == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= more; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        p += more + 1;
    }
    return true;
}

// The bytes that mean nothing to the record's end, its fields or quotes, nor are NUL.
constexpr std::array<bool, 256> kPlainByte = [] {
    std::array<bool, 256> plain{};
    for (int b = 0; b < 256; ++b)
        plain[b] = b != 0 && b != '\r' && b != '\n' && b != '"' && b != ',';
    return plain;
}();

// Whether the text is the Latin-1 bytes, without a text made of them.
bool sameText(const QString& text, QLatin1StringView bytes)
{
    const qsizetype n = bytes.size();
    if (text.size() != n)
        return false;
    const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < n; ++i)
        if (t[i] != b[i])
            return false;
    return true;
}

} // namespace

QString Reader::fromWindows1252(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const char16_t mapped = b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : 0;
        d[i] = QChar(mapped ? mapped : char16_t(b));
    }
    return out;
}

Reader::Reader(QByteArray data, int maxFieldLength) : m_data(std::move(data)), m_maxField(maxFieldLength)
{
}

Reader::Reader(QIODevice* device, int maxFieldLength) : m_device(device), m_maxField(maxFieldLength)
{
}

QString Reader::errorText() const
{
    return QStringLiteral("Line %1: %2").arg(m_recordLine).arg(m_error);
}

bool Reader::fail(const QString& why)
{
    m_error = why;
    return false;
}

bool Reader::fill(qsizetype count)
{
    if (m_data.size() - m_pos >= count)
        return true;
    if (!m_device)
        return false;
    // Drop what has been read, so the buffer holds about one chunk beyond the current record.
    if (m_pos > 0) {
        m_data.remove(0, m_pos);
        m_pos = 0;
    }
    while (m_data.size() < count) {
        const qsizetype had = m_data.size();
        m_data.resize(had + kChunk);
        const qint64 got = m_device->read(m_data.data() + had, kChunk);
        m_data.resize(had + qMax<qint64>(got, 0));
        if (got <= 0)
            return m_data.size() >= count;
    }
    return true;
}

bool Reader::next(QStringList& fields)
{
    // The caller hands back the list of the record before: it becomes the one compared with, and
    // the list before it is emptied and filled, so no list is copied from record to record.
    fields.swap(m_previous);
    if (failed()) {
        fields.clear();
        return false;
    }
    if (m_atStart) {
        m_atStart = false;
        fill(3);
        if (QByteArrayView(m_data).sliced(m_pos).startsWith("\xEF\xBB\xBF")) {
            m_pos += 3;
            m_consumed += 3;
        }
    }
    if (!fill(1)) {
        fields.clear();
        return false;
    }
    m_recordLine = m_line;

    // Find where the record ends: a line break outside quotes, or the end of the data. A quote
    // opens a quoted field only at the start of a field; inside one, a doubled quote is data.
    // On the way, whether the record holds bytes beyond ASCII, a NUL byte or a quoted field.
    qsizetype length = 0;
    int breaks = 0;
    bool inQuote = false, justClosed = false, fieldStart = true, previousCr = false, ended = false;
    bool quoted = false;
    unsigned char high = 0;
    m_nul = false;
    for (;;) {
        if (m_pos + length >= m_data.size() && !fill(length + 1))
            break;
        const auto* at = reinterpret_cast<const unsigned char*>(m_data.constData() + m_pos);
        const qsizetype stop = qMin(m_data.size() - m_pos, kMaxRecord + 1);
        while (length < stop) {
            // A run of bytes that are none of NUL, CR, LF, quote or comma changes nothing but
            // what follows it.
            if (kPlainByte[at[length]]) {
                do
                    high |= at[length];
                while (++length < stop && kPlainByte[at[length]]);
                justClosed = fieldStart = previousCr = false;
                continue;
            }
            const char c = char(at[length]);
            if (c == 0)
                m_nul = true;
            if (inQuote) {
                if (c == '"') {
                    inQuote = false;
                    justClosed = true;
                } else if (c == '\n') {
                    if (!previousCr)
                        ++breaks;
                } else if (c == '\r') {
                    ++breaks;
                }
            } else if (c == '\r' || c == '\n') {
                ended = true;
                break;
            } else if (c == '"' && (fieldStart || justClosed)) {
                inQuote = true;
                quoted = true;
                justClosed = false;
            } else {
                justClosed = false;
                fieldStart = c == ',';
            }
            if (inQuote && c == '"')
                fieldStart = false;
            previousCr = c == '\r';
            ++length;
        }
        if (ended)
            break;
        if (length > kMaxRecord) {
            fields.clear();
            return fail(QStringLiteral("a line is longer than %1 bytes").arg(kMaxRecord));
        }
    }

    const QByteArrayView raw(m_data.constData() + m_pos, length);
    const bool ascii = high < 0x80;
    m_windows1252 = false;
    // Plain ASCII without quoted fields, most of any file, is split as it stands; anything else
    // is read as text first.
    if (ascii && !quoted) {
        if (!splitPlain(raw, fields)) {
            fields.clear();
            return false;
        }
    } else {
        fields.clear();
        QString record;
        if (ascii) {
            record = QString::fromLatin1(raw);
        } else if (validUtf8(raw)) {
            record = QString::fromUtf8(raw);
        } else {
            record = fromWindows1252(raw);
            m_windows1252 = true;
        }
        if (!split(record, fields))
            return false;
    }
    m_pos += length;
    m_consumed += length;
    if (ended) {
        const bool cr = m_data.at(m_pos) == '\r';
        ++m_pos;
        ++m_consumed;
        if (cr && fill(1) && m_data.at(m_pos) == '\n') {
            ++m_pos;
            ++m_consumed;
        }
    }
    m_line += breaks + 1;
    if (!ended && m_requireLineEnd)
        return fail(QStringLiteral("the line ends without a line break: the file is cut short"));
    return true;
}

bool Reader::splitPlain(QByteArrayView record, QStringList& fields)
{
    // The list holds the fields of a record before: they are replaced in place, and what is
    // left over dropped.
    const qsizetype had = fields.size();
    QString* held = had > 0 ? fields.data() : nullptr;
    qsizetype k = 0;
    const auto put = [&](QString value) {
        if (k < had)
            held[k] = std::move(value);
        else
            fields.append(std::move(value));
        ++k;
    };
    const char* text = record.data();
    const qsizetype n = record.size();
    qsizetype i = 0;
    for (;;) {
        const void* comma = i < n ? std::memchr(text + i, ',', size_t(n - i)) : nullptr;
        const qsizetype end = comma ? static_cast<const char*>(comma) - text : n;
        if (end - i > m_maxField)
            return fail(QStringLiteral("a field is longer than %1 characters").arg(m_maxField));
        if (end > i) {
            // Lines of one file mostly repeat their values: the text of the line before is
            // shared rather than made again.
            const QLatin1StringView piece(text + i, end - i);
            if (k < m_previous.size() && sameText(m_previous.at(k), piece)) {
                // Mostly the list already shares it, from the record before that one.
                if (k < had && held[k].isSharedWith(m_previous.at(k)))
                    ++k;
                else
                    put(m_previous.at(k));
            } else {
                put(QString(piece));
            }
        } else {
            put(QString());
        }
        i = end;
        if (i >= n)
            break;
        ++i;  // the comma
        if (i >= n) {
            put(QString());
            break;
        }
    }
    if (k < had)
        fields.resize(k);
    return true;
}

bool Reader::split(const QString& record, QStringList& fields)
{
    const qsizetype n = record.size();
    qsizetype i = 0;
    const auto tooLong = [this] { return fail(QStringLiteral("a field is longer than %1 characters").arg(m_maxField)); };
    for (;;) {
        if (i < n && record.at(i) == u'"') {
            QString value = QStringLiteral("");
            ++i;
            for (;;) {
                const qsizetype q = record.indexOf(u'"', i);
                if (q < 0)
                    return fail(QStringLiteral("a quoted field is not closed"));
                value += QStringView(record).mid(i, q - i);
                i = q + 1;
                if (value.size() > m_maxField)
                    return tooLong();
                if (i < n && record.at(i) == u'"') {
                    value += u'"';
                    ++i;
                    continue;
                }
                break;
            }
            if (value.size() > m_maxField)
                return tooLong();
            if (i < n && record.at(i) != u',')
                return fail(QStringLiteral("text follows a closing quote"));
            fields.append(value);
        } else {
            qsizetype end = record.indexOf(u',', i);
            if (end < 0)
                end = n;
            if (end - i > m_maxField)
                return tooLong();
            if (end > i) {
                // Lines of one file mostly repeat their values: the text of the line before is
                // shared rather than made again.
                const QStringView piece = QStringView(record).mid(i, end - i);
                const qsizetype k = fields.size();
                if (k < m_previous.size() && m_previous.at(k) == piece)
                    fields.append(m_previous.at(k));
                else
                    fields.append(piece.toString());
            } else {
                fields.append(QString());
            }
            i = end;
        }
        if (i >= n)
            return true;
        ++i;  // the comma
        if (i >= n) {
            fields.append(QString());
            return true;
        }
    }
}

} // namespace tv::csv
