#include "platform/SqlFunctions.h"

#include "platform/OrderKey.h"
#include "platform/Recordset.h"
#include "platform/VbFormat.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>
#include <sqlite3.h>

#include <algorithm>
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

// tv_order_key(value, ...): the key of a row whose key columns hold the values, in the order
// every certificate takes rows (see writeOrderKey). One key a row, written once into room for
// its most. It is handed over as text, never shown or converted: a sort compares texts by their
// bytes as it does blobs, and SQLite's sorter compares keys that are all texts quicker.
void fnOrderKey(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QVarLengthArray<OrderValue, 16> values(argc);
    // Texts beyond ASCII, as the row set holds them: in UTF-16, read from UTF-8 as it reads them
    // (a text's units stay where they are when the array grows).
    QVarLengthArray<QString, 4> wide;
    for (int i = 0; i < argc; ++i) {
        OrderValue& v = values[i];
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_INTEGER:
            v.kind = OrderValue::Integer;
            v.integer = sqlite3_value_int64(argv[i]);
            break;
        case SQLITE_FLOAT:
            v.kind = OrderValue::Real;
            v.real = sqlite3_value_double(argv[i]);
            break;
        case SQLITE_TEXT: {
            v.kind = OrderValue::Text;
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
            const qsizetype size = sqlite3_value_bytes(argv[i]);
            // Codes are mostly ASCII: their bytes are their UTF-16 units, read straight.
            if (isAscii(bytes, size)) {
                v.bytes = bytes;
                v.size = size;
            } else {
                wide.append(QString::fromUtf8(bytes, size));
                v.units = reinterpret_cast<const char16_t*>(wide.back().utf16());
                v.size = wide.back().size();
            }
            break;
        }
        case SQLITE_BLOB:
            v.kind = OrderValue::Blob;
            v.bytes = static_cast<const char*>(sqlite3_value_blob(argv[i]));
            v.size = sqlite3_value_bytes(argv[i]);
            break;
        default: break;
        }
    }
    const qsizetype most = mostOrderKeyBytes(values.constData(), argc);
    auto* key = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(std::max<qsizetype>(most, 1))));
    if (!key) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const char* end = writeOrderKey(key, values.constData(), argc);
    sqlite3_result_text64(ctx, key, sqlite3_uint64(end - key), sqlite3_free, SQLITE_UTF8);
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
