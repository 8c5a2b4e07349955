/*
 * Runs SQL on one SQLite file through the raw handle of a Qt database connection, and turns
 * SQLite's refusals into DbError with words a user can act on. Queries borrow prepared statements
 * from a cache through Lease, and their rows come back as a Recordset, each cell converted by its
 * field's type. Table and column look-ups are cached until the schema version changes.
 * Transactions nest: the outermost level is normally a real BEGIN IMMEDIATE, the inner ones are
 * savepoints, and a Transaction guard rolls back what was not committed. open() must come before
 * anything that uses the handle; close() drops all that depends on it.
 */
#include "platform/Connection.h"

#include "platform/SqlFunctions.h"
#include "platform/ValueBinding.h"

#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSet>
#include <QUuid>
#include <atomic>
#include <sqlite3.h>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace tv {

namespace {

// Where an earlier version of the program kept the holder of the file, inside the user's database.
constexpr const char* kOldClaimTable = "TV_HOLDER";

// Another connection holds a lock the statement needed.
bool isLockRefusal(int rc)
{
    // The low byte of an extended result code is its primary code, so variants count too:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

QString lastError(sqlite3* db)
{
    return sqliteErrorText(db);
}

// SQLite counts every allocation under one lock of the whole process unless told otherwise before
// it starts: nothing here reads the counts, and connections on several threads would otherwise
// wait on that lock for each other at every allocation.
const bool kUncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

// Connections whose file held tables when they opened it: found empty later, it was cut to
// nothing under the program, whatever the statement that failed on it says.
QSet<sqlite3*>& openedWithTables()
{
    // Allocated once and not freed, so the set still exists for a connection that closes during
    // static destruction.
    static auto* handles = new QSet<sqlite3*>;
    return *handles;
}

bool cutToNothing(sqlite3* db, const QString& file)
{
    // Zero bytes is normal for a database that was just created, so size is judged only for a
    // handle that has seen tables. A file that is gone altogether does not count as cut.
    if (!openedWithTables().contains(db))
        return false;
    const QFileInfo info(file);
    return info.exists() && info.size() == 0;
}

std::function<QString(const QString&)>& emptyDatabaseHint()
{
    static auto* hint = new std::function<QString(const QString&)>;
    return *hint;
}

QString cutToNothingText(const QString& file)
{
    const QString way = emptyDatabaseHint() ? emptyDatabaseHint()(file) : QString();
    return QStringLiteral("the database file %1 is empty (0 bytes): it was cut while the program ran, so none of its "
                          "tables can be read; restore it from a backup copy%2")
        .arg(QDir::toNativeSeparators(file), way.isEmpty() ? QString() : QStringLiteral(": ") + way);
}

// Why nothing can be written beside or into the file, when the folder or the file cannot be
// written now; empty when both can.
QString unwritableText(const QString& file)
{
#if defined(Q_OS_UNIX)
    // The folder is tested before the file because SQLite creates its journal beside the database:
    // a writable file in a read-only folder still cannot be changed.
    const QString folder = QFileInfo(file).absolutePath();
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return QStringLiteral("the folder %1 that holds the database file %2 is read-only (%3), so nothing can be saved "
                              "in it")
            .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(file),
                 QString::fromLocal8Bit(::strerror(errno)));
    if (::access(QFile::encodeName(file).constData(), W_OK) != 0)
        return QStringLiteral("the database file %1 is read-only (%2), so nothing can be saved in it")
            .arg(QDir::toNativeSeparators(file), QString::fromLocal8Bit(::strerror(errno)));
#else
    if (!QFileInfo(QFileInfo(file).absolutePath()).isWritable() || !QFileInfo(file).isWritable())
        return QStringLiteral("the database file %1 or its folder is read-only, so nothing can be saved in it")
            .arg(QDir::toNativeSeparators(file));
#endif
    return {};
}

} // namespace

void setEmptyDatabaseHint(std::function<QString(const QString& databaseFile)> hint)
{
    emptyDatabaseHint() = std::move(hint);
}

namespace {
DamagedDatabaseHandler& damagedDatabaseHandler()
{
    static auto* handler = new DamagedDatabaseHandler;
    return *handler;
}
} // namespace

void setDamagedDatabaseHandler(DamagedDatabaseHandler handler)
{
    damagedDatabaseHandler() = std::move(handler);
}

