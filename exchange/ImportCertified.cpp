#include "exchange/ImportCertified.h"

#include "core/DateOnly.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "exchange/ExchangeFile.h"
#include "platform/Connection.h"
#include "platform/FileLock.h"
#include "platform/Recordset.h"
#include "platform/ValueBinding.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <tuple>
#include <vector>

namespace {

const QStringList kFixedTables{"EXPORT_FILE_INFO", "LEA_FORMS_STATUS", "VELK_FORM_NOTES",
                               "VELKLEANOTES",     "COUNTYMODEL",      "IMPORTCONTACTINFO"};
const QStringList kDistrictLevel{"BRL_SD_CSP_NEW", "BRL_SD_NSCHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA",
                                 "GATE_ALL",       "ROCPSCHOOL",       "SELPAADAALLOC",   "SPEDTAXALLOC"};
const QList<int> kSelpaForms{100, 101, 102, 400};

struct ChildTable {
    const char* table;
    bool bySchool;  // selected by the school too (AECOE rows go with the county office whatever their school)
    bool counted;   // counted in the group's log
};
const QHash<QString, QVector<ChildTable>>& children()
{
    static const QHash<QString, QVector<ChildTable>> map{
        {"INFANTFUNDING", {{"INFANTFUNDINGALLOCATION", true, true}, {"INFANTFUNDINGTRANSFER", true, true}}},
        {"ATTCSBGCOE", {{"ATTCSBGCOEADA", true, true}}},
        {"ATTCOE", {{"AECOE", false, true}}},
        {"SCICS", {{"SCICSTRACK", true, false}}},
    };
    return map;
}

enum Answer { Yes = 6, No = 7, YesToAll = 1, NoToAll = 2 };

// The rows of one query read straight from SQLite, a row at a time, for the passes that look at
// every row of a table: nothing is held but the row the statement stands on.
class Cursor {
public:
    Cursor(tv::Connection& c, const QString& sql, const QVariantList& params = {}) : Cursor(c.handle(), sql, params) {}
    Cursor(sqlite3* db, const QString& sql, const QVariantList& params = {}) : m_sql(sql)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(m_stmt);
            throw tv::DbError(QStringLiteral("The statement could not be prepared."), why, sql);
        }
        tv::bindValues(m_stmt, params, sql);
    }
    ~Cursor() { sqlite3_finalize(m_stmt); }
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    bool next()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw tv::statementFailure(rc, sqlite3_db_handle(m_stmt), m_sql);
        return false;
    }
    int columns() const { return sqlite3_column_count(m_stmt); }
    QString name(int i) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }
    // The column's type as a row set takes it from its declared type.
    tv::FieldType fieldType(int i) const
    {
        const char* declared = sqlite3_column_decltype(m_stmt, i);
        return tv::fieldTypeFromDeclared(declared ? QString::fromUtf8(declared) : QString());
    }
    int kind(int i) const { return sqlite3_column_type(m_stmt, i); }
    // The value itself, for reading its kind and number without asking the statement again.
    sqlite3_value* cell(int i) const { return sqlite3_column_value(m_stmt, i); }
    qint64 whole(int i) const { return sqlite3_column_int64(m_stmt, i); }
    double real(int i) const { return sqlite3_column_double(m_stmt, i); }
    QByteArrayView bytes(int i) const
    {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
        return QByteArrayView(data, sqlite3_column_bytes(m_stmt, i));
    }
    // The value as a row set reads it for a field of `type`, or of the column's declared type.
    QVariant value(int i, tv::FieldType type) const { return tv::readStoredValue(m_stmt, i, type); }
    QVariant value(int i) const { return tv::readStoredValue(m_stmt, i, type(i)); }
    // The column's type as fieldType() tells it, read once for all the rows.
    tv::FieldType type(int i) const
    {
        if (m_types.isEmpty())
            for (int c = 0; c < columns(); ++c)
                m_types.append(fieldType(c));
        return m_types.at(i);
    }

private:
    QString m_sql;
    sqlite3_stmt* m_stmt = nullptr;
    mutable QVector<tv::FieldType> m_types;
};

// The kinds and numbers of the row a cursor stands on, each read from SQLite once for all the
// tests and the key made of the row (a text is read where it is wanted).
struct Cells {
    QVector<int> kind;
    QVector<qint64> whole;
    QVector<double> real;
    void read(const Cursor& rs)
    {
        const int n = rs.columns();
        if (kind.size() != n) {
            kind.resize(n);
            whole.resize(n);
            real.resize(n);
        }
        // One call to the statement for each value, its kind and number read off the value.
        int* kinds = kind.data();
        qint64* wholes = whole.data();
        double* reals = real.data();
        for (int i = 0; i < n; ++i) {
            sqlite3_value* v = rs.cell(i);
            const int k = kinds[i] = sqlite3_value_type(v);
            if (k == SQLITE_INTEGER)
                wholes[i] = sqlite3_value_int64(v);
            else if (k == SQLITE_FLOAT)
                reals[i] = sqlite3_value_double(v);
        }
    }
};

// One statement prepared once and run for row after row with the values bound to it.
class RowWriter {
public:
    RowWriter(tv::Connection& c, const QString& sql) : m_sql(sql)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(c.handle(), text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(c.handle()));
            sqlite3_finalize(m_stmt);
            throw tv::DbError(QStringLiteral("The statement could not be prepared."), why, sql);
        }
    }
    ~RowWriter() { sqlite3_finalize(m_stmt); }
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void bind(int mark, qint64 v) { sqlite3_bind_int64(m_stmt, mark, v); }
    void bind(int mark, const QString& v)
    {
        sqlite3_bind_text16(m_stmt, mark, v.utf16(), int(v.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    }
    // Binds every mark from the values, as Connection::execute binds them.
    void bindAll(const QVariantList& values) { tv::bindValues(m_stmt, values, m_sql); }
    void run()
    {
        const int rc = sqlite3_step(m_stmt);
        sqlite3_reset(m_stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw tv::statementFailure(rc, sqlite3_db_handle(m_stmt), m_sql);
    }

private:
    QString m_sql;
    sqlite3_stmt* m_stmt = nullptr;
};

// A read transaction of its own on a connection that has none open: every read in it takes the
// database's lock once and sees one state of the database. Ended with it, as nothing was written.
class ReadTransaction {
public:
    explicit ReadTransaction(sqlite3* db) : m_db(db)
    {
        m_own = sqlite3_get_autocommit(m_db) && sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ReadTransaction()
    {
        if (m_own && !sqlite3_get_autocommit(m_db) && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    sqlite3* m_db;
    bool m_own = false;
};

// The whole number a value the cursor stands on is, as SQLite's "=" matches it with a bound
// whole number: false for Null, text, a blob or a number with a fraction.
bool wholeValue(const Cursor& rs, int i, qint64& out)
{
    switch (rs.kind(i)) {
    case SQLITE_INTEGER: out = rs.whole(i); return true;
    case SQLITE_FLOAT: {
        const double d = rs.real(i);
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            return false;
        out = qint64(d);
        return double(out) == d;
    }
    default: return false;
    }
}

// The certificate number and row count of each import row's rows, from the rows handed over with
// their import row's index: each import row's rows are put in key order as a row set sorts them
// (rows the sort takes as equal keep the order they came in).
class GroupCertificates {
public:
    explicit GroupCertificates(int keyCount) : m_keyCount(keyCount) {}
    // `rs` stands on a row whose key values are its columns [first, first + keyCount) and whose
    // row key is the column `cert`.
    void add(int idx, const Cursor& rs, int first, int cert)
    {
        Row r;
        r.key.reserve(m_keyCount);
        for (int k = 0; k < m_keyCount; ++k)
            r.key << rs.value(first + k);
        r.cert = rs.value(cert);
        m_rows[idx].push_back(std::move(r));
    }
    QHash<int, QPair<qint32, int>> result()
    {
        QHash<int, QPair<qint32, int>> out;
        for (auto& [idx, rows] : m_rows) {
            if (rows.size() > 1)
                std::stable_sort(rows.begin(), rows.end(), [this](const Row& a, const Row& b) {
                    for (int k = 0; k < m_keyCount; ++k) {
                        const int cmp = tv::compareValues(a.key[k], b.key[k]);
                        if (cmp != 0)
                            return cmp < 0;
                    }
                    return false;
                });
            QString text;
            for (const Row& r : rows)
                if (r.cert.isValid() && !r.cert.isNull())
                    text += QString::number(r.cert.toLongLong());
            out.insert(idx, {clsMyCRC32().GetCRC32(text), int(rows.size())});
        }
        return out;
    }

private:
    struct Row {
        QVariantList key;
        QVariant cert;
    };
    int m_keyCount;
    std::map<int, std::vector<Row>> m_rows;
};

// The certification keys of a table's rows as certKeysOfRows makes them over a row set of the
// same query (the text of every column of the working table in its order, CERT_KEY left out),
// made as the rows stream by: the text of a value is made once and kept for the column.
class RowKeyMaker {
public:
    // Places the working table's columns among the cursor's; false when the keys cannot be made
    // so (a column missing, or a table whose key text looks other rows up).
    bool plan(const QString& workingTable, const Cursor& rows)
    {
        return plan(workingTable, columnsOf(workingTable), rows);
    }
    // The working table's columns as the keys are made of them, read where the plan cannot read
    // them itself (beside other threads).
    static QStringList columnsOf(const QString& workingTable)
    {
        QStringList columns;
        for (const tv::ColumnInfo& c : tv::sharedConnection().columns(workingTable))
            columns << c.name;
        return columns;
    }
    bool plan(const QString& workingTable, const QStringList& columns, const Cursor& rows)
    {
        if (workingTable.compare(QLatin1String("CS_BA"), Qt::CaseInsensitive) == 0)
            return false;
        if (columns.isEmpty())
            return false;
        const int count = rows.columns();
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << rows.name(i);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString& column = columns.at(i);
            if (column == QLatin1String("CERT_KEY"))
                continue;
            // As the row set's plan places it: where a star puts it, else by its name.
            const int guess = int(i + count - columns.size());
            int at = guess >= 0 && guess < count && names.at(guess) == column ? guess : -1;
            for (int k = 0; at < 0 && k < count; ++k)
                if (names.at(k).compare(column, Qt::CaseInsensitive) == 0)
                    at = k;
            if (at < 0)
                return false;
            Column c;
            c.at = at;
            c.field.name = names.at(at);
            c.field.type = rows.type(at);
            m_columns.append(c);
        }
        return true;
    }

    // `cells` holds the row's kinds and numbers, as read from `rows`.
    qint32 key(const Cursor& rows, const Cells& cells)
    {
        clsMyCRC32::Running crc;
        for (Column& c : m_columns) {
            const int kind = cells.kind[c.at];
            if (kind == SQLITE_NULL)
                continue;  // Null adds nothing
            if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) {
                const quint64 bits = kind == SQLITE_INTEGER ? quint64(cells.whole[c.at]) : std::bit_cast<quint64>(cells.real[c.at]);
                if (kind != c.lastKind || bits != c.lastBits) {
                    QHash<quint64, QString>& texts = kind == SQLITE_INTEGER ? c.wholeTexts : c.realTexts;
                    auto known = texts.constFind(bits);
                    if (known == texts.cend()) {
                        if (texts.size() > 4096)
                            texts.clear();
                        known = texts.insert(bits, tv::certKeyValueText(rows.value(c.at, c.field.type), c.field));
                    }
                    c.lastKind = kind;
                    c.lastBits = bits;
                    c.lastText = known.value();
                }
            } else {
                const QByteArrayView bytes = rows.bytes(c.at);
                if (kind != c.lastKind || bytes != QByteArrayView(c.lastBytes)) {
                    c.lastKind = kind;
                    c.lastBytes = bytes.toByteArray();
                    c.lastText = tv::certKeyValueText(rows.value(c.at, c.field.type), c.field);
                }
            }
            crc.add(c.lastText);
        }
        return crc.result();
    }

private:
    struct Column {
        int at = -1;
        tv::FieldInfo field;
        int lastKind = -1;  // the value of the row before and its text
        quint64 lastBits = 0;
        QByteArray lastBytes;
        QString lastText;
        QHash<quint64, QString> wholeTexts, realTexts;
    };
    QVector<Column> m_columns;
};

} // namespace

// Threads with read-only connections of their own to a file, opened (and the schema read) while
// the caller goes on with other work, then running the tasks of a pass beside the caller.
class ReadPool {
public:
    ReadPool(const QString& path, size_t threads)
    {
        const QByteArray file = QFile::encodeName(path);
        try {
            for (size_t i = 0; i < threads; ++i)
                m_threads.emplace_back([this, file] { serve(file); });
        } catch (...) {
            // The threads begun use this pool: they end before it goes.
            release();
            for (std::thread& t : m_threads)
                t.join();
            throw;
        }
        std::lock_guard lock(m_mutex);
        m_started = m_threads.size();
    }
    ~ReadPool()
    {
        release();
        for (std::thread& t : m_threads)
            t.join();
    }
    // The threads close their connections and end, while the caller goes on.
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
    }
    ReadPool(const ReadPool&) = delete;
    ReadPool& operator=(const ReadPool&) = delete;

    // Runs `task` once, on the first of the connections free, before it waits for a pass.
    void ahead(std::function<void(sqlite3*)> task)
    {
        {
            std::lock_guard lock(m_mutex);
            m_ahead = std::move(task);
        }
        m_wake.notify_all();
    }
    // Waits for the task given to ahead() to have run; false where no connection could run it.
    bool waitAhead()
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [this] {
            return m_aheadDone || (!m_aheadTaken && (m_stop || (m_tried == m_started && m_ready == 0)));
        });
        return m_aheadDone;
    }

    // Runs task(db, i) for every i below `count`, on the pool's connections and on the caller's
    // `own` once `alongside` has run on the caller's thread, and returns when every one has run.
    void run(size_t count, const std::function<void(sqlite3*, size_t)>& task, sqlite3* own,
             const std::function<void()>& alongside)
    {
        {
            std::lock_guard lock(m_mutex);
            m_task = &task;
            m_count = count;
            m_next = 0;
            ++m_round;
        }
        m_wake.notify_all();
        // What `alongside` throws comes once the tasks, which may use what it unwinds, are done.
        std::exception_ptr failure;
        try {
            alongside();
        } catch (...) {
            failure = std::current_exception();
        }
        work(own);
        {
            std::unique_lock lock(m_mutex);
            m_done.wait(lock, [this] { return m_active == 0; });
            m_task = nullptr;
        }
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    void work(sqlite3* db)
    {
        for (size_t i = m_next++; i < m_count; i = m_next++)
            (*m_task)(db, i);
    }
    void serve(const QByteArray& file)
    {
        sqlite3* db = nullptr;
        // A connection that does not open leaves the tasks to the others. Each is used by its
        // thread alone, so takes no lock at every call; its pages are read rather than mapped,
        // whose unmapping at the end would stop the program's other threads.
        bool ready = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
        // The schema is read now.
        ready = ready && sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
        quint64 seen = 0;
        std::unique_lock lock(m_mutex);
        ++m_tried;
        if (ready)
            ++m_ready;
        m_done.notify_all();
        const auto aheadWaits = [&] { return ready && m_ahead && !m_aheadTaken; };
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || m_round != seen || aheadWaits(); });
            if (m_stop)
                break;
            if (aheadWaits()) {
                m_aheadTaken = true;
                lock.unlock();
                try {
                    m_ahead(db);
                } catch (...) {
                    // what it would have read is read where it is wanted
                }
                lock.lock();
                m_aheadDone = true;
                m_done.notify_all();
                continue;
            }
            seen = m_round;
            if (!ready || !m_task)
                continue;
            ++m_active;
            lock.unlock();
            work(db);
            lock.lock();
            if (--m_active == 0)
                m_done.notify_all();
        }
        lock.unlock();
        sqlite3_close(db);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(sqlite3*, size_t)>* m_task = nullptr;
    size_t m_count = 0;
    std::atomic<size_t> m_next{0};
    quint64 m_round = 0;
    int m_active = 0;
    bool m_stop = false;
    size_t m_started = 0;             // the threads
    size_t m_tried = 0, m_ready = 0;  // of them, those done opening, and those opened
    std::function<void(sqlite3*)> m_ahead;
    bool m_aheadTaken = false, m_aheadDone = false;
    std::vector<std::thread> m_threads;
};

// PRAGMA quick_check over a file on a thread and a read-only connection of its own.
class DamageCheck {
public:
    explicit DamageCheck(const QString& path)
        : m_thread([this, file = QFile::encodeName(path)] {
              sqlite3* db = nullptr;
              sqlite3_stmt* stmt = nullptr;
              if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK
                  && sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK
                  && sqlite3_step(stmt) == SQLITE_ROW) {
                  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                  m_clean = text && qstrcmp(text, "ok") == 0 && sqlite3_step(stmt) == SQLITE_DONE;
              }
              sqlite3_finalize(stmt);
              sqlite3_close(db);
          })
    {
    }
    ~DamageCheck() { wait(); }
    DamageCheck(const DamageCheck&) = delete;
    DamageCheck& operator=(const DamageCheck&) = delete;
    // Whether the check found the file whole; false also where it could not tell.
    bool clean()
    {
        wait();
        return m_clean;
    }

private:
    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool m_clean = false;
    std::thread m_thread;
};

// The import rows as a table of the working connection, read from the run's own list: the
// set-wise statements join with it, and nothing is written to list them. Named in the main
// schema (an eponymous virtual table); it holds no rows while no run lists its rows.
class LeaList {
public:
    struct Row {
        qint64 county = 0, district = 0, school = 0;
        int year = 0, period = 0, formNo = 0;
        int group = 0;        // in groups
        bool has = false;     // the file holds rows of the LEA (groups written together)
        bool imported = false;
        qint32 cert = 0;      // the certificate and count of those rows
        int count = 0;
        qint64 statusRow = -1;  // the rowid of the LEA's status row in the file, where known
    };
    QVector<Row> rows;
    QVector<QByteArray> groups;  // upper group names, UTF-8

    // Lists the rows on the connection until the list goes.
    explicit LeaList(sqlite3* db) : m_source(sourceOf(db))
    {
        if (m_source)
            m_source->current = this;
    }
    ~LeaList()
    {
        if (m_source)
            m_source->current = nullptr;
    }
    LeaList(const LeaList&) = delete;
    LeaList& operator=(const LeaList&) = delete;
    bool listed() const { return m_source != nullptr; }

private:
    // Each connection's module holds the list it reads, registered once and let go with the
    // connection: a statement prepared in an earlier run reads the list of the run now.
    struct Source {
        sqlite3* db = nullptr;
        const LeaList* current = nullptr;
    };
    static std::mutex& registryLock()
    {
        static std::mutex m;
        return m;
    }
    static QHash<sqlite3*, Source*>& registry()
    {
        static QHash<sqlite3*, Source*> r;
        return r;
    }
    static void forget(void* p)
    {
        auto* source = static_cast<Source*>(p);
        {
            const std::lock_guard lock(registryLock());
            if (registry().value(source->db) == source)
                registry().remove(source->db);
        }
        delete source;
    }
    static Source* sourceOf(sqlite3* db)
    {
        {
            const std::lock_guard lock(registryLock());
            if (Source* known = registry().value(db))
                return known;
        }
        auto* source = new Source{db, nullptr};
        // SQLite lets go the source with the connection, or at once where it takes no module.
        if (sqlite3_create_module_v2(db, "tv_import_lea", &module(), source, &LeaList::forget) != SQLITE_OK)
            return nullptr;
        const std::lock_guard lock(registryLock());
        registry().insert(db, source);
        return source;
    }

    struct Table {
        sqlite3_vtab base{};
        Source* source = nullptr;
    };
    struct Cursor {
        sqlite3_vtab_cursor base{};
        const LeaList* list = nullptr;
        qint64 at = 0, end = 0;
    };
    enum Bound { Equal = 1, AtLeast = 2, Above = 4, AtMost = 8, Below = 16 };

