/*
 * Binds a list of values to a prepared SQLite statement, each as the SQLite type that suits it.
 * The count is checked first, then each value passes through one function that picks the bind
 * call, and a refusal by SQLite becomes a DbError. Texts have their own path, which either lends
 * SQLite the caller's byte arrays or lets it copy from a buffer reused on each thread.
 */
#include "platform/ValueBinding.h"

#include "platform/Connection.h"
#include "platform/DbError.h"

#include <sqlite3.h>

namespace tv {

namespace {

// Narrows characters to bytes until one is not ASCII. If none is met, those bytes already are the
// UTF-8 form; otherwise they are dropped and the whole text is encoded, so "Aé" stops at index 1
// and is bound as three bytes.
int bindText(sqlite3_stmt* stmt, int index, const QString& text, QByteArray* held)
{
    // Plain ASCII text, most of what is bound, is handed over without a text of its own. Text
    // bound to a statement that holds its values' bytes is not copied by SQLite either.
    thread_local QByteArray scratch;
    QByteArray& ascii = held ? *held : scratch;
    // The next text on this thread overwrites the scratch buffer, so SQLite has to copy from it.
    const auto keep = held ? SQLITE_STATIC : SQLITE_TRANSIENT;
    const qsizetype n = text.size();
    ascii.resize(n);
    const QChar* from = text.constData();
    char* to = ascii.data();
    qsizetype i = 0;
    while (i < n && from[i].unicode() < 0x80) {
        to[i] = char(from[i].unicode());
        ++i;
    }
    if (i == n)
        return sqlite3_bind_text(stmt, index, ascii.constData(), int(n), keep);
    ascii = text.toUtf8();
    return sqlite3_bind_text(stmt, index, ascii.constData(), int(ascii.size()), keep);
}

int bindOne(sqlite3_stmt* stmt, int index, const QVariant& value, QByteArray* held)
{
    // The kinds most bound are taken as they are held, without a converted copy. A typed value
    // that holds none (a Null figure read from a column) is Null, not its zero.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return sqlite3_bind_null(stmt, index);
    case QMetaType::LongLong:
        return value.isNull() ? sqlite3_bind_null(stmt, index)
                              : sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(value.constData()));
    case QMetaType::Int:
        // The cast reads the variant's own storage, so each case must name exactly the type held:
        // int and qlonglong differ in width and cannot share one.
        return value.isNull() ? sqlite3_bind_null(stmt, index)
                              : sqlite3_bind_int64(stmt, index, *static_cast<const int*>(value.constData()));
    case QMetaType::Double:
        return value.isNull() ? sqlite3_bind_null(stmt, index)
                              : sqlite3_bind_double(stmt, index, *static_cast<const double*>(value.constData()));
    case QMetaType::QString:
        return value.isNull() ? sqlite3_bind_null(stmt, index)
                              : bindText(stmt, index, *static_cast<const QString*>(value.constData()), held);
    default:
        break;
    }
    if (value.isNull())
        return sqlite3_bind_null(stmt, index);
    // Types not taken above are converted first, and a conversion that yields no value is bound as
    // NULL too.
    const QVariant v = toStorage(value);
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // The array is gone when this returns, so SQLite must copy it. Only texts use the caller's
        // held bytes.
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QString:
        return bindText(stmt, index, v.toString(), held);
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

void bindValues(sqlite3_stmt* stmt, const QVariantList& values, const QString& sql, QList<QByteArray>* heldTexts)
{
    // SQLite answers the highest parameter number here, so a mark used twice under one number
    // counts once.
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != values.size())
        throw DbError(QStringLiteral("The statement expects %1 values but %2 were given.")
                          .arg(expected)
                          .arg(values.size()),
                      {}, sql);
    // Grown before the loop so that each value has an array, and never shrunk.
    if (heldTexts && heldTexts->size() < values.size())
        heldTexts->resize(values.size());
    // SQLite numbers marks from 1, the list from 0. When a value is refused midway, those before
    // it stay bound.
    for (int i = 0; i < values.size(); ++i)
        bindValue(stmt, i + 1, values.at(i), sql, heldTexts ? &(*heldTexts)[i] : nullptr);
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value, const QString& sql, QByteArray* heldText)
{
    if (bindOne(stmt, index, value, heldText) != SQLITE_OK)
        throw DbError(QStringLiteral("A value could not be bound."), sqliteErrorText(sqlite3_db_handle(stmt)), sql);
}

} // namespace tv
