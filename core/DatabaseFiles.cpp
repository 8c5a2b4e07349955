#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
#include "core/FileAccess.h"
#include "core/SqliteHandle.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <optional>
#include <filesystem>
#include <sqlite3.h>
#include <cerrno>
#include <cstring>
#include <system_error>
#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <io.h>
#endif

namespace tv {

namespace {

using Handle = SqliteHandle;

// How much of the file one read moves.
constexpr qint64 kChunkBytes = qint64(1) << 20;

DatabaseCopyError copyError(const QString& why)
{
    return DatabaseCopyError(DatabaseCopyError::Stage::Copy, why);
}

// SQLite's refusal to read the source: as damaged, that is a verdict on the source.
DatabaseCopyError sourceError(const Handle& db, int rc)
{
    return DatabaseCopyError(DatabaseCopyError::Stage::Copy, db.error(),
                             refusalKind(sqlite3_extended_errcode(db.get())) == DbError::Kind::Damaged
                                 || refusalKind(rc) == DbError::Kind::Damaged);
}

void run(const Handle& db, const char* sql)
{
    if (const int rc = sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        throw sourceError(db, rc);
}

// Why the copy `to` could not be written, the system's error `error` telling: a full disk is
// named, with what the copy of `needed` bytes takes and what was free before it was begun
// (`freeBefore`; read now when it is negative, as before anything is written).
QString writeFault(const QFile& to, int error, qint64 needed, qint64 freeBefore = -1)
{
    const QString folder = QFileInfo(to.fileName()).absolutePath();
    const qint64 free = freeBefore >= 0 ? freeBefore : QStorageInfo(folder).bytesAvailable();
    if (error == ENOSPC || error == EDQUOT || error == EFBIG || (error == 0 && free >= 0 && free < needed))
        return fullDiskText(folder, needed, free);
    return error ? QString::fromLocal8Bit(std::strerror(error)) : to.errorString();
}

// The bytes of the database file `source` into `to`, under a read transaction: no writer changes
// the file until they are all read. `freeBefore`: what the disk had free before the copy began.
void copyBytes(const QString& source, QFile& to, qint64 freeBefore)
{
    // Written to only where a write-ahead log beside the file must first be emptied into it.
    Handle from(source, SQLITE_OPEN_READWRITE);
    if (!from.ok())
        throw copyError(from.error());
    // Reads the file's header and opens its log, if it keeps one, but not its schema.
    run(from, "PRAGMA schema_version");
    int logged = -1;
    int moved = -1;
    if (const int rc = sqlite3_wal_checkpoint_v2(from.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, &logged, &moved);
        rc != SQLITE_OK)
        throw sourceError(from, rc);
    run(from, "BEGIN");
    run(from, "PRAGMA schema_version");
    // A log written to since it was emptied holds what the file does not.
    if (logged >= 0
        && QFileInfo(QFile::decodeName(sqlite3_filename_wal(sqlite3_db_filename(from.get(), "main")))).size() > 0)
        throw copyError(QStringLiteral("The database was written to while it was being copied."));
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(from.get(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        throw copyError(from.error());
    QByteArray chunk(int(std::min(kChunkBytes, std::max<sqlite3_int64>(size, 1))), Qt::Uninitialized);
    for (qint64 at = 0; at < size;) {
        const int bytes = int(std::min<qint64>(chunk.size(), size - at));
        // Read below SQLite's pages: a read that fails here says nothing of what they hold.
        if (const int rc = file->pMethods->xRead(file, chunk.data(), bytes, at); rc != SQLITE_OK)
            throw copyError(QString::fromUtf8(sqlite3_errstr(rc)));
        // The copy's header says it keeps no log: it is a plain file of its own.
        if (at == 0 && bytes > 19 && chunk[18] == 2 && chunk[19] == 2)
            chunk[18] = chunk[19] = 1;
        if (to.write(chunk.constData(), bytes) != bytes)
            throw copyError(writeFault(to, errno, size, freeBefore));
        at += bytes;
    }
}

bool syncFile(QFile& file)
{
#if defined(Q_OS_UNIX)
    return ::fsync(file.handle()) == 0;
#else
    return ::_commit(file.handle()) == 0;
#endif
}

} // namespace

bool createPrivateCopy(QFile& file, const QString& like)
{
    // Whatever the umask: the open makes it for this user alone.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
#if defined(Q_OS_UNIX)
    giveAccessOf(like, file.handle(), 0666, S_IRUSR | S_IWUSR);
#else
    Q_UNUSED(like);
#endif
    return true;
}

int createPrivateFolder(const QString& folder, const QString& like)
{
#if defined(Q_OS_UNIX)
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), S_IRWXU) != 0)
        return errno;
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    giveAccessOf(like, fd, 07777, S_IRWXU);
    ::close(fd);
    return 0;
#else
    Q_UNUSED(like);
    return QDir().mkdir(folder) ? 0 : EACCES;
#endif
}

void backupDatabaseInto(const QString& source, const QString& destination, const std::function<void()>& meanwhile,
                        const QString& accessOf)
{
    if (!QFileInfo(source).isFile())
        throw copyError(QStringLiteral("The file does not exist."));
    // Read before the copy takes any of it.
    const qint64 freeBefore = QStorageInfo(QFileInfo(destination).absolutePath()).bytesAvailable();
    QFile to(destination);
    if (!createPrivateCopy(to, accessOf.isEmpty() ? source : accessOf))
        throw copyError(writeFault(to, errno, QFileInfo(source).size(), freeBefore));
    copyBytes(source, to, freeBefore);
#if defined(Q_OS_LINUX)
    // The disk writes the copy while `meanwhile` runs.
    ::sync_file_range(to.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    if (meanwhile)
        meanwhile();
    if (!syncFile(to))
        throw copyError(writeFault(to, errno, QFileInfo(source).size(), freeBefore));
}

namespace {

QString sizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024)
        return QStringLiteral("%1 MB").arg(double(bytes) / (1024.0 * 1024.0), 0, 'f', 1);
    return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
}

} // namespace