    static const sqlite3_module& module()
    {
        static const sqlite3_module m = [] {
            sqlite3_module m{};
            m.xConnect = &LeaList::connect;
            m.xBestIndex = &LeaList::bestIndex;
            m.xDisconnect = &LeaList::disconnect;
            m.xOpen = &LeaList::open;
            m.xClose = &LeaList::close;
            m.xFilter = &LeaList::filter;
            m.xNext = &LeaList::next;
            m.xEof = &LeaList::eof;
            m.xColumn = &LeaList::column;
            m.xRowid = &LeaList::rowid;
            return m;
        }();
        return m;
    }
    enum Col { Idx, Upper, County, District, School, Year, Period, FormNo, Has, Imported, Cert, Cnt, StatusRow };
    static int connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**)
    {
        // Untyped columns compare with the form's columns as bound values do.
        const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(idx INTEGER, upper, county, district, school, year, "
                                                "period, form_no, has INTEGER, imported INTEGER, cert, cnt, srow)");
        if (rc != SQLITE_OK)
            return rc;
        auto* t = new Table;
        t->source = static_cast<Source*>(aux);
        *out = &t->base;
        return SQLITE_OK;
    }
    static int disconnect(sqlite3_vtab* v)
    {
        delete reinterpret_cast<Table*>(v);
        return SQLITE_OK;
    }
    static int bestIndex(sqlite3_vtab*, sqlite3_index_info* info)
    {
        // Bounds on idx (the rowid) narrow the rows read; SQLite still tests every term itself.
        int bounds = 0, next = 1;
        for (int bit = Equal; bit <= Below; bit <<= 1) {
            for (int i = 0; i < info->nConstraint; ++i) {
                const auto& c = info->aConstraint[i];
                if (!c.usable || (c.iColumn != Idx && c.iColumn != -1))
                    continue;
                const int op = c.op == SQLITE_INDEX_CONSTRAINT_EQ   ? Equal
                               : c.op == SQLITE_INDEX_CONSTRAINT_GE ? AtLeast
                               : c.op == SQLITE_INDEX_CONSTRAINT_GT ? Above
                               : c.op == SQLITE_INDEX_CONSTRAINT_LE ? AtMost
                               : c.op == SQLITE_INDEX_CONSTRAINT_LT ? Below
                                                                    : 0;
                if (op != bit)
                    continue;
                bounds |= bit;
                info->aConstraintUsage[i].argvIndex = next++;
                break;
            }
        }
        info->idxNum = bounds;
        const double rows = (bounds & Equal) ? 1 : bounds ? 1000 : 4000;
        info->estimatedRows = sqlite3_int64(rows);
        info->estimatedCost = rows;
        // The rows come in idx order.
        if (info->nOrderBy == 1 && (info->aOrderBy[0].iColumn == Idx || info->aOrderBy[0].iColumn == -1)
            && !info->aOrderBy[0].desc)
            info->orderByConsumed = 1;
        return SQLITE_OK;
    }
    static int open(sqlite3_vtab* v, sqlite3_vtab_cursor** out)
    {
        auto* c = new Cursor;
        c->list = reinterpret_cast<Table*>(v)->source->current;
        *out = &c->base;
        return SQLITE_OK;
    }
    static int close(sqlite3_vtab_cursor* c)
    {
        delete reinterpret_cast<Cursor*>(c);
        return SQLITE_OK;
    }
    static int filter(sqlite3_vtab_cursor* cur, int bounds, const char*, int argc, sqlite3_value** argv)
    {
        auto* c = reinterpret_cast<Cursor*>(cur);
        qint64 low = 0, high = c->list ? c->list->rows.size() : 0;  // [low, high)
        int arg = 0;
        for (int bit = Equal; bit <= Below && arg < argc; bit <<= 1) {
            if (!(bounds & bit))
                continue;
            sqlite3_value* v = argv[arg++];
            // Only a whole number narrows the rows; SQLite tests the term on those read.
            if (sqlite3_value_type(v) != SQLITE_INTEGER)
                continue;
            const qint64 w = sqlite3_value_int64(v);
            if (bit == Equal || bit == AtLeast)
                low = std::max(low, w);
            if (bit == Above && w < std::numeric_limits<qint64>::max())
                low = std::max(low, w + 1);
            if (bit == Equal || bit == AtMost)
                high = std::min(high, w < std::numeric_limits<qint64>::max() ? w + 1 : w);
            if (bit == Below)
                high = std::min(high, w);
        }
        c->at = std::max<qint64>(low, 0);
        c->end = std::max(c->at, high);
        return SQLITE_OK;
    }
    static int next(sqlite3_vtab_cursor* cur)
    {
        ++reinterpret_cast<Cursor*>(cur)->at;
        return SQLITE_OK;
    }
    static int eof(sqlite3_vtab_cursor* cur)
    {
        const auto* c = reinterpret_cast<Cursor*>(cur);
        return c->at >= c->end;
    }
    static int rowid(sqlite3_vtab_cursor* cur, sqlite3_int64* out)
    {
        *out = reinterpret_cast<Cursor*>(cur)->at;
        return SQLITE_OK;
    }
    static int column(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int col)
    {
        const auto* c = reinterpret_cast<Cursor*>(cur);
        const Row& r = c->list->rows[c->at];
        switch (col) {
        case Idx: sqlite3_result_int64(ctx, c->at); break;
        case Upper: {
            const QByteArray& g = c->list->groups[r.group];
            sqlite3_result_text(ctx, g.constData(), int(g.size()), SQLITE_STATIC);
            break;
        }
        case County: sqlite3_result_int64(ctx, r.county); break;
        case District: sqlite3_result_int64(ctx, r.district); break;
        case School: sqlite3_result_int64(ctx, r.school); break;
        case Year: sqlite3_result_int(ctx, r.year); break;
        case Period: sqlite3_result_int(ctx, r.period); break;
        case FormNo: sqlite3_result_int(ctx, r.formNo); break;
        case Has: sqlite3_result_int(ctx, r.has); break;
        case Imported: sqlite3_result_int(ctx, r.imported); break;
        case Cert: sqlite3_result_int(ctx, r.cert); break;
        case Cnt: sqlite3_result_int(ctx, r.count); break;
        case StatusRow:
            if (r.statusRow < 0)
                sqlite3_result_null(ctx);
            else
                sqlite3_result_int64(ctx, r.statusRow);
            break;
        default: sqlite3_result_null(ctx); break;
        }
        return SQLITE_OK;
    }

    Source* m_source;
};

namespace {

// The set-wise walk's pieces (below, with the writing).
QString leaJoin(const QString& r, const QString& l, bool bySchool);

// Lets the screen answer between steps.
void yield() { tv::letScreenAnswer(); }

// A row's identity as text, for comparing keys of the file with keys of the working database.
QString keyOf(const tv::Recordset& rs, const QStringList& columns)
{
    QStringList parts;
    for (const QString& c : columns) {
        const QVariant v = rs.value(c);
        parts << (v.isNull() ? QStringLiteral("\x01") : tv::toStorage(v).toString());
    }
    return parts.join(QChar(0x1f));
}

QString keyWhere(const QStringList& columns)
{
    QStringList terms;
    for (const QString& c : columns)
        terms << tv::quoteIdentifier(c) + QStringLiteral(" = ?");
    return terms.join(QStringLiteral(" AND "));
}

QVariantList keyValues(const tv::Recordset& rs, const QStringList& columns)
{
    QVariantList values;
    for (const QString& c : columns)
        values << tv::toStorage(rs.value(c));
    return values;
}

// The passes over a file's tables: a table is read in slices of at least this many rows (by its
// rowids), in at most so many slices, by the calling thread and at most so many more.
constexpr qint64 kRowsPerSlice = 128;
constexpr qint64 kMostSlices = 4;
constexpr size_t kScanThreads = 4;

// Figures beyond this are no amounts or counts of any form (a currency column ends near 9.2e14).
constexpr double kLargestFigure = 1e15;

const QString kCopyPrefix = QStringLiteral("tallyvane-import-");

bool isNumeric(tv::FieldType type)
{
    return type == tv::FieldType::Integer || type == tv::FieldType::Double || type == tv::FieldType::Currency
           || type == tv::FieldType::YesNo;
}

// A figure in the plain form a box is typed in (no exponent), for the box's own reasons.
QString plainFigure(const QVariant& v)
{
    if (v.typeId() != QMetaType::Double)
        return v.toString();
    const double d = v.toDouble();
    if (!std::isfinite(d))
        return d > 0 ? QStringLiteral("Infinity") : d < 0 ? QStringLiteral("-Infinity") : QStringLiteral("NaN");
    char buffer[400];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, done.ptr - buffer);
    if (text.size() > 40)  // too long to quote: the short form says the same
        text = QString::number(d, 'g', 17);
    return text;
}

QString keyListText(const QStringList& keys)
{
    QStringList quoted;
    for (const QString& k : keys)
        quoted << tv::quoteIdentifier(k);
    return quoted.join(QStringLiteral(", "));
}

