#pragma once

#include <QString>
#include <sys/resource.h>

namespace tvtest {

// A folder that can hold only `bytes` bytes: a small memory file system mounted on it where the
// test may mount, else a limit on the size of every file this process writes.
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    // False where only the file size limit holds: every file of the process is limited then.
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
    rlimit m_limit{};
};

} // namespace tvtest