QString fullDiskText(const QString& folder, qint64 needed, qint64 free)
{
    if (free < 0) {
        const QStorageInfo disk(folder);
        free = disk.isValid() ? disk.bytesAvailable() : -1;
    }
    const QString freeText = free >= 0 ? QStringLiteral(", and %1 are free").arg(sizeText(free)) : QString();
    return QStringLiteral("the disk holding %1 is full: the copy needs %2%3")
        .arg(QDir::toNativeSeparators(folder), sizeText(needed), freeText);
}

namespace {

bool& folderSyncRefused()
{
    static bool refused = false;
    return refused;
}

} // namespace

void setFolderSyncRefused(bool refused)
{
    folderSyncRefused() = refused;
}

QString unconfirmedReplacementText(const QString& target)
{
    return QStringLiteral("%1 now holds its new contents, but the system did not confirm that its folder is written "
                          "to the disk: a power cut before it is could bring back the file as it was.")
        .arg(QDir::toNativeSeparators(target));
}

bool syncFolder(const QString& folder)
{
    if (folderSyncRefused())
        return false;
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#else
    // Windows writes a rename's folder entry through on its own.
    Q_UNUSED(folder);
    return true;
#endif
}

DatabaseCopyError::DatabaseCopyError(Stage stage, const QString& reason, bool sourceDamaged)
    : std::runtime_error(reason.toStdString()), m_stage(stage), m_reason(reason), m_sourceDamaged(sourceDamaged)
{
}

namespace {

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString systemText(const std::error_code& error)
{
    return QString::fromLocal8Bit(error.message().c_str());
}

// SQLite's files beside a database: a journal left there would be played back into whatever file
// takes the name next.
const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

// How a file is moved aside.
enum class AsideBy {
    Link,            // a hard link, so its own name stays until a copy takes it; a rename where links are refused
    Rename,          // a rename: its own name is free afterwards
    CompanionsOnly,  // only its journal, write-ahead log and shared-memory files move
};

// Tests stop keepAside before a step, as a kill there would: nothing after it is done and nothing
// is put back.
std::function<bool(const QString& from, const QString& to)>& asideStopHook()
{
    static std::function<bool(const QString&, const QString&)> hook;
    return hook;
}

// Copies the file `from` whole to `to` on another drive, as `from` is (its mode and group): written
// under a part name, on the disk, and only then given its name. Empty when done, else why not,
// with nothing left under either name.
QString copyAcrossDrives(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 could not be read: %2").arg(QDir::toNativeSeparators(from), source.errorString());
    const QString partPath = to + QStringLiteral(".part");
    const qint64 freeBefore = QStorageInfo(QFileInfo(to).absolutePath()).bytesAvailable();
    QFile part(partPath);
    const auto fail = [&](const QString& why) {
        part.close();
        QFile::remove(partPath);
        return QStringLiteral("%1 could not be copied to %2: %3")
            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), why);
    };
    if (!createPrivateCopy(part, from))
        return fail(writeFault(part, errno, source.size(), freeBefore));
    QByteArray chunk(int(std::min(kChunkBytes, std::max<qint64>(source.size(), 1))), Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(chunk.data(), chunk.size());
        if (read < 0)
            return fail(source.errorString());
        if (read == 0)
            break;
        if (part.write(chunk.constData(), read) != read)
            return fail(writeFault(part, errno, source.size(), freeBefore));
    }
    if (!syncFile(part))
        return fail(writeFault(part, errno, source.size(), freeBefore));
    part.close();
    std::error_code error;
    std::filesystem::rename(nativePath(partPath), nativePath(to), error);
    if (error)
        return fail(systemText(error));
    return {};
}