bool hasColumn(const QVector<tv::ColumnInfo>& cols, const QString& name)
{
    for (const auto& c : cols)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

ImportRun::StatusKey ImportRun::statusKey(qint64 year, qint64 period, qint64 county, qint64 district, qint64 school,
                                         qint64 form)
{
    return {year, period, county, district, school, form, {}};
}

ImportRun::StatusKey ImportRun::statusKey(qint64 year, qint64 period, qint64 county, qint64 district, qint64 school,
                                         const QString& form)
{
    return {year, period, county, district, school, 0, form};
}

ImportRun::ImportRun(tv::Connection& working, Context context, QString password)
    : m_working(working), m_ctx(std::move(context)), m_password(std::move(password))
{
    ask = [](const QString& message, const QString& caption) { return tv::MessageBox(message, caption); };
}

ImportRun::~ImportRun() { discardCopy(); }

QString ImportRun::refusalText()
{
    return QStringLiteral("The file selected for import failed due to one or more of the following import criteria: "
                          "\r\n1. Invalid LEA / Charter / Period has been selected\r\n2. Insufficient information in "
                          "the import file\r\n3. Corrupted Data in the import file\r\n");
}

int ImportRun::GetFormECtype(const QString& formName)
{
    static const QStringList two{"ATT_SD_BS",     "BRL_SD_NSCHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA",
                                  "CS_BA",         "ATT_CS_BG_U",      "ROCPSCHOOL",      "ATTCSBGCOE",
                                  "INFANTFUNDING", "SECOSTPOOL",       "SPEDTAXALLOC",    "SELPAADAALLOC",
                                  "ATTCOECHCCSE",  "ATTCOE",           "SENPSLCI"};
    static const QStringList three{"ATT_SD",         "ATT_SD_SUPP", "ATT_CS_RL",     "SCICS", "CHARTERREVENUELIMITK12",
                                   "HIGHRISKYOUTH", "SE_ROZER_ROCPH"};
    const QString upper = formName.toUpper();
    if (two.contains(upper))
        return 2;
    if (three.contains(upper))
        return 3;
    return 1;
}

QString ImportRun::getFormDetails(const QString& formName) const
{
    const QVariant name = m_working.scalar(
        QStringLiteral("SELECT FORM_DISPLAY_NAME FROM ZAV_VELK_FORMS WHERE FORM_NAME = ? COLLATE NOCASE"), {formName});
    return name.isValid() && !name.isNull() ? name.toString() : QString();
}

QString ImportRun::cdsCode(qint64 district, qint64 school)
{
    return QStringLiteral("%1 %2").arg(district, 5, 10, QLatin1Char('0')).arg(school, 7, 10, QLatin1Char('0'));
}

qint32 ImportRun::joinedCertificate(const QVector<qint32>& keys)
{
    QString text;
    for (qint32 key : keys)
        if (key != 0)
            text += QString::number(key);
    return clsMyCRC32().GetCRC32(text);
}

QString ImportRun::copyPath() const { return m_file ? m_file->path() : QString(); }

void ImportRun::refuse(const QString& why) { throw Refused(why.toStdString()); }

void ImportRun::stage(const QString& name) const
{
    if (faultHook)
        faultHook(name);
}

void ImportRun::discardCopy()
{
    m_damage.reset();
    m_readers.reset();
    if (m_file)
        m_file->close();
    m_file.reset();
    m_fileSchema.reset(nullptr);
    m_temp.reset();  // removes the folder with the copy
    m_tempLock.reset();
}

void ImportRun::removeStaleCopies()
{
    const QDir temp = QDir::temp();
    // Matched by hand: a name filter would load the pattern compiler at every start.
    for (const QFileInfo& folder : temp.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (folder.isSymLink() || !folder.fileName().startsWith(kCopyPrefix, Qt::CaseInsensitive))
            continue;
        // A run in progress holds a lock on its folder's lock file; the system let go the lock of
        // a run that ended without tidying up when its process went.
        tv::FileLock lock(QDir(folder.absoluteFilePath()).filePath(QStringLiteral("in-use.lock")));
        if (lock.tryLock(true) == tv::FileLock::Outcome::Held)
            continue;
        QDir(folder.absoluteFilePath()).removeRecursively();
    }
}

// ---------------------------------------------------------------------------------------------
// Schema look-ups

tv::Connection& ImportRun::SchemaLookups::connection() const
{
    if (!m_c)
        throw std::logic_error("A schema look-up without its database");
    return *m_c;
}

namespace {

// What `read` gives for `name`, read the first time it is asked for.
template <class T, class Read>
T remembered(QHash<QString, T>& known, const QString& name, Read read)
{
    auto it = known.constFind(name);
    if (it == known.cend())
        it = known.insert(name, read());
    return *it;
}

} // namespace

QString ImportRun::SchemaLookups::table(const QString& name)
{
    return remembered(m_tables, name, [&] { return connection().canonicalTable(name); });
}

QVector<tv::ColumnInfo> ImportRun::SchemaLookups::columns(const QString& table)
{
    return remembered(m_columns, table, [&] { return connection().columns(table); });
}

QStringList ImportRun::SchemaLookups::primaryKey(const QString& table)
{
    return remembered(m_keys, table, [&] { return connection().primaryKey(table); });
}

QStringList ImportRun::SchemaLookups::tables()
{
    if (!m_allRead) {
        m_all = connection().tables();
        m_allRead = true;
    }
    return m_all;
}

// ---------------------------------------------------------------------------------------------
// Validation

bool ImportRun::bDatabaseValid(const QString& chosenFile)
{
    m_refusal.clear();
    discardCopy();
    try {
        validate(chosenFile);
        return true;
    } catch (const CannotCopy&) {
        discardCopy();
        throw;
    } catch (const Refused& r) {
        m_refusal = QString::fromStdString(r.what());
    } catch (const std::exception& e) {
        // The copy is the file's own: whatever it makes the database say is a fault of the file.
        m_refusal = QStringLiteral("The file's copy could not be read: ") + QString::fromUtf8(e.what());
    }
    discardCopy();
    return false;
}

void ImportRun::validate(const QString& chosenFile)
{
    m_lookups = RuleLookups();
    m_catalogueRead = false;
    m_workingSchema.reset(&m_working);
    // The checks only read the working database: in one transaction, ended before the questions.
    const ReadTransaction reading(m_working.handle());
    m_temp = std::make_unique<QTemporaryDir>(QDir::temp().filePath(kCopyPrefix + QStringLiteral("XXXXXX")));
    if (!m_temp->isValid())
        throw CannotCopy("No private temporary folder could be made for the import copy");
    // The folder is in use while a lock on its lock file is held: the lock goes with the process
    // however it ends, so nothing need be written for a later start to tell a dead run's folder.
    m_tempLock = std::make_unique<tv::FileLock>(m_temp->filePath(QStringLiteral("in-use.lock")));
    if (m_tempLock->tryLock() != tv::FileLock::Outcome::Taken)
        throw CannotCopy("The private temporary folder of the import copy could not be marked as in use");
    const QString plain = m_temp->filePath(QStringLiteral("exchange.db"));
    {
        // The file is unsealed on a thread while what the checks read of the working database
        // alone is read here; where that fails it is read again where it is wanted, and fails
        // there as it would have.
        bool sealed = false;
        QString why;
        std::exception_ptr other;
        std::unique_ptr<ReadPool> readers;
        std::thread unseal([&] {
            try {
                ExchangeFile::open(chosenFile, plain, m_password);
            } catch (const std::exception& e) {
                sealed = true;
                why = QString::fromUtf8(e.what());
                return;
            } catch (...) {
                other = std::current_exception();
                return;
            }
            // The checks' threads open their connections to the copy meanwhile.
            try {
                readers = openReaders(plain);
            } catch (...) {
                readers.reset();  // made where they are wanted, and fail there as they would have
            }
        });
        try {
            readCatalogue();
        } catch (...) {
            m_catalogueRead = false;
        }
        try {
            m_lookups = readRuleLookups();
        } catch (...) {
            m_lookups = RuleLookups();
        }
        unseal.join();
        m_readers = std::move(readers);
        if (other)
            std::rethrow_exception(other);
        if (sealed)
            refuse(QStringLiteral("The file does not unseal: ") + why);
    }
    m_file = std::make_unique<tv::Connection>(plain);
    m_file->open();
    m_fileSchema.reset(m_file.get());
    m_damageTold = false;
    // The copy is read (and mended) in one transaction: each statement outside one would take
    // and let go the file's lock again, and each change be flushed to the disk on its own.
    // Uncommitted, it goes with the copy.
    m_file->execute(QStringLiteral("BEGIN"));
    // The damage check reads the whole file on a connection of its own, beside the checks.
    startDamageCheck();
    // A damaged file is refused for its damage whatever else the checks find.
    try {
        checkCopy();
    } catch (const std::exception&) {
        refuseIfDamaged();
        throw;
    }
    refuseIfDamaged();
    m_file->execute(QStringLiteral("COMMIT"));
}

std::unique_ptr<ReadPool> ImportRun::openReaders(const QString& path)
{
    auto readers = std::make_unique<ReadPool>(path, kScanThreads);
    // The tables' rowids are looked up by the first thread to open, before the tables' pass.
    readers->ahead([this](sqlite3* db) {
        m_spans.clear();
        QHash<QString, TableSpan> spans;
        Cursor names(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (names.next()) {
            const QString name = QString::fromUtf8(names.bytes(0));
            spans.insert(name, spanOf(db, name));
        }
        m_spans = std::move(spans);
    });
    return readers;
}

ImportRun::TableSpan ImportRun::spanOf(sqlite3* db, const QString& table)
{
    TableSpan span;
    try {
        const QString t = tv::quoteIdentifier(table);
        Cursor bounds(db, QStringLiteral("SELECT min(_rowid_), max(_rowid_) FROM ") + t);
        if (bounds.next() && bounds.kind(0) == SQLITE_INTEGER && bounds.kind(1) == SQLITE_INTEGER) {
            span.low = bounds.whole(0);
            span.high = bounds.whole(1);
        }
        if (span.high - span.low + 1 >= 2 * kRowsPerSlice) {
            Cursor plan(db, QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM ") + t);
            int steps = 0;
            QString detail;
            while (plan.next()) {
                ++steps;
                detail = QString::fromUtf8(plan.bytes(3));
            }
            span.byRowid = steps == 1 && detail.startsWith(QLatin1String("SCAN ")) && !detail.contains(QLatin1String("INDEX"));
        }
    } catch (...) {
        span = TableSpan();  // no rowids: read whole
    }
    return span;
}

void ImportRun::startDamageCheck()
{
    if (!m_damage && !m_damageTold)
        m_damage = std::make_unique<DamageCheck>(m_file->path());
}

void ImportRun::refuseIfDamaged()
{
    if (m_damageTold)
        return;
    startDamageCheck();
    const bool clean = m_damage->clean();
    m_damage.reset();
    m_damageTold = clean;
    if (clean)
        return;
    // Only where the check found damage is it run again here, for what it says.
    const QVariant quick = m_file->scalar(QStringLiteral("PRAGMA quick_check"));
    if (quick.toString() != QLatin1String("ok"))
        refuse(QStringLiteral("The file's database is damaged: ") + quick.toString());
}

void ImportRun::checkCopy()
{
    {
        if (!m_readers)
            m_readers = openReaders(m_file->path());
        const auto noReaders = qScopeGuard([this] { m_readers->release(); });
        checkTables();
    }
    checkGroupRules();
    // Corrections mode takes only corrected forms, outside it none.
    const QVariant corrected = m_file->scalar(
        QStringLiteral("SELECT 1 FROM LEA_FORMS_STATUS WHERE PY_FORMS_CORRECTED = ? LIMIT 1"),
        {m_ctx.corrections ? QStringLiteral("No") : QStringLiteral("Yes")});
    if (corrected.isValid())
        refuse(QStringLiteral("A status row's correction mark does not fit the corrections mode"));
    checkImportRows();
    for (const QString& table : m_fileSchema.tables())
        checkRowScope(table);
    // The file's keys and certificates are kept as they come: they must be the ones its rows give.
    for (const QString& table : m_fileSchema.tables())
        if (!kFixedTables.contains(table.toUpper()))
            checkRowKeys(table, m_workingSchema.table(table));
    checkCertificates();
    for (const QString& table : m_fileSchema.tables())
        normaliseDays(table, m_workingSchema.table(table));
}

void ImportRun::readCatalogue()
{
    m_catalogueRead = false;
    m_forms.clear();
    m_companionOf.clear();
    // The working tables by their names as SQLite matches them without case (ASCII letters only),
    // read once for the whole catalogue.
    const auto folded = [](const QString& name) {
        QString out = name;
        for (QChar& c : out)
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 'a' + 'A');
        return out;
    };
    QHash<QString, QString> tables;
    {
        Cursor names(m_working, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type IN ('table','view')"));
        while (names.next()) {
            const QString name = names.value(0).toString();
            tables.insert(folded(name), name);
        }
    }
    Cursor catalogue(m_working, QStringLiteral("SELECT FORM_NO, FORM_NAME FROM ZAV_VELK_FORMS"));
    while (catalogue.next()) {
        const QString name = catalogue.value(1).toString();
        const QString table = tables.value(folded(name));
        if (table.isEmpty() || kFixedTables.contains(name.toUpper()))
            continue;
        m_forms.insert(name.toUpper(), {catalogue.value(0).toInt(), table});
        for (const ChildTable& child : children().value(name.toUpper()))
            if (tables.contains(folded(QLatin1String(child.table))))
                m_companionOf.insert(QLatin1String(child.table), name.toUpper());
    }
    m_catalogueRead = true;
}

void ImportRun::checkTables()
{
    if (!m_catalogueRead)
        readCatalogue();
    m_scans.clear();
    m_rekeyed.clear();
    tv::Recordset objects = m_file->query(
        QStringLiteral("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'"));
    for (objects.moveFirst(); !objects.eof(); objects.moveNext()) {
        const QString type = objects.value(0).toString();
        if (type != QLatin1String("table") && type != QLatin1String("index"))
            refuse(QStringLiteral("The file holds a %1 %2").arg(type, objects.value(1).toString()));
    }
    for (const QString& table : {QStringLiteral("EXPORT_FILE_INFO"), QStringLiteral("LEA_FORMS_STATUS")})
        if (m_fileSchema.table(table).isEmpty())
            refuse(QStringLiteral("The file has no %1").arg(table));
    // What the status rows and form notes are taken from.
    const QHash<QString, QStringList> needed{
        {"LEA_FORMS_STATUS",
         {"LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "PY_REASON_CODE", "PY_CORRECTION_NOTE", "PY_FORMS_CORRECTED"}},
        {"VELK_FORM_NOTES", {"FORM_NOTE"}},
    };
    for (auto it = needed.cbegin(); it != needed.cend(); ++it) {
        const QString table = m_fileSchema.table(it.key());
        if (table.isEmpty())
            continue;
        const QVector<tv::ColumnInfo> cols = m_fileSchema.columns(table);
        for (const QString& column : it.value())
            if (!hasColumn(cols, column))
                refuse(QStringLiteral("%1 lacks the column %2").arg(table, column));
    }
    // Every table's pass first (the checks read what they tell, and change nothing), then the
    // checks table by table.
    QVector<QPair<QString, QString>> scanned;
    for (const QString& table : m_fileSchema.tables()) {
        const QString upper = table.toUpper();
        const QString working = m_workingSchema.table(table);
        if ((!kFixedTables.contains(upper) && !m_forms.contains(upper) && !m_companionOf.contains(upper))
            || working.isEmpty())
            break;
        scanned.append({table, working});
    }
    scanTables(scanned);
    for (const QString& table : m_fileSchema.tables()) {
        const QString upper = table.toUpper();
        if (!kFixedTables.contains(upper) && !m_forms.contains(upper) && !m_companionOf.contains(upper))
            refuse(QStringLiteral("The file holds the foreign table %1").arg(table));
        const QString working = m_workingSchema.table(table);
        if (working.isEmpty())
            refuse(QStringLiteral("The working database has no table %1").arg(table));
        checkValues(table, working);
        checkFigures(table, working);
        checkUniqueKeys(table, working);
    }
}

void ImportRun::checkValues(const QString& fileTable, const QString& workingTable)
{
    const QVector<tv::ColumnInfo> workingCols = m_workingSchema.columns(workingTable);
    const QVector<tv::ColumnInfo> fileCols = m_fileSchema.columns(fileTable);
    for (const QString& key : m_workingSchema.primaryKey(workingTable))
        if (!hasColumn(fileCols, key))
            refuse(QStringLiteral("%1 lacks its key column %2").arg(fileTable, key));
    const TableScan* scan = scanOf(fileTable);
    if (scan && scan->valuesFit && scan->datesAllFit) {
        // Every value is of a kind its column takes and every date reads as one: only a column
        // the working table lacks is left to refuse.
        QSet<QString> known;
        for (const tv::ColumnInfo& w : workingCols)
            known.insert(w.name.toCaseFolded());
        for (const tv::ColumnInfo& col : fileCols)
            if (!known.contains(col.name.toCaseFolded()))
                refuse(QStringLiteral("%1 holds the unknown column %2").arg(fileTable, col.name));
        return;
    }
    const QString t = tv::quoteIdentifier(fileTable);
    QVector<const tv::ColumnInfo*> mine(fileCols.size(), nullptr);
    QStringList tests;
    QVector<int> tested(fileCols.size(), -1);  // the column's place among the tests
    for (int i = 0; i < fileCols.size(); ++i) {
        for (const tv::ColumnInfo& w : workingCols)
            if (w.name.compare(fileCols[i].name, Qt::CaseInsensitive) == 0)
                mine[i] = &w;
        if (!mine[i])
            continue;
        // The values the column's type does not take, told by SQLite's order of kinds (numbers <
        // text < blobs, whatever the column's affinity): one comparison a value instead of a call.
        const QString c = tv::quoteIdentifier(fileCols[i].name);
        QString unfit;
        switch (tv::fieldTypeFromDeclared(mine[i]->declaredType)) {
        case tv::FieldType::Integer:
        case tv::FieldType::Double:
        case tv::FieldType::Currency:
        case tv::FieldType::YesNo: unfit = QStringLiteral("%1 >= ''").arg(c); break;  // text or blob
        case tv::FieldType::Text:
        case tv::FieldType::Memo: unfit = QStringLiteral("%1 >= x''").arg(c); break;  // blob
        case tv::FieldType::Date: unfit = QStringLiteral("(%1 < '' OR %1 >= x'')").arg(c); break;  // number or blob
        case tv::FieldType::Blob:
        case tv::FieldType::Unknown: continue;
        }
        tested[i] = int(tests.size());
        tests << unfit;
    }
    // One scan tells whether any value is unfit; only then a second one tells which columns.
    QVector<bool> unfit(tests.size(), false);
    if (!tests.isEmpty() && !(scan && scan->valuesFit)
        && m_file->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(t, tests.join(QStringLiteral(" OR "))))
               .isValid()) {
        QStringList flags;
        for (const QString& test : tests)
            flags << QStringLiteral("max(%1)").arg(test);
        tv::Recordset any = m_file->query(QStringLiteral("SELECT %1 FROM %2").arg(flags.join(QStringLiteral(", ")), t));
        any.moveFirst();
        for (int i = 0; !any.eof() && i < tests.size(); ++i)
            unfit[i] = any.value(i).toLongLong() != 0;
    }
    for (int i = 0; i < fileCols.size(); ++i) {
        const tv::ColumnInfo& col = fileCols[i];
        if (!mine[i])
            refuse(QStringLiteral("%1 holds the unknown column %2").arg(fileTable, col.name));
        if (tested[i] < 0)
            continue;
        if (unfit[tested[i]])
            refuse(QStringLiteral("%1.%2 holds a value unfit for its type").arg(fileTable, col.name));
        if (tv::fieldTypeFromDeclared(mine[i]->declaredType) == tv::FieldType::Date
            && !(scan && scan->datesFit.contains(col.name.toUpper()))) {
            const QString c = tv::quoteIdentifier(col.name);
            tv::Recordset dates = m_file->query(
                QStringLiteral("SELECT DISTINCT CAST(%2 AS TEXT) FROM %1 WHERE %2 IS NOT NULL").arg(t, c));
            for (dates.moveFirst(); !dates.eof(); dates.moveNext())
                if (!QDateTime::fromString(dates.value(0).toString(), Qt::ISODate).isValid())
                    refuse(QStringLiteral("%1.%2 holds a value that is no date").arg(fileTable, col.name));
        }
    }
}

bool ImportRun::inLogonScope(qint64 county, qint64 district, qint64 school) const
{
    switch (m_ctx.logonUserGroup) {
    case 2: return county == m_ctx.countyId || m_servedCounties.contains(county);
    case 3:
        if (county != m_ctx.countyId)
            return m_ctx.selpaAu && m_regionCodes.contains(cdsCode(district, school));
        return district == m_ctx.districtId || (m_officeDistrict >= 0 && district == m_officeDistrict)
               || (m_ctx.selpaAu && m_regionCodes.contains(cdsCode(district, school)));
    case 4: return county == m_ctx.countyId && school == m_ctx.schoolId;
    case 5:
        return (district == m_ctx.districtId && school == m_ctx.schoolId) || m_regionCodes.contains(cdsCode(district, school));
    case 7: return county == m_ctx.countyId;
    default: return false;
    }
}

void ImportRun::checkGroupRules()
{
    QVector<StatusLea> rows;
    // The status rows' keys as the table's pass read them, where each is a whole number read as
    // one (none Null) and the year, period and form fit what they are read into.
    const TableScan* statusScan = scanOf(QStringLiteral("LEA_FORMS_STATUS"));
    bool fromScan = statusScan && statusScan->keyRowsTold;
    for (int i = 0; fromScan && i < statusScan->keyRows.size(); ++i)
        for (int k : {0, 1, 5})
            fromScan = fromScan && statusScan->keyRows[i].v[k] == qint64(int(statusScan->keyRows[i].v[k]));
    if (fromScan)
        for (const TableScan::KeyRow& k : statusScan->keyRows)
            rows.append({k.v[2], k.v[3], k.v[4], int(k.v[0]), int(k.v[1]), int(k.v[5])});
    if (!fromScan) {
        Cursor rs(*m_file, QStringLiteral(
            "SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, FORM_NO FROM LEA_FORMS_STATUS"));
        while (rs.next()) {
            QVariant v[6];
            for (int i = 0; i < 6; ++i)
                if ((v[i] = rs.value(i)).isNull())
                    refuse(QStringLiteral("A status row lacks a key value"));
            rows.append({v[0].toLongLong(), v[1].toLongLong(), v[2].toLongLong(), v[3].toInt(), v[4].toInt(), v[5].toInt()});
        }
    }
    if (!fromScan) {
        applyGroupRules(rows);
        return;
    }
    // The rules tell a file fit whatever the order of its status rows; a rule that refuses one
    // is told again over the rows in the order they are read, for the row it names first.
    try {
        applyGroupRules(rows);
    } catch (const Refused&) {
        rows.clear();
        Cursor rs(*m_file, QStringLiteral(
            "SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, FORM_NO FROM LEA_FORMS_STATUS"));
        while (rs.next()) {
            QVariant v[6];
            for (int i = 0; i < 6; ++i)
                v[i] = rs.value(i);
            rows.append({v[0].toLongLong(), v[1].toLongLong(), v[2].toLongLong(), v[3].toInt(), v[4].toInt(), v[5].toInt()});
        }
        applyGroupRules(rows);
        throw;  // the rules refused the rows in either order
    }
}

ImportRun::RuleLookups ImportRun::readRuleLookups()
{
    const qint64 C = m_ctx.countyId, D = m_ctx.districtId;
    const int Y = m_ctx.reportYear;
    RuleLookups look;
    auto codes = [&](const QString& sql, const QVariantList& params) {
        QSet<QString> out;
        tv::Recordset r = m_working.query(sql, params);
        for (r.moveFirst(); !r.eof(); r.moveNext())
            out.insert(cdsCode(r.value(0).toLongLong(), r.value(1).toLongLong()));
        return out;
    };
    const QString regionLeas = QStringLiteral(
        "SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM qor_leas WHERE LEA_TYPE IN (2, 3, 5) AND SELPA_AU_Region IS NOT NULL "
        "AND SELPA_DistrictRegion IS NOT NULL ");
    switch (m_ctx.logonUserGroup) {
    case 2: {
        // One pass over the year's LEAs of the county, told in one row: whether it is a SELPA
        // unit's county, its districts served by another county, and the counties whose forms it
        // takes (the county's LEAs may be many).
        Cursor r(m_working,
                 QStringLiteral(
                     "SELECT coalesce(max(STAT_TYPE = 'OPEN' AND LEA_TYPE IN (2, 3, 5) AND AU_County = ?1 AND "
                     "SELPA_AU_Region IS NOT NULL AND SELPA_DistrictRegion IS NOT NULL), 0), group_concat(DISTINCT CASE WHEN "
                     "COUNTY_ID = ?1 AND AU_County <> ?1 AND LEA_TYPE = 3 AND STAT_TYPE = 'OPEN' THEN "
                     "coalesce(CAST(SCHOOL_DISTRICT_ID AS INTEGER), 0) END), group_concat(DISTINCT CASE WHEN (COUNTY_ID = "
                     "?1 AND LEA_TYPE = 2 AND STAT_TYPE = 'OPEN') OR (AU_County = ?1 AND LEA_TYPE IN (2, 3, 5) AND "
                     "STAT_TYPE = 'OPEN') THEN coalesce(CAST(COUNTY_ID AS INTEGER), 0) END) FROM qor_leas WHERE "
                     "FISCAL_YEAR = ?2 AND (COUNTY_ID = ?1 OR AU_County = ?1)"),
                 {C, Y});
        const auto numbers = [](QByteArrayView list) {
            QSet<qint64> out;
            for (const QByteArray& n : list.toByteArray().split(','))
                if (!n.isEmpty())
                    out.insert(n.toLongLong());
            return out;
        };
        QSet<qint64> elsewhere;
        if (r.next()) {
            look.unitCounty = r.whole(0) == 1;
            elsewhere = numbers(r.bytes(1));
            look.servedCounties = numbers(r.bytes(2));
        }
        if (look.unitCounty)
            look.servedElsewhere = elsewhere;
        break;
    }
    case 3:
        if (m_ctx.selpaAu) {
            QStringList regions;
            tv::Recordset r = m_working.query(
                QStringLiteral("SELECT SELPA_AU_Region FROM qor_leas WHERE LEA_TYPE = 5 AND SCHOOL_DISTRICT_ID = ? AND "
                               "STAT_TYPE = 'OPEN'"),
                {D});
            for (r.moveFirst(); !r.eof(); r.moveNext())
                regions << r.value(0).toString();
            if (regions.isEmpty())
                regions << m_ctx.auRegion;
            look.regionCodes = codes(QStringLiteral("SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM qor_leas WHERE COUNTY_ID = ? "
                                                    "AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND LEA_TYPE = 3 AND "
                                                    "STAT_TYPE = 'OPEN'"),
                                     {C, D, Y});
            for (const QString& region : regions)
                look.regionCodes += codes(regionLeas + QStringLiteral("AND STAT_TYPE = 'OPEN' AND SELPA_AU_Region = ?"),
                                          {region});
        } else {
            const bool charged =
                m_working
                    .scalar(QStringLiteral("SELECT 1 FROM qor_leas WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                                           "LEA_TYPE = 4 AND cs_ba_charter_fill_by_dist = -1 LIMIT 1"),
                            {C, D})
                    .isValid();
            if (charged) {
                const QVariant office = m_working.scalar(
                    QStringLiteral("SELECT SCHOOL_DISTRICT_ID FROM qor_leas WHERE COUNTY_ID = ? AND LEA_TYPE = 2 ORDER "
                                   "BY FISCAL_YEAR DESC, SCHOOL_DISTRICT_ID LIMIT 1"),
                    {C});
                if (office.isValid())
                    look.officeDistrict = office.toLongLong();
            }
        }
        break;
    case 5: look.regionCodes = codes(regionLeas + QStringLiteral("AND SELPA_AU_Region = ?"), {m_ctx.auRegion}); break;
    default: break;
    }
    look.read = true;
    return look;
}

void ImportRun::applyGroupRules(const QVector<StatusLea>& rows)
{
    const qint64 C = m_ctx.countyId, D = m_ctx.districtId, S = m_ctx.schoolId;
    const int Y = m_ctx.reportYear;
    m_servedCounties.clear();
    m_regionCodes.clear();
    m_officeDistrict = -1;
    using Status = StatusLea;
    yield();
    // Every group: the report period and year only.
    for (const Status& s : rows)
        if (s.year != Y || s.period != m_ctx.reportPeriod)
            refuse(QStringLiteral("A status row is of another period or year"));

    if (!m_lookups.read)
        m_lookups = readRuleLookups();
    const RuleLookups& look = m_lookups;
    const auto regionForm = [&](const Status& s) {
        return kSelpaForms.contains(s.form) && m_regionCodes.contains(cdsCode(s.district, s.school));
    };

    switch (m_ctx.logonUserGroup) {
    case 2: {
        const bool unitCounty = look.unitCounty;
        const QSet<qint64>& servedElsewhere = look.servedElsewhere;
        m_servedCounties = look.servedCounties;
        bool otherCounty = false;
        for (const Status& s : rows) {
            if (s.county == C)
                continue;
            otherCounty = true;
            if (!kSelpaForms.contains(s.form) || !m_servedCounties.contains(s.county))
                refuse(QStringLiteral("A status row of another county is not a SELPA form of a served county"));
        }
        if (otherCounty)
            break;
        for (const Status& s : rows) {
            if (!kSelpaForms.contains(s.form))
                continue;
            if (!unitCounty && s.district != D)
                refuse(QStringLiteral("A SELPA form of another district"));
            if (unitCounty && servedElsewhere.contains(s.district))
                refuse(QStringLiteral("A SELPA form of a district served by another county"));
        }
        break;
    }
    case 3:
        if (m_ctx.selpaAu) {
            m_regionCodes = look.regionCodes;
            for (const Status& s : rows)
                if (s.district != D && !regionForm(s))
                    refuse(QStringLiteral("A row of another district outside the SELPA forms of the region"));
            for (const Status& s : rows)
                if (s.district == D && s.county != C)
                    refuse(QStringLiteral("A row of another county"));
        } else {
            m_officeDistrict = look.officeDistrict;
            bool form50 = false;
            for (const Status& s : rows) {
                if (s.county != C)
                    refuse(QStringLiteral("A row of another county"));
                if (s.district == D)
                    continue;
                if (!(m_officeDistrict >= 0 && s.form == 50 && s.district == m_officeDistrict))
                    refuse(QStringLiteral("A row of another district"));
                form50 = true;
            }
            if (form50) {
                // The charged charter schools' basic aid rows come under the county office's code;
                // in the private copy they take the district's own again.
                const QVariantList moved{D, m_officeDistrict};
                refuseIfDamaged();  // the damage check reads the copy as it came
                m_file->execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET SCHOOL_DISTRICT_ID = ? WHERE "
                                               "SCHOOL_DISTRICT_ID = ? AND FORM_NO = 50"),
                                moved);
                if (!m_fileSchema.table(QStringLiteral("CS_BA")).isEmpty())
                    m_file->execute(QStringLiteral("UPDATE CS_BA SET SCHOOL_DISTRICT_ID = ? WHERE SCHOOL_DISTRICT_ID = ?"),
                                    moved);
                // What the passes read of the rows moved is read again where it is wanted.
                for (const char* moved : {"CS_BA", "LEA_FORMS_STATUS", "EXPORT_FILE_INFO"}) {
                    const auto scan = m_scans.find(QLatin1String(moved));
                    if (scan != m_scans.end()) {
                        scan->leaRowsTold = scan->keyRowsTold = false;
                        scan->leaRows.clear();
                        scan->keyRows.clear();
                    }
                }
                m_file->execute(QStringLiteral("UPDATE EXPORT_FILE_INFO SET SCHOOL_DISTRICT_ID = ? WHERE "
                                               "SCHOOL_DISTRICT_ID = ? AND upper(FORM_GROUP_NAME) = 'CS_BA'"),
                                moved);
            }
        }
        break;
    case 4:
        for (const Status& s : rows)
            if (s.school != S || s.county != C)
                refuse(QStringLiteral("A row of another school"));
        break;
    case 5:
        m_regionCodes = look.regionCodes;
        for (const Status& s : rows) {
            if (!kSelpaForms.contains(s.form) || (s.district == D && s.school != S))
                refuse(QStringLiteral("A form or school a SELPA does not import"));
            if (s.district != D && !regionForm(s))
                refuse(QStringLiteral("A row outside the SELPA's region"));
        }
        break;
    case 7:
        for (const Status& s : rows)
            if (s.county != C || s.form != 29)
                refuse(QStringLiteral("A county auditor imports only its county's form 29"));
        break;
    default: refuse(QStringLiteral("The logon's user group imports nothing"));
    }
    yield();
}

void ImportRun::checkImportRows()
{
    m_rows.clear();
    if (!hasColumn(m_fileSchema.columns(QStringLiteral("EXPORT_FILE_INFO")), QStringLiteral("CERTIFICATE")))
        refuse(QStringLiteral("EXPORT_FILE_INFO lacks the column CERTIFICATE"));
    // The status rows' keys (and rowids, where their pass read them), read once; a key value that
    // is no whole number matches no import row.
    QHash<StatusKey, qint64> statusRows;
    // Read by the status table's pass, each a whole number as stored: they are met in the order
    // they are stored, mostly the import rows' own, and hashed only once one is not where expected.
    QVector<const TableScan::KeyRow*> stored;
    qsizetype nextStored = 0;
    bool hashed = true;
    const TableScan* statusScan = scanOf(QStringLiteral("LEA_FORMS_STATUS"));
    if (statusScan && statusScan->keyRowsTold) {
        hashed = false;
        for (const TableScan::KeyRow& k : statusScan->keyRows) {
            bool whole = true;
            for (qint64 v : k.v)
                whole = whole && std::abs(double(v)) < 9.0e15;
            if (whole)
                stored.append(&k);
        }
    } else {
        Cursor status(*m_file, QStringLiteral(
            "SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO FROM LEA_FORMS_STATUS"));
        while (status.next()) {
            qint64 v[6];
            bool whole = true;
            for (int i = 0; i < 6; ++i) {
                const QVariant value = status.value(i);
                const double d = value.toDouble();
                whole = whole && !value.isNull() && std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9.0e15;
                v[i] = whole ? qint64(d) : 0;
            }
            if (whole)
                statusRows.insert(statusKey(v[0], v[1], v[2], v[3], v[4], v[5]), -1);
        }
    }
    // Each import row names a catalogue form and has its status row in the file.
    QString formUpper;
    auto form = m_forms.cend();
    const auto addRow = [&](ImportRow& row) {
        if (form == m_forms.cend() || row.upper != formUpper) {
            form = m_forms.constFind(row.upper);
            formUpper = row.upper;
        }
        if (form == m_forms.cend())
            refuse(QStringLiteral("The group %1 is no form of the catalogue").arg(row.group));
        row.formNo = form->first;
        row.table = form->second;
        const qint64 key[6] = {row.year, row.period, row.county, row.district, row.school, row.formNo};
        if (!hashed && nextStored < stored.size() && std::equal(key, key + 6, stored[nextStored]->v)) {
            row.statusRow = stored[nextStored++]->rowid;
        } else {
            if (!hashed) {
                for (const TableScan::KeyRow* k : stored)
                    statusRows.insert(statusKey(k->v[0], k->v[1], k->v[2], k->v[3], k->v[4], k->v[5]), k->rowid);
                hashed = true;
            }
            const auto status = statusRows.constFind(statusKey(key[0], key[1], key[2], key[3], key[4], key[5]));
            if (status == statusRows.cend())
                refuse(QStringLiteral("The import row of %1 has no status row").arg(row.group));
            row.statusRow = *status;
        }
        m_rows.append(row);
    };
    // The import rows as the table's pass read them, put in the query's order by hand: by group
    // as stored (UTF-8 bytes), county, district and school, which is the whole order where every
    // row is of the report year and period; elsewhere the query gives the order.
    const TableScan* infoScan = scanOf(QStringLiteral("EXPORT_FILE_INFO"));
    struct Sorted {
        const TableScan::KeyRow* row;
        QByteArray group;  // as stored
    };
    QVector<Sorted> sorted;
    bool fromScan = infoScan && infoScan->keyRowsTold
                    && m_file->scalar(QStringLiteral("PRAGMA encoding")).toString() == QLatin1String("UTF-8");
    if (fromScan) {
        const char* collation = nullptr;
        fromScan = sqlite3_table_column_metadata(m_file->handle(), "main", "EXPORT_FILE_INFO", "FORM_GROUP_NAME", nullptr,
                                                 &collation, nullptr, nullptr, nullptr)
                       == SQLITE_OK
                   && collation && qstrcmp(collation, "BINARY") == 0;
    }
    for (int i = 0; fromScan && i < infoScan->keyRows.size(); ++i) {
        const TableScan::KeyRow& k = infoScan->keyRows[i];
        fromScan = k.v[3] == m_ctx.reportYear && k.v[4] == m_ctx.reportPeriod;
        sorted.append({&k, i > 0 && k.group == infoScan->keyRows[i - 1].group ? sorted.last().group : k.group.toUtf8()});
    }
    if (fromScan) {
        std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
            if (a.group != b.group)
                return a.group < b.group;
            for (int k = 0; k < 3; ++k)
                if (a.row->v[k] != b.row->v[k])
                    return a.row->v[k] < b.row->v[k];
            return false;
        });
        QString lastGroup, lastUpper;
        for (const Sorted& s : sorted) {
            const TableScan::KeyRow* k = s.row;
            ImportRow row;
            row.group = k->group;
            if (row.group != lastGroup || lastGroup.isNull()) {
                lastGroup = row.group;
                lastUpper = row.group.toUpper();
            }
            row.upper = lastUpper;
            row.county = k->v[0];
            row.district = k->v[1];
            row.school = k->v[2];
            row.year = int(k->v[3]);
            row.period = int(k->v[4]);
            row.certificate = qint32(k->certificate);
            addRow(row);
        }
        return;
    }
    Cursor rs(*m_file,
              QStringLiteral("SELECT FORM_GROUP_NAME, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, "
                             "CERTIFICATE FROM EXPORT_FILE_INFO ORDER BY FORM_GROUP_NAME, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                             "SCHOOL_ID"));
    QString lastGroup, lastUpper;
    while (rs.next()) {
        ImportRow row;
        QVariant v[7];
        for (int i = 0; i < 7; ++i)
            v[i] = rs.value(i);
        row.group = v[0].toString();
        // The rows come by group: the group's names are made once.
        if (row.group != lastGroup || lastGroup.isNull()) {
            lastGroup = row.group;
            lastUpper = row.group.toUpper();
        }
        row.upper = lastUpper;
        for (int i = 1; i < 6; ++i)
            if (v[i].isNull())
                refuse(QStringLiteral("An import row lacks a key value"));
        row.county = v[1].toLongLong();
        row.district = v[2].toLongLong();
        row.school = v[3].toLongLong();
        row.year = v[4].toInt();
        row.period = v[5].toInt();
        row.certificate = qint32(v[6].toLongLong());
        if (row.year != m_ctx.reportYear || row.period != m_ctx.reportPeriod)
            refuse(QStringLiteral("An import row is of another period or year"));
        addRow(row);
    }
}

ImportRun::Selection ImportRun::selection(const ImportRow& row, const QString& upper) const
{
    Selection s;
    const QVariantList lea{row.county, row.district, row.year, row.period};
    const QString district = QStringLiteral("COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?");
    if (kDistrictLevel.contains(upper)) {
        s.where = district;
        s.params = lea;
    } else if (upper == QLatin1String("GATE")) {
        if (row.county == m_ctx.countyId && row.district == m_ctx.districtId) {
            // The district's rows with the school rows of the county's other districts.
            s.where = QStringLiteral("(%1) OR (COUNTY_ID = ? AND SCHOOL_DISTRICT_ID <> ? AND FISCAL_YEAR = ? AND "
                                     "PERIOD_ID = ? AND SCHOOL_ID <> 0)")
                          .arg(district);
            s.params = lea + lea;
        } else {
            s.where = district;
            s.params = lea;
        }
    } else {
        s.where = district + QStringLiteral(" AND SCHOOL_ID = ?");
        s.params = lea;
        s.params << row.school;
    }
    return s;
}

void ImportRun::checkRowScope(const QString& fileTable)
{
    const QString upper = fileTable.toUpper();
    const QString t = tv::quoteIdentifier(fileTable);
    if (upper == QLatin1String("EXPORT_FILE_INFO") || upper == QLatin1String("LEA_FORMS_STATUS"))
        return;
    const QVector<tv::ColumnInfo> cols = m_fileSchema.columns(fileTable);
    for (const char* needed : {"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID"})
        if (!hasColumn(cols, QLatin1String(needed))) {
            if (m_file->scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(t)).isValid())
                refuse(QStringLiteral("%1 has rows without their LEA").arg(fileTable));
            return;
        }
    // Every table: the report year and period only (told by the table's pass where it read every
    // row's year and period as whole numbers).
    const TableScan* scan = scanOf(fileTable);
    bool reported = scan && scan->leaRowsTold && scan->leaRows.size() == scan->rows;
    for (qsizetype i = 0; reported && i < scan->leaRows.size(); ++i)
        reported = scan->leaRows[i].year == m_ctx.reportYear && scan->leaRows[i].period == m_ctx.reportPeriod;
    if (!reported
        && m_file->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE FISCAL_YEAR IS NOT ? OR PERIOD_ID IS NOT ? LIMIT 1").arg(t),
                          {m_ctx.reportYear, m_ctx.reportPeriod})
               .isValid())
        refuse(QStringLiteral("%1 holds rows of another period or year").arg(fileTable));
    if (kFixedTables.contains(upper) && upper != QLatin1String("VELK_FORM_NOTES"))
        return;  // answers, county model and contacts: left out of the import when out of scope

    // Form rows (and form notes) only of the LEAs their import rows name.
    const bool note = upper == QLatin1String("VELK_FORM_NOTES");
    QString group = m_companionOf.value(upper, upper);
    bool bySchool = true;
    for (const ChildTable& child : children().value(group))
        if (upper == QLatin1String(child.table))
            bySchool = child.bySchool;
    // The LEAs the import rows of the group name, looked up for each row of the table.
    const bool gate = group == QLatin1String("GATE");
    const bool wholeDistrict = kDistrictLevel.contains(group) || !bySchool || gate;
    QSet<QPair<qint64, qint64>> districts;
    QSet<StatusKey> schools;
    bool gateOfOwnDistrict = false;
    // The group's LEAs in the import rows' order, met in turn by rows stored in that order; they
    // are hashed only once a row is not where that order puts it.
    using Lea = std::tuple<qint64, qint64, qint64>;
    QVector<Lea> inOrder;
    bool hashed = false;
    for (const ImportRow& row : m_rows) {
        if (row.upper != group)
            continue;
        const Lea lea{row.county, row.district, wholeDistrict ? 0 : row.school};
        if (!inOrder.isEmpty() && !(inOrder.last() < lea))
            hashed = true;  // not rising: looked up in the sets
        inOrder.append(lea);
        gateOfOwnDistrict = gateOfOwnDistrict || (gate && row.county == m_ctx.countyId && row.district == m_ctx.districtId);
    }
    const auto hashAll = [&] {
        for (const Lea& lea : inOrder) {
            if (wholeDistrict)
                districts.insert({std::get<0>(lea), std::get<1>(lea)});
            else
                schools.insert(statusKey(std::get<0>(lea), std::get<1>(lea), std::get<2>(lea), 0, 0, 0));
        }
        hashed = true;
    };
    if (hashed)
        hashAll();
    qsizetype at = 0;
    const auto found = [&](qint64 county, qint64 district, qint64 school) {
        if (!hashed) {
            const Lea lea{county, district, wholeDistrict ? 0 : school};
            while (at < inOrder.size() && inOrder[at] < lea)
                ++at;
            if (at < inOrder.size() && inOrder[at] == lea)
                return true;
            hashAll();
        }
        return (wholeDistrict ? districts.contains({county, district}) : schools.contains(statusKey(county, district, school, 0, 0, 0)))
               || (gateOfOwnDistrict && county == m_ctx.countyId && school != 0);
    };
    // Where the table's pass read every row's LEA as whole numbers, no row lacks its LEA and each
    // reads back as those numbers.
    if (!note && scan && scan->leaRowsTold && scan->leaRows.size() == scan->rows) {
        for (const TableScan::LeaRow& r : scan->leaRows)
            if (!found(r.county, r.district, r.school))
                refuse(QStringLiteral("%1 holds a row of an LEA no import row names").arg(fileTable));
        yield();
        return;
    }
    Cursor rs(*m_file, QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID%1 FROM %2")
                           .arg(note ? QStringLiteral(", FOrm_Name") : QString(), t));
    while (rs.next()) {
        const QVariant v[3] = {rs.value(0), rs.value(1), rs.value(2)};
        const qint64 county = v[0].toLongLong(), district = v[1].toLongLong(), school = v[2].toLongLong();
        if (v[0].isNull() || v[1].isNull() || v[2].isNull())
            refuse(QStringLiteral("%1 has a row without its LEA").arg(fileTable));
        if (note) {
            if (!inLogonScope(county, district, school))
                refuse(QStringLiteral("A form note of an LEA outside the logon's scope"));
            continue;
        }
        if (!found(county, district, school))
            refuse(QStringLiteral("%1 holds a row of an LEA no import row names").arg(fileTable));
    }
    yield();
}


QString ImportRun::rowText(const QString& fileTable, const tv::Recordset& rs) const
{
    QStringList parts;
    for (const QString& key : m_workingSchema.primaryKey(m_workingSchema.table(fileTable))) {
        const QVariant v = rs.value(key);
        parts << key + QLatin1Char(' ') + (v.isNull() ? QStringLiteral("(empty)") : tv::toStorage(v).toString());
    }
    return parts.join(QStringLiteral(", "));
}

QHash<QString, tv::EntryBoxLimit> ImportRun::boxesOf(const QString& fileTable) const
{
    const QString upper = fileTable.toUpper();
    const QString form = m_companionOf.value(upper, upper);
    if (!m_forms.contains(form))
        return {};
    // The boxes are read from the form's pages, which are made for it: once per form and program run.
    static QHash<QString, QHash<QString, tv::EntryBoxLimit>> boxLimits;
    if (!boxLimits.contains(form))
        boxLimits.insert(form, tv::entryBoxLimits(form));
    return boxLimits.value(form);
}

void ImportRun::runPass(size_t count, const std::function<void(sqlite3*, size_t)>& task,
                        const std::function<void()>& alongside)
{
    if (m_readers) {
        m_readers->run(count, task, m_file->handle(), alongside);
        return;
    }
    alongside();
    for (size_t i = 0; i < count; ++i)
        task(m_file->handle(), i);
}

void ImportRun::scanTables(const QVector<QPair<QString, QString>>& tables)
{
    struct Slice {
        int table = 0;
        QString where;
        QVariantList params;
        qint64 size = 0;  // values (rows by columns), as far as the rowids tell
        TableScan scan;
        QSet<quint64> keysSeen;
        bool failed = false;
    };
    // A large table is read in rowid ranges where reading it whole walks its rows by rowid (no
    // index in between), so the ranges in turn hold its rows in the order it reads them.
    std::vector<TableSpan> spans(tables.size());
    QVector<ScanInput> inputs;
    QVector<qsizetype> widths;  // columns, negative where the table is not read in ranges
    QVector<bool> readable;
    for (const auto& [fileTable, workingTable] : tables) {
        ScanInput in;
        in.fileTable = fileTable;
        in.workingTable = workingTable;
        qsizetype width = -1;
        bool read = true;
        // A table whose schema does not read is not passed over: its checks fail where they did.
        try {
            in.workingCols = m_workingSchema.columns(workingTable);
            in.boxes = boxesOf(fileTable);
            const QVector<tv::ColumnInfo> fileCols = m_fileSchema.columns(fileTable);
            in.fileKeyed = hasColumn(fileCols, QStringLiteral("CERT_KEY"));
            in.keyColumns = RowKeyMaker::columnsOf(workingTable);
            in.workingKeys = m_workingSchema.primaryKey(workingTable);
            // A column of that name hides the rowid.
            width = hasColumn(fileCols, QStringLiteral("_rowid_")) ? -1 : qMax<qsizetype>(1, fileCols.size());
        } catch (...) {
            read = false;
        }
        inputs.append(in);
        widths.append(width);
        readable.append(read);
    }
    // Looked up by a reader thread meanwhile, else here.
    const bool ahead = m_readers && m_readers->waitAhead();
    for (size_t i = 0; i < spans.size(); ++i) {
        const auto known = ahead ? m_spans.constFind(tables[int(i)].first) : m_spans.cend();
        spans[i] = known != m_spans.cend() ? *known : spanOf(m_file->handle(), tables[int(i)].first);
    }
    std::vector<Slice> slices;
    for (int index = 0; index < inputs.size(); ++index) {
        if (!readable[index])
            continue;
        const TableSpan& span = spans[index];
        const qint64 size = span.high >= span.low ? span.high - span.low + 1 : 0;
        int count = int(std::clamp<qint64>(size / kRowsPerSlice, 1, kMostSlices));
        if (!span.byRowid || widths[index] < 0)
            count = 1;
        const qint64 low = span.low;
        for (int k = 0; k < count; ++k) {
            Slice p;
            p.table = index;
            p.size = size / count * qAbs(widths[index]);
            const qint64 from = low + size * k / count, to = low + size * (k + 1) / count;
            if (count > 1 && k == 0) {
                p.where = QStringLiteral(" WHERE _rowid_ < ?");
                p.params = {to};
            } else if (count > 1 && k == count - 1) {
                p.where = QStringLiteral(" WHERE _rowid_ >= ?");
                p.params = {from};
            } else if (count > 1) {
                p.where = QStringLiteral(" WHERE _rowid_ >= ? AND _rowid_ < ?");
                p.params = {from, to};
            }
            slices.push_back(std::move(p));
        }
    }
    // The largest slices (by their rows' values) first, so that no thread is left with a large one at the end.
    std::vector<Slice*> queue;
    for (Slice& p : slices)
        queue.push_back(&p);
    std::stable_sort(queue.begin(), queue.end(), [](const Slice* a, const Slice* b) { return a->size > b->size; });
    const auto work = [&](sqlite3* db, size_t i) {
        Slice& p = *queue[i];
        try {
            scanRows(db, inputs[p.table], p.where, p.params, p.scan, p.keysSeen);
        } catch (...) {
            p.failed = true;
        }
    };
    // The day readers' patterns are made here, before threads read days with them.
    tv::readDay(QString());
    // What the group rules look up in the working database is read meanwhile; where that fails
    // the rules read it again, and fail there as they would have.
    const auto lookUp = [this] {
        if (m_lookups.read)
            return;
        try {
            m_lookups = readRuleLookups();
        } catch (...) {
            m_lookups = RuleLookups();
        }
    };
    runPass(queue.size(), work, lookUp);

    // What the slices of a table tell, in row order.
    for (int t = 0; t < inputs.size(); ++t) {
        TableScan& scan = m_scans[inputs[t].fileTable.toUpper()];
        scan = TableScan();
        bool first = true, failed = false;
        QSet<quint64> keys;
        for (Slice& p : slices) {
            if (p.table != t)
                continue;
            failed = failed || p.failed;
            if (failed)
                break;
            if (first) {
                scan = std::move(p.scan);
                keys = std::move(p.keysSeen);
                first = false;
                continue;
            }
            const TableScan& s = p.scan;
            scan.valuesFit = scan.valuesFit && s.valuesFit;
            scan.figuresFit = scan.figuresFit && s.figuresFit;
            scan.datesFit.intersect(s.datesFit);
            scan.daysFit.intersect(s.daysFit);
            scan.daysNormal.intersect(s.daysNormal);
            scan.datesAllFit = scan.datesAllFit && s.datesAllFit;
            scan.daysAllFit = scan.daysAllFit && s.daysAllFit;
            scan.keysTold = scan.keysTold && s.keysTold;
            scan.keysAgree = scan.keysAgree && s.keysAgree;
            scan.keysNotNull = scan.keysNotNull && s.keysNotNull;
            // A key held once in each range may be held in two of them.
            scan.keysUnique = scan.keysUnique && s.keysUnique;
            for (auto d = p.keysSeen.cbegin(); scan.keysUnique && d != p.keysSeen.cend(); ++d) {
                const qsizetype before = keys.size();
                keys.insert(*d);
                scan.keysUnique = keys.size() > before;
            }
            if (s.rows > 0) {
                scan.keysInOrder = scan.keysInOrder && s.keysInOrder && (scan.rows == 0 || scan.lastKey < s.firstKey);
                if (scan.rows == 0)
                    scan.firstKey = s.firstKey;
                scan.lastKey = s.lastKey;
            }
            scan.rows += s.rows;
            scan.leaRowsTold = scan.leaRowsTold && s.leaRowsTold;
            if (scan.leaRowsTold)
                scan.leaRows += s.leaRows;
            else
                scan.leaRows.clear();
            scan.statusTold = scan.statusTold && s.statusTold;
            scan.statusAsStored = scan.statusAsStored && s.statusAsStored;
            scan.keyRowsTold = scan.keyRowsTold && s.keyRowsTold;
            if (scan.keyRowsTold)
                scan.keyRows += s.keyRows;
            else
                scan.keyRows.clear();
        }
        scan.rowidOrder = spans[t].byRowid;
        // Whatever the rows make the database say, the checks' own queries say it again.
        if (failed)
            scan = TableScan();
    }
}

void ImportRun::scanRows(sqlite3* db, const ScanInput& in, const QString& where, const QVariantList& params,
                         TableScan& scan, QSet<quint64>& keysSeen)
{
    const QString& fileTable = in.fileTable;
    const QString& workingTable = in.workingTable;
    // What each column is tested for, as checkValues and checkFigures test it.
    struct Column {
        int at = -1;
        QString name;
        int unfitKinds = 0;      // bits (1 << SQLite's kind) of the values the column does not take
        bool date = false;       // read as a date
        bool day = false;        // a date-only column
        bool figure = false;     // a figure with its limits
        double limit = 0;
        bool noNegative = false, rounded = false;
        int decimals = 0;
        tv::FieldType readAs = tv::FieldType::Unknown;  // the type the checks' row sets read it as
        bool datesFit = true, daysFit = true, daysNormal = true;
        QByteArray lastText;     // the text of the row before, known to be fit
        bool lastKnown = false;
        QHash<quint64, bool> roundedDiffers;  // by a fraction's bits: whether round() moves it
    };
    const QVector<tv::ColumnInfo>& workingCols = in.workingCols;
    QHash<QString, const tv::ColumnInfo*> workingByName;  // the last of a name, as the checks take it
    for (const tv::ColumnInfo& w : workingCols)
        workingByName.insert(w.name.toCaseFolded(), &w);
    const QHash<QString, tv::EntryBoxLimit>& boxes = in.boxes;
    // The status rows are read with their rowids, by which the import finds each LEA's row again.
    const bool withRowid = fileTable.compare(QLatin1String("LEA_FORMS_STATUS"), Qt::CaseInsensitive) == 0;
    Cursor rows(db, QStringLiteral("SELECT *%1 FROM ").arg(withRowid ? QStringLiteral(", _rowid_") : QString())
                        + tv::quoteIdentifier(fileTable) + where, params);
    const int rowidAt = withRowid ? rows.columns() - 1 : -1;
    QVector<Column> columns;
    for (int i = 0; i < rows.columns(); ++i) {
        Column c;
        c.at = i;
        c.name = rows.name(i);
        c.readAs = rows.type(i);
        const tv::ColumnInfo* mine = workingByName.value(c.name.toCaseFolded());
        if (!mine)
            continue;  // refused by checkValues
        const tv::FieldType type = tv::fieldTypeFromDeclared(mine->declaredType);
        switch (type) {
        case tv::FieldType::Integer:
        case tv::FieldType::Double:
        case tv::FieldType::Currency:
        case tv::FieldType::YesNo: c.unfitKinds = (1 << SQLITE_TEXT) | (1 << SQLITE_BLOB); break;
        case tv::FieldType::Text:
        case tv::FieldType::Memo: c.unfitKinds = 1 << SQLITE_BLOB; break;
        case tv::FieldType::Date: c.unfitKinds = (1 << SQLITE_INTEGER) | (1 << SQLITE_FLOAT) | (1 << SQLITE_BLOB); break;
        case tv::FieldType::Blob:
        case tv::FieldType::Unknown: break;
        }
        c.date = type == tv::FieldType::Date;
        c.day = tv::isDateOnlyColumn(mine->name, mine->declaredType);
        if (!c.day && isNumeric(type)) {
            const auto box = boxes.constFind(c.name.toUpper());
            const bool boxed = box != boxes.cend() && type != tv::FieldType::YesNo;
            c.figure = true;
            c.limit = boxed ? std::pow(10.0, box->integerDigits) : kLargestFigure;
            c.noNegative = boxed && !box->allowNegative;
            c.rounded = boxed && box->typed;
            c.decimals = boxed ? box->decimals : 0;
        }
        if (c.unfitKinds || c.date || c.day || c.figure)
            columns.append(c);
    }
    // Whether round() at the box's decimals moves a fraction, as SQLite answers it.
    sqlite3_stmt* round = nullptr;
    const auto finalize = qScopeGuard([&round] { sqlite3_finalize(round); });
    const auto moves = [&](double value, int decimals) {
        if (!round && sqlite3_prepare_v2(db, "SELECT round(?1, ?2) <> ?1", -1, &round, nullptr) != SQLITE_OK)
            throw tv::DbError(QStringLiteral("The rounding test could not be prepared."));
        sqlite3_bind_double(round, 1, value);
        sqlite3_bind_int(round, 2, decimals);
        const int rc = sqlite3_step(round);
        const bool differs = rc == SQLITE_ROW && sqlite3_column_int(round, 0) != 0;
        sqlite3_reset(round);
        if (rc != SQLITE_ROW)
            throw tv::DbError(QStringLiteral("The rounding test failed."));
        return differs;
    };

    // The row keys, for checkRowKeys, where the table carries them.
    const QString upper = fileTable.toUpper();
    RowKeyMaker maker;
    int held = -1;
    if (!kFixedTables.contains(upper) && in.fileKeyed && maker.plan(workingTable, in.keyColumns, rows)) {
        for (int i = 0; held < 0 && i < rows.columns(); ++i)
            if (rows.name(i).compare(QLatin1String("CERT_KEY"), Qt::CaseInsensitive) == 0)
                held = i;
        const tv::FieldType heldType = held < 0 ? tv::FieldType::Unknown : rows.type(held);
        if (heldType != tv::FieldType::Integer && heldType != tv::FieldType::Unknown)
            held = -1;
    }
    bool keysAgree = held >= 0;

    // The key columns, for whether any row's key holds a Null.
    const QStringList& workingKeys = in.workingKeys;
    QVector<int> keyAt;
    for (const QString& k : workingKeys)
        for (int i = 0; i < rows.columns(); ++i)
            if (rows.name(i).compare(k, Qt::CaseInsensitive) == 0) {
                keyAt.append(i);
                break;
            }
    bool keysNotNull = true;
    qint64 count = 0;
    // Whether two rows may hold the same key, told by a likeness coarser than any the key's
    // columns may be compared by (numbers by their value, texts without case or trailing blanks):
    // a key held once so is held once as SQLite compares it. Other collations are left to SQL.
    bool keysUnique = !workingKeys.isEmpty() && keyAt.size() == workingKeys.size();
    bool keysInOrder = keysUnique;
    QVector<qint64> firstKey, lastKey, thisKey(keyAt.size());
    for (int at : keyAt) {
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(db, "main", fileTable.toUtf8().constData(), rows.name(at).toUtf8().constData(),
                                          nullptr, &collation, nullptr, nullptr, nullptr)
                != SQLITE_OK
            || !collation
            || (qstricmp(collation, "BINARY") != 0 && qstricmp(collation, "NOCASE") != 0 && qstricmp(collation, "RTRIM") != 0))
            keysUnique = false;
    }
    Cells cells;  // the row the cursor stands on
    // The status table's values, for whether they may be copied as the import would write them
    // (see readFileStatus): its key whole numbers, its dates Null or as stored, its other values
    // read back as they are held.
    int statusAt[11];
    bool statusTold = upper == QLatin1String("LEA_FORMS_STATUS");
    {
        const char* names[11] = {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO",
                                 "LAST_EDIT_CHECK_DATE", "LAST_MODIFIED_DATE", "PY_REASON_CODE", "PY_CORRECTION_NOTE",
                                 "PY_FORMS_CORRECTED"};
        for (int k = 0; k < 11; ++k) {
            statusAt[k] = -1;
            for (int i = 0; statusAt[k] < 0 && i < rows.columns(); ++i)
                if (rows.name(i).compare(QLatin1String(names[k]), Qt::CaseInsensitive) == 0)
                    statusAt[k] = i;
            statusTold = statusTold && statusAt[k] >= 0;
        }
    }
    bool statusAsStored = statusTold;
    QVector<tv::FieldType> typeAt(rows.columns());
    for (int i = 0; i < rows.columns(); ++i)
        typeAt[i] = rows.type(i);
    const auto readAsHeld = [&](int at) {
        const tv::FieldType type = typeAt[at];
        switch (cells.kind[at]) {
        case SQLITE_NULL: return true;
        case SQLITE_INTEGER:
            if (type == tv::FieldType::Double || type == tv::FieldType::Currency)
                return false;
            return type != tv::FieldType::YesNo || qint64(int(cells.whole[at])) == cells.whole[at];
        case SQLITE_FLOAT: return type != tv::FieldType::Integer && type != tv::FieldType::YesNo;
        case SQLITE_TEXT:
            return type != tv::FieldType::Date && type != tv::FieldType::Integer && type != tv::FieldType::Double
                   && type != tv::FieldType::Currency;
        default: return false;
        }
    };
    const auto writtenAsStored = [&](int at) {
        if (cells.kind[at] == SQLITE_NULL)
            return true;
        if (cells.kind[at] != SQLITE_TEXT)
            return false;
        const QByteArrayView text = rows.bytes(at);
        const char shape[] = "dddd-dd-ddTdd:dd:dd";
        if (text.size() != qsizetype(sizeof shape - 1))
            return false;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (shape[i] == 'd' ? !(text[i] >= '0' && text[i] <= '9') : text[i] != shape[i])
                return false;
        return true;
    };

    // The status and import rows' keys, as checkGroupRules and checkImportRows read them.
    const bool isInfo = upper == QLatin1String("EXPORT_FILE_INFO");
    const bool isStatus = upper == QLatin1String("LEA_FORMS_STATUS");
    int keyRowAt[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  // the six numbers, the group, the certificate
    bool keyRowsTold = isInfo || isStatus;
    if (keyRowsTold) {
        const char* statusNames[6] = {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FORM_NO"};
        const char* infoNames[8] = {"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID", nullptr,
                                    "FORM_GROUP_NAME", "CERTIFICATE"};
        for (int k = 0; k < 8; ++k) {
            const char* name = isStatus ? (k < 6 ? statusNames[k] : nullptr) : infoNames[k];
            if (!name)
                continue;
            for (int i = 0; keyRowAt[k] < 0 && i < rows.columns(); ++i)
                if (rows.name(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    keyRowAt[k] = i;
            if (keyRowAt[k] < 0)
                keyRowsTold = false;
            else if (k != 6) {
                const tv::FieldType type = rows.type(keyRowAt[k]);
                keyRowsTold = keyRowsTold && (type == tv::FieldType::Integer || type == tv::FieldType::Unknown);
            } else {
                const tv::FieldType type = rows.type(keyRowAt[k]);
                keyRowsTold = keyRowsTold && (type == tv::FieldType::Text || type == tv::FieldType::Memo
                                              || type == tv::FieldType::Unknown);
            }
        }
    }
    QVector<TableScan::KeyRow> keyRows;

    // A form table's LEAs and row keys, read as the certificates read them.
    int leaAt[5] = {-1, -1, -1, -1, -1};
    int keyHeldAt = -1;
    bool leaRowsTold = !kFixedTables.contains(fileTable.toUpper());
    for (int i = 0; i < rows.columns(); ++i) {
        const QString name = rows.name(i);
        const char* lea[5] = {"COUNTY_ID", "SCHOOL_DISTRICT_ID", "FISCAL_YEAR", "PERIOD_ID", "SCHOOL_ID"};
        for (int k = 0; k < 5; ++k)
            if (leaAt[k] < 0 && name.compare(QLatin1String(lea[k]), Qt::CaseInsensitive) == 0)
                leaAt[k] = i;
        if (keyHeldAt < 0 && name.compare(QLatin1String("CERT_KEY"), Qt::CaseInsensitive) == 0)
            keyHeldAt = i;
    }
    for (int at : leaAt)
        leaRowsTold = leaRowsTold && at >= 0;
    if (keyHeldAt >= 0 && rows.type(keyHeldAt) != tv::FieldType::Integer && rows.type(keyHeldAt) != tv::FieldType::Unknown)
        leaRowsTold = false;  // a key the certificates would read as another kind
    QVector<TableScan::LeaRow> leaRows;

    // Each key is kept as a 64-bit digest of it: two keys alike give the same digest, and two
    // digests alike (rarely of keys unlike) only send the check to SQL.
    keysSeen.clear();

    bool valuesFit = true, figuresFit = true;
    constexpr double kExactWhole = 9007199254740992.0;  // 2^53: whole numbers below it are exact doubles
    while (rows.next()) {
        cells.read(rows);
        for (Column& c : columns) {
            const int kind = cells.kind[c.at];
            if (kind == SQLITE_NULL)
                continue;
            if (c.unfitKinds & (1 << kind)) {
                valuesFit = false;
                continue;
            }
            if (c.figure && figuresFit) {
                if (kind == SQLITE_INTEGER) {
                    const qint64 v = cells.whole[c.at];
                    // abs() of the smallest whole number fails: the checks' own query says so.
                    if (v <= -qint64(kExactWhole) || v >= qint64(kExactWhole) || std::abs(double(v)) >= c.limit
                        || (c.noNegative && v < 0))
                        figuresFit = false;
                } else if (kind == SQLITE_FLOAT) {
                    const double v = cells.real[c.at];
                    if (!(std::fabs(v) < c.limit) || (c.noNegative && v < 0))
                        figuresFit = false;
                    else if (c.rounded && v != std::trunc(v)) {
                        const quint64 bits = std::bit_cast<quint64>(v);
                        auto known = c.roundedDiffers.constFind(bits);
                        if (known == c.roundedDiffers.cend()) {
                            if (c.roundedDiffers.size() > 4096)
                                c.roundedDiffers.clear();
                            known = c.roundedDiffers.insert(bits, moves(v, c.decimals));
                        }
                        if (known.value())
                            figuresFit = false;
                    } else if (c.rounded && std::fabs(v) >= 9.2e18) {
                        figuresFit = false;  // beyond the whole numbers a cast keeps
                    }
                }
            }
            if ((c.date && c.datesFit) || (c.day && (c.daysFit || c.daysNormal))) {
                // Only a text is compared with the row before's: reading another value as text
                // would change it for the readings after.
                const QByteArrayView bytes = kind == SQLITE_TEXT ? rows.bytes(c.at) : QByteArrayView();
                if (kind == SQLITE_TEXT && c.lastKnown && bytes == QByteArrayView(c.lastText))
                    continue;
                if (c.date && !QDateTime::fromString(QString::fromUtf8(bytes), Qt::ISODate).isValid())
                    c.datesFit = false;  // a date column holds texts here: any other value is unfit
                if (c.day) {
                    // As the checks' row sets read it, by the file's declared type.
                    const QString text = rows.value(c.at, c.readAs).toString();
                    if (!tv::isNoDayText(text) && !tv::readDay(text).isValid())
                        c.daysFit = false;
                    if (tv::isNoDayText(text) || tv::dayText(tv::readDay(text)) != text)
                        c.daysNormal = false;
                }
                c.lastKnown = kind == SQLITE_TEXT && c.datesFit && (!c.day || (c.daysFit && c.daysNormal));
                if (c.lastKnown)
                    c.lastText = bytes.toByteArray();
            }
        }
        if (keysAgree && (cells.kind[held] != SQLITE_INTEGER || qint32(cells.whole[held]) != maker.key(rows, cells)))
            keysAgree = false;
        for (int at : keyAt)
            keysNotNull = keysNotNull && cells.kind[at] != SQLITE_NULL;
        if (keysInOrder) {
            for (qsizetype k = 0; keysInOrder && k < keyAt.size(); ++k) {
                keysInOrder = cells.kind[keyAt[k]] == SQLITE_INTEGER;
                thisKey[k] = cells.whole[keyAt[k]];
            }
            keysInOrder = keysInOrder && (lastKey.isEmpty() || lastKey < thisKey);
            if (firstKey.isEmpty())
                firstKey = thisKey;
            std::swap(lastKey, thisKey);
            thisKey.resize(keyAt.size());
        }
        if (keysUnique) {
            quint64 digest = 1469598103934665603ull;
            const auto mix = [&digest](quint64 v) {
                digest ^= v + 0x9e3779b97f4a7c15ull + (digest << 6) + (digest >> 2);
                digest *= 1099511628211ull;
            };
            for (int at : keyAt) {
                const int kind = cells.kind[at];
                mix(quint64(kind == SQLITE_FLOAT ? SQLITE_INTEGER : kind));
                if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) {
                    double d = kind == SQLITE_INTEGER ? double(cells.whole[at]) : cells.real[at];
                    if (d == 0)
                        d = 0;  // no minus zero
                    mix(std::bit_cast<quint64>(d));
                } else if (kind != SQLITE_NULL) {
                    const QByteArrayView bytes = rows.bytes(at);
                    qsizetype n = bytes.size();
                    if (kind == SQLITE_TEXT)
                        while (n > 0 && bytes[n - 1] == ' ')
                            --n;
                    for (qsizetype i = 0; i < n; ++i) {
                        char ch = bytes[i];
                        if (kind == SQLITE_TEXT && ch >= 'a' && ch <= 'z')
                            ch = char(ch - 'a' + 'A');
                        mix(quint8(ch));
                    }
                    mix(quint64(n));
                }
            }
            const qsizetype before = keysSeen.size();
            keysSeen.insert(digest);
            keysUnique = keysSeen.size() > before;
        }
        if (statusAsStored) {
            for (int k = 0; statusAsStored && k < 6; ++k) {
                const int at = statusAt[k];
                const int kind = cells.kind[at];
                const double d = cells.real[at];
                statusAsStored = kind == SQLITE_INTEGER
                                 || (kind == SQLITE_FLOAT && d >= -9223372036854775808.0 && d < 9223372036854775808.0
                                     && double(qint64(d)) == d);
            }
            statusAsStored = statusAsStored && writtenAsStored(statusAt[6]) && writtenAsStored(statusAt[7])
                             && readAsHeld(statusAt[8]) && readAsHeld(statusAt[9]) && readAsHeld(statusAt[10]);
        }
        if (keyRowsTold) {
            TableScan::KeyRow key;
            for (int k = 0; keyRowsTold && k < 6; ++k) {
                if (keyRowAt[k] < 0)
                    continue;
                keyRowsTold = cells.kind[keyRowAt[k]] == SQLITE_INTEGER;
                key.v[k] = cells.whole[keyRowAt[k]];
            }
            if (rowidAt >= 0 && cells.kind[rowidAt] == SQLITE_INTEGER)
                key.rowid = cells.whole[rowidAt];
            if (keyRowsTold && isInfo) {
                keyRowsTold = cells.kind[keyRowAt[6]] == SQLITE_TEXT
                              && (cells.kind[keyRowAt[7]] == SQLITE_INTEGER || cells.kind[keyRowAt[7]] == SQLITE_NULL);
                if (keyRowsTold) {
                    key.group = QString::fromUtf8(rows.bytes(keyRowAt[6]));
                    key.certificate = cells.kind[keyRowAt[7]] == SQLITE_INTEGER ? cells.whole[keyRowAt[7]] : 0;
                }
            }
            keyRows.append(key);
        }
        if (leaRowsTold) {
            TableScan::LeaRow lea;
            qint64* v[5] = {&lea.county, &lea.district, &lea.year, &lea.period, &lea.school};
            bool whole = true;
            for (int k = 0; whole && k < 5; ++k) {
                const int at = leaAt[k];
                if (cells.kind[at] == SQLITE_INTEGER) {
                    *v[k] = cells.whole[at];
                } else if (cells.kind[at] == SQLITE_FLOAT) {
                    const double d = cells.real[at];
                    whole = d >= -9223372036854775808.0 && d < 9223372036854775808.0 && double(qint64(d)) == d;
                    *v[k] = whole ? qint64(d) : 0;
                } else {
                    whole = false;  // Null, or what no LEA's number is
                }
            }
            if (keyHeldAt >= 0 && cells.kind[keyHeldAt] != SQLITE_NULL) {
                if (cells.kind[keyHeldAt] != SQLITE_INTEGER)
                    leaRowsTold = false;  // a key the certificates would read as another number
                lea.key = cells.whole[keyHeldAt];
                lea.keyNull = false;
            }
            if (whole)
                leaRows.append(lea);
        }
        ++count;
    }
    scan.told = true;
    scan.valuesFit = valuesFit;
    scan.figuresFit = figuresFit;
    scan.keysTold = held >= 0;
    scan.keysAgree = keysAgree;
    scan.keysNotNull = keysNotNull;
    scan.keysUnique = keysUnique;
    scan.keysInOrder = keysInOrder;
    if (keysInOrder) {
        scan.firstKey = std::move(firstKey);
        scan.lastKey = std::move(lastKey);
    }
    scan.leaRowsTold = leaRowsTold;
    scan.statusTold = statusTold;
    scan.keyRowsTold = keyRowsTold;
    if (keyRowsTold)
        scan.keyRows = std::move(keyRows);
    scan.statusAsStored = statusAsStored;
    if (leaRowsTold)
        scan.leaRows = std::move(leaRows);
    scan.rows = count;
    scan.datesAllFit = scan.daysAllFit = true;
    for (const Column& c : columns) {
        scan.datesAllFit = scan.datesAllFit && (!c.date || c.datesFit);
        scan.daysAllFit = scan.daysAllFit && (!c.day || c.daysFit);
        if (c.date && c.datesFit)
            scan.datesFit.insert(c.name.toUpper());
        if (c.day && c.daysFit)
            scan.daysFit.insert(c.name.toUpper());
        if (c.day && c.daysNormal)
            scan.daysNormal.insert(c.name.toUpper());
    }
}

const ImportRun::TableScan* ImportRun::scanOf(const QString& fileTable) const
{
    const auto it = m_scans.constFind(fileTable.toUpper());
    return it != m_scans.cend() && it->told ? &it.value() : nullptr;
}

void ImportRun::checkFigures(const QString& fileTable, const QString& workingTable)
{
    // One scan of the table tells which columns hold a figure to look at; only those are read
    // row by row, in column order, for their reasons.
    FigureTests tests;
    QSet<QString> flagged;
    const TableScan* scan = scanOf(fileTable);
    if (scan && scan->figuresFit && scan->daysAllFit)
        return;  // no figure to look at, every start date a day or none
    if (scan && scan->figuresFit) {
        checkFigures(fileTable, workingTable, &flagged, tests);  // the date-only columns alone
        return;
    }
    checkFigures(fileTable, workingTable, nullptr, tests);
    const QString t = tv::quoteIdentifier(fileTable);
    if (!tests.terms.isEmpty()
        && m_file->scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(t, tests.terms.join(QStringLiteral(" OR "))),
                          tests.params)
               .isValid()) {
        QStringList flags;
        for (const QString& term : tests.terms)
            flags << QStringLiteral("max(%1)").arg(term);
        tv::Recordset any = m_file->query(QStringLiteral("SELECT %1 FROM %2").arg(flags.join(QStringLiteral(", ")), t),
                                          tests.params);
        any.moveFirst();
        for (int i = 0; !any.eof() && i < tests.columns.size(); ++i)
            if (any.value(i).toLongLong() != 0)
                flagged.insert(tests.columns[i]);
    }
    checkFigures(fileTable, workingTable, &flagged, tests);
}

void ImportRun::checkFigures(const QString& fileTable, const QString& workingTable, const QSet<QString>* flagged,
                             FigureTests& tests)
{
    const QHash<QString, tv::EntryBoxLimit> boxes = boxesOf(fileTable);
    const QStringList keys = m_workingSchema.primaryKey(workingTable);
    const QString t = tv::quoteIdentifier(fileTable);
    const QVector<tv::ColumnInfo> workingCols = m_workingSchema.columns(workingTable);
    for (const tv::ColumnInfo& col : m_fileSchema.columns(fileTable)) {
        const tv::ColumnInfo* mine = nullptr;
        for (const tv::ColumnInfo& w : workingCols)
            if (w.name.compare(col.name, Qt::CaseInsensitive) == 0)
                mine = &w;
        if (!mine)
            continue;
        const QString c = tv::quoteIdentifier(col.name);
        const tv::FieldType type = tv::fieldTypeFromDeclared(mine->declaredType);
        if (tv::isDateOnlyColumn(mine->name, mine->declaredType)) {
            if (!flagged)
                continue;  // read in the second pass, in column order among the figures
            if (const TableScan* scan = scanOf(fileTable); scan && scan->daysFit.contains(col.name.toUpper()))
                continue;  // every text is a day or none
            tv::Recordset rs = m_file->query(
                QStringLiteral("SELECT %1, %2 AS day_text FROM %3 WHERE %2 IS NOT NULL").arg(keyListText(keys), c, t));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                const QString text = rs.value(QStringLiteral("day_text")).toString();
                if (!tv::isNoDayText(text) && !tv::readDay(text).isValid())
                    refuse(QStringLiteral("%1, row %2: the %3 \"%4\" is no date (yyyy-MM-dd)")
                               .arg(fileTable, rowText(fileTable, rs), col.name, text));
            }
            continue;
        }
        if (!isNumeric(type))
            continue;
        const auto box = boxes.constFind(col.name.toUpper());
        const bool boxed = box != boxes.cend() && type != tv::FieldType::YesNo;
        QString test = QStringLiteral("abs(%1) >= ?").arg(c);
        QVariantList params{boxed ? std::pow(10.0, box->integerDigits) : kLargestFigure};
        if (boxed && !box->allowNegative)
            test += QStringLiteral(" OR %1 < 0").arg(c);
        if (boxed && box->typed) {
            test += QStringLiteral(" OR round(%1, ?) <> %1").arg(c);
            params << box->decimals;
        }
        if (!flagged) {
            tests.columns << col.name;
            // A number (below any text in SQLite's order) that a test holds for; a whole number
            // below the limit keeps its value when rounded, so round() is asked of fractions only.
            QString cheap = test;
            if (boxed && box->typed)
                cheap.replace(QStringLiteral(" OR round(%1, ?) <> %1").arg(c),
                              QStringLiteral(" OR (%1 <> CAST(%1 AS INTEGER) AND round(%1, ?) <> %1)").arg(c));
            tests.terms << QStringLiteral("(%1 < '' AND (%2))").arg(c, cheap);
            tests.params += params;
            continue;
        }
        if (!flagged->contains(col.name))
            continue;
        tv::Recordset rs = m_file->query(QStringLiteral("SELECT %1, %2 AS figure FROM %3 WHERE typeof(%2) IN ('integer', "
                                                        "'real') AND (%4)")
                                             .arg(keyListText(keys), c, t, test),
                                         params);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QVariant v = rs.value(QStringLiteral("figure"));
            const QString text = plainFigure(v);
            QString why;
            if (!std::isfinite(v.toDouble()))
                why = QStringLiteral("\"%1\" is not a finite figure").arg(text);
            else if (boxed)
                why = tv::entryBoxRefusal(box.value(), text);
            else
                why = QStringLiteral("\"%1\" is outside the range of figures the program keeps").arg(text);
            if (!why.isEmpty())
                refuse(QStringLiteral("%1, row %2, column %3: %4").arg(fileTable, rowText(fileTable, rs), col.name, why));
        }
    }
}

