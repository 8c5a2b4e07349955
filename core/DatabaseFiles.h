#pragma once

#include "platform/Connection.h"

#include <QFileInfoList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <stdexcept>

class QFile;

namespace tv {

// Why a database file could not be copied.
class DatabaseCopyError : public std::runtime_error {
public:
    enum class Stage {
        Copy,     // the source could not be read (missing, locked by another process, not a database)
        Replace,  // the finished copy could not take the target's place
        KeepOld,  // the file replaced could not be kept as it was asked to be: the target is as it was
    };
    DatabaseCopyError(Stage stage, const QString& reason, bool sourceDamaged = false);
    Stage stage() const { return m_stage; }
    QString reason() const { return m_reason; }
    // SQLite refused to read the source as damaged (a bad header, a cut tail): a verdict on the
    // source itself, not on the copy.
    bool sourceDamaged() const { return m_sourceDamaged; }

private:
    Stage m_stage;
    QString m_reason;
    bool m_sourceDamaged = false;
};

// Whose mode and group a copy into a file takes.
enum class CopyAccess {
    OfTarget,  // the file it replaces (a new file: the source's), as a file put in place of the database
    OfSource,  // the source's, whatever the file replaced had, as a copy kept of the database
};

// Copies the database file `source` to `target`, the file a link there leads to (the link stays
// a link). The copy is made in a temporary file beside the target; `prepare`, when given, runs on
// the copy inside one transaction; only then does the copy replace the target, in one step. Until
// that step the target is left as it was, so a refused or failed copy never loses it. The target
// is replaced under its claim (this process's, or one taken for the copy; refused when another
// copy of the program holds it), whole: its journal, write-ahead log and shared-memory files are
// removed first, so none of it is played back into the copy. The copy is made private and given
// the mode and group `access` says before a byte is written (createPrivateCopy). A target this
// process holds stays held, the copy claimed before it takes the target's place; into a target not
// there yet, the part file is claimed itself until it is in place. `keepOldAs`, when given, is the
// name the replaced file keeps (given by a hard link, or a rename where links are refused; copied,
// whole and on the disk, where it lies on another drive), its companions with it. Throws
// DatabaseCopyError (Stage::KeepOld where the replaced file could not be kept so, the target as it
// was), or what `prepare` throws. Answers whether the folder's new entry is on the disk too: false
// when the system did not confirm it, the copy having taken the target's place all the same (see
// unconfirmedReplacementText).
[[nodiscard]] bool copyDatabaseFile(const QString& source, const QString& target,
                                    const std::function<void(Connection& copy)>& prepare = {},
                                    const QString& keepOldAs = {}, CopyAccess access = CopyAccess::OfTarget);

// Opens `file` for writing as a copy of the database file `like`: when it is made it is readable
// and writable by this user alone, whatever the umask, and only then, before a byte is written, it
// is given the mode of `like`, and its group where this user may give it (where not, the group it
// got is given no access). False, with errno set, when it cannot be opened.
bool createPrivateCopy(QFile& file, const QString& like);

// Makes the folder `folder` (its parent being there) for copies of a database: open to this user
// alone when it is made, then given the mode and group of the folder `like` in the same way, so it
// is never more open than the database's own folder. Answers the system's error, 0 when made.
int createPrivateFolder(const QString& folder, const QString& like);

// Keeps the damaged database file `file` aside as `keptAs`, and its journal, write-ahead log and
// shared-memory files with it (as `keptAs` followed by their ending), the way copyDatabaseFile
// keeps a replaced file: nothing of them can then be played back into a file put in its place. The
// companions go first and the file last, each by a rename, or where `keptAs` lies on another drive
// or mount, by a copy made whole on the disk before the original is removed. Without `withFile`,
// the companions alone (where the file itself cannot leave its name). Empty when done, else why
// not, with everything where it was.
QString keepDamagedFileAside(const QString& file, const QString& keptAs, bool withFile = true);

// Tests stop the keeping aside of a file and its companions before a step when `stop` answers
// true, as a kill there would: nothing after it is done and nothing is put back. A step moves
// `from` to `to`, or with `to` empty, removes `from`, whose copy is made. An empty function lets
// every step run.
void setAsideStopHook(std::function<bool(const QString& from, const QString& to)> stop);

// The files of a folder as one listing read them, handed to every clean-up of a start that looks
// in that folder, so that each folder is read once.
struct FolderListing {
    QString folder;
    QFileInfoList files;
};
using FolderListings = QVector<FolderListing>;
// Reads the files of each folder named, once each.
FolderListings listFolders(const QStringList& folders);

// The files of `folder` whose names begin with `beginning`, tested before any pattern: the folders
// cleaned at every start hold many files of other names. Taken from `listed` where it holds the
// folder's listing, else read now.
QFileInfoList filesBeginningWith(const QString& folder, const QString& beginning, const FolderListings* listed = nullptr);

// Removes the temporary copies that copies into `target` left beside it when they were killed;
// only while this process holds the target's claim, or for a target that is not there, the claim
// of `onlyMaker`, whose holder alone makes copies into it: no copy into it can be under way then.
// Without either, of a target not there, the part files whose own claims (which copies into a
// missing file take) were left by copies that are gone, nobody being asked, and such claims left
// without their part. The target's folder is read from `listed` where it holds it. Answers how
// many files were removed.
int removeLeftCopies(const QString& target, const QString& onlyMaker = {}, const FolderListings* listed = nullptr);

// "the disk holding <folder> is full: the copy needs <size>, and <size> are free", the free space
// `free` (read now when negative).
QString fullDiskText(const QString& folder, qint64 needed, qint64 free = -1);

// Copies the database `source` byte for byte into the new file `destination`, under a read
// transaction, so no writer changes it meanwhile; a write-ahead log beside it is first emptied into
// it, and the copy is a plain file that needs none, made private and given the mode and group of
// `accessOf` (the source when empty) before a byte is written (createPrivateCopy). `meanwhile`,
// when given, runs on the written copy while the disk takes it; the copy is on the disk when this
// returns. Throws DatabaseCopyError (Stage::Copy) naming what failed, sourceDamaged where SQLite
// refused the source's own pages as damaged.
void backupDatabaseInto(const QString& source, const QString& destination, const std::function<void()>& meanwhile = {},
                        const QString& accessOf = {});

// Writes a folder's entries to the disk, so a file just given its name there keeps it through a
// power cut. False when the system reports a failure.
bool syncFolder(const QString& folder);

// What a user is told when a file has taken its new contents but its folder was not confirmed
// written to the disk.
QString unconfirmedReplacementText(const QString& target);

// Tests make every folder sync fail, as a disk that reports an error does.
void setFolderSyncRefused(bool refused);

} // namespace tv