// What keepAside did, step by step, to put it back.
struct Aside {
    enum class How { Renamed, Linked, Copied };
    struct Step {
        QString from;
        QString to;
        How how = How::Renamed;
        QString waiting;  // a copied original waits here, beside its own name, until it may go
    };
    QVector<Step> steps;

    void undo() const
    {
        std::error_code back;
        for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
            if (step->how == How::Renamed) {
                std::filesystem::rename(nativePath(step->to), nativePath(step->from), back);
                continue;
            }
            if (!step->waiting.isEmpty())
                std::filesystem::rename(nativePath(step->waiting), nativePath(step->from), back);
            // A copy whose original is gone is the only one left: it stays.
            if (step->how == How::Linked || QFileInfo::exists(step->from))
                std::filesystem::remove(nativePath(step->to), back);
        }
    }
    // The names the companions wait under beside the file, where they are not kept aside with it.
    QStringList waitingBeside(bool keeping) const
    {
        QStringList out;
        for (const Step& step : steps) {
            if (!step.waiting.isEmpty())
                out << step.waiting;
            else if (!keeping && step.how == How::Renamed)
                out << step.to;
        }
        return out;
    }
};

// Moves the database file `file` aside as `keptAs`, and its journal, write-ahead log and
// shared-memory files with it, as `keptAs` followed by their own ending: left under the file's
// name, they would be played back into whatever file takes that name next. The companions go
// first and the file last, so a stop between leaves no journal beside a name with no file. Where
// no rename reaches `keptAs` (another drive or mount), each is copied there whole and on the disk,
// and only then does its original leave: removed, or with `waitAs` (where the file's own name
// stays until a copy takes it) renamed beside it as `waitAs` followed by its ending. Empty when
// done, else why not, with everything put back.
QString keepAside(const QString& file, const QString& keptAs, AsideBy by, Aside* done, const QString& waitAs = {})
{
    QVector<QPair<QString, QString>> moves;
    for (const char* companion : kCompanions)
        if (QFileInfo::exists(file + QLatin1String(companion)))
            moves.append({file + QLatin1String(companion), keptAs + QLatin1String(companion)});
    if (by != AsideBy::CompanionsOnly)
        moves.append({file, keptAs});
    bool copied = false;
    for (const auto& [from, to] : std::as_const(moves)) {
        const bool isFile = from == file;
        std::error_code error;
        if (asideStopHook() && asideStopHook()(from, to))
            return QStringLiteral("Stopped before %1 was moved aside.").arg(QDir::toNativeSeparators(from));
        if (isFile && by == AsideBy::Link) {
            std::filesystem::create_hard_link(nativePath(from), nativePath(to), error);
            if (!error) {
                done->steps.append({from, to, Aside::How::Linked, {}});
                continue;
            }
            error.clear();
        }
        std::filesystem::rename(nativePath(from), nativePath(to), error);
        if (!error) {
            done->steps.append({from, to, Aside::How::Renamed, {}});
            continue;
        }
        if (error != std::errc::cross_device_link) {
            done->undo();
            return QStringLiteral("%1 could not be moved aside as %2: %3")
                .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to), systemText(error));
        }
        if (const QString fault = copyAcrossDrives(from, to); !fault.isEmpty()) {
            done->undo();
            return fault;
        }
        copied = true;
        done->steps.append({from, to, Aside::How::Copied, {}});
    }
    if (!copied)
        return {};
    syncFolder(QFileInfo(keptAs).absolutePath());
    // Every copy is whole on the disk: the originals leave, companions first.
    for (Aside::Step& step : done->steps) {
        if (step.how != Aside::How::Copied || (by == AsideBy::Link && step.from == file))
            continue;
        if (asideStopHook() && asideStopHook()(step.from, {}))
            return QStringLiteral("Stopped before %1 was removed.").arg(QDir::toNativeSeparators(step.from));
        std::error_code error;
        if (waitAs.isEmpty()) {
            std::filesystem::remove(nativePath(step.from), error);
        } else {
            const QString waiting = waitAs + step.from.mid(file.size());
            std::filesystem::rename(nativePath(step.from), nativePath(waiting), error);
            if (!error)
                step.waiting = waiting;
        }
        if (error) {
            done->undo();
            return QStringLiteral("%1 could not be moved aside: %2").arg(QDir::toNativeSeparators(step.from), systemText(error));
        }
    }
    return {};
}

} // namespace

