#pragma once

#include "shell/EntryBoxLimits.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>

class QTemporaryDir;
class DamageCheck;
class LeaList;
class ReadPool;

struct sqlite3;

namespace tv {
class Connection;
struct ColumnInfo;
class FileLock;
class Recordset;
}

// The certified-data import without widgets. The chosen exchange file is never opened in place:
// it is unsealed into a private temporary database, checked whole against the logon's rules and
// the working schema, and only then copied into the working database in one transaction. A
// refused file, or a failure anywhere in the copy, leaves the working database as it was; the
// temporary copy goes at every ending.
class ImportRun {
public:
    struct Context {
        int logonUserGroup = 0;     // 2 county office, 3 district, 4 charter school, 5 SELPA, 7 county auditor
        bool selpaAu = false;       // the logon LEA is a SELPA administrative unit
        QString auRegion;           // its SELPA region
        qint64 countyId = 0, districtId = 0, schoolId = 0;  // the current LEA of the screen's context
        int reportYear = 0, reportPeriod = 0;
        bool corrections = false;   // prior-year corrections mode
    };
    // The temporary copy could not be made (no private folder, disk full).
    struct CannotCopy : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    ImportRun(tv::Connection& working, Context context, QString password);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    // Unseals and checks the file; false when it must not be imported (refusal() says why).
    // Throws CannotCopy when no temporary copy can be made.
    bool bDatabaseValid(const QString& chosenFile);
    QString refusal() const { return m_refusal; }

    // Copies the accepted file into the working database in one transaction and appends the log
    // blocks. Throws (after the rollback) when anything fails; the temporary copy is gone then too.
    void ImportCertified(QString& strLog, const QDateTime& strImportTime);

    // The four-answer question: 6 Yes, 7 No, 1 Yes to All, 2 No to All. Defaults to tv::MessageBox.
    std::function<int(const QString& message, const QString& caption)> ask;
    // Tests inject a failure at a named stage: "group" (after each group's rows), "resets",
    // "notes", "commit".
    std::function<void(const QString& stage)> faultHook;

    // The refusal text the screen shows for every refused file.
    static QString refusalText();
    // Class of a form for the status row: 2 merged forms, 3 and 1 replaced ones.
    static int GetFormECtype(const QString& formName);
    // The form's display name in the catalogue, or empty.
    QString getFormDetails(const QString& formName) const;
    // The LEA code: district in five digits, a blank, school in seven.
    static QString cdsCode(qint64 district, qint64 school);
    // CRC-32 of the decimal texts of the non-zero table keys joined in order (the certificate
    // number of a two-table form).
    static qint32 joinedCertificate(const QVector<qint32>& keys);
    // Certificate number and record count of a two-table form over the parent rows of one LEA
    // now in the working database; the child rows are read by the parent rows' key values.
    qint32 twoTableCertificate(const QString& parentUpper, tv::Recordset& parentRows, int& count);
    // The same over the rows another database holds (the file's own rows, to check it).
    qint32 twoTableCertificate(tv::Connection& c, const QString& parentUpper, tv::Recordset& parentRows, int& count);

    // Removes private import folders that a run which ended without tidying up left behind.
    static void removeStaleCopies();

