#include "core/clsMyAdoUtils.h"

#include "core/DamagedKeeping.h"
#include "core/DatabaseCheck.h"
#include "core/clsGlobalParam.h"
#include "core/clsTableCols.h"
#include "core/frmWait.h"

#include <QApplication>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>

std::unique_ptr<clsMyAdoUtils> gAdoUtils;
QString gConnectionString;

namespace {
const QString kDataSource = QStringLiteral("Data Source=");
}

QString makeConnectionString(const QString& path)
{
    return kDataSource + path;
}

QString dataSourceOf(const QString& connectionString)
{
    const int at = int(connectionString.indexOf(kDataSource, 0, Qt::CaseInsensitive));
    if (at < 0)
        return connectionString;
    return connectionString.mid(at + kDataSource.size()).section(';', 0, 0);
}

std::function<QString()>& clsMyAdoUtils::defaultDatabaseFile()
{
    static std::function<QString()> provider = [] { return gGlobalParam.MDBFile(); };
    return provider;
}

clsMyAdoUtils::clsMyAdoUtils(const QString& databaseFile, const QString& named)
{
    QString path = databaseFile;
    if (path.isEmpty() && defaultDatabaseFile())
        path = defaultDatabaseFile()();
    m_named = named.isEmpty() ? path : named;
    // The connection, its journal and the claim all work on the file a link leads to.
    if (!path.isEmpty())
        path = tv::resolvedDatabaseFile(path);
    ConnectionString = makeConnectionString(path);
    m_connection.setPath(path);
    gConnectionString = ConnectionString;
}

tv::Connection& clsMyAdoUtils::Conn()
{
    if (!m_connection.isOpen())
        OpenConn();
    return m_connection;
}

void clsMyAdoUtils::OpenConn()
{
    m_connection.close();
    const QString path = dataSourceOf(ConnectionString);
    // Another running copy is named before anything else is tried on its file.
    std::shared_ptr<tv::DatabaseLock> lock;
    QString lockFailure;
    const std::optional<tv::DatabaseHolder> takeOver = std::exchange(m_takeOver, std::nullopt);
    const auto inUse = [&path](const tv::DatabaseHolder& holder) {
        tv::DatabaseCheck held;
        held.fault = tv::DatabaseFault::InUse;
        held.path = path;
        held.holder = holder;
        return tv::DatabaseFileError(held);
    };
    if (m_holdsDatabase) {
        std::optional<tv::DatabaseHolder> holder;
        lock = tv::DatabaseLock::acquire(path, &holder, &lockFailure, takeOver);
        if (holder)
            throw inUse(*holder);
    }
    // Refused before work starts, so a damaged or locked file never takes saves that "succeed".
    // The whole file is read only when the copy that held it last did not end normally.
    // So is a file an earlier start found damaged where it could not leave its name, while it is
    // still there.
    tv::DatabaseCheckOptions options;
    const bool uncleanEnd = lock && lock->uncheckedSinceUncleanEnd();
    const bool foundDamaged = tv::damagedLeftUnder(path);
    options.fullCheck = uncleanEnd || foundDamaged;
    options.foundDamaged = foundDamaged;
    // Every check that reads the whole file shows how far it has come: without either reason, only
    // that of a file that cannot be written with a change beside it reads so far.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const QString why = uncleanEnd ? QStringLiteral("The program did not end normally last time.")
                            : foundDamaged && tv::unknownLeftUnder(path)
                                ? QStringLiteral("Whether the database is damaged could not be checked at an earlier start.")
                            : foundDamaged ? QStringLiteral("The database was found damaged at an earlier start.")
                                           : QStringLiteral("The database cannot be written where it is, and it has "
                                                            "an unfinished change beside it.");
        options.progress = [path, why](int percent) {
            tv::ShowWaitMsg(QStringLiteral("%1\nChecking the database\n%2\n%3 %")
                                .arg(why, QDir::toNativeSeparators(path))
                                .arg(percent));
        };
    }
    bool checkShown = false;
    if (options.progress)
        options.progress = [shown = options.progress, &checkShown](int percent) {
            checkShown = true;
            shown(percent);
        };
    const tv::DatabaseCheck check = tv::openCheckedDatabase(m_connection, path, options);
    if (checkShown)
        tv::ShowWaitMsg(QString());
    // In a read-only folder a lock file left there is named with who left it, by the claim's own words.
    // A change left unfinished beside the file is told before it.
    const bool lockLeftInReadOnlyFolder = m_holdsDatabase && !lock && check.fault == tv::DatabaseFault::ReadOnlyFolder
                                          && check.unfinished.isEmpty()
                                          && QFileInfo::exists(tv::DatabaseLock::lockFileOf(path));
    if (!check.ok() && !lockLeftInReadOnlyFolder)
        throw tv::DatabaseFileError(check);
    if (uncleanEnd)
        lock->markChecked();
    if (foundDamaged)
        tv::forgetDamagedLeft(path);
    if (m_holdsDatabase && !lock) {
        m_connection.close();
        throw tv::DbError(QStringLiteral("The database %1 cannot be used: %2.")
                              .arg(QDir::toNativeSeparators(path), lockFailure));
    }
    // The first file held is the working database: every mode returns to it, so it stays held
    // while another file is open.
    if (lock && !m_home) {
        m_home = lock;
        m_homeNamed = m_named;
    }
    if (lock)
        m_lock = std::move(lock);
}

