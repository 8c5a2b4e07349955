#include "core/CsvFile.h"

#include <QStringDecoder>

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

Reader::Reader(QByteArray data, int maxFieldLength) : m_data(std::move(data)), m_maxField(maxFieldLength)
{
    if (m_data.startsWith("\xEF\xBB\xBF"))
        m_pos = 3;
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

bool Reader::decode(const char* begin, qsizetype length, QString& out)
{
    if (length > m_maxField)
        return fail(QStringLiteral("a field is longer than %1 characters").arg(m_maxField));
    bool ascii = true;
    for (qsizetype i = 0; i < length && ascii; ++i)
        ascii = static_cast<unsigned char>(begin[i]) < 0x80;
    if (ascii) {
        out = QString::fromLatin1(begin, length);
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    out = utf8.decode(QByteArrayView(begin, length));
    if (utf8.hasError())
        return fail(QStringLiteral("the text is not UTF-8"));
    return true;
}

bool Reader::next(QStringList& fields)
{
    fields.clear();
    const qsizetype size = m_data.size();
    if (failed() || m_pos >= size)
        return false;
    const char* d = m_data.constData();
    m_recordLine = m_line;
    for (;;) {
        QString value;
        if (d[m_pos] == '"') {
            QByteArray raw;
            ++m_pos;
            for (;;) {
                qsizetype q = m_pos;
                while (q < size && d[q] != '"') {
                    if (d[q] == '\n' || (d[q] == '\r' && (q + 1 >= size || d[q + 1] != '\n')))
                        ++m_line;
                    ++q;
                }
                if (q >= size)
                    return fail(QStringLiteral("a quoted field is not closed"));
                raw.append(d + m_pos, q - m_pos);
                if (raw.size() > m_maxField)
                    return fail(QStringLiteral("a field is longer than %1 characters").arg(m_maxField));
                m_pos = q + 1;
                if (m_pos < size && d[m_pos] == '"') {
                    raw += '"';
                    ++m_pos;
                    continue;
                }
                break;
            }
            if (m_pos < size && d[m_pos] != ',' && d[m_pos] != '\r' && d[m_pos] != '\n')
                return fail(QStringLiteral("text follows a closing quote"));
            if (!decode(raw.constData(), raw.size(), value))
                return false;
            if (value.isNull())
                value = QStringLiteral("");
        } else {
            qsizetype end = m_pos;
            while (end < size && d[end] != ',' && d[end] != '\r' && d[end] != '\n')
                ++end;
            if (end > m_pos && !decode(d + m_pos, end - m_pos, value))
                return false;
            m_pos = end;
        }
        fields.append(value);
        if (m_pos >= size)
            return true;
        if (d[m_pos] == ',') {
            ++m_pos;
            if (m_pos >= size) {
                fields.append(QString());
                return true;
            }
            continue;
        }
        // A line end: CRLF, LF or CR.
        if (d[m_pos] == '\r' && m_pos + 1 < size && d[m_pos + 1] == '\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
        return true;
    }
}

} // namespace tv::csv