// Tries the specific causes first (file moved, file cut, folder or file read-only) and falls back
// on SQLite's own message. It reads the handle's last error, so it must be called before another
// call on that handle replaces it. The verdict is set to Unjudged at the start so that each early
// return leaves it defined; it changes only when the damaged-file handler is asked.
QString sqliteErrorText(sqlite3* db, DbError::FileVerdict* verdict)
{
    if (verdict)
        *verdict = DbError::FileVerdict::Unjudged;
    if (!db)
        return QStringLiteral("no connection");
    // The extended code is needed: SQLITE_READONLY_DBMOVED is a variant of SQLITE_READONLY and
    // looks the same in the primary code.
    const int code = sqlite3_extended_errcode(db);
    const QString file = QString::fromUtf8(sqlite3_db_filename(db, "main"));
    // SQLite calls it "attempt to write a readonly database", which sends the user after rights.
    if (code == SQLITE_READONLY_DBMOVED)
        return QStringLiteral("the database file %1 was deleted or replaced while the program ran, so nothing can be "
                              "saved in it; start the program again")
            .arg(QDir::toNativeSeparators(file));
    if (!file.isEmpty() && cutToNothing(db, file))
        return cutToNothingText(file);
    // A journal that cannot be made is "unable to open database file" to SQLite.
    if (!file.isEmpty() && ((code & 0xff) == SQLITE_CANTOPEN || (code & 0xff) == SQLITE_READONLY))
        if (const QString why = unwritableText(file); !why.isEmpty())
            return why;
    // Copied into a QString before the handler runs, since the buffer behind sqlite3_errmsg may be
    // overwritten by later calls on the connection.
    const QString words = QString::fromUtf8(sqlite3_errmsg(db));
    if (refusalKind(code) == DbError::Kind::Damaged && !file.isEmpty() && damagedDatabaseHandler()) {
        const DbError::FileVerdict found = damagedDatabaseHandler()(file, words);
        if (verdict)
            *verdict = found;
    }
    return words;
}

// Damaged means the file itself is at fault: its structure is broken or it is no SQLite file. A
// lock refusal answers Refused here, so callers that want InUse ask isLockRefusal first, as
// statementFailure does.
DbError::Kind refusalKind(int rc)
{
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB ? DbError::Kind::Damaged
                                                                         : DbError::Kind::Refused;
}

DbError refusedStatement(const QString& message, sqlite3* db, int rc, const QString& sql)
{
    DbError::FileVerdict verdict = DbError::FileVerdict::Unjudged;
    // Fetched before the error is built, because this call also fills the verdict that is attached
    // below.
    const QString words = sqliteErrorText(db, &verdict);
    DbError error(message, words, sql, -1, refusalKind(rc));
    error.setFileVerdict(verdict);
    return error;
}

DbError statementFailure(int rc, sqlite3* db, const QString& sql)
{
    if (isLockRefusal(rc))
        return DbError(QStringLiteral("The database is in use by another program."), lastError(db), sql, -1,
                       DbError::Kind::InUse);
    return refusedStatement(QStringLiteral("The statement failed."), db, rc, sql);
}

namespace {

// Owns a prepared statement for the duration of one call.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) : m_db(db)
    {
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        // SQLite compiles just the first statement and points `tail` at what follows it. Blanks or
        // a lone semicolon there are let through: "SELECT 1; " passes, while "SELECT 1; DELETE
        // FROM t" is refused below instead of silently losing its second half.
        if (const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, &tail); rc != SQLITE_OK)
            throw refusedStatement(QStringLiteral("The statement could not be prepared."), db, rc, sql);
        // Blank text or a mere comment prepares without an error but yields a null statement.
        if (!m_stmt)
            throw DbError(QStringLiteral("The statement is empty."), {}, sql);
        if (tail && *tail) {
            const QString rest = QString::fromUtf8(tail).trimmed();
            if (!rest.isEmpty() && rest != QLatin1String(";")) {
                // No destructor runs for a throwing constructor; a statement left open makes the
                // driver's close fail and keeps the whole connection.
                sqlite3_finalize(m_stmt);
                throw DbError(QStringLiteral("Only one statement may be run at a time."), {}, sql);
            }
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    // Hands the statement over to the caller, who finalizes it.
    sqlite3_stmt* release()
    {
        sqlite3_stmt* stmt = m_stmt;
        // The destructor then finalizes null, which SQLite ignores, so the statement is not closed
        // under its new owner.
        m_stmt = nullptr;
        return stmt;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const QVariantList& params, const QString& sql) { bindValues(m_stmt, params, sql); }

    int step(const QString& sql)
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw statementFailure(rc, m_db, sql);
        return rc;
    }

    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Reads one column as its field's type and hands the value's constructor arguments to `make`,
// so a row's values are built in place rather than copied out of temporaries.
template <typename Make>
void readColumn(sqlite3_stmt* stmt, int col, FieldType type, Make&& make)
{
    // The switch is on the type stored in this cell, not the declared one, because a SQLite column
    // may hold different types from row to row. The field's type then decides the conversion.
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_NULL:
        // No arguments build an invalid QVariant, which is how a stored Null reaches the callers.
        make();
        return;
    case SQLITE_INTEGER: {
        const qlonglong v = sqlite3_column_int64(stmt, col);
        // Keeps one C++ type per field: a whole 3 stored in a Currency column comes out as 3.0,
        // like its neighbours with fractions.
        if (type == FieldType::Double || type == FieldType::Currency)
            make(double(v));
        else if (type == FieldType::YesNo)
            make(int(v));
        else
            make(v);
        return;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(stmt, col);
        // The cast cuts the fraction off and does not round: 2.9 gives 2 and -2.9 gives -2.
        if (type == FieldType::Integer || type == FieldType::YesNo)
            make(qlonglong(v));
        else
            make(v);
        return;
    }
    case SQLITE_BLOB: {
        const void* data = sqlite3_column_blob(stmt, col);
        make(QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt, col)));
        return;
    }
    default: {
        QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                         sqlite3_column_bytes(stmt, col));
        // Text that does not parse as its field's type is handed on as text, not turned into Null,
        // so a Date cell holding "unknown" keeps its word. In an Integer field "12.7" passes
        // through double and gives 12.
        if (type == FieldType::Date) {
            QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
            if (dt.isValid()) {
                make(std::move(dt));
                return;
            }
        }
        if (type == FieldType::Integer || type == FieldType::Double || type == FieldType::Currency) {
            bool ok = false;
            const double d = text.toDouble(&ok);
            if (ok) {
                if (type == FieldType::Integer)
                    make(qlonglong(d));
                else
                    make(d);
                return;
            }
        }
        make(std::move(text));
        return;
    }
    }
}