void ImportRun::checkUniqueKeys(const QString& fileTable, const QString& workingTable)
{
    const QStringList keys = m_workingSchema.primaryKey(workingTable);
    if (keys.isEmpty())
        return;
    if (const TableScan* scan = scanOf(fileTable); scan && scan->keysUnique)
        return;  // every key held once
    tv::Recordset rs = m_file->query(QStringLiteral("SELECT %1, count(*) AS times FROM %2 GROUP BY %1 HAVING count(*) > 1 "
                                                    "LIMIT 1")
                                         .arg(keyListText(keys), tv::quoteIdentifier(fileTable)));
    if (!rs.isEmpty()) {
        rs.moveFirst();
        refuse(QStringLiteral("%1, row %2: the file holds this key %3 times").arg(fileTable, rowText(fileTable, rs),
                                                                                 rs.value(QStringLiteral("times")).toString()));
    }
}

void ImportRun::checkRowKeys(const QString& fileTable, const QString& workingTable)
{
    if (!hasColumn(m_fileSchema.columns(fileTable), QStringLiteral("CERT_KEY")))
        return;
    const TableScan* scan = scanOf(fileTable);
    if (scan && scan->keysTold ? scan->keysAgree : rowKeysAgree(fileTable, workingTable)) {
        yield();
        return;
    }
    // Some row's key differs (or the keys are made by way of a row set): the rows are keyed again
    // as a row set, for the first row that differs.
    tv::Recordset rs = m_file->query(QStringLiteral("SELECT * FROM ") + tv::quoteIdentifier(fileTable));
    const QVector<qint32> keys = certKeysOfRows(workingTable, rs);
    const int heldAt = rs.fieldIndex(QStringLiteral("CERT_KEY"));
    int i = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
        const qint32 made = keys.at(i);
        const QVariant held = rs.value(heldAt);
        if (!held.isNull() && qint32(held.toLongLong()) == made)
            continue;
        refuse(QStringLiteral("%1, row %2: the row's key is %3, but its values give %4")
                   .arg(fileTable, rowText(fileTable, rs),
                        held.isNull() ? QStringLiteral("empty") : tv::certificateNumberText(qint32(held.toLongLong())),
                        tv::certificateNumberText(made)));
    }
    yield();
}

