#pragma once

#include "core/PrivateFolder.h"

#include <QString>
#include <QStringList>

namespace tvtest {

// What a test program's own folders are named by: its private folder in the temporary folder and
// the folders of the program tests beside the test programs.
inline const QString kTestFolderPrefix = QStringLiteral("tallyvane-tests-");

// A folder of a test's own, named by kTestFolderPrefix, `kind` and six letters inside `base`, held
// by its lock while it lives, as the program holds its private folders. A test program ended by
// force (ctest's time limit kills it) leaves it behind, with any immutable flag a test set inside
// (which keeps every removal out); the next test program's start finds its maker gone and takes it
// (removeFoldersOfGoneTests). One that ends as it should clears the flags itself as it goes.
class OwnFolder {
public:
    OwnFolder(const QString& base, const QString& kind = {});
    ~OwnFolder();
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
    bool isValid() const { return m_made.made(); }
    QString path() const;
    QString filePath(const QString& name) const;
    QString errorString() const { return m_made.fault; }

private:
    tv::PrivateFolder m_made;
};

// Removes the test folders in each of `bases` whose test program has gone, their immutable flags
// cleared first; a folder whose program still runs stays.
void removeFoldersOfGoneTests(const QStringList& bases);

// Clears the immutable and append-only flags of `path` and of everything under it (not across
// into other file systems mounted there).
void clearImmutable(const QString& path);

// A private folder named `prefix` and six letters, made and marked as the program makes its own,
// holding `file`, then left as a maker killed while it used it leaves it: its lock let go, the
// folder still there. Answers its path.
QString folderOfAGoneMaker(const QString& prefix, const QString& file = QStringLiteral("REZARA.db"));

// The mark the program writes into the lock file of a folder it made.
QByteArray privateFolderMark();

} // namespace tvtest