QVariant readColumn(sqlite3_stmt* stmt, int col, FieldType type)
{
    QVariant out;
    readColumn(stmt, col, type, [&out](auto&&... value) { out = QVariant(std::forward<decltype(value)>(value)...); });
    return out;
}

} // namespace

QVariant readStoredValue(sqlite3_stmt* stmt, int col, FieldType type)
{
    return readColumn(stmt, col, type);
}

std::optional<qint64> readStoredInteger(sqlite3_stmt* stmt, int col, FieldType type)
{
    // A whole number of a whole-number field is read as it is stored (a certificate reads one a row).
    if ((type == FieldType::Integer || type == FieldType::Unknown) && sqlite3_column_type(stmt, col) == SQLITE_INTEGER)
        return sqlite3_column_int64(stmt, col);
    // Other cells take the common conversion. Null gives nullopt, while text that is no number,
    // such as "abc", gives 0 through toLongLong.
    const QVariant v = readColumn(stmt, col, type);
    return v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
}

namespace {

// Reads the first number in the brackets of a declared type: VARCHAR(50) gives 50, DECIMAL(10,2)
// gives 10. Without brackets, or with no number in them, the size is 0.
int declaredSize(const QString& declared)
{
    const int open = declared.indexOf('(');
    const int close = declared.indexOf(')');
    if (open < 0 || close < open)
        return 0;
    return declared.mid(open + 1, close - open - 1).section(',', 0, 0).trimmed().toInt();
}

} // namespace

QString quoteIdentifier(const QString& name)
{
    QString escaped = name;
    // A quote inside a quoted SQL name is written twice, so my"col becomes "my""col" and cannot
    // end the name early.
    escaped.replace('"', QLatin1String("\"\""));
    return '"' + escaped + '"';
}

QString isoDateText(const QDateTime& value)
{
    // Fields of fixed width make the text sort in time order, and readColumn parses it back as
    // Qt::ISODate. Milliseconds and the time zone are not kept.
    return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QVariant toStorage(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return isoDateText(value.toDateTime());
    case QMetaType::QDate:
        // A date alone gets the time its day starts, so dates and date-times share one text form
        // and can be compared in SQL.
        return isoDateText(value.toDate().startOfDay());
    case QMetaType::Bool:
        // True is stored as -1, so an SQL test written as "= 1" does not match it.
        return value.toBool() ? -1 : 0;
    default:
        return value;
    }
}

// A prepared statement kept between calls. `lastUse` is a tick of the connection's
// m_statementClock, not a time of day; among idle entries the lowest tick is evicted first.
struct Connection::CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
    quint64 lastUse = 0;
    bool fieldsKnown = false;  // the result columns below describe the statement as prepared
    QVector<FieldInfo> fields;
    QString sourceTable;
};