bool ImportRun::rowKeysAgree(const QString& fileTable, const QString& workingTable)
{
    Cursor rows(*m_file, QStringLiteral("SELECT * FROM ") + tv::quoteIdentifier(fileTable));
    RowKeyMaker maker;
    if (!maker.plan(workingTable, rows))
        return false;
    int held = -1;
    for (int i = 0; held < 0 && i < rows.columns(); ++i)
        if (rows.name(i).compare(QLatin1String("CERT_KEY"), Qt::CaseInsensitive) == 0)
            held = i;
    // Only a whole number in a column read as one is taken here as it is stored.
    const tv::FieldType heldType = held < 0 ? tv::FieldType::Unknown : rows.type(held);
    if (held < 0 || (heldType != tv::FieldType::Integer && heldType != tv::FieldType::Unknown))
        return false;
    Cells cells;
    while (rows.next()) {
        cells.read(rows);
        if (cells.kind[held] != SQLITE_INTEGER || qint32(cells.whole[held]) != maker.key(rows, cells))
            return false;
    }
    return true;
}

qint32 ImportRun::certificateOf(tv::Connection& c, const ImportRow& row, tv::Recordset& rows, int& count)
{
    count = rows.recordCount();
    if (children().contains(row.upper))
        return twoTableCertificate(c, row.upper, rows, count);
    return count > 0 ? GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), row.table)) : 0;
}

