#include "platform/SqlFunctions.h"

#include "platform/VbFormat.h"

#include <QString>
#include <QVariant>
#include <sqlite3.h>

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
    define(db, "LCase", 1, fnLCase);
    define(db, "Trim", 1, fnTrim);
}

} // namespace tv