void clsMyAdoUtils::CloseConn()
{
    m_connection.close();
}

void closeSharedConnection()
{
    if (gAdoUtils)
        gAdoUtils->CloseConn();
    gAdoUtils.reset();
}

clsMyAdoUtils& makeSharedAdoUtils(const QString& databaseFile, const QString& named)
{
    gAdoUtils = std::make_unique<clsMyAdoUtils>(databaseFile, named);
    return *gAdoUtils;
}

clsMyAdoUtils* sharedAdoUtils()
{
    return gAdoUtils.get();
}

void clsMyAdoUtils::ResetMDBFile(QString& path)
{
    if (path.isEmpty() && defaultDatabaseFile())
        path = defaultDatabaseFile()();
    m_named = path;
    if (!path.isEmpty())
        path = tv::resolvedDatabaseFile(path);
    m_connection.close();
    ConnectionString = makeConnectionString(path);
    m_connection.setPath(path);
}

QString clsMyAdoUtils::databaseFile() const
{
    return dataSourceOf(ConnectionString);
}

tv::Recordset clsMyAdoUtils::getNewRecordSet(const QString& sql, const QVariantList& params)
{
    return tv::Recordset::open(Conn(), sql, params, /*live=*/true);
}

clsMyCollection clsMyAdoUtils::getTables()
{
    clsMyCollection out;
    for (const QString& t : Conn().tables())
        out.Add(t);
    return out;
}

clsMyCollection clsMyAdoUtils::getFields(const QString& table)
{
    return clsTableCols(&Conn()).getCols(table);
}

clsMyCollection clsMyAdoUtils::getPKFields(const QString& table)
{
    return clsTableCols(&Conn()).getPKeys(table);
}

namespace {
QString typeClass(tv::FieldType type)
{
    switch (type) {
    case tv::FieldType::Integer:
    case tv::FieldType::Double:
    case tv::FieldType::Currency:
        return QStringLiteral("NUMBER");
    case tv::FieldType::Date:
        return QStringLiteral("DATE");
    case tv::FieldType::Text:
    case tv::FieldType::Memo:
        return QStringLiteral("STRING");
    default:
        return QStringLiteral("OTHER");
    }
}
} // namespace

QString clsMyAdoUtils::getFieldDataType(const QString& table, const QString& column)
{
    if (table.isEmpty() || column.isEmpty())
        return QStringLiteral("NA");
    for (const tv::ColumnInfo& c : Conn().columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return typeClass(tv::fieldTypeFromDeclared(c.declaredType));
    return QStringLiteral("OTHER");
}

QString clsMyAdoUtils::getFieldDataTypeNew(const tv::FieldInfo& field)
{
    return typeClass(field.type);
}

QVariant clsMyAdoUtils::Dlookup(const QString& column, const QString& table, const tv::Conditions& condition)
{
    tv::Connection& c = Conn();
    const QString stored = c.canonicalTable(table);
    if (stored.isEmpty())
        throw tv::DbError(QStringLiteral("The table %1 does not exist.").arg(table));
    const QString prefix = column.left(9).trimmed().toUpper();
    if (!prefix.isEmpty() && prefix != QLatin1String("DISTINCT") && prefix != QLatin1String("ALL"))
        throw tv::DbError(QStringLiteral("The look-up prefix %1 is not allowed.").arg(prefix));
    const QString fieldName = column.mid(9).trimmed();
    QString storedColumn;
    for (const tv::ColumnInfo& info : c.columns(stored))
        if (info.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            storedColumn = info.name;
    if (storedColumn.isEmpty())
        throw tv::DbError(QStringLiteral("The table %1 has no column %2.").arg(stored, fieldName));
    QVariantList params;
    const QString sql = QStringLiteral("SELECT %1 %2 FROM %3").arg(prefix, tv::quoteIdentifier(storedColumn),
                                                                  tv::quoteIdentifier(stored)) +
                        tv::whereClause(c, stored, condition, params);
    tv::Recordset rs = c.query(sql, params);
    if (rs.eof())
        return QVariant();
    return rs.value(0);
}

namespace tv {
Connection& sharedConnection()
{
    if (!gAdoUtils)
        throw DbError(QStringLiteral("The database connection has not been opened."));
    return gAdoUtils->Conn();
}
} // namespace tv
