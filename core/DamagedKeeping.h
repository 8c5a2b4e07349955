#pragma once

#include "core/DatabaseBackup.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace tv {

// The damaged files kept aside in place of the database, newest first: in its Backups folder, and
// beside it in its own folder, where Backups could not take them.
QVector<BackupEntry> listDamagedFiles(const QString& databaseFile);

// A damaged database kept aside in its Backups folder.
struct KeptDamaged {
    QString path;           // "<folder>/Backups/REZARA damaged 2026-12-28 10-52.db", when kept
    QStringList companions; // its journal, write-ahead log and shared-memory files kept beside it
    QString besideBecause;  // why Backups could not take them, where they are kept in the file's own folder
    QString fault;          // why they could not be kept aside at all
    QString fileStays;      // why the file itself stays under its name, where its companions alone are kept
    QStringList left;       // of keepDamagedLeftAside: the remembered files still beside the name
    QStringList stopped;    // of keepDamagedLeftAside: those a stopped keeping aside kept without the file
    bool ofSoundFile = false;  // of keepDamagedLeftAside: the files kept were a sound file's unfinished change
    bool ofUnknownFile = false;  // of keepDamagedLeftAside: they were those of a file whose soundness was not known
};

// The names damaged files are kept aside under, each a set (the file with its journal, write-ahead
// log and shared-memory files, or these alone where the file could not leave its name), newest
// first, by the time their name gives: what the keeping rule counts and removes whole.
QVector<BackupEntry> listKeptSets(const QString& databaseFile);

// The rule by which kept sets go, in a user's words, for every message that names one kept.
QString keepingRuleText();

// Keeps the damaged database file aside in its Backups folder as "<name> damaged <time>.db", with
// its journal, write-ahead log and shared-memory files, under the file's claim, so a good copy put
// in its place takes nothing of them (keepDamagedFileAside); where Backups cannot take them
// (read-only, full, gone), by renames under that name in the file's own folder; where the file
// itself cannot leave its name, its companions alone. A set found without its file that a kill (or
// the file's own refusal to move) left unfinished is finished under its name, made whole; the part
// files a killed copy to another drive left go first (removeLeftPartFiles), and nothing kept is
// removed. The empty write-ahead log and fresh shared-memory file SQLite makes beside a file it
// merely reads are never kept as a set of their own: where the file cannot leave its name, or its
// companions were kept at an earlier start, they go, and the set kept then is the one named (the
// file joins it once it can move). Refused while another copy of the program holds the file.
KeptDamaged keepDamagedAside(const QString& databaseFile);

// Where the damaged file stays under its name (its folder or the file itself read-only, or its
// soundness not known), remembers in the program's settings, for that database path (each path
// has a record of its own), the file and the journal, write-ahead log and shared-memory files
// beside it as they are now: the next start checks the file whole while it is still there
// (damagedLeftUnder), and keeps those files from any other file put under its name. False when the
// settings cannot be written (unrememberedText says what then).
bool rememberDamagedLeft(const QString& databaseFile);
// The same record of a file whose soundness could not be read (no private copy of it could be
// made): it is guarded as a damaged one is, and told as what it is.
bool rememberUnknownLeft(const QString& databaseFile);
// The record goes: the file passed its check whole, or nothing of it is left.
void forgetDamagedLeft(const QString& databaseFile);
// The twin record of a sound file that could not be written with an unfinished change beside it
// (its hot journal or write-ahead log): the file itself, once it can be written, finishes that
// change as any start does; any other file put under its name, or none, has those files kept
// aside first (keepDamagedLeftAside), so that nothing of them is played into it. False when the
// settings cannot be written.
bool rememberUnfinishedLeft(const QString& databaseFile);
// That record goes: the file opened, its change finished.
void forgetUnfinishedLeft(const QString& databaseFile);
// Whether the file under the name is the one remembered as damaged (or of unknown soundness).
bool damagedLeftUnder(const QString& databaseFile);
// Whether it is remembered as one whose soundness could not be read.
bool unknownLeftUnder(const QString& databaseFile);
// What the user is told where the record cannot be written: with `companionsStay` that the files
// beside the damaged file (or, without `ofDamagedFile`, the sound file whose unfinished change they
// hold) must be moved away with it before a good copy takes its place; else that the file is not to
// be worked in again.
QString unrememberedText(bool companionsStay, bool ofDamagedFile = true);

// Before the database is opened or made: where the files remembered as a damaged file's lie beside
// its name while another file, or none, is under it (a good copy put there first, the damaged
// file removed), keeps them aside as keepDamagedAside keeps a damaged file's, so that nothing of
// them is played into that file; `fault` says why they could not be, `left` names them. So too
// the files recorded as a sound file's unfinished change (rememberUnfinishedLeft), `ofSoundFile`
// then set, the damaged file's record going first. While the
// damaged file itself is still there the damaged road takes it; once none of them is left the
// record goes, and `stopped` names what a keeping aside stopped (killed) before the file itself
// went had kept without it: that set cannot be made whole now, and stays as it is.
KeptDamaged keepDamagedLeftAside(const QString& databaseFile);

} // namespace tv
