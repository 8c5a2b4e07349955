#pragma once

#include "core/PrivateFolder.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace tv {
class Connection;
}

namespace tv::import {

// What a refusal says of an exchange file whose database is damaged, with the database's words:
// that nothing of it was taken, and who gives a sound copy.
QString damagedFileText(const QString& words);

// The chosen exchange file unsealed into a private folder of its own: the file itself is only
// read. The folder is marked in use (a lock held on its lock file) before anything else is
// written in it, so that a start's removal of stale folders never takes a live run's copy. The
// copy goes with its folder when this goes.
class PrivateCopy {
public:
    // No private folder could be made or marked.
    struct CannotCopy : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Makes the folder and unseals the file into it. Throws CannotCopy, or a Refusal when the
    // file does not unseal or its database is damaged. `made` runs once the folder exists, before
    // its lock is in place (tests race a stale-folder removal there).
    PrivateCopy(const QString& chosenFile, const QString& password, const std::function<void()>& made = {});
    ~PrivateCopy();
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    // The copy, opened for the checks' reading (and the one mending of the logon rules).
    Connection& file() { return *m_file; }
    QString path() const;

    // Attaches the copy to `working` as tv_file, read-only: a write transaction there takes no
    // lock on it. Detached again when this goes.
    void attachTo(Connection& working);

    // Removes the private folders of runs that ended without tidying up.
    static void removeStaleCopies();

private:
    PrivateFolder m_folder;
    std::unique_ptr<Connection> m_file;
    Connection* m_attachedTo = nullptr;
};

} // namespace tv::import