// Lends the cached statement for `sql` (prepared on first use) for one call, and resets it after.
class Connection::Lease {
public:
    Lease(const Connection& c, const QString& sql) : m_c(c)
    {
        // The same text may be asked for while it is still lent out, as when a nested call runs
        // the SQL its caller is stepping through. That second borrower gets a private statement in
        // m_own, since resetting or rebinding the shared one would disturb the outer call's rows.
        auto it = c.m_statements.find(sql);
        if (it != c.m_statements.end() && !it->second->inUse) {
            m_entry = it->second.get();
        } else {
            Statement fresh(c.m_handle, sql);  // checks that the text is one statement
            sqlite3_stmt* stmt = fresh.release();
            if (it == c.m_statements.end()) {
                // Room is made before the new entry goes in, so the entry cannot be chosen for
                // eviction itself.
                c.makeRoomForStatement();
                // Held through a pointer, so m_entry stays valid when nested calls add or remove
                // other entries of the map.
                auto entry = std::make_unique<CachedStatement>();
                entry->stmt = stmt;
                m_entry = entry.get();
                c.m_statements.emplace(sql, std::move(entry));
            } else {
                m_own.stmt = stmt;
                m_entry = &m_own;
            }
        }
        m_entry->inUse = true;
        m_entry->lastUse = ++c.m_statementClock;
    }
    ~Lease()
    {
        // An unfinished SELECT would otherwise stay active and keep its read lock. Bindings
        // survive a reset, so they are cleared as well; the next borrower of the same text does
        // not start with these values.
        sqlite3_reset(m_entry->stmt);
        sqlite3_clear_bindings(m_entry->stmt);
        m_entry->inUse = false;
        if (m_entry == &m_own)
            sqlite3_finalize(m_own.stmt);
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    void bind(const QVariantList& params, const QString& sql) { bindValues(m_entry->stmt, params, sql); }
    int step(const QString& sql)
    {
        const int rc = sqlite3_step(m_entry->stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw refusedStatement(QStringLiteral("The statement failed."), m_c.m_handle, rc, sql);
        return rc;
    }
    sqlite3_stmt* get() const { return m_entry->stmt; }
    CachedStatement& entry() { return *m_entry; }

private:
    const Connection& m_c;
    CachedStatement* m_entry = nullptr;
    CachedStatement m_own;
};

// Evicts the longest unused idle statements until one more fits. Statements that are lent out are
// passed over because a Lease still points at them; when all are lent out the map grows beyond
// kCachedStatements, and a later call shrinks it again.
void Connection::makeRoomForStatement() const
{
    while (m_statements.size() >= kCachedStatements) {
        auto oldest = m_statements.end();
        for (auto it = m_statements.begin(); it != m_statements.end(); ++it)
            if (!it->second->inUse && (oldest == m_statements.end() || it->second->lastUse < oldest->second->lastUse))
                oldest = it;
        if (oldest == m_statements.end())
            return;
        sqlite3_finalize(oldest->second->stmt);
        m_statements.erase(oldest);
    }
}

// Must not run while a Lease is alive, since its destructor would then reset a statement that no
// longer exists.
void Connection::finalizeCachedStatements()
{
    for (auto& [sql, entry] : m_statements)
        sqlite3_finalize(entry->stmt);
    m_statements.clear();
}

Connection::Connection(const QString& path) : m_path(path) {}

Connection::~Connection()
{
    close();
}

void Connection::setPath(const QString& path)
{
    // The open handle belongs to the old path; the new one takes effect at the next open().
    close();
    m_path = path;
}

void Connection::open(bool create, int busyTimeoutMs)
{
    // On an open connection the call does nothing, so another `busyTimeoutMs` passed then has no
    // effect; setBusyTimeout changes it.
    if (isOpen())
        return;
    if (m_path.isEmpty())
        throw DbError(QStringLiteral("No database file is named."));
    // SQLite would create the missing file, and a mistyped path would then look like an empty
    // database.
    if (!create && !QFileInfo::exists(m_path))
        throw DbError(QStringLiteral("The database file %1 does not exist.").arg(m_path));
    // Qt keeps its connections in a registry by name, and adding a name again replaces the earlier
    // one. A random name keeps several Connection objects on the same file apart.
    m_qtName = QStringLiteral("tv-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_qtName);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db.open()) {
        const QString why = db.lastError().text();
        // Qt wants no QSqlDatabase copy left when a connection is removed, so the local one is
        // emptied first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_qtName);
        m_qtName.clear();
        throw DbError(QStringLiteral("The database file %1 could not be opened.").arg(m_path), why);
    }
    // The variant holds a sqlite3*, and data() points at that pointer, hence the double
    // indirection. The Qt driver remains the owner of the handle; close() lets the driver close
    // it.
    const QVariant h = db.driver()->handle();
    m_handle = h.isValid() ? *static_cast<sqlite3* const*>(h.data()) : nullptr;
    db = QSqlDatabase();
    if (!m_handle) {
        close();
        throw DbError(QStringLiteral("The database driver gave no handle."));
    }
    // Result codes now come back in extended form, so comparisons with a primary code such as
    // SQLITE_BUSY must mask the low byte first.
    sqlite3_extended_result_codes(m_handle, 1);
    try {
        // Touch the schema so a damaged or foreign file is refused at open, not later.
        if (scalar(QStringLiteral("SELECT count(*) FROM sqlite_master")).toLongLong() > 0) {
            // Marked only when the schema has entries, so a newly created file of zero bytes is
            // not reported as cut later.
            openedWithTables().insert(m_handle);
            if (!scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                            .arg(QLatin1String(kOldClaimTable)))
                     .isNull())
                m_oldClaimTable = kDropPending;
        }
        registerSqlFunctions(m_handle);
    } catch (const DbError& e) {
        // m_qtName is already set, so this undoes the half-made connection completely and a later
        // open() can try again.
        close();
        throw DbError(QStringLiteral("The file %1 is not a readable database.").arg(m_path), e.databaseText());
    }
}

void Connection::close()
{
    // The name decides, not the handle: open() can fail after it registered the name but before it
    // had a handle, and that registration must go too.
    if (m_qtName.isEmpty())
        return;
    // Every prepared statement has to be finalized before Qt closes the handle, since SQLite
    // refuses to close a connection that still has some. Finalizing null is harmless.
    sqlite3_finalize(m_schemaVersion);
    m_schemaVersion = nullptr;
    finalizeCachedStatements();
    forgetSchemaLookups();
    // Taken out while the handle is still known. A later connection may get the same address and
    // would inherit the mark.
    openedWithTables().remove(m_handle);
    m_handle = nullptr;
    // A transaction still open is not committed here; SQLite rolls it back when the handle closes.
    m_depth = 0;
    m_ownsTransaction = false;
    m_oldClaimTable = kNoOldClaim;
    {
        // The block ends the life of this copy before removeDatabase runs, which would otherwise
        // find the connection in use. The `false` asks Qt not to open it again.
        QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_qtName);
    m_qtName.clear();
}

void Connection::requireOpen() const
{
    if (!m_handle)
        throw DbError(QStringLiteral("The database connection is closed."));
}

void Connection::setBusyTimeout(int milliseconds)
{
    requireOpen();
    sqlite3_busy_timeout(m_handle, milliseconds);
}

Recordset Connection::query(const QString& sql, const QVariantList& params)
{
    requireOpen();
    Lease stmt(*this, sql);
    stmt.bind(params, sql);
    sqlite3_stmt* s = stmt.get();
    // The first step comes before the columns are described, because stepping is when SQLite
    // prepares a statement anew after a schema change.
    int rc = stmt.step(sql);
    // The columns are looked up once per prepared statement, and again after SQLite prepared it
    // anew for a changed schema.
    CachedStatement& entry = stmt.entry();
    // The last argument sets the counter back to zero, so one re-prepare leads to one new
    // description.
    if (sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 1) != 0 || !entry.fieldsKnown) {
        entry.fields = describeResultColumns(m_handle, s, &entry.sourceTable);
        entry.fieldsKnown = true;
    }
    return readResultRows(*this, s, rc, entry.fields, entry.sourceTable, [&] { return stmt.step(sql); });
}