void setAsideStopHook(std::function<bool(const QString& from, const QString& to)> hook)
{
    asideStopHook() = std::move(hook);
}

FolderListings listFolders(const QStringList& folders)
{
    FolderListings out;
    for (const QString& folder : folders) {
        const QString clean = QDir::cleanPath(folder);
        if (std::any_of(out.cbegin(), out.cend(), [&](const FolderListing& l) { return l.folder == clean; }))
            continue;
        FolderListing listing{clean, {}};
        for (QDirIterator it(clean, QDir::Files | QDir::Hidden | QDir::System); it.hasNext();) {
            it.next();
            listing.files << it.fileInfo();
        }
        out << listing;
    }
    return out;
}

QFileInfoList filesBeginningWith(const QString& folder, const QString& beginning, const FolderListings* listed)
{
    const QString clean = QDir::cleanPath(folder);
    const FolderListing* listing = nullptr;
    if (listed)
        for (const FolderListing& l : *listed)
            if (l.folder == clean)
                listing = &l;
    const FolderListings readNow = listing ? FolderListings{} : listFolders({clean});
    QFileInfoList out;
    for (const QFileInfo& file : listing ? listing->files : readNow.first().files)
        if (file.fileName().startsWith(beginning))
            out << file;
    return out;
}

int removeLeftCopies(const QString& target, const QString& onlyMaker, const FolderListings* listed)
{
    const QFileInfo info(resolvedDatabaseFile(target));
    const bool missing = !info.exists();
    const bool proven = DatabaseLock::heldHere(info.filePath())
                        || (missing && !onlyMaker.isEmpty() && DatabaseLock::heldHere(onlyMaker));
    // Into a file not there yet, each copy claims its own part file: one whose claim a copy that is
    // gone left is nobody's.
    if (!proven && !missing)
        return 0;
    // What follows the target's name.
    static const QRegularExpression left(
        QStringLiteral("^\\.[A-Za-z0-9]{6}\\.part(\\.replaced-(journal|wal|shm)|\\.lock(\\..+)?)?$"));
    const QString lockEnding = QStringLiteral(".lock");
    const qsizetype named = info.fileName().size();
    int removed = 0;
    for (const QFileInfo& file : filesBeginningWith(info.absolutePath(), info.fileName() + QLatin1Char('.'), listed)) {
        const QString path = file.absoluteFilePath();
        if (!left.match(QStringView(file.fileName()).mid(named)).hasMatch() || DatabaseLock::heldHere(path))
            continue;
        if (proven) {
            // The part files, and their claims with what killed claims left beside them.
            removed += QFile::remove(path) ? 1 : 0;
        } else if (path.endsWith(lockEnding)) {
            // The claim of a part file put in place or removed, left by a copy that is gone.
            const QString part = path.chopped(lockEnding.size());
            if (!QFileInfo::exists(part) && !DatabaseLock::heldByAnother(part))
                QFile::remove(path);
        } else if (path.endsWith(QLatin1String(".part")) && QFileInfo::exists(DatabaseLock::lockFileOf(path))) {
            std::optional<DatabaseHolder> holder;
            if (const std::shared_ptr<DatabaseLock> claim = DatabaseLock::acquire(path, &holder)) {
                // Its claim goes with it.
                claim->markChecked();
                removed += QFile::remove(path) ? 1 : 0;
            }
        }
    }
    return removed;
}

QString keepDamagedFileAside(const QString& file, const QString& keptAs, bool withFile)
{
    Aside aside;
    if (QString fault = keepAside(file, keptAs, withFile ? AsideBy::Rename : AsideBy::CompanionsOnly, &aside);
        !fault.isEmpty())
        return fault;
    syncFolder(QFileInfo(keptAs).absolutePath());
    syncFolder(QFileInfo(file).absolutePath());
    return {};
}

