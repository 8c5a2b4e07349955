/*
 * Records the permission bits files of a folder have at their first open, by answering fanotify
 * permission events on a thread of its own. The constructor sets up the watch and an eventfd for
 * stopping, then starts the thread; the destructor signals the eventfd and joins before it closes
 * either descriptor. Readers and the thread share the table of modes under one mutex. If the watch
 * cannot be had, m_watch is -1 and no thread is started.
 */
#include "support/FirstOpenModes.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvtest {

FirstOpenModes::FirstOpenModes(const QString& folder)
{
    // Permission events need a content class; a plain notification group cannot hold an open back.
    m_watch = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE);
    if (m_watch < 0)
        return;
    // FAN_EVENT_ON_CHILD covers the folder's direct children, not what lies in deeper subfolders.
    if (::fanotify_mark(m_watch, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                        QFile::encodeName(folder).constData())
        != 0) {
        ::close(m_watch);
        m_watch = -1;
        return;
    }
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    // Only system calls on this thread: the opens it answers are the test's own too.
    m_thread = std::thread([this] { run(); });
}

FirstOpenModes::~FirstOpenModes()
{
    if (m_watch < 0)
        return;
    const quint64 one = 1;
    if (::write(m_stop, &one, sizeof one) != ssize_t(sizeof one)) {
        // The thread then ends at the next event.
    }
    m_thread.join();
    // Closing the watch lets every open it still holds go on.
    ::close(m_watch);
    ::close(m_stop);
}

int FirstOpenModes::modeOf(const QString& fileName) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_modes.value(fileName, -1);
}

QHash<QString, int> FirstOpenModes::all() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_modes;
}

void FirstOpenModes::run()
{
    for (;;) {
        // The wait has no timeout, so the eventfd is what wakes an idle thread to end.
        pollfd waits[2] = {{m_watch, POLLIN, 0}, {m_stop, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0)
            continue;
        if (waits[1].revents & POLLIN)
            return;
        alignas(fanotify_event_metadata) char buffer[4096];
        const ssize_t length = ::read(m_watch, buffer, sizeof buffer);
        if (length <= 0)
            continue;
        auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
        // One read may bring several events, each with its own descriptor to answer and close.
        for (ssize_t left = length; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
            if (event->fd < 0)
                continue;
            struct stat st {};
            char link[64];
            char name[4096];
            std::snprintf(link, sizeof link, "/proc/self/fd/%d", event->fd);
            // readlink adds no terminating zero, so the name is built from the returned length.
            const ssize_t size = ::readlink(link, name, sizeof name - 1);
            if (::fstat(event->fd, &st) == 0 && size > 0) {
                const QString file = QFileInfo(QFile::decodeName(QByteArray(name, int(size)))).fileName();
                std::lock_guard<std::mutex> lock(m_mutex);
                // The first open wins: a file met at 0600 and opened again at 0644 stays recorded
                // as 0600.
                if (!m_modes.contains(file))
                    m_modes.insert(file, int(st.st_mode & 07777));
            }
            // Answered only after fstat, since the opener may change the mode as soon as it goes
            // on.
            const fanotify_response allow{event->fd, FAN_ALLOW};
            if (::write(m_watch, &allow, sizeof allow) != ssize_t(sizeof allow)) {
                // Let go when the watch closes.
            }
            ::close(event->fd);
        }
    }
}

} // namespace tvtest