// Describes each result column and, where SQLite can trace it, the table column behind it. For
// SELECT Name AS n the name is n and the base column is Name; an expression such as count(*) has
// no base table and no declared type. `sourceTable` becomes the table of the first traceable
// column, so in a join it depends on the order of the select list.
QVector<FieldInfo> describeResultColumns(sqlite3* db, sqlite3_stmt* s, QString* sourceTable)
{
    const int columns = sqlite3_column_count(s);
    QVector<FieldInfo> fields;
    fields.reserve(columns);
    sourceTable->clear();
    for (int c = 0; c < columns; ++c) {
        FieldInfo f;
        f.name = QString::fromUtf8(sqlite3_column_name(s, c));
        const char* decl = sqlite3_column_decltype(s, c);
        f.declaredType = decl ? QString::fromUtf8(decl).toUpper() : QString();
        f.type = fieldTypeFromDeclared(f.declaredType);
        f.size = declaredSize(f.declaredType);
        if (const char* t = sqlite3_column_table_name(s, c))
            f.baseTable = QString::fromUtf8(t);
        if (const char* o = sqlite3_column_origin_name(s, c))
            f.baseColumn = QString::fromUtf8(o);
        if (!f.baseTable.isEmpty()) {
            int notNull = 0, pk = 0;
            const QByteArray table = f.baseTable.toUtf8();
            const QByteArray column = f.baseColumn.toUtf8();
            // When the look-up fails, both flags keep the values FieldInfo gives them.
            if (sqlite3_table_column_metadata(db, nullptr, table.constData(), column.constData(), nullptr, nullptr,
                                              &notNull, &pk, nullptr)
                == SQLITE_OK) {
                f.primaryKey = pk != 0;
                f.notNull = notNull != 0;
            }
            if (sourceTable->isEmpty())
                *sourceTable = f.baseTable;
        }
        fields.append(f);
    }
    return fields;
}

