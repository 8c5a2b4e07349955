#pragma once

#include <QHash>
#include <QString>
#include <atomic>
#include <mutex>
#include <sys/types.h>
#include <thread>

namespace tvtest {

// The mode each file of a folder had when it was first opened, by whatever process: the system
// holds every open there (fanotify's permission events) until this watch has read the file's mode
// and let the open go on, so what it reads is the mode the file was made with, before its maker
// could change it. Needs the right to watch a folder so (the superuser's); available() says.
class FirstOpenModes {
public:
    explicit FirstOpenModes(const QString& folder);
    ~FirstOpenModes();
    FirstOpenModes(const FirstOpenModes&) = delete;
    FirstOpenModes& operator=(const FirstOpenModes&) = delete;

    bool available() const { return m_watch >= 0; }
    // By file name; -1 for a file not opened since the watch began.
    int modeOf(const QString& fileName) const;
    // Every file opened since the watch began, with its mode then.
    QHash<QString, int> all() const;

private:
    void run();

    int m_watch = -1;
    int m_stop = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QHash<QString, int> m_modes;
};

} // namespace tvtest
