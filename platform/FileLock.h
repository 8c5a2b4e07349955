#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace tv {

// An exclusive lock on a file that says "in use". On Unix it is the kernel's lock on the open
// file: it goes with the process however that ends, so no stale lock is ever judged, and
// nothing is written (or flushed to disk) to take it. Elsewhere Qt's lock file stands in.
class FileLock {
public:
    enum class Outcome { Taken, Held, Failed };
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock without waiting; makes the file unless `existingOnly`, where a missing
    // file fails.
    Outcome tryLock(bool existingOnly = false);
    bool isLocked() const;
    // Lets the lock go. The file stays: taken away while another had it open, that other could
    // lock a file nobody else sees.
    void unlock();

private:
    QString m_path;
    int m_fd = -1;
    std::unique_ptr<QLockFile> m_file;
};

} // namespace tv
