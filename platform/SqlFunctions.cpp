#include "platform/SqlFunctions.h"

#include "platform/Recordset.h"
#include "platform/RowSetOrder.h"
#include "platform/VbFormat.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QVarLengthArray>
#include <QtEndian>
#include <QVariant>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace tv {

namespace {

QVariant argValue(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return qlonglong(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_int(ctx, 0);
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const QString fmt = argc > 1 ? argValue(argv[1]).toString() : QString();
    resultText(ctx, vb::Format(argValue(argv[0]), fmt));
}

void fnCStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    resultText(ctx, vb::CStr(argValue(argv[0])));
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_double(ctx, vb::Val(argValue(argv[0]).toString()));
}

void fnStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, vb::Str(argValue(argv[0]).toDouble()));
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = vb::CStr(argValue(argv[0]));
    const int start = qMax(1, int(sqlite3_value_int(argv[1])));
    resultText(ctx, argc > 2 ? s.mid(start - 1, qMax(0, sqlite3_value_int(argv[2]))) : s.mid(start - 1));
}

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::CStr(argValue(argv[0])).left(qMax(0, sqlite3_value_int(argv[1]))));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::CStr(argValue(argv[0])).right(qMax(0, sqlite3_value_int(argv[1]))));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, int(vb::CStr(argValue(argv[0])).size()));
}

void fnUCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::CStr(argValue(argv[0])).toUpper());
}

void fnLCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::CStr(argValue(argv[0])).toLower());
}

void fnTrim(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, vb::CStr(argValue(argv[0])).trimmed());
}

// A value as the program reads it from a column of the given field type (see the query reader):
// numbers and number text of numeric fields as numbers, truncated for whole-number fields, and
// ISO text of date fields as a date.
QVariant asRead(sqlite3_value* v, FieldType type)
{
    const bool whole = type == FieldType::Integer || type == FieldType::YesNo;
    const bool numeric = whole || type == FieldType::Double || type == FieldType::Currency;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        return whole ? double(qlonglong(d)) : d;
    }
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default: {
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
        if (type == FieldType::Date) {
            const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
            if (dt.isValid())
                return dt;
        }
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (ok && numeric)
            return whole ? double(qlonglong(d)) : d;
        return text;
    }
    }
}

// tv_same_as_read(stored, value, field type): 1 when the program would read both as the same
// value, NULL matching NULL. Write-back uses it to tell a row changed underneath from one whose
// stored form differs only in how it was written (a date as "yyyy-MM-dd", a number as text).
void fnSameAsRead(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto type = static_cast<FieldType>(sqlite3_value_int(argv[2]));
    const QVariant a = asRead(argv[0], type);
    const QVariant b = asRead(argv[1], type);
    bool same = false;
    if (a.isNull() || b.isNull()) {
        same = a.isNull() && b.isNull();
    } else if (a.typeId() == b.typeId()) {
        same = a == b;
    } else if (a.typeId() != QMetaType::QByteArray && b.typeId() != QMetaType::QByteArray
               && a.typeId() != QMetaType::QDateTime && b.typeId() != QMetaType::QDateTime) {
        // A number against number text in a text column.
        bool okA = false, okB = false;
        const double x = a.toString().toDouble(&okA);
        const double y = b.toString().toDouble(&okB);
        same = okA && okB && x == y;
    }
    sqlite3_result_int(ctx, same ? 1 : 0);
}

// tv_valid_utf8(value): 1 when the bytes of a text or blob are valid UTF-8, NULL for NULL. SQLite
// stores text as it is handed over, so damaged text is only told by its bytes.
void fnValidUtf8(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(argv[0]));
    const qsizetype size = sqlite3_value_bytes(argv[0]);
    sqlite3_result_int(ctx, QByteArrayView(bytes, size).isValidUtf8() ? 1 : 0);
}

// A text as a case-insensitive comparison folds it, character by character (a pair of
// surrogates as its one character), handed to `put` unit by unit.
template <class Put>
void foldForSort(const char16_t* units, qsizetype n, const Put& put)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = units[i];
        if (u < 0x80) {
            put(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(u, units[i + 1]));
            put(QChar::highSurrogate(folded));
            put(QChar::lowSurrogate(folded));
            ++i;
        } else {
            put(char16_t(QChar::toCaseFolded(char32_t(u))));
        }
    }
}

bool isAscii(const char* bytes, qsizetype n)
{
    // Eight bytes at a time, as a code is about that long.
    quint64 high = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, sizeof word);
        high |= word;
    }
    for (; i < n; ++i)
        high |= static_cast<unsigned char>(bytes[i]);
    return (high & 0x8080808080808080ull) == 0;
}

// A value as its key reads it, taken from SQLite once.
struct Cell {
    int type = SQLITE_NULL;
    const char* bytes = nullptr;  // a text's UTF-8 or a blob's bytes
    qsizetype size = 0;
    qint64 integer = 0;
    double real = 0;
};