// `rc` is the result of a step the caller has already taken, so the first row is read before
// `step` is called. SQLITE_DONE at the start gives a recordset with its fields and no rows.
Recordset readResultRows(const Connection& connection, sqlite3_stmt* s, int rc, const QVector<FieldInfo>& fields,
                         const QString& sourceTable, const std::function<int()>& step)
{
    const int columns = int(fields.size());
    QVector<FieldType> types;  // read per cell, so kept apart from the rest of the field
    types.reserve(columns);
    for (const FieldInfo& f : fields)
        types.append(f.type);
    Recordset rs(fields);
    rs.setSourceTable(sourceTable);
    rs.noteReadIn(connection);
    for (; rc == SQLITE_ROW; rc = step()) {
        // Each row's values are built in place in one vector of the row's size, handed over
        // whole; refilling one vector would copy it every row.
        QVector<QVariant> values;
        values.reserve(columns);
        const auto append = [&values](auto&&... value) {
            values.emplaceBack(std::forward<decltype(value)>(value)...);
        };
        for (int c = 0; c < columns; ++c)
            readColumn(s, c, types[c], append);
        rs.appendStoredRow(std::move(values));
    }
    rs.moveFirst();
    return rs;
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    requireOpen();
    Lease stmt(*this, sql);
    stmt.bind(params, sql);
    // Rows are passed over, not returned: a statement that yields some, such as one with
    // RETURNING, has finished its work only at SQLITE_DONE.
    while (stmt.step(sql) == SQLITE_ROW) {
    }
    // SQLite counts the rows of the latest INSERT, UPDATE or DELETE. Other statements leave the
    // count alone, so after a CREATE TABLE this is still an earlier statement's number.
    return sqlite3_changes(m_handle);
}

// Reads the first column of the first row. No row and a stored Null both give an invalid QVariant;
// open() relies on this when it looks for the old table.
QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    requireOpen();
    Lease stmt(*this, sql);
    stmt.bind(params, sql);
    if (stmt.step(sql) != SQLITE_ROW || sqlite3_column_count(stmt.get()) == 0)
        return QVariant();
    const char* decl = sqlite3_column_decltype(stmt.get(), 0);
    return readColumn(stmt.get(), 0, fieldTypeFromDeclared(decl ? QString::fromUtf8(decl) : QString()));
}

// Runs several statements in turn, without parameters. It opens no transaction, so what ran before
// a failing statement stays done unless the caller holds a Transaction or the script begins its
// own.
void Connection::executeScript(const QString& sql)
{
    requireOpen();
    char* err = nullptr;
    if (sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // Asked for even when `err` has the text, because this call also lets the damaged-file
        // handler judge the file.
        const QString words = lastError(m_handle);
        const QString why = err ? QString::fromUtf8(err) : words;
        sqlite3_free(err);
        throw DbError(QStringLiteral("The script failed."), why);
    }
}

QStringList Connection::tables() const
{
    requireOpen();
    QStringList out;
    // The table of an earlier version's claim is read as if the file had none.
    Lease stmt(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                     "AND name NOT LIKE 'sqlite_%' AND name <> '%1' ORDER BY rowid")
                          .arg(QLatin1String(kOldClaimTable)));
    while (stmt.step({}) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    return out;
}

// SQLite raises the schema version in the file at each schema change, whichever program makes it,
// so comparing it at every look-up also notices changes by other connections. The statement stays
// prepared in m_schemaVersion, outside the statement cache, and close() finalizes it.
void Connection::dropStaleSchemaLookups() const
{
    if (!m_schemaVersion) {
        if (sqlite3_prepare_v2(m_handle, "PRAGMA schema_version", -1, &m_schemaVersion, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_schemaVersion);
            m_schemaVersion = nullptr;
            throw DbError(QStringLiteral("The schema version could not be read."), lastError(m_handle));
        }
    }
    const int rc = sqlite3_step(m_schemaVersion);
    const qint64 version = rc == SQLITE_ROW ? sqlite3_column_int64(m_schemaVersion, 0) : -2;
    // Reset before the result is judged, so that a throw does not leave the statement active with
    // its read lock.
    sqlite3_reset(m_schemaVersion);
    if (rc != SQLITE_ROW)
        throw DbError(QStringLiteral("The schema version could not be read."), lastError(m_handle));
    if (version != m_lookupsSchemaVersion) {
        // Its tables are gone with the file's contents; no look-up should say one does not exist.
        if (const QString file = QString::fromUtf8(sqlite3_db_filename(m_handle, "main"));
            !file.isEmpty() && cutToNothing(m_handle, file))
            throw DbError(QStringLiteral("The database cannot be read."), cutToNothingText(file));
        m_canonicalCache.clear();
        m_columnCache.clear();
        m_lookupsSchemaVersion = version;
    }
}

QString Connection::canonicalTable(const QString& table) const
{
    requireOpen();
    dropStaleSchemaLookups();
    // "County" and "COUNTY" share one entry. A missing table is remembered too, as empty text,
    // until the schema changes.
    const QString key = table.toUpper();
    auto it = m_canonicalCache.constFind(key);
    if (it == m_canonicalCache.constEnd())
        it = m_canonicalCache.insert(key, readCanonicalTable(table));
    return *it;
}

QString Connection::readCanonicalTable(const QString& table) const
{
    Lease stmt(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                            "AND name = ? COLLATE NOCASE"));
    stmt.bind({table}, {});
    if (stmt.step({}) == SQLITE_ROW)
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
    return {};
}