bool copyDatabaseFile(const QString& source, const QString& target,
                      const std::function<void(Connection& copy)>& prepare, const QString& keepOldAs, CopyAccess access)
{
    // The file a link leads to takes the copy; the link stays a link.
    const QString targetPath = resolvedDatabaseFile(target);
    const QFileInfo targetInfo(targetPath);
    if (!QDir().mkpath(targetInfo.absolutePath()))
        throw DatabaseCopyError(DatabaseCopyError::Stage::Replace,
                                QStringLiteral("The folder %1 cannot be made.").arg(targetInfo.absolutePath()));
    // The file is replaced under its claim: no copy of the program has it open meanwhile, and the
    // part files of copies that were killed while they made one are theirs no longer.
    std::shared_ptr<DatabaseLock> held = DatabaseLock::heldHere(targetPath);
    if (!held && targetInfo.exists()) {
        std::optional<DatabaseHolder> holder;
        QString failure;
        held = DatabaseLock::acquire(targetPath, &holder, &failure);
        if (!held)
            throw DatabaseCopyError(DatabaseCopyError::Stage::Replace,
                                    holder ? databaseInUseText(targetPath, *holder)
                                           : QStringLiteral("The database %1 cannot be used: %2.")
                                                 .arg(QDir::toNativeSeparators(targetPath), failure));
        // Taken for the copy alone: no check of the file is owed by it.
        held->markChecked();
    }
    removeLeftCopies(targetPath);
    QTemporaryFile part(targetPath + QStringLiteral(".XXXXXX.part"));
    if (!part.open())
        throw DatabaseCopyError(DatabaseCopyError::Stage::Replace, writeFault(part, errno, QFileInfo(source).size()));
    const QString partPath = part.fileName();
    part.close();
    // Into a file not there yet no claim covers the copy: its part file is claimed itself, so that
    // a later copy tells it from one a killed copy left.
    std::shared_ptr<DatabaseLock> partClaim;
    if (!held) {
        std::optional<DatabaseHolder> nobody;
        partClaim = DatabaseLock::acquire(partPath, &nobody);
        if (partClaim)
            partClaim->markChecked();
    }

    // Everyone who could open the file replaced opens the copy, and nobody else.
    backupDatabaseInto(source, partPath, {},
                       access == CopyAccess::OfTarget && targetInfo.exists() ? targetPath : source);
    if (prepare) {
        Connection copy(partPath);
        copy.open();
        Transaction transaction(copy);
        prepare(copy);
        transaction.commit();
    }

    const bool keeping = !keepOldAs.isEmpty() && targetInfo.exists();
    // A file this copy holds stays held through the swap: its replacement is claimed first.
    if (held && !held->replacementReady(partPath))
        throw DatabaseCopyError(DatabaseCopyError::Stage::Replace,
                                QStringLiteral("The copy could not be claimed for this program."));
    const auto refuse = [&](const QString& why) {
        if (held)
            held->replaced(false);
        return DatabaseCopyError(keeping ? DatabaseCopyError::Stage::KeepOld : DatabaseCopyError::Stage::Replace, why);
    };
    // Kept aside by a second name, so the database's own name never goes missing; where the drive
    // refuses hard links, moved aside just before the copy takes its place. The file replaced goes
    // whole: none of its journal is played back into the copy. Its journal files go with it where
    // it is kept aside (they may hold what it lacks), else beside the part file until the copy is
    // in place (on another drive, they are copied there and wait beside the part file); on a
    // failure everything goes back.
    const QString waiting = partPath + QStringLiteral(".replaced");
    Aside aside;
    if (const QString fault = keepAside(targetPath, keeping ? keepOldAs : waiting,
                                        keeping ? AsideBy::Link : AsideBy::CompanionsOnly, &aside, waiting);
        !fault.isEmpty())
        throw refuse(fault);
    std::error_code error;
    std::filesystem::rename(nativePath(partPath), nativePath(targetPath), error);
    if (error)
        aside.undo();
    if (held)
        held->replaced(!error);
    if (error)
        throw DatabaseCopyError(DatabaseCopyError::Stage::Replace, systemText(error));
    // The file in its place now is a whole copy: nothing of the one replaced is left to check.
    if (held)
        held->markChecked();
    for (const QString& left : aside.waitingBeside(keeping)) {
        std::error_code gone;
        std::filesystem::remove(nativePath(left), gone);
    }
    // The rename is the folder's change: it survives a power cut once the folder is written.
    bool synced = syncFolder(targetInfo.absolutePath());
    if (!keepOldAs.isEmpty())
        synced = syncFolder(QFileInfo(keepOldAs).absolutePath()) && synced;
    return synced;
}

} // namespace tv