Cell cellOf(sqlite3_value* v)
{
    Cell c;
    c.type = sqlite3_value_type(v);
    switch (c.type) {
    case SQLITE_INTEGER: c.integer = sqlite3_value_int64(v); break;
    case SQLITE_FLOAT: c.real = sqlite3_value_double(v); break;
    case SQLITE_TEXT:
        c.bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
        c.size = sqlite3_value_bytes(v);
        break;
    case SQLITE_BLOB:
        c.bytes = static_cast<const char*>(sqlite3_value_blob(v));
        c.size = sqlite3_value_bytes(v);
        break;
    default: break;
    }
    return c;
}

// The kinds of value in SQLite's order of them.
enum KeyKind : char { NullKey = 1, NumberKey, TextKey, BlobKey };

// Writes a key's bytes in place, into room made beforehand for the most it may take.
struct KeyWriter {
    char* at;

    void put(char byte) { *at++ = byte; }
    // Big-endian, so that bytes compare as the unsigned number does.
    void word(quint64 w)
    {
        const quint64 big = qToBigEndian(w);
        std::memcpy(at, &big, sizeof big);
        at += sizeof big;
    }
    // A byte of a run of any length: zero is written 0x00 0xFF, so 0x00 0x00 can end the run.
    void runByte(char byte)
    {
        *at++ = byte;
        if (byte == 0)
            *at++ = char(0xff);
    }
    // A run of bytes, copied whole between its zero bytes (text rarely holds any).
    void run(const char* bytes, qsizetype n)
    {
        while (n > 0) {
            const auto* zero = static_cast<const char*>(std::memchr(bytes, 0, size_t(n)));
            const qsizetype plain = zero ? zero - bytes : n;
            std::memcpy(at, bytes, size_t(plain));
            at += plain;
            if (!zero)
                return;
            runByte(0);
            bytes = zero + 1;
            n -= plain + 1;
        }
    }
    void endRun()
    {
        *at++ = 0;
        *at++ = 0;
    }
    // A UTF-16 unit of a run of units, in one to three bytes whose order is the units' and none
    // of which is zero, so one zero byte ends the run: 2 to 0x7F as it is, 0 and 1 after a byte 1,
    // the rest spread over a lead byte and following bytes as UTF-8 spreads a code point.
    void unit(char16_t u)
    {
        if (u >= 2 && u < 0x80) {
            *at++ = char(u);
        } else if (u < 2) {
            *at++ = 1;
            *at++ = char(u + 1);
        } else if (u < 0x800) {
            *at++ = char(0xc0 | (u >> 6));
            *at++ = char(0x80 | (u & 0x3f));
        } else {
            *at++ = char(0xe0 | (u >> 12));
            *at++ = char(0x80 | ((u >> 6) & 0x3f));
            *at++ = char(0x80 | (u & 0x3f));
        }
    }
};

constexpr qsizetype kNumberBytes = 18;

// A number as SQLite compares them, integers with doubles exactly: the nearest double first, then
// by how far an integer lies from it (beyond 2^53 a double does not hold every integer).
void appendNumber(KeyWriter& out, double d, qint64 fromDouble)
{
    if (std::isnan(d)) {  // SQLite keeps NaN as NULL
        out.put(NullKey);
        return;
    }
    if (d == 0)
        d = 0.0;
    quint64 bits = std::bit_cast<quint64>(d);
    bits = (bits >> 63) != 0 ? ~bits : bits | (quint64(1) << 63);
    out.put(NumberKey);
    out.word(bits);
    // How far an integer lies from that double, which is mostly not at all: one byte then.
    if (fromDouble == 0) {
        out.put(char(0x80));
        return;
    }
    out.put(fromDouble < 0 ? char(0x7f) : char(0x81));
    out.word(quint64(fromDouble) ^ (quint64(1) << 63));
}

void appendInteger(KeyWriter& out, qint64 i)
{
    // A double holds every integer up to 2^53 exactly.
    constexpr qint64 kExact = qint64(1) << 53;
    const double d = double(i);
    appendNumber(out, d, i >= -kExact && i <= kExact ? 0 : qint64((long double)i - (long double)d));
}

void appendBytes(KeyWriter& out, KeyKind kind, const char* bytes, qsizetype n)
{
    out.put(kind);
    out.run(bytes, n);
    out.endRun();
}

// The most bytes appendSortKey writes for `c`: a text's UTF-16 units are no more than its
// UTF-8 bytes, and each folded unit takes at most three.
qsizetype mostKeyBytes(const Cell& c, bool textKey)
{
    switch (c.type) {
    case SQLITE_NULL: return 1;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return kNumberBytes;
    case SQLITE_TEXT:
        if (textKey)
            return std::max(kNumberBytes, 2 + 3 * c.size);
        [[fallthrough]];
    default: return 3 + 2 * c.size;
    }
}