bool Connection::tableExists(const QString& table) const
{
    return !canonicalTable(table).isEmpty();
}

QVector<ColumnInfo> Connection::columns(const QString& table) const
{
    const QString name = canonicalTable(table);  // drops stale look-ups first
    if (name.isEmpty())
        return {};
    // Keyed by the stored name, so every spelling a caller uses finds the same entry.
    auto it = m_columnCache.constFind(name);
    if (it == m_columnCache.constEnd())
        it = m_columnCache.insert(name, readColumns(name));
    return *it;
}

QVector<ColumnInfo> Connection::readColumns(const QString& name) const
{
    QVector<ColumnInfo> out;
    Lease stmt(*this, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"));
    stmt.bind({name}, {});
    while (stmt.step({}) == SQLITE_ROW) {
        ColumnInfo c;
        c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
        c.declaredType = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1))).toUpper();
        c.notNull = sqlite3_column_int(stmt.get(), 2) != 0;
        // SQLite gives the default as SQL text, so a text default keeps its quotes, as in 'N'.
        // Null here means the column declares none.
        if (sqlite3_column_type(stmt.get(), 3) != SQLITE_NULL)
            c.defaultValue = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 3)));
        c.primaryKeyPosition = sqlite3_column_int(stmt.get(), 4);
        out.append(c);
    }
    return out;
}

QStringList Connection::primaryKey(const QString& table) const
{
    QVector<ColumnInfo> cols = columns(table);
    QVector<ColumnInfo> keys;
    // The position counts from 1 in key order and is 0 outside the key. With columns stored as
    // County, Year and PRIMARY KEY (Year, County), the answer is Year, County.
    for (const ColumnInfo& c : cols)
        if (c.primaryKeyPosition > 0)
            keys.append(c);
    std::sort(keys.begin(), keys.end(),
              [](const ColumnInfo& a, const ColumnInfo& b) { return a.primaryKeyPosition < b.primaryKeyPosition; });
    QStringList out;
    for (const ColumnInfo& c : keys)
        out << c.name;
    return out;
}

// Runs a transaction statement and answers the result code instead of throwing, so callers can put
// their state right first. With a null `why` no reason is read and the damaged-file handler is not
// asked.
int Connection::runControl(const QString& sql, QString* why, DbError::FileVerdict* verdict)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK && why) {
        // For a moved file SQLite's own text speaks of a read-only database, so the words of
        // sqliteErrorText are preferred to `err`.
        const bool moved = sqlite3_extended_errcode(m_handle) == SQLITE_READONLY_DBMOVED;
        // Read for every refusal, so that a damaged file is told of here too.
        const QString words = sqliteErrorText(m_handle, verdict);
        *why = err && !moved ? QString::fromUtf8(err) : words;
    }
    sqlite3_free(err);
    return rc;
}

// The depth is cleared before the ROLLBACK, so this object counts as outside a transaction
// whatever SQLite answers. The drop of the old table is undone with everything else and becomes
// pending again. SQLite may have rolled back by itself, as it can on a full disk; autocommit is
// then on and a second ROLLBACK would fail.
void Connection::abandonTransaction()
{
    m_depth = 0;
    m_ownsTransaction = false;
    if (m_oldClaimTable == kDropInTransaction)
        m_oldClaimTable = kDropPending;
    if (m_handle && !sqlite3_get_autocommit(m_handle))
        runControl(QStringLiteral("ROLLBACK"), nullptr);
    forgetSchemaLookups();
}

// For example, version 7 goes to 8 and is rolled back, then a different change makes it 8 again:
// look-ups cached at the first 8 would pass as current.
void Connection::forgetSchemaLookups() const
{
    // A rolled-back schema change takes the version back to a number the look-ups may have seen.
    m_lookupsSchemaVersion = -1;
    m_canonicalCache.clear();
    m_columnCache.clear();
}

// Opens one level, named by the depth before it is raised: from depth 0 normally BEGIN IMMEDIATE,
// from depth 1 SAVEPOINT tv_1, from depth 2 SAVEPOINT tv_2. releaseSavepoint and rollbackSavepoint
// derive the same names from the depth, so the two must change together.
void Connection::beginSavepoint()
{
    requireOpen();
    QString why;
    if (m_depth == 0) {
        // Numbered across every connection, so a number never names two transactions.
        static std::atomic<quint64> lastSerial{0};
        m_transactionSerial = ++lastSerial;
    }
    if (m_depth == 0 && sqlite3_get_autocommit(m_handle)) {
        // The write lock is taken here, so another program's lock is waited for (or refused)
        // before the action has done anything.
        const QString sql = QStringLiteral("BEGIN IMMEDIATE");
        const int rc = runControl(sql, &why);
        if (rc != SQLITE_OK)
            throw DbError(isLockRefusal(rc) ? QStringLiteral("The database is in use by another program. ") + nothingChangedText()
                                            : QStringLiteral("A transaction could not be started."),
                          why, sql, -1, isLockRefusal(rc) ? DbError::Kind::InUse : DbError::Kind::Refused);
        m_ownsTransaction = true;
        // Dropped inside a write made anyway, never by a write of its own.
        if (m_oldClaimTable == kDropPending
            && runControl(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(QLatin1String(kOldClaimTable)), nullptr)
                   == SQLITE_OK)
            m_oldClaimTable = kDropInTransaction;
    } else {
        // At depth 0 this branch means a transaction was begun by other SQL on the handle. The
        // level becomes savepoint tv_0 inside it, and the final COMMIT is left to whoever began
        // it.
        if (m_depth == 0)
            m_ownsTransaction = false;
        const QString sql = QStringLiteral("SAVEPOINT tv_%1").arg(m_depth);
        if (runControl(sql, &why) != SQLITE_OK)
            throw DbError(QStringLiteral("A transaction could not be started."), why, sql);
    }
    // Raised last, so a refused start leaves the depth as it was and there is no level to undo.
    ++m_depth;
}