void ImportRun::checkCertificates()
{
    // The groups selected by their LEA alone are certified in one sorted pass over their rows;
    // the others LEA by LEA. Either way the first import row in order that differs refuses.
    m_hasRows = QVector<bool>(m_rows.size(), false);
    m_fileCertificates = QVector<QPair<qint32, int>>(m_rows.size(), {0, 0});
    for (int first = 0; first < m_rows.size();) {
        int end = first + 1;
        while (end < m_rows.size() && m_rows[end].group == m_rows[first].group)
            ++end;
        const ImportRow& head = m_rows[first];
        const QString file = m_fileSchema.table(head.table);
        QHash<int, QPair<qint32, int>> made;
        const bool together = !file.isEmpty() && setWise(first, end);
        if (together) {
            made = fileCertificates(first, end, file);
            for (auto it = made.cbegin(); it != made.cend(); ++it)
                m_fileCertificates[it.key()] = it.value();
        }
        for (int i = first; i < end && !file.isEmpty(); ++i) {
            const ImportRow& row = m_rows[i];
            qint32 certificate = 0;
            if (together) {
                const auto it = made.constFind(i);
                if (it == made.cend())
                    continue;  // nothing of the form comes in for this LEA
                certificate = it->first;
            } else {
                const Selection sel = selection(row, row.upper);
                tv::Recordset rows = m_file->query(
                    QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tv::quoteIdentifier(file), sel.where), sel.params);
                if (rows.isEmpty())
                    continue;
                int count = 0;
                certificate = certificateOf(*m_file, row, rows, count);
            }
            if (certificate != row.certificate)
                refuse(QStringLiteral("%1, LEA %2: the file's rows give the certificate %3, but its EXPORT_FILE_INFO "
                                      "row records %4")
                           .arg(row.group, cdsCode(row.district, row.school), tv::certificateNumberText(certificate),
                                tv::certificateNumberText(row.certificate)));
        }
        first = end;
    }
    yield();
}

QHash<int, QPair<qint32, int>> ImportRun::fileCertificates(int first, int end, const QString& file)
{
    // The file's rows of the group in key order, each matched with the import row of its LEA
    // (the LEAs of a group certified together are distinct) as "=" matches its LEA's numbers.
    const ImportRow& head = m_rows[first];
    const bool bySchool = !kDistrictLevel.contains(head.upper);
    QHash<StatusKey, int> leas;
    bool hashed = false;
    const auto hashLeas = [&] {
        if (hashed)
            return;
        for (int i = first; i < end; ++i) {
            const ImportRow& r = m_rows[i];
            leas.insert(statusKey(r.year, r.period, r.county, r.district, bySchool ? r.school : 0, 0), i);
        }
        hashed = true;
    };
    // Where the pass over the table read every row's LEA and key and no LEA has more than one row,
    // the rows need no order: each LEA's certificate is that of its one row's key. The rows are
    // met in the import rows' order where they are stored so; the LEAs are hashed once one is not.
    if (const TableScan* scan = scanOf(file); scan && scan->leaRowsTold) {
        QVector<const TableScan::LeaRow*> one(end - first, nullptr);
        bool single = true;
        int nextRow = first;
        // In that order only where the import rows' LEAs rise, so that no two are alike.
        const auto leaOf = [bySchool](const ImportRow& r) {
            return std::make_tuple(r.year, r.period, r.county, r.district, bySchool ? r.school : 0);
        };
        for (int i = first + 1; i < end && !hashed; ++i)
            if (!(leaOf(m_rows[i - 1]) < leaOf(m_rows[i])))
                hashLeas();
        for (const TableScan::LeaRow& r : scan->leaRows) {
            int at = -1;
            if (!hashed && nextRow < end) {
                const ImportRow& row = m_rows[nextRow];
                if (r.year == row.year && r.period == row.period && r.county == row.county && r.district == row.district
                    && (!bySchool || r.school == row.school))
                    at = nextRow++;
            }
            if (at < 0) {
                hashLeas();
                const auto lea = leas.constFind(statusKey(r.year, r.period, r.county, r.district, bySchool ? r.school : 0, 0));
                if (lea == leas.cend())
                    continue;
                at = lea.value();
            }
            const TableScan::LeaRow*& slot = one[at - first];
            if (slot) {
                single = false;
                break;
            }
            slot = &r;
        }
        if (single) {
            QHash<int, QPair<qint32, int>> out;
            const clsMyCRC32 crc;
            for (int i = first; i < end; ++i)
                if (const TableScan::LeaRow* r = one[i - first]) {
                    out.insert(i, {crc.GetCRC32(r->keyNull ? QString() : QString::number(r->key)), 1});
                    m_hasRows[i] = true;
                }
            return out;
        }
    }
    hashLeas();
    const QStringList keys = m_workingSchema.primaryKey(head.table);
    QStringList keyCols;
    for (const QString& k : keys)
        keyCols << tv::quoteIdentifier(k);
    const bool keyed = hasColumn(m_fileSchema.columns(file), QStringLiteral("CERT_KEY"));
    Cursor rs(*m_file, QStringLiteral("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, FISCAL_YEAR, PERIOD_ID, SCHOOL_ID, %1%2 FROM %3%4")
                           .arg(keyCols.isEmpty() ? QString() : keyCols.join(QStringLiteral(", ")) + QStringLiteral(", "),
                                keyed ? QStringLiteral("CERT_KEY") : QStringLiteral("NULL"), tv::quoteIdentifier(file),
                                keyCols.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + keyCols.join(QStringLiteral(", "))));
    GroupCertificates made(int(keys.size()));
    while (rs.next()) {
        qint64 v[5] = {0, 0, 0, 0, 0};
        bool whole = true;
        for (int i = 0; whole && i < (bySchool ? 5 : 4); ++i)
            whole = wholeValue(rs, i, v[i]);
        if (!whole)
            continue;  // no import row's numbers are its LEA's
        const auto lea = leas.constFind(statusKey(v[2], v[3], v[0], v[1], v[4], 0));
        if (lea == leas.cend())
            continue;
        made.add(lea.value(), rs, 5, 5 + int(keys.size()));
        m_hasRows[lea.value()] = true;
    }
    return made.result();
}

void ImportRun::normaliseDays(const QString& fileTable, const QString& workingTable)
{
    const QString t = tv::quoteIdentifier(fileTable);
    const bool keyed = hasColumn(m_fileSchema.columns(fileTable), QStringLiteral("CERT_KEY"));
    bool changed = false;
    const TableScan* scan = scanOf(fileTable);
    for (const tv::ColumnInfo& col : m_workingSchema.columns(workingTable)) {
        if (!tv::isDateOnlyColumn(col.name, col.declaredType) || !hasColumn(m_fileSchema.columns(fileTable), col.name))
            continue;
        if (scan && scan->daysNormal.contains(col.name.toUpper()))
            continue;  // every day is written as stored
        const QString c = tv::quoteIdentifier(col.name);
        tv::Recordset rs = m_file->query(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL").arg(c, t));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString text = rs.value(1).toString();
            const QVariant day = tv::isNoDayText(text) ? QVariant() : QVariant(tv::dayText(tv::readDay(text)));
            if (day.isNull() || day.toString() != text) {
                refuseIfDamaged();  // the damage check reads the copy as it came
                m_file->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(t, c), {day, rs.value(0)});
                changed = true;
            }
        }
    }
    if (!changed || !keyed)
        return;
    // Rows whose day was spelt the older way: their keys follow the values they now hold.
    m_rekeyed.insert(fileTable.toUpper());
    tv::Recordset rs = m_file->query(QStringLiteral("SELECT rowid AS file_row, * FROM ") + t);
    const QVector<qint32> keys = certKeysOfRows(workingTable, rs);
    int i = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i)
        m_file->execute(QStringLiteral("UPDATE %1 SET CERT_KEY = ? WHERE rowid = ?").arg(t),
                        {qlonglong(keys.at(i)), rs.value(QStringLiteral("file_row"))});
}

// ---------------------------------------------------------------------------------------------
// The import

void ImportRun::copySet(const QString& table, const QString& fileTable, const Selection& sel, int& copied,
                        int& overwritten)
{
    // The file is attached to the working connection as tv_file: the LEA's rows go over in one
    // statement, rows already here updated in place, their other columns kept.
    if (fileTable.isEmpty())
        return;
    const QStringList keys = m_workingSchema.primaryKey(table);
    const QString from = QStringLiteral("tv_file.") + tv::quoteIdentifier(fileTable);
    const QString to = QStringLiteral("main.") + tv::quoteIdentifier(table);
    QStringList cols, sets, match;
    for (const tv::ColumnInfo& c : m_fileSchema.columns(fileTable)) {
        const QString q = tv::quoteIdentifier(c.name);
        cols << q;
        if (!keys.contains(c.name, Qt::CaseInsensitive))
            sets << q + QStringLiteral(" = excluded.") + q;
    }
    for (const QString& k : keys)
        match << QStringLiteral("w.%1 = f.%1").arg(tv::quoteIdentifier(k));
    const int total = m_working.scalar(QStringLiteral("SELECT count(*) FROM %1 f WHERE %2").arg(from, sel.where), sel.params)
                          .toInt();
    if (total == 0)
        return;
    const int stored = keys.isEmpty() ? 0
                                      : m_working
                                            .scalar(QStringLiteral("SELECT count(*) FROM %1 f WHERE (%2) AND EXISTS "
                                                                   "(SELECT 1 FROM %3 w WHERE %4)")
                                                        .arg(from, sel.where, to, match.join(QStringLiteral(" AND "))),
                                                    sel.params)
                                            .toInt();
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 f WHERE %4")
                      .arg(to, cols.join(QStringLiteral(", ")), from, sel.where);
    if (!keys.isEmpty())
        sql += QStringLiteral(" ON CONFLICT (%1) DO ").arg(keyListText(keys))
               + (sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", ")));
    m_working.execute(sql, sel.params);
    copied += total - stored;
    overwritten += stored;
}

void ImportRun::removeMissing(const QString& table, const Selection& sel, tv::Recordset& source, QStringList& removed)
{
    const QStringList keys = m_workingSchema.primaryKey(table);
    QSet<QString> kept;
    for (source.moveFirst(); !source.eof(); source.moveNext())
        kept.insert(keyOf(source, keys));
    tv::Recordset present = m_working.query(
        QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tv::quoteIdentifier(table), sel.where), sel.params);
    const QString del = QStringLiteral("DELETE FROM %1 WHERE %2").arg(tv::quoteIdentifier(table), keyWhere(keys));
    for (present.moveFirst(); !present.eof(); present.moveNext())
        if (!kept.contains(keyOf(present, keys))) {
            removed << table + QStringLiteral(": ") + rowText(table, present);
            m_working.execute(del, keyValues(present, keys));
        }
}

int ImportRun::copyRows(const ImportRow& row, tv::Recordset& source, int cls, int& copied, int& overwritten,
                        QStringList& removed)
{
    const Selection sel = selection(row, row.upper);
    if (cls != 2)
        removeMissing(row.table, sel, source, removed);
    copySet(row.table, m_fileSchema.table(row.table), sel, copied, overwritten);
    return source.recordCount();
}

void ImportRun::copyChildren(const ImportRow& row, int cls, int& copied, int& overwritten, QStringList& removed)
{
    for (const ChildTable& child : children().value(row.upper)) {
        const QString fileTable = m_fileSchema.table(QLatin1String(child.table));
        const QString table = m_workingSchema.table(QLatin1String(child.table));
        if (table.isEmpty())
            continue;
        Selection sel;
        sel.where = QStringLiteral("COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?");
        sel.params = {row.county, row.district, row.year, row.period};
        if (child.bySchool) {
            sel.where += QStringLiteral(" AND SCHOOL_ID = ?");
            sel.params << row.school;
        }
        tv::Recordset rows;
        if (!fileTable.isEmpty())
            rows = m_file->query(
                QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tv::quoteIdentifier(fileTable), sel.where), sel.params);
        if (cls != 2)
            removeMissing(table, sel, rows, removed);
        int ignoredCopied = 0, ignoredOverwritten = 0;
        copySet(table, fileTable, sel, child.counted ? copied : ignoredCopied,
                child.counted ? overwritten : ignoredOverwritten);
    }
}

qint32 ImportRun::twoTableCertificate(const QString& parentUpper, tv::Recordset& parentRows, int& count)
{
    return twoTableCertificate(m_working, parentUpper, parentRows, count);
}

qint32 ImportRun::twoTableCertificate(tv::Connection& c, const QString& parentUpper, tv::Recordset& parentRows,
                                      int& count)
{
    const clsGlobalParam context;
    QVector<qint32> keys;
    count = 0;
    if (parentRows.recordCount() > 0) {
        parentRows.moveFirst();
        const QVariantList lea{parentRows.value(QStringLiteral("COUNTY_ID")),
                               parentRows.value(QStringLiteral("SCHOOL_DISTRICT_ID")),
                               parentRows.value(QStringLiteral("FISCAL_YEAR")),
                               parentRows.value(QStringLiteral("PERIOD_ID")),
                               parentRows.value(QStringLiteral("SCHOOL_ID"))};
        const int parents = parentRows.recordCount();
        keys << GetGroupCertKey(parentRows, GetSortOrder(context, m_workingSchema.table(parentUpper)));
        int childCount = 0;
        for (const ChildTable& child : children().value(parentUpper)) {
            const QString table = m_workingSchema.table(QLatin1String(child.table));
            const QString stored = c.canonicalTable(QLatin1String(child.table));
            if (table.isEmpty() || stored.isEmpty()) {
                keys << 0;
                continue;
            }
            tv::Recordset rows = c.query(
                QStringLiteral("SELECT * FROM %1 WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND "
                               "PERIOD_ID = ? AND SCHOOL_ID = ?")
                    .arg(tv::quoteIdentifier(stored)),
                lea);
            childCount += rows.recordCount();
            keys << GetGroupCertKey(rows, GetSortOrder(context, table));
        }
        if (parentUpper == QLatin1String("INFANTFUNDING"))
            count = childCount + 1;
        else if (parentUpper == QLatin1String("SCICS"))
            count = parents;
        else
            count = parents + childCount;
    }
    return joinedCertificate(keys);
}