// Writes bytes whose order, compared as bytes (a key before a longer one it begins), is the
// order an ORDER BY gives `c` (a text by its bytes), or with `textKey` the order a row set's sort
// gives a text key: a text that reads as a number by the number (numbers, minus zero as zero,
// before every text), any other case-folded, by its UTF-16 units as the row set reads them.
// Keys of several terms written one after another order as the terms do.
void appendSortKey(KeyWriter& out, const Cell& c, bool textKey)
{
    switch (c.type) {
    case SQLITE_NULL:
        out.put(NullKey);
        return;
    case SQLITE_INTEGER:
        appendInteger(out, c.integer);
        return;
    case SQLITE_FLOAT:
        appendNumber(out, c.real, 0);
        return;
    case SQLITE_TEXT:
        break;
    default:
        appendBytes(out, BlobKey, c.bytes, c.size);
        return;
    }
    if (!textKey) {
        appendBytes(out, TextKey, c.bytes, c.size);
        return;
    }
    double number = 0;
    // Codes are mostly ASCII: their bytes are their UTF-16 units, read straight.
    if (isAscii(c.bytes, c.size)) {
        if (sortNumber(QLatin1StringView(c.bytes, c.size), &number)) {
            appendNumber(out, number, 0);
            return;
        }
        out.put(BlobKey);
        // Written through a writer of its own: a store through the shared one would have it read
        // back its position after every byte.
        KeyWriter units{out.at};
        for (qsizetype i = 0; i < c.size; ++i) {
            const char b = c.bytes[i];
            units.unit(b >= 'A' && b <= 'Z' ? char16_t(b + 32) : char16_t(b));
        }
        units.put(0);
        out.at = units.at;
        return;
    }
    const QString text = QString::fromUtf8(c.bytes, c.size);
    if (sortNumber(text, &number)) {
        appendNumber(out, number, 0);
        return;
    }
    out.put(BlobKey);
    foldForSort(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), [&out](char16_t u) { out.unit(u); });
    out.put(0);
}

// tv_order_key(folded, value, ...): the values' sort keys one after another (see appendSortKey),
// value i taken as a text key where bit i of `folded` is set, and then those text keys again as
// stored, in the same order: rows alike case aside come in the order of their bytes, as a key's
// index gives them. One key a row, written once into room for its most. It is handed over as
// text, never shown or converted: a sort compares texts by their bytes as it does blobs, and
// SQLite's sorter compares keys that are all texts quicker.
void fnOrderKey(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const quint64 folded = quint64(sqlite3_value_int64(argv[0]));
    const auto textKey = [folded](int i) { return ((folded >> (i - 1)) & 1) != 0; };
    QVarLengthArray<Cell, 16> cells(argc);
    qsizetype most = 0;
    for (int i = 1; i < argc; ++i) {
        cells[i] = cellOf(argv[i]);
        most += mostKeyBytes(cells[i], textKey(i));
        if (textKey(i))
            most += mostKeyBytes(cells[i], false);
    }
    auto* key = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(std::max<qsizetype>(most, 1))));
    if (!key) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    KeyWriter out{key};
    for (int i = 1; i < argc; ++i)
        appendSortKey(out, cells[i], textKey(i));
    for (int i = 1; i < argc; ++i)
        if (textKey(i))
            appendSortKey(out, cells[i], false);
    sqlite3_result_text64(ctx, key, sqlite3_uint64(out.at - key), sqlite3_free, SQLITE_UTF8);
}

void define(sqlite3* db, const char* name, int argc, void (*fn)(sqlite3_context*, int, sqlite3_value**))
{
    sqlite3_create_function_v2(db, name, argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fn, nullptr, nullptr,
                               nullptr);
}

} // namespace

void registerSqlFunctions(sqlite3* db)
{
    define(db, "Nz", 1, fnNz);
    define(db, "Nz", 2, fnNz);
    define(db, "Format", 1, fnFormat);
    define(db, "Format", 2, fnFormat);
    define(db, "CStr", 1, fnCStr);
    define(db, "Val", 1, fnVal);
    define(db, "Str", 1, fnStr);
    define(db, "Mid", 2, fnMid);
    define(db, "Mid", 3, fnMid);
    define(db, "Left", 2, fnLeft);
    define(db, "Right", 2, fnRight);
    define(db, "Len", 1, fnLen);
    define(db, "UCase", 1, fnUCase);
    define(db, "tv_same_as_read", 3, fnSameAsRead);
    define(db, "tv_valid_utf8", 1, fnValidUtf8);
    define(db, "tv_order_key", -1, fnOrderKey);
    define(db, "LCase", 1, fnLCase);
    define(db, "Trim", 1, fnTrim);
}

} // namespace tv