    // Where the unsealed copy lies while the run holds it (empty otherwise).
    QString copyPath() const;

private:
    // A status row's or a note's key: its LEA of a year and period, and its form's number or name.
    struct StatusKey {
        qint64 year = 0, period = 0, county = 0, district = 0, school = 0;
        qint64 number = 0;
        QString name;
        bool operator==(const StatusKey&) const = default;
        friend size_t qHash(const StatusKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.year, k.period, k.county, k.district, k.school, k.number, k.name);
        }
    };
    struct ImportRow {
        QString group;     // form_group_name as stored
        QString upper;     // upper case
        QString table;     // the working table's name
        int formNo = 0;
        qint64 county = 0, district = 0, school = 0;
        int year = 0, period = 0;
        qint32 certificate = 0;  // as the file's EXPORT_FILE_INFO records it
        qint64 statusRow = -1;   // the rowid of its status row in the file, where the pass read it
        bool imported = false;
    };
    struct Group {
        QString name, display;
        int first = 0, end = 0;  // import rows [first, end)
        bool setWise = false;    // its rows are found and written for all its LEAs at once
        bool write = false;
        int copied = 0, overwritten = 0;
        QStringList removed;  // working rows the file's replaced forms no longer hold
        // The working rows its LEAs held when it was asked about (-1: not counted), and the
        // working database's data version then: unchanged, the count still holds.
        int held = -1;
        qint64 heldVersion = -1;
    };
    struct Selection {
        QString where;
        QVariantList params;
    };
    struct Refused : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    [[noreturn]] static void refuse(const QString& why);
    static StatusKey statusKey(qint64 year, qint64 period, qint64 county, qint64 district, qint64 school, qint64 form);
    static StatusKey statusKey(qint64 year, qint64 period, qint64 county, qint64 district, qint64 school,
                               const QString& form);
    void validate(const QString& chosenFile);
    void checkCopy();
    void startDamageCheck();
    void refuseIfDamaged();
    // The working database's form tables and their companions (m_forms, m_companionOf).
    void readCatalogue();
    void checkTables();
    void checkValues(const QString& fileTable, const QString& workingTable);
    void checkGroupRules();
    struct StatusLea {
        qint64 county, district, school;
        int year, period, form;
    };
    void applyGroupRules(const QVector<StatusLea>& rows);
    // What the group rules look up in the working database, which depends on the logon alone:
    // read while the file's rows are read, or by the rules where that failed.
    struct RuleLookups {
        bool read = false;
        bool unitCounty = false;           // a county office's county holds SELPA regions
        QSet<qint64> servedElsewhere;      // its districts another county serves
        QSet<qint64> servedCounties;
        QSet<QString> regionCodes;
        qint64 officeDistrict = -1;        // county office district of a district's charged charters
    };
    RuleLookups readRuleLookups();
    void checkImportRows();
    void checkRowScope(const QString& fileTable);
    void checkFigures(const QString& fileTable, const QString& workingTable);
    struct FigureTests {
        QStringList columns, terms;  // a numeric column and whether any row of it needs a look
        QVariantList params;
    };
    // Without `flagged`, gathers the tests (and checks the dates); with it, reads the rows of the
    // flagged columns for their reasons.
    void checkFigures(const QString& fileTable, const QString& workingTable, const QSet<QString>* flagged,
                      FigureTests& tests);
    void checkUniqueKeys(const QString& fileTable, const QString& workingTable);
    // What one pass over a file table's rows tells the checks: where it tells that a check finds
    // nothing, the check's own queries are left out; anywhere else they run as they always did.
    struct TableScan {
        bool told = false;
        bool valuesFit = false;       // no value of a kind its column does not take
        bool figuresFit = false;      // no figure that a figure test holds for
        QSet<QString> datesFit;       // (upper-case) date columns whose every text reads as a date
        QSet<QString> daysFit;        // date-only columns whose every text is a day or no day
        QSet<QString> daysNormal;     // date-only columns whose every text is a day as stored
        bool datesAllFit = false, daysAllFit = false;  // every date column's, every date-only column's
        bool keysTold = false;        // the row keys were made (see rowKeysAgree)
        bool keysAgree = false;
        bool keysNotNull = false;     // no row's key column holds a Null
        bool keysUnique = false;      // no two rows hold the same key
        // The rows are read in key order, each key whole numbers above the one before, and read
        // in rowid order (a plain scan): their first and last keys tell where ranges join.
        bool keysInOrder = false, rowidOrder = false;
        QVector<qint64> firstKey, lastKey;
        qint64 rows = -1;
        // A form table's rows whose LEA is whole numbers, with each row's key as stored (Null
        // where the row or the table has none), for certifying groups of one row an LEA.
        struct LeaRow {
            qint64 county = 0, district = 0, year = 0, period = 0, school = 0;
            qint64 key = 0;
            bool keyNull = true;
        };
        QVector<LeaRow> leaRows;
        bool leaRowsTold = false;
        // The status table: whether every row's values are as the import writes them (see
        // m_statusAsStored), where the pass could tell.
        bool statusTold = false, statusAsStored = false;
        // The status and import rows' keys, each a whole number as stored and read back as one:
        // the status rows' year, period, county, district, school and form; the import rows'
        // county, district, school, year and period, with their group and certificate.
        struct KeyRow {
            qint64 v[6] = {0, 0, 0, 0, 0, 0};
            QString group;
            qint64 certificate = 0;
            qint64 rowid = -1;  // of a status row
        };
        QVector<KeyRow> keyRows;
        bool keyRowsTold = false;
    };
    // What a table's pass reads of the schemas, read before the passes run beside each other.
    struct ScanInput {
        QString fileTable, workingTable;
        QVector<tv::ColumnInfo> workingCols;
        QHash<QString, tv::EntryBoxLimit> boxes;
        bool fileKeyed = false;   // the file's table has a CERT_KEY column
        QStringList keyColumns;   // the working table's columns, as its row keys are made of them
        QStringList workingKeys;  // its primary key
    };
    // The passes over the tables' rows, on threads with connections of their own; a large
    // table's rows are read in rowid ranges and what the ranges tell is put together in row order.
    void scanTables(const QVector<QPair<QString, QString>>& tables);
    // A table's rowids, and whether reading it whole walks them in order.
    struct TableSpan {
        qint64 low = 0, high = -1;
        bool byRowid = false;
    };
    static TableSpan spanOf(sqlite3* db, const QString& table);
    // The copy's reader threads, the first of them looking up every table's rowids (m_spans).
    std::unique_ptr<ReadPool> openReaders(const QString& path);
    // Runs task(connection, i) for every i below `count` on the reading threads and this one, once
    // `alongside` has run here; all here, in order, where there are no reading threads.
    void runPass(size_t count, const std::function<void(sqlite3*, size_t)>& task, const std::function<void()>& alongside);
    // The pass over the rows `where` selects (all with none); `keysSeen` takes their keys' digests.
    static void scanRows(sqlite3* db, const ScanInput& in, const QString& where, const QVariantList& params,
                         TableScan& scan, QSet<quint64>& keysSeen);
    const TableScan* scanOf(const QString& fileTable) const;
    QHash<QString, tv::EntryBoxLimit> boxesOf(const QString& fileTable) const;
    void checkRowKeys(const QString& fileTable, const QString& workingTable);
    // Whether every row's stored key is the one its values give, read in one pass; false also
    // when that cannot be told so (checkRowKeys then keys the rows as a row set).
    bool rowKeysAgree(const QString& fileTable, const QString& workingTable);
    void checkCertificates();
    // The certificate and row count of each import row of a group certified together, from one
    // pass over the file table's rows.
    QHash<int, QPair<qint32, int>> fileCertificates(int first, int end, const QString& file);
    void normaliseDays(const QString& fileTable, const QString& workingTable);
    QString rowText(const QString& fileTable, const tv::Recordset& rs) const;
    qint32 certificateOf(tv::Connection& c, const ImportRow& row, tv::Recordset& rows, int& count);
    bool inLogonScope(qint64 county, qint64 district, qint64 school) const;
    Selection selection(const ImportRow& row, const QString& upper) const;
    void stage(const QString& name) const;
    void discardCopy();

    // The walk, in the transaction.
    int copyRows(const ImportRow& row, tv::Recordset& source, int cls, int& copied, int& overwritten,
                 QStringList& removed);
    void copyChildren(const ImportRow& row, int cls, int& copied, int& overwritten, QStringList& removed);
    void copySet(const QString& table, const QString& fileTable, const Selection& sel, int& copied, int& overwritten);
    void removeMissing(const QString& table, const Selection& sel, tv::Recordset& source, QStringList& removed);
    void writeStatus(const ImportRow& row, int cls, bool prior, const QDateTime& importTime);
    void writeNote(const ImportRow& row, const QHash<StatusKey, QVariant>& fileNotes);
    QHash<StatusKey, QVariant> readFileNotes() const;
    QHash<StatusKey, QVariantList> readFileStatus();
    // The file's status rows, read when first wanted.
    const QHash<StatusKey, QVariantList>& fileStatus();

    // The set-wise walk: import rows listed as a table of the connection (main.tv_import_lea),
    // joined with the form's rows of both databases; whether the file holds rows of an import
    // row's LEA comes from the file's certificates.
    void listLeas();
    bool setWise(int first, int end) const;
    bool storedSetWise(Group& g);
    qint64 dataVersion();
    // The order of a whole table's rows that is the order its LEAs' rows are found in, or empty.
    static QString wholeTableOrder(const QStringList& keys, bool bySchool);
    // Whether a set-wise group's working rows, once written, are the file's rows one for one.
    bool rowsAreTheFiles(const ImportRow& head, const QString& fileTable) const;
    void writeGroupSetWise(Group& g, const QVector<bool>& has, const QDateTime& importTime);
    void markImported(const Group& g);
    void resetDependentForms();
    void importSideTables();

    // A database's schema as the run reads it, each look-up made once: the copy's never changes,
    // and the working database's is read anew for the checks and for the write.
    class SchemaLookups {
    public:
        SchemaLookups() = default;
        void reset(tv::Connection* c) { *this = SchemaLookups(c); }
        QString table(const QString& name);
        QVector<tv::ColumnInfo> columns(const QString& table);
        QStringList primaryKey(const QString& table);
        QStringList tables();

    private:
        explicit SchemaLookups(tv::Connection* c) : m_c(c) {}
        tv::Connection& connection() const;
        tv::Connection* m_c = nullptr;
        QHash<QString, QString> m_tables;
        QHash<QString, QVector<tv::ColumnInfo>> m_columns;
        QHash<QString, QStringList> m_keys;
        QStringList m_all;
        bool m_allRead = false;
    };

    tv::Connection& m_working;
    mutable SchemaLookups m_workingSchema, m_fileSchema;
    Context m_ctx;
    QString m_password;
    QString m_refusal;
    std::unique_ptr<QTemporaryDir> m_temp;
    std::unique_ptr<tv::FileLock> m_tempLock;       // marks the private folder as in use
    std::unique_ptr<tv::Connection> m_file;
    std::unique_ptr<ReadPool> m_readers;            // connections of their own to the copy, while it is checked
    std::unique_ptr<DamageCheck> m_damage;          // the copy's damage check, on a thread of its own
    std::unique_ptr<LeaList> m_leas;                // the import rows as the set-wise statements read them
    bool m_damageTold = false;                      // the copy was found whole
    QHash<QString, TableSpan> m_spans;              // by table, read ahead by a reader thread
    QVector<ImportRow> m_rows;
    QVector<bool> m_hasRows;  // the file holds rows of the import row's LEA (groups certified together)
    QVector<QPair<qint32, int>> m_fileCertificates;  // and the certificate and count of those rows
    QSet<QString> m_rekeyed;  // upper file tables whose row keys were made anew for their days
    bool m_statusAsStored = false;  // the file's status rows hold their values as the import writes them
    bool m_wroteGroup = false;      // a group of this run has been written
    QHash<StatusKey, QVariantList> m_fileStatus;
    bool m_fileStatusRead = false;
    QHash<QString, QPair<int, QString>> m_forms;    // upper FORM_NAME -> form number, working table
    QHash<QString, QString> m_companionOf;          // upper child table -> upper parent form
    QHash<QString, TableScan> m_scans;              // upper file table -> what its rows' pass told
    QSet<qint64> m_servedCounties;
    QSet<QString> m_regionCodes;
    qint64 m_officeDistrict = -1;                   // county office district of a district's charged charters
    RuleLookups m_lookups;
    bool m_catalogueRead = false;
};