void ImportRun::writeStatus(const ImportRow& row, int cls, bool prior, const QDateTime& importTime)
{
    const Selection sel = selection(row, row.upper);
    tv::Recordset rows = m_working.query(
        QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tv::quoteIdentifier(row.table), sel.where), sel.params);
    qint32 certificate = 0;
    int count = rows.recordCount();
    certificate = certificateOf(m_working, row, rows, count);

    const QVariantList key{row.year, row.period, row.county, row.district, row.school, row.formNo};
    const QString where = QStringLiteral("FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = "
                                         "? AND SCHOOL_ID = ? AND FORM_NO = ?");
    tv::Recordset file = m_file->query(
        QStringLiteral("SELECT LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, PY_REASON_CODE, PY_CORRECTION_NOTE, "
                       "PY_FORMS_CORRECTED FROM LEA_FORMS_STATUS WHERE ")
            + where,
        key);
    file.moveFirst();
    m_working.execute(QStringLiteral("INSERT OR IGNORE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                     "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO) VALUES (?, ?, ?, ?, ?, ?)"),
                      key);
    const QString stamp = tv::isoDateText(importTime);
    const bool takesFile = cls != 2 || !prior;
    QVariantList values{certificate, count};
    QString set = QStringLiteral("CERTIFICATE_NUMBER = ?, NUM_RECORD = ?, ");
    if (takesFile) {
        set += QStringLiteral("NUM_ERROR = 0, NUM_WARNING = 0, LAST_EDIT_CHECK_DATE = ?, LAST_MODIFIED_DATE = ?, ");
        values << tv::toStorage(file.value(0)) << tv::toStorage(file.value(1));
    } else {
        // Merged into rows already here: modified now, to be checked again.
        set += QStringLiteral("LAST_EDIT_CHECK_DATE = NULL, LAST_MODIFIED_DATE = ?, ");
        values << stamp;
    }
    set += QStringLiteral("LAST_IMPORT_DATE = ?, PY_REASON_CODE = ?, PY_CORRECTION_NOTE = ?, PY_FORMS_CORRECTED = ?");
    values << stamp << tv::toStorage(file.value(2)) << tv::toStorage(file.value(3)) << tv::toStorage(file.value(4));
    m_working.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET ") + set + QStringLiteral(" WHERE ") + where,
                      values + key);
}

namespace {

// The join of a form's rows (alias r) with the import rows (alias l) whose selection takes them,
// for forms selected by their LEA alone.
QString leaJoin(const QString& r, const QString& l, bool bySchool)
{
    QString s = QStringLiteral("%1.COUNTY_ID = %2.county AND %1.SCHOOL_DISTRICT_ID = %2.district AND %1.FISCAL_YEAR = "
                               "%2.year AND %1.PERIOD_ID = %2.period")
                    .arg(r, l);
    if (bySchool)
        s += QStringLiteral(" AND %1.SCHOOL_ID = %2.school").arg(r, l);
    return s;
}

QString keysMatch(const QStringList& keys, const QString& a, const QString& b, const QString& op)
{
    QStringList terms;
    for (const QString& k : keys)
        terms << QStringLiteral("%1.%3 %4 %2.%3").arg(a, b, tv::quoteIdentifier(k), op);
    return terms.join(QStringLiteral(" AND "));
}

// Rows into a table through multi-row VALUES statements, within SQLite's smallest limit of
// bound values per statement.
void insertRows(tv::Connection& c, const QString& table, int width, const QVector<QVariantList>& rows)
{
    const int per = std::max(1, 999 / width);
    const QString one = QLatin1Char('(') + QStringList(width, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    for (qsizetype at = 0; at < rows.size(); at += per) {
        const qsizetype n = std::min<qsizetype>(per, rows.size() - at);
        QVariantList params;
        for (qsizetype i = at; i < at + n; ++i)
            params += rows[i];
        c.execute(QStringLiteral("INSERT INTO %1 VALUES ").arg(table) + QStringList(n, one).join(QLatin1Char(',')), params);
    }
}

} // namespace

void ImportRun::listLeas()
{
    m_leas = std::make_unique<LeaList>(m_working.handle());
    if (!m_leas->listed())
        throw tv::DbError(QStringLiteral("The import rows could not be listed."));
    // Whether the file holds rows of each import row's LEA is known for the groups written
    // together, and with it the certificate and count of those rows. Such a group imports every
    // LEA the file holds rows of: each is marked imported at once, and unmarked should its group
    // not be written.
    m_leas->rows.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i) {
        const ImportRow& r = m_rows[i];
        if (m_leas->groups.isEmpty() || (i > 0 && r.upper != m_rows[i - 1].upper))
            m_leas->groups.append(r.upper.toUtf8());
        LeaList::Row row;
        row.county = r.county;
        row.district = r.district;
        row.school = r.school;
        row.year = r.year;
        row.period = r.period;
        row.formNo = r.formNo;
        row.group = int(m_leas->groups.size()) - 1;
        row.has = row.imported = m_hasRows.value(i);
        row.cert = m_fileCertificates.value(i).first;
        row.count = m_fileCertificates.value(i).second;
        row.statusRow = r.statusRow;
        m_leas->rows.append(row);
    }
}

bool ImportRun::setWise(int first, int end) const
{
    // A GATE selection reaches into other districts and a two-table form is certified over both
    // tables: those go LEA by LEA, as do groups whose LEAs' selections overlap.
    const QString& upper = m_rows[first].upper;
    if (upper == QLatin1String("GATE") || children().contains(upper))
        return false;
    const bool bySchool = !kDistrictLevel.contains(upper);
    QSet<StatusKey> seen;
    for (int i = first; i < end; ++i) {
        const ImportRow& r = m_rows[i];
        const StatusKey key = statusKey(r.year, r.period, r.county, r.district, bySchool ? r.school : 0, 0);
        if (seen.contains(key))
            return false;
        seen.insert(key);
    }
    return true;
}

qint64 ImportRun::dataVersion()
{
    return m_working.scalar(QStringLiteral("PRAGMA main.data_version")).toLongLong();
}