void Connection::releaseSavepoint()
{
    if (m_depth == 0)
        return;
    requireOpen();
    QString why;
    // Only here do changes reach the file for good, and only when this object issued the BEGIN.
    if (m_depth == 1 && m_ownsTransaction) {
        const QString sql = QStringLiteral("COMMIT");
        DbError::FileVerdict verdict = DbError::FileVerdict::Unjudged;
        const int rc = runControl(sql, &why, &verdict);
        if (rc == SQLITE_OK) {
            m_depth = 0;
            m_ownsTransaction = false;
            // The old table is gone for certain once the commit has succeeded; until then a
            // rollback could bring it back.
            if (m_oldClaimTable == kDropInTransaction)
                m_oldClaimTable = kNoOldClaim;
            return;
        }
        // SQLite keeps a refused commit's transaction open; left so, every later action would
        // "succeed" into it and be lost at close. End it and let the action report the refusal.
        abandonTransaction();
        DbError refused((isLockRefusal(rc)
                             ? QStringLiteral("The changes could not be saved: the database is in use by another program. ")
                             : QStringLiteral("The changes could not be saved. ")) +
                            nothingChangedText(),
                        why, sql, -1, isLockRefusal(rc) ? DbError::Kind::InUse : refusalKind(rc));
        refused.setFileVerdict(verdict);
        throw refused;
    }
    // An inner level: on failure the depth stays, so the guard rolls this level back.
    const QString sql = QStringLiteral("RELEASE tv_%1").arg(m_depth - 1);
    // Releasing hands the level's changes to the level around it; they are still lost if that one
    // rolls back.
    if (runControl(sql, &why) != SQLITE_OK)
        throw DbError(QStringLiteral("The statement failed."), why, sql);
    --m_depth;
}

void Connection::rollbackSavepoint()
{
    if (m_depth == 0 || !m_handle)
        return;
    if (m_depth == 1 && m_ownsTransaction) {
        abandonTransaction();
        return;
    }
    // Lowered first to get the savepoint's name: the level opened from depth 1 is tv_1, and the
    // depth is 2 while it is open.
    --m_depth;
    QString why;
    const QString to = QStringLiteral("ROLLBACK TO tv_%1").arg(m_depth);
    if (runControl(to, &why) != SQLITE_OK)
        throw DbError(QStringLiteral("The statement failed."), why, to);
    forgetSchemaLookups();
    // ROLLBACK TO undoes the changes but leaves the savepoint itself in place. Releasing it ends
    // the level, so the next one can use the name again.
    const QString release = QStringLiteral("RELEASE tv_%1").arg(m_depth);
    if (runControl(release, &why) != SQLITE_OK)
        throw DbError(QStringLiteral("The statement failed."), why, release);
}

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    // If this throws, no level was opened and the destructor does not run. The level read
    // afterwards includes this guard's own: 1 for the outermost.
    m_connection.beginSavepoint();
    m_level = m_connection.transactionDepth();
}

Transaction::~Transaction()
{
    // A depth below m_level means this level is already gone, after a refused COMMIT or a close;
    // rolling back then would undo a level that belongs to an outer guard. Guards must end in
    // reverse order of their start, as rollbackSavepoint works on the innermost level.
    if (!m_done && m_connection.isOpen() && m_connection.transactionDepth() >= m_level) {
        try {
            m_connection.rollbackSavepoint();
        } catch (...) {
            // A destructor must not throw; the connection's own state is reset on close.
        }
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    // The connection was closed or its transaction ended under this guard: nothing of it stays.
    if (m_connection.transactionDepth() < m_level)
        throw DbError(QStringLiteral("The transaction had already ended; the changes were not saved."));
    m_connection.releaseSavepoint();
    // Set after the release succeeded. When an inner release throws, the destructor still rolls
    // that level back; after a refused COMMIT the depth is 0 and it does nothing.
    m_done = true;
}

} // namespace tv
