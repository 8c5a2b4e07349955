#pragma once

#include "core/DatabaseFiles.h"

#include <QString>

namespace tv {

// What copies of the program that were killed left beside the database and in its Backups folder,
// removed at the start once the database is held. Each clean-up reads the folders it looks in from
// `listed` where given (the start reads each folder once for all of them), else reads them itself.

// Removes the part files that backups of the database, and copies into it, left when the copy
// that made them was killed: only while this process holds the database's claim, which every
// maker of one holds until it is done, so none is under way. A damaged file kept aside, or its
// companions kept without it, is never removed here. Answers how many were removed.
int removeLeftPartFiles(const QString& databaseFile, const FolderListings* listed = nullptr);

// Removes what a Make permanent killed while it copied the working file to its permanent backup
// left: the part files of that copy (under the working file's claim where the backup is not there
// yet: only the working file's holder makes it), and where it is there, what
// removeLeftClaimAndCopies removes. Only while this process holds the working file's claim.
// Answers how many part files were removed.
int removeLeftPermanentCopies(const QString& workingFile, const FolderListings* listed = nullptr);

// Of a file beside the database that the program claims or copies into (its permanent backup, a
// reconciliation or forecasting file) whose lock file a killed copy left: takes its claim where no
// running copy holds it (nobody is asked), removes the part files of copies into it, and lets it
// go. Its lock file goes with it once the file passes the check owed after an unclean end, as the
// database's own does; else it stays, so the file's next opening checks it. Of such a file not
// there yet (the database itself too, where a killed start moved it aside), removes the lock file
// a copy that is gone left beside its name, and the part files whose own claims copies that are
// gone left (removeLeftCopies). Answers how many part files were removed.
int removeLeftClaimAndCopies(const QString& file, const FolderListings* listed = nullptr);

// The file a Make permanent makes permanent, remembered for the working file (in the settings)
// before it claims that file and forgotten once it has let it go: a Make permanent killed between
// the two leaves that file's claim wherever the file lies, and the next start lets it go.
void rememberPermanentSource(const QString& workingFile, const QString& chosenFile);
void forgetPermanentSource(const QString& workingFile);

// The database held now: what killed copies left goes, of its backups and restores, of Make
// permanent's copy beside it, and the claims of the reconciliation and forecasting files at their
// places (the reconciliation file's in any letter case, as the dialog takes it) and of the file a
// killed Make permanent was making permanent, the database's folder and its Backups folder each
// read once.
void removeWhatKilledCopiesLeft(const QString& database);

} // namespace tv