bool ImportRun::storedSetWise(Group& g)
{
    const int first = g.first, end = g.end;
    const ImportRow& r = m_rows[first];
    const QString fileTable = m_fileSchema.table(r.table);
    if (fileTable.isEmpty())
        return false;
    const bool bySchool = !kDistrictLevel.contains(r.upper);
    const QString table = QStringLiteral("main.") + tv::quoteIdentifier(r.table);
    const QString range = QStringLiteral("l.idx >= ? AND l.idx < ? AND l.has");
    if (GetFormECtype(r.group) != 2) {
        // Counted, for the write to take where nothing was committed here since.
        g.heldVersion = dataVersion();
        g.held = m_working
                     .scalar(QStringLiteral("SELECT count(*) FROM main.tv_import_lea l JOIN %1 w ON %2 WHERE %3")
                                 .arg(table, leaJoin(QStringLiteral("w"), QStringLiteral("l"), bySchool), range),
                             {first, end})
                     .toInt();
        if (g.held > 0)
            return true;
    }
    const QStringList keys = m_workingSchema.primaryKey(r.table);
    if (keys.isEmpty())
        return false;
    // A key that names its LEA is stored here only in a row of the LEA, which was looked for.
    bool named = GetFormECtype(r.group) != 2;
    for (const char* column : {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"})
        if (bySchool || qstrcmp(column, "SCHOOL_ID") != 0)
            named = named && keys.contains(QLatin1String(column), Qt::CaseInsensitive);
    if (named)
        return false;
    return m_working
        .scalar(QStringLiteral("SELECT 1 FROM main.tv_import_lea l JOIN tv_file.%1 f ON %2 JOIN %3 w ON %4 WHERE %5 "
                               "LIMIT 1")
                    .arg(tv::quoteIdentifier(fileTable), leaJoin(QStringLiteral("f"), QStringLiteral("l"), bySchool), table,
                         keysMatch(keys, QStringLiteral("w"), QStringLiteral("f"), QStringLiteral("=")), range),
                {first, end})
        .isValid();
}

QString ImportRun::wholeTableOrder(const QStringList& keys, bool bySchool)
{
    // The LEAs are found in the order of their import rows (county, district, school), each LEA's
    // rows by the key's index in key order. Every row of a form's table is of the report year and
    // period, so where the key begins with them and then the LEA, key order is that order.
    const auto is = [&](int i, const char* column) { return keys[i].compare(QLatin1String(column), Qt::CaseInsensitive) == 0; };
    if (keys.size() < (bySchool ? 5 : 4))
        return {};
    if (!((is(0, "FISCAL_YEAR") && is(1, "PERIOD_ID")) || (is(0, "PERIOD_ID") && is(1, "FISCAL_YEAR"))) || !is(2, "COUNTY_ID")
        || !is(3, "SCHOOL_DISTRICT_ID") || (bySchool && !is(4, "SCHOOL_ID")))
        return {};
    return keyListText(keys);
}

bool ImportRun::rowsAreTheFiles(const ImportRow& head, const QString& fileTable) const
{
    // A replaced form's working rows of an LEA are, once written, exactly the file's rows of it,
    // one for one by their key: the rows the file lacks are gone, every other row has the file's
    // row of its key written over it, and the file's keys are distinct. Their certificate and
    // count are then those of the file's rows, as checked, whenever the rows read back as the
    // file's do: keys never Null (a Null key matches no row), compared as stored (no collation
    // but the plain one), key and row-key columns declared alike, the row keys the file's own
    // (no day written anew) and no trigger to change what is written.
    if (GetFormECtype(head.group) == 2)
        return false;
    const QStringList keys = m_workingSchema.primaryKey(head.table);
    const TableScan* scan = scanOf(fileTable);
    if (keys.isEmpty() || !scan || !scan->keysNotNull || m_rekeyed.contains(fileTable.toUpper())
        || !hasColumn(m_fileSchema.columns(fileTable), QStringLiteral("CERT_KEY")))
        return false;
    // A key names its LEA, so a row of the key is a row of the LEA.
    for (const char* column : {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"})
        if (!keys.contains(QLatin1String(column), Qt::CaseInsensitive))
            return false;
    if (m_working
            .scalar(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE"),
                    {head.table})
            .isValid())
        return false;
    const auto declared = [](tv::Connection& c, const QString& table, const QString& column, QString& type) {
        const char* decl = nullptr;
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(c.handle(), "main", table.toUtf8().constData(), column.toUtf8().constData(), &decl,
                                          &collation, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return false;
        type = QString::fromUtf8(decl ? decl : "").toUpper();
        return collation && qstrcmp(collation, "BINARY") == 0;
    };
    for (const QString& column : keys + QStringList{QStringLiteral("CERT_KEY")}) {
        QString mine, theirs;
        if (!declared(m_working, head.table, column, mine) || !declared(*m_file, fileTable, column, theirs) || mine != theirs)
            return false;
    }
    return true;
}

void ImportRun::writeGroupSetWise(Group& g, const QVector<bool>& has, const QDateTime& importTime)
{
    const ImportRow& r = m_rows[g.first];
    const QString fileTable = m_fileSchema.table(r.table);
    if (fileTable.isEmpty())
        return;
    const int cls = GetFormECtype(r.group);
    const bool bySchool = !kDistrictLevel.contains(r.upper);
    const QString table = QStringLiteral("main.") + tv::quoteIdentifier(r.table);
    const QString file = QStringLiteral("tv_file.") + tv::quoteIdentifier(fileTable);
    const QString lea = QStringLiteral("main.tv_import_lea l");
    const QString range = QStringLiteral("l.idx >= ? AND l.idx < ? AND l.has");
    const QString onWorking = leaJoin(QStringLiteral("w"), QStringLiteral("l"), bySchool);
    const QString onFile = leaJoin(QStringLiteral("f"), QStringLiteral("l"), bySchool);
    const QVariantList params{g.first, g.end};
    const QStringList keys = m_workingSchema.primaryKey(r.table);
    const bool theFiles = rowsAreTheFiles(r, fileTable);

    // The working rows the group's LEAs hold: where they hold none, none can go. As counted when
    // the group was asked about, where no other connection has committed since and this run has
    // written nothing before (the transaction now keeps others out).
    int held = -1;
    if (theFiles && g.held >= 0 && !m_wroteGroup && g.heldVersion == dataVersion())
        held = g.held;
    else if (theFiles)
        held = m_working
                   .scalar(QStringLiteral("SELECT count(*) FROM %1 JOIN %2 w ON %3 WHERE %4").arg(lea, table, onWorking, range),
                           params)
                   .toInt();

    // Merged forms: whether the LEA held rows before, for its status row.
    QSet<int> prior;
    int removed = 0;
    if (cls == 2) {
        tv::Recordset rs = m_working.query(
            QStringLiteral("SELECT l.idx FROM %1 WHERE %2 AND EXISTS (SELECT 1 FROM %3 w WHERE %4)").arg(lea, range, table, onWorking),
            params);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            prior.insert(rs.value(0).toInt());
    } else {
        // Replaced forms: the LEA's working rows the file lacks go, each named in the log.
        const QString match = keys.isEmpty() ? QString()
                                             : QStringLiteral(" AND ") + keysMatch(keys, QStringLiteral("f"), QStringLiteral("w"),
                                                                                   QStringLiteral("IS"));
        const QString goneSql = QStringLiteral("SELECT w.rowid AS tv_gone_row, w.* FROM %1 JOIN %2 w ON %3 WHERE %4 AND NOT "
                                               "EXISTS (SELECT 1 FROM %5 f WHERE %6%7) ORDER BY l.idx")
                                    .arg(lea, table, onWorking, range, file, onFile, match);
        // Mostly none go: the rows are read with their fields only where some do.
        bool any = false;
        if (held != 0) {
            Cursor probe(m_working, goneSql, params);
            any = probe.next();
        }
        tv::Recordset gone = any ? m_working.query(goneSql, params) : tv::Recordset();
        QVector<QVariantList> rowids;
        for (gone.moveFirst(); any && !gone.eof(); gone.moveNext()) {
            g.removed << r.table + QStringLiteral(": ") + rowText(r.table, gone);
            rowids.append({gone.value(0)});
        }
        if (!rowids.isEmpty()) {
            m_working.execute(QStringLiteral("DROP TABLE IF EXISTS temp.tv_import_gone"));
            m_working.execute(QStringLiteral("CREATE TEMP TABLE tv_import_gone (row_id INTEGER PRIMARY KEY)"));
            insertRows(m_working, QStringLiteral("temp.tv_import_gone"), 1, rowids);
            m_working.execute(QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT row_id FROM temp.tv_import_gone)").arg(table));
            m_working.execute(QStringLiteral("DROP TABLE temp.tv_import_gone"));
            removed = int(rowids.size());
        }
    }

    // The rows of all the group's LEAs in one statement, rows already here updated in place.
    QStringList cols, sets;
    for (const tv::ColumnInfo& c : m_fileSchema.columns(fileTable)) {
        const QString q = tv::quoteIdentifier(c.name);
        cols << q;
        if (!keys.contains(c.name, Qt::CaseInsensitive))
            sets << q + QStringLiteral(" = excluded.") + q;
    }
    int total = 0, stored = 0;
    if (theFiles) {
        // The file's rows as counted when certified; each working row left stands for the file's
        // row of its key, which is written over it.
        for (int i = g.first; i < g.end; ++i)
            if (has[i])
                total += m_fileCertificates.value(i).second;
        stored = held - removed;
    } else {
        tv::Recordset counts = m_working.query(
            QStringLiteral("SELECT count(*), %1 FROM %2 JOIN %3 f ON %4 WHERE %5")
                .arg(keys.isEmpty() ? QStringLiteral("0")
                                    : QStringLiteral("coalesce(sum(EXISTS (SELECT 1 FROM %1 w WHERE %2)), 0)")
                                          .arg(table, keysMatch(keys, QStringLiteral("w"), QStringLiteral("f"), QStringLiteral("="))),
                     lea, file, onFile, range),
            params);
        counts.moveFirst();
        total = counts.value(0).toInt();
        stored = counts.value(1).toInt();
    }
    if (total > 0) {
        // Every row of the file's table is one of the group's LEAs' (each row matches one LEA at
        // most): the rows are read in the order the LEAs would find them, with no LEA looked up.
        const TableScan* scan = scanOf(fileTable);
        const QString order = wholeTableOrder(keys, bySchool);
        const bool whole = scan && scan->rows == total && !order.isEmpty();
        // Rows stored in key order are read by rowid, with no index in between.
        const QString byOrder = whole && scan->keysInOrder && scan->rowidOrder ? QStringLiteral("_rowid_") : order;
        QString sql = whole ? QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE true ORDER BY %5")
                                  .arg(table, cols.join(QStringLiteral(", ")), cols.join(QStringLiteral(", ")), file, byOrder)
                            : QStringLiteral("INSERT INTO %1 (%2) SELECT f.%3 FROM %4 JOIN %5 f ON %6 WHERE %7")
                                  .arg(table, cols.join(QStringLiteral(", ")), cols.join(QStringLiteral(", f.")), lea, file,
                                       onFile, range);
        // Where the LEAs held no rows, a row of theirs (each key names its LEA) meets none here.
        if (!keys.isEmpty() && held != 0)
            sql += QStringLiteral(" ON CONFLICT (%1) DO ").arg(keyListText(keys))
                   + (sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", ")));
        m_working.execute(sql, whole ? QVariantList() : params);
    }
    g.copied += total - stored;
    g.overwritten += stored;

    // Status rows: certificate and count over the working rows each LEA now holds, the rest from
    // the file's status row.
    const QString stamp = tv::isoDateText(importTime);
    if (theFiles && m_statusAsStored) {
        // The file's status rows hold their values as they are written here: all rows at once,
        // each found by its rowid where the pass read them all (the key still has to match).
        bool byRowid = true;
        for (int i = g.first; i < g.end; ++i)
            byRowid = byRowid && m_rows[i].statusRow >= 0;
        m_working.execute(
            QStringLiteral(
                "INSERT INTO main.LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                "FORM_NO, CERTIFICATE_NUMBER, NUM_RECORD, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, LAST_IMPORT_DATE, "
                "PY_REASON_CODE, PY_CORRECTION_NOTE, PY_FORMS_CORRECTED, NUM_ERROR, NUM_WARNING) SELECT l.year, l.period, "
                "l.county, l.district, l.school, l.form_no, CASE WHEN l.cnt > 0 THEN l.cert ELSE 0 END, l.cnt, "
                "s.LAST_EDIT_CHECK_DATE, s.LAST_MODIFIED_DATE, ?, s.PY_REASON_CODE, s.PY_CORRECTION_NOTE, "
                "s.PY_FORMS_CORRECTED, 0, 0 FROM main.tv_import_lea l LEFT JOIN tv_file.LEA_FORMS_STATUS s ON %2"
                "s.FISCAL_YEAR = l.year AND s.PERIOD_ID = l.period AND s.COUNTY_ID = l.county AND s.SCHOOL_DISTRICT_ID = "
                "l.district AND s.SCHOOL_ID = l.school AND s.FORM_NO = l.form_no WHERE %1 ORDER BY l.idx ON CONFLICT "
                "(FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO) DO UPDATE SET "
                "CERTIFICATE_NUMBER = excluded.CERTIFICATE_NUMBER, NUM_RECORD = excluded.NUM_RECORD, NUM_ERROR = 0, "
                "NUM_WARNING = 0, LAST_EDIT_CHECK_DATE = excluded.LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE = "
                "excluded.LAST_MODIFIED_DATE, LAST_IMPORT_DATE = excluded.LAST_IMPORT_DATE, PY_REASON_CODE = "
                "excluded.PY_REASON_CODE, PY_CORRECTION_NOTE = excluded.PY_CORRECTION_NOTE, PY_FORMS_CORRECTED = "
                "excluded.PY_FORMS_CORRECTED")
                .arg(range, byRowid ? QStringLiteral("s._rowid_ = l.srow AND ") : QString()),
            {stamp, g.first, g.end});
        for (int i = g.first; i < g.end; ++i)
            if (has[i])
                m_rows[i].imported = true;
        return;
    }
    QHash<int, QPair<qint32, int>> certificates;
    if (theFiles) {
        for (int i = g.first; i < g.end; ++i)
            if (has[i])
                certificates.insert(i, m_fileCertificates.value(i));
    } else {
        QStringList keyCols;
        for (const QString& k : keys)
            keyCols << QStringLiteral("w.") + tv::quoteIdentifier(k);
        const bool keyed = hasColumn(m_workingSchema.columns(r.table), QStringLiteral("CERT_KEY"));
        GroupCertificates made(int(keys.size()));
        Cursor rows(m_working, QStringLiteral("SELECT l.idx, %1%2 FROM %3 JOIN %4 w ON %5 WHERE %6 ORDER BY l.idx")
                                   .arg(keyCols.isEmpty() ? QString() : keyCols.join(QStringLiteral(", ")) + QStringLiteral(", "),
                                        keyed ? QStringLiteral("w.CERT_KEY") : QStringLiteral("NULL"), lea, table,
                                        onWorking, range),
                    params);
        while (rows.next())
            made.add(int(rows.whole(0)), rows, 1, 1 + int(keys.size()));
        certificates = made.result();
    }
    // The row is made with its key, or found by it, and given the values: the file's certified
    // state, or, merged into rows already here, modified now and to be checked again (its counts
    // kept as they are).
    const QString columns = QStringLiteral("FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
                                           "CERTIFICATE_NUMBER, NUM_RECORD, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, "
                                           "LAST_IMPORT_DATE, PY_REASON_CODE, PY_CORRECTION_NOTE, PY_FORMS_CORRECTED");
    const QString statusSets = QStringLiteral("CERTIFICATE_NUMBER = excluded.CERTIFICATE_NUMBER, NUM_RECORD = excluded.NUM_RECORD, "
                                              "LAST_EDIT_CHECK_DATE = excluded.LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE = "
                                              "excluded.LAST_MODIFIED_DATE, LAST_IMPORT_DATE = excluded.LAST_IMPORT_DATE, "
                                              "PY_REASON_CODE = excluded.PY_REASON_CODE, PY_CORRECTION_NOTE = "
                                              "excluded.PY_CORRECTION_NOTE, PY_FORMS_CORRECTED = excluded.PY_FORMS_CORRECTED");
    const QString conflict = QStringLiteral(" ON CONFLICT (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                            "FORM_NO) DO UPDATE SET ");
    const QString marks = QStringList(14, QStringLiteral("?")).join(QStringLiteral(", "));
    std::unique_ptr<RowWriter> takes, merges;
    for (int i = g.first; i < g.end; ++i) {
        if (!has[i])
            continue;
        ImportRow& row = m_rows[i];
        const QPair<qint32, int> counted = certificates.value(i, {0, 0});
        const QVariantList fromFile =
            fileStatus().value(statusKey(row.year, row.period, row.county, row.district, row.school, row.formNo),
                             QVariantList(5));
        const bool takesFile = cls != 2 || !prior.contains(i);
        const QVariantList values{row.year, row.period, row.county, row.district, row.school, row.formNo,
                                  counted.second > 0 ? counted.first : 0, counted.second,
                                  takesFile ? fromFile[0] : QVariant(), takesFile ? fromFile[1] : QVariant(stamp), stamp,
                                  fromFile[2], fromFile[3], fromFile[4]};
        std::unique_ptr<RowWriter>& writer = takesFile ? takes : merges;
        if (!writer)
            writer = std::make_unique<RowWriter>(
                m_working, takesFile ? QStringLiteral("INSERT INTO main.LEA_FORMS_STATUS (%1, NUM_ERROR, NUM_WARNING) VALUES "
                                                      "(%2, 0, 0)%3%4, NUM_ERROR = 0, NUM_WARNING = 0")
                                           .arg(columns, marks, conflict, statusSets)
                                     : QStringLiteral("INSERT INTO main.LEA_FORMS_STATUS (%1) VALUES (%2)%3%4")
                                           .arg(columns, marks, conflict, statusSets));
        writer->bindAll(values);
        writer->run();
        row.imported = true;
    }
}

void ImportRun::markImported(const Group& g)
{
    for (int i = g.first; i < g.end; ++i) {
        bool& imported = m_leas->rows[i].imported;
        if (g.setWise)
            imported = imported && g.write;
        else
            imported = imported || m_rows[i].imported;
    }
}

QHash<ImportRun::StatusKey, QVariantList> ImportRun::readFileStatus()
{
    QHash<StatusKey, QVariantList> out;
    // Whether every status row's values are those a row of the file holds as it is stored, and its
    // key is whole numbers (matched as "=" matches them), so the rows may be copied as they are.
    m_statusAsStored = true;
    const auto asStored = [](const Cursor& rs, int raw, const QVariant& bound) {
        if (bound.isNull())
            return rs.kind(raw) == SQLITE_NULL;
        switch (rs.kind(raw)) {
        case SQLITE_INTEGER:
            return (bound.typeId() == QMetaType::LongLong || bound.typeId() == QMetaType::Int)
                   && bound.toLongLong() == rs.whole(raw);
        case SQLITE_FLOAT:
            return bound.typeId() == QMetaType::Double
                   && std::bit_cast<quint64>(bound.toDouble()) == std::bit_cast<quint64>(rs.real(raw));
        case SQLITE_TEXT: return bound.typeId() == QMetaType::QString && bound.toString() == QString::fromUtf8(rs.bytes(raw));
        default: return false;
        }
    };
    // The dates come as their text (the file's date columns hold text or nothing): one already
    // written as stored is taken as it is, any other spelling as the column would read it.
    const auto stored = [](const QVariant& v) -> QVariant {
        if (v.isNull() || v.typeId() != QMetaType::QString)
            return tv::toStorage(v);
        const QString text = v.toString();
        const QLatin1StringView shape("dddd-dd-ddTdd:dd:dd");
        bool plain = text.size() == shape.size();
        for (qsizetype i = 0; plain && i < shape.size(); ++i)
            plain = shape[i] == QLatin1Char('d') ? text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')
                                                 : text[i] == shape[i];
        if (plain)
            return text;
        const QDateTime read = QDateTime::fromString(text, Qt::ISODate);
        return read.isValid() ? QVariant(tv::isoDateText(read)) : QVariant(text);
    };
    Cursor rs(*m_file, QStringLiteral(
        "SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, CAST(LAST_EDIT_CHECK_DATE AS "
        "TEXT), CAST(LAST_MODIFIED_DATE AS TEXT), PY_REASON_CODE, PY_CORRECTION_NOTE, PY_FORMS_CORRECTED, "
        "LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS"));
    while (rs.next()) {
        const StatusKey key = statusKey(rs.value(0).toLongLong(), rs.value(1).toLongLong(), rs.value(2).toLongLong(),
                                        rs.value(3).toLongLong(), rs.value(4).toLongLong(), rs.value(5).toLongLong());
        for (int i = 0; m_statusAsStored && i < 6; ++i) {
            qint64 whole = 0;
            m_statusAsStored = wholeValue(rs, i, whole);
        }
        if (out.contains(key)) {
            m_statusAsStored = false;
            continue;
        }
        const QVariantList values{stored(rs.value(6)), stored(rs.value(7)), tv::toStorage(rs.value(8)),
                                  tv::toStorage(rs.value(9)), tv::toStorage(rs.value(10))};
        m_statusAsStored = m_statusAsStored && asStored(rs, 11, values[0]) && asStored(rs, 12, values[1])
                           && asStored(rs, 8, values[2]) && asStored(rs, 9, values[3]) && asStored(rs, 10, values[4]);
        out.insert(key, values);
    }
    return out;
}

const QHash<ImportRun::StatusKey, QVariantList>& ImportRun::fileStatus()
{
    if (!m_fileStatusRead) {
        m_fileStatus = readFileStatus();
        m_fileStatusRead = true;
    }
    return m_fileStatus;
}

QHash<ImportRun::StatusKey, QVariant> ImportRun::readFileNotes() const
{
    QHash<StatusKey, QVariant> out;
    const QString notes = m_fileSchema.table(QStringLiteral("VELK_FORM_NOTES"));
    if (notes.isEmpty())
        return out;
    Cursor rs(*m_file,
              QStringLiteral("SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FOrm_Name, FORM_NOTE FROM ")
                  + tv::quoteIdentifier(notes));
    while (rs.next()) {
        const StatusKey key = statusKey(rs.value(0).toLongLong(), rs.value(1).toLongLong(), rs.value(2).toLongLong(),
                                        rs.value(3).toLongLong(), rs.value(4).toLongLong(), rs.value(5).toString().toUpper());
        if (!out.contains(key))
            out.insert(key, rs.value(6));
    }
    return out;
}

void ImportRun::writeNote(const ImportRow& row, const QHash<StatusKey, QVariant>& fileNotes)
{
    const auto note = fileNotes.constFind(statusKey(row.year, row.period, row.county, row.district, row.school, row.upper));
    if (note == fileNotes.cend())
        return;  // the note held here stays
    const QString where = QStringLiteral("FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = "
                                         "? AND SCHOOL_ID = ? AND FOrm_Name = ? COLLATE NOCASE");
    const QVariantList key{row.year, row.period, row.county, row.district, row.school, row.group};
    const QVariant text = note.value();
    if (m_working.execute(QStringLiteral("UPDATE main.VELK_FORM_NOTES SET FORM_NOTE = ? WHERE ") + where,
                          QVariantList{text} + key)
        == 0)
        m_working.execute(QStringLiteral("INSERT INTO main.VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, "
                                         "School_District_ID, SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (?,?,?,?,?,?,?)"),
                          key + QVariantList{text});
}

void ImportRun::resetDependentForms()
{
    // Every matching status row of an imported LEA, whatever school or period it is of.
    struct Reset {
        const char* group;
        const char* match;
    };
    static const Reset resets[] = {
        {"ATT_SD", "s.PERIOD_ID = l.period AND s.FORM_NO IN (110, 111, 112, 95)"},
        {"INFANTFUNDING", "l.period IN (1, 2) AND s.SCHOOL_ID = l.school AND s.FORM_NO = 102 AND s.PERIOD_ID > l.period "
                          "AND s.PERIOD_ID <= 3"},
        {"ATT_CS_BG_U", "l.period = 2 AND s.SCHOOL_ID = l.school AND s.PERIOD_ID = 3 AND s.FORM_NO = 45"},
        {"ATT_CS_BG_U", "s.SCHOOL_ID = l.school AND s.PERIOD_ID = l.period AND s.FORM_NO = 50"},
        {"ATT_CS_RL", "l.period = 2 AND s.SCHOOL_ID = l.school AND s.PERIOD_ID = 3 AND s.FORM_NO = 41"},
        {"ATTCSBGCOE", "l.period = 2 AND s.SCHOOL_ID = l.school AND s.PERIOD_ID = 3 AND s.FORM_NO = 49"},
        {"ATTCOE", "s.PERIOD_ID = l.period AND s.FORM_NO IN (95, 88)"},
        {"ATTCOECCSE", "s.PERIOD_ID = l.period AND s.FORM_NO = 88"},
    };
    QSet<QString> imported;
    for (const ImportRow& row : m_rows)
        if (row.imported)
            imported.insert(row.upper);
    for (const Reset& reset : resets) {
        if (!imported.contains(QLatin1String(reset.group)))
            continue;
        // The status rows are found from the LEAs imported, by the status key's index.
        const QString sql = QStringLiteral(
            "UPDATE main.LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = NULL WHERE rowid IN (SELECT s.rowid FROM "
            "main.tv_import_lea l JOIN main.LEA_FORMS_STATUS s ON s.FISCAL_YEAR = l.year AND s.COUNTY_ID = l.county AND "
            "s.SCHOOL_DISTRICT_ID = l.district WHERE l.imported AND l.upper = ? AND s.NUM_RECORD > 0 AND %1)")
                                .arg(QLatin1String(reset.match));
        m_working.execute(sql, {QLatin1String(reset.group)});
    }
}

void ImportRun::importSideTables()
{
    struct Side {
        const char* table;
        QStringList keys, data;
    };
    const QStringList lea{"county_id", "school_district_id", "school_id", "FISCAL_YEAR", "PERIOD_ID"};
    const QVector<Side> sides{
        {"VelkLeaNotes",
         lea + QStringList{"Type"},
         {"SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn1Comments", "Qn2", "Qn2Comments", "Qn3", "Qn3Comments", "Qn4",
          "Qn4Comments"}},
        {"CountyModel", lea, {"FundingModel"}},
        {"ImportContactInfo", lea, {"SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "CERTIFIED_DATE", "CONTACT", "PHONE", "FAX", "EMAIL"}},
    };
    for (const Side& side : sides) {
        const QString fileTable = m_fileSchema.table(QLatin1String(side.table));
        const QString table = m_workingSchema.table(QLatin1String(side.table));
        if (fileTable.isEmpty() || table.isEmpty())
            continue;
        const bool contacts = QLatin1String(side.table) == QLatin1String("ImportContactInfo");
        if (contacts && m_ctx.logonUserGroup == 7)
            continue;  // a county auditor takes no contacts
        const QVector<tv::ColumnInfo> fileCols = m_fileSchema.columns(fileTable);
        QStringList data;
        for (const QString& d : side.data)
            if (hasColumn(fileCols, d))
                data << d;
        tv::Recordset rows = m_file->query(QStringLiteral("SELECT * FROM ") + tv::quoteIdentifier(fileTable));
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const qint64 county = rows.value(QStringLiteral("county_id")).toLongLong();
            const qint64 district = rows.value(QStringLiteral("school_district_id")).toLongLong();
            const qint64 school = rows.value(QStringLiteral("school_id")).toLongLong();
            if (!inLogonScope(county, district, school))
                continue;
            if (contacts && ((m_ctx.logonUserGroup == 2 && county != m_ctx.countyId)
                             || (m_ctx.logonUserGroup == 3 && district != m_ctx.districtId)
                             || (m_ctx.logonUserGroup == 4 && school != m_ctx.schoolId)))
                continue;
            const QVariantList key = keyValues(rows, side.keys);
            QStringList cols;
            QStringList marks;
            for (const QString& k : side.keys) {
                cols << tv::quoteIdentifier(k);
                marks << QStringLiteral("?");
            }
            m_working.execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                                  .arg(tv::quoteIdentifier(table), cols.join(", "), marks.join(", ")),
                              key);
            if (data.isEmpty())
                continue;
            QStringList sets;
            for (const QString& d : data)
                sets << tv::quoteIdentifier(d) + QStringLiteral(" = ?");
            m_working.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                  .arg(tv::quoteIdentifier(table), sets.join(", "), keyWhere(side.keys)),
                              keyValues(rows, data) + key);
        }
        yield();
    }
}

namespace {

// The copy attached read-only, where SQLite reads file names as URIs: a transaction then takes
// no write lock on it, and its commit is the working database's alone, with no super-journal to
// write and sync beside it.
QString readOnlyAttachName(const QString& path)
{
    if (sqlite3_compileoption_used("USE_URI") != 1)
        return path;
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(QDir::fromNativeSeparators(path), "/"))
           + QStringLiteral("?mode=ro");
}

} // namespace

void ImportRun::ImportCertified(QString& strLog, const QDateTime& strImportTime)
{
    if (!m_file)
        throw std::logic_error("ImportCertified without an accepted file");
    // What the checks read of the working schema is read again for the write.
    m_workingSchema.reset(&m_working);
    QVector<Group> groups;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (groups.isEmpty() || groups.last().name != m_rows[i].group) {
            Group g;
            g.name = m_rows[i].group;
            g.display = getFormDetails(g.name);
            g.first = i;
            groups.append(g);
        }
        groups.last().end = i + 1;
    }
    QVector<tv::Recordset> sources(m_rows.size());
    QVector<bool> has(m_rows.size(), false);  // the file holds rows of the import row's selection

    try {
        // Attached outside the transaction (SQLite takes no ATTACH inside one), detached after it.
        // Attaching takes no lock; the import rows are listed as a table the set-wise statements
        // join with.
        m_working.execute(QStringLiteral("ATTACH DATABASE ? AS tv_file"), {readOnlyAttachName(m_file->path())});
        const auto detach = qScopeGuard([this] {
            m_leas.reset();
            try {
                m_working.execute(QStringLiteral("DETACH DATABASE tv_file"));
            } catch (const std::exception&) {
                // the connection goes on without it; the copy is removed with its folder
            }
        });
        listLeas();
        for (Group& g : groups) {
            g.setWise = setWise(g.first, g.end);
            for (int i = g.first; g.setWise && i < g.end; ++i)
                has[i] = m_hasRows.value(i);
        }

        // The questions come first, before anything is written or the write lock is taken: a
        // group is asked about when any row of its LEAs is already stored here.
        int answer = Yes;
        for (Group& g : groups) {
            bool rows = false, stored = false;
            if (g.setWise) {
                for (int i = g.first; i < g.end; ++i)
                    rows = rows || has[i];
                stored = rows && storedSetWise(g);
            }
            for (int i = g.first; !g.setWise && i < g.end; ++i) {
                const ImportRow& row = m_rows[i];
                const Selection sel = selection(row, row.upper);
                const QString file = m_fileSchema.table(row.table);
                if (file.isEmpty())
                    continue;
                sources[i] = m_file->query(
                    QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tv::quoteIdentifier(file), sel.where), sel.params);
                if (sources[i].isEmpty())
                    continue;
                has[i] = rows = true;
                const bool replaced = GetFormECtype(row.group) != 2;
                if (!stored && replaced)
                    stored = m_working
                                 .scalar(QStringLiteral("SELECT 1 FROM main.%1 WHERE %2 LIMIT 1")
                                             .arg(tv::quoteIdentifier(row.table), sel.where),
                                         sel.params)
                                 .isValid();
                const QStringList keys = m_workingSchema.primaryKey(row.table);
                for (sources[i].moveFirst(); !stored && !sources[i].eof(); sources[i].moveNext())
                    stored = m_working
                                 .scalar(QStringLiteral("SELECT 1 FROM main.%1 WHERE %2")
                                             .arg(tv::quoteIdentifier(row.table), keyWhere(keys)),
                                         keyValues(sources[i], keys))
                                 .isValid();
            }
            yield();
            if (!rows || answer == NoToAll)
                continue;
            if (stored && answer == Yes) {
                tv::ScreenMouseEnabled(true);
                answer = ask(QStringLiteral("Record for ") + g.display + QStringLiteral(" already exists, Overwrite?"),
                             QStringLiteral("Import"));
                tv::ScreenMouseEnabled(false);
            }
            if (answer == No) {
                answer = Yes;  // the next group may be asked again
                continue;
            }
            g.write = answer == Yes || answer == YesToAll;
        }

        tv::Transaction tx(m_working);
        m_wroteGroup = false;
        // The file's status rows are read only where they are written row by row; whether they
        // may be copied as they are was told by their table's pass, where it could tell.
        m_fileStatus.clear();
        m_fileStatusRead = false;
        if (const TableScan* scan = scanOf(QStringLiteral("LEA_FORMS_STATUS")); scan && scan->statusTold)
            m_statusAsStored = scan->statusAsStored;
        else
            fileStatus();
        const QHash<StatusKey, QVariant> fileNotes = readFileNotes();
        for (Group& g : groups) {
            if (g.write && g.setWise) {
                writeGroupSetWise(g, has, strImportTime);
            } else {
                for (int i = g.first; g.write && i < g.end; ++i) {
                    ImportRow& row = m_rows[i];
                    if (sources[i].isEmpty())
                        continue;
                    const int cls = GetFormECtype(row.group);
                    const Selection sel = selection(row, row.upper);
                    const bool prior = cls == 2
                                       && m_working
                                              .scalar(QStringLiteral("SELECT 1 FROM main.%1 WHERE %2 LIMIT 1")
                                                          .arg(tv::quoteIdentifier(row.table), sel.where),
                                                      sel.params)
                                              .isValid();
                    copyRows(row, sources[i], cls, g.copied, g.overwritten, g.removed);
                    copyChildren(row, cls, g.copied, g.overwritten, g.removed);
                    writeStatus(row, cls, prior, strImportTime);
                    row.imported = true;
                }
            }
            if (g.write) {
                m_wroteGroup = true;
                for (int i = g.first; i < g.end; ++i)
                    if (m_rows[i].imported)
                        writeNote(m_rows[i], fileNotes);
            }
            markImported(g);
            strLog += QStringLiteral("Import Group: ") + g.display + QStringLiteral("\r\n");
            if (g.copied == 0 && g.overwritten == 0)
                strLog += QStringLiteral("\tProgram Skipped.\r\n");
            strLog += QStringLiteral("\tNumber of Records Copied = ") + QString::number(g.copied) + QStringLiteral("\r\n");
            strLog += QStringLiteral("\tNumber of Records Overwritten = ") + QString::number(g.overwritten)
                      + QStringLiteral("\r\n");
            for (const QString& gone : g.removed)
                strLog += QStringLiteral("\tRecord Removed: ") + gone + QStringLiteral("\r\n");
            strLog += QStringLiteral("\r\n");
            stage(QStringLiteral("group"));
            yield();
        }
        resetDependentForms();
        stage(QStringLiteral("resets"));
        importSideTables();
        stage(QStringLiteral("notes"));
        stage(QStringLiteral("commit"));
        tx.commit();
    } catch (...) {
        discardCopy();
        throw;
    }
    discardCopy();
}
